/*
 * Runs the unsealing of one item, from the dropped icon to the server's answer. Open shows the
 * scroll and sets the item-select mode, OnMoveItemIcon checks an item and places it in m_Target,
 * and the button leads through a message box to OnConfirmAnswer, which sends the packed places of
 * item and scroll. OnUnsealResult then updates the inventory record and locks the cursor mode
 * until OnShowSealingEffectEnd. The scroll is kept by item id alone, so each step that needs its
 * slot searches the inventory again.
 */
#include "UI/Dialog/Items/ItemSealingDialog_cl.h"

#include <string>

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

QM_REGISTER_INGAME_UI(ItemSealingDialog_cl);

namespace ItemSealingWindow {

constexpr std::uint32_t kNoTargetText = 953;
constexpr std::uint32_t kTargetInfoText = 18027;
constexpr std::uint32_t kNoLimitCountText = 18700;
constexpr int kLimitBox = 18030;
constexpr int kNoLimitBox = 18087;
constexpr int kWrongBagBox = 18074;
constexpr int kWornBox = 18075;
constexpr std::uint32_t kTexts[4] = {18026, 18028, 18033, 18034};

// Without an item row the limit is 0, which OnMoveItemIcon refuses for every count.
int UnsealLimit(const VUserInterfaceItem& item) {
    return item.GetItemRow() ? item.GetItemRow()->upgradeLimit : 0;
}

// An item with flagF 2 and limit 5 reads "2/5"; a limit of 255 shows a fixed text instead of a
// count.
std::wstring UnsealCountText(const VUserInterfaceItem& item) {
    const int limit = UnsealLimit(item);
    if (limit == ItemSealingDialog_cl::kNoLimit) return GetUITextW(kNoLimitCountText);
    return std::to_wstring((item.GetItemData()).flagF) + L"/" + std::to_wstring(limit);
}

void ShowBox(int id, MessageBoxCallback callback, const wchar_t* a = nullptr, const wchar_t* b = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(callback), a, b);
}

}  // namespace ItemSealingWindow

std::span<const UICallbackEntry> ItemSealingDialog_cl::CallbackTable() {
    using D = ItemSealingDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadItemSceling"),
        UICallback<&D::OnShowSealingEffectEnd>("onShowSealingEffectEnd", "*"),
        UICallback<&D::OnClickSealingButton>("onClickSealingPopupItemSealingBtn", "*"),
        UICallback<&D::OnOverSealingItemSlot>("onOverSealingItemSlot", "*"),
        UICallback<&D::OnToolTipOut>("onOutSealingItemSlot", "*"),
    };
    return kTable;
}

void ItemSealingDialog_cl::Create() { InGameWindow_cl::Create(); }

// With a null inventory, Release empties only the window's own slot and leaves the inventory's
// disabled mark alone.
void ItemSealingDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    m_Target.Release(nullptr);
}

// An unloaded movie can no longer report the end of its effect, so the cursor-mode lock taken in
// OnUnsealResult is released here.
void ItemSealingDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorModeLock(false);
}

void ItemSealingDialog_cl::Open(void* openData) {
    namespace W = ItemSealingWindow;
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // The tooltip and the four fixed texts are set once; the flag keeps later openings from
    // repeating this.
    if (!(GetState() & eDialogState_Initialized)) {
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        InvokeRoot("SetText", {GetUITextW(W::kTexts[0]), GetUITextW(W::kTexts[1]), GetUITextW(W::kTexts[2]),
                               GetUITextW(W::kTexts[3])});
        SetState(GetState() | eDialogState_Initialized);
    }
    // openData must be null or point to a VUserInterfaceItem, as the cast cannot check it. With
    // null, the id left by SetOpeningMaterial finds the scroll in the inventory.
    const VUserInterfaceItem* material = static_cast<const VUserInterfaceItem*>(openData);
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(); !material && inventory && m_Material.itemId != 0)
        material = inventory->FindSlotByItemID(m_Material.itemId);
    // On failure SetMaterial has already toggled the window, so the item-select mode must not be
    // set.
    if (!SetMaterial(material)) return;
    // Close leaves the movie's texts as they are, so the previous target is blanked here and the
    // button stays off until an item is accepted.
    InvokeRoot("SetTargetItemInfo", {std::wstring(), 0.0, GetUITextW(W::kNoTargetText), std::wstring()});
    InvokeRoot("SetInfoText", {std::wstring()});
    InvokeRoot("SetSealButtonEnable", {false});
    if (panel) panel->SetItemActionMode(kItemSelectMode);
    RefreshItemServiceStores();
}

