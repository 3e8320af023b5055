#pragma once
// Row of the table "tb_VFX_BattleMaterial".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_VFX_BATTLEMATERIAL(F, A) \
    F(1, U8, key)                                                \
    F(2, W511, effectName)                                       \
    A(3, 7, W511, effectFile) /* effect per size class 1 to 7 */ \

// clang-format on

QM_TABLE_ROW(TB_VFX_BATTLEMATERIAL, QM_FIELDS_TB_VFX_BATTLEMATERIAL);
