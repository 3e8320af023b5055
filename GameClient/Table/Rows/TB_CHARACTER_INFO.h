#pragma once
// Row of the table "tb_Character_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CHARACTER_INFO(F, A) \
    F(1, U16, key)                                                                                                            \
    F(2, U16, previewHeight)                                                                                                  \
    F(3, U8, faction)                                                                                                         \
    F(4, W511, resourceName)          /* the class folder */                                                                  \
    F(5, W511, f5)                                                                                                            \
    F(6, W511, f6)                                                                                                            \
    F(7, W511, effectFolder)          /* the model folder (fourth text) */                                                    \
    F(8, W511, operationMovie)        /* "Character_Operation_SWF" */                                                         \
    F(9, W511, modelName)             /* the bare model (sixth text); the cinema talk reads "Character_Situation_SWF" here */ \
    F(10, W511, soulSpiritMovie)      /* "SoulSpirit_Situation_SWF" */                                                        \
    F(11, U32, f11)                                                                                                           \
    F(12, U32, f12)                                                                                                           \
    F(13, U32, f13)                                                                                                           \
    F(14, U32, f14)                                                                                                           \
    F(15, U32, f15)                                                                                                           \
    F(16, U32, f16)                                                                                                           \
    F(17, U32, f17)                                                                                                           \
    F(18, U32, f18)                                                                                                           \
    F(19, U32, f19)                                                                                                           \
    F(20, U16, collisionRadius)                                                                                               \
    F(21, U16, collisionHeight)                                                                                               \
    F(22, U32, defaultWeapon)                                                                                                 \
    F(23, U32, extraItem)                                                                                                     \
    A(24, 4, U32, clothSets)          /* tb_Create_Cloth ids; the first is the shop's create cloth */                         \
    F(28, S16, f28)                                                                                                           \
    F(29, S16, f29)                                                                                                           \
    F(30, S16, f30)                                                                                                           \
    F(31, S16, f31)                                                                                                           \
    F(32, S16, f32)                                                                                                           \
    F(33, U8, classLetter)                                                                                                    \
    F(34, U32, f34)                                                                                                           \
    F(35, U32, f35)                                                                                                           \
    F(36, U32, f36)                                                                                                           \
    F(37, U16, headHeight)                                                                                                    \
    F(38, F32, linkEffectScale)                                                                                               \
    F(39, S16, f39)                                                                                                           \
    F(40, U16, facePart)              /* the face appearance id */                                                            \
    F(41, U16, upperPart)                                                                                                     \
    F(42, U16, lowerPart)                                                                                                     \
    F(43, U16, fourthPart)                                                                                                    \
    F(44, U16, fifthPart)                                                                                                     \
    F(45, U16, underwearUpperPart)                                                                                            \
    F(46, F32, linkEffectOffsetZ)                                                                                             \
    F(47, U8, groundMaterialKey)      /* keys the ground-sound and ground-effect rows */                                      \
    F(48, U16, cameraHeightAtMax)                                                                                             \
    F(49, U16, cameraHeightAtMin)                                                                                             \
    F(50, U16, cameraSideOffset)                                                                                              \
    F(51, U16, cameraDefaultDistance)                                                                                         \
    F(52, U16, cameraMinDistance)                                                                                             \
    F(53, U16, cameraMaxDistance)                                                                                             \
    F(54, U16, cameraYaw)                                                                                                     \
    F(55, U16, cameraPitchMax)                                                                                                \
    F(56, U16, cameraPitchMin)                                                                                                \
    F(57, S16, cameraAimOffset)                                                                                               \
    F(58, U16, underwearLowerPart)                                                                                            \
    F(59, U16, hairColourId)          /* the class model's hair colour (tb_Color) */                                          \
    F(60, U16, classHeight)           /* also the class's base camera height */                                               \
    A(61, 20, U32, baseSkillDivides)  /* the class's 20 base-skill divide ids */                                              \
    F(81, U16, hitEffectId)                                                                                                   \
    F(82, F32, battleSpeedFactor)                                                                                             \
    F(83, U32, classNameTextId)       /* class name: key of tb_UI_String */                                                   \
    F(84, U32, basePartsId)           /* the class model's hair part (tb_Character_Parts) */                                  \
    F(85, U16, bodyColourId)          /* the class model's body colour (tb_Color) */                                          \
    F(86, U8, classOpen)              /* non-zero: the class can be chosen */                                                 \

// clang-format on

QM_TABLE_ROW(TB_CHARACTER_INFO, QM_FIELDS_TB_CHARACTER_INFO);
