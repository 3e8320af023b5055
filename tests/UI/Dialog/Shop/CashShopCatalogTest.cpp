// The premium shop's catalogue over fixture tables and decoded server
// records: the build from the table and the server's parts, the filters,
// pages and list order, the cart rule and the purchase and gift checks in
// their order, owned appearances, try-on and the saved sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CCashShopCatalog.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/XPacket.h"
#include "Support/TableRows.h"
#include "System/ShopDateText.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_CASHBILLING_INFO.h"
#include "Table/Rows/TB_CASHSHOP.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CREATE_CLOTH.h"
#include "Table/Rows/TB_CUSTOMIZE_EYES.h"
#include "Table/Rows/TB_CUSTOMIZE_HAIR.h"
#include "Table/Rows/TB_CUSTOMIZE_INFO.h"
#include "Table/Rows/TB_CUSTOMIZE_SKIN.h"
#include "Table/Rows/TB_CUSTOMIZE_VIEW_COSTUME.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"

namespace cash_shop_catalog_test {

namespace {

using R = CashShopCheckResult;

struct FakeWorld : ICashShopWorld {
    int playerClass = 3, level = 20, age = 20;
    std::int64_t cash = 100000, now = 0;
    int freeBag2 = 50, freeBag4 = 50, freeBag13 = 50, freeCube = 50;
    std::vector<std::uint32_t> held;
    std::vector<std::pair<std::uint32_t, std::int64_t>> worn;
    bool HasPlayer() const override { return true; }
    int PlayerClass() const override { return playerClass; }
    int PlayerLevel() const override { return level; }
    std::int64_t PlayerCash() const override { return cash; }
    std::uint16_t CreatedLook(int kind) const override { return static_cast<std::uint16_t>(10 + kind); }
    std::uint16_t CurrentLook(int kind) const override { return kind == 2 ? 302 : 0; }
    std::uint16_t FaceId() const override { return 50; }
    bool HasFreePlace(int bag, int n) const override {
        const int free = bag == 2 ? freeBag2 : bag == 4 ? freeBag4 : bag == 13 ? freeBag13 : freeCube;
        return n <= free;
    }
    bool HoldsItem(std::uint32_t id, int) const override { return std::count(held.begin(), held.end(), id) > 0; }
    std::vector<std::pair<std::uint32_t, std::int64_t>> WornCostumeItems() const override { return worn; }
    std::int64_t Now() const override { return now; }
    int AccountAge() const override { return age; }
};

// Item kinds and try-on kinds of the fixture.
enum Classify : std::uint32_t {
    kPlain = 1,       // bag 2, no try-on
    kCostumeHair = 2, // kind 19, slot 1, try-on 1
    kAppearance = 3,  // kind 31, slot 2, try-on 1, appearance inventory
    kArmour = 4,      // kind 22, try-on 1
    kPackage = 5,     // try-on 53
    kCube = 6,        // cube inventory
    kBag4 = 7,
    kBag13 = 8,
    kOtherWear = 9,   // kind 22, try-on 111
    kPackage54 = 10,  // try-on 54
    kFurniture = 11,  // try-on 4
    kConsumable = 12, // try-on 0
};

TB_ITEM_CLASSIFY ClassifyRow(std::uint32_t key, int kind, int slot, int tryOn, int inventory) {
    TB_ITEM_CLASSIFY r{};
    r.key = key;
    r.itemKind = static_cast<std::uint8_t>(kind);
    r.subKind = static_cast<std::uint8_t>(slot);
    r.useType = static_cast<std::uint8_t>(tryOn);
    r.inventoryType = static_cast<std::uint8_t>(inventory);
    r.equipSlot = static_cast<std::uint8_t>(key);
    return r;
}

TB_ITEM ItemRow(std::uint32_t key, std::uint32_t classify, int itemClass, std::uint32_t appearance = 0,
                const wchar_t* mask = L"") {
    TB_ITEM r{};
    r.key = key;
    r.classifyId = classify;
    r.itemClass = static_cast<std::uint8_t>(itemClass);
    r.scriptId = key;  // script row of the same id
    r.buyPrice = appearance;
    r.slotMask = mask;
    return r;
}

TB_ITEM_SCRIPT ScriptRow(std::uint32_t key, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = key;
    r.markedText = name;
    r.iconName = L"icon" + std::to_wstring(key);
    return r;
}

TB_CASHSHOP ShopRow(std::uint32_t id, std::uint32_t item, std::uint16_t main = 10, std::uint16_t sub = 100) {
    TB_CASHSHOP r{};
    r.key = id;
    r.mainCategory = main;
    r.subCategory = sub;
    r.onSale = 1;
    r.itemId = item;
    r.amountUnit = 1;
    r.giftable = 1;
    r.displayOrder = 0;
    r.billingId = 1;  // billing row 1
    return r;
}

TB_CASHBILLING_INFO Billing(std::uint16_t key, std::uint32_t item, std::uint32_t price) {
    TB_CASHBILLING_INFO r{};
    r.key = key;
    r.optionItemIds[0] = item;
    r.optionAmounts[0] = 30;
    r.optionListPrices[0] = price * 2;
    r.optionPrices[0] = price;
    return r;
}

STCashShopProduct Record(std::uint32_t id, std::uint8_t onSale = 1, std::uint16_t flags = 0x08) {
    STCashShopProduct p;
    p.productId = id;
    p.onSale = onSale;
    p.flags = flags;
    p.options = {STCashShopOption{9001, 30, 200, 100}};
    return p;
}

class CashShopCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({
            ClassifyRow(kPlain, 1, 0, 0, 0), ClassifyRow(kCostumeHair, 19, 1, 1, 0),
            ClassifyRow(kAppearance, 31, 2, 1, 12), ClassifyRow(kArmour, 22, 0, 1, 0),
            ClassifyRow(kPackage, 1, 0, 53, 0), ClassifyRow(kCube, 1, 0, 0, 9), ClassifyRow(kBag4, 1, 0, 0, 2),
            ClassifyRow(kBag13, 1, 0, 0, 13), ClassifyRow(kOtherWear, 22, 0, 111, 0),
            ClassifyRow(kPackage54, 1, 0, 54, 0), ClassifyRow(kFurniture, 1, 0, 4, 0),
            ClassifyRow(kConsumable, 1, 0, 0, 0)});
        items = {ItemRow(9001, kPlain, 0), ItemRow(9002, kCostumeHair, 3, 401), ItemRow(9003, kCostumeHair, 5, 402),
                 ItemRow(9004, kAppearance, 3, 501), ItemRow(9005, kArmour, 0, 0, L"1100"),
                 ItemRow(9006, kArmour, 0, 0, L"0110"), ItemRow(9007, kArmour, 0, 0, L"0011"),
                 ItemRow(9008, kPackage, 0), ItemRow(9009, kCube, 0), ItemRow(9010, kBag4, 0),
                 ItemRow(9011, kBag13, 0), ItemRow(9012, kOtherWear, 0, 0, L"0001"), ItemRow(9013, kFurniture, 0),
                 ItemRow(9014, kConsumable, 0), ItemRow(9015, kPackage54, 0), ItemRow(9020, kPlain, 5),
                 ItemRow(9021, kCostumeHair, 3, 403)};
        qmtest::LoadTableRows<TB_ITEM>(items);
        std::vector<TB_ITEM_SCRIPT> scripts;
        for (const TB_ITEM& item : items) scripts.push_back(ScriptRow(item.key, L"Item"));
        scripts[0].markedText = L"Red abacus";
        scripts[1].markedText = L"Blue Abacus hair";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        TB_ITEM_PACKAGE package{};
        package.key = 9008;
        package.itemIds[0] = 9002;  // the hair costume
        package.itemIds[1] = 9006;  // armour on positions 1 and 2
        TB_ITEM_PACKAGE package54{};
        package54.key = 9015;
        package54.itemIds[0] = 9005;
        qmtest::LoadTableRows<TB_ITEM_PACKAGE>({package, package54});
        std::vector<TB_CASHBILLING_INFO> billing = {Billing(1, 9001, 100), Billing(2, 9009, 50), Billing(3, 9010, 50),
                                                    Billing(4, 9011, 50), Billing(5, 0, 0)};
        qmtest::LoadTableRows<TB_CASHBILLING_INFO>(billing);
        qmtest::LoadTableRows<TB_APPEARANCE>({AppearanceRow(401, 0), AppearanceRow(402, 0), AppearanceRow(403, 0),
                                              AppearanceRow(501, 1)});
        // The class row of the fixture's player (class 3): its face look.
        TB_CHARACTER_INFO classRow{};
        classRow.key = 3000;
        classRow.facePart = 55;
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({classRow});
        catalog.SetWorld(&world);
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_CASHSHOP>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_PACKAGE>({});
        qmtest::LoadTableRows<TB_CASHBILLING_INFO>({});
        qmtest::LoadTableRows<TB_APPEARANCE>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
    }
    // A row of tb_Appearance as the table lays it out: the look kind + 1,
    // then the class that may wear it.
    static TB_APPEARANCE AppearanceRow(std::uint32_t key, int kind, int lookClass = 3) {
        TB_APPEARANCE r{};
        r.key = key;
        r.kindByte = static_cast<std::uint8_t>(kind + 1);
        r.classNumber = static_cast<std::uint8_t>(lookClass);
        return r;
    }
    // Builds from the rows with one on-sale record per row.
    void BuildWith(std::vector<TB_CASHSHOP> rows, std::vector<STCashShopProduct> records = {}) {
        qmtest::LoadTableRows<TB_CASHSHOP>(rows);
        if (records.empty())
            for (const TB_CASHSHOP& row : rows) records.push_back(Record(row.key));
        catalog.Build(records, true);
    }
    static std::vector<std::uint32_t> Ids(const std::vector<const CashShopItem*>& list) {
        std::vector<std::uint32_t> ids;
        for (const CashShopItem* p : list) ids.push_back(p->productId);
        return ids;
    }
    static bool Logged(const std::string& part) {
        const auto lines = CDebugLog::GetHistory();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    FakeWorld world;
    CCashShopCatalog catalog;
    std::vector<TB_ITEM> items;
};

// ---- Build

TEST_F(CashShopCatalogTest, AThreePartLoadBuildsOnceFromEveryPartAndKeepsTheLatestRecordOfAProduct) {
    qmtest::LoadTableRows<TB_CASHSHOP>({ShopRow(1, 9001), ShopRow(2, 9001), ShopRow(3, 9001)});
    STCashShopProduct first = Record(1);
    first.displayOrder = 5;
    catalog.Build({first}, false);
    EXPECT_FALSE(catalog.IsBuilt());
    STCashShopProduct later = Record(1);
    later.displayOrder = 7;
    catalog.Build({later, Record(2)}, false);
    // Repeated updates of one product keep one waiting record.
    EXPECT_EQ(catalog.GetPendingCount(), 2u);
    EXPECT_FALSE(catalog.IsBuilt());
    catalog.Build({Record(3, 0)}, true);
    ASSERT_TRUE(catalog.IsBuilt());
    EXPECT_EQ(catalog.GetPendingCount(), 0u);
    ASSERT_EQ(catalog.GetProducts().size(), 3u);
    EXPECT_EQ(catalog.FindProduct(1)->displayOrder, 7u);
    EXPECT_TRUE(catalog.FindProduct(2)->onSale);
    EXPECT_FALSE(catalog.FindProduct(3)->onSale);
    // The tabs: the home tab, then the one main category with its sub.
    ASSERT_EQ(catalog.GetTabs().size(), 2u);
    EXPECT_EQ(catalog.GetTabs()[0], (CashShopTab{1, 0, {}}));
    EXPECT_EQ(catalog.GetTabs()[1], (CashShopTab{0, 10, {100}}));
}

TEST_F(CashShopCatalogTest, ARebuildShowsWhatAFreshCatalogueBuildsFromTheSameTableAndRecords) {
    // A first build: product 2 with badges, a drop-rate page, two options and a bought count.
    TB_CASHSHOP paged = ShopRow(2, 9001);
    paged.probabilityKind = 1;
    paged.probabilityAddress = L"https://rates.example/2";
    STCashShopProduct badged = Record(2, 1, 0x08 | 0x01 | 0x02);
    badged.options.push_back(STCashShopOption{9001, 60, 400, 180});
    BuildWith({ShopRow(1, 9001), paged, ShopRow(3, 9001)}, {Record(1), badged, Record(3)});
    catalog.SetBuyCounts({STCashBuyCount{2, 4}});
    ASSERT_EQ(catalog.FindProduct(2)->options.size(), 2u);
    ASSERT_EQ(catalog.FindProduct(2)->boughtCount, 4u);

    // The second: other rows, a waiting record, and a last part out of id order
    // that updates a waiting product again and names one the table lacks.
    qmtest::LoadTableRows<TB_CASHSHOP>({ShopRow(2, 9001), ShopRow(4, 9001), ShopRow(6, 9001)});
    STCashShopProduct waiting = Record(6);
    waiting.displayOrder = 3;
    STCashShopProduct latest = Record(6, 0);
    latest.displayOrder = 9;
    const std::vector<STCashShopProduct> lastPart = {latest, Record(4, 1, 0x08 | 0x02), Record(2), Record(9)};
    catalog.Build({waiting}, false);
    catalog.Build(lastPart, true);
    CCashShopCatalog fresh;
    fresh.SetWorld(&world);
    fresh.Build({waiting}, false);
    fresh.Build(lastPart, true);

    ASSERT_EQ(catalog.GetProducts().size(), 3u);
    ASSERT_EQ(fresh.GetProducts().size(), 3u);
    const std::uint32_t ids[] = {2, 4, 6};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids[i]);
        const CashShopItem& a = catalog.GetProducts()[i];
        const CashShopItem& b = fresh.GetProducts()[i];
        EXPECT_EQ(a.productId, ids[i]) << "in product-id order";
        EXPECT_EQ(b.productId, ids[i]);
        EXPECT_EQ(a.options, b.options);
        EXPECT_EQ(a.probabilityPageAddress, b.probabilityPageAddress);
        EXPECT_EQ(a.probabilityPageKind, b.probabilityPageKind);
        EXPECT_EQ(a.badge0, b.badge0);
        EXPECT_EQ(a.badge1, b.badge1);
        EXPECT_EQ(a.giftable, b.giftable);
        EXPECT_EQ(a.onSale, b.onSale);
        EXPECT_EQ(a.displayOrder, b.displayOrder);
        EXPECT_EQ(a.boughtCount, b.boughtCount);
        EXPECT_EQ(a.itemRow, b.itemRow);
        EXPECT_EQ(catalog.FindProduct(ids[i]), &a);
    }
    const CashShopItem* two = catalog.FindProduct(2);
    EXPECT_TRUE(two->probabilityPageAddress.empty()) << "nothing of the last build's product 2 is left";
    EXPECT_EQ(two->boughtCount, 0u);
    EXPECT_FALSE(two->badge0);
    EXPECT_EQ(two->options, (std::vector<CashShopPurchaseOption>{{9001, 30, 200, 100}}));
    EXPECT_EQ(catalog.FindProduct(6)->displayOrder, 9u) << "the last part's record wins over the waiting one";
    EXPECT_FALSE(catalog.FindProduct(6)->onSale);
    EXPECT_EQ(catalog.FindProduct(1), nullptr);
    EXPECT_EQ(catalog.FindProduct(3), nullptr);
    EXPECT_EQ(catalog.FindProduct(9), nullptr);
    catalog.FilterSpecialList(0);
    EXPECT_EQ(Ids(catalog.GetSpecialList()), (std::vector<std::uint32_t>{4}));
}

