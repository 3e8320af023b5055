#pragma once
// Row of the table "tb_Aura".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_AURA(F, A) \
    F(1, U16, key)                                             \
    F(2, U8, targetMode)   /* the owner or the local player */ \
    F(3, U32, radius)                                             \
    F(4, U8, f4)                                               \
    F(5, U32, intervalMs)                                      \
    F(6, U32, lifetimeMs)                                      \
    F(7, U16, buffId)                                          \
    F(8, U16, startEffect) /* tb_ResVFX */                     \
    F(9, U16, endEffect)                                       \

// clang-format on

QM_TABLE_ROW(TB_AURA, QM_FIELDS_TB_AURA);
