// The option change window's frame (callbacks, texts, tabs, opening and
// closing, placing an item, tooltips, the similar-item list) and its re-roll
// tab (materials by pin count, the option lines, the two re-roll forms, the
// answer and the result choice).
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"

#include <algorithm>
#include <cmath>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GameObject/Npc/CNpc.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHANGE_TAB.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_RANDOM_CHANGE.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "UI/Dialog/Craft/UpgradeDialogText.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

// Runs a window in which an inventory item is placed and its option lines are re-rolled.
// OnMoveItemIcon copies the dragged item into m_MainItemSlot and the option tab locks the
// inventory original by serial. A click leads through _ConfirmReroll to a movie effect, and the
// request leaves when the movie reports the end of that effect. ApplyOptionChangeResult then takes
// the answer, either final or as a result the player still has to accept. The pending flags keep
// other items out between these steps, so they must be cleared before an item is placed again.
QM_REGISTER_INGAME_UI(RandomOptionChangeDlg_cl);

namespace OptionChangeFrame {

using D = RandomOptionChangeDlg_cl;

constexpr int kRerollBox = 18197;
constexpr std::uint32_t kEmptyLineText = 18198;
constexpr std::uint32_t kMileageNeededRow = 60013;
// Pin counts run from 0 to 4, which matches the five material counts that SetMaterial accepts.
constexpr int kMaxPinCount = 4;
// The inventory's bags are containers 2, 4 and 13; 0 and 1 are worn items.
constexpr int kLastWornContainer = 1;
// These values go to the panel's SetItemActionMode through _SetSlotState. Close puts the mode back
// to 0.
constexpr int kOptionSlotState = 11;
constexpr int kRankSlotState = 12;
constexpr int kTagSlotState = 21;

// The fraction is cut toward zero, so 2.9 gives 2. A missing row also gives 0, so a caller that
// must tell "missing" from "zero" has to look the row up itself, as onClickItemOptionChangeEx
// does.
int CommonWhole(std::uint32_t key) {
    const TB_COMMON* row = CTableManager::FindCommon(key);
    return row ? static_cast<int>(std::trunc(row->value)) : 0;
}

// Null passes through, so the result of ItemRow can be handed in unchecked.
const TB_RANDOM_OPTION* PoolOf(const TB_ITEM* item) {
    return item ? CTableManager::FindRandomOption(item->randomOptionId) : nullptr;
}
// Follows item, option pool, change rule. A null at any step ends as null, which _PlaceOnOptionTab
// takes to mean that the item cannot be re-rolled.
const TB_RANDOM_CHANGE* ChangeRuleOf(const TB_ITEM* item) {
    const TB_RANDOM_OPTION* pool = PoolOf(item);
    return pool ? CTableManager::FindRandomChange(pool->changeRuleId) : nullptr;
}

// The sign is tested before the cast, since a negative id would turn into a large unsigned key.
const TB_ITEM* ItemRow(const STItemInfo& item) {
    return item.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
}

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// Null while there is no panel, instance or movie. Code that builds arrays for the movie needs
// this pointer and checks it first.
Scaleform::GFx::Movie* PanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

}  // namespace OptionChangeFrame

// Each entry ties the name the movie calls to its handler. The second string gives the argument
// letters, such as "b" for a flag and "n" for a number, and has to agree with what the handler
// reads by index.
std::span<const UICallbackEntry> RandomOptionChangeDlg_cl::CallbackTable() {
    using D = RandomOptionChangeDlg_cl;
    // Static storage is required, because the returned span refers to this array after the
    // function has ended.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadItemOptionChange"),
        UICallback<&D::onClickItemOptionChangeBtn>("onClickItemOptionChangeBtn", ""),
        UICallback<&D::onOverMaterial>("onOverMaterial", ""),
        UICallback<&D::onOutMaterial>("onOutMaterial", ""),
        UICallback<&D::onChangeOptionPinNum>("onChangeOptionPinNum", "n"),
        UICallback<&D::EndItemOptionChangeEffect>("EndItemOptionChangeEffect", "bbbbb"),
        UICallback<&D::onChangeItemConvertTab>("onChangeItemConvertTab", "n"),
        UICallback<&D::onOverSimilarInfo>("onOverSimilarInfo", "n"),
        UICallback<&D::onChangeKeepFixedOption>("onChangeKeepFixedOption", "b"),
        UICallback<&D::onClickItemOptionChangeEx>("onClickItemOptionChangeEx", ""),
        UICallback<&D::onClickItemOptionChangeResult>("onClickItemOptionChangeResult", "b"),
        UICallback<&D::EndItemOptionChangeExEffect>("EndItemOptionChangeExEffect", "n"),
        UICallback<&D::OpeningEffect>("OpeningEffect", "b"),
        UICallback<&D::onClickItemRankChangeBtn>("onClickItemRankChangeBtn", "n"),
        UICallback<&D::EndItemRankChangeEffect>("EndItemRankChangeEffect", "bnn"),
        UICallback<&D::onClickItemTagChangeBtn>("onClickItemTagChangeBtn", "*"),
        UICallback<&D::onEndItemTagChangeEffect>("onEndItemTagChangeEffect", "*"),
        UICallback<&D::onClickRemoveTagMaterial>("onClickRemoveTagMaterial", "n"),
    };
    return kTable;
}

// ---- Life cycle ---------------------------------------------------------------------

