#pragma once
// Row of the table "tb_Item_Classify".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM_CLASSIFY(F, A) \
    F(1, U32, key)                                                                                    \
    F(2, U8, itemKind) /* main type: 16 equipment, 25, 28 recipes, 27 never split, 29 cultivation */  \
    F(3, U16, itemKindNameText)                                                                       \
    F(4, U8, subKind) /* for looks the look kind + 1; 3 ordinary, 1 unique soul stones */             \
    F(5, U16, subKindNameText)                                                                        \
    F(6, U8, category) /* 1, 2, 3 the soul stone categories */                                        \
    F(7, U16, categoryNameText)                                                                       \
    F(8, U8, kind) /* a soul stone's type + 2 */                                                      \
    F(9, U16, kindNameText)                                                                           \
    F(10, U8, f10)                                                                                    \
    F(11, U8, inventoryType) /* the bag: 0 common, 2 costume, 9 cube, 13 cash; the tooltip layout */  \
    F(12, U8, equipSlot) /* equip kind: the equipment slot, 200 quick-slot item, 201 card */          \
    F(13, U8, placeFlags) /* where it may be used; 0x10 needs no bag room at pick-up */               \
    F(14, U8, f14)                                                                                    \
    F(15, U8, useType) /* what using it does: 1 wear, 5 card, 51 soul stone, 52 brooch, ... */        \
    F(16, U8, linkConfirmVariant) /* 0: the detailed link confirmation texts */                       \
    F(17, U16, nameText)                                                                              \
    F(18, U16, dropSymbolBase) /* plus the item's trade kind: its Tb_Drop_Symbol row */               \
    F(19, U16, f19)                                                                                   \
    F(20, W511, pickUpSound)                                                                          \
    F(21, W511, dropSound) /* also the store sound */                                                 \
    F(22, W511, equipSound)                                                                           \
    F(23, W511, unequipSound)                                                                         \
    F(24, S16, helpEntry)                                                                             \

// clang-format on

QM_TABLE_ROW(TB_ITEM_CLASSIFY, QM_FIELDS_TB_ITEM_CLASSIFY);

// The use type of a quest scroll's classify row.
constexpr std::uint8_t kQuestScrollClassifyUse = 120;
