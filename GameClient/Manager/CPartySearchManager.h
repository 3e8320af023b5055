#pragma once
// Party search.

class CPartySearchManager {
public:
    static CPartySearchManager& GetInstance() {
        static CPartySearchManager instance;
        return instance;
    }
    void Init() {}
    // Drops what an earlier visit to the game left.
    void Reset() {}
    void Update(float timeStep) { (void)timeStep; }
};
