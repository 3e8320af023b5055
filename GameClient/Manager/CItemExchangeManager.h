#pragma once
// Market data: the tree of item categories the market window searches by,
// the last search result, the price history of one item, the own list of
// items of interest and the own registrations (items put up for sale). The
// market records are copied whole from the messages.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Network/Records/ExchangeRecords.h"

struct TB_ITEM_CLASSIFY;

class CItemExchangeManager {
public:
    struct KindEntry {
        std::int32_t kind = -1;
        std::wstring name;
    };
    struct CategoryEntry {
        std::int32_t type = -1;
        std::wstring name;
        std::map<std::int32_t, std::unique_ptr<KindEntry>> kinds;
    };
    // A registration counts against the registration limit in this state.
    static constexpr std::uint8_t kActiveRegistrationState = 2;

    static CItemExchangeManager& GetInstance();

    // Start-up, after the tables are loaded: builds the category tree.
    void Init() { BuildCategories(); }
    // Shutdown: frees the tree and empties every list.
    void Release();

    // ---- Category tree
    void BuildCategories();
    static bool IsListedCategory(int type, int kind);
    void AddCategory(int type, int kind, const TB_ITEM_CLASSIFY* row);
    const std::map<std::int32_t, std::unique_ptr<CategoryEntry>>& GetCategories() const { return m_Categories; }
    const CategoryEntry* FindCategory(int type) const;
    const KindEntry* FindKind(int type, int kind) const;

    // ---- Search results
    void ClearSearchResults() { m_SearchResults.clear(); }
    // Appends a copy unless the item is limited to a class that is not open
    // (an item missing from the table is appended); nothing for null.
    void AddSearchResult(const STExchangeItem* record);
    const STExchangeItem* FindExchange(std::uint32_t exchangeId) const;
    STExchangeItem* FindExchange(std::uint32_t exchangeId) {
        return const_cast<STExchangeItem*>(static_cast<const CItemExchangeManager*>(this)->FindExchange(exchangeId));
    }
    void RemoveSearchResult(std::uint32_t exchangeId);
    const std::vector<STExchangeItem>& GetSearchResults() const { return m_SearchResults; }

    // ---- Price history
    void ClearPriceHistory() { m_PriceHistory.clear(); }
    void AddPriceHistory(const STExchangePriceEntry* record);
    const std::vector<STExchangePriceEntry>& GetPriceHistory() const { return m_PriceHistory; }

    // ---- Interests (duplicates allowed)
    void ClearInterests() { m_Interests.clear(); }
    void AddInterest(std::uint32_t exchangeId) { m_Interests.push_back(exchangeId); }
    void RemoveInterest(std::uint32_t exchangeId);
    bool IsInterest(std::uint32_t exchangeId) const;
    const std::vector<std::uint32_t>& GetInterests() const { return m_Interests; }

    // ---- Registrations, by the item's serial
    // Found: overwritten while the record's count is above 0, else removed.
    // Not found: appended whatever its count. Nothing for null.
    void UpdateRegistration(const STExchangeMyItem* record);
    const STExchangeMyItem* FindRegistration(std::int64_t serial) const;
    const STExchangeMyItem* FindRegistrationById(std::uint32_t exchangeId) const;
    // Null for a negative index or one past the end.
    const STExchangeMyItem* GetRegistration(int index) const;
    void RemoveRegistration(std::int64_t serial);
    void ClearRegistrations() { m_Registrations.clear(); }
    int CountActiveRegistrations() const;
    std::size_t GetRegistrationCount() const { return m_Registrations.size(); }

private:
    std::map<std::int32_t, std::unique_ptr<CategoryEntry>> m_Categories;
    std::vector<STExchangeItem> m_SearchResults;
    std::vector<STExchangePriceEntry> m_PriceHistory;
    std::vector<std::uint32_t> m_Interests;
    std::vector<STExchangeMyItem> m_Registrations;
};
