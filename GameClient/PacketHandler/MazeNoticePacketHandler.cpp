// World messages around mazes (main 4): the escape answer, a change of a
// maze's reward limit told in a box, and the position-report mode of the
// world the local player is in; and the scripts' wait for a result.
#include <cstdint>
#include <string>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleOperationManager.h"
#include "Network/Records/MazeLimitRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

constexpr int kRewardLimitCountsBox = 52077;  // {0} maze, {1} first, {2} third, {3} second count
constexpr int kRewardLimitReachedBox = 52075;  // {0} maze
constexpr int kRewardLimitLeftBox = 52076;     // {0} maze, {1} third, {2} second count

}  // namespace

// The escape went through: moves may be asked for again, the ride is left
// and the escape's wait starts now.
void PlayScene::receive_eSUB_CMD_WORLD_ESCAPE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WORLD_ESCAPE");
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    me->SetMoveSync(true);
    me->DetachRide();
    me->SetLastEscapeRequestTime(Vision::GetTimer() ? Vision::GetTimer()->GetTime() : 0.0f);
}

void PlayScene::receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_DECREASE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_DECREASE");
    STMazeRewardLimitDecrease body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MAZE_REWARD_LIMIT_COUNT_DECREASE")) return;
    const std::uint32_t kind = body.values[0];
    const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(static_cast<std::uint16_t>(body.values[1] & 0xFFFFu));
    if (!maze) return;
    const std::wstring name = GetUITextW(maze->nameTextId);
    const std::wstring first = std::to_wstring(body.values16[0]);
    const std::wstring second = std::to_wstring(body.values16[1]);
    const std::wstring third = std::to_wstring(body.values16[2]);
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    const auto nothing = [](int) {};
    switch (kind) {
        case 0:
            if (box)
                box->ShowMessageBox(kRewardLimitCountsBox, kRewardLimitCountsBox, nothing, name.c_str(), first.c_str(),
                                    third.c_str(), second.c_str());
            if (InGamePanel_cl* panel = GetInGamePanel()) panel->UpdateSharePointNotice(true);
            break;
        case 1:
            if (box) box->ShowMessageBox(kRewardLimitReachedBox, kRewardLimitReachedBox, nothing, name.c_str());
            break;
        case 2:
            if (box)
                box->ShowMessageBox(kRewardLimitLeftBox, kRewardLimitLeftBox, nothing, name.c_str(), third.c_str(),
                                    second.c_str());
            break;
        default:
            break;
    }
}

// The own character's position reports: none outside a world, else the
// profile of the world it is in.
void PlayScene::receive_eSUB_CMD_WORLD_POSITION_SYNC_MODE_UPDATE(XPacket& packet) {
    STValueBody<std::uint16_t> world;
    if (!HandlerBody::Read(packet, world, "receive_eSUB_CMD_WORLD_POSITION_SYNC_MODE_UPDATE")) return;
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    if (world.value == 0)
        me->SetMoveSyncMode(0);
    else
        me->SetMoveSyncModeForWorld(world.value, CBattleOperationManager::GetInstance().GetMazeId());
}

void PlayScene::SetWaitResult(bool wait) {
    if (wait)
        SetFlags(kStateWaitResult);
    else
        ClearFlags(kStateWaitResult);
    CDebugLog::ShowLog(2, "SetWaitResult -> %s", wait ? "true" : "false");
}
