#pragma once
// Row of the table "tb_Week_Day".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_WEEK_DAY(F, A) \
    F(1, U16, key)                                                \
    F(2, U8, weekGroupId)    /* key of tb_Week_Group */           \
    A(3, 11, U16, missions)  /* tb_Week_Mission ids of the day */ \
    F(14, U16, headerTextId)                                      \

// clang-format on

QM_TABLE_ROW(TB_WEEK_DAY, QM_FIELDS_TB_WEEK_DAY);
