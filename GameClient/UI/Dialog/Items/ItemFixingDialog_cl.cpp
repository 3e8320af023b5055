/*
 * Restores an item in the destroyed state with the help of a material item. Open sets the
 * material, OnMoveItemIcon checks and places the target, and after a confirmation OnConfirmAnswer
 * sends the places of both to the server. OnRestoreResult writes the new state into the inventory
 * and starts the movie's effect; the cursor stays locked from there until OnFixingEffectEnd or
 * OnUnload. The end of the effect empties the target and looks up the same material again for
 * another round.
 */
#include "UI/Dialog/Items/ItemFixingDialog_cl.h"

#include <string>

#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/InGame/InGameWindows.h"

QM_REGISTER_INGAME_UI(ItemFixingDialog_cl);

namespace ItemFixingWindow {

constexpr std::uint32_t kNoTargetText = 953;
constexpr std::uint32_t kTargetStatusText = 18010;
constexpr int kConfirmBox = 18005;
constexpr std::uint32_t kConstTexts[4] = {18006, 18007, 18009, 18011};

// An item without a table row gets limit 0, which makes OnMoveItemIcon refuse it.
int RestoreLimit(const VUserInterfaceItem& item) {
    return item.GetItemRow() ? item.GetItemRow()->thirdUpgradeLimit : 0;
}

}  // namespace ItemFixingWindow

std::span<const UICallbackEntry> ItemFixingDialog_cl::CallbackTable() {
    using D = ItemFixingDialog_cl;
    // Static, because the returned span only refers to the table and must stay valid after the
    // call.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadSFixing"),
        UICallback<&D::OnClickFixingEvent>("onClickFixingEvent", "*"),
        UICallback<&D::OnOverFixingItemSlot>("onOverFixingItemSlot", "*"),
        UICallback<&D::OnToolTipOut>("onOutFixingItemSlot", "*"),
        UICallback<&D::OnFixingEffectEnd>("onFixingEffectEnd", "*"),
    };
    return kTable;
}

void ItemFixingDialog_cl::Create() { InGameWindow_cl::Create(); }

void ItemFixingDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    // No inventory is looked up during teardown; the target is released without one.
    m_Target.Release(nullptr);
}

void ItemFixingDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    // A running effect never reports its end once the movie is gone.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorModeLock(false);
}

// The window has a single target slot, so only index 0 of a filled target yields an item.
VUserInterfaceItem* ItemFixingDialog_cl::GetSlotOnPage(int index) {
    return index == 0 && !m_Target.IsEmpty() ? &m_Target.Slot() : nullptr;
}

void ItemFixingDialog_cl::Open(void* openData) {
    namespace W = ItemFixingWindow;
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // The tooltip and the fixed labels are set on the first opening only; the flag keeps later
    // ones from repeating it.
    if (!(GetState() & eDialogState_Initialized)) {
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        InvokeRoot("SetConstText", {GetUITextW(W::kConstTexts[0]), GetUITextW(W::kConstTexts[1]),
                                    GetUITextW(W::kConstTexts[2]), GetUITextW(W::kConstTexts[3])});
        SetState(GetState() | eDialogState_Initialized);
    }
    InvokeRoot("SetFixingStatus", {std::wstring(), false});
    // The open data must be an inventory item or null. With null, the material remembered from
    // before is searched by its item id, where 0 counts as none.
    const VUserInterfaceItem* material = static_cast<const VUserInterfaceItem*>(openData);
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(); !material && inventory && m_Material.itemId != 0)
        material = inventory->FindSlotByItemID(m_Material.itemId);
    // If the material is not accepted, the rest of the setup is skipped, the select mode for
    // picking a target included.
    if (!SetMaterial(material)) return;
    m_Target.ForgetPlace();
    m_u64PendingSerial = 0;
    m_byPendingCount = 0;
    InvokeRoot("SetFixingTargetItemName", {GetUITextW(W::kNoTargetText), std::wstring()});
    if (panel) panel->SetItemActionMode(kItemSelectMode);
    RefreshItemServiceStores();
}

bool ItemFixingDialog_cl::SetMaterial(const VUserInterfaceItem* record) {
    return m_Material.Set(record, kWindowIndex, "SetFixingItem", *this);
}

// Takes an item as target only if it is in the destroyed state, has restores left and lies in one
// of three container kinds. A refusal returns false before anything is changed, so an earlier
// target stays.
bool ItemFixingDialog_cl::OnMoveItemIcon(VUserInterfaceItem* source, int index) {
    namespace W = ItemFixingWindow;
    (void)index;
    if (!source || !source->HasItemData()) return false;
    const STItemInfo& item = source->GetItemData();
    if (item.flagA != STItemInfo::kDestroyedState) return false;
    // flagE counts the restores already made: with a limit of 3, an item at 2 is accepted and one
    // at 3 is refused.
    if (item.flagE >= static_cast<std::uint8_t>(W::RestoreLimit(*source))) return false;
    const int container = source->GetContainerKind();
    if (container != 2 && container != 4 && container != 13) return false;
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (!inventory) return false;
    m_Target.Place(*source, *inventory);
    const std::wstring name = ItemServiceText::NameText(m_Target.Slot());
    InvokeRoot("SetFixingTargetItemName",
               {name, ItemServiceText::CountText(item.flagE, W::RestoreLimit(*source))});
    InvokeRoot("SetFixingStatus", {GetUITextW(W::kTargetStatusText), true});
    InvokeRoot("SetResultItemInfo", {ItemServiceText::IconPath(m_Target.Slot()),
                                     static_cast<double>(ItemServiceText::Grade(m_Target.Slot()) + 1), name});
    return true;
}