void RandomOptionChangeDlg_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    // Opened before its movie bound: the window draws now.
    if (IsOpen() && GetRootValue()) {
        // Same order as in Open: texts first, then the drawing. If the movie was bound before the
        // window opened, Open does this work instead.
        _SendFirstOpenTexts();
        _DrawOpened();
    }
}

// Called from both Open and OnLoadMovieValue, whose order is not fixed. The call that finds a root
// value does the work, and the Initialized bit turns later calls into no-ops.
void RandomOptionChangeDlg_cl::_SendFirstOpenTexts() {
    // The first open's texts go out once the movie can take them.
    if ((m_dwState & eDialogState_Initialized) || !GetRootValue()) return;
    m_dwState |= eDialogState_Initialized;
    if (InGamePanel_cl* panel = GetInGamePanel()) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    _SendTexts();
}

// Draws what does not depend on a placed item. It is repeated at every opening, unlike the texts.
void RandomOptionChangeDlg_cl::_DrawOpened() {
    namespace F = OptionChangeFrame;
    const TB_CHANGE_TAB* rows[3] = {CTableManager::FindChangeTab(1), CTableManager::FindChangeTab(2),
                                    CTableManager::FindChangeTab(3)};
    // The tab order is sent as a whole or not at all, so one missing row leaves the movie's order
    // as it was.
    if (rows[0] && rows[1] && rows[2])
        InvokeRoot("SetTabIndex", {static_cast<int>(rows[0]->tabKind), static_cast<int>(rows[1]->tabKind),
                                   static_cast<int>(rows[2]->tabKind)});
    // The button stays off until an item is placed and SetMaterial finds enough material.
    InvokeRoot("SetEnableItemOptionChangeBtn", {false});
    SetItemRankChangeMaterialInfo();
    RefreshMileage();
}

void RandomOptionChangeDlg_cl::_SendTexts() {
    namespace F = OptionChangeFrame;
    // found tells a missing text apart from one that exists but is empty, which the returned
    // string alone cannot do.
    const auto caption = [](std::uint16_t tab, bool& found) {
        const TB_CHANGE_TAB* row = CTableManager::FindChangeTab(tab);
        const TB_SHOP_STRING* text = row ? CTableManager::FindShopString(row->captionTextId) : nullptr;
        found = text != nullptr;
        return text ? text->text : std::wstring();
    };
    bool found[3] = {};
    // The strings are kept in locals up to the InvokeRoot call, because a GFx value made from
    // c_str() holds the pointer and not a copy.
    const std::wstring tabs[3] = {caption(1, found[0]), caption(2, found[1]), caption(3, found[2])};
    // Arguments 0 to 2 are always texts; a later one stays unset (undefined)
    // when its text or caption is missing.
    const auto tab = [&](int i) { return found[i] ? Scaleform::GFx::Value(tabs[i].c_str()) : Scaleform::GFx::Value(); };
    const std::wstring t0 = GetUITextW(18194), t1 = GetUITextW(18195), t2 = GetUITextW(18196);
    std::wstring later[9];
    const std::uint32_t laterIds[9] = {18214, 64005, 64008, 64009, 64007, 64014, 64011, 64012, 64013};
    Scaleform::GFx::Value laterValues[9];
    // GetUITextW alone does not show whether the row exists, so the row is looked up separately to
    // decide between a text and an undefined value.
    for (int i = 0; i < 9; ++i) {
        later[i] = GetUITextW(laterIds[i]);
        laterValues[i] = CTableManager::FindUIString(laterIds[i]) ? Scaleform::GFx::Value(later[i].c_str())
                                                                   : Scaleform::GFx::Value();
    }
    // The movie reads these by position. The third caption comes after laterValues[0], not
    // directly behind the first two, so a text added in the middle would shift every argument
    // behind it.
    InvokeRoot("SetText", {t0.c_str(), t1.c_str(), t2.c_str(), tab(0), tab(1), laterValues[0], tab(2), laterValues[1],
                           laterValues[2], laterValues[3], laterValues[4], laterValues[5], laterValues[6],
                           laterValues[7], laterValues[8]});

    // The position in this list is the argument position in "SetTextEx". Index 11 is also
    // addressed by number below, so moving id 18232 means changing that index too.
    const std::uint32_t exIds[18] = {18230, 18233, 18229, 18231, 18235, 18238, 18236, 18234, 18240,
                                     18241, 18239, 18232, 18243, 18244, 18245, 18247, 18246, 18278};
    std::wstring ex[18];
    for (int i = 0; i < 18; ++i) ex[i] = GetUITextW(exIds[i]);
    // The numbers fill the placeholders of ex[11] in the order 60012, then 60011. Formatting has
    // to happen before the call below takes the pointer of ex[11].
    const std::wstring first = std::to_wstring(F::CommonWhole(60012));
    const std::wstring second = std::to_wstring(F::CommonWhole(60011));
    ex[11] = FormatTextW(ex[11], {first.c_str(), second.c_str()});
    InvokeRoot("SetTextEx", {ex[0].c_str(), ex[1].c_str(), ex[2].c_str(), ex[3].c_str(), ex[4].c_str(),
                             ex[5].c_str(), ex[6].c_str(), ex[7].c_str(), ex[8].c_str(), ex[9].c_str(),
                             ex[10].c_str(), ex[11].c_str(), ex[12].c_str(), ex[13].c_str(), ex[14].c_str(),
                             ex[15].c_str(), ex[16].c_str(), ex[17].c_str()});
}

