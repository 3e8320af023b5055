// The upgrade window's frame: the callback table, opening and closing on an
// NPC, the tab switch and resets, the ways an item gets in, the slot lock by
// serial, the tooltips and the game-pad layout.
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"

#include <array>
#include <initializer_list>

#include "GameObject/Npc/CNpc.h"
#include "Manager/COptionManager.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "Table/CTableManager.h"

// Connects the movie to the inventory's item slots and to the NPC the window was opened on. Movie
// events enter through the callback table, while dropped items and inventory menu picks are routed
// by m_nCurrentTab to the tab that can take them. A tab switch resets the old and the new tab and
// sets the matching slot state on the panel, which is shared with the inventory. Close undoes the
// slot state, the NPC mark and the cursor lock, so new state that reaches outside the window needs
// its counterpart there.
QM_REGISTER_INGAME_UI(UpgradeDialog_cl);

namespace UpgradeFrame {

using D = UpgradeDialog_cl;

// The slot-state type each tab sets while the window is open.
constexpr int kTabSlotState[4] = {1, 0, 2, 28};

// The fixed texts pushed once the movie is there.
struct TextSet {
    const char* function;
    // The order of the ids is the order of the arguments the movie function receives. An
    // initializer_list only refers to its array, so a set must be brace-initialised in place, as
    // in the table below, for the ids to stay alive.
    std::initializer_list<std::uint32_t> ids;
};
const TextSet kTextSets[] = {
    {"SetText", {62, 951, 952, 981, 65}},
    {"SetUpgradeText", {18190, 953, 966, 997, 962, 412, 982, 999, 18191}},
    {"SetSoulStonTradeText", {983, 984, 378, 973, 985, 986, 975, 987, 988, 968}},
    {"SetEvolutionText", {989, 990, 991}},
    {"SetAutoUpgradeText", {1455, 1, 2, 1456, 1457, 1458, 1459, 1460, 1461, 1462, 1463, 1464, 1465, 1466}},
    {"SetTransferText", {70, 71, 66, 67, 18281, 18282}},
};

// Game-pad focus rectangles by tab and group, in movie coordinates.
struct PadRect {
    int tab;
    int group;
    int x, y, width, height;
};
// The groups used here must be among those BuildGamepadLayout clears, 2 and 3; a rectangle in
// another group would stay behind after a tab switch.
constexpr PadRect kPadRects[] = {
    {0, 2, 1098, 486, 50, 50},  {0, 3, 1148, 723, 21, 21}, {1, 3, 1223, 649, 18, 18}, {1, 3, 1242, 649, 18, 18},
    {1, 3, 1261, 649, 58, 18},  {2, 2, 948, 442, 50, 50},  {2, 2, 1246, 442, 50, 50},
};
// Tab 1's list: one rectangle per trade-list entry.
constexpr PadRect kTradeListRect = {1, 2, 750, 319, 204, 57};

bool PadActive() { return COptionManager::GetInstance().m_Control.useGamePad == 0; }

}  // namespace UpgradeFrame

