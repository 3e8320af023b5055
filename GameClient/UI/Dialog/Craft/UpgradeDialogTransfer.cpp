// The upgrade window's soul stone trade tab and its option transfer tab.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>

#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_REINFORCE_EXCHANGE.h"
#include "Table/Rows/TB_TRANSFER.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CMySocketManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_TRANSFER_GROUP.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialogText.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

namespace UpgradeTransfer {

namespace T = UpgradeText;

// Upper bound on the results of one trade, not on its steps. TradeMaximum rounds it down to whole
// steps, so the highest count offered can be lower than 999.
constexpr int kTradeLimit = 999;
constexpr int kTradeBox = 6056;
constexpr std::uint32_t kTransferEnableRow = 60100;
constexpr int kSourceOnlyBox = 28745;
constexpr int kTargetLimitBox = 28746;
constexpr int kConfirmBox = 28748;
constexpr int kNothingNewBox = 28751;
constexpr int kShortTicketBox = 28752;
// Lowest upgrade level a transfer source may have: an item at level 2 is refused, one at level 3
// is accepted.
constexpr int kMinimumSourceLevel = 3;
// Highest option id the transfer request can carry. The option list, the confirmation text and the
// built result each test against it, so the three must keep using the same limit or the player
// would be shown something other than what is sent.
constexpr std::uint32_t kLargestSentOption = 0xFF;

MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
// Follows panel, instance and movie, and gives null as soon as one is missing. Callers must test
// the result before creating arrays or objects with it.
Scaleform::GFx::Movie* PanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}
// A transferKey of 0 means the item has no transfer row, so the table isn't asked. A null row is
// accepted too, which lets callers pass GetItemRow() straight in.
const TB_TRANSFER* TransferOf(const TB_ITEM* row) {
    return row && row->transferKey ? CTableManager::FindTransfer(row->transferKey) : nullptr;
}
const TB_RANDOM_OPTION* PoolOf(const TB_ITEM* row) {
    return row ? CTableManager::FindRandomOption(row->randomOptionId) : nullptr;
}
// Compares plain ids, so id 0 would match an unused pool entry. The option list deals with id 0
// before it calls this.
bool InPool(const TB_RANDOM_OPTION& pool, std::uint16_t id) {
    for (const std::uint16_t option : pool.optionIds)
        if (option == id) return true;
    return false;
}
// Id 0 would match an empty option place here as well, so callers skip empty options first.
bool HasOption(const STItemInfo& item, std::uint16_t id) {
    for (const STItemOption& o : item.options)
        if (o.optionId == id) return true;
    return false;
}

}  // namespace UpgradeTransfer

// ---- Soul stone trade ---------------------------------------------------------------

int UpgradeDialog_cl::TradeMaximum(int owned, int materialCount, int resultCount) {
    // Rejects zero counts before the divisions below. Owning fewer materials than one step needs
    // also gives 0.
    if (materialCount <= 0 || resultCount <= 0 || owned < materialCount) return 0;
    const long long steps = owned / materialCount;
    // Limits the steps, not the product, so the answer stays a multiple of resultCount. With 25
    // owned, 10 materials and 3 results a step, min(2, 333) * 3 gives 6; with 10000 owned, 10 and
    // 7, min(1000, 142) * 7 gives 994.
    const long long largestSteps = UpgradeTransfer::kTradeLimit / resultCount;
    return static_cast<int>(std::min(steps, largestSteps) * resultCount);
}

// Rebuilds the offers of the current NPC and leaves the tab with nothing selected. Movie rows and
// m_TradeList are filled side by side, because OnClickTradeEvent later receives a row position and
// uses it directly as an index into m_TradeList.
void UpgradeDialog_cl::ResetTradeTab() {
    m_nSelectedTradeID = -1;
    InvokeRoot("SetListClear");
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory || !m_pNpcRow) return;
    m_TradeList.clear();
    for (const TB_REINFORCE_EXCHANGE& row : CTableManager::GetTable<TB_REINFORCE_EXCHANGE>()) {
        // An offer is listed if its group equals any one of the NPC's function types. The flag
        // makes sure an offer matching two slots is still added once.
        bool listed = false;
        for (int slot = 0; slot < kNpcFunctionSlots; ++slot)
            listed = listed || row.exchangeGroup == m_pNpcRow->functionTypes[slot];
        // An offer of no materials or no results is no offer.
        if (!listed || row.materialCount == 0 || row.resultCount == 0) continue;
        const TB_ITEM* result = UpgradeText::Item(row.resultItemId);
        const TB_ITEM_SCRIPT* script = UpgradeText::Script(result);
        // Skipping here, before both the movie call and the push_back, keeps the two lists at the
        // same positions.
        if (!script) continue;
        const std::string icon = UpgradeText::Icon(*script);
        InvokeRoot("SetList", {script->markedText, GetUITextW(969),
                               std::to_wstring(inventory->GetItemCount(row.resultItemId)), icon.c_str(),
                               UpgradeText::GradeFrame(*result), static_cast<double>(row.key),
                               static_cast<double>(result->grade)});
        // Stores the address of the table row, not a copy, so the list is valid only while the
        // table keeps its rows in place.
        m_TradeList.push_back(&row);
    }
    InvokeRoot("SetSelectedMaterialTop");
    InvokeRoot("SetSelectedMaterialBottom");
    // With no offer selected there is nothing to trade, so the button is off and the quantity
    // range is 0 to 0 until RefreshTradeSelection finds a row.
    InvokeRoot("SetSoulStonTradeButtonEnabled", {false});
    InvokeRoot("SetMaxNum", {0, 0});
}

