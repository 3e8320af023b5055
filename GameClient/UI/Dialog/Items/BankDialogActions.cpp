// The bank's answers to the in-game panel's icon protocol (drops, splits,
// discards, double clicks, the context menu and hovering) and its four
// buttons: a line purchase, the line-up and the two money moves. Every
// action is a request; the bank changes only with the server's answers.
#include <string>
#include <vector>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/InventoryRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include <cstdint>
#include "Table/Rows/TB_BANK_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/ItemRules.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGameWindows.h"

namespace BankActions {


// The first three ids are system lines for the chat; the two after them are message boxes.
constexpr int kNoRoomLine = 52035;
constexpr int kNoSwapLine = 52042;
constexpr int kNoDiscardLine = 52028;
constexpr int kInventoryFullBox = 52010;
constexpr int kDiscardBox = 51;
constexpr int kQuickSlotOwner = 4;
constexpr int kMenuType = 1;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }


// Without a message box window nothing is shown and the callback is dropped unrun, so no action
// may count on its answer.
void ShowBox(int id, MessageBoxCallback callback, const wchar_t* text = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(callback), text);
}

// The same three numbers are the lists the context menu's equip entries send to: 1 for gear, 0 and
// 3 for the two costume sets.
bool IsEquipmentSide(int container) { return container == 0 || container == 1 || container == 3; }

// The packet holds the container in 8 bits and the position in 16, so callers must have ruled out
// a -1 position before they come here.
STItemPlace Place(int container, std::uint32_t itemId, int position) {
    STItemPlace place;
    place.invenType = static_cast<std::uint8_t>(container);
    place.itemId = itemId;
    place.slotPos = static_cast<std::uint16_t>(position);
    return place;
}

// Both ends carry the id of the moved item, also when the target slot holds a different one.
bool SendMove(int fromBag, std::uint32_t itemId, int fromPosition, int toBag, int toPosition) {
    STItemMoveInfo move;
    move.from = Place(fromBag, itemId, fromPosition);
    move.to = Place(toBag, itemId, toPosition);
    return Socket().send_eSUB_CMD_ITEM_MOVE(move);
}

// Unlike a move, each end carries the id of the item lying there, and the count says how much goes
// over.
bool SendCombine(int fromBag, std::uint32_t itemId, int fromPosition, int toBag, std::uint32_t targetId,
                 int toPosition, std::uint16_t count) {
    STItemCombineInfo combine;
    combine.from = Place(fromBag, itemId, fromPosition);
    combine.to = Place(toBag, targetId, toPosition);
    combine.count = count;
    return Socket().send_eSUB_CMD_ITEM_COMBINE(combine);
}

// The count a merge moves: all of it, or what the stack has room for.
std::uint16_t MergeCount(int count, int targetCount, int maximum) {
    // With a maximum of 100, moving 30 onto 80 gives 20 and moving 10 onto 80 gives 10. The target
    // must not hold more than the maximum, or the difference turns negative before the cast.
    return static_cast<std::uint16_t>(targetCount + count > maximum ? maximum - targetCount : count);
}

std::wstring ItemName(const VUserInterfaceItem& record) {
    return record.GetScriptRow() ? record.GetScriptRow()->markedText : std::wstring();
}

// The discard box's name, as the inventory's box gives it.
std::wstring DiscardName(const VUserInterfaceItem& record) { return InventoryDialog_cl::DiscardName(record); }

}  // namespace BankActions

std::uint16_t BankDialog_cl::_MergeCount(int count, const VUserInterfaceItem& target) const {
    // A target without an item row counts as unstackable, with a maximum of 1.
    const int maximum = target.GetItemRow() ? target.GetItemRow()->stackLimit : 1;
    return BankActions::MergeCount(count, target.GetCount(), maximum);
}

// ===== Drops ==============================================================

