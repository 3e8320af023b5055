// The roulette, rock-scissors-paper and dice messages (main 42) as byte
// fixtures through the play scene's handlers on a fake server clock: whether
// each game is open and playable, what the roulette window is told (movie
// calls) and the message boxes of refused answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <string>
#include <vector>

#include "Table/Rows/TB_DICE_EPISODE.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Framework/ScaleformListener.h"
#include "BoxRows.h"
#include "Manager/COptionManager.h"
#include "Manager/CRouletteEventManager.h"
#include "Network/STWorldDate.h"
#include "PlayMessagesFixture.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_DICE_EVENT.h"
#include "Table/Rows/TB_DICE_REWARD.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_RSP_EVENT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Events/RouletteEventDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace mini_game_messages_test {

namespace minigametest {

using playmsgtest::PlayMessagesTest;

// The fixed server time in seconds; 1,700,000,000 is 2023-11-14 22:13:20 UTC, which the episode
// dates further down are written against.
constexpr std::uint64_t kNow = 1'700'000'000;
constexpr std::uint32_t kTicketItem = 4100;

// The defaults describe a roulette that can be played: open from 100 seconds before kNow to 100
// after, without a use limit, for two tickets. Tests change only the fields they are about. The
// ticket kind selects what pays: 1 the ticket item, 2 money, 3 ether, 4 soul points, 5 cash.
struct Roulette {
    std::uint32_t playCount = 5;
    std::uint8_t limited = 0;
    std::uint32_t useLimit = 0;
    std::uint64_t start = kNow - 100;
    std::uint64_t end = kNow + 100;
    std::uint8_t ticketKind = 1;
    std::uint32_t ticketId = kTicketItem;
    std::uint32_t ticketCount = 2;
};
// Writes the fields one by one with an explicit type, because the handler reads them by width and
// position: a changed order or width here shifts whatever follows. The title comes first and
// varies in length.
XPacket RouletteInfo(const Roulette& r, const std::wstring& title = L"Spin") {
    XPacket m(42, 39);
    m.WritePacketWString(title);
    m.Write<std::uint32_t>(r.playCount);
    m.Write<std::uint8_t>(r.limited);
    m.Write<std::uint32_t>(r.useLimit);
    m.Write<std::uint64_t>(r.start);
    m.Write<std::uint64_t>(r.end);
    m.Write<std::uint8_t>(r.ticketKind);
    m.Write<std::uint32_t>(r.ticketId);
    m.Write<std::uint32_t>(r.ticketCount);
    // Entry 70 holds an item the tables do not know, entry 71 the potion.
    m.Write<std::int32_t>(2);
    // Two entries of id, item and amount: 70 holds item 1, which has no row, and 71 holds two of
    // item 500. Entry 70 is there for the tests on skipped prizes.
    for (std::uint32_t id : {70u, 71u}) {
        m.Write<std::uint32_t>(id);
        m.Write<std::uint32_t>(id == 70 ? 1 : 500);
        m.Write<std::uint32_t>(2);
    }
    return m;
}
// How often the player has used the roulette. The manager takes no spin result before it has this
// message, so tests that spin deliver it first.
XPacket RouletteMine(std::uint32_t uses) {
    XPacket m(42, 40);
    m.Write<std::uint32_t>(uses);
    m.Write<std::uint64_t>(9);
    return m;
}
// Result 0 is an accepted spin; another value is the id of the message box to show. Then come the
// entry that was won and the new use count, which counts only on success.
XPacket RouletteUse(std::uint32_t result, std::uint32_t index, std::uint32_t uses) {
    XPacket m(42, 41);
    m.Write<std::uint32_t>(result);
    m.Write<std::uint32_t>(index);
    m.Write<std::uint32_t>(uses);
    return m;
}

// A game in progress with no plays used out of 5. An eventId of 0 means that there is no game, and
// a nonzero draw that the last round was drawn and is to be repeated.
struct Rsp {
    std::uint16_t eventId = 3;
    std::uint32_t played = 0;
    std::uint32_t limit = 5;
    std::uint64_t start = kNow - 100;
    std::uint64_t end = kNow + 100;
    std::uint32_t draw = 0;
};
// The 50-byte record shared by messages 52 to 55. Putting it in one place keeps the four builders
// alike; the fields no test looks at are written as 0 to hold their place.
void PutRsp(XPacket& m, const Rsp& r) {
    m.Write<std::uint16_t>(r.eventId);
    m.Write<std::uint8_t>(0);
    m.Write<std::uint32_t>(r.played);
    m.Write<std::uint32_t>(r.limit);
    m.Write<std::uint64_t>(0);
    m.Write<std::uint64_t>(r.start);
    m.Write<std::uint64_t>(r.end);
    m.Write<std::uint32_t>(r.draw);
    m.Write<std::uint8_t>(0);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint16_t>(0);
}
// The plain load: the record alone, without a result in front.
XPacket RspLoad(const Rsp& r) {
    XPacket m(42, 52);
    PutRsp(m, r);
    return m;
}
// Serves both the start (53) and the choice (54), where a result goes before the record. A refused
// answer carries a full record too, which the tests use to show that it is not taken over.
XPacket RspAnswer(std::uint8_t sub, std::uint32_t result, const Rsp& r) {
    XPacket m(42, sub);
    m.Write<std::uint32_t>(result);
    PutRsp(m, r);
    return m;
}
// The result is fixed to 0, so this is an accepted reward. The closing 6 is passed through to the
// window, where it returns as the third argument of SetRPSResult.
XPacket RspReward(const Rsp& r, std::uint8_t outcome, std::uint32_t itemId, std::uint32_t count) {
    XPacket m(42, 55);
    m.Write<std::uint32_t>(0);
    PutRsp(m, r);
    m.Write<std::uint8_t>(outcome);
    m.Write<std::uint32_t>(itemId);
    m.Write<std::uint32_t>(count);
    m.Write<std::uint16_t>(6);
    return m;
}

// A running dice event with the player on cell 1, the start. Cells count from 1 and tiles from 0,
// so cell 1 is tile 0.
struct Dice {
    std::uint32_t eventId = 4;
    std::uint64_t start = kNow - 100;
    std::uint64_t end = kNow + 100;
    std::uint8_t cell = 1;
};
// The 30-byte dice record. The first of the two closing numbers is the repeat count; a test that
// needs it above 0 writes the record by hand.
void PutDice(XPacket& m, const Dice& d) {
    m.Write<std::uint32_t>(d.eventId);
    m.Write<std::uint8_t>(0);
    m.Write<std::uint64_t>(d.start);
    m.Write<std::uint64_t>(d.end);
    m.Write<std::uint8_t>(d.cell);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint32_t>(0);
}
// Load (56) and restart (58) have the same body and differ only in the sub command.
XPacket DiceRecord(std::uint8_t sub, const Dice& d) {
    XPacket m(42, sub);
    PutDice(m, d);
    return m;
}
// The answer to a roll: result, rolled value, the record with the new cell, the tile's item and
// amount, and then the ids of the repeat and completion reward rows, where 0 stands for none.
XPacket DiceTry(std::uint32_t result, std::uint8_t value, const Dice& d, std::uint32_t itemId, std::uint16_t count,
                std::uint32_t rewardA, std::uint32_t rewardB) {
    XPacket m(42, 57);
    m.Write<std::uint32_t>(result);
    m.Write<std::uint8_t>(value);
    PutDice(m, d);
    m.Write<std::uint32_t>(itemId);
    m.Write<std::uint16_t>(count);
    m.Write<std::uint32_t>(rewardA);
    m.Write<std::uint32_t>(rewardB);
    return m;
}

// Brings up the play scene with the game clock at kNow, the rows the three games need and a bag
// that tests fill with tickets. The games' state lives in singletons, so it is cleared on the way
// in as well as on the way out.
class MiniGames : public PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        window = panel->GetDialogAs<RouletteEventDialog_cl>(RouletteEventDialog_cl::kWindowIndex);
        ASSERT_TRUE(inventory && window);
        events().Reset();
        // The manager's own reset (start-up and shutdown) leaves the last
        // roulette's figures, which an earlier test may have set: each test
        // starts from none (the use count of 1 an earlier roulette left made
        // a result without the player's info look taken).
        events().m_szRouletteTitle.clear();
        events().m_nPlayCount = 0;
        events().m_bLimited = 0;
        events().m_nUseLimit = 0;
        events().m_nStart = events().m_nEnd = 0;
        events().m_nTicketKind = 0;
        events().m_nTicketId = 0;
        events().m_nTicketCount = 0;
        events().m_Rewards.clear();
        events().m_nUsed = 0;
        events().m_nMyValue = 0;
        SetClock(kNow);
        // Refused answers show the box whose id is their result code, so these four codes need
        // rows.
        scenetest::LoadBoxRows({7101, 7102, 7103, 7104}, L"Body");
        // The rock-scissors-paper round costs two tickets by its first row. If the free second row
        // were read instead, the case with a single ticket would wrongly be playable.
        TB_RSP_EVENT rsp{};
        rsp.key = 1;
        rsp.costItem = kTicketItem;
        rsp.costCount = 2;
        TB_RSP_EVENT laterRsp = rsp;
        laterRsp.key = 2;
        laterRsp.costCount = 0;  // not the first row: never read
        qmtest::LoadTableRows<TB_RSP_EVENT>({rsp, laterRsp});
        // Dice costs three tickets, one more than the other two games, so a bag holding two
        // separates them.
        TB_DICE_EVENT dice{};
        dice.key = 1;
        dice.ticketItem = kTicketItem;
        dice.ticketCount = 3;
        qmtest::LoadTableRows<TB_DICE_EVENT>({dice});
        // The arguments are item id, text row id, grade, icon and name. The potion's grade 2
        // returns in the slot mask icon, and the names and icons in the reward calls.
        LoadItem(500, 900, 2, L"Icon/Potion", L"Potion");
        LoadItem(501, 901, 4, L"Icon/Gem", L"Gem");
        LoadItem(kTicketItem, 902, 1, L"Icon/Ticket", L"Ticket");
        // Reward row 60 gives seven of item 501 and is of list kind 1, the repeat rewards. Row 61
        // is left out on purpose, as the unknown one.
        TB_DICE_REWARD reward{};
        reward.key = 60;
        reward.listKind = 1;
        reward.itemId = 501;
        reward.quantity = 7;
        qmtest::LoadTableRows<TB_DICE_REWARD>({reward});
        // Last, so calls made by the windows during set-up are not counted as a test's own.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        events().Reset();
        CGameServerTimeManager::GetInstance().Reset();
        qmtest::LoadTableRows<TB_RSP_EVENT>({});
        qmtest::LoadTableRows<TB_DICE_EVENT>({});
        qmtest::LoadTableRows<TB_DICE_REWARD>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        PlayMessagesTest::TearDown();
    }
    // Only this gives the manager a server time; after its Reset() none is known, which the tests
    // on a missing clock make use of.
    static void SetClock(std::uint64_t now) {
        STWorldDate date;
        date.time = now;
        CGameServerTimeManager::GetInstance().SetServerTime(&date);
    }
    // Loading rows replaces the table, so the item is added to the lists kept in the fixture and
    // both tables are loaded again in full. Otherwise a second item would push out the first.
    void LoadItem(std::uint32_t id, std::uint32_t scriptId, std::uint8_t grade, const wchar_t* icon,
                  const wchar_t* name) {
        TB_ITEM item{};
        item.key = id;
        // The item reaches its icon and name through this id, so the two rows have to agree on it.
        item.scriptId = scriptId;
        item.grade = grade;
        items.push_back(item);
        TB_ITEM_SCRIPT script{};
        script.key = scriptId;
        script.iconName = icon;
        script.markedText = name;
        scripts.push_back(script);
        qmtest::LoadTableRows<TB_ITEM>(items);
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
    }
    void HoldTickets(std::uint16_t count) {
        // The slot is emptied first, so the count is exactly the one asked for and not added to
        // the last case's. With 0 the slot stays empty, which means no ticket at all rather than a
        // stack of zero.
        inventory->EmptySlot(2, 0, false);
        if (count == 0) return;
        STItemInfo ticket;
        ticket.itemId = static_cast<std::int32_t>(kTicketItem);
        ticket.serial = 88;
        ticket.count = count;
        ASSERT_TRUE(inventory->SetSlotItem(2, 0, ticket));
    }
    // Binds the window's root value as its movie's load call would.
    void Bind() {
        const int index = RouletteEventDialog_cl::kWindowIndex;
        // Loading may be refused when the window is loaded already, so either outcome will do; the
        // last assertion is the one that counts.
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        // The load call carries the clip the window keeps as its root value. Without it the window
        // has nothing to call functions on and the journal would stay empty.
        UiMovie::FireExternalInterface(movie, "onLoadRoulette", {UiMovie::AddClip(UiMovie::Root(movie), "roulette")});
        ASSERT_TRUE(window->IsLoaded());
    }
    // The calls of one function on the panel's movie since the journal was last cleared, in the
    // order made. Most checks of this file read the window through it.
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const {
        return UiMovie::Calls(panel->GetMovieInstance(), function);
    }
    // Gives -1 without a message box, so a box that failed to appear shows up as a wrong id
    // instead of a null access.
    static int BoxId() {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        return box ? box->GetCurrentBoxId() : -1;
    }
    static CRouletteEventManager& events() { return CRouletteEventManager::GetInstance(); }

    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    RouletteEventDialog_cl* window = nullptr;
    std::vector<TB_ITEM> items;
    std::vector<TB_ITEM_SCRIPT> scripts;
};

