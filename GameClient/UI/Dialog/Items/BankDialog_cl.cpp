// The bank window's slot model, its answers from the server, its life cycle,
// tabs and pages, the per-frame compare refresh and the three-frame redraw.
#include "UI/Dialog/Items/BankDialog_cl.h"

#include <algorithm>
#include <string>

#include "Engine/TextConvert.h"
#include "Engine/VLiveObjects.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CUISoundManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_BANK_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include <cstdint>
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Dialog/Items/ItemBagPadLayout.h"
#include "UiMovie/ScaleformValue.h"
#include "UiMovie/VScaleformValue.h"

// Keeps the bank's item records, the widgets that draw them and the movie in step. A record lives
// in the slot store of its bag while its widget holds a second copy, so a count change is written
// to both and redrawn if the slot is on the shown page. m_iTab is a tab index from 0 to 2, whereas
// m_iSelectedTab holds a bag number. Tab and page changes from the movie pass through ShowTab,
// which schedules work that Update spreads over later frames. eDialogState_Initialized decides
// whether Open sends the whole window state or just schedules a redraw.
QM_REGISTER_INGAME_UI(BankDialog_cl);

namespace BankWindow {

// The order is the argument order of the movie's SetInvenText, so moving an entry puts its text on
// another label.
constexpr std::uint32_t kWindowTexts[8] = {103, 104, 101, 52, 338, 10, 11, 153};
// Indexed by menu entry: GetMenuLabel(entry) returns the text loaded from the same place in this
// array.
constexpr std::uint32_t kMenuTexts[BankDialog_cl::kMenuEntries] = {408, 403, 154, 420, 405, 406, 16804};
constexpr std::uint32_t kPeriodRemovedText = 18051;
constexpr int kRefreshPerFrame = 10;
constexpr const char* kPadPanel = "Bank";

// The text of a window text, or an empty one when the row is missing: one
// missing text leaves the others shown.
std::wstring Text(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

}  // namespace BankWindow

std::span<const UICallbackEntry> BankDialog_cl::CallbackTable() {
    using D = BankDialog_cl;
    // Static because the returned span does not own its entries; a local array would be gone once
    // the function returns.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBank"),
        UICallback<&D::BankChangeTab>("BankChangeTab", "n*"),
        UICallback<&D::BankChangePage>("BankChangePage", "nn*"),
        UICallback<&D::onClickBankSlotExpand>("onClickBankSlotExpand", "*"),
        UICallback<&D::BankRangeClick>("BankRangeClick", "*"),
        UICallback<&D::EndBankSlotExpandOpen>("EndBankSlotExpandOpen", "*"),
        UICallback<&D::onClickDeposit>("onClickDeposit", "*"),
        UICallback<&D::onClickWithdrawal>("onClickWithdrawal", "*"),
    };
    return kTable;
}

// ===== Slot queries =======================================================

const STItemInfo* BankDialog_cl::GetItemSlot(int bag, int position) const {
    const STItemInfo* item = FindSlot(bag, position);
    // A record that exists but is empty also gives null, so callers need one test for a bad
    // position and an unused slot.
    return item && !ItemBag::IsEmpty(*item) ? item : nullptr;
}

// Both numbers of a tab lead to one widget, since the key uses the store's bag: 16 becomes 5. A
// null result means the record is empty, and a widget left over from the former item is cleared on
// the way. Callers that still need the widget must therefore ask before they clear the record.
VUserInterfaceItem* BankDialog_cl::GetBagSlotItem(int bag, int position) {
    const int store = StoreTypeOf(bag);
    if (!GetItemSlot(store, position)) {
        // The widget of an emptied slot is kept for the next item.
        if (auto it = m_SlotWidgets.find({store, position}); it != m_SlotWidgets.end() && !it->second.IsSlotEmpty())
            it->second.Clear();
        return nullptr;
    }
    return Base::GetBagSlotItem(store, position);
}

