#pragma once
// The cash shop of the head-up display (in-game UI 122). What the quick menu
// needs of it so far: shown or not. The shop's movie shows and hides its
// content itself; the piece keeps the state it last set.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "UI/Dialog/Shop/CCashShopCatalog.h"
#include "UI/InGameWindow_cl.h"

class CashShopUI_cl : public InGameWindow_cl<CashShopUI_cl, 122, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "CashShopUI_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetVisible(bool show) override;
    bool IsVisible() override { return m_bShown; }
    int GetShowCount() const { return m_iShowCount; }

private:
    bool m_bShown = false;
    int m_iShowCount = 0;

    // ===== item stores block =====
public:
    // Equipment changed: the preview character wears it again
    // ("RefreshPreviewEquipment"); an item moved from or to equipment
    // ("OnItemMove"). Both counted.
    void RefreshPreviewEquipment();
    void OnItemMove();
    int GetPreviewRefreshCount() const { return m_iPreviewRefreshes; }
    int GetItemMoveCount() const { return m_iItemMoves; }

private:
    int m_iPreviewRefreshes = 0;
    int m_iItemMoves = 0;
    // ===== end of item stores block =====

    // ===== balances block =====
public:
    // The cash balance changed: the shop shows it ("OnUpdateCash").
    void OnUpdateCash(std::int32_t cash);
    std::int32_t GetShownCash() const { return m_iShownCash; }

private:
    std::int32_t m_iShownCash = 0;
    // ===== end of balances block =====
    // ===== appearances block =====
public:
    // An owned appearance changed: the catalogue takes it and the window
    // redraws it ("OnAppearanceUpdate" with the appearance id).
    void OnAppearanceUpdate(std::uint16_t appearanceId, std::int64_t value);
    const CCashShopCatalog& GetCatalog() const { return m_Catalog; }
    // The owned appearances become the loaded list; the window redraws
    // ("OnAppearanceLoad" with the list's size).
    void OnAppearanceLoad(std::span<const CashShopAppearance> list);
    // The local player's appearance changed: the window selects what it put
    // on ("SetSelectFashionItem" with the five values).
    void SetSelectFashionItem(const FashionChange& change);
    const FashionChange& GetSelectedFashion() const { return m_SelectedFashion; }

private:
    CCashShopCatalog m_Catalog;
    FashionChange m_SelectedFashion;
    // ===== end of appearances block =====

    // ===== cash shop messages block =====
public:
    // Products arrive in parts: each part waits in the pending list; the last
    // builds the catalogue from the table and applies them.
    void OnCashLoad(const std::vector<STCashShopProduct>& list, bool last);
    // Updates wait the same way; the last applies only their listed flags.
    void OnCashUpdate(const std::vector<STCashShopProduct>& list, bool last);
    void OnTabLoad(const std::vector<STCashShopTab>& tabs);
    // Ignored until the catalogue is built.
    void OnBuyCountLoad(const std::vector<STCashBuyCount>& counts);
    void OnBannerLoad(const std::vector<STCashShopBanner>& banners);
    // A purchase or gift went through ("OnBuyResult"(count, gift)).
    void OnBuyResult(const std::vector<std::uint32_t>& ids, bool gift);
    // The bought appearances are owned now.
    void OnCashBuy(const std::vector<STSerialValue>& appearances);
    // Saved try-on sets by index (the wire's slot less 1; slot 0 is none).
    void OnSetPresetLoad(const std::vector<STCashShopSet>& sets);
    void OnSetPresetSave(const STCashShopSet& set);
    void OnSetPresetDelete(int index);
    const std::map<int, STCashShopSet>& GetSetPresets() const { return m_SetPresets; }
    std::size_t GetPendingProductCount() const { return m_PendingProducts.size(); }
    const std::vector<std::uint32_t>& GetLastBoughtIds() const { return m_LastBoughtIds; }
    bool WasLastBuyAGift() const { return m_bLastBuyGift; }
    int GetPageRedrawCount() const { return m_iPageRedraws; }

private:
    void _StorePreset(const STCashShopSet& set);
    void _RedrawOpenPage();

    std::vector<STCashShopProduct> m_PendingProducts;
    std::map<int, STCashShopSet> m_SetPresets;
    std::vector<std::uint32_t> m_LastBoughtIds;
    bool m_bLastBuyGift = false;
    int m_iPageRedraws = 0;
    // ===== end of cash shop messages block =====
};
