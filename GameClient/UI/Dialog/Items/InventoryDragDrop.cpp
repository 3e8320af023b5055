// The inventory's answers to the icon drag and drop of the in-game panel:
// moves, swaps, stack merges, splits and the discard are requests to the
// server; the bags change only with its answers. Hovering a slot shows the
// item's tooltip beside the equipped item of the same part.
#include <string>

#include "Manager/CBattleArenaManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMyBroachManager.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Network/CQMSocket.h"
#include "Network/Records/InventoryRecords.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include <cstdint>
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/Party/HelperInfoDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGameWindows.h"

namespace InventoryDragDrop {


// Shown when an item has no bag here, and also when a worn item is dropped on a bag item that
// cannot take its place.
constexpr int kNoBagMessage = 52042;
constexpr int kNoRoomMessage = 52010;
constexpr int kNoDiscardMessage = 52028;
constexpr int kArenaRefusal = 29117;
// Each of these owner numbers serves two ends: it is compared with the list index of the dragged
// icon, and it is the index by which the panel hands out the matching dialog.
constexpr int kQuickSlotOwner = 4;
constexpr int kHelperOwner = 53;
constexpr int kGuildOwner = 76;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }


// Items from these containers may not be moved while an arena matching state is set, and dropping
// one on an occupied bag slot puts the bag's item on instead of sending a plain move.
bool IsEquipmentSide(int container) { return container == 0 || container == 1 || container == 3; }

// The count a merge moves: all of the source, or what the target has room
// for.
int MergeCount(int sourceCount, int targetCount, int maximum) {
    // With a limit of 99, a source of 30 on a target of 80 gives 19, while a source of 10 gives
    // all 10. A full target would give 0 or less, so callers must rule that out first.
    return targetCount + sourceCount > maximum ? maximum - targetCount : sourceCount;
}

// The container is narrowed to 8 bits and the position to 16, so a position of -1 would go out as
// 65535; it has to be settled before this is called.
STItemPlace Place(int container, std::uint32_t itemId, int position) {
    STItemPlace place;
    place.invenType = static_cast<std::uint8_t>(container);
    place.itemId = itemId;
    place.slotPos = static_cast<std::uint16_t>(position);
    return place;
}

}  // namespace InventoryDragDrop

// Maps the inventory type of the classify row to a container number: 0 to 2, 2 to 4, and 13 to
// itself. A missing row or another type gives -1, which the caller must test before using the
// result as a bag.
int InventoryDialog_cl::TargetBagOfItem(const VUserInterfaceItem& item) {
    const TB_ITEM_CLASSIFY* classify = item.GetClassifyRow();
    if (!classify) return -1;
    switch (classify->inventoryType) {
        case 0: return 2;
        case 2: return 4;
        case 13: return 13;
        default: return -1;
    }
}

// The discard box's name: the title text, a blank and the name, or the name
// alone.
std::wstring InventoryDialog_cl::DiscardName(const VUserInterfaceItem& item) {
    const std::wstring name = item.GetScriptRow() ? item.GetScriptRow()->markedText : std::wstring();
    const std::wstring title = GetItemTitleTextW(item.GetItemData().valueC);
    return title.empty() ? name : title + L" " + name;
}