// ---- roulette -------------------------------------------------------------------------

TEST_F(MiniGames, RoulettePlayDependsOnUsesTicketsAndTheTicketKind) {
    struct Case {
        const char* name;
        Roulette roulette;
        std::uint32_t used;
        std::uint16_t tickets;
        std::int64_t money;
        bool canPlay;
    };
    // Limited to three uses: 2 used may still play, while 3 used may not even with nine tickets in
    // the bag.
    Roulette limited;
    limited.limited = 1;
    limited.useLimit = 3;
    Roulette money;
    money.ticketKind = 2;
    money.ticketCount = 5000;
    // Kind 6 is beyond the five that can be paid with, so the amount held counts as 0. That is
    // short of the default cost of 2, enough for a cost of 0, and enough for -1, provided the cost
    // is compared as a signed number.
    Roulette kind6;
    kind6.ticketKind = 6;
    Roulette kind6Free = kind6;
    kind6Free.ticketCount = 0;
    Roulette kind6Negative = kind6;
    kind6Negative.ticketCount = static_cast<std::uint32_t>(-1);
    Roulette off;
    off.playCount = 0;
    const Case cases[] = {
        {"enough tickets", Roulette{}, 0, 2, 0, true},
        {"one ticket short", Roulette{}, 0, 1, 0, false},
        {"limited to 3 with 3 used, enough tickets", limited, 3, 9, 0, false},
        {"limited to 3 with 2 used", limited, 2, 9, 0, true},
        {"money above 32 bits", money, 0, 0, 5'000'000'000, true},
        {"money short", money, 0, 0, 4999, false},
        {"kind 6 holds nothing", kind6, 0, 9, 0, false},
        {"kind 6 needing 0", kind6Free, 0, 0, 0, true},
        {"kind 6 needing -1", kind6Negative, 0, 0, 0, true},
        {"no plays offered", off, 0, 9, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is reset for each case, so the answer comes from this case's roulette and
        // not from the one before.
        events().Reset();
        HoldTickets(c.tickets);
        inventory->SetMoney(c.money);
        Deliver(RouletteInfo(c.roulette));
        Deliver(RouletteMine(c.used));
        EXPECT_EQ(events().CanPlayRoulette(), c.canPlay);
        // An update with 0 works the answer out again; with nothing changed in the bag it must
        // come to the same.
        events().UpdateDialog(0);
        EXPECT_EQ(events().CanPlayRoulette(), c.canPlay);
    }
}

TEST_F(MiniGames, ACostChangeRedrawsTheRouletteLinesAndOnlyItsKindAsksAgain) {
    Bind();
    window->Open(nullptr);
    HoldTickets(5);
    Deliver(RouletteMine(0));
    // The cost is kept across resets: start from another one.
    Roulette other;
    // A cost of 99 first makes the default cost of 2 a real change. Without it the figures could
    // already match and the cost lines would not be drawn.
    other.ticketCount = 99;
    Deliver(RouletteInfo(other));
    UiMovie::ClearJournal();
    // A new cost: the event and cost lines, then the whole roulette.
    Deliver(RouletteInfo(Roulette{}));
    // Two calls because the lines are drawn for the new cost and once more with the whole
    // roulette, which itself is drawn only once.
    ASSERT_EQ(Calls("SetEventInfo").size(), 2u);
    EXPECT_EQ(Calls("SetEventInfo")[0].Arg(0).GetStringW(), std::wstring(L"Spin"));
    EXPECT_EQ(Calls("SetRouletteItemArray").size(), 1u);
    // The same cost again: only the roulette.
    Deliver(RouletteInfo(Roulette{}));
    EXPECT_EQ(Calls("SetEventInfo").size(), 3u);
    // The money changing does not touch an item cost; the items do.
    events().UpdateDialog(2);
    // UpdateDialog takes the kind that changed, 1 for items and 2 for money. This roulette is paid
    // with tickets, so 2 leaves the count at 3 and 1 raises it to 4.
    EXPECT_EQ(Calls("SetEventInfo").size(), 3u);
    events().UpdateDialog(1);
    EXPECT_EQ(Calls("SetEventInfo").size(), 4u);
}

TEST_F(MiniGames, ARouletteResultSpinsOrShowsItsCode) {
    Bind();
    window->Open(nullptr);
    // Without the player's info a result is not taken.
    Deliver(RouletteInfo(Roulette{}));
    // The flag is set by hand in place of a click, so it can be seen whether an answer releases
    // it.
    window->SetWaiting(true);
    Deliver(RouletteUse(0, 71, 4));
    // The ignored result leaves everything as it was: the window still waits and the four uses it
    // named are not stored.
    EXPECT_TRUE(window->IsWaiting());
    EXPECT_EQ(events().m_nUsed, 0u);
    Deliver(RouletteMine(2));
    ASSERT_NE(events().FindReward(71), nullptr);
    EXPECT_EQ(events().FindReward(72), nullptr);
    // A refusal releases the window and shows its box, but the nine uses in it are dropped: the
    // count stays at the 2 from the player's info.
    Deliver(RouletteUse(7101, 71, 9));
    EXPECT_FALSE(window->IsWaiting());
    EXPECT_EQ(BoxId(), 7101);
    EXPECT_EQ(events().m_nUsed, 2u);
    EXPECT_TRUE(Calls("SetRewardItem").empty());
    // Answered before going on, so the box of the refusal is out of the way for the accepted spin.
    ASSERT_TRUE(uitest::AnswerBox(7101, 0));
    Deliver(RouletteUse(0, 71, 3));
    EXPECT_EQ(events().m_nUsed, 3u);
    const auto won = Calls("SetRewardItem");
    ASSERT_EQ(won.size(), 1u);
    // The arguments follow the prize: the row's icon name with '.png' added, the item's name, the
    // amount 2 from entry 71 and the entry's id.
    EXPECT_EQ(won[0].Arg(0).GetStringW(), std::wstring(L"Icon/Potion.png"));
    EXPECT_EQ(won[0].Arg(3).GetStringW(), std::wstring(L"Potion"));
    EXPECT_EQ(won[0].Arg(4).GetNumber(), 2.0);
    EXPECT_EQ(won[0].Arg(5).GetNumber(), 71.0);
    EXPECT_TRUE(window->IsAnimating());
}

// ---- open tests -----------------------------------------------------------------------

TEST_F(MiniGames, EventsAreOpenFromTheirStartToTheirEndBothIncluded) {
    // One window of time is given to all three games in a single case, so the rule must be the
    // same for the roulette, rock-scissors-paper and the dice.
    struct Case {
        const char* name;
        bool clock;
        std::uint64_t start;
        std::uint64_t end;
        bool open;
    };
    // Both ends belong to the event: with end equal to kNow it is open, one second less and it is
    // over. Without a server time the clock counts as 0, so a start of 1 is still ahead and a
    // start of 0 has come.
    const Case cases[] = {
        {"inside", true, kNow - 10, kNow + 10, true},
        {"starting now", true, kNow, kNow + 10, true},
        {"ending now", true, kNow - 10, kNow, true},
        {"ended a second ago", true, kNow - 10, kNow - 1, false},
        {"not yet started", true, kNow + 1, kNow + 10, false},
        {"without the clock, a positive start", false, 1, kNow + 10, false},
        {"without the clock, a start of 0", false, 0, kNow + 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events().Reset();
        // The clock is taken away first, because SetUp has already set it; only the cases that
        // want one get it back.
        CGameServerTimeManager::GetInstance().Reset();
        if (c.clock) SetClock(kNow);
        Roulette roulette;
        roulette.start = c.start;
        roulette.end = c.end;
        Deliver(RouletteInfo(roulette));
        Deliver(RouletteMine(0));
        Rsp rsp;
        rsp.start = c.start;
        rsp.end = c.end;
        Deliver(RspLoad(rsp));
        Dice dice;
        dice.start = c.start;
        dice.end = c.end;
        Deliver(DiceRecord(56, dice));
        EXPECT_EQ(events().IsFirstEventOpen(), c.open);
        EXPECT_EQ(events().IsSecondEventOpen(), c.open);
        EXPECT_EQ(events().IsThirdEventOpen(), c.open);
    }
}

TEST_F(MiniGames, TheSecondAndThirdEventsNeedTheFirstRowsTicketAndPlaysLeft) {
    struct Case {
        const char* name;
        Rsp rsp;
        std::uint16_t tickets;
        bool rspPlay;
        bool dicePlay;
    };
    Rsp used;
    used.played = 5;
    Rsp none;
    none.eventId = 0;
    // The costs are two tickets for the game and three for the dice. In the last two cases the
    // tickets suffice, so the game is refused for its used plays (5 of 5) or its missing event
    // while the dice stay playable.
    const Case cases[] = {
        {"three tickets", Rsp{}, 3, true, true},
        {"two tickets: the game but not the dice", Rsp{}, 2, true, false},
        {"one ticket", Rsp{}, 1, false, false},
        {"every play used", used, 3, false, true},
        {"no game", none, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldTickets(c.tickets);
        Deliver(RspLoad(c.rsp));
        // A restart record serves here as well as a load: it too leaves the dice with a running
        // event.
        Deliver(DiceRecord(58, Dice{}));
        EXPECT_EQ(events().CanPlaySecondEvent(), c.rspPlay);
        EXPECT_EQ(events().CanPlayThirdEvent(), c.dicePlay);
    }
}

// ---- rock-scissors-paper --------------------------------------------------------------

TEST_F(MiniGames, TheOpponentsHandFollowsTheOutcomeAndTheChosenHand) {
    struct Case {
        int hand;
        std::uint8_t outcome;
        std::uint32_t draw;
        int shownOutcome;
        int opponent;
    };
    // Hands are 0 to 2. For outcome 1 the opponent shows the next hand, (hand + 1) % 3, so 2 gives
    // 0; for outcome 2 it is (hand + 2) % 3, so 0 gives 2. A draw shows outcome 0 and the player's
    // own hand, whatever outcome was sent. An unknown outcome, or no chosen hand (-1), shows hand
    // 0.
    const Case cases[] = {
        {2, 1, 0, 1, 0}, {0, 2, 0, 2, 2}, {0, 1, 0, 1, 1}, {1, 2, 0, 2, 0},
        {1, 3, 0, 3, 0}, {-1, 1, 0, 1, 0}, {-1, 2, 0, 2, 0}, {2, 1, 1, 0, 2},
    };
    Bind();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hand " << c.hand << " outcome " << int(c.outcome) << " draw " << c.draw);
        UiMovie::ClearJournal();
        // The answer does not say which hand the player chose; the manager must have it from the
        // click, so it is set here before the reward arrives.
        events().SetMyHand(c.hand);
        Rsp rsp;
        rsp.draw = c.draw;
        Deliver(RspReward(rsp, c.outcome, 500, 4));
        const auto shown = Calls("SetRPSResult");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Arg(0).GetNumber(), c.shownOutcome);
        EXPECT_EQ(shown[0].Arg(1).GetNumber(), c.opponent);
        EXPECT_EQ(shown[0].Arg(2).GetNumber(), 6.0);
        const auto reward = Calls("SetRPSRewardItem");
        ASSERT_EQ(reward.size(), 1u);
        EXPECT_EQ(reward[0].Arg(0).GetStringW(), std::wstring(L"Icon/Potion.png"));
        // The mask icon goes by the item's grade, which is 2 for the potion.
        EXPECT_EQ(reward[0].Arg(1).GetStringW(), UIManager::GetSlotMaskIconPathW(2));
        EXPECT_EQ(reward[0].Arg(3).GetStringW(), std::wstring(L"Potion"));
        EXPECT_EQ(reward[0].Arg(4).GetNumber(), 4.0);
    }
}

TEST_F(MiniGames, RefusedAnswersShowTheirCodeAndChangeNothing) {
    Bind();
    Rsp first;
    first.played = 1;
    Deliver(RspLoad(first));
    Deliver(DiceRecord(56, Dice{}));
    // The refused answers carry records that differ from the loaded ones, 4 plays instead of 1 and
    // cell 6 instead of 1, so taking one over by mistake would show.
    Rsp later;
    later.played = 4;
    Dice moved;
    moved.cell = 6;
    struct Case {
        const char* name;
        XPacket message;
        int box;
    };
    const Case cases[] = {
        {"start refused", RspAnswer(53, 7102, later), 7102},
        {"select refused", RspAnswer(54, 7103, later), 7103},
        {"dice refused", DiceTry(7104, 5, moved, 500, 1, 0, 0), 7104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        window->SetWaiting(true);
        Deliver(c.message);
        EXPECT_EQ(BoxId(), c.box);
        EXPECT_EQ(events().m_Rsp.playCount, 1u);
        // The manager keeps the cell in this byte; it still reads the 1 from the first record.
        EXPECT_EQ(events().m_Dice.diceByteB, 1);
        EXPECT_TRUE(Calls("StartRPSGame").empty());
        EXPECT_TRUE(Calls("SetRPSResult").empty());
        EXPECT_TRUE(Calls("DiceGameRollDice").empty());
        // A refused start or roll lets the play buttons work again; a
        // refused choice leaves the flag alone.
        EXPECT_EQ(window->IsWaiting(), c.box == 7103);
        EXPECT_FALSE(window->IsAnimating());
        // Each box is answered before the next case, so BoxId() reads the new box and not the one
        // left from the last.
        ASSERT_TRUE(uitest::AnswerBox(c.box, 0));
    }
    // Accepted: the round starts with the plays left; the pick is shown.
    window->SetWaiting(true);
    Deliver(RspAnswer(53, 0, later));
    EXPECT_EQ(events().m_Rsp.playCount, 4u);
    EXPECT_EQ(Calls("StartRPSGame").size(), 1u);
    EXPECT_FALSE(window->IsWaiting());
    ASSERT_EQ(Calls("SetRPSRemainCount").size(), 1u);
    // The plays left are the limit less the plays used: 5 - 4 = 1. The second argument is the
    // limit itself.
    EXPECT_EQ(Calls("SetRPSRemainCount")[0].Arg(0).GetNumber(), 1.0);
    EXPECT_EQ(Calls("SetRPSRemainCount")[0].Arg(1).GetNumber(), 5.0);
    Deliver(RspAnswer(54, 0, later));
    EXPECT_EQ(Calls("SetRPSResult").size(), 1u);
}

// ---- dice -----------------------------------------------------------------------------

TEST_F(MiniGames, ADiceRollShowsTheTileAndThenItsRewardsByKind) {
    struct Case {
        const char* name;
        std::uint8_t cell;
        std::uint32_t itemId;
        std::uint32_t repeatId;
        std::uint32_t completeId;
        double tile;
        std::vector<std::pair<double, std::wstring>> rewards;  // kind, icon
    };
    // A cell from 1 up is tile cell - 1, and cell 0 stays on tile 0. Kind 0 is the tile's item, 1
    // the repeat and 2 the completion reward. An id of 0 shows nothing. An unknown reward row is
    // passed over, while an unknown tile item still makes its call, with empty paths.
    const Case cases[] = {
        {"cell 1: tile 0, the tile reward only", 1, 500, 0, 0, 0, {{0, L"Icon/Potion.png"}}},
        {"cell 5: tile 4", 5, 500, 60, 0, 4, {{0, L"Icon/Potion.png"}, {1, L"Icon/Gem.png"}}},
        {"cell 0: tile 0", 0, 0, 0, 60, 0, {{2, L"Icon/Gem.png"}}},
        {"an unknown dice reward is skipped", 3, 500, 61, 60, 2, {{0, L"Icon/Potion.png"}, {2, L"Icon/Gem.png"}}},
        {"a tile item not in the tables: empty paths", 2, 999, 0, 0, 1, {{0, L""}}},
    };
    Bind();
    Deliver(DiceRecord(56, Dice{}));
    window->Open(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        window->SetWaiting(true);
        Dice dice;
        dice.cell = c.cell;
        Deliver(DiceTry(0, 4, dice, c.itemId, 2, c.repeatId, c.completeId));
        EXPECT_EQ(events().m_Dice.diceByteB, c.cell);
        EXPECT_EQ(Calls("SetDiceGameRepeatCount").size(), 1u) << "the open window's counters";
        const auto roll = Calls("DiceGameRollDice");
        ASSERT_EQ(roll.size(), 1u);
        EXPECT_EQ(roll[0].Arg(0).GetNumber(), 4.0);
        EXPECT_EQ(roll[0].Arg(1).GetNumber(), c.tile);
        EXPECT_FALSE(window->IsWaiting());
        EXPECT_TRUE(window->IsAnimating());
        // Gathered in the order of the calls, so the comparison covers the order of the kinds as
        // well as their icons.
        std::vector<std::pair<double, std::wstring>> rewards;
        for (const auto& e : Calls("SetDiceGameRewardItemInfo"))
            rewards.emplace_back(e.Arg(0).GetNumber(), e.Arg(1).GetStringW());
        EXPECT_EQ(rewards, c.rewards);
    }
    // The dice reward row's quantity goes with it.
    UiMovie::ClearJournal();
    // No tile item this time, so the one call left is for reward row 60, whose quantity is 7.
    Deliver(DiceTry(0, 4, Dice{}, 0, 0, 60, 0));
    const auto reward = Calls("SetDiceGameRewardItemInfo");
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0].Arg(3).GetNumber(), 7.0);
    // Back to the start: the window restarts its board at tile 0.
    Deliver(DiceRecord(58, Dice{}));
    EXPECT_EQ(Calls("SetDiceGameRestart").size(), 1u);
    ASSERT_FALSE(Calls("SetDiceGameMyPosition").empty());
    // The last call is the one that stands, since the window may set the position more than once
    // while it restarts.
    EXPECT_EQ(Calls("SetDiceGameMyPosition").back().Arg(0).GetNumber(), 0.0);
}

TEST_F(MiniGames, TheDiceImageNamesThePoseAndTheClass) {
    struct Case {
        int pose;
        int characterClass;
        const wchar_t* path;
    };
    // Classes 1 to 9 in these cases become the letters A to I: 3 gives C and 9 gives I. Class 10
    // adds no class part. A pose outside 0 to 2 adds neither folder nor pose name, leaving just
    // '_PC_C.png'.
    const Case cases[] = {
        {1, 3, L"LocalizeImage/Dice/Character/Jump/Dice_JUMP_PC_C.png"},
        {0, 1, L"LocalizeImage/Dice/Character/Stand/Dice_STAND_PC_A.png"},
        {2, 9, L"LocalizeImage/Dice/Character/Complete/Dice_COMPLETE_PC_I.png"},
        {3, 3, L"_PC_C.png"},
        {1, 10, L"LocalizeImage/Dice/Character/Jump/Dice_JUMP_.png"},
        {-1, 0, L"_.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pose " << c.pose << " class " << c.characterClass);
        me().SetClass(c.characterClass);
        // Filled beforehand, so a result that is appended to the old text, or not written, is
        // noticed.
        std::wstring path = L"old";
        CRouletteEventManager::BuildDiceCharacterImagePath(c.pose, &path);
        EXPECT_EQ(path, c.path);
    }
    // Without a local player there is no class to name, and the path is emptied instead of keeping
    // its old text.
    m_player.reset();
    std::wstring path = L"old";
    CRouletteEventManager::BuildDiceCharacterImagePath(1, &path);
    EXPECT_EQ(path, L"");
}

TEST_F(MiniGames, ACutRecordChangesNothing) {
    Deliver(DiceRecord(56, Dice{}));
    Dice moved;
    moved.cell = 9;
    // The record is 30 bytes and is delivered with 20, before the cell is reached. The cell stays
    // 1, not 9, and no part of the cut record is kept.
    Deliver(DiceRecord(56, moved), 20);
    EXPECT_EQ(events().m_Dice.diceByteB, 1);
    Rsp rsp;
    // Likewise 30 of 50 bytes: the game does not count as loaded.
    Deliver(RspLoad(rsp), 30);
    EXPECT_FALSE(events().m_bRspLoaded);
}

// ---- the window shell -----------------------------------------------------------------

// Pins the process time zone for a test and puts the old one back.
class ZoneForTest {
public:
    // The old value is copied into a string at once, because the pointer from getenv need not stay
    // valid after setenv. tzset makes the C library take up the changed variable.
    explicit ZoneForTest(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_old = old, m_had = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Runs however the test ends, also on a failed assertion. m_had tells a zone that was set from
    // one that was not, which is removed again instead of being set to something.
    ~ZoneForTest() {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_old;
    bool m_had = false;
};

// The window with the movie bound and the three events running.
class MiniGameWindow : public MiniGames {
protected:
    void SetUp() override {
        MiniGames::SetUp();
        // A failed assertion inside Bind() returns only from Bind(); this wrapper makes it end the
        // set-up too.
        ASSERT_NO_FATAL_FAILURE(Bind());
        // The socket belongs to a singleton, so its list may still hold requests from before this
        // test.
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    }
    void StartAll() {
        // Nine tickets pay for any of the three games, which cost 2, 2 and 3.
        HoldTickets(9);
        Deliver(RouletteInfo(Roulette{}));
        Deliver(RouletteMine(0));
        Deliver(RspLoad(Rsp{}));
        Deliver(DiceRecord(56, Dice{}));
    }
    // The shared tooltip's clip, which text tooltips are built in.
    void LoadTooltip() {
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        UiMovie::FireExternalInterface(movie, "onLoadTooltip",
                                       {UiMovie::AddClip(UiMovie::Root(movie), "TipClip"), Scaleform::GFx::Value(1)});
    }
    // Plays the part of the movie: a click or hover in the window arrives as such a named call
    // with its arguments.
    void Fire(const char* name, std::initializer_list<Scaleform::GFx::Value> args = {}) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }
    // The requests sent as pairs of main and sub command. It returns the list itself, not a copy,
    // so a test can clear it between cases.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    static std::size_t SentCount(std::uint8_t sub) {
        std::size_t n = 0;
        for (const auto& [main, s] : Sent()) n += main == 42 && s == sub ? 1 : 0;
        return n;
    }
    QuillmarchDialogBase_cl* Dialog(int index) const {
        return dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(index));
    }
};

