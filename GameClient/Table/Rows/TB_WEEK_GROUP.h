#pragma once
// Row of the table "tb_Week_Group".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_WEEK_GROUP(F, A) \
    F(1, U8, key)                                                             \
    F(2, U8, f2)                                                              \
    F(3, U16, f3)                                                             \
    F(4, U8, f4)                                                              \
    F(5, U8, f5)                                                              \
    F(6, U16, f6)                                                             \
    F(7, U8, f7)                                                              \
    F(8, U8, f8)                                                              \
    F(9, U8, dayCount)              /* days of the group (at most 7 count) */ \
    F(10, U32, rewardItemId)                                                  \
    F(11, U16, rewardCount)                                                   \
    F(12, U32, titleTextId)         /* key of tb_UI_String */                 \
    F(13, U32, alarmTextId)                                                   \
    F(14, W511, minimapButtonImage)                                           \
    F(15, W511, bannerImage)                                                  \

// clang-format on

QM_TABLE_ROW(TB_WEEK_GROUP, QM_FIELDS_TB_WEEK_GROUP);
