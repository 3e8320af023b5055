#include "UI/Dialog/Items/ItemSealingDialog_cl.h"

#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UICallback.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(ItemSealingDialog_cl);

std::span<const UICallbackEntry> ItemSealingDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadSealing")};
    return kTable;
}

void ItemSealingDialog_cl::OnUnsealResult(std::int64_t serial, std::uint8_t result) {
    ++m_iRefreshes;
    InvokeRoot("RefreshSealing");
    InGamePanel_cl* panel = GetInGamePanel();
    InventoryDialog_cl* inventory =
        panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    if (STItemInfo* item = inventory ? inventory->FindSerialRecord(serial) : nullptr) item->state = result;
}
