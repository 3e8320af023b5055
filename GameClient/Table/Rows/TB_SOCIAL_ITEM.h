#pragma once
// Row of the table "tb_Social_Item".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SOCIAL_ITEM(F, A) \
    F(1, U16, key)   \
    F(2, U16, f2)    \
    F(3, U32, footprint)    \
    F(4, U32, placeDistance) /* in front of the player, where the item is placed */ \
    F(5, U32, f5)    \
    F(6, U8, f6)     \
    F(7, U32, f7)    \
    F(8, U16, f8)    \
    F(9, U16, useEffectId)   /* the effect attached while the item is in use */ \
    F(10, W255, f10) \
    F(11, W255, f11) \
    F(12, W255, f12) \
    F(13, S16, f13)  \
    F(14, W255, f14) \
    F(15, W255, f15) \
    F(16, S16, f16)  \
    F(17, W255, f17) \
    F(18, U32, furnitureId)  /* the pose's tb_Myroom_Furniture row */ \
    F(19, U8, useKind)       /* 0 a plain item, 2 an outfit, 3 a card-match table */ \

// clang-format on

QM_TABLE_ROW(TB_SOCIAL_ITEM, QM_FIELDS_TB_SOCIAL_ITEM);
