/*
 * Runs the window of a league's shared item storage: a flat table of slots shown one page at a
 * time on a Scaleform movie. The slots are sized by SetCapacity, which has to come before items
 * are added, filled by AddItem and marked current by MarkContentsValid. Moves the player makes are
 * checked here and sent to the server or handed to the inventory window; the table itself changes
 * when TakeOutItem, PutInItem or RemoveItem is called. Movie events give slots relative to the
 * shown page, while the table uses absolute positions, so handlers add m_iCurrentPage * kPageSlots
 * first.
 */
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"

#include <string>

#include "GameObject/Npc/CNpc.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/ShopRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "Win32/Time.h"

namespace {
// The slot's icon is on the movie.
bool LeagueSlotDrawn(const VUserInterfaceItem& slot) {
    return (slot.GetItemFlags() & VUserInterfaceItem::kItemIconShown) != 0;
}
}  // namespace

QM_REGISTER_INGAME_UI(LeagueInventoryDialog_cl);

namespace {

using D = LeagueInventoryDialog_cl;
constexpr int kLeagueInvenInventoryWindow = 0;
constexpr int kLeagueInvenEquipmentWindow = 1;
constexpr int kLeagueInvenItemDrag = 0;
// Member names on the movie's root, indexed by the zero-based page, so m_iCurrentPage has to stay
// within 0 to 2 when it is used here.
constexpr const char* kLeagueInvenPageTabs[3] = {"page1", "page2", "page3"};

// The one id serves for both id arguments of the box. Without a message box nothing is shown and
// the callback is dropped without being run.
void LeagueInvenShowBox(int id, MessageBoxCallback callback = nullptr, const wchar_t* text1 = nullptr,
                        const wchar_t* text2 = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(callback), text1, text2);
}

// A missing row gives an empty string, so callers can pass c_str() on without a check.
std::wstring LeagueInvenText(int id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(static_cast<std::uint32_t>(id));
    return row ? row->text : std::wstring();
}

// A movie that lacks the tab, or has something other than an object under that name, is left as it
// is without an error.
void SetTabMember(const VSmartPtr<VScaleformValue>& root, const char* tab, const char* member, bool value) {
    if (!root || !root->HasMember(tab)) return;
    VSmartPtr<VScaleformValue> value_ = root->GetMemberValue(tab);
    if (!value_ || !value_->IsObject()) return;
    value_->SetMember(member, value);
}

}  // namespace

std::span<const UICallbackEntry> LeagueInventoryDialog_cl::CallbackTable() {
    // Static, because the returned span only points at the entries and has to stay valid after the
    // call.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadLeagueInven"),
        UICallback<&D::onChangeLeagueInvenPage>("onChangeLeagueInvenPage", "n*"),
        UICallback<&D::onRefreshLeagueInven>("onRefreshLeagueInven", "*"),
    };
    return kTable;
}