ScaleformListenerResult_t* ItemFixingDialog_cl::OnClickFixingEvent(VOnExternalInterfaceCall*) {
    if (m_Target.IsEmpty()) return nullptr;
    const VUserInterfaceItem& target = m_Target.Slot();
    // Restores left for the question: a limit of 3 with 1 already made shows 2.
    const int left = ItemFixingWindow::RestoreLimit(target) - (target.GetItemData()).flagE;
    const std::wstring name = ItemServiceText::NameText(target);
    const std::wstring leftText = std::to_wstring(left);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(ItemFixingWindow::kConfirmBox, ItemFixingWindow::kConfirmBox,
                            [this](int button) { OnConfirmAnswer(button); }, name.c_str(), leftText.c_str());
    return nullptr;
}

void ItemFixingDialog_cl::OnConfirmAnswer(int button) {
    if (button != 0) return;
    const std::uint32_t target = m_Target.PackedPlace();
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (!inventory) return;
    // Searched again when the answer comes, since the material may have moved or gone while the
    // box was open. If it is gone, the window is toggled and nothing is sent.
    VUserInterfaceItem* material = inventory->FindSlotByItemID(m_Material.itemId);
    if (!material) {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
        return;
    }
    const std::uint32_t place = ItemServiceTarget::PackPlace(material->GetContainerKind(), material->GetOwnerIndex());
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_RESTORE(target, place);
}

void ItemFixingDialog_cl::OnRestoreResult(std::uint64_t serial, std::uint8_t restoreCount) {
    InGamePanel_cl* panel = GetInGamePanel();
    // Held until the movie reports the end of the effect, or until the window unloads.
    if (panel) panel->SetCursorModeLock(true);
    CUISoundManager::PlayActSound("Restore", 4);
    InvokeRoot("onFixingEffectStart");
    m_u64PendingSerial = serial;
    m_byPendingCount = restoreCount;
    // The answer is the server's state now: the slot takes it at once, not
    // only when (and if) the movie reports the effect's end.
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (VUserInterfaceItem* slot = inventory ? inventory->FindSlotByServerID(static_cast<std::int64_t>(serial)) : nullptr) {
        const int bag = slot->GetContainerKind();
        const int position = slot->GetOwnerIndex();
        // The inventory's record and the shown slot hold separate copies. The record is changed
        // first and then copied to the slot, so the two agree before the refresh.
        if (STItemInfo* record = inventory->FindSlot(bag, position)) {
            record->flagA = 0;
            // Taken over as the server gave it, not counted up here, so a repeated answer does no
            // harm to the count.
            record->flagE = restoreCount;
            slot->GetItemData() = *record;
        }
        inventory->RefreshSlot(bag, position);
    }
}

ScaleformListenerResult_t* ItemFixingDialog_cl::OnFixingEffectEnd(VOnExternalInterfaceCall*) {
    // Unlocked before the inventory check, so that the early return cannot leave the cursor
    // locked.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorModeLock(false);
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (!inventory) return nullptr;
    m_u64PendingSerial = 0;
    m_byPendingCount = 0;
    ClearTarget();
    // Runs after the target is emptied; the search by item id finds what is left of the material,
    // or passes null when none is.
    SetMaterial(inventory->FindSlotByItemID(m_Material.itemId));
    return nullptr;
}

// Does nothing without a target or an inventory. Otherwise it releases the target and empties the
// status, name and result that OnMoveItemIcon had sent to the movie.
void ItemFixingDialog_cl::ClearTarget() {
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (m_Target.IsEmpty() || !inventory) return;
    m_Target.Release(inventory);
    inventory->RequestSlotRefresh(false);
    m_Target.ForgetPlace();
    InvokeRoot("SetFixingStatus", {std::wstring(), false});
    InvokeRoot("SetFixingTargetItemName", {GetUITextW(ItemFixingWindow::kNoTargetText), std::wstring()});
    InvokeRoot("SetResultItemInfo", {std::wstring(), 0.0, std::wstring()});
}

// A right click takes the target out, and counts as handled even when there was none.
bool ItemFixingDialog_cl::OnRClickIcon(int index) {
    (void)index;
    ClearTarget();
    return true;
}

void ItemFixingDialog_cl::Close() {
    InGameWindow_cl::Close();
    CloseItemService(m_Target, m_Material);
}

// Shows the target's tooltip; the material's slot reports through OnOverFixingItemSlot instead.
bool ItemFixingDialog_cl::OnOverSlot(int index) {
    (void)index;
    return m_Target.ShowTooltip(*this);
}

bool ItemFixingDialog_cl::OnOutSlot(int index) {
    (void)index;
    return ItemServiceTarget::HideTooltip(*this);
}

ScaleformListenerResult_t* ItemFixingDialog_cl::OnOverFixingItemSlot(VOnExternalInterfaceCall*) {
    m_Material.ShowTooltip(*this);
    return nullptr;
}
