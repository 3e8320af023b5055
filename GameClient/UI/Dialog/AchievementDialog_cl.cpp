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
    if (m_bRefillPending) FillAchievementList(0);
    if (m_bShareRefreshPending) {
        // The share lists come again from the share-point manager's refill.
        m_bShareRefreshPending = false;
        InvokeMovieValue(kValueName, "RefreshShareLists");
    }
}

void AchievementDialog_cl::ClearAchievementList() { InvokeMovieValue(kValueName, "ClearAchievementList"); }

void AchievementDialog_cl::RefreshAchievementList(int mode) {
    m_bRebuildPending = false;
    ++m_iRebuilds;
    InvokeMovieValue(kValueName, "RebuildAchievementList", {mode});
}

void AchievementDialog_cl::FillAchievementList(int mode) {
    m_bRefillPending = false;
    InvokeMovieValue(kValueName, "FillAchievementList", {mode});
}

void AchievementDialog_cl::SelectCategory(int category) { InvokeMovieValue(kValueName, "SelectCategory", {category}); }

void AchievementDialog_cl::ClearShareList() { InvokeMovieValue(kValueName, "ClearShareList"); }

void AchievementDialog_cl::FillShareMainList(int districtId, const wchar_t* name, const wchar_t* secondName,
                                             float percent, int state) {
    InvokeMovieValue(kValueName, "FillShareMainList",
                     {districtId, name ? name : L"", secondName ? secondName : L"", static_cast<double>(percent), state});
}

void AchievementDialog_cl::FillShareSubList(int mazeKey, int mainRow, const wchar_t* name, int level, float percent,
                                            int state, int levelCount) {
    InvokeMovieValue(kValueName, "FillShareSubList",
                     {mazeKey, mainRow, name ? name : L"", level, static_cast<double>(percent), state, levelCount});
}

void AchievementDialog_cl::SelectShareMainList(int districtId, const wchar_t* name, const wchar_t* secondName,
                                               float percent, int state) {
    InvokeMovieValue(kValueName, "SelectShareMainList",
                     {districtId, name ? name : L"", secondName ? secondName : L"", static_cast<double>(percent), state});
}

void AchievementDialog_cl::SelectShareSubList(int mazeKey, const wchar_t* name, const wchar_t* extra, int level,
                                              float percent, int state, int levelCount) {
    InvokeMovieValue(kValueName, "SelectShareSubList",
                     {mazeKey, name ? name : L"", extra ? extra : L"", level, static_cast<double>(percent), state,
                      levelCount});
}

void AchievementDialog_cl::UpdateShareLists() { InvokeMovieValue(kValueName, "UpdateShareLists"); }
