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
    // A zeroed record per tb_Customer_Grade group, with the group's first
    // tb_NPC row (0 when none).
    void Init();
    void Release() {
        m_FirstShopBuyCounts.clear();
        m_SecondShopBuyCounts.clear();
        m_GradeInfos.clear();
        m_Benefits.clear();
    }

    // The count of (shop, item) replaced; a new entry's second value is 0,
    // an existing one's is kept.
    void SetFirstShopBuyCount(std::uint32_t shopId, std::uint32_t itemId, std::int16_t count) {
        m_FirstShopBuyCounts[shopId][itemId].count = count;
    }
    void SetSecondShopBuyCount(std::uint32_t shopId, std::uint32_t itemId, std::int16_t count) {
        m_SecondShopBuyCounts[shopId][itemId].count = count;
    }
    // The doubled limit of an entry of the first table (its second value).
    void SetFirstShopBuyDouble(std::uint32_t shopId, std::uint32_t itemId, bool doubled) {
        m_FirstShopBuyCounts[shopId][itemId].second = doubled ? 1 : 0;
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
    // A group's credit: points (progress), the daily value (counter), the
    // level (grade) and the group's NPC.
    struct GradeInfo {
        std::int32_t progress = 0;
        std::int16_t counter = 0;
        std::uint8_t grade = 0;
        std::uint32_t npcId = 0;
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

    // ---- Benefits: six rates in 1/10000 (kinds 1 to 6)
    static constexpr int kBenefitKinds = 6;
    struct CustomerBenefitRates {
        std::uint16_t values[kBenefitKinds] = {};
    };
    // The rate of a kind as a fraction; 0 for kind 0, above 6 or no rates.
    float GetBenefitRate(std::uint16_t group, int kind) const;
    // price - int(price x rate) with the product as a float, truncated; the
    // price unchanged for kind 0, above 6 or a group without rates.
    int ApplyDiscount(std::uint16_t group, int kind, int price) const;
    const CustomerBenefitRates* FindBenefitRates(std::uint16_t group) const {
        const auto it = m_Benefits.find(group);
        return it == m_Benefits.end() ? nullptr : &it->second;
    }
    // The server's credit of a group: the new level's benefit rows (kinds a
    // row does not name keep their rates; kind 8 unlocks shop items in the
    // first count table) and, with notify, the chat lines of a grown daily
    // value (21000), level (21001, then help pop-up 316) and a reachable
    // next level (21031).
    void SetNpcCredit(std::uint16_t group, std::uint8_t level, std::int32_t points, std::int16_t daily, bool notify);
    // Levels, points and daily values to 0 (NPC ids kept), the first count
    // table freed, every rate 0.
    void ClearNpcCredits();
    void ResetDailyNpcCredit() {
        for (auto& [group, info] : m_GradeInfos) info.counter = 0;
    }
    static constexpr std::uint32_t kDailyGrowthText = 21000;
    static constexpr std::uint32_t kLevelUpText = 21001;
    static constexpr std::uint32_t kNextLevelReadyText = 21031;
    static constexpr int kLevelUpHelp = 316;

private:
    std::map<std::uint16_t, GradeInfo> m_GradeInfos;
    std::map<std::uint16_t, CustomerBenefitRates> m_Benefits;
};
