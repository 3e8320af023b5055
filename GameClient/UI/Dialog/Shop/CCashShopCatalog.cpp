#include "UI/Dialog/Shop/CCashShopCatalog.h"

#include <algorithm>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_CASHSHOP.h"

// ---- Products, tabs, purchase counts and banners

CCashShopCatalog::Product* CCashShopCatalog::_Find(std::uint32_t productId) {
    for (Product& product : m_Products)
        if (product.productId == productId) return &product;
    return nullptr;
}

const CCashShopCatalog::Product* CCashShopCatalog::FindProduct(std::uint32_t productId) const {
    return const_cast<CCashShopCatalog*>(this)->_Find(productId);
}

void CCashShopCatalog::Build(const std::vector<STCashShopProduct>& records) {
    m_Products.clear();
    for (const TB_CASHSHOP& row : CTableManager::GetTable<TB_CASHSHOP>()) {
        Product product;
        product.productId = row.key;
        product.category = row.f2;
        m_Products.push_back(product);
    }
    for (const STCashShopProduct& record : records)
        if (Product* product = _Find(record.productId)) {
            product->sale = record;
            product->hasSale = true;
        }
    m_bBuilt = true;
}

void CCashShopCatalog::ApplyListed(const std::vector<STCashShopProduct>& records) {
    for (const STCashShopProduct& record : records)
        if (Product* product = _Find(record.productId)) product->sale.listed = record.listed;
}

void CCashShopCatalog::ApplyTabs(const std::vector<STCashShopTab>& tabs) {
    m_CategoryOrder.clear();
    for (Product& product : m_Products) product.order = kNoOrder;
    for (const STCashShopTab& tab : tabs) {
        m_CategoryOrder[static_cast<std::uint16_t>(tab.categoryId)] = tab.order;
        for (const STCashShopTabEntry& entry : tab.entries)
            if (Product* product = _Find(entry.productId); product && product->category == tab.categoryId)
                product->order = entry.order;
    }
    std::stable_sort(m_Products.begin(), m_Products.end(),
                     [](const Product& a, const Product& b) { return a.order < b.order; });
}

void CCashShopCatalog::ApplyBuyCounts(const std::vector<STCashBuyCount>& counts) {
    if (!m_bBuilt) return;
    for (const STCashBuyCount& count : counts)
        if (Product* product = _Find(count.first)) product->boughtCount = count.second;
}

std::vector<std::uint16_t> CCashShopCatalog::GetCategoryOrder() const {
    std::vector<std::uint16_t> categories;
    for (const Product& product : m_Products)
        if (std::find(categories.begin(), categories.end(), product.category) == categories.end())
            categories.push_back(product.category);
    auto orderOf = [&](std::uint16_t category) {
        const auto found = m_CategoryOrder.find(category);
        return found == m_CategoryOrder.end() ? kNoOrder : found->second;
    };
    std::stable_sort(categories.begin(), categories.end(),
                     [&](std::uint16_t a, std::uint16_t b) { return orderOf(a) < orderOf(b); });
    return categories;
}

std::vector<std::uint32_t> CCashShopCatalog::GetCategoryProducts(std::uint16_t category) const {
    std::vector<std::uint32_t> ids;
    for (const Product& product : m_Products)
        if (product.category == category) ids.push_back(product.productId);
    return ids;
}
