// The NPC shop window over a fixture tb_Shop: the tab build for the shop
// kinds, the movie's tab numbers, the row values, buying with its limits and
// boxes, the buy-back list, the repairs and the mileage refresh; requests
// read back from the loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <ctime>
#include <string>
#include <vector>

#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "LoopbackServer.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Network/Records/MissionRecords.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ShopRecords.h"
#include "PlayMessagesFixture.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "System/ShopDateText.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_CUSTOMER_BENEFIT.h"
#include "Table/Rows/TB_CUSTOMER_GRADE.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_REPAIR.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_SHOP.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_HELP_POPUP.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "UI/Dialog/Hud/HelpPopupDialog_cl.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "Support/TestSupport.h"
#include "Win32/Profile.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace npc_shop_window_test {

using Scaleform::GFx::Value;
using Bytes = std::vector<std::uint8_t>;

// The object id goes over the wire low byte first, so the expected frames below carry it as 0x00,
// 0x41, 0, 0.
constexpr std::uint32_t kNpcObject = 0x4100, kNpcRow = 500;
constexpr std::uint32_t kSword = 7001, kPotion = 7002, kTicket = 7003, kLocked = 7004;
// Items of class 1 (open in these tests) and class 2 (closed).
constexpr std::uint32_t kOpenClassItem = 7005, kClosedClassItem = 7006;
// The server time for all tests, in seconds since 1970. It lies in January 2027, between the 2020
// and 2030 dates of the sale rows, so those rows are ended or running whatever the real clock
// says.
constexpr std::int64_t kNow = 1'800'000'000;

// Builds a plain row that is shown, has no limit, sale period or grade, and sells one piece for 10
// of currency 1. Tests change single fields of the result. A price of 0 makes the slot use the
// item's own buy price.
TB_SHOP Row(std::uint32_t key, std::uint32_t shop, std::uint16_t tab, std::uint16_t subTab, std::uint32_t item,
            std::uint8_t currency = 1, std::uint32_t price = 10) {
    TB_SHOP row{};
    row.key = key;
    row.shopId = shop;
    row.tabId = tab;
    row.subTabId = subTab;
    row.shown = 1;  // shown
    row.itemId = item;
    row.currency = currency;
    row.bundleCount = 1;  // bundle
    row.unitPrice = price;
    return row;
}

// Values are compared as journal text: a wide string reads L"..." with its quotes, a number or a
// bool reads bare.
std::string Text(const Value& v) { return v.ToJournalText(); }

class NpcShopWindow : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // Sale dates are written as local time, both in the rows and through localtime in the
        // tests. With the zone fixed to UTC the results do not depend on the machine.
        setenv("TZ", "UTC", 1);
        tzset();
        // The server has to listen before the parser's socket connects, and the socket before a
        // shop opens, since opening already sends requests.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        shop = panel->GetDialogAs<ShopDialog_cl>(ShopDialog_cl::kWindowIndex);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        ASSERT_TRUE(shop && inventory);
        // Level 20 lies between the items' required levels: the sword's 30 is still too high, the
        // ticket's 10 is already passed.
        me().SetLevel(20);
        TB_ITEM sword{}, potion{}, ticket{}, locked{};
        // Grade 3 makes the sword a valuable item, which asks before it is sold, and a stack limit
        // of 1 keeps it from sharing a slot.
        sword.key = kSword, sword.classifyId = 1, sword.stackLimit = 1, sword.scriptId = kSword, sword.requiredLevel = 30, sword.grade = 3;
        sword.sellPrice = 40, sword.buyPrice = 100;
        // Sell price 5 and buy price 7 differ, so a result shows which one was used: two potions
        // on the buy-back tab cost 10, a free-priced bundle of three costs 21.
        potion.key = kPotion, potion.classifyId = 2, potion.stackLimit = 99, potion.scriptId = kPotion, potion.sellPrice = 5, potion.buyPrice = 7;
        ticket.key = kTicket, ticket.classifyId = 3, ticket.stackLimit = 50, ticket.scriptId = kTicket, ticket.requiredLevel = 10;
        locked.key = kLocked, locked.classifyId = 2, locked.stackLimit = 1, locked.scriptId = kLocked;  // sell price 0
        // Both are potions in all but key, script and item class, so a difference in what the shop
        // shows can come from the class alone.
        TB_ITEM openClass = potion, closedClass = potion;
        openClass.key = openClass.scriptId = kOpenClassItem, openClass.itemClass = 1;
        closedClass.key = closedClass.scriptId = kClosedClassItem, closedClass.itemClass = 2;
        qmtest::LoadTableRows<TB_ITEM>({sword, potion, ticket, locked, openClass, closedClass});
        // The mask has one bit per item class. Bit 1 opens class 1; class 2 has no bit and stays
        // closed.
        CGeneral::GetInstance().m_dwOpenClassMask = 1u << 1;
        TB_ITEM_CLASSIFY weapon{}, consumable{}, outgrown{};
        weapon.key = 1, weapon.itemKind = 22;
        consumable.key = 2, consumable.itemKind = 25;
        // This kind and sub-kind mark an item that can be outgrown: with the ticket's required
        // level of 10 and a player of level 20, the slot reports restriction 1.
        outgrown.key = 3, outgrown.itemKind = 9, outgrown.subKind = 126;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weapon, consumable, outgrown});
        std::vector<TB_ITEM_SCRIPT> scripts;
        for (std::uint32_t key : {kSword, kPotion, kTicket, kLocked, kOpenClassItem, kClosedClassItem}) {
            TB_ITEM_SCRIPT s{};
            s.key = key;
            s.iconName = L"icon" + std::to_wstring(key);
            s.markedText = L"Item" + std::to_wstring(key);
            scripts.push_back(s);
        }
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        std::vector<TB_SHOP_STRING> names;
        // Names for some of the tabs and sub-tabs used below. Tabs such as 50 and 60 have none and
        // are still built, so a name is no condition for a tab.
        for (std::uint32_t key : {10u, 20u, 100u, 101u, 200u}) {
            TB_SHOP_STRING n{};
            n.key = key;
            n.text = L"S" + std::to_wstring(key);
            names.push_back(n);
        }
        qmtest::LoadTableRows<TB_SHOP_STRING>(names);
        // Text 2 is the body of the pop-ups and shows the value handed to the box, so a test can
        // read the amount back, as in "Box 30".
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK"), uitest::TextRow(2, L"Box {0}"),
                                             uitest::TextRow(312, L"Buy"), uitest::TextRow(18915, L"left {0}"),
                                             uitest::TextRow(21029, L"grade low"), uitest::TextRow(21030, L"sold out")});
        std::vector<TB_UI_POPUP> popups;
        // Each box gets two buttons, so a test can answer with 0 to go on or 1 to stop.
        for (int id : {335, 457, 458, 464, 18022, 18071, 18189, 52310, 52311, 52312}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 1;
            row.buttonTextId[1] = 1;
            row.buttonCount = 2;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        TB_NPC npcRow{};
        npcRow.key = kNpcRow;
        npcRow.nameTextId = 1;    // customer group
        npcRow.functionTypes[0] = 1;   // the shop
        npcRow.functionTypes[1] = 12;  // repairs
        qmtest::LoadTableRows<TB_NPC>({npcRow});
        npc = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3(0.0f, 0.0f, 0.0f)));
        ASSERT_NE(npc, nullptr);
        npc->SetID(kNpcObject);
        npc->SetNpcRow(CTableManager::FindNpc(kNpcRow));
        // Requests name the NPC by this object id, so the entity is registered under the same
        // number it was given with SetID.
        g_pObjectMng->AppendEntity(kNpcObject, npc);
        CGameServerTimeManager::GetInstance().m_i64ServerTime = kNow;
        // Old enough for the age-bound rows. The tab cases lower it to 14 and 15 to stand on both
        // sides of the limit.
        CGeneral::GetInstance().m_iAge = 100;
        inventory->SetMoney(1000);
        movie = panel->GetMovieInstance();
        // Passes either when the sub-movies load now or when the shop was loaded before. The movie
        // then reports its clip through onLoadShop, and without that report the shop would have
        // nothing to draw into.
        ASSERT_TRUE(panel->LoadDialogSubMovies(ShopDialog_cl::kWindowIndex) || shop->IsLoaded());
        UiMovie::FireExternalInterface(movie, "onLoadShop", {UiMovie::AddClip(UiMovie::Root(movie), "ShopClip")});
        ASSERT_TRUE(shop->IsLoaded());
        // Last, so that the requests and movie calls of the set-up are not counted by a test.
        Clean();
    }
    // The box and the shop are closed while the tables, the NPC and the socket are still there.
    // Then the singletons go back to their resting values, the socket is dropped before its server
    // stops, and the base goes last.
    void TearDown() override {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
        if (shop->IsOpen()) shop->Close();
        CCustomerGradeMgr::GetInstance().Release();
        CGameServerTimeManager::GetInstance().m_i64ServerTime = 0;
        CGeneral::GetInstance().m_iAge = 100;
        CGeneral::GetInstance().m_dwOpenClassMask = 0;
        // The plus sign turns each lambda into a plain function pointer. Without it every lambda
        // has its own type and the braced list could not be looped over.
        for (auto clear : {+[] { qmtest::LoadTableRows<TB_ITEM>({}); }, +[] { qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({}); },
                           +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); }, +[] { qmtest::LoadTableRows<TB_SHOP>({}); },
                           +[] { qmtest::LoadTableRows<TB_SHOP_STRING>({}); }, +[] { qmtest::LoadTableRows<TB_NPC>({}); }})
            clear();
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    // A request leaves traces in two places, the socket's own list and the frames the server read.
    // Both are emptied together with the journal, so SentCount and Frame start from the same
    // point.
    void Clean() {
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        server.ClearFrames();
    }
    // The kind and the shop id are read from the NPC when the shop opens, so they are set before
    // Open. A shop still open is closed first, so that the tabs are built anew. SetFunctionParams
    // takes the two in the opposite order.
    void OpenAs(int kind, std::uint16_t shopId) {
        if (shop->IsOpen()) shop->Close();
        npc->SetFunctionParams(shopId, static_cast<std::uint16_t>(kind));
        shop->Open(npc);
    }
    // Counts on the sending side, so it needs no wait and can also prove that nothing was sent.
    static int SentCount(std::uint8_t mainCmd, std::uint8_t sub) {
        int n = 0;
        for (const auto& s : CPacketParser::GetInstance().GetSocket().m_SentRequests)
            if (s.first == mainCmd && s.second == sub) ++n;
        return n;
    }
    // The first request of that command the server read (3 s at most).
    Bytes Frame(std::uint8_t mainCmd, std::uint8_t sub) {
        for (int attempt = 0; attempt < 300; ++attempt) {
            for (const qmloop::ReceivedFrame& f : server.GetFrames())
                if (f.Main() == mainCmd && f.Sub() == sub) return f.body;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }
    // One string per call, its arguments joined by commas. A call without arguments gives an empty
    // string, so it can be told from no call at all, which gives no entry.
    std::vector<std::string> Args(const char* function) const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(movie, function)) {
            std::string line;
            for (std::size_t i = 0; i < e.args.size(); ++i) line += (i ? "," : "") + e.args[i].ToJournalText();
            out.push_back(line);
        }
        return out;
    }
    // Plays the part of the movie: the dialog is driven through the same callbacks a click in the
    // window would raise.
    void Fire(const char* name, std::initializer_list<Value> args = {}) {
        UiMovie::FireExternalInterface(movie, name, std::vector<Value>(args));
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }

    // The fixture owns the server. The pointers below belong to the panel, the engine and the
    // movie, and are not deleted here.
    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    ShopDialog_cl* shop = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    CNpc* npc = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

