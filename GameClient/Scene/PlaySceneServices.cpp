/*
 * Passes the play scene's requests on to the managers and answers its questions from world globals
 * and table rows. The shared instance from Get holds the pop-up flags and a log of calls, while
 * the static helpers use no instance state. QueuePopups turns pending pop-ups into flags on the
 * scene.
 */
#include "GameObject/CBatchLayer.h"
#include "Scene/PlaySceneServices.h"

#include <cstdio>
#include <ctime>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CWeeklyMissionManager.h"
#include "Manager/CWorldEventManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CSystemInfo.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"

namespace {
constexpr std::size_t kCallHistory = 256;
}

// The dynamic_cast passes null through, so an absent scene and one of another type both give
// false.
bool PlaySceneServices::HasClearedMaze(std::uint16_t shareGroup, std::uint32_t mazeId) {
    const auto* play = dynamic_cast<const PlayScene*>(SceneManager::GetInstance().GetScene("PlayScene"));
    return play && play->HasClearedMaze(shareGroup, mazeId);
}

PlaySceneServices& PlaySceneServices::Get() {
    static PlaySceneServices services;
    return services;
}

// The oldest entry goes before the new one is added, so the 257th call pushes out the first.
void PlaySceneServices::Record(std::string call) {
    if (calls.size() >= kCallHistory) calls.erase(calls.begin());
    calls.push_back(std::move(call));
}

float PlaySceneServices::WorkingSetMB() const { return GetProcessWorkingSetMB(); }

int PlaySceneServices::WorldKind() const {
    return g_bInMaze ? g_nCurrentMazeKind : 0;
}

// Without a handler this gives kNoMazeKind, whereas WorldKind gives 0 outside a maze; the two do
// not share a value for "none".
int PlaySceneServices::MazeKind() const {
    return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : WorldResourceHandler::kNoMazeKind;
}

// A row value of 1 lands in the default and gives -1, just as a missing row does.
int PlaySceneServices::ForcedGraphicsOption(int worldId) {
    const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(worldId);
    if (!row) return -1;
    switch (row->graphicsOption) {
        case 0: return 2;
        case 2: return 1;
        case 3: return 0;
        default: return -1;
    }
}

bool PlaySceneServices::QuickSlotsOpen(int worldId) {
    const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(worldId);
    return row && row->quickSlotsUnlocked == 1;
}

void PlaySceneServices::SendAutoWordMessage(int event) {
    Record("SendAutoWordMessage(" + std::to_string(event) + ")");
    COptionManager::GetInstance().SendAutoWordMessage(event);
}

void PlaySceneServices::QueuePopups(PlayScene& scene) {
    // The weekly mission window opens once after entry when a group has
    // begun (the manager spends its flag).
    const bool weeklyDue = CWeeklyMissionManager::GetInstance().TakeOpenAtEntry();
    // TakeOpenAtEntry has already run by here: called inside this condition, it would be skipped
    // whenever the left side is true.
    if ((weeklyMissionEntries && weeklyMissionShowOnEntry) || weeklyDue) {
        scene.AddFlags(PlayScene::kPopupWeeklyMission);
        weeklyMissionShowOnEntry = false;
        weeklyMissionShown = true;
    }
    if (noticeEntries && noticePending) {
        // Must follow the weekly step, whose flag decides whether the weekly window is marked as
        // passed.
        if (!scene.HasSceneFlag(PlayScene::kPopupWeeklyMission)) scene.AddFlags(PlayScene::kPopupWeeklyMissionPassed);
        scene.AddFlags(PlayScene::kPopupNotices);
        noticePending = false;
    }
    // A reward that asked for the attendance window while away.
    if (attendancePending || CAttendanceCheckManager::GetInstance().m_bOpenPending) {
        attendanceQueued = true;
        scene.QueueAttendancePopup();
    }
}

// The reset precedes the send, so it cannot wipe anything the answer brings.
void PlaySceneServices::RequestWorldEvent(std::uint32_t eventId) {
    Record("ResetWorldEventLists");
    CWorldEventManager::GetInstance().Reset();
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EVENT_WORLD_EVENT_INFO(eventId);
}

// Taking the pointer by reference nulls the caller's copy too, so a second call deletes null,
// which does nothing.
void PlaySceneServices::DeleteBatchLayer(CBatchLayer*& layer) {
    // The layer leaves the active furniture layer as it goes.
    delete layer;
    layer = nullptr;
}
