#include "UI/Dialog/Hud/ComboUI_cl.h"

#include "Engine/EngineClock.h"
#include "Manager/CHelperManager.h"
#include "System/GameSoundSystem.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_INGAME_UI(ComboUI_cl);

namespace {
constexpr const char* kComboValue = "Combo";
constexpr char kComboSoundProject[] = "Sounds/QM_Project";
constexpr char kComboGradeSound[] = "UI/in/Combo";
}  // namespace

ComboUI_cl::ComboUI_cl() { SetRootValueName(kComboValue); }

std::span<const UICallbackEntry> ComboUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCombo"),
    };
    return kTable;
}

void ComboUI_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kComboValue);
    m_iTargetCount = 0;
    m_iShownCount = 0;
    m_byNewBest = 0;
}

void ComboUI_cl::OnUnload() {
    _SetLoadedFlags(false);
    UnregisterCallbacks();
}

void ComboUI_cl::SetComboCount(int count, bool newBest) {
    m_iTargetCount = count;
    m_byNewBest = newBest ? 1 : 0;
}

void ComboUI_cl::SetGrade(int grade) {
    (void)GameSoundSystem::GetInstance().PlaySound(kComboSoundProject, kComboGradeSound, nullptr, 0.0f, -1.0f, true,
                                                   false);
    InvokeMovieValue(kComboValue, "SetGrade", {grade});
}

void ComboUI_cl::AddBuff(int buffId, const std::wstring& name, const std::wstring& iconFile) {
    InvokeMovieValue(kComboValue, "AddBuff", {buffId, name, iconFile});
}

void ComboUI_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    const float now = EngineClock::Now();
    if (now - m_fLastSendTime < kSendGapSeconds) return;
    if (m_iTargetCount == m_iShownCount) return;
    InvokeMovieValue(kComboValue, "SetCombo", {m_iTargetCount, m_byNewBest != 0});
    if (m_iTargetCount >= kHelpPopupCount && m_byNewBest != 0) CHelperManager::GetInstance().ShowHelpPopup(kHelpPopupId);
    m_fLastSendTime = now;
    m_iShownCount = m_iTargetCount;
}
