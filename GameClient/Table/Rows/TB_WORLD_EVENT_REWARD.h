#pragma once
// Row of the table "tb_world_event_reward".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_WORLD_EVENT_REWARD(F, A) \
    F(1, U32, key)                                                    \
    F(2, U8, rewardKind)       /* 0 progress reward, 1 second list */ \
    F(3, U16, progressPercent)                                        \
    F(4, U16, f4)                                                     \
    F(5, U8, displayValue)                                            \
    F(6, U32, rewardId)        /* an item or a booster */             \
    F(7, U16, quantity)                                               \

// clang-format on

QM_TABLE_ROW(TB_WORLD_EVENT_REWARD, QM_FIELDS_TB_WORLD_EVENT_REWARD);
