// The cash-shop and gacha messages as the player sees them: the catalogue
// built from the table only on the last load message, on-sale states, tab
// order, purchase counts once built, purchases and gifts with their
// appearances, saved sets by slot, the charge page opened only for a web
// address on success, and the gacha result window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Network/Records/RecordCodec.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PlayMessagesFixture.h"
#include "Support/WebAddressCases.h"
#include "Table/Rows/TB_CASHBILLING_INFO.h"
#include "Table/Rows/TB_CASHSHOP.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Dialog/Shop/GachaDialogs_cl.h"
#include "UI/Dialog/Shop/WebCashShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UiMovie/UiMovieJournal.h"

namespace cash_shop_messages_test {

namespace cashshoptest {
namespace {

// A product record as the server sends it, with one option for item 5001. The third argument is
// the purchase limit, 0 unless a test gives one.
STCashShopProduct Product(std::uint32_t id, std::uint8_t listed, std::uint8_t limit = 0) {
    STCashShopProduct p;
    p.productId = id;
    p.onSale = listed;
    p.options = {STCashShopOption{5001, 30, 200, 100}};
    p.purchaseLimit = limit;
    return p;
}
// A table row whose item 5001 and billing 7 match the rows loaded in SetUp; with those present,
// each row made here can become a product. The row itself says on sale, so a product that is off
// sale got that from a message.
TB_CASHSHOP Row(std::uint32_t id, std::uint16_t category) {
    TB_CASHSHOP row{};
    row.key = id;
    row.mainCategory = category;
    row.subCategory = 1;
    row.onSale = 1;
    row.itemId = 5001;
    row.billingId = 7;
    return row;
}
STCashShopSet Set(std::uint8_t slot, const wchar_t* name) {
    STCashShopSet set;
    set.slot = slot;
    set.name = name;
    return set;
}

// Fixture for messages of main number 9. Send writes a record and delivers it like a server
// message, and the tests then read the dialogs. Windows that have to open need Bind first.
class CashShopMessages : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        shop = panel->GetDialogAs<CashShopUI_cl>(InGameWindowIndex::kCashShop);
        page = panel->GetDialogAs<WebCashShopDialog_cl>(WebCashShopDialog_cl::kWindowIndex);
        gachaUse = panel->GetDialogAs<GachaUseDialog_cl>(GachaUseDialog_cl::kWindowIndex);
        gachaResult = panel->GetDialogAs<GachaResultDialog_cl>(GachaResultDialog_cl::kWindowIndex);
        ASSERT_TRUE(shop && page && gachaUse && gachaResult);
        // Four products in three categories; 11 and 12 share category 2.
        qmtest::LoadTableRows<TB_CASHSHOP>({Row(10, 1), Row(11, 2), Row(12, 2), Row(13, 3)});
        TB_ITEM item{};
        item.key = 5001;
        // The item leads on to classify row 50 and script row 60, so these keys have to agree with
        // the rows loaded below.
        item.classifyId = 50;
        item.scriptId = 60;
        qmtest::LoadTableRows<TB_ITEM>({item});
        TB_ITEM_CLASSIFY classify{};
        classify.key = 50;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        TB_ITEM_SCRIPT script{};
        script.key = 60;
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        TB_CASHBILLING_INFO billing{};
        billing.key = 7;
        billing.optionItemIds[0] = 5001;
        billing.optionPrices[0] = 100;
        qmtest::LoadTableRows<TB_CASHBILLING_INFO>({billing});
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_CASHSHOP>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_CASHBILLING_INFO>({});
        PlayMessagesTest::TearDown();
    }
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        // The ASSERT below returns from Send alone: a record that cannot be written is reported
        // and not delivered, but the calling test carries on.
        XPacket built(9, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // Makes a window ready to open: loads its sub movies, then fires the movie's load call with a
    // new clip. A failed ASSERT leaves just this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void Bind(int index, const char* loadCall) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }

    InGamePanel_cl* panel = nullptr;
    CashShopUI_cl* shop = nullptr;
    WebCashShopDialog_cl* page = nullptr;
    GachaUseDialog_cl* gachaUse = nullptr;
    GachaResultDialog_cl* gachaResult = nullptr;
};

// ---- catalogue ----

TEST_F(CashShopMessages, TheCatalogueIsBuiltOnlyOnTheLastLoadMessage) {
    // The leading 0 says that more messages follow, so the records are held back. Both count as
    // pending, even 99, which has no table row; it is dropped when the catalogue is built.
    Send(32, STCashShopProductList{0, {Product(10, 1), Product(99, 1)}});
    EXPECT_FALSE(shop->GetCatalog().IsBuilt());
    EXPECT_EQ(shop->GetCatalog().FindProduct(10), nullptr);
    EXPECT_EQ(shop->GetPendingProductCount(), 2u);
    // The leading 1 marks the last message. The table's four rows give four products, though 11
    // and 13 had no record at all, and the record for 12 replaces the row's on-sale state and sets
    // the limit to 3.
    Send(32, STCashShopProductList{1, {Product(12, 0, 3)}});
    const CCashShopCatalog& catalog = shop->GetCatalog();
    EXPECT_TRUE(catalog.IsBuilt());
    EXPECT_EQ(shop->GetPendingProductCount(), 0u);
    // Only rows with their item, script and billing rows become products;
    // the records of ids the table lacks are ignored.
    EXPECT_EQ(catalog.GetProducts().size(), 4u);
    EXPECT_EQ(catalog.FindProduct(99), nullptr);
    ASSERT_NE(catalog.FindProduct(12), nullptr);
    EXPECT_EQ(catalog.FindProduct(12)->purchaseLimit, 3u);
    EXPECT_FALSE(catalog.FindProduct(12)->onSale);
    // An update changes only the on-sale state, on its last message.
    Send(42, STCashShopProductList{0, {Product(12, 1, 9)}});
    EXPECT_FALSE(catalog.FindProduct(12)->onSale);
    // The last message is empty, yet product 12 goes on sale: the record held from the message
    // before is applied now. Its limit of 9 is ignored and the 3 stays.
    Send(42, STCashShopProductList{1, {}});
    EXPECT_TRUE(catalog.FindProduct(12)->onSale);
    EXPECT_EQ(catalog.FindProduct(12)->purchaseLimit, 3u);
}

TEST_F(CashShopMessages, TabOrdersSortTheTabsWithNineThousandNineHundredNinetyNineForTheMissing) {
    Send(32, STCashShopProductList{1, {Product(10, 1), Product(11, 1), Product(12, 1), Product(13, 1)}});
    STCashShopTabList tabs;
    // Category 2 gets order 5 and category 3 order 1, while category 1 is missing and counts as
    // 9999. That gives 3, 2, 1 behind tab 0, which stays in front although no table row has that
    // category.
    tabs.tabs = {STCashShopTab{2, 5, {}}, STCashShopTab{3, 1, {}}};
    Send(41, tabs);
    std::vector<std::uint32_t> mains;
    for (const CashShopTab& tab : shop->GetCatalog().GetTabs()) mains.push_back(tab.mainCategoryId);
    EXPECT_EQ(mains, (std::vector<std::uint32_t>{0, 3, 2, 1}));
}

TEST_F(CashShopMessages, PurchaseCountsWaitForTheCatalogue) {
    STCashBuyCountList counts;
    counts.counts = {STCashBuyCount{11, 2, 0, 0}};
    // No catalogue exists yet, so these counts have no product to go to. They are not kept for
    // later: after the build the product still shows 0, and it takes the same record sent again to
    // bring it to 2.
    Send(48, counts);
    Send(32, STCashShopProductList{1, {Product(11, 1, 5)}});
    EXPECT_EQ(shop->GetCatalog().FindProduct(11)->boughtCount, 0u);
    Send(49, counts);
    EXPECT_EQ(shop->GetCatalog().FindProduct(11)->boughtCount, 2u);
}

TEST_F(CashShopMessages, BannersReplaceTheList) {
    STCashShopBannerList banners;
    banners.banners = {STCashShopBanner{"sale", {1, 2, 3, 4}}};
    Send(40, banners);
    // A shorter or longer list makes no difference: the old banner is gone and the new list starts
    // at index 0.
    banners.banners = {STCashShopBanner{"new", {}}, STCashShopBanner{"more", {}}};
    Send(40, banners);
    ASSERT_EQ(shop->GetCatalog().GetBanners().size(), 2u);
    EXPECT_EQ(shop->GetCatalog().GetBanners()[0].text, "new");
}

// ---- purchases, gifts, sets ----

TEST_F(CashShopMessages, APurchaseReportsItsIdsAndOwnsItsAppearancesInShopAndEquipment) {
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    ASSERT_NE(equipment, nullptr);
    STCashBuyResult bought;
    bought.appearances = {STSerialValue{301, 9001}};
    bought.ids = {10, 11};
    Send(33, bought);
    EXPECT_EQ(shop->GetLastBoughtIds(), (std::vector<std::uint32_t>{10, 11}));
    EXPECT_FALSE(shop->WasLastBuyAGift());
    EXPECT_TRUE(shop->GetCatalog().HasAppearance(301));
    // Shop and equipment window each have a catalogue of their own, so one purchase has to reach
    // both, or the new appearance would be missing in one of them.
    EXPECT_TRUE(equipment->GetCatalog().HasAppearance(301));
    // A gift replaces the last bought ids and does not add to them.
    Send(37, STCashGiftResult{{12}});
    EXPECT_EQ(shop->GetLastBoughtIds(), std::vector<std::uint32_t>{12});
    EXPECT_TRUE(shop->WasLastBuyAGift());
}

TEST_F(CashShopMessages, SetsAreKeptBySlotLessOneAndSlotZeroWrapsToNoSet) {
    Send(32, STCashShopProductList{1, {Product(10, 1), Product(11, 1)}});
    STCashShopSetList sets;
    // The index is the slot less one: "Red" goes to 0 and "Blue" to 1. Slot 0 becomes 255 in an
    // unsigned byte and is skipped. The list keeps its six places however many sets arrive.
    sets.sets = {Set(0, L""), Set(1, L"Red"), Set(2, L"Blue")};
    // Just the first product place is filled, so the set ends up with one product; the places left
    // unset add none.
    sets.sets[1].productIds[0] = 10;
    Send(34, sets);
    const CCashShopCatalog& catalog = shop->GetCatalog();
    ASSERT_EQ(catalog.GetSets().size(), 6u);
    EXPECT_EQ(catalog.GetSets()[0].name, L"Red");
    ASSERT_EQ(catalog.GetSets()[0].products.size(), 1u);
    Send(35, Set(3, L"Green"));
    EXPECT_EQ(catalog.GetSets()[2].name, L"Green");
    // Slot 1 empties index 0.
    Send(36, STValueBody<std::uint8_t>{1});
    EXPECT_TRUE(catalog.GetSets()[0].name.empty());
    EXPECT_TRUE(catalog.GetSets()[0].products.empty());
    // Slot 0 wraps to index 255, which names no set: nothing goes.
    Send(36, STValueBody<std::uint8_t>{0});
    EXPECT_EQ(catalog.GetSets()[2].name, L"Green");
    EXPECT_EQ(catalog.GetSets().size(), 6u);
}

// ---- charge page ----

TEST_F(CashShopMessages, TheChargePageOpensOnlyForAWebAddressOnSuccess) {
    ASSERT_NO_FATAL_FAILURE(Bind(WebCashShopDialog_cl::kWindowIndex, "onLoadWebCashShop"));
    struct Case {
        const char* name;
        std::string url;
        std::uint32_t code;
        bool opens;
    };
    // The case that opens the page has to come last: nothing in the loop closes the page, and the
    // check after the loop needs it open.
    const Case cases[] = {
        {"ANonZeroCodeLeavesItClosed", "https://pay.example/charge", 3, false},
        {"AnotherSchemeIsRefused", "file:///etc/passwd", 0, false},
        {"AJavascriptAddressIsRefused", "javascript:alert(1)", 0, false},
        {"HttpsOpens", "https://pay.example/charge", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before each answer to show that a refused address or an error code ends the loading
        // state just as a success does.
        page->SetLoading(true);
        UiMovie::ClearJournal();
        Send(50, STShopUrl{c.url, c.code});
        EXPECT_FALSE(page->IsLoading());
        EXPECT_EQ(page->IsOpen(), c.opens);
        EXPECT_EQ(page->GetPageAddress(), c.opens ? c.url : std::string()) << "only a shown address is kept";
    }
    // Open already: a second answer changes nothing.
    Send(50, STShopUrl{"http://other.example/", 0});
    EXPECT_TRUE(page->IsOpen());
    EXPECT_EQ(page->GetPageAddress(), "https://pay.example/charge");
}

// An address answer the window would refuse opens no window and keeps no
// address; the plain one opens the page.
TEST_F(CashShopMessages, TheChargePageOpensOnlyForAPlainAddress) {
    ASSERT_NO_FATAL_FAILURE(Bind(WebCashShopDialog_cl::kWindowIndex, "onLoadWebCashShop"));
    for (const qmtest::WebAddressCase& c : qmtest::kWebAddressCases) {
        SCOPED_TRACE(c.name);
        // A case that loads leaves the page open and nothing in the loop closes it, so this holds
        // only while such a case is the last in the list.
        ASSERT_FALSE(page->IsOpen());
        Send(50, STShopUrl{c.address, 0});
        EXPECT_EQ(page->IsOpen(), c.loads);
        EXPECT_EQ(page->GetPageAddress(), c.loads ? std::string(c.address) : std::string());
    }
}

// ---- gacha ----

TEST_F(CashShopMessages, GachaResultsCloseTheUseWindowAndShowTheResults) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaUseDialog_cl::kWindowIndex, "onLoadGachaPopup"));
    ASSERT_NO_FATAL_FAILURE(Bind(GachaResultDialog_cl::kWindowIndex, "onLoadGachaResult"));
    // The use window is opened first, so that its closing can be seen when the results arrive.
    ASSERT_TRUE(panel->Toggle(GachaUseDialog_cl::kWindowIndex, nullptr));
    ASSERT_TRUE(gachaUse->IsOpen());
    // The first number of each pair is the item id. The results open the result window and start
    // the staging with the first of them.
    Send(39, STGachaResult{{STTwoU32{7, 1}, STTwoU32{8, 2}}});
    EXPECT_FALSE(gachaUse->IsOpen());
    EXPECT_TRUE(gachaResult->IsOpen());
    EXPECT_EQ(gachaResult->GetResults().size(), 2u);
    // The opening stages the first result.
    EXPECT_EQ(gachaResult->GetResults()[0].itemId, 7u);
    EXPECT_TRUE(gachaResult->IsStaging());
    auto shown = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetVisibleEffectScene");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].Arg(0).GetBool());
    // Open already: the new results are staged from the first.
    UiMovie::ClearJournal();
    Send(39, STGachaResult{{STTwoU32{9, 3}}});
    EXPECT_TRUE(gachaResult->IsOpen());
    ASSERT_EQ(gachaResult->GetResults().size(), 1u);
    EXPECT_EQ(gachaResult->GetResults()[0].itemId, 9u);
    EXPECT_EQ(gachaResult->GetCurrentIndex(), 0);
    shown = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetVisibleEffectScene");
    ASSERT_EQ(shown.size(), 1u);
    // No results: the open result window closes and nothing opens.
    Send(39, STGachaResult{});
    EXPECT_FALSE(gachaResult->IsOpen());
    EXPECT_TRUE(gachaResult->GetResults().empty());
    // Sent again with the window closed already: an empty result must not open it, as a plain
    // toggle would.
    Send(39, STGachaResult{});
    EXPECT_FALSE(gachaResult->IsOpen());
    EXPECT_FALSE(gachaUse->IsOpen());
}

TEST_F(CashShopMessages, UnreadableBodiesChangeNothing) {
    // Nothing is written into this packet, so it holds no slot number to read.
    XPacket del(9, 36);
    Deliver(del, 0);
    XPacket buy(9, 33);
    STCashBuyResult bought;
    bought.appearances = {STSerialValue{301, 9001}};
    bought.ids = {10};
    ASSERT_TRUE(Wire::WriteRecord(buy, bought));
    Deliver(buy, 8);
    // Neither the appearance nor the ids arrive: a purchase that cannot be read is dropped as a
    // whole and not applied in part.
    EXPECT_FALSE(shop->GetCatalog().HasAppearance(301));
    EXPECT_TRUE(shop->GetLastBoughtIds().empty());
    XPacket gacha(9, 39);
    ASSERT_TRUE(Wire::WriteRecord(gacha, STGachaResult{{STTwoU32{7, 1}}}));
    Deliver(gacha, 6);
    EXPECT_FALSE(gachaResult->IsOpen());
}

}  // namespace
}  // namespace cashshoptest

}  // namespace cash_shop_messages_test
