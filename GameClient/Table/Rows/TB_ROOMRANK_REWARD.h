#pragma once
// Row of the table "tb_RoomRank_Reward".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ROOMRANK_REWARD(F, A) \
    F(1, U16, key)      \
    F(2, U16, rankFrom) \
    F(3, U16, rankTo)   \
    F(4, U32, item1)    \
    F(5, U32, item2)    \
    F(6, U8, count1)    \
    F(7, U8, count2)    \

// clang-format on

QM_TABLE_ROW(TB_ROOMRANK_REWARD, QM_FIELDS_TB_ROOMRANK_REWARD);
