/*
 * Fills the weekly mission movie from table rows and the manager's progress entries, and turns its
 * clicks into manager calls or server requests. SetWeekInfo stores the group id that RefreshTitle
 * and the week's reward request use later, and RefreshMissionList copies the day whose id goes out
 * with a single mission's reward request. The click handlers change nothing in the movie
 * themselves; the list, marks and reward state change through the public update methods. A missing
 * table row leads to a skipped entry, a blank or a fallback text.
 */
#include "UI/Dialog/Events/WeeklyMissionDialog_cl.h"

#include <ctime>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CUISoundManager.h"
#include "Manager/CWeeklyMissionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_WEEK_DAY.h"
#include "Table/Rows/TB_WEEK_GROUP.h"
#include "Table/Rows/TB_WEEK_MISSION.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_INGAME_UI(WeeklyMissionDialog_cl);

namespace WeeklyMissionWindow {

using Value = Scaleform::GFx::Value;

constexpr std::uint32_t kTabLabelText = 41000;
// These become texts 8 to 10 of "SetText", in this order.
constexpr std::uint32_t kFixedTexts[] = {41315, 41318, 41312};
constexpr std::uint32_t kPeriodText = 41322;
constexpr std::uint32_t kRewardLabelText = 41314;
constexpr std::uint32_t kPendingLabelText = 49324;

CWeeklyMissionManager& Manager() { return CWeeklyMissionManager::GetInstance(); }

// The text of an id, or the fallback when the row is missing.
std::wstring TextOr(std::uint32_t id, const wchar_t* fallback) {
    // The row is looked up first so that a missing text can be told from a present one and
    // replaced by the fallback.
    if (!CTableManager::FindUIString(id)) return fallback;
    return GetUITextW(id);
}

// A reward item and its script row, or nulls.
struct RewardRows {
    const TB_ITEM* item = nullptr;
    const TB_ITEM_SCRIPT* script = nullptr;
};
RewardRows RewardOf(std::uint32_t itemId) {
    RewardRows rows;
    rows.item = CTableManager::FindItem(itemId);
    rows.script = rows.item ? CTableManager::FindItemScript(rows.item->scriptId) : nullptr;
    // An item without its script row counts as missing, so callers need to test only item before
    // they use both pointers.
    if (!rows.script) rows.item = nullptr;
    return rows;
}

// The period end as "{0}" year, "{1}" month, "{2}" day and "{3}" "hh:mm" in
// local time; a time that cannot be converted gives 0s and -1 for the hour
// and minute.
std::wstring PeriodText(std::int64_t periodEnd) {
    int year = 0, month = 0, day = 0, hour = -1, minute = -1;
    const std::time_t t = static_cast<std::time_t>(periodEnd);
    std::tm local{};
    if (localtime_r(&t, &local)) {
        // tm_year counts from 1900 and tm_mon from 0: the values 124 and 0 become year 2024 and
        // month 1.
        year = local.tm_year + 1900;
        month = local.tm_mon + 1;
        day = local.tm_mday;
        hour = local.tm_hour;
        minute = local.tm_min;
    }
    char clock[32];
    // Hour 9 and minute 5 give "09:05"; a failed conversion gives "-1:-1".
    std::snprintf(clock, sizeof clock, "%02d:%02d", hour, minute);
    const std::wstring y = std::to_wstring(year), m = std::to_wstring(month), d = std::to_wstring(day);
    // Widening char by char is enough here, since the buffer holds only digits, a colon and
    // perhaps minus signs.
    const std::wstring hm(clock, clock + std::char_traits<char>::length(clock));
    return FormatUITextW(kPeriodText, {y.c_str(), m.c_str(), d.c_str(), hm.c_str()});
}

}  // namespace WeeklyMissionWindow

