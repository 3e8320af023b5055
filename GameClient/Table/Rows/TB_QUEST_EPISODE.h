#pragma once
// Row of the table "tb_Quest_Episode".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_QUEST_EPISODE(F, A) \
    F(1, U32, key)                                                                                               \
    F(2, U32, bitIndex)               /* the episode's place in the completion bitmap */                         \
    F(3, U32, scriptTextId)           /* the title (tb_Quest_Script) */                                          \
    F(4, U32, chapterId)                                                                                         \
    F(5, U8, kind)                    /* 0 story, 1 sub, 2 repeatable, 3 hidden, 4 promotion, 5 event */         \
    F(6, U8, nextMode)                /* 1 the next episodes are offered at once */                              \
    F(7, U8, maxRepeats)                                                                                         \
    A(8, 10, U32, prerequisites)                                                                                 \
    A(18, 10, U32, nextEpisodes)                                                                                 \
    F(28, U32, f28)                                                                                              \
    F(29, U8, minLevel)                                                                                          \
    F(30, U16, classRequirement)      /* 0 any, 1-100 a class, 101-200 a sub-class, 201 and 202 groups */        \
    F(31, U8, autoAcceptFlag)         /* not 0 with autoAcceptKind 7: the next episodes are accepted at once */  \
    F(32, U8, autoAcceptKind)                                                                                    \
    F(33, U32, f33)                                                                                              \
    F(34, U8, startNpcKind)           /* 0 the id names an NPC */                                                \
    F(35, U32, startNpc)                                                                                         \
    F(36, U8, endNpcKind)                                                                                        \
    F(37, U8, f37)                                                                                               \
    F(38, U32, endNpc)                                                                                           \
    F(39, U8, reportKind)             /* 0 target box, 1 district, 2 maze group or mazes, 3 sector, 4 nowhere */ \
    F(40, U32, reportDistrict)                                                                                   \
    F(41, U32, reportArea)                                                                                       \
    F(42, U32, reportMazeGroup)                                                                                  \
    F(43, U32, reportMazeId)                                                                                     \
    F(44, U32, reportSector)                                                                                     \
    F(45, U32, reportTargetBox)                                                                                  \
    F(46, U32, f46)                                                                                              \
    F(47, U32, f47)                                                                                              \
    F(48, U32, f48)                                                                                              \
    F(49, U32, f49)                                                                                              \
    F(50, U32, f50)                                                                                              \
    F(51, U8, giveUpLock)             /* 1 the quest cannot be given up */                                       \
    F(52, U32, offerSpeech)           /* tb_Speech ids of the conversation window */                           \
    F(53, U32, progressSpeech)                                                                                 \
    F(54, U32, completionSpeech)                                                                               \
    F(55, U32, reportSpeech)                                                                                   \
    F(56, U32, acceptedSpeech)                                                                                 \
    F(57, U32, f57)                                                                                              \
    A(58, 2, U8, acceptItemFlags)     /* 1 the accept item is used */                                            \
    A(60, 2, U32, acceptItems)                                                                                   \
    F(62, U32, f62)                                                                                              \
    F(63, U32, f63)                                                                                              \
    F(64, U32, f64)                                                                                              \
    F(65, U32, f65)                                                                                              \
    F(66, U32, f66)                                                                                              \
    F(67, U32, f67)                                                                                              \
    F(68, U32, f68)                                                                                              \
    F(69, U32, f69)                                                                                              \
    F(70, U32, f70)                                                                                              \
    F(71, U32, f71)                                                                                              \
    F(72, W511, text)                                                                                            \
    F(73, U8, f73)                                                                                               \
    F(74, U32, rewardExp)                                                                                        \
    F(75, U32, rewardGold)                                                                                       \
    F(76, U32, rewardAmount3)                                                                                    \
    F(77, U32, rewardAmount4)                                                                                    \
    A(78, 2, U32, titleRewards)       /* tb_Title_Reward ids */                                                  \
    F(80, U32, f80)                                                                                              \
    F(81, U8, fixedRewardKind)        /* 1 item ids, 2 tb_Quest_Reward ids by class */                           \
    A(82, 5, U32, fixedRewardIds)                                                                                \
    A(87, 5, U32, fixedRewardCounts)                                                                             \
    F(92, U8, choiceRewardKind)                                                                                  \
    A(93, 5, U32, choiceRewardIds)                                                                               \
    A(98, 5, U32, choiceRewardCounts)                                                                            \
    F(103, U32, f103)                                                                                            \
    F(104, U32, f104)                                                                                            \
    F(105, U32, f105)                                                                                            \
    F(106, U32, f106)                                                                                            \
    F(107, U32, helperRewardId)       /* a tb_Helper id, 0 none */                                               \
    F(108, U8, f108)                                                                                             \
    A(109, 10, U32, conditions)                                                                                  \

// clang-format on

QM_TABLE_ROW(TB_QUEST_EPISODE, QM_FIELDS_TB_QUEST_EPISODE);
