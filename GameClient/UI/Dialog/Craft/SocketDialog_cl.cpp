// The socket window's frame and display: the chosen item, its sockets by
// state, the stone option lines, the empty-socket text with the stone types
// that may not join, opening and closing.
#include "UI/Dialog/Craft/SocketDialog_cl.h"

#include <cstdio>

#include "Manager/CMySocketManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_SOCKET.h"
#include "UI/Dialog/Craft/SocketItemFields.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

// Draws one chosen item and its sockets in the movie, and keeps the per-socket state that the
// placing and fitting actions work from. Items and stones are held by serial, and their store
// slots are looked up again when needed. Opening the window or refreshing it leads to SetItem,
// which releases the earlier display, copies the item into widget 0, counts the stone types and
// then draws the sockets in order. That order matters, because socket counts and option texts are
// read from widget 0 and the empty-socket text from the type counts. Store slots shown here are
// locked, and ClearItem and Close unlock them.
QM_REGISTER_INGAME_UI(SocketDialog_cl);

namespace SocketFrame {

constexpr std::uint32_t kTitleText = 811;
constexpr std::uint32_t kSpecialItemText = 812;
constexpr std::uint32_t kOrdinaryItemText = 48018;
constexpr std::uint32_t kHintText = 48001;
constexpr std::uint32_t kFittedLabel = 48002;
constexpr std::uint32_t kLockedText = 48003;
constexpr std::uint32_t kLockedLabel = 48004;
constexpr std::uint32_t kPendingLabel = 48005;
constexpr std::uint32_t kEmptyText = 48006;
constexpr std::uint32_t kFullText = 48007;
constexpr std::uint32_t kFirstTypeName = 48008;  // 48008-48013: stone types 0-5
constexpr std::uint32_t kCannotJoinText = 48014;
constexpr std::uint32_t kUniqueLine = 48210;
constexpr int kSlotKind = 19;
// The angle brackets are written as entities because the text is markup: a bare one would be read
// as the start of a tag. Text opened with this must be ended with kRedClose.
constexpr const wchar_t* kRedOpen = L"<font color='#FF0000'>&lt;";
constexpr const wchar_t* kRedClose = L"&gt;</font>";

// An unknown item or a missing script row gives an empty name, so callers need no test of their
// own.
std::wstring DisplayName(std::uint32_t itemId) {
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    return script ? script->markedText : std::wstring();
}

int Grade(std::uint32_t itemId) {
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    return row ? row->grade : 0;
}

const TB_ITEM_CLASSIFY* ClassifyOf(std::uint32_t itemId) {
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    return row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
}

// One option line: ids below 1000 "name +v" or "name +v%", ids of 1000 and
// more the name as a template receiving the value.
std::wstring OptionLine(std::uint32_t optionId, std::int32_t value) {
    // A missing row or an empty name gives an empty line, which Append then drops.
    const TB_OPTION_STRING* row = FindOptionStringRow(optionId);
    if (!row) return {};
    const std::wstring name = GetUITextW(row->nameTextId);
    if (name.empty()) return {};
    if (optionId >= 1000) {
        // Kept in a named string because the argument list takes a bare pointer into it, which
        // must stay valid during the call.
        const std::wstring number = std::to_wstring(value);
        return FormatTextW(name, {number.c_str()});
    }
    const bool percent = row->kind == 1;
    // The longest result, a space, the lowest 32-bit value and a percent sign, takes 13 characters
    // and the terminator, so 32 are enough.
    wchar_t buffer[32];
    // A negative number brings its own minus, so the plus stands in the non-negative formats
    // alone. With kind 1, 5 gives " +5%" and -3 gives " -3%"; with another kind, 0 gives " +0".
    std::swprintf(buffer, 32, percent ? (value < 0 ? L" %d%%" : L" +%d%%") : (value < 0 ? L" %d" : L" +%d"), value);
    return name + buffer;
}

// The line break goes in front of a new line and not after it, so the text neither starts nor ends
// with one, and skipped empty lines leave no gap.
void Append(std::wstring& text, const std::wstring& line) {
    if (line.empty()) return;
    if (!text.empty()) text += L"\n";
    text += line;
}

}  // namespace SocketFrame

