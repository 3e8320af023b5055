#pragma once
// Own brooches: the brooch records of the local player's items by serial,
// and the buffs brooches give.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"

class CMyBroachManager {
public:
    static CMyBroachManager& GetInstance() {
        static CMyBroachManager instance;
        return instance;
    }
    void ClearOwnItemMap() { Clear(); }

    // ---- The brooch records, by the item's serial
    void Clear() { m_Broaches.clear(); }
    // Keeps a record only when one of its slots holds a brooch (not -1); a
    // record of empty slots is not stored (an earlier one stays).
    void AddBroach(const STItemBroachInfo& record) {
        const auto* first = &record.values[0][0];
        const auto* last = first + STItemBroachInfo::kGroups * STItemBroachInfo::kValues;
        if (std::all_of(first, last, [](std::uint32_t v) { return v == kEmptyBroachSlot; })) return;
        m_Broaches[record.serial] = record;
    }
    void RemoveBroach(std::int64_t serial) { m_Broaches.erase(serial); }
    const STItemBroachInfo* FindBroach(std::int64_t serial) const {
        const auto it = m_Broaches.find(serial);
        return it == m_Broaches.end() ? nullptr : &it->second;
    }
    const std::map<std::int64_t, STItemBroachInfo>& GetAllBroaches() const { return m_Broaches; }
    // "serial:first slot" of every record in serial order, one space apart
    // (the log line of the books after a change).
    std::string DescribeBroaches() const {
        std::string out;
        for (const auto& [serial, record] : m_Broaches) {
            if (!out.empty()) out += ' ';
            out += std::to_string(serial) + ':' + std::to_string(static_cast<std::int32_t>(record.values[0][0]));
        }
        return out;
    }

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
    void Release() {
        m_BroachOptions.clear();
        m_Broaches.clear();
    }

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
    static constexpr std::uint32_t kEmptyBroachSlot = 0xFFFFFFFFu;
    std::map<std::int64_t, STItemBroachInfo> m_Broaches;
    std::map<int, bool> m_BroachBuffs;
    std::map<std::uint32_t, OptionLists> m_BroachOptions;
};
