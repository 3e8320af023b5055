#pragma once
// Row of the table "Tb_Broach_Set".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BROACH_SET(F, A) \
    F(1, U16, key) \
    F(2, W255, f2) \
    F(3, U16, effectTextId) /* the text the windows show for the set */ \
    F(4, U16, buffId) /* the set's buff */ \
    F(5, U16, setNameTextId) \
    F(6, W255, iconName) /* without extension */ \

// clang-format on

QM_TABLE_ROW(TB_BROACH_SET, QM_FIELDS_TB_BROACH_SET);