std::span<const UICallbackEntry> WeeklyMissionDialog_cl::CallbackTable() {
    using D = WeeklyMissionDialog_cl;
    // The returned span points at this array, so the array must have static storage.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadWeeklyMission", kValueName),
        UICallback<&D::onChangeWeeklyMissionTab>("onChangeWeeklyMissionTab", "n"),
        UICallback<&D::onOverMissionItem>("onOverMissionItem", "nn"),
        UICallback<&D::onOutMissionItem>("onOutMissionItem", "??"),
        UICallback<&D::onClickMissionReward>("onClickMissionReward", "n"),
        UICallback<&D::onClickWeeklyMissionReward>("onClickWeeklyMissionReward", ""),
        UICallback<&D::onOverWeeklyMissionRewardItem>("onOverWeeklyMissionRewardItem", "n"),
        UICallback<&D::onOutWeeklyMissionRewardItem>("onOutWeeklyMissionRewardItem", ""),
    };
    return kTable;
}

WeeklyMissionDialog_cl::DayCopy WeeklyMissionDialog_cl::CopyOf(const TB_WEEK_DAY& day) {
    DayCopy copy;
    copy.dayId = day.key;
    copy.weekGroupId = day.weekGroupId;
    // The columns are listed by hand: raising kMissionSlots without adding a column here would
    // leave the new slot at 0.
    const std::uint16_t ids[kMissionSlots] = {day.missions[0], day.missions[1], day.missions[2], day.missions[3],  day.missions[4], day.missions[5],
                                              day.missions[6], day.missions[7], day.missions[8], day.missions[9], day.missions[10]};
    for (int i = 0; i < kMissionSlots; ++i) copy.missionIds[i] = ids[i];
    copy.headerTextId = day.headerTextId;
    return copy;
}

// ---- Life cycle -------------------------------------------------------------------------

void WeeklyMissionDialog_cl::OnLoadMovieValue(const char* name) {
    // The panel is kept for RefreshMissionList and SetEnableContents. While it is null the former
    // does nothing and the latter closes nothing.
    m_pPanel = GetInGamePanel();
    InGameWindow_cl::OnLoadMovieValue(name);
    SetToolTip(m_pPanel ? m_pPanel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip) : nullptr);
    // The period is not known at this point, so the title goes out with an empty period text;
    // SetWeekInfo sends it again with the real one. After a reload m_nGroupId still names the last
    // group.
    RefreshTitle(nullptr);
}

void WeeklyMissionDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

void WeeklyMissionDialog_cl::OnLoad() {
    InGameWindow_cl::OnLoad();
    // Registers the window under the one switch index that SetEnableContents accepts.
    CServerOptionManager::GetInstance().AddDialogWatcher(kServerSwitch, kWindowIndex);
}

void WeeklyMissionDialog_cl::OnUnload() { InGameWindow_cl::OnUnload(); }

// The manager does the reopening because it holds the groups and progress; the base method is not
// called.
void WeeklyMissionDialog_cl::ProcessToggleReservation() { WeeklyMissionWindow::Manager().RefreshDialog(-1); }

bool WeeklyMissionDialog_cl::OnEscKey() {
    // Close clears the manager's mark, so after an automatic opening has been closed, Escape
    // leaves a window opened by hand alone.
    if (!WeeklyMissionWindow::Manager().WasOpenedAtEntry() || !IsOpen()) return false;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    return true;
}

void WeeklyMissionDialog_cl::SetEnableContents(int index, bool enable) {
    if (index != kServerSwitch) {
        CDebugLog::ShowLog(2, "WeeklyMissionDialog_cl::SetEnableContents invalid index(%d)", index);
        return;
    }
    // Toggle serves as the closing call, so the IsOpen test keeps switching off from opening a
    // closed window.
    if (IsOpen() && m_pPanel && !enable) m_pPanel->Toggle(kWindowIndex, nullptr);
    SetEnable(enable);
}

bool WeeklyMissionDialog_cl::OnMoveItemIcon(VUserInterfaceItem*, int) { return true; }

void WeeklyMissionDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The cast gives null both for a missing scene and for one of another type, and the flag is
    // then left out.
    if (auto* scene = dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetScene("PlayScene")))
        scene->AddFlags(PlayScene::kPopupWeeklyMissionPassed);
}

void WeeklyMissionDialog_cl::Close() {
    // A window closed under the pointer need not get an out callback, so the tooltip is taken away
    // here as well.
    RemoveShownTooltip();
    InGameWindow_cl::Close();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
    WeeklyMissionWindow::Manager().ClearOpenedAtEntry();
}

