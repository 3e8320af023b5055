// The premium shop's window as the player and the server see it: showing
// before the movie loaded, the catalogue asked for, the product rows and
// pages, the buy and gift popups with their messages, the purchase answers,
// the banner rotation and the row refresh on the engine clock, Escape, and
// the bytes of the requests the window sends.
#include <gtest/gtest.h>

#include <string>

#include "CashShopWindowFixture.h"
#include "GameObject/Objects/CBatchObject.h"
#include "Network/Records/SocialItemRecords.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Dialog/Community/SocialItemUseDialog_cl.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "Support/TestPaths.h"
#include "UiMovie/VScaleformManager.h"

namespace cash_shop_window_test {

namespace {

using R = CashShopCheckResult;
using Caller = CashShopUI_cl::BuyCaller;

using cashshoptest::Item;
using CashShopWindow = cashshoptest::CashShopWindow;

// No Build here, so the catalogue is unbuilt and the window has to ask for it. Two shows in a row
// must leave the reservation set: were the second one to toggle it, the flag would be gone and the
// window would not open with the movie.
TEST_F(CashShopWindow, AShowBeforeTheLoadReservesOnceAndAShowOrHideUnbuiltAsksForTheCatalogue) {
    shop->SetVisible(true);
    shop->SetVisible(true);
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_FALSE(shop->IsLoaded());
    EXPECT_NE(shop->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);
    EXPECT_TRUE(server.GetFrames().empty()) << "nothing is asked before the movie";
    ASSERT_NO_FATAL_FAILURE(Bind());
    shop->SetVisible(false);
    // One request, main 9 and sub 32, has arrived after both the reserved open and the hide.
    const auto frames = Sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Main(), 9);
    EXPECT_EQ(frames[0].Sub(), 32);
    // Hidden: the close released what the open took.
    EXPECT_FALSE(me().IsInputLocked());
    EXPECT_FALSE(panel->IsUIMode());
}

// Build runs before Show, so no catalogue request may be sent. The open must take the input lock
// and UI mode, and the close must give both back and empty the tried-on list of class 3.
TEST_F(CashShopWindow, TheOpenDrawsTheTabsAndTheCloseReleasesTheLocks) {
    Build(3);
    UiMovie::ClearJournal();
    // The shipped pad layout, emptied again at the end.
    struct PadLayout {
        // Cleared before loading so that only this layout's entries are present. The destructor
        // clears it again even when an ASSERT leaves the test early, since the manager is a
        // singleton.
        PadLayout() {
            VScaleformGamePadManager::GetInstance().Clear();
            (void)VScaleformGamePadManager::GetInstance().LoadLayout(VScaleformGamePadManager::kLayoutFile);
        }
        ~PadLayout() { VScaleformGamePadManager::GetInstance().Clear(); }
    } layout;
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    ASSERT_NE(pad.FindEntry("CashShop"), nullptr);
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_EQ(pad.GetActivePanel(), "CashShop") << "the pad works the shop";
    EXPECT_EQ(pad.m_iActiveGroup, 0) << "its group 0, which has no button yet";
    EXPECT_EQ(Calls("SetMainCategoryString").size(), 1u);
    EXPECT_EQ(Calls("ShowPanel").size(), 1u);
    EXPECT_TRUE(me().IsInputLocked());
    EXPECT_TRUE(panel->IsUIMode());
    EXPECT_EQ(shop->GetPreviewClass(), 3);
    EXPECT_TRUE(server.GetFrames().empty()) << "a built catalogue is not asked for again";
    Fire("onClickCashShopBtnClose");
    EXPECT_FALSE(shop->IsVisible());
    EXPECT_FALSE(me().IsInputLocked());
    EXPECT_FALSE(panel->IsUIMode());
    EXPECT_TRUE(shop->GetCatalog().GetTryOnState(3).triedOnProducts.empty());
}

// Closing the shop gives a held social item (not room furniture) its use
// window back: the item's marker goes, the window takes the object and opens.
TEST_F(CashShopWindow, TheCloseReopensTheUseWindowOfAHeldSocialItem) {
    // The close needs both halves of the held item: an object in the registry and the player's
    // state naming its id. Without a table row for the id there would be nothing to tell its kind.
    constexpr std::uint16_t kBench = 71;
    constexpr std::uint32_t kBenchObject = 0x00F00001;
    TB_SOCIAL_ITEM bench{};
    bench.key = kBench;
    bench.kind = 2;
    qmtest::LoadTableRows<TB_SOCIAL_ITEM>({bench});
    STSocialItemInInfo in;
    in.info.objectId = kBenchObject;
    in.info.socialItemId = kBench;
    ASSERT_NE(g_pObjectMng->CreateSocialItemObject(in), nullptr);
    me().SetSocialItemState(kBench, kBenchObject, 0, 0);
    auto* use = panel->GetDialogAs<SocialItemUseDialog_cl>(SocialItemUseDialog_cl::kWindowIndex);
    ASSERT_NE(use, nullptr);
    ASSERT_FALSE(use->IsVisible());
    Build(3);
    ASSERT_NO_FATAL_FAILURE(Show());
    UiMovie::ClearJournal();
    Fire("onClickCashShopBtnClose");
    EXPECT_FALSE(shop->IsVisible());
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "RemoveDropTarget").size(), 1u);
    // Toggled open: its movie not loaded yet, the toggle waits for it.
    EXPECT_TRUE(use->IsVisible() || (use->GetFlags() & UI_FLAG_TOGGLE_RESERVED) != 0) << use->GetFlags();
    EXPECT_EQ(use->GetSocialObjectId(), kBenchObject);
    // The object and its table row live outside the fixture, so the test removes them itself.
    g_pObjectMng->DestroySocialItemObject(kBenchObject);
    qmtest::LoadTableRows<TB_SOCIAL_ITEM>({});
}

