#pragma once
// Row of the table "tb_Class_Speech".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CLASS_SPEECH(F, A) \
    F(1, U32, key)                                                    \
    A(2, 9, U32, playerTexts)  /* one per class (class number - 1) */ \
    A(11, 9, U8, playerFrames)                                        \
    A(20, 9, U8, classForms)                                          \
    A(29, 9, U32, npcTexts)                                           \
    A(38, 9, U8, npcFrames)                                           \
    A(47, 9, U32, npcIds)                                             \

// clang-format on

QM_TABLE_ROW(TB_CLASS_SPEECH, QM_FIELDS_TB_CLASS_SPEECH);

// tb_Class_Speech and tb_Class_Speech_2 hold nine columns, one per class
// (class number - 1): the player's text and frame, the class form, the
// NPC's text and frame and the NPC.
constexpr int kClassSpeechColumns = 9;
struct QmClassSpeechColumn {
    std::uint32_t playerText = 0;
    std::uint8_t playerFrame = 0;
    std::uint8_t classForm = 0;
    std::uint32_t npcText = 0;
    std::uint8_t npcFrame = 0;
    std::uint32_t npcId = 0;
};
// The column of a class number 1 to 9; false for any other class.
template <class Row>
bool QmClassSpeechColumnOf(const Row& r, int classNumber, QmClassSpeechColumn& out) {
    if (classNumber < 1 || classNumber > kClassSpeechColumns) return false;
    const int c = classNumber - 1;
    out.playerText = r.playerTexts[c];
    out.playerFrame = r.playerFrames[c];
    out.classForm = r.classForms[c];
    out.npcText = r.npcTexts[c];
    out.npcFrame = r.npcFrames[c];
    out.npcId = r.npcIds[c];
    return true;
}