// Settles the bag and position first, then the refusals, then splits on whether the target slot is
// empty. True means the drop was dealt with, not that the bag has changed: it is also returned
// where nothing is sent.
bool InventoryDialog_cl::OnMoveItemIcon(VUserInterfaceItem* source, int index) {
    namespace D = InventoryDragDrop;
    if (!source || !source->GetClassifyRow()) return false;
    InGamePanel_cl* panel = GetInGamePanel();
    // The index counts within the shown page. If a page held 20 slots, index 3 on page 2 would be
    // position 43. An index of -1 means no particular slot was chosen.
    int position = index != -1 ? kSlotsPerPage * m_iPage + index : -1;
    const int bag = TargetBagOfItem(*source);
    if (bag == -1) {
        InGameWindows::AddChatSystemLine(D::kNoBagMessage);
        return false;
    }
    if (source->GetUseCount() > 0) return false;
    // The dropped position belongs to the selected tab. An item whose bag is another tab would
    // land on an unrelated slot there, so an empty slot of its own bag is looked up instead.
    if (bag != m_iSelectedTab || position == -1) {
        position = FindEmptySlot(bag, 1);
        if (position == -1) {
            InGameWindows::AddChatSystemLine(D::kNoRoomMessage);
            return false;
        }
    }
    const int container = source->GetContainerKind();
    // The refusal holds even when there is no message box to show it.
    if (D::IsEquipmentSide(container) && CBattleArenaManager::GetInstance().GetMatchingState() != 0) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(D::kArenaRefusal, D::kArenaRefusal, nullptr);
        return false;
    }
    const std::uint32_t itemId = source->GetItemId();
    const int owner = source->GetListIndex();
    // Captures by reference, so it must run before this method returns and only after the position
    // is final.
    const auto move = [&](bool follow) {
        STItemMoveInfo request;
        request.from = D::Place(container, itemId, source->GetOwnerIndex());
        request.to = D::Place(bag, itemId, position);
        (void)D::Socket().send_eSUB_CMD_ITEM_MOVE(request);
        // The shown tooltip follows the item to its new place.
        if (follow) FollowMovedItem(bag, position);
        return true;
    };
    VUserInterfaceItem* target = GetBagSlotItem(bag, position);
    if (!target) {
        // Holds for an empty target slot only, and stands before the owner branches so that it
        // applies to all of them.
        if (source->GetClassifyRow()->equipSlot == 1 && container == 1 && IsInMazeNotType6()) {
            InGameWindows::AddChatSystemLine(55018);
            return true;
        }
        if (owner == D::kHelperOwner) {
            // The companion's item comes off into the slot it was dropped on.
            auto* helper = panel ? panel->GetDialogAs<HelperInfoDialog_cl>(D::kHelperOwner) : nullptr;
            if (helper) (void)helper->UnequipTo(source->GetSlotIndex(), bag, position);
            return true;
        }
        // The request needs the NPC id that the open dialog holds, so without that dialog nothing
        // can be taken out.
        if (owner == D::kGuildOwner) {
            auto* guild = panel ? panel->GetDialogAs<LeagueInventoryDialog_cl>(D::kGuildOwner) : nullptr;
            if (!guild) return false;
            TakeOutLeagueItem(*source, guild->GetNpcID(), bag, position);
            return true;
        }
        // A quick slot icon dropped on the bag only goes to that dialog's delete handler; no item
        // move is sent for it.
        if (owner == D::kQuickSlotOwner) {
            if (auto* quick = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(D::kQuickSlotOwner) : nullptr)
                (void)quick->OnDeleteIcon(source->GetSlotIndex(), 0);
            return true;
        }
        return move(true);
    }
    if (target->GetUseCount() > 0) return false;
    if (owner == D::kHelperOwner) {
        // On an occupied slot the companion takes the bag's item in exchange.
        if (auto* helper = panel ? panel->GetDialogAs<HelperInfoDialog_cl>(D::kHelperOwner) : nullptr)
            (void)helper->OnMoveItemIcon(target, source->GetSlotIndex());
        return true;
    }
    if (owner == D::kQuickSlotOwner) {
        if (auto* quick = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(D::kQuickSlotOwner) : nullptr)
            (void)quick->OnDeleteIcon(source->GetSlotIndex(), 0);
        return true;
    }
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(1) : nullptr;
    if (target->GetItemId() == itemId) {
        // The stack was dropped on its own slot; going on would ask the server to combine it with
        // itself.
        if (container == target->GetContainerKind() && source->GetOwnerIndex() == target->GetOwnerIndex()) return false;
        // Without an item row the limit counts as 1, so such an item is never merged.
        const int maximum = source->GetItemRow() ? source->GetItemRow()->stackLimit : 1;
        if (maximum < 2) {
            // Two of the same unstackable item trade places: the bag's one is put on at the
            // position the dragged one is worn at.
            if (D::IsEquipmentSide(container)) return equipment && equipment->OnMoveItemIcon(target, source->GetOwnerIndex());
            return move(true);
        }
        // A full target leaves no room to merge, for example 99 of 99, so the stacks are sent as a
        // move instead.
        if (target->GetCount() >= maximum) return move(true);
        STItemCombineInfo combine;
        combine.from = D::Place(container, itemId, source->GetOwnerIndex());
        combine.to = D::Place(bag, target->GetItemId(), position);
        combine.count = static_cast<std::uint16_t>(D::MergeCount(source->GetCount(), target->GetCount(), maximum));
        (void)D::Socket().send_eSUB_CMD_ITEM_COMBINE(combine);
        return true;
    }
    // A different item can replace the worn one only if both are for the same part and that part
    // has a position.
    if (D::IsEquipmentSide(container)) {
        if (!equipment || !target->GetClassifyRow()) return false;
        const int part = target->GetClassifyRow()->equipSlot;
        const int equipPosition = EquipmentDialog_cl::GetPositionByPart(part);
        if (equipPosition != -1 && part == source->GetClassifyRow()->equipSlot)
            return equipment->OnMoveItemIcon(target, equipPosition);
        InGameWindows::AddChatSystemLine(D::kNoBagMessage);
        return false;
    }
    return move(true);
}