bool ItemSealingDialog_cl::SetMaterial(const VUserInterfaceItem* record) {
    return m_Material.Set(record, kWindowIndex, "SetSealingItemInfo", *this);
}

// Takes an item only if it passes every check, in this order; just the last two refusals, for the
// wrong bag and for wear, tell the player why. Nothing of the old target changes until Place, so a
// refused item leaves it in position.
bool ItemSealingDialog_cl::OnMoveItemIcon(VUserInterfaceItem* source, int index) {
    namespace W = ItemSealingWindow;
    (void)index;
    if (!source || !source->HasItemData()) return false;
    const STItemInfo& item = source->GetItemData();
    const int limit = W::UnsealLimit(*source);
    if (item.flagA == STItemInfo::kDestroyedState || item.state != 1) return false;
    // With limit 3, a count of 2 passes and 3 is refused. A missing item row gives limit 0 and
    // always stops here, which is why the lines below can use GetItemRow() without a null check.
    if (limit != kNoLimit && item.flagF >= static_cast<std::uint8_t>(limit)) return false;
    if (source->GetItemRow()->tradeKind == 2) return false;
    const int container = source->GetContainerKind();
    // These are the three types that ItemStoreRouting assigns to the inventory; items in the bank
    // or worn as equipment are turned away.
    if (container != 2 && container != 4 && container != 13) {
        W::ShowBox(W::kWrongBagBox, nullptr);
        return false;
    }
    if (item.durability < source->GetItemRow()->maxDurability) {
        W::ShowBox(W::kWornBox, nullptr);
        return false;
    }
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (!inventory) return false;
    m_Target.Place(*source, *inventory);
    // The grade is sent one higher because 0 stands for the empty target: a grade 0 item sends 1.
    InvokeRoot("SetTargetItemInfo", {ItemServiceText::IconPath(m_Target.Slot()),
                                     static_cast<double>(ItemServiceText::Grade(m_Target.Slot()) + 1),
                                     ItemServiceText::NameText(m_Target.Slot()), W::UnsealCountText(m_Target.Slot())});
    InvokeRoot("SetInfoText", {GetUITextW(W::kTargetInfoText)});
    InvokeRoot("SetSealButtonEnable", {true});
    return true;
}

ScaleformListenerResult_t* ItemSealingDialog_cl::OnClickSealingButton(VOnExternalInterfaceCall*) {
    namespace W = ItemSealingWindow;
    if (m_Target.IsEmpty()) return nullptr;
    const VUserInterfaceItem& target = m_Target.Slot();
    const std::wstring name = ItemServiceText::NameText(target);
    const int limit = W::UnsealLimit(target);
    // The callback keeps a plain pointer to this dialog, so the dialog has to exist until the box
    // is answered.
    auto answer = [this](int button) { OnConfirmAnswer(button); };
    if (limit == kNoLimit) {
        W::ShowBox(W::kNoLimitBox, answer, name.c_str());
        return nullptr;
    }
    // The limited box also names the unseals left: limit 5 with flagF 2 gives "3".
    const std::wstring left = std::to_wstring(limit - (target.GetItemData()).flagF);
    W::ShowBox(W::kLimitBox, answer, name.c_str(), left.c_str());
    return nullptr;
}

