// The play scene's handlers of the world mode group (main 48): the mode info,
// the mode result and the day's schedule go to the world-mode manager. A body
// that fails to read changes nothing (the record reader logs it).
//
// Which wire value is which of the manager's fields: the fields the manager
// uses come in wire order, the unused ones in between are skipped. The
// mode info's countdown end is the second of its two leading 64-bit values.
#include <cstdint>
#include <vector>

#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/CWorldModeManager.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Maze/InfiniteTowerDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Maze/RaidRankingResultDialog_cl.h"
#include "UI/Dialog/Events/WorldBossInfoDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

WorldModeInfo ToWorldModeInfo(const STWorldModeInfo& record) {
    WorldModeInfo info;
    info.modeId = static_cast<std::uint8_t>(record.value);
    info.state = record.valueByte;
    info.noticeArgument = record.name;
    info.entryId = static_cast<std::int32_t>(record.secondValue);
    info.entryStart = record.times[0];
    info.entryEnd = record.times[1];
    info.countdownEnd = record.values64[1];
    return info;
}

WorldModeResult ToWorldModeResult(const STWorldModeUpdate& record) {
    WorldModeResult result;
    result.modeId = static_cast<std::uint8_t>(record.value);
    result.noticeArgument = record.name;
    result.show = record.valueByte;
    result.entryId = static_cast<std::int32_t>(record.values[0]);
    result.closingValue = static_cast<std::int32_t>(record.values[1]);
    return result;
}

District6ScheduleEntry ToScheduleEntry(const STWorldModeEntry& record) {
    District6ScheduleEntry entry;
    entry.startTime = record.first64;
    entry.state = static_cast<std::int32_t>(record.values[0]);
    entry.dateId = static_cast<std::uint16_t>(record.values[1]);
    entry.districtId = record.valueByte;
    entry.id = static_cast<std::int32_t>(record.moreValues[0]);
    entry.value = static_cast<std::int32_t>(record.moreValues[1]);
    entry.windowStart = record.times[0];
    entry.windowEnd = record.times[1];
    return entry;
}

}  // namespace

void PlayScene::receive_WorldModeInfo(XPacket& packet) {
    STWorldModeInfo record;
    if (!Wire::ReadRecord(packet, record)) return;
    CWorldModeManager::GetInstance().SetModeInfo(ToWorldModeInfo(record));
}

void PlayScene::receive_WorldModeResult(XPacket& packet) {
    STWorldModeUpdate record;
    if (!Wire::ReadRecord(packet, record)) return;
    CWorldModeManager::GetInstance().SetModeResult(ToWorldModeResult(record));
}

void PlayScene::receive_WorldModeSchedule(XPacket& packet) {
    STWorldModeEntryList list;
    if (!Wire::ReadRecord(packet, list)) return;
    std::vector<District6ScheduleEntry> entries;
    entries.reserve(list.entries.size());
    for (const STWorldModeEntry& record : list.entries) entries.push_back(ToScheduleEntry(record));
    CWorldModeManager::GetInstance().SetSchedule(entries);
    if (!entries.empty()) return;
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (InGameWindows::VisibleDialog<WorldBossInfoDialog_cl>(102)) panel->Toggle(102, nullptr);
}

// The raid ranking: the header and one chat line per place while the
// place's text comes before the header's id (the ids above it are other
// texts), then the whole list to the ranking window, opened when closed.
void PlayScene::receive_RaidRankingResult(XPacket& packet) {
    STWorldModeRankList list;
    if (!HandlerBody::Read(packet, list, "receive_RaidRankingResult")) return;
    if (!IsInGamePanelCurrent()) return;
    constexpr std::uint32_t kHeaderText = 55078;
    constexpr std::uint32_t kFirstPlaceText = 55066;
    constexpr int kLineType = 7;
    constexpr int kLineChannel = 4;
    if (ChattingDialog_cl* chat = InGameWindows::Dialog<ChattingDialog_cl>(9); chat && !list.ranks.empty()) {
        const std::wstring header = GetUITextW(kHeaderText);
        if (!header.empty()) chat->AddMessage(header, 0, nullptr, kLineType, kLineChannel, nullptr, L"", 0, L"");
        for (std::size_t i = 0; i < list.ranks.size() && kFirstPlaceText + i < kHeaderText; ++i) {
            const std::wstring name = L"[" + list.ranks[i].name + L"]";
            std::wstring score;
            CGeneral::GetInstance().FormatNumberGrouped(score, list.ranks[i].value64);
            const std::wstring line =
                FormatUITextW(static_cast<std::uint32_t>(kFirstPlaceText + i), {name.c_str(), score.c_str()});
            chat->AddMessage(line, 0, nullptr, kLineType, kLineChannel, nullptr, L"", 0, L"");
        }
    }
    if (auto* window = InGameWindows::Dialog<RaidRankingResultDialog_cl>(88)) {
        window->SetRankRows(list.ranks);
        if (!window->IsVisible())
            if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(88, nullptr);
    }
}

// ---- The infinite tower -------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_INFINITE_TOWER_LOAD_INFO(XPacket& packet) {
    STInfiniteTowerInfo body;
    if (!HandlerBody::Read(packet, body, "eSUB_CMD_INFINITE_TOWER_LOAD_INFO")) return;
    m_InfiniteTower = {body.chapterValue, body.stageValue, body.towerValue, body.towerCount};
    CDebugLog::ShowLog(2, "eSUB_CMD_INFINITE_TOWER_LOAD_INFO");
}

void PlayScene::ShowInfiniteTowerResult() {
    constexpr int kTowerMazeKind = 7;
    constexpr int kTowerFinishedBox = 46300, kTowerLeftBox = 46302;
    if (!g_pWorldResourceHandler || g_pWorldResourceHandler->GetWorldType() != 0) return;
    const std::uint32_t mazeId = GameWorldManager::GetInstance().GetCurrentMazeId();
    const TB_MAZE_INFO* row =
        mazeId <= 0xFFFF ? CTableManager::FindMazeInfo(static_cast<std::uint16_t>(mazeId)) : nullptr;
    if (!row || row->mazeKind != kTowerMazeKind) return;
    const auto* tower = InGameWindows::Dialog<InfiniteTowerDialog_cl>(InfiniteTowerDialog_cl::kWindowIndex);
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!tower || tower->GetChapterName().empty() || !box) return;
    const int id = tower->IsFinished() ? kTowerFinishedBox : kTowerLeftBox;
    box->ShowMessageBox(id, id, [](int) {}, tower->GetChapterName().c_str());
}

// The cleared stage's rewards: the HUD keeps the record and shows the clear.
void PlayScene::receive_eSUB_CMD_INFINITE_TOWER_REWARD(XPacket& packet) {
    STInfiniteTowerReward body;
    if (!HandlerBody::Read(packet, body, "eSUB_CMD_INFINITE_TOWER_REWARD")) return;
    if (auto* tower = InGameWindows::Dialog<InfiniteTowerDialog_cl>(123)) {
        TowerResultRecord record;
        record.unused[0] = body.first;
        record.unused[1] = body.second;
        record.unused[2] = body.firstCount;
        record.missionItemScript = body.third;
        record.missionCount = static_cast<std::int16_t>(body.secondCount);
        record.clearTenths = body.fourth;
        tower->SetResultRecord(record);
        tower->ShowStageResult(true);
    }
    CDebugLog::ShowLog(2, "eSUB_CMD_INFINITE_TOWER_REWARD");
}