void RandomOptionChangeDlg_cl::Open(void* openData) {
    namespace F = OptionChangeFrame;
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // Does nothing while the movie is not bound. OnLoadMovieValue then sends the texts and draws
    // later.
    _SendFirstOpenTexts();
    // Toggle would close an inventory that is already open, hence the IsOpen test.
    if (InventoryDialog_cl* inventory = _Inventory(); inventory && !inventory->IsOpen() && panel)
        panel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
    m_Npc.Open(openData);
    // A visit starts without pins and without a running request. The pending result choice needs
    // no reset here because Close drops it.
    m_nPinCount = 0;
    m_bRequestPending = false;
    m_bTagChangePending = false;
    const TB_CHANGE_TAB* first = CTableManager::FindChangeTab(1);
    // The first tab row decides the starting mode: kind 2 gives the rank state, and another kind
    // or a missing row gives the option state.
    _SetSlotState(first && first->tabKind == 2 ? F::kRankSlotState : F::kOptionSlotState);
    // The refresh comes after the new slot state is set, the same order as in ChangeConvertTab and
    // Close.
    if (InventoryDialog_cl* inventory = _Inventory()) {
        inventory->ChangeTab(0);
        inventory->RequestSlotRefresh(false);
    }
    _DrawOpened();
}

// Undoes what the visit left on other objects: the tooltip, the cursor lock, the message box, the
// item lock, the panel's slot mode and the NPC link. The answer to an open result choice has to go
// out before the item is released, because the slot is found through the placed item's serial.
void RandomOptionChangeDlg_cl::Close() {
    InGameWindow_cl::Close();
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    // _LockCursor acts only when this window holds the lock, while the direct call that follows
    // unlocks the panel in either case.
    _LockCursor(false);
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorModeLock(false);
    // The confirmation's callback captures this window. Left open, the box could still start the
    // effect and set the pending flag after closing.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->CloseCurrentMessageBox();
    if (!m_MainItemSlot.IsSlotEmpty()) {
        // Leaving without a choice answers with 0, the same value that a false from the movie's
        // choice sends. If the item is no longer in the inventory, nothing is sent.
        if (m_nTab == kOptionChangeTab && m_bResultChoicePending)
            if (VUserInterfaceItem* slot = _PlacedInventorySlot())
                OptionChangeFrame::Socket().send_eSUB_CMD_ITEM_RENOVATE_COMPLETE(
                    0, static_cast<std::uint8_t>(slot->GetContainerKind()),
                    static_cast<std::uint16_t>(slot->GetOwnerIndex()));
        _ReleaseMainItem();
    }
    // A result that came while no item was placed cannot be answered: it
    // ends with the visit too, or the next visit could place nothing.
    m_bResultChoicePending = false;
    ClearTagTarget();
    ClearTagMaterial();
    ClearExtraMaterials();
    m_nTagChangeStep = -1;
    m_bRequestPending = false;
    m_bTagChangePending = false;
    // Mode 0 is set before the refresh, so the inventory is refreshed outside this window's modes.
    _SetSlotState(0);
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(false);
    // Only this window's mark comes off the NPC.
    m_Npc.Close();
    // The next visit begins as if the opening effect were running. The option tab takes no item
    // until the movie calls OpeningEffect with false.
    m_bOpeningEffect = true;
}

// Looks the NPC up at the moment of sending, since it may have gone while the effect played. On
// null the callers send nothing and clear the pending flag.
const CNpc* RandomOptionChangeDlg_cl::_RequestNpc(const char* action) {
    return m_Npc.EndIfGone(kClassName, action) ? m_Npc.Get() : nullptr;
}

// ---- Tabs ------------------------------------------------------------------------------