void WeeklyMissionDialog_cl::_HideItemToolTip() {
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
}

// ---- What the manager shows -----------------------------------------------------------

void WeeklyMissionDialog_cl::SetWeekInfo(int groupId, int tabCount, int openTabCount, int rewardState,
                                         std::int64_t periodEnd) {
    // Stored before the clock check, so the title and the week's reward request refer to the new
    // group even when the rest is put off.
    m_nGroupId = groupId;
    if (!CGameServerTimeManager::GetInstance().IsValid()) return;
    const std::wstring period = WeeklyMissionWindow::PeriodText(periodEnd);
    RefreshTitle(&period);
    // Group ids are narrowed to 8 bits wherever they are used, so they must stay within 0 to 255;
    // 300 would look up group 44.
    const TB_WEEK_GROUP* group = CTableManager::FindWeekGroup(static_cast<std::uint8_t>(m_nGroupId));
    if (!group) return;
    const WeeklyMissionWindow::RewardRows reward = WeeklyMissionWindow::RewardOf(group->rewardItemId);
    // Without the reward's item and script rows the update ends here: the title is already sent,
    // while the tabs and reward state keep what the movie had.
    if (!reward.item) return;
    InvokeRoot("SetWeeklyMissionRewardItem",
               {WeeklyMissionWindow::Value(reward.script->iconName + L".png"),
                WeeklyMissionWindow::Value(UIManager::GetSlotMaskIconPathW(reward.item->grade)),
                WeeklyMissionWindow::Value(static_cast<double>(group->rewardCount)),
                WeeklyMissionWindow::Value(static_cast<double>(group->rewardItemId))});
    // All seven tabs are sent each time, so nothing remains from a group with more tabs. With
    // tabCount 5 and openTabCount 3, tabs 0 to 4 are visible and 0 to 2 enabled.
    for (int tab = 0; tab < kTabCount; ++tab)
        InvokeRoot("SetVisibleTab", {WeeklyMissionWindow::Value(static_cast<double>(tab)),
                                     WeeklyMissionWindow::Value(tab < tabCount)});
    for (int tab = 0; tab < kTabCount; ++tab)
        InvokeRoot("SetEnableTab", {WeeklyMissionWindow::Value(static_cast<double>(tab)),
                                    WeeklyMissionWindow::Value(tab < openTabCount)});
    UpdateRewardState(rewardState);
}

void WeeklyMissionDialog_cl::RefreshTitle(const std::wstring* periodText) {
    const TB_WEEK_GROUP* group = CTableManager::FindWeekGroup(static_cast<std::uint8_t>(m_nGroupId));
    if (!group) return;
    // The order is fixed by "SetText": 0 is the title, 1 to 7 the day tabs, 8 to 10 the fixed
    // texts and 11 the period. A larger kTabCount would run into the fixed texts.
    std::wstring texts[12];
    texts[0] = GetUITextW(group->titleTextId);
    for (int day = 1; day <= kTabCount; ++day) {
        const std::wstring number = std::to_wstring(day);
        texts[day] = FormatUITextW(WeeklyMissionWindow::kTabLabelText, {number.c_str()});
    }
    for (int i = 0; i < 3; ++i) texts[8 + i] = GetUITextW(WeeklyMissionWindow::kFixedTexts[i]);
    if (periodText) texts[11] = *periodText;
    using V = WeeklyMissionWindow::Value;
    InvokeRoot("SetText", {V(texts[0]), V(texts[1]), V(texts[2]), V(texts[3]), V(texts[4]), V(texts[5]), V(texts[6]),
                           V(texts[7]), V(texts[8]), V(texts[9]), V(texts[10]), V(texts[11])});
    InvokeRoot("SetBannerImage", {V(group->bannerImage)});
}

