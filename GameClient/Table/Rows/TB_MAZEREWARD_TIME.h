#pragma once
// Row of the table "tb_MazeReward_Time".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZEREWARD_TIME(F, A) \
    F(1, U16, key) \

// clang-format on

QM_TABLE_ROW(TB_MAZEREWARD_TIME, QM_FIELDS_TB_MAZEREWARD_TIME);
