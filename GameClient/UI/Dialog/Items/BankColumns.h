#pragma once
// The table columns the bank window reads. Columns the table files leave
// unnamed are read by position here, in one place.
#include <cstdint>
#include <string>

#include "Table/Rows/TB_BANK_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"

namespace BankColumns {

// ---- tb_Bank_Slot_Extend: the step (key), one unread byte, then a group
// for bank tab 0 and one for tab 1, each {required level, cost kind (1
// money, 2 cash, 3 an item), cost (the amount or the item id), a byte and a
// 16-bit value}. Tab 2 has no group.
struct ExtendCost {
    std::uint8_t level = 0;
    std::uint8_t kind = 0;
    std::uint32_t value = 0;
};
inline ExtendCost CostOfTab(const TB_BANK_SLOT_EXTEND& r, int tab) {
    if (tab == 0) return {r.tab1Level, r.tab1Kind, r.tab1Value};
    if (tab == 1) return {r.tab2Level, r.tab2Kind, r.tab2Value};
    return {};
}

// ---- tb_Item: the stack maximum (field 5), the script id (field 14), the
// usage-period kind (field 60), flag (field 61) and period (field 62).
inline std::uint16_t MaxStack(const TB_ITEM& r) { return r.f5; }
inline std::uint32_t ScriptId(const TB_ITEM& r) { return r.f14; }
inline std::uint8_t UsagePeriodKind(const TB_ITEM& r) { return r.f60; }
inline std::uint8_t UsagePeriodFlag(const TB_ITEM& r) { return r.f61; }
inline std::uint32_t UsagePeriod(const TB_ITEM& r) { return r.f62; }

// ---- tb_Item_Classify: the inventory type (field 14), the equip part, the
// classify type (field 13) and the first byte after the id (field 2; 27
// forbids the discard).
inline std::uint8_t InventoryType(const TB_ITEM_CLASSIFY& r) { return r.f14; }
inline std::uint8_t EquipPart(const TB_ITEM_CLASSIFY& r) { return r.equipSlot; }
inline std::uint8_t ClassifyType(const TB_ITEM_CLASSIFY& r) { return r.f13; }
inline std::uint8_t FirstByte(const TB_ITEM_CLASSIFY& r) { return r.itemKind; }
constexpr std::uint8_t kNoDiscard = 27;

// An item whose removal is told in the chat: a usage period of kind 5, or
// a flagged period on anything but classify type 84.
inline bool HasUsagePeriod(const TB_ITEM& r, const TB_ITEM_CLASSIFY& c) {
    if (UsagePeriodKind(r) == 5 && UsagePeriod(r) != 0) return true;
    return UsagePeriodFlag(r) != 0 && UsagePeriod(r) != 0 && ClassifyType(c) != 84;
}

// ---- tb_item_script: the icon file name.
inline const std::wstring& IconName(const TB_ITEM_SCRIPT& r) { return r.f2; }

}  // namespace BankColumns
