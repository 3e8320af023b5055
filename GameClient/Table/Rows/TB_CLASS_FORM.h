#pragma once
// Row of the table "tb_Class_form".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CLASS_FORM(F, A) \
    F(1, U32, key)        \
    F(2, W511, formImage) \

// clang-format on

QM_TABLE_ROW(TB_CLASS_FORM, QM_FIELDS_TB_CLASS_FORM);
