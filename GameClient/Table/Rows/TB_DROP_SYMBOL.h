#pragma once
// Row of the table "Tb_Drop_Symbol".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DROP_SYMBOL(F, A) \
    F(1, U16, key)                                  \
    F(2, W255, modelName)    /* without ".model" */ \
    F(3, W255, animName)     /* without ".anim" */  \
    F(4, W255, startEffect)                         \
    F(5, W255, loopEffect)                          \
    F(6, W255, endEffect)                           \
    F(7, W255, groundEffect)                        \
    F(8, W255, trailEffect)                         \
    F(9, W255, gainEffect)                          \
    F(10, W255, dropSound)                          \
    F(11, W255, f11)                                \

// clang-format on

QM_TABLE_ROW(TB_DROP_SYMBOL, QM_FIELDS_TB_DROP_SYMBOL);