TEST_F(CashShopCatalogTest, AProductWithoutPurchaseOptionsIsLeftOutWithOneLogLine) {
    TB_CASHSHOP noOptions = ShopRow(4, 9001);
    noOptions.billingId = 5;  // a billing row whose option ids are all 0
    STCashShopProduct empty = Record(5);
    empty.options.clear();
    CDebugLog::ClearAll();
    BuildWith({ShopRow(1, 9001), noOptions, ShopRow(5, 9001)}, {Record(1), empty});
    EXPECT_NE(catalog.FindProduct(1), nullptr);
    EXPECT_EQ(catalog.FindProduct(5), nullptr) << "a server record with no options";
    EXPECT_EQ(catalog.FindProduct(4), nullptr) << "a billing row whose option ids are all 0";
    // The record's options replace the table's.
    BuildWith({noOptions}, {Record(4)});
    ASSERT_NE(catalog.FindProduct(4), nullptr);
    EXPECT_EQ(catalog.FindProduct(4)->options.size(), 1u);
    EXPECT_TRUE(Logged("product 5 has no purchase option"));
    // Rows without item, script or billing rows are left out silently.
    TB_CASHSHOP noBilling = ShopRow(6, 9001);
    noBilling.billingId = 77;
    BuildWith({ShopRow(1, 9001), ShopRow(7, 123456), noBilling}, {Record(1)});
    EXPECT_EQ(catalog.GetProducts().size(), 1u);
}

