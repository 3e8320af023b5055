#include "UI/Dialog/Craft/UpgradeDialog_cl.h"

#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UICallback.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(UpgradeDialog_cl);

std::span<const UICallbackEntry> UpgradeDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadUpgrade")};
    return kTable;
}

void UpgradeDialog_cl::OnEvolutionResult(std::uint32_t result, std::uint64_t serial) {
    m_Results.emplace_back(result, serial);
    InvokeRoot("OnEvolutionResult", {static_cast<double>(result), static_cast<double>(serial)});
}

void UpgradeDialog_cl::OnUpgradeResult(int result, const STItemInfo& item) {
    m_UpgradeResults.emplace_back(result, item);
    InvokeRoot("OnUpgradeResult",
               {static_cast<double>(result), static_cast<double>(item.itemId), static_cast<double>(item.upgrade)});
}

void UpgradeDialog_cl::SelectPage(int page) {
    m_iPage = page;
    InvokeRoot("SelectPage", {static_cast<double>(page)});
}

void UpgradeDialog_cl::RefreshExchangeList() {
    ++m_iExchangeRefreshes;
    InvokeRoot("RefreshExchangeList");
}

void UpgradeDialog_cl::SelectExchangeEntry(std::uint32_t id) {
    m_uSelectedExchange = id;
    InvokeRoot("SelectExchangeEntry", {static_cast<double>(id)});
}

void UpgradeDialog_cl::OnTransferResult(const STItemInfo& item) {
    m_TransferResults.push_back(item);
    InGamePanel_cl* panel = GetInGamePanel();
    InventoryDialog_cl* inventory =
        panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    int type = 0;
    int slot = 0;
    if (inventory && inventory->FindSerial(item.serial, type, slot)) inventory->AddItem(type, slot, item, false);
    InvokeRoot("OnTransferResult", {static_cast<double>(item.itemId)});
}
