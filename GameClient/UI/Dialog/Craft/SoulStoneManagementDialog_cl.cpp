// The soul-stone window's frame: the callback table, opening and closing on
// an NPC, the fixed texts, the slot map of the five equipment pieces and
// their soul stones, choosing a stone, the tab switch and redraw, the
// equipment lock and the tooltips.
#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "Manager/CMySocketManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_SOCKET.h"
#include "UI/Dialog/Craft/SocketItemFields.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

// Keeps one chosen stone at a time and mirrors the worn equipment in the window. m_WorkSlot holds
// a copy of the chosen stone, m_nSelectedKey tells where it came from, and m_SlotMap holds display
// copies of the pieces and their socketed stones. Drops, double clicks and reselection all pass
// through OnMoveItemIcon, which fills the work slot and has the current tab's details drawn.
// RefreshTab is the common way back to a resting state: it frees the cursor, ends the busy state
// and empties the work slot on the two stone tabs. Close takes back the locks and marks left on
// other windows.
QM_REGISTER_INGAME_UI(SoulStoneManagementDialog_cl);

namespace SoulStoneFrame {

// The extraction tab borrows its title text and first button text from this message box, the same
// one that asks for confirmation when the extraction option is set.
constexpr int kExtractionBox = 831;
// The movie gets class and promotion as one number: class 3 at promotion level 2 goes out as 3 +
// 30 * 2 = 63.
constexpr int kClassesPerPromotion = 30;

}  // namespace SoulStoneFrame

// A missing item row or classification row counts as not shown. _RefreshEquipSlots numbers the
// stone keys by this test and GetSocketIndex counts them back by it, so a change here applies to
// both at once.
bool SoulStoneManagementDialog_cl::_IsShownStone(std::uint32_t stoneId) {
    const TB_ITEM* row = CTableManager::FindItem(stoneId);
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    return classify && classify->category == 3 && classify->kind != 1;
}

std::span<const UICallbackEntry> SoulStoneManagementDialog_cl::CallbackTable() {
    using D = SoulStoneManagementDialog_cl;
    // Static, so the returned span stays valid after the call. The letters after each name follow
    // the arguments its handler reads: "nnn" goes with three UIArgInt reads, "b" with one
    // UIArgBool.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadSoulStone"),
        UICallback<&D::onChangeSoulStoneTab>("onChangeSoulStoneTab", "n"),
        UICallback<&D::onClickSoulStoneUpgrade>("onClickSoulStoneUpgrade", ""),
        UICallback<&D::EndSoulStoneUpgradeEffect>("EndSoulStoneUpgradeEffect", ""),
        UICallback<&D::onClickSoulStoneExtraction>("onClickSoulStoneExtraction", "b"),
        UICallback<&D::EndSoulStoneExtractionEffect>("EndSoulStoneExtractionEffect", ""),
        UICallback<&D::onClickSoulStoneExchangeList>("onClickSoulStoneExchangeList", "n"),
        UICallback<&D::onClickSoulStoneExchange>("onClickSoulStoneExchange", "nnn"),
        UICallback<&D::onOverItem>("onOverItem", "n"),
        UICallback<&D::onOutItem>("onOutItem", ""),
    };
    return kTable;
}

// ---- Life cycle ---------------------------------------------------------------------

void SoulStoneManagementDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName("SoulStoneManagement");
    // -1 means no tab has been shown yet. Open replaces it with the upgrade tab, and Close leaves
    // the number alone, which is how the last tab is remembered.
    m_nTab = -1;
    m_nExchangeId = 0;
    m_bExtractionResultShown = false;
}

void SoulStoneManagementDialog_cl::OnUnload() { InGameWindow_cl::OnUnload(); }

void SoulStoneManagementDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!m_pInGamePanel) {
        m_pInGamePanel = GetInGamePanel();
        if (m_pInGamePanel) SetToolTip(m_pInGamePanel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    }
    // The texts are sent once. Without a root value the flag stays clear, so the next Open tries
    // again.
    if (!(m_dwState & eDialogState_Initialized) && GetRootValue()) {
        _SetFixedTexts();
        m_dwState |= eDialogState_Initialized;
    }
    RefreshMyCharacter();
    // The first open shows the upgrade tab; later ones the last tab.
    if (m_nTab == -1) m_nTab = kUpgradePage;
    m_bExtractionResultShown = false;
    m_bBusy = false;
    m_Npc.Open(openData);
    InvokeRoot("InitTab", {0, 1, 2});
    // The keys must exist before the refresh, because _RefreshEquipSlots skips a piece whose key
    // is not in the map.
    _BuildSlotMap();
    _RefreshEquipSlots();
    // No reselection, so the window opens with an empty work slot and the serial is not used. This
    // call also opens the inventory window if it is closed.
    RefreshTab(false, 0);
}

