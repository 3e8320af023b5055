#pragma once
// A tb_Booster row for tests: its id, up to eight effect type/value pairs in
// slot order, its group, count rule and script (icon) row.
#include <cstdint>
#include <utility>
#include <vector>

#include "Table/Rows/TB_BOOSTER.h"

namespace qmtest {

inline TB_BOOSTER BoosterRow(std::uint16_t id, const std::vector<std::pair<std::uint8_t, float>>& effects,
                             std::uint16_t group = 0, std::uint8_t countRule = 0, std::uint16_t script = 0) {
    TB_BOOSTER row{};
    row.key = id;
    row.f2 = group;
    std::uint8_t* types[8] = {&row.f3, &row.f4, &row.f5, &row.f6, &row.f7, &row.f8, &row.f9, &row.f10};
    float* values[8] = {&row.f19, &row.f20, &row.f21, &row.f22, &row.f23, &row.f24, &row.f25, &row.f26};
    for (std::size_t i = 0; i < effects.size() && i < 8; ++i) {
        *types[i] = effects[i].first;
        *values[i] = effects[i].second;
    }
    row.f35 = script;
    row.f36 = countRule;
    return row;
}

}  // namespace qmtest