VUserInterfaceItem* BankDialog_cl::GetSlotOnPage(int index) {
    if (index < 0 || index >= kSlotsPerPage) return nullptr;
    // Turns a place on the page into a position in the whole bag: on the third page (m_iPage 2),
    // index 5 is position 48 * 2 + 5 = 101.
    return GetBagSlotItem(m_iSelectedTab, kSlotsPerPage * m_iPage + index);
}

// Gives the lowest free position among the slots now open. The result -1 covers both a full bag
// and a number that is no bank bag.
int BankDialog_cl::FindEmptySlot(int bag) const {
    if (BankTabs::TabOfBag(bag) < 0) return -1;
    const ItemBag* store = GetBag(bag);
    if (!store) return -1;
    for (int position = 0; position < store->GetSlotCount(); ++position)
        if (!GetItemSlot(bag, position)) return position;
    return -1;
}

// Finds the first stack of the same item that can take the whole count; it does not spread a count
// over several stacks. With a limit of 100, a stack of 70 accepts 30 but not 31. A negative count
// is treated as 0.
int BankDialog_cl::FindStackableSlot(int bag, std::uint32_t itemId, int count) const {
    const ItemBag* store = BankTabs::TabOfBag(bag) < 0 ? nullptr : GetBag(bag);
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    if (!store || !row) return -1;
    const unsigned maximum = row->stackLimit;
    for (int position = 0; position < store->GetSlotCount(); ++position) {
        const STItemInfo* item = GetItemSlot(bag, position);
        // Records with a nonzero value32 are passed over even when the item id matches.
        if (!item || static_cast<std::uint32_t>(item->itemId) != itemId || item->value32 != 0) continue;
        if (static_cast<unsigned>(item->count) + static_cast<unsigned>(std::max(count, 0)) <= maximum) return position;
    }
    return -1;
}

// ===== Redraw rule ========================================================

bool BankDialog_cl::_IsShown(int bag, int position) const {
    // The test for a negative position is needed because integer division rounds toward zero: -1 /
    // 48 is 0 and would pass for the first page.
    return BankTabs::TabOfBag(bag) == m_iTab && position >= 0 && position / kSlotsPerPage == m_iPage;
}

// Drawing is held back just while the window is closed but already initialized; the next Open then
// schedules a full redraw of the page.
bool BankDialog_cl::_MayDraw() const { return IsOpen() || !(GetState() & eDialogState_Initialized); }

void BankDialog_cl::RedrawSlot(int bag, int position) {
    if (!_IsShown(bag, position) || !_MayDraw()) return;
    if (VUserInterfaceItem* slot = GetBagSlotItem(bag, position)) slot->Show(true, 0, 0);
}

// ===== Answers of the server ==============================================

bool BankDialog_cl::SetSlotItem(int bag, int position, const STItemInfo& item) {
    ItemBag* store = BankTabs::TabOfBag(bag) < 0 ? nullptr : GetBag(bag);
    if (!store || !store->Put(position, item)) return false;
    VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
    if (!slot || !_IsShown(bag, position)) return true;
    InGamePanel_cl* panel = GetInGamePanel();
    // The slot state is brought up to date before Show, so the icon is drawn with the current
    // action mode.
    slot->UpdateSlotState(panel ? panel->GetItemActionMode() : 0, 0, 0);
    if (_MayDraw()) slot->Show(true, 0, 0);
    return true;
}

// Works from the widget down to the record. Once the record is empty GetBagSlotItem returns null,
// so clearing it first would leave no widget to hide the icon with.
void BankDialog_cl::EmptySlot(int bag, int position) {
    if (!GetItemSlot(bag, position)) return;
    if (VUserInterfaceItem* slot = GetBagSlotItem(bag, position)) {
        if (_IsShown(bag, position) && (GetState() & eDialogState_Initialized)) slot->Show(false, 0, 0);
        slot->Clear();
    }
    GetBag(bag)->Clear(position);
}

