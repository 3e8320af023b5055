/*
 * Holds the cash shop's data in memory: appearances with their expiry, the try-on choices of each
 * character class, and the products with their sale data and order. m_Appearances is the source
 * for the appearance side, and the lists per category are derived from it again after each change.
 * On the product side Build comes first, because the Apply methods look up products it has made
 * and skip ids they cannot find. ApplyTabs then sorts the products, and the category and product
 * getters follow that order.
 */
#include "UI/Dialog/Shop/CCashShopCatalog.h"

#include <algorithm>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_CASHSHOP.h"

namespace CashShopCatalogAppearances {

// tb_Appearance: the category byte after the class byte.
inline int Category(const TB_APPEARANCE& r) { return r.f3; }
// GetCategoryEntries returns a reference, so the empty answer for a category out of range needs an
// object that outlives the call.
const std::vector<CashShopAppearanceEntry> kNoEntries;

}  // namespace CashShopCatalogAppearances

// ---- Appearance categories and try-on records

void CCashShopCatalog::AddAppearances(std::span<const CashShopAppearance> list) {
    // A repeated id overwrites its earlier value, so the last one in the list counts.
    for (const CashShopAppearance& entry : list) m_Appearances[entry.appearanceId] = entry.value;
    _RebuildEntries();
}

// Refills the vectors, so pointers from FindAppearanceEntry and references to single entries must
// not be kept across AddAppearances or DropExpiredAppearances.
void CCashShopCatalog::_RebuildEntries() {
    namespace A = CashShopCatalogAppearances;
    for (auto& entries : m_Entries) entries.clear();
    m_i64NextExpiry = 0;
    for (const auto& [id, value] : m_Appearances) {
        const TB_APPEARANCE* row = CTableManager::FindAppearance(id);
        if (!row) continue;
        const int category = A::Category(*row);
        if (category < 0 || category >= kAppearanceCategories) continue;
        // A value above 0 is an expiry time. A negative one sets the entry's last field and 0 does
        // not, and both are stored with expiry 0, meaning none.
        const std::int64_t expiry = value > 0 ? value : 0;
        m_Entries[category].push_back({id, row, expiry, value < 0});
        // Keeps the earliest expiry, with 0 for none: values 500, 300 and -1 leave 300.
        if (expiry > 0 && (m_i64NextExpiry == 0 || expiry < m_i64NextExpiry)) m_i64NextExpiry = expiry;
    }
}

const std::vector<CashShopAppearanceEntry>& CCashShopCatalog::GetCategoryEntries(int category) const {
    if (category < 0 || category >= kAppearanceCategories) return CashShopCatalogAppearances::kNoEntries;
    return m_Entries[category];
}

const CashShopAppearanceEntry* CCashShopCatalog::FindAppearanceEntry(std::uint32_t id) const {
    for (const auto& entries : m_Entries)
        for (const CashShopAppearanceEntry& entry : entries)
            if (entry.id == id) return &entry;
    return nullptr;
}

bool CCashShopCatalog::DropExpiredAppearances(std::int64_t now) {
    // Cheap way out for frequent calls: the map is not walked before the earliest expiry is
    // reached.
    if (m_i64NextExpiry == 0 || now < m_i64NextExpiry) return false;
    bool dropped = false;
    for (auto it = m_Appearances.begin(); it != m_Appearances.end();) {
        // The expiry moment itself counts as expired: at 300 an entry with 300 goes and one with
        // 301 stays.
        if (it->second > 0 && it->second <= now) {
            it = m_Appearances.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    _RebuildEntries();
    return dropped;
}

// Creates an empty record on first use of a class, also when reached through GetPreviewRecord.
CashShopPreviewRecord& CCashShopCatalog::_Record(int characterClass) { return m_PreviewRecords[characterClass]; }

const CashShopPreviewRecord& CCashShopCatalog::GetPreviewRecord(int characterClass) const {
    return const_cast<CCashShopCatalog*>(this)->_Record(characterClass);
}

void CCashShopCatalog::BuildPreviewBody(int characterClass) { _Record(characterClass).built = true; }

void CCashShopCatalog::SetPreviewAppearance(int characterClass, int category, std::uint32_t id) {
    _Record(characterClass).categories[category] = id;
}

void CCashShopCatalog::AddPreviewCostume(int characterClass, const CashShopPreviewCostume& costume) {
    CashShopPreviewRecord& record = _Record(characterClass);
    // One costume per part: a new one takes the part's place.
    std::erase_if(record.costumes, [&](const CashShopPreviewCostume& c) { return c.part == costume.part; });
    record.costumes.push_back(costume);
}

// Matches by serial, whereas adding replaces by part; an unknown serial changes nothing.
void CCashShopCatalog::RemovePreviewCostume(int characterClass, std::int64_t serial) {
    std::erase_if(_Record(characterClass).costumes,
                  [&](const CashShopPreviewCostume& c) { return c.serial == serial; });
}

// The records and their built marks stay; just the choices are emptied.
void CCashShopCatalog::ClearPreviewSelections() {
    for (auto& [cls, record] : m_PreviewRecords) {
        record.selectedIds.clear();
        record.extraId = 0;
        record.costumes.clear();
        record.categories.clear();
    }
}

// ---- Products, tabs, purchase counts and banners

CCashShopCatalog::Product* CCashShopCatalog::_Find(std::uint32_t productId) {
    // The pointer is good until Build refills the vector or ApplyTabs sorts it, after which it may
    // point at another product.
    for (Product& product : m_Products)
        if (product.productId == productId) return &product;
    return nullptr;
}

const CCashShopCatalog::Product* CCashShopCatalog::FindProduct(std::uint32_t productId) const {
    return const_cast<CCashShopCatalog*>(this)->_Find(productId);
}

// The table decides which products exist; a record without a table row is dropped, and a row
// without a record keeps hasSale unset. Products start afresh, so tab order and buy counts have to
// be applied again afterwards.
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
    // Clears old positions first, so a product missing from the new tabs does not keep its former
    // place.
    for (Product& product : m_Products) product.order = kNoOrder;
    for (const STCashShopTab& tab : tabs) {
        m_CategoryOrder[static_cast<std::uint16_t>(tab.categoryId)] = tab.order;
        // An entry counts when the product's own category is that of the tab; a product listed
        // under a foreign tab gets no order from it.
        for (const STCashShopTabEntry& entry : tab.entries)
            if (Product* product = _Find(entry.productId); product && product->category == tab.categoryId)
                product->order = entry.order;
    }
    // Stable, so equal orders keep their present sequence: A2, B1, C2 becomes B1, A2, C2.
    std::stable_sort(m_Products.begin(), m_Products.end(),
                     [](const Product& a, const Product& b) { return a.order < b.order; });
}

void CCashShopCatalog::ApplyBuyCounts(const std::vector<STCashBuyCount>& counts) {
    if (!m_bBuilt) return;
    for (const STCashBuyCount& count : counts)
        if (Product* product = _Find(count.first)) product->boughtCount = count.second;
}

// Starts from the products, so a tab without products does not appear. With products in categories
// 5, 3, 5 and tab orders 2 for 5 and 1 for 3, the result is 3, 5.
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

// Ids come in the current product order, which is the tab order once ApplyTabs has run. Sale state
// and listing are not checked, and an unknown category gives an empty list.
std::vector<std::uint32_t> CCashShopCatalog::GetCategoryProducts(std::uint16_t category) const {
    std::vector<std::uint32_t> ids;
    for (const Product& product : m_Products)
        if (product.category == category) ids.push_back(product.productId);
    return ids;
}
