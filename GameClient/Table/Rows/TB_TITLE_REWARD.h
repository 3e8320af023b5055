#pragma once
// Row of the table "tb_Title_Reward".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_TITLE_REWARD(F, A) \
    F(1, U32, key)                                                                 \
    A(2, 9, U32, classTitleId) /* title (key of tb_Title_Info) for class 1 to 9 */ \

// clang-format on

QM_TABLE_ROW(TB_TITLE_REWARD, QM_FIELDS_TB_TITLE_REWARD);
