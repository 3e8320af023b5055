/*
 * Runs the status window's frame: opening and closing, the deferred list refreshes, the choice of
 * the player shown, and the handlers for the movie's events. Open stores the target's id and
 * schedules both lists, and Update rebuilds them once their countdowns run out. Hover handlers
 * look up the target and table rows, fill a shared tooltip window and set state bits that the
 * matching out handlers partly undo. Profile and photo events are passed on to the profile page's
 * methods, which share the stored notice, memo and dropdown choice.
 */
#include "UI/Dialog/Character/StatusDialog_cl.h"

#include <cinttypes>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CUISoundManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ECHELON.h"
#include "Table/Rows/TB_LEVELUP_POINT.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(StatusDialog_cl);

namespace StatusWindowFrame {
// The twelve label texts of the first opening, in "SetText" order.
constexpr std::uint32_t kLabelTexts[] = {55, 900, 902, 910, 911, 903, 49630, 65017, 65018, 65019, 65020, 65021};
// Both ids are keys into the tooltip string table, whose rows supply a title and a body with
// placeholders.
constexpr std::uint32_t kExpTooltip = 1000;
constexpr std::uint32_t kEchelonTooltip = 1001;

std::wstring Printed(const wchar_t* format, std::int64_t value) {
    // The longest 64-bit decimal has 20 characters with its sign, so 32 units leave room for the
    // terminator. std::swprintf returns a negative number on failure, which becomes an empty
    // string.
    wchar_t buffer[32];
    const int n = std::swprintf(buffer, 32, format, value);
    return n > 0 ? std::wstring(buffer, static_cast<std::size_t>(n)) : std::wstring();
}
// PRId64 is a narrow literal; joined to the L"%" before it, the whole format becomes wide.
std::wstring Decimal64(std::int64_t value) { return Printed(L"%" PRId64, value); }
}  // namespace StatusWindowFrame

std::span<const UICallbackEntry> StatusDialog_cl::CallbackTable() {
    using D = StatusDialog_cl;
    // The table is static, so the returned span stays valid after the call. The second string
    // matches what a handler reads: "n" a number, "s" a text, "b" a bool, in order. Handlers that
    // read no arguments have "*". Changing a handler's UIArg calls means changing its entry here.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadStatus"),
        UICallback<&D::OnClickTitleBtn>("onClickTitleBtn", "*"),
        UICallback<&D::OnProfileDropdownMenuChange>("onProfileDropdownMenuChange", "n"),
        UICallback<&D::OnApplyBtnClick>("onApplyBtnClick", "ss"),
        UICallback<&D::OnCancleBtnClick>("onCancleBtnClick", "*"),
        UICallback<&D::OnStatusOver>("onStatusOver", "n"),
        UICallback<&D::OnOverStatusExp>("onOverStatusExp", "*"),
        UICallback<&D::OnOverStatusEchelon>("onOverStatusEchelon", "*"),
        UICallback<&D::OnStatusOut>("onStatusOut", "*"),
        UICallback<&D::OnEmblemOver>("onEmblemOver", "n"),
        UICallback<&D::OnEmblemOut>("onEmblemOut", "*"),
        UICallback<&D::OnVisiblePhotoChange>("onVisiblePhotoChange", "*"),
        UICallback<&D::OnChangePhotoFavorite>("onChangePhotoFavorite", "nb"),
        UICallback<&D::OnClickChangePhoto>("onClickChangePhoto", "n"),
    };
    return kTable;
}

InGamePanel_cl* StatusDialog_cl::_Panel() const { return GetInGamePanel(); }

// Null when there is no in-game panel or it has no equipment window. IsOpen then reports false.
EquipmentDialog_cl* StatusDialog_cl::_Equipment() const {
    InGamePanel_cl* panel = _Panel();
    return panel ? panel->GetDialogAs<EquipmentDialog_cl>(kEquipmentWindow) : nullptr;
}

bool StatusDialog_cl::_TakeToolTip() {
    // The pointer is fetched once and kept. Looking it up again on demand covers events that
    // arrive before Open has stored it.
    if (!m_pToolTip)
        if (InGamePanel_cl* panel = _Panel()) m_pToolTip = panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip);
    return m_pToolTip != nullptr;
}

bool StatusDialog_cl::_HideTooltip() { return RemoveShownTooltip(); }

// ---- Life cycle ------------------------------------------------------------------

void StatusDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // The refresh runs on the first frame that takes the countdown below zero: from 0.1 with
    // frames of 0.04 s it is 0.06, 0.02, then -0.02, so the third frame rebuilds. The flag is
    // cleared before the call, so a request made during the rebuild is not wiped out afterwards.
    if (m_bStatusPending) {
        m_fStatusCountdown -= seconds;
        if (m_fStatusCountdown < 0.0f) {
            m_bStatusPending = false;
            RefreshStatus(true);
        }
    }
    // The secondary list has its own flag and countdown, so restarting one list's delay does not
    // hold up the other.
    if (m_bSubStatusPending) {
        m_fSubStatusCountdown -= seconds;
        if (m_fSubStatusCountdown < 0.0f) {
            m_bSubStatusPending = false;
            SetSubStatus(true);
        }
    }
}

