/*
 * Joins the shop tables with the server's product records and keeps what is picked from the
 * result: lists, cart, buy list, previews and saved sets, beside the owned appearances. Build
 * collects message parts and _Rebuild makes the product vector when the last part arrives. The
 * lists, cart, sets and previews hold plain pointers into that vector, so a rebuild empties them
 * first. Products must stay in rising id order for the binary search in _FindProduct. Player data,
 * clock and bags are asked through an ICashShopWorld, and cart and purchase checks answer with a
 * result code.
 */
#include "Manager/CCashShopCatalog.h"

#include <algorithm>
#include <map>

#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "System/ShopDateText.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_CASHBILLING_INFO.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CREATE_CLOTH.h"
#include "Table/Rows/TB_CUSTOMIZE_EYES.h"
#include "Table/Rows/TB_CUSTOMIZE_HAIR.h"
#include "Table/Rows/TB_CUSTOMIZE_INFO.h"
#include "Table/Rows/TB_CUSTOMIZE_SKIN.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"

namespace CashShopCatalogParts {

// Shared empty values for when there is nothing to give. They let m_pWorld be used without a null
// test and let getters return a reference that outlives the call.
const ICashShopWorld kNoWorld;
const std::vector<CashShopAppearanceEntry> kNoEntries;
const std::array<std::uint32_t, 6> kNoClothes{};

// These constants belong to three different fields of the classify row: this line is compared with
// itemKind, the next with useType and kAppearanceInventory with inventoryType. Equal numbers in
// different fields mean different things.
constexpr int kCostumeKind = 19, kAppearanceItemKind = 31, kEquipmentKind = 22;
constexpr int kWearableTryOn = 1, kFurnitureTryOn = 4, kPackageTryOnA = 53, kPackageTryOnB = 54, kOtherWearable = 111;
constexpr int kAppearanceInventory = 12;
constexpr std::size_t kSetIds = 10;
// Saved sets use the indices 0 to 5, so this bound and kSetCount have to change together.
constexpr std::uint32_t kMaxSetIndex = 5;
constexpr int kSetCount = 6;
// One character per equipment position; a position counts unless '0'.
constexpr int kPositions = 14;
// The default clothes in the order of the cloth row's byte positions 2, 6,
// 18, 10, 22 and 14: its item ids 0, 1, 4, 2, 5 and 3.
constexpr std::size_t kClothOrder[6] = {0, 1, 4, 2, 5, 3};

bool IsPackage(const TB_ITEM_CLASSIFY& classify) {
    const int kind = classify.useType;
    return kind == kPackageTryOnA || kind == kPackageTryOnB;
}

// The rows of the item ids of an item's package (none for other items).
template <class F>
void ForEachPackageItem(const TB_ITEM& item, F&& f) {
    const TB_ITEM_PACKAGE* package = CTableManager::FindItemPackage(item.key);
    if (!package) return;
    // An id of 0 is an unused place. Ids without an item row or a classify row are passed over, so
    // the callback gets two valid references.
    for (const std::uint32_t id : package->itemIds) {
        if (id == 0) continue;
        const TB_ITEM* row = CTableManager::FindItem(id);
        const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
        if (row && classify) f(*row, *classify);
    }
}

// subKind - 1 is used as the index of a five-part array and as the look kind. This test must come
// first, or a value of 0 or 6 would fall outside.
bool HasSlot(const TB_ITEM_CLASSIFY& classify) {
    const int slot = classify.subKind;
    return slot >= 1 && slot <= 5;
}

// What an item covers on the body: five look slots and 14 equipment positions. Two items are in
// each other's way when the same flag is set in both.
struct BodyParts {
    bool slots[5] = {};
    bool positions[kPositions] = {};
};

// Flags are only ever set here, so the items of a package can be added to one BodyParts in turn.
void AddParts(BodyParts& parts, const TB_ITEM& item, const TB_ITEM_CLASSIFY& classify, bool appearanceItems) {
    const int kind = classify.itemKind;
    if ((kind == kCostumeKind || (appearanceItems && kind == kAppearanceItemKind)) && HasSlot(classify))
        parts.slots[classify.subKind - 1] = true;
    if (kind == kEquipmentKind)
        for (int p = 0; p < kPositions; ++p)
            if (ItemRules::CoversPosition(item, p)) parts.positions[p] = true;
}

// A package covers the union of its items. Appearance items inside a package are not counted,
// while a single appearance item is.
BodyParts PartsOf(const TB_ITEM& item, const TB_ITEM_CLASSIFY& classify) {
    BodyParts parts;
    if (IsPackage(classify))
        ForEachPackageItem(item, [&](const TB_ITEM& row, const TB_ITEM_CLASSIFY& c) { AddParts(parts, row, c, false); });
    else
        AddParts(parts, item, classify, true);
    return parts;
}

bool IsWearableTryOn(int kind) {
    return kind == kWearableTryOn || kind == kPackageTryOnA || kind == kPackageTryOnB || kind == kOtherWearable;
}

// Inventory kind 0 maps to bag 2 and kind 2 to bag 4, so the two numberings must not be mixed. A
// kind without a bag here gives -1, for which CheckBuyList reserves no place.
int BagOfInventoryKind(int kind) {
    switch (kind) {
        case 0: return 2;
        case 2: return 4;
        case 13: return 13;
        case 9: return ICashShopWorld::kCubeBag;
        default: return -1;
    }
}

}  // namespace CashShopCatalogParts

int CashShopItem::ItemClass() const { return itemRow ? itemRow->itemClass : 0; }

CCashShopCatalog::CCashShopCatalog() : m_pWorld(&CashShopCatalogParts::kNoWorld) {}
CCashShopCatalog::~CCashShopCatalog() = default;

void CCashShopCatalog::SetWorld(const ICashShopWorld* world) {
    // The world is not owned: the caller has to keep it alive until another one or null is set.
    m_pWorld = world ? world : &CashShopCatalogParts::kNoWorld;
}

// ---- Products

void CCashShopCatalog::Build(const std::vector<STCashShopProduct>& records, bool last) {
    if (!last) {
        // Earlier parts only wait here, keyed by product id, so a later record for the same
        // product replaces the first. The products and the pointers to them stay as they are until
        // the last part.
        for (const STCashShopProduct& record : records) m_Pending[record.productId] = record;
        return;
    }
    // The last part is read where it lies: its records come after every
    // waiting one, so applying them in order leaves the latest per product.
    _Rebuild(records);
}

// Changes only the sale flag of products already built, in place, so pointers to them stay good.
// Records of unknown products change nothing. The category and special lists are not filtered
// again here; they pick up the flag at their next filter call, and CheckBuyList reads it directly.
void CCashShopCatalog::ApplyServerUpdate(const std::vector<STCashShopProduct>& records, bool last) {
    for (const STCashShopProduct& record : records) m_Pending[record.productId] = record;
    if (!last) return;
    for (const auto& [id, record] : m_Pending)
        if (CashShopItem* product = _FindProduct(id)) product->onSale = record.onSale != 0;
}

