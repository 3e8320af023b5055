#pragma once
// Summoned monsters of the own character.

class SummonMonsterManager {
public:
    static SummonMonsterManager& GetInstance() {
        static SummonMonsterManager instance;
        return instance;
    }
    void Release() {}
};