// The forward key pressed twice, as the keyboard hands it to the local
// player: the actions the player started.
std::vector<std::string> DoublePressUp(CMyPlayer& me) {
    // The journal is cleared first, so the names returned belong to this key press alone. The key
    // is looked up in the options and not fixed, so the press matches whatever is bound to Up.
    me.ClearActionJournal();
    const int up = COptionManager::GetInstance().m_Key.GetKey(CKeyOption::Up);
    (void)me.InputProcess(up, CMyPlayer::eKeyState_DoublePress);
    std::vector<std::string> out;
    for (const CMyPlayer::ActionCall& call : me.GetActionJournal()) out.push_back(call.name);
    return out;
}

TEST_F(MiniGameWindow, OpeningClosesAnOpenInventoryAndMailWindowAndLocksMovementUntilClosed) {
    // The built-in key bindings, a double press of a movement key stepping
    // (no evade from movement keys), whatever earlier tests left.
    COptionManager& options = COptionManager::GetInstance();
    // Copies, since the options are a singleton that is about to be changed and has to get these
    // values back.
    const CKeyOption savedKeys = options.m_Key;
    const auto savedEvade = options.m_Control.evadeFromMoveKey;
    options.m_Key.LoadDefaults();
    options.m_Control.evadeFromMoveKey = 0;
    // The destructor puts the options back at the end of the scope, also when an assertion leaves
    // the test early. It is declared after the saved values it refers to and is therefore
    // destroyed before them.
    struct Restore {
        COptionManager& options;
        const CKeyOption& keys;
        decltype(savedEvade) evade;
        ~Restore() {
            options.m_Key = keys;
            options.m_Control.evadeFromMoveKey = evade;
        }
    } restore{options, savedKeys, savedEvade};
    struct Case {
        const char* name;
        bool inventoryOpen;
        bool mailOpen;
    };
    // The cases catch a plain toggle in place of a close: with only the mail window open, toggling
    // the inventory would open it, and with neither open it would open both.
    const Case cases[] = {
        {"both open", true, true},
        {"only the mail window", false, true},
        {"neither: nothing is toggled", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuillmarchDialogBase_cl* bag = Dialog(RouletteEventDialog_cl::kInventoryWindow);
        QuillmarchDialogBase_cl* mail = Dialog(RouletteEventDialog_cl::kMailWindow);
        ASSERT_TRUE(bag && mail);
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        for (const auto& [index, load] : {std::pair<int, const char*>{RouletteEventDialog_cl::kInventoryWindow, "onLoadInven"},
                                          std::pair<int, const char*>{RouletteEventDialog_cl::kMailWindow, "onLoadMail"}}) {
            // The windows stay loaded from one case to the next, so the movie's load call is made
            // only the first time.
            if (panel->GetDialog(index)->IsLoaded()) continue;
            ASSERT_TRUE(panel->LoadDialogSubMovies(index));
            UiMovie::FireExternalInterface(movie, load, {UiMovie::AddClip(UiMovie::Root(movie), load)});
            ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
        }
        // Marked open as their own openings leave them.
        if (c.inventoryOpen) bag->Open(nullptr);
        if (c.mailOpen) mail->Open(nullptr);
        ASSERT_EQ(bag->IsOpen(), c.inventoryOpen);
        ASSERT_EQ(mail->IsOpen(), c.mailOpen);
        ASSERT_TRUE(panel->Toggle(RouletteEventDialog_cl::kWindowIndex, nullptr));
        ASSERT_TRUE(window->IsOpen());
        EXPECT_FALSE(bag->IsOpen());
        EXPECT_FALSE(mail->IsOpen());
        EXPECT_TRUE(me().IsCursorModeLocked());
        EXPECT_EQ(DoublePressUp(me()), std::vector<std::string>{}) << "movement keys do nothing";
        // The second toggle closes the window, and with it the lock on the cursor and the movement
        // keys has to go.
        panel->Toggle(RouletteEventDialog_cl::kWindowIndex, nullptr);
        EXPECT_FALSE(window->IsOpen());
        EXPECT_FALSE(me().IsCursorModeLocked());
        EXPECT_EQ(DoublePressUp(me()), std::vector<std::string>{"ActionDashStep"}) << "movement keys work again";
        me().ClearActionJournal();
    }
}

TEST_F(MiniGameWindow, TheTabsAreTheOpenEventsInTabOrder) {
    window->ProcessToggleReservation();
    auto tabs = Calls("InitTab");
    ASSERT_EQ(tabs.size(), 1u);
    // The tab call is made even without an event, with an empty list.
    EXPECT_TRUE(tabs[0].args.empty()) << "no event open: no arguments";
    EXPECT_EQ(Calls("SetText").back().args.size(), 5u);
    StartAll();
    UiMovie::ClearJournal();
    window->ProcessToggleReservation();
    tabs = Calls("InitTab");
    ASSERT_EQ(tabs.size(), 1u);
    // Two arguments for each of the three tabs. The even ones are the tab numbers, expected as 0,
    // 1 and 2.
    ASSERT_EQ(tabs[0].args.size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs[0].Arg(static_cast<std::size_t>(2 * i)).GetNumber(), i);
}

TEST_F(MiniGameWindow, EscapeIsTakenWhileOpenAndClosesOnlyWithoutAnAnimation) {
    EXPECT_FALSE(window->OnEscKey()) << "a closed window does not take the key";
    StartAll();
    ASSERT_TRUE(panel->Toggle(RouletteEventDialog_cl::kWindowIndex, nullptr));
    Fire("onClickStartRPSGame");
    ASSERT_TRUE(window->IsAnimating());
    // True means that the key was taken, not that something closed: while the game animates the
    // window stays open, yet the key must not fall through to whatever else listens for it.
    EXPECT_TRUE(panel->HandleEscape());
    EXPECT_TRUE(window->IsOpen()) << "the game animates";
    Fire("onClickRouletteStart");  // waiting: nothing, the animation stays
    EXPECT_TRUE(window->IsAnimating());
    // The movie reports the end of the animation, and only after that does the same key close the
    // window.
    Fire("onEndRouletteAni");
    EXPECT_TRUE(panel->HandleEscape());
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(MiniGameWindow, ASecondPlayClickBeforeTheAnswerSendsNothing) {
    StartAll();
    ASSERT_TRUE(panel->Toggle(RouletteEventDialog_cl::kWindowIndex, nullptr));
    Fire("onClickRouletteStart");
    Fire("onClickRouletteStart");
    Fire("onClickStartRPSGame");
    Fire("onClickRollDice");
    // The first click sets the window waiting, and the flag is shared by the three games: neither
    // a second spin nor the other two games get a request out. The whole list is compared, so
    // nothing else may be sent either.
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{42, 41}}));
    // The answer frees the buttons.
    Deliver(RouletteUse(0, 71, 1));
    Fire("onClickRollDice");
    EXPECT_EQ(SentCount(57), 1u);
}

