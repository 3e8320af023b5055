// The inventory window's slot model queries, its life cycle, tabs and pages,
// the per-frame compare refresh and the three-frame redraw and the
// multi-select selling at the NPC shop (the server's slot updates are in
// InventorySlotUpdates.cpp).
#include <algorithm>
#include <limits>
#include <cstdint>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CHelperManager.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ShopRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_AKASHIC_MAKE.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_INVEN_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM_REPAIR.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/ItemBagPadLayout.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "Engine/TextConvert.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Combat/CMySkillList.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/ScaleformValue.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/InGame/InGameWindows.h"

namespace {

using Scaleform::GFx::Value;

// The order is also the search order and matches tabs 0, 1 and 2. The take array of
// SelectItemsForShop relies on it.
constexpr int kInvenBags[3] = {2, 4, 13};
constexpr int kInvenShopWindow = 5;
constexpr int kInvenQuickMenuWindow = 32;
constexpr int kInvenBankWindow = 2;
constexpr int kInvenEquipWindow = 1;

// This and the next function are inverses for the three bags. An unknown bag falls back to tab 0
// and an unknown tab to bag 2.
int InvenTabOfBag(int bag) { return bag == 4 ? 1 : bag == 13 ? 2 : 0; }
int InvenBagOfTab(int tab) { return tab == 1 ? 4 : tab == 2 ? 13 : 2; }
// Takes the classify row's inventory type, which is not the bag number: type 2 lies in bag 4 and
// type 0 in bag 2. Types without one of the three bags, such as 9, give -1.
int InvenBagOfType(int type) { return type == 0 ? 2 : type == 2 ? 4 : type == 13 ? 13 : -1; }

// Passes a null row through as null, so a table lookup can be nested in the call. A non-null
// result also proves that the item row was there.
const TB_ITEM_CLASSIFY* InvenClassifyOf(const TB_ITEM* row) {
    return row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
}

std::wstring InvenText(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

// If there is no message box, the callback is dropped without running, so nothing that depends on
// an answer will happen.
void InvenShowBox(int id, MessageBoxCallback callback, const wchar_t* text1 = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(callback), text1);
}

// The attack and defence an item brings, with its title options and its
// upgrade level.
struct InvenItemValues {
    std::int64_t attack = 0;
    std::int64_t defence = 0;
};

// The title option is applied first and the upgrade percentage then works on the result. A valueA
// of 1000 with a 10 percent title becomes 1100; a reinforce value of 20 adds 220 and gives 1320.
InvenItemValues InvenValuesOf(const STItemInfo& item, const TB_ITEM& row) {
    InvenItemValues v{item.valueA, item.valueB};
    const TB_ITEM_TITLE_VALUE* title = CTableManager::FindItemTitleValue(item.valueC);
    // The first option of a matching kind ends the search, so a title contributes at most one
    // bonus to each value. Values of zero or less are left alone, which keeps an item without
    // attack from gaining it through a flat option.
    auto applyTitle = [title](std::int64_t& value, int percentKind, int flatKind) {
        if (value <= 0 || !title) return;
        for (int i = 0; i < kItemTitleOptions; ++i) {
            const auto kind = static_cast<int>(title->optionKinds[i]);
            const double option = title->optionValues[i];
            if (kind == percentKind) {
                // The bonus is cut to a whole number before it is added: 15 percent of 110 is 16.5
                // and adds 16.
                value += static_cast<std::int64_t>(static_cast<double>(value) * (option * 0.01));
                return;
            }
            if (kind == flatKind) {
                value += static_cast<std::int64_t>(option);
                return;
            }
        }
    };
    // The percent kind is passed first and the flat kind second: 77 and 76 for attack, 79 and 78
    // for defence.
    applyTitle(v.attack, 77, 76);
    applyTitle(v.defence, 79, 78);
    if (item.upgrade > 0)
        if (const TB_REINFORCE* reinforce = CTableManager::FindReinforce(row.reinforceId)) {
            const double percent = QmReinforcePercentAt(*reinforce, item.upgrade) / 100.0;
            v.attack += static_cast<std::int64_t>(static_cast<double>(v.attack) * percent);
            v.defence += static_cast<std::int64_t>(static_cast<double>(v.defence) * percent);
        }
    return v;
}

}  // namespace

// ===== Bags and slots =====================================================

void InventoryDialog_cl::SetBagSlotInfo(int bag, int lines, int slotCount) {
    ItemBag* store = GetBag(bag);
    if (!store) return;
    // The expanded lines are kept by tab while the open slots are kept by bag, hence the
    // conversion. Both have to be set together, as the locked rows are computed from the lines.
    m_aExpandLines[InvenTabOfBag(bag)] = lines;
    SetOpenSlots(bag, lines, slotCount);
}

// Turns an empty slot into null, so callers need a single test for "no item here".
const STItemInfo* InventoryDialog_cl::GetItemSlot(int bag, int position) const {
    const STItemInfo* item = FindSlot(bag, position);
    return item && !ItemBag::IsEmpty(*item) ? item : nullptr;
}

VUserInterfaceItem* InventoryDialog_cl::GetBagSlotItem(int bag, int index) {
    // The bag's data decides, not the widget: a widget whose item has gone is cleared during this
    // lookup. A mere query can therefore change widget state.
    if (!GetItemSlot(bag, index)) {
        // The widget of an emptied slot is kept (marked empty) for the next
        // item: refilling a bag allocates nothing.
        if (auto it = m_SlotWidgets.find({bag, index}); it != m_SlotWidgets.end() && !it->second.IsSlotEmpty())
            it->second.Clear();
        return nullptr;
    }
    return Base::GetBagSlotItem(bag, index);
}

VUserInterfaceItem* InventoryDialog_cl::GetSlotOnPage(int index) {
    // Takes a position on the visible page. Anything outside the page gives null instead of
    // reaching into a neighbouring page.
    if (index < 0 || index >= kSlotsPerPage) return nullptr;
    return GetBagSlotItem(m_iSelectedTab, kSlotsPerPage * m_iPage + index);
}

VUserInterfaceItem* InventoryDialog_cl::FindSlotByItemID(std::uint32_t itemId) {
    // Bags are searched in the order 2, 4, 13 and positions upward, so with several stacks the
    // first one is returned, whatever its count.
    for (int bag : kInvenBags)
        if (const ItemBag* store = GetBag(bag))
            for (int position = 0; position < store->GetSlotCount(); ++position) {
                const STItemInfo* item = GetItemSlot(bag, position);
                if (item && static_cast<std::uint32_t>(item->itemId) == itemId) return GetBagSlotItem(bag, position);
            }
    return nullptr;
}