void RandomOptionChangeDlg_cl::ChangeConvertTab(int tab) {
    namespace F = OptionChangeFrame;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // An icon still being dragged belongs to the old tab's rules, so it is dropped before the tab
    // changes.
    if (panel->IsDragging(true)) panel->ClearDragIcon(true);
    // The old tab is left first, while m_nTab still names it. Releasing the item also unlocks it
    // in the inventory.
    if (m_nTab == kOptionChangeTab || m_nTab == kRankChangePage) {
        if (!m_MainItemSlot.IsSlotEmpty()) _ReleaseMainItem();
        // OnMoveItemIcon refuses every item while this flag is set, so a leftover choice would
        // block the next tab.
        m_bResultChoicePending = false;
    } else if (m_nTab == kTagChangeTab) {
        _LeaveTagTab();
    }
    // Must precede the calls below: RefreshMileage picks its movie function by m_nTab.
    m_nTab = tab;
    InventoryDialog_cl* inventory = _Inventory();
    if (tab == kOptionChangeTab || tab == kRankChangePage) {
        _SetSlotState(tab == kOptionChangeTab ? F::kOptionSlotState : F::kRankSlotState);
        if (inventory) inventory->ChangeTab(0), inventory->RequestSlotRefresh(false);
        RefreshMileage();
        if (tab == kRankChangePage) {
            RefreshProtectItem();
            m_bRankChangeFlag = false;
        }
        m_bResultChoicePending = false;
    } else if (tab == kTagChangeTab) {
        // The tag tab restarts at step 0, both in the member and in the movie, so that the two
        // agree.
        RefreshTagChangeCost();
        m_nTagChangeStep = 0;
        InvokeRoot("SetItemTagChangeStep", {0});
        _SetSlotState(F::kTagSlotState);
        if (inventory) inventory->ChangeTab(0), inventory->RequestSlotRefresh(false);
    }
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onChangeItemConvertTab(VOnExternalInterfaceCall* call) {
    ChangeConvertTab(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::OpeningEffect(VOnExternalInterfaceCall* call) {
    // While this is true, OnMoveItemIcon refuses items on the option tab.
    m_bOpeningEffect = UIArgBool(call, 0);
    return nullptr;
}

// ---- Placing an item ---------------------------------------------------------------

bool RandomOptionChangeDlg_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) {
    // Nothing may be placed while a request, a tag change or a result choice is open, because the
    // answer refers to the item placed now. ApplyOptionChangeResult and SetErrorPacket also come
    // through here, with target slot -1, to place the same item again, and they clear
    // m_bRequestPending first.
    if (!dragged || m_bRequestPending || m_bTagChangePending || m_bResultChoicePending || !_Inventory()) return false;
    const TB_ITEM* row = OptionChangeFrame::ItemRow(dragged->GetItemData());
    if (!UpgradeText::Script(row)) return false;
    // Worn items, containers 0 and 1, are refused. An item has to lie in a bag.
    if (dragged->GetContainerKind() <= OptionChangeFrame::kLastWornContainer) return false;
    if (m_nTab == kTagChangeTab) return _PlaceOnTagTab(dragged, targetSlot);
    if (m_nTab == kRankChangePage) {
        // The previous item's two values are read before _ReleaseMainItem clears the slot, and
        // _PlaceOnRankTab receives them next to the new record. With no previous item both are 0.
        std::uint32_t attack = 0, defence = 0;
        if (!m_MainItemSlot.IsSlotEmpty()) {
            attack = m_MainItemSlot.GetItemData().valueA;
            defence = m_MainItemSlot.GetItemData().valueB;
            InvokeRoot("ClearItemOption", {m_bKeepPinOnRegister});
            _ReleaseMainItem();
        }
        const STItemInfo record = dragged->GetItemData();
        m_MainItemSlot.CopyFrom(*dragged);
        const bool taken = _PlaceOnRankTab(record, attack, defence);
        // The flag serves one placement and is dropped whether or not the item was taken.
        m_bKeepPinOnRegister = false;
        return taken;
    }
    if (m_nTab != kOptionChangeTab || m_bOpeningEffect) return false;
    // The old item is released before the new one is placed. After a re-roll both are the same
    // item: it is unlocked here by serial and locked again in _PlaceOnOptionTab. The reverse order
    // would leave it unlocked.
    if (!m_MainItemSlot.IsSlotEmpty()) {
        InvokeRoot("ClearItemOption", {m_bKeepPinOnRegister});
        _ReleaseMainItem();
    }
    // The record is copied by value, so placing does not depend on the dragged slot, which may be
    // an inventory slot that gets refreshed on the way.
    const STItemInfo record = dragged->GetItemData();
    m_MainItemSlot.CopyFrom(*dragged);
    const bool taken = _PlaceOnOptionTab(record);
    m_bKeepPinOnRegister = false;
    return taken;
}

bool RandomOptionChangeDlg_cl::_PlaceOnOptionTab(const STItemInfo& record) {
    namespace F = OptionChangeFrame;
    const TB_ITEM* row = OptionChangeFrame::ItemRow(record);
    const TB_RANDOM_CHANGE* rule = F::ChangeRuleOf(row);
    // OnMoveItemIcon has already copied the item in, so a refusal has to empty the slot again.
    // Nothing is locked yet, so Clear is enough.
    if (!rule) {
        m_MainItemSlot.Clear();
        return false;
    }
    // This row and the material row below must be set before SetMaterial, which reads both and
    // returns without drawing when one is missing.
    m_pRandomChangeRow = rule;
    m_MainItemSlot.Init(kWindowIndex, 0, 0, record, VUserInterfaceItem::kDefaultContainer, true);
    m_pMaterialItemRow =
        UpgradeText::Item(UIManager::GetUsableSimilarItem(rule->baseMaterialItemId, QmRandomChangeMaterialCount(*rule, 0)));
    // Locks the original in the inventory while its copy lies here. _ReleaseMainItem takes the
    // lock off again.
    _LockSerial(record.serial, true);
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(false);
    InvokeRoot("SetItemInfo", {_ItemText().c_str(), static_cast<int>(rule->maxPins)});
    // The pin count survives only when the item is placed again after a final result with the keep
    // option on. In other cases it starts at 0.
    if (!m_bKeepPinOnRegister) m_nPinCount = 0;
    SetMaterial(m_nPinCount, rule->baseMaterialItemId);
    SetItemOption();
    m_MainItemSlot.Show(true, 0, 0);
    return true;
}

// Builds title, name and upgrade level: title "T", name "Sword" and upgrade 3 give "T Sword +3".
// Without a title the leading space is left out, and an upgrade of 0 adds nothing. The item header
// and the confirmation box both use this text.
std::wstring RandomOptionChangeDlg_cl::_ItemText() const {
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(OptionChangeFrame::ItemRow(m_MainItemSlot.GetItemData()));
    if (!script) return {};
    const STItemInfo& item = m_MainItemSlot.GetItemData();
    std::wstring name = script->markedText;
    if (item.upgrade > 0) name += L" +" + std::to_wstring(item.upgrade);
    const std::wstring title = GetItemTitleTextW(item.valueC);
    return title.empty() ? name : title + L" " + name;
}

// ---- Tooltips and the similar-item list ------------------------------------------

bool RandomOptionChangeDlg_cl::OnOverSlot(int slot) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel && panel->IsDragging(true)) return false;
    if (m_nTab <= 0) return true;
    const bool tagSlot = m_nTab == kTagChangeTab;
    // On the tag tab the slots from 2 up to kFirstExtraSlot + kMaxExtras - 1 can show a tooltip.
    // Others count as handled without one.
    if (tagSlot && (slot < 2 || slot >= kFirstExtraSlot + kMaxExtras)) return true;
    const VUserInterfaceItem& hovered = tagSlot ? GetTagShownSlot(slot) : m_MainItemSlot;
    // An empty slot shows nothing. It counts as handled only for the extra slots of the tag tab.
    if (hovered.IsSlotEmpty()) return tagSlot && slot >= kFirstExtraSlot;
    // The hover bit is set before the old tooltip is removed and stays until OnOutSlot or Close
    // clears it, even if no tooltip can be shown.
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return false;
    const VUserInterfaceItem shown = hovered;
    tooltip->ShowItemTooltip(shown, nullptr, nullptr);
    m_dwState |= eDialogState_ToolTipShown;
    return true;
}

