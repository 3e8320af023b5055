// Items entering and leaving the equipment window: the drop, the double
// click and the menu's unequip; the move answers with their change log; the
// covered-part copies; the worn look of the local character and the costume
// view marks.
#include <memory>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/CItem.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CHelperManager.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/EquipMovieSlot.h"
#include <cstdint>
#include <string>
#include "Network/Records/ItemRecords.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIEventCallbacks.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/InGame/InGameWindows.h"

namespace EquipmentMoves {

// Text ids handed to ChatRefusal when a drop or a double click is turned down.
constexpr std::uint32_t kWrongPart = 52042;
constexpr std::uint32_t kBagFull = 52030;
constexpr std::uint32_t kWeaponInMaze = 55018;
constexpr int kArenaRefusal = 29117;
constexpr int kLowDurability = 50;
constexpr int kLowDurabilityHelp = 400;
constexpr int kChatWindow = 9;
// The bags that unequipped items go to: gear to 2, items of either costume list to 4.
constexpr int kGearBag = 2, kCostumeBag = 4;
// Limit state given to the widgets of covered-part copies, as opposed to the slot that owns the
// item.
constexpr int kCoveredUsableState = 5;
constexpr std::uint32_t kHiddenStatus = 0x2000;
// The answer of GetEquipSlotIndex that ApplyMoveOut takes to mean the window slot has no slot on
// the character.
constexpr int kNoSlot = 255;

InGamePanel_cl* Panel() { return GetInGamePanel(); }

// Stays silent when the panel or the chat window does not exist, so callers need no check of their
// own.
void ChatRefusal(std::uint32_t text) {
    InGamePanel_cl* panel = Panel();
    if (auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(kChatWindow) : nullptr) chat->AddSystemMessage(text);
}

void ArenaBox() {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(kArenaRefusal, kArenaRefusal, nullptr);
}

const TB_ITEM_CLASSIFY* ClassifyOf(const TB_ITEM* row) {
    return row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
}

// Gives 0 when the item or its classification has no row. Callers must not treat two zeros as a
// matching part.
int PartOf(std::int32_t itemId) {
    const TB_ITEM_CLASSIFY* classify = ClassifyOf(CTableManager::FindItem(itemId));
    return classify ? classify->equipSlot : 0;
}

const TB_ITEM_SCRIPT* ScriptOf(const TB_ITEM* row) {
    return row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
}

// Builds the character's own item from a slot record, with the record's serial as its server id.
// The caller owns the result and hands it on to EquipChange by move.
std::unique_ptr<CItem> MakeItem(const STItemInfo& record, int slot) {
    auto item = std::make_unique<CItem>(static_cast<std::uint32_t>(record.itemId), slot);
    item->SetServerID(static_cast<std::uint64_t>(record.serial));
    item->SetUpgrade(record.upgrade);
    item->SetDyeID(record.dyeId);
    return item;
}

}  // namespace EquipmentMoves

// ---- drawing ----------------------------------------------------------------------------

void EquipmentDialog_cl::_DrawRecord(int list, int index) {
    // The covered mark goes along with the drawing, so m_Marks must be up to date before this is
    // called.
    if (VUserInterfaceItem* widget = GetBagSlotItem(ListToContainer(list), index))
        widget->Show(true, GetCoveredMark(list, index), 0);
}

// Hides the widget but leaves record and marks alone. It finds the widget through m_SlotWidgets,
// so it has to run before the entry is erased from that map; afterwards it would do nothing.
void EquipmentDialog_cl::_EraseRecord(int list, int index) {
    auto found = m_SlotWidgets.find(std::make_pair(ListToContainer(list), index));
    if (found != m_SlotWidgets.end() && found->second.IsSlotShown()) found->second.Show(false, 0, 0);
}

// Tells the listeners about a slot whether it is filled or not. HandleInput of this class receives
// the same event type and refreshes the endurance display from it.
void EquipmentDialog_cl::_FireWeaponChange(int list, int index) {
    const int container = ListToContainer(list);
    WeaponChangeDataObject_cl data(&UIEventCallbacks::OnWeaponChanged, this, this, GetSlotRecordOf(container, index),
                                   container, index);
    UIEventCallbacks::OnWeaponChanged.TriggerCallbacks(&data);
}

void EquipmentDialog_cl::RedrawSlot(int container, int index) {
    const int list = ContainerToList(container);
    // A closed window or an empty slot gets neither the drawing nor the weapon event.
    if (!IsOpen() || !GetListRecord(list, index)) return;
    _DrawRecord(list, index);
    _FireWeaponChange(list, index);
}

bool EquipmentDialog_cl::ClearSlot(int container, int index) {
    const int list = ContainerToList(container);
    STItemInfo* record = _Record(list, index);
    if (!record) return false;
    // The drawing is hidden while the record still shows that the slot was filled and the widget
    // is still in the map. Resetting either one first would leave the old icon on screen.
    if (!ItemBag::IsEmpty(*record)) _EraseRecord(list, index);
    *record = STItemInfo{};
    m_Marks[list][index] = SlotMarks{};
    m_SlotWidgets.erase(std::make_pair(container, index));
    _RedrawSlot(container, index);
    // True means the slot exists, not that it held something. Copies of the item in covered slots
    // are untouched; ClearCoveredParts handles those.
    return true;
}

