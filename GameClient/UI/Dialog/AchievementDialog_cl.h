#pragma once
// The achievement (game-progress) window (in-game window 38). What the level
// messages need of it so far: a visible window rebuilds its achievement list
// at once ("RebuildAchievementList" on the movie value its load call binds,
// skipped while that is unbound); a hidden one marks the list for a rebuild
// when it next opens. The window counts its rebuilds.
#include <span>

#include "UI/InGameWindow_cl.h"

class AchievementDialog_cl : public InGameWindow_cl<AchievementDialog_cl, 38> {
public:
    static constexpr const char* kClassName = "AchievementDialog_cl";
    static constexpr const char* kValueName = "onLoadGameprogressWindow";
    static std::span<const UICallbackEntry> CallbackTable();

    // The achievements that follow the level changed: rebuilt now when the
    // window is visible, else on its next opening.
    void RefreshForLevel();
    void RebuildList();
    // Opening the window runs a pending rebuild.
    void Open(void* openData) override;
    bool IsRebuildPending() const { return m_bRebuildPending; }
    int GetRebuildCount() const { return m_iRebuilds; }

private:
    bool m_bRebuildPending = false;
    int m_iRebuilds = 0;
};
