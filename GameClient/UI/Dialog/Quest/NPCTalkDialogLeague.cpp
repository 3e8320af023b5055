// The NPC's guild functions: founding, dissolving and the guild list.
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "UI/Dialog/Guild/LeagueListDialog_cl.h"
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace NpcTalkLeague {

// These values arrive as subFunction in RunLeagueFunction; the inventory value 4 has no case here
// because ExecuteFunction handles it before calling.
constexpr int kLeagueFound = 1;
constexpr int kLeagueDissolve = 2;
constexpr int kLeagueList = 5;

// Null when the panel is missing or holds no such window, so callers test one pointer for both.
LeagueManagerDialog_cl* ManagerWindow(InGamePanel_cl* panel) {
    return panel ? panel->GetDialogAs<LeagueManagerDialog_cl>(LeagueManagerDialog_cl::kWindowIndex) : nullptr;
}

// The id is passed twice and the answer ignored; with no message box nothing is shown.
void ShowLeagueBox(int messageId) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(messageId, messageId, [](int) {});
}

}  // namespace NpcTalkLeague

void NPCTalkDialog_cl::RunLeagueFound(CNpc& npc) {
    InGamePanel_cl* panel = GetInGamePanel();
    LeagueManagerDialog_cl* window = NpcTalkLeague::ManagerWindow(panel);
    const CMyPlayer* player = GetMyPlayer();
    if (!window || !player) return;
    // Level is tested before money, so a player short of both sees only the level box.
    if (player->GetLevel() < kLeagueFoundLevel) return NpcTalkLeague::ShowLeagueBox(kLeagueFoundLevelBox);
    // Money is signed: a negative amount is below the price too.
    if (player->GetMoney() < kLeagueFoundMoney) return NpcTalkLeague::ShowLeagueBox(kLeagueFoundMoneyBox);
    // The mode is set before the toggle so that the window already knows whether it founds or
    // dissolves when it is shown.
    window->SetMode(LeagueManagerDialog_cl::eMode_Found);
    panel->ToggleForNpc(LeagueManagerDialog_cl::kWindowIndex, &npc);
}

void NPCTalkDialog_cl::RunLeagueDissolve(CNpc& npc) {
    InGamePanel_cl* panel = GetInGamePanel();
    LeagueManagerDialog_cl* window = NpcTalkLeague::ManagerWindow(panel);
    // Dissolving checks nothing about the player here; only the window has to exist.
    if (!window) return;
    window->SetMode(LeagueManagerDialog_cl::eMode_Dissolve);
    panel->ToggleForNpc(LeagueManagerDialog_cl::kWindowIndex, &npc);
}

void NPCTalkDialog_cl::RunLeagueList(CNpc& npc) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* window = panel ? panel->GetDialogAs<LeagueListDialog_cl>(LeagueListDialog_cl::kWindowIndex) : nullptr;
    if (!window) return;
    // The NPC id is stored before the list request goes out. The window isn't opened here.
    window->SetNpcId(npc.GetID());
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LEAGUE_LIST(0);
}

// Returns whether the value was known, not whether anything opened: a known function that stops at
// its own checks still gives true.
bool NPCTalkDialog_cl::RunLeagueFunction(int subFunction, CNpc& npc) {
    switch (subFunction) {
    case NpcTalkLeague::kLeagueFound: RunLeagueFound(npc); return true;
    case NpcTalkLeague::kLeagueDissolve: RunLeagueDissolve(npc); return true;
    case NpcTalkLeague::kLeagueList: RunLeagueList(npc); return true;
    default: return false;
    }
}