// ---- The tab build --------------------------------------------------------------

struct TabCase {
    const char* name;
    int kind;
    int age;
    // The buy-back tab is not listed in the expected ids; the test adds 1 for it.
    std::vector<int> tabIds;                   // item tabs in order
    std::vector<std::vector<int>> subTabIds;   // per item tab
    std::string lastInitTabArgument;
};

class NpcShopTabs : public NpcShopWindow, public ::testing::WithParamInterface<TabCase> {};

TEST_P(NpcShopTabs, RowsGoToTheirTabsAndSubTabsInFirstSeenOrder) {
    const TabCase& c = GetParam();
    // Tab 30 has two rows, one not shown and one whose sale has ended. Since neither counts, the
    // tab must not appear at all.
    TB_SHOP hidden = Row(6, 1, 30, 300, kPotion);
    hidden.shown = 0;
    TB_SHOP ended = Row(7, 1, 30, 301, kPotion);
    ended.limitedSale = 1;
    ended.saleStart = L"2020-01-01 00:00:00";
    ended.saleEnd = L"2020-02-01 00:00:00";
    // Its sale is still running at the fixture's time, so sub-tab 201 joins tab 20 behind 200.
    TB_SHOP open = Row(9, 1, 20, 201, kPotion);
    open.limitedSale = 1;
    open.saleStart = L"2020-01-01 00:00:00";
    open.saleEnd = L"2030-02-01 00:00:00";
    // Tab 10 meets its sub-tabs as 101, 100, 101 again and 5104, which gives 101, 100, 5104: the
    // order of first sight, not of the numbers. Row 5 belongs to shop 2 and must not show.
    qmtest::LoadTableRows<TB_SHOP>({Row(1, 1, 10, 101, kSword), Row(2, 1, 10, 100, kPotion), Row(3, 1, 20, 200, kPotion),
                                    Row(4, 1, 10, 101, kPotion), Row(5, 2, 40, 400, kPotion), hidden, ended,
                                    Row(8, 1, 10, 5104, kPotion), open, Row(10, 1, 50, 500, kPotion, 6),
                                    Row(11, 1, 60, 600, kPotion, 9), Row(12, 1, 60, 601, kPotion, 11),
                                    Row(13, 1, 70, 701, kClosedClassItem), Row(14, 1, 70, 700, kOpenClassItem)});
    // Set before opening, because the rows are filtered when the tabs are built. At 14 sub-tab
    // 5104 is gone, at 15 it is there.
    CGeneral::GetInstance().m_iAge = c.age;
    OpenAs(c.kind, 1);
    std::vector<int> tabs;
    std::vector<std::vector<int>> subTabs;
    // The index of the buy-back tab equals the number of item tabs, so the loop stops just before
    // it.
    for (int i = 0; i < shop->GetRepurchaseTab(); ++i) {
        tabs.push_back(shop->GetTab(i).tabId);
        subTabs.push_back(shop->GetTab(i).subTabIds);
    }
    EXPECT_EQ(tabs, c.tabIds);
    EXPECT_EQ(subTabs, c.subTabIds);
    EXPECT_EQ(shop->GetTabCount(), static_cast<int>(c.tabIds.size()) + 1) << "the buy-back tab always comes last";
    // The buy-back tab holds its twelve rows from the start, even with nothing to buy back.
    EXPECT_EQ(shop->GetTab(shop->GetRepurchaseTab()).rows.size(), 12u);
    const auto initTab = UiMovie::Calls(movie, "InitTab");
    ASSERT_EQ(initTab.size(), 1u);
    // The movie gets one argument for each item tab and then a flag, which is true for the
    // ordinary shop alone.
    ASSERT_EQ(initTab[0].args.size(), c.tabIds.size() + 1);
    EXPECT_EQ(Text(initTab[0].args.back()), c.lastInitTabArgument);
    EXPECT_EQ(SentCount(3, 123), c.kind == 20 ? 1 : 0) << "the mileage shop asks for its counters at open";
    EXPECT_EQ(SentCount(9, 3), c.kind == 0 ? 1 : 0) << "an ordinary shop asks for its buy-back list";
}

