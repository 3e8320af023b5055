// The brooch window's frame: the held costume and brooch slots, the drawing
// of one costume or of the equipped costumes with their set effects, the
// tooltips, opening and closing.
#include "UI/Dialog/Craft/BroachDialog_cl.h"

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CMyBroachManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(BroachDialog_cl);

namespace BroachFrame {

constexpr int kSlotKind = 19;
// These must equal the ids under which the socket actions open their boxes, since Close recognises
// an open question by them.
constexpr int kPlaceBox = 60001;
constexpr int kUnlockBox = 60009;
// Fourteen text ids in the order in which SetText takes them. Open passes the texts one by one, so
// an added id also needs another argument there, and a reordering changes which label gets which
// text.
constexpr std::uint32_t kTexts[] = {63,    18202, 18209, 18210, 2,     53208, 18265,
                                    18266, 18269, 18270, 18267, 18268, 18275, 18276};

}  // namespace BroachFrame

std::span<const UICallbackEntry> BroachDialog_cl::CallbackTable() {
    using D = BroachDialog_cl;
    // Static, because the returned span only points at the table and must stay valid after the
    // call. The last string follows the handler's arguments: onClickLockBroochSlot reads one
    // integer and has one \"n\", handlers that take nothing have an empty string.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBroochPopup"),
        UICallback<&D::onClickLockBroochSlot>("onClickLockBroochSlot", "n"),
        UICallback<&D::onClickBroochExtraction>("onClickBroochExtraction", ""),
        UICallback<&D::onClickPartExtraction>("onClickPartExtraction", "n"),
        UICallback<&D::onOverExtractionItem>("onOverExtractionItem", ""),
        UICallback<&D::onOutExtractionItem>("onOutExtractionItem", ""),
        UICallback<&D::onClickExtractionCash>("onClickExtractionCash", ""),
        UICallback<&D::onClickExtractionZeny>("onClickExtractionZeny", ""),
        UICallback<&D::onOverBroochItem>("onOverBroochItem", "n"),
        UICallback<&D::onOutBroochItem>("onOutBroochItem", ""),
        UICallback<&D::onEquipBroachRightClick>("onEquipBroachRightClick", "n"),
        UICallback<&D::onBroachRightClick>("onBroachRightClick", "n"),
        UICallback<&D::onBroachSimulatorMatchSet>("onBroachSimulatorMatchSet", "nnnn"),
        UICallback<&D::onOverBroachListItem>("onOverBroachListItem", "n"),
        UICallback<&D::onBroachDoubleClick>("onBroachDoubleClick", "n"),
    };
    return kTable;
}

// ---- Life cycle ---------------------------------------------------------------------

void BroachDialog_cl::Create() {
    InGameWindow_cl::Create();
    m_RemoveRequest = RemoveRequest{};
    m_CostumeSerial = 0;
    for (std::int64_t& serial : m_SocketSourceSerial) serial = 0;
}

void BroachDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    // The slots are forgotten without touching their locks.
    m_CostumeSerial = 0;
    for (std::int64_t& serial : m_SocketSourceSerial) serial = 0;
}

void BroachDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // Texts, option lists and the tooltip link are set up on the first opening only; the flag set
    // at the end of the block skips them later. What follows the block runs on every opening.
    if (!(m_dwState & eDialogState_Initialized)) {
        SetToolTip(panel ? panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip) : nullptr);
        std::wstring t[std::size(BroachFrame::kTexts)];
        for (std::size_t i = 0; i < std::size(t); ++i) t[i] = GetUITextW(BroachFrame::kTexts[i]);
        InvokeRoot("SetText", {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11], t[12], t[13]});
        _SetSimulatorTexts();
        SetBroochSetOptionList();
        _SetLabelLists();
        m_dwState |= eDialogState_Initialized;
    }
    m_RightMenuItemId = 0;
    SetBroachAllList();
    RefreshCharacterShadowType();
    if (InventoryDialog_cl* inventory = _Inventory()) {
        // Toggle is called only when the inventory is shut, as it would close an open one. The tab
        // is changed in both cases.
        if (!inventory->IsOpen() && panel) panel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
        inventory->ChangeTab(2);
    }
    if (EquipmentDialog_cl* equipment = _Equipment()) equipment->SetBroochSetEffectDropdownMenu();
}