void ItemSealingDialog_cl::OnConfirmAnswer(int button) {
    if (button != 0) return;
    // The place remembered by Place is sent, since the copy in m_Target carries the window's own
    // container, not the inventory's.
    const std::uint32_t target = m_Target.PackedPlace();
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (!inventory) return;
    // The scroll may have moved or been used up while the box was open, so its current slot is
    // looked up; if none is left, the window is toggled and nothing is sent.
    VUserInterfaceItem* scroll = inventory->FindSlotByItemID(m_Material.itemId);
    if (!scroll) {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
        return;
    }
    // The builder writes the scroll's place first.
    const std::uint32_t place = ItemServiceTarget::PackPlace(scroll->GetContainerKind(), scroll->GetOwnerIndex());
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_UNSEAL(target, place);
}

void ItemSealingDialog_cl::OnUnsealResult(std::uint64_t serial, std::uint8_t unsealCount) {
    // The lock is taken only if the movie accepted the call; otherwise no effect end would follow
    // to release it.
    if (InvokeRoot("ShowSealingEffect"))
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorModeLock(true);
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (!inventory) return;
    VUserInterfaceItem* slot = inventory->FindSlotByServerID(static_cast<std::int64_t>(serial));
    if (!slot) return;
    // The store's record is changed first and then copied to the slot, so both agree. With state 0
    // the item no longer passes OnMoveItemIcon. The copy in m_Target keeps its old values until
    // the effect ends.
    if (STItemInfo* record = inventory->FindSlot(slot->GetContainerKind(), slot->GetOwnerIndex())) {
        record->flagA = 0;
        record->state = 0;
        record->flagF = unsealCount;
        slot->GetItemData() = *record;
    }
}

ScaleformListenerResult_t* ItemSealingDialog_cl::OnShowSealingEffectEnd(VOnExternalInterfaceCall*) {
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) {
        // The target is released before the next scroll is shown, because SetMaterial toggles the
        // window when no scroll with this id remains.
        ClearTarget();
        SetMaterial(inventory->FindSlotByItemID(m_Material.itemId));
    }
    // Released outside the inventory check, so a missing inventory window cannot leave the cursor
    // mode locked.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorModeLock(false);
    return nullptr;
}

// Does nothing without a target or an inventory. Release must come before ForgetPlace's movie
// updates only in that it needs the held serial to find the slot to enable.
void ItemSealingDialog_cl::ClearTarget() {
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (m_Target.IsEmpty() || !inventory) return;
    m_Target.Release(inventory);
    inventory->RequestSlotRefresh(false);
    m_Target.ForgetPlace();
    InvokeRoot("SetTargetItemInfo", {std::wstring(), 0.0, GetUITextW(ItemSealingWindow::kNoTargetText), std::wstring()});
    InvokeRoot("SetInfoText", {std::wstring()});
    InvokeRoot("SetSealButtonEnable", {false});
}

bool ItemSealingDialog_cl::OnRClickIcon(int index) {
    (void)index;
    ClearTarget();
    return true;
}

// The scroll's id is forgotten too, so the next opening needs a slot record or a call to
// SetOpeningMaterial.
void ItemSealingDialog_cl::Close() {
    InGameWindow_cl::Close();
    CloseItemService(m_Target, m_Material);
}

bool ItemSealingDialog_cl::OnOverSlot(int index) {
    (void)index;
    return m_Target.ShowTooltip(*this);
}

bool ItemSealingDialog_cl::OnOutSlot(int index) {
    (void)index;
    return ItemServiceTarget::HideTooltip(*this);
}

// Shows the scroll's tooltip; the target's own goes through OnOverSlot.
ScaleformListenerResult_t* ItemSealingDialog_cl::OnOverSealingItemSlot(VOnExternalInterfaceCall*) {
    m_Material.ShowTooltip(*this);
    return nullptr;
}
