#pragma once
// Row of the table "tb_Mode_BI_Sector_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MODE_BI_SECTOR_INFO(F, A) \
    F(1, U32, key) \
    F(2, U8, f2)   \
    F(3, U32, f3)  \

// clang-format on

QM_TABLE_ROW(TB_MODE_BI_SECTOR_INFO, QM_FIELDS_TB_MODE_BI_SECTOR_INFO);
