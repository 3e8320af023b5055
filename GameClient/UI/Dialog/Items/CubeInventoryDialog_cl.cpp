// The cube inventory window: its page of 48 slots, the expansion rows and
// their purchase, the drops on the bag and on the six room surfaces, the
// discard and the two context menus.
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/InventoryRecords.h"
#include "Scene/SceneManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "Table/Rows/TB_INVEN_SLOT_EXTEND.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

// Keeps the cube bag's item records, the slot widgets shown for them and the items placed on the
// room surfaces. The records live in the bag of kCubeType and m_SlotWidgets caches a widget per
// slot, so a record change must also drop its widget. Add, remove and move calls change the
// records and redraw, while drops, discards and purchases send requests and leave the records as
// they are. Slot indices from the movie count within the page, those of the bag run across all
// pages, and the surfaces have their own index range, which the icon handlers test first.
QM_REGISTER_INGAME_UI(CubeInventoryDialog_cl);

namespace {


constexpr int kCubeExtendGroup = 3;  // the fourth cost group of tb_Inven_Slot_Extend
constexpr int kCubeLineUpBox = 331;
constexpr int kCubeLevelBox = 328;
constexpr int kCubeItemCostBox = 327;
constexpr int kCubeNoCostItemBox = 329;
constexpr int kCubeDiscardBox = 51;
constexpr int kCubeNoDiscardLine = 52028;
constexpr std::uint8_t kCubeNoDiscardKind = 27;
constexpr int kCubeMenuType = 1;
constexpr std::uint32_t kCubePlaceText = 29010;
constexpr std::uint32_t kCubeDiscardText = 407;
constexpr std::uint32_t kCubeTakeOutText = 29024;

CQMSocket& CubeSocket() { return CPacketParser::GetInstance().GetSocket(); }

// Without a message box nothing is shown and the callback never runs, so a request waiting for an
// answer is not sent. Callers pass text1 from a local string, so the pointer is good only until
// they return.
void CubeShowBox(int id, MessageBoxCallback callback, const wchar_t* text1 = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(callback), text1);
}

// A text of the UI string table cut to the menu's 79 characters.
std::wstring CubeMenuText(std::uint32_t id) {
    // An id without a row gives an empty menu text, not an error.
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    std::wstring text = row ? row->text : std::wstring();
    if (text.size() > CubeInventoryDialog_cl::kMenuTextLength - 1) text.resize(CubeInventoryDialog_cl::kMenuTextLength - 1);
    return text;
}

std::wstring CubeItemName(const VUserInterfaceItem& slot) {
    return slot.GetScriptRow() ? slot.GetScriptRow()->markedText : std::wstring();
}

// "<icon>.png" of an item's script row; empty without the rows.
std::string CubeIconOfItem(std::uint32_t itemId) {
    // Goes from item to script row to icon name; a gap at any step, or item id 0, ends in an empty
    // string.
    const TB_ITEM* item = itemId ? CTableManager::FindItem(itemId) : nullptr;
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    return script ? TextConvert::WideToUtf8(script->iconName) + ".png" : std::string();
}

// The position must be the one in the whole bag, not the one on the page, and is narrowed to 16
// bits for the record.
STItemPlace CubePlace(int bag, std::uint32_t itemId, int position) {
    STItemPlace place;
    place.invenType = static_cast<std::uint8_t>(bag);
    place.itemId = itemId;
    place.slotPos = static_cast<std::uint16_t>(position);
    return place;
}

void CubeSendBreak(int index, std::int64_t serial, int count) {
    // Made unsigned before the split so that the shift brings in zeros. The low half is sent
    // first: 0x0000000500000007 goes out as 7, then 5.
    const auto value = static_cast<std::uint64_t>(serial);
    (void)CubeSocket().send_eSUB_CMD_ITEM_BREAK(static_cast<std::uint8_t>(CubeInventoryDialog_cl::kCubeType),
                                                static_cast<std::uint16_t>(index), static_cast<std::uint32_t>(value),
                                                static_cast<std::uint32_t>(value >> 32),
                                                static_cast<std::uint32_t>(count));
}

// The request carries just the serial, low half first as in CubeSendBreak; no target slot in the
// bag is named.
void CubeSendSurfaceDelete(std::int64_t serial) {
    const auto value = static_cast<std::uint64_t>(serial);
    (void)CubeSocket().send_eSUB_CMD_MYROOM_ITEM_DEL(static_cast<std::uint32_t>(value),
                                                     static_cast<std::uint32_t>(value >> 32));
}

}  // namespace