void EquipmentDialog_cl::RedrawAllSlots() {
    if (!(m_dwState & eDialogState_Initialized)) return;
    for (int l = 0; l < kListCount; ++l)
        for (int i = 0; i < kListSizes[l]; ++i) {
            const STItemInfo* record = GetListRecord(l, i);
            // Only owner slots drive the redraw. Copies are reached through their owner below,
            // which also renews their marks.
            if (!record || !IsOwnerSlot(l, i)) continue;
            _EraseRecord(l, i);
            _DrawRecord(l, i);
            const TB_ITEM_SCRIPT* script = EquipmentMoves::ScriptOf(CTableManager::FindItem(record->itemId));
            if (!script) continue;
            // A zero ends the list of covered parts. The same loop shape is used throughout these
            // methods.
            for (int k = 0; k < kItemScriptCoveredParts && script->coveredParts[k] != 0; ++k) {
                const int part = script->coveredParts[k];
                const int covered = l == kGearList ? GetGearIndexByPart(part) : GetCostumeIndexByPart(part, l == kSecondList);
                if (covered < 0 || !GetListRecord(l, covered)) continue;
                // Marks count from 1 in the order of the script row, so the third covered part
                // gets 3. The mark is set before the drawing because _DrawRecord passes it to the
                // widget.
                m_Marks[l][covered].coveredMark = k + 1;
                _DrawRecord(l, covered);
            }
        }
}

// ---- single items ------------------------------------------------------------------------

bool EquipmentDialog_cl::SetItem(int container, int index, const STItemInfo& item) {
    const int list = ContainerToList(container);
    if (!_Record(list, index)) return false;
    if (!SetSlotItem(container, index, item)) return false;
    // The slot now holds an item of its own, so a covered mark left by an earlier copy must go
    // before the redraw.
    m_Marks[list][index] = SlotMarks{};
    RedrawSlot(container, index);
    // Only the copies are filled here. With applySet false the companions on the character stay as
    // they are.
    FillCoveredParts(item, false, true, container == ListToContainer(kSecondList));
    return true;
}

bool EquipmentDialog_cl::UpdateItemDye(int container, int index, const STItemInfo& item) {
    STItemInfo* record = GetSlotRecordOf(container, index);
    if (!record) return false;
    *record = item;
    _RedrawSlot(container, index);
    RedrawSlot(container, index);
    // Covered slots hold full copies of the record, so they have to be written again or they would
    // keep the old dye.
    FillCoveredParts(item, false, true, container == ListToContainer(kSecondList));
    return true;
}

bool EquipmentDialog_cl::RemoveItem(int container, int index) {
    if (!GetSlotRecordOf(container, index)) return false;
    STItemInfo scratch;
    // Takes the same path as a move answer, with the slot as its own target. The leaving record
    // lands in scratch and is dropped. ApplyChangeLog must follow, since the copies in covered
    // slots are cleared and the costume look rebuilt only there.
    ApplyMoveOut(container, index, -1, container, index, -1, scratch);
    ApplyChangeLog();
    return true;
}

bool EquipmentDialog_cl::UpdateDurability(std::span<const ItemEnduranceChange> list) {
    const bool found = ApplyEnduranceEntries(list, true);
    // The display is refreshed even when no entry matched a slot; the return value alone tells the
    // caller about that.
    if (InGamePanel_cl* panel = EquipmentMoves::Panel())
        if (auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay)) hud->UpdateEnduranceGrade();
    return found;
}

bool EquipmentDialog_cl::HandleInput(VOnUserInterfaceCallback* data) {
    auto* change = dynamic_cast<WeaponChangeDataObject_cl*>(data);
    // Other windows' events pass on to the next window.
    if (!change) return false;
    // An event for an emptied slot can arrive without a record and is then left out. Of the gear
    // slots only index 0 and indexes 6 to 9 refresh the endurance grade.
    if (change->m_pRecord && change->m_iContainer == ListToContainer(kGearList)) {
        const int i = change->m_iIndex;
        if (i == 0 || (i >= 6 && i <= 9))
            if (InGamePanel_cl* panel = EquipmentMoves::Panel())
                if (auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay))
                    hud->UpdateEnduranceGrade();
    }
    return true;
}

// ---- requests ------------------------------------------------------------------------------

