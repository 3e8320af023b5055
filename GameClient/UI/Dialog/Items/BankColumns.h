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

// ---- tb_Item_Classify: main type 27 forbids the discard.
constexpr std::uint8_t kNoDiscard = 27;


// ---- tb_item_script: the icon file name.
inline const std::wstring& IconName(const TB_ITEM_SCRIPT& r) { return r.f2; }

}  // namespace BankColumns
