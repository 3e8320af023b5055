// The equipment window's slot model: the four lists over the store's
// containers, the part maps and their reverse maps, the movie positions, the
// lookups other windows use and the sums over the worn gear.
#include <map>

#include <cstdint>
#include <string>
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "UI/Dialog/Items/EquipMovieSlot.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace EquipmentSlotTables {

// The main part map's gear rows: part code, first index, second index.
struct GearPart {
    int part;
    int index;
    // Second gear index under the same part code, or -1 for none. Only part 141 has one: its piece
    // may lie at index 4 or 5.
    int second;
};
// FindPartAddress searches these rows in order. Change them together with kGearIndexPart, which
// holds the opposite direction.
constexpr GearPart kGearParts[] = {
    {1, 0, -1},    {2, 1, -1},    {131, 2, -1},  {111, 3, -1},  {141, 4, 5},    {151, 6, -1},  {161, 7, -1},
    {171, 8, -1},  {181, 9, -1},  {101, 10, -1}, {102, 11, -1}, {103, 12, -1}, {104, 13, -1}, {105, 14, -1},
    {106, 15, -1}, {107, 16, -1}, {108, 17, -1}, {109, 18, -1},
};
// The reverse gear map: gear index to part code (index 19 has none).
constexpr int kGearIndexPart[20] = {1,   2,   131, 111, 141, 141, 151, 161, 171, 181,
                                    101, 102, 103, 104, 105, 106, 107, 108, 109, 0};
// Costume part codes run from 11 to 24 and give the list index by subtraction, so part 13 is index
// 2.
constexpr int kFirstCostumePart = 11;
constexpr int kCostumeParts = 14;
constexpr int kGearContainer = 1, kCostumeContainer = 0, kSecondContainer = 3;

}  // namespace EquipmentSlotTables

// An unknown container gives -1, which _Record and _Marks turn into a null pointer.
int EquipmentDialog_cl::ContainerToList(int container) {
    namespace T = EquipmentSlotTables;
    switch (container) {
        case T::kCostumeContainer: return kCostumeList;
        case T::kGearContainer: return kGearList;
        case T::kSecondContainer: return kSecondList;
        default: return -1;
    }
}

// Any number besides the costume and second lists falls through to container 1, even an invalid
// one, so the list must be checked first, as _Record does.
int EquipmentDialog_cl::ListToContainer(int list) {
    namespace T = EquipmentSlotTables;
    if (list == kCostumeList) return T::kCostumeContainer;
    if (list == kSecondList) return T::kSecondContainer;
    return T::kGearContainer;
}

// Both bounds are tested before the store is asked, and the list test comes first because
// kListSizes is indexed by it. The result may still be an empty slot; GetListRecord and
// GetSlotRecordOf turn that into null.
STItemInfo* EquipmentDialog_cl::_Record(int list, int index) {
    if (list < 0 || list >= kListCount || index < 0 || index >= kListSizes[list]) return nullptr;
    return FindSlot(ListToContainer(list), index);
}

const STItemInfo* EquipmentDialog_cl::_Record(int list, int index) const {
    return const_cast<EquipmentDialog_cl*>(this)->_Record(list, index);
}

// Points into m_Marks, so the caller can change the marks in place. Null means a list or index out
// of range.
EquipmentDialog_cl::SlotMarks* EquipmentDialog_cl::_Marks(int list, int index) {
    if (list < 0 || list >= kListCount || index < 0 || index >= kListSizes[list]) return nullptr;
    return &m_Marks[list][index];
}

const EquipmentDialog_cl::SlotMarks* EquipmentDialog_cl::_Marks(int list, int index) const {
    return const_cast<EquipmentDialog_cl*>(this)->_Marks(list, index);
}

// Null stands for both a bad address and an empty slot, so callers need one test only.
const STItemInfo* EquipmentDialog_cl::GetListRecord(int list, int index) const {
    const STItemInfo* record = _Record(list, index);
    return record && !ItemBag::IsEmpty(*record) ? record : nullptr;
}

STItemInfo* EquipmentDialog_cl::GetSlotRecordOf(int container, int index) {
    STItemInfo* record = _Record(ContainerToList(container), index);
    return record && !ItemBag::IsEmpty(*record) ? record : nullptr;
}

const STItemInfo* EquipmentDialog_cl::GetSlotRecordOf(int container, int index) const {
    return const_cast<EquipmentDialog_cl*>(this)->GetSlotRecordOf(container, index);
}

