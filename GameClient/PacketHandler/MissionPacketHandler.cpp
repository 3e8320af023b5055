// Daily mission messages (main 36) and the Feralogue collection (main 33):
// each body is read whole or the message is dropped, then the managers take
// what the server says and the windows follow: the quest journal's mission
// list, the alarm panel's mission entries, the Feralogue window, the gain
// signal, the maze result window and the reward pop-up.
#include <map>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CDailyMissionMgr.h"
#include "Manager/CFeralogueMgr.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/FeralogueColumns.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/MissionRecordLayouts.h"
#include "Network/Records/QuestRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_FERALOGUE.h"
#include "Table/Rows/TB_FERALOGUE_STRING.h"
#include "UI/Dialog/Events/FeralogueDialog_cl.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGameWindows.h"

namespace {

constexpr std::uint32_t kTextMissionsRenewed = 49963;
constexpr int kFeralogueAlarmType = 8;
constexpr int kFeralogueRewardLayout = 3;

// The list and the update handler both convert through here, so a mission reads the same whichever
// message brought it. The record's neutral names get their meaning in this mapping: the flag
// becomes the alarm, the progress the count, and values E and F the two times in seconds.
DailyMissionInfo MissionInfoOf(const STDailyMission& wire) {
    DailyMissionInfo info;
    info.missionId = wire.missionId;
    info.state = wire.missionState;
    info.alarm = wire.missionFlag;
    info.count = wire.missionProgress;
    info.time1Seconds = wire.missionValueE;
    info.time2Seconds = wire.missionValueF;
    return info;
}

FeralogueInfo FeralogueInfoOf(const STFeralogueEntry& wire) { return {wire.feralogueId, wire.feralogueValue}; }

// Keeps the low 16 bits, the key that the manager's lookups and the table search below take. Id
// 65537 gives key 1, so ids that differ by a multiple of 65536 share a key.
std::uint16_t FeralogueKeyOf(std::uint32_t id) { return static_cast<std::uint16_t>(id & 0xFFFFu); }

}  // namespace

// ---- Daily missions (36) --------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_DAILY_MISSION_LIST(XPacket& packet) {
    STDailyMissionListMessage body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_DAILY_MISSION_LIST")) return;
    CDailyMissionMgr& missions = CDailyMissionMgr::GetInstance();
    // A renewal empties the manager before the new list goes in, so missions absent from the list
    // do not linger. With renew at 0 nothing is cleared here and the list is added to what the
    // manager already holds.
    if (body.renew != 0) {
        missions.ClearAll();
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetQuestMainAlram(GetUITextW(kTextMissionsRenewed));
    }
    // Keyed by the message's own map key, not by the missionId inside the record. An empty list
    // still goes through AddMissions and the journal refresh.
    std::map<std::uint32_t, DailyMissionInfo> listed;
    for (const auto& [key, wire] : body.list.missions) listed[key] = MissionInfoOf(wire);
    missions.AddMissions(listed);
    // The journal comes after the manager, so that it rebuilds its categories from the new
    // missions.
    if (QuestDialog_cl* journal = InGameWindows::Dialog<QuestDialog_cl>()) journal->RefreshMissionCategories();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_DAILY_MISSION_LIST");
}

void PlayScene::receive_eSUB_CMD_DAILY_MISSION_ACCEPT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_DAILY_MISSION_ACCEPT");
}

void PlayScene::receive_eSUB_CMD_DAILY_MISSION_UPDATE(XPacket& packet) {
    STDailyMissionUpdate body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_DAILY_MISSION_UPDATE")) return;
    // Missions are applied one by one in message order, so for a repeated id the last record is
    // handed over last. An empty list changes nothing.
    for (const STDailyMission& wire : body.missions) CDailyMissionMgr::GetInstance().UpdateMission(MissionInfoOf(wire));
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_DAILY_MISSION_UPDATE");
}

void PlayScene::receive_eSUB_CMD_DAILY_MISSION_HELPER(XPacket& packet) {
    STIdBytePair body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_DAILY_MISSION_HELPER")) return;
    // Any non-zero byte counts as a yes.
    CDailyMissionMgr::GetInstance().OnHelperAnswer(body.id, body.value != 0);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_DAILY_MISSION_HELPER");
}

// ---- Feralogue (33) -------------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_FERALOGUE_LIST(XPacket& packet) {
    STFeralogueList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_FERALOGUE_LIST")) return;
    std::vector<FeralogueInfo> list;
    list.reserve(body.entries.size());
    for (const STFeralogueEntry& wire : body.entries) list.push_back(FeralogueInfoOf(wire));
    // The manager gets the whole list in a single call, in message order, even when it is empty.
    CFeralogueMgr::GetInstance().OnFeralogueList(list);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_FERALOGUE_LIST");
}