std::span<const UICallbackEntry> UpgradeDialog_cl::CallbackTable() {
    using D = UpgradeDialog_cl;
    // Static storage keeps the entries alive behind the returned span. The second string has one
    // letter per movie argument, so "nn" stands for two and the transfer click passes ten. Several
    // "out" events share onHoverEnd, as leaving any of those items needs the same cleanup.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadUpgrade"),
        UICallback<&D::onChangeUpgradeTab>("onChangeUpgradeTab", "n"),
        UICallback<&D::onClickTradeEvent>("onClickTradeEvent", "nn"),
        UICallback<&D::onOverSelectedMaterial>("onOverSelectedMaterial", "n"),
        UICallback<&D::onHoverEnd>("onOutSelectedMaterial", ""),
        UICallback<&D::onClickUpgradeEvent>("onClickUpgradeEvent", "b"),
        UICallback<&D::onClickUpgradePossible>("onClickUpgradePossible", "n"),
        UICallback<&D::onOverUpgradeMaterial>("onOverUpgradeMaterial", "n"),
        UICallback<&D::onHoverEnd>("onOutUpgradeMaterial", ""),
        UICallback<&D::onClickUpgradeList>("onClickUpgradeList", "n"),
        UICallback<&D::onOverUpgradeList>("onOverUpgradeList", "n"),
        UICallback<&D::onHoverEnd>("onOutUpgradeList", ""),
        UICallback<&D::onOverEvolutionItem>("onOverEvolutionItem", "n"),
        UICallback<&D::onHoverEnd>("onOutEvolutionItem", ""),
        UICallback<&D::onClickEvolutionEvent>("onClickEvolutionEvent", ""),
        UICallback<&D::onPlaySoundUpgradeDoing>("onPlaySoundUpgradeDoing", ""),
        UICallback<&D::onPlaySoundEvolutionDoing>("onPlaySoundEvolutionDoing", ""),
        UICallback<&D::EndUpgradeEffect>("EndUpgradeEffect", ""),
        UICallback<&D::EndUpgradeResultEffect>("EndUpgradeResultEffect", ""),
        UICallback<&D::EndAutoUpgrade>("EndAutoUpgrade", ""),
        UICallback<&D::onUseTransferOptionTicket>("onUseTransferOptionTicket", "b"),
        UICallback<&D::onUseTransferUpgradeTicket>("onUseTransferUpgradeTicket", "b"),
        UICallback<&D::onClickUpgradeTransfer>("onClickUpgradeTransfer", "bbbbbbbbbb"),
        UICallback<&D::onOverTransferMaterial>("onOverTransferMaterial", "n"),
        UICallback<&D::onEndTransferEffect>("onEndTransferEffect", ""),
    };
    return kTable;
}

// ---- Life cycle ---------------------------------------------------------------------

void UpgradeDialog_cl::Create() {
    InGameWindow_cl::Create();
    m_nCurrentTab = 0;
    for (const TB_ITEM*& row : m_pMaterialItemRow) row = nullptr;
    m_nItemSlotIndex = m_nItemContainer = m_nTargetSlotIndex = m_nTargetContainer = -1;
    // A serial of -1 means no item: _LockSerial returns at once on it, so _TakeSlot has no earlier
    // lock to release.
    m_nItemSerial = m_nTargetSerial = -1;
    m_pNpcRow = nullptr;
    m_bUseShield = false;
    m_nSelectedTradeID = -1;
}

void UpgradeDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    // m_pInGamePanel is filled in by Open, so a movie that loads before that needs the direct
    // lookup.
    InGamePanel_cl* panel = m_pInGamePanel ? m_pInGamePanel : GetInGamePanel();
    if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    InitTexts();
}

void UpgradeDialog_cl::OnUnload() { InGameWindow_cl::OnUnload(); }

void UpgradeDialog_cl::InitTexts() {
    for (const UpgradeFrame::TextSet& set : UpgradeFrame::kTextSets) {
        VSmartPtr<VScaleformValue> root = GetRootValue();
        // Without a root value the remaining sets are skipped too, as there is no movie to receive
        // them.
        if (!root) return;
        VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
        std::vector<std::wstring> texts;
        // All strings are collected before the first pointer is taken. A growing vector moves its
        // strings, and a short string keeps its characters inside itself, so a c_str() taken
        // during this loop could dangle. The vector also outlives the Invoke call.
        for (std::uint32_t id : set.ids) texts.push_back(GetUITextW(id));
        for (const std::wstring& text : texts) args->Add(text.c_str());
        root->Invoke(set.function, args.GetPtr());
    }
}

void UpgradeDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    m_pInGamePanel = GetInGamePanel();
    // Toggle would close an inventory that is already open, hence the IsOpen test first.
    if (InventoryDialog_cl* inventory = _Inventory(); inventory && !inventory->IsOpen() && m_pInGamePanel)
        m_pInGamePanel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
    // The row is looked up only when the NPC differs from the stored one. Close sets the id to 0
    // and the row to null, so the next opening fetches the row again even for the same NPC.
    if (const CNpc* npc = m_Npc.Open(openData); npc && npc->GetID() != m_dwNpcObjectID) {
        m_dwNpcObjectID = npc->GetID();
        m_pNpcRow = npc->GetNpcRow();
    }
    RefreshTransferEnable();
    // This has to follow the base class's Open, because ResetTab sets the slot state only while
    // IsOpen() is true.
    ResetTab(m_nCurrentTab);
    if (UpgradeFrame::PadActive()) BuildGamepadLayout();
}