// Shows the offer whose key equals m_nSelectedTradeID, with its limits computed from the materials
// held now. If the key isn't in the list, the display stays as it is.
void UpgradeDialog_cl::RefreshTradeSelection() {
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return;
    const auto it = std::find_if(m_TradeList.begin(), m_TradeList.end(), [&](const TB_REINFORCE_EXCHANGE* row) {
        // The comparison is made in 64 bits so that the -1 for "nothing selected" can't equal a
        // large unsigned key.
        return static_cast<std::int64_t>(row->key) == m_nSelectedTradeID;
    });
    if (it == m_TradeList.end()) return;
    const TB_REINFORCE_EXCHANGE& row = **it;
    const int owned = inventory->GetItemCount(row.materialItemId);
    if (owned < row.materialCount) {
        InvokeRoot("SetSoulStonTradeButtonEnabled", {false});
        InvokeRoot("SetMaxNum", {0, 0});
    } else {
        // The first number is one step's results, the second the most that can be had. With 35
        // materials owned at 10 for 1, the range is 1 to 3.
        InvokeRoot("SetMaxNum", {static_cast<double>(row.resultCount),
                                 TradeMaximum(owned, row.materialCount, row.resultCount)});
        InvokeRoot("SetSoulStonTradeButtonEnabled", {true});
    }
    InvokeRoot("SetExchangeText",
               {static_cast<double>(row.materialCount), static_cast<double>(row.resultCount)});
    // Fills one of the two item displays. An item without a script row leaves its display
    // untouched, as there is no name or icon to give.
    const auto entry = [&](const char* function, std::uint32_t itemId) {
        const TB_ITEM* item = UpgradeText::Item(itemId);
        const TB_ITEM_SCRIPT* script = UpgradeText::Script(item);
        if (!script) return;
        const std::string icon = UpgradeText::Icon(*script);
        InvokeRoot(function, {script->markedText, icon.c_str(), UpgradeText::GradeFrame(*item),
                              static_cast<double>(itemId), static_cast<double>(item->grade)});
    };
    entry("SetSelectedMaterialBottom", row.resultItemId);
    entry("SetSelectedMaterialTop", row.materialItemId);
}

// Checks a trade, asks for confirmation and sends the request from the answer. The index is a
// position in m_TradeList, unlike onClickUpgradeList, which receives an offer key. For an offer of
// 5 materials for 2 results, a count of 6 is three steps and the box shows 15 materials; a count
// of 5 is dropped.
void UpgradeDialog_cl::OnClickTradeEvent(int count, int index) {
    if (!_NpcServes("soul stone trade")) return;
    if (index < 0 || index >= static_cast<int>(m_TradeList.size())) return;
    const TB_REINFORCE_EXCHANGE& row = *m_TradeList[static_cast<std::size_t>(index)];
    const int resultCount = row.resultCount;
    // Only whole steps are traded: a count between steps would ask for
    // part of a step's materials.
    if (count <= 0 || resultCount <= 0 || count % resultCount != 0) return;
    // Up to 255 materials a step for up to INT_MAX results: counted in 64 bits.
    const std::int64_t needed = std::int64_t{row.materialCount} * (count / resultCount);
    const TB_ITEM_SCRIPT* material = UpgradeText::Script(UpgradeText::Item(row.materialItemId));
    const TB_ITEM_SCRIPT* result = UpgradeText::Script(UpgradeText::Item(row.resultItemId));
    MessageBoxDialog_cl* box = UpgradeTransfer::Box();
    if (!material || !result || !box) return;
    const std::wstring neededText = std::to_wstring(needed);
    const std::wstring countText = std::to_wstring(count);
    // The callback gets plain copies of the key, the NPC id and the count. It therefore doesn't
    // depend on the dialog or on m_TradeList, which may be rebuilt before the player answers.
    const std::uint32_t offer = row.key;
    const std::uint32_t npc = m_dwNpcObjectID;
    box->ShowMessageBox(UpgradeTransfer::kTradeBox, UpgradeTransfer::kTradeBox,
                        [npc, offer, count](int button) {
                            if (button != 0) return;
                            // The NPC may have left while the box was up.
                            if (NpcFunctionLink::HasGone(npc)) {
                                CDebugLog::ShowLog(1, "UpgradeDialog_cl>> soul stone trade: NPC %u has gone",
                                                   static_cast<unsigned>(npc));
                                return;
                            }
                            // The count sent is the number of results, not of steps. The material
                            // total computed above is used only for the text of the box.
                            UpgradeTransfer::Socket().send_eSUB_CMD_ITEM_EXCHANGE(npc, offer,
                                                                                  static_cast<std::uint32_t>(count));
                        },
                        material->markedText.c_str(), neededText.c_str(), result->markedText.c_str(),
                        countText.c_str());
}