void SoulStoneManagementDialog_cl::Close() {
    InGameWindow_cl::Close();
    // Only this window's mark comes off the NPC.
    m_Npc.Close();
    // Takes the lock flag off the inventory item that was chosen; otherwise it would stay locked
    // after the window is gone.
    _ClearWorkSlot();
    _ClearSlotMap();
    // Ends the slot state 15 or 16 that RefreshTab set on the panel.
    if (m_pInGamePanel) m_pInGamePanel->SetItemActionMode(0);
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(false);
    SetEquipSlotLock(0);
    // An effect cut short by the close gives its cursor lock back.
    m_bBusy = false;
    _LockCursor(false);
}

void SoulStoneManagementDialog_cl::_SetFixedTexts() {
    InvokeRoot("SetText", {GetUITextW(723), GetUITextW(48420), GetUITextW(48421), GetUITextW(48422),
                           GetUITextW(48423)});
    InvokeRoot("SetSoulStoneUpgradeText", {GetUITextW(48440), GetUITextW(48441), GetUITextW(48442)});
    // The arguments are read by position, so the empty strings hold the places between the first
    // text and the later ones.
    InvokeRoot("SetSoulStoneExtractionText",
               {GetUITextW(48446), std::wstring(), std::wstring(), std::wstring(), GetUITextW(48450),
                _MessageText(SoulStoneFrame::kExtractionBox, 0),
                _MessageText(SoulStoneFrame::kExtractionBox, 2)});
    InvokeRoot("SetVisibleExtractionSubitem", {false});
    InvokeRoot("SetSoulStoneExchangeText", {GetUITextW(48424), GetUITextW(48425), GetUITextW(48426),
                                            GetUITextW(48428), GetUITextW(48429), GetUITextW(48430),
                                            GetUITextW(48431), GetUITextW(48432)});
}

void SoulStoneManagementDialog_cl::RefreshMyCharacter() {
    const bool me = LocalPlayer::Exists();
    if (!me) return;
    InvokeRoot("SetMyCharacter",
               {LocalPlayer::GetClass() + SoulStoneFrame::kClassesPerPromotion * LocalPlayer::GetPromotionLevel()});
}

std::wstring SoulStoneManagementDialog_cl::_MessageText(int messageId, int which) {
    std::wstring texts[5];
    // All five texts are fetched and one is picked. The index is checked afterwards, so a number
    // outside 0-4 gives an empty string instead of reading past the array.
    MessageBoxDialog_cl::GetMessageText(static_cast<std::uint16_t>(messageId), texts[0], texts[1], texts[2], texts[3],
                                        texts[4]);
    return which >= 0 && which < 5 ? texts[which] : std::wstring();
}

// ---- Windows and pieces --------------------------------------------------------------

InventoryDialog_cl* SoulStoneManagementDialog_cl::_Inventory() const {
    // Looked up on each call and not kept, so the result can be null and callers test it before
    // use.
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
}

EquipmentDialog_cl* SoulStoneManagementDialog_cl::_Equipment() const {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex) : nullptr;
}

VUserInterfaceItem* SoulStoneManagementDialog_cl::_Piece(int piece) const {
    EquipmentDialog_cl* equipment = _Equipment();
    // Pieces count from 1 but the position table from 0, so the range is checked before indexing:
    // piece 2 reads entry 1, gear position 6.
    if (!equipment || piece < 1 || piece > kPieces) return nullptr;
    VUserInterfaceItem* slot = equipment->GetSlot(kPieceContainer, kPiecePositions[piece - 1]);
    return slot && slot->HasItemData() ? slot : nullptr;
}

// Gives the piece counted from 0, so callers add 1 to get its slot key: key 32 gives 3 - 1 = 2,
// which is piece 3. Keys outside the pieces are clamped, so -1 gives 0 and 70 gives 4.
int SoulStoneManagementDialog_cl::_GetPieceIndex(int key) {
    const int piece = key / 10 - 1;
    return piece < 0 ? 0 : piece > kPieces - 1 ? kPieces - 1 : piece;
}

