/*
 * Gives the shop window tests a running surrounding. SetUp brings up the scene, finds the panel,
 * the shop dialog and the message box, fills the tables they read and connects the parser's socket
 * to the loopback server. A test then calls Build to load products and Show to bind the movie and
 * open the window. Fire plays the part of the movie, while Calls, OpenedBoxes and Sent read back
 * what the window did in answer. Tables, journal and socket are shared by the whole process, so
 * tests clear the journal or the frames before the step they want to measure.
 */
#pragma once
// The premium shop window on a stand-in play scene, with the loopback
// server on the socket and a manual engine clock: binding, showing, a
// built catalogue of one main category, firing movie calls and reading
// the boxes and calls the window made.
#include <algorithm>
#include <string>
#include <vector>
#include "Engine/IVTimer.h"
#include "Engine/VInputManager.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CItem.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Shop/ItemPreviewStage.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/Vision.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Requests/ShopRequestBodies.h"
#include "PlayMessagesFixture.h"
#include "Scene/SceneManager.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_CASHBILLING_INFO.h"
#include "Table/Rows/TB_CASHSHOP.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace cashshoptest {

// SetUp makes a popup row for each of these ids, all with text 1 as title and body. A test that
// expects a further message id needs it added here; ids must fit 16 bits, because the row key is
// cast to that width.
inline constexpr int kBoxes[] = {45000, 45001, 45003, 45004, 45055, 45057, 45107, 45108, 45110, 45111, 45114, 45115,
                          45117, 45118, 45119, 45120, 52313, 52319, 52321, 52322, 52323};

// The script id equals the item key, so a TB_ITEM_SCRIPT row with the same key supplies the item's
// name and icon.
inline TB_ITEM Item(std::uint32_t key, std::uint32_t classify, int itemClass) {
    TB_ITEM r{};
    r.key = key;
    r.classifyId = classify;
    r.itemClass = static_cast<std::uint8_t>(itemClass);
    r.scriptId = key;
    return r;
}

