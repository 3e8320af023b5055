/*
 * Shows the arena matching state, taking the matching type and the state's text from
 * CBattleArenaManager when the window is open.
 */
#include "UI/Dialog/Arena/BattleArenaAutoMatchingDialog_cl.h"

#include "Manager/CBattleArenaManager.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(BattleArenaAutoMatchingDialog_cl);

std::span<const UICallbackEntry> BattleArenaAutoMatchingDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBattleAutoMatching", kValueName),
    };
    return kTable;
}

void BattleArenaAutoMatchingDialog_cl::SetMatchingState(int state) {
    m_nMatchingState = state;
    // The state is stored even while closed, but the movie is not called then.
    if (!IsOpen()) return;
    const CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    const int type = arena.m_nMatchingType;
    // A state other than queued, matched or cancelled, such as 0, sends an empty text.
    std::wstring text;
    if (state == CBattleArenaManager::kStateQueued) arena.GetQueueText(type, text);
    else if (state == CBattleArenaManager::kStateMatched) arena.GetMatchedText(type, text);
    else if (state == CBattleArenaManager::kStateCancelled) arena.GetCancelledText(type, text);
    InvokeRoot("SetMatchingState", {state, text, type});
}

void BattleArenaAutoMatchingDialog_cl::ClearMatching() {
    m_fElapsed = 0.0f;
    ++m_iClears;
}
