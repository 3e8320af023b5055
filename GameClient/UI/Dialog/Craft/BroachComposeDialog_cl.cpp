// The brooch compose window: placing, removing and resetting brooches, the
// composition request and its result, opening and closing.
#include "UI/Dialog/Craft/BroachComposeDialog_cl.h"

#include <string>

#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "UI/Dialog/Craft/SocketItemFields.h"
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

QM_REGISTER_INGAME_UI(BroachComposeDialog_cl);

namespace BroachCompose {

constexpr int kSlotKind = 19;
constexpr std::uint32_t kTitleText = 18012, kHintText = 18013, kResultLabel = 18014;
constexpr std::uint32_t kReadyText = 18016, kShortText = 18017, kFullBody = 18018, kFullTitle = 49600;
constexpr std::uint32_t kOrdinaryKitText = 18056, kSecondKitText = 18057;
// Values for the panel's item action mode. An ordinary kit uses 4 throughout; a second-kind kit
// starts at 5 and moves to 6 or 7 with the first brooch placed, depending on that brooch's state.
constexpr int kOrdinaryState = 4, kSecondKitState = 5, kPlainState = 6, kMarkedState = 7;
constexpr const char* kLoopSound = "Broach_Window_Loop";

// One fixed option line of the result: ids below 1000 "name", "name +v" or
// "name v" (with "%" for a percentage), ids of 1000 and more the name as a
// template receiving the value; empty without its row or text.
std::wstring OptionLine(std::uint32_t optionId, std::int32_t value) {
    const TB_OPTION_STRING* row = FindOptionStringRow(optionId);
    const std::wstring name = row ? GetUITextW(row->nameTextId) : std::wstring();
    if (name.empty()) return {};
    // The text itself places the number here, so neither sign nor percent mark is added.
    if (optionId >= 1000) return FormatTextW(name, {std::to_wstring(value).c_str()});
    if (value == 0) return name;
    const bool percent = row->kind == 1;
    // Only the plus is written by hand, as a negative number brings its own minus: 5 with kind 1
    // gives "name +5%", -3 with another kind gives "name -3".
    return name + (value > 0 ? L" +" : L" ") + std::to_wstring(value) + (percent ? L"%" : L"");
}

}  // namespace BroachCompose

std::span<const UICallbackEntry> BroachComposeDialog_cl::CallbackTable() {
    using D = BroachComposeDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBroochComposePopup"),
        UICallback<&D::onClickBroochCompose>("OnClickBroochCompose", ""),
        UICallback<&D::onClickResetBroochCompose>("OnClickResetBroochCompose", ""),
        UICallback<&D::onCloseBroochCompose>("CloseBroochCompose", ""),
    };
    return kTable;
}

// ---- Lookups ---------------------------------------------------------------------------

InventoryDialog_cl* BroachComposeDialog_cl::_Inventory() const {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
}

// Finds the inventory item behind a filled slot by its serial on each call, so no pointer is held
// that a moved or removed item could leave stale. Null when the slot is out of range or empty, or
// when the item is no longer in the inventory.
VUserInterfaceItem* BroachComposeDialog_cl::_Material(int slot) const {
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory || slot < 0 || slot >= kMaterials || m_i64MaterialSerial[slot] == 0) return nullptr;
    VUserInterfaceItem* found = inventory->FindSlotItemBySerial(m_i64MaterialSerial[slot]);
    return found && !found->IsSlotEmpty() ? found : nullptr;
}

const TB_ITEM* BroachComposeDialog_cl::_KitRow() const {
    return m_nOpenerItemId ? CTableManager::FindItem(m_nOpenerItemId) : nullptr;
}

// Depends on m_nOpenerItemId, which is 0 before Open finds the kit and after Close; the answer is
// then false and the kit counts as ordinary.
bool BroachComposeDialog_cl::_SecondKindKit() const {
    const TB_ITEM* row = _KitRow();
    return row && row->serviceKind == 1;
}