VUserInterfaceItem* InventoryDialog_cl::FindCardSlotByItemID(std::uint32_t itemId) {
    // A non-card item is returned at its first slot. For cards, the first one at maxExp wins at
    // once; failing that, the one with the highest value32 is returned. With maxExp 100 and cards
    // at 0, 40 and 70, the result is the card at 70.
    VUserInterfaceItem* best = nullptr;
    std::uint32_t bestGrowth = 0;
    for (int bag : kInvenBags) {
        const ItemBag* store = GetBag(bag);
        if (!store) continue;
        for (int position = 0; position < store->GetSlotCount(); ++position) {
            const STItemInfo* item = GetItemSlot(bag, position);
            if (!item || static_cast<std::uint32_t>(item->itemId) != itemId) continue;
            const TB_ITEM_CLASSIFY* classify = InvenClassifyOf(CTableManager::FindItem(itemId));
            if (!classify) continue;
            if (classify->subKind != ItemRules::kSubKindCard) return GetBagSlotItem(bag, position);
            const TB_AKASHIC_RECORDS* card = CTableManager::FindAkashicRecords(itemId);
            if (!card) break;  // the rest of this bag is passed over
            if (item->value32 >= card->maxExp) return GetBagSlotItem(bag, position);
            // The comparison is strict and starts from 0: on a tie the earlier card stays, and a
            // card at 0 is not taken as best.
            if (item->value32 > bestGrowth) {
                bestGrowth = item->value32;
                best = GetBagSlotItem(bag, position);
            }
        }
    }
    return best;
}

int InventoryDialog_cl::CountCardsOfGrade(std::uint8_t grade) const {
    // Counts occupied slots, not pieces: a slot adds one whatever its stack count. The grade is
    // compared with the rarity of the card's own row.
    int count = 0;
    for (int bag : kInvenBags)
        if (const ItemBag* store = GetBag(bag))
            for (const STItemInfo& item : store->GetSlots()) {
                if (ItemBag::IsEmpty(item) || item.itemId <= 0) continue;
                const auto id = static_cast<std::uint32_t>(item.itemId);
                const TB_ITEM_CLASSIFY* classify = InvenClassifyOf(CTableManager::FindItem(id));
                const TB_AKASHIC_RECORDS* card = CTableManager::FindAkashicRecords(id);
                if (classify && classify->subKind == ItemRules::kSubKindCard && card && card->rarity == grade) ++count;
            }
    return count;
}

// ===== Searches and counts ================================================

int InventoryDialog_cl::FindStackableSlot(int bag, std::uint32_t itemId, int countToAdd) const {
    const ItemBag* store = GetBag(bag);
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    if (!store || !row) return -1;
    const int maxStack = row->stackLimit;
    for (int position = 0; position < store->GetSlotCount(); ++position) {
        const STItemInfo* item = GetItemSlot(bag, position);
        // An item with a non-zero value32 is passed over, since merging would lose what that piece
        // carries.
        if (!item || static_cast<std::uint32_t>(item->itemId) != itemId || item->value32 != 0) continue;
        // The whole amount has to fit into one stack. With a limit of 100 and 70 held, 30 more fit
        // and 31 don't. The sum is made in 64 bits so that a large countToAdd can't overflow it.
        if (static_cast<std::int64_t>(item->count) + countToAdd <= maxStack) return position;
    }
    return -1;
}

int InventoryDialog_cl::GetStackRoom(int bag, std::uint32_t itemId) const {
    const ItemBag* store = GetBag(bag);
    if (!store) return -1;
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const int maxStack = row ? row->stackLimit : 0;
    // Adds up the room left in the stacks already there; empty slots add nothing. With a limit of
    // 100, stacks of 80 and 95 give 20 + 5 = 25. A missing bag gives -1, which differs from 0 for
    // "no room".
    int room = 0;
    for (const STItemInfo& item : store->GetSlots())
        if (!ItemBag::IsEmpty(item) && static_cast<std::uint32_t>(item.itemId) == itemId)
            room += maxStack - static_cast<int>(item.count);
    return room;
}

bool InventoryDialog_cl::HasItemCount(std::uint32_t itemId, int n) const {
    // Looks only in the bag that belongs to the item's inventory type. An item without a classify
    // row counts as not held.
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = InvenClassifyOf(row);
    const ItemBag* store = classify ? GetBag(InvenBagOfType(classify->inventoryType)) : nullptr;
    if (!store) return false;
    int held = 0;
    for (const STItemInfo& item : store->GetSlots()) {
        if (ItemBag::IsEmpty(item) || static_cast<std::uint32_t>(item.itemId) != itemId) continue;
        // With n of zero or less the question is whether the item is held at all, so the first
        // match answers it.
        if (n <= 0) return true;
        held += item.count;
        if (held >= n) return true;
    }
    return false;
}

int InventoryDialog_cl::CollectBagItems(int bag, std::span<STItemInfo> out) const {
    // The caller's span and kCollectLimit both bound the copy, and the smaller one wins. A longer
    // span is simply not filled to its end.
    const std::size_t limit = std::min<std::size_t>(out.size(), kCollectLimit);
    return CopyBagItems(bag, out.first(limit));
}

int InventoryDialog_cl::CheckRoomForItems(std::span<const STItemInfo> items, bool merge) const {
    // Counts the new slots needed per bag, then compares the counts with the free slots. The
    // result is 1 when all fits, or else the number of a short bag, with 11 for the cube.
    int need2 = 0, need13 = 0, need4 = 0, needCube = 0;
    for (const STItemInfo& item : items) {
        if (item.itemId == 0 || item.itemId == STItemInfo::kNoItem) continue;
        const auto id = static_cast<std::uint32_t>(item.itemId);
        const TB_ITEM* row = CTableManager::FindItem(id);
        const TB_ITEM_CLASSIFY* classify = InvenClassifyOf(row);
        // A classify row can't be found without an item row, so this test also covers the use of
        // row below.
        if (!classify) continue;
        const int type = classify->inventoryType;
        const int maxStack = row->stackLimit;
        // Merging is tried for a partial stack of a stackable item outside the cube. A count equal
        // to the limit would need an empty stack anyway, so it goes straight to the slot count.
        if (merge && item.count > 0 && maxStack > 1 && item.count < maxStack && type != 9) {
            const int bag = type == 13 ? 13 : type == 2 ? 4 : 2;
            if (FindStackableSlot(bag, id, item.count) != -1) continue;
        }
        if (type == 0) ++need2;
        else if (type == 2) ++need4;
        else if (type == 13) ++need13;
        else if (type == 9) ++needCube;
    }
    int result = 1;
    // FindEmptySlot is asked for as many free slots as are needed; -1 says there are fewer. Each
    // later test overwrites the result, so with bags 2 and 4 both short the answer is 4.
    if (need2 && FindEmptySlot(2, need2) == -1) result = 2;
    if (need13 && FindEmptySlot(13, need13) == -1) result = 13;
    if (need4 && FindEmptySlot(4, need4) == -1) result = 4;
    if (needCube) {
        InGamePanel_cl* panel = GetInGamePanel();
        // The cube has a window of its own. When that window doesn't exist, the items meant for it
        // don't make the check fail.
        auto* cube = panel ? panel->GetDialogAs<CubeInventoryDialog_cl>(CubeInventoryDialog_cl::kWindowIndex) : nullptr;
        if (cube && cube->FindNthFreeSlot(needCube) == -1) result = 11;
    }
    return result;
}