// Adds the player-facing side effects to EmptySlot: a chat notice for items with a usage period,
// and closing the tooltip if it shows this very item. Both read the widget's rows and serial, so
// they must come before EmptySlot clears them.
void BankDialog_cl::RemoveItem(int bag, int position) {
    VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
    if (slot && slot->GetItemRow() && slot->GetClassifyRow()) {
        if (ItemRules::HasUsagePeriod(*slot->GetItemRow(), *slot->GetClassifyRow())) {
            InGamePanel_cl* panel = GetInGamePanel();
            auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr;
            const std::wstring name = slot->GetScriptRow() ? slot->GetScriptRow()->markedText : std::wstring();
            if (chat) chat->AddSystemMessageFormat(BankWindow::kPeriodRemovedText, name);
        }
        // Matching by serial leaves a tooltip alone when it belongs to some other item.
        if ((GetState() & eDialogState_ToolTipShown) && GetToolTip() &&
            GetToolTip()->GetShownItemSerial() == static_cast<std::uint64_t>(slot->GetItemData().serial))
            RemoveShownTooltip();
    }
    EmptySlot(bag, position);
}

// Sets the new total, not a difference. A count of 0 gets no special treatment here, unlike in
// ApplyCombineCount, which empties the slot. False means there was no item to change.
bool BankDialog_cl::SetSlotCount(int bag, int position, int count) {
    STItemInfo* item = FindSlot(bag, position);
    if (!item || ItemBag::IsEmpty(*item)) return false;
    VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
    if (slot && _IsShown(bag, position) && _MayDraw()) slot->Show(false, 0, 0);
    item->count = static_cast<std::uint16_t>(count);
    // The widget draws from its own copy, so the changed record is copied over before the redraw.
    if (slot) slot->GetItemData() = *item;
    RedrawSlot(bag, position);
    return true;
}

// Takes the item out of the bank slot and, on a swap, puts the other place's item in. The moved
// item is handed back in outItem, which stays untouched if the slot was empty.
void BankDialog_cl::ApplyItemMove(int bag, int position, std::uint32_t swappedItemId, int otherPlace,
                                  int otherPosition, std::uint32_t otherItemId, STItemInfo& outItem) {
    (void)otherItemId;
    // Copied before EmptySlot, which wipes the record that source points to.
    if (const STItemInfo* source = GetItemSlot(bag, position)) outItem = *source;
    EmptySlot(bag, position);
    // No swapped item means a plain move: the bank slot stays empty.
    if (swappedItemId == static_cast<std::uint32_t>(STItemInfo::kNoItem)) return;
    InGamePanel_cl* panel = GetInGamePanel();
    QuillmarchDialogBase_cl* other = panel ? panel->SearchDialog(otherPlace) : nullptr;
    if (VUserInterfaceItem* record = other ? other->GetBagSlotItem(otherPlace, otherPosition) : nullptr) {
        // The swapped item is read from the other window as it stands now, so this must run before
        // that place is overwritten with outItem.
        const STItemInfo item = record->GetItemData();
        SetSlotItem(bag, position, item);
    }
}

void BankDialog_cl::ApplyItemMoveToSlot(int bag, int position, const STItemInfo& item) {
    // The old item goes through EmptySlot first so that its icon is hidden before the new record
    // takes the slot.
    if (GetItemSlot(bag, position)) EmptySlot(bag, position);
    SetSlotItem(bag, position, item);
}

// The count is what remains in the slot after the combine, so a stack that was used up arrives as
// 0 or less and is emptied.
void BankDialog_cl::ApplyCombineCount(int bag, int position, int count) {
    STItemInfo* item = FindSlot(bag, position);
    if (!item || ItemBag::IsEmpty(*item)) return;
    if (count <= 0) {
        EmptySlot(bag, position);
        return;
    }
    item->count = static_cast<std::uint16_t>(count);
    if (VUserInterfaceItem* slot = GetBagSlotItem(bag, position)) slot->GetItemData() = *item;
    RedrawSlot(bag, position);
}

