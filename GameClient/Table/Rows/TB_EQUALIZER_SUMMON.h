#pragma once
// Row of the table "tb_Equalizer_Summon".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_EQUALIZER_SUMMON(F, A) \
    F(1, U32, key) \
    F(2, U32, summonedMonster) \
    F(3, U32, replacementMonster) \
    F(4, U32, equalizerId) \

// clang-format on

QM_TABLE_ROW(TB_EQUALIZER_SUMMON, QM_FIELDS_TB_EQUALIZER_SUMMON);
