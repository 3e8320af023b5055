#pragma once
// Production limits.

class CProductionLimitManager {
public:
    static CProductionLimitManager& GetInstance() {
        static CProductionLimitManager instance;
        return instance;
    }
    void ClearManagerMap() {}
    void Release() {}
};