// Handles one side of a split per call. Splitting 20 off a stack of 50 means a source call with
// count 30 and a target call whose item has count 20. The source uses the count argument, the
// target uses item.count.
void BankDialog_cl::ApplyDivideResult(int bag, int position, int count, const STItemInfo& item, bool isSource) {
    STItemInfo* record = FindSlot(bag, position);
    const bool filled = record && !ItemBag::IsEmpty(*record);
    if (isSource) {
        if (!filled) return;
        if (count <= 0) {
            RemoveItem(bag, position);
            return;
        }
        record->count = static_cast<std::uint16_t>(count);
    } else if (!filled) {
        // The target slot was empty, so the full record is stored; a filled target below just
        // takes over the new count.
        SetSlotItem(bag, position, item);
        return;
    } else {
        record->count = item.count;
    }
    if (VUserInterfaceItem* slot = GetBagSlotItem(bag, position)) slot->GetItemData() = *record;
    RedrawSlot(bag, position);
}

// Empties all three bags and drops the initialized flag. Until the next Open raises it again,
// ShowTab does nothing, and that Open sends texts, money and slot rows afresh.
void BankDialog_cl::ClearAllSlots() {
    SetState(GetState() & ~static_cast<unsigned>(eDialogState_Initialized));
    for (int bag : kBagTypes) {
        ItemBag* store = GetBag(bag);
        for (int position = 0; position < store->GetSlotCount(); ++position)
            if (VUserInterfaceItem* slot = GetBagSlotItem(bag, position)) {
                // The icon is hidden while the widget still has its item; the store is emptied
                // after the loop because GetBagSlotItem needs filled records.
                slot->Show(false, 0, 0);
                slot->Clear();
            }
        store->ClearAll();
    }
}

// Unlike ClearAllSlots this touches one bag and keeps the initialized flag, so a window that is
// open goes on working with its other tabs.
void BankDialog_cl::ClearBag(int bag) {
    ItemBag* store = BankTabs::TabOfBag(bag) < 0 ? nullptr : GetBag(bag);
    if (!store) return;
    for (int position = 0; position < store->GetSlotCount(); ++position)
        if (VUserInterfaceItem* slot = GetBagSlotItem(bag, position)) {
            if (IsOpen()) slot->Show(false, 0, 0);
            slot->Clear();
        }
    store->ClearAll();
}

int BankDialog_cl::CollectBagItems(int bag, std::span<STItemInfo> out) const {
    const ItemBag* store = BankTabs::TabOfBag(bag) < 0 ? nullptr : GetBag(bag);
    if (!store) return 0;
    // The length is capped by both the caller's buffer and kCollectLimit, since span::first must
    // not be asked for more than the span holds.
    return store->CopyItems(out.first(std::min<std::size_t>(out.size(), kCollectLimit)));
}

void BankDialog_cl::SetBagSlotInfo(int bag, int openLines, int slotCount) {
    const int tab = BankTabs::TabOfBag(bag);
    if (tab < 0) return;
    m_aOpenLines[tab] = openLines;
    ItemBag* store = GetBag(bag);
    // The old count is needed after the resize to find the widgets that lost their record: going
    // from 96 slots to 48 erases widgets 48 to 95. When the bag grows the loop does not run.
    const int before = store->GetSlotCount();
    if (!store->SetOpenSlots(openLines, slotCount, kGrowOnly))
        CDebugLog::ShowLog(1, "BankDialog_cl::SetBagSlotInfo>> bag %d: %d slots capped at %d", bag, slotCount,
                           store->GetCapacity());
    // Removed records take their widgets with them.
    for (int position = store->GetSlotCount(); position < before; ++position)
        m_SlotWidgets.erase({StoreTypeOf(bag), position});
}

