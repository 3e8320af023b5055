// The NPC shop answers as the player sees them: bought items in the
// inventory and cube slots with one chat line, sold items leaving their
// slots with a line each and the right amount, the repurchase list of the
// shop window (at most 12, the oldest going first) and the buy-limit counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/CCustomerGradeMgr.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PlayMessagesFixture.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UiMovie/UiMovieJournal.h"

namespace npc_shop_messages_test {

namespace npcshoptest {
namespace {

// The sword and potion ids are keys into the rows SetUp loads. The money item is an inventory item
// too: five of it in the bag are the balance a shop draws for currency 4.
constexpr std::int32_t kSword = 7001, kPotion = 7002, kMoneyItem = 800000999;

// The state argument matters when an item is sold: state 2 gives 1 a piece in place of the row's
// sell price.
STItemInfo Item(std::int32_t id, std::int64_t serial, std::uint16_t count = 1, std::uint8_t state = 0) {
    STItemInfo item;
    item.itemId = id;
    item.serial = serial;
    item.count = count;
    item.state = state;
    return item;
}
// In these tests kinds 2 and 4 land in the inventory dialog and kind 11 in the cube dialog.
STItemSlotInfo At(std::uint8_t kind, std::uint16_t slot, const STItemInfo& item) {
    return STItemSlotInfo{STItemPos{kind, slot}, item};
}
// Serials run upward from firstSerial, so a test can read the list order from the numbers:
// Repurchase(300, 3) holds 300, 301 and 302, the last being the newest.
STRepurchaseList Repurchase(std::int64_t firstSerial, int count) {
    STRepurchaseList list;
    for (int i = 0; i < count; ++i) list.items.push_back(Item(kSword, firstSerial + i));
    return list;
}

class NpcShopMessages : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        shop = panel->GetDialogAs<ShopDialog_cl>(ShopDialog_cl::kWindowIndex);
        // A fatal failure here makes gtest skip the test body, so the tests use these pointers
        // without checking them again.
        ASSERT_TRUE(inventory && shop);
        // A chat line is put together from two texts: the amount goes through 391 or 397 first,
        // and the result fills {1}. 500 becomes "500 gold" and then "Bought Sword for 500 gold".
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(334, L"Bought {0} for {1}"),
                                             uitest::TextRow(336, L"Sold {0} for {1}"),
                                             uitest::TextRow(391, L"{0} gold"), uitest::TextRow(397, L"{0} coins"),
                                             uitest::TextRow(29062, L"Bought {0} (cube)")});
        TB_ITEM sword{}, potion{}, money{};
        sword.key = kSword;
        sword.scriptId = 8001;
        // The two sell prices differ so that a line shows which one was used: two swords at 40
        // make 80 gold, four at 3 make 12 coins.
        sword.sellPrice = 40;
        sword.secondSellPrice = 3;
        potion.key = kPotion;
        potion.scriptId = 8002;
        // Fits an unsigned 32-bit field but not a signed one, and three potions come to
        // 9000000000, which fits neither.
        potion.sellPrice = 3'000'000'000u;
        money.key = kMoneyItem;
        money.scriptId = 8003;
        qmtest::LoadTableRows<TB_ITEM>({sword, potion, money});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({TB_ITEM_CLASSIFY{}});  // the items' classify row (key 0)
        TB_ITEM_SCRIPT s1{}, s2{}, s3{};
        s1.key = 8001;
        s1.markedText = L"Sword";
        s2.key = 8002;
        s2.markedText = L"Potion";
        s3.key = 8003;
        s3.markedText = L"Gold";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({s1, s2, s3});
        // The manager is a singleton that outlives the test, so buy counts stored earlier have to
        // go before a test looks for absent entries.
        CCustomerGradeMgr::GetInstance().Release();
        // Cleared last, so that the movie calls made while setting up are not counted by the
        // tests.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        CCustomerGradeMgr::GetInstance().Release();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        PlayMessagesTest::TearDown();
    }
    // Goes the whole way a server message does: the record is written into a packet of main
    // command 9 and delivered, so a test covers the reading of the body as well as the handling.
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        XPacket built(9, sub);
        // The fatal assertion returns from Send alone. The calling test runs on and fails again at
        // its own checks.
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    static std::vector<std::wstring> LineTexts() {
        std::vector<std::wstring> out;
        for (const auto& line : chat()->GetLines()) out.push_back(line.text);
        return out;
    }
    // Front to back is oldest to newest, the order in which entries drop out.
    std::vector<std::int64_t> RepurchaseSerials() const {
        std::vector<std::int64_t> out;
        for (const auto& entry : shop->GetRepurchaseEntries()) out.push_back(entry.item.serial);
        return out;
    }

    // The panel hands out these dialogs and the fixture does not delete them.
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    ShopDialog_cl* shop = nullptr;
};

