/*
 * Passes the battle arena window's calls on to its movie root and keeps the button state and a
 * refresh count on this side, so the header's getters answer without asking the movie.
 */
#include "UI/Dialog/Arena/BattleArenaDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(BattleArenaDialog_cl);

std::span<const UICallbackEntry> BattleArenaDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBattleArena", kValueName),
    };
    return kTable;
}

void BattleArenaDialog_cl::SetEnabledMatchBtn(bool enabled) {
    m_bMatchEnabled = enabled;
    InvokeRoot("SetEnabledMatchBtn", {enabled});
}

void BattleArenaDialog_cl::SetBattleArenaInfoMessageText(const std::wstring& text) {
    InvokeRoot("SetBattleArenaInfoMessageText", {text});
}

void BattleArenaDialog_cl::RefreshArenaList() {
    ++m_iRefreshes;
    InvokeRoot("RefreshArenaList");
}