// With 20 products to a page, 41 products fill pages of 20, 20 and 1. Pages are counted from 0
// while the button count is 3, so page 2 holds just product 41 and page 3 is past the end and adds
// nothing.
TEST_F(CashShopWindow, ProductRowsCarryTheFifteenValuesAndLevelGapsStayHoles) {
    Build(41);
    ASSERT_NO_FATAL_FAILURE(Show());
    // Index 1 is the tab of the loaded main category; the tests reach their products through it.
    Fire("onClickCashShopBtnMainCategory", {1});
    ASSERT_EQ(shop->GetMainCategoryIndex(), 1);
    EXPECT_EQ(Calls("MakeNormalItemPageBtn").back().Arg(0).GetInt(), 3);
    UiMovie::ClearJournal();
    Fire("onClickCashShopNormalItemPage", {3});
    EXPECT_TRUE(Calls("AddNormalItem").empty()) << "page 3 of 3";
    Fire("onClickCashShopNormalItemPage", {2});
    ASSERT_EQ(Calls("AddNormalItem").size(), 1u);
    EXPECT_EQ(Calls("AddNormalItem")[0].Arg(0).GetNumber(), 41.0);
    UiMovie::ClearJournal();
    // A negative page is brought up to 0, and the movie is told the corrected number.
    shop->SetNormalItemPage(-1, false);
    ASSERT_EQ(Calls("SetNormalItemPage").size(), 1u);
    EXPECT_EQ(Calls("SetNormalItemPage")[0].Arg(0).GetInt(), 0);
    // The same tab again: nothing is rebuilt.
    UiMovie::ClearJournal();
    Fire("onClickCashShopBtnMainCategory", {1});
    EXPECT_TRUE(Calls("MakeNormalItemPageBtn").empty());
}

// Both products share one tab, with sub categories 100 and 1026 at indexes 0 and 1. Picking the
// second filters the list to its product and turns the costume view off; going back to the first
// turns it on again.
TEST_F(CashShopWindow, SubCategoriesOutsideTheTabAreIgnoredAnd1026TurnsTheCostumeViewOff) {
    std::vector<TB_CASHSHOP> rows;
    std::vector<STCashShopProduct> records;
    for (const auto& [id, sub] : {std::pair<std::uint32_t, std::uint16_t>{1, 100}, {2, 1026}}) {
        TB_CASHSHOP row{};
        row.key = id;
        row.mainCategory = 10;
        row.subCategory = sub;
        row.onSale = 1;
        row.itemId = 9001;
        row.billingId = 1;
        rows.push_back(row);
        STCashShopProduct record;
        record.productId = id;
        record.onSale = 1;
        record.options = {STCashShopOption{9001, 30, 200, 100}};
        records.push_back(record);
    }
    qmtest::LoadTableRows<TB_CASHSHOP>(rows);
    shop->OnCashLoad(records, true);
    ASSERT_NO_FATAL_FAILURE(Show());
    Fire("onClickCashShopBtnMainCategory", {1});
    ASSERT_EQ(shop->GetCatalog().Tabs()[1].subCategoryIds, (std::vector<std::uint32_t>{100, 1026}));
    EXPECT_TRUE(shop->IsCostumeShown());
    UiMovie::ClearJournal();
    // Just past the end, negative and far outside: each must leave index 0 selected and the page
    // buttons untouched.
    for (const int index : {2, -1, 99}) Fire("onClickCashShopBtnSubCategory", {index});
    EXPECT_EQ(shop->GetSubCategoryIndex(), 0);
    EXPECT_TRUE(Calls("MakeNormalItemPageBtn").empty()) << "no sub category, no rebuild";
    Fire("onClickCashShopBtnSubCategory", {1});
    EXPECT_EQ(shop->GetSubCategoryIndex(), 1);
    EXPECT_FALSE(shop->IsCostumeShown());
    ASSERT_EQ(shop->GetCatalog().GetCategoryList().size(), 1u);
    // Product 2 is the one with sub category 1026, so the list has really been filtered and not
    // just the index changed.
    EXPECT_EQ(shop->GetCatalog().GetCategoryList()[0]->productId, 2u);
    Fire("onClickCashShopBtnSubCategory", {0});
    EXPECT_TRUE(shop->IsCostumeShown());
    ASSERT_FALSE(Calls("SetShowCostumeBtn").empty());
    EXPECT_TRUE(Calls("SetShowCostumeBtn").back().Arg(0).GetBool());
}

