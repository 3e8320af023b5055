#pragma once
// Party search.

class CPartySearchManager {
public:
    static CPartySearchManager& GetInstance() {
        static CPartySearchManager instance;
        return instance;
    }
    void Init() {}
    void Update(float timeStep) { (void)timeStep; }
};
