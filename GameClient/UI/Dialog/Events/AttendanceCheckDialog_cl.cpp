/*
 * Feeds the attendance movie from the attendance manager and the reward tables, keeping no reward
 * state of its own. Open sends the texts, then the day rewards, the time left and the two
 * three-item lists, and last the progress of both lists. A missing movie or table row makes the
 * step concerned send less or nothing, and the rest still goes out. The two hover callbacks put up
 * and remove an item tooltip that can compare the reward with the worn equipment.
 */
#include "UI/Dialog/Events/AttendanceCheckDialog_cl.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/Records/ItemRecords.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHECK_ACCESS_REWARD.h"
#include "Table/Rows/TB_CHECK_ATTENDANCE_REWARD.h"
#include "Table/Rows/TB_CHECK_ATTENDANCE_STREAK.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

// The roles of the attendance reward columns.
namespace AttendanceColumns {
// These three copy the table columns into arrays, so that the list builders can walk items and
// counts with one index.
inline std::array<std::uint32_t, 3> AccessItems(const TB_CHECK_ACCESS_REWARD& r) { return {r.items[0], r.items[1], r.items[2]}; }
inline std::array<std::uint32_t, 3> StreakItems(const TB_CHECK_ATTENDANCE_STREAK& r) { return {r.items[0], r.items[1], r.items[2]}; }
inline std::array<std::uint32_t, 3> StreakCounts(const TB_CHECK_ATTENDANCE_STREAK& r) { return {r.counts[0], r.counts[1], r.counts[2]}; }
}  // namespace AttendanceColumns

namespace {

using Scaleform::GFx::Value;

// The window index under which the tooltip handler asks the panel for the equipment window.
constexpr int kAttendanceEquipmentDialog = 1;

// Null as soon as the panel, its movie instance or the GFx movie is absent; the list builders then
// send nothing.
Scaleform::GFx::Movie* AttendancePanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// The month (1 to 12) of the server clock in local time; 0 while the clock
// is not valid.
int AttendanceServerMonth() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // A time of zero or below counts as no clock, so the title is left empty instead of naming a
    // month of 1970.
    if (!clock.IsValid() || clock.GetServerTime() <= 0) return 0;
    const std::time_t now = static_cast<std::time_t>(clock.GetServerTime());
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    // tm_mon counts from 0: January is 0 and becomes 1, which leaves 0 free to mean "unknown".
    return local.tm_mon + 1;
}

// A reward object of the play-time and successive lists; false without the
// item's rows.
bool AttendanceRewardObject(Scaleform::GFx::Movie& movie, std::uint32_t itemId, std::uint32_t count, Value& out) {
    // Both rows are looked up before the object is made, so out is left untouched when the
    // function returns false.
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    if (!script) return false;
    movie.CreateObject(&out);
    out.SetMember("sIconPath", Value(script->iconName + L".png"));
    out.SetMember("nGrade", Value(static_cast<int>(item->grade)));
    out.SetMember("nId", Value(static_cast<int>(itemId)));
    out.SetMember("nItemCount", Value(static_cast<int>(count)));
    return true;
}

}  // namespace

QM_REGISTER_INGAME_UI(AttendanceCheckDialog_cl);

// The span points into a static table and therefore stays valid after the return.
std::span<const UICallbackEntry> AttendanceCheckDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadAttendanceCheck", kValueName),
        UICallback<&AttendanceCheckDialog_cl::onOverAttendanceRewardItem>("onOverAttendanceRewardItem", "n*"),
        UICallback<&AttendanceCheckDialog_cl::onOutAttendanceRewardItem>("onOutAttendanceRewardItem", "*"),
    };
    return kTable;
}

void AttendanceCheckDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

// Besides the base work, this takes back the Initialized mark, so that the next Open looks up the
// tooltip and sends the texts again.
void AttendanceCheckDialog_cl::UnregisterCallbacks() {
    InGameWindow_cl::UnregisterCallbacks();
    // A movie loaded again gets its texts at the next opening.
    m_iTitleMonth = 0;
    m_dwState &= ~static_cast<unsigned>(eDialogState_Initialized);
}

