#pragma once
// Row of the table "tb_Dye".
#include <cstdint>

#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_DYE(F, A) \
    F(1, U16, key) \
    F(2, W511, iconName) \
    F(3, W511, secondIconName) \
    F(4, U8, red)   \
    F(5, U8, green)   \
    F(6, U8, blue)   \
    F(7, U8, special) /* not 0: a special dye (its text notes it) */ \
    F(8, W511, materialName) \

// clang-format on

QM_TABLE_ROW(TB_DYE, QM_FIELDS_TB_DYE);

// A colour as the movie takes it: one number 0x00RRGGBB (red highest).
inline std::uint32_t PackColorRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) | blue;
}