ScaleformListenerResult_t* LeagueInventoryDialog_cl::onChangeLeagueInvenPage(VOnExternalInterfaceCall* call) {
    ChangePage(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* LeagueInventoryDialog_cl::onRefreshLeagueInven(VOnExternalInterfaceCall*) {
    RefreshContents();
    return nullptr;
}

// Slot pointers handed out by GetItem or FilledSlot dangle after this.
void LeagueInventoryDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    m_Slots.clear();
}

// ---- Contents ------------------------------------------------------------

void LeagueInventoryDialog_cl::SetCapacity(int capacity) {
    // A negative capacity counts as none; cast to size_t unchanged it would ask for an enormous
    // table.
    if (capacity < 0) capacity = 0;
    // The division rounds down, so only whole pages unlock: a capacity of one and a half pages
    // gives 1.
    m_iUnlockedPages = capacity / kPageSlots;
    // Items in positions below the new capacity are kept and those beyond it are dropped. Growing
    // may move the slots in memory, so don't hold a slot pointer across this call.
    m_Slots.resize(static_cast<std::size_t>(capacity));
    RefreshPageTabs();
}

// Someone without a league sends nothing and leaves m_bContentsRequested unset, so a later
// InvalidateContents can still ask. The capacity travels in a single byte.
void LeagueInventoryDialog_cl::RequestContents() {
    const CLeagueManager& league = CLeagueManager::GetInstance();
    if (!league.IsLeagueMember()) return;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LEAGUE_INVENTORY_INFO(
        league.GetLeagueId(), m_dwNpcID, 0, static_cast<std::uint8_t>(GetCapacity() & 0xFF));
    m_bContentsRequested = true;
}

// Marks the contents stale but leaves the slots as they are, so the old items stay visible until
// new ones are put in.
void LeagueInventoryDialog_cl::InvalidateContents() {
    m_bContentsValid = false;
    // One request at a time: the answer on its way brings the contents.
    if (!m_bContentsRequested) RequestContents();
}

// The slots stay allocated, only their items go; SetCapacity is not needed again before refilling.
void LeagueInventoryDialog_cl::ResetContents() {
    ClearSlots();
    if (IsOpen()) RefreshSlots();
}

// Position is absolute over all pages. False means either a position outside the table or an item
// that could not be set up; the slot is emptied of its old icon only in the second case.
bool LeagueInventoryDialog_cl::AddItem(int storageType, int position, const STItemInfo& record) {
    if (!ValidPosition(position)) {
        CDebugLog::ShowLog(1, "LeagueInventoryDialog_cl AddItem - Invalid Slot Pos %d / %d", position, GetCapacity());
        return false;
    }
    VUserInterfaceItem& slot = m_Slots[static_cast<std::size_t>(position)];
    // The old icon is taken down while the slot still describes the old item; after Init the slot
    // describes the new one.
    if (LeagueSlotDrawn(slot)) slot.Show(false, 0, 0);
    slot.SetItemFlag(VUserInterfaceItem::kItemNew, true);
    // An item missing from the tables leaves the slot empty (Init logs it);
    // asking again would bring the same entry back, so nothing is asked.
    const bool filled = slot.Init(kWindowIndex, position % kPageSlots, position, record, storageType, true);
    if (!filled) slot.SetItemFlag(VUserInterfaceItem::kItemNew, false);
    if (IsOnCurrentPage(position)) RefreshSlot(position);
    return filled;
}

// Ends a request. The tick starts the waiting time that RefreshContents enforces, and
// m_bContentsReceived tells that the tick holds a real time. The flags also let InvalidateContents
// send again.
void LeagueInventoryDialog_cl::MarkContentsValid() {
    m_dwLastContentsTick = timeGetTime();
    m_bContentsValid = true;
    m_bContentsReceived = true;
    m_bContentsRequested = false;
}

// Each icon is hidden before its slot is cleared, while the slot still holds the item. The
// contents count as stale afterwards, until MarkContentsValid.
void LeagueInventoryDialog_cl::ClearSlots() {
    for (VUserInterfaceItem& slot : m_Slots) {
        if (LeagueSlotDrawn(slot)) slot.Show(false, 0, 0);
        slot.SetItemFlag(VUserInterfaceItem::kItemNew, false);
        slot.Clear();
    }
    m_bContentsValid = false;
}

// Returns false when there was nothing to clear, be it an empty slot or a position outside the
// table. A slot on the current page is hidden even if its flag says it isn't drawn.
bool LeagueInventoryDialog_cl::ClearSlot(int position) {
    VUserInterfaceItem* slot = FilledSlot(position);
    if (!slot) return false;
    if (IsOnCurrentPage(position) || LeagueSlotDrawn(*slot)) slot->Show(false, 0, 0);
    slot->SetItemFlag(VUserInterfaceItem::kItemNew, false);
    slot->Clear();
    return true;
}

// The quiet lookup the other methods build on: null for a position outside the table as well as
// for an empty slot. The pointer leads into m_Slots and lasts until the table is resized or
// cleared.
VUserInterfaceItem* LeagueInventoryDialog_cl::FilledSlot(int position) {
    if (!ValidPosition(position)) return nullptr;
    VUserInterfaceItem& slot = m_Slots[static_cast<std::size_t>(position)];
    return slot.IsSlotEmpty() ? nullptr : &slot;
}

// Same result as FilledSlot, but a position outside the table is logged, so use it where such a
// position would be unexpected.
VUserInterfaceItem* LeagueInventoryDialog_cl::GetItem(int position) {
    if (!ValidPosition(position)) {
        CDebugLog::ShowLog(1, "LeagueInventoryDialog_cl GetItem - Invalid Slot Pos %d / %d", position, GetCapacity());
        return nullptr;
    }
    return FilledSlot(position);
}

// Takes an index on the shown page: index 4 on the second page reads position kPageSlots + 4.
VUserInterfaceItem* LeagueInventoryDialog_cl::GetSlotItem(int index) {
    return GetItem(index + m_iCurrentPage * kPageSlots);
}

VUserInterfaceItem* LeagueInventoryDialog_cl::SearchItemFromScaleformIndex(int index) {
    // The range check matters because index kPageSlots would otherwise reach the first slot of the
    // next page, an item that isn't on screen.
    return index >= 0 && index < kPageSlots ? FilledSlot(index + m_iCurrentPage * kPageSlots) : nullptr;
}

// The position is absolute here, not relative to the shown page, and the storage type is ignored.
VUserInterfaceItem* LeagueInventoryDialog_cl::GetBagSlotItem(int, int position) { return FilledSlot(position); }

// Looks through all pages, not just the shown one; null when no filled slot has the serial.
VUserInterfaceItem* LeagueInventoryDialog_cl::FindSlotItemBySerial(std::int64_t serial) {
    for (VUserInterfaceItem& slot : m_Slots)
        if (!slot.IsSlotEmpty() && slot.GetItemData().serial == serial) return &slot;
    return nullptr;
}

const STItemInfo* LeagueInventoryDialog_cl::FindSlot(int type, int position) const {
    // Positions of other storage types are refused, since the same number there means a different
    // slot.
    if (type != kLeagueType || !ValidPosition(position)) return nullptr;
    const VUserInterfaceItem& slot = m_Slots[static_cast<std::size_t>(position)];
    return slot.IsSlotEmpty() ? nullptr : &slot.GetItemData();
}

// Searches from the first page on, so the slot found may lie on a page that isn't shown. Returns
// -1 when the table is full or has no slots.
int LeagueInventoryDialog_cl::FirstFreeSlot() const {
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i].IsSlotEmpty()) return static_cast<int>(i);
    return -1;
}