void BankDialog_cl::SetSlotExpandOpen() { InvokeRoot("SetSlotExpandOpen", {GetLockedLineCount()}); }

// Asks the movie to show the tab and page that hold a position. Bag 17, position 100 is tab 1,
// page 2, sent as 2 and 3 because the movie counts from 1. m_iTab and m_iPage are not written
// here.
void BankDialog_cl::SetSelectTab(int bag, int position) {
    const int tab = BankTabs::TabOfBag(bag);
    if (tab < 0) return;
    const int page = position / kSlotsPerPage;
    if (tab == m_iTab && page == m_iPage) return;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (root && root->IsDisplayObject())
        root->Invoke("SetSelectTab", {static_cast<double>(tab + 1), static_cast<double>(page + 1)});
    m_iSelectedTab = bag;
}

void BankDialog_cl::SetBankMoney(std::int64_t amount) {
    // Kept as well as sent, because the first Open passes the stored amount to the movie again.
    m_i64BankMoney = amount;
    // Sent as text so that large amounts keep every digit; a double is exact only up to 2^53.
    InvokeRoot("SetBankMoney", {std::to_wstring(amount)});
}

void BankDialog_cl::SetMoneyBankMode(bool on) { InvokeRoot("SetMoneyBankMode", {on}); }

// Restarts the compare refresh from the beginning of the shown page. A closed window ignores the
// request unless it is forced; a forced one stays pending until Update finds the window open.
void BankDialog_cl::RequestSlotRefresh(bool force) {
    ++m_iRefreshRequests;
    if (!force && !IsOpen()) return;
    m_bCompareRefresh = true;
    m_iCompareCursor = 0;
}

void BankDialog_cl::PlayRepairAni(int bag, int position) {
    if (!GetItemSlot(bag, position) || !_IsShown(bag, position)) return;
    // The movie knows slots by their place on the page, so position 100 is sent as 4.
    InvokeRoot("SetRepairAni", {static_cast<double>(position % kSlotsPerPage)});
}

void BankDialog_cl::ResetForPlayStart() {
    ClearAllSlots();
    if (GetRootValue()) SetMoneyBankMode(false);
}

// A page has 4 lines of 12 slots. With 2 lines open the first page gives 2 and the second 6; with
// 10 open the first page gives -6.
int BankDialog_cl::GetLockedLineCount() const { return m_iPage * 4 - m_aOpenLines[m_iTab] + 4; }

bool BankDialog_cl::BuildGamepadLayout() {
    // Only while the pad navigates the windows.
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !panel->IsPadNavigationOn()) return true;
    static constexpr ItemBagPadLayout::Geometry kGeometry = {
        BankWindow::kPadPanel, 253.0f, 300.0f, 55.0f, 56.0f, 44.0f, kSlotsPerPage,
        253.0f, 297.0f, 327.0f, 491.0f, 253.0f, 462.0f, 110.0f, 327.0f, 106.0f};
    const ItemBag* store = GetBag(m_iSelectedTab);
    // Built from the current tab, page and open lines, so callers must change those before they
    // call this.
    ItemBagPadLayout::Build(kGeometry, m_iTab, m_iPage, store ? store->GetSlotCount() : 0, m_aOpenLines[m_iTab]);
    return true;
}

// ===== Life cycle =========================================================

void BankDialog_cl::Create() {
    Base::Create();
    m_bCompareRefresh = false;
    m_iCompareCursor = 0;
    m_bShowPending = false;
    m_iShowPhase = 0;
    if (m_iSelectedTab < 0) m_iSelectedTab = kBagTypes[0];
}

void BankDialog_cl::Destroy() {
    Base::Destroy();
    // Closing all slots comes with dropping the widgets, so no widget is left for a record that no
    // longer exists.
    for (int bag : kBagTypes) GetBag(bag)->SetOpenSlots(0, 0, false);
    m_SlotWidgets.clear();
}

