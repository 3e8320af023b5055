// InventoryDialog_cl: the server's slot updates (fills, removals, counts,
// moves, combines and divides, bag clears) and the help pop-ups a new item
// shows.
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

namespace {


// "{0} has run out of time and was removed."
constexpr std::uint32_t kPeriodEndedText = 18051;

// Walks the whole table row by row, so the cost grows with its size. An id counts if it stands in
// either column, as the hidden material or as the hidden result.
bool InvenIsMakeMaterial(std::uint32_t itemId) {
    for (const TB_AKASHIC_MAKE& row : CTableManager::GetTable<TB_AKASHIC_MAKE>())
        if (row.hiddenMaterialCardId == itemId || row.hiddenResultCardId == itemId) return true;
    return false;
}

}  // namespace

// ===== Updates from the server ============================================

void InventoryDialog_cl::_FillSlot(int bag, int position, const STItemInfo& item, bool markNew) {
    // The record goes into the bag first, and a refused Put ends the fill before the widget is
    // looked up, so the new mark is only set for a record that was stored.
    ItemBag* store = GetBag(bag);
    if (!store || !store->Put(position, item)) return;
    // A record without its item or classify row is kept for the queries but
    // gets no widget (the widget logs the missing row) and is never drawn.
    if (VUserInterfaceItem* slot = GetBagSlotItem(bag, position)) slot->SetItemFlag(VUserInterfaceItem::kItemNew, markNew);
}

// Lets an item that arrives while its cool-down group is still running show the rest of that time.
// With a total of 10000 and 4000 remaining, the group is started again as (10000, 4000). Nothing
// starts for an empty record, a missing row, an item without a cool-down, or a group with no time
// left.
void InventoryDialog_cl::_ShowRunningCoolTime(const STItemInfo& item) {
    const TB_ITEM* row = item.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
    if (!row || !ItemRules::HasCoolDown(*row)) return;
    const CItemCoolTimeManager& cool = CItemCoolTimeManager::GetInstance();
    const std::int64_t remain = cool.GetCoolTimeRemain(row->coolDownGroup);
    const std::int64_t total = cool.GetCoolTimeTotal(row->coolDownGroup);
    if (remain > 0 && total > 0) StartItemCoolTime(row->coolDownGroup, total, remain);
}

// Replaces whatever the slot holds; false means the bag or the position does not exist. The old
// record is cleared before the new one is stored, so the argument must not refer to the record in
// this same slot. Quick slots are left alone, because the old item may be about to reappear
// elsewhere, as in a swap. The slot is refreshed only when its bag is the selected tab.
bool InventoryDialog_cl::SetSlotItem(int bag, int position, const STItemInfo& item) {
    ItemBag* store = GetBag(bag);
    if (!store || !store->Has(position)) return false;
    if (GetItemSlot(bag, position)) EmptySlot(bag, position, false);
    _FillSlot(bag, position, item, false);
    _ShowRunningCoolTime(item);
    if (bag == m_iSelectedTab) RefreshSlot(bag, position);
    return true;
}

void InventoryDialog_cl::EmptySlot(int bag, int position, bool updateQuickSlots) {
    if (!GetItemSlot(bag, position)) return;
    // Read now because the record is gone by the time the quick slots are searched for this id.
    const auto itemId = static_cast<std::uint32_t>(GetItemSlot(bag, position)->itemId);
    VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
    // A record that has no widget is only dropped from the bag; the quick slot pass below is not
    // reached.
    if (!slot) {
        GetBag(bag)->Clear(position);
        return;
    }
    slot->SetCompareMark(0);
    if (_IsShown(bag, position)) slot->Show(false, 0, 0);
    slot->Clear();
    slot->SlotCoolReset();
    slot->ResetUseCount();
    slot->SetDisabled(false);
    if (ItemBag* store = GetBag(bag)) store->Clear(position);
    if (!updateQuickSlots) return;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* quick = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(InGameWindowIndex::kQuickSlot) : nullptr;
    if (!quick) return;
    const CMySkillList& skills = CMySkillList::GetInstance();
    for (int i = 0; i < CMySkillList::kItemQuickSlots; ++i) {
        if (skills.GetItemQuickSlotId(i) != itemId) continue;
        // The bag record is already cleared here, so the search can only find another stack of the
        // same item. With two stacks, emptying one refreshes the quick slots; emptying the last
        // one deletes the icon.
        if (!FindSlotByItemID(itemId))
            quick->OnDeleteIcon(QuickSlotDialog_cl::kFirstItemSlot + i, 0);
        else
            quick->RefreshItemSlots(false);
        // Only the first quick slot with this id is handled.
        break;
    }
}

