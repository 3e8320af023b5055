/*
 * Supplies the graphic tab's lists and the rules for changing its working copy. The functions that
 * change settings write only to the CGraphicOption passed in and take resolution lists and the
 * detected level from the option manager. A resolution index has meaning only within its screen
 * mode's list, so a mode change looks it up again.
 */
#include "UI/Dialog/System/OptionGraphicTab.h"

#include <algorithm>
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
    // Empty texts are dropped and later ones move up: "A", "", "B" gives two entries, with B at
    // index 1.
    for (const std::wstring& text : texts)
        if (!text.empty()) out.PushBack(Scaleform::GFx::Value(text));
    return true;
}

std::vector<std::wstring> GetResolutionTexts(int screenMode) {
    std::vector<std::wstring> texts;
    for (const COptionManager::SResolution& size : COptionManager::GetInstance().GetResolutionList(screenMode)) {
        wchar_t text[32] = {};
        std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%d X %d", size.width, size.height);
        texts.emplace_back(text);
    }
    return texts;
}

int GetSliderEnabled(int slider) {
    // Reads the live screen mode, not the window's copy, so a mode merely picked doesn't change
    // the result until applied.
    return slider == kGammaSlider && COptionManager::GetInstance().m_Graphic.screenMode == 0 ? 0 : 1;
}

std::vector<std::wstring> GetStepTexts() {
    std::vector<std::wstring> texts;
    COptionManager::GetExtraChoiceTexts(1, texts);
    if (texts.size() > kStepTextCount) texts.resize(kStepTextCount);
    return texts;
}

int ChangeScreenMode(CGraphicOption& copy, int mode) {
    COptionManager& options = COptionManager::GetInstance();
    copy.screenMode = mode;
    if (mode == 1) {
        const int i = options.FindDesktopResolutionIndex();
        // A failed search keeps the old index in the copy, yet the negative result is still
        // returned.
        if (i >= 0) copy.resolutionIndex = i;
        return i;
    }
    const int found = mode == 2 ? options.FindAdapterMode(copy.width, copy.height)
                                : options.FindResolutionIndex(copy.width, copy.height);
    // A size missing from the new list falls back to entry 0; width and height stay as they were.
    copy.resolutionIndex = std::max(found, 0);
    return copy.resolutionIndex;
}

bool SelectResolution(CGraphicOption& copy, int index) {
    const auto& list = COptionManager::GetInstance().GetResolutionList(copy.screenMode);
    // The sign is tested before the cast; a refused index leaves the copy untouched.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return false;
    copy.resolutionIndex = index;
    copy.width = list[static_cast<std::size_t>(index)].width;
    copy.height = list[static_cast<std::size_t>(index)].height;
    return true;
}

int ResetToDetectedLevel(CGraphicOption& copy) {
    const COptionManager& options = COptionManager::GetInstance();
    const int level = options.m_iDetectedGraphicLevel;
    copy.ApplyPreset(level);
    // Only level 0 also fixes the size, at 1024 by 768.
    if (level == 0) {
        copy.width = 1024;
        copy.height = 768;
        copy.resolutionIndex = options.FindResetResolutionIndex(1024, 768);
    }
    return level;
}

}  // namespace OptionGraphicTab
