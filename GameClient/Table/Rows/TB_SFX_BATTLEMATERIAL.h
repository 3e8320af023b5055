#pragma once
// Row of the table "tb_SFX_BattleMaterial".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SFX_BATTLEMATERIAL(F, A) \
    F(1, U8, key)  \
    F(2, W511, f2) \

// clang-format on

QM_TABLE_ROW(TB_SFX_BATTLEMATERIAL, QM_FIELDS_TB_SFX_BATTLEMATERIAL);
