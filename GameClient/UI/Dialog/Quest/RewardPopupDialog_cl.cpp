/*
 * Gathers a reward from several calls into pending fields, then writes it as one list into the
 * popup's movie. The Add methods only fill those fields; SetRewardList has to follow them, as it
 * opens the window, draws the lines and empties the fields. If the window cannot open yet, the
 * fields stay filled and ProcessToggleReservation runs the same listing later. Confirming by click
 * or key goes through ConfirmAndClose, which closes the popup and may open the next random box.
 * The movie also reports a screen point and the item under the mouse, from which the pad button
 * and the item tooltip are made.
 */
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"

#include <cinttypes>
#include <limits>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Manager/CUISoundManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"

QM_REGISTER_INGAME_UI(RewardPopupDialog_cl);

namespace RewardPopupLines {

// The title's text id is this base plus the reward kind: kind 0 reads 3100 and kind 5, the last
// with a title, reads 3105. Other kinds, such as the -1 of a cleared reward, get an empty title.
constexpr std::uint32_t kTitleTextBase = 3100;
constexpr std::int32_t kLastTitledKind = 5;
constexpr std::uint32_t kButtonText = 1;
// The extra value of a bonus item. It keeps the item apart from plain ones of the same id and is
// printed after the name as " +2".
constexpr std::int32_t kBonusExtra = 2;
struct GoodsRow {
    std::uint32_t textId;
    const char* icon;
};
// SetRewardList pairs these rows by index with its amounts array, so the order must stay exp,
// gold, BP, ether in both places.
constexpr GoodsRow kGoods[] = {
    {3112, "Icon/Item/Goods/Goods_Exp.png"},
    {3113, "Icon/Item/Goods/Goods_Gold.png"},
    {3114, "Icon/Item/Goods/Goods_BP.png"},
    {3115, "Icon/Item/Goods/Goods_Ether.png"},
};
constexpr const char* kTitleIcon = "Icon/Item/Goods/Goods_Title.png";
// The confirm button's gamepad rectangle around the point the movie names.
constexpr int kPadLeftOffset = 100;
constexpr int kPadTopOffset = 16;
constexpr int kPadWidth = 200;
constexpr int kPadHeight = 32;
// The points whose rectangle stays within the int range.
constexpr int kMinPadCoordinate = std::numeric_limits<int>::min() + kPadLeftOffset;
// The same two limits serve x and y; the vertical offset (16) and height (32) are smaller than the
// horizontal ones, so y fits as well.
constexpr int kMaxPadCoordinate = std::numeric_limits<int>::max() - kPadWidth;

std::wstring TitleName(std::int32_t id) {
    const TB_TITLE_STRING* row = CTableManager::FindTitleString(static_cast<std::uint32_t>(id));
    return row ? row->name : std::wstring();
}

}  // namespace RewardPopupLines

std::span<const UICallbackEntry> RewardPopupDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRewardwindow"),
        UICallback<&RewardPopupDialog_cl::OnClickConfirmbtn>("onClickConfirmbtn", "*"),
        UICallback<&RewardPopupDialog_cl::OnRewardPopupMousePoint>("RewardPopupMousePoint", "nn"),
        UICallback<&RewardPopupDialog_cl::OnOverRewardDialogItem>("onOverRewardDialogItem", "n"),
        UICallback<&RewardPopupDialog_cl::OnOutRewardDialogItem>("onOutRewardDialogItem", "*"),
    };
    return kTable;
}

// Looks the panel up again as long as none is stored, which covers a Create that ran before the
// panel could be found. It can still answer null.
InGamePanel_cl* RewardPopupDialog_cl::_Owner() {
    if (!m_pOwnerPanel) m_pOwnerPanel = GetInGamePanel();
    return m_pOwnerPanel;
}

void RewardPopupDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kUIName);
    m_pOwnerPanel = GetInGamePanel();
}

void RewardPopupDialog_cl::OnUnload() { InGameWindow_cl::OnUnload(); }

void RewardPopupDialog_cl::ProcessToggleReservation() {
    CDebugLog::ShowLog(0, "RewardPopupDialog_cl::ProcessToggleReservation()");
    InGameWindow_cl::ProcessToggleReservation();
    // Lists the reward that was waiting for the window. The kind was stored by the SetRewardList
    // call that asked for the opening, and the pending fields have not been cleared since.
    SetRewardList(m_nRewardKind);
}

void RewardPopupDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // Done once, and only when the panel is there; without it the flag stays clear and the next
    // opening tries again. SetRewardList draws nothing until this flag is set.
    if (!(m_dwState & eDialogState_Initialized) && _Owner()) {
        m_dwState |= eDialogState_Initialized;
        SetToolTip(m_pOwnerPanel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    }
}

void RewardPopupDialog_cl::Close() {
    InGameWindow_cl::Close();
    // Hover state and tooltip are dropped here without waiting for the movie's mouse-out event.
    // The pending reward fields are not touched by closing.
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// ---- The pending reward ------------------------------------------------------------------

void RewardPopupDialog_cl::ClearRewardText() {
    // Resets everything collected for one reward. m_nReopenBoxItemID is left out on purpose of
    // order: this runs when the list is drawn, while ConfirmAndClose needs that id afterwards.
    m_strSourceLabel.clear();
    m_nSourceValue = 0;
    m_nRewardKind = -1;
    m_nExp = m_nGold = m_nBP = m_nEther = 0;
    m_vecItem.clear();
    m_vecTitle.clear();
}

// Replaces the label and value and does not collect them: a second call overwrites the first, and
// a null name keeps what was there.
void RewardPopupDialog_cl::AddRewardLine(const wchar_t* name, std::int32_t value) {
    if (!name) return;
    m_strSourceLabel = L"[" + std::wstring(name) + L"]";
    m_nSourceValue = value;
}

// Amounts add up over calls, so 100 exp and then 50 exp give one line of 150. Titles are not
// summed; each call with at least one nonzero id appends its pair.
void RewardPopupDialog_cl::AddRewardGoods(std::int64_t exp, std::int64_t gold, std::int64_t bp, std::int64_t ether,
                                          std::int32_t titleA, std::int32_t titleB) {
    m_nExp += exp;
    m_nGold += gold;
    m_nBP += bp;
    m_nEther += ether;
    if (titleA != 0 || titleB != 0) m_vecTitle.emplace_back(titleA, titleB);
}

void RewardPopupDialog_cl::AddRewardItem(std::int32_t id, std::int32_t count, std::int32_t extra) {
    if (id == 0 || count <= 0) return;
    // Items merge only when both id and extra agree. Item 7 added as 2 and then as 3 becomes one
    // entry of 5, while item 7 with another extra stays a line of its own.
    for (RewardPopupEntry& entry : m_vecItem)
        if (entry.kind == kItemEntry && entry.id == id && entry.extra == extra) {
            entry.count += count;
            return;
        }
    m_vecItem.push_back({kItemEntry, id, count, extra});
}

// Appends a new entry of count 1 each time, so two bonus items of the same id give two lines.
void RewardPopupDialog_cl::AddBonusRewardItem(std::int32_t id) {
    m_vecItem.push_back({kItemEntry, id, 1, RewardPopupLines::kBonusExtra});
}

// The source label and the reward kind do not count: without goods, titles or items there is
// nothing to show.
bool RewardPopupDialog_cl::HasPendingReward() const {
    return m_nExp != 0 || m_nGold != 0 || m_nBP != 0 || m_nEther != 0 || !m_vecTitle.empty() || !m_vecItem.empty();
}

// ---- The list ------------------------------------------------------------------------------

void RewardPopupDialog_cl::SetRewardList(std::int32_t kind) {
    // Stored before the early returns, because a delayed opening calls back with this field as its
    // argument.
    m_nRewardKind = kind;
    if (!HasPendingReward()) return;
    InGamePanel_cl* owner = _Owner();
    // Toggle would close a window that is already open, so it is called only when the popup is
    // closed. An open popup is simply refilled.
    if (owner && !IsOpen()) owner->Toggle(kWindowIndex, nullptr);
    // Not opened yet (the panel reserved the opening while the movie
    // loads): the reservation lists the reward.
    if (!(m_dwState & eDialogState_Initialized)) return;

    // The popup may still show an earlier reward; its lines go before the new ones are added.
    InvokeRoot("setListClear");
    if (owner && !owner->IsUIMode()) owner->SetCursorMode(false);
    const std::wstring title = kind >= 0 && kind <= RewardPopupLines::kLastTitledKind
                                   ? GetUITextW(RewardPopupLines::kTitleTextBase + static_cast<std::uint32_t>(kind))
                                   : std::wstring();
    InvokeRoot("SetText", {title, GetUITextW(RewardPopupLines::kButtonText)});

    const std::int64_t amounts[] = {m_nExp, m_nGold, m_nBP, m_nEther};
    for (std::size_t i = 0; i < std::size(amounts); ++i)
        if (amounts[i] > 0) _AddGoodsLine(RewardPopupLines::kGoods[i].textId, amounts[i], RewardPopupLines::kGoods[i].icon);
    for (const auto& [a, b] : m_vecTitle)
        if (a != 0 || b != 0) _AddTitleLine(a, b);
    for (const RewardPopupEntry& entry : m_vecItem) _AddItemLine(entry);
    InvokeRoot("CompleteList");
    // Cleared only after drawing. The early returns above skip this, so a reward that waits for
    // the movie is kept, and one that was listed is not shown a second time.
    ClearRewardText();
}

// Uses the same six "SetList" arguments as an item line: text, count, icon, mask, grade and item
// key. Goods carry their amount inside the text, so the count is a fixed 1, the mask is empty and
// the key is 0.
void RewardPopupDialog_cl::_AddGoodsLine(std::uint32_t textId, std::int64_t amount, const char* icon) {
    if (textId == 0 || amount <= 0) return;
    // The amount in decimal (the portable 64-bit format), a blank, the text.
    char digits[32];
    // The largest 64-bit amount has 19 digits, so 32 characters hold it with its terminator.
    // Digits are plain ASCII, which is why they can be widened one by one below.
    std::snprintf(digits, sizeof digits, "%" PRId64, amount);
    const std::wstring line = std::wstring(digits, digits + std::char_traits<char>::length(digits)) + L" " +
                              GetUITextW(textId);
    InvokeRoot("SetList", {line, 1.0, icon, std::wstring(), 1.0, 0.0});
}

void RewardPopupDialog_cl::_AddTitleLine(std::int32_t a, std::int32_t b) {
    // SetRewardList lets through any nonzero id, negative ones too; a pair without a positive id
    // ends here and gives no line.
    if (a <= 0 && b <= 0) return;
    std::wstring line = L"[";
    if (a > 0) line += RewardPopupLines::TitleName(a);
    if (b > 0) {
        // Closes the first title's bracket and opens the second's. Two titles read "[A] [B]"; with
        // only one of them set, in either place, the line is "[A]" or "[B]".
        if (a > 0) line += L"] [";
        line += RewardPopupLines::TitleName(b);
    }
    line += L"]";
    InvokeRoot("SetList", {line, 1.0, RewardPopupLines::kTitleIcon, std::wstring(), 1.0, 0.0});
}

void RewardPopupDialog_cl::_AddItemLine(const RewardPopupEntry& entry) {
    if (entry.kind == kItemEntry) {
        const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(entry.id));
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        // An item without a table row or script is left out of the list, while the other entries
        // are still drawn.
        if (!script) return;
        const std::string icon = UIManager::WideToString(script->iconName.c_str()) + ".png";
        std::wstring line = script->markedText;
        if (entry.extra > 0) line += L" +" + std::to_wstring(entry.extra);
        const std::uint8_t grade = item->grade;
        InvokeRoot("SetList", {line, static_cast<double>(entry.count), icon, UIManager::GetSlotMaskIconPathW(grade),
                               static_cast<double>(grade), static_cast<double>(item->key)});
        return;
    }
    // Every entry that is not an item is read as a helper. Only its name needs the chain from
    // helper to monster to monster script; if that breaks, the line still appears with its icon
    // and a blank name.
    const TB_HELPER* helper = CTableManager::FindHelper(static_cast<std::uint32_t>(entry.id));
    if (!helper) return;
    const TB_MONSTER* monster = CTableManager::FindMonster(helper->key);
    const TB_MONSTER_SCRIPT* name = monster ? CTableManager::FindMonsterScript(monster->scriptId) : nullptr;
    const std::string icon = UIManager::WideToString(helper->iconName.c_str()) + ".png";
    InvokeRoot("SetList", {name ? name->text : std::wstring(), 1.0, icon, std::wstring(), 1.0, 0.0});
}

