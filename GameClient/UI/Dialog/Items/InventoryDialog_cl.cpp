/*
 * Works on the item records of bags 2, 4 and 13 and answers other windows' questions about them,
 * such as counts, serials, free slots and kinds. New and changed records come in through AddItem
 * and UpdateItem, which store the record and bring the slot widget drawing it into line. A
 * cool-down starts from an item's group and spreads from there to the skill list, the slot widgets
 * and the item quick slots. Locks and in-use marks are kept in lists beside the bags, so a lookup
 * joins a record with its marks when it builds a slot reference. The movie is told of changes
 * through InvokeRoot.
 */
#include "UI/Dialog/Items/InventoryDialog_cl.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "Table/Rows/ItemRules.h"
#include "UI/Framework/UICallback.h"

#include "Combat/CMySkillList.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Quest/QuestAcceptDialog_cl.h"

#include "Manager/CItemCoolTimeManager.h"
#include "Table/CTableManager.h"
#include <cstdint>
#include "Network/Records/ItemRecords.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "Manager/CLeagueManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/ShopRecords.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"

QM_REGISTER_INGAME_UI(InventoryDialog_cl);

namespace {
// Helper entries a first new item of the common and costume bags completes.
constexpr int kCommonBagHelpEntry = 18;
constexpr int kCostumeBagHelpEntry = 19;
}  // namespace

std::span<const UICallbackEntry> InventoryDialog_cl::CallbackTable() {
    using D = InventoryDialog_cl;
    // The returned span only points at this table, so the table must have static storage; an
    // ordinary local array would be gone when the caller reads it.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadInven"),
        UICallback<&D::InvenChangeTab>("InvenChangeTab", "n*"),
        UICallback<&D::InvenChangePage>("InvenChangePage", "nn*"),
        UICallback<&D::onClickInvenSlotExpand>("onClickInvenSlotExpand", "*"),
        UICallback<&D::InvenRangeClick>("InvenRangeClick", "*"),
        UICallback<&D::onClickInventoryPasswordPopupCancleButton>("onClickInventoryPasswordPopupCancleButton", "*"),
        UICallback<&D::onClickInventoryPasswordPopupConfirmButton>("onClickInventoryPasswordPopupConfirmButton", "*"),
        UICallback<&D::EndSlotExpandOpen>("EndSlotExpandOpen", "*"),
        UICallback<&D::onOverMoneyIcon>("onOverMoneyIcon", "n"),
        UICallback<&D::onOutMoneyIcon>("onOutMoneyIcon", "*"),
    };
    return kTable;
}

// All refusals come before the first change, so an unknown bag, a position outside it or an item
// id without a table row leaves the record, the tab marks and the helper entries as they were.
bool InventoryDialog_cl::AddItem(int bag, int position, const STItemInfo& item, bool jump) {
    ItemBag* store = GetBag(bag);
    if (!store) return false;
    if (!store->Has(position)) {
        CDebugLog::ShowLog(2, "AddItem - Invalid Slot Pos %d / %d", position, store->GetSlotCount());
        return false;
    }
    // The record's id is signed. It is tested before the cast because -1 would otherwise be looked
    // up as 4294967295.
    const TB_ITEM* row = item.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
    if (!row) return false;
    ShowItemHelpPopups(*row);
    _FillSlot(bag, position, item, true);
    // m_uTabNewMarks holds one bit per bag: 1 for bag 2, 2 for bag 4 and 4 for bag 13. Bits are
    // only added here, so new items in bags 2 and 13 together give 1 | 4 = 5.
    if (bag == 2) {
        m_uTabNewMarks |= 1u;
        CHelperManager::GetInstance().SetHelperDone(kCommonBagHelpEntry);
    } else if (bag == 4) {
        m_uTabNewMarks |= 2u;
        CHelperManager::GetInstance().SetHelperDone(kCostumeBagHelpEntry);
    } else {
        m_uTabNewMarks |= 4u;
    }
    _ShowRunningCoolTime(item);
    RefreshSlot(bag, position);
    // The jump comes last, when the record is already stored and its slot refreshed, so the tab it
    // turns to holds the new item.
    if (jump) SetSelectTab(bag, position);
    return true;
}