bool EquipmentDialog_cl::IsOwnerSlot(int list, int index) const {
    const SlotMarks* marks = _Marks(list, index);
    return marks && marks->owner;
}

bool EquipmentDialog_cl::HasViewMark(int list, int index) const {
    const SlotMarks* marks = _Marks(list, index);
    return marks && marks->viewMark;
}

int EquipmentDialog_cl::GetCoveredMark(int list, int index) const {
    const SlotMarks* marks = _Marks(list, index);
    return marks ? marks->coveredMark : 0;
}

// Widgets are cached per container and index and brought up to date on each request. The returned
// pointer belongs to the cache: it dies when the slot is next asked for while empty, or when
// ResetSlots clears the map.
VUserInterfaceItem* EquipmentDialog_cl::GetBagSlotItem(int bag, int index) {
    const int list = ContainerToList(bag);
    const STItemInfo* item = GetSlotRecordOf(bag, index);
    const auto key = std::make_pair(bag, index);
    if (!item) {
        m_SlotWidgets.erase(key);
        return nullptr;
    }
    // The subscript creates a blank widget for a new key. A different serial or item id means
    // another item has taken the slot, so the widget is built again; otherwise only the record
    // data is copied over.
    VUserInterfaceItem& widget = m_SlotWidgets[key];
    if (widget.IsSlotEmpty() || widget.GetItemData().serial != item->serial ||
        widget.GetItemData().itemId != item->itemId) {
        int position = -1;
        GetEquipSlotPosition(list, index, position);
        if (!widget.Init(kWindowIndex, position, index, *item, bag, true)) {
            // The entry made by the subscript is dropped again, so a widget that failed to
            // initialise does not stay cached.
            m_SlotWidgets.erase(key);
            return nullptr;
        }
    } else {
        widget.GetItemData() = *item;
    }
    return &widget;
}

// One serial can appear in several slots, and only the slot with the owner mark counts. The
// outputs are written on success alone, so a caller may preset them with a fallback. Serials 0 and
// -1 are never searched for.
bool EquipmentDialog_cl::FindOwnerOf(std::int64_t serial, int& list, int& index) const {
    if (serial == 0 || serial == -1) return false;
    for (int l = 0; l < kListCount; ++l)
        for (int i = 0; i < kListSizes[l]; ++i) {
            const STItemInfo* record = GetListRecord(l, i);
            if (record && record->serial == serial && IsOwnerSlot(l, i)) {
                list = l;
                index = i;
                return true;
            }
        }
    return false;
}

VUserInterfaceItem* EquipmentDialog_cl::FindSlotByServerID(std::int64_t serial) {
    int list = 0, index = 0;
    return FindOwnerOf(serial, list, index) ? GetBagSlotItem(ListToContainer(list), index) : nullptr;
}

VUserInterfaceItem* EquipmentDialog_cl::GetSlotOnPage(int position) {
    int list = 0, index = 0;
    if (!PositionToSlot(position, list, index)) return nullptr;
    return GetBagSlotItem(ListToContainer(list), index);
}

// The ranges are tested from the highest start downwards, so each branch needs only a lower bound.
// The index is not compared with the list size here; _Record does that later. On false the outputs
// stay untouched.
bool EquipmentDialog_cl::PositionToSlot(int position, int& list, int& index) {
    namespace S = EquipMovieSlot;
    if (position < 0 || position > S::kLastSlot) return false;
    if (position >= S::kAppearanceFirstSlot) {
        list = S::kAppearanceList;
        index = position - S::kAppearanceFirstSlot;
    } else if (position >= S::kCostumeFirstSlot) {
        list = S::kCostumeList;
        index = position - S::kCostumeFirstSlot;
    } else {
        list = S::kEquipmentList;
        // Only the first ten gear positions are reordered through the table; from 10 up to the
        // costume range, position and index are equal.
        index = position < 10 ? S::kEquipmentTable[position] : position;
    }
    return true;
}

// Costume codes are computed, gear codes looked up. Part 13 gives index 2 in the costume list, or
// in the second list if asked; part 141 gives gear index 4 with 5 as second. An unknown code
// returns the default address, whose negative list the callers test for.
EquipmentSlotAddress EquipmentDialog_cl::FindPartAddress(int part, bool second) {
    namespace T = EquipmentSlotTables;
    EquipmentSlotAddress address;
    if (part >= T::kFirstCostumePart && part < T::kFirstCostumePart + T::kCostumeParts) {
        address.list = second ? kSecondList : kCostumeList;
        address.index = part - T::kFirstCostumePart;
        return address;
    }
    // Gear has no counterpart in the second list, so a gear code asked for with this flag finds
    // nothing.
    if (second) return address;
    for (const T::GearPart& row : T::kGearParts)
        if (row.part == part) {
            address.list = kGearList;
            address.index = row.index;
            address.second = row.second;
            return address;
        }
    return address;
}