bool BankDialog_cl::OnMoveItemIcon(VUserInterfaceItem* source, int index) {
    namespace A = BankActions;
    // Refuses icons from the quick slots, which are list 4, and items that have a use count.
    if (!source || source->GetListIndex() == A::kQuickSlotOwner || source->GetUseCount() > 0) return false;
    if (!source->GetClassifyRow()) return false;
    // The bag follows from the item's own inventory type, not from the tab on show; -1 means the
    // bank has no bag for that type.
    const int bag = BankTabs::BagOfInventoryType(source->GetClassifyRow()->inventoryType);
    if (bag == -1) {
        InGameWindows::AddChatSystemLine(A::kNoRoomLine);
        return false;
    }
    const std::uint32_t itemId = source->GetItemId();
    int position = -1;
    // The slot under the cursor counts only if the item's bag belongs to the shown tab's store.
    // With index -1, or with another tab showing, a place is searched for instead.
    if (index == -1 || StoreTypeOf(bag) != StoreTypeOf(m_iSelectedTab)) {
        // An item with a positive value32 is never merged by this search, so it goes straight to
        // an empty slot; others try a stack with room first.
        if (source->GetItemData().value32 > 0) {
            position = FindEmptySlot(bag);
        } else {
            position = FindStackableSlot(bag, itemId, source->GetCount());
            if (position == -1) position = FindEmptySlot(bag);
        }
        if (position == -1) {
            InGameWindows::AddChatSystemLine(A::kNoRoomLine);
            return false;
        }
    } else {
        // Index counts within the page: index 3 is slot 3 on page 0, and slot 3 after two full
        // pages on page 2.
        position = kSlotsPerPage * m_iPage + index;
    }
    const int container = source->GetContainerKind();
    // A drop back onto its own slot sends nothing. Store types are compared rather than bag
    // numbers, so different numbers for one store still match.
    if (StoreTypeOf(container) == StoreTypeOf(bag) && source->GetOwnerIndex() == position) return false;
    VUserInterfaceItem* target = GetBagSlotItem(bag, position);
    auto* equipment = InGameWindows::Dialog<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    // Swaps a worn item with the bank item under it by handing the bank item to the equipment
    // window as if it had been dropped there. It reads target, so it may only run after the null
    // check below.
    const auto equipmentSide = [&]() {
        if (!equipment || !target->GetClassifyRow()) return false;
        const int part = target->GetClassifyRow()->equipSlot;
        const int equipPosition = EquipmentDialog_cl::GetPositionByPart(part);
        // Both items must belong to the same equipment part; otherwise the bank item could not
        // take the worn one's place, and the chat line says so.
        if (equipPosition != -1 && part == source->GetClassifyRow()->equipSlot)
            return (void)equipment->OnMoveItemIcon(target, equipPosition), true;
        InGameWindows::AddChatSystemLine(A::kNoSwapLine);
        return false;
    };
    // Sends the move and reports true whatever the send returned; the slots themselves are not
    // touched here.
    const auto move = [&]() {
        (void)A::SendMove(container, itemId, source->GetOwnerIndex(), bag, position);
        FollowMovedItem(bag, position);
        return true;
    };
    if (!target) return move();
    if (target->GetItemId() == itemId) {
        const int maximum = target->GetItemRow() ? target->GetItemRow()->stackLimit : 1;
        // The same item but unstackable: a worn one swaps through the equipment window, any other
        // is sent as a plain move onto the occupied slot.
        if (maximum < 2) return A::IsEquipmentSide(container) ? equipmentSide() : move();
        // A full stack has no room, so a merge would carry a count of 0; a move is sent in its
        // place.
        if (target->GetCount() == maximum) return move();
        (void)A::SendCombine(container, itemId, source->GetOwnerIndex(), bag, target->GetItemId(), position,
                             _MergeCount(source->GetCount(), *target));
        return true;
    }
    if (!target->GetClassifyRow()) return false;
    // A different item lies there. Coming from another store, the two need the same inventory
    // type; within one store this is not asked.
    if (StoreTypeOf(container) != StoreTypeOf(bag) &&
        target->GetClassifyRow()->inventoryType != source->GetClassifyRow()->inventoryType)
        return false;
    if (A::IsEquipmentSide(container)) return equipmentSide();
    return move();
}