// ---- Confirm -------------------------------------------------------------------------------

void RewardPopupDialog_cl::ConfirmAndClose() {
    InGamePanel_cl* owner = _Owner();
    if (owner && owner->IsUIMode() && !owner->IsAnyFlaggedDialogVisible()) owner->SetCursorMode(false);
    if (!owner) return;
    // Closes the popup by toggling it, so this must run only while it is open; ConfirmIfOpen and
    // HandleKey check that first.
    owner->Toggle(kWindowIndex, nullptr);
    if (m_nReopenBoxItemID > 0)
        if (InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>()) {
            // The box window keeps the slot record, also while its movie loads.
            InventoryDialog_cl::SlotRef slot;
            // The lookup fills the slot, and && keeps the usability check from seeing an unfilled
            // one. The box window opens only when another item of this id is found and can be
            // used.
            if (inventory->FindSlotRefByItemId(m_nReopenBoxItemID, slot) && inventory->CheckItemUsable(slot, false))
                (void)PackageRandomBoxDialog_cl::OpenOn(slot);
        }
    // Reset whether or not a box was opened, so one request leads to at most one reopening.
    m_nReopenBoxItemID = 0;
}

// The answer tells the caller whether the popup took the confirm; a closed popup answers false and
// changes nothing.
bool RewardPopupDialog_cl::ConfirmIfOpen() {
    if (!IsOpen()) return false;
    ConfirmAndClose();
    return true;
}

