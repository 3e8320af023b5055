#pragma once
// Row of the table "tb_District_Transport".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DISTRICT_TRANSPORT(F, A) \
    F(1, U16, key)                                                                 \
    F(2, U16, districtId)                                                          \
    A(3, 5, U16, transportIds)   /* the five destinations: tb_Transport_Info id */ \
    A(8, 5, U8, destinationKeys)                                                   \

// clang-format on

QM_TABLE_ROW(TB_DISTRICT_TRANSPORT, QM_FIELDS_TB_DISTRICT_TRANSPORT);
