#pragma once
// Row of the table "tb_change_tab".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHANGE_TAB(F, A) \
    F(1, U16, key)           \
    F(2, U16, captionTextId) \
    F(3, U16, tabKind)       \

// clang-format on

QM_TABLE_ROW(TB_CHANGE_TAB, QM_FIELDS_TB_CHANGE_TAB);
