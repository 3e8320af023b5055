#pragma once
// The effects and 3-D sounds of the crafting results, one table: what each
// result plays on the acting character.
#include <cstddef>

class CPlayer;

namespace CraftEffects {

enum class Result { Production, UpgradeSuccess, UpgradeFailure, UpgradeDestruction, AkashicSeal };

struct Row {
    Result result;
    const char* effect;
    const char* sound;
};

inline constexpr Row kRows[] = {
    {Result::Production, "FXs/Common/FX_Make_Complete", "UI/Act/Item_Produce"},
    {Result::UpgradeSuccess, "FXs/Common/FX_ReinForce_Success", "UI/Act/Item_Upgrade_Success"},
    {Result::UpgradeFailure, "FXs/Common/FX_ReinForce_Fail", "UI/Act/Item_Upgrade_fail"},
    {Result::UpgradeDestruction, "FXs/Common/FX_ReinForce_Distroy", "UI/Act/Item_Upgrade_Destruction"},
    {Result::AkashicSeal, "FXs/Common/FX_Akashic_Seal", "UI/Act/Item_Akashic_Incuse"},
};

inline const Row* Find(Result result) {
    for (const Row& row : kRows)
        if (row.result == result) return &row;
    return nullptr;
}

// The row's effect and sound on the player (CPlayer::PlayEffectWithSound).
void Play(CPlayer& player, Result result);

}  // namespace CraftEffects