std::span<const UICallbackEntry> SocketDialog_cl::CallbackTable() {
    using D = SocketDialog_cl;
    // Static, because the returned span points into the table and outlives the call.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadSocket"),
        UICallback<&D::onClickSocketEvent>("onClickSocketEvent", "n"),
        UICallback<&D::onClickSocketBtn>("onClickSocketBtn", "n"),
    };
    return kTable;
}

// ---- Life cycle ---------------------------------------------------------------------

void SocketDialog_cl::_ResetMembers() {
    // In the serial arrays -1 means none, while the chosen item's serial uses 0 for that. Source
    // slots are not unlocked here: once the serials are gone they can't be found again, so the
    // unlocking belongs to ClearItem and Close.
    for (int i = 0; i < kSlots; ++i) {
        m_ItemSlots[i].Clear();
        m_nSourceSerial[i] = -1;
        m_nSocketState[i] = kEmpty;
        m_nPendingStoneSerial[i] = -1;
    }
    for (int t = 0; t < kStoneTypes; ++t) m_nStoneTypeCount[t] = 0, m_bStoneTypeAllowed[t] = 1;
    m_nOrdinaryStoneCount = 0;
    m_bSpecialItem = false;
}

void SocketDialog_cl::Create() {
    InGameWindow_cl::Create();
    // The chosen item stays: the bag's menu chooses it before the movie
    // loads, and the load runs Create.
    _ResetMembers();
    m_nLastEquippedStoneSerial = -1;
}

// Unlike Create, this also forgets the chosen item.
void SocketDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    _ResetMembers();
    m_nSelectedSerial = 0;
}

void SocketDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The panel and the tooltip are fetched on the first opening and kept. BuildStoneOptionText
    // returns nothing while no tooltip is set.
    if (!m_pInGamePanel) {
        m_pInGamePanel = GetInGamePanel();
        if (m_pInGamePanel) SetToolTip(m_pInGamePanel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    }
    if (InventoryDialog_cl* inventory = _Inventory()) {
        // Toggle is called just when the inventory is closed, since it would otherwise close an
        // open one.
        if (!inventory->IsOpen() && m_pInGamePanel) m_pInGamePanel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
        inventory->ChangeTab(0);
    }
    // Must come before the refresh: SetItem sees the same serial there, takes it for the same item
    // and would keep stones placed earlier.
    for (std::int64_t& serial : m_nPendingStoneSerial) serial = -1;
    // Runs before the texts and the action mode are chosen, because SetItem works out
    // m_bSpecialItem, on which both depend.
    RefreshItem();
    InvokeRoot("SetText", {GetUITextW(SocketFrame::kTitleText),
                           GetUITextW(m_bSpecialItem ? SocketFrame::kSpecialItemText : SocketFrame::kOrdinaryItemText),
                           GetUITextW(SocketFrame::kHintText)});
    if (m_nSelectedSerial != 0) SetSlotEffect(0, 0);
    if (m_pInGamePanel) m_pInGamePanel->SetItemActionMode(m_bSpecialItem ? 13 : 14);
}

void SocketDialog_cl::Close() {
    if (m_pInGamePanel) m_pInGamePanel->SetItemActionMode(0);
    // Tested before ClearItem, which empties widget 0 and would make this condition false.
    if (!m_ItemSlots[0].IsSlotEmpty()) InvokeRoot("SetUpText", {false, std::wstring(), 0, 0});
    InvokeRoot("SetMaterialBoxText", {std::wstring(), false});
    InvokeRoot("SetSocketType", {0, 0});
    ClearItem();
    bool released = false;
    InventoryDialog_cl* inventory = _Inventory();
    // ClearItem has unlocked the stones recorded as sources of shown widgets. This pass goes by
    // the pending serials themselves, so it also reaches a placed stone that was never drawn, and
    // it forgets them all.
    for (std::int64_t& serial : m_nPendingStoneSerial) {
        if (serial == -1) continue;
        if (VUserInterfaceItem* slot = inventory ? inventory->FindSlotItemBySerial(serial) : nullptr) {
            slot->SetItemFlag(VUserInterfaceItem::kItemLocked, false);
            released = true;
        }
        serial = -1;
    }
    if (released && inventory) inventory->RequestSlotRefresh(false);
    // With 0 here RefreshItem does nothing until another item is chosen.
    m_nSelectedSerial = 0;
    InGameWindow_cl::Close();
}

// ---- Lookups ----------------------------------------------------------------------

InventoryDialog_cl* SocketDialog_cl::_Inventory() const {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
}

