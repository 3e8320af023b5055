#pragma once
// Row of the table "tb_Transport_NPC_Pos".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_TRANSPORT_NPC_POS(F, A) \
    F(1, U16, key)                       \
    F(2, U8, worldType)                  \
    F(3, U16, districtId)                \
    F(4, U32, npcId) /* key of tb_NPC */ \
    F(5, U32, posX)                      \
    F(6, U32, posY)                      \
    F(7, U32, posZ)                      \

// clang-format on

QM_TABLE_ROW(TB_TRANSPORT_NPC_POS, QM_FIELDS_TB_TRANSPORT_NPC_POS);
