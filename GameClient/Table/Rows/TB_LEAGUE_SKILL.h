#pragma once
// Row of the table "tb_League_Skill".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_LEAGUE_SKILL(F, A) \
    F(1, U32, key)                                                               \
    F(2, U32, kind)                /* 0 basic, other normal */                   \
    F(3, U32, level)                                                             \
    F(4, U32, f4)                                                                \
    F(5, U32, slot)                /* the skill slot (group), 1 to 8 */          \
    F(6, U32, nextRowId)           /* the next level's row */                    \
    F(7, U32, requiredLeagueLevel)                                               \
    F(8, U32, effectValue)         /* the bonus of a learned skill */            \
    F(9, U32, f9)                                                                \
    F(10, U32, f10)                                                              \
    F(11, U32, pointCost)          /* skill points of the step */                \
    F(12, U32, fundCost)           /* guild fund of the step */                  \
    F(13, U32, scriptId)           /* tb_LeagueSkill_Script key (low 16 bits) */ \

// clang-format on

QM_TABLE_ROW(TB_LEAGUE_SKILL, QM_FIELDS_TB_LEAGUE_SKILL);