bool LeagueInventoryDialog_cl::IsOnCurrentPage(int position) const {
    const int first = m_iCurrentPage * kPageSlots;
    return position >= first && position < first + kPageSlots;
}

// Draws one filled slot and does nothing for an empty one; hiding an old icon is left to AddItem
// and ClearSlot.
void LeagueInventoryDialog_cl::RefreshSlot(int position) {
    if (!IsOpen() || !IsOnCurrentPage(position)) return;
    VUserInterfaceItem* slot = FilledSlot(position);
    if (!slot) return;
    slot->Show(true, 0, 0);
    slot->SetLimitState(0);
}

void LeagueInventoryDialog_cl::RefreshSlots() {
    // Open sets the initialized flag before calling this; without it, or without a player, nothing
    // is drawn.
    if (!(m_dwState & eDialogState_Initialized) || !GetMyPlayer()) return;
    // Goes over all pages, not just the current one: after a page change the icons still drawn
    // belong to the page just left. The new mark is dropped here too, so it lasts until the next
    // full redraw.
    for (VUserInterfaceItem& slot : m_Slots) {
        if (slot.IsSlotEmpty()) continue;
        if (LeagueSlotDrawn(slot)) slot.Show(false, 0, 0);
        slot.SetItemFlag(VUserInterfaceItem::kItemNew, false);
    }
    const int first = m_iCurrentPage * kPageSlots;
    // The page may reach past the table when the capacity is no whole number of pages; FilledSlot
    // gives null there and the slot is skipped.
    for (int position = first; position < first + kPageSlots; ++position) {
        VUserInterfaceItem* slot = FilledSlot(position);
        if (!slot) continue;
        slot->Show(true, 0, 0);
        const TB_ITEM* row = slot->GetItemRow();
        if (!row) continue;
        const CItemCoolTimeManager& cool = CItemCoolTimeManager::GetInstance();
        // Cool time is kept per group, so all items of one group on the page show the same
        // progress.
        const std::int32_t group = row->coolDownGroup;
        const std::int64_t remain = cool.GetCoolTimeRemain(group);
        const std::int64_t total = cool.GetCoolTimeTotal(group);
        // The movie gets the total and the part already elapsed. The remainder is multiplied by
        // 1000 to match the total's unit: a total of 30000 with 10 remaining gives 30000 - 10000 =
        // 20000 elapsed. Groups that aren't cooling down are left out.
        if (remain > 0 && total > 0)
            if (VSmartPtr<VScaleformValue> icons = GetIconManagerValue())
                icons->Invoke("SlotCoolStart", {static_cast<double>(kWindowIndex),
                                                static_cast<double>(position % kPageSlots),
                                                static_cast<double>(total),
                                                static_cast<double>(total - remain * 1000)});
    }
}

