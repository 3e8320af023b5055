#pragma once
// Customer grade: the NPC shops' buy-limit counts, two tables each mapping
// shop id -> (item id -> {count, second value}). The shop window reads them
// when it builds its list. It also holds the player's affinity with each
// NPC affinity group (the conversation window's affinity bar).
#include <cstdint>
#include <map>

struct TB_CUSTOMER_GRADE;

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
        m_GradeInfos.clear();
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

    // ---- Affinity with the NPC groups
public:
    struct GradeInfo {
        std::int32_t progress = 0;
        std::int16_t counter = 0;
        std::uint8_t grade = 0;
    };
    static constexpr int kTopGrade = 5;
    // The league skill whose value adds to a grade's requirement.
    static constexpr std::uint32_t kRequirementLeagueSkill = 5;
    void SetGradeInfo(std::uint16_t group, const GradeInfo& info) { m_GradeInfos[group] = info; }
    // The player's record for an affinity group, or null.
    const GradeInfo* FindGradeInfo(std::uint16_t group) const {
        const auto it = m_GradeInfos.find(group);
        return it == m_GradeInfos.end() ? nullptr : &it->second;
    }
    // The tb_Customer_Grade row of the group and grade (-1: the record's
    // grade + 1), the grade clamped to 5 (key group x 10 + grade); null
    // without a record.
    const TB_CUSTOMER_GRADE* FindGradeRow(std::uint16_t group, int grade) const;
    // The record and the next grade's row exist and the record's counter
    // reaches the row's requirement plus the league skill value.
    bool CanAdvanceGrade(std::uint16_t group) const;

private:
    std::map<std::uint16_t, GradeInfo> m_GradeInfos;
};