// Ends everything the window holds: tooltip, extraction popup, an open question, and the locks on
// costumes and brooches. The locks sit on slots of the inventory and equipment windows, so
// skipping the release would leave those items locked after this window is gone.
void BroachDialog_cl::Close() {
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    SetExtractionPopupVisible(false);
    m_RightMenuItemId = 0;
    _Lock(_FindCostume(m_CostumeSerial), false);
    m_CostumeSerial = 0;
    // A question left open could still be answered after the window has let go of its items. The
    // id is compared first so that a box with some other question stays open.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
        const int current = box->GetCurrentBoxId();
        if (current == BroachFrame::kPlaceBox || current == BroachFrame::kUnlockBox) box->CloseCurrentMessageBox();
    }
    _ReleaseHeld(true);
    // With the serial at 0, a Refresh in the single-costume view draws nothing until another
    // costume is shown.
    m_CurrentSerial = 0;
    InGameWindow_cl::Close();
}

// The redraw follows the base class's step, so it works on the state that step leaves behind.
void BroachDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    Refresh();
}

void BroachDialog_cl::SetExtractionPopupVisible(bool visible) {
    m_bExtractionPopup = visible;
    InvokeRoot("SetExtractionPopupVisible", {visible});
}

// ---- Lookups and held slots ---------------------------------------------------------

InventoryDialog_cl* BroachDialog_cl::_Inventory() const {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
}

EquipmentDialog_cl* BroachDialog_cl::_Equipment() const {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex) : nullptr;
}

// Returns null for serial 0, for an unknown serial and for an empty slot, so callers need a single
// test. Serials are kept instead of slot pointers because an item can move or its widget can be
// rebuilt.
VUserInterfaceItem* BroachDialog_cl::_FindInventory(std::int64_t serial) const {
    InventoryDialog_cl* inventory = _Inventory();
    VUserInterfaceItem* slot = inventory && serial != 0 ? inventory->FindSlotItemBySerial(serial) : nullptr;
    return slot && !slot->IsSlotEmpty() ? slot : nullptr;
}

// A costume may lie in the inventory or be worn. The inventory is searched first and the equipment
// only when that finds nothing, so the same serial keeps working after the costume is put on or
// taken off.
VUserInterfaceItem* BroachDialog_cl::_FindCostume(std::int64_t serial) const {
    if (serial == 0) return nullptr;
    if (VUserInterfaceItem* slot = _FindInventory(serial)) return slot;
    EquipmentDialog_cl* equipment = _Equipment();
    VUserInterfaceItem* slot = equipment ? equipment->FindSlotItemBySerial(serial) : nullptr;
    return slot && !slot->IsSlotEmpty() ? slot : nullptr;
}

// Accepts null and does nothing, which lets callers pass a lookup's result straight in even when
// the item is gone.
void BroachDialog_cl::_Lock(VUserInterfaceItem* slot, bool on) {
    if (slot) slot->SetItemFlag(VUserInterfaceItem::kItemLocked, on);
}

void BroachDialog_cl::_RefreshStores() const {
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(false);
    if (EquipmentDialog_cl* equipment = _Equipment()) equipment->RefreshSlotModes();
}

