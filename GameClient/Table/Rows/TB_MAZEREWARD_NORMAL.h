#pragma once
// Row of the table "tb_MazeReward_Normal".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZEREWARD_NORMAL(F, A) \
    F(1, U16, key) \

// clang-format on

QM_TABLE_ROW(TB_MAZEREWARD_NORMAL, QM_FIELDS_TB_MAZEREWARD_NORMAL);