bool BankDialog_cl::OnDivideIcon(VUserInterfaceItem* source, int index, int count) {
    namespace A = BankActions;
    if (!source || count <= 0) return false;
    const int container = source->GetContainerKind();
    // Inventory containers 2, 4 and 13 split into bank bags 5, 6 and 14. Any other container, such
    // as a bank bag, splits into itself.
    const int bag = container == 2 ? 5 : container == 4 ? 6 : container == 13 ? 14 : container;
    const std::uint32_t itemId = source->GetItemId();
    int position = -1;
    VUserInterfaceItem* target = nullptr;
    // If the shown tab belongs to the target store, the drop index names the slot; otherwise a
    // stack with room is looked for, then an empty slot.
    if (StoreTypeOf(bag) == StoreTypeOf(m_iSelectedTab)) {
        position = kSlotsPerPage * m_iPage + index;
        target = GetSlotOfTab(position);
    } else {
        position = FindStackableSlot(bag, itemId, count);
        if (position == -1) position = FindEmptySlot(bag);
        if (position == -1) {
            InGameWindows::AddChatSystemLine(A::kNoRoomLine);
            return false;
        }
        target = GetSlot(bag, position);
    }
    if (target) {
        // Part of a stack cannot trade places with another item, so only a slot holding the same
        // item is accepted.
        if (target->GetItemId() != itemId) return false;
        (void)A::SendCombine(container, itemId, source->GetOwnerIndex(), bag, target->GetItemId(), position,
                             _MergeCount(count, *target));
        return true;
    }
    // Reached only with an empty target slot; an occupied one was merged or refused above.
    STItemDivideInfo divide;
    divide.from = A::Place(container, itemId, source->GetOwnerIndex());
    divide.targetInvenType = static_cast<std::uint8_t>(bag);
    divide.targetSlot = static_cast<std::uint16_t>(position);
    divide.count = static_cast<std::uint16_t>(count);
    (void)A::Socket().send_eSUB_CMD_ITEM_DIVIDE(divide);
    return true;
}

bool BankDialog_cl::OnDeleteIcon(int index, int fromDrag) {
    namespace A = BankActions;
    (void)fromDrag;
    const int bag = m_iSelectedTab;
    const int position = kSlotsPerPage * m_iPage + index;
    VUserInterfaceItem* record = GetBagSlotItem(bag, position);
    if (!record || !record->GetClassifyRow()) return false;
    if (record->GetClassifyRow()->itemKind == ItemRules::kItemKindNoSplitOrDiscard) {
        InGameWindows::AddChatSystemLine(A::kNoDiscardLine);
        return false;
    }
    const std::wstring name = A::DiscardName(*record);
    // The serial and not the record pointer goes into the answer, since the slot's content may
    // change while the box is open.
    const std::int64_t serial = record->GetItemData().serial;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return false;
    // The answer finds the slot again: the count sent is the stack's at the
    // time of the answer, and a slot that no longer holds the item sends
    // nothing.
    box->ShowMessageBox(
        A::kDiscardBox, A::kDiscardBox,
        [this, bag, position, serial](int button) {
            // Button 0 is the confirmation; any other answer leaves the item alone.
            if (button != 0) return;
            const VUserInterfaceItem* found = GetBagSlotItem(bag, position);
            if (!found || found->GetItemData().serial != serial) return;
            // The serial travels as two 32-bit words, low word first: 0x100000002 goes out as 2
            // and 1. The unsigned cast keeps the shift free of sign bits.
            const auto halves = static_cast<std::uint64_t>(serial);
            (void)BankActions::Socket().send_eSUB_CMD_ITEM_BREAK(
                static_cast<std::uint8_t>(bag), static_cast<std::uint16_t>(position),
                static_cast<std::uint32_t>(halves & 0xFFFFFFFFu), static_cast<std::uint32_t>(halves >> 32),
                static_cast<std::uint32_t>(found->GetCount()));
        },
        name.c_str());
    // Each path of this method returns false, also the one that opened the box: the discard is
    // sent by the box's answer, not by this call.
    return false;
}

