#pragma once
// The table columns the local player's decks, divergences, victory motions,
// prefab scenes and ability totals read, named in one place. The table
// definitions name few of these columns; where they name none, the column
// is the one whose width and place fit (noted at each).
#include <cstdint>
#include <string>

#include "Combat/SkillColumns.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_WIN_POSE.h"

namespace MyPlayerColumns {


// tb_Reinforce_Option: five steps of (required level, kind, option id,
// value); the first byte column is not one of them.
struct ReinforceStep {
    std::uint8_t level = 0, kind = 0;
    std::uint16_t option = 0;
    std::uint32_t value = 0;
};
inline ReinforceStep ReinforceStepOf(const TB_REINFORCE_OPTION& r, int step) {
    const std::uint8_t levels[5] = {r.f3, r.f4, r.f5, r.f6, r.f7};
    const std::uint8_t kinds[5] = {r.f8, r.f9, r.f10, r.f11, r.f12};
    const std::uint16_t options[5] = {r.f13, r.f14, r.f15, r.f16, r.f17};
    const std::uint32_t values[5] = {r.f18, r.f19, r.f20, r.f21, r.f22};
    if (step < 0 || step >= 5) return {};
    return {levels[step], kinds[step], options[step], values[step]};
}

}  // namespace MyPlayerColumns
