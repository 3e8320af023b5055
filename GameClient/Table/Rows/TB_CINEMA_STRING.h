#pragma once
// Row of the table "tb_Cinema_String".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CINEMA_STRING(F, A) \
    F(1, U16, key)                          \
    F(2, W511, pcText1)  /* "PC1_String" */ \
    F(3, W511, pcText2)  /* "PC2_String" */ \
    F(4, W511, pcText3)  /* "PC3_String" */ \
    F(5, W511, pcText4)  /* "PC4_String" */ \
    F(6, W511, pcText5)  /* "PC5_String" */ \
    F(7, W511, pcText6)  /* "PC6_String" */ \
    F(8, W511, pcText7)  /* "PC7_String" */ \
    F(9, W511, pcText8)  /* "PC8_String" */ \
    F(10, W511, pcText9) /* "PC9_String" */ \
    F(11, W511, mobText) /* "MOB_String" */ \
    F(12, W511, npcText) /* "NPC_String" */ \

// clang-format on

QM_TABLE_ROW(TB_CINEMA_STRING, QM_FIELDS_TB_CINEMA_STRING);
