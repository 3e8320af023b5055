#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"

#include "UI/UICallback.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(UpgradeResultUI_cl);

std::span<const UICallbackEntry> UpgradeResultUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadUpgraderesult")};
    return kTable;
}

void UpgradeResultUI_cl::ShowResult(int kind, std::uint32_t itemId, int first, int second) {
    m_Shown.push_back({kind, {itemId}});
    InvokeRoot("ShowResult", {static_cast<double>(kind), static_cast<double>(itemId), static_cast<double>(first),
                              static_cast<double>(second)});
}

void UpgradeResultUI_cl::ShowResultList(int kind, const std::vector<std::uint32_t>& itemIds) {
    m_Shown.push_back({kind, itemIds});
    InvokeRoot("ShowResultList", {static_cast<double>(kind), static_cast<double>(itemIds.size())});
}
