// The battle-arena match that was made (main 51, sub 51): the fight uses
// skill set 1, so an open skill window is closed first and the set is
// switched. The arena window's reward count (main 51, sub 58).
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/ModeBodyRecords.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/SmallCodecs.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Arena/BattleArenaDialog_cl.h"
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

// The reward count of the arena window's selected entry (main 51, sub 58):
// {value, maximum, count}.
void PlayScene::receive_eSUB_CMD_MODE_MAZE_PVP_REWARD_COUNT_INFO(XPacket& packet) {
    STIdTwoBytes body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MODE_MAZE_PVP_REWARD_COUNT_INFO")) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* arena = panel ? panel->GetDialogAs<BattleArenaDialog_cl>(BattleArenaDialog_cl::kWindowIndex) : nullptr)
        arena->OnRewardCountInfo(body);
}
