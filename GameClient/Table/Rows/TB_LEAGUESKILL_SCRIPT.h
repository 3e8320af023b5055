#pragma once
// Row of the table "tb_LeagueSkill_Script".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_LEAGUESKILL_SCRIPT(F, A) \
    F(1, U16, key)                                                       \
    F(2, W511, iconName)             /* without extension */             \
    F(3, W511, markedText)           /* marked by the text-id display */ \
    F(4, W511, f4)                                                       \
    F(5, W511, description)                                              \
    F(6, W511, nextLevelDescription)                                     \

// clang-format on

QM_TABLE_ROW(TB_LEAGUESKILL_SCRIPT, QM_FIELDS_TB_LEAGUESKILL_SCRIPT);
