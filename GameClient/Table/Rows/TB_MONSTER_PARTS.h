#pragma once
// Row of the table "tb_Monster_Parts".
// Named columns: the model and the animation catalogue, base names without
// their extensions (readers append ".model" and ".anim"); an animation "0"
// stands for the model's name.
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MONSTER_PARTS(F, A) \
    F(1, U32, key) \
    F(2, W511, modelName) \
    F(3, W511, animationName) \

// clang-format on

QM_TABLE_ROW(TB_MONSTER_PARTS, QM_FIELDS_TB_MONSTER_PARTS);
