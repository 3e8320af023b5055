#pragma once
// Row of the table "tb_League_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_LEAGUE_INFO(F, A) \
    F(1, U32, key)                                                          \
    F(2, U32, level)           /* the guild level of the row */             \
    F(3, U32, nextLevelExp)    /* experience the level needs to rise */     \
    F(4, U32, memberLimit)                                                  \
    F(5, U32, inventorySlots)  /* guild inventory capacity in slots */      \
    F(6, U32, skillPoints)     /* skill points granted at this level */     \
    F(7, U32, expTooltipValue) /* the value the experience tooltip shows */ \

// clang-format on

QM_TABLE_ROW(TB_LEAGUE_INFO, QM_FIELDS_TB_LEAGUE_INFO);
