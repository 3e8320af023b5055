#include "UI/Dialog/Shop/CashShopUI_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(CashShopUI_cl);

std::span<const UICallbackEntry> CashShopUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCashShop"),
    };
    return kTable;
}

void CashShopUI_cl::SetVisible(bool show) {
    if (show == m_bShown) return;
    m_bShown = show;
    if (show) ++m_iShowCount;
}

// ===== item stores block =====
void CashShopUI_cl::RefreshPreviewEquipment() {
    ++m_iPreviewRefreshes;
    InvokeRoot("RefreshPreviewEquipment");
}

void CashShopUI_cl::OnItemMove() {
    ++m_iItemMoves;
    InvokeRoot("OnItemMove");
}