// The movie selects by row position while the dialog remembers a key, so the key is looked up
// here. If the offer is no longer listed, no row gets selected.
void UpgradeDialog_cl::SelectTradeRow(int offerId) {
    for (std::size_t i = 0; i < m_TradeList.size(); ++i)
        if (static_cast<int>(m_TradeList[i]->key) == offerId) {
            InvokeRoot("SetListSelected", {static_cast<double>(i)});
            return;
        }
}

// Refreshes the tab after a trade while keeping the player's offer selected. The key is saved
// first because a rebuilt trade tab starts with -1, and it must be restored before
// RefreshTradeSelection, which reads the member.
void UpgradeDialog_cl::OnTradeAnswer() {
    if (!IsOpen()) return;
    const int selected = m_nSelectedTradeID;
    ResetTab(kTradeTab);
    m_nSelectedTradeID = selected;
    RefreshTradeSelection();
    SelectTradeRow(selected);
}

// Takes the offer's key from the movie and stores it unchecked; RefreshTradeSelection ignores a
// key it can't find.
ScaleformListenerResult_t* UpgradeDialog_cl::onClickUpgradeList(VOnExternalInterfaceCall* call) {
    m_nSelectedTradeID = UIArgInt(call, 0);
    RefreshTradeSelection();
    return nullptr;
}

ScaleformListenerResult_t* UpgradeDialog_cl::onOverUpgradeList(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    for (const TB_REINFORCE_EXCHANGE* row : m_TradeList)
        if (static_cast<int>(row->key) == id) {
            const std::uint32_t result = row->resultItemId;
            if (result != 0) _ShowItemTooltipOf(result);
            return nullptr;
        }
    return nullptr;
}

ScaleformListenerResult_t* UpgradeDialog_cl::onClickTradeEvent(VOnExternalInterfaceCall* call) {
    // The count the quantity selector gives (the server decides whether it
    // may be had) and the row of the offer list, which OnClickTradeEvent
    // checks against the list once the NPC is known to stand.
    int count = 0;
    int index = 0;
    if (!UIArgInRange(call, 0, 1, std::numeric_limits<int>::max(), count) ||
        !UIArgInRange(call, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), index))
        return nullptr;
    OnClickTradeEvent(count, index);
    return nullptr;
}

// ---- Option transfer: placement and preview ------------------------------------------

void UpgradeDialog_cl::RefreshTransferEnable() {
    // The transfer is enabled only if the row exists and holds exactly 1.0. A missing row switches
    // it off.
    const TB_COMMON* row = CTableManager::FindCommon(UpgradeTransfer::kTransferEnableRow);
    InvokeRoot("SetEnableTransfer", {row != nullptr && row->value == 1.0f});
}

// Returns the transfer tab to its empty state. The items are unlocked through their remembered
// serials before the stored positions are cleared, so that none stays locked in the inventory.
void UpgradeDialog_cl::ResetTransferTab() {
    m_ItemSlot.Clear();
    m_ItemSlot.Show(false, 0, 0);
    m_TransferTargetSlot.Clear();
    m_TransferTargetSlot.Show(false, 0, 0);
    _LockSerial(m_nItemSerial, false);
    _LockSerial(m_nTargetSerial, false);
    _RefreshInventory(false);
    ClearItemPositions();
    m_bUseOptionTicket = m_bUseUpgradeTicket = false;
    // The refresh methods of this tab only ever switch this flag off. Setting it here is what
    // makes the option ticket available again for the next pair of items.
    m_bOptionTicketUsable = true;
    m_nTransferOptionMax = 0;
}