// Stores no record and marks no helper entry, unlike AddItem. An empty slot returns before the
// tab's bit is set, so this call never marks a tab without also marking an item in it.
void InventoryDialog_cl::SetNewIcons(int bag, int position) {
    VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
    if (!slot || slot->IsSlotEmpty()) return;
    slot->SetItemFlag(VUserInterfaceItem::kItemNew, true);
    m_uTabNewMarks |= bag == 2 ? 1u : bag == 4 ? 2u : 4u;
    RefreshSlot(bag, position);
}

// Looks the widget up with find, so asking about a slot does not create a widget for it. A slot
// without a widget counts as not new.
bool InventoryDialog_cl::IsNewSlot(int bag, int position) const {
    const auto it = m_SlotWidgets.find({bag, position});
    return it != m_SlotWidgets.end() && !it->second.IsSlotEmpty() &&
           (it->second.GetItemFlags() & VUserInterfaceItem::kItemNew) != 0;
}

namespace {

// The use counters of an item record an update may lower, in the record's
// order, with the chat text of a decrease: the first counter, the restore
// count, the unseal count and the last counter (a later decrease's text
// replaces an earlier one's).
struct UseCounter {
    // A pointer to member, so one loop can compare the same counter in the stored and the incoming
    // record.
    std::uint8_t STItemInfo::*field;
    std::uint32_t textId;
};
// This table drives the comparison only. A counter added here must also be copied in UpdateItem,
// or the stored value stays high and each later update reports the same decrease again.
constexpr UseCounter kUseCounters[] = {
    {&STItemInfo::flagC, 18061},
    {&STItemInfo::flagE, 18063},
    {&STItemInfo::flagF, 18062},
    {&STItemInfo::flagI, 18062},
};

}  // namespace

// Edits the stored record in place. It gives up before any change when the slot is empty, the item
// has no script row or the in-game panel does not exist, so false means that nothing was taken
// over.
bool InventoryDialog_cl::UpdateItem(const STItemSlotInfo& entry) {
    const int bag = entry.pos.invenType;
    // Going through a signed 16-bit value turns a position of 0xFFFF into -1 instead of slot
    // 65535.
    const int position = static_cast<std::int16_t>(entry.pos.slotPos);
    STItemInfo* item = FindSlot(bag, position);
    if (!item || ItemBag::IsEmpty(*item)) return false;
    const TB_ITEM* row = item->itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item->itemId)) : nullptr;
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!script || !panel) return false;
    // A lowered use counter of a named item is told in the chat and flashes
    // the slot's icon.
    std::uint32_t textId = 0;
    std::wstring decrease;
    bool lowered = false;
    // The comparison has to run before the counters are copied below. If flagC falls from 5 to 3
    // and flagF from 2 to 1, the later entry wins: the chat gets text 18062 with "1", and the icon
    // flashes once.
    for (const UseCounter& counter : kUseCounters) {
        const int before = item->*counter.field, after = entry.item.*counter.field;
        if (before <= after) continue;
        lowered = true;
        textId = counter.textId;
        decrease = std::to_wstring(before - after);
    }
    // An item without marked text gets no chat line, but its icon still flashes, because the flash
    // depends on the lowered flag alone.
    if (textId != 0 && !script->markedText.empty() && !decrease.empty())
        if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting))
            chat->AddSystemMessageArgs(textId, {script->markedText.c_str(), decrease.c_str()});
    // The effect takes an index within a page: with 48 slots a page, position 50 becomes 2.
    if (lowered) panel->SetSlotIconEffect(0, position % kSlotsPerPage, 1);
    // Every compared counter is kept, the last one too, so the same update
    // again tells nothing.
    item->flagC = entry.item.flagC;
    item->flagE = entry.item.flagE;
    item->flagF = entry.item.flagF;
    item->flagI = entry.item.flagI;
    item->flagG = entry.item.flagG;
    item->flagH = entry.item.flagH;
    item->valueC = entry.item.valueC;
    item->dyeId = entry.item.dyeId;
    if (VUserInterfaceItem* slot = GetBagSlotItem(bag, position)) slot->SetDyeId(entry.item.dyeId);
    SetSlotCount(bag, position, entry.item.count, entry.item.value64);
    item->state = entry.item.state;
    // The widget carries its own copy of the record. The copy is made last, after the count and
    // the state are in, so that the widget does not keep old values.
    if (VUserInterfaceItem* slot = GetBagSlotItem(bag, position)) slot->GetItemData() = *item;
    return true;
}