void BroachComposeDialog_cl::_SetSlotState(int type) const {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetItemActionMode(type);
}

int BroachComposeDialog_cl::GetMaterialCount() const {
    int count = 0;
    // Counts the window's own widgets, not the inventory items behind them. A brooch that has left
    // the inventory still counts until its slot is released.
    for (const VUserInterfaceItem& slot : m_MaterialSlots) count += slot.IsSlotEmpty() ? 0 : 1;
    return count;
}

// Undoes PlaceMaterial for one slot. The slot number is not checked here, so callers must pass 0
// to kMaterials - 1. An empty slot may be released too.
void BroachComposeDialog_cl::_Release(int slot) {
    // Must come before the serial is zeroed, because _Material finds the item by that serial;
    // otherwise the item would keep its use count and stay marked as used.
    if (VUserInterfaceItem* source = _Material(slot)) source->DecrementUseCount();
    m_i64MaterialSerial[slot] = 0;
    m_MaterialSlots[slot].Clear();
    m_MaterialSlots[slot].Show(false, 0, 0);
}

// ---- Life cycle ---------------------------------------------------------------------

void BroachComposeDialog_cl::Create() {
    InGameWindow_cl::Create();
    for (std::int64_t& serial : m_i64MaterialSerial) serial = 0;
}

void BroachComposeDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    for (std::int64_t& serial : m_i64MaterialSerial) serial = 0;
}

void BroachComposeDialog_cl::Open(void* openData) {
    namespace B = BroachCompose;
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // The fixed texts and the starting look of the movie are sent once; the later openings rely on
    // what Close and RefreshComposeState left.
    if (!(m_dwState & eDialogState_Initialized)) {
        SetToolTip(panel ? panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip) : nullptr);
        InvokeRoot("SetText", {GetUITextW(B::kTitleText), GetUITextW(B::kHintText)});
        InvokeRoot("SetInfoText", {std::wstring()});
        InvokeRoot("SetEnableBG", {false});
        InvokeRoot("SetEnableBroochComposeBtn", {false});
        m_dwState |= eDialogState_Initialized;
    }
    InventoryDialog_cl* inventory = _Inventory();
    const VUserInterfaceItem* kit =
        inventory && m_i64TargetSerial != 0 ? inventory->FindSlotItemBySerial(m_i64TargetSerial) : nullptr;
    // The kit's serial has to be set before this point. Without a kit in the inventory the id is
    // 0, and the ordinary text and slot state below are chosen.
    m_nOpenerItemId = kit && !kit->IsSlotEmpty() ? kit->GetItemId() : 0;
    m_bInputEnabled = true;
    RefreshComposeState();
    InvokeRoot("SetEnableResetBtn", {true});
    if (_SecondKindKit()) {
        _SetSlotState(B::kSecondKitState);
        InvokeRoot("SetComposeInfoString", {GetUITextW(B::kSecondKitText)});
    } else {
        InvokeRoot("SetComposeInfoString", {GetUITextW(B::kOrdinaryKitText)});
        _SetSlotState(B::kOrdinaryState);
    }
    // Marks the kit in the inventory by item id; Close takes the mark back with state 0.
    if (inventory && m_nOpenerItemId != 0) inventory->SetItemSlotState(m_nOpenerItemId, 1);
    // Stopped before it is started, so that opening again does not leave two loops running.
    CUISoundManager::StopSound(B::kLoopSound, 2);
    CUISoundManager::PlayActSound(B::kLoopSound, CUISoundManager::kRestartMode);
}