// Kind 16 keeps the row of currency 6 and kind 20 the one of currency 9, so row 12 with currency
// 11 shows in neither. The last lambda puts the case name into the test name, where gtest takes
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NpcShopTabs,
    ::testing::Values(
        // Sub-tab 701 holds only an item of a closed class: it never shows.
        TabCase{"Ordinary", 0, 15, {10, 20, 50, 60, 70}, {{101, 100, 5104}, {200, 201}, {500}, {600, 601}, {700}}, "true"},
        TabCase{"UnderAge", 0, 14, {10, 20, 50, 60, 70}, {{101, 100}, {200, 201}, {500}, {600, 601}, {700}}, "true"},
        TabCase{"OwnCurrency", 16, 15, {50}, {{500}}, "false"},
        TabCase{"Mileage", 20, 15, {60}, {{600}}, "false"},
        TabCase{"Kind22", 22, 15, {10, 20, 50, 60, 70}, {{101, 100, 5104}, {200, 201}, {500}, {600, 601}, {700}},
                "false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NpcShopWindow, AShopWithoutRowsHasTheBuyBackTabAloneAndTwoOpensAskTwice) {
    // The single row belongs to shop 2 while shop 1 is opened. With no item tab in front, the
    // buy-back tab moves to index 0.
    qmtest::LoadTableRows<TB_SHOP>({Row(1, 2, 10, 100, kSword)});
    OpenAs(0, 1);
    EXPECT_EQ(shop->GetTabCount(), 1);
    EXPECT_EQ(shop->GetRepurchaseTab(), 0);
    OpenAs(0, 1);
    EXPECT_EQ(SentCount(9, 3), 2);
    const Bytes body = Frame(9, 3);
    // The request holds the two command bytes and the NPC's object id, nothing more.
    EXPECT_EQ(body, (Bytes{9, 3, 0x00, 0x41, 0, 0}));
}

TEST_F(NpcShopWindow, TheMovieTabNumbersAreCheckedAndAChangedTabKeepsTheSubTab) {
    qmtest::LoadTableRows<TB_SHOP>({Row(1, 1, 10, 100, kPotion), Row(2, 1, 10, 101, kPotion), Row(3, 1, 20, 200, kPotion)});
    OpenAs(0, 1);
    // The movie counts sub-tabs from 0, so 1 is the second one of tab 10.
    Fire("onChangeShopSubTab", {Value(1)});
    EXPECT_EQ(shop->GetCurrentSubTab(), 1);
    Fire("onChangeShopTab", {Value(1)});
    EXPECT_EQ(shop->GetCurrentTab(), 1);
    EXPECT_EQ(shop->GetCurrentSubTab(), 1) << "the movie reports the sub-tab again";
    Fire("onChangeShopSubTab", {Value(7)});  // tab 1 has one sub-tab
    EXPECT_EQ(shop->GetCurrentSubTab(), 1);
    Fire("onChangeShopTab", {Value(5)});  // names no tab
    EXPECT_EQ(shop->GetCurrentTab(), 1);
    // 8 is the movie's fixed number for the buy-back tab, whatever its real index, which is 2
    // here. Numbers of item tabs are taken as indexes and checked against the tab count.
    Fire("onChangeShopTab", {Value(8)});
    EXPECT_EQ(shop->GetCurrentTab(), shop->GetRepurchaseTab());
    EXPECT_TRUE(Args("InitSubTab").back().empty()) << "no sub-tabs on the buy-back tab";
}

// ---- Row values -------------------------------------------------------------------

TEST_F(NpcShopWindow, RowValuesShowLimitsGradesAndSaleCountdowns) {
    CCustomerGradeMgr& grades = CCustomerGradeMgr::GetInstance();
    // Four potions bought against a limit of 3 that the next line doubles to 6, which leaves the 2
    // of "left 2". Without the doubling the limit would already be passed.
    grades.SetFirstShopBuyCount(1, kPotion, 4);
    grades.SetFirstShopBuyDouble(1, kPotion, true);
    // The sword has one purchase and no doubling, as needed for the used-up row at the end.
    grades.SetFirstShopBuyCount(1, kSword, 1);
    grades.SetGradeInfo(1, {0, 0, 1, 0});
    struct Case {
        const char* name;
        TB_SHOP row;
        // The position in the list of 21 values handed to the movie. The movie reads them by
        // place, so a value moved within the list breaks the window.
        int value;
        std::string expected;
    };
    TB_SHOP doubled = Row(1, 1, 10, 100, kPotion);
    doubled.limitKind = 1, doubled.limitPeriod = 1, doubled.limitCount = 3;
    TB_SHOP graded = Row(2, 1, 10, 100, kPotion);
    graded.requiredGrade = 3;
    TB_SHOP sale = Row(3, 1, 10, 100, kPotion);
    sale.limitedSale = 1;
    sale.saleStart = L"2020-01-01 00:00:00";
    // Copied before the end date is set, so the two rows differ in nothing but that date.
    TB_SHOP ended = sale;
    // The sale ends 36 hours from now; the ended one an hour ago.
    const std::time_t soon = static_cast<std::time_t>(kNow + 36 * 3600);
    const std::time_t past = static_cast<std::time_t>(kNow - 3600);
    char text[40];
    // Written with localtime because the shop reads the text back as local time. The result is 19
    // characters and fits the buffer.
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", std::localtime(&soon));
    sale.saleEnd = std::wstring(text, text + std::strlen(text));
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", std::localtime(&past));
    ended.saleEnd = std::wstring(text, text + std::strlen(text));
    // Price 0 falls back to the item's buy price, times the bundle: 7 x 3 = 21.
    TB_SHOP itemPrice = Row(4, 1, 10, 100, kPotion, 1, 0);
    itemPrice.bundleCount = 3;
    TB_SHOP outgrown = Row(5, 1, 10, 100, kTicket);
    const std::vector<Case> cases = {
        {"limit text", doubled, 17, "L\"left 2\""},
        {"limit reached", doubled, 14, "false"},
        {"bundle hidden under a limit", doubled, 5, "L\"\""},
        {"grade too low", graded, 13, "true"},
        {"grade reason", graded, 16, "L\"grade low\""},
        {"not purchasable", graded, 12, "true"},
        {"countdown", sale, 20, "L\"-1\""},
        {"ended", ended, 20, "L\"\""},
        {"item price x bundle", itemPrice, 6, "21"},
        {"bundle shown", itemPrice, 5, "L\"3\""},
        {"outgrown shown as usable", outgrown, 9, "0"},
        {"currency", Row(6, 1, 10, 100, kPotion, 4), 11, "4"},
    };
    for (const Case& c : cases) {
        VUserInterfaceShopSlot slot;
        // The first number is the player's level, the same 20 as in the fixture. The ticket, which
        // needs level 10, is outgrown by it but still shows as usable in value 9.
        ASSERT_TRUE(slot.Init(0, c.row, {20, 3})) << c.name;
        // Set by ListValues as a second result. It starts out false for each row, so nothing
        // carries over from the case before.
        bool notPurchasable = false;
        const auto values = slot.ListValues({1, false, kNow}, notPurchasable);
        ASSERT_EQ(values.size(), 21u) << c.name;
        EXPECT_EQ(Text(values[static_cast<std::size_t>(c.value)]), c.expected) << c.name;
    }
    VUserInterfaceShopSlot outgrownSlot;
    ASSERT_TRUE(outgrownSlot.Init(0, outgrown, {20, 3}));
    EXPECT_EQ(outgrownSlot.GetRestriction(), 1) << "sub-kind 126 past its level";
    // A limit used up marks the row.
    TB_SHOP used = doubled;
    used.itemId = kSword;
    used.limitCount = 1;
    VUserInterfaceShopSlot usedSlot;
    ASSERT_TRUE(usedSlot.Init(0, used, {20, 3}));
    bool notPurchasable = false;
    const auto values = usedSlot.ListValues({1, false, kNow}, notPurchasable);
    EXPECT_TRUE(notPurchasable);
    EXPECT_EQ(Text(values[16]), "L\"sold out\"");
}

TEST_F(NpcShopWindow, AnInvalidEndDateIsLoggedAndHidesTheRow) {
    // A day past the end of its month rolls over: 2020 is a leap year, so 30 February becomes 1
    // March. A month of 13 is refused instead, as the row below shows.
    EXPECT_EQ(ParseShopDateText(L"2020-02-30 10:00:00"), ParseShopDateText(L"2020-03-01 10:00:00"));
    TB_SHOP bad = Row(1, 1, 10, 100, kPotion);
    bad.limitedSale = 1;
    bad.saleStart = L"2020-01-01 00:00:00";
    bad.saleEnd = L"2020-13-01 00:00:00";
    qmtest::LoadTableRows<TB_SHOP>({bad, Row(2, 1, 20, 200, kPotion)});
    OpenAs(0, 1);
    EXPECT_EQ(shop->GetTabCount(), 2) << "the bad row is left out";
    // Exactly one line: the bad row is reported once, with the text as it stood in the table.
    EXPECT_EQ(LogCount("Shop Item Limit End Date(2020-13-01 00:00:00) error. Correct type => YYYY-MM-DD hh:mm:ss"), 1);
}

TEST_F(NpcShopWindow, TheMoneyShowsTheFirstTwoCurrenciesOfTheListedRows) {
    inventory->SetMoney(1234567890123LL);
    // The rows bring currencies 4, 1 and 6 in that order. The icons come out as 1 and 4, so the
    // pick goes by currency number and not by row, and 6 finds no place.
    qmtest::LoadTableRows<TB_SHOP>({Row(1, 1, 10, 100, kPotion, 4), Row(2, 1, 10, 100, kPotion, 1),
                                    Row(3, 1, 10, 100, kPotion, 6)});
    OpenAs(0, 1);
    // The first balance is larger than 32 bits can hold and must arrive whole. Nothing of currency
    // 4 is owned, hence the "0".
    EXPECT_EQ(Args("SetMoney").back(), "\"1234567890123\",\"0\"");
    EXPECT_EQ(Args("SetMoneyIcon").back(), "1,4");
    EXPECT_EQ(Args("SetList").size(), 3u);
}

// ---- Buying ------------------------------------------------------------------------

TEST_F(NpcShopWindow, BuyingOpensTheBoxWithTheRightMaximumAndSendsTheBoxesAction) {
    CCustomerGradeMgr::GetInstance().SetFirstShopBuyCount(1, kPotion, 0);
    // With 1000 gold at 10 each, 100 could be paid for and 99 fit a stack, so the limit of 3 is
    // the smallest bound and sets the box's maximum.
    TB_SHOP limited = Row(1, 1, 10, 100, kPotion, 1, 10);
    limited.limitKind = 1, limited.limitPeriod = 1, limited.limitCount = 3;
    qmtest::LoadTableRows<TB_SHOP>({limited, Row(2, 1, 10, 100, kPotion, 2, 10), Row(3, 1, 10, 100, kTicket, 1, 10)});
    OpenAs(0, 1);
    Clean();
    Fire("onClickShopListBuy", {Value(0)});
    ASSERT_EQ(shop->GetPendingBox().action, ShopDialog_cl::BoxAction::Buy);
    EXPECT_EQ(shop->GetPendingBox().maximum, 3);
    // A count past the maximum is dropped, not cut down to 3, and it uses up the box: the next
    // purchase has to click the row again.
    Fire("onConfirmTradeMessage", {Value(4)});  // past the maximum
    EXPECT_EQ(SentCount(9, 1), 0);
    Fire("onClickShopListBuy", {Value(0)});
    Fire("onConfirmTradeMessage", {Value(2)});
    // After the object id come four bytes and then the count 2, low byte first.
    EXPECT_EQ(Frame(9, 1), (Bytes{9, 1, 0x00, 0x41, 0, 0, 1, 0, 0, 0, 2, 0, 0}));
    // Soul points short: the message, no box.
    Fire("onClickShopListBuy", {Value(1)});
    EXPECT_TRUE(Box()->IsMessageBoxOpen(18072) || shop->GetPendingBox().action == ShopDialog_cl::BoxAction::None);
    // The outgrown ticket asks first; button 1 buys nothing.
    Fire("onClickShopListBuy", {Value(2)});
    EXPECT_TRUE(Box()->IsMessageBoxOpen(335));
    ASSERT_TRUE(uitest::AnswerBox(335, 1));
    EXPECT_EQ(shop->GetPendingBox().action, ShopDialog_cl::BoxAction::None);
    // Button 0 merely leads on to the count box. The purchase is sent when that box is confirmed.
    Fire("onClickShopListBuy", {Value(2)});
    ASSERT_TRUE(uitest::AnswerBox(335, 0));
    EXPECT_EQ(shop->GetPendingBox().action, ShopDialog_cl::BoxAction::Buy);
    // A tab change closes the box: its confirmation sends nothing.
    Fire("onChangeShopTab", {Value(8)});
    Fire("onConfirmTradeMessage", {Value(1)});
    EXPECT_EQ(SentCount(9, 1), 1);
    EXPECT_EQ(SentCount(9, 4), 0);
    Fire("onClickShopListBuy", {Value(40)});  // no such row
    EXPECT_EQ(shop->GetPendingBox().action, ShopDialog_cl::BoxAction::None);
}

TEST_F(NpcShopWindow, AffordabilityFollowsTheBalanceTheRoomAndAFreeRow) {
    OpenAs(0, 1);
    const TB_ITEM* potion = CTableManager::FindItem(kPotion);
    // 95 gold at 10 each buys 9, the rest of 5 being left over. At a price of 100 it buys none and
    // box 18071 tells why.
    inventory->SetMoney(95);
    EXPECT_EQ(shop->GetAffordableCount(potion, 1, 10, 1), 9);
    EXPECT_EQ(shop->GetAffordableCount(potion, 1, 0, 1), 99) << "a free row: the stack limit";
    EXPECT_EQ(shop->GetAffordableCount(potion, 1, 100, 1), 0);
    EXPECT_TRUE(Box()->IsMessageBoxOpen(18071));
    // Currency 6 has its own balance, which is empty here, and its own box. The gold doesn't help.
    EXPECT_EQ(shop->GetAffordableCount(potion, 1, 10, 6), 0);
    EXPECT_TRUE(Box()->IsMessageBoxOpen(18189));
    // An item without a table row can't be bought, and the null is handled before anything is read
    // from it.
    EXPECT_EQ(shop->GetAffordableCount(nullptr, 1, 10, 1), 0);
}

// ---- Selling ----------------------------------------------------------------------

TEST_F(NpcShopWindow, AValuableSaleAsksFirstAndTheBoxAlwaysSendsOnePosition) {
    STItemInfo sword;
    sword.itemId = static_cast<std::int32_t>(kSword);  // grade 3
    sword.serial = 61;
    sword.count = 1;
    STItemInfo potions;
    potions.itemId = static_cast<std::int32_t>(kPotion);
    potions.serial = 62;
    potions.count = 5;
    ASSERT_TRUE(inventory->SetSlotItem(2, 4, sword));
    ASSERT_TRUE(inventory->SetSlotItem(2, 5, potions));
    OpenAs(0, 1);
    Clean();
    // The question comes first and the trade box must not be open behind it. Button 0 leads on to
    // the trade box, button 1 ends the sale.
    ASSERT_TRUE(shop->RequestSellItem(inventory->GetSlot(2, 4)));
    EXPECT_TRUE(Box()->IsMessageBoxOpen(18022));
    EXPECT_TRUE(UiMovie::Calls(movie, "OpenTradeMessageBox").empty());
    ASSERT_TRUE(uitest::AnswerBox(18022, 1));
    EXPECT_TRUE(UiMovie::Calls(movie, "OpenTradeMessageBox").empty()) << "the other button ends the sale";
    ASSERT_TRUE(shop->RequestSellItem(inventory->GetSlot(2, 4)));
    ASSERT_TRUE(uitest::AnswerBox(18022, 0));
    ASSERT_EQ(UiMovie::Calls(movie, "OpenTradeMessageBox").size(), 1u);
    Fire("onConfirmTradeMessage", {Value(1)});
    // The last three bytes are the position sold: kind 2 and then slot 4, low byte first.
    EXPECT_EQ(Frame(9, 2), (Bytes{9, 2, 0x00, 0x41, 0, 0, 0, 1, 2, 4, 0}));
    // An ordinary item opens the box at once, currency 1; whatever count the
    // box returns, one position goes.
    Clean();
    ASSERT_TRUE(shop->RequestSellItem(inventory->GetSlot(2, 5)));
    EXPECT_FALSE(Box()->IsMessageBoxOpen(18022));
    const auto boxes = UiMovie::Calls(movie, "OpenTradeMessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].args[9].ToJournalText(), "1") << "money in an ordinary shop";
    Fire("onConfirmTradeMessage", {Value(1)});
    EXPECT_EQ(Frame(9, 2), (Bytes{9, 2, 0x00, 0x41, 0, 0, 0, 1, 2, 5, 0}));
    // A used stack is not offered.
    inventory->GetSlot(2, 5)->IncrementUseCount();
    EXPECT_FALSE(shop->RequestSellItem(inventory->GetSlot(2, 5)));
    inventory->GetSlot(2, 5)->ResetUseCount();
}

// ---- Buy-back, repairs, mileage ------------------------------------------------------

TEST_F(NpcShopWindow, TwelveEntriesAndFiveMoreKeepTheTwelveNewest) {
    OpenAs(0, 1);
    STRepurchaseList list;
    // The serials run from 100 to 116. Twelve stay, so the first five go and 105 is in front.
    for (int i = 0; i < 17; ++i) {
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(kPotion);
        item.serial = 100 + i;
        item.count = 1;
        list.items.push_back(item);
    }
    STItemBroachInfo extra;
    // The brooch record is matched to its item by serial: 110 is the sixth of those left, entry 5.
    extra.serial = 110;
    list.brooches = {extra};
    shop->AddRepurchaseItems(list);
    ASSERT_EQ(shop->GetRepurchaseEntries().size(), 12u);
    EXPECT_EQ(shop->GetRepurchaseEntries().front().item.serial, 105);
    EXPECT_TRUE(shop->GetRepurchaseEntries()[5].extra.has_value());
    // The first call finds serial 110 and takes it out, the second reports that it is gone. Eleven
    // rows are left for the tab.
    EXPECT_TRUE(shop->RemoveRepurchaseItem(110u, 0u));
    EXPECT_FALSE(shop->RemoveRepurchaseItem(110u, 0u));
    // The buy-back tab lists the entries; buying back sends the record.
    UiMovie::ClearJournal();
    Fire("onChangeShopTab", {Value(8)});
    EXPECT_EQ(Args("SetList").size(), 11u);
    Fire("onClickShopListBuy", {Value(0)});
    Fire("onConfirmTradeMessage", {Value(1)});
    // The confirmation that sends a purchase on an item tab sends a buy-back here, because the
    // pending box remembers what it was opened for.
    EXPECT_EQ(SentCount(9, 4), 1);
}

// Trading, continued: a full bag still buys into the stack room, and without
// room the box and its help; a doubled kind-1 limit of 3 lets 6 be bought;
// a repair rate of 0.25 asks for 75 % of the cost.
STItemInfo Record(std::uint32_t id, std::int64_t serial, std::uint16_t count) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    return item;
}

TEST_F(NpcShopWindow, AFullBagBuysIntoItsStackRoomAndWithoutRoomShowsTheNoRoomBox) {
    OpenAs(0, 1);
    ASSERT_TRUE(inventory->SetSlotItem(2, 0, Record(kPotion, 500, 90)));
    // Starts at 1, as slot 0 holds the potions. SetSlotItem returns false past the last slot,
    // which ends the loop, and the 5000 is a bound in case it does not.
    int filled = 1;
    while (filled < 5000 && inventory->SetSlotItem(2, filled, Record(kSword, 500 + filled, 1))) ++filled;
    ASSERT_LT(inventory->FindEmptySlot(2, 1), 0) << "bag 2 is full (" << filled << " slots)";
    // Enough gold for 100 pieces, so it is the room and not the money that gives the answers
    // below.
    inventory->SetMoney(1000);
    EXPECT_EQ(shop->GetAffordableCount(CTableManager::FindItem(kPotion), 1, 10, 1), 9) << "99 - 90 fit the stack";
    EXPECT_FALSE(Box()->IsMessageBoxOpen(52311));
    EXPECT_EQ(shop->GetAffordableCount(CTableManager::FindItem(kSword), 1, 10, 1), 0) << "a sword does not stack";
    EXPECT_TRUE(Box()->IsMessageBoxOpen(52311));
}

// A costume set of three pieces needs three empty slots of its bag; an item
// whose set has no row needs one.
TEST_F(NpcShopWindow, ACostumeSetNeedsAnEmptySlotForEachOfItsPieces) {
    constexpr std::uint32_t kSetItem = 7010, kLostSetItem = 7011;
    // Both are copies of the sword, which does not stack, so each needs empty slots and can't go
    // onto a pile.
    TB_ITEM set = *CTableManager::FindItem(kSword), lost = set;
    set.key = set.scriptId = kSetItem, set.costumeSetId = 900;
    lost.key = lost.scriptId = kLostSetItem, lost.costumeSetId = 901;
    // Loading rows replaces the whole table, so the fixture's items are copied out first and
    // loaded again together with the new ones.
    std::vector<TB_ITEM> items;
    for (std::uint32_t key : {kSword, kPotion, kTicket, kLocked, kOpenClassItem, kClosedClassItem})
        items.push_back(*CTableManager::FindItem(key));
    items.push_back(set);
    items.push_back(lost);
    qmtest::LoadTableRows<TB_ITEM>(items);
    TB_ITEM_COSTUMESET pieces{};
    pieces.key = 900, pieces.pieceCount = 3;
    qmtest::LoadTableRows<TB_ITEM_COSTUMESET>({pieces});
    OpenAs(0, 1);
    int filled = 0;
    while (filled < 5000 && inventory->SetSlotItem(2, filled, Record(kSword, 800 + filled, 1))) ++filled;
    ASSERT_GT(filled, 3);
    // The bag is filled to the end and then opened again slot by slot, so the number of empty
    // slots is known exactly.
    inventory->EmptySlot(2, filled - 1, false);
    inventory->EmptySlot(2, filled - 2, false);
    inventory->SetMoney(1000);
    struct Case {
        std::uint32_t item;
        int emptySlots;
        int affordable;
    };
    // The cases build on each other: two slots are open from the start and the third case empties
    // one more. With two, the three-piece set fits 0 times and the item without a set row once.
    for (const Case c : {Case{kSetItem, 2, 0}, Case{kLostSetItem, 2, 1}, Case{kSetItem, 3, 1}}) {
        if (c.emptySlots == 3) inventory->EmptySlot(2, filled - 3, false);
        // A box left from an earlier case would satisfy the check below, so it is taken away
        // first.
        Box()->RemoveIfOpen(-1);
        EXPECT_EQ(shop->GetAffordableCount(CTableManager::FindItem(c.item), 1, 10, 1), c.affordable)
            << c.item << " with " << c.emptySlots << " empty slots";
        if (c.affordable == 0) EXPECT_TRUE(Box()->IsMessageBoxOpen(52311));
    }
    // TearDown does not clear this table, so the test does it.
    qmtest::LoadTableRows<TB_ITEM_COSTUMESET>({});
}

// The pad's own layout is laid at open only while pad navigation runs (a pad
// in use and the panel in UI cursor mode).
TEST_F(NpcShopWindow, OpeningLaysThePadLayoutOnlyWhilePadNavigationRuns) {
    qmtest::LoadTableRows<TB_SHOP>({Row(1, 1, 10, 100, kSword), Row(2, 1, 20, 200, kPotion)});
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    int& useGamePad = COptionManager::GetInstance().m_Control.useGamePad;
    const int previous = useGamePad;
    const bool wasUIMode = panel->IsUIMode();
    // The pad manager is shared by all tests, so the panel is added just once.
    if (!pad.FindEntry("Shop")) pad.AddPanel("Shop", 0, 0, 1920, 1080, -1, -1);
    struct Case {
        int useGamePad;
        bool uiMode;
        std::size_t tabButtons;
    };
    // In this option 0 stands for a pad in use: the third case, 0 with the UI cursor mode on, is
    // the one that lays buttons. Each of the others breaks one of the two conditions.
    for (const Case c : {Case{1, true, 0}, Case{0, false, 0}, Case{0, true, 3}}) {
        useGamePad = c.useGamePad;
        panel->SetCursorMode(c.uiMode);
        // Buttons of the opening before would still be counted, so both groups are emptied for
        // each case.
        pad.RemoveButtons("Shop", 1);
        pad.RemoveButtons("Shop", 5);
        OpenAs(0, 1);
        EXPECT_EQ(pad.GetButtons("Shop", 1).size(), c.tabButtons) << "two item tabs and the buy-back tab";
        EXPECT_EQ(pad.GetButtons("Shop", 5).size(), c.tabButtons == 0 ? 0u : 4u) << "the check box and three repairs";
    }
    // The option and the cursor mode outlive the test and are put back as they were.
    useGamePad = previous;
    panel->SetCursorMode(wasUIMode);
}

// The help record loaded for the account, pop-up 307 unseen: the first buy
// without room shows it (and writes it to the account's file), the second
// only the box.
TEST_F(NpcShopWindow, TheFirstBuyWithoutRoomShowsHelpPopup307AndASecondDoesNot) {
    qmtest::TempDir root;
    // The option manager keeps a pointer to this local object, so it has to be unregistered before
    // the test returns.
    CGeneral configuration;
    CGeneral* previous = COptionManager::GetConfiguration();
    // The account's file is written below this directory, so the test leaves nothing behind in a
    // real profile.
    std::snprintf(configuration.m_szRootDirectory, sizeof(configuration.m_szRootDirectory), "%s", root.path().c_str());
    COptionManager::RegisterOptions(&configuration);
    std::snprintf(CGeneral::GetInstance().m_szAccountID, sizeof(CGeneral::GetInstance().m_szAccountID), "%s", "buyer01");
    COptionManager::GetInstance().m_Game.helpPopupShow = true;
    TB_TOOLTIP_STRING help{};
    help.key = 9307, help.title = L"No room", help.body = L"Make room in the bag";
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({help});
    TB_HELP_POPUP popup{};
    popup.key = 307, popup.tooltipStringId = 9307, popup.durationMs = 3000, popup.image = L"help_307.dds", popup.movie = L"0";
    qmtest::LoadTableRows<TB_HELP_POPUP>({popup});
    // This replaces the fixture's texts, so the ones the boxes still need are given again.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK"), uitest::TextRow(2, L"Box {0}"),
                                         uitest::TextRow(312, L"Buy"), uitest::TextRow(720, L"Help")});
    CHelperManager& helpers = CHelperManager::GetInstance();
    // Reads the record of the account named above. The directory is new and has no file, so no
    // pop-up counts as shown.
    helpers.ReloadHelpPopupData();
    ASSERT_FALSE(helpers.IsHelpPopupDone(307)) << "the record is loaded with 307 unseen";
    HelpPopupDialog_cl* window = panel->GetDialogAs<HelpPopupDialog_cl>(HelpPopupDialog_cl::kWindowIndex);
    ASSERT_NE(window, nullptr);
    UiMovie::FireExternalInterface(movie, "onLoadHelpPopup", {UiMovie::AddClip(UiMovie::Root(movie), "HelpPopupDialog")});

    // Row price 10 against 1000 gold: the purchase can fail for want of room alone.
    qmtest::LoadTableRows<TB_SHOP>({Row(1, 1, 10, 100, kSword, 1, 10)});
    OpenAs(0, 1);
    // The work is done in the condition: swords are put in until a slot is refused.
    for (int slot = 0; slot < 5000 && inventory->SetSlotItem(2, slot, Record(kSword, 900 + slot, 1)); ++slot) {
    }
    ASSERT_LT(inventory->FindEmptySlot(2, 1), 0);
    const std::string file = root / "UserData/buyer01_HelpPopup.dat";
    auto shownImages = [&] {
        std::vector<std::string> out;
        // Other windows use the same function names, so the calls are narrowed down by the clip's
        // path.
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(movie, "SetContentsImage"))
            if (e.path.find("HelpPopupDialog") != std::string::npos && !e.args.empty()) out.push_back(Text(e.args[0]));
        return out;
    };
    auto popupCount = [&] {
        int n = 0;
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(movie, "SetText"))
            if (e.path.find("HelpPopupDialog") != std::string::npos) ++n;
        return n;
    };
    struct Step {
        const char* name;
        int popups;  // help pop-ups drawn after the step, in all
        bool open;   // the pop-up window open after the step
    };
    // Cleaned once before the loop and not inside it. The count of pop-ups therefore covers both
    // steps, and staying at 1 shows that the second purchase drew none.
    Clean();
    for (const Step& step : {Step{"the first buy", 1, true}, Step{"the second buy", 1, true}}) {
        // Box 52311 from the first purchase would hide whether the second one opened it again.
        if (Box()->IsMessageBoxOpen(52311)) Box()->RemoveIfOpen(52311);
        Fire("onClickShopListBuy", {Value(0)});
        EXPECT_TRUE(Box()->IsMessageBoxOpen(52311)) << step.name;
        EXPECT_EQ(shop->GetPendingBox().action, ShopDialog_cl::BoxAction::None) << step.name;
        EXPECT_EQ(popupCount(), step.popups) << step.name;
        EXPECT_EQ(window->IsOpen(), step.open) << step.name;
        EXPECT_TRUE(helpers.IsHelpPopupDone(307)) << step.name;
    }
    EXPECT_EQ(shownImages(), std::vector<std::string>{"L\"help_307.dds\""}) << "one pop-up, 307's picture";
    char value[16] = {};
    // The default "missing" tells a file without the entry from one that holds another value.
    GetPrivateProfileStringA("Hero", "307", "missing", value, sizeof(value), file.c_str());
    EXPECT_STREQ(value, "1") << "the account's file marks 307 shown";
    EXPECT_EQ(SentCount(9, 1), 0) << "nothing bought";

    if (window->IsOpen()) window->Close();
    // Loads the record again, so the next check rests on the file and not on what was kept in
    // memory.
    helpers.ReloadHelpPopupData();
    EXPECT_TRUE(helpers.IsHelpPopupDone(307)) << "read back from the file";
    // The order matters: the account name goes first, then the local configuration is taken out
    // and the old one put back, and the last reload drops the test account's record.
    CGeneral::GetInstance().m_szAccountID[0] = '\0';
    COptionManager::UnregisterOptions(&configuration);
    COptionManager::RegisterOptions(previous);
    helpers.ReloadHelpPopupData();
    qmtest::LoadTableRows<TB_HELP_POPUP>({});
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({});
}

