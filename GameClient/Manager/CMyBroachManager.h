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
    void Release() { m_BroachOptions.clear(); }

    // The options a brooch value gives (option id to values), as its data
    // says; the two brooches of an equipment slot merged by option id.
    using OptionLists = std::map<std::uint32_t, std::vector<float>>;
    void SetBroachOptions(std::uint32_t broach, OptionLists options) { m_BroachOptions[broach] = std::move(options); }
    void GetSlotBroachOptions(std::uint32_t first, std::uint32_t second, OptionLists& out) const {
        out.clear();
        for (const std::uint32_t broach : {first, second}) {
            const auto it = broach != 0 ? m_BroachOptions.find(broach) : m_BroachOptions.end();
            if (it == m_BroachOptions.end()) continue;
            for (const auto& [option, values] : it->second)
                out[option].insert(out[option].end(), values.begin(), values.end());
        }
    }

private:
    std::map<int, bool> m_BroachBuffs;
    std::map<std::uint32_t, OptionLists> m_BroachOptions;
};
