#pragma once
// Quest navigation.

class CGameNavigatorManager {
public:
    static CGameNavigatorManager& GetInstance() {
        static CGameNavigatorManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
