/*
 * Describes one NPC row as a single column list, which QM_TABLE_ROW turns into the TB_NPC type,
 * and adds a small test on the finished row. Each F entry gives a column number, a type and a
 * member name, while an A entry gives a first column, a length, a type and an array name. An array
 * uses up as many column numbers as its length: functionTypes starts at 22 with three elements, so
 * the next entry is 25, and functionValues covers 36 to 38 before 39. A column added in the middle
 * therefore shifts the number of every entry after it. The helper reads a member of TB_NPC, so it
 * has to stay below the QM_TABLE_ROW line.
 */
#pragma once
// Row of the table "tb_NPC".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_NPC(F, A) \
    F(1, U32, key)                                                                                       \
    F(2, U16, nameTextId)                                                                                \
    F(3, U8, nation)                                                                                     \
    F(4, W255, resourceName)                                                                             \
    F(5, U32, partsId)                                                                                   \
    F(6, U32, parts2Id)                                                                                  \
    F(7, U32, parts3Id)                                                                                  \
    F(8, U32, scriptId)           /* tb_NPC_Script key */                                                \
    F(9, U32, titleScriptId)                                                                             \
    F(10, U8, showDefault)                                                                               \
    F(11, U32, toggleEpisode1)                                                                           \
    F(12, U8, toggleMode1)                                                                               \
    F(13, U8, npcKind)            /* 2 never collides; 3 and 4 not ray picked; 4 casts its own shadow */ \
    F(14, U32, toggleEpisode2)                                                                           \
    F(15, U8, toggleMode2)                                                                               \
    F(16, U32, statusId)                                                                                 \
    F(17, U8, f17)                                                                                       \
    F(18, U32, talkId)            /* 0 picking never opens the talk window */                            \
    F(19, U16, radius)                                                                                   \
    F(20, U16, height)                                                                                   \
    F(21, U16, headHeight)                                                                               \
    A(22, 3, U8, functionTypes)   /* the conversation window's three function slots (12 repair) */       \
    F(25, U8, facePlayer)         /* 1 the NPC turns to the player */                                    \
    F(26, U8, markerFunctionType) /* the map marker's function */                                        \
    F(27, U8, f27)                                                                                       \
    F(28, U16, turnSpeed)                                                                                \
    F(29, U16, affinityGroup)     /* tb_Customer_Grade group */                                          \
    F(30, U16, f30)                                                                                      \
    F(31, W255, greetingSound)    /* "0" none */                                                         \
    F(32, U8, f32)                                                                                       \
    F(33, U32, defaultSpeech)                                                                            \
    F(34, U32, nameLabelFlag)                                                                            \
    F(35, W255, talkImage)        /* "0" none */                                                         \
    A(36, 3, U16, functionValues) /* signed values of the three function slots */                        \
    F(39, U16, f39)                                                                                      \
    F(40, U16, f40)                                                                                      \
    F(41, U16, f41)                                                                                      \
    F(42, U16, f42)                                                                                      \
    F(43, U16, f43)                                                                                      \
    F(44, U16, f44)                                                                                      \
    F(45, U16, f45)                                                                                      \
    F(46, U16, f46)                                                                                      \
    F(47, U16, f47)                                                                                      \
    F(48, U16, f48)                                                                                      \
    F(49, U16, f49)                                                                                      \
    F(50, U16, f50)                                                                                      \
    F(51, U16, f51)                                                                                      \
    F(52, W255, f52)                                                                                     \
    F(53, W255, f53)                                                                                     \
    F(54, W255, f54)                                                                                     \
    F(55, W255, operationMovie)   /* "NPC_Operation_SWF" */                                              \
    F(56, W255, situationMovie)   /* "NPC_Situation_SWF" */                                              \

// clang-format on

QM_TABLE_ROW(TB_NPC, QM_FIELDS_TB_NPC);

// The conversation window's function slots (functionTypes, functionValues).
constexpr int kNpcFunctionSlots = 3;

// True when one of the NPC's function slots is a repair (function type 12).
constexpr bool QmNpcRepairs(const TB_NPC& r) {
    // The slots are checked by fixed index and not through kNpcFunctionSlots, so a change in the
    // slot count has to be made in this expression, in the constant and in the lengths of both the
    // functionTypes and functionValues arrays. The position of the repair does not matter, and the
    // test stops at the first match: types 0, 12, 5 give true at the second comparison, 12, 12, 0
    // give true at the first, and 0, 0, 0 give false after all three. functionValues is not
    // consulted, so a slot of type 12 counts whatever value is paired with it. The row is only
    // read, through a reference, so the caller must pass an existing row.
    return r.functionTypes[0] == 12 || r.functionTypes[1] == 12 || r.functionTypes[2] == 12;
}