void InventoryDialog_cl::PlayRepairAni(int bag, int position) {
    if (!GetItemSlot(bag, position) || !_IsShown(bag, position)) return;
    // Turns a bag position into an index on the page. Position 100 is on page 2, so the movie gets
    // 100 - 2 * 48 = 4; the _IsShown test before it keeps the result between 0 and 47.
    InvokeRoot("SetRepairAni", {static_cast<double>(position - m_iPage * kSlotsPerPage)});
}

// ---- Balances --------------------------------------------------------------

namespace {
// Decimal text keeps every digit of a 64-bit balance, while a double is exact only up to 2^53. The
// longest value, -9223372036854775808, takes 20 characters and the terminator, so 32 are enough.
std::string InventoryDecimal64(std::int64_t value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%" PRId64, value);
    return text;
}
}  // namespace

// The value is stored whatever the dialog's state, so GetMoney and CanTakeMoney work from it
// before the movie can be called; only the drawing depends on the initialized bit. The soul point,
// ether and cash setters keep the same order.
void InventoryDialog_cl::SetMoney(std::int64_t money) {
    m_i64Money = money;
    if (GetState() & eDialogState_Initialized) InvokeRoot("SetMoney", {InventoryDecimal64(money).c_str()});
}

void InventoryDialog_cl::SetSoulPoint(std::int64_t value) {
    m_i64SoulPoint = value;
    if (GetState() & eDialogState_Initialized) InvokeRoot("SetSoulPoint", {InventoryDecimal64(value).c_str()});
}

void InventoryDialog_cl::SetEther(std::int64_t value) {
    m_i64Ether = value;
    if (GetState() & eDialogState_Initialized) InvokeRoot("SetEther", {InventoryDecimal64(value).c_str()});
}

void InventoryDialog_cl::SetCash(std::int32_t value) {
    m_iCash = value;
    if (!(GetState() & eDialogState_Initialized)) return;
    // Room for the longest 32-bit value: -2147483648 is 11 characters plus the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    InvokeRoot("SetCash", {text});
}

void InventoryDialog_cl::SetPoint(std::int64_t value) {
    m_i64Point = value;
    InvokeRoot("SetPoint", {static_cast<double>(value)});
}

namespace InventoryCounts {
// Items of the cube inventory's type (9) are never counted in the bags.
bool IsCubeItem(std::uint32_t itemId) {
    // An id without an item row or a classify row is not taken for a cube item, so GetItemCount
    // still counts it.
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    return classify && classify->inventoryType == 9;
}
}  // namespace InventoryCounts

// Adds up stack counts, not slots: a stack of 20 in bag 2 and one of 5 in bag 13 give 25.
int InventoryDialog_cl::GetItemCount(std::uint32_t itemId) const {
    if (InventoryCounts::IsCubeItem(itemId)) return 0;
    int count = 0;
    for (int type : kBagTypes)
        if (const ItemBag* bag = GetBag(type))
            for (const STItemInfo& item : bag->GetSlots())
                if (!ItemBag::IsEmpty(item) && static_cast<std::uint32_t>(item.itemId) == itemId) count += item.count;
    return count;
}