TEST_F(CashShopCatalogTest, SubCategory1026IsHiddenUnderFifteen) {
    for (const int age : {14, 15}) {
        SCOPED_TRACE(age);
        world.age = age;
        BuildWith({ShopRow(1, 9001, 10, 1026), ShopRow(2, 9001, 10, 100)});
        EXPECT_EQ(catalog.FindProduct(1) != nullptr, age >= 15);
        EXPECT_NE(catalog.FindProduct(2), nullptr);
    }
}

TEST_F(CashShopCatalogTest, SaleDateTextsRangeCheckedAndBadOnesLoggedAsZero) {
    TB_CASHSHOP row = ShopRow(1, 9001);
    row.timeLimited = 1;
    row.saleStart = L"2024-02-31 24:60:60";
    row.saleEnd = L"2024/01/01 00:00:00";
    CDebugLog::ClearAll();
    qmtest::LoadTableRows<TB_CASHSHOP>({row});
    catalog.Build({}, true);
    // Without a server record the table's values stand, options included.
    const CashShopItem* p = catalog.FindProduct(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->saleStart, ParseShopDateText(L"2024-02-31 24:60:60"));
    EXPECT_GT(p->saleStart, 0);
    // In a fixed zone: the fields roll over to 3 March 2024, 01:01:00.
    const char* zone = std::getenv("TZ");
    const std::string savedZone = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(ParseShopDateText(L"2024-02-31 24:60:60"), 1709427660);
    if (zone) setenv("TZ", savedZone.c_str(), 1); else unsetenv("TZ");
    tzset();
    EXPECT_EQ(p->saleEnd, 0);
    EXPECT_TRUE(Logged("Cash Item Limit End Date(2024/01/01 00:00:00) error. Correct type => YYYY-MM-DD hh:mm:ss"));
    EXPECT_FALSE(Logged("Cash Item Limit Start Date"));
    ASSERT_EQ(p->options.size(), 1u);
    EXPECT_EQ(p->options[0], (CashShopPurchaseOption{9001, 30, 200, 100}));
}