void UpgradeDialog_cl::Close() {
    InGameWindow_cl::Close();
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    ResetTab(m_nCurrentTab);
    // The trade tab is left out because its slot state is already 0; the other tabs use 1, 2 and
    // 28 and must put the panel back to 0.
    if ((m_nCurrentTab == kUpgradeTab || m_nCurrentTab == kEvolutionTab || m_nCurrentTab == kTransferTab) &&
        _Inventory()) {
        _SetSlotState(0);
        _RefreshInventory(true);
    }
    // Only this window's mark comes off the NPC: other windows open on it
    // keep theirs.
    m_Npc.Close();
    m_dwNpcObjectID = 0;
    m_pNpcRow = nullptr;
    m_bEffectPlaying = false;
    m_bAutoUpgrade = false;
    // A busy state left by the close gives back the lock it took.
    _LockCursor(false);
    m_bUseOptionTicket = m_bUseUpgradeTicket = false;
    m_bOptionTicketUsable = true;
    m_nTransferOptionMax = 0;
    // ResetTab above handles only the current tab, so the transfer choices are cleared here
    // whichever tab was showing.
    for (int i = 0; i < kTransferOptions; ++i) m_bSelectSourceOption[i] = m_bReplaceTargetOption[i] = false;
}

// A closed window answers false before m_Npc is asked, so a late call cannot run EndIfGone on it.
bool UpgradeDialog_cl::_NpcServes(const char* action) { return IsOpen() && m_Npc.EndIfGone(kClassName, action); }

// ---- Tabs ------------------------------------------------------------------------------

void UpgradeDialog_cl::SelectTab(int tab) {
    // Only asks the movie to switch. m_nCurrentTab changes when the movie reports back through
    // onChangeUpgradeTab, which calls ChangeTab.
    if (tab != m_nCurrentTab) InvokeRoot("SetChangeTab", {tab});
}

void UpgradeDialog_cl::ResetTab(int tab) {
    switch (tab) {
        case kUpgradeTab: ResetUpgradeTab(true); break;
        case kTradeTab: ResetTradeTab(); break;
        case kEvolutionTab: ResetEvolutionTab(); break;
        case kTransferTab: ResetTransferTab(); break;
        default: break;
    }
    // The range test guards the four-entry table. An unknown tab resets nothing and leaves the
    // slot state alone, but the inventory is still refreshed.
    if (tab >= 0 && tab <= 3 && IsOpen()) _SetSlotState(UpgradeFrame::kTabSlotState[tab]);
    _RefreshInventory(false);
}

void UpgradeDialog_cl::ChangeTab(int tab) {
    // The old tab goes first so that the new tab's slot state is the one that remains: going from
    // tab 0 to tab 3 in an open window sets 1, then 28.
    ResetTab(m_nCurrentTab);
    ResetTab(tab);
    m_nCurrentTab = tab;
    // Must come after the assignment above, since the layout is chosen by m_nCurrentTab.
    if (IsOpen() && UpgradeFrame::PadActive()) BuildGamepadLayout();
}

ScaleformListenerResult_t* UpgradeDialog_cl::onChangeUpgradeTab(VOnExternalInterfaceCall* call) {
    ChangeTab(UIArgInt(call, 0));
    return nullptr;
}

bool UpgradeDialog_cl::BuildGamepadLayout() {
    if (!UpgradeFrame::PadActive()) return true;
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    // Both groups are emptied first, otherwise buttons of the previous tab would remain beside the
    // new ones.
    pad.RemoveButtons(kPadPanel, 2);
    pad.RemoveButtons(kPadPanel, 3);
    if (m_nCurrentTab == kTradeTab) {
        const UpgradeFrame::PadRect& r = UpgradeFrame::kTradeListRect;
        // Row i starts at y = 319 + 57 * i, so the third entry lies at 433. The rows match the
        // list as it is now; if m_TradeList changes, the layout has to be built again.
        for (std::size_t i = 0; i < m_TradeList.size(); ++i)
            pad.AddButton(kPadPanel, r.group, 0, r.x, r.y + r.height * static_cast<int>(i), r.width, r.height);
    }
    for (const UpgradeFrame::PadRect& r : UpgradeFrame::kPadRects)
        if (r.tab == m_nCurrentTab) pad.AddButton(kPadPanel, r.group, 0, r.x, r.y, r.width, r.height);
    return true;
}