const STItemInfo* EquipmentDialog_cl::FindItemSlot(int part, bool second) const {
    const EquipmentSlotAddress address = FindPartAddress(part, second);
    if (address.list < 0) return nullptr;
    // The first occupied index wins: for part 141 the piece at 4 is returned before the one at 5.
    for (int index : {address.index, address.second, address.third}) {
        if (index < 0) continue;
        if (const STItemInfo* record = GetListRecord(address.list, index)) return record;
    }
    return nullptr;
}

// Compares against the gear or first costume list, never the second one. With nothing worn on that
// part it returns false and leaves the output alone.
bool EquipmentDialog_cl::MakeWornComparison(const TB_ITEM_CLASSIFY& classify, VUserInterfaceItem& out) const {
    const STItemInfo* worn = FindItemSlot(classify.equipSlot, false);
    return worn && out.Init(1, 0, 0, *worn, VUserInterfaceItem::kDefaultContainer, false);
}

// Gives the first index only, so part 141 yields 4 and never 5.
int EquipmentDialog_cl::GetGearIndexByPart(int part) {
    const EquipmentSlotAddress address = FindPartAddress(part, false);
    return address.list == kGearList ? address.index : -1;
}

int EquipmentDialog_cl::GetCostumeIndexByPart(int part, bool second) {
    const EquipmentSlotAddress address = FindPartAddress(part, second);
    if (second) return address.list == kSecondList ? address.index : -1;
    // A gear code also resolves when the flag is false, so the list has to be checked before its
    // index is used.
    return address.list == kCostumeList ? address.index : -1;
}

// The movie position, as the drop handlers hand it to `OnMoveItemIcon`: the
// gear index through the position table, else the costume index of list 2
// after the gear positions.
int EquipmentDialog_cl::GetPositionByPart(int part) {
    int position = -1;
    if (const int gear = GetGearIndexByPart(part); gear >= 0) {
        // Preset with the gear index, which remains the answer if the position lookup writes
        // nothing.
        position = gear;
        GetEquipSlotPosition(kGearList, gear, position);
        return position;
    }
    if (const int costume = GetCostumeIndexByPart(part, false); costume >= 0)
        GetEquipSlotPosition(kCostumeList, costume, position);
    return position;
}

bool EquipmentDialog_cl::IsEquipPart(int part) { return FindPartAddress(part, false).list >= 0; }

bool EquipmentDialog_cl::IsSecondCostumePart(int part) { return FindPartAddress(part, true).list >= 0; }

// Inverse of FindPartAddress, with 0 for no part. Gear indexes 4 and 5 both return 141, and
// costume index 2 returns 13 for either costume list.
int EquipmentDialog_cl::GetPartByIndex(int list, int index) {
    namespace T = EquipmentSlotTables;
    if (list == kGearList) return index >= 0 && index < 20 ? T::kGearIndexPart[index] : 0;
    if (list == kCostumeList || list == kSecondList)
        return index >= 0 && index < T::kCostumeParts ? T::kFirstCostumePart + index : 0;
    return 0;
}

bool EquipmentDialog_cl::IsItemEquipped(std::uint32_t itemId, bool needViewMark) const {
    for (int l = 0; l < kListCount; ++l)
        for (int i = 0; i < kListSizes[l]; ++i) {
            const STItemInfo* record = GetListRecord(l, i);
            if (!record || static_cast<std::uint32_t>(record->itemId) != itemId || record->count == 0) continue;
            // The first matching slot with a count decides the answer; later slots holding the
            // same item are not examined.
            return !needViewMark || HasViewMark(l, i);
        }
    return false;
}

void EquipmentDialog_cl::ResetSlots() {
    for (int l = 0; l < kListCount; ++l)
        for (int i = 0; i < kListSizes[l]; ++i) {
            // Occupied slots go through _EraseRecord while their record is still intact; only then
            // is the slot overwritten with a blank one.
            if (GetListRecord(l, i)) _EraseRecord(l, i);
            if (STItemInfo* record = _Record(l, i)) *record = STItemInfo{};
            m_Marks[l][i] = SlotMarks{};
        }
    // The widgets hold copies of the old records, so they go too. Pointers obtained from
    // GetBagSlotItem are invalid after this.
    m_SlotWidgets.clear();
    m_ChangeLog.clear();
}