void WeeklyMissionDialog_cl::RefreshMissionList(int tab, const TB_WEEK_DAY* day) {
    // Everything needed is tested before m_Day changes, so a call that cannot draw leaves the
    // previous day in place for reward requests.
    if (!day || !FindMovieValue(kValueName) || !m_pPanel) return;
    VScaleformMovieInstance* instance = m_pPanel->GetMovieInstance();
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!movie) return;
    using V = WeeklyMissionWindow::Value;
    InvokeRoot("SetSelectTab", {V(static_cast<double>(tab))});
    // From here on onClickMissionReward sends this day's id, which keeps requests in step with the
    // list being built.
    m_Day = CopyOf(*day);
    const std::wstring header = GetUITextW(m_Day.headerTextId);
    const std::wstring label0 = WeeklyMissionWindow::TextOr(WeeklyMissionWindow::kRewardLabelText, L"REWARD");
    const std::wstring label1 = WeeklyMissionWindow::TextOr(WeeklyMissionWindow::kPendingLabelText, L"PENDING");
    CWeeklyMissionManager& manager = WeeklyMissionWindow::Manager();
    V rows;
    movie->CreateArray(&rows);
    unsigned n = 0;
    for (const std::uint16_t missionId : m_Day.missionIds) {
        const TB_WEEK_MISSION* mission = CTableManager::FindWeekMission(missionId);
        // A slot is left out when its mission has no table row or the manager has no progress
        // entry for it on this day. Since n counts only the rows added, the array has no holes: if
        // only slots 0 and 2 hold, they become elements 0 and 1.
        if (!mission) continue;
        const WeeklyMission* entry = manager.FindMission(m_Day.dayId, missionId);
        if (!entry) continue;
        V row;
        movie->CreateObject(&row);
        // The first reward that cannot be resolved ends the rewards of the mission: if slot 1 is
        // missing, slot 2 is blank too, even with a valid item. The members are still set for all
        // three slots, so each row has the same shape.
        bool rewardsHold = true;
        for (int r = 0; r < kRewardSlots; ++r) {
            const WeeklyMissionWindow::RewardRows reward =
                rewardsHold ? WeeklyMissionWindow::RewardOf(mission->rewardItemId[r]) : WeeklyMissionWindow::RewardRows{};
            if (!reward.item) rewardsHold = false;
            const std::string suffix = std::to_string(r);
            if (rewardsHold) {
                row.SetMember(("iconpath" + suffix).c_str(), V(reward.script->iconName + L".png"));
                row.SetMember(("gradepath" + suffix).c_str(),
                              V(UIManager::GetSlotMaskIconPathW(reward.item->grade)));
                row.SetMember(("iconnum" + suffix).c_str(), V(static_cast<double>(mission->rewardCount[r])));
            } else {
                row.SetMember(("iconpath" + suffix).c_str(), V(std::wstring()));
                row.SetMember(("gradepath" + suffix).c_str(), V(std::wstring()));
                row.SetMember(("iconnum" + suffix).c_str(), V(0.0));
            }
        }
        // The target count serves twice: as text inside the description and as a number in
        // "targetValue".
        const std::wstring target = std::to_wstring(static_cast<int>(mission->targetCount));
        const std::wstring title = CTableManager::FindUIString(mission->titleTextId)
                                       ? GetUITextW(mission->titleTextId)
                                       : std::wstring(L"---");
        row.SetMember("id", V(static_cast<double>(missionId)));
        row.SetMember("txt0", V(title));
        row.SetMember("txt1", V(FormatUITextW(mission->descriptionTextId, {target.c_str()})));
        row.SetMember("label0", V(label0));
        row.SetMember("label1", V(label1));
        // The count is read as a signed 16-bit number, so 32767 is the highest progress that
        // arrives unchanged.
        row.SetMember("currentValue", V(static_cast<double>(static_cast<std::int16_t>(entry->count))));
        row.SetMember("targetValue", V(static_cast<double>(mission->targetCount)));
        // Complete means that the reward was taken. A mission that reached its target without that
        // is told apart only by currentValue and targetValue.
        row.SetMember("bComplete", V(entry->state == WeeklyMission::kRewarded));
        rows.SetElement(n++, row);
    }
    InvokeRoot("SetMissionList", {V(header), rows});
}

void WeeklyMissionDialog_cl::ClearMissionList() { InvokeRoot("SetClearList"); }