// ---- roulette window -------------------------------------------------------------------

TEST_F(MiniGameWindow, TheSpinIsSentByTheLimitAndTheHeldCost) {
    struct Case {
        std::uint8_t limitKind;
        std::uint32_t used;
        std::uint8_t costKind;
        bool heldEqualsCost;  // else one short
        bool sent;
    };
    std::vector<Case> cases;
    // Six cases for each of the five cost kinds, 30 in all. With a limit of 5, limit kinds 1 and 2
    // let the spin through at 4 uses and stop it at 5, while kind 0 ignores even 99. The cost is
    // met with exactly 1000 and missed with 999.
    for (std::uint8_t kind = 1; kind <= 5; ++kind) {
        cases.push_back({0, 99, kind, true, true});  // limit kind 0 never blocks
        cases.push_back({0, 99, kind, false, false});
        cases.push_back({1, 4, kind, true, true});
        cases.push_back({1, 5, kind, true, false});
        cases.push_back({2, 5, kind, true, false});
        cases.push_back({2, 4, kind, false, false});
    }
    constexpr std::uint32_t kCost = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "limit kind " << int(c.limitKind) << " used " << c.used << " cost kind "
                                          << int(c.costKind) << (c.heldEqualsCost ? " held = cost" : " held = cost - 1"));
        events().Reset();
        // Closed and opened again for each case, so the window starts over with the new roulette.
        window->Close();
        Sent().clear();
        const std::int64_t held = c.heldEqualsCost ? kCost : kCost - 1;
        // Only the currency under test is held and the others are 0, so paying from the wrong one
        // would be refused.
        HoldTickets(static_cast<std::uint16_t>(c.costKind == 1 ? held : 0));
        inventory->SetMoney(c.costKind == 2 ? held : 0);
        inventory->SetEther(c.costKind == 3 ? held : 0);
        inventory->SetSoulPoint(c.costKind == 4 ? held : 0);
        inventory->SetCash(c.costKind == 5 ? static_cast<std::int32_t>(held) : 0);
        Roulette roulette;
        roulette.limited = c.limitKind;
        roulette.useLimit = 5;
        roulette.ticketKind = c.costKind;
        roulette.ticketCount = kCost;
        Deliver(RouletteInfo(roulette));
        Deliver(RouletteMine(c.used));
        window->Open(nullptr);
        Fire("onClickRouletteStart");
        EXPECT_EQ(SentCount(41), c.sent ? 1u : 0u);
        // The window waits only if a request went out; a spin that is refused locally must leave
        // the buttons working.
        EXPECT_EQ(window->IsWaiting(), c.sent);
    }
}