bool StatusDialog_cl::IsOpen() const {
    const EquipmentDialog_cl* equipment = _Equipment();
    return equipment && equipment->IsOpen();
}

void StatusDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!openData) {
        m_dwStatusTarget = 0;
        return;
    }
    // The initialized bit keeps the fixed labels and the profile texts from being sent again on
    // later openings.
    if (!(m_dwState & eDialogState_Initialized)) {
        SetProfile();
        SetLabelTexts();
        if (InGamePanel_cl* panel = _Panel()) m_pToolTip = panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip);
        m_dwState |= eDialogState_Initialized;
    }
    // The cast from void* is unchecked, so callers must pass a CPlayer pointer and nothing else.
    // Both this call and the next one only schedule their lists, so opening builds no rows in this
    // frame.
    SetStatusTarget(static_cast<CPlayer*>(openData));
    SetSubStatus(false);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void StatusDialog_cl::Close() {
    _HideTooltip();
    InGameWindow_cl::Close();
    if (InGamePanel_cl* panel = _Panel()) {
        auto* title = panel->GetDialogAs<QuillmarchDialogBase_cl>(kTitleWindow);
        // The open test is needed because Toggle switches the state: called on a closed title
        // window it would open it.
        if (title && title->IsOpen()) panel->Toggle(kTitleWindow, nullptr);
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// Leaves the initialized bit, pending refreshes and counters alone. The choice becomes 0 here,
// while a newly constructed window starts at -1.
void StatusDialog_cl::ResetData() {
    m_iProfileSelection = 0;
    m_strNotice.clear();
    m_strMemo.clear();
    m_dwStatusTarget = 0;
}

void StatusDialog_cl::SetStatusTarget(CPlayer* player) {
    // Keeping the id instead of the pointer means a player object destroyed later leaves nothing
    // dangling. Id 0 stands for no target.
    m_dwStatusTarget = player ? player->GetID() : 0;
    RefreshStatus(false);
}

CPlayer* StatusDialog_cl::GetStatusTarget() const {
    // The registry is asked on every call, so the result should be used at once and not kept
    // across frames. An id of 0, a missing registry and an unknown id all fall through to the
    // local player.
    if (m_dwStatusTarget && g_pObjectMng)
        if (CPlayer* player = g_pObjectMng->GetPlayer(m_dwStatusTarget)) return player;
    return GetMyPlayer();
}

void StatusDialog_cl::SetLabelTexts() {
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    if (!value) return;
    std::vector<std::wstring> texts;
    // Filled completely before pointers are taken from it, for the same reason as in SetProfile:
    // growth could move the strings.
    for (std::uint32_t id : StatusWindowFrame::kLabelTexts) texts.push_back(GetUITextW(id));
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const std::wstring& text : texts) args->Add(text.c_str());
    value->Invoke("SetText", args.GetPtr());
}

// ---- Events ----------------------------------------------------------------------

ScaleformListenerResult_t* StatusDialog_cl::OnClickTitleBtn(VOnExternalInterfaceCall*) {
    if (InGamePanel_cl* panel = _Panel()) panel->Toggle(kTitleWindow, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* StatusDialog_cl::OnProfileDropdownMenuChange(VOnExternalInterfaceCall* call) {
    m_iProfileSelection = UIArgInt(call, 0);
    return nullptr;
}

ScaleformListenerResult_t* StatusDialog_cl::OnApplyBtnClick(VOnExternalInterfaceCall* call) {
    // The limits are given when the arguments are read, and ApplyProfile cuts again, so it also
    // holds for callers that pass their own strings.
    ApplyProfile(UIArgText(call, 0, kNoticeLimit), UIArgText(call, 1, kMemoLimit));
    return nullptr;
}

ScaleformListenerResult_t* StatusDialog_cl::OnCancleBtnClick(VOnExternalInterfaceCall*) {
    // Cancel drops the user's edits by showing the last stored texts again. Nothing is sent, and
    // the dropdown choice is not restored.
    const std::wstring notice = m_strNotice;
    const std::wstring memo = m_strMemo;
    SetProfileNoticeText(notice.c_str());
    SetProfileMemoText(memo.c_str());
    return nullptr;
}

ScaleformListenerResult_t* StatusDialog_cl::OnStatusOver(VOnExternalInterfaceCall* call) {
    // The hover bit is set before the tooltip is looked up, so it records the pointer's position
    // even when no tooltip can be shown. OnStatusOut clears it.
    m_dwState |= eDialogState_SlotHover;
    if (!_TakeToolTip()) return nullptr;
    const int id = UIArgInt(call, 0);
    // Id 0 means there is nothing to describe, so a tooltip left from the previous row is hidden.
    if (id == 0) {
        _HideTooltip();
        return nullptr;
    }
    m_pToolTip->ShowValueTooltip(static_cast<std::uint32_t>(id));
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

// The whole-number percent of value / divisor; 0 for a divisor of 0.
static std::int64_t StatusWholePercent(double value, double divisor) {
    if (divisor == 0.0) return 0;
    // The cast cuts the fraction: 1999 of 2000 is 99.95 and gives 99, so 100 does not appear
    // early. There is no upper cap; 150 of 100 gives 150.
    return static_cast<std::int64_t>(value / divisor * 100.0);
}

ScaleformListenerResult_t* StatusDialog_cl::OnOverStatusExp(VOnExternalInterfaceCall*) {
    namespace F = StatusWindowFrame;
    m_dwState |= eDialogState_SlotHover;
    const CPlayer* target = GetStatusTarget();
    if (!target || !_TakeToolTip()) return nullptr;
    // The row of the target's current level supplies the required experience. If that row or the
    // text row is missing, no tooltip is shown.
    const TB_LEVELUP_POINT* level = CTableManager::FindLevelupPoint(static_cast<std::uint32_t>(target->GetLevel()));
    if (!level) return nullptr;
    const TB_TOOLTIP_STRING* row = CTableManager::FindTooltipString(F::kExpTooltip);
    if (!row) return nullptr;
    const std::wstring exp = F::Decimal64(target->GetExp());
    const std::wstring required = F::Decimal64(level->requiredExp);
    const std::wstring percent =
        F::Decimal64(StatusWholePercent(static_cast<double>(target->GetExp()), static_cast<double>(level->requiredExp)));
    // The argument order must match the placeholders in the table's body text: experience,
    // required amount, percent.
    m_pToolTip->ShowTextTooltip(row->title, FormatTextW(row->body, {exp.c_str(), required.c_str(), percent.c_str()}));
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* StatusDialog_cl::OnOverStatusEchelon(VOnExternalInterfaceCall*) {
    namespace F = StatusWindowFrame;
    m_dwState |= eDialogState_SlotHover;
    const CPlayer* target = GetStatusTarget();
    if (!target || !_TakeToolTip()) return nullptr;
    // Echelon 0 is looked up as grade 1, so a player without a grade sees the first grade's name
    // and threshold.
    const int grade = target->GetEchelon() == 0 ? 1 : target->GetEchelon();
    const TB_ECHELON* echelon = CTableManager::FindEchelon(static_cast<std::uint8_t>(grade));
    if (!echelon) return nullptr;
    const TB_TOOLTIP_STRING* row = CTableManager::FindTooltipString(F::kEchelonTooltip);
    if (!row) return nullptr;
    const std::wstring name = GetUITextW(echelon->nameTextId);
    const std::wstring points = F::Decimal64(target->GetEchelonExperience());
    const std::wstring threshold = F::Decimal64(echelon->threshold);
    const std::wstring percent = F::Decimal64(
        StatusWholePercent(static_cast<double>(target->GetEchelonExperience()), static_cast<double>(echelon->threshold)));
    // The body takes four values here, with the echelon name ahead of the points, threshold and
    // percent.
    m_pToolTip->ShowTextTooltip(
        row->title, FormatTextW(row->body, {name.c_str(), points.c_str(), threshold.c_str(), percent.c_str()}));
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* StatusDialog_cl::OnStatusOut(VOnExternalInterfaceCall*) {
    // Clears only the hover bit and keeps the other state bits, among them the initialized one
    // that Open relies on.
    m_dwState &= ~eDialogState_SlotHover;
    if (!_TakeToolTip()) return nullptr;
    _HideTooltip();
    return nullptr;
}

ScaleformListenerResult_t* StatusDialog_cl::OnEmblemOver(VOnExternalInterfaceCall* call) {
    if (!m_pToolTip) return nullptr;
    const int category = UIArgInt(call, 0);
    // Checked before anything changes, so an unknown category leaves the hover bit and the current
    // tooltip as they were.
    if (category < 0 || category >= CAchievementManager::kCategoryCount) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    const CAchievementManager& achievements = CAchievementManager::GetInstance();
    const int sum = achievements.CountCategoryDone(category);
    const int total = achievements.GetTotal(category);
    int percent = 0;
    // The test on total prevents a division by zero. With 3 of 8 done the result is 37.5, shown as
    // 37.
    if (sum > 0 && total > 0)
        percent = static_cast<int>(static_cast<float>(sum) / static_cast<float>(total) * 100.0f);
    m_pToolTip->ShowIndexedTooltip(category, percent);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* StatusDialog_cl::OnEmblemOut(VOnExternalInterfaceCall*) {
    m_dwState &= ~eDialogState_SlotHover;
    if (m_pToolTip) _HideTooltip();
    return nullptr;
}

ScaleformListenerResult_t* StatusDialog_cl::OnVisiblePhotoChange(VOnExternalInterfaceCall*) {
    // Passing true resets the manager's new marks while this rebuild still shows them, so the user
    // sees once which photos are new.
    RefreshPhotoList(true);
    return nullptr;
}
