#pragma once
// Row of the table "tb_Create_Cloth".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CREATE_CLOTH(F, A) \
    F(1, U16, key)                                                               \
    A(2, 6, U32, itemIds) /* for the equipment slot types 3, 8, 6, 10, 11, 15 */ \
    F(8, W511, imageName)                                                        \

// clang-format on

QM_TABLE_ROW(TB_CREATE_CLOTH, QM_FIELDS_TB_CREATE_CLOTH);
