#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(CubeInventoryDialog_cl);

std::span<const UICallbackEntry> CubeInventoryDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCubeInven"),
    };
    return kTable;
}