TEST_F(MiniGameWindow, ThePrizeArraySkipsUnknownItemsAndStaysContiguous) {
    StartAll();
    window->Open(nullptr);
    const auto arrays = Calls("SetRouletteItemArray");
    ASSERT_FALSE(arrays.empty());
    const Scaleform::GFx::Value& prizes = arrays.back().Arg(0);
    // Of the two entries only 71 is left, and it takes index 0. The array is filled without a gap,
    // so an entry's place in the message is not its place in the array; nId links the two.
    ASSERT_EQ(prizes.GetArraySize(), 1u) << "entry 70 holds an item the tables do not know";
    Scaleform::GFx::Value first;
    ASSERT_TRUE(prizes.GetElement(0, &first));
    Scaleform::GFx::Value id;
    ASSERT_TRUE(first.GetMember("nId", &id));
    EXPECT_EQ(id.GetNumber(), 71.0);
    // The cost line: the ticket, the held amount as decimal text.
    const auto cost = Calls("SetTicketItemInfo");
    ASSERT_FALSE(cost.empty());
    EXPECT_EQ(cost.back().Arg(3).GetStringW(), std::wstring(L"Ticket"));
    // The amount held is passed as text and the cost as a number: nine tickets in the bag, two for
    // a spin.
    EXPECT_EQ(cost.back().Arg(4).GetStringW(), std::wstring(L"9"));
    EXPECT_EQ(cost.back().Arg(5).GetNumber(), 2.0);
}

