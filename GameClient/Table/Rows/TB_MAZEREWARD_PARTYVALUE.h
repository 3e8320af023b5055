#pragma once
// Row of the table "tb_MazeReward_PartyValue".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MAZEREWARD_PARTYVALUE(F, A) \
    F(1, U8, key) \

// clang-format on

QM_TABLE_ROW(TB_MAZEREWARD_PARTYVALUE, QM_FIELDS_TB_MAZEREWARD_PARTYVALUE);