bool EquipmentDialog_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int targetPosition) {
    namespace M = EquipmentMoves;
    int list = 0, index = 0;
    if (!dragged || !dragged->HasItemData() || !PositionToSlot(targetPosition, list, index)) return false;
    if (kListSizes[list] == 0 && list != 1) return false;
    const TB_ITEM* row = dragged->GetItemRow();
    const TB_ITEM_CLASSIFY* classify = dragged->GetClassifyRow();
    const int part = classify ? classify->equipSlot : 0;
    const int sourceContainer = dragged->GetContainerKind();
    if (list == kGearList) {
        // Part 0 is refused on its own because an item without a classification also has part 0
        // and would otherwise match a slot without a part.
        if (GetPartByIndex(kGearList, index) == 0 || GetPartByIndex(kGearList, index) != part) {
            M::ChatRefusal(M::kWrongPart);
            return false;
        }
    } else if (list == kCostumeList || list == kSecondList) {
        // Containers 0 and 3 are the costume lists themselves, so a worn costume cannot be dragged
        // straight to another costume slot. This ends without a chat message.
        if (sourceContainer == 0 || sourceContainer == 3) return false;
        // Items of this service kind are accepted in the second list only.
        if (row && row->serviceKind == ItemRules::kServiceKindCafe && list != kSecondList)
            return false;
        if (GetPartByIndex(list, index) != part) {
            M::ChatRefusal(M::kWrongPart);
            return false;
        }
    } else {
        M::ChatRefusal(M::kWrongPart);
        return false;
    }
    const int targetContainer = ListToContainer(list);
    // Dropping an item back on its own slot asks for nothing.
    if (sourceContainer == targetContainer && dragged->GetOwnerIndex() == index) return false;
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (!inventory || !inventory->CheckEquipRequirement(*dragged, true)) return false;
    if (CBattleArenaManager::GetInstance().IsMatching()) {
        M::ArenaBox();
        return false;
    }
    // The inventory's move request asks first for an item that binds when
    // it is equipped.
    (void)inventory->RequestItemMove(*dragged, static_cast<std::uint8_t>(targetContainer), index);
    // True means the request was handed to the inventory, whatever it returned. The slots change
    // later, when the answer reaches ApplyMoveOut and ApplyMoveIn.
    return true;
}

bool EquipmentDialog_cl::OnDoubleClickIcon(int position) {
    namespace M = EquipmentMoves;
    int list = 0, index = 0;
    if (!PositionToSlot(position, list, index)) return false;
    const STItemInfo* record = GetListRecord(list, index);
    if (!record) return false;
    // A click on a covered copy is redirected to the slot that owns the item: FindOwnerOf looks it
    // up by serial and rewrites list and index. The move has to name the owner slot, and the
    // record is read again for the same reason.
    if (!IsOwnerSlot(list, index) && !FindOwnerOf(record->serial, list, index)) return false;
    record = GetListRecord(list, index);
    if (CBattleArenaManager::GetInstance().IsMatching()) {
        M::ArenaBox();
        // The click counts as handled once the box is shown, although nothing moves.
        return true;
    }
    const int bag = list == kGearList ? M::kGearBag : M::kCostumeBag;
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    // A missing inventory gives -1 and is treated like a full bag.
    const int empty = inventory ? inventory->FindEmptySlot(bag, 1) : -1;
    if (empty < 0) {
        M::ChatRefusal(M::kBagFull);
        return false;
    }
    // Part 1 cannot be taken off while IsInMazeNotType6 holds. RefreshWeaponState keeps the weapon
    // drawn under the same condition.
    if (M::PartOf(record->itemId) == 1 && IsInMazeNotType6()) {
        M::ChatRefusal(M::kWeaponInMaze);
        return false;
    }
    const auto itemId = static_cast<std::uint32_t>(record->itemId);
    STItemMoveInfo move;
    move.from = {static_cast<std::uint8_t>(ListToContainer(list)), itemId, static_cast<std::uint16_t>(index)};
    move.to = {static_cast<std::uint8_t>(bag), itemId, static_cast<std::uint16_t>(empty)};
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_MOVE(move);
    // A tooltip that is open was built for the old place, so it is told both the source and the
    // destination.
    if (m_dwState & eDialogState_ToolTipShown)
        if (ToolTip_cl* tooltip = GetToolTip()) tooltip->RefreshMoveDialogs(ListToContainer(list), index, bag, empty);
    return true;
}

// Returns 1 when the menu command was dealt with, which includes showing the arena box, and 0 when
// nothing was done. Unlike the double click it reports a full bag only through that 0, without a
// chat line.
int EquipmentDialog_cl::UnequipFromMenu(int position) {
    namespace M = EquipmentMoves;
    int list = 0, index = 0;
    if (!PositionToSlot(position, list, index)) return 0;
    const STItemInfo* record = GetListRecord(list, index);
    if (!record) return 0;
    if (CBattleArenaManager::GetInstance().IsMatching()) {
        M::ArenaBox();
        return 1;
    }
    const int bag = list == kGearList ? M::kGearBag : M::kCostumeBag;
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    const int empty = inventory ? inventory->FindEmptySlot(bag, 1) : -1;
    if (empty < 0) return 0;
    // The menu may be opened on a covered copy. The request must name the owner slot, so list,
    // index and record are replaced before the move is filled in.
    if ((list == kCostumeList || list == kSecondList) && !IsOwnerSlot(list, index)) {
        if (!FindOwnerOf(record->serial, list, index)) return 0;
        record = GetListRecord(list, index);
    }
    const auto itemId = static_cast<std::uint32_t>(record->itemId);
    STItemMoveInfo move;
    move.from = {static_cast<std::uint8_t>(ListToContainer(list)), itemId, static_cast<std::uint16_t>(index)};
    move.to = {static_cast<std::uint8_t>(bag), itemId, static_cast<std::uint16_t>(empty)};
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_MOVE(move);
    return 1;
}