std::span<const UICallbackEntry> CubeInventoryDialog_cl::CallbackTable() {
    using D = CubeInventoryDialog_cl;
    // Static, so the returned span stays valid after the call. The names are the link to the movie
    // and have to match its calls exactly.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadMyroomInven"),
        UICallback<&D::MyroomInvenRangeClick>("MyroomInvenRangeClick", "*"),
        UICallback<&D::MyroomInvenChangePage>("MyroomInvenChangePage", "n*"),
        UICallback<&D::onClickMyroomSlotExpand>("onClickMyroomSlotExpand", "*"),
        UICallback<&D::EndCubeSlotExpandOpen>("EndCubeSlotExpandOpen", "*"),
    };
    return kTable;
}

CubeInventoryDialog_cl::CubeInventoryDialog_cl() = default;
CubeInventoryDialog_cl::~CubeInventoryDialog_cl() = default;

// ===== Slots ==============================================================

bool CubeInventoryDialog_cl::AddItem(int bag, int index, const STItemInfo& item) {
    // The record goes into the cube's bag whatever bag number was passed. A position the bag does
    // not have is logged and refused.
    ItemBag* store = GetBag(kCubeType);
    if (!store->Has(index)) {
        CDebugLog::ShowLog(1, "CubeInven AddItem - Invalid Slot Pos %d / %d", index, store->GetSlotCount());
        return false;
    }
    if (!store->Put(index, item)) return false;
    // Drops the widget cached for the former record, so the lookup below does not return one that
    // still describes the old item.
    m_SlotWidgets.erase({kCubeType, index});
    (void)bag;
    // The flag is set before RefreshSlot draws the slot. It lasts until the next RefreshSlots,
    // which clears it on all slots.
    if (VUserInterfaceItem* slot = Base::GetBagSlotItem(kCubeType, index))
        slot->SetItemFlag(VUserInterfaceItem::kItemNew, true);
    RefreshSlot(index);
    return true;
}

VUserInterfaceItem* CubeInventoryDialog_cl::GetItem(int index) {
    // The index counts across the whole bag; GetSlotOnPage is the counterpart for an index on the
    // current page.
    if (index < 0 || index >= GetSlotCount()) {
        CDebugLog::ShowLog(1, "CubeInven GetItem - Invalid Slot Pos %d / %d", index, GetSlotCount());
        return nullptr;
    }
    return Base::GetBagSlotItem(kCubeType, index);
}

void CubeInventoryDialog_cl::RemoveItem(int index) {
    STItemInfo* record = FindSlot(kCubeType, index);
    if (!record || ItemBag::IsEmpty(*record)) return;
    const auto widget = m_SlotWidgets.find({kCubeType, index});
    if (widget != m_SlotWidgets.end()) {
        // The icon is hidden through its widget, so this must happen before the widget is erased.
        // A slot on another page has no icon to hide.
        if (_IsOnPage(index) && widget->second.IsSlotShown()) widget->second.Show(false, 0, 0);
        m_SlotWidgets.erase(widget);
    }
    GetBag(kCubeType)->Clear(index);
}

void CubeInventoryDialog_cl::RemoveItemAndTooltip(int index) {
    const STItemInfo* record = FindSlot(kCubeType, index);
    ToolTip_cl* tooltip = GetToolTip();
    // The serial is compared before RemoveItem, which clears the record it is read from. A tooltip
    // showing some other item stays open.
    if (record && !ItemBag::IsEmpty(*record) && tooltip && (m_dwState & eDialogState_ToolTipShown) &&
        tooltip->GetShownItemSerial() == static_cast<std::uint64_t>(record->serial))
        RemoveShownTooltip();
    RemoveItem(index);
}

// Removing first hides the old icon and drops its widget. The item must not be a reference to the
// record at index itself, since that is cleared before AddItem reads it.
void CubeInventoryDialog_cl::ApplyItemMoveToSlot(int bag, int index, const STItemInfo& item) {
    RemoveItem(index);
    AddItem(bag, index, item);
}

