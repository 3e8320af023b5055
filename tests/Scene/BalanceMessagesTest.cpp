// The local player's balances as the item messages leave them: money, bank
// money, soul points, ether, cash and the point balance on the player and in
// their windows, the gain lines in the chat window, the item quick-slot
// records, and the cool-down, item-use and production-limit lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Manager/CGameItemUseInfoManager.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CProductionLimitManager.h"
#include "Manager/CRouletteEventManager.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "PlayMessagesFixture.h"
#include "Support/ChatWindow.h"
#include "System/CGameServerTimeManager.h"
#include "UI/Dialog/Craft/ProductionDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UiMovie/UiMovieJournal.h"

namespace balance_messages_test {

namespace balancetest {

using playmsgtest::ChatLine;
using playmsgtest::PlayMessagesTest;

// Builds the (8, 32) body: eight bytes of balance, four of bonus, one flag, 13 bytes in all. The
// balance is the new total, not the gain, so a test has to set the player's previous balance
// before delivering it.
XPacket MoneyMessage(std::uint64_t money, std::int32_t bonus, std::uint8_t showLine) {
    XPacket m(8, 32);
    m.Write<std::uint64_t>(money);
    m.Write<std::int32_t>(bonus);
    m.Write<std::uint8_t>(showLine);
    return m;
}
// The record's first field is left at 0; the tests vary the total, the giver's name and the
// reason. A failed write is reported with EXPECT_TRUE because gtest's ASSERT macros cannot be used
// in a function that returns a value.
XPacket SoulMessage(std::uint64_t value, const std::wstring& name, std::uint8_t reason) {
    XPacket m(8, 49);
    EXPECT_TRUE(Wire::WriteRecord(m, STCurrencyNameInfo{0, value, name, reason}));
    return m;
}
// The template argument fixes the width of the body, so callers spell it out:
// ValueMessage<std::uint32_t>(51, 4321) writes four bytes, while the 64-bit balances need eight.
// Letting it be deduced from a literal would tie the wire format to the literal's type.
template <class T>
XPacket ValueMessage(std::uint8_t sub, T value) {
    XPacket m(8, sub);
    m.Write<T>(value);
    return m;
}

// Adds to the play-message fixture the in-game panel, the inventory and the bank window, and
// empties the singletons these messages write to. A test sets a known previous balance, delivers a
// message and compares the player, the windows, the chat lines and the roulette counter.
class Balances : public PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        bank = panel->GetDialogAs<BankDialog_cl>(BankDialog_cl::kWindowIndex);
        ASSERT_TRUE(inventory && bank);
        // The four line templates carry their own wording, so the expected chat texts below depend
        // on these rows: 391 is the money line, 394 the soul point value line, 35200 the gift line
        // and 35201 the line for points taken.
        qmtest::LoadTableRows<TB_UI_STRING>(qmtest::WithSystemLineTexts({uitest::TextRow(391, L"Gained {0} gold"),
                                             uitest::TextRow(394, L"{0} soul points"),
                                             uitest::TextRow(35200, L"{0} gave you {1}"),
                                             uitest::TextRow(35201, L"{0} took {1}")}));
        // The managers are process-wide singletons and would carry records over from an earlier
        // test. Without clearing them, a check that a record is missing would depend on the order
        // the tests run in.
        CRouletteEventManager::GetInstance().Reset();
        CItemCoolTimeManager::GetInstance().Clear();
        CGameItemUseInfoManager::GetInstance().Clear();
        CProductionLimitManager::GetInstance().Clear();
        for (int i = 0; i < CMySkillList::kItemQuickSlots; ++i) CMySkillList::GetInstance().SetItemQuickSlot(i, 0, 0);
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The quick slots are emptied again on the way out, before the base fixture is taken down,
        // so that tests of other fixtures do not find item ids left here.
        for (int i = 0; i < CMySkillList::kItemQuickSlots; ++i) CMySkillList::GetInstance().SetItemQuickSlot(i, 0, 0);
        PlayMessagesTest::TearDown();
    }
    // Binds a window's root value as its movie's load call would.
    void Bind(int index, const char* loadCall) {
        // Either answer will do: the call loads the sub-movies now, or they are loaded already. A
        // failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop the test as well.
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        // The clip is named after the load call and passed as its argument; the dialog takes it as
        // its root value, which the IsLoaded check then confirms.
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    // A running total that this fixture uses as a difference: read before a delivery and compared
    // after it, one more means the window steps ran once.
    static int RouletteUpdates() { return CRouletteEventManager::GetInstance().GetDialogUpdateCount(); }

    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    BankDialog_cl* bank = nullptr;
};

// ---- money ----------------------------------------------------------------------------------

TEST_F(Balances, MoneyStoresTheWhole64BitBalanceAndWritesTheGainLine) {
    struct Case {
        const char* name;
        std::int64_t previous;
        std::uint64_t money;
        std::int32_t bonus;
        std::uint8_t showLine;
        std::int64_t balance;  // on the player and in the inventory
        std::vector<ChatLine> lines;
    };
    constexpr std::uint64_t kTop = INT64_MAX;
    // The number shown is the new balance less the previous one, less the bonus: 100 to 600 with a
    // bonus of 20 gives 500 - 20 = 480 and "(+20)". Each subtraction is held to the 64-bit range
    // in turn. From INT64_MIN to 0 the change is 2^63, held at 9223372036854775807, and the bonus
    // of 5 then leaves 9223372036854775802; working it out exactly and limiting at the end would
    // give a last digit of 3.
    const Case cases[] = {
        {"flag 0: no line", 100, 600, 0, 0, 600, {}},
        {"bonus 0: no bracket", 100, 600, 0, 1, 600, {{7, 10, L"Gained 500 gold"}}},
        {"bonus 20: bracket", 100, 600, 20, 1, 600, {{7, 10, L"Gained 480 (+20) gold"}}},
        {"gain above 32 bits: all of it", 1000, 5'000'001'000ull, 0, 1, 5'000'001'000ll,
         {{7, 10, L"Gained 5000000000 gold"}}},
        {"a loss", 600, 100, 0, 1, 100, {{7, 10, L"Gained -500 gold"}}},
        // An amount past the signed range reads as its top, as the log-in
        // record's does; the gain is the change of the balance so read.
        {"2^63 - 1 plus 1500: the top, no change", INT64_MAX, kTop + 1500, 0, 1, INT64_MAX,
         {{7, 10, L"Gained 0 gold"}}},
        {"2^63 - 1 plus 520 with a bonus of 20", INT64_MAX, kTop + 520, 20, 1, INT64_MAX,
         {{7, 10, L"Gained -20 (+20) gold"}}},
        {"2^63", 5000, 1ull << 63, 0, 1, INT64_MAX, {{7, 10, L"Gained 9223372036854770807 gold"}}},
        {"2^64 - 1", 0, UINT64_MAX, 0, 1, INT64_MAX, {{7, 10, L"Gained 9223372036854775807 gold"}}},
        // Differences past the 64-bit range show as its limit.
        {"a rise past the range: the highest gain", INT64_MIN, kTop, 0, 1, INT64_MAX,
         {{7, 10, L"Gained 9223372036854775807 gold"}}},
        {"the bonus taken past the range", INT64_MIN, 0, 5, 1, 0, {{7, 10, L"Gained 9223372036854775802 (+5) gold"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines() is compared as a whole, so lines of the case before have to go first.
        chat()->ClearLines();
        me().SetMoney(c.previous);
        // Read after SetMoney, so that the difference covers the delivery alone.
        const int updates = RouletteUpdates();
        Deliver(MoneyMessage(c.money, c.bonus, c.showLine));
        EXPECT_EQ(me().GetMoney(), c.balance);
        EXPECT_EQ(inventory->GetMoney(), c.balance);
        EXPECT_EQ(Lines(), c.lines);
        // The counter rises in the flag 0 case too: the flag governs the chat line, not the window
        // updates.
        EXPECT_EQ(RouletteUpdates(), updates + 1);
    }
}

// Seven billion does not fit 32 bits, so a narrowed read would show here. The player's own money
// has to stay 0, since sub 33 is the bank's balance and sub 32 the carried one.
TEST_F(Balances, BankMoneyGoesToTheBankWindow) {
    Deliver(ValueMessage<std::uint64_t>(33, 7'000'000'000ull));
    EXPECT_EQ(bank->GetBankMoney(), 7'000'000'000ll);
    EXPECT_EQ(me().GetMoney(), 0);
    Deliver(ValueMessage<std::uint64_t>(33, UINT64_MAX));
    EXPECT_EQ(bank->GetBankMoney(), INT64_MAX) << "held at the top, never negative";
}

// ---- soul points ----------------------------------------------------------------------------

TEST_F(Balances, SoulPointsByReason) {
    struct Case {
        const char* name;
        std::uint8_t reason;
        std::int64_t previous;
        std::uint64_t value;
        std::int64_t balance;
        std::vector<ChatLine> lines;
    };
    constexpr std::uint64_t kTop = INT64_MAX;
    // Reasons 1 and 2 show the new balance less the previous one, reason 3 the previous less the
    // new: 350 to 100 is shown as 250 taken. The last case turns that round: INT64_MIN less
    // INT64_MAX lies below the range and is held at -9223372036854775808, so a rise sent with
    // reason 3 shows as a negative amount.
    const Case cases[] = {
        {"reason 1: the value line", 1, 100, 350, 350, {{7, 10, L"250 soul points"}}},
        {"reason 2: the gift line", 2, 100, 350, 350, {{7, 10, L"Rowan gave you 250 soul points"}}},
        {"reason 3: what was taken", 3, 350, 100, 100, {{7, 10, L"Rowan took 250 soul points"}}},
        {"reason 4: balance and windows only", 4, 100, 350, 350, {}},
        // An amount past the signed range reads as its top; the lines show
        // the change of the balance so read.
        {"reason 2: 2^63 - 1 plus 50", 2, INT64_MAX, kTop + 50, INT64_MAX, {{7, 10, L"Rowan gave you 0 soul points"}}},
        {"reason 2: 2^64 - 1", 2, 300, UINT64_MAX, INT64_MAX,
         {{7, 10, L"Rowan gave you 9223372036854775507 soul points"}}},
        // Changes past the 64-bit range show as its limit.
        {"reason 1: a rise past the range", 1, INT64_MIN, kTop, INT64_MAX,
         {{7, 10, L"9223372036854775807 soul points"}}},
        {"reason 3: a fall past the range", 3, INT64_MIN, kTop, INT64_MAX,
         {{7, 10, L"Rowan took -9223372036854775808 soul points"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat()->ClearLines();
        me().SetSoulPoint(c.previous);
        const int updates = RouletteUpdates();
        Deliver(SoulMessage(c.value, L"Rowan", c.reason));
        EXPECT_EQ(me().GetSoulPoint(), c.balance);
        EXPECT_EQ(inventory->GetSoulPoint(), c.balance);
        // Reason 4 writes no line but still counts as an update, so the window steps must not hang
        // on a line having been written.
        EXPECT_EQ(RouletteUpdates(), updates + 1);
        EXPECT_EQ(Lines(), c.lines);  // (type, colour or channel, text)
    }
}

// The giver's name is a character name: at most 20 characters. A longer one
// flags the body, and nothing of it is applied.
TEST_F(Balances, TheSoulPointGiversNameHoldsAtMost20Characters) {
    struct Case {
        const char* name;
        std::size_t nameLength;
        std::int64_t balance;
        std::vector<ChatLine> lines;
        int unreadable;  // log lines added
    };
    const std::wstring twenty(20, L'R');
    // Both cases start from 100 points and send 350. At 20 characters the line shows the change of
    // 250; at 21 the balance stays at 100, no line appears and the log gains one entry.
    const Case cases[] = {
        {"20 characters: applied", 20, 350, {{7, 10, twenty + L" gave you 250 soul points"}}, 0},
        {"21 characters: refused", 21, 100, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat()->ClearLines();
        me().SetSoulPoint(100);
        const int logs = LogCount("unreadable body");
        // Written as the server sends it: value, amount, the name's byte count
        // and its UTF-16 units, the reason.
        XPacket m(8, 49);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint64_t>(350);
        // The length prefix counts bytes, not characters: 20 characters are announced as 40, 21 as
        // 42. A reader that took the prefix for a character count would put the limit in the wrong
        // place.
        m.Write<std::uint16_t>(static_cast<std::uint16_t>(2 * c.nameLength));
        // The units are written as 16-bit values one by one because wchar_t is four bytes wide on
        // some platforms.
        for (std::size_t i = 0; i < c.nameLength; ++i) m.Write<std::uint16_t>(u'R');
        m.Write<std::uint8_t>(2);
        Deliver(m);
        EXPECT_EQ(me().GetSoulPoint(), c.balance);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(LogCount("unreadable body"), logs + c.unreadable);
    }
}

TEST_F(Balances, SoulPointsAreStoredWhileTheInventoryWindowIsAbsent) {
    me().SetSoulPoint(10);
    // Destroying the panel takes the inventory window away while the player stays. From here the
    // test looks at the player and the counter, not at the inventory pointer taken in SetUp.
    panel->Destroy();
    ASSERT_EQ(panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex), nullptr);
    const int updates = RouletteUpdates();
    Deliver(SoulMessage(90, L"Rowan", 2));
    EXPECT_EQ(me().GetSoulPoint(), 90);
    EXPECT_EQ(RouletteUpdates(), updates);  // the window steps wait for the window
}

// ---- ether, cash, point balance ------------------------------------------------------------

TEST_F(Balances, EtherCashAndPointBalanceReachThePlayerAndTheirWindows) {
    auto* cashShop = panel->GetDialogAs<CashShopUI_cl>(InGameWindowIndex::kCashShop);
    // The values differ from one another, so a balance that landed in the wrong field would be
    // seen. Ether and points are above the 32-bit range and travel as 64 bits; cash travels as 32.
    Deliver(ValueMessage<std::uint64_t>(50, 6'000'000'000ull));
    Deliver(ValueMessage<std::uint32_t>(51, 4321));
    Deliver(ValueMessage<std::uint64_t>(99, 9'000'000'000ull));  // the point balance is sub 99
    EXPECT_EQ(me().GetEther(), 6'000'000'000ll);
    EXPECT_EQ(inventory->GetEther(), 6'000'000'000ll);
    EXPECT_EQ(me().GetCash(), 4321);
    EXPECT_EQ(inventory->GetCash(), 4321);
    ASSERT_NE(cashShop, nullptr);
    EXPECT_EQ(cashShop->GetShownCash(), 4321);
    EXPECT_EQ(me().GetPointBalance(), 9'000'000'000ll);
    EXPECT_EQ(inventory->GetPoint(), 9'000'000'000ll);
    // Money and soul points were never sent and must still be 0, which shows that the three
    // messages touch their own balances alone.
    EXPECT_EQ(me().GetMoney(), 0);
    EXPECT_EQ(me().GetSoulPoint(), 0);
    // 2^64 - 1 of either reads as the signed top.
    Deliver(ValueMessage<std::uint64_t>(50, UINT64_MAX));
    Deliver(ValueMessage<std::uint64_t>(99, UINT64_MAX));
    EXPECT_EQ(me().GetEther(), INT64_MAX);
    EXPECT_EQ(inventory->GetEther(), INT64_MAX);
    EXPECT_EQ(me().GetPointBalance(), INT64_MAX);
    EXPECT_EQ(inventory->GetPoint(), INT64_MAX);
}

TEST_F(Balances, ABodyThatDoesNotReadWholeAppliesNothing) {
    // The starting values are small but not 0, so both a cleared balance and a partly applied one
    // would show.
    me().SetMoney(5);
    me().SetSoulPoint(6);
    me().SetCash(7);
    const int logs = LogCount("unreadable body");
    // The second argument makes Deliver pass a shortened body. The cut falls in a different place
    // for each message, and none may apply the fields that could still be read.
    Deliver(MoneyMessage(600, 0, 1), 10);
    Deliver(SoulMessage(900, L"Rowan", 2), 12);
    Deliver(ValueMessage<std::uint32_t>(51, 4321), 3);
    EXPECT_EQ(me().GetMoney(), 5);
    EXPECT_EQ(me().GetSoulPoint(), 6);
    EXPECT_EQ(me().GetCash(), 7);
    // The inventory was not told of the 5 set on the player, so 0 here means that the refused
    // message did not reach the window.
    EXPECT_EQ(inventory->GetMoney(), 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(LogCount("unreadable body"), logs + 3);
}

// ---- item quick slots ---------------------------------------------------------------------

TEST_F(Balances, QuickSlotLoadDropsAGoneItemWhileTheUpdateKeepsIt) {
    STItemInfo potion;
    potion.itemId = 5001;
    potion.serial = 0x1122334455ll;
    potion.count = 3;
    // The item lies in bag 2, position 4, so that its serial can be found from its id; the
    // quick-slot messages carry ids alone. The serial is wider than 32 bits, so a cut one would
    // fail the comparison.
    ASSERT_TRUE(inventory->SetSlotItem(2, 4, potion));
    STQuickSlotLoad load;
    // In the load record, index 1 is the first quick slot: values[1] ends up in slot 0 and
    // values[2] in slot 1. The update message below has no such shift; its first id is slot 0.
    load.values.values[1] = 5001;
    load.values.values[2] = 7777;  // no longer in the inventory
    XPacket loadMessage(8, 38);
    ASSERT_TRUE(Wire::WriteRecord(loadMessage, load));
    Deliver(loadMessage);
    CMySkillList& list = CMySkillList::GetInstance();
    EXPECT_EQ(list.GetItemQuickSlotId(0), 5001u);
    EXPECT_EQ(list.GetItemQuickSlotSerial(0), 0x1122334455ll);
    EXPECT_EQ(list.GetItemQuickSlotId(1), 0u);
    EXPECT_EQ(list.GetItemQuickSlotSerial(1), 0);

    XPacket update(8, 40);
    // The two ids change places. Slot 0 now holds 7777 with serial 0, since no such item is in the
    // inventory, and slot 1 finds the potion's serial again. Were serials left in place, slot 0
    // would keep the potion's.
    for (std::uint32_t id : {7777u, 5001u, 0u, 0u}) update.Write<std::uint32_t>(id);
    Deliver(update);
    EXPECT_EQ(list.GetItemQuickSlotId(0), 7777u);
    EXPECT_EQ(list.GetItemQuickSlotSerial(0), 0);
    EXPECT_EQ(list.GetItemQuickSlotId(1), 5001u);
    EXPECT_EQ(list.GetItemQuickSlotSerial(1), 0x1122334455ll);
}

// ---- cool-downs, item-use records, production limits --------------------------------------

TEST_F(Balances, CoolDownListFillsTheManagerAndStartsTheDisplay) {
    ASSERT_NO_FATAL_FAILURE(Bind(0, "onLoadInven"));
    UiMovie::ClearJournal();
    STItemCoolTimeList list;
    // Each entry is a group, the time left and the total: {3, 4000, 10000} has 4000 of 10000 to
    // go. The last two entries have a 0 in one of the times and must not be stored.
    list.coolTimes = {{3, 4000, 10000}, {0, 2000, 5000}, {5, 0, 8000}, {6, 1000, 0}};
    XPacket m(8, 102);
    ASSERT_TRUE(Wire::WriteRecord(m, list));
    Deliver(m);
    CItemCoolTimeManager& coolTimes = CItemCoolTimeManager::GetInstance();
    EXPECT_EQ(coolTimes.GetCoolTimeTotal(3), 10000);
    EXPECT_EQ(coolTimes.GetCoolTimeRemain(3), 4000);
    EXPECT_EQ(coolTimes.GetCoolTimeTotal(0), 5000);  // stored, not shown
    EXPECT_EQ(coolTimes.GetCoolTimeTotal(5), 0);     // nothing left: ignored
    EXPECT_EQ(coolTimes.GetCoolTimeTotal(6), 0);     // no total: ignored
    // The running group's cool-down is handed to the own skill list.
    EXPECT_NE(CMySkillList::GetInstance().FindCoolTime(3, 3), nullptr);
    EXPECT_EQ(CMySkillList::GetInstance().FindCoolTime(3, 0), nullptr);
}

TEST_F(Balances, ItemUseLoadReplacesTheRecordsAndTheUpdateOnlyStores) {
    CGameItemUseInfoManager& infos = CGameItemUseInfoManager::GetInstance();
    // Record 99 is put in first and is not part of the load message, so its absence afterwards
    // shows that a load replaces the whole set instead of merging.
    const STItemUseCountRecord old{99, 1, {}, 1, 0};
    infos.SetUseInfo(&old);
    XPacket load(8, 72);
    // The load carries eight bytes before its list; the update (8, 73) starts with the list
    // directly.
    load.Write<std::uint64_t>(0);
    // The third number is 64 bits and is stored as two 32-bit halves: 0x0000000700000190 becomes
    // 0x190 and 7, while 300 becomes 300 and 0.
    ASSERT_TRUE(Wire::WriteRecord(load, STItemSerialPairList{{{10, 2, 300}, {11, 3, 0x0000000700000190ll}}}));
    Deliver(load);
    EXPECT_EQ(infos.FindUseInfo(99), nullptr);
    ASSERT_NE(infos.FindUseInfo(10), nullptr);
    EXPECT_EQ(*infos.FindUseInfo(10), (STItemUseCountRecord{10, 2, {}, 300, 0}));
    EXPECT_EQ(*infos.FindUseInfo(11), (STItemUseCountRecord{11, 3, {}, 0x190, 7}));  // low word, then high word
    XPacket update(8, 73);
    ASSERT_TRUE(Wire::WriteRecord(update, STItemSerialPairList{{{10, 5, 500}, {12, 6, 600}}}));
    Deliver(update);
    // Records 10, 11 and 12: the update overwrites 10, adds 12 and leaves 11, which it does not
    // name, as it was.
    EXPECT_EQ(infos.GetCount(), 3u);
    EXPECT_EQ(*infos.FindUseInfo(10), (STItemUseCountRecord{10, 5, {}, 500, 0}));
    EXPECT_EQ(*infos.FindUseInfo(11), (STItemUseCountRecord{11, 3, {}, 0x190, 7}));
}

TEST_F(Balances, ProductionLimitModes) {
    CProductionLimitManager& limits = CProductionLimitManager::GetInstance();
    struct Case {
        std::uint8_t mode;
        bool keepsOld;
    };
    // Limit 1 is there before each message and limit 2 comes with it. Mode 0 drops the old list
    // first; modes 1 and 2 add to it.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        limits.Clear();
        limits.SetLimit(ProductionLimit{1, 1, 1, 1});
        XPacket m(8, 104);
        ASSERT_TRUE(Wire::WriteRecord(m, STProductionList{{{2, 20, 3, 40}}, c.mode}));
        Deliver(m);
        EXPECT_EQ(limits.FindLimit(1) != nullptr, c.keepsOld);
        ASSERT_NE(limits.FindLimit(2), nullptr);
        EXPECT_EQ(*limits.FindLimit(2), (ProductionLimit{2, 20, 3, 40}));
    }
    XPacket one(8, 105);
    ASSERT_TRUE(Wire::WriteRecord(one, STProductionEntry{2, 21, 4, 41}));
    Deliver(one);
    // The single-entry message writes over the record of the same id, whatever list message
    // brought it.
    EXPECT_EQ(*limits.FindLimit(2), (ProductionLimit{2, 21, 4, 41}));
}

TEST_F(Balances, ProductionLimitMode1RedrawsOnlyAVisibleProductionWindow) {
    auto* production = panel->GetDialogAs<ProductionDialog_cl>(ProductionDialog_cl::kWindowIndex);
    ASSERT_NE(production, nullptr);
    ASSERT_NO_FATAL_FAILURE(Bind(ProductionDialog_cl::kWindowIndex, "onLoadProduction"));
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    struct Case {
        const char* name;
        std::uint8_t mode;
        bool visible;
        int selected;
        std::size_t listRedraws;  // the list rebuilt: the selection cleared
        bool rowShown;            // the selected row shown again
    };
    // The selection decides what mode 1 redraws: -1 means no row and rebuilds the list, any other
    // value shows that row again. Row 0 has a case of its own because a test for "greater than 0"
    // would take it for no selection.
    const Case cases[] = {
        {"mode 1, no row selected: the recipe list", 1, true, -1, 1, false},
        {"mode 1, a row selected: that row again", 1, true, 4402, 0, true},
        {"mode 1, row 0 is a selected row", 1, true, 0, 0, true},
        {"mode 1, window hidden: nothing", 1, false, 4402, 0, false},
        {"mode 0: stored, not redrawn", 0, true, -1, 0, false},
        {"mode 2: stored, not redrawn", 2, true, 4402, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Toggle flips the window, so it is called when the state differs from the one the case
        // wants.
        if (production->IsVisible() != c.visible) panel->Toggle(ProductionDialog_cl::kWindowIndex, nullptr);
        ASSERT_EQ(production->IsVisible(), c.visible);
        // Selecting comes before the journal is cleared, so calls made by the selection are not
        // counted as redraws by the message.
        production->SetSelectedIndex(c.selected);
        UiMovie::ClearJournal();
        XPacket m(8, 104);
        ASSERT_TRUE(Wire::WriteRecord(m, STProductionList{{{7, 70, 1, 2}}, c.mode}));
        Deliver(m);
        ASSERT_NE(CProductionLimitManager::GetInstance().FindLimit(7), nullptr);
        EXPECT_EQ(UiMovie::Calls(movie, "SetDefaultMaterial").size(), c.listRedraws);
        // Both the row and the list redraw clear the material list first;
        // only the list redraw empties the product slot.
        EXPECT_EQ(UiMovie::Calls(movie, "SetMaterialListClear").size(), (c.rowShown ? 1u : 0u) + c.listRedraws);
        EXPECT_EQ(UiMovie::Calls(movie, "SetMaterialOutputSlot").size(), c.listRedraws);
        EXPECT_EQ(production->GetSelectedIndex(), c.selected) << "the selection is kept";
    }
    // The single-record update stores and never redraws.
    UiMovie::ClearJournal();
    XPacket one(8, 105);
    ASSERT_TRUE(Wire::WriteRecord(one, STProductionEntry{7, 71, 1, 2}));
    Deliver(one);
    EXPECT_TRUE(UiMovie::Calls(movie, "SetDefaultMaterial").empty());
    EXPECT_TRUE(UiMovie::Calls(movie, "SetMaterialListClear").empty());
}

// ---- equipment slot mask, maze reward row ---------------------------------------------------

TEST_F(Balances, TheSlotMaskReachesTheEquipmentWindowAndTheRewardRowTheMazeResult) {
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    auto* result = panel->GetDialogAs<MazeResultDialog_cl>(MazeResultDialog_cl::kWindowIndex);
    ASSERT_TRUE(equipment && result);
    // Bits 0, 2 and 9 are set, which makes 517, so the mask has to arrive in more than one byte.
    Deliver(ValueMessage<std::uint32_t>(20, 0b1000000101u));
    EXPECT_EQ(equipment->GetLimitMask(), 0b1000000101u);
    XPacket reward(8, 71);
    reward.Write<std::uint8_t>(2);
    reward.Write<std::uint8_t>(9);
    // The pending mark is set by hand so that its removal can be seen: the short body has to leave
    // it, the whole one has to take it away.
    result->SetPurchasePending(true);
    Deliver(reward, 1);  // one byte short: nothing
    EXPECT_TRUE(result->IsPurchasePending());
    Deliver(reward);
    EXPECT_FALSE(result->IsPurchasePending()) << "any answer ends the purchase";
}

TEST_F(Balances, AnAppearanceUpdateReachesBothCatalogues) {
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    auto* shop = panel->GetDialogAs<CashShopUI_cl>(InGameWindowIndex::kCashShop);
    ASSERT_NE(equipment, nullptr);
    XPacket first(8, 101);
    first.Write<std::uint16_t>(31);
    first.Write<std::int64_t>(1'700'000'000'123ll);
    Deliver(first);
    XPacket again(8, 101);
    // The same id again with a far smaller value: the catalogue keeps one entry and the later
    // message wins, not the larger number.
    again.Write<std::uint16_t>(31);
    again.Write<std::int64_t>(5);
    Deliver(again);
    EXPECT_EQ(equipment->GetCatalog().GetAppearanceCount(), 1u);
    EXPECT_EQ(equipment->GetCatalog().GetAppearanceValue(31), 5);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetCatalog().GetAppearanceValue(31), 5);
}

}  // namespace balancetest

}  // namespace balance_messages_test