// MakeProductRow is called directly on altered products, so neither a movie nor an open window is
// needed.
TEST_F(CashShopWindow, TheRowValuesOfAProduct) {
    Build(1);
    CashShopItem product = *shop->GetCatalog().FindProduct(1);
    // A case changes its own copy of the product and then checks the row made from it, so cases do
    // not affect each other.
    struct Case {
        const char* name;
        std::function<void(CashShopItem&)> change;
        std::function<void(const CashShopUI_cl::ProductRow&)> check;
    };
    const std::int64_t now = 0;
    // Days left are whole days, rounded down and never below 0: 302400 seconds are 3.5 days and
    // show D-3, while an end 5 seconds ago shows D-0. The remaining limit is limit minus bought,
    // also held at 0: 3 - 1 gives 2, and 1 - 4 gives 0 instead of -3.
    const Case cases[] = {
        {"plain", [](CashShopItem&) {},
         [](const CashShopUI_cl::ProductRow& r) {
             EXPECT_EQ(r.name, L"Cape");
             EXPECT_EQ(r.icon, L"cape.png");
             EXPECT_EQ(r.listPrice, 200);
             EXPECT_EQ(r.price, 100);
             EXPECT_EQ(r.dDay, L"");
             // A remaining limit of -1 means the product has none, which differs from 0, where the
             // limit is used up.
             EXPECT_EQ(r.remainingLimit, -1);
             EXPECT_FALSE(r.extraMark);
         }},
        {"ended: D-0", [&](CashShopItem& p) { p.timeLimited = true, p.saleEnd = now - 5; },
         [](const CashShopUI_cl::ProductRow& r) { EXPECT_EQ(r.dDay, L"D-0"); }},
        {"3.5 days: D-3", [&](CashShopItem& p) { p.timeLimited = true, p.saleEnd = now + 3 * 86400 + 43200; },
         [](const CashShopUI_cl::ProductRow& r) { EXPECT_EQ(r.dDay, L"D-3"); }},
        {"limit 3, bought 1", [](CashShopItem& p) { p.purchaseLimited = true, p.purchaseLimit = 3, p.boughtCount = 1, p.purchaseLimitKind = 2; },
         [](const CashShopUI_cl::ProductRow& r) {
             EXPECT_EQ(r.remainingLimit, 2);
             EXPECT_EQ(r.limitKind, 2);
         }},
        {"bought past the limit", [](CashShopItem& p) { p.purchaseLimited = true, p.purchaseLimit = 1, p.boughtCount = 4; },
         [](const CashShopUI_cl::ProductRow& r) { EXPECT_EQ(r.remainingLimit, 0); }},
        {"probability page", [](CashShopItem& p) { p.probabilityPageKind = 1, p.probabilityPageAddress = L"https://rates"; },
         [](const CashShopUI_cl::ProductRow& r) { EXPECT_EQ(r.probabilityAddress, L"https://rates"); }},
        {"probability kind 0 hides the address", [](CashShopItem& p) { p.probabilityPageAddress = L"https://rates"; },
         [](const CashShopUI_cl::ProductRow& r) { EXPECT_EQ(r.probabilityAddress, L""); }},
        {"extra mark", [](CashShopItem& p) { p.extraMark = -2; },
         [](const CashShopUI_cl::ProductRow& r) { EXPECT_TRUE(r.extraMark); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CashShopItem changed = product;
        c.change(changed);
        c.check(shop->MakeProductRow(changed));
    }
}

// Pages are cut from the full list before the level is looked at. Page 0 covers products 1 to 20
// and loses five of them, leaving 15 rows; page 1 still begins at product 21. Filtering first
// would move products 21 to 25 up into page 0.
TEST_F(CashShopWindow, LevelLimitedProductsLeaveHolesInTheirPage) {
    Build(25);
    ASSERT_NO_FATAL_FAILURE(Show());
    Fire("onClickCashShopBtnMainCategory", {1});
    // Five products of the first page only for players below level 20.
    std::vector<STCashShopProduct> records;
    for (std::uint32_t id = 1; id <= 25; ++id) {
        STCashShopProduct record;
        record.productId = id;
        record.onSale = 1;
        // At limit 20 the product is withheld from a player of level 20, the level set below; 0
        // stands for no limit.
        record.levelLimit = id <= 5 ? 20 : 0;
        record.options = {STCashShopOption{9001, 30, 200, 100}};
        records.push_back(record);
    }
    shop->OnCashLoad(records, true);
    me().SetLevel(20);
    // The list is filtered directly, because clicking the tab that is already open rebuilds
    // nothing.
    shop->Catalog().FilterProducts(0, 10, 0, {});
    UiMovie::ClearJournal();
    shop->AddNormalItems(0, false);
    EXPECT_EQ(Calls("AddNormalItem").size(), 15u);
    UiMovie::ClearJournal();
    shop->AddNormalItems(1, false);
    ASSERT_EQ(Calls("AddNormalItem").size(), 5u);
    EXPECT_EQ(Calls("AddNormalItem")[0].Arg(0).GetNumber(), 21.0) << "the next page starts at product 20";
}

// ResultMessage is a static function of the result, the caller and the number of products, so the
// table can be checked without opening the window.
TEST_F(CashShopWindow, TheResultMessageTableOfTheFourCallers) {
    struct Row {
        R result;
        int itemBuy, buyAll1, buyAllMany, itemGift, popup1, popupMany;
    };
    constexpr int P = -1;
    // The answer is a message id, 0 or -1, and the table keeps 0 and -1 apart: with a full bag the
    // three buying columns still give -1, the same as Ok, while a gift gives 0 and the popup gives
    // 45118. The count matters too: at the purchase limit, buying all gives 52323 for one product
    // but 45055 for two.
    const Row rows[] = {
        {R::Ok, P, P, P, P, 45001, 45001},          {R::BagFull, P, P, P, 0, 45118, 45118},
        {R::CubeInventoryFull, P, P, P, 0, 45119, 45119}, {R::NotEnoughCash, 45003, 45003, 45003, 45003, 45003, 45003},
        {R::EmptyList, 45004, 45004, 45004, 45004, 45004, 45004}, {R::NotGiftable, 45055, 45055, 45055, 45055, 0, 0},
        {R::PurchaseLimit, 52323, 52323, 45055, 52323, 52323, 45057}, {R::SaleEnded, 0, 0, 0, 0, 52322, 45057},
        {R::WrongClass, 0, 0, 0, 0, 52319, 45057},  {R::AlreadyOwned, 52321, 52321, 45057, 0, 52321, 45057},
        {R::NotOnSale, 45055, 45055, 45055, 45055, 45057, 45057},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.result));
        EXPECT_EQ(CashShopUI_cl::ResultMessage(r.result, Caller::ItemBuy, 1), r.itemBuy);
        EXPECT_EQ(CashShopUI_cl::ResultMessage(r.result, Caller::BuyAll, 1), r.buyAll1);
        EXPECT_EQ(CashShopUI_cl::ResultMessage(r.result, Caller::BuyAll, 2), r.buyAllMany);
        EXPECT_EQ(CashShopUI_cl::ResultMessage(r.result, Caller::ItemGift, 1), r.itemGift);
        EXPECT_EQ(CashShopUI_cl::ResultMessage(r.result, Caller::PopupBuy, 1), r.popup1);
        EXPECT_EQ(CashShopUI_cl::ResultMessage(r.result, Caller::PopupBuy, 3), r.popupMany);
    }
}