// Does this window's half of a move. Swapping A in cube slot 5 with B elsewhere hands A out
// through moved, empties slot 5 and copies B into it; the other place is left unchanged for the
// caller to fill.
void CubeInventoryDialog_cl::ApplyItemMove(int bag, int index, std::uint32_t leftItemId, int otherBag,
                                           int otherIndex, std::uint32_t ignored, STItemInfo& moved) {
    (void)ignored;
    const STItemInfo* record = FindSlot(kCubeType, index);
    if (!record) return;
    // Copied out before RemoveItem clears the record. If the slot was empty, moved keeps what the
    // caller had in it.
    if (!ItemBag::IsEmpty(*record)) moved = *record;
    RemoveItem(index);
    if (leftItemId == static_cast<std::uint32_t>(STItemInfo::kNoItem)) return;
    const STItemInfo* other = ItemStoreLookup::FindRecord(otherBag, otherIndex);
    if (other && !ItemBag::IsEmpty(*other)) {
        // A copy, because the other place may lie in the same bag that AddItem is about to write
        // to.
        const STItemInfo copy = *other;
        AddItem(bag, index, copy);
    }
}

// Hides the icons but keeps the widgets; callers that drop the widgets must call this first, as
// the icons are hidden through them.
void CubeInventoryDialog_cl::_HideAllIcons() {
    for (auto& [key, widget] : m_SlotWidgets)
        if (widget.IsSlotShown()) widget.Show(false, 0, 0);
}

void CubeInventoryDialog_cl::ClearItems() {
    if (IsOpen()) _HideAllIcons();
    m_SlotWidgets.clear();
    GetBag(kCubeType)->ClearAll();
}

// Here n counts from 1: with slots 1 and 4 free, n = 1 gives 1 and n = 2 gives 4. The result is -1
// when n is below 1 or fewer than n slots are free.
int CubeInventoryDialog_cl::FindNthFreeSlot(int n) const {
    const ItemBag* bag = GetBag(kCubeType);
    if (n < 1) return -1;
    int seen = 0;
    for (int slot = 0; slot < bag->GetSlotCount(); ++slot)
        if (ItemBag::IsEmpty(*bag->Find(slot)) && ++seen == n) return slot;
    return -1;
}

void CubeInventoryDialog_cl::UpdateSlotStates() {
    if (!IsOpen()) return;
    InGamePanel_cl* panel = GetInGamePanel();
    // Without the panel the mode is 0. The loop covers all pages, so slots not on view are up to
    // date when their page is opened.
    const int mode = panel ? panel->GetItemActionMode() : 0;
    for (int index = 0; index < GetSlotCount(); ++index) {
        const STItemInfo* record = FindSlot(kCubeType, index);
        if (!record || ItemBag::IsEmpty(*record)) continue;
        VUserInterfaceItem* slot = Base::GetBagSlotItem(kCubeType, index);
        if (slot && slot->GetItemRow()) slot->UpdateSlotState(mode, 0, 0);
    }
}

VUserInterfaceItem* CubeInventoryDialog_cl::GetSlotOnPage(int index) {
    if (IsEquipSlot(index) || index < 0) return nullptr;
    // Page 1 with index 5 is bag position 48 + 5 = 53.
    return Base::GetBagSlotItem(kCubeType, m_iPage * kSlotsPerPage + index);
}

VUserInterfaceItem* CubeInventoryDialog_cl::FindSlotByItemID(std::uint32_t itemId) {
    const std::vector<STItemInfo>& slots = GetBag(kCubeType)->GetSlots();
    // Searches from slot 0 upwards and returns the first stack; further stacks of the same item
    // are not considered.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!ItemBag::IsEmpty(slots[i]) && static_cast<std::uint32_t>(slots[i].itemId) == itemId)
            return Base::GetBagSlotItem(kCubeType, static_cast<int>(i));
    return nullptr;
}

// Relies on the serials stored by RefreshPlacedItems, where 0 means a free surface. All surfaces
// share one m_pCubeEquip object, so the returned pointer describes another surface after the next
// successful call with a different index.
VUserInterfaceCubeEquip* CubeInventoryDialog_cl::GetCubeEquipSlot(int index) {
    if (!IsEquipSlot(index)) return nullptr;
    IFurnitureLayer* layer = GetActiveFurnitureLayer();
    if (!layer) return nullptr;
    const std::int64_t serial = m_aPlacedSerials[static_cast<std::size_t>(index - kFirstEquipSlot)];
    CBatchObject* object = serial > 0 ? layer->FindBatchObject(serial) : nullptr;
    if (!object) return nullptr;
    if (!m_pCubeEquip) m_pCubeEquip = std::make_unique<VUserInterfaceCubeEquip>();
    m_pCubeEquip->Init(kWindowIndex, index, object->m_dwSerialLow, object->m_dwSerialHigh, object->m_dwItemId);
    return m_pCubeEquip.get();
}

