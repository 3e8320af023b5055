#pragma once
// Row of the table "tb_Item_SetItem".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_SETITEM(F, A) \
    F(1, U32, key)  \
    F(2, U16, nameTextId) \
    F(3, U8, f3)    \
    F(4, W511, placeFlags) /* one character per set place, '1' the place belongs to the set */ \
    A(5, 5, U8, tierPieces) /* pieces each of the five tiers needs, 0 not used */ \
    A(10, 5, U8, effect1Present)  \
    A(15, 5, U16, effect1Stat) \
    A(20, 5, F32, effect1Value) \
    A(25, 5, U8, effect2Present)  \
    A(30, 5, U16, effect2Stat) \
    A(35, 5, F32, effect2Value) \
    A(40, 5, U8, effect3Present)  \
    A(45, 5, U16, effect3Stat) \
    A(50, 5, F32, effect3Value) \
    A(55, 5, U8, effect4Present)  \
    A(60, 5, U16, effect4Stat) \
    A(65, 5, F32, effect4Value) \

// clang-format on

QM_TABLE_ROW(TB_ITEM_SETITEM, QM_FIELDS_TB_ITEM_SETITEM);

// A set's five tiers: the pieces each needs (0: the tier is not used) and its
// four effects, each a present byte, a stat id and a value.
constexpr int kSetItemTiers = 5;
constexpr int kSetItemTierEffects = 4;
struct QmSetItemEffect {
    bool present = false;
    std::uint8_t kind = 0;  // the present byte's value
    std::uint16_t stat = 0;
    float value = 0.0f;
};
inline QmSetItemEffect QmSetItemEffectOf(const TB_ITEM_SETITEM& r, int tier, int effect) {
    if (tier < 0 || tier >= kSetItemTiers || effect < 0 || effect >= kSetItemTierEffects) return {};
    const std::uint8_t* present[kSetItemTierEffects] = {r.effect1Present, r.effect2Present, r.effect3Present, r.effect4Present};
    const std::uint16_t* stats[kSetItemTierEffects] = {r.effect1Stat, r.effect2Stat, r.effect3Stat, r.effect4Stat};
    const float* values[kSetItemTierEffects] = {r.effect1Value, r.effect2Value, r.effect3Value, r.effect4Value};
    const std::uint8_t kind = present[effect][tier];
    return {kind != 0, kind, stats[effect][tier], values[effect][tier]};
}
// Calls fn(effect) for every present effect of each tier whose piece count
// the pieces worn reach; a tier that needs 0 pieces gives nothing.
template <class Fn>
void QmForEachReachedSetEffect(const TB_ITEM_SETITEM& r, int pieces, Fn fn) {
    for (int tier = 0; tier < kSetItemTiers; ++tier) {
        const int needed = r.tierPieces[tier];
        if (needed == 0 || needed > pieces) continue;
        for (int e = 0; e < kSetItemTierEffects; ++e)
            if (const QmSetItemEffect effect = QmSetItemEffectOf(r, tier, e); effect.present) fn(effect);
    }
}