// ---- move answers ------------------------------------------------------------------------

void EquipmentDialog_cl::_Log(int list, int index, bool removed, std::int32_t itemId) {
    // Entries keep their order and are only collected here. ApplyChangeLog later works through the
    // removals and then the additions.
    m_ChangeLog.push_back({list, index, static_cast<std::uint8_t>(removed ? 1 : 0), itemId});
}

// Drops the collected changes without applying them, so the covered copies and the costume look
// are not brought up to date for them.
void EquipmentDialog_cl::ClearChangeLog() { m_ChangeLog.clear(); }

// Handles the slot an item leaves. If nothing comes back, the slot is emptied; otherwise it is a
// swap and the record is fetched from the target window. Costume changes are logged for
// ApplyChangeLog, while gear at index 0 or 1 is changed on the character at once. The leaving
// parameter is written only if the slot was filled.
void EquipmentDialog_cl::ApplyMoveOut(int sourceContainer, int sourceIndex, std::int32_t itemAtSource,
                                      int targetContainer, int targetIndex, std::int32_t itemAtTarget,
                                      STItemInfo& leaving) {
    namespace M = EquipmentMoves;
    (void)itemAtTarget;
    const int list = ContainerToList(sourceContainer);
    STItemInfo* record = _Record(list, sourceIndex);
    if (!record) return;
    const bool wasFilled = !ItemBag::IsEmpty(*record);
    // Kept apart because ClearSlot resets the record, while the log and the companions still need
    // the old id.
    const std::int32_t oldId = record->itemId;
    if (wasFilled) leaving = *record;
    const bool costume = sourceContainer == 0 || sourceContainer == 3;
    const bool visible = costume || (sourceContainer == 1 && (sourceIndex == 0 || sourceIndex == 1));
    CMyPlayer* me = GetMyPlayer();
    if (itemAtSource == STItemInfo::kNoItem) {
        ClearSlot(sourceContainer, sourceIndex);
        if (wasFilled && costume) _Log(list, sourceIndex, true, oldId);
        const int slot = GetEquipSlotIndex(list, sourceIndex);
        if (visible && me && slot != M::kNoSlot && me->FindEquipItem(slot)) {
            const CItem* worn = me->FindEquipItem(slot);
            // Only the companions are taken off here, since the clear argument is false. The
            // copies in covered slots wait for the log entry written above.
            if (!worn->IsSetItem() && costume) ClearCoveredParts(oldId, true, false, list == kSecondList);
            // Gear comes off the character immediately. A costume stays on until
            // RefreshCostumeLook strips and dresses the whole list.
            if (sourceContainer == 1) {
                me->SuspendPostEffects();
                me->EquipChange(nullptr, 0, slot);
                me->ResumePostEffects();
            }
        }
    } else {
        if (wasFilled && costume) _Log(list, sourceIndex, true, oldId);
        const STItemInfo* found = nullptr;
        InGamePanel_cl* panel = M::Panel();
        // The swapped item is read from the window that holds the target slot. That slot must
        // still contain it, so this has to run before the target is overwritten.
        QuillmarchDialogBase_cl* owner = panel ? panel->SearchDialog(targetContainer) : nullptr;
        if (owner) {
            const VUserInterfaceItem* slot = owner->GetBagSlotItem(targetContainer, targetIndex);
            if (!slot) return;
            found = &slot->GetItemData();
        }
        if (found && wasFilled) {
            // Copied by value because found points into another slot's data, which should not be
            // relied on once records and widgets start to change.
            const STItemInfo returned = *found;
            _EraseRecord(list, sourceIndex);
            *record = returned;
            m_Marks[list][sourceIndex] = SlotMarks{};
            m_SlotWidgets.erase(std::make_pair(sourceContainer, sourceIndex));
            _RedrawSlot(sourceContainer, sourceIndex);
            _DrawRecord(list, sourceIndex);
            // A swap therefore leaves two entries for the same slot: the removal of the old item
            // and the addition of the returned one.
            if (costume) _Log(list, sourceIndex, false, returned.itemId);
            // The item that came back into a shown gear slot is worn there.
            const int slot = GetEquipSlotIndex(list, sourceIndex);
            if (me && sourceContainer == 1 && slot != M::kNoSlot) {
                FillCoveredParts(returned, true, false, false);
                me->SuspendPostEffects();
                me->EquipChange(M::MakeItem(returned, slot), 0, slot);
                me->ResumePostEffects();
            }
        }
    }
    _FireWeaponChange(list, sourceIndex);
}