// Goes through the bags in the order 2, 4, 13 and through each from slot 0 up, so an item lying in
// both bag 2 and bag 13 yields the serial from bag 2.
std::int64_t InventoryDialog_cl::GetSerialOfItem(std::uint32_t itemId) const {
    for (int type : kBagTypes)
        if (const ItemBag* bag = GetBag(type))
            for (const STItemInfo& item : bag->GetSlots())
                if (!ItemBag::IsEmpty(item) && static_cast<std::uint32_t>(item.itemId) == itemId) return item.serial;
    return 0;
}

// ---- Item cool-downs started by item use ------------------------------------

int InventoryDialog_cl::GetBagOfItem(std::uint32_t itemId) {
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    // The classify number and the bag number are different scales: classify type 2 means bag 4,
    // while a returned 2 is the common bag. An id without rows gives type 0 here and so ends up in
    // bag 2.
    const int kind = classify ? classify->inventoryType : 0;
    if (kind == 13) return 13;
    if (kind == 2) return 4;
    return 2;
}

namespace InventoryCoolTimes {
// The item quick slots holding the item start its cool-down, while the bags
// hold at least one of it.
void StartQuickSlots(const InventoryDialog_cl& inventory, std::uint32_t itemId, float ms) {
    if (inventory.GetItemCount(itemId) <= 0) return;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* quick = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(InGameWindowIndex::kQuickSlot) : nullptr;
    if (!quick) return;
    const CMySkillList& skills = CMySkillList::GetInstance();
    // The loop does not stop at the first match, since the same item may sit in several quick
    // slots. The index i counts item quick slots only, so kFirstItemSlot is added to reach the
    // dialog's own numbering.
    for (int i = 0; i < CMySkillList::kItemQuickSlots; ++i)
        if (skills.GetItemQuickSlotId(i) == itemId)
            quick->StartItemCoolTime(QuickSlotDialog_cl::kFirstItemSlot + i, static_cast<std::uint32_t>(ms));
}
bool IsQuickSlotKind(const TB_ITEM_CLASSIFY& classify) {
    const int kind = classify.subKind;
    return kind == 11 || kind == 83;
}
}  // namespace InventoryCoolTimes

void InventoryDialog_cl::StartItemCoolTime(std::uint16_t group, std::int64_t total, std::int64_t remain) {
    const float totalMs = static_cast<float>(total);
    // Only the remaining time is scaled, because the two arguments come in different units. With
    // total 30000 and remain 12, remainMs is 12000 and the widgets start with 30000 - 12000 =
    // 18000 already elapsed.
    const float remainMs = static_cast<float>(remain) * 1000.0f;
    CMySkillList::GetInstance().StartGroupCoolTimeMs(group, remainMs);
    for (int bagNumber : {2, 13}) {
        const ItemBag* bag = GetBag(bagNumber);
        if (!bag) continue;
        for (int position = 0; position < bag->GetSlotCount(); ++position) {
            VUserInterfaceItem* slot = GetBagSlotItem(bagNumber, position);
            // Widgets without both rows are passed over, as the group and the kind are read from
            // those rows below.
            if (!slot || !slot->GetClassifyRow() || !slot->GetItemRow()) continue;
            if (slot->GetItemRow()->coolDownGroup != group) continue;
            // A slot on view is reset before its cool-down starts again. A slot on another tab or
            // page, or in a closed window, is started with the last argument true instead.
            if (IsOpen() && _IsShown(bagNumber, position)) {
                slot->SlotCoolReset();
                slot->SlotCoolStart(totalMs, totalMs - remainMs, false);
            } else {
                slot->SlotCoolStart(totalMs, totalMs - remainMs, true);
            }
            // The quick slots are given the time left, not the total and elapsed pair the widgets
            // get. Two stacks of one item repeat this call with the same value.
            if (InventoryCoolTimes::IsQuickSlotKind(*slot->GetClassifyRow()))
                InventoryCoolTimes::StartQuickSlots(*this, slot->GetItemId(), remainMs);
        }
    }
}

