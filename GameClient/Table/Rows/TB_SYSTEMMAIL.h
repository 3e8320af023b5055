#pragma once
// Row of the table "tb_SystemMail".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SYSTEMMAIL(F, A) \
    F(1, U8, key)           \
    F(2, U16, kind)         \
    F(3, U16, subKind)      \
    F(4, W511, senderText)  \
    F(5, W511, titleText)   \
    F(6, W511, bodyText)    \
    F(7, W511, senderImage) \

// clang-format on

QM_TABLE_ROW(TB_SYSTEMMAIL, QM_FIELDS_TB_SYSTEMMAIL);