// ---- Filters, order, pages

TEST_F(CashShopCatalogTest, SearchOfOneCharacterFiltersNothingAndTwoAreCaseSensitive) {
    BuildWith({ShopRow(1, 9001), ShopRow(2, 9002), ShopRow(3, 9005)});
    struct Case {
        const wchar_t* text;
        std::vector<std::uint32_t> kept;
    };
    for (const Case& c : {Case{L"", {2, 1, 3}}, Case{L"a", {2, 1, 3}}, Case{L"ab", {1}}, Case{L"Ab", {2}},
                          Case{L"zz", {}}}) {
        SCOPED_TRACE(std::wstring(c.text).size());
        catalog.FilterProducts(0, 0, 0, c.text);
        std::vector<std::uint32_t> ids = Ids(catalog.GetCategoryList());
        std::sort(ids.begin(), ids.end());
        std::vector<std::uint32_t> kept = c.kept;
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(ids, kept);
    }
}

TEST_F(CashShopCatalogTest, ClassFilterKeepsEveryClassAndTheClassAndTheOrderPutsOwnClassFirst) {
    TB_CASHSHOP a = ShopRow(1, 9001), b = ShopRow(2, 9002), c = ShopRow(3, 9020), d = ShopRow(4, 9001);
    d.displayOrder = 0;
    BuildWith({a, b, c, d});
    catalog.FilterProducts(3, 0, 0, {});
    EXPECT_EQ(Ids(catalog.GetCategoryList()), (std::vector<std::uint32_t>{2, 1, 4}));
    // All classes: own class (3) first, class 5 next, every-class products last.
    catalog.FilterProducts(0, 0, 0, {});
    EXPECT_EQ(Ids(catalog.GetCategoryList()), (std::vector<std::uint32_t>{2, 3, 1, 4}));
}

TEST_F(CashShopCatalogTest, FortyOneProductsGiveThreePagesAndTheLastHoldsOne) {
    std::vector<TB_CASHSHOP> rows;
    for (std::uint32_t id = 1; id <= 41; ++id) rows.push_back(ShopRow(id, 9001));
    BuildWith(rows);
    catalog.FilterProducts(0, 10, 0, {});
    EXPECT_EQ(catalog.GetPageCount(), 3);
    EXPECT_EQ(catalog.GetPage(0).size(), 20u);
    ASSERT_EQ(catalog.GetPage(2).size(), 1u);
    EXPECT_EQ(catalog.GetPage(2)[0]->productId, 41u);
    EXPECT_TRUE(catalog.GetPage(3).empty());
    EXPECT_EQ(Ids(catalog.GetPage(-1)), Ids(catalog.GetPage(0)));
    catalog.FilterProducts(0, 99, 0, {});
    EXPECT_EQ(catalog.GetPageCount(), 0);
}

TEST_F(CashShopCatalogTest, AnUpdateOffSaleHidesAtTheNextFilterAndItsOrderWaitsForTheNextBuild) {
    BuildWith({ShopRow(1, 9001), ShopRow(2, 9001)});
    catalog.FilterProducts(0, 0, 0, {});
    EXPECT_EQ(Ids(catalog.GetCategoryList()), (std::vector<std::uint32_t>{1, 2}));
    STCashShopProduct off = Record(2, 0);
    STCashShopProduct reordered = Record(1);
    reordered.displayOrder = 9;
    catalog.ApplyServerUpdate({off, reordered}, true);
    EXPECT_EQ(Ids(catalog.GetCategoryList()), (std::vector<std::uint32_t>{1, 2})) << "until the next filter";
    catalog.FilterProducts(0, 0, 0, {});
    EXPECT_EQ(Ids(catalog.GetCategoryList()), std::vector<std::uint32_t>{1});
    EXPECT_EQ(catalog.FindProduct(1)->displayOrder, 0u);
    catalog.Build({}, true);
    EXPECT_EQ(catalog.FindProduct(1)->displayOrder, 9u);
}

TEST_F(CashShopCatalogTest, SaleWindowsOfBothFilters) {
    world.now = 1000;
    STCashShopProduct inside = Record(1, 1, 0x10 | 0x01), before = Record(2, 1, 0x10 | 0x01),
                      after = Record(3, 1, 0x10 | 0x02), notYet = Record(4, 1, 0x01);
    inside.saleStart = 1000;
    inside.saleEnd = 1000;
    before.saleStart = 1001;
    before.saleEnd = 2000;
    after.saleStart = 1;
    after.saleEnd = 999;
    notYet.saleStart = 1001;
    BuildWith({ShopRow(1, 9001), ShopRow(2, 9001), ShopRow(3, 9001), ShopRow(4, 9001)}, {inside, before, after, notYet});
    catalog.FilterProducts(0, 0, 0, {});
    EXPECT_EQ(Ids(catalog.GetCategoryList()), std::vector<std::uint32_t>{1});
    catalog.FilterSpecialList(0);
    EXPECT_EQ(Ids(catalog.GetSpecialList()), std::vector<std::uint32_t>{1});
    EXPECT_EQ(catalog.GetSpecialPageCount(), 1);
}

TEST_F(CashShopCatalogTest, SortTabsOrdersSubsAndTabsAndEqualKeysKeepAscendingIds) {
    BuildWith({ShopRow(1, 9001, 10, 101), ShopRow(2, 9001, 10, 102), ShopRow(3, 9001, 10, 103),
               ShopRow(4, 9001, 20, 201), ShopRow(5, 9001, 30, 301), ShopRow(6, 9001, 40, 401)});
    catalog.SortTabs({STCashShopTab{10, 2, {STCashShopTabEntry{103, 1}, STCashShopTabEntry{101, 2},
                                             STCashShopTabEntry{0, 0}, STCashShopTabEntry{103, 3}}},
                      STCashShopTab{0, 0, {}}, STCashShopTab{40, 1, {}}});
    std::vector<std::uint32_t> mains;
    for (const CashShopTab& tab : catalog.GetTabs()) mains.push_back(tab.mainCategoryId);
    EXPECT_EQ(mains, (std::vector<std::uint32_t>{0, 40, 10, 20, 30}));
    // 101 (2), 103 (its last entry, 3), 102 (missing, 9999).
    EXPECT_EQ(catalog.GetTabs()[2].subCategoryIds, (std::vector<std::uint32_t>{101, 103, 102}));
}

