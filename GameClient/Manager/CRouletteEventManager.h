#pragma once
// The roulette event.

class CRouletteEventManager {
public:
    static CRouletteEventManager& GetInstance() {
        static CRouletteEventManager instance;
        return instance;
    }
    void Clear() {}
};