// ---- Getting an item in ------------------------------------------------------------

bool UpgradeDialog_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) {
    if (!dragged) return false;
    switch (m_nCurrentTab) {
        case kUpgradeTab: return SetUpgradeItem(*dragged);
        case kEvolutionTab: return SetEvolutionItem(*dragged);
        case kTransferTab: return RegisterTransferItem(*dragged, targetSlot);
        case kTradeTab: return true;  // the trade takes no item; the drop is used up
        default: return false;
    }
}

bool UpgradeDialog_cl::OnInventoryItemAction(const VUserInterfaceItem& slot, int menuEntry) {
    InGamePanel_cl* panel = GetInGamePanel();
    const int state = panel ? panel->GetItemActionMode() : 0;
    // Needs both the transfer tab and a matching panel mode: 28, which ResetTab sets for that tab,
    // fills the source, and 29 fills the target. Any other mode refuses the item.
    const auto transfer = [&] {
        if (m_nCurrentTab != kTransferTab) return false;
        if (state == 28) return RegisterTransferItem(slot, kTransferSourceSlot);
        if (state == 29) return RegisterTransferItem(slot, kTransferTargetSlotNumber);
        return false;
    };
    switch (menuEntry) {
        // On the evolution and trade tabs this ends in transfer(), which returns false there.
        case 0: return m_nCurrentTab == kUpgradeTab ? SetUpgradeItem(slot) : transfer();
        case 12: return m_nCurrentTab == kUpgradeTab && SetUpgradeItem(slot);
        case 13:
            // The switch is requested before the item is placed, because ChangeTab resets the tab
            // it moves to.
            if (m_nCurrentTab != kEvolutionTab) SelectTab(kEvolutionTab);
            return SetEvolutionItem(slot);
        case 32: return transfer();
        default: return false;
    }
}

// ---- Slot lock --------------------------------------------------------------------

void UpgradeDialog_cl::StoreItemPosition(int kind, const VUserInterfaceItem& slot) {
    const int index = slot.GetOwnerIndex();
    const int container = slot.GetContainerKind();
    const std::int64_t serial = slot.GetItemData().serial;
    // Kind 0 is the item itself; every other value writes the target fields.
    if (kind == 0) {
        m_nItemSlotIndex = index, m_nItemContainer = container, m_nItemSerial = serial;
    } else {
        m_nTargetSlotIndex = index, m_nTargetContainer = container, m_nTargetSerial = serial;
    }
}

void UpgradeDialog_cl::ClearItemPositions() {
    m_nItemSlotIndex = m_nItemContainer = m_nTargetSlotIndex = m_nTargetContainer = 0;
    m_nItemSerial = m_nTargetSerial = 0;
}

void UpgradeDialog_cl::_LockSerial(std::int64_t serial, bool locked) const {
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory || serial == -1) return;
    // The slot is searched by serial, not by stored position, so the lock still finds an item that
    // has moved. A serial no longer in the inventory is ignored.
    if (VUserInterfaceItem* slot = inventory->FindSlotItemBySerial(serial))
        slot->SetItemFlag(VUserInterfaceItem::kItemLocked, locked);
}

void UpgradeDialog_cl::_TakeSlot(int kind, const VUserInterfaceItem& slot) {
    // The old lock must be released before StoreItemPosition overwrites its serial. With serial
    // 500 held and 700 coming in, 500 is unlocked, 700 stored and then locked. Taking 700 again
    // unlocks and relocks it, so it ends locked.
    _LockSerial(kind == 0 ? m_nItemSerial : m_nTargetSerial, false);
    StoreItemPosition(kind, slot);
    _LockSerial(slot.GetItemData().serial, true);
    _RefreshInventory(false);
}

void UpgradeDialog_cl::_InitWidget(VUserInterfaceItem& widget, int movieSlot, const VUserInterfaceItem& from) {
    // The source must not be the widget itself, since it is cleared before the source's item data
    // is read.
    widget.Clear();
    widget.Init(kWindowIndex, movieSlot, 0, from.GetItemData(), VUserInterfaceItem::kDefaultContainer, true);
    widget.Show(true, 0, 0);
}