// The duration comes from itemId's row while the slots are matched by group, so both arguments
// must describe the same item. The skill list is told first, even if no slot of the group is found
// afterwards.
void InventoryDialog_cl::StartGroupCoolTime(std::uint16_t group, std::uint32_t itemId) {
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    if (!row) return;
    // The row's time is in milliseconds. The manager call at the end also takes it in whole
    // seconds with the fraction cut off, so 1500 is passed as 1500 and 1.
    const float total = static_cast<float>(row->coolDownTime);
    CMySkillList::GetInstance().StartGroupCoolTime(row);
    bool found = false;
    for (int bagNumber : {2, 13}) {
        const ItemBag* bag = GetBag(bagNumber);
        if (!bag) continue;
        for (int position = 0; position < bag->GetSlotCount(); ++position) {
            VUserInterfaceItem* slot = GetBagSlotItem(bagNumber, position);
            if (!slot || !slot->GetClassifyRow() || !slot->GetItemRow()) continue;
            const bool quickKind = InventoryCoolTimes::IsQuickSlotKind(*slot->GetClassifyRow());
            // HasCoolDown is asked about the used item's row, not the slot's. A slot of kind 11
            // takes the cool-down even when that answer is no; slots of other kinds need it to be
            // yes.
            if (slot->GetClassifyRow()->subKind != 11 && !ItemRules::HasCoolDown(*row)) continue;
            if (slot->GetItemRow()->coolDownGroup != group) continue;
            found = true;
            // The elapsed time is 0 because the item was used just now; the last argument is true
            // for a slot that is not on view.
            slot->SlotCoolStart(total, 0.0f, !(IsOpen() && _IsShown(bagNumber, position)));
            if (quickKind) InventoryCoolTimes::StartQuickSlots(*this, slot->GetItemId(), total);
        }
    }
    // The manager keeps the group's cool-down also when the last item of it
    // was just used up, so the next item of the group still waits.
    if (found || ItemRules::HasCoolDown(*row))
        CItemCoolTimeManager::GetInstance().SetCoolTime(group, static_cast<std::int64_t>(total),
                                                        static_cast<std::int64_t>(total * 0.001f));
}

void InventoryDialog_cl::StartSlotCoolTime(int bag, int slot) {
    const STItemInfo* item = GetItemSlot(bag, slot);
    if (!item) return;
    const auto itemId = static_cast<std::uint32_t>(item->itemId);
    // The group is read from the item's own row, which keeps the group and the id passed on in
    // agreement.
    if (const TB_ITEM* row = CTableManager::FindItem(itemId)) StartGroupCoolTime(row->coolDownGroup, itemId);
}

// ---- Slot locks of the personal shop and the trade

void InventoryDialog_cl::SetSlotLock(int type, int slot, bool locked) {
    const std::pair<int, int> position{type, slot};
    // The list works as a set, not as a counter: locking a slot twice stores one entry, and a
    // single unlock removes it. The movie is told in either case, even when the list did not
    // change.
    auto it = std::find(m_LockedSlots.begin(), m_LockedSlots.end(), position);
    if (locked && it == m_LockedSlots.end()) m_LockedSlots.push_back(position);
    if (!locked && it != m_LockedSlots.end()) m_LockedSlots.erase(it);
    InvokeRoot("SetSlotLock", {static_cast<double>(type), static_cast<double>(slot), locked});
}

bool InventoryDialog_cl::IsSlotLocked(int type, int slot) const {
    return std::find(m_LockedSlots.begin(), m_LockedSlots.end(), std::pair<int, int>{type, slot}) !=
           m_LockedSlots.end();
}

// ---- Free room for items the server is about to give ----------------------------------

