#pragma once
// Row of the table "tb_Dye_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DYE_INFO(F, A) \
    F(1, U16, key)  \
    F(2, U32, colourTicketItemId) \
    F(3, U32, colourTicketCount) /* tickets a colour takes */ \
    A(4, 10, U16, colourIds) /* tb_Dye keys; 0 none */ \
    F(14, U32, dyeTicketItemId) \
    F(15, U8, dyeTicketCount) \
    A(16, 10, U16, dyeIds) /* tb_Dye keys; 0 none */ \
    F(26, U16, f26) \
    F(27, U16, f27) \
    F(28, U16, f28) \
    F(29, U16, f29) \
    F(30, U16, f30) \
    F(31, U16, f31) \
    F(32, U16, f32) \
    F(33, U16, f33) \
    F(34, U16, f34) \
    F(35, U16, f35) \

// clang-format on

QM_TABLE_ROW(TB_DYE_INFO, QM_FIELDS_TB_DYE_INFO);
