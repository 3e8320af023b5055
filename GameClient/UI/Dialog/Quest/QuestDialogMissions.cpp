// The quest journal's mission tab: the daily-mission manager's missions by
// category with their texts, progress, state, rewards and alarm boxes; the
// accept and alarm requests and the reward tooltips.
#include <algorithm>
#include <string>
#include <vector>

#include "Manager/CDailyMissionMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DAILY_MISSION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/ScaleformMovie.h"

namespace {

constexpr const wchar_t* kMissionEventPassIcon = L"Icon/Item/Event/Event_Pass_Point_01.png";

// A missing text row gives an empty string, so the movie gets a blank caption and the caller needs
// no null check.
std::wstring MissionUIText(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

// "%d/%d": the completed missions of the category, then its total.
std::wstring MissionCategoryCount(const std::wstring& category) {
    int completed = 0;
    int total = 0;
    CDailyMissionMgr::GetInstance().CountCategory(category, completed, total);
    return std::to_wstring(completed) + L"/" + std::to_wstring(total);
}

// A mission without a table row gets kind 0, so AddMission treats it as neither daily (1) nor
// district (2).
int MissionKindOf(const DailyMission& mission) { return mission.row ? mission.row->kind : 0; }

CQMSocket& MissionSocket() { return CPacketParser::GetInstance().GetSocket(); }

}  // namespace

// Empties only the movie's list; the manager's missions are untouched. AddMission only appends, so
// a full refill has to clear first.
void QuestDialog_cl::ClearMissionList() { InvokeRoot("ClearMissionList"); }

void QuestDialog_cl::AddMissions() {
    for (const DailyMission& mission : CDailyMissionMgr::GetInstance().GetMissions()) {
        // Only event missions are held back by a nonzero openTimeMs; the other kinds are listed
        // whatever it holds. The test is here and not in AddMission, so a direct call to
        // AddMission adds a timed event mission too.
        if (MissionKindOf(mission) == DailyMission::kTypeEvent && mission.openTimeMs != 0) continue;
        AddMission(mission);
    }
}

// Builds one mission from the outside in: its category, its row, its reward icons, and last,
// through SetMissionInfo, the parts that change during play. The category is sent again for each
// mission in it, with a freshly counted "completed/total".
void QuestDialog_cl::AddMission(const DailyMission& mission) {
    Scaleform::GFx::Movie* movie = _Movie();
    if (!GetRootValue() || !movie) return;
    InvokeRoot("AddMissionCategory", {mission.category, MissionCategoryCount(mission.category)});
    const int kind = MissionKindOf(mission);
    std::wstring kindName;
    if (kind == 1) kindName = MissionUIText(kTextKindDaily);
    else if (kind == 2) kindName = MissionUIText(kTextKindDistrict);
    else if (kind == DailyMission::kTypeEvent) kindName = MissionUIText(kTextKindEvent);
    const std::wstring title = mission.questScript ? mission.questScript->markedText : std::wstring();
    InvokeRoot("AddMissionInfo", {kind, mission.missionId, mission.category, mission.alarm, title, kindName});

    // Three parallel arrays: the same index in each describes one reward slot, so every branch
    // below must push to all three. A mission without a table row sends them empty.
    Scaleform::GFx::Value icons, masks, counts;
    movie->CreateArray(&icons);
    movie->CreateArray(&masks);
    movie->CreateArray(&counts);
    if (mission.row) {
        const auto& items = mission.row->rewardItems;
        const auto& amounts = mission.row->rewardCounts;
        // An empty or unknown item still pushes blanks, because the index is the slot number that
        // onQuestDlgMissionRewardSlotOver uses on rewardItems. With items {501, 0, 502} the third
        // stays at index 2; skipping the 0 would make its tooltip look up the empty slot. The loop
        // is sized by rewardItems, so rewardCounts must be at least as long.
        for (std::size_t i = 0; i < std::size(items); ++i) {
            const TB_ITEM* item = items[i] != 0 ? CTableManager::FindItem(items[i]) : nullptr;
            const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
            if (script) {
                icons.PushBack(Scaleform::GFx::Value(script->iconName + L".png"));
                masks.PushBack(Scaleform::GFx::Value(UIManager::GetSlotMaskIconPathW(item->grade)));
            } else {
                icons.PushBack(Scaleform::GFx::Value(std::wstring()));
                masks.PushBack(Scaleform::GFx::Value(std::wstring()));
            }
            counts.PushBack(Scaleform::GFx::Value(amounts[i]));
        }
        // Event pass points come after the item slots and have no grade mask. The tooltip handler
        // expects them at slot 3, behind item slots 0 to 2.
        if (const std::uint32_t points = mission.row->eventPassPoints; points != 0) {
            icons.PushBack(Scaleform::GFx::Value(kMissionEventPassIcon));
            masks.PushBack(Scaleform::GFx::Value(std::wstring()));
            counts.PushBack(Scaleform::GFx::Value(points));
        }
    }
    InvokeRoot("SetMissionRewardItemIcon", {mission.missionId, icons, masks, counts});
    SetMissionInfo(mission.missionId);
}

// Redraws what can change on a mission already in the list: description, progress, state, alarm
// box and category count. It can be called alone after an update; an id the manager does not know
// is ignored.
void QuestDialog_cl::SetMissionInfo(std::uint32_t missionId) {
    const DailyMission* mission = CDailyMissionMgr::GetInstance().FindMission(missionId);
    if (!mission || !GetRootValue()) return;
    const std::wstring detail = mission->questScript ? mission->questScript->text2 : std::wstring();
    InvokeRoot("SetMissionDesc", {missionId, detail});
    const int target = mission->row ? mission->row->targetCount : 0;
    InvokeRoot("SetMissionCount", {missionId, mission->count, target});
    // The state indexes a table of four texts, so the range is checked first. The text ids do not
    // run in state order: state 2 shows 49924 and state 3 shows 49923. A state outside 0 to 3
    // sends nothing, and the movie keeps what it had.
    if (mission->state >= 0 && mission->state <= 3)
        InvokeRoot("SetMissionState",
                   {missionId, mission->state, MissionUIText(kTextMissionStates[static_cast<std::size_t>(mission->state)])});
    InvokeRoot("SetCheckedMissionAlram", {missionId, mission->alarm});
    // The count belongs to the whole category, so one mission's progress can change it; it is sent
    // again here.
    InvokeRoot("SetMissionCategoryCount", {mission->category, MissionCategoryCount(mission->category)});
}

// Enables each category once. std::unique drops only neighbouring duplicates, so the sort has to
// come first: B, A, B becomes A, B, B and then A, B. The names come from all the manager's
// missions, including the timed event missions that AddMissions leaves out.
void QuestDialog_cl::RefreshMissionCategories() {
    // std::wstring compares by code unit: the 16-bit units of the texts.
    std::vector<std::wstring> categories;
    for (const DailyMission& mission : CDailyMissionMgr::GetInstance().GetMissions()) categories.push_back(mission.category);
    std::sort(categories.begin(), categories.end());
    categories.erase(std::unique(categories.begin(), categories.end()), categories.end());
    for (const std::wstring& category : categories) SetEnableMissionCategory(category, true);
}

void QuestDialog_cl::SetEnableMissionCategory(const std::wstring& category, bool enabled) {
    InvokeRoot("SetEnableMissionCategory", {category, enabled});
}

// ---- Events of the mission tab --------------------------------------------------------

ScaleformListenerResult_t* QuestDialog_cl::onClickMissionAcceptBtn(VOnExternalInterfaceCall* call) {
    // Only sends the request; nothing in the list is redrawn here.
    MissionSocket().send_eSUB_CMD_DAILY_MISSION_ACCEPT(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    return nullptr;
}

ScaleformListenerResult_t* QuestDialog_cl::onClickShowMissionAlrambtn(VOnExternalInterfaceCall* call) {
    const auto missionId = static_cast<std::uint32_t>(UIArgInt(call, 0));
    const bool checked = UIArgBool(call, 1);
    CDailyMissionMgr& missions = CDailyMissionMgr::GetInstance();
    const DailyMission* clicked = missions.FindMission(missionId);
    // A box that already matches the mission's alarm state sends nothing, so a repeated event
    // causes no second request.
    if (!clicked || clicked->alarm == checked) return nullptr;
    CQMSocket& socket = MissionSocket();
    if (!checked) {
        socket.send_eSUB_CMD_DAILY_MISSION_HELPER(missionId, 0);
        return nullptr;
    }
    // The three tracked missions nearest the list's end stay; the others
    // make room for the new one.
    const std::vector<DailyMission>& list = missions.GetMissions();
    // Walks the list from its end and asks to untrack from the fourth tracked mission on, which
    // leaves room for the new one within kTrackedMissionLimit (4). With A, B, C, D tracked in list
    // order and E ticked, D, C and B count 1 to 3 and stay, A counts 4 and gets a request with 0,
    // then E gets its request with 1.
    int tracked = 0;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->missionId == missionId || !it->alarm) continue;
        if (++tracked >= kTrackedMissionLimit) socket.send_eSUB_CMD_DAILY_MISSION_HELPER(it->missionId, 0);
    }
    // Sent after the releases, so the requests never ask for a fifth tracked mission before one
    // has been given up.
    socket.send_eSUB_CMD_DAILY_MISSION_HELPER(missionId, 1);
    return nullptr;
}

ScaleformListenerResult_t* QuestDialog_cl::onQuestDlgMissionRewardSlotOver(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    const int slot = UIArgInt(call, 1);
    const TB_DAILY_MISSION* row = id > 0 ? CTableManager::FindDailyMission(static_cast<std::uint32_t>(id)) : nullptr;
    ToolTip_cl* tooltip = GetToolTip();
    if (!row || !tooltip) return nullptr;
    if (slot == 3) {
        if (const TB_TOOLTIP_STRING* text = CTableManager::FindTooltipString(kEventPassTooltip)) {
            tooltip->ShowTextTooltipRecord(*text);
            // Set only when a tooltip was really shown; _HideTooltip relies on this flag to know
            // whether there is one to remove.
            m_dwState |= eDialogState_ToolTipShown;
        }
        return nullptr;
    }
    // Keeps the slot within the item rewards before it is used as an array index.
    if (slot < 0 || slot > 2) return nullptr;
    const std::uint32_t itemId = row->rewardItems[static_cast<std::size_t>(slot)];
    if (const TB_ITEM* item = itemId != 0 ? CTableManager::FindItem(itemId) : nullptr) {
        const TB_ITEM copy = *item;
        tooltip->ShowItemTooltipByData(copy);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return nullptr;
}