int InventoryDialog_cl::FindEmptySlot(int bag, int n) const {
    const ItemBag* store = GetBag(bag);
    if (!store || n < 1) return -1;
    int seen = 0;
    for (int slot = 0; slot < store->GetSlotCount(); ++slot) {
        const STItemInfo* item = store->Find(slot);
        // The counter moves only on empty slots, because it stands last in the condition. With
        // slots 0, 3 and 7 empty, n = 2 returns 3 and n = 4 falls through to -1. Callers placing
        // several items can raise n to get a different slot for each.
        if (item && ItemBag::IsEmpty(*item) && ++seen == n) return slot;
    }
    return -1;
}

// ---- Taking an item out of the league inventory ------------------------------

void InventoryDialog_cl::TakeOutLeagueItem(const VUserInterfaceItem& source, std::uint32_t npcId, int bag,
                                           int position) {
    // A negative bag means that no drop target was given. Any position passed with it is dropped
    // too, so the answer handler looks for a free slot itself.
    if (bag < 0) {
        bag = GetBagOfItem(source.GetItemId());
        position = -1;
    }
    constexpr int kTakeOutBox = 21052;
    constexpr std::uint8_t kLeagueStorage = 15;
    constexpr std::uint8_t kTakeOutMode = 1;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    // The source side of the request is filled in now and captured by value, because the box is
    // answered later and the source widget may have changed or gone by then. Only the target is
    // left open.
    STLeagueInventoryMove move;
    move.leagueId = CLeagueManager::GetInstance().GetLeagueId();
    move.npcId = npcId;
    move.sourceItemId = source.GetItemId();
    move.sourceType = kLeagueStorage;
    move.sourcePos = static_cast<std::uint16_t>(source.GetSlotIndex());
    move.sourceSerial = source.GetItemData().serial;
    move.mode = kTakeOutMode;
    // The box names the item and its count ("{0}", "{1}").
    const TB_ITEM_SCRIPT* script = source.GetScriptRow();
    const std::wstring name = script ? script->markedText : std::wstring();
    const std::wstring count = std::to_wstring(source.GetCount());
    box->ShowMessageBox(
        kTakeOutBox, kTakeOutBox,
        [this, move, bag, position](int button) mutable {
            if (button != 0) return;
            // The free slot is looked up when the box is answered, not when it opens, as the bag
            // can fill up or empty in between. A position given by the caller is used as it is;
            // with no free slot nothing is sent.
            const int slot = position >= 0 ? position : FindEmptySlot(bag, 1);
            if (slot < 0) return;
            move.targetType = static_cast<std::uint8_t>(bag);
            move.targetPos = static_cast<std::uint16_t>(slot);
            CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LEAGUE_INVENTORY_MOVE(move);
        },
        name.c_str(), count.c_str());
}

// ===== skill window block =====

namespace InventoryKindLookup {
// Compares subKind, not inventoryType. An empty slot or an item without its rows matches no kind.
bool IsOfKind(const STItemInfo& item, int kind) {
    if (ItemBag::IsEmpty(item)) return false;
    const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId));
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    return classify && classify->subKind == kind;
}
}  // namespace InventoryKindLookup

int InventoryDialog_cl::GetItemCountByKind(int kind) const {
    int count = 0;
    for (int type : {2, 13})
        if (const ItemBag* bag = GetBag(type))
            for (const STItemInfo& item : bag->GetSlots())
                if (InventoryKindLookup::IsOfKind(item, kind)) count += item.count;
    return count;
}

bool InventoryDialog_cl::FindItemByKind(int kind, bool bag2First, STItemPos& where) const {
    const int order[2] = {bag2First ? 2 : 13, bag2First ? 13 : 2};
    for (int type : order) {
        const ItemBag* bag = GetBag(type);
        if (!bag) continue;
        const auto& slots = bag->GetSlots();
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (!InventoryKindLookup::IsOfKind(slots[slot], kind)) continue;
            where.invenType = static_cast<std::uint8_t>(type);
            where.slotPos = static_cast<std::uint16_t>(slot);
            return true;
        }
    }
    return false;
}