EquipmentDialog_cl* SocketDialog_cl::_Equipment() const {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex) : nullptr;
}

// Both windows must exist, even when the item would be found in the first one searched. An empty
// slot counts as not found, so the search goes on to the other store.
VUserInterfaceItem* SocketDialog_cl::_FindItemSlot(bool equipmentFirst) const {
    InventoryDialog_cl* inventory = _Inventory();
    EquipmentDialog_cl* equipment = _Equipment();
    if (!inventory || !equipment || m_nSelectedSerial == 0) return nullptr;
    VUserInterfaceItem* first = equipmentFirst ? equipment->FindSlotItemBySerial(m_nSelectedSerial)
                                               : inventory->FindSlotItemBySerial(m_nSelectedSerial);
    if (first && !first->IsSlotEmpty()) return first;
    VUserInterfaceItem* second = equipmentFirst ? inventory->FindSlotItemBySerial(m_nSelectedSerial)
                                                : equipment->FindSlotItemBySerial(m_nSelectedSerial);
    return second && !second->IsSlotEmpty() ? second : nullptr;
}

VUserInterfaceItem* SocketDialog_cl::_Source(int slot) const {
    if (slot < 0 || slot >= kSlots || m_nSourceSerial[slot] == -1) return nullptr;
    InventoryDialog_cl* inventory = _Inventory();
    VUserInterfaceItem* found = inventory ? inventory->FindSlotItemBySerial(m_nSourceSerial[slot]) : nullptr;
    // Only entry 0 may lie in the equipment; placed stones are looked for in the inventory alone.
    if (!found && slot == 0)
        if (EquipmentDialog_cl* equipment = _Equipment()) found = equipment->FindSlotItemBySerial(m_nSourceSerial[0]);
    return found && !found->IsSlotEmpty() ? found : nullptr;
}

// Reads the item from widget 0, so SetItem must have filled it first. A socketId of 0 means the
// item has no socket row.
const TB_SOCKET* SocketDialog_cl::_SocketRow() const {
    const TB_ITEM* row = m_ItemSlots[0].GetItemRow();
    const std::uint32_t id = row ? row->socketId : 0;
    return id ? CTableManager::FindSocket(id) : nullptr;
}

int SocketDialog_cl::_OpenSocketCount() const { return SocketItemFields::OpenSockets(m_ItemSlots[0].GetItemData()); }

// All sockets the item can have, opened or not; 0 without a row, which makes _ShowSocket draw each
// socket blank.
int SocketDialog_cl::_SocketCount() const {
    const TB_SOCKET* row = _SocketRow();
    return row ? row->socketCount : 0;
}

// Both stores are refreshed because the item whose lock changed may lie in either.
void SocketDialog_cl::_RefreshStores() const {
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(false);
    if (EquipmentDialog_cl* equipment = _Equipment()) equipment->RefreshSlotModes();
}

// The record must not belong to the widget being filled, because the widget is cleared before the
// record is read.
void SocketDialog_cl::_FillWidget(int slot, const STItemInfo& record) {
    VUserInterfaceItem& widget = m_ItemSlots[slot];
    widget.Clear();
    widget.Init(kWindowIndex, slot, 0, record, SocketFrame::kSlotKind, false);
    widget.Show(true, 0, 0);
}

// ---- Showing an item -------------------------------------------------------------

void SocketDialog_cl::RefreshItem() {
    // Counts calls, including those made while no item is chosen.
    ++m_iRefreshes;
    if (m_nSelectedSerial != 0) SetItem(m_nSelectedSerial);
}

void SocketDialog_cl::SetSlotEffect(int slot, int on) {
    m_iEffectSlot = slot;
    InvokeRoot("SetSlotEffect", {slot, on});
}