TEST_F(MiniGameWindow, ARecordDuringTheSpinRedrawsNothingUntilTheAnimationEnds) {
    StartAll();
    window->Open(nullptr);
    Fire("onClickRouletteStart");
    Deliver(RouletteUse(0, 71, 1));
    ASSERT_TRUE(window->IsAnimating());
    UiMovie::ClearJournal();
    // A new title arrives in the middle of the spin. The manager has it, but the window must not
    // redraw the wheel under the running animation; it catches up with one redraw when the movie
    // reports the end.
    Deliver(RouletteInfo(Roulette{}, L"New title"));
    EXPECT_TRUE(Calls("SetRouletteItemArray").empty());
    EXPECT_TRUE(Calls("SetEventInfo").empty());
    Fire("onEndRouletteAni");
    EXPECT_FALSE(window->IsAnimating());
    EXPECT_EQ(Calls("SetRouletteItemArray").size(), 1u);
    ASSERT_EQ(Calls("SetEventInfo").size(), 1u);
    EXPECT_EQ(Calls("SetEventInfo")[0].Arg(0).GetStringW(), std::wstring(L"New title"));
}

TEST_F(MiniGameWindow, AnAnswerForAnUnknownEntryShowsNoRewardAndDoesNotAnimate) {
    StartAll();
    window->Open(nullptr);
    Fire("onClickRouletteStart");
    UiMovie::ClearJournal();
    Deliver(RouletteUse(0, 70, 1));  // an item without table rows
    Deliver(RouletteUse(0, 99, 2));  // no such entry
    EXPECT_TRUE(Calls("SetRewardItem").empty());
    EXPECT_FALSE(window->IsAnimating());
    // The answer still releases the window, or the buttons would stay locked after a prize that
    // can't be shown.
    EXPECT_FALSE(window->IsWaiting());
}

