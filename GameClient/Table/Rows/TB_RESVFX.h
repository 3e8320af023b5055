#pragma once
// Row of the table "tb_ResVFX".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RESVFX(F, A) \
    F(1, U16, key)                                                            \
    F(2, W511, effectName)   /* the item effect reads its attach bone here */ \
    F(3, U8, meshEffect)     /* not 0: a mesh effect */                       \
    F(4, W511, animName)                                                      \
    F(5, U8, f5)                                                              \
    F(6, W511, boneName)                                                      \
    F(7, U8, attach)                                                          \
    F(8, U8, updateRotation)                                                  \
    A(9, 3, S16, offset)                                                      \
    F(12, U8, looping)       /* 1 loops */                                    \
    F(13, U8, ownOnly)       /* 1 only the own player shows it */             \

// clang-format on

QM_TABLE_ROW(TB_RESVFX, QM_FIELDS_TB_RESVFX);