TEST_F(NpcShopWindow, ADoubledLimitOfThreeLetsSixBeBought) {
    CCustomerGradeMgr& grades = CCustomerGradeMgr::GetInstance();
    // Nothing bought yet, so the whole doubled limit is free: 3 x 2 = 6, well below the 100 that
    // the money would allow.
    grades.SetFirstShopBuyCount(1, kPotion, 0);
    grades.SetFirstShopBuyDouble(1, kPotion, true);
    TB_SHOP limited = Row(1, 1, 10, 100, kPotion, 1, 10);
    limited.limitKind = 1, limited.limitPeriod = 1, limited.limitCount = 3;
    qmtest::LoadTableRows<TB_SHOP>({limited});
    OpenAs(0, 1);
    Fire("onClickShopListBuy", {Value(0)});
    ASSERT_EQ(shop->GetPendingBox().action, ShopDialog_cl::BoxAction::Buy);
    EXPECT_EQ(shop->GetPendingBox().maximum, 6);
}

TEST_F(NpcShopWindow, ARepairRateOfAQuarterAsksForThreeQuartersOfTheCost) {
    // An armour piece (part 1) at durability 50 of 100, repair row 1, grade
    // 2: 10 x 4 x 1 = 40 before the discount.
    TB_ITEM_CLASSIFY armour{};
    armour.key = 4, armour.equipSlot = 1;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({armour});
    TB_ITEM worn{};
    worn.key = 7010, worn.classifyId = 4, worn.grade = 2, worn.scriptId = 7010, worn.maxDurability = 100, worn.itemLevel = 1;
    qmtest::LoadTableRows<TB_ITEM>({worn});
    TB_ITEM_REPAIR level{}, durability{}, grade{};
    // Each repair row is found by its own key, the item level 1, the durability 50 and the grade
    // 2, and gives one factor from its own place in the array. Other places stay 0, so a factor
    // read from the wrong one would make the cost 0.
    level.key = 1, level.part1ShopFactors[0] = 10.0f;
    durability.key = 50, durability.part1ShopFactors[1] = 4.0f;
    grade.key = 2, grade.part1ShopFactors[2] = 1.0f;
    qmtest::LoadTableRows<TB_ITEM_REPAIR>({level, durability, grade});
    STItemInfo damaged = Record(7010, 71, 1);
    damaged.durability = 50;
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, damaged));
    // Checked before any discount, so a wrong amount in the box can be put down to the rate.
    ASSERT_EQ(inventory->GetRepairCostTotal(), 40);
    // A booster of repair effect 0.25 (effect type 3).
    TB_BOOSTER booster{};
    booster.key = 9, booster.effectTypes[0] = 3, booster.effectValues[0] = 0.25f;
    qmtest::LoadTableRows<TB_BOOSTER>({booster});
    STBoosterEntry running;
    running.boosterId = 9;
    running.boosterTime = 600;
    CBoosterEffectManager::GetInstance().AddOrUpdateBooster(&running, 0);
    OpenAs(0, 1);
    // The rate is the share taken off, not the share paid: 40 - 10 = 30, as the box shows.
    EXPECT_FLOAT_EQ(shop->GetRepairRate(), 0.25f);
    UiMovie::ClearJournal();
    Fire("onRepairAll");
    EXPECT_TRUE(Box()->IsMessageBoxOpen(457));
    // The box is drawn in a movie of its own, so its calls are looked up there. Argument 1 is the
    // body text.
    const std::vector<std::string> bodies = [&] {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox"))
            out.push_back(e.args.size() > 1 ? e.args[1].ToJournalText() : std::string());
        return out;
    }();
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(bodies.back(), "L\"Box 30\"");
    ASSERT_TRUE(uitest::AnswerBox(457, 0));
    // The price is not sent. The request names just the NPC, and the amount in the box is for the
    // player to read.
    EXPECT_EQ(Frame(24, 17), (Bytes{24, 17, 0x00, 0x41, 0, 0}));
    CBoosterEffectManager::GetInstance().RemoveAllBoosters();
    qmtest::LoadTableRows<TB_BOOSTER>({});
    qmtest::LoadTableRows<TB_ITEM_REPAIR>({});
}