TEST_F(MiniGameWindow, TheCostIconOfACurrencyShowsItsTextTooltipAndADragShowsNothing) {
    TB_TOOLTIP_STRING gold{};
    gold.key = 21005;
    gold.title = L"Gold";
    gold.body = L"Money you carry";
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({gold});
    Roulette money;
    // Paid with money, so the cost icon stands for a currency that has no item to describe; its
    // tooltip comes from text row 21005 instead.
    money.ticketKind = 2;
    Deliver(RouletteInfo(money));
    Deliver(RouletteMine(0));
    LoadTooltip();
    window->Open(nullptr);
    UiMovie::ClearJournal();
    // An argument of -1 means the cost icon; from 0 up it is the id of a prize entry, such as 71
    // further down.
    Fire("onOverRouletteItem", {-1.0});
    EXPECT_EQ(window->GetState() & (eDialogState_SlotHover | eDialogState_ToolTipShown),
              unsigned(eDialogState_SlotHover | eDialogState_ToolTipShown));
    const auto info = UiMovie::Calls(nullptr, "SetInfoToolTip");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].Arg(0).GetStringW(), std::wstring(L"Gold"));
    // Hovering while an item icon is dragged: the shown tooltip goes and no
    // new one is shown.
    TB_ITEM_CLASSIFY classify{};
    classify.key = 3;
    classify.itemKind = 21;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
    // The item rows loaded so far get the new classify row and are loaded again, before an item is
    // put into the bag for dragging.
    for (TB_ITEM& item : items) item.classifyId = 3;
    qmtest::LoadTableRows<TB_ITEM>(items);
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    ScaleformListener_cl::BindMovieValue(panel, "IconManager", UiMovie::AddClip(UiMovie::Root(movie), "IconManager"));
    STItemInfo dragged;
    dragged.itemId = 500;
    dragged.serial = 77;
    dragged.count = 1;
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, dragged));
    Fire("DragIcon", {0.0, 3.0});
    ASSERT_TRUE(panel->IsDragging(false));
    // Counted beforehand, because earlier steps may have removed tooltips too; the hover must add
    // exactly one removal.
    const std::size_t removedBefore = UiMovie::Calls(nullptr, "RemoveTooltip").size();
    Fire("onOverRouletteItem", {71.0});
    EXPECT_EQ(window->GetState() & eDialogState_ToolTipShown, 0u);
    EXPECT_EQ(UiMovie::Calls(nullptr, "RemoveTooltip").size(), removedBefore + 1);
    EXPECT_EQ(window->GetState() & eDialogState_SlotHover, unsigned(eDialogState_SlotHover)) << "from the first hover";
    panel->ClearDragIcon(true);
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
    // Leaving the icon clears the hover.
    Fire("onOutRouletteItem");
    EXPECT_EQ(window->GetState() & (eDialogState_SlotHover | eDialogState_ToolTipShown), 0u);
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({});
}

// ---- rock-scissors-paper window --------------------------------------------------------

TEST_F(MiniGameWindow, TheShownResultRule) {
    struct Case {
        bool draw;
        int hand;
        int result;
        int shown;
        int opponent;
    };
    // The first argument outranks the rest: with a draw, hand 2 and result 1 show result 0 and
    // hand 2 on both sides. Otherwise the result passes through unchanged, even an unknown 7, for
    // which the opponent shows hand 0.
    const Case cases[] = {
        {false, 2, 1, 1, 0}, {false, 2, 2, 2, 1}, {true, 2, 1, 0, 2}, {false, 0, 1, 1, 1},
        {false, 0, 2, 2, 2}, {false, 1, 7, 7, 0}, {true, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hand " << c.hand << " result " << c.result << " draw " << c.draw);
        const auto shown = CRouletteEventManager::ShownSecondEventResult(c.draw, c.hand, c.result);
        EXPECT_EQ(shown.result, c.shown);
        EXPECT_EQ(shown.opponentHand, c.opponent);
    }
}

TEST_F(MiniGameWindow, TheTicketLineDuringADrawNeedsNoTicketAndShowsTheRealCount) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(55144, L"Ticket"), uitest::TextRow(55147, L"Free round")});
    HoldTickets(3);
    Rsp draw;
    draw.draw = 1;
    Deliver(RspLoad(draw));
    window->RefreshRPSTicketInfo();
    auto line = Calls("SetRPSTicketInfo");
    ASSERT_EQ(line.size(), 1u);
    // The cost shown is 0 during a draw, although a round costs two tickets, while the count is
    // still the three held. The label changes with it, from text 55144 to 55147.
    EXPECT_EQ(line[0].Arg(2).GetNumber(), 0.0);
    EXPECT_EQ(line[0].Arg(3).GetNumber(), 3.0);
    EXPECT_EQ(line[0].Arg(5).GetStringW(), std::wstring(L"Free round"));
    Deliver(RspLoad(Rsp{}));
    window->RefreshRPSTicketInfo();
    line = Calls("SetRPSTicketInfo");
    ASSERT_EQ(line.size(), 2u);
    // With the draw over, the same bag shows the normal cost from the event row again.
    EXPECT_EQ(line[1].Arg(2).GetNumber(), 2.0);
    EXPECT_EQ(line[1].Arg(5).GetStringW(), std::wstring(L"Ticket"));
}

TEST_F(MiniGameWindow, AtTheGameLimitTheStartSendsNothingAndNoGamesAreLeft) {
    HoldTickets(9);
    Rsp used;
    used.played = 5;
    Deliver(RspLoad(used));
    window->Open(nullptr);
    Fire("onClickStartRPSGame");
    EXPECT_EQ(SentCount(53), 0u);
    // Nothing was sent, so nothing will answer: a window left waiting here would stay locked.
    EXPECT_FALSE(window->IsWaiting());
    const auto left = Calls("SetRPSRemainCount");
    ASSERT_FALSE(left.empty());
    // All five plays are used, 5 - 5 = 0.
    EXPECT_EQ(left.back().Arg(0).GetNumber(), 0.0);
    EXPECT_EQ(left.back().Arg(1).GetNumber(), 5.0);
    // A choice is sent as it stands, the hand kept by the manager.
    Fire("onSelectRPS", {2.0});
    EXPECT_EQ(SentCount(54), 1u);
    // The manager keeps the hand because the later reward answer does not repeat it, and the
    // opponent's hand is worked out from it.
    EXPECT_EQ(events().GetMyHand(), 2);
}

TEST_F(MiniGameWindow, TheRewardCountsAreAlwaysTwelve) {
    TB_RSP_EVENT rsp{};
    rsp.key = 1;
    // Only the first and the last count are set. The ten zeros between them must be passed as
    // well, or the 99 would not arrive at index 11.
    rsp.rewardCounts[0] = 11;
    rsp.rewardCounts[11] = 99;
    qmtest::LoadTableRows<TB_RSP_EVENT>({rsp});
    window->RefreshRPSRewardCount();
    const auto counts = Calls("SetRPSRewardCount");
    ASSERT_EQ(counts.size(), 1u);
    ASSERT_EQ(counts[0].args.size(), 12u);
    EXPECT_EQ(counts[0].Arg(0).GetNumber(), 11.0);
    EXPECT_EQ(counts[0].Arg(11).GetNumber(), 99.0);
}

// ---- dice window -----------------------------------------------------------------------

