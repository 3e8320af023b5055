#pragma once
// The rows' columns and the deck-bonus constants the skill window's slot
// records and its points and bonus parts both read (SkillDialogSlots.cpp,
// SkillDialogPoints.cpp).
#include <cstdint>

#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_SKILL.h"

namespace SkillWindowSlots {
// The skill row's branch 0 and branch 1 (tb_Divergence group ids).
inline std::uint32_t BranchOf(const TB_SKILL& r, int branch) { return branch == 0 ? r.divergenceKeyA : r.divergenceKeyB; }
constexpr std::uint32_t kBonusTitleText = 7003;
constexpr std::uint32_t kBonusHeadText = 7002;
constexpr int kBonusDropdowns = 3;
constexpr int kBonusMenus = 4;
}  // namespace SkillWindowSlots