std::int64_t InventoryDialog_cl::GetRepairCostTotal() const {
    std::int64_t total = 0;
    for (int bag : kInvenBags)
        if (const ItemBag* store = GetBag(bag))
            for (const STItemInfo& item : store->GetSlots()) {
                if (ItemBag::IsEmpty(item) || item.itemId <= 0) continue;
                const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId));
                const TB_ITEM_CLASSIFY* classify = InvenClassifyOf(row);
                // Items at full durability cost nothing and are skipped before the table lookups.
                if (!classify || item.durability == row->maxDurability) continue;
                const int group = QmRepairGroupOfPart(classify->equipSlot);
                // One table is read three times with different keys: the item's level, its present
                // durability and its grade. If one of the rows is missing, or the part has no
                // repair group, the item adds nothing to the total.
                const TB_ITEM_REPAIR* level = CTableManager::FindItemRepair(row->itemLevel);
                const TB_ITEM_REPAIR* durability = CTableManager::FindItemRepair(item.durability);
                const TB_ITEM_REPAIR* grade = CTableManager::FindItemRepair(row->grade);
                if (group < 0 || !level || !durability || !grade) continue;
                const float cost = QmRepairFactorOf(*level, group, false, QmRepairFactor::Level) *
                                   QmRepairFactorOf(*durability, group, false, QmRepairFactor::Durability) *
                                   QmRepairFactorOf(*grade, group, false, QmRepairFactor::Grade);
                // The fraction is dropped item by item and not at the end: costs of 12.7 and 3.6
                // add 12 + 3 = 15.
                total += static_cast<std::int64_t>(cost);
            }
    return total;
}

// ===== Life cycle =========================================================

void InventoryDialog_cl::Create() {
    Base::Create();
    m_i64Money = m_i64SoulPoint = m_i64Ether = 0;
    m_iCash = 0;
    m_dwOwnValues[0] = m_dwOwnValues[1] = 0;
    m_iPasswordPopupMode = 2;
    m_bPasswordPopupVisible = false;
    ResetSlotRefresh();
    ResetShowState();
    // Bag 2 is the bag of tab 0. m_iTab holds the tab number and m_iSelectedTab the bag number,
    // and the slot lookups use the latter.
    m_iSelectedTab = 2;
}

void InventoryDialog_cl::Destroy() {
    Base::Destroy();
    // Unlike ResetSlots, this also closes the slots of each bag, so nothing is open until the bags
    // are announced anew.
    for (int bag : kInvenBags)
        if (ItemBag* store = GetBag(bag)) {
            store->ClearAll();
            store->SetOpenSlots(0, 0, false);  // the server announces the bags again
        }
    m_SlotWidgets.clear();
    m_i64Money = m_i64SoulPoint = m_i64Ether = 0;
    m_iCash = 0;
    m_dwOwnValues[0] = m_dwOwnValues[1] = 0;
}

void InventoryDialog_cl::ResetSlots() {
    // The tab and the bag are set as a pair here, tab 0 with bag 2, along with the first page.
    m_iTab = 0;
    SetMaxPage(kPageCount);
    m_iSelectedTab = 2;
    m_uTabNewMarks = 0;
    m_i64Money = m_i64SoulPoint = m_i64Ether = 0;
    m_iCash = 0;
    m_dwOwnValues[0] = m_dwOwnValues[1] = 0;
    m_iPage = 0;
    m_bTool = false;
    for (std::int32_t& lines : m_aExpandLines) lines = 0;
    // The icons are taken off before the widgets are dropped: once the map is cleared, no widget
    // is left through which a shown icon could be hidden.
    for (auto& [key, widget] : m_SlotWidgets)
        if (!widget.IsSlotEmpty()) widget.Show(false, 0, 0);
    m_SlotWidgets.clear();
    for (int bag : kInvenBags)
        if (ItemBag* store = GetBag(bag)) store->ClearAll();  // a bag never shrinks while playing
}