bool BankDialog_cl::OnDoubleClick(int index) {
    namespace A = BankActions;
    VUserInterfaceItem* record = GetBagSlotItem(m_iSelectedTab, kSlotsPerPage * m_iPage + index);
    if (!record) return false;
    auto* inventory = InGameWindows::Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    // A double click withdraws into the inventory, so that window has to be open and not merely
    // exist.
    if (!inventory || !inventory->IsOpen()) return false;
    // A tab without an inventory bag gives -1; target then stays -1 as well and the player gets
    // the box for a full inventory.
    const int bag = BankTabs::InventoryBagOf(m_iSelectedTab);
    const std::uint32_t itemId = record->GetItemId();
    int target = -1;
    if (bag != -1) {
        const int shown = m_iSelectedTab;
        // Items with a positive value32 need an empty slot, except on tabs 6 and 17, where a stack
        // is tried first all the same.
        const bool emptyOnly = record->GetItemData().value32 > 0 && shown != 6 && shown != 17;
        if (!emptyOnly) target = inventory->FindStackableSlot(bag, itemId, record->GetCount());
        if (target == -1) target = inventory->FindEmptySlot(bag, 1);
    }
    if (target == -1) {
        A::ShowBox(A::kInventoryFullBox, nullptr);
        return false;
    }
    // An item in the chosen slot means the stack search found it, so the two are merged; an empty
    // slot gets a move.
    if (VUserInterfaceItem* dest = inventory->GetSlot(bag, target)) {
        const int maximum = dest->GetItemRow() ? dest->GetItemRow()->stackLimit : 1;
        (void)A::SendCombine(record->GetContainerKind(), itemId, record->GetOwnerIndex(), bag, dest->GetItemId(),
                             target, A::MergeCount(record->GetCount(), dest->GetCount(), maximum));
    } else {
        (void)A::SendMove(record->GetContainerKind(), itemId, record->GetOwnerIndex(), bag, target);
        FollowMovedItem(record->GetContainerKind(), record->GetOwnerIndex());
    }
    return true;
}

// ===== Context menu =======================================================

BankDialog_cl::MenuStates BankDialog_cl::ComputeMenuStates(const VUserInterfaceItem& record) const {
    namespace A = BankActions;
    // Each entry starts at 0, hidden. 1 shows it greyed and 2 shows it usable, which is how
    // OnRClickIcon reads the states.
    MenuStates states{};
    if (!record.GetItemRow() || !record.GetClassifyRow()) return states;
    auto* inventory = InGameWindows::Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    auto* equipment = InGameWindows::Dialog<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    const int part = record.GetClassifyRow()->equipSlot;
    const bool equipOpen = equipment && equipment->IsOpen();
    // The default for a shown entry: greyed as soon as the record reports a limit. Entries 0 and 4
    // replace it with their own test below.
    const std::uint8_t usable = record.GetLimitState() == 0 ? 2 : 1;
    struct Rule {
        // A plain function pointer, so the rules cannot capture anything and must get all they
        // test as arguments.
        bool (*shown)(bool inventory, bool equipOpen, int part, const VUserInterfaceItem& r);
    };
    // One row per entry, in entry order: when it shows.
    static constexpr Rule kRules[kMenuEntries] = {
        {[](bool inv, bool, int, const VUserInterfaceItem&) { return inv; }},
        {[](bool, bool eq, int p, const VUserInterfaceItem&) { return eq && EquipmentDialog_cl::IsEquipPart(p); }},
        {[](bool, bool eq, int p, const VUserInterfaceItem&) {
             // Only part 141 has this entry; OnRightMenuClick answers it by sending the item to
             // gear slot 5 and not to the usual 4.
             return eq && EquipmentDialog_cl::IsEquipPart(p) && p == 141;
         }},
        {[](bool, bool eq, int p, const VUserInterfaceItem&) {
             // Parts 21 and 24 are left out although they may pass the test for the second costume
             // set.
             return eq && EquipmentDialog_cl::IsSecondCostumePart(p) && p != 21 && p != 24;
         }},
        {[](bool, bool, int, const VUserInterfaceItem& r) { return r.GetItemRow()->stackLimit > 1; }},
        {[](bool, bool, int, const VUserInterfaceItem&) { return false; }},
        {[](bool, bool, int, const VUserInterfaceItem&) { return false; }},
    };
    for (int entry = 0; entry < kMenuEntries; ++entry) {
        if (!kRules[entry].shown(inventory != nullptr, equipOpen, part, record)) continue;
        std::uint8_t state = usable;
        if (entry == 0) {
            const int bag = BankTabs::InventoryBagOf(m_iSelectedTab);
            // The inventory pointer needs no check here: rule 0 shows this entry only when the
            // window exists. Limits on using the item do not matter for taking it out, only room
            // does.
            const bool room = inventory->FindEmptySlot(bag, 1) != -1 ||
                              inventory->FindStackableSlot(bag, record.GetItemId(), record.GetCount()) != -1;
            state = room ? 2 : 1;
        } else if (entry == 4) {
            // The entry shows for anything stackable, but a single piece cannot be split, so a
            // count of 1 is greyed.
            state = record.GetCount() > 1 ? 2 : 1;
        }
        states[static_cast<std::size_t>(entry)] = state;
    }
    return states;
}