// The one-time part runs at the first opening after a load; the reward data goes out at every
// opening, because the manager's state may have changed while the window was closed.
void AttendanceCheckDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!(m_dwState & eDialogState_Initialized)) {
        InGamePanel_cl* panel = GetInGamePanel();
        SetToolTip(panel ? panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex) : nullptr);
        SetTexts();
        m_dwState |= eDialogState_Initialized;
    } else if (AttendanceServerMonth() != m_iTitleMonth) {
        // The title made before the clock was known, or in another month.
        SetTexts();
    }
    const CAttendanceCheckManager& attendance = CAttendanceCheckManager::GetInstance();
    OnAttendanceReward();
    OnPlayTimeReward();
    SetAccessRewardItem();
    SetSuccessiveRewardItem();
    // Both values are read from the manager as they stand and follow the lists they refer to.
    InvokeRoot("CheckSuccessiveReward", {static_cast<double>(attendance.m_nContinueReward)});
    InvokeRoot("CheckAccessReward", {static_cast<double>(attendance.m_nPlayTimeStep)});
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

// The tooltip goes first, while the window is still open. Clearing m_bAutoOpened means that a
// later opening by the player is not taken by OnEscKey, unless the manager sets the flag again.
void AttendanceCheckDialog_cl::Close() {
    RemoveShownTooltip();
    InGameWindow_cl::Close();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
    CAttendanceCheckManager::GetInstance().m_bAutoOpened = false;
}

// Returns true only for an open window that carries the auto-open flag. In every other case it
// returns false and changes nothing.
bool AttendanceCheckDialog_cl::OnEscKey() {
    if (!CAttendanceCheckManager::GetInstance().m_bAutoOpened || !IsOpen()) return false;
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) panel->Toggle(kWindowIndex, nullptr);
    return true;
}

void AttendanceCheckDialog_cl::SetEnableContents(int option, bool enable) {
    if (option != 0) {
        CDebugLog::ShowLog(2, "AttendanceCheckDialog_cl::SetEnableContents invalid index(%d)", option);
        return;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    // Toggle works both ways, so the IsOpen test keeps a closed window from being opened by the
    // call that disables it.
    if (IsOpen() && panel && !enable) panel->Toggle(kWindowIndex, nullptr);
    SetEnable(enable);
}

// Sends eleven texts in one call, and their order is the argument order of the movie's SetText:
// four fixed texts, the month title in fifth place, then six more. Without the movie value nothing
// is sent and m_iTitleMonth keeps its old value.
void AttendanceCheckDialog_cl::SetTexts() {
    if (!FindMovieValue(kValueName)) return;
    const int month = AttendanceServerMonth();
    // With an unknown month the title is an empty string, which still fills its place so that the
    // later texts do not move up.
    const std::wstring title = month > 0 ? FormatUITextNumberW(8305, month) : std::wstring();
    VSmartPtr<VScaleformValueArg> texts = new VScaleformValueArg();
    for (std::uint32_t id : {8300u, 8301u, 8302u, 8304u}) texts->Add(Value(GetUITextW(id)));
    texts->Add(Value(title));
    for (std::uint32_t id : {8306u, 8308u, 8404u, 8405u, 8406u, 8407u}) texts->Add(Value(GetUITextW(id)));
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetText", texts.GetPtr());
    // A month of 0 is stored too; once the clock is valid, Open sees a different month and sends
    // the texts again.
    m_iTitleMonth = month;
}

// Sends the number of attended days, then one main item per day. The loop stops at the smaller of
// the manager's day count and kMaxDays.
void AttendanceCheckDialog_cl::OnAttendanceReward() {
    const CAttendanceCheckManager& attendance = CAttendanceCheckManager::GetInstance();
    InvokeRoot("SetToDay", {static_cast<double>(attendance.m_nAttendedDays)});
    for (int i = 0; i < attendance.m_nDayCount && i < CAttendanceCheckManager::kMaxDays; ++i) {
        const AttendanceDaySlot* day = attendance.GetDaySlot(i);
        // A day without a slot or a reward row is passed over but keeps its index: if day 1 of 0
        // to 2 has no row, calls go out for 0 and 2.
        if (!day) continue;
        const TB_CHECK_ATTENDANCE_REWARD* row = CTableManager::FindCheckAttendanceReward(day->nRewardKey);
        if (row) SetDayRewardMainItem(i, row->mainItem, row->mainCount);
    }
}

void AttendanceCheckDialog_cl::SetDayRewardMainItem(int index, std::uint32_t itemId, std::uint32_t count) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    if (!script) return;
    // The grade is sent one higher than in the table, so grade 2 goes out as 3, whereas
    // AttendanceRewardObject sends it unchanged. The item id travels as a double, which holds
    // every 32-bit value exactly.
    InvokeRoot("SetDayRewardMainItem",
               {static_cast<double>(index), script->iconName + L".png",
                static_cast<int>(item->grade) + 1, static_cast<int>(count),
                static_cast<double>(itemId)});
}

void AttendanceCheckDialog_cl::OnPlayTimeReward() { RefreshPlayTime(); }

