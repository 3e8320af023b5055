#pragma once
// Row of the table "tb_Infinite_Tower".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_INFINITE_TOWER(F, A) \
    F(1, U16, key)                                                       \
    F(2, U16, chapterNameText)                                           \
    F(3, W511, f3)                                                       \
    F(4, S16, sharePoint)                                                \
    A(5, 5, U16, stageMazes)         /* the maze of stages 1 to 5 */     \
    A(10, 5, U32, stageRewardItems)                                      \
    A(15, 5, U8, stageRewardCounts)                                      \
    A(20, 5, U32, stageBattlePoints)                                     \
    A(25, 5, U16, stageMonsterLists) /* tb_Infinite_Tower_Monster ids */ \

// clang-format on

QM_TABLE_ROW(TB_INFINITE_TOWER, QM_FIELDS_TB_INFINITE_TOWER);