// Lets go of every costume and brooch and empties the socket widgets. Each slot is unlocked before
// its serial is zeroed, since the serial is the only way to find it. Pass false only when the
// caller refreshes the stores itself, as ShowEquippedBroaches does.
void BroachDialog_cl::_ReleaseHeld(bool refreshStores) {
    _Lock(_FindCostume(m_CostumeSerial), false);
    m_CostumeSerial = 0;
    for (int d = 0; d < kSockets; ++d) {
        _Lock(_FindInventory(m_SocketSourceSerial[d]), false);
        m_SocketSourceSerial[d] = 0;
        m_SocketSlots[d].Clear();
        m_SocketSlots[d].Show(false, 0, 0);
        // State 0 is neither open (1) nor locked (2), so drops and unlock clicks on this socket
        // are refused until it is drawn again.
        m_SocketState[d] = 0;
    }
    // The worn costumes are held here, one entry per type. A costume that serves several types
    // appears several times; unlocking it again changes nothing.
    for (std::int64_t& serial : m_TypeSerial) {
        _Lock(_FindCostume(serial), false);
        serial = 0;
    }
    if (refreshStores) _RefreshStores();
}

// ---- Drawing -------------------------------------------------------------------------

void BroachDialog_cl::_FillSocket(int d, const STItemInfo& record, bool stateByte) {
    VUserInterfaceItem& widget = m_SocketSlots[d];
    widget.Clear();
    widget.Init(kWindowIndex, d, 0, record, BroachFrame::kSlotKind, true);
    widget.GetItemData().count = 1;
    widget.GetItemData().state = stateByte ? 1 : 0;
    widget.SetItemFlag(VUserInterfaceItem::kItemFaded, false);
    widget.Show(true, 0, 0);
}

// Draws the sockets, brooches and set effect of one type for one costume. The record may be null,
// in which case the sockets appear without brooches. Marks are only ever switched on here, so the
// caller can add up several costumes in one GroupMarks and send the sum once through _DrawMarks.
void BroachDialog_cl::_DrawGroup(const VUserInterfaceItem& costume, const STItemBroachInfo* record, int type,
                                 GroupMarks& marks) {
    const TypeInfo* info = FindType(type);
    const TB_ITEM* row = costume.GetItemRow();
    if (!info || !row) return;
    const int r = info->displayRow;
    const STItemInfo& item = costume.GetItemData();
    const bool covered = CoversType(*row, type);
    const int count = GetTypeSocketCount(type, &item);
    std::wstring icon, frame;
    if (const TB_ITEM_SCRIPT* script = costume.GetScriptRow()) {
        icon = script->iconName + L".png";
        frame = UIManager::GetSlotMaskIconPathW(row->grade);
    }
    InvokeRoot("SetBroochType", {r, type, covered ? count : 0, covered, icon, frame});
    std::uint32_t parts[kSocketsPerType] = {};
    int grade = 0;
    for (int k = 0; k < kSocketsPerType; ++k) {
        // Sockets are numbered by display row, not by type. With three to a row, display row 2 and
        // column 1 give socket 7; the state digit is still asked for by type and column.
        const int d = r * kSocketsPerType + k;
        const int state = GetSocketStateDigit(type, k, &item);
        m_SocketState[d] = state;
        InvokeRoot("ShowBroochSlot", {r, k, state});
        // 0xFFFFFFFF marks a socket without a brooch. A missing record yields the same value, so
        // both cases take one path.
        const std::uint32_t id = record ? CMyBroachManager::GetSlot(*record, ToServerSocket(d)) : 0xFFFFFFFFu;
        const bool present = record && id != 0xFFFFFFFFu;
        if (state == 1 && present) {
            // Only brooches in open sockets count towards the set. Columns without one stay 0 in
            // the key built below.
            parts[k] = id;
            const TB_ITEM* broochRow = CTableManager::FindItem(id);
            // Each brooch found overwrites the grade, so the last one in the row decides: grades 3
            // and then 4 send 3, because the window counts from 0.
            if (broochRow) grade = broochRow->grade - 1;
            STItemInfo brooch;
            brooch.itemId = static_cast<std::int32_t>(id);
            // A record in a socket has no state of its own to show, so it is derived from the item
            // row: a trade kind other than 0 sets it.
            _FillSocket(d, brooch, broochRow && broochRow->tradeKind != 0);
            marks.placed = true;
            marks.rows[r] = true;
        }
        InvokeRoot("SetBroochSlotEnable", {r, k, present});
    }
    const TB_BROACH_SET* set = FindBroachSet(GetBroachSetKey(type, parts[0], parts[1], parts[2]));
    if (set) {
        marks.set = true;
        InvokeRoot("SetBroochSetType", {r, grade, GetUITextW(set->setNameTextId),
                                        set->iconName + L".png"});
        InvokeRoot("SetBroochSetEffectText", {r, GetUITextW(set->effectTextId)});
    } else {
        // Without a matching set the texts are sent empty, otherwise the row would keep the effect
        // of the costume drawn before.
        InvokeRoot("SetBroochSetType", {r, 0, std::wstring(), std::wstring()});
        InvokeRoot("SetBroochSetEffectText", {r, std::wstring()});
    }
}

