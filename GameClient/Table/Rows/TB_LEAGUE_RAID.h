#pragma once
// Row of the table "tb_League_Raid".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_LEAGUE_RAID(F, A) \
    F(1, U16, key)                                                                           \
    F(2, W511, bannerImage)                 /* without extension */                          \
    F(3, U32, f3)                                                                            \
    F(4, U32, f4)                                                                            \
    F(5, U32, openingValue)                                                                  \
    A(6, 5, U32, representativeRewardItems) /* for the account's representative character */ \
    A(11, 5, U32, rewardConditions)                                                          \
    A(16, 5, U32, otherRewardItems)         /* for the account's other characters */         \
    F(21, U16, f21)                                                                          \
    F(22, U16, f22)                                                                          \

// clang-format on

QM_TABLE_ROW(TB_LEAGUE_RAID, QM_FIELDS_TB_LEAGUE_RAID);
