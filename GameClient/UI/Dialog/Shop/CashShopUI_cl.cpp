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

void CashShopUI_cl::OnUpdateCash(std::int32_t cash) {
    m_iShownCash = cash;
    InvokeRoot("OnUpdateCash", {static_cast<double>(cash)});
}

void CashShopUI_cl::OnAppearanceUpdate(std::uint16_t appearanceId, std::int64_t value) {
    m_Catalog.UpdateAppearance(appearanceId, value);
    InvokeRoot("OnAppearanceUpdate", {static_cast<double>(appearanceId)});
}

void CashShopUI_cl::OnAppearanceLoad(std::span<const CashShopAppearance> list) {
    m_Catalog.LoadAppearances(list);
    InvokeRoot("OnAppearanceLoad", {list.size()});
}

void CashShopUI_cl::SetSelectFashionItem(const FashionChange& change) {
    m_SelectedFashion = change;
    InvokeRoot("SetSelectFashionItem",
               {change.hairStyle, change.hairColour, change.eyeTexture, change.skinColour, change.face});
}
