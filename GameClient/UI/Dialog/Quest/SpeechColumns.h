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
inline std::uint8_t ScreenFade(const TB_SPEECH& r) { return r.f2; }
inline std::uint8_t NpcFrame(const TB_SPEECH& r) { return r.f3; }
// 0: the end of the chain.
inline std::uint32_t NextSpeech(const TB_SPEECH& r) { return r.f5; }
// 0: no NPC on the right.
inline std::uint32_t NpcId(const TB_SPEECH& r) { return r.f6; }
// 0: not class-dependent.
inline std::uint32_t ClassSpeech(const TB_SPEECH& r) { return r.f7; }
// "0": no cutscene.
inline const std::wstring& CutScene(const TB_SPEECH& r) { return r.f8; }
inline std::uint32_t TextId(const TB_SPEECH& r) { return r.f12; }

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
    out.playerText = std::array{r.f2, r.f3, r.f4, r.f5, r.f6, r.f7, r.f8, r.f9, r.f10}[c];
    out.playerFrame = std::array{r.f11, r.f12, r.f13, r.f14, r.f15, r.f16, r.f17, r.f18, r.f19}[c];
    out.classForm = std::array{r.f20, r.f21, r.f22, r.f23, r.f24, r.f25, r.f26, r.f27, r.f28}[c];
    out.npcText = std::array{r.f29, r.f30, r.f31, r.f32, r.f33, r.f34, r.f35, r.f36, r.f37}[c];
    out.npcFrame = std::array{r.f38, r.f39, r.f40, r.f41, r.f42, r.f43, r.f44, r.f45, r.f46}[c];
    out.npcId = std::array{r.f47, r.f48, r.f49, r.f50, r.f51, r.f52, r.f53, r.f54, r.f55}[c];
    return true;
}

// ---- tb_Class_form
inline const std::wstring& FormImage(const TB_CLASS_FORM& r) { return r.f2; }

}  // namespace SpeechColumns
