#pragma once
// The rows' columns and the deck-bonus constants the skill window's slot
// records and its points and bonus parts both read (SkillDialogSlots.cpp,
// SkillDialogPoints.cpp).
#include <cstdint>

#include "Combat/SkillColumns.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_SKILL.h"

namespace SkillWindowSlots {
// Columns of the rows the slot records read that the shared column table does
// not name: tb_Skill field 20 (the second type byte, 10 = shown complete in
// skill set 1, the type column the jump-skill grid also reads) and 85 (the
// burning byte); tb_Divergence fields 2 (group), 4
// (level), 5 (maximum level), 6 (next-level id), 7 (required level), 8
// (point cost), 9 (required promotion) and 10 (skill-script id); tb_Deck_Bonus
// fields 4 (text id) and 6 (value); tb_Character_Info fields 61 to 80 (the
// class's 20 base-skill divide ids).
inline std::uint8_t SecondType(const TB_SKILL& r) { return SkillColumns::Type(r); }
inline std::uint8_t Burning(const TB_SKILL& r) { return r.f85; }
inline std::uint32_t BranchOf(const TB_SKILL& r, int branch) { return branch == 0 ? r.divergenceKeyA : r.divergenceKeyB; }
inline std::uint32_t Group(const TB_DIVERGENCE& r) { return r.f2; }
inline std::uint8_t Level(const TB_DIVERGENCE& r) { return r.f4; }
inline std::uint8_t MaxLevel(const TB_DIVERGENCE& r) { return r.f5; }
inline std::uint32_t Next(const TB_DIVERGENCE& r) { return r.f6; }
inline std::uint8_t RequiredLevel(const TB_DIVERGENCE& r) { return r.f7; }
inline std::uint8_t Cost(const TB_DIVERGENCE& r) { return r.f8; }
inline std::uint8_t Grade(const TB_DIVERGENCE& r) { return r.f9; }
inline std::uint16_t Script(const TB_DIVERGENCE& r) { return r.f10; }
inline std::uint16_t BonusText(const TB_DECK_BONUS& r) { return r.f4; }
inline float BonusValue(const TB_DECK_BONUS& r) { return r.f6; }
constexpr std::uint32_t kBonusTitleText = 7003;
constexpr std::uint32_t kBonusHeadText = 7002;
constexpr int kBonusDropdowns = 3;
constexpr int kBonusMenus = 4;
}  // namespace SkillWindowSlots