// Products 1.. of one main category, one per item id, each with one
// option of its item and a script row.
inline void LoadProducts(CashShopUI_cl& shop, std::initializer_list<std::uint32_t> items) {
    std::vector<TB_CASHSHOP> rows;
    std::vector<TB_CASHBILLING_INFO> billings;
    std::vector<STCashShopProduct> records;
    std::uint32_t key = 1;
    for (const std::uint32_t item : items) {
        // The item id doubles as the billing key, and the product row below points to it through
        // billingId. Product keys count up from 1 in list order, so {9101, 9102} becomes product 1
        // for 9101 and product 2 for 9102.
        TB_CASHBILLING_INFO billing{};
        billing.key = item;
        billing.optionItemIds[0] = item;
        billing.optionAmounts[0] = 30;
        billing.optionListPrices[0] = 200;
        billing.optionPrices[0] = 100;
        billings.push_back(billing);
        TB_CASHSHOP row{};
        row.key = key++;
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
    // The rows go in before OnCashLoad, so the shop finds them when it takes the records. Item and
    // classify rows are not loaded here; the caller provides them.
    qmtest::LoadTableRows<TB_CASHBILLING_INFO>(billings);
    std::vector<TB_ITEM_SCRIPT> scripts;
    for (const std::uint32_t item : items) {
        TB_ITEM_SCRIPT script{};
        script.key = item;
        script.markedText = L"Look";
        script.iconName = item == 9101 ? L"hat" : L"look";
        scripts.push_back(script);
    }
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
    qmtest::LoadTableRows<TB_CASHSHOP>(rows);
    shop.OnCashLoad(records, true);
}

class CashShopWindow : public playmsgtest::PlayMessagesTest {
protected:
    // The order matters: the panel is fetched after the scene change and one Update, and the
    // dialogs come from the panel. The movie is not bound and no product is loaded yet, so a test
    // can still look at the window before either.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        playScene = new playmsgtest::StandInPlayScene();
        scenes.AddScene("PlayScene", playScene);
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        shop = panel->GetDialogAs<CashShopUI_cl>(InGameWindowIndex::kCashShop);
        ASSERT_NE(shop, nullptr);
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        std::vector<TB_UI_POPUP> popups;
        for (const int id : kBoxes) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Text 1 serves all the popups. The text under 45117 has a {0} place, which lets a test
        // check the item name that was filled in.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Confirm"), uitest::TextRow(45117, L"Not delivered: {0}")});
        TB_ITEM_CLASSIFY plain{}, cube{};
        plain.key = 1;
        cube.key = 2;
        // Inventory type 9 sets item 9003 apart from 9001 and 9002, which use the plain row. The
        // purchase answer picks another message for it.
        cube.inventoryType = 9;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({plain, cube});
        qmtest::LoadTableRows<TB_ITEM>({Item(9001, 1, 0), Item(9002, 1, 0), Item(9003, 2, 0)});
        TB_ITEM_SCRIPT a{}, b{}, c{};
        a.key = 9001;
        a.markedText = L"Cape";
        a.iconName = L"cape";
        b.key = 9002;
        b.markedText = L"Hat";
        b.iconName = L"hat";
        c.key = 9003;
        c.markedText = L"Cube box";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({a, b, c});
        // Build gives its products billing id 1, so this one row serves them all. The price of 100
        // is far below the 10000 cash set next, so a small cart does not fail for lack of money.
        TB_CASHBILLING_INFO billing{};
        billing.key = 1;
        billing.optionItemIds[0] = 9001;
        billing.optionAmounts[0] = 30;
        billing.optionListPrices[0] = 200;
        billing.optionPrices[0] = 100;
        qmtest::LoadTableRows<TB_CASHBILLING_INFO>({billing});
        me().SetCash(10000);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Clock tests count from here: a banner shown for 5 seconds changes at 105.
        clock.Set(100.0f);
    }
    // The box is reset first, so an unanswered message does not reach the next test. The socket is
    // reset before its server stops, and the product and item tables are emptied because they
    // outlive the fixture.
    void TearDown() override {
        box->ResetState();
        // The buy and gift cool-downs outlive the test on the one socket.
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        socket.ClearRequestCoolTime(9, 33);
        socket.ClearRequestCoolTime(9, 37);
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_CASHSHOP>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_CASHBILLING_INFO>({});
        PlayMessagesTest::TearDown();
    }
    void Bind() {
        // A HUD part: its movie is loaded as one.
        (void)panel->LoadDialogUI(CashShopUI_cl::kHudMember);
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        // The clip is kept as a member so that a test can hang children on it, as the Escape test
        // does with BuyPopup.
        clip = UiMovie::AddClip(UiMovie::Root(movie), "onLoadCashShop");
        UiMovie::FireExternalInterface(movie, "onLoadCashShop", {clip});
        ASSERT_TRUE(shop->IsLoaded());
    }
    // Products of one main category; each with one option of the item.
    void Build(int count, std::uint32_t item = 9001, std::uint16_t flags = 0x08) {
        // Product ids run from 1 to count, so Build(3) gives 1, 2 and 3, all in main category 10
        // and sub category 100. No movie is needed, so it may run before Show.
        std::vector<TB_CASHSHOP> rows;
        std::vector<STCashShopProduct> records;
        for (int i = 1; i <= count; ++i) {
            TB_CASHSHOP row{};
            row.key = static_cast<std::uint32_t>(i);
            row.mainCategory = 10;
            row.subCategory = 100;
            row.onSale = 1;
            row.itemId = item;
            row.billingId = 1;
            rows.push_back(row);
            STCashShopProduct record;
            record.productId = row.key;
            record.onSale = 1;
            record.flags = flags;
            record.options = {STCashShopOption{item, 30, 200, 100}};
            records.push_back(record);
        }
        qmtest::LoadTableRows<TB_CASHSHOP>(rows);
        shop->OnCashLoad(records, true);
    }
    // Binds and then opens, so it is meant for the first open; tests that open again call
    // SetVisible(true) directly. A fatal failure in here only leaves this method, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Show() {
        ASSERT_NO_FATAL_FAILURE(Bind());
        shop->SetVisible(true);
        ASSERT_TRUE(shop->IsVisible());
    }
    void Fire(const char* name, std::initializer_list<Scaleform::GFx::Value> args = {}) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }
    // The message id is argument 2 of OpenMessageBox. The list covers everything since the journal
    // was last cleared, and is empty when no box opened.
    static std::vector<int> OpenedBoxes() {
        std::vector<int> out;
        for (const auto& call : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "OpenMessageBox"))
            out.push_back(call.Arg(2).GetInt());
        return out;
    }
    static std::vector<UiMovie::JournalEntry> Calls(const char* function) {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function);
    }
    // A wait that runs out is a non-fatal failure and the frames so far are still returned, so
    // callers assert the size before they index.
    std::vector<qmloop::ReceivedFrame> Sent(std::size_t count) {
        EXPECT_TRUE(server.WaitForFrames(count, 3000));
        return server.GetFrames();
    }
    // Hands the scene update event to the shop alone. Time comes from the manual clock, so set
    // that first.
    void Frame() {
        IVisCallbackDataObject_cl data(&Vision::Callbacks().OnUpdateSceneBegin);
        shop->OnEngineEvent(&data);
    }

    InGamePanel_cl* panel = nullptr;
    CashShopUI_cl* shop = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    playmsgtest::StandInPlayScene* playScene = nullptr;
    Scaleform::GFx::Value clip;
    qmtest::ScopedManualTimer clock;
    qmloop::LoopbackServer server;
};

}  // namespace cashshoptest
