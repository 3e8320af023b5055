#include "UI/Dialog/Items/InventoryDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(InventoryDialog_cl);

std::span<const UICallbackEntry> InventoryDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadInven"),
    };
    return kTable;
}
