#pragma once
// Row of the table "tb_Win_Pose".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_WIN_POSE(F, A) \
    F(1, U32, key)                                          \
    F(2, U32, nameTextId)                                   \
    F(3, U8, characterClass)                                \
    F(4, U8, f4)                                            \
    F(5, W511, animationName)                               \
    F(6, W511, previewMovie) /* "<name>.avi"; "0" = none */ \
    F(7, U8, f7)                                            \

// clang-format on

QM_TABLE_ROW(TB_WIN_POSE, QM_FIELDS_TB_WIN_POSE);