void EquipmentDialog_cl::ApplyMoveIn(int targetContainer, int targetIndex, const STItemInfo& item) {
    namespace M = EquipmentMoves;
    CMyPlayer* me = GetMyPlayer();
    const int list = ContainerToList(targetContainer);
    STItemInfo* record = _Record(list, targetIndex);
    if (!me || !record) return;
    // Must be read before the record is overwritten, as it decides whether an old item has to be
    // hidden and logged.
    const bool wasFilled = !ItemBag::IsEmpty(*record);
    if (list == kCostumeList || list == kSecondList) {
        const bool second = list == kSecondList;
        if (wasFilled) {
            const std::int32_t oldId = record->itemId;
            // With clear false the last argument is not looked at, so passing false is right for
            // both costume lists. The old item's copies go later, through the log.
            ClearCoveredParts(oldId, true, false, false);
            _EraseRecord(list, targetIndex);
            _Log(list, targetIndex, true, oldId);
        }
        *record = item;
        m_Marks[list][targetIndex] = SlotMarks{};
        m_SlotWidgets.erase(std::make_pair(targetContainer, targetIndex));
        _RedrawSlot(targetContainer, targetIndex);
        _DrawRecord(list, targetIndex);
        // Applies companions only. The covered slots are filled from the log, after the copies of
        // all removed items are gone.
        FillCoveredParts(item, true, false, second);
        _Log(list, targetIndex, false, item.itemId);
    } else if (list == kGearList) {
        if (wasFilled) _EraseRecord(list, targetIndex);
        *record = item;
        m_Marks[list][targetIndex] = SlotMarks{};
        m_SlotWidgets.erase(std::make_pair(targetContainer, targetIndex));
        _RedrawSlot(targetContainer, targetIndex);
        _DrawRecord(list, targetIndex);
        // Only gear indexes 0 and 1 have a look on the character. The other gear slots end with
        // the drawing.
        if (targetIndex == 0 || targetIndex == 1) {
            FillCoveredParts(item, true, false, false);
            const int slot = GetEquipSlotIndex(kGearList, targetIndex);
            me->SuspendPostEffects();
            me->EquipChange(M::MakeItem(item, slot), 0, slot);
            // A hidden character whose stealth display reads 0 gets it set again after the new
            // item is on, and before the post effects resume.
            if (me->IsStatus(M::kHiddenStatus) && me->GetStealthDisplay() == 0) me->SetStealth(1, 4, 4, 0);
            me->ResumePostEffects();
        }
    }
    _FireWeaponChange(list, targetIndex);
}

// Finishes a batch of moves in a fixed order: copies of removed items, copies of added items, the
// worn look, the view marks, the names. The log is emptied only afterwards because
// UpdateViewMarksFromLog still reads it.
void EquipmentDialog_cl::ApplyChangeLog() {
    ++m_iEndItemChanges;
    // Removals go first because ClearCoveredParts compares item ids. If one item 500 replaces
    // another, clearing after filling would find id 500 in the covered slots and empty the new
    // copies.
    for (const EquipmentChangeLogEntry& entry : m_ChangeLog)
        if (entry.removed) ClearCoveredParts(entry.itemId, false, true, entry.list != kCostumeList);
    for (const EquipmentChangeLogEntry& entry : m_ChangeLog)
        if (!entry.removed)
            if (const STItemInfo* record = GetListRecord(entry.list, entry.index))
                FillCoveredParts(*record, false, true, entry.list != kCostumeList);
    // Only costume moves write log entries, so a batch of pure gear moves skips the costume work.
    if (!m_ChangeLog.empty()) {
        RefreshCostumeLook();
        UpdateViewMarksFromLog();
        RefreshBroochAfterChange();
        SetEqualizerName();
        m_bOutfitChanged = true;
    }
    m_ChangeLog.clear();
    const CMyPlayer* me = GetMyPlayer();
    if (!me || me->IsWeaponDrawn() || !CPacketParser::GetInstance().IsWorldEntered()) RefreshWeaponState();
    // With the window closed the flag stays set, and the preview catches up at the first call made
    // while the window is open.
    if (IsOpen() && m_bOutfitChanged) {
        CopyWornOutfit();
        DressPreviewMover();
        m_bOutfitChanged = false;
    }
    InvokeMovieValue(kValueName, "RefreshEquipChange");
}

// ---- covered parts ------------------------------------------------------------------------

