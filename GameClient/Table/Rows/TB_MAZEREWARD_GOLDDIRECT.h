#pragma once
// Row of the table "tb_MazeReward_GoldDirect".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZEREWARD_GOLDDIRECT(F, A) \
    F(1, U32, key)      \
    F(2, U32, f2)       \
    F(3, U32, f3)       \
    F(4, U32, f4)       \
    A(5, 4, W511, f5_8) \

// clang-format on

QM_TABLE_ROW(TB_MAZEREWARD_GOLDDIRECT, QM_FIELDS_TB_MAZEREWARD_GOLDDIRECT);