// Places an item as source or target and returns true only if it was placed. The source has to
// come first, and all refusals happen before any slot, lock or stored position changes, so a
// refused item leaves the tab as it was.
bool UpgradeDialog_cl::RegisterTransferItem(const VUserInterfaceItem& slot, int kind) {
    namespace U = UpgradeTransfer;
    if (m_bEffectPlaying || !_Inventory() || !_HasChat()) return false;
    const TB_ITEM* row = slot.GetItemRow();
    const STItemInfo& item = slot.GetItemData();
    MessageBoxDialog_cl* box = U::Box();
    if (!row) return false;
    if (kind == kTransferSourceSlot) {
        if (row->transferKey == 0 || item.upgrade < U::kMinimumSourceLevel) return false;
        // A source that still has a gem in a socket is refused with a message, unlike the level
        // and key test above, which refuses silently.
        if (CMySocketManager::GetInstance().HasSocketGem(item.serial, true)) {
            if (box) box->ShowMessageBox(U::kSourceOnlyBox, U::kSourceOnlyBox, nullptr);
            return false;
        }
    } else if (kind == kTransferTargetSlotNumber) {
        // A target needs a source already in place and must itself be at upgrade level 0.
        if (m_ItemSlot.IsSlotEmpty() || item.upgrade > 0) return false;
        // A transferLimit of 0 rules the item out as a target. With a limit of 2, an item whose
        // flagI is 1 passes and one whose flagI is 2 is refused.
        if (!(row->transferLimit > 0 && item.flagI < row->transferLimit)) {
            if (box) box->ShowMessageBox(U::kTargetLimitBox, U::kTargetLimitBox, nullptr);
            return false;
        }
    } else {
        return false;
    }
    if (slot.GetContainerKind() == 0 || slot.GetContainerKind() == 1) return false;
    const bool source = kind == kTransferSourceSlot;
    _InitWidget(source ? m_ItemSlot : m_TransferTargetSlot, kind, slot);
    if (source) {
        _SetSlotState(29);
        // Releases the item that was in this slot before, and the new one is locked further down.
        // In this order, placing the same item again still ends with it locked.
        _LockSerial(m_nItemSerial, false);
    } else {
        _LockSerial(m_nTargetSerial, false);
        // This is only a notice: the target is placed even when the source has nothing new to give
        // it.
        if (!m_ItemSlot.IsSlotEmpty() && !HasNewTransferOption(m_ItemSlot.GetItemData(), item) && box)
            box->ShowMessageBox(U::kNothingNewBox, U::kNothingNewBox, nullptr);
    }
    StoreItemPosition(source ? 0 : 1, slot);
    _LockSerial(item.serial, true);
    _RefreshInventory(false);
    RefreshTransferTab();
    return true;
}

// Redraws the tab for one of two stages. With only a source it shows the name and the list of
// possible targets; once a target is placed it shows materials, options, cost, option count and
// downgrade. The materials and costs come from the source's transfer row, the name and the option
// pool from the target.
void UpgradeDialog_cl::RefreshTransferTab() {
    namespace U = UpgradeTransfer;
    InventoryDialog_cl* inventory = _Inventory();
    const bool target = !m_TransferTargetSlot.IsSlotEmpty();
    const VUserInterfaceItem& placed = target ? m_TransferTargetSlot : m_ItemSlot;
    const TB_ITEM* row = placed.GetItemRow();
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    // The classify row is needed only as a condition here; an item without one gets no preview.
    if (!inventory || !script || !classify || !GetMyPlayer()) return;
    if (!target) {
        InvokeRoot("SetTransferItemName", {GetItemNameWithUpgradeW(placed.GetItemData(), -1), row->grade});
        SetTransferTargetItemList(row->transferKey);
        return;
    }
    if (m_ItemSlot.IsSlotEmpty()) return;
    if (const TB_TRANSFER* transfer = U::TransferOf(m_ItemSlot.GetItemRow())) {
        const bool ticketUsable = m_bOptionTicketUsable;
        // Movie slots and materials are numbered differently: material 1 goes to slot 0, material
        // 3 to slot 1 and material 2 to slot 2. Only the option ticket in slot 1 can be shown as
        // disabled by the ticket flag.
        SetTransferMaterialSlot(0, transfer->material1ItemId, inventory->GetItemCount(transfer->material1ItemId),
                                transfer->material1Count, true);
        SetTransferMaterialSlot(2, transfer->material2ItemId, inventory->GetItemCount(transfer->material2ItemId),
                                transfer->material2Count, true);
        SetTransferMaterialSlot(1, transfer->material3ItemId, inventory->GetItemCount(transfer->material3ItemId),
                                transfer->material3Count, ticketUsable);
    }
    InvokeRoot("SetTransferTargetItemName",
               {GetItemNameWithUpgradeW(placed.GetItemData(), -1), row->grade});
    SetTransferOptionList();
    RefreshTransferCost();
    RefreshTransferOptionNum();
    RefreshTransferDowngradeNum();
    SetTransferRandomOptionList(static_cast<std::uint32_t>(placed.GetItemData().itemId));
}

