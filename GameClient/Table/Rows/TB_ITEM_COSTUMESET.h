#pragma once
// Row of the table "tb_Item_CostumeSet".
#include <cstdint>

#include "Table/TableRow.h"

// Rewards 1 to 3 are tb_Gesture ids, 4 to 6 tb_Equalizer_Info ids; each
// needs that many worn pieces of the set.
// clang-format off
#define QM_FIELDS_TB_ITEM_COSTUMESET(F, A) \
    F(1, U32, key)  \
    F(2, U32, nameTextId) \
    F(3, U8, pieceCount)    \
    A(4, 6, U32, pieceItemIds) \
    F(10, U8, gestureCount1) /* three gesture tiers of (pieces needed, tb_Gesture key) */ \
    F(11, U32, gestureId1) \
    F(12, U8, gestureCount2) \
    F(13, U32, gestureId2) \
    F(14, U8, gestureCount3) \
    F(15, U32, gestureId3) \
    F(16, U8, equalizerCount1) /* three equalizer tiers of (pieces needed, tb_Equalizer_Info key) */ \
    F(17, U32, equalizerId1) \
    F(18, U8, equalizerCount2) \
    F(19, U32, equalizerId2) \
    F(20, U8, equalizerCount3) \
    F(21, U32, equalizerId3) \

// clang-format on

QM_TABLE_ROW(TB_ITEM_COSTUMESET, QM_FIELDS_TB_ITEM_COSTUMESET);

constexpr int kCostumeSetPieces = 6;
constexpr int kCostumeSetTiers = 3;  // gesture tiers, then as many equalizer tiers

// One tier of a set's rewards: the pieces it needs and the reward's key.
struct CostumeSetTier {
    std::uint8_t count = 0;
    std::uint32_t id = 0;
};
// Gesture tier 0 to 2 (a tb_Gesture key); out of range: an empty tier.
inline CostumeSetTier CostumeSetGestureTier(const TB_ITEM_COSTUMESET& r, int tier) {
    if (tier == 0) return {r.gestureCount1, r.gestureId1};
    if (tier == 1) return {r.gestureCount2, r.gestureId2};
    if (tier == 2) return {r.gestureCount3, r.gestureId3};
    return {};
}
// Equalizer tier 0 to 2 (a tb_Equalizer_Info key); out of range: an empty tier.
inline CostumeSetTier CostumeSetEqualizerTier(const TB_ITEM_COSTUMESET& r, int tier) {
    if (tier == 0) return {r.equalizerCount1, r.equalizerId1};
    if (tier == 1) return {r.equalizerCount2, r.equalizerId2};
    if (tier == 2) return {r.equalizerCount3, r.equalizerId3};
    return {};
}