bool BankDialog_cl::OnRClickIcon(int index) {
    VUserInterfaceItem* record = GetBagSlotItem(m_iSelectedTab, kSlotsPerPage * m_iPage + index);
    if (index < 0 || !record || !record->GetItemRow() || !record->GetClassifyRow()) return false;
    const MenuStates states = ComputeMenuStates(*record);
    std::vector<RightMenuEntry> entries;
    for (int i = 0; i < kMenuEntries; ++i) {
        const std::uint8_t state = states[static_cast<std::size_t>(i)];
        // The entry number i goes along with the label, so hidden entries do not shift the numbers
        // OnRightMenuClick switches on.
        if (state != 0) entries.push_back({GetMenuLabel(i), i, state == 2});
    }
    // A valid item with nothing to list, or no icon manager, still returns true, but no menu is
    // opened.
    if (!GetIconManagerValue() || entries.empty()) return true;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetRightMenuOpen(true);
    return OpenRightMenu(BankActions::kMenuType, entries);
}

bool BankDialog_cl::OnRightMenuClick(int index, int entry) {
    namespace A = BankActions;
    const int bag = m_iSelectedTab;
    const int position = kSlotsPerPage * m_iPage + index;
    VUserInterfaceItem* record = GetBagSlotItem(bag, position);
    // Everything is looked up again, because the slot may have changed between opening the menu
    // and the click.
    if (index < 0 || !record || !record->GetItemRow() || !record->GetClassifyRow()) return false;
    auto* inventory = InGameWindows::Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    auto* equipment = InGameWindows::Dialog<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    const int part = record->GetClassifyRow()->equipSlot;
    // Shared by the gear and costume entries: list is the equipment container, target the slot in
    // it. The requirement check comes first, so an item the player cannot wear sends no request.
    const auto equip = [&](std::uint8_t list, int target) {
        if (inventory && !inventory->CheckEquipRequirement(*record, true)) return false;
        if (!inventory) return false;
        (void)inventory->RequestItemMove(*record, list, target);
        return true;
    };
    switch (entry) {
        case 0: {
            if (!inventory) return false;
            const int inventoryBag = BankTabs::InventoryBagOf(bag);
            const int target = inventory->FindEmptySlot(inventoryBag, 1);
            // This entry moves the whole stack and needs an empty slot; it does not merge.
            if (target == -1) return false;
            (void)A::SendMove(bag, record->GetItemId(), position, inventoryBag, target);
            FollowMovedItem(bag, position);
            return true;
        }
        case 1:
        case 3: {
            if (!equipment) return false;
            // Gear is tried before costume. A part that is neither gives -1 twice and does
            // nothing.
            const int gear = EquipmentDialog_cl::GetGearIndexByPart(part);
            if (gear != -1) return equip(1, gear);
            // Entry 3 asks for the second costume set and sends to list 3; entry 1 asks for the
            // first and sends to list 0.
            const int costume = EquipmentDialog_cl::GetCostumeIndexByPart(part, entry == 3);
            if (costume != -1) return equip(entry == 3 ? 3 : 0, costume);
            return false;
        }
        case 2: {
            const int gear = EquipmentDialog_cl::GetGearIndexByPart(part);
            if (gear == -1) return false;
            if (inventory && !inventory->CheckEquipRequirement(*record, true)) return false;
            // Only gear with index 4 has a second place, slot 5, which the request names directly.
            if (gear != 4 || !inventory) return false;
            (void)inventory->RequestItemMove(*record, 1, 5);
            return true;
        }
        case 4:
            // Opened in split mode, so no money move is left pending for OnDivideBoxOK. False
            // because nothing has been sent yet.
            OpenDivideBox(index, record->GetCount(), 0, 0, true);
            return false;
        default: return false;
    }
}