void EquipmentDialog_cl::FillCoveredParts(const STItemInfo& item, bool applySet, bool fill, bool second) {
    const TB_ITEM* row = CTableManager::FindItem(item.itemId);
    if (!row) return;
    CMyPlayer* me = GetMyPlayer();
    // Companions are applied here for part 1 only. Costumes get theirs in EquipCostumeList, when
    // they are put on the character.
    if (applySet && me && row->subModelId != 0 && EquipmentMoves::PartOf(item.itemId) == 1)
        me->ApplyEquipSetCompanions(static_cast<int>(row->subModelId),
                                    static_cast<std::uint32_t>(item.itemId), static_cast<std::uint64_t>(item.serial), 0);
    const TB_ITEM_SCRIPT* script = EquipmentMoves::ScriptOf(row);
    if (!fill || !script) return;
    const int list = second ? kSecondList : kCostumeList;
    const int container = ListToContainer(list);
    // Every covered slot receives a full copy of the record, including the serial by which a click
    // finds the owner. With covered parts 5, 7, 0 the slots for 5 and 7 get marks 1 and 2, and the
    // loop stops at the zero.
    for (int k = 0; k < kItemScriptCoveredParts && script->coveredParts[k] != 0; ++k) {
        const int index = GetCostumeIndexByPart(script->coveredParts[k], second);
        STItemInfo* record = _Record(list, index);
        if (!record) continue;
        // Whatever lay in the covered slot is overwritten. Its drawing has to be hidden before the
        // record and the widget entry are replaced.
        if (!ItemBag::IsEmpty(*record)) _EraseRecord(list, index);
        *record = item;
        m_SlotWidgets.erase(std::make_pair(container, index));
        m_Marks[list][index] = SlotMarks{false, false, k + 1};
        _RedrawSlot(container, index);
        _DrawRecord(list, index);
        if (VUserInterfaceItem* widget = GetBagSlotItem(container, index))
            widget->SetLimitState(EquipmentMoves::kCoveredUsableState);
    }
}

void EquipmentDialog_cl::ClearCoveredParts(std::int32_t itemId, bool applySet, bool clear, bool second) {
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    if (!row) return;
    // The taking-off form of the call: new id and serial are 0 and the old item goes in the last
    // argument, where FillCoveredParts passes 0.
    if (CMyPlayer* me = GetMyPlayer(); applySet && me && row->subModelId != 0)
        me->ApplyEquipSetCompanions(static_cast<int>(row->subModelId), 0, 0,
                                    static_cast<std::uint32_t>(itemId));
    const TB_ITEM_SCRIPT* script = EquipmentMoves::ScriptOf(row);
    if (!clear || !script) return;
    const int list = second ? kSecondList : kCostumeList;
    for (int k = 0; k < kItemScriptCoveredParts && script->coveredParts[k] != 0; ++k) {
        const int index = GetCostumeIndexByPart(script->coveredParts[k], second);
        const STItemInfo* record = GetListRecord(list, index);
        // Only slots that still show this item are emptied. A covered slot that has since received
        // another item keeps it.
        if (record && record->itemId == itemId) ClearSlot(ListToContainer(list), index);
    }
}

// ---- the worn look -------------------------------------------------------------------------

void EquipmentDialog_cl::RefreshCostumeLook() {
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    ++m_iLookRefreshes;
    // Copied before anything is taken off, so it can be compared with the sets active after
    // dressing.
    const std::vector<std::uint32_t> previous = me->GetActiveCostumeSetList();
    me->SuspendPostEffects();
    // The slots are stripped first, so a costume that has left the window does not stay on the
    // character.
    for (int i = 0; i < kListSizes[kCostumeList]; ++i) {
        const int slot = GetEquipSlotIndex(kCostumeList, i);
        if (me->FindEquipItem(slot)) me->EquipChange(nullptr, 0, slot);
    }
    // The second list is put on last, so it wins wherever both lists use the same character slot.
    EquipCostumeList(kCostumeList);
    EquipCostumeList(kSecondList);
    me->ResumePostEffects();
    std::vector<std::uint32_t> now;
    me->GetActiveCostumeSets(now);
    // The sets are refreshed only if the active list really changed, not at every costume move.
    if ((!now.empty() || !previous.empty()) && now != previous) me->RefreshCostumeSets(false);
    // Has to come after the change, because the worn pieces decide which set equalizers are still
    // granted.
    ValidateEqualizers();
}