void BankDialog_cl::OnUnload() { Base::OnUnload(); }

CNpc* BankDialog_cl::_FindNpc() const {
    return CNpc::Find(m_uNpcId);
}

void BankDialog_cl::Open(void* openData) {
    Base::Open(openData);
    CNpc* npc = CNpc::FromToggleData(openData);
    // The id is stored rather than the pointer, so Close looks the NPC up anew and copes with one
    // that has gone.
    m_uNpcId = npc ? npc->GetID() : 0;
    if (npc) npc->SetActiveFunction(kWindowIndex);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!(GetState() & eDialogState_Initialized)) {
        // Raised before the calls into the movie, because ShowTab drops requests while the flag is
        // down.
        SetState(GetState() | eDialogState_Initialized);
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        SetMoneyBankMode(false);
        RestoreTabView();
        SetInvenText();
        RefreshSlotExpandRows();
        InvokeRoot("SetMaxPage", {m_aMaxPages[m_iTab]});
        SetBankMoney(m_i64BankMoney);
    } else {
        // The old tab and page of -1 match nothing, which forces the redraw to start with its
        // clearing phase.
        ShowTab(-1, m_iTab, -1, m_iPage);
        RestoreTabView();
    }
    if (auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
        inventory && !inventory->IsOpen())
        panel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
    BuildGamepadLayout();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void BankDialog_cl::Close() {
    Base::Close();
    InGamePanel_cl* panel = GetInGamePanel();
    // The divide box is shared between windows, so it is removed only if this window opened it.
    if (panel && panel->IsDivideBoxOpen() && panel->GetDivideKind() == kWindowIndex) panel->RemoveDivideBox();
    RemoveShownTooltip();
    // Must come before m_uNpcId is reset, since the lookup uses it.
    if (CNpc* npc = _FindNpc()) npc->ClearActiveFunction(kWindowIndex);
    m_uNpcId = 0;
    if (panel) {
        const InGamePanel_cl::IconDrag& drag = panel->GetIconDrag(InGamePanel_cl::eIconDrag_Item);
        if (drag.active && drag.window == kWindowIndex) panel->ClearDragIcon(false);
        if (panel->GetDivideTargetSerial() != 0) panel->ClearDragIcon(true);
    }
    m_bShowPending = false;
    m_iShowPhase = 0;
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// ===== Tabs, pages and the redraw =========================================

void BankDialog_cl::ShowTab(int oldTab, int newTab, int oldPage, int newPage) {
    if (!(GetState() & eDialogState_Initialized)) return;
    m_iTab = newTab;
    m_iPage = newPage;
    if (oldTab == newTab) {
        m_iShowPhase = oldPage == newPage ? 1 : 0;
    } else {
        m_iShowPhase = 0;
        if (newTab >= 0 && newTab < 3) InvokeRoot("SetMaxPage", {m_aMaxPages[newTab]});
    }
    m_bShowPending = true;
    m_bCompareRefresh = true;
    m_iCompareCursor = 0;
}

void BankDialog_cl::RestoreTabView() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (root && root->IsDisplayObject())
        root->Invoke("SetSelectTab", {static_cast<double>(m_iTab + 1), static_cast<double>(m_iPage + 1)});
}

// Handles at most ten positions per call, empty ones included, to spread the cost. A full page of
// 48 takes five calls: four of 10 and one of 8. The cursor is an absolute bag position, and 0 is
// raised to the first slot of the page.
void BankDialog_cl::_CompareRefreshStep() {
    const ItemBag* store = GetBag(m_iSelectedTab);
    if (!store) return;
    InGamePanel_cl* panel = GetInGamePanel();
    const int mode = panel ? panel->GetItemActionMode() : 0;
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex) : nullptr;
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    const int first = m_iPage * kSlotsPerPage;
    const int end = store->GetSlotCount();
    int position = std::max(m_iCompareCursor, first);
    int done = 0;
    for (; position < end && position < first + kSlotsPerPage; ++position) {
        if (done == BankWindow::kRefreshPerFrame) {
            m_iCompareCursor = position;
            return;
        }
        ++done;
        VUserInterfaceItem* slot = GetBagSlotItem(m_iSelectedTab, position);
        if (!slot) continue;
        slot->SetCompareMark(equipment && inventory ? inventory->ComputeCompareState(*slot) : 0);
        slot->UpdateSlotState(mode, 0, 0);
    }
    m_bCompareRefresh = false;
    m_iCompareCursor = 0;
}

