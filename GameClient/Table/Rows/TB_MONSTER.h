#pragma once
// Row of the table "tb_Monster".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_MONSTER(F, A) \
    F(1, U32, key)                                                                                                \
    F(2, W511, resourceName)          /* names the effect file and the action data folder */                      \
    F(3, U32, scriptId)               /* tb_Monster_script key */                                                 \
    F(4, U32, partsId)                /* body part (tb_Monster_Parts) */                                          \
    F(5, W511, aiScript)              /* the base AI script */                                                    \
    F(6, W511, collisionMesh)                                                                                     \
    F(7, U32, parts2Id)                                                                                           \
    F(8, U32, parts3Id)                                                                                           \
    F(9, U32, f9)                                                                                                 \
    F(10, U8, kind)                   /* 9 the client runs the monster's AI */                                    \
    A(11, 5, U32, monsterGroups)                                                                                  \
    F(16, U32, f16)                                                                                               \
    F(17, U32, f17)                                                                                               \
    F(18, U32, f18)                                                                                               \
    F(19, U8, ownerDamage)            /* 1 damage frames show as dealt by the rider or owner */                   \
    F(20, U32, f20)                                                                                               \
    F(21, U8, grade)                  /* 4 boss */                                                                \
    F(22, U8, level)                                                                                              \
    F(23, U8, subType)                                                                                            \
    F(24, U8, flags)                  /* bit 0x20 never far-clipped */                                            \
    F(25, U8, noShadow)                                                                                           \
    F(26, U8, weightRank)                                                                                         \
    F(27, U8, damageMotionFlag)                                                                                   \
    F(28, W511, baseFormText)                                                                                     \
    F(29, W511, deathMotion)          /* starting with 0: a random death motion */                                \
    F(30, U8, baseFormByte)                                                                                       \
    F(31, U8, baseAnimSet)                                                                                        \
    F(32, U8, baseMoveType)                                                                                       \
    F(33, U32, rimLightId)                                                                                        \
    F(34, U8, turnMode)                                                                                           \
    F(35, U8, standStyle)                                                                                         \
    F(36, U8, outlineEnabled)                                                                                     \
    F(37, U8, deathType)                                                                                          \
    F(38, U8, blocking)                                                                                           \
    F(39, U8, pushOutMode)                                                                                        \
    A(40, 3, U16, size)               /* x, y, z */                                                               \
    F(43, U16, weaponId)              /* tb_Monster_Weapon key, 0 none */                                         \
    F(44, U8, hitVariant)                                                                                         \
    F(45, U32, deathPartsId)                                                                                      \
    F(46, U16, targetUiType)                                                                                      \
    F(47, U8, collisionClass)                                                                                     \
    F(48, U8, rotationFlag)                                                                                       \
    F(49, W511, iconName)             /* without extension; the boss death camera's name is read from here too */ \
    F(50, U8, armorBreakRevise)                                                                                   \
    F(51, U8, noCameraFade)                                                                                       \
    F(52, U32, partyReviseGroup)                                                                                  \
    F(53, W511, f53)                                                                                              \
    F(54, W511, f54)                                                                                              \
    F(55, U8, mapIconType)                                                                                        \
    F(56, S16, form1SpecialIndex)     /* the special entry of form 1 (0 none, else 1 to 3) */                     \
    A(57, 3, U8, specialTypes)        /* the three form-change specials: type */                                  \
    F(60, S16, form2SpecialIndex)                                                                                 \
    A(61, 3, W511, formAiScripts)                                                                                 \
    A(64, 3, U8, formBytes)                                                                                       \
    A(67, 3, W511, formTexts)                                                                                     \
    A(70, 3, U32, formPartsIds)                                                                                   \
    A(73, 3, U8, formAnimSets)                                                                                    \
    A(76, 3, U32, specialValuesMs)                                                                                \
    A(79, 3, U8, formMoveTypes)                                                                                   \
    A(82, 3, W511, specialAnims)                                                                                  \
    F(85, S16, form3SpecialIndex)                                                                                 \
    F(86, S16, f86)                                                                                               \
    A(87, 12, U32, skillIds)                                                                                      \
    F(99, F32, scale)                                                                                             \
    F(100, U32, deathDirectingTimeMs)                                                                             \
    F(101, U8, nation)                                                                                            \
    F(102, U16, height)                                                                                           \
    F(103, U16, effectRowId)                                                                                      \
    F(104, U8, levelFlag2)            /* the base mover's level bytes 2, 3 and 4 (with levelFlag4) */             \
    F(105, U8, levelFlag3)                                                                                        \
    F(106, W511, f106)                                                                                            \
    F(107, U16, physicsRadius)                                                                                    \
    F(108, U16, physicsHeight)                                                                                    \
    F(109, F32, linkEffectScale)                                                                                  \
    F(110, S16, linkEffectOffsetZ)                                                                                \
    F(111, U8, returnNation)                                                                                      \
    F(112, U32, f112)                                                                                             \
    F(113, U16, targetWindowValue)                                                                                \
    F(114, U16, f114)                                                                                             \
    F(115, U8, levelFlag4)                                                                                        \
    A(116, 34, S32, phaseForms)       /* the form number of phases 0 to 33 */                                     \
    F(150, W511, f150)                                                                                            \
    F(151, W511, f151)                                                                                            \
    F(152, W511, operationMovie)      /* "Monster_Operation_SWF" */                                               \
    F(153, W511, situationMovie)      /* "Monster_Situation_SWF" */                                               \
    F(154, U32, f154)                                                                                             \
    F(155, U8, largerExtentRadius)    /* not 0: a collision mesh's radius is its larger half extent */            \

// clang-format on

QM_TABLE_ROW(TB_MONSTER, QM_FIELDS_TB_MONSTER);