void EquipmentDialog_cl::EquipCostumeList(int list) {
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    for (int i = 0; i < kListSizes[list]; ++i) {
        const STItemInfo* record = GetListRecord(list, i);
        if (!record || !IsOwnerSlot(list, i)) continue;
        // A costume of the first list is left out when the second list takes its slot or a part it
        // covers.
        if (list == kCostumeList && IsPartCovered(kSecondList, record->itemId, i)) continue;
        const int slot = GetEquipSlotIndex(list, i);
        auto item = EquipmentMoves::MakeItem(*record, slot);
        // Slot 11 and slots 8 and 15 can change each other's appearance. Here slot 11 is already
        // worn and the new item takes the linked id. If slot 11 comes later, the branch below
        // replaces the item already in 8 or 15, so the order of dressing does not matter.
        if (slot == 15 || slot == 8) {
            if (const CItem* other = me->FindEquipItem(11)) {
                std::uint32_t shown = item->GetID();
                if (CTableManager::FindItemAppearanceLink(item->GetID(), other->GetID(), shown)) item->SetID(shown);
            }
        } else if (slot == 11) {
            std::uint32_t shown = 0;
            const CItem* eight = me->FindEquipItem(8);
            const CItem* fifteen = me->FindEquipItem(15);
            // Slot 8 is tried before 15 and only one of them is exchanged. The linked item keeps
            // the dye and the server id of the one it replaces, so it still stands for the same
            // owned item.
            if (eight && CTableManager::FindItemAppearanceLink(eight->GetID(), item->GetID(), shown)) {
                auto linked = std::make_unique<CItem>(shown, 8);
                linked->SetDyeID(eight->GetDyeID());
                linked->SetServerID(eight->GetServerID());
                me->EquipChange(std::move(linked), 0, 8);
            } else if (fifteen && CTableManager::FindItemAppearanceLink(fifteen->GetID(), item->GetID(), shown)) {
                auto linked = std::make_unique<CItem>(shown, 15);
                linked->SetDyeID(fifteen->GetDyeID());
                linked->SetServerID(fifteen->GetServerID());
                me->EquipChange(std::move(linked), 0, 15);
            }
        }
        // Read before the move, which leaves item empty. It may be the linked id, so the
        // companions match what is shown, while the sub model comes from the original record.
        const std::uint32_t itemId = item->GetID();
        me->EquipChange(std::move(item), 0, slot);
        if (const TB_ITEM* row = CTableManager::FindItem(record->itemId); row && row->subModelId != 0)
            me->ApplyEquipSetCompanions(static_cast<int>(row->subModelId), itemId, 0, 0);
    }
}

bool EquipmentDialog_cl::IsPartCovered(int list, std::int32_t itemId, int index) const {
    // Indexed directly by costume slot, so neither costume list may grow beyond 14 slots without
    // enlarging it.
    bool covered[14] = {};
    const bool second = list == kSecondList;
    for (int i = 0; i < kListSizes[list]; ++i) {
        const STItemInfo* record = GetListRecord(list, i);
        if (!record || !IsOwnerSlot(list, i)) continue;
        covered[i] = true;
        if (const TB_ITEM_SCRIPT* script = EquipmentMoves::ScriptOf(CTableManager::FindItem(record->itemId)))
            for (int k = 0; k < kItemScriptCoveredParts && script->coveredParts[k] != 0; ++k)
                if (const int c = GetCostumeIndexByPart(script->coveredParts[k], second); c >= 0 && c < 14)
                    covered[c] = true;
    }
    // Two ways to be covered: the slot itself is taken, or the item would reach into a taken one.
    // If the second list owns slot 2 and covers slot 5, an item at 5 is covered, and so is an item
    // at 7 that covers 2.
    if (index >= 0 && index < 14 && covered[index]) return true;
    const TB_ITEM_SCRIPT* script = EquipmentMoves::ScriptOf(CTableManager::FindItem(itemId));
    // An item without a script row is reported as covered, which makes EquipCostumeList skip it.
    if (!script) return true;
    for (int k = 0; k < kItemScriptCoveredParts && script->coveredParts[k] != 0; ++k)
        if (const int c = GetCostumeIndexByPart(script->coveredParts[k], second); c >= 0 && c < 14 && covered[c])
            return true;
    return false;
}

void EquipmentDialog_cl::RefreshWeaponState() {
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    const bool maze = IsInMazeNotType6();
    // In such a maze an equipped weapon is drawn. With no weapon, and once the world is entered,
    // it is put away. In the remaining cases the present state is kept.
    if (me->FindEquipItem(0) && maze) {
        me->SetWeaponDrawn(true, true);
    } else if (!me->FindEquipItem(0) && CPacketParser::GetInstance().IsWorldEntered()) {
        me->SetWeaponDrawn(false, false);
    }
}

// ---- view marks ----------------------------------------------------------------------------

void EquipmentDialog_cl::SetCostumeViewMarkAt(int list, int index, bool mark) {
    // Stays -1 if the lookup writes nothing, and the movie then receives -1.
    int position = -1;
    GetEquipSlotPosition(list, index, position);
    InvokeMovieValue(kValueName, "SetCostumeViewMark", {static_cast<double>(position), mark});
    // The flag mirrors what the movie was told, so changing a mark anywhere else would let the two
    // drift apart.
    if (SlotMarks* marks = _Marks(list, index)) marks->viewMark = mark;
}

void EquipmentDialog_cl::RefreshCostumeViewMarks() {
    ClearCostumeViewMark();
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    // All flags are cleared before any is set. Since one costume also marks the slots it covers,
    // resetting slot by slot in the next loop would wipe marks just made.
    for (int list : {kCostumeList, kSecondList})
        for (int i = 0; i < kListSizes[list]; ++i) m_Marks[list][i].viewMark = false;
    for (int list : {kCostumeList, kSecondList})
        for (int i = 0; i < kListSizes[list]; ++i) {
            const STItemInfo* record = GetListRecord(list, i);
            if (!record || !IsOwnerSlot(list, i)) continue;
            const CItem* worn = me->FindEquipItem(GetEquipSlotIndex(list, i));
            const TB_ITEM* row = CTableManager::FindItem(record->itemId);
            const bool same = worn && worn->GetID() == static_cast<std::uint32_t>(record->itemId);
            // At indexes 6 and 11 the character may wear the linked appearance instead of the item
            // itself, as EquipCostumeList can exchange ids. That still counts as this costume
            // being shown.
            const bool linked = worn && row && (i == 6 || i == 11) && worn->GetID() == row->linkedItemId;
            if (!same && !linked) continue;
            SetCostumeViewMarkAt(list, i, true);
            if (const TB_ITEM_SCRIPT* script = EquipmentMoves::ScriptOf(row))
                for (int k = 0; k < kItemScriptCoveredParts && script->coveredParts[k] != 0; ++k)
                    if (const int c = GetCostumeIndexByPart(script->coveredParts[k], list == kSecondList); c >= 0)
                        SetCostumeViewMarkAt(list, c, true);
        }
}