TEST_F(CashShopCatalogTest, BuyCountsReachOnlyKnownProducts) {
    BuildWith({ShopRow(1, 9001)});
    catalog.SetBuyCounts({STCashBuyCount{1, 4, 0, 0}, STCashBuyCount{99, 1, 0, 0}});
    EXPECT_EQ(catalog.FindProduct(1)->boughtCount, 4u);
}

// ---- Cart and checks

TEST_F(CashShopCatalogTest, AddToCartAnswersInItsOrder) {
    STCashShopProduct limited = Record(4, 1, 0x20);
    limited.purchaseLimit = 3;
    BuildWith({ShopRow(1, 9001), ShopRow(2, 9002), ShopRow(3, 9003), ShopRow(4, 9001), ShopRow(5, 9021)},
              {Record(1), Record(2), Record(3), limited, Record(5)});
    catalog.SetBuyCounts({STCashBuyCount{4, 1, 0, 0}});
    catalog.UpdateAppearance(403, 0);
    struct Step {
        std::uint32_t id;
        R result;
    };
    const Step steps[] = {
        {99, R::NotOnSale},     {3, R::WrongClass},   {5, R::AlreadyOwned}, {2, R::Ok},
        {2, R::AlreadyInCart},  {1, R::Ok},           {1, R::Ok},           {4, R::Ok},
        {4, R::Ok},             {4, R::PurchaseLimit},  // limit 3, bought 1: the third copy
    };
    for (const Step& s : steps) EXPECT_EQ(catalog.AddToCart(s.id), s.result) << s.id;
    while (catalog.GetCart().size() < 8) ASSERT_EQ(catalog.AddToCart(1), R::Ok);
    // A full cart answers before looking at the product.
    EXPECT_EQ(catalog.AddToCart(99), R::CartFull);
    EXPECT_EQ(catalog.AddToCart(3), R::CartFull);
    catalog.RemoveFromCart(-1);
    EXPECT_EQ(catalog.GetCart().size(), 7u);
    EXPECT_EQ(catalog.GetCart()[0]->productId, 1u) << "entry 0 (product 2) went";
    catalog.RemoveFromCart(7);
    EXPECT_EQ(catalog.GetCart().size(), 7u);
}

