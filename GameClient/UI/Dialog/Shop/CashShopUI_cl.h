#pragma once
// The cash shop of the head-up display (in-game UI 122). What the quick menu
// needs of it so far: shown or not. The shop's movie shows and hides its
// content itself; the piece keeps the state it last set.
#include <span>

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
};