// The record's values replace those read from the table. The options are replaced, not merged, so
// a record without options leaves the product with none and _Rebuild then leaves it out.
void CCashShopCatalog::_ApplyRecord(CashShopItem& product, const STCashShopProduct& record) {
    product.onSale = record.onSale != 0;
    product.levelLimit = record.levelLimit;
    product.displayOrder = record.displayOrder;
    product.badge0 = (record.flags & 0x01) != 0;
    product.badge1 = (record.flags & 0x02) != 0;
    product.badge2 = (record.flags & 0x04) != 0;
    product.giftable = (record.flags & 0x08) != 0;
    product.timeLimited = (record.flags & 0x10) != 0;
    product.purchaseLimited = (record.flags & 0x20) != 0;
    product.saleStart = record.saleStart;
    product.saleEnd = record.saleEnd;
    product.purchaseLimit = record.purchaseLimit;
    product.options.clear();
    for (const STCashShopOption& option : record.options)
        product.options.push_back({option.itemId, static_cast<std::uint32_t>(static_cast<std::int32_t>(option.amount)),
                                   option.listPrice, option.price});
}

namespace CashShopCatalogParts {

// A product slot made fresh, keeping the room of its text and option list.
void ResetProduct(CashShopItem& product) {
    // Moved out before the assignment, which would otherwise drop their buffers, and put back
    // empty.
    std::wstring address = std::move(product.probabilityPageAddress);
    std::vector<CashShopPurchaseOption> options = std::move(product.options);
    product = CashShopItem{};
    address.clear();
    options.clear();
    product.probabilityPageAddress = std::move(address);
    product.options = std::move(options);
}

// The row of a key of a table that a walk mostly asks in rising key order:
// the row after the last one found is tried before the lookup is asked
// (which stays the one place that reports a missing row).
template <class Row, const Row* (*Lookup)(QmTableKey<Row>)>
class RowWalk {
public:
    const Row* Find(std::uint32_t key) {
        const CTableRows<Row>& rows = CTableManager::GetTable<Row>();
        // With rows of keys 5, 6 and 9, asking for 5 hits the first row directly. Asking for 9
        // next finds 6 at the expected place, goes through the lookup and moves the position
        // behind row 9. Keys out of order are thus still answered correctly, only more slowly.
        if (m_next < rows.size() && rows[m_next].key == key) return &rows[m_next++];
        // The lookup takes a narrower key type. A key that does not fit would be cut to that of
        // another row, so it is answered as missing.
        if (!QmKeyInRange<QmTableKey<Row>>(key)) return nullptr;
        const Row* row = Lookup(static_cast<QmTableKey<Row>>(key));
        // The subtraction works only because the lookup returns a pointer into this same row
        // array.
        if (row) m_next = static_cast<std::size_t>(row - rows.begin()) + 1;
        return row;
    }

private:
    std::size_t m_next = 0;
};

}  // namespace CashShopCatalogParts

void CCashShopCatalog::_Rebuild(std::span<const STCashShopProduct> lastPart) {
    namespace P = CashShopCatalogParts;
    // Everything that points at products goes first, because the slots below are overwritten and
    // the vector may move. The saved sets keep their index and name but lose their products until
    // they are stored again.
    m_Tabs.clear();
    m_CategoryList.clear();
    m_TryOnStates.clear();
    m_BuyList.clear();
    m_Cart.clear();
    m_SpecialCandidates.clear();
    m_SpecialList.clear();
    for (CashShopSetSlot& set : m_Sets) {
        set.products.clear();
        set.owned.clear();
    }
    const bool hideAdult = m_pWorld->AccountAge() < kAdultAge;
    const CTableRows<TB_CASHSHOP>& rows = CTableManager::GetTable<TB_CASHSHOP>();
    m_Products.reserve(rows.size());
    P::RowWalk<TB_ITEM, &CTableManager::FindItem> items;
    P::RowWalk<TB_CASHBILLING_INFO, &CTableManager::FindCashBillingInfo> billings;
    // Counts the accepted products and is also the slot being filled. A row rejected after its
    // slot was begun leaves the count alone, so the next row resets and reuses that slot. If the
    // second of three rows has no item, the third takes slot 1 and the count ends at 2. Products
    // follow the row order, which must therefore be by rising key.
    std::size_t count = 0;
    for (const TB_CASHSHOP& row : rows) {
        // For a young account such a row never becomes a product, so no list, search or cart can
        // reach it.
        if (hideAdult && row.subCategory == static_cast<std::uint32_t>(kHiddenSubCategory)) continue;
        if (count == m_Products.size()) m_Products.emplace_back();
        CashShopItem& product = m_Products[count];
        P::ResetProduct(product);
        product.productId = row.key;
        product.itemId = row.itemId;
        product.billingId = row.billingId;
        product.mainCategoryId = row.mainCategory;
        product.subCategoryId = row.subCategory;
        product.displayOrder = row.displayOrder;
        product.amountUnitKind = (row.amountUnit == 1 ? 1 : 2);
        product.levelLimit = row.levelLimit;
        product.onSale = row.onSale == 1;
        product.giftable = row.giftable == 1;
        product.purchaseLimitKind = row.limitKind;
        product.purchaseLimited = product.purchaseLimitKind > 0;
        product.purchaseLimit = row.purchaseLimit;
        product.timeLimited = row.timeLimited == 1;
        product.extraMark = static_cast<std::int16_t>(row.extraMark);
        product.probabilityPageKind = row.probabilityKind;
        // Dates are parsed only for time-limited products. A text that cannot be read gives 0 and
        // a log line, but the product stays. With an end of 0 it is outside its sale window unless
        // a server record brings usable dates.
        if (product.timeLimited) {
            product.saleStart = ParseShopDateText(row.saleStart);
            if (product.saleStart == 0)
                CDebugLog::ShowLog(2, "Cash Item Limit Start Date(%s) error. Correct type => YYYY-MM-DD hh:mm:ss",
                                   NarrowShopDateText(row.saleStart).c_str());
            product.saleEnd = ParseShopDateText(row.saleEnd);
            if (product.saleEnd == 0)
                CDebugLog::ShowLog(2, "Cash Item Limit End Date(%s) error. Correct type => YYYY-MM-DD hh:mm:ss",
                                   NarrowShopDateText(row.saleEnd).c_str());
        }
        product.probabilityPageAddress = row.probabilityAddress;
        m_pWorld->AppendChargeNumber(product.probabilityPageAddress);
        product.itemRow = items.Find(product.itemId);
        product.classifyRow = product.itemRow ? CTableManager::FindItemClassify(product.itemRow->classifyId) : nullptr;
        product.scriptRow = product.itemRow ? CTableManager::FindItemScript(product.itemRow->scriptId) : nullptr;
        // All three rows are required, because later code uses them without a test, such as the
        // name search in FilterProducts.
        if (!product.itemRow || !product.classifyRow || !product.scriptRow) continue;
        const int itemClass = product.itemRow->itemClass;
        // Items of classes 1 to 10 are left out while their class is not open. Items of class 0
        // fit any class and skip this test.
        if (itemClass >= 1 && itemClass <= 10 && !m_pWorld->IsClassOpen(itemClass)) continue;
        const TB_CASHBILLING_INFO* billing = billings.Find(product.billingId);
        if (!billing) continue;
        // An id of 0 marks an unused place. The places {7, 0, 9} give options 0 and 1, so an
        // option index is not the place in the billing row.
        for (std::size_t i = 0; i < std::size(billing->optionItemIds); ++i)
            if (billing->optionItemIds[i] != 0)
                product.options.push_back({billing->optionItemIds[i], billing->optionAmounts[i], billing->optionListPrices[i],
                                           billing->optionPrices[i]});
        ++count;
    }
    // Cuts off slots left from a longer earlier build, and one that a rejected last row may have
    // begun.
    m_Products.erase(m_Products.begin() + static_cast<std::ptrdiff_t>(count), m_Products.end());
    // The server's records mostly come in product-id order too: the product
    // after the last one found is tried before a search.
    std::size_t next = 0;
    const auto productOf = [&](std::uint32_t id) {
        CashShopItem* product = next < m_Products.size() && m_Products[next].productId == id ? &m_Products[next]
                                                                                            : _FindProduct(id);
        if (product) next = static_cast<std::size_t>(product - m_Products.data()) + 1;
        return product;
    };
    for (const auto& [id, record] : m_Pending)
        if (CashShopItem* product = productOf(id)) _ApplyRecord(*product, record);
    for (const STCashShopProduct& record : lastPart)
        if (CashShopItem* product = productOf(record.productId)) _ApplyRecord(*product, record);
    // A product without a purchase option could be neither shown nor bought.
    const auto kept = std::remove_if(m_Products.begin(), m_Products.end(), [](const CashShopItem& product) {
        if (!product.options.empty()) return false;
        CDebugLog::ShowLog(2, "CCashShopCatalog::Build>> product %u has no purchase option, left out",
                           static_cast<unsigned>(product.productId));
        return true;
    });
    m_Products.erase(kept, m_Products.end());
    // The survivors kept their order, so the binary search still works. The vector is not resized
    // again before the next rebuild, and only from this point on may pointers to its elements be
    // stored.
    std::map<std::uint32_t, std::vector<std::uint32_t>> subsByMain;
    for (const CashShopItem& product : m_Products) {
        // Only products on sale give categories, so a main category with everything off sale gets
        // no tab.
        if (!product.onSale) continue;
        auto& subs = subsByMain[product.mainCategoryId];
        if (std::find(subs.begin(), subs.end(), product.subCategoryId) == subs.end()) subs.push_back(product.subCategoryId);
        if (product.badge0 || product.badge1) m_SpecialCandidates.push_back(&product);
    }
    // The special tab is placed first and has no categories. The others follow by rising main
    // category id until SortTabs applies the server's order.
    m_Tabs.push_back({1, 0, {}});
    for (auto& [main, subs] : subsByMain) {
        std::sort(subs.begin(), subs.end());
        m_Tabs.push_back({0, main, subs});
    }
    m_bBuilt = true;
    m_Pending.clear();
}