// Splits the seconds into hours, minutes and seconds; a negative time counts as 0. 3725 gives 1
// hour, 2 minutes and 5 seconds, so "1:02:05"; 65 gives "01:05"; 0 gives "00:00". The hours are
// not padded and may pass 24.
std::wstring AttendanceCheckDialog_cl::PlayTimeText(std::int64_t seconds) {
    const std::int64_t s = seconds > 0 ? seconds : 0;
    const long long hours = static_cast<long long>(s / 3600);
    const int minutes = static_cast<int>((s % 3600) / 60);
    const int rest = static_cast<int>(s % 60);
    wchar_t text[48] = {};
    if (hours > 0) std::swprintf(text, std::size(text), L"%lld:%.2d:%.2d", hours, minutes, rest);
    else std::swprintf(text, std::size(text), L"%.2d:%.2d", minutes, rest);
    return text;
}

// Sends only the time text, so it can be repeated without building the reward lists again.
void AttendanceCheckDialog_cl::RefreshPlayTime() {
    InvokeRoot("SetAccessRewardItemTime", {PlayTimeText(CAttendanceCheckManager::GetInstance().m_nRemainSeconds)});
}

// Builds the play-time list from the table row with key 1. The row's items have no count here, so
// each is sent with a count of 1.
void AttendanceCheckDialog_cl::SetAccessRewardItem() {
    Scaleform::GFx::Movie* movie = AttendancePanelMovie();
    const TB_CHECK_ACCESS_REWARD* row = CTableManager::FindCheckAccessReward(1u);
    if (!movie || !row) return;
    Value list;
    movie->CreateArray(&list);
    const std::array<std::uint32_t, 3> items = AttendanceColumns::AccessItems(*row);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        Value reward;
        // The element index is the column index. An item without its rows leaves its place unset,
        // and the items after it keep theirs.
        if (AttendanceRewardObject(*movie, items[i], 1, reward)) list.SetElement(i, reward);
    }
    InvokeRoot("SetAccessRewardItem", {list});
}

// Works like SetAccessRewardItem, but on the streak row with key 1, which brings its own count for
// each item.
void AttendanceCheckDialog_cl::SetSuccessiveRewardItem() {
    Scaleform::GFx::Movie* movie = AttendancePanelMovie();
    const TB_CHECK_ATTENDANCE_STREAK* row = CTableManager::FindCheckAttendanceStreak(1u);
    if (!movie || !row) return;
    Value list;
    movie->CreateArray(&list);
    const std::array<std::uint32_t, 3> items = AttendanceColumns::StreakItems(*row);
    const std::array<std::uint32_t, 3> counts = AttendanceColumns::StreakCounts(*row);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        Value reward;
        if (AttendanceRewardObject(*movie, items[i], counts[i], reward)) list.SetElement(i, reward);
    }
    InvokeRoot("SetSuccessiveRewardItem", {list});
}

// Shows the tooltip for the item id in the first argument. Nothing happens before the attendance
// data has arrived; after that the old tooltip is removed first, so an unknown item leaves none on
// screen.
ScaleformListenerResult_t* AttendanceCheckDialog_cl::onOverAttendanceRewardItem(VOnExternalInterfaceCall* call) {
    if (!CAttendanceCheckManager::GetInstance().m_bAttendanceLoaded) return nullptr;
    RemoveShownTooltip();
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    ToolTip_cl* tooltip = GetToolTip();
    if (!classify || !script || !tooltip) return nullptr;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(kAttendanceEquipmentDialog) : nullptr;
    // The worn item is the one in the equipment slot that the reward's classify row names; without
    // the window or a worn item the tooltip has no comparison.
    const STItemInfo* worn = equipment ? equipment->FindItemSlot(classify->equipSlot, false) : nullptr;
    // The reward is not an owned item, so a temporary record stands in for it: one piece at full
    // durability.
    STItemInfo record;
    record.itemId = static_cast<std::int32_t>(item->key);
    record.count = 1;
    record.durability = item->maxDurability;
    VUserInterfaceItem compared;
    // Init runs only when there is a worn item, and its result decides whether the comparison is
    // passed on.
    const bool comparable = worn && compared.Init(-1, -1, -1, *worn, VUserInterfaceItem::kDefaultContainer, false);
    tooltip->ShowItemTooltipById(record, nullptr, nullptr, comparable ? &compared : nullptr, nullptr,
                                 ToolTip_cl::eMode_Owned, nullptr, 0, 0);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* AttendanceCheckDialog_cl::onOutAttendanceRewardItem(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}