void BroachComposeDialog_cl::Close() {
    InventoryDialog_cl* inventory = _Inventory();
    // Has to run while the kit's id is still known, since it is zeroed further down.
    if (inventory && m_nOpenerItemId != 0) inventory->SetItemSlotState(m_nOpenerItemId, 0);
    m_bInputEnabled = false;
    // Also needs the kit's id: for a second-kind kit ClearMaterials puts the action mode back to
    // 5.
    ClearMaterials();
    m_i64TargetSerial = 0;
    m_nOpenerItemId = 0;
    InvokeRoot("SetEnableResetBtn", {true});
    m_ResultSlot.Clear();
    m_ResultSlot.Show(false, 0, 0);
    // Comes after ClearMaterials, which may have set mode 5; in the other order the panel would
    // stay in that mode with the window closed.
    _SetSlotState(0);
    RefreshComposeState();
    CUISoundManager::StopSound(BroachCompose::kLoopSound, 2);
    // A request whose answer never came (or came as an error reply) does
    // not block the next visit.
    m_bWaiting = false;
    InGameWindow_cl::Close();
}

// ---- Placing and removing ----------------------------------------------------------

void BroachComposeDialog_cl::PlaceMaterial(int slot, std::int64_t serial) {
    namespace B = BroachCompose;
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory || slot < 0 || slot >= kMaterials) return;
    VUserInterfaceItem* source = inventory->FindSlotItemBySerial(serial);
    if (!source || source->IsSlotEmpty()) return;
    // Each placement uses up one piece of a stack. Of a stack of 3, a use count of 2 still allows
    // one more and 3 refuses; a single item already placed is refused for a second slot.
    if (source->GetUseCount() > 0 && source->GetUseCount() >= source->GetItemData().count) return;
    // An occupied slot is refused, not replaced; OnMoveItemIcon releases it first when a
    // replacement is wanted.
    if (!source->GetItemRow() || !GetRootValue() || !m_MaterialSlots[slot].IsSlotEmpty()) return;
    STItemInfo record;
    // The widget gets only the item id, enough for its picture. The link to the real item is the
    // serial kept beside it.
    record.itemId = static_cast<std::int32_t>(source->GetItemId());
    m_MaterialSlots[slot].Clear();
    m_MaterialSlots[slot].Init(kWindowIndex, slot, 0, record, B::kSlotKind, false);
    m_MaterialSlots[slot].Show(true, 0, 0);
    m_i64MaterialSerial[slot] = serial;
    // Paired with the decrement in _Release; each filled slot holds exactly one use of its item.
    source->IncrementUseCount();
    // Mode 5 means that no brooch has been placed yet with a second-kind kit, so only the first
    // one chooses between 6 and 7. Later ones find another mode and leave it alone.
    if (InGamePanel_cl* panel = GetInGamePanel(); panel && panel->GetItemActionMode() == B::kSecondKitState)
        _SetSlotState(source->GetItemData().state != 0 ? B::kMarkedState : B::kPlainState);
    inventory->RequestSlotRefresh(false);
    RefreshComposeState();
}

void BroachComposeDialog_cl::AddBrooch(std::int64_t serial) {
    int free = -1;
    for (int i = 0; i < kMaterials && free < 0; ++i)
        if (m_MaterialSlots[i].IsSlotEmpty()) free = i;
    // Checked before the input flag, so the message about full slots appears even while placing is
    // blocked.
    if (free < 0) {
        MessageBoxRequest request;
        request.m_sTitle = GetUITextW(BroachCompose::kFullTitle);
        request.m_sBody = GetUITextW(BroachCompose::kFullBody);
        request.m_iBoxId = -1;
        request.m_sButton[0] = GetUITextW(1);
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->OpenMessageBox(request);
        return;
    }
    if (m_bInputEnabled) PlaceMaterial(free, serial);
}

bool BroachComposeDialog_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int slot) {
    if (slot < 0 || slot >= kMaterials || !dragged || dragged->IsSlotEmpty()) return false;
    if (!GetRootValue() || !_Inventory() || !m_bInputEnabled) return false;
    // Released first because PlaceMaterial refuses an occupied slot. It also frees the item's use
    // count, so a single brooch dropped again on its own slot passes the stack check.
    if (!m_MaterialSlots[slot].IsSlotEmpty()) _Release(slot);
    PlaceMaterial(slot, dragged->GetItemData().serial);
    // True means the drop was handled here; PlaceMaterial may still have refused the item.
    return true;
}

