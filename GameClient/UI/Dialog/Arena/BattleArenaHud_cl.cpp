/*
 * Shows the score board and kill alarm on request and pushes rows and lines into their movies.
 * Both show requests branch on IsLoaded: a loaded piece gets the call at once, an unloaded one has
 * its toggle reserved under its HUD position. Score rows and kill lines have no such branch and go
 * straight to InvokeRoot.
 */
#include "UI/Dialog/Arena/BattleArenaHud_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(BattleArenaScoreBoard_cl);
QM_REGISTER_INGAME_UI(BattleArenaKillAlarm_cl);

std::span<const UICallbackEntry> BattleArenaScoreBoard_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBattleScoreBoard", kValueName),
    };
    return kTable;
}

void BattleArenaScoreBoard_cl::RequestShow() {
    ++m_iShowRequests;
    if (IsLoaded()) InvokeRoot("SetVisible", {true});
    else ReserveToggle(2, kHudPosition, nullptr);
}

std::span<const UICallbackEntry> BattleArenaKillAlarm_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBattleKillAlarm", kValueName),
    };
    return kTable;
}

void BattleArenaKillAlarm_cl::RequestShow() {
    ++m_iShowRequests;
    if (IsLoaded()) InvokeRoot("SetVisible", {true});
    else ReserveToggle(2, kHudPosition, nullptr);
}

void BattleArenaScoreBoard_cl::UpdateScore(int row, int state, int characterClass, int portrait,
                                           const std::wstring& name, int points, int flag) {
    // Class and portrait travel as one number: class 3 with portrait 2 goes out as 3 + 2 * 30 =
    // 63. They stay separable only while the class is below 30.
    InvokeRoot("SetBattleScore", {row, state, characterClass + portrait * kPortraitStride, name.c_str(), points, flag});
}

void BattleArenaScoreBoard_cl::SetExtend(int a, int b) { InvokeRoot("SetExtendMode", {a, b}); }

void BattleArenaKillAlarm_cl::AddKillAlarm(const std::wstring& killer, int killerClass, const std::wstring& dead,
                                           int deadClass) {
    if (!IsVisible()) SetVisible(true);
    InvokeRoot("AddKillAlarm", {killer.c_str(), killerClass, dead.c_str(), deadClass});
}