// Draws one material slot and remembers its item row in m_pMaterialItemRow. An unknown item or a
// need below 1 draws an empty, disabled slot and clears the remembered row.
void UpgradeDialog_cl::SetTransferMaterialSlot(int index, std::uint32_t itemId, int owned, int needed, bool enabled) {
    const std::wstring text = GetUITextW(74);
    const TB_ITEM* row = UpgradeText::Item(itemId);
    // Guards only the array. The movie is called with the index even if it lies outside the array.
    const bool entry = index >= 0 && index < kMaterialEntries;
    if (row && needed >= 1) {
        const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
        if (!script) return;
        const std::string icon = UpgradeText::Icon(*script);
        InvokeRoot("SetTransferMaterial", {index, icon.c_str(), UpgradeText::GradeFrame(*row), script->markedText,
                                           owned, needed, static_cast<double>(itemId), enabled, text});
        if (entry) m_pMaterialItemRow[index] = row;
        return;
    }
    InvokeRoot("SetTransferMaterial", {index, "", L"", L"", 0, 0, static_cast<double>(itemId), false, text});
    if (entry) m_pMaterialItemRow[index] = nullptr;
}

void UpgradeDialog_cl::SetTransferTargetItemList(std::uint32_t transferKey) {
    Scaleform::GFx::Movie* movie = UpgradeTransfer::PanelMovie();
    if (!movie || !GetRootValue()) return;
    const TB_TRANSFER* transfer = CTableManager::FindTransfer(transferKey);
    const TB_TRANSFER_GROUP* group = transfer ? CTableManager::FindTransferGroup(transfer->groupId) : nullptr;
    if (!group) return;
    // Cleared only after the group is found, so a failed lookup keeps the previous set.
    m_setTransferTargetItem.clear();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (std::uint32_t id : group->itemId) {
        // Each id of the group enters the set, even one that has no script row and is therefore
        // left out of the visible list. The set can thus be larger than the list.
        m_setTransferTargetItem.insert(id);
        const TB_ITEM* row = UpgradeText::Item(id);
        const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
        if (!script) continue;
        Scaleform::GFx::Value object;
        movie->CreateObject(&object);
        object.SetMember("sIconPath", UpgradeText::IconW(*script).c_str());
        object.SetMember("sGradePath", UpgradeText::GradeFrame(*row).c_str());
        object.SetMember("nGrade", static_cast<int>(row->grade));
        object.SetMember("sItemName", script->markedText.c_str());
        list.PushBack(object);
    }
    InvokeRoot("SetTransferTargetItemList", {list});
}

// Sends the options of both items to the movie side by side. A source option can be chosen only if
// the target's pool contains it, the target doesn't have it yet and its id is at most 255.
void UpgradeDialog_cl::SetTransferOptionList() {
    namespace U = UpgradeTransfer;
    Scaleform::GFx::Movie* movie = U::PanelMovie();
    if (m_ItemSlot.IsSlotEmpty() || m_TransferTargetSlot.IsSlotEmpty() || !movie) return;
    const TB_RANDOM_OPTION* pool = U::PoolOf(m_TransferTargetSlot.GetItemRow());
    if (!pool) return;
    const STItemInfo& source = m_ItemSlot.GetItemData();
    const STItemInfo& target = m_TransferTargetSlot.GetItemData();
    bool anyEnabled = false;
    const auto build = [&](const VUserInterfaceItem& slot, bool isSource) {
        Scaleform::GFx::Value list;
        movie->CreateArray(&list);
        if (!slot.GetItemRow()) return list;
        for (const STItemOption& option : slot.GetItemData().options) {
            Scaleform::GFx::Value object;
            movie->CreateObject(&object);
            // Empty places are listed as well, so that a position in the movie's list stays equal
            // to the index in the item's options, which is how the choices are stored later.
            if (option.optionId == 0) {
                object.SetMember("sOptionName", GetUITextW(18198).c_str());
                object.SetMember("bEnabled", false);
                object.SetMember("bIsNoneOption", true);
            } else {
                // A source option whose id the request cannot carry stays
                // listed but cannot be chosen.
                const bool enabled = !isSource || (U::InPool(*pool, option.optionId) &&
                                                   !U::HasOption(target, option.optionId) &&
                                                   option.optionId <= U::kLargestSentOption);
                object.SetMember("sOptionName",
                                 BuildItemOptionText(option.optionId, static_cast<std::int32_t>(option.optionValue)).c_str());
                object.SetMember("bEnabled", enabled);
                object.SetMember("bIsNoneOption", false);
                anyEnabled = anyEnabled || enabled;
            }
            list.PushBack(object);
        }
        return list;
    };
    (void)source;
    const Scaleform::GFx::Value sourceList = build(m_ItemSlot, true);
    const Scaleform::GFx::Value targetList = build(m_TransferTargetSlot, false);
    InvokeRoot("SetTransferOptionList", {sourceList, targetList});
    if (!anyEnabled) m_bOptionTicketUsable = false;
}

