/*
 * Supplies the graphic tab with texts and values read from the option manager, and turns text
 * lists into movie arrays. The functions keep no state of their own and can be called in any
 * order.
 */
#include "UI/OptionGraphicTab.h"

#include <cwchar>

#include "Manager/COptionManager.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/ScaleformValue.h"
#include "UiMovie/VScaleformManager.h"

namespace OptionGraphicTab {

bool MakeEntryArray(VScaleformMovieInstance* movie, const std::vector<std::wstring>& texts,
                    Scaleform::GFx::Value& out) {
    Scaleform::GFx::Movie* gfx = movie ? movie->GetGFxMovieInstance() : nullptr;
    if (!gfx) return false;
    gfx->CreateArray(&out);
    // Skipped texts leave no gap, so later entries sit at a lower index in the array than in
    // `texts`.
    for (const std::wstring& text : texts)
        if (!text.empty()) out.PushBack(Scaleform::GFx::Value(text));
    return true;
}

std::vector<std::wstring> GetResolutionTexts(int screenMode) {
    std::vector<std::wstring> texts;
    for (const COptionManager::SResolution& size : COptionManager::GetInstance().GetResolutionList(screenMode)) {
        wchar_t text[32] = {};
        // Two ints take at most 11 characters each, so with the separator and terminator 26 of the
        // 32 are enough.
        std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%d X %d", size.width, size.height);
        texts.emplace_back(text);
    }
    return texts;
}

int GetSliderEnabled(int slider) {
    return slider == kGammaSlider && COptionManager::GetInstance().m_Graphic.screenMode == 0 ? 0 : 1;
}

std::vector<std::wstring> GetStepTexts() {
    std::vector<std::wstring> texts;
    COptionManager::GetExtraChoiceTexts(1, texts);
    if (texts.size() > kStepTextCount) texts.resize(kStepTextCount);
    return texts;
}

}  // namespace OptionGraphicTab
