#pragma once
// Row of the table "tb_Gesture".
// Named columns: the cool-down in milliseconds and the play kind (1: one
// animation, field 14; any other: start, loop and end, fields 14 to 16).
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_GESTURE(F, A) \
    F(1, U32, key)                                                                            \
    F(2, U8, classNumber)         /* the class that plays it */                               \
    F(3, U8, weapon)              /* 1 only with the weapon put away, 2 only with it drawn */ \
    F(4, U8, f4)                                                                              \
    F(5, U32, coolTimeMs)                                                                     \
    F(6, U16, globalCoolTimeMs)                                                               \
    F(7, U32, nameTextId)                                                                     \
    F(8, W511, iconName)          /* without extension */                                     \
    F(9, U8, tryOnWeapon)                                                                     \
    F(10, U32, selfChatText)      /* the chat text of the own gesture */                      \
    F(11, U32, otherChatText)     /* another character's, {0} the name */                     \
    F(12, U32, chatCommand)       /* the chat command that plays it */                        \
    F(13, U32, playKind)                                                                      \
    A(14, 3, W511, anims)         /* the one animation, or start, loop and end */             \
    F(17, U32, f17)                                                                           \
    F(18, U16, costumeSetGesture) /* 1 a gesture a costume set grants */                      \
    F(19, U16, unlisted)          /* not 0: the skill window does not list it */              \

// clang-format on

QM_TABLE_ROW(TB_GESTURE, QM_FIELDS_TB_GESTURE);
