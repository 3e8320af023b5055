#pragma once
// Row of the table "tb_Customize_View_Costume".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CUSTOMIZE_VIEW_COSTUME(F, A) \
    F(1, U8, key)                                                                \
    A(2, 12, U32, itemIds) /* for the equipment slot types 2 to 11, 15 and 16 */ \
    F(14, W511, imageName)                                                       \

// clang-format on

QM_TABLE_ROW(TB_CUSTOMIZE_VIEW_COSTUME, QM_FIELDS_TB_CUSTOMIZE_VIEW_COSTUME);