// ===== Window =============================================================

void CubeInventoryDialog_cl::Create() {
    Base::Create();
    SetRootValueName("CubeInventory");
}

void CubeInventoryDialog_cl::Destroy() {
    Base::Destroy();
    m_SlotWidgets.clear();
    GetBag(kCubeType)->ClearAll();
    // The current row count is passed back in after the records are cleared: the items go, the
    // open rows stay.
    GetBag(kCubeType)->SetOpenSlots(GetOpenRows(), 0, false);
    m_pCubeEquip.reset();
}

void CubeInventoryDialog_cl::ResetSlots() {
    // Must run before the widgets are cleared, or their icons would remain on the page with
    // nothing left to hide them.
    _HideAllIcons();
    m_SlotWidgets.clear();
    GetBag(kCubeType)->ClearAll();
    GetBag(kCubeType)->SetOpenSlots(GetOpenRows(), 0, false);
    m_iPage = 0;
    // The movie counts pages from 1 and m_iPage from 0, so both name the first page.
    InvokeRoot("SetSelectedPage", {1});
}

void CubeInventoryDialog_cl::Open(void* openData) {
    Base::Open(openData);
    if (!(GetState() & eDialogState_Initialized)) {
        // The bit makes the setup below run once, and it must be set before RefreshSlots, which
        // returns at once without it.
        SetState(GetState() | eDialogState_Initialized);
        if (InGamePanel_cl* panel = GetInGamePanel())
            SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        InvokeRoot("SetText", {GetUITextW(29020), GetUITextW(29065)});
        // A negative value means no choice has been stored; otherwise the stored choice is applied
        // now.
        if (m_iCloseBtnShown >= 0) SetVisibleCloseBtn(m_iCloseBtnShown != 0);
        if (m_iEquipWindowShown >= 0) SetVisibleCubeEquipWindow(m_iEquipWindowShown != 0);
    }
    RefreshSlots();
    RefreshExpandInfo();
    m_byDeleteFromMenu = 0;
}

void CubeInventoryDialog_cl::Close() {
    Base::Close();
    // The page goes back to the first one, so the next opening starts there.
    m_iPage = 0;
    InvokeRoot("SetSelectedPage", {1});
}

bool CubeInventoryDialog_cl::OnEscKey() {
    InGamePanel_cl* panel = GetInGamePanel();
    // While furniture is being arranged, or with the window closed, the key is reported as not
    // handled and the window stays as it is.
    if (!IsOpen() || CMyRoomMgr::GetInstance().IsArrangeMode() || !panel) return false;
    panel->Toggle(kWindowIndex, nullptr);
    return true;
}

void CubeInventoryDialog_cl::RefreshSlot(int index) {
    if (!IsOpen()) return;
    VUserInterfaceItem* slot = Base::GetBagSlotItem(kCubeType, index);
    if (!slot) return;
    // Only a slot on the current page is drawn, but the states of all filled slots are brought up
    // to date either way.
    if (_IsOnPage(index)) slot->Show(true, 0, 0);
    UpdateSlotStates();
}

void CubeInventoryDialog_cl::RefreshSlots() {
    if (!(GetState() & eDialogState_Initialized)) return;
    // Covers all pages, not just the current one: after a page change the icons still shown belong
    // to the former page. The cool-down display is reset and the new-item mark is removed as well.
    for (int index = 0; index < GetSlotCount(); ++index) {
        VUserInterfaceItem* slot = Base::GetBagSlotItem(kCubeType, index);
        if (!slot) continue;
        slot->SlotCoolReset();
        if (slot->IsSlotShown()) slot->Show(false, 0, 0);
        slot->SetItemFlag(VUserInterfaceItem::kItemNew, false);
    }
    const CItemCoolTimeManager& cool = CItemCoolTimeManager::GetInstance();
    const int first = m_iPage * kSlotsPerPage;
    // Stops at the slot count as well as at the page's end, so a page reaching past the open slots
    // is only partly drawn.
    for (int index = first; index < first + kSlotsPerPage && index < GetSlotCount(); ++index) {
        VUserInterfaceItem* slot = Base::GetBagSlotItem(kCubeType, index);
        if (!slot) continue;
        slot->Show(true, 0, 0);
        if (!slot->GetItemRow()) continue;
        const std::uint16_t group = slot->GetItemRow()->coolDownGroup;
        const std::int64_t remain = cool.GetCoolTimeRemain(group);
        const std::int64_t total = cool.GetCoolTimeTotal(group);
        if (remain > 0 && static_cast<float>(total) > 0.0f)
            (void)slot->SlotCoolStart(static_cast<float>(total), static_cast<float>(total - remain * 1000), false);
    }
    UpdateSlotStates();
}

