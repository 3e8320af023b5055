#pragma once
// Row of the table "tb_Bank_Slot_Extend".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BANK_SLOT_EXTEND(F, A) \
    F(1, U8, key)                                                                \
    F(2, U8, f2)                                                                 \
    F(3, U8, tab1Level)   /* the two tabs' costs: required level, kind, value */ \
    F(4, U8, tab1Kind)                                                           \
    F(5, U32, tab1Value)                                                         \
    F(6, U8, f6)                                                                 \
    F(7, U16, f7)                                                                \
    F(8, U8, tab2Level)                                                          \
    F(9, U8, tab2Kind)                                                           \
    F(10, U32, tab2Value)                                                        \
    F(11, U8, f11)                                                               \
    F(12, U16, f12)                                                              \

// clang-format on

QM_TABLE_ROW(TB_BANK_SLOT_EXTEND, QM_FIELDS_TB_BANK_SLOT_EXTEND);

// What opening the next step of a bank tab asks: tab 0 the first group, tab 1
// the second; tab 2 has none.
struct QmBankExtendCost {
    std::uint8_t level = 0;
    std::uint8_t kind = 0;  // 1 money, 2 cash, 3 an item
    std::uint32_t value = 0;
};
inline QmBankExtendCost QmBankExtendCostOfTab(const TB_BANK_SLOT_EXTEND& r, int tab) {
    if (tab == 0) return {r.tab1Level, r.tab1Kind, r.tab1Value};
    if (tab == 1) return {r.tab2Level, r.tab2Kind, r.tab2Value};
    return {};
}
