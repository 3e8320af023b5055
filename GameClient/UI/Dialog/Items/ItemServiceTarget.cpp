/*
 * Holds the steps shared by windows that apply a material to one inventory item. Place copies the
 * item into the window's slot and disables the original, Release reverses that by serial, and
 * CloseItemService resets target, material and cursor state together. The inventory's disabled
 * marks and the held copy must change as a pair, followed by a slot refresh. Release requests no
 * refresh, so its callers do.
 */
#include "UI/Dialog/Items/ItemServiceTarget.h"

#include <cstdio>

#include "Engine/TextConvert.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindows.h"

namespace ItemServiceText {

// Upgrade 7 on "Sword" gives "Sword + 7"; 0 gives "Sword". The format uses %ls because it means a
// wide string whatever meaning the platform gives plain %s.
std::wstring NameText(const VUserInterfaceItem& item) {
    if (!item.GetScriptRow()) return std::wstring();
    const std::wstring& name = item.GetScriptRow()->markedText;
    const int level = item.GetItemData().upgrade;
    wchar_t buffer[128] = {};
    if (level > 0)
        std::swprintf(buffer, 128, L"%ls + %d", name.c_str(), level);
    else
        std::swprintf(buffer, 128, L"%ls", name.c_str());
    return buffer;
}

std::wstring CountText(int count, int limit) {
    wchar_t buffer[16] = {};
    std::swprintf(buffer, 16, L"%d/%d", count, limit);
    return buffer;
}

std::wstring IconPath(const VUserInterfaceItem& item) {
    return item.GetScriptRow() ? item.GetScriptRow()->iconName + L".png" : std::wstring();
}

int Grade(const VUserInterfaceItem& item) { return item.GetItemRow() ? item.GetItemRow()->grade : 0; }

std::wstring GradeMaskPath(const VUserInterfaceItem& item) { return UIManager::GetSlotMaskIconPathW(Grade(item)); }

}  // namespace ItemServiceText

// The container takes the low 8 bits and the position the high 16, with bits 8 to 15 left zero:
// container 13, position 40 gives 0x0028000D. Larger values are cut by the masks.
std::uint32_t ItemServiceTarget::PackPlace(int container, int position) {
    return static_cast<std::uint32_t>(container & 0xFF) | (static_cast<std::uint32_t>(position & 0xFFFF) << 16);
}

std::uint32_t ItemServiceTarget::PackedPlace() const { return PackPlace(m_iContainer, m_iPosition); }

void ItemServiceTarget::Place(const VUserInterfaceItem& source, InventoryDialog_cl& inventory) {
    const STItemInfo record = source.GetItemData();
    const int position = source.GetOwnerIndex();
    const int container = source.GetContainerKind();
    // Releasing comes before disabling: when the item already held is placed again, the reverse
    // order would end with its inventory slot enabled.
    Release(&inventory);
    if (VUserInterfaceItem* slot = inventory.FindSlotByServerID(record.serial)) slot->SetDisabled(true);
    inventory.RequestSlotRefresh(false);
    m_Slot.CopyFrom(source);
    // Init gives the copy this window's owner index and the default container, so the item's real
    // place survives only in m_iPosition and m_iContainer, which PackedPlace reads.
    m_Slot.Init(m_iOwner, 0, 0, record, VUserInterfaceItem::kDefaultContainer, true);
    m_Slot.Show(true, 0, 0);
    m_iPosition = position;
    m_iContainer = container;
}

// The serial has to be read before Clear wipes the record. The remembered place stays until
// ForgetPlace or the next Place.
void ItemServiceTarget::Release(InventoryDialog_cl* inventory) {
    if (IsEmpty()) return;
    if (inventory)
        if (VUserInterfaceItem* slot = inventory->FindSlotByServerID(m_Slot.GetItemData().serial))
            slot->SetDisabled(false);
    m_Slot.Show(false, 0, 0);
    m_Slot.Clear();
}

bool ItemServiceMaterial::Set(const VUserInterfaceItem* record, int windowIndex, const char* movieFunction,
                              const QuillmarchUIBase_cl& window) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!record || !record->GetItemRow() || !record->GetScriptRow()) {
        if (panel) panel->Toggle(windowIndex, nullptr);
        return false;
    }
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    // The count is shown against the one piece a use needs: three owned reads "3/1". Without an
    // inventory window it is 0.
    const int owned = inventory ? inventory->GetItemCount(record->GetItemId()) : 0;
    window.InvokeRoot(movieFunction,
                      {ItemServiceText::IconPath(*record), ItemServiceText::GradeMaskPath(*record),
                       record->GetScriptRow()->markedText, ItemServiceText::CountText(owned, 1)});
    // Written only on success. Keeping the id instead of the record's pointer means nothing here
    // depends on that slot staying in place.
    itemId = record->GetItemId();
    return true;
}

// Each window is checked on its own, so a missing one does not stop the other's redraw.
void RefreshItemServiceStores() {
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) inventory->RequestSlotRefresh(false);
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* bank = panel ? panel->GetDialogAs<BankDialog_cl>(BankDialog_cl::kWindowIndex) : nullptr)
        bank->RequestSlotRefresh(false);
}

// A missing panel counts as not dragging. The old tooltip is removed before the new one is shown,
// and the shown flag is set only if the window has a tooltip.
bool ItemServiceTarget::ShowTooltip(QuillmarchDialogBase_cl& window) const {
    InGamePanel_cl* panel = GetInGamePanel();
    if ((panel && panel->IsDragging(false)) || IsEmpty()) return false;
    window.SetState(window.GetState() | eDialogState_SlotHover);
    window.RemoveShownTooltip();
    if (ToolTip_cl* tooltip = window.GetToolTip()) {
        const VUserInterfaceItem copy = m_Slot;
        tooltip->ShowItemTooltip(copy, nullptr, nullptr, nullptr);
        window.SetState(window.GetState() | eDialogState_ToolTipShown);
    }
    return true;
}

bool ItemServiceTarget::HideTooltip(QuillmarchDialogBase_cl& window) {
    // Clears just the hover bit and keeps the other state flags.
    window.SetState(window.GetState() & ~static_cast<unsigned>(eDialogState_SlotHover));
    window.RemoveShownTooltip();
    return true;
}

// Works from the table row, so it needs no inventory slot.
void ItemServiceMaterial::ShowTooltip(QuillmarchDialogBase_cl& window) const {
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    if (!row) return;
    window.SetState(window.GetState() | eDialogState_SlotHover);
    window.RemoveShownTooltip();
    window.ShowItemToolTip(*row);
}

void CloseItemService(ItemServiceTarget& target, ItemServiceMaterial& material) {
    InGamePanel_cl* panel = GetInGamePanel();
    // Done before the inventory check, so the lock is released even when that window is missing.
    if (panel) panel->SetCursorModeLock(false);
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (!inventory) return;
    target.ForgetPlace();
    material.itemId = 0;
    // Release finds the slot by serial, so forgetting the place first does no harm; the redraw
    // must follow it to show the enabled slot.
    target.Release(inventory);
    if (panel) panel->SetItemActionMode(0);
    RefreshItemServiceStores();
}