TEST_F(CashShopCatalogTest, CheckBuyListAnswersTheFirstThatApplies) {
    world.now = 5000;
    STCashShopProduct ended = Record(6, 1, 0x18), limited = Record(7, 1, 0x28);
    ended.saleStart = 1;
    ended.saleEnd = 5000;  // the end equal to now counts as ended
    limited.purchaseLimit = 2;
    STCashShopProduct cube = Record(2), bag4 = Record(3), bag13 = Record(4);
    cube.options = {STCashShopOption{9009, 1, 0, 50}};
    bag4.options = {STCashShopOption{9010, 1, 0, 50}};
    bag13.options = {STCashShopOption{9011, 1, 0, 50}};
    STCashShopProduct appearanceOther = Record(8), appearanceOwned = Record(9);
    BuildWith({ShopRow(1, 9001), ShopRow(2, 9009), ShopRow(3, 9010), ShopRow(4, 9011), ShopRow(5, 9001),
               ShopRow(6, 9001), ShopRow(7, 9001), ShopRow(8, 9004), ShopRow(9, 9004)},
              {Record(1), cube, bag4, bag13, Record(5, 0), ended, limited, appearanceOther, appearanceOwned});
    catalog.SetBuyCounts({STCashBuyCount{7, 1, 0, 0}});
    struct Case {
        const char* name;
        std::vector<std::uint32_t> list;
        std::function<void()> setUp;
        R buy;
        R gift;
    };
    const Case cases[] = {
        {"empty", {}, [] {}, R::EmptyList, R::EmptyList},
        {"cash equal to the total passes", {1, 1}, [&] { world.cash = 200; }, R::Ok, R::Ok},
        {"cash one short", {1, 1}, [&] { world.cash = 199; }, R::NotEnoughCash, R::NotEnoughCash},
        {"bag 2 full before an off-sale product", {1, 5}, [&] { world.freeBag2 = 1; }, R::BagFull, R::NotGiftable},
        {"bag 13", {4}, [&] { world.freeBag13 = 0; }, R::BagFull, R::Ok},
        {"bag 4", {3}, [&] { world.freeBag4 = 0; }, R::BagFull, R::Ok},
        {"cube", {2}, [&] { world.freeCube = 0; }, R::CubeInventoryFull, R::Ok},
        {"off sale before ended", {5, 6}, [] {}, R::NotOnSale, R::NotOnSale},
        {"ended", {6}, [] {}, R::SaleEnded, R::NotOnSale},
        {"two of limit 2 bought 1", {7, 7}, [] {}, R::PurchaseLimit, R::PurchaseLimit},
        {"one of limit 2 bought 1", {7}, [] {}, R::Ok, R::Ok},
        {"owned before wrong class", {9, 8}, [&] {
             world.playerClass = 4;
             catalog.UpdateAppearance(501, 0);
         }, R::AlreadyOwned, R::Ok},
        {"appearance of another class", {8}, [&] { world.playerClass = 4; }, R::WrongClass, R::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = FakeWorld{};
        world.now = 5000;
        catalog.LoadAppearances({});
        c.setUp();
        catalog.ClearBuyList();
        for (const std::uint32_t id : c.list) catalog.AddToBuyList(id);
        EXPECT_EQ(catalog.CheckBuyList(), c.buy);
        EXPECT_EQ(catalog.CheckGiftList(), c.gift);
    }
}

TEST_F(CashShopCatalogTest, AGiftOfAProductThatMayNotBeGivenIsRefusedLast) {
    STCashShopProduct notGiftable = Record(1, 1, 0);
    STCashShopProduct giftable = Record(2, 1, 0x08);
    BuildWith({ShopRow(1, 9001), ShopRow(2, 9001)}, {notGiftable, giftable});
    catalog.AddToBuyList(2);
    EXPECT_EQ(catalog.CheckGiftList(), R::Ok);
    catalog.AddToBuyList(1);
    EXPECT_EQ(catalog.CheckGiftList(), R::NotGiftable);
    world.cash = 0;
    EXPECT_EQ(catalog.CheckGiftList(), R::NotEnoughCash);
}

TEST_F(CashShopCatalogTest, BuyListOptionsTakeOnlyAValidIndex) {
    STCashShopProduct two = Record(1);
    two.options.push_back(STCashShopOption{9001, 60, 400, 300});
    BuildWith({ShopRow(1, 9001)}, {two});
    catalog.AddToBuyList(1);
    catalog.AddToBuyList(99);
    ASSERT_EQ(catalog.GetBuyList().size(), 1u);
    for (const int option : {2, -1}) {
        catalog.SetBuyListOption(0, option);
        EXPECT_EQ(catalog.GetBuyList()[0].optionIndex, 0u) << option;
    }
    catalog.SetBuyListOption(-3, 1);
    EXPECT_EQ(catalog.GetBuyList()[0].optionIndex, 1u);
    EXPECT_EQ(CCashShopCatalog::EntryPrice(catalog.GetBuyList()[0]), 300u);
}

// ---- Owned appearances, try-on, sets

TEST_F(CashShopCatalogTest, TimedAppearancesExpireAtTheClockAndNoneBeforeItIsKnown) {
    const CashShopAppearance owned[] = {{401, 1000}, {402, 0}, {999, 0}};
    catalog.LoadAppearances(owned);
    EXPECT_EQ(catalog.FindOwnedAppearance(999), nullptr) << "no appearance row, not listed";
    world.now = 0;
    EXPECT_FALSE(catalog.ExpireAppearances());
    world.now = 999;
    EXPECT_FALSE(catalog.ExpireAppearances());
    world.now = 1000;
    EXPECT_TRUE(catalog.ExpireAppearances());
    EXPECT_EQ(catalog.FindOwnedAppearance(401), nullptr);
    EXPECT_NE(catalog.FindOwnedAppearance(402), nullptr);
}

// One costume product of each look kind (item kind 19, appearance slot kind
// + 1, appearance 601 + kind, products 31-35), its look row filed by the kind
// byte, not the class byte.
void AddLookProducts(std::vector<TB_ITEM>& items) {
    const auto& loaded = CTableManager::GetTable<TB_ITEM_CLASSIFY>();
    std::vector<TB_ITEM_CLASSIFY> classify(loaded.begin(), loaded.end());
    for (int kind = 0; kind < 5; ++kind) {
        const auto key = static_cast<std::uint32_t>(20 + kind);
        classify.push_back(ClassifyRow(key, 19, kind + 1, 1, 0));
        items.push_back(ItemRow(9031 + static_cast<std::uint32_t>(kind), key, 3, 601 + static_cast<std::uint32_t>(kind)));
    }
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(classify);
    qmtest::LoadTableRows<TB_ITEM>(items);
    std::vector<TB_ITEM_SCRIPT> scripts;
    for (const TB_ITEM& item : items) scripts.push_back(ScriptRow(item.key, L"Item"));
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
}

TEST_F(CashShopCatalogTest, EachOwnedLookIsFiledUnderItsKindAndTheCartRefusesIt) {
    AddLookProducts(items);
    // Created looks whose rows name other kinds: a default is filed under the
    // kind it is the created look of; the face comes from the class row.
    qmtest::LoadTableRows<TB_APPEARANCE>({AppearanceRow(601, 0), AppearanceRow(602, 1), AppearanceRow(603, 2),
                                          AppearanceRow(604, 3), AppearanceRow(605, 4), AppearanceRow(10, 3),
                                          AppearanceRow(11, 0), AppearanceRow(55, 0)});
    std::vector<TB_CASHSHOP> rows;
    for (std::uint32_t k = 0; k < 5; ++k) rows.push_back(ShopRow(31 + k, 9031 + k));
    BuildWith(rows);
    catalog.LoadAppearances({});
    for (std::uint32_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(catalog.IsAppearanceOwned(*catalog.FindProduct(31 + k)));
        EXPECT_FALSE(catalog.IsOwned(*catalog.FindProduct(31 + k)));
    }
    const CashShopAppearance owned[] = {{601, 0}, {602, 0}, {603, 0}, {604, 7000}, {605, 0}};
    catalog.LoadAppearances(owned);
    const auto ids = [&](int kind) {
        std::vector<std::uint32_t> out;
        for (const CashShopAppearanceEntry& e : catalog.GetOwnedAppearances(kind))
            out.push_back(e.id + (e.isDefault ? 100000u : 0u));
        return out;
    };
    // Defaults marked + 100000: created looks 10-13 (the fixture's), face 55.
    EXPECT_EQ(ids(0), (std::vector<std::uint32_t>{100010, 601}));
    EXPECT_EQ(ids(1), (std::vector<std::uint32_t>{100011, 602}));
    EXPECT_EQ(ids(2), (std::vector<std::uint32_t>{100012, 603}));
    EXPECT_EQ(ids(3), (std::vector<std::uint32_t>{100013, 604}));
    EXPECT_EQ(ids(4), (std::vector<std::uint32_t>{100055, 605}));
    for (std::uint32_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const CashShopItem& product = *catalog.FindProduct(31 + k);
        EXPECT_TRUE(catalog.IsAppearanceOwned(product));
        EXPECT_TRUE(catalog.IsOwned(product));
        EXPECT_EQ(catalog.AddToCart(31 + k), R::AlreadyOwned);
        catalog.ClearBuyList();
        catalog.AddToBuyList(31 + k);
        EXPECT_EQ(catalog.CheckBuyList(), R::Ok) << "only appearance-bag products are checked for owned looks";
    }
    EXPECT_TRUE(catalog.GetCart().empty());
}

TEST_F(CashShopCatalogTest, WithoutItsClassRowTheServerListIsNotReadAndWithoutAPlayerNothingIsOwned) {
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
    const CashShopAppearance owned[] = {{401, 0}};
    catalog.LoadAppearances(owned);
    EXPECT_EQ(catalog.FindOwnedAppearance(401), nullptr);
    EXPECT_EQ(catalog.GetOwnedAppearances(0).size(), 1u) << "the created hair style stays";
    struct NoPlayer : FakeWorld {
        bool HasPlayer() const override { return false; }
    } none;
    catalog.SetWorld(&none);
    catalog.LoadAppearances(owned);
    for (int kind = 0; kind < 5; ++kind) EXPECT_TRUE(catalog.GetOwnedAppearances(kind).empty()) << kind;
    catalog.SetWorld(&world);
}

TEST_F(CashShopCatalogTest, RefreshSetOwnedBitsMarksOwnedProductsAndTimeLimitedOnesOutsideTheirWindow) {
    AddLookProducts(items);
    qmtest::LoadTableRows<TB_APPEARANCE>({AppearanceRow(601, 0), AppearanceRow(602, 1)});
    world.now = 5000;
    STCashShopProduct past = Record(2, 1, 0x18), inside = Record(3, 1, 0x18);
    past.saleStart = 1;
    past.saleEnd = 4999;
    inside.saleStart = 1;
    inside.saleEnd = 5000;
    BuildWith({ShopRow(1, 9031), ShopRow(2, 9006), ShopRow(3, 9007), ShopRow(4, 9032), ShopRow(5, 9005)},
              {Record(1), past, inside, Record(4), Record(5)});
    catalog.LoadAppearances({});
    STCashShopSet set;
    set.slot = 2;
    for (std::uint32_t i = 0; i < 5; ++i) set.productIds[i] = i + 1;
    catalog.LoadSetPresets({STCashShopSet{}, set});
    const std::vector<bool> none(5, false);
    ASSERT_EQ(catalog.GetSets()[1].owned, none);
    const CashShopAppearance owned[] = {{601, 0}};
    catalog.LoadAppearances(owned);
    world.held = {9005};
    catalog.RefreshSetOwnedBits(6);
    EXPECT_EQ(catalog.GetSets()[1].owned, none) << "an index past the sets refreshes nothing";
    // Any valid index refreshes every set: the owned look and the held armour
    // count, and so does the time-limited product whose sale ended (its armour
    // not held); the one still on sale counts by what is held.
    catalog.RefreshSetOwnedBits(0);
    EXPECT_EQ(catalog.GetSets()[1].owned, (std::vector<bool>{true, true, false, false, true}));
    world.now = 6000;
    catalog.RefreshSetOwnedBits(0);
    EXPECT_EQ(catalog.GetSets()[1].owned, (std::vector<bool>{true, true, true, false, true}));
}

TEST_F(CashShopCatalogTest, SharesBodyPartBySlotsAndPositions) {
    auto item = [&](std::uint32_t id) -> const TB_ITEM& {
        return *std::find_if(items.begin(), items.end(), [&](const TB_ITEM& r) { return r.key == id; });
    };
    struct Case {
        std::uint32_t a, b;
        bool shares;
    };
    const Case cases[] = {
        {9014, 9001, true},   // a consumable shares with anything
        {9001, 9014, true},   // try-on kind 0 on the left too
        {9005, 9014, false},  // the right side not wearable
        {9005, 9006, true},   // positions 1 overlap
        {9005, 9007, false},  // 0,1 against 2,3
        {9002, 9021, true},   // the same appearance slot
        {9002, 9004, false},  // slots 1 and 2
        {9008, 9002, true},   // a package (53) holding the hair costume
        {9008, 9007, true},   // the package's armour covers position 2
        {9008, 9005, true},
        {9015, 9007, false},  // package 54 holds positions 0,1 only
        {9012, 9007, true},   // kind 111 on position 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCashShopCatalog::SharesBodyPart(item(c.a), item(c.b)), c.shares) << c.a << " with " << c.b;
}

TEST_F(CashShopCatalogTest, PutOnReplacesWhatSharesABodyPartAndTakeOffClearsBothLookKinds) {
    BuildWith({ShopRow(1, 9002), ShopRow(2, 9021), ShopRow(3, 9004), ShopRow(4, 9005), ShopRow(5, 9013),
               ShopRow(6, 9003)});
    catalog.PutOn(3, 1);
    EXPECT_EQ(catalog.GetTryOnState(3).triedOnLook.at(0), 401u);
    catalog.PutOn(3, 2);
    ASSERT_EQ(catalog.GetTryOnState(3).triedOnProducts.size(), 1u);
    EXPECT_EQ(catalog.GetTryOnState(3).triedOnProducts[0]->productId, 2u);
    EXPECT_EQ(catalog.GetTryOnState(3).triedOnLook.at(0), 403u);
    catalog.PutOn(3, 6);
    EXPECT_EQ(catalog.GetTryOnState(3).triedOnProducts.size(), 1u) << "another class's costume stays off";
    // An appearance item (kind 31) taken off leaves the preview too.
    catalog.PutOn(3, 3);
    EXPECT_EQ(catalog.GetTryOnState(3).triedOnLook.at(1), 501u);
    catalog.TakeOff(3, 3);
    EXPECT_EQ(catalog.GetTryOnState(3).triedOnLook.at(1), 0u);
    // Furniture is the stage's, not the character's.
    catalog.PutOn(3, 5);
    EXPECT_EQ(catalog.GetTryOnState(3).furnitureProductId, 5u);
    EXPECT_EQ(catalog.GetTryOnState(3).triedOnProducts.size(), 1u);
    catalog.TakeOff(3, 5);
    EXPECT_EQ(catalog.GetTryOnState(3).furnitureProductId, 0u);
    // A look picked drops the tried-on costumes.
    catalog.SetPreviewAppearance(3, 0, 77);
    EXPECT_TRUE(catalog.GetTryOnState(3).triedOnProducts.empty());
    EXPECT_EQ(catalog.GetTryOnState(3).wornLook.at(0), 77u);
}

TEST_F(CashShopCatalogTest, ThePreviewBodyOfTheOwnClassAndOfAnotherClass) {
    world.worn = {{9005, 71}, {9014, 72}, {9020, 73}};
    catalog.BuildPreviewBody(3);
    const CashShopTryOnState& own = catalog.GetTryOnState(3);
    EXPECT_TRUE(own.built);
    EXPECT_EQ(own.wornLook.at(0), 10u);
    EXPECT_EQ(own.wornLook.at(2), 302u) << "the current look where there is one";
    EXPECT_EQ(own.wornLook.at(4), 50u);
    ASSERT_EQ(own.costumes.size(), 1u) << "only wearable items of the class or every class";
    EXPECT_EQ(own.costumes[0].serial, 71);

    TB_CUSTOMIZE_INFO info{};
    info.key = 5;
    info.hairKey = 1;
    info.skinKey = 1;
    info.eyesKey = 1;
    info.viewSoundKey = 1;
    qmtest::LoadTableRows<TB_CUSTOMIZE_INFO>({info});
    TB_CUSTOMIZE_HAIR hair{};
    hair.key = 1;
    hair.styles[0] = 11;
    hair.colours[0] = 12;
    qmtest::LoadTableRows<TB_CUSTOMIZE_HAIR>({hair});
    TB_CUSTOMIZE_EYES eyes{};
    eyes.key = 1;
    eyes.lookIds[0] = 13;
    qmtest::LoadTableRows<TB_CUSTOMIZE_EYES>({eyes});
    TB_CUSTOMIZE_SKIN skin{};
    skin.key = 1;
    skin.lookIds[0] = 14;
    qmtest::LoadTableRows<TB_CUSTOMIZE_SKIN>({skin});
    TB_CUSTOMIZE_VIEW_COSTUME view{};
    view.key = 1;
    qmtest::LoadTableRows<TB_CUSTOMIZE_VIEW_COSTUME>({view});
    EXPECT_FALSE((catalog.BuildPreviewBody(5), catalog.GetTryOnState(5).built)) << "no class row yet";
    TB_CHARACTER_INFO classRow{};
    classRow.key = 5000;
    classRow.facePart = 15;
    classRow.clothSets[0] = 8;
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({classRow});
    TB_CREATE_CLOTH cloth{};
    cloth.key = 8;
    cloth.itemIds[0] = 9005;   // byte 2
    cloth.itemIds[1] = 9006;   // byte 6
    cloth.itemIds[2] = 9007;   // byte 10
    cloth.itemIds[3] = 9012;   // byte 14
    cloth.itemIds[4] = 9001;   // byte 18
    cloth.itemIds[5] = 12345;  // byte 22: no item row
    qmtest::LoadTableRows<TB_CREATE_CLOTH>({cloth});
    catalog.BuildPreviewBody(5);
    const CashShopTryOnState& other = catalog.GetTryOnState(5);
    EXPECT_TRUE(other.built);
    EXPECT_EQ(other.wornLook, (std::map<int, std::uint32_t>{{0, 11}, {1, 12}, {2, 13}, {3, 14}, {4, 15}}));
    EXPECT_EQ(catalog.GetDefaultClothes(5), (std::array<std::uint32_t, 6>{9005, 9006, 9001, 9007, 0, 9012}));
    EXPECT_EQ(other.costumes.size(), 5u);
    qmtest::LoadTableRows<TB_CUSTOMIZE_INFO>({});
    qmtest::LoadTableRows<TB_CUSTOMIZE_HAIR>({});
    qmtest::LoadTableRows<TB_CUSTOMIZE_EYES>({});
    qmtest::LoadTableRows<TB_CUSTOMIZE_SKIN>({});
    qmtest::LoadTableRows<TB_CUSTOMIZE_VIEW_COSTUME>({});
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
    qmtest::LoadTableRows<TB_CREATE_CLOTH>({});
}

TEST_F(CashShopCatalogTest, SetRecordsFillTheCartAndTheSixSets) {
    std::vector<TB_CASHSHOP> rows;
    for (std::uint32_t id = 1; id <= 10; ++id) rows.push_back(ShopRow(id, 9001));
    BuildWith(rows);
    STCashShopSet current;
    for (int i = 0; i < 10; ++i) current.productIds[i] = static_cast<std::uint32_t>(i + 1);
    current.productIds[12] = 3;  // past the first ten: never read
    STCashShopSet seven, three, one;
    seven.slot = 7;
    seven.name = L"seven";
    three.slot = 3;
    three.name = L"three";
    three.productIds[0] = 4;
    three.productIds[1] = 77;
    one.slot = 1;
    one.name = L"one";
    catalog.LoadSetPresets({current, seven, three, one});
    EXPECT_EQ(Ids(catalog.GetCart()), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8})) << "ten ids, eight fit";
    ASSERT_EQ(catalog.GetSets().size(), 6u);
    EXPECT_EQ(catalog.GetSets()[2].name, L"three");
    EXPECT_EQ(Ids(catalog.GetSets()[2].products), std::vector<std::uint32_t>{4});
    EXPECT_EQ(catalog.GetSets()[0].name, L"one");
    for (const CashShopSetSlot& set : catalog.GetSets()) EXPECT_NE(set.name, L"seven");
    STCashShopSet again = three;
    again.name = L"again";
    catalog.UpdateSetPreset(again);
    EXPECT_EQ(catalog.GetSets()[2].name, L"again");
    catalog.ResetSetPreset(2);
    EXPECT_TRUE(catalog.GetSets()[2].products.empty());
    // The cart goes back as slot 0 with its ids and zeros after them.
    const STCashShopSet record = catalog.MakeCartRecord();
    EXPECT_EQ(record.slot, 0);
    EXPECT_EQ(record.productIds[7], 8u);
    EXPECT_EQ(record.productIds[8], 0u);
}

TEST_F(CashShopCatalogTest, ASetRecordRoundTripsThroughTheCodec) {
    STCashShopSet set;
    set.slot = 4;
    set.name = L"Summer";
    for (int i = 0; i < STCashShopSet::kEntries; ++i) set.productIds[i] = 0x01020300u + static_cast<std::uint32_t>(i);
    XPacket out(9, 35);
    ASSERT_TRUE(Wire::WriteRecord(out, set));
    const nettest::Bytes frame = nettest::FrameWithFields(nettest::Fields(out), 9, 35);
    XPacket in{std::span<const std::uint8_t>(frame)};
    STCashShopSet back;
    ASSERT_TRUE(Wire::ReadRecord(in, back));
    EXPECT_EQ(back, set);
    EXPECT_EQ(in.GetRemaining(), 0u);
}

}  // namespace

}  // namespace cash_shop_catalog_test