// Follows one purchase from cart to answer: two products go into the cart, buy-all opens the popup
// with both, the buy button asks for confirmation, and a yes sends the request. The answer is then
// handed to OnBuyResult directly, not sent by the server.
TEST_F(CashShopWindow, BuyingAllAndConfirmingSendsTheBuyListAndTheAnswerStoresTheEmptiedCart) {
    Build(2);
    ASSERT_NO_FATAL_FAILURE(Show());
    // Drops whatever the open sent, so that the frame indexes below start at the first cart store.
    server.ClearFrames();
    Fire("onClickCashShopItemAddCart", {1});
    Fire("onClickCashShopItemAddCart", {2});
    UiMovie::ClearJournal();
    Fire("onClickCashShopBtnBuyAll");
    ASSERT_EQ(Calls("OpenBuyPopup").size(), 1u);
    EXPECT_TRUE(Calls("OpenBuyPopup")[0].Arg(0).GetBool());
    EXPECT_EQ(Calls("AddBuyItemList").size(), 2u);
    EXPECT_TRUE(shop->IsBuyFromCart());
    Fire("onClickCashShopBuyPopupUpdateOption", {1, 1});  // option 1 = the option count: ignored
    Fire("onClickCashShopBuyPopupBtnBuy");
    EXPECT_EQ(OpenedBoxes(), std::vector<int>{45001});
    box->AnswerCurrent(true);
    // Two cart stores, then the purchase: the bytes as the server reads them.
    const auto frames = Sent(3);
    ASSERT_EQ(frames.size(), 3u);
    STCashShopSet stored;
    // The second store is the one to read, because it has both products; the unused place after
    // them is 0.
    XPacket second = frames[1].View();
    ASSERT_TRUE(Wire::ReadRecord(second, stored));
    EXPECT_EQ(frames[1].Sub(), 35);
    EXPECT_EQ(stored.slot, 0);
    EXPECT_EQ(stored.productIds[0], 1u);
    EXPECT_EQ(stored.productIds[1], 2u);
    EXPECT_EQ(stored.productIds[2], 0u);
    EXPECT_EQ(frames[2].Sub(), 33);
    // The first two body bytes are left out of the comparison.
    EXPECT_EQ(nettest::ToHex(nettest::Bytes(frames[2].body.begin() + 2, frames[2].body.end())),
              "02 00 00 00 01 00 00 00 00 02 00 00 00 00 00");
    // The answer: the popups close, the cart empties and is stored as slot 0.
    server.ClearFrames();
    UiMovie::ClearJournal();
    shop->OnBuyResult({9001}, false);
    EXPECT_TRUE(shop->GetCatalog().GetCart().empty());
    EXPECT_FALSE(shop->IsBuyFromCart());
    ASSERT_FALSE(Calls("OpenBuyPopup").empty());
    EXPECT_FALSE(Calls("OpenBuyPopup").back().Arg(0).GetBool());
    const auto after = Sent(1);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].Sub(), 35);
    std::string empty = "00 00 00";  // slot 0, a name of no bytes
    // An emptied cart is still written at full length, so 80 zero bytes follow the slot and the
    // name.
    for (int i = 0; i < 80; ++i) empty += " 00";
    EXPECT_EQ(nettest::ToHex(nettest::Bytes(after[0].body.begin() + 2, after[0].body.end())), empty);
}

// The answer lists the item ids that arrived, and the shop compares them with its buy list. No ids
// at all gives a general message, which is 45120 only for a bought cube item. Some ids missing
// gives 45117 with the names of the missing ones.
TEST_F(CashShopWindow, TheBuyAnswerNamesWhatDidNotArrive) {
    Build(2);
    ASSERT_NO_FATAL_FAILURE(Show());
    struct Case {
        const char* name;
        std::vector<std::uint32_t> ids;
        bool gift;
        std::uint32_t item;
        int box;
    };
    for (const Case& c : {Case{"no ids, a cube item", {}, false, 9003, 45120},
                          Case{"no ids, a gift", {}, true, 9003, 45000},
                          Case{"no ids, a bag item", {}, false, 9001, 45000},
                          Case{"one of two named", {9001}, false, 9001, 45117}}) {
        SCOPED_TRACE(c.name);
        box->ResetState();
        std::vector<STCashShopProduct> records;
        for (std::uint32_t id = 1; id <= 2; ++id) {
            STCashShopProduct record;
            record.productId = id;
            record.onSale = 1;
            // Product 1 has the item under test and product 2 always has 9002. An answer naming
            // 9001 therefore leaves 9002, whose name is Hat, as the undelivered one.
            record.options = {STCashShopOption{id == 1 ? c.item : 9002, 30, 200, 100}};
            records.push_back(record);
        }
        shop->OnCashLoad(records, true);
        // The buy list is filled directly, without the popup, since it is all the answer is
        // compared with here.
        shop->Catalog().AddToBuyList(1);
        shop->Catalog().AddToBuyList(2);
        UiMovie::ClearJournal();
        server.ClearFrames();
        shop->OnBuyResult(c.ids, c.gift);
        ASSERT_EQ(OpenedBoxes(), std::vector<int>{c.box});
        if (c.box == 45117) {
            const auto opened = Calls("OpenMessageBox");
            // Checked both ways: the missing item is named, and the delivered one is not.
            EXPECT_NE(opened[0].Arg(1).GetStringW().find(L"Hat"), std::wstring::npos);
            EXPECT_EQ(opened[0].Arg(1).GetStringW().find(L"Cape"), std::wstring::npos);
        }
        const auto frames = Sent(1);
        ASSERT_EQ(frames.size(), 1u) << "one cart store";
        EXPECT_EQ(frames[0].Sub(), 35);
    }
}