// The first tab stays enabled whatever the capacity; with 2 unlocked pages the second is enabled
// and the third is not. Without a root nothing happens, which is why Open calls this again when it
// first sets the window up.
void LeagueInventoryDialog_cl::RefreshPageTabs() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    SetTabMember(root, kLeagueInvenPageTabs[0], "enabled", true);
    SetTabMember(root, kLeagueInvenPageTabs[1], "enabled", m_iUnlockedPages >= 2);
    SetTabMember(root, kLeagueInvenPageTabs[2], "enabled", m_iUnlockedPages >= 3);
}

void LeagueInventoryDialog_cl::SelectPageTab() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root || m_iCurrentPage < 0 || m_iCurrentPage > 2) return;
    SetTabMember(root, kLeagueInvenPageTabs[m_iCurrentPage], "selected", true);
}

void LeagueInventoryDialog_cl::OnEnterGameServer() {
    // The icons must come down before the table is cleared, because the slots are what hides them.
    for (VUserInterfaceItem& slot : m_Slots)
        if (LeagueSlotDrawn(slot)) slot.Show(false, 0, 0);
    // Leaves the table without slots; SetCapacity has to run again before AddItem can place
    // anything.
    m_Slots.clear();
    m_iCurrentPage = 0;
    InvokeRoot("SetSelectedPage", {0.0});
    // The emptied table is no longer the server's contents: the next visit
    // asks again.
    m_bContentsValid = false;
    // An answer still awaited is forgotten; with the flag left set, InvalidateContents would keep
    // waiting for it and send nothing.
    m_bContentsRequested = false;
}

// ---- Movie calls -----------------------------------------------------------

void LeagueInventoryDialog_cl::ChangePage(int page) {
    // With 2 unlocked pages, 2 shows the second page, while 3 brings up the box and leaves the
    // current page as it was. With none unlocked, even 1 is refused.
    if (page > m_iUnlockedPages) {
        LeagueInvenShowBox(kPageLockedBox);
        return;
    }
    // Pages are counted from 1; 1 and below show the first.
    m_iCurrentPage = page > 1 ? page - 1 : 0;
    RefreshSlots();
}

void LeagueInventoryDialog_cl::RefreshContents() {
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFF00 to
    // 0x00000100 it gives 0x200, or 512 ms. The time runs from the last contents received, not
    // from the last request.
    const std::uint32_t elapsed = timeGetTime() - m_dwLastContentsTick;
    if (!m_bContentsReceived || elapsed >= kRefreshIntervalMs) {
        RequestContents();
        return;
    }
    // Elapsed is below the interval here, so the difference can't wrap. Whole seconds are rounded
    // down: 2500 ms left reads as 2, and 400 ms would read as 0, hence the minimum of 1.
    int seconds = static_cast<int>((kRefreshIntervalMs - elapsed) / 1000);
    if (seconds < 1) seconds = 1;
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr)
        chat->AddSystemMessageFormat(kRefreshWaitText, std::to_wstring(seconds));
}

// ---- Open and close ------------------------------------------------------------

void LeagueInventoryDialog_cl::InitTexts() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    // Held in a variable so that the pointer from c_str() stays valid during the call to the
    // movie.
    const std::wstring title = LeagueInvenText(kTitleText);
    InvokeRoot("SetText", {title.c_str()});
    if (root->HasMember("tab1"))
        if (VSmartPtr<VScaleformValue> tab = root->GetMemberValue("tab1"); tab && tab->IsObject())
            tab->SetMember("label", LeagueInvenText(kTabText).c_str());
}

void LeagueInventoryDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // Done once, on the first opening. The flag has to be set before RefreshSlots below, which
    // returns at once without it.
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        InitTexts();
        RefreshPageTabs();
    }
    SelectPageTab();
    RefreshSlots();
    if (panel) {
        // Stays in force while the window is open; Close puts the mode back to 0.
        panel->SetItemActionMode(kItemSelectMode);
        if (auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(kLeagueInvenInventoryWindow)) {
            // Toggled only when it is closed, so that an inventory already open stays open.
            if (!inventory->IsOpen()) panel->Toggle(kLeagueInvenInventoryWindow, nullptr);
            inventory->RequestSlotRefresh(false);
        }
    }
    // Comes after the inventory has been opened, since the placement is worked out from its
    // position and size.
    PlaceBesideInventory();
    if (CNpc* npc = g_pObjectMng ? g_pObjectMng->GetNpc(m_dwNpcID) : nullptr) npc->SetActiveFunction(kNpcFunction);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

// Takes back the item mode and the NPC function that Open set. The inventory window stays open,
// and the slots keep their items for the next opening.
void LeagueInventoryDialog_cl::Close() {
    InGameWindow_cl::Close();
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetItemActionMode(0);
    if (CNpc* npc = CNpc::Find(m_dwNpcID)) npc->ClearActiveFunction(kNpcFunction);
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void LeagueInventoryDialog_cl::PlaceBesideInventory() {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(kLeagueInvenInventoryWindow) : nullptr;
    VSmartPtr<VScaleformValue> root = panel ? panel->GetRootValue() : nullptr;
    if (!inventory || !root) return;
    VSmartPtr<VScaleformValue> stage = root->HasMember("stage") ? root->GetMemberValue("stage") : nullptr;
    if (!stage || !stage->HasMember("stageWidth") || !stage->HasMember("stageHeight")) return;
    const int stageWidth = stage->GetMemberValue("stageWidth")->GetInt();
    // A movie without CurPosX is treated as starting at 0.
    const int curPosX =
        root->HasMember("CurPosX") ? root->GetMemberValue("CurPosX")->GetInt() : 0;
    int w = 0, h = 0, iw = 0, ih = 0, ix = 0, iy = 0;
    GetSize(w, h);
    inventory->GetSize(iw, ih);
    inventory->GetPosition(ix, iy);
    // Free room on each side of the inventory. On a stage 1920 wide with curPosX 0 and an
    // inventory 300 wide at x 1500, there is 1500 on the left and 120 on the right.
    const int left = ix - curPosX;
    const int right = stageWidth - ix - iw - curPosX;
    int x = 0;
    // The left side is taken if the window fits there or if it has more room than the right. In
    // the example above a window 400 wide goes to 1500 - 400 = 1100. With the inventory at x 100
    // it goes right, to 100 + 300 = 400. Where neither side has enough room the position is held
    // at the edge, and the windows overlap.
    if (left >= w || left > right)
        x = ix - w > curPosX ? ix - w : curPosX;
    else
        x = ix + iw < stageWidth - w ? ix + iw : stageWidth - w;
    SetPosition(x, iy);
}

// ---- Slots under the pointer --------------------------------------------------

void LeagueInventoryDialog_cl::HideItemTooltip() { RemoveShownTooltip(); }

bool LeagueInventoryDialog_cl::OnOverSlot(int slot) {
    const int position = slot + m_iCurrentPage * kPageSlots;
    // The selection moves and the previous tooltip goes even when the slot turns out to be empty,
    // so no tooltip of another item is left behind.
    SetSelectedSlot(slot);
    HideItemTooltip();
    VUserInterfaceItem* item = FilledSlot(position);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!item || !item->GetClassifyRow() || !panel) return false;
    m_dwState |= eDialogState_SlotHover;
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    VUserInterfaceItem compared;
    // When there is a worn item to compare with, it is filled into the local slot and shown along
    // with the hovered one; otherwise null is passed.
    const bool hasCompared = equipment && equipment->MakeWornComparison(*item->GetClassifyRow(), compared);
    if (ToolTip_cl* tooltip = GetToolTip()) {
        const VUserInterfaceItem shown = *item;
        tooltip->ShowItemTooltip(shown, nullptr, nullptr, hasCompared ? &compared : nullptr);
        // RemoveItem reads this flag to decide whether a shown tooltip may belong to the item it
        // removes.
        m_dwState |= eDialogState_ToolTipShown;
    }
    return true;
}