// Lists what the target's pool can roll, with the range of each option. Unused entries and options
// without a text row are skipped, so list positions don't correspond to pool indexes.
void UpgradeDialog_cl::SetTransferRandomOptionList(std::uint32_t itemId) {
    namespace U = UpgradeTransfer;
    Scaleform::GFx::Movie* movie = U::PanelMovie();
    const TB_RANDOM_OPTION* pool = U::PoolOf(UpgradeText::Item(itemId));
    if (!pool || !movie || !GetRootValue()) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (std::size_t i = 0; i < kRandomOptionEntries; ++i) {
        if (pool->optionIds[i] == 0) continue;
        const TB_OPTION_STRING* text = FindOptionStringRow(pool->optionIds[i]);
        if (!text) continue;
        Scaleform::GFx::Value object;
        movie->CreateObject(&object);
        object.SetMember("sOptionName", GetUITextW(text->nameTextId).c_str());
        object.SetMember("nOptionMin", pool->minimums[i]);
        object.SetMember("nOptionMax", pool->maximums[i]);
        object.SetMember("nValueType", text->kind == 1 ? 1 : 0);
        list.PushBack(object);
    }
    InvokeRoot("SetTransferRandomOptionList", {list});
}

// Sends each cost together with whether the player can pay it. The three costs sit in the row as
// money, ether and soul points, in that order. This is display only; the click handler doesn't
// test these results.
void UpgradeDialog_cl::RefreshTransferCost() {
    InventoryDialog_cl* inventory = _Inventory();
    const TB_TRANSFER* transfer = UpgradeTransfer::TransferOf(m_ItemSlot.GetItemRow());
    if (m_ItemSlot.IsSlotEmpty() || !GetInGamePanel() || !transfer || !inventory) return;
    const std::int64_t money = transfer->cost[0];
    const std::int64_t ether = transfer->cost[1];
    const std::int64_t soul = transfer->cost[2];
    InvokeRoot("SetTransferCost", {static_cast<double>(money), inventory->GetMoney() >= money,
                                   static_cast<double>(ether), inventory->GetEther() >= ether,
                                   static_cast<double>(soul), inventory->GetSoulPoint() >= soul});
}

// Sets how many source options may be chosen from the row's mode: 0 allows none, 1 allows one, and
// 2 allows one, or two with the option ticket. An unknown mode keeps the previous maximum.
void UpgradeDialog_cl::RefreshTransferOptionNum() {
    const TB_TRANSFER* transfer = UpgradeTransfer::TransferOf(m_ItemSlot.GetItemRow());
    if (!transfer) return;
    switch (transfer->transferMode) {
        case 0: m_bOptionTicketUsable = false, m_nTransferOptionMax = 0; break;
        case 1: m_nTransferOptionMax = 1, m_bOptionTicketUsable = false; break;
        case 2: m_nTransferOptionMax = m_bUseOptionTicket ? 2 : 1; break;
        default: break;
    }
    InvokeRoot("SetTransferOptionNum", {m_nTransferOptionMax});
}

// Shows the levels lost in the transfer. The same helper feeds TransferShownLevel, so this number
// and the level in the confirmation agree.
void UpgradeDialog_cl::RefreshTransferDowngradeNum() {
    const TB_TRANSFER* transfer = UpgradeTransfer::TransferOf(m_ItemSlot.GetItemRow());
    if (!transfer) return;
    InvokeRoot("SetTransferDowngradeNum", {FormatUITextNumberW(68, QmTransferDowngrade(*transfer, m_bUseUpgradeTicket))});
}

// True if the source has at least one option the target lacks. Source ids 5 and 9 against a target
// with 5 give 2 options and 1 shared, so true; a source with no options gives 0 < 0, so false. The
// pool isn't checked, so a new option may still not be selectable.
bool UpgradeDialog_cl::HasNewTransferOption(const STItemInfo& source, const STItemInfo& target) {
    int options = 0;
    int shared = 0;
    for (const STItemOption& o : source.options) {
        if (o.optionId == 0) continue;
        ++options;
        if (UpgradeTransfer::HasOption(target, o.optionId)) ++shared;
    }
    return shared < options;
}

// The ticket changes the permitted number of options only in mode 2, so the number is worked out
// again after the flag is stored.
ScaleformListenerResult_t* UpgradeDialog_cl::onUseTransferOptionTicket(VOnExternalInterfaceCall* call) {
    m_bUseOptionTicket = UIArgBool(call, 0);
    RefreshTransferOptionNum();
    return nullptr;
}

ScaleformListenerResult_t* UpgradeDialog_cl::onUseTransferUpgradeTicket(VOnExternalInterfaceCall* call) {
    m_bUseUpgradeTicket = UIArgBool(call, 0);
    RefreshTransferDowngradeNum();
    return nullptr;
}

// ---- Option transfer: execution --------------------------------------------------------