// The longest accepted name has 20 characters. 20 leads to the confirmation 45001, 21 is refused
// with 52313, an empty name gets its own message 45108, and 2000 shows that a very long name is
// refused like any other.
TEST_F(CashShopWindow, GiftNamesAreCheckedByLength) {
    Build(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    struct Case {
        std::size_t length;
        int box;
    };
    for (const Case& c : {Case{0, 45108}, Case{20, 45001}, Case{21, 52313}, Case{2000, 52313}}) {
        SCOPED_TRACE(c.length);
        // The box from the previous length was never answered, so it is reset before the next one
        // opens.
        box->ResetState();
        // The gift button puts the product on the buy list anew for each length, which must then
        // hold exactly that one.
        Fire("onClickCashShopItemGift", {1});
        ASSERT_EQ(shop->GetCatalog().GetBuyList().size(), 1u);
        UiMovie::ClearJournal();
        Fire("onClickCashShopGiftPopupBtnBuy", {std::string(c.length, 'n')});
        EXPECT_EQ(OpenedBoxes(), std::vector<int>{c.box});
    }
    // Confirmed: the gift request carries the name and the product.
    box->ResetState();
    Fire("onClickCashShopItemGift", {1});
    server.ClearFrames();
    Fire("onClickCashShopGiftPopupBtnBuy", {std::string("Rin")});
    box->AnswerCurrent(true);
    const auto frames = Sent(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Sub(), 37);
}

// The cart takes 8 products. With 5 inside, 4 more would make 9, so none is added, the cart stays
// at 5 and box 45110 opens. With 4 inside, all 4 fit and it ends at 8 without a message.
TEST_F(CashShopWindow, TriedOnProductsGoToTheCartOnlyWhenAllFit) {
    Build(9);
    ASSERT_NO_FATAL_FAILURE(Show());
    struct Case {
        int inCart;
        int tried;
        std::size_t cartAfter;
        std::vector<int> boxes;
    };
    for (const Case& c : {Case{5, 4, 5, {45110}}, Case{4, 4, 8, {}}}) {
        SCOPED_TRACE(c.inCart);
        box->ResetState();
        shop->Catalog().ClearCart();
        // Without this reset the second case would start with the four products tried on in the
        // first.
        shop->Catalog().ResetTryOnStates();
        // Product 9 is added over and over: the cart accepts duplicates, and the product is not
        // among those tried on.
        for (int i = 0; i < c.inCart; ++i) (void)shop->Catalog().AddToCart(9);
        // Each tried product takes the place of the last (they share no
        // part only when wearable; plain items share everything), so the
        // state is filled directly.
        for (int i = 1; i <= c.tried; ++i) {
            auto& state = const_cast<CashShopTryOnState&>(shop->GetCatalog().GetTryOnState(3));
            state.triedOnProducts.push_back(shop->GetCatalog().FindProduct(static_cast<std::uint32_t>(i)));
        }
        UiMovie::ClearJournal();
        Fire("onClickCashShopBtnBuyEquipItem");
        EXPECT_EQ(shop->GetCatalog().GetCart().size(), c.cartAfter);
        EXPECT_EQ(OpenedBoxes(), c.boxes);
    }
}

// OnEscapeEvent returns whether the key was used. The shop looks at the visible member of BuyPopup
// under its clip, and while that is true the key closes only the popup.
TEST_F(CashShopWindow, EscapeClosesTheBuyPopupOrHidesTheWindow) {
    Build(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    // Without a buy popup member the key is not used.
    EXPECT_FALSE(shop->OnEscapeEvent());
    Scaleform::GFx::Value popup = UiMovie::AddClip(clip, "BuyPopup");
    popup.SetMember("visible", true);
    EXPECT_TRUE(shop->OnEscapeEvent());
    EXPECT_TRUE(shop->IsVisible()) << "the open buy popup closes first";
    // Only the gift popup open: the whole window hides.
    popup.SetMember("visible", false);
    Fire("onClickCashShopItemGift", {1});
    EXPECT_TRUE(shop->OnEscapeEvent());
    EXPECT_FALSE(shop->IsVisible());
    EXPECT_FALSE(shop->OnEscapeEvent()) << "hidden";
}

// SetUp left the clock at 100. The banners stay for 5 seconds, so 104.9 keeps the first, 105
// exactly moves to the second, and 110 wraps from index 1 to 0.
TEST_F(CashShopWindow, BannersRotateOnTheEngineClockAndRowsAreResentAfterAMinute) {
    Build(3);
    shop->OnBannerLoad({STCashShopBanner{"a", {5, 0, 0, 0}}, STCashShopBanner{"b", {5, 0, 0, 0}}});
    ASSERT_NO_FATAL_FAILURE(Show());
    Fire("onClickCashShopBtnMainCategory", {1});
    Fire("onClickCashShopNormalItemPage", {0});
    EXPECT_EQ(shop->GetBannerIndex(), 0);
    clock.Set(104.9f);
    Frame();
    EXPECT_EQ(shop->GetBannerIndex(), 0);
    clock.Set(105.0f);
    Frame();
    EXPECT_EQ(shop->GetBannerIndex(), 1);
    clock.Set(110.0f);
    Frame();
    EXPECT_EQ(shop->GetBannerIndex(), 0) << "the index wraps";
    UiMovie::ClearJournal();
    // The rows were sent at 100. After 59 seconds nothing is sent again; at 160.5, after 60.5
    // seconds, all three rows go out once more.
    clock.Set(159.0f);
    Frame();
    EXPECT_TRUE(Calls("AddNormalItem").empty());
    clock.Set(160.5f);
    Frame();
    EXPECT_EQ(Calls("AddNormalItem").size(), 3u);
}

// Button 0 is the left and 1 the right. The first three events lead to two SetMouseControl calls,
// both true, since the left button is still down when the right one is released. Releasing the
// left as well sends false.
TEST_F(CashShopWindow, TheMouseOverTheStageTurnsAndARightReleaseWithLeftHeldKeepsControl) {
    Build(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    // The presses count for the stage only while the movie reports the mouse over the preview
    // area.
    Fire("onOverPreviewArea", {true});
    UiMovie::ClearJournal();
    VInputMouseButtonDataObject leftDown(&VInputCallbacks::OnMouseButtonDown, 0), rightDown(&VInputCallbacks::OnMouseButtonDown, 1);
    VInputMouseButtonDataObject rightUp(&VInputCallbacks::OnMouseButtonUp, 1), leftUp(&VInputCallbacks::OnMouseButtonUp, 0);
    shop->OnEngineEvent(&leftDown);
    shop->OnEngineEvent(&rightDown);
    shop->OnEngineEvent(&rightUp);
    auto calls = Calls("SetMouseControl");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].Arg(0).GetBool());
    EXPECT_TRUE(calls[1].Arg(0).GetBool());
    shop->OnEngineEvent(&leftUp);
    calls = Calls("SetMouseControl");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[2].Arg(0).GetBool());
}

TEST_F(CashShopWindow, AnEnterThatEndsACompositionDisarmsTheNextSearch) {
    Build(3);
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_TRUE(shop->IsSearchArmed());
    // Stands for an Enter that only finished a text composition. The search it triggers must be
    // swallowed once and arm the next one, or the player would search with a half-typed word.
    shop->SetSearchArmed(false);
    UiMovie::ClearJournal();
    Fire("onClickCashShopBtnSearch", {std::string("Ca")});
    EXPECT_FALSE(shop->IsSearchActive()) << "ignored";
    EXPECT_TRUE(shop->IsSearchArmed()) << "and armed again";
    Fire("onClickCashShopBtnSearch", {std::string("Ca")});
    EXPECT_TRUE(shop->IsSearchActive());
    // All three products carry item 9001, named Cape, so "Ca" matches each of them.
    EXPECT_EQ(shop->GetCatalog().GetCategoryList().size(), 3u);
    UiMovie::ClearJournal();
    // One letter is too short to search for and opens box 45114 instead.
    Fire("onClickCashShopBtnSearch", {std::string("C")});
    EXPECT_EQ(OpenedBoxes(), std::vector<int>{45114});
}

// Returns a copy, so a journal taken earlier does not change when the component writes more or the
// journal is cleared.
std::vector<std::string> StageJournal() {
    const auto& j = MoverPreviewComponent::Journal();
    return {j.begin(), j.end()};
}

