#pragma once
// Row of the table "tb_Social_Item".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SOCIAL_ITEM(F, A) \
    F(1, U16, key)   \
    F(2, U16, nameTextId) \
    F(3, U32, footprint)    \
    F(4, U32, placeDistance) /* in front of the player, where the item is placed */ \
    F(5, U32, useRange) /* the distance within which the local player finds the item */ \
    F(6, U8, maxUsers) \
    F(7, U32, f7)    \
    F(8, U16, f8)    \
    F(9, U16, effectId) /* attached to the user while the item is in use */ \
    F(10, W255, resourceName) \
    F(11, W255, modelName) \
    F(12, W255, idleEffect) /* an effect file */ \
    F(13, S16, idleEffectOffset) \
    F(14, W255, idleSound) /* a sound event */ \
    F(15, W255, endEffect) \
    F(16, S16, endEffectOffset) \
    F(17, W255, endSound) \
    F(18, U32, furnitureId) /* a tb_Myroom_Furniture key; 0 a plain social item */ \
    F(19, U8, kind) /* 2 furniture (its use survives the movement keys), 3 a card-match table */ \

// clang-format on

QM_TABLE_ROW(TB_SOCIAL_ITEM, QM_FIELDS_TB_SOCIAL_ITEM);
