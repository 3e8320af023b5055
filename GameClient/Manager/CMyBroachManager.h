#pragma once
// Own brooches.
#include <cstdint>
#include <map>
#include <vector>

class CMyBroachManager {
public:
    static CMyBroachManager& GetInstance() {
        static CMyBroachManager instance;
        return instance;
    }
    void ClearOwnItemMap() {}
    // The buffs brooches give: ids 27000 to 29999 that the manager knows,
    // each with its active flag.
    void AddBroachBuff(int buffId, bool active = true) { m_BroachBuffs[buffId] = active; }
    bool IsBroachBuff(int buffId) const {
        return buffId >= 27000 && buffId <= 29999 && m_BroachBuffs.count(buffId) != 0;
    }
    // The first buff of the list (by its low 16 bits) that is a known
    // brooch buff whose active flag is set; 0 when none is.
    template <class Buff>
    int FindActiveBroachBuff(const std::vector<Buff>& buffs) const {
        for (const Buff& buff : buffs) {
            const int id = static_cast<int>(buff.buffId & 0xFFFFu);
            if (!IsBroachBuff(id)) continue;
            if (m_BroachBuffs.at(id)) return id;
        }
        return 0;
    }
    void ClearBroachBuffs() { m_BroachBuffs.clear(); }
    void Release() {}

private:
    std::map<int, bool> m_BroachBuffs;
};