void WeeklyMissionDialog_cl::UpdateRewardState(int state) {
    // Numbers are passed as double, the number type of Scaleform values.
    InvokeRoot("SetRewardState", {static_cast<double>(state)});
}

void WeeklyMissionDialog_cl::CompleteMission(std::uint32_t missionId) {
    InvokeRoot("SetCompleteMission", {static_cast<double>(missionId)});
}

void WeeklyMissionDialog_cl::UpdateDayProgress(int tab, int percent) {
    InvokeRoot("CheckProgress", {static_cast<double>(tab), static_cast<double>(percent)});
}

void WeeklyMissionDialog_cl::ShowDayNewMark(int tab, bool visible) {
    InvokeRoot("SetVisibleNewMark", {static_cast<double>(tab), visible});
}

// ---- Callbacks --------------------------------------------------------------------------

ScaleformListenerResult_t* WeeklyMissionDialog_cl::onChangeWeeklyMissionTab(VOnExternalInterfaceCall* call) {
    // The tab is stored before the manager is called, so GetSelectedTab already gives the new one
    // if the manager calls back into the window.
    m_nSelectedTab = UIArgInt(call, 0);
    WeeklyMissionWindow::Manager().SelectDay(m_nSelectedTab);
    return nullptr;
}

ScaleformListenerResult_t* WeeklyMissionDialog_cl::onOverMissionItem(VOnExternalInterfaceCall* call) {
    InGamePanel_cl* panel = GetInGamePanel();
    // No tooltip is shown while an item is being dragged.
    if (panel && panel->IsDragging(false)) return nullptr;
    const int index = UIArgInt(call, 1);
    // The second argument picks the reward, 0 to 2. It comes from the movie and indexes
    // rewardItemId directly, so it is checked first.
    if (index < 0 || index >= kRewardSlots) return nullptr;
    const TB_WEEK_MISSION* mission =
        CTableManager::FindWeekMission(static_cast<std::uint16_t>(UIArgInt(call, 0)));
    const TB_ITEM* item = mission ? CTableManager::FindItem(mission->rewardItemId[index]) : nullptr;
    if (!item) return nullptr;
    // The tooltip gets a local copy, not the table's own row.
    const TB_ITEM copy = *item;
    ShowItemToolTip(copy);
    return nullptr;
}

ScaleformListenerResult_t* WeeklyMissionDialog_cl::onOutMissionItem(VOnExternalInterfaceCall*) {
    _HideItemToolTip();
    return nullptr;
}

ScaleformListenerResult_t* WeeklyMissionDialog_cl::onClickMissionReward(VOnExternalInterfaceCall* call) {
    const TB_WEEK_MISSION* mission =
        CTableManager::FindWeekMission(static_cast<std::uint16_t>(UIArgInt(call, 0)));
    if (!mission) return nullptr;
    // The mission is named together with the day last copied by RefreshMissionList, so a list must
    // have been shown first. The row is not marked here; CompleteMission does that.
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_WEEKLY_MISSION_REWARD(m_Day.dayId, mission->key);
    return nullptr;
}

ScaleformListenerResult_t* WeeklyMissionDialog_cl::onClickWeeklyMissionReward(VOnExternalInterfaceCall*) {
    // Uses the group of the last SetWeekInfo; before the first one the id is 0.
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_WEEKLY_MISSION_REWARD_WEEK(
        static_cast<std::uint8_t>(m_nGroupId));
    return nullptr;
}

ScaleformListenerResult_t* WeeklyMissionDialog_cl::onOverWeeklyMissionRewardItem(VOnExternalInterfaceCall* call) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel && panel->IsDragging(false)) return nullptr;
    // Here the argument is an item id, the value SetWeekInfo passed last to
    // "SetWeeklyMissionRewardItem", and not a mission id as in onOverMissionItem.
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    if (!item || !GetToolTip()) return nullptr;
    const TB_ITEM copy = *item;
    ShowItemToolTip(copy);
    return nullptr;
}

ScaleformListenerResult_t* WeeklyMissionDialog_cl::onOutWeeklyMissionRewardItem(VOnExternalInterfaceCall*) {
    _HideItemToolTip();
    return nullptr;
}