CashShopItem* CCashShopCatalog::_FindProduct(std::uint32_t productId) {
    const auto found = std::lower_bound(m_Products.begin(), m_Products.end(), productId,
                                        [](const CashShopItem& p, std::uint32_t id) { return p.productId < id; });
    return found != m_Products.end() && found->productId == productId ? &*found : nullptr;
}

const CashShopItem* CCashShopCatalog::FindProduct(std::uint32_t productId) const {
    // The cast only lets both versions share one search; nothing is changed by it.
    return const_cast<CCashShopCatalog*>(this)->_FindProduct(productId);
}

void CCashShopCatalog::SortTabs(const std::vector<STCashShopTab>& orders) {
    // Starts at 1 because tab 0 is the special one, which has no sub categories to sort.
    for (std::size_t t = 1; t < m_Tabs.size(); ++t) {
        CashShopTab& tab = m_Tabs[t];
        const auto record = std::find_if(orders.begin(), orders.end(),
                                         [&](const STCashShopTab& o) { return o.mainCategoryId == tab.mainCategoryId; });
        if (record == orders.end()) continue;
        auto orderOf = [&](std::uint32_t sub) {
            // Sub categories the server does not name share kNoOrder, and the stable sort keeps
            // them in their earlier order. If one is named twice, the last entry counts.
            int order = kNoOrder;
            for (const STCashShopTabEntry& entry : record->subs)
                if (entry.subCategoryId != 0 && entry.subCategoryId == sub) order = entry.order;
            return order;
        };
        std::stable_sort(tab.subCategoryIds.begin(), tab.subCategoryIds.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return orderOf(a) < orderOf(b); });
    }
    auto keyOf = [&](const CashShopTab& tab) {
        // The special tab has key 0. The sort is stable, so it stays ahead of another tab whose
        // order is also 0.
        if (tab.special == 1) return 0;
        int order = kNoOrder;
        for (const STCashShopTab& o : orders)
            if (o.mainCategoryId != 0 && o.mainCategoryId == tab.mainCategoryId) order = o.order;
        return order;
    };
    std::stable_sort(m_Tabs.begin(), m_Tabs.end(),
                     [&](const CashShopTab& a, const CashShopTab& b) { return keyOf(a) < keyOf(b); });
}

void CCashShopCatalog::SetBuyCounts(const std::vector<STCashBuyCount>& counts) {
    // Products missing from the message keep the count they have.
    for (const STCashBuyCount& count : counts)
        if (CashShopItem* product = _FindProduct(count.productId)) product->boughtCount = count.boughtCount;
}

// ---- Lists and pages

bool CCashShopCatalog::IsInSaleWindow(const CashShopItem& product) const {
    const std::int64_t now = m_pWorld->Now();
    // Both ends belong to the window: with a start of 100 and an end of 200, the times 100 and 200
    // pass and 201 does not. A product that is not time limited has no end, but a start still
    // ahead holds it back.
    if (product.timeLimited) return product.saleStart <= now && now <= product.saleEnd;
    return !(product.saleStart > 0 && now < product.saleStart);
}

// Class 0 matches on either side: as the filter it lets all classes through, and on a product it
// means the item fits any class.
bool CCashShopCatalog::_PassesClass(const CashShopItem& product, int characterClass) const {
    const int itemClass = product.ItemClass();
    return characterClass == 0 || itemClass == 0 || itemClass == characterClass;
}

void CCashShopCatalog::_SortList(std::vector<const CashShopItem*>& list) const {
    const int own = m_pWorld->PlayerClass();
    // For a player of class 3, items of classes 1, 3 and 0 get the ranks 1, 0 and 10, so the own
    // class comes first and items for any class come after classes 1 to 9.
    auto rank = [own](const CashShopItem& p) {
        const int itemClass = p.ItemClass();
        if (itemClass == own) return 0;
        return itemClass == 0 ? 10 : itemClass;
    };
    std::sort(list.begin(), list.end(), [&](const CashShopItem* a, const CashShopItem* b) {
        const int ra = rank(*a), rb = rank(*b);
        if (ra != rb) return ra < rb;
        if (a->displayOrder != b->displayOrder) return a->displayOrder < b->displayOrder;
        // The product id settles the remaining ties, so the unstable sort gives the same order
        // each time.
        return a->productId < b->productId;
    });
}

