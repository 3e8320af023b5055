#pragma once
// Row of the table "tb_Photo_Item".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_PHOTO_ITEM(F, A) \
    F(1, U32, key)                                                                   \
    F(2, U32, nameTextId)                                                            \
    F(3, U16, f3)                                                                    \
    A(4, 10, W511, files)                                                            \
    F(14, U8, folder)       /* 1 to the folder count: the folder letter */           \
    F(15, U8, portraitKind) /* the fixed portrait kind keeps the character number */ \

// clang-format on

QM_TABLE_ROW(TB_PHOTO_ITEM, QM_FIELDS_TB_PHOTO_ITEM);