bool LeagueInventoryDialog_cl::OnOutSlot(int) {
    m_dwState &= ~eDialogState_SlotHover;
    HideItemTooltip();
    return true;
}

// ---- Item moves -------------------------------------------------------------------

bool LeagueInventoryDialog_cl::LocalHasAuthority(std::uint32_t bit) const {
    CMyPlayer* player = GetMyPlayer();
    // Without a local player the answer is no, whichever bit is asked for.
    return player && CLeagueManager::GetInstance().HasAuthority(LocalPlayer::GetID(), bit);
}

// True means the drag was refused for lack of authority, after showing the box and clearing the
// drag icon. False covers both a permitted drag and an empty slot.
bool LeagueInventoryDialog_cl::OnDragIcon(int slot) {
    if (!GetMyPlayer() || !GetInGamePanel()) return false;
    if (!FilledSlot(slot + m_iCurrentPage * kPageSlots)) return false;
    if (LocalHasAuthority(kAuthorityTakeOut)) return false;
    LeagueInvenShowBox(kNoAuthorityBox);
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->ClearDragIcon(kLeagueInvenItemDrag);
    return true;
}

bool LeagueInventoryDialog_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) {
    if (!dragged) return false;
    // A target of -1 names no particular slot and takes the first free one; other values are
    // relative to the shown page.
    int target = targetSlot == -1 ? FirstFreeSlot() : targetSlot + m_iCurrentPage * kPageSlots;
    if (!dragged->GetItemRow() || !dragged->GetClassifyRow()) return false;
    const CLeagueManager& league = CLeagueManager::GetInstance();
    if (!GetMyPlayer() || !GetInGamePanel() || !league.IsLeagueMember()) return false;
    if (!LocalHasAuthority(kAuthorityPutIn)) {
        LeagueInvenShowBox(kNoAuthorityBox);
        return false;
    }
    const int sourceType = dragged->GetBag();
    const int sourcePos = dragged->GetSlotIndex();
    // Dropped back on its own slot: there is nothing to move.
    if (sourceType == kLeagueType && sourcePos == target) return false;
    // Mode 2 rearranges items within the storage, mode 0 brings one in from elsewhere.
    const std::uint8_t mode = sourceType == kLeagueType ? 2 : 0;
    // A deposit never displaces an item: dropped on filled slot 5 with 12 the first free one, it
    // goes to 12. If none is free the target becomes -1, which the next check reports as full.
    if (mode == 0 && target >= 0 && FilledSlot(target)) target = FirstFreeSlot();
    if (mode == 0 && target == -1) {
        LeagueInvenShowBox(kStorageFullBox);
        return true;
    }
    if (!ValidPosition(target)) return false;
    // Id and serial stay 0 for an empty target. SendDeposit relies on that to tell whether the
    // slot has been filled since.
    std::uint32_t targetItemId = 0;
    std::int64_t targetSerial = 0;
    if (const VUserInterfaceItem* filled = FilledSlot(target)) {
        if (mode == 0) {
            LeagueInvenShowBox(kStorageFullBox);
            return true;
        }
        // A filled slot whose item has no row: the contents are out of date.
        if (!filled->GetItemRow()) {
            InvalidateContents();
            return false;
        }
        targetItemId = filled->GetItemId();
        targetSerial = filled->GetItemData().serial;
    }
    // A move within the storage is sent at once, without a question. The table isn't changed here.
    if (mode == 2) {
        LeagueInventoryMoveRecord move;
        move.leagueId = league.GetLeagueId();
        move.npcId = m_dwNpcID;
        move.sourceItemId = dragged->GetItemId();
        move.targetItemId = targetItemId;
        move.sourceType = kLeagueType;
        move.targetType = kLeagueType;
        move.sourcePos = static_cast<std::uint16_t>(sourcePos);
        move.targetPos = static_cast<std::uint16_t>(target);
        move.sourceSerial = dragged->GetItemData().serial;
        move.targetSerial = targetSerial;
        move.mode = 2;
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LEAGUE_INVENTORY_MOVE(move);
        return true;
    }
    LeagueInventoryDepositRequest request{*dragged, target, targetItemId, targetSerial, 0, league.GetLeagueId(),
                                          m_dwNpcID};
    const TB_ITEM_SCRIPT* script = dragged->GetScriptRow();
    const std::wstring name = script ? script->markedText : std::wstring();
    const std::wstring count = std::to_wstring(dragged->GetCount());
    // Set while the question is open; the callback clears it first, whichever button was pressed.
    // The callback keeps its own copy of the request, since this method has long returned by then.
    m_bDepositAsked = true;
    LeagueInvenShowBox(
        kDepositBox,
        [this, request](int button) {
            m_bDepositAsked = false;
            // Only button 0 confirms; any other answer drops the request.
            if (button == 0) SendDeposit(request);
        },
        name.c_str(), count.c_str());
    return true;
}