void InventoryDialog_cl::Open(void* openData) {
    Base::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // On a later opening the tab and page are kept. The previous values of -1 differ from the real
    // ones, so ShowTab runs a full reset instead of a mere page redraw.
    if (GetState() & eDialogState_Initialized) {
        ShowTab(-1, m_iTab, -1, m_iPage);
        RestoreTabView();
    } else {
        // Set before the view is restored, because ShowTab and SetSelectTab return at once while
        // this bit is missing.
        SetState(GetState() | eDialogState_Initialized);
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        RestoreTabView();
        // The setters get the amounts already held, so values that arrived before the first
        // opening are applied to the window now.
        SetMoney(m_i64Money);
        SetCash(m_iCash);
        SetSoulPoint(m_i64SoulPoint);
        SetEther(m_i64Ether);
        SetInvenText();
    }
    if (auto* menu = panel ? panel->GetDialogAs<QuickMenuDialog_cl>(kInvenQuickMenuWindow) : nullptr) {
        // Opening the window counts as having seen the new items, so the quick menu's count and
        // mark are both cleared.
        menu->SetAlarmCount(kWindowIndex, 0);
        menu->SetInventoryAlarm(false);
    }
    BuildGamepadLayout();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void InventoryDialog_cl::Close() {
    Base::Close();
    InGamePanel_cl* panel = GetInGamePanel();
    // Only the inventory's own divide box (kind 0) goes with it.
    if (panel && panel->IsDivideBoxOpen() && panel->GetDivideKind() == kWindowIndex) panel->RemoveDivideBox();
    InvokeRoot("RemoveNewAllIcon");
    RemoveShownTooltip();
    VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
    const int cursor = input.GetCurrentCursor();
    // A cursor other than 0 means a tool is in hand. Closing the inventory puts it away, together
    // with the question box belonging to it.
    if (cursor != 0) {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        if (cursor >= 1 && cursor <= 4 && box) {
            // Just these three boxes are closed; any other message on screen stays. The id is read
            // while the tool cursor is still set, ahead of the reset below.
            const int id = box->GetCurrentBoxId();
            if (id == 459 || id == 18023 || id == 883) box->CloseCurrentMessageBox();
        }
        input.SetMouseCursorType(0, true);
        m_bTool = false;
        auto* bank = panel ? panel->GetDialogAs<BankDialog_cl>(kInvenBankWindow) : nullptr;
        auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(kInvenEquipWindow) : nullptr;
        if (!bank || !equipment) return;
        // The equipment and bank slots were evaluated for the tool mode, so they are refreshed
        // after the cursor has gone back to 0.
        equipment->RefreshSlotModes();
        bank->RequestSlotRefresh(0);
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
    // Drops a redraw that was still spread over coming frames, so the next opening starts from a
    // clean phase.
    ResetShowState();
    SetPasswordPopupVisible(false);
}

// ===== Tabs, pages and the redraw =========================================

void InventoryDialog_cl::ShowTab(int previousTab, int newTab, int previousPage, int newPage) {
    if (!(GetState() & eDialogState_Initialized)) return;
    // The new tab and page are stored at once, while the drawing is left to ProcessShowState in
    // the following frames. Several calls in one frame therefore end in one redraw of the last
    // choice.
    m_iTab = newTab;
    m_iPage = newPage;
    // A changed tab or page needs the old icons removed first (kShowReset). With both unchanged,
    // redrawing the page is enough, unless a reset is already pending; that leads to the page
    // phase by itself.
    if (previousTab != newTab) {
        m_uShowPhase |= kShowReset;
        if (newTab >= 0 && newTab <= 2) SetMaxPage(kPageCount);
    } else if (previousPage != newPage) {
        m_uShowPhase |= kShowReset;
    } else if (!(m_uShowPhase & kShowReset)) {
        m_uShowPhase |= kShowPage;
    }
    m_bShowActive = true;
    // The compare marks are worked out again from the start, because the slots now on screen are
    // others.
    m_bRefreshPending = true;
    m_iRefreshCursor = 0;
}

void InventoryDialog_cl::ChangeTab(int tab) {
    if (!GetRootValue()) return;
    // The old tab is saved before ShowTab overwrites m_iTab. The previous page of -1 forces a
    // reset even when the tab is the same. The bag number in m_iSelectedTab is not written here;
    // InvenChangeTab is where it follows the tab.
    const int previous = m_iTab;
    m_iPage = 0;
    ShowTab(previous, tab, -1, 0);
    InvokeRoot("SetSelectTab", {static_cast<double>(tab + 1), 1.0});
}

void InventoryDialog_cl::SetSelectTab(int bag, int position) {
    if (!(GetState() & eDialogState_Initialized)) return;
    const int tab = bag == 4 ? 1 : bag == 13 ? 2 : 0;
    // Whole division turns a bag position into its page: with kSlotsPerPage slots to a page,
    // position kSlotsPerPage is the first slot of page 1.
    const int page = position / kSlotsPerPage;
    if (tab == m_iTab && page == m_iPage) return;
    // The movie counts tabs and pages from 1, so tab 1 on page 0 is sent as 2 and 1.
    InvokeRoot("SetSelectTab", {static_cast<double>(tab + 1), static_cast<double>(page + 1)});
    if (GetBag(bag)) m_iSelectedTab = bag;
}

void InventoryDialog_cl::RestoreTabView() {
    InvokeRoot("SetSelectTab", {static_cast<double>(m_iTab + 1), static_cast<double>(m_iPage + 1)});
    // Bit i stands for tab i and is cleared once its icon has been sent. Marks of 5 (bits 0 and 2)
    // light tabs 1 and 3 in the movie's numbering.
    for (int i = 0; i < 3; ++i)
        if (m_uTabNewMarks & (1u << i)) {
            InvokeRoot("SetTabNewIcon", {static_cast<double>(i + 1)});
            m_uTabNewMarks &= ~(1u << i);
        }
}

void InventoryDialog_cl::RefreshSlot(int bag, int position) {
    // While the window is closed nothing is drawn and the item's new flag stays set, so the page
    // redraw after opening can still show the icon.
    if (!IsOpen()) return;
    VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
    if (!slot) return;
    const bool isNew = (slot->GetItemFlags() & VUserInterfaceItem::kItemNew) != 0;
    if (isNew) {
        const int tab = InvenTabOfBag(bag);
        InvokeRoot("SetTabNewIcon", {static_cast<double>(tab + 1)});
        m_uTabNewMarks &= ~(1u << tab);
    }
    // The new flag is cleared only when the slot is on the visible page. On another page it stays
    // set until ProcessShowState draws that page. The movie gets the index within the page, hence
    // the subtraction.
    if (_IsShown(bag, position)) {
        slot->Show(true, 0, 0);
        if (slot->GetItemFlags() & VUserInterfaceItem::kItemNew) {
            InvokeRoot("SetSlotNewIcon", {static_cast<double>(position - kSlotsPerPage * m_iPage)});
            slot->SetItemFlag(VUserInterfaceItem::kItemNew, false);
        }
    }
    RequestSlotRefresh(false);
}

void InventoryDialog_cl::RequestSlotRefresh(bool force) {
    // The counter goes up even when the request is dropped. With force a closed window also
    // becomes pending; Update then holds the work until the window is open.
    ++m_iRefreshRequests;
    if (!force && !IsOpen()) return;
    m_bRefreshPending = true;
    m_iRefreshCursor = 0;
}

int InventoryDialog_cl::ComputeCompareState(const VUserInterfaceItem& slot) const {
    // Returns 0 for no mark, 1 for equal, 2 for better and 3 for worse than what is worn. Parts
    // other than those listed below get no mark.
    if (!slot.HasItemData() || !slot.GetClassifyRow() || !slot.GetItemRow()) return 0;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(kInvenEquipWindow) : nullptr;
    if (!equipment) return 0;
    const TB_ITEM& row = *slot.GetItemRow();
    const int part = slot.GetClassifyRow()->equipSlot;
    const bool attack = part == 1 || part == 2;
    const bool defence = part == 151 || part == 161 || part == 171 || part == 181;
    if (!attack && !defence) return 0;
    // Class 0 means anyone can wear the item. For another class no comparison is shown, since the
    // player couldn't equip it.
    const int restriction = row.itemClass;
    if (restriction != 0) {
        CMyPlayer* me = GetMyPlayer();
        if (!me || LocalPlayer::GetClass() != restriction) return 0;
    }
    const InvenItemValues mine = InvenValuesOf(slot.GetItemData(), row);
    // Stays at zero when nothing is worn on that part, so an item with any positive value is
    // marked as better.
    InvenItemValues worn;
    if (const STItemInfo* equipped = equipment->FindItemSlot(part, false); equipped && equipped->itemId > 0)
        if (const TB_ITEM* wornRow = CTableManager::FindItem(static_cast<std::uint32_t>(equipped->itemId)))
            worn = InvenValuesOf(*equipped, *wornRow);
    const std::int64_t a = attack ? mine.attack : mine.defence;
    const std::int64_t b = attack ? worn.attack : worn.defence;
    // Weapon parts compare attack and armour parts defence, not a sum. With 120 against a worn 100
    // the result is 2, with 90 it is 3.
    return a > b ? 2 : a < b ? 3 : 1;
}

void InventoryDialog_cl::_UpdateSlotRefresh() {
    const ItemBag* store = GetBag(m_iSelectedTab);
    // Without a bag there is nothing to go through; ending the refresh keeps Update from trying
    // again every frame.
    if (!store) {
        ResetSlotRefresh();
        return;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    const int mode = panel ? panel->GetItemActionMode() : 0;
    // The mode's second argument (the costume package being made) lets the
    // package cursor's rule tell the costumes of its list.
    const int second = panel ? panel->GetRepackageId() : 0;
    const int first = m_iPage * kSlotsPerPage;
    const int end = std::min(store->GetSlotCount(), first + kSlotsPerPage);
    // The cursor restarts at 0 whatever the page, so it is lifted to the page's first position
    // here.
    int position = std::max(m_iRefreshCursor, first);
    int done = 0;
    // At most ten positions per call, with empty ones counted as well, which spreads the table
    // lookups over several frames. A page with 24 open slots takes calls of 10, 10 and 4.
    for (; position < end && done < 10; ++position, ++done) {
        VUserInterfaceItem* slot = GetBagSlotItem(m_iSelectedTab, position);
        if (!slot) continue;
        slot->SetCompareMark(ComputeCompareState(*slot));
        slot->UpdateSlotState(mode, 0, second);
    }
    if (position >= end) {
        ResetSlotRefresh();
        return;
    }
    // The page isn't finished: the next frame continues here. The pending flag stays set, as
    // ResetSlotRefresh was not called.
    m_iRefreshCursor = position;
}

void InventoryDialog_cl::Update(float seconds) {
    Base::Update(seconds);
    if (m_bRefreshPending) {
        // A pending refresh on a closed window waits, and the return also holds back the redraw
        // phases below.
        if (!IsOpen()) return;
        _UpdateSlotRefresh();
    }
    ProcessShowState();
}

void InventoryDialog_cl::ProcessShowState() {
    // Runs one phase per call and returns: first the old icons are removed, next the page is
    // drawn, and last the tab marks and locked rows are sent.
    if (!m_bShowActive) return;
    if (m_uShowPhase & kShowReset) {
        // The slots are reached through the first element of the icon manager's s_aSlotList. If
        // that can't be found, each widget hides its own icon instead.
        VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
        Value lists, list;
        const bool haveList = icons && icons->IsDefined() && icons->GetGFxValue().GetMember("s_aSlotList", &lists) &&
                              lists.IsDefined() && lists.GetElement(0, &list) && list.IsDefined();
        for (auto& [key, widget] : m_SlotWidgets) {
            // Only icons marked as shown are touched, and the mark is removed before the reset, so
            // a widget isn't reset twice for one drawing.
            if (!(widget.GetItemFlags() & VUserInterfaceItem::kItemIconShown) || widget.GetSlotIndex() < 0) continue;
            widget.SetItemFlag(VUserInterfaceItem::kItemIconShown, false);
            Value slot;
            if (haveList && list.GetElement(static_cast<std::uint32_t>(widget.GetSlotIndex()), &slot) &&
                slot.IsDefined())
                slot.Invoke("ResetSlot", nullptr, nullptr, 0);
            else
                widget.Show(false, 0, 0);
        }
        // Setting kShowPage here is what leads from the reset to the drawing; ShowTab leaves it
        // out when it asks for a reset.
        m_uShowPhase = (m_uShowPhase & ~kShowReset) | kShowPage;
        return;
    }
    if (m_uShowPhase & kShowPage) {
        const ItemBag* store = GetBag(m_iSelectedTab);
        const int first = m_iPage * kSlotsPerPage;
        const int end = store ? std::min(store->GetSlotCount(), first + kSlotsPerPage) : 0;
        const CItemCoolTimeManager& cool = CItemCoolTimeManager::GetInstance();
        for (int position = first; position < end; ++position) {
            VUserInterfaceItem* slot = GetBagSlotItem(m_iSelectedTab, position);
            if (!slot) continue;
            slot->Show(true, 0, 0);
            if (const TB_ITEM* row = slot->GetItemRow()) {
                const std::int64_t remain = cool.GetCoolTimeRemain(row->coolDownGroup);
                const std::int64_t total = cool.GetCoolTimeTotal(row->coolDownGroup);
                // SlotCoolStart takes the total and the time already elapsed. The factor shows the
                // remaining time is in a unit 1000 times that of the total: with a total of 30000
                // and 12 remaining, 30000 - 12000 = 18000 has elapsed.
                if (remain > 0 && total > 0)
                    slot->SlotCoolStart(static_cast<float>(total), static_cast<float>(total - remain * 1000), false);
            }
            if (slot->GetItemFlags() & VUserInterfaceItem::kItemNew) {
                InvokeRoot("SetSlotNewIcon", {static_cast<double>(position - first)});
                slot->SetItemFlag(VUserInterfaceItem::kItemNew, false);
            }
        }
        m_uShowPhase &= ~kShowPage;
        return;
    }
    // Last phase: tab marks that arrived meanwhile are sent, then the locked rows. ResetShowState
    // ends the run, so later frames return at the top until ShowTab is called again.
    for (int i = 0; i < 3; ++i)
        if (m_uTabNewMarks & (1u << i)) {
            InvokeRoot("SetTabNewIcon", {static_cast<double>(i + 1)});
            m_uTabNewMarks &= ~(1u << i);
        }
    RefreshSlotExpandRows();
    ResetShowState();
}

void InventoryDialog_cl::SetInvenText() {
    constexpr std::uint32_t kTexts[5] = {100, 102, 101, 338, 51};
    VSmartPtr<VScaleformValue> root = GetRootValue();
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (root && root->IsDisplayObject() && movie) {
        Value list;
        movie->CreateArray(&list);
        for (std::uint32_t id : kTexts) {
            std::wstring text = InvenText(id);
            // Cut to the same length as the menu texts, one character below kMenuTextLength.
            if (text.size() >= kMenuTextLength) text.resize(kMenuTextLength - 1);
            list.PushBack(Value(text));
        }
        root->Invoke("SetInvenText", {list});
    }
    // The position in this list is the context menu's entry number. Id 403 stands at 2 and at 21,
    // so Equip and HelperEquip share a label. Inserting an id in the middle would shift all labels
    // after it.
    constexpr std::uint32_t kMenuIds[kMenuTexts] = {401,   402,   403,   154,   420,   67131, 34009, 404,   405,
                                                    413,   415,   411,   412,   418,   414,   419,   18012, 18264,
                                                    417,   406,   416,   403,   16875, 16804, 18009, 18033, 48420,
                                                    48421, 2284,  407,   28251, 18196, 18279, 49501};
    for (int i = 0; i < kMenuTexts; ++i) {
        // A missing row leaves an empty label (not the one of a load before).
        const TB_UI_STRING* row = CTableManager::FindUIString(kMenuIds[i]);
        if (!row) {
            m_aMenuTexts[i][0] = L'\0';
            continue;
        }
        // Copies at most kMenuTextLength - 1 characters, which leaves room for the terminator set
        // below.
        const std::size_t n = std::min<std::size_t>(row->text.size(), kMenuTextLength - 1);
        std::copy_n(row->text.c_str(), n, m_aMenuTexts[i]);
        m_aMenuTexts[i][n] = L'\0';
    }
}

// A page has four rows. With 3 open lines, page 0 gives 4 - 3 = 1 locked row and page 1 gives 8 -
// 3 = 5; with 8 open lines, page 0 gives 4 - 8 = -4.
int InventoryDialog_cl::GetLockedRowsOnPage() const {
    // Not clamped: negative on a page before the last open line, above 4 on
    // the pages after the first locked one.
    return (m_iPage + 1) * 4 - GetExpandLines(m_iTab);
}

void InventoryDialog_cl::SetSlotExpandOpen(int type) {
    // The bag number only serves to check that the bag exists. The number sent belongs to the tab
    // on screen, whichever bag was named.
    if (!GetBag(type)) return;
    InvokeRoot("SetSlotExpandOpen", {GetLockedRowsOnPage()});
}

void InventoryDialog_cl::RefreshSlotExpandRows() {
    // Subtracting the tab's base from a line number gives the extension step. On tab 0, page 0,
    // the key is 4 - 3 = 1: the bottom row is step 1, the row above is 0 and the upper two are
    // negative and skipped. Page 1 covers steps 2 to 5. onClickInvenSlotExpand counts the same
    // way, so displayed and charged costs agree.
    const int base = m_iTab == 0 ? 3 : m_iTab == 1 ? 4 : 32;
    const int key = 4 * m_iPage + 4 - base;
    const int group = QmSlotExtendGroupOfTab(m_iTab);
    std::wstring texts[4];
    std::string icons[4];
    bool flags[4] = {};
    CMyPlayer* me = GetMyPlayer();
    const int level = me ? LocalPlayer::GetLevel() : 0;
    for (int row = 3; row >= 0; --row) {
        const int k = key - (3 - row);
        // The range is tested before the cast to a byte, which would otherwise wrap a negative
        // step round to a high, wrong key.
        if (k < 0 || k > 255) continue;
        const TB_INVEN_SLOT_EXTEND* extend = CTableManager::FindInvenSlotExtend(static_cast<std::uint8_t>(k));
        if (!extend) continue;
        const QmSlotExtendCost cost = QmSlotExtendCostOf(*extend, group);
        // A required level of 1 or less gets no text. The flag below is set on its own, and it is
        // false for a row without an extension entry.
        if (cost.level > 1) texts[row] = FormatUITextNumberW(339, cost.level);
        flags[row] = level >= cost.level;
        // An icon is set only for a cost paid with an item, and only if the item and its script
        // row are both found; otherwise its name stays empty.
        if (cost.kind == kSlotExtendItemCost)
            if (const TB_ITEM* item = CTableManager::FindItem(cost.value))
                if (const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(item->scriptId))
                    icons[row] = TextConvert::WideToUtf8(script->iconName) + ".png";
    }
    // The row count is sent before the texts, icons and colours. All three lists are passed from
    // row 3 to row 0, so their orders must be changed together.
    SetSlotExpand(GetLockedRowsOnPage(), true);
    InvokeRoot("SetSlotExpandText", {texts[3], texts[2], texts[1], texts[0]});
    InvokeRoot("SetSlotExpandIcon", {icons[3], icons[2], icons[1], icons[0]});
    InvokeRoot("SetSlotExpandColorEnabled", {flags[3], flags[2], flags[1], flags[0]});
}

void InventoryDialog_cl::ClearAllSlots() {
    for (int bag : kInvenBags) ClearBag(bag);
}

// ===== Selling and disassembling ==========================================

namespace {
}  // namespace

void InventoryDialog_cl::SelectItemsForShop(std::uint8_t highestGrade, bool bag2, bool bag4, bool bag13) {
    ShopDialog_cl* shop = InGameWindows::Dialog<ShopDialog_cl>(kInvenShopWindow);
    if (!shop) return;
    InGamePanel_cl* panel = GetInGamePanel();
    const int mode = panel ? panel->GetItemActionMode() : 0;
    // Starts from what is already selected, so the limit covers the sum: with 5 selected and 3
    // found here, the shop is told 8.
    int count = shop->GetSelectCount();
    const bool take[3] = {bag2, bag4, bag13};
    for (int b = 0; b < 3 && count < kSelectLimit; ++b) {
        if (!take[b]) continue;
        const int bag = kInvenBags[b];
        const ItemBag* store = GetBag(bag);
        for (int position = 0; store && position < store->GetSlotCount() && count < kSelectLimit; ++position) {
            VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
            // Slots already marked are skipped, or they would be counted twice. A sell price of 0
            // rules an item out, and a grade equal to highestGrade is still taken.
            if (!slot || !slot->GetItemRow() || (slot->GetItemFlags() & VUserInterfaceItem::kItemLocked)) continue;
            if (slot->GetItemRow()->sellPrice == 0 || slot->GetItemRow()->grade > highestGrade) continue;
            slot->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
            // Only a slot on the visible page needs redrawing at once; the others keep the flag
            // until their page is shown.
            if (_IsShown(bag, position)) slot->UpdateSlotState(mode, 0, 0);
            ++count;
        }
    }
    shop->SetSelectItemNum(count, kSelectLimit);
    shop->SetSelectCount(count);
}

namespace {
struct InvenSelection {
    // Positions of the marked slots, in bag order and ascending. Disassembling fills these and the
    // two highest values; the total and lastCount are for selling.
    std::vector<STItemPos> entries;
    std::int64_t total = 0;
    int highestGrade = 0;
    int highestUpgrade = 0;
    int lastCount = 0;
};
}  // namespace

void InventoryDialog_cl::SellSelectedItems(std::uint32_t npcId, std::uint8_t currency) {
    ShopDialog_cl* shop = InGameWindows::Dialog<ShopDialog_cl>(kInvenShopWindow);
    if (!shop || !shop->IsOpen()) return;
    // The selection cursor is put away before anything else, so it is gone even when the selection
    // turns out to be empty.
    UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, true);
    InvenSelection pick;
    for (int bag : kInvenBags)
        if (const ItemBag* store = GetBag(bag))
            for (int position = 0; position < store->GetSlotCount(); ++position) {
                VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
                // kItemLocked is the selection mark that SelectItemsForShop sets. The scan covers
                // the three bags, so marks on hidden pages and tabs are sold as well.
                if (!slot || !slot->GetItemRow() || !(slot->GetItemFlags() & VUserInterfaceItem::kItemLocked)) continue;
                const STItemInfo& item = slot->GetItemData();
                const TB_ITEM& row = *slot->GetItemRow();
                // An item with flagA 2 counts 1 per piece in either currency: three such pieces
                // bring 3, while three at a price of 50 bring 150.
                const std::int64_t unit = item.flagA == 2 ? 1 : currency ? row.secondSellPrice : row.sellPrice;
                pick.total += unit * item.count;
                pick.highestGrade = std::max<int>(pick.highestGrade, row.grade);
                pick.highestUpgrade = std::max<int>(pick.highestUpgrade, item.upgrade);
                pick.entries.push_back({static_cast<std::uint8_t>(bag), static_cast<std::uint16_t>(position)});
                pick.lastCount = item.count;
            }
    if (pick.entries.empty()) {
        shop->ResetSelectMode();
        return;
    }
    // The count is given only for a single slot: one stack of 20 passes 20, while two or more
    // slots pass 0.
    const std::uint16_t single = pick.entries.size() >= 2 ? 0 : static_cast<std::uint16_t>(pick.lastCount);
    // One item of grade 3 or higher, or one with an upgrade level, is enough to switch the whole
    // sale to box 303.
    const int boxId = pick.highestGrade >= 3 || pick.highestUpgrade > 0 ? 303 : 302;
    std::wstring total = UIManager::GetOptionValueTextW(currency ? 6 : 1, pick.total);
    if (total.empty()) total = std::to_wstring(pick.total);  // no option text for the kind
    // The request is built before the box opens, so the answer applies to the slots that were
    // marked when the total was computed.
    STShopSellRequest request;
    request.value = npcId;
    request.valueByte = currency ? 1 : 0;
    request.positions = pick.entries;
    shop->SetPendingSellCount(single);
    InvenShowBox(
        boxId,
        [shop, request](int button) mutable {
            // Button 0 sends the request and then leaves select mode; button 1 leaves it without
            // sending. Any other value changes nothing and the marks stay.
            if (button == 0) {
                CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SHOP_SELL(request);
                shop->ResetSelectMode();
                CUISoundManager::PlayButtonSound("Button_Sell", 4);
            } else if (button == 1) {
                shop->ResetSelectMode();
            }
        },
        total.c_str());
}

void InventoryDialog_cl::DisassembleSelectedItems(std::uint32_t npcId) {
    ShopDialog_cl* shop = InGameWindows::Dialog<ShopDialog_cl>(kInvenShopWindow);
    if (!shop || !shop->IsOpen()) return;
    UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, true);
    InvenSelection pick;
    for (int bag : kInvenBags)
        if (const ItemBag* store = GetBag(bag))
            for (int position = 0; position < store->GetSlotCount(); ++position) {
                VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
                if (!slot || !(slot->GetItemFlags() & VUserInterfaceItem::kItemLocked)) continue;
                // An item without a row is still taken here, since no price is needed; it just
                // doesn't count towards the highest grade.
                if (slot->GetItemRow())
                    pick.highestGrade = std::max<int>(pick.highestGrade, slot->GetItemRow()->grade);
                pick.highestUpgrade = std::max<int>(pick.highestUpgrade, slot->GetItemData().upgrade);
                pick.entries.push_back({static_cast<std::uint8_t>(bag), static_cast<std::uint16_t>(position)});
            }
    // An empty selection or one above kSelectLimit ends select mode without a question, so an
    // oversized list is not sent.
    if (pick.entries.empty() || pick.entries.size() > static_cast<std::size_t>(kSelectLimit)) {
        shop->ResetSelectMode();
        return;
    }
    const int boxId = pick.highestGrade >= 3 || pick.highestUpgrade > 0 ? 885 : 884;
    // The entries are captured by copy, because this function has long returned when the button is
    // pressed.
    InvenShowBox(boxId, [shop, npcId, entries = pick.entries](int button) {
        if (button == 0) {
            CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_DISASSEMBLE_EX(npcId, entries);
            shop->ResetSelectMode();
            CUISoundManager::PlayButtonSound("Button_Decomposition", 4);
        } else if (button == 1) {
            shop->ResetSelectMode();
        }
    });
}

void InventoryDialog_cl::ClearSelectionMarks() {
    // Goes over all widgets, whatever their bag or page, and only changes the flag: neither the
    // shop's count nor the drawing is updated here.
    for (auto& [key, widget] : m_SlotWidgets) widget.SetItemFlag(VUserInterfaceItem::kItemLocked, false);
}

bool InventoryDialog_cl::HasSelectedCardWithExp() {
    // The empty test comes first because widgets of emptied slots are kept in the map and may
    // still carry a mark.
    for (auto& [key, widget] : m_SlotWidgets)
        if (!widget.IsSlotEmpty() && (widget.GetItemFlags() & VUserInterfaceItem::kItemLocked) &&
            widget.GetItemData().value32 > 0)
            return true;
    return false;
}

// ===== Movie callbacks ====================================================

ScaleformListenerResult_t* InventoryDialog_cl::InvenChangeTab(VOnExternalInterfaceCall* call) {
    // Outside input: any tab number the movie counts from 1 (a tab other than
    // the three keeps the bag) but one that would not stay an int once made
    // 0-based.
    int number = 0;
    if (!UIArgInRange(call, 0, std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max(), number))
        return nullptr;
    const int tab = number - 1;
    // The old tab has to be read before it is overwritten, as ShowTab compares the two. The -1 for
    // the previous page forces a reset even if the same tab is clicked again.
    const int previous = m_iTab;
    m_iTab = tab;
    if (tab >= 0 && tab <= 2) m_iSelectedTab = InvenBagOfTab(tab);
    m_iPage = 0;
    ShowTab(previous, tab, -1, 0);
    return nullptr;
}

ScaleformListenerResult_t* InventoryDialog_cl::InvenChangePage(VOnExternalInterfaceCall* call) {
    // The number is checked before it is made 0-based (no overflow).
    int number = 0;
    // The page is the call's second argument, counted from 1. Anything outside 1 to kPageCount is
    // ignored and the view stays.
    if (!UIArgInRange(call, 1, 1, kPageCount, number)) return nullptr;
    const int page = number - 1;
    // The tab is passed as unchanged, so the page alone decides: another page is reset and drawn,
    // while the current one is just redrawn.
    ShowTab(m_iTab, m_iTab, m_iPage, page);
    BuildGamepadLayout();
    return nullptr;
}

bool InventoryDialog_cl::BuildGamepadLayout() {
    // Only while the pad navigates the windows.
    InGamePanel_cl* panel = GetInGamePanel();
    // Having nothing to build counts as success, so callers needn't know whether the pad is in
    // use.
    if (!panel || !panel->IsPadNavigationOn()) return true;
    // Every slot from the page's start to the bag's end gets a button.
    static constexpr ItemBagPadLayout::Geometry kGeometry = {
        "Inventory", 1553.0f, 300.0f, 55.0f, 53.0f, 50.0f, 0,
        1552.0f, 300.0f, 320.0f, 478.0f, 1552.0f, 462.0f, 107.0f, 320.0f, 105.0f};
    const ItemBag* store = GetBag(m_iSelectedTab);
    // The slot count comes from the bag and the expanded lines from the tab, so m_iSelectedTab and
    // m_iTab have to belong together when this runs.
    ItemBagPadLayout::Build(kGeometry, m_iTab, m_iPage, store ? store->GetSlotCount() : 0, GetExpandLines(m_iTab));
    return true;
}

ScaleformListenerResult_t* InventoryDialog_cl::EndSlotExpandOpen(VOnExternalInterfaceCall*) {
    RefreshSlotExpandRows();
    return nullptr;
}

ScaleformListenerResult_t* InventoryDialog_cl::onOverMoneyIcon(VOnExternalInterfaceCall* call) {
    int kind = 0;
    if (!UIArgIndex(call, 0, 4, kind)) return nullptr;
    ToolTip_cl* tooltip = GetToolTip();
    // The icon's index is added to the first row id: kind 2 reads row 21007.
    const TB_TOOLTIP_STRING* row = CTableManager::FindTooltipString(static_cast<std::uint32_t>(21005 + kind));
    if (!tooltip || !row) return nullptr;
    tooltip->ShowTextTooltipRecord(*row);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* InventoryDialog_cl::onOutMoneyIcon(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}

// ===== Slot expansion and line-up =========================================

ScaleformListenerResult_t* InventoryDialog_cl::onClickInvenSlotExpand(VOnExternalInterfaceCall*) {
    // The step to buy is the line after the last open one, less the tab's base: on tab 1 with 6
    // lines it is 6 + 1 - 4 = 3. No row for that step means there is nothing further to buy.
    const int base = m_iTab == 0 ? 3 : m_iTab == 1 ? 4 : m_iTab == 2 ? 32 : 0;
    const auto step = static_cast<std::uint8_t>((GetExpandLines(m_iTab) + 1 - base) & 0xFF);
    const TB_INVEN_SLOT_EXTEND* row = CTableManager::FindInvenSlotExtend(step);
    if (!row) return nullptr;
    const QmSlotExtendCost cost = QmSlotExtendCostOf(*row, QmSlotExtendGroupOfTab(m_iTab));
    const int bag = m_iSelectedTab;
    CMyPlayer* me = GetMyPlayer();
    // The level is tested before the cost, so a player too low is told so whatever the price is. A
    // missing player counts as level 0.
    if (cost.level > (me ? LocalPlayer::GetLevel() : 0)) {
        InvenShowBox(328, nullptr);
        return nullptr;
    }
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    switch (cost.kind) {
        case 1:
            // Too little money or cash ends the click without a message or a request. The cost is
            // widened to 64 bits to match the money held.
            if (static_cast<std::int64_t>(cost.value) <= m_i64Money) socket.send_eSUB_CMD_ITEM_ADD_SLOT(static_cast<std::uint8_t>(bag));
            break;
        case 2:
            if (cost.value <= static_cast<std::uint32_t>(m_iCash)) socket.send_eSUB_CMD_ITEM_ADD_SLOT(static_cast<std::uint8_t>(bag));
            break;
        case 3: {
            // Only the presence of the item is tested. Unlike the two currencies, this cost is
            // confirmed in a box that names the item.
            VUserInterfaceItem* item = FindSlotByItemID(cost.value);
            if (!item) {
                InvenShowBox(329, nullptr);
                break;
            }
            const TB_ITEM_SCRIPT* script = item->GetScriptRow();
            const std::wstring name = script ? script->markedText : std::wstring();
            InvenShowBox(
                327,
                [bag](int button) {
                    if (button != 0) return;
                    // An icon still being dragged is dropped before the request goes out.
                    if (InGamePanel_cl* panel = GetInGamePanel(); panel && panel->IsDragging(false))
                        panel->ClearDragIcon(false);
                    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_ADD_SLOT(static_cast<std::uint8_t>(bag));
                },
                name.c_str());
            break;
        }
        default:
            break;
    }
    return nullptr;
}

ScaleformListenerResult_t* InventoryDialog_cl::InvenRangeClick(VOnExternalInterfaceCall*) {
    InvenShowBox(331, [this](int button) {
        if (button != 0) return;
        // These tests run after the confirmation and not before the box, since a tool or a drag
        // may have started in between. A tool in hand gives a message, a drag just ends the
        // request.
        if (UIManager::GetInstance().GetInputHandler().GetCurrentCursor() != 0) {
            InvenShowBox(18036, nullptr);
            return;
        }
        if (InGamePanel_cl* panel = GetInGamePanel(); panel && panel->IsDragging(false)) return;
        // Read when the button is pressed, so the bag on view at that moment is sorted, not the
        // one shown when the box opened.
        const int bag = m_iSelectedTab;
        const ItemBag* store = GetBag(bag);
        if (!store) return;
        for (int position = 0; position < store->GetSlotCount(); ++position) {
            VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
            // One disabled or used slot anywhere in the bag stops the whole sort, because other
            // operations may refer to that item by its position.
            if (slot && (slot->IsDisabled() || slot->GetUseCount() > 0)) {
                InvenShowBox(18036, nullptr);
                return;
            }
        }
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_LINE_UP(static_cast<std::uint8_t>(bag));
        // Selection marks sit on widgets keyed by bag and position. After sorting they would point
        // at other items, so an open selection at the shop is cleared.
        if (ShopDialog_cl* shop = InGameWindows::Dialog<ShopDialog_cl>(kInvenShopWindow); shop && shop->IsOpen() && shop->IsSelectMode()) ClearSelectionMarks();
    });
    return nullptr;
}
