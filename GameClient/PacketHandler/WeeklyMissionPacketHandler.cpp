// Weekly mission messages (main 50): each body is read whole or the message
// is dropped, then the weekly mission manager takes it.
#include "GamePlugin/CDebugLog.h"
#include "Manager/CWeeklyMissionManager.h"
#include "Network/Records/WeeklyMissionRecordLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"

void PlayScene::receive_eSUB_CMD_WEEKLY_MISSION_LOAD(XPacket& packet) {
    STWeeklyMissionWeek body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_WEEKLY_MISSION_LOAD")) return;
    CWeeklyMissionManager::GetInstance().OnGroupMessage(body);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WEEKLY_MISSION_LOAD");
}

void PlayScene::receive_eSUB_CMD_WEEKLY_MISSION_UPDATE(XPacket& packet) {
    STWeeklyMission body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_WEEKLY_MISSION_UPDATE")) return;
    CWeeklyMissionManager::GetInstance().OnMissionUpdate(body);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WEEKLY_MISSION_UPDATE");
}

void PlayScene::receive_eSUB_CMD_WEEKLY_MISSION_REWARD(XPacket& packet) {
    STWeeklyMissionReward body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_WEEKLY_MISSION_REWARD")) return;
    CWeeklyMissionManager::GetInstance().OnRewardAnswer(body);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WEEKLY_MISSION_REWARD");
}

void PlayScene::receive_eSUB_CMD_WEEKLY_MISSION_REWARD_WEEK(XPacket& packet) {
    STWeeklyMissionWeekReward body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_WEEKLY_MISSION_REWARD_WEEK")) return;
    CWeeklyMissionManager::GetInstance().OnWeekRewardAnswer(body);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_WEEKLY_MISSION_REWARD_WEEK");
}