void SocketDialog_cl::SetItem(std::int64_t serial) {
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory || !_Equipment()) return;
    // Compared before the member is overwritten in the next line; afterwards the two would always
    // be equal.
    const bool newItem = serial != m_nSelectedSerial;
    // Set before the search, since _FindItemSlot looks for the member and takes no serial.
    m_nSelectedSerial = serial;
    VUserInterfaceItem* source = _FindItemSlot(false);
    if (!source) return;
    const TB_ITEM_CLASSIFY* classify = source->GetClassifyRow();
    m_bSpecialItem = classify && classify->equipSlot == 1;
    // Without a movie root nothing can be drawn, but the serial and the special flag are already
    // stored for a later refresh.
    if (!GetRootValue()) return;
    // Must run while m_nSourceSerial still names the old slots, or their locks would stay on.
    ClearItem();
    // Stones placed for another item are not this item's: their serials go
    // with the old item (ClearItem has released their slots).
    if (newItem)
        for (std::int64_t& pending : m_nPendingStoneSerial) pending = -1;
    _FillWidget(0, source->GetItemData());
    m_nSourceSerial[0] = serial;
    m_nSelectedSerial = serial;
    // The lock comes after ClearItem, which would take it off again when the same item is redrawn,
    // and before the stores are refreshed.
    source->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
    _RefreshStores();

    const STItemInfo& item = source->GetItemData();
    const TB_ITEM* row = source->GetItemRow();
    // The item's tag, when it has one, stands before its name.
    const std::wstring tag = GetItemTitleTextW(item.valueC);
    const std::wstring name = SocketFrame::DisplayName(static_cast<std::uint32_t>(item.itemId));
    InvokeRoot("SetUpText", {true, tag.empty() ? name : tag + L" " + name, static_cast<int>(item.upgrade),
                             row ? row->grade : 0});
    // Both counts come from widget 0 and are right only after _FillWidget above.
    InvokeRoot("SetSocketType", {_OpenSocketCount(), _SocketCount()});
    InvokeRoot("SetMaterialBoxText", {std::wstring(), false});
    // Needed before the sockets are drawn: BuildEmptySocketText reads these counts and flags.
    CountStoneTypes();
    bool pendingFound = false;
    for (int n = 1; n <= kSockets; ++n) _ShowSocket(n, pendingFound);
    // One inventory refresh after the loop covers the locks of all pending stones.
    if (pendingFound) inventory->RequestSlotRefresh(false);
}

// Picks the first case that fits: beyond the item's sockets, fitted, locked, empty, pending. It
// relies on ClearItem having set the state to kEmpty and the source to -1, since the blank and
// empty cases leave both alone.
void SocketDialog_cl::_ShowSocket(int n, bool& pendingFound) {
    std::wstring name, info, label;
    int grade = 0;
    bool shown = false, second = false;
    // Captures by reference, so it sends the values as they stand at the call. Each way out of the
    // method goes through it, so old content in the movie is overwritten even for a blank socket.
    const auto send = [&] {
        InvokeRoot("SetSocketInfo", {n, name, grade, info});
        InvokeRoot("SetSocketBtnState", {n, shown, second, label});
    };
    if (n > _SocketCount()) return send();
    const auto* list = CMySocketManager::GetInstance().FindItemSockets(m_nSelectedSerial);
    // Sockets are numbered from 1 here and from 0 in the records, so socket 1 asks for record 0.
    const STSocketRecord* record = CMySocketManager::FindSocket(list, n - 1);
    const std::int64_t pending = m_nPendingStoneSerial[n];
    // A stone placed over a fitted one is drawn in its place until it becomes the last equipped
    // stone. With pending 500 and last equipped -1 the pending stone shows; once last equipped is
    // 500 too, the record's stone shows.
    const bool replacement = pending != -1 && pending != m_nLastEquippedStoneSerial && record;
    // Both 0 and 0xFFFFFFFF in gem stand for no stone.
    const bool fitted = record && record->gem != 0 && record->gem != 0xFFFFFFFFu;
    if (fitted && !replacement) {
        name = SocketFrame::DisplayName(record->gem);
        grade = SocketFrame::Grade(record->gem);
        std::wstring extra;
        const TB_ITEM_CLASSIFY* classify = SocketFrame::ClassifyOf(record->gem);
        if (classify && classify->subKind == 1 && grade >= 5)
            extra = GetUITextW(SocketFrame::kUniqueLine);
        // A fitted stone is known by its socket record and not by a store slot, so an item record
        // is put together from it for the option text and the widget.
        STItemInfo stone;
        stone.itemId = static_cast<std::int32_t>(record->gem);
        stone.count = 1;
        for (int i = 0; i < STSocketRecord::kOptions; ++i) stone.options[i] = record->options[i];
        info = BuildStoneOptionText(stone);
        if (!info.empty()) {
            info += L"\n" + extra;
        } else {
            second = true;
        }
        label = GetUITextW(SocketFrame::kFittedLabel);
        shown = true;
        // The widget follows the record's own zero-based slot, so slot 2 fills widget 3; a slot
        // outside 0-3 falls back to n. The source serial stays -1, as there is no store slot to
        // unlock.
        _FillWidget(record->slot >= 0 && record->slot < kSockets ? record->slot + 1 : n, stone);
        // At this point pending is either -1 or the stone just equipped, because any other would
        // have counted as a replacement. Both marks are dropped now that the record shows the
        // stone.
        if (pending == m_nLastEquippedStoneSerial) m_nLastEquippedStoneSerial = -1;
        m_nSocketState[n] = kFitted;
        m_nPendingStoneSerial[n] = -1;
        return send();
    }
    // Comes after the fitted case, so a fitted stone is shown whatever the open count says. With 4
    // sockets and 2 open, sockets 3 and 4 end here unless they are fitted.
    if (n > _OpenSocketCount()) {
        info = GetUITextW(SocketFrame::kLockedText);
        label = GetUITextW(SocketFrame::kLockedLabel);
        shown = second = true;
        m_nSocketState[n] = kLocked;
        return send();
    }
    if (pending == -1) {
        info = BuildEmptySocketText();
        return send();
    }
    pendingFound = true;
    InventoryDialog_cl* inventory = _Inventory();
    VUserInterfaceItem* slot = inventory ? inventory->FindSlotItemBySerial(pending) : nullptr;
    // A stone no longer in the inventory leaves the socket drawn blank, in state kEmpty.
    if (!slot || slot->IsSlotEmpty()) return send();
    // Set anew on each redraw, since ClearItem released it just before.
    slot->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
    const std::uint32_t stoneId = slot->GetItemId();
    name = SocketFrame::DisplayName(stoneId);
    grade = SocketFrame::Grade(stoneId);
    const TB_ITEM_CLASSIFY* classify = slot->GetClassifyRow();
    const bool unique = classify && ItemRules::IsUniqueStone(*classify);
    const std::wstring extra = !m_bSpecialItem && unique ? GetUITextW(SocketFrame::kUniqueLine) : std::wstring();
    info = BuildStoneOptionText(slot->GetItemData());
    if (!m_bSpecialItem && !info.empty()) info += L"\n" + extra;
    label = GetUITextW(SocketFrame::kPendingLabel);
    shown = second = true;
    _FillWidget(n, slot->GetItemData());
    // Lets ClearItem find the stone's slot and unlock it.
    m_nSourceSerial[n] = pending;
    m_nSocketState[n] = kPending;
    send();
}

