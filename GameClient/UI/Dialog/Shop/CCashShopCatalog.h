#pragma once
// The catalogue of a window that lists the cash shop's goods, least form: the
// owned appearances by appearance id with the server's 64-bit value.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "Network/Records/ShopRecords.h"

// One owned appearance of a loaded list.
struct CashShopAppearance {
    std::uint16_t appearanceId = 0;
    std::int64_t value = 0;
};

// The appearance parts a character's change put on: each the newly shown
// value, or 0 where it did not change.
struct FashionChange {
    std::uint16_t hairStyle = 0;
    std::uint16_t hairColour = 0;
    std::uint16_t eyeTexture = 0;
    std::uint16_t skinColour = 0;
    std::uint16_t face = 0;
    bool operator==(const FashionChange&) const = default;
};

struct TB_APPEARANCE;

// One owned appearance of a category: its row, its expiry on the server
// clock (0: none) and whether it is the category's default look.
struct CashShopAppearanceEntry {
    std::uint16_t id = 0;
    const TB_APPEARANCE* row = nullptr;
    std::int64_t expiry = 0;
    bool isDefault = false;
    std::uint32_t itemId = 0;  // the item it came from, 0: none known
};

// A costume item tried on: its equip part code and serial.
struct CashShopPreviewCostume {
    int part = 0;
    std::int64_t serial = 0;
};

// What a class's try-on shows.
struct CashShopPreviewRecord {
    bool built = false;
    std::vector<std::uint32_t> selectedIds;
    std::uint32_t extraId = 0;
    std::vector<CashShopPreviewCostume> costumes;
    std::map<int, std::uint32_t> categories;
};

class CCashShopCatalog {
public:
    // Adds the owned appearance or refreshes its value. The server's value
    // of an owned appearance is its expiry on the server clock; 0 never
    // expires and a negative value marks the category's default look.
    void UpdateAppearance(std::uint16_t appearanceId, std::int64_t value) {
        m_Appearances[appearanceId] = value;
        _RebuildEntries();
    }
    bool HasAppearance(std::uint16_t appearanceId) const { return m_Appearances.count(appearanceId) != 0; }
    std::int64_t GetAppearanceValue(std::uint16_t appearanceId) const {
        const auto found = m_Appearances.find(appearanceId);
        return found == m_Appearances.end() ? 0 : found->second;
    }
    std::size_t GetAppearanceCount() const { return m_Appearances.size(); }
    // The owned appearances become the list.
    void LoadAppearances(std::span<const CashShopAppearance> list) {
        m_Appearances.clear();
        for (const CashShopAppearance& entry : list) m_Appearances[entry.appearanceId] = entry.value;
        _RebuildEntries();
    }
    // Bought appearances join the owned ones.
    void AddAppearances(std::span<const CashShopAppearance> list);

    // ---- Appearance categories and try-on records
    static constexpr int kAppearanceCategories = 5;
    // The owned entries of a category (0 hair style, 1 hair colour, 2 eyes,
    // 3 skin colour, 4 face) in appearance-id order; empty for others.
    const std::vector<CashShopAppearanceEntry>& GetCategoryEntries(int category) const;
    const CashShopAppearanceEntry* FindAppearanceEntry(std::uint32_t id) const;
    // Drops the time-limited entries whose expiry the server clock reached;
    // true when any went. Nothing is allocated.
    bool DropExpiredAppearances(std::int64_t now);
    void SetPreviewClass(int characterClass) { m_iPreviewClass = characterClass; }
    int GetPreviewClass() const { return m_iPreviewClass; }
    // The class's try-on record (made empty on first use).
    const CashShopPreviewRecord& GetPreviewRecord(int characterClass) const;
    void BuildPreviewBody(int characterClass);
    void SetPreviewAppearance(int characterClass, int category, std::uint32_t id);
    void AddPreviewCostume(int characterClass, const CashShopPreviewCostume& costume);
    void RemovePreviewCostume(int characterClass, std::int64_t serial);
    void ClearPreviewSelections();

private:
    void _RebuildEntries();
    CashShopPreviewRecord& _Record(int characterClass);

    std::map<std::uint16_t, std::int64_t> m_Appearances;
    std::vector<CashShopAppearanceEntry> m_Entries[kAppearanceCategories];
    std::int64_t m_i64NextExpiry = 0;  // the earliest expiry, 0: none
    std::map<int, CashShopPreviewRecord> m_PreviewRecords;
    int m_iPreviewClass = 10;

    // ---- Products, tabs, purchase counts and banners
public:
    static constexpr int kNoOrder = 9999;
    // One product: its table row's category and the server's sale state.
    struct Product {
        std::uint32_t productId = 0;
        std::uint16_t category = 0;
        STCashShopProduct sale;
        bool hasSale = false;
        std::uint32_t boughtCount = 0;
        int order = kNoOrder;
    };
    // Rebuilds the products from "tb_CashShop" (every row, in key order) and
    // applies each record to the product of its id (others are ignored);
    // the catalogue counts as built.
    void Build(const std::vector<STCashShopProduct>& records);
    // Only the listed flag of each record's product.
    void ApplyListed(const std::vector<STCashShopProduct>& records);
    // Each category's products by the order of their pair in the category's
    // tab record (9999 without one), then the categories by tab order (9999
    // without a tab record).
    void ApplyTabs(const std::vector<STCashShopTab>& tabs);
    // Once built: each record's bought count on its product.
    void ApplyBuyCounts(const std::vector<STCashBuyCount>& counts);
    void SetBanners(std::vector<STCashShopBanner> banners) { m_Banners = std::move(banners); }

    bool IsBuilt() const { return m_bBuilt; }
    const Product* FindProduct(std::uint32_t productId) const;
    const std::vector<Product>& GetProducts() const { return m_Products; }
    // The categories in their order, and a category's product ids in theirs.
    std::vector<std::uint16_t> GetCategoryOrder() const;
    std::vector<std::uint32_t> GetCategoryProducts(std::uint16_t category) const;
    const std::vector<STCashShopBanner>& GetBanners() const { return m_Banners; }

private:
    Product* _Find(std::uint32_t productId);

    std::vector<Product> m_Products;
    std::map<std::uint16_t, int> m_CategoryOrder;
    std::vector<STCashShopBanner> m_Banners;
    bool m_bBuilt = false;
};