bool RewardPopupDialog_cl::HandleKey(int keyCode) {
    if (!IsOpen()) return false;
    if (keyCode == kKeyConfirm) ConfirmAndClose();
    // An open popup claims every key, not just the confirm key, so the caller sees them all as
    // handled.
    return true;
}

// ---- Movie events ----------------------------------------------------------------------------

ScaleformListenerResult_t* RewardPopupDialog_cl::OnClickConfirmbtn(VOnExternalInterfaceCall*) {
    ConfirmAndClose();
    return nullptr;
}

ScaleformListenerResult_t* RewardPopupDialog_cl::OnRewardPopupMousePoint(VOnExternalInterfaceCall* call) {
    if (COptionManager::GetInstance().m_Control.useGamePad != 0) return nullptr;
    // The item's place on the movie: the pad button sits at an offset from it.
    int x = 0;
    int y = 0;
    // Both coordinates are checked before the pad manager is touched, so a bad value leaves the
    // existing button as it was.
    if (!UIArgInRange(call, 0, RewardPopupLines::kMinPadCoordinate, RewardPopupLines::kMaxPadCoordinate, x) ||
        !UIArgInRange(call, 1, RewardPopupLines::kMinPadCoordinate, RewardPopupLines::kMaxPadCoordinate, y))
        return nullptr;
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    // The movie can report a new point at any time; removing the old button first keeps a single
    // one at the latest place.
    pad.RemoveButtons(kPadPanel, 0);
    // The point is the middle of the rectangle: for (500, 300) it starts at (400, 284) and, being
    // 200 by 32, ends at (600, 316).
    pad.AddButton(kPadPanel, 0, 0, x - RewardPopupLines::kPadLeftOffset, y - RewardPopupLines::kPadTopOffset,
                  RewardPopupLines::kPadWidth, RewardPopupLines::kPadHeight);
    pad.SetActivePanel(kPadPanel);
    return nullptr;
}

ScaleformListenerResult_t* RewardPopupDialog_cl::OnOverRewardDialogItem(VOnExternalInterfaceCall* call) {
    const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    if (!row) return nullptr;
    // Marks the hover for any known item, even when no tooltip window is available; an unknown id
    // has already returned and changes no state.
    m_dwState |= eDialogState_SlotHover;
    if (ToolTip_cl* tooltip = GetToolTip()) {
        const TB_ITEM copy = *row;
        tooltip->ShowItemTooltipByData(copy);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return nullptr;
}

ScaleformListenerResult_t* RewardPopupDialog_cl::OnOutRewardDialogItem(VOnExternalInterfaceCall*) {
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    return nullptr;
}