void EquipmentDialog_cl::UpdateViewMarksFromLog() {
    if (!GetMyPlayer()) return;
    // Removals are handled first, so an addition in the same batch has the last word on a mark.
    // The emptiness checks rely on ApplyChangeLog having already cleared and refilled the covered
    // slots.
    for (const EquipmentChangeLogEntry& entry : m_ChangeLog) {
        if (!entry.removed) continue;
        const TB_ITEM_SCRIPT* script = EquipmentMoves::ScriptOf(CTableManager::FindItem(entry.itemId));
        if (!script) return;
        SetCostumeViewMarkAt(entry.list, entry.index, false);
        // When a slot of the second list becomes free, the first-list costume beneath can show
        // again. The last argument keeps it unmarked if the second list still holds a part it
        // covers.
        if (entry.list == kSecondList && !GetListRecord(kSecondList, entry.index))
            SetViewMarkChain(kCostumeList, entry.index, true, false, true);
        for (int k = 0; k < kItemScriptCoveredParts && script->coveredParts[k] != 0; ++k) {
            const int c = GetCostumeIndexByPart(script->coveredParts[k], entry.list == kSecondList);
            if (c < 0) continue;
            SetCostumeViewMarkAt(entry.list, c, false);
            if (entry.list == kSecondList && !GetListRecord(kSecondList, c))
                SetViewMarkChain(kCostumeList, c, true, false, false);
        }
    }
    for (const EquipmentChangeLogEntry& entry : m_ChangeLog) {
        if (entry.removed || entry.itemId < 0) continue;
        if (!GetListRecord(entry.list, entry.index) || !IsOwnerSlot(entry.list, entry.index)) continue;
        if (entry.list == kCostumeList) {
            // A first-list costume gets its mark only if the second list has nothing in the same
            // slot or in any slot this costume covers.
            bool hidden = GetListRecord(kSecondList, entry.index) != nullptr;
            if (const TB_ITEM_SCRIPT* script = EquipmentMoves::ScriptOf(CTableManager::FindItem(entry.itemId)))
                for (int k = 0; k < kItemScriptCoveredParts && script->coveredParts[k] != 0; ++k)
                    if (const int c = GetCostumeIndexByPart(script->coveredParts[k], false);
                        c >= 0 && GetListRecord(kSecondList, c))
                        hidden = true;
            if (!hidden) SetViewMarkChain(kCostumeList, entry.index, true, false, false);
        } else {
            // The cascade also takes the mark from the first-list costumes that this one now
            // hides.
            SetViewMarkChain(kSecondList, entry.index, true, true, false);
        }
    }
}

void EquipmentDialog_cl::SetViewMarkChain(int list, int index, bool mark, bool cascade, bool checkSecond) {
    const STItemInfo* record = GetListRecord(list, index);
    const TB_ITEM* row = record ? CTableManager::FindItem(record->itemId) : nullptr;
    const TB_ITEM_SCRIPT* script = EquipmentMoves::ScriptOf(row);
    // Covers an empty slot as well: no record means no row and no script, so record can be used
    // freely below.
    if (!script) return;
    if (checkSecond)
        for (int k = 0; k < kItemScriptCoveredParts && script->coveredParts[k] != 0; ++k)
            if (const int c = GetCostumeIndexByPart(script->coveredParts[k], false); c >= 0 && GetListRecord(kSecondList, c))
                return;
    auto markOne = [&](int at) {
        SetCostumeViewMarkAt(list, at, mark);
        // Marking a slot of the second list gives the opposite mark to the first-list costume at
        // the same index, with all its parts. The nested call passes cascade false, so this goes
        // one level deep.
        if (cascade && list == kSecondList) SetViewMarkChain(kCostumeList, at, !mark, false, false);
    };
    // Taken from the item's part, not from index, so a call that starts at a covered copy still
    // marks the slot that owns the item.
    const int own = GetCostumeIndexByPart(EquipmentMoves::PartOf(record->itemId), false);
    if (own >= 0) markOne(own);
    for (int k = 0; k < kItemScriptCoveredParts && script->coveredParts[k] != 0; ++k)
        if (const int c = GetCostumeIndexByPart(script->coveredParts[k], false); c >= 0 && c < 14) markOne(c);
}
