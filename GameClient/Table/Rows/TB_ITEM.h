#pragma once
// Row of the table "tb_Item".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_ITEM(F, A) \
    F(1, U32, key)                                                                                  \
    F(2, U32, classifyId) /* key of tb_Item_Classify */                                             \
    F(3, U8, attachKind) /* how a worn item attaches: 2 promotion weapon, 3 left hand, 4, 7 */      \
    F(4, U8, grade) /* also the slot-mask number of the item's frame */                             \
    F(5, U16, itemLevel) /* also the key of the item's tb_Item_Repair row */                        \
    F(6, U32, sellPrice)                                                                            \
    F(7, U32, subModelId) /* key of tb_Item_SubModel: the set-companion items */                    \
    F(8, U32, secondSellPrice) /* in the second currency (NPC function kind 16) */                  \
    F(9, U32, modelId) /* key of tb_item_model */                                                   \
    F(10, U16, stackLimit) /* 1: does not stack */                                                  \
    F(11, U8, tradeKind) /* 0 free, 1 binds when equipped, 2 not on the market */                   \
    F(12, U32, buyPrice)                                                                            \
    F(13, U32, secondBuyPrice) /* in the second currency (NPC function kind 16) */                  \
    F(14, U32, scriptId) /* key of tb_item_script */                                                \
    F(15, U16, requiredLevel)                                                                       \
    F(16, U8, itemClass) /* the character class it is limited to, 0 every class */                  \
    F(17, U8, restriction) /* bits 1, 2, 4; 2 alone exempts from a maze's item ban */               \
    F(18, U8, hidesHair) /* 1: a head item hides the hair and is no bone accessory */               \
    F(19, U8, setMembership) /* 0: the costume set applies */                                       \
    F(20, U32, costumeSetId) /* key of tb_Item_CostumeSet, 0 none */                                \
    F(21, W511, slotMask) /* one character per equipment position from 11 on, '0' free */           \
    F(22, U8, maxDurability)                                                                        \
    F(23, U8, effectValue) /* what a tool or a point item gives */                                  \
    F(24, U32, attackMin)                                                                           \
    F(25, U32, attackMax)                                                                           \
    F(26, U32, attackSecond)                                                                        \
    F(27, U32, defenceMin)                                                                          \
    F(28, U32, defenceMax)                                                                          \
    F(29, U32, defenceSecond)                                                                       \
    A(30, 5, U8, optionKind) /* five fixed options: kind (0 none, 2 skill option) */                \
    A(35, 5, U32, optionId) /* their option ids */                                                  \
    A(40, 5, S32, optionValue) /* their values */                                                   \
    F(45, U32, randomOptionId) /* key of tb_Random_Option */                                        \
    F(46, U32, socketId) /* key of tb_Socket, for a costume of tb_Costume_Socket */                 \
    F(47, U32, setItemId) /* key of tb_Item_SetItem */                                              \
    F(48, U16, reinforceId) /* key of tb_Reinforce, 0 cannot be upgraded */                         \
    F(49, U32, reinforceOptionId) /* key of tb_Reinforce_Option */                                  \
    F(50, U32, titleValueId) /* key of tb_item_Title_Value, not 0: may take a tag */                \
    F(51, U32, evolutionId) /* key of tb_Item_Evolution */                                          \
    F(52, U16, disassemblyId)                                                                       \
    F(53, U32, furnitureId) /* key of tb_Myroom_Furniture */                                        \
    F(54, U16, coolDownGroup)                                                                       \
    F(55, U32, coolDownTime) /* milliseconds */                                                     \
    F(56, U8, subItemCount) /* above 1: the model's sub-items are made */                           \
    F(57, U16, useKind) /* what the item does: 6 brooch, 17 dyeable, 20 photo, 22 episode, ... */   \
    F(58, U32, useValue) /* what the use kind names: brooch group, dye, photo, episode, ... */      \
    F(59, U16, useEffectId) /* tb_ResVFX key shown when the item is used, 0 none */                 \
    F(60, U8, serviceKind) /* 1 premium item, 3 internet-cafe item */                               \
    F(61, U8, limitKind) /* 5: the fixed end date applies */                                        \
    F(62, U32, fixedEndDate) /* decimal YYMMDDHH */                                                 \
    F(63, U8, linkFlag) /* appearance link flag */                                                  \
    F(64, U32, linkedItemId) /* item shown in place of this one */                                  \
    F(65, U8, upgradeLimit) /* 255: no limit */                                                     \
    F(66, U8, thirdUpgradeLimit)                                                                    \
    F(67, U32, similarGroupId) /* key of tb_item_SimilarGroup */                                    \
    F(68, U32, repackageKey) /* key of tb_RepackageCostume, 0 none */                               \
    F(69, U32, extractionId) /* key of tb_Costume_Extraction, 0 cannot be extracted */              \
    F(70, U32, transferKey) /* key of tb_Transfer, 0 not a transfer source */                       \
    F(71, U32, transferLimit) /* transfers it may receive, 0 not a transfer target */               \

// clang-format on

QM_TABLE_ROW(TB_ITEM, QM_FIELDS_TB_ITEM);

// Use kinds more than one reader tests: a dyeable worn item (its use value
// the tb_Dye_Info key) and a quest scroll (its use value the episode).
constexpr std::uint16_t kDyeableUseKind = 17;
constexpr std::uint16_t kQuestScrollUseKind = 22;
