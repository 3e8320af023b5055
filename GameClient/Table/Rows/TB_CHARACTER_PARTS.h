#pragma once
// Row of the table "tb_Character_Parts".
// Named columns: the model, the second model and the animation catalogue,
// base names without their extensions (readers append ".model" and ".anim").
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHARACTER_PARTS(F, A) \
    F(1, U16, key)                                                                                                             \
    F(2, U16, subPartCount)     /* above 1: the part has a second model; the customizing hair list reads its name text here */ \
    F(3, U8, itemType) /* the part's item type; the row's only byte */                                                         \
    F(4, W511, modelName)                                                                                                      \
    F(5, W511, secondModelName)                                                                                                \
    F(6, W511, animationName)                                                                                                  \
    F(7, W511, textureName)                                                                                                    \
    F(8, W511, f8)                                                                                                             \

// clang-format on

QM_TABLE_ROW(TB_CHARACTER_PARTS, QM_FIELDS_TB_CHARACTER_PARTS);
