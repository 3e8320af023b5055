#pragma once
// The NPC shop window (in-game window 5). Its currency display is refreshed
// for a currency kind ("RefreshMoney"(kind), skipped while the root value is
// unbound; the window keeps the kinds asked for). It keeps the repurchase
// list (at most 12 entries, the oldest going first), rebuilds its goods list
// from the buy-limit counts and knows the shop's currency flags.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "UI/InGameWindow_cl.h"
#include "UI/ItemHandOff.h"

struct STRepurchaseList;

class ShopDialog_cl : public InGameWindow_cl<ShopDialog_cl, 5> {
public:
    static constexpr const char* kClassName = "ShopDialog_cl";
    // The inventory's double click or menu sells an item (recorded in the
    // script journal until the window sells single items itself).
    bool RequestSellItem(const VUserInterfaceItem* slot) { return ItemHandOff::Record(kClassName, "RequestSellItem", slot, 0); }
    // The movie's load call binds its root clip under the catalogue row's name.
    static std::span<const UICallbackEntry> CallbackTable() {
        static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadShop")};
        return kTable;
    }

    void RefreshMoney(int kind);
    const std::vector<int>& GetRefreshedMoneyKinds() const { return m_RefreshedKinds; }

private:
    std::vector<int> m_RefreshedKinds;

    // ---- Goods list, repurchase list and currency flags
public:
    static constexpr std::size_t kMaxRepurchaseEntries = 12;
    // The shop's own currency: its second sell price and money kind 6.
    static constexpr int kCurrencyFlagOwnCurrency = 12;
    // One sold item that can be bought back, with its attached records.
    struct RepurchaseEntry {
        STItemInfo item;
        std::vector<STItemSocketInfo> sockets;
        std::vector<STItemBroachInfo> broaches;
        bool operator==(const RepurchaseEntry&) const = default;
    };
    // Rebuilds the goods list from the buy-limit counts ("RefreshList").
    void RefreshList();
    int GetListRefreshCount() const { return m_iListRefreshes; }
    void ClearRepurchaseList();
    // Appends one entry per item with the attached records of its serial;
    // the oldest entries go so that at most 12 stay.
    void AddRepurchaseItems(const STRepurchaseList& list);
    // The entry of that serial goes; false when none has it.
    bool RemoveRepurchaseItem(std::int64_t serial);
    const std::vector<RepurchaseEntry>& GetRepurchaseEntries() const { return m_Repurchase; }
    void SetCurrencyFlag(int flag, bool on);
    // The quantity box's confirmation: a purchase or a sale of that many
    // (kept in order; the request belongs to the shop's own work).
    // The object id of the NPC the shop was opened for (0 none).
    std::uint32_t GetNpcObjectId() const { return m_uNpcObjectId; }
    void SetNpcObjectId(std::uint32_t id) { m_uNpcObjectId = id; }
    void SendBuy(int count) { m_SentTrades.push_back({1, count}); }
    void SendSell(int count) { m_SentTrades.push_back({2, count}); }
    const std::vector<std::pair<int, int>>& GetSentTrades() const { return m_SentTrades; }
    bool HasCurrencyFlag(int flag) const;

private:
    std::vector<std::pair<int, int>> m_SentTrades;
    std::uint32_t m_uNpcObjectId = 0;
    void _ShowRepurchaseList();

    std::vector<RepurchaseEntry> m_Repurchase;
    std::vector<int> m_CurrencyFlags;
    int m_iListRefreshes = 0;

    // ---- Multi-select of inventory items (sell-each and disassemble modes)
public:
    // The number of marked inventory items and the mode that marks them (0
    // none, 1 sell each, 2 disassemble).
    int GetSelectCount() const { return m_iSelectCount; }
    void SetSelectCount(int count) { m_iSelectCount = count; }
    void SetSelectMode(int mode) { m_iSelectMode = mode; }
    bool IsSelectMode() const { return m_iSelectMode != 0; }
    // "SetSelectItemNum"(count, limit).
    void SetSelectItemNum(int count, int limit);
    // Ends the select mode: the marks of the inventory go, the count is 0
    // ("ResetSelectMode").
    void ResetSelectMode();
    // The single count of the last sale asked (the last stack's count, 0
    // for two or more items).
    void SetPendingSellCount(std::uint16_t count) { m_uPendingSellCount = count; }
    std::uint16_t GetPendingSellCount() const { return m_uPendingSellCount; }

private:
    int m_iSelectCount = 0;
    int m_iSelectMode = 0;
    std::uint16_t m_uPendingSellCount = 0;
};