// The chat line, the cool-down stop and the tooltip check read the widget's rows and serial, so
// they must come before EmptySlot clears it.
void InventoryDialog_cl::RemoveItem(int bag, int position, bool updateQuickSlots) {
    if (VUserInterfaceItem* slot = GetBagSlotItem(bag, position)) {
        // An item that ends with its usage period says so in the chat.
        if (slot->GetItemRow() && slot->GetClassifyRow() &&
            ItemRules::HasUsagePeriod(*slot->GetItemRow(), *slot->GetClassifyRow())) {
            InGamePanel_cl* panel = GetInGamePanel();
            auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr;
            if (chat)
                chat->AddSystemMessageFormat(kPeriodEndedText,
                                             slot->GetScriptRow() ? slot->GetScriptRow()->markedText : std::wstring());
        }
        if (slot->GetCoolRemain() != 0.0f) slot->SlotCoolStart(0.0f, 0.0f, false);
        // The tooltip goes only when it shows this very item.
        if ((GetState() & eDialogState_ToolTipShown) && GetToolTip() &&
            GetToolTip()->GetShownItemSerial() == static_cast<std::uint64_t>(slot->GetItemData().serial))
            RemoveShownTooltip();
    }
    EmptySlot(bag, position, updateQuickSlots);
}

bool InventoryDialog_cl::SetSlotCount(int bag, int position, int count, std::int64_t timeValue) {
    STItemInfo* item = FindSlot(bag, position);
    if (!item || ItemBag::IsEmpty(*item)) return false;
    VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
    // Must run before the count is overwritten. Only a rise marks the item as new: 5 to 8 does, 8
    // to 5 does not. Both sides are compared in the 16 bits the record keeps.
    if (slot && static_cast<std::uint16_t>(item->count) < static_cast<std::uint16_t>(count))
        slot->SetItemFlag(VUserInterfaceItem::kItemNew, true);
    item->count = static_cast<std::uint16_t>(count);
    item->value64 = timeValue;
    if (slot) {
        // The widget holds its own copy of the record, so it has to be brought in line with the
        // bag.
        slot->GetItemData() = *item;
        // A slot with uses pending is disabled once they cover the whole stack: 3 uses against a
        // count of 3 disable it, a count of 4 enables it again. With no uses pending the state
        // stays as it is.
        if (slot->GetUseCount() > 0) slot->SetDisabled(slot->GetUseCount() >= static_cast<int>(item->count));
    }
    RefreshSlot(bag, position);
    return true;
}

// Handles the source side of a move and hands the moved record back through the last parameter,
// which keeps its old value if the source was empty. The target slot is not written here and must
// still hold its old record, since a swap reads it from there.
void InventoryDialog_cl::ApplyItemMove(int sourceBag, int sourcePosition, std::uint32_t idAtSource, int targetBag,
                                       int targetPosition, std::uint32_t idAtTarget, STItemInfo& moved) {
    (void)idAtTarget;
    const STItemInfo* source = GetItemSlot(sourceBag, sourcePosition);
    // Copied before EmptySlot, which clears the record this pointer refers to.
    if (source) moved = *source;
    EmptySlot(sourceBag, sourcePosition, false);
    // No item left at the source means a plain move. Any other id means a swap, and the record
    // still lying at the target is put into the source slot.
    if (idAtSource == static_cast<std::uint32_t>(STItemInfo::kNoItem)) return;
    const STItemInfo* target = ItemStoreLookup::FindRecord(targetBag, targetPosition);
    if (target && !ItemBag::IsEmpty(*target)) SetSlotItem(sourceBag, sourcePosition, STItemInfo(*target));
}

void InventoryDialog_cl::ApplyItemMoveToSlot(int bag, int position, const STItemInfo& item) {
    if (GetItemSlot(bag, position)) EmptySlot(bag, position, false);
    if (GetBag(bag)) SetSlotItem(bag, position, item);
}

