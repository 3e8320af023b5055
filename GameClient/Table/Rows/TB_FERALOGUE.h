#pragma once
// Row of the table "tb_feralogue".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_FERALOGUE(F, A) \
    F(1, U16, key)                                                  \
    F(2, U16, nameString)             /* tb_feralogue_string key */ \
    F(3, U16, completeBit)                                          \
    F(4, U16, descriptionString)                                    \
    F(5, U16, f5)                                                   \
    F(6, U16, f6)                                                   \
    F(7, U16, f7)                                                   \
    F(8, U16, f8)                                                   \
    F(9, U16, f9)                                                   \
    A(10, 5, U32, objectIds)                                        \
    A(15, 5, U16, objectNames)                                      \
    A(20, 5, W511, objectIcons)       /* base names */              \
    A(25, 5, U16, objectDescriptions)                               \
    A(30, 2, U8, rewardKinds)                                       \
    A(32, 2, U32, rewardIds)                                        \
    A(34, 2, U8, rewardCounts)                                      \
    A(36, 5, U32, objectMemorials)                                  \
    F(41, U32, entryMemorial)                                       \
    F(42, U16, listText)                                            \

// clang-format on

QM_TABLE_ROW(TB_FERALOGUE, QM_FIELDS_TB_FERALOGUE);
