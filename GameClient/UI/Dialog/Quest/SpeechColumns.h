#pragma once
// Where the speech tables keep the values the conversation window reads:
// one accessor per value, so a column moves in one place.
#include <array>
#include <cstdint>
#include <string>

#include "Table/Rows/TB_CLASS_FORM.h"
#include "Table/Rows/TB_CLASS_SPEECH.h"
#include "Table/Rows/TB_CLASS_SPEECH_2.h"
#include "Table/Rows/TB_SPEECH.h"

namespace SpeechColumns {

// ---- tb_Speech
// 0 none; 1 a fade out unless the screen fade is busy; 2 a fade in.
inline std::uint8_t ScreenFade(const TB_SPEECH& r) { return r.screenFade; }
inline std::uint8_t NpcFrame(const TB_SPEECH& r) { return r.npcFrame; }
// 0: the end of the chain.
inline std::uint32_t NextSpeech(const TB_SPEECH& r) { return r.nextSpeech; }
// 0: no NPC on the right.
inline std::uint32_t NpcId(const TB_SPEECH& r) { return r.npcId; }
// 0: not class-dependent.
inline std::uint32_t ClassSpeech(const TB_SPEECH& r) { return r.classSpeech; }
// "0": no cutscene.
inline const std::wstring& CutScene(const TB_SPEECH& r) { return r.cutScene; }
inline std::uint32_t TextId(const TB_SPEECH& r) { return r.textId; }

// ---- tb_Class_Speech and tb_Class_Speech_2: nine columns, one per class
// (class number - 1).
constexpr int kClassColumns = 9;
struct ClassColumn {
    std::uint32_t playerText = 0;
    std::uint8_t playerFrame = 0;
    std::uint8_t classForm = 0;
    std::uint32_t npcText = 0;
    std::uint8_t npcFrame = 0;
    std::uint32_t npcId = 0;
};
// The column of a class number 1 to 9; false for any other class.
template <class Row>
bool Column(const Row& r, int classNumber, ClassColumn& out) {
    if (classNumber < 1 || classNumber > kClassColumns) return false;
    const auto c = static_cast<std::size_t>(classNumber - 1);
    out.playerText = std::array{r.playerTexts[0], r.playerTexts[1], r.playerTexts[2], r.playerTexts[3], r.playerTexts[4], r.playerTexts[5], r.playerTexts[6], r.playerTexts[7], r.playerTexts[8]}[c];
    out.playerFrame = std::array{r.playerFrames[0], r.playerFrames[1], r.playerFrames[2], r.playerFrames[3], r.playerFrames[4], r.playerFrames[5], r.playerFrames[6], r.playerFrames[7], r.playerFrames[8]}[c];
    out.classForm = std::array{r.classForms[0], r.classForms[1], r.classForms[2], r.classForms[3], r.classForms[4], r.classForms[5], r.classForms[6], r.classForms[7], r.classForms[8]}[c];
    out.npcText = std::array{r.npcTexts[0], r.npcTexts[1], r.npcTexts[2], r.npcTexts[3], r.npcTexts[4], r.npcTexts[5], r.npcTexts[6], r.npcTexts[7], r.npcTexts[8]}[c];
    out.npcFrame = std::array{r.npcFrames[0], r.npcFrames[1], r.npcFrames[2], r.npcFrames[3], r.npcFrames[4], r.npcFrames[5], r.npcFrames[6], r.npcFrames[7], r.npcFrames[8]}[c];
    out.npcId = std::array{r.npcIds[0], r.npcIds[1], r.npcIds[2], r.npcIds[3], r.npcIds[4], r.npcIds[5], r.npcIds[6], r.npcIds[7], r.npcIds[8]}[c];
    return true;
}

// ---- tb_Class_form
inline const std::wstring& FormImage(const TB_CLASS_FORM& r) { return r.formImage; }

}  // namespace SpeechColumns