bool BroachComposeDialog_cl::OnDoubleClickIcon(int slot) {
    // Counted before the release: a count of 1 means the last brooch is being taken out, and a
    // second-kind kit then returns to mode 5.
    const int count = GetMaterialCount();
    if (count < 1 || slot < 0 || slot >= kMaterials) return false;
    _Release(slot);
    if (count <= 1 && _SecondKindKit()) _SetSlotState(BroachCompose::kSecondKitState);
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(false);
    RefreshComposeState();
    // The pointer may still be over the slot, so its tooltip is removed along with the item.
    OnOutSlot(slot);
    return true;
}

// Releases the slots but leaves the inventory refresh and the button states to the caller.
void BroachComposeDialog_cl::ClearMaterials() {
    for (int i = 0; i < kMaterials; ++i) _Release(i);
    if (_SecondKindKit()) _SetSlotState(BroachCompose::kSecondKitState);
}

void BroachComposeDialog_cl::OnClickResetBroochCompose() {
    if (GetMaterialCount() == 0) return;
    ClearMaterials();
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(false);
    RefreshComposeState();
}

void BroachComposeDialog_cl::RefreshComposeState() {
    const int count = GetMaterialCount();
    // m_bHasMaterial holds what the movie was last told, so the background call goes out only when
    // the window changes between empty and not empty. The button and the hint below are sent every
    // time.
    if ((count > 0) != m_bHasMaterial) {
        m_bHasMaterial = count > 0;
        InvokeRoot("SetEnableBG", {m_bHasMaterial});
    }
    InvokeRoot("SetEnableBroochComposeBtn", {count >= kMaterials});
    InvokeRoot("SetInfoText",
               {GetUITextW(count >= kMaterials ? BroachCompose::kReadyText : BroachCompose::kShortText)});
}

// ---- Composing and the result --------------------------------------------------------

void BroachComposeDialog_cl::OnClickBroochCompose() {
    InventoryDialog_cl* inventory = _Inventory();
    VUserInterfaceItem* kit = inventory && m_i64TargetSerial ? inventory->FindSlotItemBySerial(m_i64TargetSerial) : nullptr;
    // The waiting flag stops a second click from sending the same request again. The kit is looked
    // up afresh, as it may have left the inventory since Open.
    if (m_bWaiting || GetMaterialCount() < kMaterials || !kit || kit->IsSlotEmpty()) return;
    std::vector<STItemPos> positions;
    // The positions are read at the moment of sending, in slot order, so brooches moved within the
    // inventory after placing are still named correctly.
    for (int i = 0; i < kMaterials; ++i)
        if (const VUserInterfaceItem* source = _Material(i))
            positions.push_back({static_cast<std::uint8_t>(source->GetContainerKind()),
                                 static_cast<std::uint16_t>(source->GetOwnerIndex())});
    // The count above looks at widgets only. If one brooch has gone from the inventory, its slot
    // adds no position and nothing is sent.
    if (positions.size() < static_cast<std::size_t>(kMaterials)) return;
    m_bWaiting = true;
    // Placing by AddBrooch or dragging is blocked from here on, so the window does not take
    // further brooches while the request is out.
    m_bInputEnabled = false;
    InvokeRoot("SetEnableResetBtn", {false});
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_BROACH_COMPOSE(
        ItemSlotKey::Of(kit->GetContainerKind(), kit->GetOwnerIndex()), positions);
}