// The tens digit is the piece and the units digit the stone: 41 passes, 13 fails because the units
// stop at 2. Piece keys 1-5 and work keys 6 and 7 lie below 10 and fail too.
bool SoulStoneManagementDialog_cl::IsSoulStoneKey(int key) {
    return key >= 10 && key <= 52 && key / 10 <= kPieces && key % 10 < kStonesPerPiece;
}

void SoulStoneManagementDialog_cl::_BuildSlotMap() {
    if (!m_SlotMap.empty()) return;
    for (int piece = 1; piece <= kPieces; ++piece) {
        // Indexing alone creates an empty slot. The result is 5 piece keys and 15 stone keys, and
        // later clearing empties the slots but keeps the keys.
        m_SlotMap[piece];
        for (int n = 0; n < kStonesPerPiece; ++n) m_SlotMap[piece * 10 + n];
    }
}

void SoulStoneManagementDialog_cl::_ClearSlotMap() {
    for (auto& [key, slot] : m_SlotMap) {
        slot.Clear();
        slot.Show(false, 0, 0);
    }
}

void SoulStoneManagementDialog_cl::_RefreshEquipSlots() {
    if (!_Equipment()) return;
    _ClearSlotMap();
    for (int piece = 1; piece <= kPieces; ++piece) {
        // The piece is first drawn with no sockets, so one that is empty and skipped below does
        // not keep the state of what was worn before.
        InvokeRoot("SetSlotState", {piece, 0, 0});
        VUserInterfaceItem* source = _Piece(piece);
        auto found = m_SlotMap.find(piece);
        if (!source || found == m_SlotMap.end()) continue;
        const STItemInfo& item = source->GetItemData();
        const int list = source->GetContainerKind();
        const int position = source->GetOwnerIndex();
        VUserInterfaceItem& slot = found->second;
        slot = *source;
        // The copy gets this window's key but keeps the source's position and container.
        slot.Init(kWindowIndex, piece, position, item, list, true);
        slot.Show(true, 0, 0);
        const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId));
        const TB_SOCKET* sockets = row ? CTableManager::FindSocket(row->socketId) : nullptr;
        InvokeRoot("SetSlotState",
                   {piece, static_cast<int>(SocketItemFields::OpenSockets(item)),
                    sockets ? static_cast<int>(sockets->socketCount) : 0});
        const CMySocketManager::ItemSockets* list4 = CMySocketManager::GetInstance().FindItemSockets(item.serial);
        if (!list4) continue;
        // Here n counts shown stones and p counts sockets, so the two can differ. If piece 2 has
        // shown stones in sockets 0 and 2 and another kind in socket 1, they get keys 20 and 21.
        // GetSocketIndex turns such a key back into the socket.
        int n = 0;
        for (int p = 0; p < CMySocketManager::kSockets && n < kStonesPerPiece; ++p) {
            const STSocketRecord* record = CMySocketManager::FindSocket(list4, p);
            if (!record || !_IsShownStone(record->gem)) continue;
            // A socketed stone has no inventory item behind it, so one is made from the record's
            // stone id and options. No serial is filled in, which is why these stones are found
            // again by key.
            STItemInfo stone;
            stone.itemId = static_cast<std::int32_t>(record->gem);
            for (int o = 0; o < STItemInfo::kOptions && o < STSocketRecord::kOptions; ++o)
                stone.options[o] = record->options[o];
            const int key = piece * 10 + n;
            VUserInterfaceItem& stoneSlot = m_SlotMap[key];
            // The position passed is the piece's gear position, not the socket. _StoneSource later
            // sends the stone slot's owner index as the request's position.
            stoneSlot.Init(kWindowIndex, key, position, stone, list, true);
            stoneSlot.Show(true, 0, 0);
            ++n;
        }
    }
}

// ---- Choosing a stone ---------------------------------------------------------------

void SoulStoneManagementDialog_cl::_ClearWorkSlot() {
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return;
    inventory->RequestSlotRefresh(false);
    if (!m_WorkSlot.HasItemData()) return;
    // The inventory item is found through the work slot's serial, so it has to be unlocked before
    // the work slot is cleared.
    if (VUserInterfaceItem* held = inventory->FindSlotItemBySerial(m_WorkSlot.GetItemData().serial))
        held->SetItemFlag(VUserInterfaceItem::kItemLocked, false);
    m_WorkSlot.Clear();
    m_WorkSlot.Show(false, 0, 0);
}