// The repair cursor at the NPC takes off the repair benefit (kind 1) of the
// player's customer grade with the shop's NPC, as the shop's repair-all
// does: a quarter of 40 leaves 30 in box 459; with the repair tool the
// grade gives nothing.
TEST_F(NpcShopWindow, TheRepairCursorAtTheNpcTakesTheCustomerGradesRepairBenefit) {
    TB_ITEM_CLASSIFY armour{};
    armour.key = 4, armour.itemKind = 1, armour.equipSlot = 1;  // category group 1
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({armour});
    TB_ITEM worn{};
    // The script is the sword's, so the box names the piece Item7001.
    worn.key = 7010, worn.classifyId = 4, worn.grade = 2, worn.scriptId = kSword, worn.maxDurability = 100, worn.itemLevel = 1;
    qmtest::LoadTableRows<TB_ITEM>({worn});
    TB_ITEM_REPAIR level{}, durability{}, grade{};
    // The shop and tool factors are equal, so the cost is 40 either way and a difference in the
    // box can come from the customer grade alone.
    level.key = 1, level.part1ShopFactors[0] = 10.0f, level.part1ToolFactors[0] = 10.0f;
    durability.key = 50, durability.part1ShopFactors[1] = 4.0f, durability.part1ToolFactors[1] = 4.0f;
    grade.key = 2, grade.part1ShopFactors[2] = 1.0f, grade.part1ToolFactors[2] = 1.0f;
    qmtest::LoadTableRows<TB_ITEM_REPAIR>({level, durability, grade});
    TB_UI_POPUP repairBox{};
    repairBox.key = 459, repairBox.bodyTextId = 3;
    qmtest::LoadTableRows<TB_UI_POPUP>({repairBox});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(3, L"Repair {0} for {1}?")});
    // Customer group 1 (the NPC row's) at level 2: a repair benefit of 2500
    // in ten thousandths.
    TB_CUSTOMER_GRADE credit{};
    // The key joins group and level as group x 10 + level, here 12, and must agree with the credit
    // set for the NPC below.
    credit.key = 1 * 10 + 2;
    credit.benefits[0] = 901;
    TB_CUSTOMER_BENEFIT benefit{};
    benefit.key = 901, benefit.kind = 1, benefit.value = 2500;
    qmtest::LoadTableRows<TB_CUSTOMER_GRADE>({credit});
    qmtest::LoadTableRows<TB_CUSTOMER_BENEFIT>({benefit});
    CCustomerGradeMgr::GetInstance().SetNpcCredit(1, 2, 0, 0, false);
    STItemInfo damaged = Record(7010, 71, 1);
    damaged.durability = 50;
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, damaged));
    OpenAs(0, 1);
    // 2500 of 10000 is a quarter. The rate is known once the shop is open with an NPC of that
    // group.
    EXPECT_FLOAT_EQ(shop->GetCustomerRepairRate(), 0.25f);
    struct Case {
        const char* name;
        bool tool;
        const wchar_t* body;
    };
    for (const Case c : {Case{"at the NPC", false, L"Repair Item7001 for 30?"},
                         Case{"with the repair tool", true, L"Repair Item7001 for 40?"}}) {
        SCOPED_TRACE(c.name);
        inventory->SetSelfRepair(c.tool);
        Clean();
        // Set again for each case, as the repair click depends on this cursor. The DragIcon call
        // then names slot 3, where the damaged piece lies.
        UIManager::GetInstance().GetInputHandler().SetMouseCursorType(4, false);
        UiMovie::FireExternalInterface(movie, "DragIcon", {Value(0), Value(3)});
        const auto shown = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().Arg(1).GetStringW(), c.body);
        // Answered with button 1, so the box is closed before the next case opens its own.
        ASSERT_TRUE(uitest::AnswerBox(459, 1));
    }
    // The tool mode and the cursor are put back, the cursor because it belongs to the shared UI
    // manager.
    inventory->SetSelfRepair(false);
    UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, false);
    qmtest::LoadTableRows<TB_CUSTOMER_GRADE>({});
    qmtest::LoadTableRows<TB_CUSTOMER_BENEFIT>({});
    qmtest::LoadTableRows<TB_ITEM_REPAIR>({});
}