void CCashShopCatalog::FilterProducts(int characterClass, std::uint32_t mainId, std::uint32_t subId,
                                      const std::wstring& text) {
    m_CategoryList.clear();
    // A text of fewer than two characters is ignored, not treated as without matches, so the full
    // category stays in the list.
    const bool search = text.size() >= 2;
    for (const CashShopItem& product : m_Products) {
        if (!product.onSale || !IsInSaleWindow(product) || !_PassesClass(product, characterClass)) continue;
        // An id of 0 for the main or sub category sets no restriction.
        if (mainId != 0 && mainId != product.mainCategoryId) continue;
        if (subId != 0 && subId != product.subCategoryId) continue;
        if (search && product.scriptRow->markedText.find(text) == std::wstring::npos) continue;
        m_CategoryList.push_back(&product);
    }
    _SortList(m_CategoryList);
}

void CCashShopCatalog::FilterSpecialList(int characterClass) {
    m_SpecialList.clear();
    // The candidates were picked by badge at the rebuild. Sale flag, time and class are tested
    // again here because they can change without a rebuild.
    for (const CashShopItem* product : m_SpecialCandidates)
        if (product->onSale && IsInSaleWindow(*product) && _PassesClass(*product, characterClass))
            m_SpecialList.push_back(product);
    _SortList(m_SpecialList);
}

std::vector<const CashShopItem*> CCashShopCatalog::_Page(const std::vector<const CashShopItem*>& list, int page) {
    // Pages count from 0 and a negative page is read as the first. A page past the end is empty,
    // and the last one may be shorter than the rest.
    const std::size_t first = static_cast<std::size_t>(std::max(page, 0)) * kPageSize;
    if (first >= list.size()) return {};
    const std::size_t last = std::min(list.size(), first + kPageSize);
    return {list.begin() + static_cast<std::ptrdiff_t>(first), list.begin() + static_cast<std::ptrdiff_t>(last)};
}

// Rounds up, so a part-filled page counts: with a page size of 8, 17 products give (17 + 7) / 8 =
// 3 pages. An empty list has 0 pages.
int CCashShopCatalog::_PageCount(const std::vector<const CashShopItem*>& list) {
    return static_cast<int>((list.size() + kPageSize - 1) / kPageSize);
}

// ---- Cart and buy list

CashShopCheckResult CCashShopCatalog::AddToCart(std::uint32_t productId) {
    namespace P = CashShopCatalogParts;
    using R = CashShopCheckResult;
    if (m_Cart.size() >= static_cast<std::size_t>(kCartSize)) return R::CartFull;
    const CashShopItem* product = FindProduct(productId);
    if (!product) return R::NotOnSale;
    const bool costume = product->classifyRow->itemKind == P::kCostumeKind;
    // A costume must fit the player's class, must not be owned yet and may lie in the cart once;
    // other items may repeat. For costumes and appearance items, buyPrice holds the id of the
    // appearance they give, which is why it is looked up among the owned ones.
    if (costume) {
        if (m_pWorld->PlayerClass() != product->ItemClass()) return R::WrongClass;
        if (FindOwnedAppearance(product->itemRow->buyPrice)) return R::AlreadyOwned;
    }
    std::uint32_t same = 0;
    for (const CashShopItem* entry : m_Cart)
        if (entry->productId == productId) {
            if (costume) return R::AlreadyInCart;
            ++same;
        }
    // Copies already in the cart count as bought. With a limit of 3, one bought and two in the
    // cart, a further one makes 1 + 2 + 1 = 4 and is refused.
    if (product->purchaseLimited && product->boughtCount + same + 1 > product->purchaseLimit) return R::PurchaseLimit;
    m_Cart.push_back(product);
    return R::Ok;
}

void CCashShopCatalog::RemoveFromCart(int index) {
    // A negative index is read as 0; one past the end removes nothing.
    const std::size_t at = static_cast<std::size_t>(std::max(index, 0));
    if (at < m_Cart.size()) m_Cart.erase(m_Cart.begin() + static_cast<std::ptrdiff_t>(at));
}

// The same product may be entered several times, each entry with its own option. A new entry
// starts with the first option, which exists because products without options are left out at the
// rebuild.
void CCashShopCatalog::AddToBuyList(std::uint32_t productId) {
    if (const CashShopItem* product = FindProduct(productId)) m_BuyList.push_back({product, 0});
}

void CCashShopCatalog::RemoveFromBuyList(int index) {
    const std::size_t at = static_cast<std::size_t>(std::max(index, 0));
    if (at < m_BuyList.size()) m_BuyList.erase(m_BuyList.begin() + static_cast<std::ptrdiff_t>(at));
}

void CCashShopCatalog::SetBuyListOption(int entryIndex, int optionIndex) {
    const std::size_t at = static_cast<std::size_t>(std::max(entryIndex, 0));
    if (at >= m_BuyList.size() || optionIndex < 0) return;
    // Refused here so that the stored index stays within the product's options, which the price
    // and the bag check depend on.
    if (static_cast<std::size_t>(optionIndex) >= m_BuyList[at].product->options.size()) return;
    m_BuyList[at].optionIndex = static_cast<std::uint32_t>(optionIndex);
}

std::uint32_t CCashShopCatalog::EntryPrice(const CashShopBuyListEntry& entry) {
    // An entry without a product or with an option out of range costs 0 instead of reading past
    // the list.
    if (!entry.product || entry.optionIndex >= entry.product->options.size()) return 0;
    return entry.product->options[entry.optionIndex].price;
}

// One walk over the entries notes every obstacle, and a single one is then reported by fixed rank:
// cash first, then bag space, sale state, purchase limit, ownership and class. Moving a return at
// the end changes which message the player sees.
CashShopCheckResult CCashShopCatalog::CheckBuyList() const {
    namespace P = CashShopCatalogParts;
    using R = CashShopCheckResult;
    if (m_BuyList.empty()) return R::EmptyList;
    const std::int64_t now = m_pWorld->Now();
    std::int64_t total = 0;
    int need2 = 0, need4 = 0, need13 = 0, needCube = 0;
    bool notOnSale = false, ended = false, limit = false, owned = false, wrongClass = false;
    for (const CashShopBuyListEntry& entry : m_BuyList) {
        const CashShopItem& product = *entry.product;
        total += EntryPrice(entry);
        if (entry.optionIndex < product.options.size()) {
            const TB_ITEM* item = CTableManager::FindItem(product.options[entry.optionIndex].itemId);
            const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
            // The item of the chosen option decides the bag, not the item of the product. Each
            // entry asks for one place, whatever amount the option gives.
            if (classify) switch (P::BagOfInventoryKind(classify->inventoryType)) {
                    case 2: ++need2; break;
                    case 4: ++need4; break;
                    case 13: ++need13; break;
                    case ICashShopWorld::kCubeBag: ++needCube; break;
                    default: break;
                }
        }
        if (!product.onSale) notOnSale = true;
        if (product.timeLimited && product.saleEnd <= now) ended = true;
        if (product.purchaseLimited) {
            // Entries of the same product count together even with different options. With one
            // bought, three entries and a limit of 3, the sum is 4 and the limit is passed. It is
            // formed in 64 bits so that it cannot wrap.
            const auto same = std::count_if(m_BuyList.begin(), m_BuyList.end(), [&](const CashShopBuyListEntry& e) {
                return e.product->productId == product.productId;
            });
            if (product.boughtCount + static_cast<std::uint64_t>(same) > product.purchaseLimit) limit = true;
        }
        if (product.classifyRow->inventoryType == P::kAppearanceInventory) {
            if (product.ItemClass() != m_pWorld->PlayerClass()) wrongClass = true;
            if (FindOwnedAppearance(product.itemRow->buyPrice)) owned = true;
        }
    }
    if (m_pWorld->PlayerCash() < total) return R::NotEnoughCash;
    // Each bag is asked once for the whole number of places. Asked entry by entry, two items could
    // both claim the same last free place.
    if (need2 > 0 && !m_pWorld->HasFreePlace(2, need2)) return R::BagFull;
    if (need13 > 0 && !m_pWorld->HasFreePlace(13, need13)) return R::BagFull;
    if (need4 > 0 && !m_pWorld->HasFreePlace(4, need4)) return R::BagFull;
    if (needCube > 0 && !m_pWorld->HasFreePlace(ICashShopWorld::kCubeBag, needCube)) return R::CubeInventoryFull;
    if (notOnSale) return R::NotOnSale;
    if (ended) return R::SaleEnded;
    if (limit) return R::PurchaseLimit;
    if (owned) return R::AlreadyOwned;
    if (wrongClass) return R::WrongClass;
    return R::Ok;
}