// The two lifetimes differ: the stage and its component are made at each open and dropped at the
// close, while the preview character stays in the object registry and is picked up again by its
// id.
TEST_F(CashShopWindow, TheStageIsBuiltPerOpenAndTheClassCharacterOnceOverTwoOpens) {
    Build(1);
    MoverPreviewComponent::ClearJournal();
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_NE(shop->GetStage(), nullptr);
    ASSERT_TRUE(shop->GetStage()->IsUp());
    const auto journal = StageJournal();
    ASSERT_GE(journal.size(), 4u);
    // Finding the text with rfind at position 0 makes this a prefix check, so the rest of the
    // entry may vary.
    EXPECT_EQ(journal[0].rfind("Init cashshop_preview 1200x1080", 0), 0u);
    EXPECT_EQ(journal[1], "SpawnPrefab World/Prefabs/Mistvalen/Cashshop/Cashshop.vprefab -10000,-10000,-10000");
    EXPECT_EQ(journal[2], "SpawnPrefab World/Prefabs/Mistvalen/Cashshop/CashShop_BG2.vprefab -10000,-10000,-10000");
    EXPECT_EQ(journal[3], "SelectEntry 0");
    CPlayer* model = shop->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    // The id is a fixed base plus the class, so class 3 gets 0xFEDCBA03. The next open finds the
    // character by this id.
    EXPECT_EQ(model->GetID(), 0xFEDCBA00u + 3u);
    EXPECT_TRUE(model->IsPreview());
    EXPECT_TRUE(model->IsPreviewModel());
    EXPECT_EQ(shop->GetStage()->Component()->GetPreviewMoverId(), model->GetID());
    EXPECT_FLOAT_EQ(shop->GetStage()->Component()->GetZoom(), 1.4f);
    EXPECT_EQ(MoverPreviewComponent::GetLiveCount(), 1);

    Fire("onClickCashShopBtnClose");
    EXPECT_FALSE(shop->GetStage()->IsUp());
    EXPECT_EQ(MoverPreviewComponent::GetLiveCount(), 0);
    ASSERT_EQ(g_pObjectMng->GetPlayer(0xFEDCBA00u + 3u), model) << "the character stays for the next open";
    // Between opens the character is no longer a preview, is invisible and carries status 0x2000.
    EXPECT_FALSE(model->IsPreview());
    EXPECT_FALSE(model->IsVisible());
    EXPECT_TRUE(model->IsStatus(0x2000));

    // SetVisible is used in place of Show because the movie is already bound.
    shop->SetVisible(true);
    EXPECT_TRUE(shop->GetStage()->IsUp());
    EXPECT_EQ(shop->GetPreviewCharacter(), model) << "found again by its id, not made twice";
    EXPECT_EQ(MoverPreviewComponent::GetLiveCount(), 1);
}

// Every open tells the movie's costume button the kept costume view before
// the character is dressed.
TEST_F(CashShopWindow, EachOpenSetsTheCostumeButtonFromTheKeptView) {
    Build(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        // The first pass starts with the window open from Show, the second with it closed by the
        // end of the first.
        if (!shop->IsVisible()) shop->SetVisible(true);
        Fire(shown ? "onClickCashShopBtnShowCostume" : "onClickCashShopBtnHideCostume");
        ASSERT_EQ(shop->IsCostumeShown(), shown);
        Fire("onClickCashShopBtnClose");
        // Cleared between close and open, so the single call found below belongs to the open and
        // not to the button pressed before it.
        UiMovie::ClearJournal();
        shop->SetVisible(true);
        const auto buttons = Calls("SetShowCostumeBtn");
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0].Arg(0).GetBool(), shown);
        Fire("onClickCashShopBtnClose");
    }
}

