#pragma once
// Row of the table "tb_SubWeapon".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SUBWEAPON(F, A) \
    F(1, U32, key)     \
    F(2, W511, name)   \
    F(3, U32, modelId) \

// clang-format on

QM_TABLE_ROW(TB_SUBWEAPON, QM_FIELDS_TB_SUBWEAPON);
