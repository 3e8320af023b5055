#pragma once
// Row of the table "tb_world_event".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_WORLD_EVENT(F, A) \
    F(1, U32, key)                                           \
    F(2, U8, listed)             /* 0 not shown */           \
    F(3, W511, startDate)        /* "%d-%d-%d %d:%d:%d" */   \
    F(4, W511, endDate)          /* same form */             \
    F(5, U32, titleTextId)                                   \
    F(6, U32, descriptionTextId)                             \
    F(7, U32, registerItemId)    /* item players register */ \
    F(8, U32, targetAmount)                                  \
    F(9, U32, rewardItem)                                    \
    F(10, U16, rewardCount)                                  \
    F(11, U32, f11)                                          \

// clang-format on

QM_TABLE_ROW(TB_WORLD_EVENT, QM_FIELDS_TB_WORLD_EVENT);
