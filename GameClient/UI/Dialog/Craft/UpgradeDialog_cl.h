#pragma once
// The upgrade window (in-game window 7): its pages (0 upgrade, 1 exchange,
// further pages of the same window), the exchange entry it has selected and
// the results the item handlers hand it. Each result and each page or list
// redraw is one call on the root value (skipped while it is unbound); the
// window keeps what it was handed, in order.
#include <cstdint>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "UI/InGameWindow_cl.h"

class UpgradeDialog_cl : public InGameWindow_cl<UpgradeDialog_cl, 7> {
public:
    static constexpr const char* kClassName = "UpgradeDialog_cl";
    static constexpr int kUpgradePage = 0;
    static constexpr int kExchangePage = 1;
    static std::span<const UICallbackEntry> CallbackTable();

    void OnEvolutionResult(std::uint32_t result, std::uint64_t serial);
    const std::vector<std::pair<std::uint32_t, std::uint64_t>>& GetEvolutionResults() const { return m_Results; }

    // An upgrade attempt's result with the item as it left it
    // ("OnUpgradeResult"(result, item id, upgrade level)).
    void OnUpgradeResult(int result, const STItemInfo& item);
    const std::vector<std::pair<int, STItemInfo>>& GetUpgradeResults() const { return m_UpgradeResults; }

    // Shows a page ("SelectPage"(page)); the page's inventory slots are drawn
    // again with it.
    void SelectPage(int page);
    int GetPage() const { return m_iPage; }
    // The exchange entry selected on the exchange page (0: none).
    std::uint32_t GetSelectedExchangeEntry() const { return m_uSelectedExchange; }
    void SetSelectedExchangeEntry(std::uint32_t id) { m_uSelectedExchange = id; }
    // The exchange list's counts drawn again ("RefreshExchangeList").
    void RefreshExchangeList();
    int GetExchangeRefreshCount() const { return m_iExchangeRefreshes; }
    // Selects an exchange entry ("SelectExchangeEntry"(id)).
    void SelectExchangeEntry(std::uint32_t id);

    // The option transfer's result: the inventory slot of the record's serial
    // takes the record and is marked new ("OnTransferResult"(item id)).
    void OnTransferResult(const STItemInfo& item);
    const std::vector<STItemInfo>& GetTransferResults() const { return m_TransferResults; }

    // The item ids the window takes as material (its accepted-item map).
    bool IsAcceptedItem(std::uint32_t itemId) const { return m_AcceptedItems.count(itemId) != 0; }
    void SetAcceptedItems(std::set<std::uint32_t> ids) { m_AcceptedItems = std::move(ids); }

private:
    std::set<std::uint32_t> m_AcceptedItems;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> m_Results;
    std::vector<std::pair<int, STItemInfo>> m_UpgradeResults;
    std::vector<STItemInfo> m_TransferResults;
    int m_iPage = kUpgradePage;
    std::uint32_t m_uSelectedExchange = 0;
    int m_iExchangeRefreshes = 0;
};