// Sends one of two requests: a divide when the target slot is empty, or a combine with a limited
// count when it already holds the same item.
bool InventoryDialog_cl::OnDivideIcon(VUserInterfaceItem* source, int index, int count) {
    namespace D = InventoryDragDrop;
    if (!source || count <= 0) return false;
    const int container = source->GetContainerKind();
    // These containers are mapped to the bag that takes their items; any other container splits
    // into itself.
    int bag = container;
    if (container == 5 || container == 16) bag = 2;
    else if (container == 6 || container == 17) bag = 4;
    else if (container == 14 || container == 18) bag = 13;
    const std::uint32_t itemId = source->GetItemId();
    int position = -1;
    if (bag == m_iSelectedTab) {
        position = kSlotsPerPage * m_iPage + index;
    } else {
        // A stack that can take the count is preferred, and an empty slot is used only if there is
        // none.
        position = FindStackableSlot(bag, itemId, count);
        if (position == -1) position = FindEmptySlot(bag, 1);
        if (position == -1) {
            InGameWindows::AddChatSystemLine(D::kNoRoomMessage);
            return false;
        }
    }
    VUserInterfaceItem* target = GetBagSlotItem(bag, position);
    if (target) {
        // A split never swaps, so a different item in the slot ends it.
        if (target->GetItemId() != itemId) return false;
        // A full or held stack takes nothing: refused as the drop refuses it.
        const int maximum = source->GetItemRow() ? source->GetItemRow()->stackLimit : 1;
        if (target->GetUseCount() > 0 || target->GetCount() >= maximum) {
            InGameWindows::AddChatSystemLine(D::kNoRoomMessage);
            return false;
        }
        STItemCombineInfo combine;
        combine.from = D::Place(container, itemId, source->GetOwnerIndex());
        combine.to = D::Place(bag, target->GetItemId(), position);
        // Splitting 10 onto 95 with a limit of 99 asks for 4 only.
        combine.count = static_cast<std::uint16_t>(D::MergeCount(count, target->GetCount(), maximum));
        return D::Socket().send_eSUB_CMD_ITEM_COMBINE(combine);
    }
    STItemDivideInfo divide;
    divide.from = D::Place(container, itemId, source->GetOwnerIndex());
    divide.targetInvenType = static_cast<std::uint8_t>(bag);
    divide.targetSlot = static_cast<std::uint16_t>(position);
    divide.count = static_cast<std::uint16_t>(count);
    (void)D::Socket().send_eSUB_CMD_ITEM_DIVIDE(divide);
    return true;
}

