#pragma once
// Row of the table "tb_item_model".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_MODEL(F, A) \
    F(1, U32, key) \
    F(2, W511, modelPath) \
    F(3, W511, animationPath) /* the second text; "0" none */ \
    F(4, W511, attachBone) /* "0": the kind's own; also the third texture name */ \
    F(5, S16, attachFlag) /* 1: a bone accessory that plays its own animation */ \
    A(6, 3, U16, effectIds) /* tb_ResVFX keys, 0 none */ \
    F(9, W511, subModelName) /* the sub-item made when the item row has more than one */ \
    F(10, U8, hairMaterial) /* the hair-colour material of a head item's mesh */ \

// clang-format on

QM_TABLE_ROW(TB_ITEM_MODEL, QM_FIELDS_TB_ITEM_MODEL);
