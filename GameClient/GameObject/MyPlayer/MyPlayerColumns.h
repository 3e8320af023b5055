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

// tb_Skill: the skill group is the divide the skill's levels share (the two
// divergence keys are the schema's divergenceKeyA and divergenceKeyB). The
// prefab scene: the scene kind (byte 81), the prefab name
// and the camera-direction file (texts 79 and 80), the direction flag (byte 83).
inline std::uint32_t SkillGroup(const TB_SKILL& r) { return SkillColumns::DivideId(r); }
inline std::uint8_t SkillType(const TB_SKILL& r) { return SkillColumns::Type(r); }
inline std::uint8_t PrefabSceneKind(const TB_SKILL& r) { return r.prefabSceneKind; }
inline const std::wstring& PrefabName(const TB_SKILL& r) { return r.prefabName; }
inline const std::wstring& CameraDirectionFile(const TB_SKILL& r) { return r.cameraDirectionFile; }
inline std::uint8_t CameraDirectionFlag(const TB_SKILL& r) { return r.cameraDirectionFlag; }

// tb_Divergence: the key it belongs to (its group id) and the id of its
// upgraded form (the 32-bit value after it; 0 none).
inline std::uint32_t DivergenceKey(const TB_DIVERGENCE& r) { return r.groupId; }
inline std::uint32_t UpgradedDivergence(const TB_DIVERGENCE& r) { return r.upgradedId; }

// tb_Deck_Bonus: the slot index (0..2) and the required level.
inline std::uint8_t DeckBonusSlot(const TB_DECK_BONUS& r) { return r.slot; }
inline std::uint8_t DeckBonusLevel(const TB_DECK_BONUS& r) { return r.requiredLevel; }

// tb_Skill_Option: the skill group and the option kind.
inline std::uint32_t SkillOptionGroup(const TB_SKILL_OPTION& r) { return r.skillGroup; }
inline int SkillOptionKind(const TB_SKILL_OPTION& r) { return r.optionKind; }

// tb_Option_String: the option kind byte (2 and 3 summed, 4 skipped).
inline std::uint8_t OptionKind(const TB_OPTION_STRING& r) { return r.statLineKind; }

// tb_Item: the reinforce-option row (the 32-bit column after the options).
inline std::uint32_t ReinforceOptionId(const TB_ITEM& r) { return r.f45; }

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

// tb_Win_Pose: the class is the first of its two bytes (as in tb_VoiceRing,
// whose class byte stands at the same place).
inline std::uint8_t WinPoseClass(const TB_WIN_POSE& r) { return r.f3; }

}  // namespace MyPlayerColumns