void BankDialog_cl::Update(float seconds) {
    Base::Update(seconds);
    if (m_bCompareRefresh) {
        // Returning here also holds back ProcessShowState, so a pending redraw waits for the
        // window to open.
        if (!IsOpen() || !GetBag(m_iSelectedTab)) return;
        _CompareRefreshStep();
    }
    ProcessShowState();
}

// Does one phase per call: 0 removes old icons, 1 draws the shown page, 2 updates the locked rows
// and ends the redraw.
void BankDialog_cl::ProcessShowState() {
    if (!m_bShowPending) return;
    if (m_iShowPhase == 0) {
        VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
        Scaleform::GFx::Value lists, list;
        const bool haveLists = icons && icons->IsDefined() && icons->GetGFxValue().GetMember("s_aSlotList", &lists) &&
                               lists.IsDefined();
        const bool haveList = haveLists && lists.GetElement(kWindowIndex, &list) && list.IsDefined();
        if (haveLists)
            for (auto& [key, widget] : m_SlotWidgets) {
                if (!(widget.GetItemFlags() & VUserInterfaceItem::kItemIconShown) || widget.GetSlotIndex() < 0) continue;
                widget.SetItemFlag(VUserInterfaceItem::kItemIconShown, false);
                Scaleform::GFx::Value slot;
                // The movie's own slot is reset directly when it can be found; otherwise the
                // widget hides its icon itself.
                if (haveList && list.GetElement(static_cast<std::uint32_t>(widget.GetSlotIndex()), &slot) &&
                    slot.IsDefined())
                    slot.Invoke("ResetSlot", nullptr, nullptr, 0);
                else
                    widget.Show(false, 0, 0);
            }
        m_iShowPhase = 1;
        return;
    }
    if (m_iShowPhase == 1) {
        const ItemBag* store = GetBag(m_iSelectedTab);
        const int first = m_iPage * kSlotsPerPage;
        const int end = store ? std::min(store->GetSlotCount(), first + kSlotsPerPage) : 0;
        VSmartPtr<VScaleformValue> root = GetRootValue();
        for (int position = first; position < end; ++position) {
            VUserInterfaceItem* slot = GetBagSlotItem(m_iSelectedTab, position);
            if (!slot) continue;
            slot->Show(true, 0, 0);
            if (slot->GetItemFlags() & VUserInterfaceItem::kItemNew) {
                if (root && root->IsDisplayObject()) root->Invoke("SetSlotNewIcon", {static_cast<double>(position - first)});
                // The flag is dropped once handled, so the new mark is not sent again at the next
                // redraw.
                slot->SetItemFlag(VUserInterfaceItem::kItemNew, false);
            }
        }
        m_iShowPhase = 2;
        return;
    }
    RefreshSlotExpandRows();
    m_bShowPending = false;
    m_iShowPhase = 0;
}

