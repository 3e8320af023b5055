#pragma once
// Row of the table "tb_Monster_Broken_Parts".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MONSTER_BROKEN_PARTS(F, A) \
    F(1, U32, key)                                                     \
    F(2, W511, modelName)                                              \
    F(3, W511, animationName)                                          \
    F(4, U32, partByte)                                                \
    F(5, U32, hpRate)             /* in 1/10000 of the maximum HP */   \
    F(6, U32, transformId1)       /* while the other part is intact */ \
    F(7, W511, transformMotion1)                                       \
    F(8, U32, f8)                                                      \
    F(9, U32, transformId2)       /* once both are broken */           \
    F(10, W511, transformMotion2)                                      \

// clang-format on

QM_TABLE_ROW(TB_MONSTER_BROKEN_PARTS, QM_FIELDS_TB_MONSTER_BROKEN_PARTS);
