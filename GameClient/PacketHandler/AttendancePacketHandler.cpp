// Attendance and play-time reward messages (main 42, subs 1-5), the
// internet-café mission list (42, 44) and item removal (42, 43), the
// day-event boosters (42, 32) and the coupon answer (42, 33): each body is
// read whole or the message is dropped; the managers take the records and
// the attendance window, the quick menu's alarm 59, the net-café window and
// the maze entrance follow.
#include "GamePlugin/CDebugLog.h"
#include "Manager/CAttendanceCheckManager.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CNetCafeBenefitManager.h"
#include "Network/Records/EventRecordLayouts.h"
#include "Network/Records/MissionRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Events/AttendanceCheckDialog_cl.h"
#include "UI/Dialog/Events/CouponInputDialog_cl.h"
#include "UI/Dialog/Events/NetCafeBenefitDialog_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace AttendanceHandlers {

constexpr std::uint32_t kTextPlayTimeReward = 8313;
constexpr int kAutoOpenMazeKind = 5;

AttendanceCheckDialog_cl* AttendanceWindow() {
    return InGameWindows::Dialog<AttendanceCheckDialog_cl>(AttendanceCheckDialog_cl::kWindowIndex);
}

// A town (world type 0 or 2) or a maze of kind 5.
bool InAutoOpenWorld() {
    if (!g_pWorldResourceHandler) return false;
    const int type = g_pWorldResourceHandler->GetWorldType();
    return type == 0 || type == 2 || g_pWorldResourceHandler->GetCurrentMazeKind() == kAutoOpenMazeKind;
}

}  // namespace AttendanceHandlers

namespace AH = AttendanceHandlers;

void PlayScene::receive_eSUB_CMD_EVENT_ATTENDANCE_LOAD(XPacket& packet) {
    STAttendanceLoad body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_ATTENDANCE_LOAD")) return;
    CAttendanceCheckManager& attendance = CAttendanceCheckManager::GetInstance();
    attendance.SetAttendanceInfo(&body.attendance);
    attendance.SetPlayTimeInfo(&body.playTime);
    attendance.SetContinueReward(&body.continueInfo);
    attendance.RefreshAlarm();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_ATTENDANCE_LOAD");
}

void PlayScene::receive_eSUB_CMD_EVENT_ATTENDANCE_REWARD(XPacket& packet) {
    STAttendanceInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_ATTENDANCE_REWARD")) return;
    CAttendanceCheckManager& attendance = CAttendanceCheckManager::GetInstance();
    if (!attendance.m_bAttendanceLoaded)
        attendance.SetAttendanceInfo(&body);
    else
        attendance.ApplyAttendanceRecord(&body);
    AttendanceCheckDialog_cl* window = AH::AttendanceWindow();
    if (window && window->IsOpen()) window->OnAttendanceReward();
    if (window && AH::InAutoOpenWorld()) {
        attendance.MarkOpenPending();
        QueueAttendancePopup();
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_ATTENDANCE_REWARD");
}

void PlayScene::receive_eSUB_CMD_EVENT_ATTENDANCE_CONTINUE_REWARD(XPacket& packet) {
    STAttendanceContinueInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_ATTENDANCE_CONTINUE_REWARD")) return;
    CAttendanceCheckManager::GetInstance().SetContinueReward(&body);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_ATTENDANCE_CONTINUE_REWARD");
}

void PlayScene::receive_eSUB_CMD_EVENT_ATTENDANCE_PLAY_TIME_REWARD(XPacket& packet) {
    STAttendancePlayTimeInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_ATTENDANCE_PLAY_TIME_REWARD")) return;
    CAttendanceCheckManager& attendance = CAttendanceCheckManager::GetInstance();
    attendance.ApplyPlayTime(&body);
    if (AttendanceCheckDialog_cl* window = AH::AttendanceWindow(); window && window->IsOpen())
        window->OnPlayTimeReward();
    attendance.RefreshAlarm();
    if (const std::wstring text = GetUITextW(AH::kTextPlayTimeReward); !text.empty())
        if (ChattingDialog_cl* chat = InGameWindows::Dialog<ChattingDialog_cl>(ChattingDialog_cl::kWindowIndex))
            chat->AddSystemMessage(AH::kTextPlayTimeReward);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_ATTENDANCE_PLAY_TIME_REWARD");
}

void PlayScene::receive_eSUB_CMD_EVENT_ATTENDANCE_PLAY_TIME_INIT(XPacket& packet) {
    CAttendanceCheckManager::GetInstance().RestartPlayTime();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_ATTENDANCE_PLAY_TIME_INIT");
}

void PlayScene::receive_eSUB_CMD_EVENT_NET_CAFE_MISSION_INFO(XPacket& packet) {
    STNetCafeMissionInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_NET_CAFE_MISSION_INFO")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_NET_CAFE_MISSION_INFO");
    // The list belongs to the account the log-in result named; another
    // account's is not ours, and an open reward page is redrawn all the same.
    if (body.value == CGeneral::GetInstance().m_dwAccountNumber) {
        CNetCafeBenefitManager& netCafe = CNetCafeBenefitManager::GetInstance();
        for (const STNetCafeMission& mission : body.missions) netCafe.AddOrUpdateMission(&mission);
    }
    auto* window = InGameWindows::Dialog<NetCafeBenefitDialog_cl>(NetCafeBenefitDialog_cl::kWindowIndex);
    if (window && window->IsOpen() && window->GetCurrentTab() == NetCafeBenefitDialog_cl::kRewardTab)
        window->ChangeTab(NetCafeBenefitDialog_cl::kRewardTab);
}

// The net-café items taken away at the end of the benefit: the bag's own
// removals carry them; the list is only read.
void PlayScene::receive_eSUB_CMD_EVENT_NET_CAFE_ITEM_DELETE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_NET_CAFE_ITEM_DELETE");
    STI16IdList body;
    (void)HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_NET_CAFE_ITEM_DELETE");
}

// The day-event boosters reach the maze entrance, which shows them by maze.
void PlayScene::receive_eSUB_CMD_EVENT_DAY_EVENT_BOOSTER_LIST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_DAY_EVENT_BOOSTER_LIST");
    STDayEventBoosterList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_DAY_EVENT_BOOSTER_LIST")) return;
    if (MazeEnterUI_cl* entrance = FindInGameDialog<MazeEnterUI_cl>()) entrance->OnBoosterList(body.boosters);
}

void PlayScene::receive_eSUB_CMD_EVENT_USE_COUPON_CODE(XPacket& packet) {
    STCouponResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EVENT_USE_COUPON_CODE")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EVENT_USE_COUPON_CODE - [%d]", body.result);
    if (auto* window = InGameWindows::Dialog<CouponInputDialog_cl>(CouponInputDialog_cl::kWindowIndex))
        window->OnCouponResult(body);
}
