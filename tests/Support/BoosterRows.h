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
    row.group = group;
    std::uint8_t* types[8] = {&row.effectTypes[0], &row.effectTypes[1], &row.effectTypes[2], &row.effectTypes[3], &row.effectTypes[4], &row.effectTypes[5], &row.effectTypes[6], &row.effectTypes[7]};
    float* values[8] = {&row.effectValues[0], &row.effectValues[1], &row.effectValues[2], &row.effectValues[3], &row.effectValues[4], &row.effectValues[5], &row.effectValues[6], &row.effectValues[7]};
    for (std::size_t i = 0; i < effects.size() && i < 8; ++i) {
        *types[i] = effects[i].first;
        *values[i] = effects[i].second;
    }
    row.scriptId = script;
    row.countingRule = countRule;
    return row;
}

}  // namespace qmtest