std::vector<STItemOption> UpgradeDialog_cl::BuildTransferResultOptions() const {
    // Chosen source options wait in index order and fill the replaced target places from first to
    // last. With source option 1 chosen and place 0 replaced, place 0 gets source option 1 and
    // place 1 keeps the target's own.
    std::deque<int> chosen;
    for (int i = 0; i < kTransferOptions; ++i)
        if (m_bSelectSourceOption[i]) chosen.push_back(i);
    const STItemInfo& source = m_ItemSlot.GetItemData();
    const STItemInfo& target = m_TransferTargetSlot.GetItemData();
    std::vector<STItemOption> out;
    for (int place = 0; place < kTransferOptions; ++place) {
        STItemOption option;
        if (!m_bReplaceTargetOption[place]) {
            option = target.options[place];
        } else if (!chosen.empty()) {
            // A replaced place that finds the queue empty stays empty, so the target's option
            // there is lost.
            const int index = chosen.front();
            chosen.pop_front();
            option = source.options[index];
            // The choice has already left the queue, so an id that can't be sent uses up its place
            // and doesn't push later choices forward.
            if (option.optionId > UpgradeTransfer::kLargestSentOption) option = {};
        }
        // Empty places are dropped, so the result can be shorter than kTransferOptions and its
        // indexes are not places on the item.
        if (option.optionId != 0) out.push_back(option);
    }
    return out;
}

// Level the target is shown with after the transfer, never below 0. A level 7 source with a
// downgrade of 3 gives 4; level 3 with a downgrade of 5 gives 0. Without a transfer row nothing is
// deducted.
int UpgradeDialog_cl::TransferShownLevel() const {
    const int level = m_ItemSlot.GetItemData().upgrade;
    const TB_TRANSFER* transfer = UpgradeTransfer::TransferOf(m_ItemSlot.GetItemRow());
    const int downgrade = transfer ? QmTransferDowngrade(*transfer, m_bUseUpgradeTicket) : 0;
    return std::max(0, level - downgrade);
}

// Describes the outcome for the confirmation box. It walks the places and the queue in the same
// way as BuildTransferResultOptions, so a change to the rules in one must be made in the other, or
// the player confirms something different from what is sent.
std::wstring UpgradeDialog_cl::_TransferOptionText() const {
    // Kept options with their values, moved ones as their range on the target.
    std::deque<int> chosen;
    for (int i = 0; i < kTransferOptions; ++i)
        if (m_bSelectSourceOption[i]) chosen.push_back(i);
    const STItemInfo& source = m_ItemSlot.GetItemData();
    const STItemInfo& target = m_TransferTargetSlot.GetItemData();
    std::wstring text;
    bool first = true;
    for (int place = 0; place < kTransferOptions; ++place) {
        std::wstring line;
        if (!m_bReplaceTargetOption[place]) {
            const STItemOption& o = target.options[place];
            if (o.optionId == 0) continue;
            line = BuildItemOptionText(o.optionId, static_cast<std::int32_t>(o.optionValue));
        } else {
            if (chosen.empty()) continue;
            const STItemOption& o = source.options[chosen.front()];
            // Removed before the id is tested, so a skipped option still uses up its place, as it
            // does in the request.
            chosen.pop_front();
            if (o.optionId == 0 || o.optionId > UpgradeTransfer::kLargestSentOption) continue;
            line = BuildItemOptionRangeText(o.optionId, static_cast<std::int32_t>(o.optionValue),
                                            static_cast<std::uint32_t>(target.itemId));
        }
        if (!first) text += L'\n';
        first = false;
        text += line;
    }
    return text;
}

// Begins the transfer animation; the request itself goes out only in OnEndTransferEffect. The
// window is tested again because it may have closed while the box was waiting for an answer.
void UpgradeDialog_cl::_StartTransferEffect() {
    if (!IsOpen()) return;
    InvokeRoot("StartTransferEffect");
    // While this is set, RegisterTransferItem refuses new items, so the pair can't be changed that
    // way between the confirmation and the request.
    m_bEffectPlaying = true;
    _LockCursor(true);
    CUISoundManager::PlayActSound("Create_Doing", 4);
}

// Last question before the effect starts; only button 0 goes on. The callback holds the dialog's
// pointer, so the dialog object has to outlive the box.
void UpgradeDialog_cl::_ShowTransferConfirm(const std::wstring& name, const std::wstring& options) {
    if (MessageBoxDialog_cl* box = UpgradeTransfer::Box())
        box->ShowMessageBox(UpgradeTransfer::kConfirmBox, UpgradeTransfer::kConfirmBox,
                            [this](int button) {
                                if (button == 0) _StartTransferEffect();
                            },
                            name.c_str(), options.c_str());
}