// Adds up cash and counts toward the purchase limit as CheckBuyList does, since the sender pays.
// It asks nothing about bags, class or owned appearances.
CashShopCheckResult CCashShopCatalog::CheckGiftList() const {
    using R = CashShopCheckResult;
    if (m_BuyList.empty()) return R::EmptyList;
    const std::int64_t now = m_pWorld->Now();
    std::int64_t total = 0;
    bool notOnSale = false, ended = false, limit = false, notGiftable = false;
    for (const CashShopBuyListEntry& entry : m_BuyList) {
        const CashShopItem& product = *entry.product;
        total += EntryPrice(entry);
        if (!product.onSale) notOnSale = true;
        if (product.timeLimited && product.saleEnd <= now) ended = true;
        if (product.purchaseLimited) {
            const auto same = std::count_if(m_BuyList.begin(), m_BuyList.end(), [&](const CashShopBuyListEntry& e) {
                return e.product->productId == product.productId;
            });
            if (product.boughtCount + static_cast<std::uint64_t>(same) > product.purchaseLimit) limit = true;
        }
        if (!product.giftable) notGiftable = true;
    }
    if (m_pWorld->PlayerCash() < total) return R::NotEnoughCash;
    if (ended) return R::NotOnSale;
    if (notOnSale) return R::NotGiftable;
    if (limit) return R::PurchaseLimit;
    if (notGiftable) return R::NotGiftable;
    return R::Ok;
}

// ---- Owned appearances

void CCashShopCatalog::UpdateAppearance(std::uint16_t appearanceId, std::int64_t value) {
    m_Appearances[appearanceId] = value;
    _RebuildEntries();
}

void CCashShopCatalog::LoadAppearances(std::span<const CashShopAppearance> list) {
    m_Appearances.clear();
    m_DefaultKinds.clear();
    // The character's own created looks are owned too, as the defaults of
    // their kinds (they never expire): hair style, hair colour, eyes and
    // skin as created (kinds 0-3), the face of the class row (kind 4). Without
    // a local player nothing is owned; without its class row the server's
    // list is not read either.
    if (!m_pWorld->HasPlayer()) {
        _RebuildEntries();
        return;
    }
    // A created look of 0 means there is none for that kind, so no default is recorded.
    for (int kind = 0; kind < 4; ++kind)
        if (const std::uint16_t created = m_pWorld->CreatedLook(kind)) _SetDefault(created, kind);
    // Class rows are keyed by class times 1000, so class 3 reads row 3000.
    const TB_CHARACTER_INFO* classRow = CTableManager::FindCharacterInfo(m_pWorld->PlayerClass() * 1000);
    if (classRow) {
        if (classRow->facePart != 0) _SetDefault(classRow->facePart, 4);
        // A server entry for a default look is skipped. It would overwrite the default mark, and
        // with an expiry time ExpireAppearances could later drop a look the character was created
        // with.
        for (const CashShopAppearance& entry : list)
            if (!m_DefaultKinds.count(entry.appearanceId)) m_Appearances[entry.appearanceId] = entry.value;
    }
    _RebuildEntries();
}

void CCashShopCatalog::_SetDefault(std::uint16_t appearanceId, int kind) {
    m_Appearances[appearanceId] = kDefaultAppearance;
    // If one id is the default of two kinds, the first kind recorded is kept.
    m_DefaultKinds.try_emplace(appearanceId, kind);
}

void CCashShopCatalog::AddAppearances(std::span<const CashShopAppearance> list) {
    for (const CashShopAppearance& entry : list) m_Appearances[entry.appearanceId] = entry.value;
    // Once for the whole list, because each rebuild may walk the complete item table.
    _RebuildEntries();
}

std::int64_t CCashShopCatalog::GetAppearanceValue(std::uint16_t appearanceId) const {
    const auto found = m_Appearances.find(appearanceId);
    // 0 is returned both for an appearance that is not held and for one held without an expiry.
    // FindOwnedAppearance can tell the two apart for listed ones.
    return found == m_Appearances.end() ? 0 : found->second;
}

void CCashShopCatalog::_RebuildEntries() {
    namespace P = CashShopCatalogParts;
    // The entries are derived from m_Appearances and have to be rebuilt after each change to it.
    // Pointers handed out by FindOwnedAppearance do not survive this.
    for (auto& entries : m_Entries) entries.clear();
    m_i64NextExpiry = 0;
    // The item that grants each appearance: the first costume or appearance
    // item of the item table that carries its id (the fashion tooltips show it).
    std::map<std::uint32_t, std::uint32_t> grantingItems;
    if (!m_Appearances.empty())
        for (const TB_ITEM& item : CTableManager::GetTable<TB_ITEM>()) {
            // Appearance ids have 16 bits and buyPrice can be larger. Without the range test,
            // 0x10005 would be cut to 5 and the item taken for the giver of appearance 5.
            if (item.buyPrice > 0xFFFFu || !m_Appearances.count(static_cast<std::uint16_t>(item.buyPrice))) continue;
            const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(item.classifyId);
            if (classify && (classify->itemKind == P::kCostumeKind || classify->itemKind == P::kAppearanceItemKind))
                grantingItems.try_emplace(item.buyPrice, item.key);
        }
    for (const auto& [id, value] : m_Appearances) {
        // Without its row an appearance is not listed (nor counted as owned).
        // A default is filed under the kind it is the created look of; any
        // other entry under its row's kind (the row's byte is kind + 1).
        const TB_APPEARANCE* row = CTableManager::FindAppearance(id);
        const auto defaultKind = m_DefaultKinds.find(id);
        const bool isDefault = value < 0;
        // A row byte of 3 gives category 2, and a byte of 0 or a missing row gives -1, which is
        // skipped. A default with a recorded kind is listed even without its row, so users of an
        // entry must allow for a null row.
        const int category = isDefault && defaultKind != m_DefaultKinds.end() ? defaultKind->second : row ? static_cast<int>(row->kindByte) - 1 : -1;
        if (category < 0 || category >= kAppearanceCategories) continue;
        // A value above 0 is the time of expiry, 0 means held without end and a negative one marks
        // a default. Both of the latter get an expiry of 0.
        const std::int64_t expiry = value > 0 ? value : 0;
        const auto granting = grantingItems.find(id);
        m_Entries[category].push_back({id, row, expiry, isDefault, granting == grantingItems.end() ? 0u : granting->second});
        // Keeps the earliest expiry of the listed entries; 0 means that none of them runs out.
        if (expiry > 0 && (m_i64NextExpiry == 0 || expiry < m_i64NextExpiry)) m_i64NextExpiry = expiry;
    }
}

