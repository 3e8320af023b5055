#pragma once
// Row of the table "tb_Mode_District6_Date".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_DISTRICT6_DATE(F, A) \
    F(1, U16, key)                                           \
    F(2, U8, dateFlags)                                      \
    F(3, U16, f3)                                            \
    F(4, U16, f4)                                            \
    F(5, U32, f5)                                            \
    F(6, U8, f6)                                             \
    A(7, 6, U16, rewardCounts)    /* the six reward steps */ \
    A(13, 6, U32, rewardIds)                                 \
    F(19, W511, listBanner)                                  \
    F(20, W511, infoBanner)                                  \
    F(21, U32, descriptionTextId)                            \
    A(22, 5, U32, dropItems)                                 \

// clang-format on

QM_TABLE_ROW(TB_MODE_DISTRICT6_DATE, QM_FIELDS_TB_MODE_DISTRICT6_DATE);
