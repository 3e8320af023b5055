#pragma once
// Row of the table "tb_MazeReward_Rank".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZEREWARD_RANK(F, A) \
    F(1, U8, key) \
    F(2, U8, f2)  \

// clang-format on

QM_TABLE_ROW(TB_MAZEREWARD_RANK, QM_FIELDS_TB_MAZEREWARD_RANK);