// ---- Shared helpers --------------------------------------------------------------

VUserInterfaceItem* UpgradeDialog_cl::_StoreRecord(const VUserInterfaceItem& slot, const STItemInfo& record) const {
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return nullptr;
    // Bag and position are read before the write, as the slot passed in may be the very one being
    // replaced. The result is looked up afterwards and is null when there is no inventory or it
    // refuses the record.
    const int bag = slot.GetContainerKind();
    const int position = slot.GetOwnerIndex();
    if (!inventory->SetSlotItem(bag, position, record)) return nullptr;
    return inventory->GetSlot(bag, position);
}

InventoryDialog_cl* UpgradeDialog_cl::_Inventory() const {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
}

bool UpgradeDialog_cl::_HasChat() const {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel && panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) != nullptr;
}

void UpgradeDialog_cl::_SetSlotState(int type) const {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetItemActionMode(type);
}

void UpgradeDialog_cl::_RefreshInventory(bool force) const {
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(force);
}

void UpgradeDialog_cl::_LockCursor(bool lock) {
    // Repeated calls do nothing, so Close can always pass false without releasing a cursor lock
    // this window never took.
    if (lock == m_bCursorLockHeld) return;
    InGamePanel_cl* panel = GetInGamePanel();
    // The flag stays unchanged without a panel, so it records only what the panel was really told.
    if (!panel) return;
    panel->SetCursorModeLock(lock);
    m_bCursorLockHeld = lock;
}

// ---- Tooltips ---------------------------------------------------------------------

namespace UpgradeFrame {
bool Dragging() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel && panel->IsDragging(true);
}
}  // namespace UpgradeFrame

void UpgradeDialog_cl::_ShowItemTooltipOf(std::uint32_t itemId) {
    if (UpgradeFrame::Dragging()) return;
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    // An unknown id returns before RemoveShownTooltip, so a tooltip already on screen stays.
    if (!row) return;
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    ShowItemToolTip(*row);
}

bool UpgradeDialog_cl::OnOverSlot(int slot) {
    // An empty m_ItemSlot ends the hover for every slot number, the result and target slots
    // included.
    if (UpgradeFrame::Dragging() || m_ItemSlot.IsSlotEmpty()) return false;
    m_nSelectedSlot = slot;
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    const VUserInterfaceItem& shown = slot == kEvolutionResultSlotNumber  ? m_EvolutionResultSlot
                                      : slot == kTransferTargetSlotNumber ? m_TransferTargetSlot
                                                                          : m_ItemSlot;
    ToolTip_cl* tooltip = GetToolTip();
    // The hover flag is set and the old tooltip gone by this point, even when false is returned.
    if (shown.IsSlotEmpty() || !tooltip) return false;
    tooltip->ShowItemTooltip(shown, nullptr, nullptr);
    // The tooltip was called directly, so its shown flag is recorded by hand.
    m_dwState |= eDialogState_ToolTipShown;
    return true;
}

bool UpgradeDialog_cl::OnOutSlot(int) {
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    return true;
}

ScaleformListenerResult_t* UpgradeDialog_cl::onHoverEnd(VOnExternalInterfaceCall*) {
    OnOutSlot(0);
    return nullptr;
}

ScaleformListenerResult_t* UpgradeDialog_cl::onOverUpgradeMaterial(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    // The index comes from the movie, so it is checked against the array, and entries without a
    // row show nothing.
    if (index < 0 || index >= kMaterialEntries || !m_pMaterialItemRow[index]) return nullptr;
    _ShowItemTooltipOf(m_pMaterialItemRow[index]->key);
    return nullptr;
}

ScaleformListenerResult_t* UpgradeDialog_cl::onOverSelectedMaterial(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    // The argument is an item id, not a list index. The test also keeps negatives from the cast,
    // which would turn -1 into 4294967295.
    if (id > 0) _ShowItemTooltipOf(static_cast<std::uint32_t>(id));
    return nullptr;
}

ScaleformListenerResult_t* UpgradeDialog_cl::onOverTransferMaterial(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    if (id > 0) _ShowItemTooltipOf(static_cast<std::uint32_t>(id));
    return nullptr;
}