// Each axis moves by at most 18 pixels a frame. Going from 100 to 140 asks for 40 and turns 18;
// going on to 135 is -5 from the last position, which gives 13.
TEST_F(CashShopWindow, ADragTurnsAtMostEighteenAFrameAndTheBackdropFollowsTheCharacter) {
    Build(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    Fire("onOverPreviewArea", {true});
    VMousePC& mouse = VInputManagerPC::GetMouse();
    mouse.SetPosition(100.0f, 100.0f);
    VInputMouseButtonDataObject leftDown(&VInputCallbacks::OnMouseButtonDown, 0);
    VInputMouseButtonDataObject rightDown(&VInputCallbacks::OnMouseButtonDown, 1);
    shop->OnEngineEvent(&leftDown);
    const MoverPreviewComponent* component = shop->GetStage()->Component();
    ASSERT_NE(component, nullptr);
    mouse.SetPosition(140.0f, 100.0f);
    // With a time step of 0 any movement comes from the mouse, not from held keys.
    shop->Update(0.0f);
    EXPECT_FLOAT_EQ(component->GetYaw(), 18.0f);
    mouse.SetPosition(135.0f, 100.0f);
    shop->Update(0.0f);
    EXPECT_FLOAT_EQ(component->GetYaw(), 13.0f) << "the next frame starts from the last position";
    // With the right button down the vertical movement changes the height: 40 pixels up is cut to
    // 18, and 18 times 0.002 takes 0.036 off the starting 0.5.
    shop->OnEngineEvent(&rightDown);
    mouse.SetPosition(135.0f, 60.0f);
    shop->Update(0.0f);
    EXPECT_FLOAT_EQ(component->GetHeightFactor(), 0.5f - 18.0f * 0.002f);
    const CPlayer* model = shop->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    // The backdrop entry is kept 500 above the character on the y axis.
    EXPECT_FLOAT_EQ(shop->GetStage()->Component()->GetCurrentEntry()->m_vInstancePos.y, model->GetPosition().y + 500.0f);
}

// Buttons 1, 3, 5 and 6 reach the renderer as keys 0, 2, 5 and 4, so the last two are crossed.
// Buttons 0 and 7 are outside the range and leave no entry.
TEST_F(CashShopWindow, TheTurnButtonsHoldTheRendererKeysAndItsFrameKeepsTheLimits) {
    Build(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    MoverPreviewComponent::ClearJournal();
    for (double button : {1.0, 3.0, 5.0, 6.0, 7.0, 0.0})
        Fire("onClickCashShopPreviewTurn", {Scaleform::GFx::Value(button), Scaleform::GFx::Value(true)});
    EXPECT_EQ(StageJournal(),
              (std::vector<std::string>{"ControlState 0 1", "ControlState 2 1", "ControlState 5 1", "ControlState 4 1"}));
    const MoverPreviewComponent* component = shop->GetStage()->Component();
    // Turn left and nearer, height keys 4 and 5 both held cancel out.
    shop->Update(0.5f);
    EXPECT_FLOAT_EQ(component->GetYaw(), -45.0f);
    EXPECT_FLOAT_EQ(component->GetZoom(), 0.9f);
    EXPECT_FLOAT_EQ(component->GetHeightFactor(), 0.5f);
    // Five more seconds would take the zoom from 0.9 to -4.1, so it stops at 0.
    shop->Update(5.0f);
    EXPECT_FLOAT_EQ(component->GetZoom(), 0.0f) << "kept at 0";
    // Releasing button 5 leaves key 4 held alone, which raises the height to its upper limit.
    // Swapping the two buttons afterwards runs it down to the lower one.
    Fire("onClickCashShopPreviewTurn", {Scaleform::GFx::Value(5.0), Scaleform::GFx::Value(false)});
    shop->Update(5.0f);
    EXPECT_FLOAT_EQ(component->GetHeightFactor(), 0.8f) << "held keys keep the height in [0.11, 0.8]";
    Fire("onClickCashShopPreviewTurn", {Scaleform::GFx::Value(6.0), Scaleform::GFx::Value(false)});
    Fire("onClickCashShopPreviewTurn", {Scaleform::GFx::Value(5.0), Scaleform::GFx::Value(true)});
    shop->Update(5.0f);
    EXPECT_FLOAT_EQ(component->GetHeightFactor(), 0.11f);
}

TEST_F(CashShopWindow, TheRenderTargetHooksDropAndRebuildTheStageWhileShown) {
    Build(1);
    ASSERT_NO_FATAL_FAILURE(Show());
    CPlayer* model = shop->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    // A scene object of its own is enough to call the hooks; they still reach the shop that is
    // open in the panel.
    PlayScene scene;
    scene.ReleaseRenderTargets();
    EXPECT_FALSE(shop->GetStage()->IsUp());
    EXPECT_FALSE(model->IsVisible());
    EXPECT_TRUE(model->IsStatus(0x2000));
    // Cleared between release and restore, so the first entry read below can only come from the
    // rebuild.
    MoverPreviewComponent::ClearJournal();
    scene.RestoreRenderTargets();
    ASSERT_TRUE(shop->GetStage()->IsUp());
    EXPECT_EQ(StageJournal().front().rfind("Init cashshop_preview 1200x1080", 0), 0u) << "a new renderer";
    EXPECT_EQ(shop->GetPreviewCharacter(), model);
    Fire("onClickCashShopBtnClose");
    // The shop is closed now, so neither hook may write anything to the stage journal.
    MoverPreviewComponent::ClearJournal();
    scene.ReleaseRenderTargets();
    scene.RestoreRenderTargets();
    EXPECT_FALSE(shop->GetStage()->IsUp()) << "a hidden shop is not rebuilt";
    EXPECT_TRUE(StageJournal().empty());
}

TEST_F(CashShopWindow, TheDressingShowsTriedOnPartsPackagesAndTheCostumeWeapon) {
    // Classify rows by equip part code: 11 a hat (part 12, worn in slot 3),
    // 12 a costume weapon (part 21, slot 14), 13 a package, 14 a costume body
    // (part 16, slot 7), 15 a non-part of part 14 (slot 5).
    auto classify = [](std::uint32_t key, int slot, int category, int tryOn) {
        // The third and fourth arguments go to itemKind and useType. The dressing asks for kind 22
        // on the parts inside a package.
        TB_ITEM_CLASSIFY r{};
        r.key = key;
        r.equipSlot = static_cast<std::uint8_t>(slot);
        r.itemKind = static_cast<std::uint8_t>(category);
        r.useType = static_cast<std::uint8_t>(tryOn);
        return r;
    };
    // The hat, the weapon and the package become products 1, 2 and 3. Items 9104 and 9105 have no
    // product of their own and can reach the character only as contents of the package.
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify(1, 0, 0, 0), classify(11, 12, 22, 1), classify(12, 21, 22, 1),
                                             classify(13, 255, 19, 53), classify(14, 16, 22, 1), classify(15, 14, 0, 1)});
    qmtest::LoadTableRows<TB_ITEM>({Item(9001, 1, 0), Item(9101, 11, 0), Item(9102, 12, 0), Item(9103, 13, 0),
                                    Item(9104, 14, 0), Item(9105, 15, 0)});
    TB_ITEM_PACKAGE package{};
    package.key = 9103;
    package.itemIds[0] = 9104;
    package.itemIds[1] = 9105;
    qmtest::LoadTableRows<TB_ITEM_PACKAGE>({package});
    std::vector<TB_CASHSHOP> rows;
    std::vector<TB_CASHBILLING_INFO> billings;
    std::vector<STCashShopProduct> records;
    for (const std::uint32_t item : {9101u, 9102u, 9103u}) {
        TB_CASHBILLING_INFO billing{};
        billing.key = item;
        billing.optionItemIds[0] = item;
        billing.optionAmounts[0] = 30;
        billing.optionListPrices[0] = 200;
        billing.optionPrices[0] = 100;
        billings.push_back(billing);
        TB_CASHSHOP row{};
        // Product ids follow from the item: 9101 gives 1, 9102 gives 2 and 9103 gives 3.
        row.key = item - 9100;
        row.mainCategory = 10;
        row.subCategory = 100;
        row.onSale = 1;
        row.itemId = item;
        row.billingId = item;
        rows.push_back(row);
        STCashShopProduct record;
        record.productId = row.key;
        record.onSale = 1;
        record.flags = 0x08;
        record.options = {STCashShopOption{item, 30, 200, 100}};
        records.push_back(record);
    }
    qmtest::LoadTableRows<TB_CASHBILLING_INFO>(billings);
    std::vector<TB_ITEM_SCRIPT> scripts;
    for (const std::uint32_t item : {9101u, 9102u, 9103u}) {
        TB_ITEM_SCRIPT script{};
        script.key = item;
        script.markedText = L"Look";
        scripts.push_back(script);
    }
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
    qmtest::LoadTableRows<TB_CASHSHOP>(rows);
    shop->OnCashLoad(records, true);
    ASSERT_NO_FATAL_FAILURE(Show());
    CPlayer* model = shop->GetPreviewCharacter();
    ASSERT_NE(model, nullptr);
    // Returns 0 for an empty slot as well as for an invalid item, so one comparison covers both.
    auto worn = [model](int slot) {
        const CItem* item = model->GetEquip()->GetEquipItem(slot);
        return item && item->IsValid() ? item->GetID() : 0u;
    };
    // The arguments are the class and the product id: first the hat, then the package. Both must
    // stay on, as neither pushes the other out.
    shop->Catalog().PutOn(3, 1);
    shop->Catalog().PutOn(3, 3);
    ASSERT_NE(shop->GetCatalog().FindProduct(1), nullptr);
    ASSERT_NE(shop->GetCatalog().FindProduct(1)->classifyRow, nullptr);
    ASSERT_EQ(shop->GetCatalog().GetTryOnState(3).triedOnProducts.size(), 2u);
    UiMovie::ClearJournal();
    shop->RefreshPreviewEquipment();
    EXPECT_EQ(worn(3), 9101u);
    EXPECT_EQ(worn(7), 9104u) << "the package's part";
    EXPECT_EQ(worn(5), 0u) << "a package item outside category 22 is not put on";
    auto button = Calls("SetShowWeaponBtn");
    ASSERT_EQ(button.size(), 1u);
    // No costume weapon is on yet, so the movie is told false; putting on product 2 below turns
    // this to true.
    EXPECT_FALSE(button[0].Arg(0).GetBool());

    shop->Catalog().PutOn(3, 2);
    UiMovie::ClearJournal();
    // SetShowCostume dresses the character again by itself, so no refresh is called. Slot 3
    // empties, while the body in slot 7 and the weapon in slot 14 stay.
    shop->SetShowCostume(false);
    EXPECT_EQ(worn(3), 0u) << "costume view off: slot 3 is not shown";
    EXPECT_EQ(worn(7), 9104u);
    EXPECT_EQ(worn(14), 9102u);
    button = Calls("SetShowWeaponBtn");
    ASSERT_EQ(button.size(), 1u);
    EXPECT_TRUE(button[0].Arg(0).GetBool());
    // The fixture's TearDown does not empty the package table, so it is done here.
    qmtest::LoadTableRows<TB_ITEM_PACKAGE>({});
}