// The buy-back rows: price flag 2 sells back at 1 a piece, a dye shows its
// colour and icon, an item of sell price 0 is never listed.
TEST_F(NpcShopWindow, BuyBackRowsShowTheFlagTwoPriceAndTheDyeAndSkipUnsellableItems) {
    TB_DYE dye{};
    dye.key = 3, dye.iconName = L"dye3", dye.red = 1, dye.green = 2, dye.blue = 3;
    qmtest::LoadTableRows<TB_DYE>({dye});
    OpenAs(0, 1);
    STRepurchaseList list;
    STItemInfo cheap = Record(kPotion, 100, 4);
    // With this flag the four potions cost 4 in all. At their sell price of 5 they would cost 20.
    cheap.flagA = 2;
    STItemInfo dyed = Record(kSword, 101, 1);
    dyed.dyeId = 3;
    // The item of sell price 0 stands between two others, so the test also shows that the rows
    // behind it move up: the potions of serial 103 come out as row 2.
    list.items = {cheap, dyed, Record(kLocked, 102, 1), Record(kPotion, 103, 2)};
    shop->AddRepurchaseItems(list);
    UiMovie::ClearJournal();
    Fire("onChangeShopTab", {Value(8)});
    const auto rows = UiMovie::Calls(movie, "SetList");
    ASSERT_EQ(rows.size(), 3u) << "the sell-price-0 item is left out";
    const auto value = [&](std::size_t row, std::size_t i) { return Text(rows[row].args[i]); };
    EXPECT_EQ(value(0, 6), "4") << "flag 2: 1 a piece";
    EXPECT_EQ(value(0, 15), "true");
    EXPECT_EQ(value(1, 6), "40") << "the sword's sell price";
    EXPECT_EQ(value(1, 18), "true");
    // The colour is packed as red, green and blue, one byte each with red highest: 1, 2 and 3 make
    // 66051.
    EXPECT_EQ(value(1, 19), std::to_string(1 * 65536 + 2 * 256 + 3));
    EXPECT_EQ(value(1, 20), "L\"dye3.png\"");
    EXPECT_EQ(value(2, 6), "10") << "2 potions at 5";
    EXPECT_EQ(value(2, 18), "false");
    qmtest::LoadTableRows<TB_DYE>({});
}