// ---- buying ----

TEST_F(NpcShopMessages, OnlyTheFirstBoughtRecordWritesALineAndTheMoneyItemNone) {
    struct Case {
        const char* name;
        std::vector<STItemSlotInfo> slots;
        std::vector<std::wstring> lines;
    };
    // The first record decides for the whole message. A sword and a potion give one line with the
    // full price of 500; with the money item in front, the sword behind it stays silent too. The
    // cube text has no place for a price.
    const Case cases[] = {
        {"TwoItemsOneLine", {At(2, 3, Item(kSword, 11)), At(2, 4, Item(kPotion, 12))}, {L"Bought Sword for 500 gold"}},
        {"TheMoneyItemWritesNone", {At(2, 3, Item(kMoneyItem, 13))}, {}},
        {"TheMoneyItemFirstLeavesTheSecondSilent", {At(2, 3, Item(kMoneyItem, 14)), At(2, 4, Item(kSword, 15))}, {}},
        {"ACubeItemHasItsOwnText", {At(11, 0, Item(kPotion, 16))}, {L"Bought Potion (cube)"}},
        {"AnItemWithoutRowsWritesNone", {At(2, 3, Item(9999, 17))}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The chat keeps its lines between messages, so without this each case would also see the
        // lines of the cases before it.
        chat()->ClearLines();
        STShopBuyResult bought;
        bought.slots.items = c.slots;
        bought.price = 500;
        bought.moneyKind = 1;
        Send(1, bought);
        EXPECT_EQ(LineTexts(), c.lines);
    }
}

TEST_F(NpcShopMessages, BoughtItemsLandInTheirSlotsAndTheClosedInventoryAlarmsTheQuickMenu) {
    auto* menu = panel->GetDialogAs<QuickMenuDialog_cl>(InGameWindowIndex::kQuickMenu);
    auto* cube = panel->GetDialogAs<CubeInventoryDialog_cl>(CubeInventoryDialog_cl::kWindowIndex);
    ASSERT_TRUE(menu && cube);
    // Taken before the message, since the check is on the difference and not on a count starting
    // from zero.
    const int alarms = menu->GetAlarmCount(0);
    STShopBuyResult bought;
    // Of the four positions, those of kinds 2 and 4 go into the closed inventory and raise an
    // alarm each. The cube item and the one of kind 7 add none, hence the plus 2 below.
    bought.slots.items = {At(2, 3, Item(kSword, 21)), At(4, 1, Item(kPotion, 22)), At(11, 2, Item(kPotion, 23)),
                          At(7, 0, Item(kPotion, 24))};
    bought.price = 8;
    bought.moneyKind = 1;
    inventory->SetMoney(4321);
    ASSERT_TRUE(BindShopWindow());
    shop->Open(nullptr);
    shop->SetCurrencyFlag(1, true);  // a row priced in gold
    // Opening the shop may draw the money as well. With the journal emptied here, the one-element
    // lists below prove that the message caused exactly one redraw.
    UiMovie::ClearJournal();
    Send(1, bought);
    ASSERT_NE(inventory->FindSlot(2, 3), nullptr);
    EXPECT_EQ(inventory->FindSlot(2, 3)->serial, 21);
    EXPECT_TRUE(inventory->IsNewSlot(2, 3));
    EXPECT_EQ(inventory->FindSlot(4, 1)->serial, 22);
    ASSERT_NE(cube->FindSlot(11, 2), nullptr);
    EXPECT_EQ(cube->FindSlot(11, 2)->serial, 23);
    // One alarm per item put into the closed inventory.
    EXPECT_EQ(menu->GetAlarmCount(0), alarms + 2);
    // The open shop redraws the money of the kind paid.
    EXPECT_EQ(ShopMoneyCalls(), std::vector<std::string>{"(\"4321\", \"0\")"});
    EXPECT_EQ(ShopMoneyCalls("SetMoneyIcon"), std::vector<std::string>{"(1, 0)"});
}

TEST_F(NpcShopMessages, AStackThatAlreadyHoldsAsManyIsNotNew) {
    // The slot starts with 4 potions. A record with 3 brings no more than it holds, so the slot is
    // not marked new; the later record with 6 does, and its count replaces the old one instead of
    // being added.
    ASSERT_TRUE(inventory->SetSlotItem(2, 5, Item(kPotion, 31, 4)));
    STShopBuyResult bought;
    bought.slots.items = {At(2, 5, Item(kPotion, 31, 3))};
    Send(1, bought);
    EXPECT_FALSE(inventory->IsNewSlot(2, 5));
    bought.slots.items = {At(2, 5, Item(kPotion, 31, 6))};
    Send(1, bought);
    EXPECT_TRUE(inventory->IsNewSlot(2, 5));
    EXPECT_EQ(inventory->FindSlot(2, 5)->count, 6);
}

// ---- selling ----

TEST_F(NpcShopMessages, EverySoldRecordWritesItsLineWithTheWholeAmount) {
    // The slots are filled with the same items the message names, so that finding them empty
    // afterwards shows the sale emptied them.
    ASSERT_TRUE(inventory->SetSlotItem(2, 1, Item(kSword, 41, 5, 2)));
    ASSERT_TRUE(inventory->SetSlotItem(2, 2, Item(kSword, 42, 2)));
    ASSERT_TRUE(inventory->SetSlotItem(2, 6, Item(kPotion, 43, 3)));
    STItemInfoList sold;
    sold.items = {At(2, 1, Item(kSword, 41, 5, 2)), At(2, 2, Item(kSword, 42, 2)), At(2, 6, Item(kPotion, 43, 3))};
    Send(2, sold);
    // Sale state 2 sells at 1 each; the potion's amount passes 32 bits.
    EXPECT_EQ(LineTexts(), (std::vector<std::wstring>{L"Sold Sword for 5 gold", L"Sold Sword for 80 gold",
                                                      L"Sold Potion for 9000000000 gold"}));
    // An emptied slot is still found: FindSlot returns an entry whose item id is kNoItem, not
    // null.
    EXPECT_EQ(inventory->FindSlot(2, 1)->itemId, STItemInfo::kNoItem);
    EXPECT_EQ(inventory->FindSlot(2, 6)->itemId, STItemInfo::kNoItem);
}

TEST_F(NpcShopMessages, TheShopsOwnCurrencySellsAtTheSecondPrice) {
    // This stack is the balance the redraw must show: its count 5 becomes the "5" in the SetMoney
    // call.
    ASSERT_TRUE(inventory->SetSlotItem(2, 9, Item(kMoneyItem, 59, 5)));  // five of the count item
    ASSERT_TRUE(BindShopWindow());
    shop->SetCurrencyFlag(ShopDialog_cl::kCurrencyFlagOwnCurrency, true);
    shop->Open(nullptr);
    shop->SetCurrencyFlag(4, true);  // a row priced in the count item
    UiMovie::ClearJournal();
    STItemInfoList sold;
    // Slot 1 was not filled in this test, so the line is built from the record itself: 4 swords at
    // the second price of 3 make 12, written with text 397 instead of 391.
    sold.items = {At(2, 1, Item(kSword, 51, 4))};
    Send(2, sold);
    EXPECT_EQ(LineTexts(), std::vector<std::wstring>{L"Sold Sword for 12 coins"});
    // The open shop draws its count-item balance again.
    EXPECT_EQ(ShopMoneyCalls(), std::vector<std::string>{"(\"5\", \"0\")"});
    EXPECT_EQ(ShopMoneyCalls("SetMoneyIcon"), std::vector<std::string>{"(4, 0)"});
}

// ---- repurchase ----

TEST_F(NpcShopMessages, TheRepurchaseListKeepsTwelveTheOldestGoingFirst) {
    STRepurchaseList list = Repurchase(100, 12);
    // Socket records come apart from the items and are matched by serial. 105 is the sixth of 100
    // to 111, so entry 5 gets the sockets and its neighbour stays without.
    list.sockets = {STItemSocketInfo{105, 9, 1, {}}};
    Send(3, list);
    ASSERT_EQ(shop->GetRepurchaseEntries().size(), 12u);
    EXPECT_EQ(shop->GetRepurchaseEntries()[5].sockets.size(), 1u);
    EXPECT_TRUE(shop->GetRepurchaseEntries()[4].sockets.empty());
    // Sub 3 replaces the whole list, sub 5 appends to it. The thirteenth entry pushes out serial
    // 100, which leaves 101 to 111 and then 200.
    Send(5, Repurchase(200, 1));
    std::vector<std::int64_t> expected;
    for (int i = 1; i < 12; ++i) expected.push_back(100 + i);
    expected.push_back(200);
    EXPECT_EQ(RepurchaseSerials(), expected);
    // Three more still keep twelve.
    Send(5, Repurchase(300, 3));
    EXPECT_EQ(shop->GetRepurchaseEntries().size(), 12u);
    // Adding 300 to 302 drops 101, 102 and 103, so 104 is now the oldest.
    EXPECT_EQ(RepurchaseSerials().front(), 104);
    EXPECT_EQ(RepurchaseSerials().back(), 302);
    // A new list replaces the old.
    Send(3, Repurchase(400, 2));
    EXPECT_EQ(RepurchaseSerials(), (std::vector<std::int64_t>{400, 401}));
}

TEST_F(NpcShopMessages, ABoughtBackItemReturnsToItsSlotAndLeavesTheList) {
    Send(3, Repurchase(100, 3));
    STItemInfoList back;
    // The serial ties the returned item to its list entry: 101 leaves from the middle while 100
    // and 102 keep their order.
    back.items = {At(2, 7, Item(kSword, 101))};
    Send(4, back);
    EXPECT_EQ(RepurchaseSerials(), (std::vector<std::int64_t>{100, 102}));
    ASSERT_NE(inventory->FindSlot(2, 7), nullptr);
    EXPECT_EQ(inventory->FindSlot(2, 7)->serial, 101);
    // Unlike a purchase, an item bought back is not marked as new.
    EXPECT_FALSE(inventory->IsNewSlot(2, 7));
    // Sub 6 carries just a serial and removes that entry. The unknown serial 999 changes nothing.
    Send(6, STValueBody<std::int64_t>{102});
    Send(6, STValueBody<std::int64_t>{999});
    EXPECT_EQ(RepurchaseSerials(), std::vector<std::int64_t>{100});
}

// ---- buy-limit counts ----

TEST_F(NpcShopMessages, BuyLimitCountsAreReplacedResetAndLoaded) {
    CCustomerGradeMgr& grade = CCustomerGradeMgr::GetInstance();
    shop->Open(nullptr);
    // An update for a missing entry creates it.
    Send(17, STShopItemUpdate{3, kSword, 2, 0});
    ASSERT_NE(grade.FindFirstShopBuyCount(3, kSword), nullptr);
    EXPECT_EQ(grade.FindFirstShopBuyCount(3, kSword)->count, 2);
    EXPECT_EQ(grade.FindSecondShopBuyCount(3, kSword), nullptr);
    Send(52, STShopItemUpdate{3, kPotion, 5, 0});
    EXPECT_EQ(grade.FindSecondShopBuyCount(3, kPotion)->count, 5);
    // Each message refreshes the list once: two updates make 2, and the reset and the load bring
    // it to 4 at the end.
    EXPECT_EQ(shop->GetListRefreshCount(), 2);
    // A reset of a missing entry does nothing; an existing one goes to 0.
    STShopItemStockLists reset;
    // A reset touches the listed entries alone. Sword 3 goes from 2 to 0, sword 4 is not created,
    // and the potion in the second table keeps its 5.
    reset.first.stock = {STShopItemStock{3, kSword, 0, 0}, STShopItemStock{4, kSword, 0, 0}};
    Send(18, reset);
    EXPECT_EQ(grade.FindFirstShopBuyCount(3, kSword)->count, 0);
    EXPECT_EQ(grade.FindFirstShopBuyCount(4, kSword), nullptr);
    EXPECT_EQ(grade.FindSecondShopBuyCount(3, kPotion)->count, 5);
    // A load zeroes both tables, then stores its records.
    STShopItemStockLists load;
    load.first.stock = {STShopItemStock{5, kSword, 7, 0}};
    Send(16, load);
    // The load named no potion, yet its count is 0: the entry stays in the table and is zeroed, so
    // the pointer is still valid to read.
    EXPECT_EQ(grade.FindSecondShopBuyCount(3, kPotion)->count, 0);
    EXPECT_EQ(grade.FindFirstShopBuyCount(5, kSword)->count, 7);
    EXPECT_EQ(shop->GetListRefreshCount(), 4);
}

TEST_F(NpcShopMessages, UnreadableBodiesChangeNothing) {
    XPacket update(9, 17);
    ASSERT_TRUE(Wire::WriteRecord(update, STShopItemUpdate{3, kSword, 2, 0}));
    // The record was written complete; it is the number given to Deliver that makes the body
    // unreadable. The handler must then store nothing at all, not even the fields that come first.
    Deliver(update, 9);
    EXPECT_EQ(CCustomerGradeMgr::GetInstance().FindFirstShopBuyCount(3, kSword), nullptr);
    XPacket list(9, 3);
    ASSERT_TRUE(Wire::WriteRecord(list, Repurchase(100, 2)));
    Deliver(list, 40);
    EXPECT_TRUE(shop->GetRepurchaseEntries().empty());
    STShopBuyResult bought;
    bought.slots.items = {At(2, 3, Item(kSword, 11))};
    XPacket buy(9, 1);
    ASSERT_TRUE(Wire::WriteRecord(buy, bought));
    Deliver(buy, 20);
    // A slot that was not filled is still returned by FindSlot, which is why this compares the
    // item id and not the pointer.
    EXPECT_EQ(inventory->FindSlot(2, 3)->itemId, STItemInfo::kNoItem);
    EXPECT_TRUE(LineTexts().empty());
}

}  // namespace
}  // namespace npcshoptest

}  // namespace npc_shop_messages_test
