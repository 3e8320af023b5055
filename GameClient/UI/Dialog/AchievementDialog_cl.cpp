#include "UI/Dialog/AchievementDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(AchievementDialog_cl);

std::span<const UICallbackEntry> AchievementDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadGameprogressWindow"),
    };
    return kTable;
}

void AchievementDialog_cl::RefreshForLevel() {
    if (IsVisible()) {
        RebuildList();
        return;
    }
    m_bRebuildPending = true;
}

void AchievementDialog_cl::RebuildList() {
    m_bRebuildPending = false;
    ++m_iRebuilds;
    InvokeMovieValue(kValueName, "RebuildAchievementList");
}

void AchievementDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (m_bRebuildPending) RebuildList();
}