void BroachDialog_cl::_DrawMarks(const GroupMarks& marks) {
    InvokeRoot("SetVisibleSetEffectBtn", {marks.set});
    InvokeRoot("SetExtractionBtnEnable",
               {marks.placed, marks.rows[0], marks.rows[1], marks.rows[2], marks.rows[3], marks.rows[4]});
}

void BroachDialog_cl::ShowBroachItem(std::int64_t serial) {
    // Remembered before any check can leave, so that a later Refresh in the single-costume view
    // tries this costume again if it cannot be drawn now.
    m_CurrentSerial = serial;
    if (!_Inventory() || !_Equipment()) return;
    VUserInterfaceItem* costume = _FindCostume(serial);
    if (!costume || !GetRootValue() || !costume->GetItemRow()) return;
    _ReleaseHeld(true);
    // The release refreshed the stores, which may rebuild their slots, so the pointer from before
    // must not be used any further.
    costume = _FindCostume(serial);
    if (!costume) return;
    const STItemBroachInfo* record = CMyBroachManager::GetInstance().FindBroach(serial);
    GroupMarks marks;
    for (int t = 1; t <= kTypes; ++t) {
        _DrawGroup(*costume, record, t, marks);
        // One open socket is enough to tie the type to this costume. Types without one stay at 0,
        // and hovering over their row shows no costume tooltip.
        for (int k = 0; k < kSocketsPerType; ++k)
            if (GetSocketStateDigit(t, k, &costume->GetItemData()) == 1) m_TypeSerial[t - 1] = serial;
    }
    _DrawMarks(marks);
    // Set only after _ReleaseHeld, which zeroes it. The lock that follows keeps the costume
    // reserved until the next release.
    m_CostumeSerial = serial;
    _Lock(costume, true);
    m_CurrentSerial = serial;
    m_ViewMode = 0;
    _RefreshStores();
}

// Shows each type from the worn costume that has sockets for it. m_CostumeSerial stays 0 in this
// view, which is how the socket actions know to take the costume from m_TypeSerial.
void BroachDialog_cl::ShowEquippedBroaches() {
    EquipmentDialog_cl* equipment = _Equipment();
    if (!_Inventory() || !equipment) return;
    _ReleaseHeld(false);
    for (int t = 1; t <= kTypes; ++t) {
        const int r = FindType(t)->displayRow;
        // All rows are blanked first because the loop below draws only the types that a worn
        // costume has sockets for. The sockets appear as locked (2) here while their held state
        // stays 0, so a click on such a row does nothing.
        InvokeRoot("SetBroochType", {r, t, 0, false, std::wstring(), std::wstring()});
        InvokeRoot("SetBroochSetType", {r, 0, std::wstring(), std::wstring()});
        InvokeRoot("SetBroochSetEffectText", {r, std::wstring()});
        for (int k = 0; k < kSocketsPerType; ++k) InvokeRoot("ShowBroochSlot", {r, k, 2});
    }
    _RefreshStores();
    GroupMarks marks;
    const int list = EquipmentDialog_cl::kCostumeList;
    for (int i = 0; i < EquipmentDialog_cl::kListSizes[list]; ++i) {
        const STItemInfo* item = equipment->GetListRecord(list, i);
        if (!item || item->itemId == 0 || item->serial == 0) continue;
        VUserInterfaceItem* slot = equipment->FindSlotItemBySerial(item->serial);
        if (!slot || slot->IsSlotEmpty()) continue;
        if (!slot->GetItemRow()) return;
        const STItemBroachInfo* record = CMyBroachManager::GetInstance().FindBroach(item->serial);
        for (int t = 1; t <= kTypes; ++t) {
            // A costume draws only the types it has sockets for. One with sockets for types 1 and
            // 3 leaves the other rows to the remaining costumes; if two serve the same type, the
            // later one in the list is shown.
            if (GetTypeSocketCount(t, &slot->GetItemData()) <= 0) continue;
            _Lock(slot, true);
            m_TypeSerial[t - 1] = item->serial;
            _DrawGroup(*slot, record, t, marks);
        }
    }
    // With nothing worn the view still becomes this one and its marks go
    // off: the extraction buttons of a costume shown before must not stay
    // enabled, nor a part extraction reach that costume.
    _DrawMarks(marks);
    m_ViewMode = 1;
    _RefreshStores();
}

