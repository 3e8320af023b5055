#pragma once
// Own broaches: the broach record of each broach item of the own character
// (and of the guild inventory) by serial, fifteen part slots in five groups
// of three; the set code of a group, the options the parts grant, and the
// test whether a buff is a broach-set buff.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"

struct TB_ITEM;

class CMyBroachManager {
public:
    static constexpr int kSlots = STItemBroachInfo::kGroups * STItemBroachInfo::kValues;
    static constexpr int kSlotsPerGroup = 3;
    static constexpr std::uint32_t kEmptySlot = 0xFFFFFFFFu;
    static constexpr std::int64_t kEmptySerial = -1;
    static constexpr int kFirstBroachBuff = 27000;
    static constexpr int kLastBroachBuff = 29999;
    // Option id to the values the parts grant, in slot order.
    using OptionLists = std::map<std::uint32_t, std::vector<float>>;

    static CMyBroachManager& GetInstance() {
        static CMyBroachManager instance;
        return instance;
    }

    // ---- The broach records, by the item's serial
    // Copies the record whole; nothing for null, the empty serial or a
    // record whose fifteen slots are all empty (a stored one stays).
    void AddBroach(const STItemBroachInfo* record);
    void RemoveBroach(std::int64_t serial) { m_Broaches.erase(serial); }
    const STItemBroachInfo* FindBroach(std::int64_t serial) const;
    void Clear() { m_Broaches.clear(); }
    void Release() { Clear(); }
    const std::map<std::int64_t, STItemBroachInfo>& GetAllBroaches() const { return m_Broaches; }
    // The item id in slot 0..14 (group order), kEmptySlot outside.
    static std::uint32_t GetSlot(const STItemBroachInfo& record, int slot);
    // The item row of the brooch in a slot; null for an empty slot (no
    // lookup: the empty mark is no item id) and for an id the table lacks.
    static const TB_ITEM* FindSlotItem(const STItemBroachInfo& record, int slot);

    // The code of the group that starts at the first slot (0, 3, 6, 9 or
    // 12): brooch group x 10000 + socket (1 to 5) x 1000 + the three
    // brooches' grades (ItemRules::BroochSetKey); 0 for an unknown broach,
    // another first slot, a brooch missing from the item table or not a set
    // brooch, or brooches of different groups.
    std::uint32_t GetSetCode(std::int64_t serial, int firstSlot) const;
    // The same code for a given record (another character's brooches, the
    // costume tooltip's brooch slots).
    static std::uint32_t GetBroochSetKey(const STItemBroachInfo& record, int firstSlot);
    // Empties the lists; false for an unknown broach. Else the options of
    // every slot's part in the item table, in slot and option order.
    bool CollectOptions(std::int64_t serial, OptionLists& out) const;
    // Ids 27000 to 29999 that a Tb_Broach_Set row names as its buff.
    static bool IsBroachBuff(int buffId);
    // The id (low 16 bits) of the first buff above 0 that is a broach buff
    // and whose last field is not 0; 0 when none is.
    template <class Buff>
    static int FindBroachBuff(const std::vector<Buff>& buffs) {
        for (const Buff& buff : buffs) {
            const int id = static_cast<int>(buff.buffId & 0xFFFFu);
            if (id > 0 && IsBroachBuff(id) && buff.stackCount != 0) return id;
        }
        return 0;
    }

    // "serial:first slot" of every record in serial order, one space apart
    // (the log line of the books after a change).
    std::string DescribeBroaches() const;

private:
    std::map<std::int64_t, STItemBroachInfo> m_Broaches;
};