void LeagueInventoryDialog_cl::SendDeposit(const LeagueInventoryDepositRequest& request) {
    // The box was answered some time after the drop: the item is looked for
    // again by its serial (the bag may have been sorted, the item moved, used
    // or discarded meanwhile) and the target must still be as it was.
    const std::int64_t serial = request.source.GetItemData().serial;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(kLeagueInvenInventoryWindow) : nullptr;
    const VUserInterfaceItem* source = inventory ? inventory->FindSlotByServerID(serial) : nullptr;
    if (!source) {
        CDebugLog::ShowLog(1, "LeagueInventoryDialog_cl::SendDeposit>> the item %lld is gone: nothing sent",
                           static_cast<long long>(serial));
        return;
    }
    if (!ValidPosition(request.targetPos)) return;
    const VUserInterfaceItem* filled = FilledSlot(request.targetPos);
    // An empty slot counts as serial 0, as it did at the drop. If the slot was empty then and now
    // holds serial 77, the two differ and the deposit is given up.
    const std::int64_t targetSerial = filled ? filled->GetItemData().serial : 0;
    if (targetSerial != request.targetSerial ||
        (!filled && !m_Slots[static_cast<std::size_t>(request.targetPos)].IsSlotEmpty())) {
        CDebugLog::ShowLog(1, "LeagueInventoryDialog_cl::SendDeposit>> slot %d changed: the contents are asked again",
                           request.targetPos);
        InvalidateContents();
        return;
    }
    LeagueInventoryMoveRecord move;
    move.leagueId = request.leagueId;
    move.npcId = request.npcId;
    // Id, bag and position come from the slot just found, not from the request: an item moved from
    // position 3 to 9 while the box was open is sent with 9.
    move.sourceItemId = source->GetItemId();
    move.targetItemId = request.targetItemId;
    move.sourceType = static_cast<std::uint8_t>(source->GetBag());
    move.targetType = kLeagueType;
    move.sourcePos = static_cast<std::uint16_t>(source->GetSlotIndex());
    move.targetPos = static_cast<std::uint16_t>(request.targetPos);
    move.sourceSerial = serial;
    move.targetSerial = request.targetSerial;
    move.mode = request.mode;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LEAGUE_INVENTORY_MOVE(move);
    // The shown tooltip follows the deposited item (storage kind 0).
    FollowMovedItem(0, request.targetPos);
}

bool LeagueInventoryDialog_cl::OnRClickIcon(int slot) {
    VUserInterfaceItem* item = GetItem(slot + m_iCurrentPage * kPageSlots);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!item || !item->GetClassifyRow() || !panel) return false;
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(kLeagueInvenInventoryWindow);
    if (!inventory) return false;
    const int bag = InventoryDialog_cl::GetBagOfItem(item->GetItemId());
    // With no room in the item's bag the menu doesn't open at all. OnRightMenuClick checks again,
    // because the bag can fill up while the menu is open.
    if (inventory->FindEmptySlot(bag, 1) == -1) return false;
    VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
    if (!icons) return false;
    panel->SetRightMenuOpened(true);
    icons->Invoke("RightMenuType", {static_cast<double>(kRightMenuType)});
    const std::wstring label = LeagueInvenText(kTakeOutMenuText);
    return icons->Invoke("RightMenuOpen", {label.c_str(), 0.0, true});
}

