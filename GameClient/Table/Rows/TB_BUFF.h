#pragma once
// Row of the table "tb_Buff".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_BUFF(F, A) \
    F(1, U16, key)                                                           \
    F(2, U8, displayKind)     /* the buff class */                           \
    F(3, U8, kind)            /* 2 ignores resistance */                     \
    F(4, U8, f4)                                                             \
    F(5, U16, effectKind)     /* the resistance kind */                      \
    F(6, U16, groupId)                                                       \
    F(7, S32, successRate)    /* 1/10000 */                                  \
    F(8, U8, level)                                                          \
    F(9, U32, effectValueMs)  /* the value in ms of the effect record */     \
    F(10, U32, durationMs)                                                   \
    F(11, U32, tickMs)                                                       \
    F(12, U8, maxOverlap)     /* stacks shown at most; 0 unlimited */        \
    F(13, U8, overlapKind)    /* 0 and 2: each stack extends the duration */ \
    F(14, U8, f14)                                                           \
    F(15, W255, animName)                                                    \
    F(16, U16, changeGroup)                                                  \
    F(17, U32, f17)                                                          \
    F(18, U16, f18)                                                          \
    F(19, U16, f19)                                                          \
    F(20, U16, f20)                                                          \
    F(21, U8, statId1)                                                       \
    F(22, S32, statValue1)                                                   \
    F(23, U8, statId2)                                                       \
    F(24, S32, statValue2)                                                   \
    F(25, U8, statId3)                                                       \
    F(26, S32, statValue3)                                                   \
    F(27, U16, activeEffect1) /* tb_ResVFX while the buff runs */            \
    F(28, U16, endEffect1)    /* tb_ResVFX at the buff's end */              \
    F(29, U16, activeEffect2)                                                \
    F(30, U16, endEffect2)                                                   \
    F(31, U16, activeEffect3)                                                \
    F(32, U16, endEffect3)                                                   \
    F(33, W255, soundName)                                                   \
    F(34, U16, scriptId)      /* tb_Buff_Script key */                       \
    F(35, U32, ownerSkillId)                                                 \
    F(36, U8, showNumber)                                                    \
    F(37, U8, everyone)                                                      \

// clang-format on

QM_TABLE_ROW(TB_BUFF, QM_FIELDS_TB_BUFF);

// The buff's presentation: three pairs of tb_ResVFX ids, the effect while the
// buff runs and the effect at its end (an index past 1 reads the third pair).
constexpr int kBuffEffectPairs = 3;
inline int QmBuffActiveEffect(const TB_BUFF& row, int i) {
    return i == 0 ? row.activeEffect1 : i == 1 ? row.activeEffect2 : row.activeEffect3;
}
inline int QmBuffEndEffect(const TB_BUFF& row, int i) {
    return i == 0 ? row.endEffect1 : i == 1 ? row.endEffect2 : row.endEffect3;
}