void PlayScene::receive_eSUB_CMD_FERALOGUE_COMPLETE_LIST(XPacket& packet) {
    // The same 256-byte completion bitmap as the quests'.
    STQuestCompleteList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_FERALOGUE_COMPLETE_LIST")) return;
    // sizeof gives the full byte count only because bits is an array inside the record; if it
    // became a pointer, this would pass the pointer's size instead.
    CFeralogueMgr::GetInstance().OnCompleteList(body.bits, sizeof body.bits);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_FERALOGUE_COMPLETE_LIST");
}

void PlayScene::receive_eSUB_CMD_FERALOGUE_ADD(XPacket& packet) {
    STFeralogueEntry body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_FERALOGUE_ADD")) return;
    CFeralogueMgr& feralogue = CFeralogueMgr::GetInstance();
    // Added first, because the lookup below must find the entry with its new state. If it finds
    // none, no window, signal or alarm follows.
    feralogue.AddFeralogue(FeralogueInfoOf(body), true);
    const std::uint16_t key = FeralogueKeyOf(body.feralogueId);
    if (const FeralogueEntry* entry = feralogue.FindFeralogue(key)) {
        // An entry for which this holds shows no signal here: its full 32-bit id, not the 16-bit
        // key, is left with the maze result window. If that window is absent, the signal is still
        // not shown, since the else belongs to the outer test.
        if (feralogue.HasNoConditionDone(key)) {
            if (MazeResultDialog_cl* result = InGameWindows::Dialog<MazeResultDialog_cl>())
                result->SetPendingFeralogueId(body.feralogueId);
        } else if (InGamePanel_cl* panel = GetInGamePanel()) {
            panel->ShowGetFeralogueSignal(*entry, false, false);
        }
        // Independent of the branch above, so a completed find can raise both a signal and an
        // alarm. The row is tested because the alarm's value comes from it.
        if (entry->state == FeralogueEntry::kAllFound && entry->row)
            CGeneralMessageAlarmManager::GetInstance().AddAlarm(kFeralogueAlarmType, entry->row->f2, false);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_FERALOGUE_ADD");
}

void PlayScene::receive_eSUB_CMD_FERALOGUE_UPDATE(XPacket& packet) {
    STFeralogueEntry body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_FERALOGUE_UPDATE")) return;
    CFeralogueMgr& feralogue = CFeralogueMgr::GetInstance();
    // The conditions are updated before the lookup, so the signal shows the entry as it stands
    // after this message. Unlike the add handler, this one raises no alarm.
    feralogue.UpdateConditions(FeralogueInfoOf(body));
    if (const FeralogueEntry* entry = feralogue.FindFeralogue(FeralogueKeyOf(body.feralogueId)))
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->ShowGetFeralogueSignal(*entry, false, false);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_FERALOGUE_UPDATE");
}

void PlayScene::receive_eSUB_CMD_FERALOGUE_COMPLETE(XPacket& packet) {
    STFeralogueComplete body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_FERALOGUE_COMPLETE")) return;
    const std::uint16_t key = FeralogueKeyOf(body.feralogueId);
    // Marked complete before the window refreshes, otherwise the list would be redrawn from the
    // old state. Both happen even if no reward can be shown below.
    CFeralogueMgr::GetInstance().SetCompleted(key);
    if (FeralogueDialog_cl* window = InGameWindows::Dialog<FeralogueDialog_cl>()) window->RefreshList();
    RewardPopupDialog_cl* popup = InGameWindows::Dialog<RewardPopupDialog_cl>();
    const TB_FERALOGUE* row = CTableManager::FindFeralogue(key);
    // Without a row there is no name to look up; the test keeps the null row from being
    // dereferenced.
    const TB_FERALOGUE_STRING* name = row ? CTableManager::FindFeralogueString(FeralogueColumns::NameString(*row)) : nullptr;
    // The pop-up needs at least one item, the dialog and a name. Old text is cleared first, then
    // the name line and the items are added, and SetRewardList comes last, once the content is
    // complete.
    if (!body.items.empty() && popup && name) {
        popup->ClearRewardText();
        popup->AddRewardLine(name->text, 0);
        for (const STRewardItem& item : body.items)
            popup->AddRewardItem(static_cast<std::int32_t>(item.itemId), static_cast<std::int16_t>(item.count), 0);
        popup->SetRewardList(kFeralogueRewardLayout);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_FERALOGUE_COMPLETE");
}

void PlayScene::receive_eSUB_CMD_FERALOGUE_RESET(XPacket& packet) {
    // The body is not read: the arrival of the message is the whole command. The manager is reset
    // before the window is cleared.
    CFeralogueMgr::GetInstance().Reset();
    if (FeralogueDialog_cl* window = InGameWindows::Dialog<FeralogueDialog_cl>()) window->ClearDialog();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_FERALOGUE_RESET");
}