// Stores the player's choices and picks the box to show. With a maximum of 2 and the option ticket
// in use, one choice stops with the ticket message, while no choice gives a warning that can be
// confirmed. A full choice goes straight to the confirmation.
void UpgradeDialog_cl::OnClickUpgradeTransfer(const bool (&select)[kTransferOptions],
                                              const bool (&replace)[kTransferOptions]) {
    namespace U = UpgradeTransfer;
    if (!IsOpen() || m_ItemSlot.IsSlotEmpty() || m_TransferTargetSlot.IsSlotEmpty()) return;
    int chosen = 0;
    for (int i = 0; i < kTransferOptions; ++i) {
        // The choices must be in the members before the text is built below, and they are read
        // again when the effect ends to build the request.
        m_bSelectSourceOption[i] = select[i];
        m_bReplaceTargetOption[i] = replace[i];
        if (select[i]) ++chosen;
    }
    // With a maximum of 0 this is never true, so a level-only transfer gets no warning.
    const bool shortChoice = chosen < m_nTransferOptionMax;
    MessageBoxDialog_cl* box = U::Box();
    if (shortChoice && m_bUseOptionTicket && chosen > 0) {
        if (box) box->ShowMessageBox(U::kShortTicketBox, U::kShortTicketBox, nullptr);
        return;
    }
    const std::wstring options = _TransferOptionText();
    const std::wstring name = GetItemNameWithUpgradeW(m_TransferTargetSlot.GetItemData(), TransferShownLevel());
    if (shortChoice) {
        if (box)
            box->ShowMessageBox(U::kNothingNewBox, U::kNothingNewBox, [this, name, options](int button) {
                if (button == 0) _ShowTransferConfirm(name, options);
            });
        return;
    }
    _ShowTransferConfirm(name, options);
}

// The movie passes the source choices first and the replaced target places after them, as one row
// of 2 * kTransferOptions flags.
ScaleformListenerResult_t* UpgradeDialog_cl::onClickUpgradeTransfer(VOnExternalInterfaceCall* call) {
    bool select[kTransferOptions] = {};
    bool replace[kTransferOptions] = {};
    for (int i = 0; i < kTransferOptions; ++i) {
        select[i] = UIArgBool(call, i);
        replace[i] = UIArgBool(call, kTransferOptions + i);
    }
    OnClickUpgradeTransfer(select, replace);
    return nullptr;
}

// Sends the transfer once the animation is over. The effect flag and the cursor lock are released
// before the NPC test, otherwise a failed test would leave the player with a locked cursor.
void UpgradeDialog_cl::OnEndTransferEffect() {
    m_bEffectPlaying = false;
    _LockCursor(false);
    if (!_NpcServes("option transfer request")) return;
    std::vector<std::uint16_t> ids;
    // Only option ids are sent, without their values. The list is built from the slots and choices
    // as they stand now, not from the text shown earlier.
    for (const STItemOption& o : BuildTransferResultOptions()) ids.push_back(o.optionId);
    UpgradeTransfer::Socket().send_eSUB_CMD_ITEM_TRANSFER(
        m_dwNpcObjectID, m_bUseOptionTicket ? 1 : 0, m_bUseUpgradeTicket ? 1 : 0, ids,
        ItemSlotKey::Of(m_nItemContainer, m_nItemSlotIndex), ItemSlotKey::Of(m_nTargetContainer, m_nTargetSlotIndex));
}

ScaleformListenerResult_t* UpgradeDialog_cl::onEndTransferEffect(VOnExternalInterfaceCall*) {
    OnEndTransferEffect();
    return nullptr;
}

// Applies the answer to the item found by serial. Only the level, flagI and the options are taken
// from the answer; the other fields keep what the inventory already holds.
void UpgradeDialog_cl::OnTransferResult(const STItemInfo& item) {
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return;
    if (VUserInterfaceItem* found = inventory->FindSlotItemBySerial(item.serial)) {
        // The changes are made on a copy, so the inventory's own item is changed only through
        // _StoreRecord.
        VUserInterfaceItem changed(*found);
        changed.GetItemData().upgrade = item.upgrade;
        changed.GetItemData().flagI = item.flagI;
        changed.CopyItemOptions(item);
        // The new-item mark uses the slot _StoreRecord returns, and is left out if it returns
        // none.
        if (VUserInterfaceItem* slot = _StoreRecord(*found, changed.GetItemData()))
            inventory->SetNewIcons(2, slot->GetOwnerIndex());
    }
    // The tab restarts even if the serial wasn't found, so that both items are unlocked after an
    // answer.
    RestartTransferTab();
}

// Empties the dialog's side first and then the movie's. Slot state 28 is the one before a source
// is placed; RegisterTransferItem moves to 29. It is set only while the window is open, but the
// unlocking happens in either case.
void UpgradeDialog_cl::RestartTransferTab() {
    if (!_Inventory()) return;
    ResetTransferTab();
    InvokeRoot("ClearTransferTab");
    if (IsOpen()) _SetSlotState(28);
    _RefreshInventory(false);
}