void CubeInventoryDialog_cl::RefreshExpandInfo() {
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    std::wstring texts[kRowsPerPage];
    std::string icons[kRowsPerPage];
    bool enabled[kRowsPerPage] = {};
    // The four keys of a page fill places 3 down to 0. On the first page this is -3, so just key 0
    // is in range and lands at place 3; places 0 to 2 have no cost and stay empty.
    const int lowest = kRowsPerPage * m_iPage - 3;
    for (int key = kRowsPerPage * m_iPage; key >= std::max(lowest, 0); --key) {
        const int row = key - lowest;
        const TB_INVEN_SLOT_EXTEND* extend = CTableManager::FindInvenSlotExtend(static_cast<std::uint8_t>(key));
        if (!extend || row < 0 || row >= kRowsPerPage) continue;
        const QmSlotExtendCost cost = QmSlotExtendCostOf(*extend, kCubeExtendGroup);
        // A required level below 2 is no restriction worth showing, so the text stays empty.
        if (cost.level >= 2) texts[row] = FormatUITextNumberW(339, cost.level);
        enabled[row] = LocalPlayer::GetLevel() >= cost.level;
        if (cost.kind == kSlotExtendItemCost) icons[row] = CubeIconOfItem(cost.value);
    }
    InvokeRoot("SetSlotExpand", {GetLockedRowsOnPage(), true});
    // The movie takes the places in falling order, 3 first; the icon and colour calls below must
    // keep the same order so that they match.
    InvokeRoot("SetSlotExpandText", {texts[3], texts[2], texts[1], texts[0]});
    InvokeRoot("SetSlotExpandIcon", {icons[3], icons[2], icons[1], icons[0]});
    InvokeRoot("SetSlotExpandColorEnabled", {enabled[3], enabled[2], enabled[1], enabled[0]});
}

void CubeInventoryDialog_cl::SetSlotExpandOpen(int type) {
    // Other bag types are ignored. The costs are not redrawn here; EndCubeSlotExpandOpen does
    // that.
    if (type != kCubeType) return;
    InvokeRoot("SetSlotExpandOpen", {GetLockedRowsOnPage()});
}

// Looks up the object on each surface by its kind and stores its serial for GetCubeEquipSlot and
// the removal. Without an active layer the former serials and icons stay.
void CubeInventoryDialog_cl::RefreshPlacedItems() {
    IFurnitureLayer* layer = GetActiveFurnitureLayer();
    if (!layer) return;
    for (int i = 0; i < kEquipSlots; ++i) {
        const CBatchObject* placed = layer->FindObjectByKind(kEquipKinds[i], nullptr);
        m_aPlacedSerials[static_cast<std::size_t>(i)] = placed ? placed->GetSerial() : 0;
        const std::uint32_t itemId = placed ? placed->m_dwItemId : 0;
        const TB_ITEM* row = itemId ? CTableManager::FindItem(itemId) : nullptr;
        const std::string icon = CubeIconOfItem(itemId);
        const std::wstring mask =
            row && !icon.empty() ? UIManager::GetSlotMaskIconPathW(row->grade) : std::wstring();
        // Called for a free surface too, with empty strings, so that the icon of an item taken
        // away disappears.
        InvokeRoot("SetCubeEquipIcon", {i, icon, mask});
    }
}

// ===== Icons ==============================================================

bool CubeInventoryDialog_cl::OnMoveCubeEquipIcon(VUserInterfaceCubeEquip* dragged, int index) {
    (void)index;
    // Dropping a surface item on the bag asks for its removal from the room. The slot it was
    // dropped on is not part of the request, and the call returns true even when nothing is sent.
    if (dragged && dragged->GetFurnitureRow() && SceneManager::GetInstance().GetScene("PlayScene"))
        CubeSendSurfaceDelete(dragged->GetSerial());
    return true;
}

