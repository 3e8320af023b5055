#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"

#include "Network/Records/ItemEnhanceRecords.h"
#include "UI/UICallback.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(SoulStoneManagementDialog_cl);

std::span<const UICallbackEntry> SoulStoneManagementDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadSoulstone")};
    return kTable;
}

void SoulStoneManagementDialog_cl::Refresh(int flag, std::int64_t serial) {
    ++m_iRefreshes;
    InvokeRoot("Refresh", {static_cast<double>(flag), static_cast<double>(serial)});
}

void SoulStoneManagementDialog_cl::OnUpgradeResult(bool success, std::uint8_t value, std::int64_t serial) {
    if (!success) return;
    ++m_iUpgradesShown;
    InvokeRoot("OnUpgradeResult", {static_cast<double>(value), static_cast<double>(serial)});
}

void SoulStoneManagementDialog_cl::OnExtractResult(int flag, const STSocketExtractResult& result) {
    ++m_iExtractionsShown;
    InvokeRoot("OnExtractResult", {static_cast<double>(flag), static_cast<double>(result.value)});
}
