/*
 * Finds the item record at a position given by store type and slot. ItemStoreRouting turns the
 * type into a store, and the window owning that store does the lookup. A missing panel, window or
 * route gives null, so callers must check the result.
 */
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace ItemStoreLookup {

// Type 13 goes to the inventory, type 11 to the cube window, and type 7 has no row and ends in
// null. The type is passed on because one window can hold several, such as 2, 4 and 13.
const STItemInfo* FindRecord(int type, int slot) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return nullptr;
    using ItemStoreRouting::Store;
    switch (ItemStoreRouting::StoreOf(type)) {
    case Store::Equipment: {
        auto* window = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
        return window ? window->FindEquipSlot(type, slot) : nullptr;
    }
    case Store::Inventory: {
        auto* window = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        return window ? window->FindSlot(type, slot) : nullptr;
    }
    case Store::Bank: {
        auto* window = panel->GetDialogAs<BankDialog_cl>(BankDialog_cl::kWindowIndex);
        return window ? window->FindSlot(type, slot) : nullptr;
    }
    case Store::Cube: {
        auto* window = panel->GetDialogAs<CubeInventoryDialog_cl>(CubeInventoryDialog_cl::kWindowIndex);
        return window ? window->FindSlot(type, slot) : nullptr;
    }
    case Store::League: {
        auto* window = panel->GetDialogAs<LeagueInventoryDialog_cl>(LeagueInventoryDialog_cl::kWindowIndex);
        return window ? window->FindSlot(type, slot) : nullptr;
    }
    // A new Store value needs its own case above, or its types end in null as well.
    case Store::None: break;
    }
    return nullptr;
}

}  // namespace ItemStoreLookup