const std::vector<CashShopAppearanceEntry>& CCashShopCatalog::GetOwnedAppearances(int kind) const {
    // IsAppearanceOwned passes subKind - 1 without testing it and relies on this check.
    if (kind < 0 || kind >= kAppearanceCategories) return CashShopCatalogParts::kNoEntries;
    return m_Entries[kind];
}

const CashShopAppearanceEntry* CCashShopCatalog::FindOwnedAppearance(std::uint32_t id) const {
    for (const auto& entries : m_Entries)
        for (const CashShopAppearanceEntry& entry : entries)
            if (entry.id == id) return &entry;
    return nullptr;
}

bool CCashShopCatalog::ExpireAppearances() {
    const std::int64_t now = m_pWorld->Now();
    // Makes frequent calls cheap: nothing is walked until the earliest expiry is reached. A time
    // of 0 or less is not trusted as a clock and drops nothing.
    if (m_i64NextExpiry == 0 || now <= 0 || now < m_i64NextExpiry) return false;
    bool dropped = false;
    for (auto it = m_Appearances.begin(); it != m_Appearances.end();) {
        // An appearance ends at its exact time: a value of 500 is dropped when the clock reads
        // 500. Values of 0 and below have no end and stay.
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

bool CCashShopCatalog::IsAppearanceOwned(const CashShopItem& product) const {
    namespace P = CashShopCatalogParts;
    if (!product.itemRow || !product.classifyRow) return false;
    const int kind = product.classifyRow->itemKind;
    if (kind != P::kCostumeKind && kind != P::kAppearanceItemKind) return false;
    const auto appearance = product.itemRow->buyPrice;
    // Searches only the kind given by the item's subKind, while FindOwnedAppearance goes through
    // all kinds.
    for (const CashShopAppearanceEntry& entry : GetOwnedAppearances(product.classifyRow->subKind - 1))
        if (entry.id == appearance) return true;
    return false;
}

bool CCashShopCatalog::IsOwned(const CashShopItem& product) const {
    namespace P = CashShopCatalogParts;
    if (!product.itemRow || !product.classifyRow) return false;
    const TB_ITEM_CLASSIFY& classify = *product.classifyRow;
    // Collects the items that must all be held: each wearable item of a package, or the single
    // wearable item itself. If nothing is collected, there is nothing to refuse and the answer is
    // true.
    std::vector<std::pair<std::uint32_t, int>> needed;  // item id, bag
    if (P::IsPackage(classify) && CTableManager::FindItemPackage(product.itemRow->key)) {
        // A package that is itself of the costume kind is answered as not owned, without looking
        // at its items.
        if (classify.itemKind == P::kCostumeKind) return false;
        P::ForEachPackageItem(*product.itemRow, [&](const TB_ITEM& row, const TB_ITEM_CLASSIFY& c) {
            if (c.useType == P::kWearableTryOn) needed.push_back({row.key, P::BagOfInventoryKind(c.inventoryType)});
        });
    } else if (classify.itemKind == P::kCostumeKind) {
        return IsAppearanceOwned(product);
    } else if (classify.useType == P::kWearableTryOn) {
        needed.push_back({product.itemRow->key, P::BagOfInventoryKind(classify.inventoryType)});
    }
    for (const auto& [id, bag] : needed)
        if (!m_pWorld->HoldsItem(id, bag)) return false;
    return true;
}

// ---- Try-on states

CashShopTryOnState& CCashShopCatalog::_State(int characterClass) { return m_TryOnStates[characterClass]; }

const CashShopTryOnState& CCashShopCatalog::GetTryOnState(int characterClass) const {
    return const_cast<CCashShopCatalog*>(this)->_State(characterClass);
}

const std::array<std::uint32_t, 6>& CCashShopCatalog::GetDefaultClothes(int characterClass) const {
    if (characterClass < 0 || characterClass >= 10) return CashShopCatalogParts::kNoClothes;
    return m_DefaultClothes[static_cast<std::size_t>(characterClass)];
}

// The player's own class is copied from the living character, other classes from the tables used
// at character creation. Earlier selections of the class are dropped in both cases. An early
// return does not set built.
void CCashShopCatalog::BuildPreviewBody(int characterClass) {
    namespace P = CashShopCatalogParts;
    CashShopTryOnState& state = _State(characterClass);
    state.triedOnProducts.clear();
    state.wornLook.clear();
    state.triedOnLook.clear();
    state.pickedLook.clear();
    state.costumes.clear();
    if (m_pWorld->HasPlayer() && characterClass == m_pWorld->PlayerClass()) {
        for (int kind = 0; kind < 4; ++kind) {
            const std::uint16_t current = m_pWorld->CurrentLook(kind);
            // A current look of 0 means none is set, so the look from character creation is used.
            state.wornLook[kind] = current != 0 ? current : m_pWorld->CreatedLook(kind);
        }
        state.wornLook[4] = m_pWorld->FaceId();
        // 0 means that nothing is tried on for this kind, so only the worn look remains.
        for (int kind = 0; kind < 5; ++kind) state.triedOnLook[kind] = 0;
        for (const auto& [itemId, serial] : m_pWorld->WornCostumeItems()) {
            const TB_ITEM* item = CTableManager::FindItem(itemId);
            const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
            if (!classify || classify->useType != P::kWearableTryOn) continue;
            const int itemClass = item->itemClass;
            if (itemClass != 0 && itemClass != characterClass) continue;
            state.costumes.push_back({classify->equipSlot, serial, itemId});
        }
    } else {
        if (characterClass < 0 || characterClass >= 10) return;
        const TB_CUSTOMIZE_INFO* info = CTableManager::FindCustomizeInfo(characterClass);
        const TB_CUSTOMIZE_HAIR* hair = info ? CTableManager::FindCustomizeHair(static_cast<std::uint32_t>(info->hairKey)) : nullptr;
        const TB_CUSTOMIZE_EYES* eyes = info ? CTableManager::FindCustomizeEyes(static_cast<std::uint32_t>(info->eyesKey)) : nullptr;
        const TB_CUSTOMIZE_SKIN* skin = info ? CTableManager::FindCustomizeSkin(static_cast<std::uint32_t>(info->skinKey)) : nullptr;
        const auto* view = info ? CTableManager::FindCustomizeViewCostume(static_cast<std::uint32_t>(info->viewSoundKey)) : nullptr;
        const TB_CHARACTER_INFO* classRow = CTableManager::FindCharacterInfo(characterClass * 1000);
        // All the rows are required before the first look is written, so a missing one does not
        // leave a half-filled body.
        if (!hair || !eyes || !skin || !view || !classRow) return;
        state.wornLook[0] = hair->styles[0];
        state.wornLook[1] = hair->colours[0];
        state.wornLook[2] = eyes->lookIds[0];
        state.wornLook[3] = skin->lookIds[0];
        state.wornLook[4] = static_cast<std::uint32_t>(classRow->facePart);
        for (int kind = 0; kind < 5; ++kind) state.triedOnLook[kind] = 0;
        auto& clothes = m_DefaultClothes[static_cast<std::size_t>(characterClass)];
        clothes.fill(0);
        if (const TB_CREATE_CLOTH* cloth = CTableManager::FindCreateCloth(classRow->clothSets[0])) {
            for (std::size_t j = 0; j < std::size(P::kClothOrder); ++j) {
                const std::uint32_t id = cloth->itemIds[P::kClothOrder[j]];
                const TB_ITEM* item = CTableManager::FindItem(id);
                if (!item) continue;
                clothes[j] = id;
                const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(item->classifyId);
                // The serial is 0 because these clothes come from a table and not from the
                // inventory. They all share it, which matters when something is taken off by
                // serial.
                state.costumes.push_back({classify ? classify->equipSlot : 0, 0, id});
            }
        }
    }
    state.built = true;
}

// Sets the looks a product gives back to 0, for a package those of each item in it. It does not
// check who set a look, so it has to run before another product writes to the same kind.
void CCashShopCatalog::_ClearTriedLook(CashShopTryOnState& state, const CashShopItem& product, bool appearanceItems) {
    namespace P = CashShopCatalogParts;
    auto clear = [&](const TB_ITEM_CLASSIFY& classify) {
        const int kind = classify.itemKind;
        if ((kind == P::kCostumeKind || (appearanceItems && kind == P::kAppearanceItemKind)) && P::HasSlot(classify))
            state.triedOnLook[classify.subKind - 1] = 0;
    };
    if (P::IsPackage(*product.classifyRow))
        P::ForEachPackageItem(*product.itemRow, [&](const TB_ITEM&, const TB_ITEM_CLASSIFY& c) { clear(c); });
    else
        clear(*product.classifyRow);
}

void CCashShopCatalog::PutOn(int characterClass, std::uint32_t productId) {
    namespace P = CashShopCatalogParts;
    CashShopTryOnState& state = _State(characterClass);
    const CashShopItem* product = FindProduct(productId);
    if (!product || !product->itemRow || !product->classifyRow) return;
    // Furniture is remembered by id, one piece at a time, and never joins the worn products, so it
    // displaces nothing.
    if (product->classifyRow->useType == P::kFurnitureTryOn) {
        state.furnitureProductId = productId;
        return;
    }
    const int itemClass = product->ItemClass();
    if (itemClass != 0 && itemClass != characterClass) return;
    // What shares a body part leaves first and takes its looks along. If the new looks were set
    // before this, clearing the old product would wipe them again.
    std::erase_if(state.triedOnProducts, [&](const CashShopItem* old) {
        if (!SharesBodyPart(*old->itemRow, *product->itemRow)) return false;
        _ClearTriedLook(state, *old, true);
        return true;
    });
    // Owned pieces in the way leave the preview as well. Taking the product off later does not
    // bring them back.
    std::erase_if(state.costumes, [&](const CashShopPreviewCostume& owned) {
        const TB_ITEM* item = CTableManager::FindItem(owned.itemId);
        return item && SharesBodyPart(*item, *product->itemRow);
    });
    // The appearance id is taken from buyPrice. A package can set several kinds, one for each
    // fitting item in it.
    auto set = [&](const TB_ITEM& item, const TB_ITEM_CLASSIFY& classify) {
        const int kind = classify.itemKind;
        if ((kind == P::kCostumeKind || kind == P::kAppearanceItemKind) && P::HasSlot(classify))
            state.triedOnLook[classify.subKind - 1] = item.buyPrice;
    };
    if (P::IsPackage(*product->classifyRow))
        P::ForEachPackageItem(*product->itemRow, set);
    else
        set(*product->itemRow, *product->classifyRow);
    state.triedOnProducts.push_back(product);
}

void CCashShopCatalog::TakeOff(int characterClass, std::uint32_t productId) {
    CashShopTryOnState& state = _State(characterClass);
    if (state.furnitureProductId == productId) state.furnitureProductId = 0;
    const auto found = std::find_if(state.triedOnProducts.begin(), state.triedOnProducts.end(),
                                    [&](const CashShopItem* p) { return p->productId == productId; });
    if (found == state.triedOnProducts.end()) return;
    // Both look-giving kinds (costumes and appearance items) leave the
    // preview when taken off, as they were put on.
    _ClearTriedLook(state, **found, true);
    state.triedOnProducts.erase(found);
}

void CCashShopCatalog::PutOnInventoryItem(int characterClass, const CashShopPreviewCostume& item) {
    const TB_ITEM* row = CTableManager::FindItem(item.itemId);
    // Without its row the item could not be compared with what is worn, so it is ignored.
    if (!row) return;
    CashShopTryOnState& state = _State(characterClass);
    std::erase_if(state.triedOnProducts, [&](const CashShopItem* p) { return SharesBodyPart(*p->itemRow, *row); });
    std::erase_if(state.costumes, [&](const CashShopPreviewCostume& owned) {
        const TB_ITEM* other = CTableManager::FindItem(owned.itemId);
        return other && SharesBodyPart(*other, *row);
    });
    state.costumes.push_back(item);
}

void CCashShopCatalog::TakeOffInventoryItem(int characterClass, std::int64_t serial) {
    auto& costumes = _State(characterClass).costumes;
    // Takes off only the first piece with this serial. Of the table clothes, which all carry 0,
    // that is one piece; RemovePreviewCostume removes every match.
    const auto found = std::find_if(costumes.begin(), costumes.end(),
                                    [&](const CashShopPreviewCostume& c) { return c.serial == serial; });
    if (found != costumes.end()) costumes.erase(found);
}

void CCashShopCatalog::SetPreviewAppearance(int characterClass, int kind, std::uint32_t id) {
    namespace P = CashShopCatalogParts;
    CashShopTryOnState& state = _State(characterClass);
    // Picking a look drops each tried-on costume, whether single or inside a package. Other
    // products, such as equipment, stay on.
    std::erase_if(state.triedOnProducts, [](const CashShopItem* p) {
        if (p->classifyRow->itemKind == P::kCostumeKind) return true;
        bool holdsCostume = false;
        if (P::IsPackage(*p->classifyRow))
            P::ForEachPackageItem(*p->itemRow, [&](const TB_ITEM&, const TB_ITEM_CLASSIFY& c) {
                holdsCostume = holdsCostume || c.itemKind == P::kCostumeKind;
            });
        return holdsCostume;
    });
    state.wornLook[kind] = id;
    // Kept apart from wornLook, so an explicit pick can still be told from the look the body was
    // built with.
    state.pickedLook[kind] = id;
    state.triedOnLook[kind] = 0;
}

bool CCashShopCatalog::HasTriedOnKind(int slotType) const {
    namespace P = CashShopCatalogParts;
    // Searched with find, not through _State, so that a mere question does not create a state for
    // the previewed class.
    const auto found = m_TryOnStates.find(m_iPreviewClass);
    if (found == m_TryOnStates.end()) return false;
    for (const CashShopPreviewCostume& owned : found->second.costumes) {
        const TB_ITEM* item = CTableManager::FindItem(owned.itemId);
        const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
        if (classify && VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot) == slotType) return true;
    }
    for (const CashShopItem* product : found->second.triedOnProducts) {
        // Inside a package only equipment items are compared. A product that is not a package is
        // compared whatever its kind.
        if (P::IsPackage(*product->classifyRow)) {
            bool has = false;
            P::ForEachPackageItem(*product->itemRow, [&](const TB_ITEM&, const TB_ITEM_CLASSIFY& c) {
                has = has || (c.itemKind == P::kEquipmentKind && VGamePlugInSceneManager::GenerateCItemType(c.equipSlot) == slotType);
            });
            if (has) return true;
        } else if (VGamePlugInSceneManager::GenerateCItemType(product->classifyRow->equipSlot) == slotType) {
            return true;
        }
    }
    return false;
}

bool CCashShopCatalog::SharesBodyPart(const TB_ITEM& a, const TB_ITEM& b) {
    namespace P = CashShopCatalogParts;
    const TB_ITEM_CLASSIFY* ca = CTableManager::FindItemClassify(a.classifyId);
    if (!ca) return false;
    // The order of the arguments matters: a first item that is not wearable counts as sharing,
    // while a second one that is not wearable shares nothing. Callers pass the piece already on as
    // the first and the new one as the second.
    if (!P::IsWearableTryOn(ca->useType)) return true;
    const TB_ITEM_CLASSIFY* cb = CTableManager::FindItemClassify(b.classifyId);
    if (!cb || !P::IsWearableTryOn(cb->useType)) return false;
    // An item covering positions 2 and 3 meets one covering 3 and 4 at position 3, so they cannot
    // be worn together. For a package, one common part among its items is enough.
    const P::BodyParts pa = P::PartsOf(a, *ca), pb = P::PartsOf(b, *cb);
    for (int s = 0; s < 5; ++s)
        if (pa.slots[s] && pb.slots[s]) return true;
    for (int p = 0; p < P::kPositions; ++p)
        if (pa.positions[p] && pb.positions[p]) return true;
    return false;
}

void CCashShopCatalog::AddPreviewCostume(int characterClass, const CashShopPreviewCostume& costume) {
    CashShopTryOnState& state = _State(characterClass);
    // One costume per part: a new one takes the part's place.
    std::erase_if(state.costumes, [&](const CashShopPreviewCostume& c) { return c.part == costume.part; });
    state.costumes.push_back(costume);
}

void CCashShopCatalog::RemovePreviewCostume(int characterClass, std::int64_t serial) {
    std::erase_if(_State(characterClass).costumes, [&](const CashShopPreviewCostume& c) { return c.serial == serial; });
}

void CCashShopCatalog::ClearPreviewSelections() {
    // Runs over the states of all classes, not just the previewed one. The tried-on products and
    // the worn looks are left in place.
    for (auto& [cls, state] : m_TryOnStates) {
        state.selectedIds.clear();
        state.extraId = 0;
        state.costumes.clear();
        state.pickedLook.clear();
    }
}

// ---- Saved sets

void CCashShopCatalog::_FillCart(std::span<const std::uint32_t> ids) {
    m_Cart.clear();
    // Each id goes through the checks of AddToCart and a refusal is passed over. Products that are
    // gone, owned or over their limit are left out, so the cart can come out shorter than it was
    // saved.
    for (std::size_t i = 0; i < ids.size() && i < CashShopCatalogParts::kSetIds; ++i) (void)AddToCart(ids[i]);
}

void CCashShopCatalog::LoadSetPresets(const std::vector<STCashShopSet>& records) {
    namespace P = CashShopCatalogParts;
    m_Cart.clear();
    // The first record is the cart, whatever its slot number says; the others are placed by their
    // slot.
    if (!records.empty()) _FillCart(records.front().productIds);
    m_Sets.clear();
    for (std::uint32_t index = 0; index < static_cast<std::uint32_t>(P::kSetCount); ++index) m_Sets.push_back({index, {}, {}, {}});
    // Saved slots count from 1: slot 1 goes to index 0 and slot 6 to index 5, the last one
    // StoreSetPreset accepts.
    for (std::size_t i = 1; i < records.size(); ++i)
        if (records[i].slot >= 1 && records[i].slot <= 7)
            StoreSetPreset(records[i].slot - 1u, records[i].name, records[i].productIds);
}

void CCashShopCatalog::UpdateSetPreset(const STCashShopSet& record) {
    // Slot 0 is the cart. Testing for it also keeps slot - 1 below from wrapping round to a huge
    // unsigned index.
    if (record.slot == 0)
        _FillCart(record.productIds);
    else
        StoreSetPreset(record.slot - 1u, record.name, record.productIds);
}

void CCashShopCatalog::StoreSetPreset(std::uint32_t index, const std::wstring& name, std::span<const std::uint32_t> ids) {
    namespace P = CashShopCatalogParts;
    if (index > P::kMaxSetIndex) return;
    CashShopSetSlot set{index, name, {}, {}};
    for (std::size_t i = 0; i < ids.size() && i < P::kSetIds; ++i)
        if (const CashShopItem* product = FindProduct(ids[i])) {
            // products and owned run in parallel and must grow together. Unknown ids are skipped,
            // so with 99 gone the ids {5, 99, 8} put product 8 at position 1.
            set.products.push_back(product);
            set.owned.push_back(IsOwned(*product));
        }
    if (index < m_Sets.size())
        m_Sets[index] = std::move(set);
    else
        m_Sets.push_back(std::move(set));
}

void CCashShopCatalog::ResetSetPreset(std::uint32_t index) {
    if (index >= m_Sets.size()) return;
    // The slot is emptied, not erased, so the other sets keep their places.
    m_Sets[index] = {0, {}, {}, {}};
}

void CCashShopCatalog::ResetSetPresets() {
    for (CashShopSetSlot& set : m_Sets) set = {0, {}, {}, {}};
}

void CCashShopCatalog::RefreshSetOwnedBits(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Sets.size()) return;
    const std::int64_t now = m_pWorld->Now();
    for (CashShopSetSlot& set : m_Sets)
        for (std::size_t i = 0; i < set.products.size(); ++i) {
            const CashShopItem& p = *set.products[i];
            // The flag is also set for a time-limited product outside its sale window, so after a
            // refresh it means owned or not for sale at present. StoreSetPreset fills it from
            // ownership alone.
            const bool outside = p.timeLimited && (p.saleStart > now || p.saleEnd < now);
            set.owned[i] = outside || IsOwned(p);
        }
}

STCashShopSet CCashShopCatalog::MakeCartRecord() const {
    STCashShopSet record;
    // The ids keep their cart order, and _FillCart adds them back in the same order. Stops at the
    // shorter of the cart and the record; places after the last product keep the record's starting
    // value.
    for (std::size_t i = 0; i < m_Cart.size() && i < static_cast<std::size_t>(STCashShopSet::kEntries); ++i)
        record.productIds[i] = m_Cart[i]->productId;
    return record;
}
