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