// ===== revival window block =====

std::vector<InventoryDialog_cl::BagItemEntry> InventoryDialog_cl::GetBagItemList(int type) const {
    std::vector<BagItemEntry> out;
    const ItemBag* bag = GetBag(type);
    if (!bag) return out;
    const auto& slots = bag->GetSlots();
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const STItemInfo& item = slots[slot];
        if (ItemBag::IsEmpty(item)) continue;
        BagItemEntry entry;
        entry.type = type;
        entry.slot = static_cast<int>(slot);
        entry.locked = IsSlotLocked(type, entry.slot);
        // Points into the bag's own storage instead of copying, so the list should be used before
        // the bag is changed again.
        entry.item = &item;
        // An occupied slot whose item has no table row is still listed, so callers must test row
        // and classify before reading them.
        entry.row = CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId));
        entry.classify = entry.row ? CTableManager::FindItemClassify(entry.row->classifyId) : nullptr;
        out.push_back(entry);
    }
    return out;
}

const STItemInfo* InventoryDialog_cl::FindItemById(std::uint32_t itemId, STItemPos* where) const {
    for (int type : kBagTypes) {
        const ItemBag* bag = GetBag(type);
        if (!bag) continue;
        const auto& slots = bag->GetSlots();
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (ItemBag::IsEmpty(slots[slot]) || static_cast<std::uint32_t>(slots[slot].itemId) != itemId) continue;
            if (where) {
                where->invenType = static_cast<std::uint8_t>(type);
                where->slotPos = static_cast<std::uint16_t>(slot);
            }
            // The caller gets the bag's own record, not a copy, so later changes to the slot show
            // through the pointer.
            return &slots[slot];
        }
    }
    return nullptr;
}

// ===== end of revival window block =====
// ===== ticket in-use marks block =====

void InventoryDialog_cl::SetItemSlotState(std::uint32_t itemId, std::uint8_t state) {
    // Marks are not counted: marking an id twice stores it once, and one call with state 0 frees
    // it for every popup that had marked it.
    const auto it = std::find(m_InUseItems.begin(), m_InUseItems.end(), itemId);
    if (state != 0 && it == m_InUseItems.end()) m_InUseItems.push_back(itemId);
    if (state == 0 && it != m_InUseItems.end()) m_InUseItems.erase(it);
    RequestSlotRefresh(true);
}

// The place marks are tested first and without looking at the record, so a marked place answers
// true even while its slot is empty.
bool InventoryDialog_cl::IsSlotInUse(int type, int slot) const {
    if (std::find(m_InUseSlots.begin(), m_InUseSlots.end(), std::pair<int, int>{type, slot}) != m_InUseSlots.end())
        return true;
    const STItemInfo* item = FindSlot(type, slot);
    // Without this test the id of an empty slot would be cast to unsigned and compared with the
    // marked ids.
    if (!item || item->itemId == STItemInfo::kNoItem) return false;
    return std::find(m_InUseItems.begin(), m_InUseItems.end(), static_cast<std::uint32_t>(item->itemId)) !=
           m_InUseItems.end();
}
// ===== quest item use block =====

namespace InventoryQuestUse {
// The slot record of an occupied slot.
InventoryDialog_cl::SlotRef MakeSlotRef(int type, int slot, const STItemInfo& item, bool inUse) {
    // The record's values are copied, so unlike a BagItemEntry the result does not point into the
    // bag. It is a snapshot: a later move or in-use change does not reach it, and item is null
    // when the id has no table row.
    InventoryDialog_cl::SlotRef ref;
    ref.itemId = item.itemId;
    ref.item = CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId));
    ref.inventoryKind = static_cast<std::uint8_t>(type);
    ref.slot = static_cast<std::uint16_t>(slot);
    ref.serial = item.serial;
    ref.inUse = inUse ? 1 : 0;
    return ref;
}
}  // namespace InventoryQuestUse