// A key without a map slot, such as -1 for the inventory, is ignored, so callers can pass
// m_nSelectedKey without testing it.
void SoulStoneManagementDialog_cl::_SetSlotMode(int key, int mode) {
    auto found = m_SlotMap.find(key);
    if (found == m_SlotMap.end()) return;
    found->second.SetItemFlag(VUserInterfaceItem::kItemLocked, mode != 0);
    found->second.UpdateSlotState(0, 0, 0);
}

bool SoulStoneManagementDialog_cl::OnMoveItemIcon(VUserInterfaceItem* item, int key) {
    InventoryDialog_cl* inventory = _Inventory();
    // Nothing may change the choice while an effect plays, because the request is built from the
    // work slot and the selected key only when the effect ends.
    if (m_bBusy || !inventory) return false;
    // The old choice goes before the new one is tested, so a refused drop also leaves the work
    // slot empty.
    _ClearWorkSlot();
    if (!item || (m_nTab != kUpgradePage && m_nTab != kExtractionPage)) return false;
    const int target = m_nTab == kUpgradePage ? kUpgradeWorkKey : kExtractionWorkKey;
    if (key != kInventoryKey && key != target && !IsSoulStoneKey(key)) return false;
    _SetSlotMode(m_nSelectedKey, 0);
    // A drop on work slot 6 or 7 is stored as -1, since the stone itself comes from the inventory.
    // A key from 10 to 52 is kept, because the stone sits in a socket.
    m_nSelectedKey = key == kUpgradeWorkKey || key == kExtractionWorkKey ? kInventoryKey : key;
    const STItemInfo data = item->GetItemData();
    m_WorkSlot = *item;
    m_WorkSlot.Init(kWindowIndex, target, target, data, VUserInterfaceItem::kDefaultContainer, true);
    // The source is locked where it lies: an inventory item by its serial, a socketed stone by its
    // key in the slot map.
    if (m_nSelectedKey == kInventoryKey) {
        if (VUserInterfaceItem* held = inventory->FindSlotItemBySerial(data.serial))
            held->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
        inventory->RequestSlotRefresh(false);
    } else {
        _SetSlotMode(m_nSelectedKey, 1);
    }
    m_WorkSlot.Show(true, 0, 0);
    if (m_nTab == kUpgradePage)
        _RefreshUpgradeInfo();
    else
        _RefreshExtractionInfo();
    return false;
}

bool SoulStoneManagementDialog_cl::OnDoubleClickIcon(int key) {
    auto found = m_SlotMap.find(key);
    if (found != m_SlotMap.end() && found->second.HasItemData()) {
        // A copy is passed because OnMoveItemIcon changes flags on the map's slots while it still
        // reads the item.
        VUserInterfaceItem copy = found->second;
        OnMoveItemIcon(&copy, key);
    }
    return true;
}

VUserInterfaceItem* SoulStoneManagementDialog_cl::GetSlotItem(int key) {
    if (!IsSoulStoneKey(key)) return nullptr;
    auto found = m_SlotMap.find(key);
    return found == m_SlotMap.end() ? nullptr : &found->second;
}

// Chooses again through OnMoveItemIcon, so the locks and the tab's details are set as for a drop
// by hand. If the item has gone or the socket is now empty, nothing is chosen.
void SoulStoneManagementDialog_cl::_SelectSlot(int key, std::int64_t serial) {
    if (key == kInventoryKey) {
        InventoryDialog_cl* inventory = _Inventory();
        if (VUserInterfaceItem* slot = inventory ? inventory->FindSlotItemBySerial(serial) : nullptr)
            OnMoveItemIcon(slot, kInventoryKey);
        return;
    }
    auto found = m_SlotMap.find(key);
    if (found == m_SlotMap.end() || !found->second.HasItemData()) return;
    VUserInterfaceItem copy = found->second;
    OnMoveItemIcon(&copy, key);
}

// ---- Tabs -------------------------------------------------------------------------------

void SoulStoneManagementDialog_cl::OnChangeSoulStoneTab(int tab) {
    _ClearWorkSlot();
    if (m_pInGamePanel) m_pInGamePanel->SetItemActionMode(kStoneSlotState);
    // A click on the tab already shown empties the work slot but does not redraw.
    if (tab == m_nTab) return;
    m_nTab = tab;
    RefreshTab(false, 0);
}

