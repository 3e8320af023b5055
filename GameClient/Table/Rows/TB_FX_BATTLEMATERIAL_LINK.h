#pragma once
// Row of the table "tb_FX_BattleMaterial_Link".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_FX_BATTLEMATERIAL_LINK(F, A) \
    F(1, U8, key)                                   \
    F(2, W511, f2)                                  \
    F(3, U8, vfxId) /* tb_VFX_BattleMaterial key */ \
    F(4, U8, f4)                                    \

// clang-format on

QM_TABLE_ROW(TB_FX_BATTLEMATERIAL_LINK, QM_FIELDS_TB_FX_BATTLEMATERIAL_LINK);