bool InventoryDialog_cl::FindSlotBySerial(std::int64_t serial, SlotRef& out) const {
    for (int type : kBagTypes) {
        const ItemBag* bag = GetBag(type);
        if (!bag) continue;
        for (int slot = 0; slot < bag->GetSlotCount(); ++slot) {
            const STItemInfo* item = bag->Find(slot);
            // Empty slots are skipped before the serials are compared, so a value left in an empty
            // record cannot match.
            if (!item || ItemBag::IsEmpty(*item) || item->serial != serial) continue;
            out = InventoryQuestUse::MakeSlotRef(type, slot, *item, IsSlotInUse(type, slot));
            return true;
        }
    }
    return false;
}

bool InventoryDialog_cl::FindSlotRefByItemId(std::int32_t itemId, SlotRef& out) const {
    STItemPos where;
    if (!FindItemById(static_cast<std::uint32_t>(itemId), &where)) return false;
    return FindSlotRefAt(where.invenType, where.slotPos, out);
}

bool InventoryDialog_cl::FindSlotRefAt(int type, int slot, SlotRef& out) const {
    const STItemInfo* item = FindSlot(type, slot);
    if (!item || ItemBag::IsEmpty(*item)) return false;
    out = InventoryQuestUse::MakeSlotRef(type, slot, *item, IsSlotInUse(type, slot));
    return true;
}

void InventoryDialog_cl::SetSlotInUse(int type, int slot, bool inUse) {
    const std::pair<int, int> key{type, slot};
    const auto it = std::find(m_InUseSlots.begin(), m_InUseSlots.end(), key);
    const bool marked = it != m_InUseSlots.end();
    // Returning when nothing changes keeps the list free of duplicates and guarantees that the
    // iterator is valid for the erase. The mark belongs to the place, so it does not follow an
    // item that is moved, and no slot refresh is asked for here.
    if (inUse == marked) return;
    if (inUse)
        m_InUseSlots.push_back(key);
    else
        m_InUseSlots.erase(it);
    CDebugLog::ShowLog(2, "SetSlotInUse>> slot %d/%d %s", type, slot, inUse ? "in use" : "free");
}


// Tests the row and the lock only; the in-use mark does not make an item unusable here. The
// withMessage flag adds a debug log line and has no effect on the answer.
bool InventoryDialog_cl::CheckItemUsable(const SlotRef& slot, bool withMessage) const {
    if (!slot.item) return false;
    if (IsSlotLocked(slot.inventoryKind, slot.slot)) {
        if (withMessage) CDebugLog::ShowLog(2, "CheckItemUsable>> slot %d/%d is locked", slot.inventoryKind, slot.slot);
        return false;
    }
    return true;
}

bool InventoryDialog_cl::UseQuestItem(int type, int slot) {
    SlotRef ref;
    if (!FindSlotRefAt(type, slot, ref)) return false;
    const TB_ITEM_CLASSIFY* classify = ref.item ? CTableManager::FindItemClassify(ref.item->classifyId) : nullptr;
    if (!classify || classify->useType != kQuestScrollClassifyUse) return false;
    // The item row can be dereferenced here because a classify row was found through it above.
    if (!CheckItemUsable(ref, true) || !QuestAcceptDialog_cl::IsQuestItem(*ref.item)) return false;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* popup = panel ? panel->GetDialogAs<QuestAcceptDialog_cl>(QuestAcceptDialog_cl::kWindowIndex) : nullptr;
    if (!popup) return false;
    // The serial is handed over before the popup is refreshed or opened, so either path starts
    // with the new item. Toggle is reached only while the popup is closed; an open one is
    // refreshed in place.
    popup->SetQuestItem(static_cast<std::uint64_t>(ref.serial));
    if (popup->IsOpen())
        popup->RefreshQuestInfo();
    else
        panel->Toggle(QuestAcceptDialog_cl::kWindowIndex, nullptr);
    return true;
}

// ===== end of quest item use block =====
