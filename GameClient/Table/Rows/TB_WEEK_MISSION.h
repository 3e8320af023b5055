#pragma once
// Row of the table "tb_Week_Mission".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_WEEK_MISSION(F, A) \
    F(1, U16, key)                                                            \
    F(2, U8, weekGroupId) /* key of tb_Week_Group */                          \
    F(3, U8, f3)                                                              \
    F(4, U16, f4)                                                             \
    F(5, U8, targetCount)                                                     \
    A(6, 3, U32, rewardItemId)                                                \
    A(9, 3, U32, rewardCount)                                                 \
    F(12, U32, titleTextId) /* key of tb_UI_String */                         \
    F(13, U32, descriptionTextId) /* placeholder receives the target count */ \

// clang-format on

QM_TABLE_ROW(TB_WEEK_MISSION, QM_FIELDS_TB_WEEK_MISSION);
