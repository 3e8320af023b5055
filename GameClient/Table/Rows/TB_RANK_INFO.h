#pragma once
// Row of the table "tb_Rank_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_RANK_INFO(F, A) \
    F(1, U16, key)                                             \
    F(2, U32, nameTextId)                                      \
    F(3, U8, mainCategory)                                     \
    F(4, U8, totalType)                                        \
    F(5, U8, classFilter)                                      \
    F(6, U16, listCapacity)                                    \
    F(7, U8, rewardMode)                                       \
    F(8, U32, rewardGroup)  /* key / 100 of the reward rows */ \
    F(9, U32, f9)                                              \
    F(10, W511, image)                                         \

// clang-format on

QM_TABLE_ROW(TB_RANK_INFO, QM_FIELDS_TB_RANK_INFO);