// True means only that the inventory window was given the item; the slot here stays filled.
bool LeagueInventoryDialog_cl::HandToInventory(const VUserInterfaceItem& slot) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(kLeagueInvenInventoryWindow) : nullptr;
    if (!inventory) return false;
    inventory->TakeOutLeagueItem(slot, m_dwNpcID);
    return true;
}

bool LeagueInventoryDialog_cl::OnRightMenuClick(int slot, int menuChoice) {
    VUserInterfaceItem* item = FilledSlot(slot + m_iCurrentPage * kPageSlots);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!item || !panel || !GetMyPlayer()) return false;
    // The menu opened by OnRClickIcon has a single entry, so 0 is the one choice handled.
    if (menuChoice != 0) return false;
    // Authority is checked before room, so a player lacking both sees the authority box.
    if (!LocalHasAuthority(kAuthorityTakeOut)) {
        LeagueInvenShowBox(kNoAuthorityBox);
        return true;
    }
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(kLeagueInvenInventoryWindow);
    if (!inventory) return false;
    if (inventory->FindEmptySlot(InventoryDialog_cl::GetBagOfItem(item->GetItemId()), 1) == -1) {
        LeagueInvenShowBox(kBagFullBox);
        return true;
    }
    return HandToInventory(*item);
}

bool LeagueInventoryDialog_cl::OnDoubleClickIcon(int slot) {
    VUserInterfaceItem* item = FilledSlot(slot + m_iCurrentPage * kPageSlots);
    if (!item || !GetInGamePanel() || !item->GetItemRow() || !item->GetClassifyRow()) return false;
    // Unlike the menu's withdrawal, no authority or free-bag check here: the
    // inventory's drop asks and the server decides.
    return HandToInventory(*item);
}

// ---- The server's moves -------------------------------------------------------

void LeagueInventoryDialog_cl::TakeOutItem(int sourceType, int sourcePos, std::uint32_t, int targetType,
                                           int targetPos, std::uint32_t, STItemInfo& out) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // An empty source slot means this table no longer matches the move being applied, so the
    // contents are asked for again and out is left untouched.
    VUserInterfaceItem* slot = GetItem(sourcePos);
    if (!slot) {
        InvalidateContents();
        return;
    }
    // Copied before ClearSlot, which empties the slot it is read from.
    out = slot->GetItemData();
    ClearSlot(sourcePos);
    QuillmarchDialogBase_cl* target = panel->SearchDialog(targetType);
    if (!target) return;
    // An item standing in the target slot is put into the source slot, which completes a swap:
    // moving slot 4 onto a filled bag slot 9 leaves the bag's item in 4. The caller must write out
    // to the target only after this returns, or the moved item would be read back as the one that
    // stood there.
    if (VUserInterfaceItem* stood = target->GetBagSlotItem(targetType, targetPos)) {
        const STItemInfo swapped = stood->GetItemData();
        AddItem(sourceType, sourcePos, swapped);
    }
}

void LeagueInventoryDialog_cl::PutInItem(int storageType, int position, const STItemInfo& record) {
    // The old item is removed first, so if the new one can't be set up the slot ends empty instead
    // of keeping the old item.
    if (FilledSlot(position)) ClearSlot(position);
    AddItem(storageType, position, record);
}

void LeagueInventoryDialog_cl::RemoveItem(int position) {
    // The tooltip is dealt with before ClearSlot because its item is recognized by the serial
    // still in the slot. A tooltip showing another item stays.
    if ((m_dwState & eDialogState_ToolTipShown) && GetToolTip()) {
        VUserInterfaceItem* slot = GetItem(position);
        // An empty slot has nothing to clear either, so leaving here skips no work.
        if (!slot) return;
        if (GetToolTip()->GetShownItemSerial() == static_cast<std::uint64_t>(slot->GetItemData().serial))
            HideItemTooltip();
    }
    ClearSlot(position);
}
