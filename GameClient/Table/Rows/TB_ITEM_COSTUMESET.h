#pragma once
// Row of the table "tb_Item_CostumeSet".
// A set's six rewards: three gestures and three equalizers, each granted
// when at least its number of the set's pieces is worn.
#include <cstdint>

#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_COSTUMESET(F, A) \
    F(1, U32, key)               \
    F(2, U32, nameTextId)        \
    F(3, U8, pieceCount)         \
    A(4, 6, U32, pieceItemIds)   \
    F(10, U8, gesture1Pieces)   /* pieces worn for the reward */ \
    F(11, U32, gesture1Id)      /* tb_Gesture key; below 1 no reward */ \
    F(12, U8, gesture2Pieces)    \
    F(13, U32, gesture2Id)       \
    F(14, U8, gesture3Pieces)    \
    F(15, U32, gesture3Id)       \
    F(16, U8, equalizer1Pieces)  \
    F(17, U32, equalizer1Id)    /* tb_Equalizer_Info key */ \
    F(18, U8, equalizer2Pieces)  \
    F(19, U32, equalizer2Id)     \
    F(20, U8, equalizer3Pieces)  \
    F(21, U32, equalizer3Id)     \

// clang-format on

QM_TABLE_ROW(TB_ITEM_COSTUMESET, QM_FIELDS_TB_ITEM_COSTUMESET);

// Reward tier i (0 to 2) of the set's gestures or of its equalizers: the
// pieces to wear and the reward's row id (0 for i out of range).
constexpr int kCostumeSetTiers = 3;
struct CostumeSetTier {
    std::uint8_t pieces = 0;
    std::uint32_t id = 0;
};
inline CostumeSetTier CostumeSetGestureTier(const TB_ITEM_COSTUMESET& r, int i) {
    switch (i) {
        case 0: return {r.gesture1Pieces, r.gesture1Id};
        case 1: return {r.gesture2Pieces, r.gesture2Id};
        case 2: return {r.gesture3Pieces, r.gesture3Id};
        default: return {};
    }
}
inline CostumeSetTier CostumeSetEqualizerTier(const TB_ITEM_COSTUMESET& r, int i) {
    switch (i) {
        case 0: return {r.equalizer1Pieces, r.equalizer1Id};
        case 1: return {r.equalizer2Pieces, r.equalizer2Id};
        case 2: return {r.equalizer3Pieces, r.equalizer3Id};
        default: return {};
    }
}