void CubeInventoryDialog_cl::PlaceOnCubeEquip(int index, std::int64_t serial, std::uint32_t itemId) {
    (void)index;
    // Sends nothing itself: the furniture layer takes over with the item's serial and id. Without
    // a layer the drop has no effect.
    if (IFurnitureLayer* layer = GetActiveFurnitureLayer()) layer->StartPlacement(serial, itemId, 0);
}

void CubeInventoryDialog_cl::RemoveCubeEquip(int index) {
    const std::int64_t serial = GetPlacedSerial(index - kFirstEquipSlot);
    // A serial of 0 marks a free surface, for which no request goes out.
    if (IsEquipSlot(index) && serial > 0) CubeSendSurfaceDelete(serial);
}

bool CubeInventoryDialog_cl::OnMoveItemIcon(VUserInterfaceItem* source, int index) {
    if (!source) return true;
    const std::uint32_t itemId = source->GetItemId();
    if (IsEquipSlot(index)) {
        PlaceOnCubeEquip(index, source->GetItemData().serial, itemId);
        return true;
    }
    // The drop index counts on the page, while the request and the record lookup need the position
    // in the whole bag.
    const int position = m_iPage * kSlotsPerPage + index;
    STItemMoveInfo move;
    move.from = CubePlace(source->GetContainerKind(), itemId, source->GetOwnerIndex());
    move.to = CubePlace(kCubeType, itemId, position);
    const STItemInfo* target = FindSlot(kCubeType, position);
    if (target && !ItemBag::IsEmpty(*target) && static_cast<std::uint32_t>(target->itemId) == itemId) {
        const int maximum = source->GetItemRow() ? source->GetItemRow()->stackLimit : 1;
        // A combine needs a stackable item and a target that is not full. Otherwise, or when the
        // item row is missing and the limit counts as 1, the drop goes on as a plain move.
        if (maximum >= 2 && target->count != maximum) {
            STItemCombineInfo combine;
            combine.from = move.from;
            combine.to = move.to;
            const int sum = source->GetCount() + target->count;
            // Sends no more than fits: with a limit of 99 and 80 in the target, a source of 30
            // sends 19 and a source of 10 sends all 10.
            combine.count = static_cast<std::uint16_t>(sum < maximum ? source->GetCount() : maximum - target->count);
            (void)CubeSocket().send_eSUB_CMD_ITEM_COMBINE(combine);
            return true;
        }
    }
    (void)CubeSocket().send_eSUB_CMD_ITEM_MOVE(move);
    FollowMovedItem(kCubeType, position);  // a shown tooltip follows the item to its new place
    return true;
}

// Asks first and sends from the answer. The callback holds this, so the window object must still
// exist when a button is pressed.
void CubeInventoryDialog_cl::_DiscardAsk(int index) {
    VUserInterfaceItem* slot = Base::GetBagSlotItem(kCubeType, index);
    if (!slot) return;
    const std::wstring name = CubeItemName(*slot);
    const std::int64_t serial = slot->GetItemData().serial;
    // The answer finds the slot again by its index and serial: a resize or a
    // server update may have changed it meanwhile.
    CubeShowBox(
        kCubeDiscardBox,
        [this, index, serial](int button) {
            if (button == 1) {
                if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->CloseCurrentMessageBox();
                return;
            }
            if (button != 0) return;
            const STItemInfo* record = FindSlot(kCubeType, index);
            if (!record || ItemBag::IsEmpty(*record) || record->serial != serial) return;
            // The count is read at the time of the answer: a stack that grew from 5 to 8 while the
            // box was open is discarded as 8.
            CubeSendBreak(index, serial, record->count);
        },
        name.c_str());
}

