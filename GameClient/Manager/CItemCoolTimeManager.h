#pragma once
// Item cool-downs.

class CItemCoolTimeManager {
public:
    static CItemCoolTimeManager& GetInstance() {
        static CItemCoolTimeManager instance;
        return instance;
    }
    void Clear() {}
    void UpdateByServerTime() { ++m_iSecondSteps; }

    int m_iSecondSteps = 0;
};
