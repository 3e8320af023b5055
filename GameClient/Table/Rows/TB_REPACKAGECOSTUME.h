#pragma once
// Row of the table "tb_RepackageCostume".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_REPACKAGECOSTUME(F, A) \
    F(1, U32, key)         \
    A(2, 13, U32, itemIds) \

// clang-format on

QM_TABLE_ROW(TB_REPACKAGECOSTUME, QM_FIELDS_TB_REPACKAGECOSTUME);

// The costumes a repackaged box lists, in row order; 0 an empty place.
constexpr int kRepackageCostumeItems = 13;
