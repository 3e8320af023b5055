/*
 * Sends the key guide's texts and pictures to the movie at the first opening and plays a sound at
 * each opening and closing. The filled flag outlives Close, so later openings send nothing again.
 * Escape goes through the panel's toggle rather than calling Close directly.
 */
#include "UI/Dialog/Hud/KeyInfoDialog_cl.h"

#include <string>

#include "Manager/CUISoundManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_IMG.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(KeyInfoDialog_cl);

namespace {
std::wstring KeyGuideImage(std::uint16_t row) {
    const TB_UI_IMG* image = CTableManager::FindUIImg(row);
    // A missing row gives an empty path, so the movie call still gets both of its arguments.
    return image ? image->imagePath : std::wstring();
}
}  // namespace

std::span<const UICallbackEntry> KeyInfoDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadOperatingGuide"),
    };
    return kTable;
}

void KeyInfoDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName("KeyInfoDialog");
}

void KeyInfoDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!m_bFilled) {
        const std::wstring first = GetUITextW(kTexts[0]);
        const std::wstring second = GetUITextW(kTexts[1]);
        // With the feature off the third text is empty rather than left out, so SetText gets three
        // arguments either way.
        const std::wstring third =
            CGeneral::GetInstance().IsFeatureEnabled(kThirdTextFeature) ? GetUITextW(kTexts[2]) : std::wstring();
        InvokeRoot("SetText", {first.c_str(), second.c_str(), third.c_str()});
        const std::wstring image1 = KeyGuideImage(1);
        const std::wstring image2 = KeyGuideImage(2);
        InvokeRoot("SetOperatingGuideImage", {image1.c_str(), image2.c_str()});
        m_bFilled = true;
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void KeyInfoDialog_cl::Close() {
    InGameWindow_cl::Close();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

bool KeyInfoDialog_cl::OnEscKey() {
    // On a closed guide the toggle below would open it.
    if (!IsOpen()) return false;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return false;
    panel->Toggle(kWindowIndex, nullptr);
    return true;
}
