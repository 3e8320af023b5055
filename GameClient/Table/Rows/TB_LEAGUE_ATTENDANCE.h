#pragma once
// Row of the table "tb_League_Attendance".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_LEAGUE_ATTENDANCE(F, A) \
    F(1, U32, key)                                                        \
    F(2, U8, day)                     /* the weekday, 1 Sunday to 7 */    \
    F(3, U32, personalRewardItem)                                         \
    F(4, U32, personalRewardQuantity)                                     \
    F(5, U8, leagueRewardCount)       /* the guild reward's count byte */ \
    F(6, U32, leagueRewardItem)                                           \
    F(7, U32, leagueRewardQuantity)                                       \

// clang-format on

QM_TABLE_ROW(TB_LEAGUE_ATTENDANCE, QM_FIELDS_TB_LEAGUE_ATTENDANCE);
