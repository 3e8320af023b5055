#pragma once
// Market data.

class CItemExchangeManager {
public:
    static CItemExchangeManager& GetInstance() {
        static CItemExchangeManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
