#pragma once
// The table columns the worn items' effects and set bonuses read.
#include <cstdint>
#include <string>

#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"

namespace ItemEffectColumns {

// tb_item_model: the animation path ("0": none).
inline const std::wstring& AnimationPath(const TB_ITEM_MODEL& r) { return r.f9; }

// tb_Item_SetItem: per tier (0..4) the pieces it needs (0: tier not used)
// and four effects, each a present flag, a stat id and a value.
constexpr int kSetTiers = 5;
constexpr int kTierEffects = 4;
inline std::uint8_t TierPieces(const TB_ITEM_SETITEM& r, int tier) {
    const std::uint8_t pieces[kSetTiers] = {r.f5, r.f6, r.f7, r.f8, r.f9};
    return tier >= 0 && tier < kSetTiers ? pieces[tier] : 0;
}
struct TierEffect {
    bool present = false;
    std::uint8_t kind = 0;  // the present byte's value
    std::uint16_t stat = 0;
    float value = 0.0f;
};
inline TierEffect TierEffectOf(const TB_ITEM_SETITEM& r, int tier, int effect) {
    if (tier < 0 || tier >= kSetTiers || effect < 0 || effect >= kTierEffects) return {};
    const std::uint8_t present[kTierEffects][kSetTiers] = {{r.f10, r.f11, r.f12, r.f13, r.f14},
                                                           {r.f25, r.f26, r.f27, r.f28, r.f29},
                                                           {r.f40, r.f41, r.f42, r.f43, r.f44},
                                                           {r.f55, r.f56, r.f57, r.f58, r.f59}};
    const std::uint16_t stats[kTierEffects][kSetTiers] = {{r.f15, r.f16, r.f17, r.f18, r.f19},
                                                          {r.f30, r.f31, r.f32, r.f33, r.f34},
                                                          {r.f45, r.f46, r.f47, r.f48, r.f49},
                                                          {r.f60, r.f61, r.f62, r.f63, r.f64}};
    const float values[kTierEffects][kSetTiers] = {{r.f20, r.f21, r.f22, r.f23, r.f24},
                                                   {r.f35, r.f36, r.f37, r.f38, r.f39},
                                                   {r.f50, r.f51, r.f52, r.f53, r.f54},
                                                   {r.f65, r.f66, r.f67, r.f68, r.f69}};
    return {present[effect][tier] != 0, present[effect][tier], stats[effect][tier], values[effect][tier]};
}
// Calls fn(effect) for every present effect of each step whose piece count
// the pieces worn reach; a step that needs 0 pieces gives nothing.
template <class Fn>
void ForEachReachedSetEffect(const TB_ITEM_SETITEM& r, int pieces, Fn fn) {
    for (int tier = 0; tier < kSetTiers; ++tier) {
        const int needed = TierPieces(r, tier);
        if (needed == 0 || needed > pieces) continue;
        for (int e = 0; e < kTierEffects; ++e)
            if (const TierEffect effect = TierEffectOf(r, tier, e); effect.present) fn(effect);
    }
}

}  // namespace ItemEffectColumns
