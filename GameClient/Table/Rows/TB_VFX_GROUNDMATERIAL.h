#pragma once
// Row of the table "tb_VFX_GroundMaterial".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_VFX_GROUNDMATERIAL(F, A) \
    F(1, U8, key)                                                     \
    A(2, 9, W511, effectFile) /* effect per ground material 1 to 9 */ \

// clang-format on

QM_TABLE_ROW(TB_VFX_GROUNDMATERIAL, QM_FIELDS_TB_VFX_GROUNDMATERIAL);
