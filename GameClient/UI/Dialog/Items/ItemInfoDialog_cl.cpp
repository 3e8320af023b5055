/*
 * Fills the popup's movie and gives the shown item's inventory slot back when the popup is done
 * with it. The serial in m_i64ShownSerial ties the steps together: SetItem stores it,
 * ProcessToggleReservation rebuilds the texts from it, and ReleaseItem enables the slot and zeroes
 * it. SetItem does not disable the slot itself; its caller does that through
 * ItemInfoPopup::SetSlotDisabled.
 */
#include "UI/Dialog/Items/ItemInfoDialog_cl.h"

#include <string>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM_INFORMATION.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/InGame/InGameWindows.h"

QM_REGISTER_INGAME_UI(ItemInfoDialog_cl);

std::span<const UICallbackEntry> ItemInfoDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadInformationItem"),
    };
    return kTable;
}

namespace ItemInfoPopup {

// The redraw is requested even when no slot has the serial; without an inventory window nothing
// happens.
void SetSlotDisabled(std::int64_t serial, bool disabled) {
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (!inventory) return;
    if (VUserInterfaceItem* slot = inventory->FindSlotByServerID(serial)) slot->SetDisabled(disabled);
    inventory->RequestSlotRefresh(false);
}

}  // namespace ItemInfoPopup

void ItemInfoDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName("ItemInfoDialog");
}

// Whole steps of the base size: a screen narrower than 1440 (lower than
// 900) places the popup at 0.
int ItemInfoDialog_cl::PlaceX(int screenWidth) { return screenWidth / kBaseWidth * kBaseX; }

// The division comes first: a height of 1080 gives 1 * 50 = 50, and 1800 gives 2 * 50 = 100.
int ItemInfoDialog_cl::PlaceY(int screenHeight) { return screenHeight / kBaseHeight * kBaseY; }

void ItemInfoDialog_cl::SetItem(std::int64_t serial, const wchar_t* name, const wchar_t* picture, const wchar_t* text) {
    if (!name || !picture || !text) return;
    if (m_i64ShownSerial != serial) ReleaseItem();  // the same item keeps the lock its caller set
    // Stored before the movie is checked, so an item set too early for the movie can still be
    // shown by ProcessToggleReservation.
    m_i64ShownSerial = serial;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (root && root->IsDisplayObject()) InvokeRoot("SetInformationItem", {name, picture, text});
}

// Serial 0 means nothing is shown, which makes a second call harmless to a slot disabled since by
// someone else.
void ItemInfoDialog_cl::ReleaseItem() {
    if (m_i64ShownSerial == 0) return;
    ItemInfoPopup::SetSlotDisabled(m_i64ShownSerial, false);
    m_i64ShownSerial = 0;
}

void ItemInfoDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    SetPosition(PlaceX(UIConfig::GetScreenWidth()), PlaceY(UIConfig::GetScreenHeight()));
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        if (InGamePanel_cl* panel = GetInGamePanel())
            SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    }
}

void ItemInfoDialog_cl::Close() {
    InGameWindow_cl::Close();
    ReleaseItem();
}

// Passing the stored serial back to SetItem takes its same-item path, so the slot stays disabled.
// An item no longer in the inventory leaves the movie as it was.
void ItemInfoDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    VUserInterfaceItem* slot = inventory && m_i64ShownSerial != 0 ? inventory->FindSlotByServerID(m_i64ShownSerial) : nullptr;
    if (!slot) return;
    // A missing table row gives empty strings, not null, because SetItem ignores a call with a
    // null text.
    const TB_ITEM_INFORMATION* row = CTableManager::FindItemInformation(slot->GetItemRow() ? slot->GetItemId() : 0u);
    const std::wstring picture = row ? row->pictureName + L".png" : std::wstring();
    const std::wstring text = row ? GetUITextW(row->textId) : std::wstring();
    const std::wstring name = slot->GetScriptRow() ? slot->GetScriptRow()->markedText : std::wstring();
    SetItem(m_i64ShownSerial, name.c_str(), picture.c_str(), text.c_str());
}