TEST_F(MiniGameWindow, TileIndicesAndDateTexts) {
    // Position 0 and position 1 both give tile 0; from there on the tile is the position less one,
    // up to 25 for tile 24.
    for (const auto& [position, tile] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {25, 24}})
        EXPECT_EQ(RouletteEventDialog_cl::TileIndex(position), tile) << "position " << position;
    // Dates are shown in local time, so the zone is pinned; elsewhere a late hour such as 23:59:59
    // could fall on another day.
    ZoneForTest utc("UTC");
    struct Case {
        const wchar_t* text;
        const wchar_t* shown;
    };
    // Month 13, hour 24, a year before 2000 and text without a date all fall back to 2000/01/01.
    // The year 2040 must come through intact, which a signed 32-bit time, ending in 2038, could
    // not hold.
    const Case cases[] = {
        {L"2024-13-01 0:0:0", L"2000/01/01"}, {L"2024-1-1 24:0:0", L"2000/01/01"}, {L"1999-5-5 1:1:1", L"2000/01/01"},
        {L"not a date", L"2000/01/01"},        {L"2024-3-9 23:59:59", L"2024/03/09"}, {L"2040-12-31 0:0:0", L"2040/12/31"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouletteEventDialog_cl::LocalDate(RouletteEventDialog_cl::ParseDateText(c.text), false), c.shown)
            << std::string(c.text, c.text + std::wcslen(c.text));
}

TEST_F(MiniGameWindow, EpisodesOpenAtTheirDateByTheServerClock) {
    ZoneForTest utc("UTC");
    TB_DICE_EPISODE now{};
    now.key = 1;
    // The first episode opens in the very second of the clock and the second one a second later,
    // so only the first is enabled. In UTC the written date and kNow are the same moment.
    now.openDate = L"2023-11-14 22:13:20";  // kNow in UTC
    now.speechId = 801;
    now.title = L"Opens now";
    TB_DICE_EPISODE later = now;
    later.key = 2;
    later.openDate = L"2023-11-14 22:13:21";
    qmtest::LoadTableRows<TB_DICE_EPISODE>({now, later});
    struct Case {
        const char* name;
        bool clock;
        std::vector<bool> enabled;
    };
    // Without a server time neither opens, also not the one whose date has passed by the machine's
    // own clock.
    const Case cases[] = {{"server time known", true, {true, false}}, {"no server time", false, {false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGameServerTimeManager::GetInstance().Reset();
        if (c.clock) SetClock(kNow);
        UiMovie::ClearJournal();
        window->RefreshDiceBoard();
        const auto lists = Calls("SetDiceGameEpisodeList");
        ASSERT_EQ(lists.size(), 1u);
        std::vector<bool> enabled;
        for (std::uint32_t i = 0; i < lists[0].Arg(0).GetArraySize(); ++i) {
            Scaleform::GFx::Value row, flag;
            ASSERT_TRUE(lists[0].Arg(0).GetElement(i, &row));
            ASSERT_TRUE(row.GetMember("bEnabled", &flag));
            // The list holds the closed episode too, with its flag off, so the flags are gathered
            // in row order and not just counted.
            enabled.push_back(flag.GetBool());
        }
        EXPECT_EQ(enabled, c.enabled);
    }
    qmtest::LoadTableRows<TB_DICE_EPISODE>({});
}

TEST_F(MiniGameWindow, ARepeatRewardIsCompleteOnceTheCountIsReachedAndTheBoardHas25Tiles) {
    TB_DICE_REWARD needsThree{};
    needsThree.key = 70;
    needsThree.listKind = 1;
    // Complete means reached, not passed: 2 repeats of the 3 needed are not enough, and 3 are.
    needsThree.neededCount = 3;
    needsThree.itemId = 501;
    needsThree.quantity = 1;
    qmtest::LoadTableRows<TB_DICE_REWARD>({needsThree});
    for (const auto& [repeats, complete] : std::vector<std::pair<std::uint32_t, bool>>{{2, false}, {3, true}}) {
        SCOPED_TRACE(repeats);
        // Written by hand because the Dice struct has no repeat count. The order is that of
        // PutDice, with the cell as 3, which puts the player on tile 2.
        XPacket m(42, 56);
        m.Write<std::uint32_t>(4);
        m.Write<std::uint8_t>(0);
        m.Write<std::uint64_t>(kNow - 100);
        m.Write<std::uint64_t>(kNow + 100);
        m.Write<std::uint8_t>(3);
        m.Write<std::uint32_t>(repeats);
        m.Write<std::uint32_t>(0);
        Deliver(m);
        UiMovie::ClearJournal();
        window->RefreshDiceBoard();
        const auto lists = Calls("SetDiceGameRepeatRewardList");
        ASSERT_EQ(lists.size(), 1u);
        ASSERT_EQ(lists[0].Arg(0).GetArraySize(), 1u);
        Scaleform::GFx::Value row, flag;
        ASSERT_TRUE(lists[0].Arg(0).GetElement(0, &row));
        ASSERT_TRUE(row.GetMember("bComplete", &flag));
        EXPECT_EQ(flag.GetBool(), complete);
        const auto tiles = Calls("SetDiceGameBlockList");
        ASSERT_EQ(tiles.size(), 1u);
        EXPECT_EQ(tiles[0].Arg(0).GetArraySize(), 25u) << "also tiles without items";
        ASSERT_EQ(Calls("SetDiceGameMyPosition").size(), 1u);
        EXPECT_EQ(Calls("SetDiceGameMyPosition")[0].Arg(0).GetNumber(), 2.0);
    }
}

TEST_F(MiniGameWindow, ARollShowsItsRewardsAfterTheRollInKindOrder) {
    TB_DICE_REWARD complete{};
    complete.key = 61;
    complete.listKind = 2;
    complete.itemId = 500;
    complete.quantity = 1;
    TB_DICE_REWARD repeat{};
    repeat.key = 60;
    repeat.listKind = 1;
    repeat.itemId = 501;
    repeat.quantity = 7;
    // Both kinds are loaded here, so one roll can bring the tile's item, the repeat and the
    // completion reward together.
    qmtest::LoadTableRows<TB_DICE_REWARD>({repeat, complete});
    Deliver(DiceRecord(56, Dice{}));
    window->Open(nullptr);
    UiMovie::ClearJournal();
    Dice last;
    last.cell = 25;
    Deliver(DiceTry(0, 6, last, 500, 3, 60, 61));
    std::vector<std::string> order;
    // All calls on the movie are walked in the order made, since Calls() looks at one function at
    // a time and could not show that the roll comes before the rewards.
    for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, panel->GetMovieInstance())) {
        if (e.function == "DiceGameRollDice")
            order.push_back("roll " + std::to_string(static_cast<int>(e.Arg(1).GetNumber())));
        if (e.function == "SetDiceGameRewardItemInfo")
            order.push_back("reward " + std::to_string(static_cast<int>(e.Arg(0).GetNumber())));
    }
    // Cell 25 is tile 24, the last one. The rewards follow the roll, in the order tile, repeat,
    // completion.
    EXPECT_EQ(order, (std::vector<std::string>{"roll 24", "reward 0", "reward 1", "reward 2"}));
}

TEST_F(MiniGameWindow, AnEpisodeInAMazeWritesAChatLineAndTheRestartNeedsTheLastTile) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49114, L"Not inside a maze")});
    auto* talk = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(RouletteEventDialog_cl::kTalkWindow));
    ASSERT_NE(talk, nullptr);
    auto* chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting);
    ASSERT_NE(chat, nullptr);
    chat->ClearLines();
    // The flag is global, so it is raised only around the click and lowered before the first check
    // that could fail.
    g_bInMaze = 1;
    Fire("onClickDiceGameEpisode", {801.0});
    g_bInMaze = 0;
    // The episode must not open its talk window inside a maze; the chat line is the only answer to
    // the click.
    EXPECT_FALSE(talk->IsOpen());
    ASSERT_EQ(chat->GetLines().size(), 1u) << "one system line";
    EXPECT_EQ(chat->GetLines().back().text, L"Not inside a maze");
    // The restart: only from the last tile.
    Dice nearly;
    // Cell 24 is one short of the last, so the click sends nothing; the same click on cell 25
    // sends the restart once.
    nearly.cell = 24;
    Deliver(DiceRecord(56, nearly));
    Fire("onClickDiceGameRestart");
    EXPECT_EQ(SentCount(58), 0u);
    Dice last;
    last.cell = 25;
    Deliver(DiceRecord(56, last));
    Fire("onClickDiceGameRestart");
    EXPECT_EQ(SentCount(58), 1u);
}

}  // namespace minigametest

}  // namespace mini_game_messages_test
