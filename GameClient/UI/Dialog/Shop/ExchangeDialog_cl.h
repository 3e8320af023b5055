#pragma once
// The player market window (in-game window 64), least form: the money it
// shows ("SetMoney", one call per change, skipped while the movie is not
// bound).
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class VUserInterfaceItem;

class ExchangeDialog_cl : public InGameWindow_cl<ExchangeDialog_cl, 64> {
public:
    static constexpr const char* kClassName = "ExchangeDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetMoney(std::int64_t money);
    std::int64_t GetMoney() const { return m_i64Money; }

private:
    std::int64_t m_i64Money = 0;

    // ---- The window's mode and its booster display (mode 2: the own sales)
public:
    static constexpr int kBoosterMode = 2;
    void SetMode(int mode) { m_iMode = mode; }
    int GetMode() const { return m_iMode; }
    // "ClearBoosterList"(), then "AddBoosterList"(id) for each active booster
    // with effect type 14, 15 or 16.
    void RefreshBoosterDisplay();
    // "SetBoosterEffect"(values of types 14, 15 and 16).
    void RefreshBoosterValues();

private:
    int m_iMode = 0;

    // ===== item search block =====
public:
    // Shows the item's market search in the open window (counted; the
    // search itself belongs to the market window).
    void PreviewItem(std::uint32_t itemId);
    std::uint32_t GetPreviewedItem() const { return m_uPreviewedItem; }
    int GetPreviewCount() const { return m_iPreviews; }
    // The item the window searches for once it opens (0: none).
    void SetPendingSearchItem(std::uint32_t itemId) { m_uPendingSearchItem = itemId; }
    std::uint32_t GetPendingSearchItem() const { return m_uPendingSearchItem; }

private:
    std::uint32_t m_uPreviewedItem = 0;
    std::uint32_t m_uPendingSearchItem = 0;
    int m_iPreviews = 0;
    // ===== end of item search block =====
    // ===== registration and purchase block =====
public:
    // The tab shown ("SelectTab"(tab)); 2 is the registration tab.
    void SelectTab(int tab);
    int GetSelectedTab() const { return m_iSelectedTab; }
    // The item put up for registration: a set item is copied and its serial
    // kept; false clears it. Recorded in the script journal
    // ("ExchangeDialog_cl.SetRegisterItem <set> <serial>").
    void SetRegisterItem(bool set, const VUserInterfaceItem* slot);
    bool HasRegisterItem() const { return m_i64RegisterSerial != 0; }
    std::int64_t GetRegisterSerial() const { return m_i64RegisterSerial; }
    // The entry picked in the search list and the purchase box on it
    // ("ExchangeDialog_cl.SetPurchaseEntry <mode> <entry>").
    void SetSelectedEntryId(std::uint32_t id) { m_uSelectedEntryId = id; }
    std::uint32_t GetSelectedEntryId() const { return m_uSelectedEntryId; }
    void SetPurchaseEntry(int mode, std::uint32_t entryId);

private:
    int m_iSelectedTab = 0;
    std::int64_t m_i64RegisterSerial = 0;
    std::uint32_t m_uSelectedEntryId = 0;
    // ===== end of registration and purchase block =====
    // ---- The answers' refreshes (mode 1: the search results)
public:
    static constexpr int kSearchMode = 1;
    // "SetSearchPage"(page, page count).
    void SetSearchPage(std::uint32_t page, std::uint32_t pageCount);
    // "RefreshSearchResult"(), "RefreshMyList"(), "SetInterestList"().
    void RefreshSearchResult();
    void RefreshMyList();
    void SetInterestList();
    void SetInterestListShown(bool shown) { m_bInterestShown = shown; }
    bool IsInterestListShown() const { return m_bInterestShown; }
    // The two price-history requests waiting for their answer.
    void SetPriceHistoryRequested(int which, bool on) {
        if (which >= 0 && which < 2) m_bPriceRequested[which] = on;
    }
    bool IsPriceHistoryRequested(int which) const { return which >= 0 && which < 2 && m_bPriceRequested[which]; }
    // Clears both request flags; with a show flag, "SetPriceHistory"(A, C, B).
    void OnPriceHistory(std::uint32_t show, std::uint64_t a, std::uint64_t c, std::uint64_t b);
    int GetSearchRefreshCount() const { return m_iSearchRefreshes; }
    int GetMyListRefreshCount() const { return m_iMyListRefreshes; }
    int GetInterestRefreshCount() const { return m_iInterestRefreshes; }

private:
    bool m_bInterestShown = false;
    bool m_bPriceRequested[2] = {};
    int m_iSearchRefreshes = 0;
    int m_iMyListRefreshes = 0;
    int m_iInterestRefreshes = 0;
};