// ===== Hovering ===========================================================

bool BankDialog_cl::OnOverSlot(int index) {
    // The hover flag and slot are set before the record is checked, so hovering an empty slot
    // counts as well.
    m_dwState |= eDialogState_SlotHover;
    m_nSelectedSlot = index;
    VUserInterfaceItem* record = GetBagSlotItem(m_iSelectedTab, kSlotsPerPage * m_iPage + index);
    // Runs ahead of the empty-slot return, so moving onto an empty slot also takes the previous
    // tooltip away.
    RemoveShownTooltip();
    if (!record || !record->GetClassifyRow()) return false;
    auto* equipment = InGameWindows::Dialog<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    VUserInterfaceItem compared;
    // Asks the equipment window for the worn item to compare with; without one the tooltip shows
    // the bank item alone.
    const bool hasCompared = equipment && equipment->MakeWornComparison(*record->GetClassifyRow(), compared);
    if (ToolTip_cl* tooltip = GetToolTip()) {
        const VUserInterfaceItem copy = *record;
        tooltip->ShowItemTooltip(copy, nullptr, nullptr, hasCompared ? &compared : nullptr);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return true;
}

// Returns whether the slot left behind holds an item. The selected slot number is not reset here,
// only the hover flag.
bool BankDialog_cl::OnOutSlot(int index) {
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    return GetBagSlotItem(m_iSelectedTab, kSlotsPerPage * m_iPage + index) != nullptr;
}

// ===== The divide box and the money moves =================================

void BankDialog_cl::OpenDivideBox(int index, std::int64_t maximum, int textA, int textB, bool splitMode) {
    InGamePanel_cl* panel = GetInGamePanel();
    // Without the panel no box can open, so the stored maximum and pending mark must stay as they
    // were.
    if (!panel) return;
    // Kept so that OnDivideBoxOK can check the confirmed amount against what this box offered.
    m_i64DivideMaximum = maximum;
    // Only a money box answers through the amount confirm; a split box
    // leaves no money move waiting.
    m_bMoneyBoxPending = !splitMode;
    panel->OpenDivideBox(kWindowIndex, index, maximum, textA, textB, splitMode);
}

bool BankDialog_cl::OnDivideBoxOK(std::int64_t amount) {
    // One confirm per money box: the box goes with it, and so do its maximum
    // and its waiting move.
    const bool pending = m_bMoneyBoxPending;
    // Both values are copied before the reset, so a second confirm of the same box finds nothing
    // pending and sends nothing.
    const std::int64_t maximum = m_i64DivideMaximum;
    m_bMoneyBoxPending = false;
    m_i64DivideMaximum = 0;
    if (!pending) return false;
    // Only what the box offered goes out: a confirmed amount of 0, below 0
    // or above the box's maximum is outside input and is dropped.
    if (amount <= 0 || amount > maximum) return false;
    // The amount is above 0 here, so the cast keeps its value. It goes out as two words, low
    // first: 5000000000 becomes 705032704 and 1. The byte before them is 1 for a deposit and 0 for
    // a withdrawal.
    const auto value = static_cast<std::uint64_t>(amount);
    (void)BankActions::Socket().send_eSUB_CMD_ITEM_MOVE_MONEY(static_cast<std::uint8_t>(m_iMoneyMode == 1 ? 1 : 0),
                                                             static_cast<std::uint32_t>(value & 0xFFFFFFFFu),
                                                             static_cast<std::uint32_t>(value >> 32));
    return true;
}

ScaleformListenerResult_t* BankDialog_cl::onClickDeposit(VOnExternalInterfaceCall*) {
    // Set when the button is pressed, because the confirm brings only an amount and OnDivideBoxOK
    // takes the direction from this member.
    m_iMoneyMode = 1;
    auto* inventory = InGameWindows::Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    // A missing inventory window counts as no money, so it ends in the same box as an empty purse.
    const std::int64_t money = inventory ? inventory->GetMoney() : 0;
    if (money <= 0) {
        BankActions::ShowBox(37704, nullptr);
        return nullptr;
    }
    // No slot is involved, hence index -1. The most that can be deposited is all the money
    // carried.
    OpenDivideBox(-1, money, 37700, 37702, false);
    return nullptr;
}

ScaleformListenerResult_t* BankDialog_cl::onClickWithdrawal(VOnExternalInterfaceCall*) {
    m_iMoneyMode = 0;
    if (m_i64BankMoney <= 0) {
        BankActions::ShowBox(37705, nullptr);
        return nullptr;
    }
    // The mirror of the deposit: the limit is the bank's own money, so the inventory window is not
    // needed.
    OpenDivideBox(-1, m_i64BankMoney, 37701, 37703, false);
    return nullptr;
}

// ===== Line purchase and line-up ==========================================

void BankDialog_cl::_SendAddSlot(int bag) const {
    (void)BankActions::Socket().send_eSUB_CMD_ITEM_ADD_SLOT(static_cast<std::uint8_t>(bag));
}

ScaleformListenerResult_t* BankDialog_cl::onClickBankSlotExpand(VOnExternalInterfaceCall*) {
    namespace A = BankActions;
    const int base = BankTabs::BaseLinesOfTab(m_iTab);
    // The step is the table key of the next line to buy, counted from the tab's base lines: with a
    // base of 4 and 4 lines open it is 1, with 6 open it is 3.
    const auto step = static_cast<std::uint8_t>((m_aOpenLines[m_iTab] + 1 - base) & 0xFF);
    const TB_BANK_SLOT_EXTEND* row = CTableManager::FindBankSlotExtend(step);
    // No row means there is no further line for sale, and the click does nothing.
    if (!row) return nullptr;
    const QmBankExtendCost cost = QmBankExtendCostOfTab(*row, m_iTab);
    auto* inventory = InGameWindows::Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    if (!inventory) return nullptr;
    const bool me = LocalPlayer::Exists();
    // Without a local player the level is 0, which any cost asking for level 1 or more refuses.
    const std::uint8_t level = me ? LocalPlayer::GetLevel() : 0;
    if (level < cost.level) {
        A::ShowBox(328, nullptr);
        return nullptr;
    }
    // The bag of the click: an item-paid line is bought for the tab shown
    // when the button was pressed, whatever the window shows at the answer.
    const int bag = m_iSelectedTab;
    switch (cost.kind) {
        case 1:
            // The cost is widened to 64 bits so it compares with the money without wrapping. Too
            // little money sends nothing and shows no box.
            if (inventory->GetMoney() >= 0 && static_cast<std::int64_t>(cost.value) <= inventory->GetMoney())
                _SendAddSlot(bag);
            break;
        case 2:
            if (static_cast<std::uint32_t>(inventory->GetCash()) >= cost.value) _SendAddSlot(bag);
            break;
        case 3: {
            // One slot holding the item is enough for the offer. Only this way of paying asks
            // first; money and cash send the request at once.
            VUserInterfaceItem* item = inventory->FindSlotByItemID(cost.value);
            if (!item) {
                A::ShowBox(330, nullptr);
                break;
            }
            const std::wstring name = A::ItemName(*item);
            A::ShowBox(
                327,
                [this, bag](int button) {
                    if (button != 0) return;
                    // A drag still under way is cancelled before the request goes out.
                    if (InGamePanel_cl* panel = GetInGamePanel(); panel && panel->IsDragging(false))
                        panel->ClearDragIcon(false);
                    _SendAddSlot(bag);
                },
                name.c_str());
            break;
        }
        default: break;
    }
    return nullptr;
}

ScaleformListenerResult_t* BankDialog_cl::BankRangeClick(VOnExternalInterfaceCall*) {
    BankActions::ShowBox(331, [this](int button) {
        if (button != 0) return;
        InGamePanel_cl* panel = GetInGamePanel();
        // While an item icon is being dragged the confirmed line-up is dropped, and the player has
        // to ask again. Otherwise it applies to the tab selected when the box is answered.
        if (panel && panel->GetIconDrag(InGamePanel_cl::eIconDrag_Item).active) return;
        (void)BankActions::Socket().send_eSUB_CMD_ITEM_LINE_UP(static_cast<std::uint8_t>(m_iSelectedTab));
    });
    return nullptr;
}