bool CubeInventoryDialog_cl::OnDeleteIcon(int index, int absolute) {
    if (IsEquipSlot(index)) {
        RemoveCubeEquip(index);
        return false;
    }
    // A non-zero absolute means index is already a bag position, as passed by OnRightMenuClick;
    // with 0 it counts on the current page.
    const int position = absolute ? index : m_iPage * kSlotsPerPage + index;
    VUserInterfaceItem* slot = position >= 0 ? Base::GetBagSlotItem(kCubeType, position) : nullptr;
    if (!slot) return false;
    // Items of this kind cannot be discarded; a chat line says so and no question is asked.
    if (slot->GetClassifyRow() && slot->GetClassifyRow()->itemKind == kCubeNoDiscardKind) {
        InGamePanel_cl* panel = GetInGamePanel();
        if (auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr)
            chat->AddSystemMessage(kCubeNoDiscardLine);
        return false;
    }
    CMyRoomMgr& room = CMyRoomMgr::GetInstance();
    // In arrange mode a dragged-out item starts its placement in the room instead of a discard.
    // The menu's discard sets m_byDeleteFromMenu to get past this branch.
    if (room.IsArrangeMode() && m_byDeleteFromMenu != 1) {
        const std::int64_t serial = slot->GetItemData().serial;
        const std::uint32_t itemId = slot->GetItemId();
        room.SetMode(true);
        if (IFurnitureLayer* layer = GetActiveFurnitureLayer()) layer->StartPlacement(serial, itemId, 0);
        return false;
    }
    _DiscardAsk(position);
    return false;
}

// Opens the menu for a surface or a bag slot. The numbers in the entries, 0 and 1, are the choices
// OnRightMenuClick tests, so the two must agree.
bool CubeInventoryDialog_cl::OnRClickIcon(int index) {
    std::vector<RightMenuEntry> entries;
    if (IsEquipSlot(index)) {
        if (!GetCubeEquipSlot(index)) return false;
        entries.push_back({CubeMenuText(kCubeTakeOutText), 0, true});
    } else {
        if (index < 0 || !Base::GetBagSlotItem(kCubeType, m_iPage * kSlotsPerPage + index)) return false;
        // The last value follows arrange mode for the place entry, whereas the discard entry has
        // it set at all times.
        entries.push_back({CubeMenuText(kCubePlaceText), 0, CMyRoomMgr::GetInstance().IsArrangeMode()});
        entries.push_back({CubeMenuText(kCubeDiscardText), 1, true});
    }
    // Without the icon manager the click counts as handled, but neither the panel's menu state nor
    // the menu itself is touched.
    if (!GetIconManagerValue()) return true;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetRightMenuOpen(true);
    (void)OpenRightMenu(kCubeMenuType, entries);
    return true;
}

bool CubeInventoryDialog_cl::OnRightMenuClick(int index, int choice) {
    if (IsEquipSlot(index)) {
        if (choice == 0) RemoveCubeEquip(index);
        return true;
    }
    // The slot is found again from the page shown now, not remembered from the right click; if it
    // no longer gives a widget the choice is dropped.
    const int position = m_iPage * kSlotsPerPage + index;
    VUserInterfaceItem* slot = index >= 0 ? Base::GetBagSlotItem(kCubeType, position) : nullptr;
    if (!slot) return false;
    if (choice == 0) {
        // Serial and id are copied before the mode is switched, so the placement does not depend
        // on the slot widget after that.
        const std::int64_t serial = slot->GetItemData().serial;
        const std::uint32_t itemId = slot->GetItemId();
        CMyRoomMgr::GetInstance().SetMode(true);
        if (IFurnitureLayer* layer = GetActiveFurnitureLayer()) layer->TakeIntoHand(serial, itemId, 0);
    } else if (choice == 1) {
        // Set just around the call, so OnDeleteIcon asks about the discard even in arrange mode.
        // Left at 1, a later drag out of the window would ask for a discard instead of starting a
        // placement.
        m_byDeleteFromMenu = 1;
        (void)OnDeleteIcon(position, 1);
        m_byDeleteFromMenu = 0;
    }
    return true;
}

