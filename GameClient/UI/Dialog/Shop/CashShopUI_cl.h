#pragma once
// The cash shop of the head-up display (in-game UI 122). What the quick menu
// needs of it so far: shown or not. The shop's movie shows and hides its
// content itself; the piece keeps the state it last set.
#include <cstdint>
#include <span>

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
};
