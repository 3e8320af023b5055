#pragma once
// The battle arena window (in-game window 90), least form: the arena entry
// the player last selected, and the calls the arena matching and schedule
// make on it ("SetEnabledMatchBtn", "SetBattleArenaInfoMessageText",
// "RefreshArenaList" on its root).
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class BattleArenaDialog_cl : public InGameWindow_cl<BattleArenaDialog_cl, 90> {
public:
    static constexpr const char* kClassName = "BattleArenaDialog_cl";
    static constexpr const char* kValueName = "BattleArenaDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    int GetSelectedArenaId() const { return m_nSelectedArenaId; }
    void SetSelectedArenaId(int id) { m_nSelectedArenaId = id; }

    void SetEnabledMatchBtn(bool enabled);
    void SetBattleArenaInfoMessageText(const std::wstring& text);
    void RefreshArenaList();

    bool IsMatchButtonEnabled() const { return m_bMatchEnabled; }
    int GetRefreshCount() const { return m_iRefreshes; }

private:
    int m_nSelectedArenaId = 0;
    bool m_bMatchEnabled = false;
    int m_iRefreshes = 0;
};