// The count is the final amount, not a difference. If 30 are merged into 80 and the stack holds
// 100, the source call carries 10 and the target call 100. Only a source that drops to zero or
// below is cleared.
void InventoryDialog_cl::ApplyCombineCount(int bag, int position, int count, bool source) {
    STItemInfo* item = FindSlot(bag, position);
    if (!item || ItemBag::IsEmpty(*item)) return;
    VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
    const bool shown = slot && _IsShown(bag, position) && IsOpen();
    if (source && count <= 0) {
        if (shown) slot->Show(false, 0, 0);
        if (slot) slot->Clear();
        GetBag(bag)->Clear(position);
        return;
    }
    item->count = static_cast<std::uint16_t>(count);
    if (slot) slot->GetItemData() = *item;
    if (!shown) return;
    if (!source) slot->Show(false, 0, 0);
    slot->Show(true, 0, 0);
}

// The count parameter matters only for the source; the target takes its amount from the record.
// Splitting 4 off a stack of 10 gives a source count of 6 and a target record with 4. A source
// left with nothing goes through RemoveItem, which also updates the quick slots.
void InventoryDialog_cl::ApplyDivideResult(int bag, int position, int count, const STItemInfo& record, bool source) {
    if (source) {
        STItemInfo* item = FindSlot(bag, position);
        if (!item || ItemBag::IsEmpty(*item)) return;
        if (count <= 0) {
            RemoveItem(bag, position, true);
            return;
        }
        item->count = static_cast<std::uint16_t>(count);
        VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
        if (slot && _IsShown(bag, position) && IsOpen()) slot->Show(false, 0, 0);
        RefreshSlot(bag, position);
        return;
    }
    if (!GetItemSlot(bag, position)) {
        SetSlotItem(bag, position, record);
        return;
    }
    STItemInfo* item = FindSlot(bag, position);
    VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
    if (slot && _IsShown(bag, position) && IsOpen()) slot->Show(false, 0, 0);
    // An occupied target keeps its own record and takes over only the count, which replaces the
    // old one and is not added to it.
    item->count = record.count;
    if (slot) slot->GetItemData() = *item;
    RefreshSlot(bag, position);
}

void InventoryDialog_cl::ClearBag(int bag) {
    ItemBag* store = GetBag(bag);
    if (!store) return;
    for (int position = 0; position < store->GetSlotCount(); ++position) {
        VUserInterfaceItem* slot = GetItemSlot(bag, position) ? GetBagSlotItem(bag, position) : nullptr;
        if (!slot) continue;
        if (IsOpen()) slot->Show(false, 0, 0);
        slot->Clear();
        slot->SlotCoolReset();
    }
    // Comes last because the loop finds the filled slots through these records.
    store->ClearAll();
}

void InventoryDialog_cl::ShowItemHelpPopups(const TB_ITEM& item) {
    CHelperManager& helper = CHelperManager::GetInstance();
    // Done before the classify lookup, so these entries are marked even for an item without a
    // classify row.
    for (int entry : {15, 16, 17}) helper.SetHelperDone(entry);
    const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(item.classifyId);
    if (!classify) return;
    const int part = classify->equipSlot;
    const int kind = classify->subKind;
    // The local names do not match the columns: category holds itemKind, and subCategory holds the
    // column called category.
    const int category = classify->itemKind;
    const int subCategory = classify->category;
    // The rules in their order: the first that holds names the pop-up.
    struct HelpRule {
        bool holds;
        int popup;
    };
    // Every condition is evaluated while the array is built, even if the first one holds. The
    // table scan for 500 is skipped once that pop-up is done, and such an item can then match a
    // later rule. A part of 105 with kind 51 gives 403, not 402. Category 24 gives 306 for
    // subCategory 12, nothing for 11 and 305 for the rest, unless an earlier rule holds.
    const HelpRule rules[] = {
        {part == 200, 100},
        {kind == 51, 403},
        {part == 2, 401},
        {part >= 101 && part <= 110, 402},
        {!helper.IsHelpPopupDone(500) && InvenIsMakeMaterial(item.key), 500},
        {kind == ItemRules::kSubKindCard, 501},
        {category == 24 && subCategory == 12, 306},
        {category == 24 && subCategory != 11 && subCategory != 12, 305},
    };
    for (const HelpRule& rule : rules)
        if (rule.holds) {
            // At most one pop-up is requested per call.
            helper.ShowHelpPopup(rule.popup);
            return;
        }
}