bool CubeInventoryDialog_cl::OnOverSlot(int index) {
    // The slot and the hover bit are recorded even when the slot proves empty, and the former
    // tooltip is taken down before anything new is looked up.
    m_nSelectedSlot = index;
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    ToolTip_cl* tooltip = GetToolTip();
    if (IsEquipSlot(index)) {
        VUserInterfaceCubeEquip* equip = GetCubeEquipSlot(index);
        if (!equip || !equip->GetItemRow()) return false;
        if (tooltip) {
            const TB_ITEM row = *equip->GetItemRow();
            tooltip->ShowItemTooltipByData(row);
            // RemoveItemAndTooltip tests this bit before it compares serials, so it must be set
            // wherever a tooltip is shown.
            m_dwState |= eDialogState_ToolTipShown;
        }
        return true;
    }
    VUserInterfaceItem* slot = GetSlotOnPage(index);
    if (!slot) return false;
    if (tooltip) {
        const VUserInterfaceItem copy = *slot;
        tooltip->ShowItemTooltip(copy, nullptr, nullptr);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return true;
}

bool CubeInventoryDialog_cl::OnOutSlot(int) {
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    return true;
}

// ===== Movie callbacks ====================================================

ScaleformListenerResult_t* CubeInventoryDialog_cl::MyroomInvenRangeClick(VOnExternalInterfaceCall*) {
    CubeShowBox(kCubeLineUpBox, [](int button) {
        // The sorting request goes out on button 0 alone; another answer changes nothing.
        if (button == 0) (void)CubeSocket().send_eSUB_CMD_ITEM_LINE_UP(static_cast<std::uint8_t>(kCubeType));
    });
    return nullptr;
}

ScaleformListenerResult_t* CubeInventoryDialog_cl::MyroomInvenChangePage(VOnExternalInterfaceCall* call) {
    // Outside input: a page the bag can hold, checked before it is made
    // 0-based (a saturated argument must not overflow).
    const int pages = (kBagCapacity + kSlotsPerPage - 1) / kSlotsPerPage;
    int number = 0;
    if (!UIArgInRange(call, 0, 1, pages, number)) return nullptr;
    const int page = number - 1;
    // Must be set before the two refreshes, which both work out their rows and slots from it.
    m_iPage = page;
    RefreshExpandInfo();
    RefreshSlots();
    return nullptr;
}

ScaleformListenerResult_t* CubeInventoryDialog_cl::onClickMyroomSlotExpand(VOnExternalInterfaceCall*) {
    // The key of the next row to buy. With 3 rows open it is 0, the same key RefreshExpandInfo
    // shows at place 3 of the first page. With 2 it would wrap to 255, and a key without a row
    // ends the call.
    const auto key = static_cast<std::uint8_t>((GetOpenRows() - 3) & 0xFF);
    const TB_INVEN_SLOT_EXTEND* row = CTableManager::FindInvenSlotExtend(key);
    if (!row) return nullptr;
    CMyPlayer* me = GetMyPlayer();
    InGamePanel_cl* panel = GetInGamePanel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    if (!me || !inventory) return nullptr;
    const QmSlotExtendCost cost = QmSlotExtendCostOf(*row, kCubeExtendGroup);
    // The level is checked before the cost, so a player below it sees the level box whatever the
    // row costs.
    if (LocalPlayer::GetLevel() < cost.level) {
        CubeShowBox(kCubeLevelBox, nullptr);
        return nullptr;
    }
    // Shared by the three kinds of cost. The request names the bag alone, neither the row nor the
    // price.
    const auto send = [] { (void)CubeSocket().send_eSUB_CMD_ITEM_ADD_SLOT(static_cast<std::uint8_t>(kCubeType)); };
    switch (cost.kind) {
        case 1:
            // With too little money no request goes out and no box is shown; the cash case below
            // behaves the same way.
            if (inventory->GetMoney() >= static_cast<std::int64_t>(cost.value)) {
                CDebugLog::ShowLog(2, "Send CubeInvent Expand goldType");
                send();
            }
            break;
        case 2:
            if (static_cast<std::uint32_t>(inventory->GetCash()) >= cost.value) {
                CDebugLog::ShowLog(2, "Send CubeInvent Expand cashType");
                send();
            }
            break;
        case 3: {
            // For this kind cost.value is an item id, not an amount. The item is looked for in the
            // main inventory, not in the cube.
            VUserInterfaceItem* item = inventory->FindSlotByItemID(cost.value);
            if (!item) {
                CubeShowBox(kCubeNoCostItemBox, nullptr);
                break;
            }
            // The player confirms with the item's name on view; this is the one kind of cost that
            // asks before sending.
            const std::wstring name = CubeItemName(*item);
            CubeShowBox(
                kCubeItemCostBox,
                [send](int button) {
                    if (button == 0) send();
                },
                name.c_str());
            break;
        }
        default:
            break;
    }
    return nullptr;
}

ScaleformListenerResult_t* CubeInventoryDialog_cl::EndCubeSlotExpandOpen(VOnExternalInterfaceCall*) {
    // Redraws the locked rows and their costs, which SetSlotExpandOpen left as they were.
    RefreshExpandInfo();
    return nullptr;
}
