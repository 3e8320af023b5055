#pragma once
// Row of the table "tb_Quest_Condition".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_QUEST_CONDITION(F, A) \
    F(1, U32, key)                                                                                      \
    F(2, U8, kind)                     /* 0 an NPC talk, 3 monsters or monster groups, 5 also an NPC */ \
    F(3, U32, scriptTextId)                                                                             \
    F(4, U8, targetType)               /* 0 an NPC, 1 a monster, 8 a monster group */                   \
    F(5, U32, prerequisite)                                                                             \
    F(6, U32, linkedCondition)         /* 0 none */                                                     \
    F(7, U8, secondTargetType)                                                                          \
    F(8, U32, targetId)                                                                                 \
    F(9, U32, destinationKind)         /* as the episode's report kind */                               \
    F(10, U32, destinationDistrict)                                                                     \
    F(11, U32, destinationArea)                                                                         \
    F(12, U32, destinationMazeGroup)                                                                    \
    A(13, 12, U32, destinationMazes)                                                                    \
    A(25, 12, U32, destinationSectors)                                                                  \
    F(37, U32, destinationTargetBox)                                                                    \
    F(38, U8, goalCount)                                                                                \
    F(39, U32, talkSpeech)                                                                              \
    F(40, U32, collectItem)            /* of a type-4 condition */                                      \
    F(41, U8, f41)                                                                                      \
    F(42, U8, f42)                                                                                      \
    A(43, 2, U32, givenItems)          /* the conversation hands them over */                           \
    F(45, U8, f45)                                                                                      \
    F(46, U8, f46)                                                                                      \
    A(47, 2, U32, collectedItems)      /* the conversation takes them back */                           \
    F(49, U32, f49)                                                                                     \
    F(50, W511, f50)                                                                                    \

// clang-format on

QM_TABLE_ROW(TB_QUEST_CONDITION, QM_FIELDS_TB_QUEST_CONDITION);
