#pragma once
// Row of the table "tb_Interaction_Object".
// Named columns: the row type (1: named by the Feralogue table and offered by
// the mouse pick only in line of sight; 2: a continuous interaction).
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_INTERACTION_OBJECT(F, A) \
    F(1, U32, key)                                                                                                                 \
    F(2, U8, type)                                                                                                                 \
    F(3, W255, nameText)                                                                                                           \
    F(4, U8, noEffect)                                                                                                             \
    F(5, U32, f5)                                                                                                                  \
    F(6, U8, f6)                                                                                                                   \
    F(7, U8, traceBoxSource)            /* 1 take the box's trace box */                                                           \
    F(8, U8, hasModel)                                                                                                             \
    F(9, W255, meshName)                                                                                                           \
    F(10, U8, renderFlag)                                                                                                          \
    F(11, U8, hiddenByDefault)                                                                                                     \
    F(12, U8, f12)                                                                                                                 \
    F(13, U32, f13)                                                                                                                \
    F(14, U32, showEpisode)                                                                                                        \
    F(15, U32, classRestriction)                                                                                                   \
    F(16, U32, f16)                                                                                                                \
    F(17, U32, f17)                                                                                                                \
    F(18, U32, requiredEpisode) /* the pick needs this episode; 0 none */                                                          \
    F(19, U32, f19)                                                                                                                \
    F(20, S16, f20)                                                                                                                \
    F(21, S16, runLimit)                                                                                                           \
    F(22, U32, timeMs)                                                                                                             \
    F(23, U32, range)                   /* the interaction distance */                                                             \
    F(24, U8, motionByte)                                                                                                          \
    F(25, U32, f25)                                                                                                                \
    F(26, U32, f26)                                                                                                                \
    F(27, U32, f27)                                                                                                                \
    F(28, U32, f28)                                                                                                                \
    F(29, U32, f29)                                                                                                                \
    F(30, U8, f30)                                                                                                                 \
    F(31, W255, scriptFunction)         /* run by an interaction the server starts */                                              \
    A(32, 8, W255, anims)               /* initial, idle, react, active, leave, interaction start, interacting, interaction end */ \
    F(40, W255, enableEffect)                                                                                                      \
    F(41, F32, enableEffectScale)                                                                                                  \
    A(42, 3, S16, enableEffectOffset)                                                                                              \
    A(45, 3, S16, enableEffectRotation)                                                                                            \

// clang-format on

QM_TABLE_ROW(TB_INTERACTION_OBJECT, QM_FIELDS_TB_INTERACTION_OBJECT);