// Adds the fixed options of the item's table row and the options stored on the record itself.
// Passing a slot as skipIndex gives the total without that piece; an index outside the list, such
// as -1, skips nothing.
int EquipmentDialog_cl::SumOptionStat(int statId, int skipIndex) const {
    int sum = 0;
    for (int i = 0; i < kListSizes[kGearList]; ++i) {
        if (i == skipIndex) continue;
        const STItemInfo* record = GetListRecord(kGearList, i);
        const TB_ITEM* row = record ? CTableManager::FindItem(record->itemId) : nullptr;
        if (!row) continue;
        // An option kind of 0 marks an empty option, whose id must not be matched.
        for (int o = 0; o < 5; ++o)
            if ((row->optionKind[o] != 0) && static_cast<int>(row->optionId[o]) == statId)
                sum += static_cast<int>(static_cast<float>(row->optionValue[o]));
        for (const STItemOption& option : record->options)
            if (option.optionId == statId) sum += static_cast<int>(option.optionValue);
    }
    return sum;
}

// Selector 0 reads attackMin, 1 attackMax and any other value attackSecond. Slots without a record
// or a table row add nothing.
float EquipmentDialog_cl::_SumGearBase(int which, int skipIndex) const {
    float sum = 0.0f;
    for (int i = 0; i < kListSizes[kGearList]; ++i) {
        if (i == skipIndex) continue;
        const STItemInfo* record = GetListRecord(kGearList, i);
        if (const TB_ITEM* row = record ? CTableManager::FindItem(record->itemId) : nullptr)
            sum += static_cast<float>(which == 0 ? row->attackMin : which == 1 ? row->attackMax : row->attackSecond);
    }
    return sum;
}

float EquipmentDialog_cl::SumGearBaseStatA(int skipIndex) const { return _SumGearBase(0, skipIndex); }
float EquipmentDialog_cl::SumGearBaseStatB(int skipIndex) const { return _SumGearBase(1, skipIndex); }
float EquipmentDialog_cl::SumGearBaseStatC(int skipIndex) const { return _SumGearBase(2, skipIndex); }

// Counts the worn pieces per set, then pays out one tier per set. With tiers at 2, 4 and 6 pieces,
// five worn pieces earn the 4-piece tier alone.
float EquipmentDialog_cl::SumSetBonus(int statId) const {
    std::map<std::uint32_t, int> pieces;
    for (int i = 0; i < kListSizes[kGearList]; ++i) {
        const STItemInfo* record = GetListRecord(kGearList, i);
        const TB_ITEM* row = record ? CTableManager::FindItem(record->itemId) : nullptr;
        // Only sets with a table row are counted, which is why the row can be used below without a
        // null test. Each slot counts, even when two hold the same item.
        if (row && row->setItemId != 0 && CTableManager::FindItemSetItem(row->setItemId)) ++pieces[row->setItemId];
    }
    float sum = 0.0f;
    for (const auto& [set, count] : pieces) {
        const TB_ITEM_SETITEM* setRow = CTableManager::FindItemSetItem(set);
        // Runs from the top tier down, so the first one reached is the highest. A tier needing 0
        // pieces is not filled in and is passed over.
        for (int tier = kSetItemTiers - 1; tier >= 0; --tier) {
            const int needed = setRow->tierPieces[tier];
            if (needed == 0 || needed > count) continue;
            for (int e = 0; e < kSetItemTierEffects; ++e)
                if (const QmSetItemEffect effect = QmSetItemEffectOf(*setRow, tier, e); effect.stat == statId)
                    sum += effect.value;
            // Tiers do not add up: lower ones are dropped once a tier has been paid.
            break;
        }
    }
    return sum;
}

// Prices go through the cached widgets, so this call may build or refresh them. Items without a
// classify row cost nothing.
int EquipmentDialog_cl::ComputeRepairCost(bool npcPrices) {
    int total = 0;
    for (int l = 0; l < kListCount; ++l)
        for (int i = 0; i < kListSizes[l]; ++i) {
            const VUserInterfaceItem* slot = GetListRecord(l, i) ? GetBagSlotItem(ListToContainer(l), i) : nullptr;
            if (slot && slot->GetClassifyRow()) total += InGamePanel_cl::GetRepairBaseCost(*slot, !npcPrices);
        }
    return total;
}