// The slot number plays no part, which is why onOutMaterial can pass 0.
bool RandomOptionChangeDlg_cl::OnOutSlot(int) {
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    return true;
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onOutMaterial(VOnExternalInterfaceCall*) {
    OnOutSlot(0);
    return nullptr;
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onOverMaterial(VOnExternalInterfaceCall* call) {
    // On the option tab the material is already known from the placed item, so the movie's
    // argument is not read. The other tabs get the item id from the movie.
    if (m_nTab == kOptionChangeTab) {
        if (!m_pMaterialItemRow) return nullptr;
        m_dwState |= eDialogState_SlotHover;
        RemoveShownTooltip();
        if (ToolTip_cl* tooltip = GetToolTip()) {
            tooltip->ShowItemTooltipByData(*m_pMaterialItemRow);
            m_dwState |= eDialogState_ToolTipShown;
        }
        return nullptr;
    }
    const int id = UIArgInt(call, 0);
    if (const TB_ITEM* row = id > 0 ? UpgradeText::Item(static_cast<std::uint32_t>(id)) : nullptr) {
        m_dwState |= eDialogState_SlotHover;
        RemoveShownTooltip();
        ShowItemToolTip(*row);
    }
    return nullptr;
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onOverSimilarInfo(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    if (id > 0) SetSimilarItemList(static_cast<std::uint32_t>(id));
    return nullptr;
}

void RandomOptionChangeDlg_cl::SetSimilarItemList(std::uint32_t itemId) {
    InventoryDialog_cl* inventory = _Inventory();
    Scaleform::GFx::Movie* movie = OptionChangeFrame::PanelMovie();
    // An id without an item row is ignored, and the movie keeps the list it has.
    if (!inventory || !movie || !GetRootValue() || !UpgradeText::Item(itemId)) return;
    InvokeRoot("SetSimilarItemList", {UpgradeText::SimilarItemList(*movie, *inventory, itemId)});
}

// ---- Re-roll: materials and lines -----------------------------------------------------

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onChangeOptionPinNum(VOnExternalInterfaceCall* call) {
    namespace F = OptionChangeFrame;
    // The row is null while no item is placed, since _ReleaseMainItem clears it.
    if (!m_pRandomChangeRow) return nullptr;
    const int pin = UIArgInt(call, 0);
    // The material counts hold five entries: a pin count outside the row's
    // maximum (at most four) is ignored.
    if (pin < 0 || pin > std::min<int>(m_pRandomChangeRow->maxPins, F::kMaxPinCount)) return nullptr;
    m_nPinCount = pin;
    const std::uint32_t base = m_pRandomChangeRow->baseMaterialItemId;
    // The needed count changes with the pins, so the usable similar item is chosen again. This has
    // to come before SetMaterial, which shows and counts m_pMaterialItemRow.
    m_pMaterialItemRow = UpgradeText::Item(UIManager::GetUsableSimilarItem(base, QmRandomChangeMaterialCount(*m_pRandomChangeRow, pin)));
    SetMaterial(pin, base);
    return nullptr;
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onChangeKeepFixedOption(VOnExternalInterfaceCall* call) {
    // Takes effect when a final result arrives: ApplyOptionChangeResult turns it into
    // m_bKeepPinOnRegister, and the pin count then survives the new placement.
    m_bKeepFixedOption = UIArgBool(call, 0);
    return nullptr;
}

// Shows the chosen material with its owned and needed counts and switches the re-roll button. It
// relies on m_pRandomChangeRow and m_pMaterialItemRow being set for the placed item. If a
// requirement is missing it returns early, and the button keeps its last state.
void RandomOptionChangeDlg_cl::SetMaterial(int pin, std::uint32_t baseMaterial) {
    namespace F = OptionChangeFrame;
    InventoryDialog_cl* inventory = _Inventory();
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(m_pMaterialItemRow);
    if (!m_pRandomChangeRow || !script || pin < 0 || pin >= 5 || !GetRootValue() || !inventory) return;
    const std::uint32_t material = m_pMaterialItemRow->key;
    // Counts the chosen material, not the base material. The base id goes to the movie separately,
    // together with whether it has similar items.
    const int owned = inventory->GetItemCount(material);
    const int needed = QmRandomChangeMaterialCount(*m_pRandomChangeRow, pin);
    // The ids are passed as doubles, which hold any 32-bit value exactly.
    InvokeRoot("SetMaterial", {UpgradeText::IconW(*script).c_str(), UpgradeText::GradeFrame(*m_pMaterialItemRow).c_str(),
                               script->markedText.c_str(), owned, needed, static_cast<double>(material),
                               UIManager::HasSimilarItems(baseMaterial), static_cast<double>(baseMaterial)});
    // Owning exactly the needed number is enough: 10 of 10 enables the button, 9 of 10 does not.
    InvokeRoot("SetEnableItemOptionChangeBtn", {owned >= needed});
    // The movie gets the pins still free: a maximum of 3 with 1 in use gives 2.
    InvokeRoot("SetPinNum", {m_pRandomChangeRow->maxPins - pin});
}

// Option id 0 marks an empty line, which gets a placeholder text. present may be null when the
// caller needs only the text. The value is read as a signed 32-bit number, as in the maximum test
// of SetItemOption.
std::wstring RandomOptionChangeDlg_cl::OptionLineText(const STItemOption& line, bool* present) {
    if (line.optionId == 0) {
        if (present) *present = false;
        return GetUITextW(OptionChangeFrame::kEmptyLineText);
    }
    if (present) *present = true;
    return BuildItemOptionText(line.optionId, static_cast<std::int32_t>(line.optionValue));
}

void RandomOptionChangeDlg_cl::SetItemOption() {
    Scaleform::GFx::Movie* movie = OptionChangeFrame::PanelMovie();
    if (m_MainItemSlot.IsSlotEmpty() || !movie || !GetRootValue()) return;
    const STItemInfo& item = m_MainItemSlot.GetItemData();
    const TB_RANDOM_OPTION* pool = OptionChangeFrame::PoolOf(OptionChangeFrame::ItemRow(item));
    // Three parallel arrays with one entry per option line. Empty lines are pushed too, so an
    // index in the movie stays the index in item.options.
    Scaleform::GFx::Value texts, present, atMaximum;
    movie->CreateArray(&texts);
    movie->CreateArray(&present);
    movie->CreateArray(&atMaximum);
    for (const STItemOption& line : item.options) {
        bool has = false;
        const std::wstring text = OptionLineText(line, &has);
        bool top = false;
        // The first pool entry with the line's option id decides. With a maximum of 50, the values
        // 50 and 51 count as at maximum and 49 does not. A line whose option is not in the pool
        // never does.
        if (has && pool)
            for (std::size_t p = 0; p < kRandomOptionEntries; ++p) {
                if (pool->optionIds[p] != line.optionId) continue;
                top = static_cast<std::int32_t>(line.optionValue) >= pool->maximums[p];
                break;
            }
        texts.PushBack(Scaleform::GFx::Value(text.c_str()));
        present.PushBack(Scaleform::GFx::Value(has));
        atMaximum.PushBack(Scaleform::GFx::Value(top));
    }
    InvokeRoot("SetItemOption", {texts, present, atMaximum});
    SetItemOptionInfoList();
}

// Lists the options the placed item's pool can give, with their ranges. It describes the pool and
// not the current lines, so it does not change with a re-roll of the same item.
void RandomOptionChangeDlg_cl::SetItemOptionInfoList() {
    Scaleform::GFx::Movie* movie = OptionChangeFrame::PanelMovie();
    const TB_RANDOM_OPTION* pool =
        m_MainItemSlot.IsSlotEmpty() ? nullptr
                                     : OptionChangeFrame::PoolOf(OptionChangeFrame::ItemRow(m_MainItemSlot.GetItemData()));
    if (!pool || !movie || !GetRootValue() || !GetToolTip()) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (std::size_t p = 0; p < kRandomOptionEntries; ++p) {
        const TB_OPTION_STRING* kind = pool->optionIds[p] ? FindOptionStringRow(pool->optionIds[p]) : nullptr;
        // Entries with id 0 or without a string row are skipped, so the list can be shorter than
        // the pool and its indexes are not pool indexes.
        if (!kind) continue;
        Scaleform::GFx::Value object;
        movie->CreateObject(&object);
        object.SetMember("sOptionName", GetUITextW(kind->nameTextId).c_str());
        object.SetMember("nOptionMin", pool->minimums[p]);
        object.SetMember("nOptionMax", pool->maximums[p]);
        object.SetMember("nValueType", kind->kind == 1 ? 1 : 0);
        list.PushBack(object);
    }
    InvokeRoot("SetItemOptionInfoList", {list});
}

// ---- Re-roll: confirmation, effect and request ----------------------------------------

void RandomOptionChangeDlg_cl::_ConfirmReroll() {
    // Shared by both re-roll forms. Confirming sends nothing yet: it starts the movie effect, and
    // the end callback that the movie then calls builds the request of its form.
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    const std::wstring text = _ItemText();
    box->ShowMessageBox(OptionChangeFrame::kRerollBox, OptionChangeFrame::kRerollBox, [this](int button) {
        // Button 0 confirms. Any other button leaves the window as it was.
        if (button != 0) return;
        InvokeRoot("StartItemOptionChangeEffect");
        _LockCursor(true);
        // From here OnMoveItemIcon refuses other items, so the confirmed item is still the placed
        // one when the request is built. The flag falls with the answer, with an error, on
        // closing, or when the end callback cannot send.
        m_bRequestPending = true;
    }, text.c_str());
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onClickItemOptionChangeBtn(VOnExternalInterfaceCall*) {
    InventoryDialog_cl* inventory = _Inventory();
    if (!m_pRandomChangeRow || !m_pMaterialItemRow || m_MainItemSlot.IsSlotEmpty() || !inventory) return nullptr;
    // The count is checked for the current pins before the box appears, so a shortage ends the
    // click silently.
    if (inventory->GetItemCount(m_pMaterialItemRow->key) <
        QmRandomChangeMaterialCount(*m_pRandomChangeRow, m_nPinCount))
        return nullptr;
    _ConfirmReroll();
    return nullptr;
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onClickItemOptionChangeEx(VOnExternalInterfaceCall*) {
    const CMyPlayer* me = GetMyPlayer();
    // The row is tested on its own because CommonWhole returns 0 for a missing row, and a balance
    // of 0 would then pass the comparison below.
    if (m_MainItemSlot.IsSlotEmpty() || !me || !CTableManager::FindCommon(OptionChangeFrame::kMileageNeededRow))
        return nullptr;
    if (me->GetCashMileage(CMyPlayer::kOptionChangeMileage) < OptionChangeFrame::CommonWhole(OptionChangeFrame::kMileageNeededRow))
        return nullptr;
    _ConfirmReroll();
    return nullptr;
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::EndItemOptionChangeEffect(VOnExternalInterfaceCall* call) {
    // NPC, inventory slot and material are looked up again here, since each may have changed while
    // the effect played.
    const CNpc* npc = _RequestNpc("re-roll request");
    InventoryDialog_cl* inventory = _Inventory();
    VUserInterfaceItem* slot = _PlacedInventorySlot();
    STItemPos materialAt;
    // FindItemById stands last because it fills materialAt. When ready is true, the position is
    // therefore valid.
    const bool ready = !m_MainItemSlot.IsSlotEmpty() && npc && m_pMaterialItemRow && inventory && slot &&
                       inventory->FindItemById(m_pMaterialItemRow->key, &materialAt);
    if (ready) {
        STItemRenovateRequest request;
        // The position comes from the inventory slot, not from the placed copy, which was set up
        // with this window's own indexes.
        request.item = {static_cast<std::uint8_t>(slot->GetContainerKind()), static_cast<std::uint16_t>(slot->GetOwnerIndex())};
        request.material = materialAt;
        request.values[0] = npc->GetID();
        const STItemInfo& held = slot->GetItemData();
        for (int i = 0; i < kOptionLines; ++i)
            request.values[1 + i] = UIArgBool(call, i) ? held.options[i].optionId : 0u;
        OptionChangeFrame::Socket().send_eSUB_CMD_ITEM_RENOVATE(request);
    } else {
        // Nothing goes out: the window is not left busy.
        m_bRequestPending = false;
    }
    // The cursor is freed on both paths. After sending, m_bRequestPending stays set until the
    // answer comes.
    _LockCursor(false);
    return nullptr;
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::EndItemOptionChangeExEffect(VOnExternalInterfaceCall* call) {
    const int line = UIArgInt(call, 0);
    const CNpc* npc = _RequestNpc("re-roll request");
    VUserInterfaceItem* slot = _PlacedInventorySlot();
    // The line number comes from the movie and is checked against kOptionLines before it indexes
    // the options.
    if (!m_MainItemSlot.IsSlotEmpty() && npc && GetInGamePanel() && line >= 0 && line < kOptionLines && slot) {
        STItemRenovateRequest request;
        request.item = {static_cast<std::uint8_t>(slot->GetContainerKind()), static_cast<std::uint16_t>(slot->GetOwnerIndex())};
        request.values[0] = npc->GetID();
        // valueByte 1 marks this form. It names one line by its option id in value and gives no
        // material position, unlike EndItemOptionChangeEffect.
        request.valueByte = 1;
        request.value = slot->GetItemData().options[line].optionId;
        OptionChangeFrame::Socket().send_eSUB_CMD_ITEM_RENOVATE(request);
    } else {
        m_bRequestPending = false;
    }
    _LockCursor(false);
    return nullptr;
}

// ---- Re-roll: answers -----------------------------------------------------------------

void RandomOptionChangeDlg_cl::ApplyOptionChangeResult(const STItemInfo& item, bool final) {
    ++m_iResults;
    // Cleared before anything else, because the placement further down would be refused while it
    // is set.
    m_bRequestPending = false;
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return;
    // The item is matched by serial, so it is found even if it lies in another slot by now.
    if (VUserInterfaceItem* slot = inventory->FindSlotItemBySerial(item.serial)) {
        STItemInfo changed = slot->GetItemData();
        // Only the option lines are taken from the answer. The other fields keep what the
        // inventory record holds.
        std::copy(std::begin(item.options), std::end(item.options), std::begin(changed.options));
        const int bag = slot->GetContainerKind();
        const int position = slot->GetOwnerIndex();
        inventory->SetSlotItem(bag, position, changed);
        // Fetched again by position, so the pointer from before SetSlotItem is not relied on.
        slot = inventory->GetSlot(bag, position);
        if (final) {
            // Must be set before OnMoveItemIcon, which uses the flag for this placement and then
            // clears it.
            if (m_bKeepFixedOption) m_bKeepPinOnRegister = true;
            if (slot) OnMoveItemIcon(slot, -1);
        } else {
            SetItemOptionResult(item);
        }
    }
    // The movie is told even when the item was not found, so its effect or result view does not
    // stay open.
    InvokeRoot(final ? "CloseItemOptionResult" : "ResultItemOptionChange");
}

void RandomOptionChangeDlg_cl::SetItemOptionResult(const STItemInfo& item) {
    Scaleform::GFx::Movie* movie = OptionChangeFrame::PanelMovie();
    const TB_RANDOM_CHANGE* rule = OptionChangeFrame::ChangeRuleOf(OptionChangeFrame::ItemRow(item));
    if (!movie || !GetRootValue() || !rule) return;
    Scaleform::GFx::Value texts, present;
    movie->CreateArray(&texts);
    movie->CreateArray(&present);
    for (const STItemOption& line : item.options) {
        bool has = false;
        const std::wstring text = OptionLineText(line, &has);
        texts.PushBack(Scaleform::GFx::Value(text.c_str()));
        present.PushBack(Scaleform::GFx::Value(has));
    }
    const int cost = rule->soulCost;
    const CMyPlayer* me = GetMyPlayer();
    // Without a player the balance counts as 0. The last argument tells the movie whether the cost
    // can be paid: a balance equal to the cost is enough.
    const std::int64_t soul = me ? me->GetSoulPoint() : 0;
    InvokeRoot("SetItemOptionResult", {texts, present, cost, soul >= cost});
    // Set only after the result was handed to the movie. Until the player chooses, no other item
    // can be placed, and closing the window answers with 0.
    m_bResultChoicePending = true;
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onClickItemOptionChangeResult(VOnExternalInterfaceCall* call) {
    VUserInterfaceItem* slot = _PlacedInventorySlot();
    if (m_MainItemSlot.IsSlotEmpty() || !GetInGamePanel() || !slot) return nullptr;
    // Cleared before the answer is sent. The final result places the item again, and
    // OnMoveItemIcon would refuse it while a choice is pending.
    m_bResultChoicePending = false;
    OptionChangeFrame::Socket().send_eSUB_CMD_ITEM_RENOVATE_COMPLETE(UIArgBool(call, 0) ? 1 : 0,
                                                                    static_cast<std::uint8_t>(slot->GetContainerKind()),
                                                                    static_cast<std::uint16_t>(slot->GetOwnerIndex()));
    return nullptr;
}

void RandomOptionChangeDlg_cl::SetErrorPacket(int) {
    // Cleared first so that the placement below is accepted. The error number itself is not used.
    m_bRequestPending = false;
    if (m_nTab == kOptionChangeTab || m_nTab == kRankChangePage) {
        _LockCursor(false);
        if (m_nTab == kOptionChangeTab) {
            InvokeRoot("ResultItemOptionChange");
        } else {
            InvokeRoot("ResultItemRankChange");
            SetItemRankChangeMaterialInfo();
        }
        if (!_Inventory()) return;
        // Placing the same item again reads its lines and material counts afresh from the
        // inventory. On the option tab this also sets the pins back to 0 unless
        // m_bKeepPinOnRegister is set.
        if (VUserInterfaceItem* slot = _PlacedInventorySlot()) OnMoveItemIcon(slot, -1);
    } else if (m_nTab == kTagChangeTab) {
        m_bTagChangePending = false;
    }
    CDebugLog::ShowLog(2, "RandomOptionChangeDlg::SetErrorPacket Finished");
}

void RandomOptionChangeDlg_cl::RefreshMileage() {
    ++m_iMileageRefreshes;
    const CMyPlayer* me = GetMyPlayer();
    // Holds the option change balance on every tab, also on the rank tab, where the movie is sent
    // the rank change balance instead. Without a player it is 0.
    m_iShownMileage = me ? me->GetCashMileage(CMyPlayer::kOptionChangeMileage) : 0;
    if (m_nTab == kOptionChangeTab)
        InvokeRoot("SetItemOptionChangeMileage",
                   {m_iShownMileage, OptionChangeFrame::CommonWhole(OptionChangeFrame::kMileageNeededRow)});
    else if (m_nTab == kRankChangePage)
        InvokeRoot("SetItemRankChangeMileage",
                   {me ? me->GetCashMileage(CMyPlayer::kRankChangeMileage) : 0, _RankMileageNeeded()});
}

// ---- Shared helpers --------------------------------------------------------------

InventoryDialog_cl* RandomOptionChangeDlg_cl::_Inventory() const {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
}

void RandomOptionChangeDlg_cl::_SetSlotState(int type) const {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetItemActionMode(type);
}

// Sets the flag on the inventory's own slot, not on the copy in this window. An item that is no
// longer there is skipped.
void RandomOptionChangeDlg_cl::_LockSerial(std::int64_t serial, bool locked) const {
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return;
    if (VUserInterfaceItem* slot = inventory->FindSlotItemBySerial(serial))
        slot->SetItemFlag(VUserInterfaceItem::kItemLocked, locked);
}

void RandomOptionChangeDlg_cl::_LockCursor(bool lock) {
    // Repeated calls with the same value do nothing. m_bCursorLockHeld changes only after a panel
    // was there to take the call, so it stays in step with what was really set.
    if (lock == m_bCursorLockHeld) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    panel->SetCursorModeLock(lock);
    m_bCursorLockHeld = lock;
}

void RandomOptionChangeDlg_cl::_ReleaseMainItem() {
    // The serial has to be read before Clear, or the inventory item would stay locked.
    _LockSerial(m_MainItemSlot.GetItemData().serial, false);
    m_MainItemSlot.Clear();
    m_MainItemSlot.Show(false, 0, 0);
    // With both rows null, a pin change, a material hover on the option tab and the material
    // re-roll button find nothing to work on and return.
    m_pMaterialItemRow = nullptr;
    m_pRandomChangeRow = nullptr;
}

// Searches by serial, so the slot is right even after the item was moved. Null when nothing is
// placed or the item has left the inventory. Callers ask anew each time and do not keep the
// pointer.
VUserInterfaceItem* RandomOptionChangeDlg_cl::_PlacedInventorySlot() const {
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory || m_MainItemSlot.IsSlotEmpty()) return nullptr;
    return inventory->FindSlotItemBySerial(m_MainItemSlot.GetItemData().serial);
}
