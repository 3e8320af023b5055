#pragma once
// Row of the table "tb_Divergence".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DIVERGENCE(F, A) \
    F(1, U32, key)                                                              \
    F(2, U32, groupId)          /* the divergence key it belongs to */          \
    F(3, U32, upgradedId)       /* its upgraded form, 0 none */                 \
    F(4, U8, level)                                                             \
    F(5, U8, maxLevel)                                                          \
    F(6, U32, nextId)           /* the next level's row */                      \
    F(7, U8, requiredLevel)                                                     \
    F(8, U8, pointCost)                                                         \
    F(9, U8, requiredPromotion)                                                 \
    F(10, U16, scriptId)        /* tb_Skill_Script key */                       \
    F(11, U8, f11)                                                              \
    F(12, W255, f12)                                                            \
    F(13, U8, effectKind)       /* 4 replaces the skill, 5 replaces the buff */ \
    F(14, U32, effectValue)     /* the replacement skill or buff */             \
    F(15, F32, f15)                                                             \

// clang-format on

QM_TABLE_ROW(TB_DIVERGENCE, QM_FIELDS_TB_DIVERGENCE);