// A row's tooltip is built from its table row in the base mode; a row of
// the costume bag shows as a preview. The pointer leaving removes it.
TEST_F(NpcShopWindow, ARowsTooltipIsTheTableItemInTheBaseModeAndACostumeAPreview) {
    constexpr std::uint32_t kCoat = 7007;
    TB_ITEM_CLASSIFY weapon{}, consumable{}, outgrown{}, costume{};
    weapon.key = 1, weapon.itemKind = 22;
    consumable.key = 2, consumable.itemKind = 25;
    outgrown.key = 3, outgrown.itemKind = 9, outgrown.subKind = 126;
    // The inventory type puts the coat into the costume bag, and that is what turns its tooltip
    // into a preview.
    costume.key = 4, costume.itemKind = 19, costume.inventoryType = 2;
    // The fixture's three rows are repeated because loading replaces the table, and the sword's
    // tooltip still needs its own.
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weapon, consumable, outgrown, costume});
    TB_ITEM coat{};
    coat.key = coat.scriptId = kCoat, coat.classifyId = 4, coat.stackLimit = 1;
    std::vector<TB_ITEM> items;
    for (std::uint32_t key : {kSword, kPotion, kTicket, kLocked, kOpenClassItem, kClosedClassItem})
        items.push_back(*CTableManager::FindItem(key));
    items.push_back(coat);
    qmtest::LoadTableRows<TB_ITEM>(items);
    std::vector<TB_ITEM_SCRIPT> scripts;
    for (std::uint32_t key : {kSword, kPotion, kCoat}) {
        TB_ITEM_SCRIPT script{};
        script.key = key, script.iconName = L"icon" + std::to_wstring(key), script.markedText = L"Item" + std::to_wstring(key);
        scripts.push_back(script);
    }
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
    qmtest::LoadTableRows<TB_SHOP>({Row(1, 1, 10, 100, kSword), Row(2, 1, 10, 100, kCoat)});
    // The movie reports three tooltip clips numbered 1 to 3. They have to be known before a row
    // can show its tooltip.
    for (int i = 1; i <= 3; ++i)
        Fire("onLoadTooltip", {UiMovie::AddClip(UiMovie::Root(movie), ("tip" + std::to_string(i)).c_str()), Value(i)});
    OpenAs(0, 1);
    // Finds the tooltip by the item name in argument 1 and returns the preview flag in argument 0.
    // The word "none" tells a tooltip that was not drawn from one drawn with false.
    const auto header = [&](const char* name) {
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(movie, "SetFashionProperties"))
            if (e.args.size() > 1 && e.args[1].GetStringW() == std::wstring(name, name + std::strlen(name)))
                return Text(e.args[0]);
        return std::string("none");
    };
    UiMovie::ClearJournal();
    Fire("onOverShopList", {Value(0)});
    EXPECT_EQ(header("Item7001"), "false") << "the sword in the base mode";
    Fire("onOutShopList");
    EXPECT_FALSE(UiMovie::Calls(movie, "RemoveTooltip").empty());
    UiMovie::ClearJournal();
    Fire("onOverShopList", {Value(1)});
    EXPECT_EQ(header("Item7007"), "true") << "a costume-bag item as a preview";
    Fire("onOutShopList");
}