// Returns false on every path, even once the question is open, because nothing is discarded at
// that point. The discard goes on from the box's answer, through the pending record and the trade
// password check.
bool InventoryDialog_cl::OnDeleteIcon(int index, int isPosition) {
    namespace D = InventoryDragDrop;
    // A nonzero isPosition means the index already counts through the whole bag; otherwise it is
    // relative to the shown page.
    const int position = isPosition ? index : kSlotsPerPage * m_iPage + index;
    VUserInterfaceItem* slot = GetBagSlotItem(m_iSelectedTab, position);
    if (!slot || !slot->GetItemRow()) return false;
    const TB_ITEM& row = *slot->GetItemRow();
    if (ItemRules::IsDiscardForbidden(row)) {
        InGameWindows::AddChatSystemLine(D::kNoDiscardMessage);
        return false;
    }
    if (slot->GetUseCount() > 0) return false;
    // The first match wins: a limited item with a value set asks 18050 even if its serial also
    // belongs to a broach.
    int message = 51;
    if (row.limitKind > 0 && slot->GetItemData().value64 > 0)
        message = 18050;
    else if (slot->GetClassifyRow() && slot->GetClassifyRow()->inventoryType == 2 &&
             CMyBroachManager::GetInstance().FindBroach(slot->GetItemData().serial))
        message = 18300;
    const std::wstring name = DiscardName(*slot);
    // Only the serial is kept for the answer, since the slot may hold something else by then.
    const std::int64_t serial = slot->GetItemData().serial;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return false;
    box->ShowMessageBox(
        message, message,
        [this, serial, message](int button) {
            if (button == 1) {
                if (MessageBoxDialog_cl* b = UIManager::GetInstance().GetMessageBox()) b->RemoveIfOpen(message);
                return;
            }
            if (button != 0) return;
            // The item is found again by its serial: its place and count now.
            const VUserInterfaceItem* found = FindSlotByServerID(serial);
            // The item left the bags while the box was open, so there is nothing to discard.
            if (!found) return;
            PendingDiscard pending;
            pending.container = static_cast<std::uint8_t>(found->GetContainerKind());
            pending.position = static_cast<std::uint16_t>(found->GetOwnerIndex());
            pending.serial = serial;
            pending.count = static_cast<std::int16_t>(found->GetCount());
            // Stored before the password check starts, so the details are in place when that goes
            // on.
            SetPendingDiscard(pending);
            (void)CheckTradePassword(eTradePassword_Discard);
        },
        name.c_str());
    return false;
}

// The old tooltip is removed before the slot is tested, so moving onto an empty slot leaves none
// standing. True means the slot holds an item with a classify row, whether or not a tooltip could
// be shown.
bool InventoryDialog_cl::OnOverSlot(int index) {
    m_nSelectedSlot = index;
    VUserInterfaceItem* slot = GetBagSlotItem(m_iSelectedTab, kSlotsPerPage * m_iPage + index);
    RemoveShownTooltip();
    if (!slot || !slot->GetClassifyRow()) return false;
    m_dwState |= eDialogState_SlotHover;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(1) : nullptr;
    if (!equipment) return true;
    VUserInterfaceItem compared;
    const bool hasCompared = equipment->MakeWornComparison(*slot->GetClassifyRow(), compared);
    if (ToolTip_cl* tooltip = GetToolTip()) {
        const VUserInterfaceItem copy = *slot;
        // The comparison item is passed only if it was filled; otherwise the tooltip stands alone.
        tooltip->ShowItemTooltip(copy, nullptr, nullptr, hasCompared ? &compared : nullptr);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return true;
}

// Undoes the hover state but leaves the selected slot index as it was. The result tells whether
// the slot itself exists, not whether it holds an item.
bool InventoryDialog_cl::OnOutSlot(int index) {
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    return GetItemSlot(m_iSelectedTab, kSlotsPerPage * m_iPage + index) != nullptr;
}
