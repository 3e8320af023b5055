#include "UI/Dialog/Craft/BroachComposeDialog_cl.h"

#include <string>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UICallback.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(BroachComposeDialog_cl);

std::span<const UICallbackEntry> BroachComposeDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadBroochcompose")};
    return kTable;
}

void BroachComposeDialog_cl::Close() {
    m_bWaiting = false;
    InGameWindow_cl::Close();
}

void BroachComposeDialog_cl::OnComposeResult(std::uint32_t itemId) {
    if (itemId == 0) return;
    m_uComposed = itemId;
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr)
        inventory->RequestSlotRefresh(0);
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->f14) : nullptr;
    InvokeRoot("OnComposeResult", {script ? script->markedText : std::wstring()});
}