std::wstring SocketDialog_cl::BuildStoneOptionText(const STItemInfo& stone) const {
    if (!GetToolTip()) return {};
    std::wstring text;
    // Depends on the item in widget 0, so the same stone can give different lines on different
    // items.
    const bool selector = SocketItemFields::StoneOptionSelector(m_ItemSlots[0].GetItemData()) > 0;
    if (const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(stone.itemId))) {
        for (int i = 0; i < ItemRules::kOptionCount; ++i) {
            const std::uint32_t id = row->optionId[i];
            if (id == 0 || row->optionKind[i] == 2) continue;
            // With a selector above 0, id 83 is listed and id 88 is left out; otherwise it is the
            // other way round.
            const bool listed = selector ? (id >= 80 && id <= 85) : (id >= 86 && id <= 91);
            if (listed) SocketFrame::Append(text, SocketFrame::OptionLine(id, row->optionValue[i]));
        }
    }
    // The record's own options are listed whatever their range; only id 0, an unused entry, is
    // skipped.
    for (const STItemOption& o : stone.options)
        if (o.optionId != 0)
            SocketFrame::Append(text, SocketFrame::OptionLine(o.optionId, static_cast<std::int32_t>(o.optionValue)));
    return text;
}

std::wstring SocketDialog_cl::BuildEmptySocketText() const {
    std::wstring text = GetUITextW(SocketFrame::kEmptyText);
    // Three ordinary stones are the limit whatever their types, so no type names are listed in
    // this case.
    if (m_nOrdinaryStoneCount >= 3) {
        text += L"\n";
        text += SocketFrame::kRedOpen;
        text += GetUITextW(SocketFrame::kFullText) + GetUITextW(SocketFrame::kCannotJoinText);
        text += SocketFrame::kRedClose;
        return text;
    }
    std::wstring names;
    for (int t = 0; t < kStoneTypes; ++t) {
        if (m_bStoneTypeAllowed[t]) continue;
        if (!names.empty()) names += L"/";
        // The text ids follow the type order: type 2 gives 48010.
        names += GetUITextW(SocketFrame::kFirstTypeName + static_cast<std::uint32_t>(t));
    }
    // Decided by the flags and not by the joined names, which would be empty if the texts were
    // missing.
    bool anyRefused = false;
    for (int t = 0; t < kStoneTypes; ++t) anyRefused |= m_bStoneTypeAllowed[t] == 0;
    if (!anyRefused) return text;
    text += L"\n";
    text += SocketFrame::kRedOpen;
    text += names + L" " + GetUITextW(SocketFrame::kCannotJoinText);
    text += SocketFrame::kRedClose;
    return text;
}

