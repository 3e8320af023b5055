#pragma once
// The Feralogue collection window (in-game window 34), least form: its list
// refreshed from the Feralogue manager and the window cleared. Each is one
// call on the window's movie (skipped while the movie is not bound); the
// window counts them.
#include <span>

#include "UI/InGameWindow_cl.h"

class FeralogueDialog_cl : public InGameWindow_cl<FeralogueDialog_cl, 34> {
public:
    static constexpr const char* kClassName = "FeralogueDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // "RefreshList"().
    void RefreshList();
    // "ClearDialog"().
    void ClearDialog();
    int GetRefreshCount() const { return m_iRefreshes; }
    int GetClearCount() const { return m_iClears; }

private:
    int m_iRefreshes = 0;
    int m_iClears = 0;
};
