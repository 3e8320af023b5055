#pragma once
// Row of the table "tb_Operation_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_OPERATION_INFO(F, A) \
    F(1, U32, key)                                                 \
    F(2, U16, nameTextId)                                          \
    F(3, U16, descriptionTextId)                                   \
    F(4, U8, f4)                                                   \
    F(5, U8, f5)                                                   \
    F(6, S32, f6)                                                  \
    F(7, S32, f7)                                                  \
    F(8, S32, f8)                                                  \
    F(9, U16, f9)                                                  \
    F(10, U16, f10)                                                \
    F(11, S32, f11)                                                \
    F(12, S32, f12)                                                \
    F(13, S32, f13)                                                \
    F(14, S32, f14)                                                \
    F(15, S32, f15)                                                \
    F(16, S32, f16)                                                \
    F(17, W511, f17)                                               \
    F(18, S32, f18)                                                \
    F(19, S32, f19)                                                \
    F(20, S32, f20)                                                \
    F(21, S32, f21)                                                \
    F(22, S32, f22)                                                \
    F(23, S32, f23)                                                \
    F(24, S32, f24)                                                \
    F(25, S32, f25)                                                \
    A(26, 8, S32, rankRewards)   /* the rewards of ranks 1 to 8 */ \
    F(34, U16, f34)                                                \
    F(35, U16, f35)                                                \
    F(36, U16, rewardTextId)                                       \
    F(37, U32, f37)                                                \
    F(38, U32, f38)                                                \

// clang-format on

QM_TABLE_ROW(TB_OPERATION_INFO, QM_FIELDS_TB_OPERATION_INFO);