ScaleformListenerResult_t* SoulStoneManagementDialog_cl::onChangeSoulStoneTab(VOnExternalInterfaceCall* call) {
    OnChangeSoulStoneTab(UIArgInt(call, 0));
    return nullptr;
}

void SoulStoneManagementDialog_cl::RefreshTab(bool reselect, std::int64_t serial) {
    ++m_iRefreshes;
    _LockCursor(false);
    // Must come before the reselection, as OnMoveItemIcon refuses every item while busy.
    m_bBusy = false;
    _SetSlotMode(m_nSelectedKey, 0);
    if (m_nTab == kUpgradePage || m_nTab == kExtractionPage) {
        _ClearWorkSlot();
        InvokeRoot(m_nTab == kUpgradePage ? "ClearSoulStoneUpgradeInfo" : "ClearSoulStoneExtraction");
        if (reselect) {
            // The slot map is filled again first, so the stone chosen by key is the one now in the
            // socket and not the earlier copy.
            _RefreshEquipSlots();
            _SelectSlot(m_nSelectedKey, serial);
        }
    } else if (m_nTab == kExchangePage) {
        SetSoulStoneExchangeList();
        // The chosen exchange row is drawn again, so its owned amounts and the money are current.
        if (m_nExchangeId != 0) SetSoulStoneExchangeItemInfo(m_nExchangeId);
    }
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return;
    if (!inventory->IsOpen() && m_pInGamePanel) m_pInGamePanel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
    if (m_pInGamePanel) m_pInGamePanel->SetItemActionMode(m_nTab == kExchangePage ? kExchangeSlotState : kStoneSlotState);
    inventory->RequestSlotRefresh(false);
}

// Works on the equipment window's own slots, not on the copies in m_SlotMap. Empty pieces are
// passed over.
void SoulStoneManagementDialog_cl::SetEquipSlotLock(int lock) {
    for (int piece = 1; piece <= kPieces; ++piece)
        if (VUserInterfaceItem* slot = _Piece(piece)) slot->SetItemFlag(VUserInterfaceItem::kItemLocked, lock != 0);
    if (EquipmentDialog_cl* equipment = _Equipment()) equipment->RefreshSlotModes();
}

void SoulStoneManagementDialog_cl::_LockCursor(bool lock) {
    // The flag keeps locks and unlocks paired, so repeated calls with the same value reach the
    // panel once. Without a panel the flag stays as it was and a later call can still act.
    if (lock == m_bCursorLocked) return;
    InGamePanel_cl* panel = m_pInGamePanel ? m_pInGamePanel : GetInGamePanel();
    if (!panel) return;
    panel->SetCursorModeLock(lock);
    m_bCursorLocked = lock;
}

// ---- Tooltips ---------------------------------------------------------------------------

bool SoulStoneManagementDialog_cl::OnOverSlot(int key) {
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    auto found = m_SlotMap.find(key);
    const bool inMap = found != m_SlotMap.end();
    // A key outside the map, such as work slot 6 or 7, shows the work slot's stone. The return
    // value still tells whether the key was in the map.
    const VUserInterfaceItem& slot = inMap ? found->second : m_WorkSlot;
    if (!slot.HasItemData()) return inMap;
    if (ToolTip_cl* tooltip = GetToolTip()) {
        tooltip->ShowItemTooltip(slot, nullptr, nullptr);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return inMap;
}

bool SoulStoneManagementDialog_cl::OnOutSlot(int) {
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    return false;
}

ScaleformListenerResult_t* SoulStoneManagementDialog_cl::onOverItem(VOnExternalInterfaceCall* call) {
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return nullptr;
    tooltip->RemoveTooltip(false);
    const int n = UIArgInt(call, 0);
    const TB_ITEM* row = nullptr;
    // The number's meaning depends on the tab: an exchange id or option number on the exchange
    // tab, an item id on the other two, as their lists put the item key in the "id" member.
    if (m_nTab == kExchangePage) {
        row = SoulStoneExchangeTooltipRow(n);
    } else if (n > 0) {
        row = CTableManager::FindItem(static_cast<std::uint32_t>(n));
    }
    if (!row) return nullptr;
    RemoveShownTooltip();
    ShowItemToolTip(*row);
    return nullptr;
}

ScaleformListenerResult_t* SoulStoneManagementDialog_cl::onOutItem(VOnExternalInterfaceCall*) {
    if (ToolTip_cl* tooltip = GetToolTip()) tooltip->RemoveTooltip(false);
    return nullptr;
}
