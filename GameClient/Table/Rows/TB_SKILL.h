#pragma once
// Row of the table "tb_Skill".
// Named columns: the two divergence (sub-skill) keys, branch 0 and branch 1
// (tb_Divergence group ids; 0: the skill has no branch there).
// The toggle-option tooltip id sits in a 16-bit column; readers widen it to
// the 32-bit tb_Tooltip_String key.
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_SKILL(F, A) \
    F(1, U32, key)                                                                                           \
    F(2, U16, scriptId)               /* tb_Skill_Script key */                                              \
    F(3, U32, divideId)               /* the skill divide the skill's levels share */                        \
    F(4, U32, alternativeId)                                                                                 \
    F(5, U8, level)                                                                                          \
    F(6, U8, breakType)               /* the break stage: 1, 2, 3 */                                         \
    F(7, U8, requiredClass)           /* 0 any */                                                            \
    F(8, U8, requiredLevel)                                                                                  \
    F(9, U8, requiredPromotion)       /* the promotion level (grade) the skill needs */                      \
    F(10, U8, pointCost)                                                                                     \
    F(11, U8, maxLevel)                                                                                      \
    F(12, U8, requiredSpentPoints)                                                                           \
    F(13, U32, requiredDivideId)      /* prerequisite divide, 0 none */                                      \
    F(14, U32, nextSkillId)           /* the next row of the skill's chain, 0 at the end */                  \
    F(15, U32, divergenceKeyA)                                                                               \
    F(16, U32, divergenceKeyB)                                                                               \
    F(17, U32, chargeTimeMs)                                                                                 \
    F(18, U8, f18)                                                                                           \
    F(19, U8, kind)                   /* 1 jump skill, 6 skill with a toggle option */                       \
    F(20, U8, type)                   /* 1 passive, 2 active, 5 break skill, 18 deck skill */                \
    F(21, U8, f21)                                                                                           \
    F(22, U16, buffId)                                                                                       \
    F(23, F32, f23)                                                                                          \
    F(24, F32, f24)                                                                                          \
    F(25, F32, f25)                                                                                          \
    F(26, F32, f26)                                                                                          \
    F(27, F32, superArmourDamage)                                                                            \
    F(28, U8, maxTargets)                                                                                    \
    F(29, U16, f29)                                                                                          \
    F(30, U8, knockedDown)            /* 1: hit type 2 */                                                    \
    F(31, U8, cancelPriority)                                                                                \
    F(32, U8, costKind)               /* 1 HP, 2, 3, 4 resources 2, 3 and 16 */                              \
    F(33, U32, baseCost)                                                                                     \
    F(34, U8, costUnit)               /* 2 percent of the current value */                                   \
    F(35, U8, directActionKind)                                                                              \
    F(36, U8, executionType)          /* 11 aimed at the mouse point */                                      \
    F(37, U8, hitReactionKind)                                                                               \
    F(38, U8, hitReactionFlags)                                                                              \
    A(39, 5, U32, chargeLevelTimesMs)                                                                        \
    F(44, U32, reloadItemId)                                                                                 \
    F(45, U32, followUpSkillId)                                                                              \
    F(46, U8, holdFlag)                                                                                      \
    F(47, U16, rangeMin)              /* minimum use range; the aim test's near range */                     \
    F(48, U16, rangeMax)              /* maximum use range; the aim test's far range and a chain's length */ \
    F(49, U8, facingTolerance)        /* degrees, 0 counts as 10 */                                          \
    F(50, U8, turnMode)               /* 1 turn at once */                                                   \
    F(51, U8, usageKind)                                                                                     \
    F(52, U8, cameraFacing)                                                                                  \
    F(53, U8, keyFacing)                                                                                     \
    F(54, U8, furtherType)            /* 1: IsSkillTypeOne */                                                \
    F(55, U32, stepValue)                                                                                    \
    F(56, U8, followUpChance)         /* percent */                                                          \
    F(57, U32, coolTimeMs)                                                                                   \
    F(58, U32, coolGroup)                                                                                    \
    F(59, U8, chargeLevelCount)                                                                              \
    F(60, U16, globalCoolTimeMs)                                                                             \
    F(61, W255, markerEffect)         /* the landing marker effect of a charge ("0" none) */                 \
    F(62, U16, f62)                                                                                          \
    F(63, U32, formVariantId)         /* the skill used in the second form */                                \
    F(64, U8, targetFlag)             /* 2 hits no non-players for players */                                \
    A(65, 4, W255, phaseAnims)        /* the animations of phases 0 to 3 */                                  \
    F(69, U8, aimFlag)                /* 1 aim cross-hair */                                                 \
    F(70, U32, markingDurationMs)                                                                            \
    F(71, U16, f71)                                                                                          \
    F(72, U8, learningKind)                                                                                  \
    F(73, U8, f73)                                                                                           \
    F(74, U16, tooltipStringId)       /* tb_Tooltip_String key of the toggle-option tooltip, 0 none */       \
    A(75, 3, W255, phaseActions)      /* the optional actions of phases 1 to 3 ("0" none) */                 \
    F(78, U8, targetPositionKind)     /* 2 the stored ground-target point */                                 \
    F(79, W255, prefabName)                                                                                  \
    F(80, W255, cameraDirectionFile)                                                                         \
    F(81, U8, prefabSceneKind)                                                                               \
    F(82, U8, aimKind)                /* 1 aim by the camera's look direction */                             \
    F(83, U8, cameraDirectionFlag)                                                                           \
    F(84, U8, postureConversion)      /* not 0: the skill converts the posture (the bar's mark) */          \
    F(85, U8, burning)                /* 1 burning skill */                                                  \
    F(86, U8, f86)                                                                                           \
    F(87, U32, fixedMiddleTimeMs)                                                                            \
    F(88, U32, combatTypeFlag)        /* not 0: the skill changes the combat type */                         \

// clang-format on

QM_TABLE_ROW(TB_SKILL, QM_FIELDS_TB_SKILL);