// Two pieces whose total passes 32 bits: the money check takes the whole
// total (cut to 32 bits it would be 2 and pass).
TEST_F(NpcShopWindow, ABuyBackTotalPast32BitsIsCheckedWhole) {
    const auto& loaded = CTableManager::GetTable<TB_ITEM>();
    // Copied before the table is loaded again below, since loading replaces the rows the reference
    // points to.
    std::vector<TB_ITEM> items(loaded.begin(), loaded.end());
    TB_ITEM dear = *CTableManager::FindItem(kSword);
    dear.key = 990001;
    dear.stackLimit = 99;
    // Twice this is 4294967298. Cut to 32 bits that leaves 2, which the 100 gold would cover, so a
    // narrow sum would open the trade box and not box 18071.
    dear.sellPrice = 0x80000001u;
    items.push_back(dear);
    qmtest::LoadTableRows<TB_ITEM>(items);
    OpenAs(0, 1);
    STRepurchaseList list;
    list.items = {Record(dear.key, 200, 2)};
    shop->AddRepurchaseItems(list);
    inventory->SetMoney(100);
    Fire("onChangeShopTab", {Value(8)});
    Fire("onClickShopListBuy", {Value(0)});
    EXPECT_TRUE(Box()->IsMessageBoxOpen(18071)) << "the money is short";
    EXPECT_EQ(shop->GetPendingBox().action, ShopDialog_cl::BoxAction::None);
    items.pop_back();
    qmtest::LoadTableRows<TB_ITEM>(items);
}

// Closing the shop while its repair cursor is up ends the panel's cursor
// action: the cursor goes back to 0 and the bag leaves its self-repair mode.
TEST_F(NpcShopWindow, ClosingWithTheRepairCursorEndsThePanelsCursorAction) {
    OpenAs(0, 1);
    Fire("onRepairEach");
    VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
    ASSERT_EQ(input.GetCurrentCursor(), 3);
    // Hides the fixture's member of the same name and asks the panel for index 0, the window whose
    // self-repair mode the close must end.
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
    ASSERT_NE(inventory, nullptr);
    // Switched on by hand, so that the check after Close shows a change and not a mode that was
    // off all along.
    inventory->SetSelfRepair(true);
    shop->Close();
    EXPECT_EQ(input.GetCurrentCursor(), 0);
    EXPECT_FALSE(inventory->IsSelfRepair());
}

TEST_F(NpcShopWindow, NothingDamagedShowsBox464ForBothRepairs) {
    OpenAs(0, 1);
    Fire("onRepairAll");
    EXPECT_TRUE(Box()->IsMessageBoxOpen(464));
    // Without this the second check could pass on the box of the first repair.
    Box()->RemoveIfOpen(464);
    Fire("onRepairWear");
    EXPECT_TRUE(Box()->IsMessageBoxOpen(464));
    // Neither repair request may go out when there is nothing to repair.
    EXPECT_EQ(SentCount(24, 16) + SentCount(24, 17), 0);
}

TEST_F(NpcShopWindow, MileageClicksAreThrottledToThreeSeconds) {
    qmtest::ScopedManualTimer timer;
    // The time is set by hand, so the test needs no waiting. The request sent at opening counts
    // for the throttle: at 12.9 only 2.9 seconds have passed and the click is dropped, at 13.0 the
    // full three are reached and it is sent.
    timer.Set(10.0f);
    OpenAs(20, 1);
    EXPECT_EQ(SentCount(3, 123), 1);
    timer.Set(12.9f);
    Fire("onClickRefreshMileage");
    EXPECT_EQ(SentCount(3, 123), 1);
    timer.Set(13.0f);
    Fire("onClickRefreshMileage");
    EXPECT_EQ(SentCount(3, 123), 2);
}

}  // namespace npc_shop_window_test
