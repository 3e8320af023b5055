#pragma once
// Row of the table "tb_MessageNotifyer".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MESSAGENOTIFYER(F, A) \
    F(1, U32, key) /* the alarm type */                          \
    F(2, S8, evictable) /* 1: may make room for a newer alarm */ \
    F(3, S8, displayMode) /* 0, 2 an icon each; 1 one per type */ \
    F(4, U16, iconType)                                          \
    F(5, U16, titleTextId)                                       \
    F(6, U16, messageTextId)                                     \
    F(7, U32, actionKind) /* 1: opens an in-game window */       \
    F(8, U32, dialogIndex)                                       \

// clang-format on

QM_TABLE_ROW(TB_MESSAGENOTIFYER, QM_FIELDS_TB_MESSAGENOTIFYER);
