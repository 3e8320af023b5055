#include "UI/Dialog/Shop/CashShopUI_cl.h"

#include "UI/UIRegistry.h"
#include "GamePlugin/CDebugLog.h"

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

// ===== cash shop messages block =====

void CashShopUI_cl::_RedrawOpenPage() {
    if (!m_bShown) return;
    ++m_iPageRedraws;
    InvokeRoot("RefreshCurrentPage");
}

void CashShopUI_cl::OnCashLoad(const std::vector<STCashShopProduct>& list, bool last) {
    m_PendingProducts.insert(m_PendingProducts.end(), list.begin(), list.end());
    if (!last) return;
    m_Catalog.Build(m_PendingProducts);
    m_PendingProducts.clear();
}

void CashShopUI_cl::OnCashUpdate(const std::vector<STCashShopProduct>& list, bool last) {
    m_PendingProducts.insert(m_PendingProducts.end(), list.begin(), list.end());
    if (!last) return;
    m_Catalog.ApplyListed(m_PendingProducts);
    m_PendingProducts.clear();
}

void CashShopUI_cl::OnTabLoad(const std::vector<STCashShopTab>& tabs) {
    m_Catalog.ApplyTabs(tabs);
    _RedrawOpenPage();
}

void CashShopUI_cl::OnBuyCountLoad(const std::vector<STCashBuyCount>& counts) {
    if (!m_Catalog.IsBuilt()) return;
    m_Catalog.ApplyBuyCounts(counts);
    _RedrawOpenPage();
}

void CashShopUI_cl::OnBannerLoad(const std::vector<STCashShopBanner>& banners) { m_Catalog.SetBanners(banners); }

void CashShopUI_cl::OnBuyResult(const std::vector<std::uint32_t>& ids, bool gift) {
    m_LastBoughtIds = ids;
    m_bLastBuyGift = gift;
    InvokeRoot("OnBuyResult", {static_cast<double>(ids.size()), gift});
}

void CashShopUI_cl::OnCashBuy(const std::vector<STSerialValue>& appearances) {
    for (const STSerialValue& appearance : appearances) m_Catalog.UpdateAppearance(appearance.value, appearance.serial);
}

void CashShopUI_cl::_StorePreset(const STCashShopSet& set) {
    if (set.setIndex == 0) {
        CDebugLog::ShowLog(1, "CashShopUI_cl::OnSetPresetSave>> set slot 0 is no slot");
        return;
    }
    m_SetPresets[set.setIndex - 1] = set;
}

void CashShopUI_cl::OnSetPresetLoad(const std::vector<STCashShopSet>& sets) {
    m_SetPresets.clear();
    for (const STCashShopSet& set : sets) _StorePreset(set);
}

void CashShopUI_cl::OnSetPresetSave(const STCashShopSet& set) { _StorePreset(set); }

void CashShopUI_cl::OnSetPresetDelete(int index) { m_SetPresets.erase(index); }
