#pragma once
// Row of the table "tb_SFX_GroundMaterial".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SFX_GROUNDMATERIAL(F, A) \
    F(1, U8, key)          \
    F(2, W511, soundEvent) \
    F(3, F32, f3)          \

// clang-format on

QM_TABLE_ROW(TB_SFX_GROUNDMATERIAL, QM_FIELDS_TB_SFX_GROUNDMATERIAL);
