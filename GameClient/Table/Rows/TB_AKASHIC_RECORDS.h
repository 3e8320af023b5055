#pragma once
// Row of the table "tb_Akashic_Records": one card, keyed by its item id.
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_AKASHIC_RECORDS(F, A) \
    F(1, U32, key)                                                                               \
    F(2, U32, nameTextId)                                                                        \
    F(3, U32, groupKey)         /* the card group of the collection */                           \
    F(4, U32, recordKey)        /* two cards of one key may not both sit in the deck */          \
    F(5, U32, compareKey)       /* cards with one value are compared in the tooltip */           \
    F(6, U8, groupRarity)       /* the rarity of the card's group, when above 0 */               \
    F(7, U16, bookIndex)        /* the card's place in the book, 0 to 1699 */                    \
    F(8, U8, kind)              /* the skill type, 1 to 7 */                                     \
    F(9, U8, specialFlag)       /* 1: a cash card */                                             \
    F(10, U8, rank)                                                                              \
    F(11, U8, rarity)           /* also the card's grade */                                      \
    F(12, U8, hidden)           /* 1: a hidden card */                                           \
    F(13, W511, imageName)                                                                       \
    F(14, W511, youngImageName) /* used below account age 15 when longer than one character */   \
    F(15, W511, listImageName)  /* the collection's and the liberation popup's image */          \
    F(16, U16, partsId)         /* the main tb_Akashic_Parts row */                              \
    F(17, U16, partsId2)        /* 0 none */                                                     \
    F(18, U16, partsId3)        /* 0 none */                                                     \
    F(19, W511, effectName)     /* the summoned figure's particle set and action data */         \
    F(20, U16, f20)                                                                              \
    F(21, U8, ownerCombo)       /* 1 with kind 1: the summoned figure's hits add to the combo */ \
    F(22, U32, ageGrade)        /* above 1: an account below age 15 sees the young image */     \
    F(23, U8, f23)                                                                               \
    F(24, U16, f24)                                                                              \
    F(25, U32, skillId)         /* kinds 4 to 6: the low 16 bits are a tb_Buff key */            \
    F(26, U32, coolTimeMs)                                                                       \
    F(27, U32, coolGroup)                                                                        \
    F(28, U8, f28)                                                                               \
    F(29, U16, globalCoolTimeMs)                                                                 \
    F(30, U8, flags)            /* 1 refused by imprint and hidden convert, 4 by synthesis, 8 a net-cafe card */ \
    F(31, U32, f31)                                                                              \
    F(32, U32, materialExp)     /* what the card gives as a synthesis material */                \
    F(33, U32, boostPoints)     /* what the card adds to a combine's gauge */                    \
    F(34, U32, materialPrice)                                                                    \
    F(35, U32, maxExp)          /* the progress maximum */                                       \
    F(36, U8, f36)                                                                               \
    F(37, U32, f37)                                                                              \
    F(38, U32, f38)                                                                              \
    F(39, U32, f39)                                                                              \
    F(40, U32, f40)                                                                              \
    F(41, U8, hasCharges)       /* 0: no charge timer */                                         \
    F(42, U8, chargeMode)       /* 1 refill all when empty, 2 one at a time */                   \
    F(43, U8, charges)                                                                           \
    F(44, U16, chargeIntervalMs)                                                                 \

// clang-format on

QM_TABLE_ROW(TB_AKASHIC_RECORDS, QM_FIELDS_TB_AKASHIC_RECORDS);
