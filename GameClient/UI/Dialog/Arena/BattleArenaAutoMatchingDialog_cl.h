#pragma once
// The arena's auto-matching window (in-game window 91), least form: the
// matching state it shows (1 queued, 3 matched, 4 cancelled) and its
// elapsed-time counters. Setting the state while the window is open renews
// it: "SetMatchingState"(state, the state's text, the matching type).
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class BattleArenaAutoMatchingDialog_cl : public InGameWindow_cl<BattleArenaAutoMatchingDialog_cl, 91> {
public:
    static constexpr const char* kClassName = "BattleArenaAutoMatchingDialog_cl";
    static constexpr const char* kValueName = "BattleArenaAutoMatchingDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    // Stores the state and, when open, renews the window.
    void SetMatchingState(int state);
    // Stores the state only.
    void StoreMatchingState(int state) { m_nMatchingState = state; }
    int GetMatchingState() const { return m_nMatchingState; }
    // The elapsed-time counters back to 0.
    void ClearMatching();
    float GetElapsed() const { return m_fElapsed; }
    int GetClearCount() const { return m_iClears; }

private:
    int m_nMatchingState = 0;
    float m_fElapsed = 0.0f;
    int m_iClears = 0;
};
