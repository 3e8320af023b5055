#pragma once
// Row of the table "tb_Item_CostumeSet".
#include "Table/TableRow.h"

// Rewards 1 to 3 are tb_Gesture ids, 4 to 6 tb_Equalizer_Info ids; each
// needs that many worn pieces of the set.
// clang-format off
#define QM_FIELDS_TB_ITEM_COSTUMESET(F, A) \
    F(1, U32, key)              \
    F(2, U32, nameTextId)       \
    F(3, U8, pieceCount)        \
    A(4, 6, U32, pieceItemIds)  \
    F(10, U8, reward1Count)     \
    F(11, U32, reward1Id)       \
    F(12, U8, reward2Count)     \
    F(13, U32, reward2Id)       \
    F(14, U8, reward3Count)     \
    F(15, U32, reward3Id)       \
    F(16, U8, reward4Count)     \
    F(17, U32, reward4Id)       \
    F(18, U8, reward5Count)     \
    F(19, U32, reward5Id)       \
    F(20, U8, reward6Count)     \
    F(21, U32, reward6Id)       \

// clang-format on

QM_TABLE_ROW(TB_ITEM_COSTUMESET, QM_FIELDS_TB_ITEM_COSTUMESET);

constexpr int kCostumeSetPieces = 6;
constexpr int kCostumeSetRewards = 6;
// One reward of a set: the worn pieces it needs and its id (below 1: none).
struct QmCostumeSetReward {
    std::uint8_t count = 0;
    std::uint32_t id = 0;
};
// Reward i (0..5); empty for any other i.
inline QmCostumeSetReward QmCostumeSetRewardOf(const TB_ITEM_COSTUMESET& r, int i) {
    switch (i) {
        case 0: return {r.reward1Count, r.reward1Id};
        case 1: return {r.reward2Count, r.reward2Id};
        case 2: return {r.reward3Count, r.reward3Id};
        case 3: return {r.reward4Count, r.reward4Id};
        case 4: return {r.reward5Count, r.reward5Id};
        case 5: return {r.reward6Count, r.reward6Id};
        default: return {};
    }
}
