// The battle-arena match that was made (main 51, sub 51): the fight uses
// skill set 1, so an open skill window is closed first and the set is
// switched.
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/ModeBodyRecords.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/SkillDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"

void PlayScene::receive_eSUB_CMD_MODE_MAZE_PVP_MATCH_MADE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MODE_MAZE_PVP_MATCH_MADE");
    STPvpMatchList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MODE_MAZE_PVP_MATCH_MADE")) return;
    CBattleArenaManager::GetInstance().OnPvpMatchMade(body);
    InGamePanel_cl* panel = GetInGamePanel();
    SkillDialog_cl* window = panel ? panel->GetDialogAs<SkillDialog_cl>(SkillDialog_cl::kWindowIndex) : nullptr;
    if (!window) return;
    if (window->IsOpen()) panel->Toggle(SkillDialog_cl::kWindowIndex, nullptr);
    window->SetQuickSlotPage(1);
}