// Fills in level, icon and affordability for the page's four lines, where step counts purchases
// beyond the tab's base lines. Tab 0 has 2 base lines, so its first page covers steps 2, 1 and 0
// in entries 3, 2 and 1, and entry 0 stays blank. The second page covers steps 6 to 3.
void BankDialog_cl::RefreshSlotExpandRows() {
    const int base = BankTabs::BaseLinesOfTab(m_iTab);
    const int top = m_iPage * 4 + 4 - base;
    const int bottom = std::max(top - 3, 0);
    std::wstring texts[4];
    std::string icons[4];
    bool enabled[4] = {};
    CMyPlayer* me = GetMyPlayer();
    const int level = me ? LocalPlayer::GetLevel() : 0;
    for (int step = top, k = 3; step >= bottom && k >= 0; --step, --k) {
        // The third tab has no purchase rows, and a step outside 0 to 255 would wrap in the cast
        // to the 8-bit key.
        if (m_iTab > 1 || step < 0 || step > 255) continue;
        const TB_BANK_SLOT_EXTEND* row = CTableManager::FindBankSlotExtend(static_cast<std::uint8_t>(step));
        if (!row) continue;
        const QmBankExtendCost cost = QmBankExtendCostOfTab(*row, m_iTab);
        if (cost.level >= 2) texts[k] = FormatUITextNumberW(339, cost.level);
        enabled[k] = level >= cost.level;
        if (cost.kind == 3)
            if (const TB_ITEM* item = CTableManager::FindItem(cost.value))
                if (const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(item->scriptId))
                    icons[k] = TextConvert::WideToUtf8(script->iconName) + ".png";
    }
    InvokeRoot("SetSlotExpand", {GetLockedLineCount(), true});
    // The arrays go out back to front, so the highest step comes first; the three calls must keep
    // the same order.
    InvokeRoot("SetSlotExpandText", {texts[3], texts[2], texts[1], texts[0]});
    InvokeRoot("SetSlotExpandIcon", {icons[3], icons[2], icons[1], icons[0]});
    InvokeRoot("SetSlotExpandColorEnabled", {enabled[3], enabled[2], enabled[1], enabled[0]});
}

void BankDialog_cl::SetInvenText() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    std::wstring texts[8];
    for (int i = 0; i < 8; ++i) texts[i] = BankWindow::Text(BankWindow::kWindowTexts[i]);
    if (root->IsDisplayObject())
        root->Invoke("SetInvenText",
                     {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7]});
    for (int i = 0; i < kMenuEntries; ++i) {
        const std::wstring label = BankWindow::Text(BankWindow::kMenuTexts[i]);
        // Long labels are cut to 79 characters to leave room for the terminating zero.
        const std::size_t n = std::min<std::size_t>(label.size(), kMenuTextLength - 1);
        std::copy_n(label.c_str(), n, m_aMenuLabels[i]);
        m_aMenuLabels[i][n] = L'\0';
    }
}

// ===== Tab and page callbacks =============================================

ScaleformListenerResult_t* BankDialog_cl::BankChangeTab(VOnExternalInterfaceCall* call) {
    // The number is checked before it is made 0-based: a saturated
    // argument must not overflow.
    int number = 0;
    if (!UIArgInRange(call, 0, 1, 3, number)) return nullptr;
    const int tab = number - 1;
    const int old = m_iTab;
    // Set here as well as in ShowTab, which returns early while the window is not initialized.
    m_iTab = tab;
    m_iSelectedTab = BankTabs::kTabs[tab].bag;
    m_iPage = 0;
    // An old page of -1 makes a click on the current tab clear and redraw it too.
    ShowTab(old, tab, -1, 0);
    BuildGamepadLayout();
    return nullptr;
}

ScaleformListenerResult_t* BankDialog_cl::BankChangePage(VOnExternalInterfaceCall* call) {
    int number = 0;
    if (!UIArgInRange(call, 1, 1, kPageCount, number)) return nullptr;
    const int page = number - 1;
    // The old page is passed by value before ShowTab overwrites m_iPage, which lets it tell a real
    // page change from a repeat.
    ShowTab(m_iTab, m_iTab, m_iPage, page);
    BuildGamepadLayout();
    return nullptr;
}

ScaleformListenerResult_t* BankDialog_cl::EndBankSlotExpandOpen(VOnExternalInterfaceCall*) {
    RefreshSlotExpandRows();
    return nullptr;
}
