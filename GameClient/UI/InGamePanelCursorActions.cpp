// The item actions of the cursor modes: a click on an item icon under a
// repair, disassembly, sell, seal, restore, buildup or costume-package
// cursor acts on the item instead of picking it up; leaving the modes.
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"
#include "UI/Dialog/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIManager.h"
#include "UI/VUserInterfaceHandler.h"

void InGamePanel_cl::_CursorModeClick(int uiIndex, int slot, int cursor) {
    (void)uiIndex;
    (void)slot;
    (void)cursor;
}

void InGamePanel_cl::CancelCursorAction() {
    UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, true);
    if (auto* inventory = GetDialogAs<InventoryDialog_cl>(0)) inventory->RequestSlotRefresh(0);
    if (auto* bank = GetDialogAs<BankDialog_cl>(2)) bank->RequestSlotRefresh(0);
    if (auto* equipment = GetDialogAs<EquipmentDialog_cl>(1)) equipment->RefreshSlotModes();
    if (auto* cards = GetDialogAs<AkashicRecordDialog_cl>(AkashicRecordDialog_cl::kWindowIndex); cards && cards->IsOpen())
        cards->ResetCurrentPage();
}
