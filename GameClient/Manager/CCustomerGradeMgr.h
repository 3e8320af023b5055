#pragma once
// Customer grade: the NPC shops' buy-limit counts, two tables each mapping
// shop id -> (item id -> {count, second value}). The shop window reads them
// when it builds its list.
#include <cstdint>
#include <map>

class CCustomerGradeMgr {
public:
    struct ShopBuyCount {
        std::int16_t count = 0;
        std::int16_t second = 0;
        bool operator==(const ShopBuyCount&) const = default;
    };
    using ShopBuyTable = std::map<std::uint32_t, std::map<std::uint32_t, ShopBuyCount>>;

    static CCustomerGradeMgr& GetInstance() {
        static CCustomerGradeMgr instance;
        return instance;
    }
    void Init() { Release(); }
    void Release() {
        m_FirstShopBuyCounts.clear();
        m_SecondShopBuyCounts.clear();
    }

    // The count of (shop, item) replaced; a new entry's second value is 0,
    // an existing one's is kept.
    void SetFirstShopBuyCount(std::uint32_t shopId, std::uint32_t itemId, std::int16_t count) {
        m_FirstShopBuyCounts[shopId][itemId].count = count;
    }
    void SetSecondShopBuyCount(std::uint32_t shopId, std::uint32_t itemId, std::int16_t count) {
        m_SecondShopBuyCounts[shopId][itemId].count = count;
    }
    // The count of an existing entry back to 0; a missing entry stays missing.
    void ResetFirstShopBuyCount(std::uint32_t shopId, std::uint32_t itemId) { _Reset(m_FirstShopBuyCounts, shopId, itemId); }
    void ResetSecondShopBuyCount(std::uint32_t shopId, std::uint32_t itemId) {
        _Reset(m_SecondShopBuyCounts, shopId, itemId);
    }
    // Every count of a table back to 0 (the entries stay).
    void ClearFirstShopBuyCounts() { _Clear(m_FirstShopBuyCounts); }
    void ClearSecondShopBuyCounts() { _Clear(m_SecondShopBuyCounts); }

    const ShopBuyCount* FindFirstShopBuyCount(std::uint32_t shopId, std::uint32_t itemId) const {
        return _Find(m_FirstShopBuyCounts, shopId, itemId);
    }
    const ShopBuyCount* FindSecondShopBuyCount(std::uint32_t shopId, std::uint32_t itemId) const {
        return _Find(m_SecondShopBuyCounts, shopId, itemId);
    }

private:
    static void _Reset(ShopBuyTable& table, std::uint32_t shopId, std::uint32_t itemId) {
        auto shop = table.find(shopId);
        if (shop == table.end()) return;
        auto item = shop->second.find(itemId);
        if (item != shop->second.end()) item->second.count = 0;
    }
    static void _Clear(ShopBuyTable& table) {
        for (auto& [shopId, items] : table)
            for (auto& [itemId, entry] : items) entry.count = 0;
    }
    static const ShopBuyCount* _Find(const ShopBuyTable& table, std::uint32_t shopId, std::uint32_t itemId) {
        auto shop = table.find(shopId);
        if (shop == table.end()) return nullptr;
        auto item = shop->second.find(itemId);
        return item == shop->second.end() ? nullptr : &item->second;
    }

    ShopBuyTable m_FirstShopBuyCounts;
    ShopBuyTable m_SecondShopBuyCounts;
};
