#pragma once
// Battle operations.

class CBattleOperationManager {
public:
    static CBattleOperationManager& GetInstance() {
        static CBattleOperationManager instance;
        return instance;
    }
    void Release() {}
};