// Redraws whichever view was shown last, and by doing so drops any brooch placed but not
// confirmed. The counter rises even when there is nothing to draw.
void BroachDialog_cl::Refresh() {
    ++m_iRefreshes;
    if (m_ViewMode == 0 && m_CurrentSerial != 0) {
        ShowBroachItem(m_CurrentSerial);
    } else if (m_ViewMode == 1) {
        ShowEquippedBroaches();
    }
}

void BroachDialog_cl::RefreshCharacterShadowType() {
    const bool me = LocalPlayer::Exists();
    if (!me) return;
    // Class and promotion level are packed into one number: class 4 at promotion level 2 gives 4 +
    // 30 * 2 = 64.
    InvokeRoot("SetCharacterShadowType", {static_cast<std::uint8_t>(LocalPlayer::GetClass()) + 30 * LocalPlayer::GetPromotionLevel()});
}

// ---- Tooltips ---------------------------------------------------------------------

bool BroachDialog_cl::OnOverSlot(int d) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!InRange(d) || (panel && panel->IsDragging(true)) || m_SocketSlots[d].IsSlotEmpty()) return false;
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    if (ToolTip_cl* tooltip = GetToolTip()) {
        const VUserInterfaceItem copy = m_SocketSlots[d];
        tooltip->ShowItemTooltip(copy, nullptr, nullptr);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return true;
}

// The slot number is ignored, since there is only one tooltip to remove; onOutExtractionItem
// therefore passes a plain 0.
bool BroachDialog_cl::OnOutSlot(int) {
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    return true;
}

ScaleformListenerResult_t* BroachDialog_cl::onOverBroochItem(VOnExternalInterfaceCall* call) {
    // The window reports a display row, which has to be turned into a type before m_TypeSerial can
    // be read. Type 0 means no such row and leads to no tooltip.
    const int type = GetRowType(UIArgInt(call, 0));
    const std::int64_t serial = type ? m_TypeSerial[type - 1] : 0;
    VUserInterfaceItem* costume = serial > 0 && _Inventory() && _Equipment() ? _FindCostume(serial) : nullptr;
    ToolTip_cl* tooltip = GetToolTip();
    if (!costume || !tooltip) return nullptr;
    const VUserInterfaceItem copy = *costume;
    tooltip->ShowItemTooltip(copy, nullptr, nullptr);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* BroachDialog_cl::onOutBroochItem(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* BroachDialog_cl::onOutExtractionItem(VOnExternalInterfaceCall*) {
    OnOutSlot(0);
    return nullptr;
}

// ===== option value block =====
std::wstring BroachDialog_cl::FormatOptionValue(std::int32_t value, bool percent) {
    std::wstring text = std::to_wstring(value);
    if (percent) text += L'%';
    return value > 0 ? text : L"<font color='#FF0000'>" + text + L"</font>";
}
// ===== end of option value block =====