// The window movie a preview replaces an image of, unloaded with the object.
struct PreviewMovie {
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\CashShop.gfx");
    ~PreviewMovie() { VScaleformManager::GlobalManager().UnloadMovie(movie); }
};

TEST(CashShopStageComponent, RotateAndZoomKeepTheirLimitsAndABackdropPastTheEndSelectsTheFirst) {
    // Declared before the component and so destroyed after it: the movie stays loaded for as long
    // as the component can use it.
    PreviewMovie window;
    MoverPreviewComponent component(nullptr, 0);
    ASSERT_TRUE(component.Init(window.movie, "cashshop_preview", 1200, 1080, 90.0f, 60.0f, true));
    const std::string stage = std::string(qmtest::SampleRoot()) + "/" + MoverPreviewComponent::kStagePrefab;
    component.SpawnPrefab(stage.c_str(), hkvVec3(0.0f, 0.0f, 0.0f));
    component.SpawnPrefab("", hkvVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(component.GetPrefabCount(), 1) << "a path naming nothing adds nothing";
    // There is one prefab, so index 3 is past the end and the selection falls back to 0.
    component.SelectEntry(3);
    EXPECT_EQ(component.GetCurrentPrefabIndex(), 0);
    component.FitCamera(180.0f, 0, nullptr, -1.0f);
    EXPECT_FLOAT_EQ(component.GetZoom(), 1.75f);
    // Steps far too large in both directions show the limits: the height stays within 0.1 and 0.8
    // and the zoom within 0 and 2.5. The lower height limit here is 0.1, not the 0.11 that applies
    // to held keys.
    component.MoveCamera(1000.0f, 5.0f);
    EXPECT_FLOAT_EQ(component.GetHeightFactor(), 0.8f);
    EXPECT_FLOAT_EQ(component.GetZoom(), 2.5f);
    component.MoveCamera(-1000.0f, -5.0f);
    EXPECT_FLOAT_EQ(component.GetHeightFactor(), 0.1f);
    EXPECT_FLOAT_EQ(component.GetZoom(), 0.0f);
    // Turning needs a preview object. The same call after SetPreviewObject does turn by 30.
    component.Rotate(30.0f);
    EXPECT_FLOAT_EQ(component.GetYaw(), 0.0f) << "nothing shown: nothing turned";
    CBatchObject object;
    component.SetPreviewObject(&object, 2);
    EXPECT_EQ(component.GetFitMode(), 2);
    component.Rotate(30.0f);
    EXPECT_FLOAT_EQ(component.GetYaw(), 30.0f);
    MoverPreviewComponent other(nullptr, 0);
    ASSERT_TRUE(other.Init(window.movie, "equip_preview", 438, 424, 90.0f, 60.0f, true));
    other.FitCamera(180.0f, 1, nullptr, -1.0f);
    other.MoveCamera(100.0f, 1.0f);
    EXPECT_FLOAT_EQ(other.GetZoom(), 1.3f) << "mode 1 does not move the camera";
}

// The wheel does nothing on a stage that is not open, or when the mouse is not over it.
TEST(CashShopStageComponent, TheWheelMovesTheCameraOnlyOverTheStage) {
    PreviewMovie window;
    ItemPreviewStage stage;
    stage.OnWheel(3.0f, true);
    EXPECT_FALSE(stage.IsUp());
    ASSERT_TRUE(stage.Open(window.movie, 1280, 720));
    EXPECT_FALSE(stage.Open(window.movie, 1280, 720)) << "built once";
    stage.OnWheel(3.0f, false);
    EXPECT_FLOAT_EQ(stage.Component()->GetZoom(), 1.0f) << "no model yet: the zoom it was made with";
    stage.OnWheel(3.0f, true);
    // A step of the wheel changes the zoom by 0.1, so 3 steps take it from 1.0 to 0.7.
    EXPECT_FLOAT_EQ(stage.Component()->GetZoom(), 1.0f - 0.3f);
    EXPECT_FALSE(stage.OnMouseDown(0, false, 0.0f, 0.0f)) << "a press beside the stage";
    EXPECT_TRUE(stage.OnMouseDown(0, true, 0.0f, 0.0f));
    // The release is taken because the press before it was; it carries no position of its own.
    EXPECT_TRUE(stage.OnMouseUp(0));
    stage.Close();
    EXPECT_FALSE(stage.IsUp());
}

}  // namespace

}  // namespace cash_shop_window_test