void SocketDialog_cl::CountStoneTypes() {
    for (int t = 0; t < kStoneTypes; ++t) m_nStoneTypeCount[t] = 0, m_bStoneTypeAllowed[t] = 1;
    m_nOrdinaryStoneCount = 0;
    if (m_nSelectedSerial == 0) return;
    const auto* list = CMySocketManager::GetInstance().FindItemSockets(m_nSelectedSerial);
    InventoryDialog_cl* inventory = _Inventory();
    for (int n = 1; n <= kSockets; ++n) {
        std::uint32_t stoneId = 0;
        const STSocketRecord* record = CMySocketManager::FindSocket(list, n - 1);
        // A fitted stone is counted even when another is placed over it; the pending stone counts
        // only on a socket without a fitted one.
        if (record && record->gem != 0 && record->gem != 0xFFFFFFFFu) {
            stoneId = record->gem;
        } else if (m_nPendingStoneSerial[n] != -1 && inventory) {
            if (const VUserInterfaceItem* slot = inventory->FindSlotItemBySerial(m_nPendingStoneSerial[n]))
                stoneId = slot->GetItemId();
        }
        const TB_ITEM_CLASSIFY* classify = stoneId ? SocketFrame::ClassifyOf(stoneId) : nullptr;
        if (!classify || !ItemRules::IsOrdinaryStone(*classify)) continue;
        const int column = classify->kind;
        // Kinds 2-7 map to types 0-5, so kind 4 raises the count of type 2. Other kinds are
        // skipped, which keeps the index inside the array.
        if (column < 2 || column > 7) continue;
        ++m_nStoneTypeCount[column - 2];
        ++m_nOrdinaryStoneCount;
    }
    // One stone of a type refuses its partner type but still lets a second of its own kind join;
    // two refuse the type itself as well. PartnerType is used as an index, so it must return 0-5.
    for (int t = 0; t < kStoneTypes; ++t) {
        if (m_nStoneTypeCount[t] <= 0) continue;
        if (m_nStoneTypeCount[t] >= 2) m_bStoneTypeAllowed[t] = 0;
        m_bStoneTypeAllowed[SocketItemFields::PartnerType(t)] = 0;
    }
}

// Keeps the chosen and the pending serials, so SetItem can clear and then draw the same item with
// its placed stones.
void SocketDialog_cl::ClearItem() {
    for (int i = 0; i < kSlots; ++i) {
        // Must precede the reset of m_nSourceSerial below, by which _Source finds the slot.
        if (VUserInterfaceItem* source = _Source(i)) source->SetItemFlag(VUserInterfaceItem::kItemLocked, false);
        m_ItemSlots[i].Clear();
        m_ItemSlots[i].Show(false, 0, 0);
        m_nSourceSerial[i] = -1;
        m_nSocketState[i] = kEmpty;
    }
    _RefreshStores();
}

// ---- Tooltips ---------------------------------------------------------------------

bool SocketDialog_cl::OnOverSlot(int slot) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (slot < 0 || slot >= kSlots || (panel && panel->IsDragging(true)) || m_ItemSlots[slot].IsSlotEmpty())
        return false;
    m_nSelectedSlot = slot;
    // Set before the tooltip is looked up, so the hover state holds even when there is no tooltip
    // and the result is false.
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return false;
    const VUserInterfaceItem copy = m_ItemSlots[slot];
    tooltip->ShowItemTooltip(copy, nullptr, nullptr);
    m_dwState |= eDialogState_ToolTipShown;
    return true;
}

bool SocketDialog_cl::OnOutSlot(int) {
    // Clears the hover bit alone and leaves the other state bits as they are. The slot number is
    // not needed.
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    return true;
}
