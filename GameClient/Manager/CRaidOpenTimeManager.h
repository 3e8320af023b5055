#pragma once
// Raid opening times.

class CRaidOpenTimeManager {
public:
    static CRaidOpenTimeManager& GetInstance() {
        static CRaidOpenTimeManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
    void OnMinuteChanged(int flag) { (void)flag; ++m_iMinuteChanges; }

    int m_iMinuteChanges = 0;
};