void BroachComposeDialog_cl::ShowComposeResult(std::uint32_t itemId) {
    // An id of 0 changes nothing, not even the buttons.
    if (itemId == 0) return;
    m_uComposed = itemId;
    InvokeRoot("SetEnableResetBtn", {true});
    // Brooches already gone from the inventory are not found, so just their slots are emptied;
    // those still there get their use count back.
    ClearMaterials();
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(false);
    RefreshComposeState();
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    // Without an item row no result is drawn, but the materials have been cleared by now.
    if (!row) return;
    const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(row->scriptId);
    const std::wstring name = script ? script->markedText : std::wstring();
    std::wstring lines;
    for (int i = 0; i < ItemRules::kOptionCount; ++i) {
        // Unused option places hold 0 and are skipped, as are options without text. The line break
        // is added only before a further line, so the list neither starts nor ends with one.
        if (row->optionId[i] == 0) continue;
        const std::wstring line = BroachCompose::OptionLine(row->optionId[i], row->optionValue[i]);
        if (line.empty()) continue;
        if (!lines.empty()) lines += L"\n";
        lines += line;
    }
    // A result still on show is not overwritten; CloseBroochCompose or Close empties the slot.
    if (!m_ResultSlot.IsSlotEmpty()) return;
    STItemInfo record;
    record.itemId = static_cast<std::int32_t>(itemId);
    record.count = 1;
    m_ResultSlot.Init(kWindowIndex, kResultSlot, 0, record, BroachCompose::kSlotKind, false);
    m_ResultSlot.Show(true, 0, 0);
    InvokeRoot("SetResultBroochCompose",
               {GetUITextW(BroachCompose::kResultLabel), name, static_cast<int>(row->grade), lines});
    CUISoundManager::PlayActSound("Broach_Composite", 0);
}

void BroachComposeDialog_cl::CloseBroochCompose() {
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return;
    // While a kit with this item id is still in the inventory, only the result is cleared and the
    // window stays open for another composition. Otherwise the window is toggled shut.
    if (m_nOpenerItemId != 0 && inventory->FindItemById(m_nOpenerItemId)) {
        m_bInputEnabled = true;
        // Placing is allowed again, but the compose button stays off until RefreshComposeState
        // finds all material slots filled.
        InvokeRoot("SetEnableBroochComposeBtn", {false});
        m_ResultSlot.Clear();
        m_ResultSlot.Show(false, 0, 0);
        return;
    }
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

ScaleformListenerResult_t* BroachComposeDialog_cl::onClickBroochCompose(VOnExternalInterfaceCall*) {
    OnClickBroochCompose();
    return nullptr;
}

ScaleformListenerResult_t* BroachComposeDialog_cl::onClickResetBroochCompose(VOnExternalInterfaceCall*) {
    OnClickResetBroochCompose();
    return nullptr;
}

ScaleformListenerResult_t* BroachComposeDialog_cl::onCloseBroochCompose(VOnExternalInterfaceCall*) {
    CloseBroochCompose();
    return nullptr;
}

// ---- Tooltips ---------------------------------------------------------------------

VUserInterfaceItem* BroachComposeDialog_cl::GetSlotItem(int slot) {
    // Covers the material slots only; the result slot gives null here, though OnOverSlot does show
    // its tooltip.
    if (slot < 0 || slot >= kMaterials || GetMaterialCount() == 0 || m_MaterialSlots[slot].IsSlotEmpty()) return nullptr;
    return &m_MaterialSlots[slot];
}

bool BroachComposeDialog_cl::OnOverSlot(int slot) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (slot < 0 || (panel && panel->IsDragging(true))) return false;
    // Any number from kMaterials upwards stands for the result slot.
    const VUserInterfaceItem& widget = slot < kMaterials ? m_MaterialSlots[slot] : m_ResultSlot;
    if (widget.IsSlotEmpty()) return false;
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    if (ToolTip_cl* tooltip = GetToolTip()) {
        const VUserInterfaceItem copy = widget;
        tooltip->ShowItemTooltip(copy, nullptr, nullptr);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return true;
}

// The slot number is ignored, because the window removes whichever tooltip it has shown.
bool BroachComposeDialog_cl::OnOutSlot(int) {
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    return true;
}
