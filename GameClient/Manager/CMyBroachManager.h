#pragma once
// Own brooches.
#include <set>

class CMyBroachManager {
public:
    static CMyBroachManager& GetInstance() {
        static CMyBroachManager instance;
        return instance;
    }
    void ClearOwnItemMap() {}
    // The buffs brooches give: ids 27000 to 29999 that the manager knows.
    void AddBroachBuff(int buffId) { m_BroachBuffs.insert(buffId); }
    bool IsBroachBuff(int buffId) const {
        return buffId >= 27000 && buffId <= 29999 && m_BroachBuffs.count(buffId) != 0;
    }
    void ClearBroachBuffs() { m_BroachBuffs.clear(); }
    void Release() {}

private:
    std::set<int> m_BroachBuffs;
};
