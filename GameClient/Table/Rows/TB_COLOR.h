#pragma once
// Row of the table "tb_Color".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_COLOR(F, A) \
    F(1, U32, key)                                                     \
    A(2, 16, U8, channels) /* five groups: RGB, RGBA, RGB, RGB, RGB */ \

// clang-format on

QM_TABLE_ROW(TB_COLOR, QM_FIELDS_TB_COLOR);

// A colour row keyed by an item id: its first four bytes are red, green,
// blue and alpha in 255ths.
struct QmColorRgba {
    float r = 0, g = 0, b = 0, a = 1;
};
inline QmColorRgba QmItemColour(const TB_COLOR& row) {
    return {row.channels[0] / 255.0f, row.channels[1] / 255.0f, row.channels[2] / 255.0f, row.channels[3] / 255.0f};
}
