// The revival window, headless: the local player's death through the play
// scene's handler opens it; its countdown, kinds and buttons are read from
// the movie journal ("onLoadRevival" binds the clip "RevivalThis", the
// buttons are "onRevivalBtnClick"), the chat lines, and the requests as
// wire bytes received by an in-process loopback server.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "LoopbackServer.h"
#include "Manager/CBattleOperationManager.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "PlayMessagesFixture.h"
#include "Support/ChatWindow.h"
#include "Scene/WorldResourceHandler.h"
#include "GamePlugin/CDebugLog.h"
#include "Support/DistinctRows.h"
#include "Support/ParserSocket.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_CASHBILLING_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Hud/RevivalDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace revival_window_test {

namespace revivalwindowtest {
namespace {

using playmsgtest::kMe;
using Bytes = std::vector<std::uint8_t>;
constexpr std::uint32_t kKiller = 501, kFriend = 502;
// Each id stands for one maze variant whose row SetUp fills: a plain one, an in-place one, revival
// rules 1 and 2, and one with a limit of two revivals.
constexpr std::uint16_t kPlainMaze = 20030, kInPlaceMaze = 20031, kRule1Maze = 20032, kRule2Maze = 20033,
                        kLimitMaze = 20034;
constexpr std::uint32_t kGrade1Item = 650001, kGrade2Item = 650002, kClassify = 77001;
// A fixed server time makes the respawn waits exact: a death stamped kNow - 4 is four seconds old
// however long the test takes.
constexpr std::int64_t kNow = 1700000000;

TB_UI_STRING Text(std::uint32_t id, const wchar_t* text) { return uitest::TextRow(id, text); }

// The members are public because the case table's lambdas reach them through a RevivalWindow
// reference. From a test's derived class, C++ forbids access to protected members through a base
// reference.
class RevivalWindow : public playmsgtest::PlayMessagesTest {
public:
    CMyPlayer& Me() { return me(); }

    void SetUp() override {
        PlayMessagesTest::SetUp();
        // The battle manager is a singleton that outlives a test, so score entries or a death time
        // left in it would change which texts and buttons the window shows.
        CBattleOperationManager::GetInstance().Reset();
        // Each state of the window has a text of its own, so the string in the journal tells which
        // branch ran. The placeholders show the values passed in, such as "Cash {0}" becoming
        // "Cash 500".
        qmtest::LoadTableRows<TB_UI_STRING>(qmtest::WithSystemLineTexts(
            {Text(508, L"Used {0}/{1}"), Text(509, L"Limit reached"), Text(510, L"Revive"), Text(511, L"{0} s"),
             Text(512, L"You died"), Text(513, L"Buff body"), Text(514, L"Item body"), Text(515, L"In place"),
             Text(516, L"{0} offers"), Text(517, L"Grade 2 body"), Text(518, L"Nothing"), Text(519, L"Rule 1"),
             Text(669, L"Killed by {0}"), Text(672, L"Back to {0}"), Text(18307, L"Free {0}"),
             Text(18308, L"Free body"), Text(18309, L"Cash {0}"), Text(18310, L"Cash body"),
             Text(60518, L"Wait {0}"), Text(2, L"Body"), Text(3, L"Title"), Text(10, L"Ok")}));
        std::vector<TB_MAZE_INFO> mazes;
        for (std::uint16_t id : {kPlainMaze, kInPlaceMaze, kRule1Maze, kRule2Maze, kLimitMaze}) {
            TB_MAZE_INFO row{};
            row.key = id;
            // Kind 5 makes a maze revive in place, which changes both the opening text and the
            // request sent when time runs out.
            row.mazeKind = id == kInPlaceMaze ? 5 : 1;
            row.extraNumber = id == kRule1Maze ? 1 : id == kRule2Maze ? 2 : 0;  // revival rule
            row.revivalLimit = id == kLimitMaze ? 2 : 0;                          // revival limit
            mazes.push_back(row);
        }
        qmtest::LoadTableRows<TB_MAZE_INFO>(mazes);
        TB_ITEM_CLASSIFY classify{};
        classify.key = kClassify;
        classify.subKind = 11;   // item class
        classify.useType = 2;   // use kind
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        // A revival item's use value is its revival grade (1 or 2); the cash
        // revival item's use kind is 13 and its use value the billing row.
        std::vector<TB_ITEM> items = {qmtest::DistinctRow<TB_ITEM>(kGrade1Item), qmtest::DistinctRow<TB_ITEM>(kGrade2Item),
                                      qmtest::DistinctRow<TB_ITEM>(RevivalDialog_cl::kCashRevivalItem)};
        // The script ids lead to the icon names below, and the window adds the extension: item 1
        // shows "feather.png" and item 2 "ash.png".
        items[0].classifyId = kClassify, items[0].useValue = 1, items[0].scriptId = 1;
        items[1].classifyId = kClassify, items[1].useValue = 2, items[1].scriptId = 2;
        // The use value 44 is the key of the billing row loaded further down. The price is found
        // through this item, so without its row there is no cash revival.
        items[2].useKind = 13, items[2].useValue = 44, items[2].scriptId = 3;
        qmtest::LoadTableRows<TB_ITEM>(items);
        std::vector<TB_ITEM_SCRIPT> scripts(3);
        scripts[0].key = 1, scripts[0].iconName = L"feather";
        scripts[1].key = 2, scripts[1].iconName = L"ash";
        scripts[2].key = 3, scripts[2].iconName = L"coin";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        TB_BUFF buffRow{};
        // The buff's icon takes two lookups: buff 3101 names script 61, and that row's "angel" is
        // shown as "angel.png".
        buffRow.key = 3101;
        buffRow.scriptId = 61;  // buff script
        qmtest::LoadTableRows<TB_BUFF>({buffRow});
        TB_BUFF_SCRIPT buffScript{};
        buffScript.key = 61;
        buffScript.iconName = L"angel";
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({buffScript});
        // The first purchase option's price is the cash revival's price; the
        // other columns hold values of their own.
        TB_CASHBILLING_INFO billing = qmtest::DistinctRow<TB_CASHBILLING_INFO>(44);
        billing.optionPrices[0] = 500;
        qmtest::LoadTableRows<TB_CASHBILLING_INFO>({billing});
        TB_UI_POPUP popup{};
        // The leave confirmation is opened from this row when a battle operation is running.
        popup.key = RevivalDialog_cl::kConfirmLeaveBox;
        popup.titleTextId = 3;
        popup.bodyTextId = 2;
        popup.buttonTextId[0] = 10;
        popup.buttonTextId[1] = 10;
        popup.buttonCount = 2;
        qmtest::LoadTableRows<TB_UI_POPUP>({popup});
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        // The time is written straight into the clock and marked valid, so no time message from
        // the server is needed.
        clock.m_bValid = true;
        clock.m_i64ServerTime = kNow;
        world.SetWorldType(0);
        // The global points at a member of this fixture, so TearDown must set it back to null
        // before the fixture is destroyed.
        g_pWorldResourceHandler = &world;

        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Both records are cleared together because Frames waits for as many frames as Sent has
        // entries. Clearing only one would make the two disagree.
        server.ClearFrames();
        Sent().clear();
        // The killer must exist as a player for the death line to give the name, as in "Killed by
        // Kaiden".
        killer = AddPlayer(kKiller, L"Kaiden", hkvVec3(150.0f, -330.0f, 8.0f));
        ASSERT_NE(killer, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        // This callback binds the clip that the window's calls go to. The IsLoaded check below
        // confirms that the binding took place.
        Fire(movie, "onLoadRevival", {UiMovie::AddClip(root, "RevivalThis")});
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        revival = panel->GetDialogAs<RevivalDialog_cl>(RevivalDialog_cl::kWindowIndex);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        ASSERT_NE(revival, nullptr);
        ASSERT_NE(inventory, nullptr);
        ASSERT_TRUE(revival->IsLoaded());
        // Revival items are looked for in bags 2 and 13, so both need open slots before PutItem
        // can add to them.
        inventory->SetOpenSlots(2, 2, 16);
        inventory->SetOpenSlots(13, 2, 16);
        box = UIManager::GetInstance().GetMessageBox();
        // Loading the clips writes to the journal and may add chat lines, so both are emptied and
        // each test sees only what it causes.
        UiMovie::ClearJournal();
        chat()->ClearLines();
    }
    void TearDown() override {
        // The window is closed first, while the inventory, the battle manager and the tables it
        // may use still hold their values.
        if (revival->IsOpen()) revival->Close();
        box->RemoveIfOpen(RevivalDialog_cl::kConfirmLeaveBox);
        box->ResetState();
        inventory->ClearBag(2);
        inventory->ClearBag(13);
        inventory->SetCash(0);
        CBattleOperationManager::GetInstance().Reset();
        CGameServerTimeManager::GetInstance().Reset();
        g_pWorldResourceHandler = nullptr;
        // The maze flags are globals, so a test that entered a maze has to be undone here or the
        // next one would start inside it.
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_CASHBILLING_INFO>({});
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
        PlayMessagesTest::TearDown();
    }
    // Returned by reference so that tests can clear the list as well as read it. Each entry is a
    // request's main and sub number.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Waits until the server has received every request recorded as sent, then splits each frame
    // into main number, sub number and payload. The first two bytes of a body are those numbers,
    // so the payload starts at offset 2.
    std::vector<std::tuple<int, int, Bytes>> Frames() {
        EXPECT_TRUE(server.WaitForFrames(Sent().size(), 3000));
        std::vector<std::tuple<int, int, Bytes>> out;
        for (const auto& frame : server.GetFrames())
            out.emplace_back(frame.Main(), frame.Sub(), Bytes(frame.body.begin() + 2, frame.body.end()));
        return out;
    }
    // The revival clip's calls of the functions, as "Function(args)".
    static std::vector<std::string> Calls(std::initializer_list<const char*> functions) {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            for (const char* f : functions) {
                // The dot and the bracket make the match exact, so "SetRevivalTime" doesn't also
                // match a longer name. A line such as "Invoke
                // GameContainer/RevivalThis.onToggleUI()" is cut after the dot and gives
                // "onToggleUI()".
                const std::size_t at = line.find(std::string(".") + f + "(");
                if (at != std::string::npos) out.push_back(line.substr(at + 1));
            }
        return out;
    }
    // Only the latest call counts, since the window may show its item more than once in a test.
    std::string LastItemInfo() {
        const std::vector<std::string> all = Calls({"SetReviveItem"});
        return all.empty() ? std::string() : all.back();
    }
    // Goes through the message handler instead of calling Open, so the chat line and the closing
    // of other windows are exercised too.
    void Die() {
        XPacket death(3, 65);
        death.Write<std::uint32_t>(kMe);
        death.Write<std::uint32_t>(kKiller);
        death.Write<std::uint32_t>(0);
        Deliver(death);
    }
    // Call this before opening the window: the maze flags, the world type and the maze id together
    // decide which row's rule and limit apply.
    void EnterMaze(std::uint16_t mazeId, int zoneKind = 1) {
        g_bInMaze = 1;
        g_nCurrentMazeKind = zoneKind;
        world.SetWorldType(1);
        world.SetCurrentWorldId(mazeId);
    }
    // Serials follow from the slot, so two items in different slots of one bag stay distinct. The
    // assertion returns only from this helper; the calling test goes on and is reported as failed.
    void PutItem(int bag, int slot, std::uint32_t itemId, int count) {
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(itemId);
        item.serial = 9000 + slot;
        item.count = static_cast<std::uint16_t>(count);
        ASSERT_TRUE(inventory->AddItem(bag, slot, item, false));
    }
    // Button 1 asks for the revival and button 2 leaves. The movie passes its numbers as doubles,
    // hence the cast.
    void Press(int button) { Fire(movie, "onRevivalBtnClick", {static_cast<double>(button)}); }

    qmloop::LoopbackServer server;
    WorldResourceHandler world;
    VScaleformMovieInstance* movie = nullptr;
    Scaleform::GFx::Value root;
    InGamePanel_cl* panel = nullptr;
    RevivalDialog_cl* revival = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    CPlayer* killer = nullptr;
};

TEST_F(RevivalWindow, DeathOpensItAndTheCountdownRunsOutToLeaveTheMaze) {
    Die();
    ASSERT_TRUE(revival->IsOpen());
    EXPECT_TRUE(revival->IsBoxActive());
    // The countdown starts at 100 and outside an in-place maze the third argument is the time
    // text, "{0} s" filled with 100.
    EXPECT_EQ(Calls({"OpenRevivalBox"}),
              std::vector<std::string>{"OpenRevivalBox(100, L\"You died\", L\"100 s\")"});
    bool toggled = false;
    for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
        toggled = toggled || line == "Invoke GameContainer/RevivalThis.onToggleUI()";
    EXPECT_TRUE(toggled) << "the panel toggled the revival window open";
    bool killerLine = false;
    for (const auto& line : Lines()) killerLine = killerLine || line.text == L"Killed by Kaiden";
    EXPECT_TRUE(killerLine);
    EXPECT_TRUE(UIManager::GetInstance().IsMouseCursorShown());

    // Half-second frames: one "SetRevivalTime" per whole second.
    UiMovie::ClearJournal();
    // Four half-second frames take 100 down to 98. The movie is told only when a whole second has
    // passed, so there are two calls and not four.
    for (int i = 0; i < 4; ++i) revival->Update(0.5f);
    EXPECT_EQ(Calls({"SetRevivalTime"}), (std::vector<std::string>{"SetRevivalTime(99, L\"99 s\")",
                                                                     "SetRevivalTime(98, L\"98 s\")"}));

    // At 0 outside an in-place maze: the chat shows 672 and (17, 35) 0, 0, 0, 1
    // reaches the wire; the window closes.
    chat()->ClearLines();
    // 98 seconds remain, so 98.5 takes the countdown past zero in one frame. It must end the wait
    // even though it never equals 0 exactly.
    revival->Update(98.5f);
    EXPECT_FALSE(revival->IsOpen());
    bool leaveLine = false;
    // Only the start of the line is compared, because the destination filled into "{0}" isn't set
    // by this test.
    for (const auto& line : Lines()) leaveLine = leaveLine || line.text.rfind(L"Back to", 0) == 0;
    EXPECT_TRUE(leaveLine);
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(std::get<0>(frames[0]), 17);
    EXPECT_EQ(std::get<1>(frames[0]), 35);
    Bytes exit(24, 0);  // the exit record's values, all 0
    exit.push_back(1);
    EXPECT_EQ(std::get<2>(frames[0]), exit);
}

// A root without the cash revival item has no cash revival: in a maze
// without a revival item the window opens as ever, and the item's absence
// is no missing row.
// The windows that close with the revival window go through the panel's
// toggle: closed, and off the panel's open stack, with their flags kept.
TEST_F(RevivalWindow, DeathClosesTheOpenWindowsThroughThePanel) {
    // Bit 0x4 of the attribute marks the windows that close with this one. Without it the rest of
    // the test would prove nothing, so it is asserted first.
    ASSERT_NE(inventory->GetAttribute() & 0x4u, 0u) << "the inventory closes with the revival window";
    const unsigned attribute = inventory->GetAttribute();
    Fire(movie, "onLoadInven", {UiMovie::AddClip(root, "onLoadInven")});
    // Opening through the panel puts the inventory on the open stack, which the stack check after
    // the death relies on.
    if (!inventory->IsOpen()) panel->Toggle(0, nullptr);
    ASSERT_TRUE(inventory->IsOpen());
    const auto stacked = [&] {
        const auto& stack = panel->GetOpenStack();
        return std::find(stack.begin(), stack.end(), inventory) != stack.end();
    };
    ASSERT_TRUE(stacked());
    // The death must close the inventory through the same toggle. Closing it directly would leave
    // its entry on the stack, and the flags are compared because the closing must not alter them.
    Die();
    ASSERT_TRUE(revival->IsOpen());
    EXPECT_FALSE(inventory->IsOpen());
    EXPECT_FALSE(stacked()) << "a window closed behind the panel's back stays on its stack";
    EXPECT_EQ(inventory->GetAttribute(), attribute);
}

TEST_F(RevivalWindow, WithoutTheCashRevivalItemItOpensAndNamesNoMissingRow) {
    qmtest::LoadTableRows<TB_ITEM>({});
    // The log history is cleared after the table is emptied, so the loop at the end reads only
    // lines written by opening the window.
    CDebugLog::ClearAll();
    EnterMaze(kPlainMaze);
    // 500 would be enough to pay the price, so it is the missing item row alone that leaves the
    // window without a revival to offer.
    inventory->SetCash(500);
    revival->Open(nullptr);
    EXPECT_EQ(revival->revivalKind, RevivalDialog_cl::kKindNone);
    EXPECT_EQ(LastItemInfo(), "SetReviveItem(L\"\", 0, L\"Revive\", L\"Nothing\", false)");
    for (const std::string& line : CDebugLog::GetHistory())
        EXPECT_EQ(line.find("MissingRow>> tb_Item"), std::string::npos) << line;
}

// The cash revival's price is the billing row's first option price: a row
// whose first price is 0 offers no cash revival, whatever its item id,
// amount and list price columns hold.
TEST_F(RevivalWindow, ABillingRowWithoutAFirstPriceOffersNoCashRevival) {
    TB_CASHBILLING_INFO billing = qmtest::DistinctRow<TB_CASHBILLING_INFO>(44);
    // The other columns keep non-zero values, so reading the price from the wrong column would
    // offer a cash revival and fail the test.
    billing.optionPrices[0] = 0;
    qmtest::LoadTableRows<TB_CASHBILLING_INFO>({billing});
    EnterMaze(kPlainMaze);
    inventory->SetCash(500);
    revival->Open(nullptr);
    EXPECT_EQ(revival->revivalKind, RevivalDialog_cl::kKindNone);
    EXPECT_EQ(LastItemInfo(), "SetReviveItem(L\"\", 0, L\"Revive\", L\"Nothing\", false)");
}

TEST_F(RevivalWindow, InAnInPlaceMazeTheTimeOutAsksForTheInPlaceRevival) {
    EnterMaze(kInPlaceMaze);
    revival->Open(nullptr);
    EXPECT_EQ(revival->reviveInPlace, 1);
    // In an in-place maze the third argument is the "In place" text where other openings show the
    // seconds.
    EXPECT_EQ(Calls({"OpenRevivalBox"}), std::vector<std::string>{"OpenRevivalBox(100, L\"You died\", L\"In place\")"});
    // 100.5 seconds exceed the full countdown of 100, so one frame is enough to send the request.
    revival->Update(100.5f);
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(std::get<0>(frames[0]), 3);
    EXPECT_EQ(std::get<1>(frames[0]), 66);
    const Bytes& body = std::get<2>(frames[0]);
    ASSERT_EQ(body.size(), 5u);
    // The type follows a four-byte value, so it is the fifth and last byte of the payload.
    EXPECT_EQ(body[4], 2) << "revival type 2, in place";
}

TEST_F(RevivalWindow, LeaveButtonLeavesAtOnceOutsideAnOperationAndAsksDuringOne) {
    revival->Open(nullptr);
    // No score entries exist, so no operation counts as running and the button sends the leave
    // request without asking.
    Press(2);
    EXPECT_FALSE(revival->IsOpen());
    auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(std::get<1>(frames[0]), 35);

    server.ClearFrames();
    Sent().clear();
    // Any score entry makes the battle manager report a running operation. The counters were
    // cleared just before, so the request from the first half can't be mistaken for a new one.
    CBattleOperationManager::GetInstance().m_ScoreEntries.resize(2);
    revival->Open(nullptr);
    Press(2);
    EXPECT_TRUE(revival->IsOpen());
    EXPECT_TRUE(box->IsMessageBoxOpen(RevivalDialog_cl::kConfirmLeaveBox));
    // Until the box is answered the window stays open and nothing reaches the server. Confirming
    // then sends the same (17, 35) as the direct way.
    EXPECT_TRUE(Sent().empty());
    box->AnswerCurrent(true);
    EXPECT_FALSE(revival->IsOpen());
    frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(std::get<0>(frames[0]), 17);
    EXPECT_EQ(std::get<1>(frames[0]), 35);
}

TEST_F(RevivalWindow, PartyOfferSetsThreeHundredSecondsAndStaysUntilClosed) {
    revival->Open(nullptr);
    // This item would normally be chosen at the next refresh. It is added so that the test can
    // show the party's offer takes precedence.
    PutItem(2, 0, kGrade1Item, 2);
    XPacket offer(3, 72);
    offer.Write<std::uint32_t>(kFriend);
    offer.Write<std::uint32_t>(kGrade2Item);
    Deliver(offer);
    EXPECT_EQ(revival->revivalKind, RevivalDialog_cl::kKindParty);
    // The offer replaces the running 100 seconds with 300. The movie's maximum has to change as
    // well, or its display would still be scaled to the old length.
    EXPECT_FLOAT_EQ(revival->countdown, 300.0f);
    bool maxTime = false;
    for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::SetMember}))
        maxTime = maxTime || (line.find("maxTime") != std::string::npos && line.find("300") != std::string::npos);
    EXPECT_TRUE(maxTime);
    // No player with the id kFriend was added, so "{0} offers" is filled with an empty name and
    // begins with a space.
    EXPECT_EQ(LastItemInfo(), "SetReviveItem(L\"ash.png\", 0, L\"Revive\", L\" offers\", true)");
    // A grade-1 item is there, yet the refresh keeps the offer.
    revival->Update(1.0f);
    EXPECT_EQ(revival->revivalKind, RevivalDialog_cl::kKindParty);
    Press(1);
    // Frames is called for its wait: the request must have arrived at the server, not merely been
    // recorded as sent.
    EXPECT_FALSE(Frames().empty());
    EXPECT_EQ(Sent().back(), (std::pair<std::uint8_t, std::uint8_t>{3, 73}));
    revival->Close();
    // Closing has to drop the offer and the reviver's id, or the next death would start with an
    // old offer.
    EXPECT_EQ(revival->revivalKind, RevivalDialog_cl::kKindNone);
    EXPECT_EQ(revival->reviverId, 0);
}

TEST_F(RevivalWindow, KindsFollowWhatIsAvailable) {
    // One row of the table: how to set up the world, the kind expected and the exact
    // "SetReviveItem" call. That call's arguments are the icon, the item count, the button text,
    // the body text and whether the button is enabled.
    struct Case {
        const char* name;
        std::function<void(RevivalWindow&)> arrange;
        int kind;
        std::string info;
    };
    // The order of preference shows in what each case combines. Values in the texts follow from
    // the setup: SetRevivalValues(1, 3) means one of three free revivals is used, so "Free 2/3".
    // With cash at 499 against a price of 500 the kind stays the same and only the last argument
    // turns false.
    const std::vector<Case> cases = {
        {"nothing in town", [](RevivalWindow&) {}, RevivalDialog_cl::kKindNone,
         "SetReviveItem(L\"\", 0, L\"Revive\", L\"Nothing\", false)"},
        {"grade-1 item", [](RevivalWindow& t) { t.EnterMaze(kPlainMaze); t.PutItem(2, 3, kGrade1Item, 4); },
         RevivalDialog_cl::kKindItem, "SetReviveItem(L\"feather.png\", 4, L\"Revive\", L\"Item body\", true)"},
        {"only grade 2, in the cash bag",
         [](RevivalWindow& t) { t.EnterMaze(kPlainMaze); t.PutItem(13, 1, kGrade2Item, 1); },
         RevivalDialog_cl::kKindItemGrade2, "SetReviveItem(L\"ash.png\", 1, L\"Revive\", L\"Grade 2 body\", true)"},
        {"a locked grade-1 slot is skipped",
         [](RevivalWindow& t) {
             t.EnterMaze(kPlainMaze);
             t.PutItem(2, 0, kGrade1Item, 1);
             // The lock comes after the item is added. The search then passes over slot 0 and
             // settles for the grade 2 item in slot 5, though grade 1 is otherwise preferred.
             t.inventory->SetSlotLock(2, 0, true);
             t.PutItem(2, 5, kGrade2Item, 2);
         },
         RevivalDialog_cl::kKindItemGrade2, "SetReviveItem(L\"ash.png\", 2, L\"Revive\", L\"Grade 2 body\", true)"},
        {"a revival buff goes before an item",
         [](RevivalWindow& t) {
             t.EnterMaze(kPlainMaze);
             // A usable item is present on purpose, so the result shows that the buff wins over it
             // and not merely that a buff works.
             t.PutItem(2, 0, kGrade1Item, 1);
             CMoverBuff& buff = t.Me().GetBuffSlot(4);
             buff.buffId = 3101;
             buff.effectType = 1;
         },
         RevivalDialog_cl::kKindBuff, "SetReviveItem(L\"angel.png\", 0, L\"Revive\", L\"Buff body\", true)"},
        {"cash covers the price",
         [](RevivalWindow& t) { t.EnterMaze(kPlainMaze); t.inventory->SetCash(500); },
         RevivalDialog_cl::kKindCash, "SetReviveItem(L\"coin.png\", 0, L\"Cash 500\", L\"Cash body\", true)"},
        {"cash below the price",
         [](RevivalWindow& t) { t.EnterMaze(kPlainMaze); t.inventory->SetCash(499); },
         RevivalDialog_cl::kKindCash, "SetReviveItem(L\"coin.png\", 0, L\"Cash 500\", L\"Cash body\", false)"},
        {"free revivals left",
         [](RevivalWindow& t) { t.EnterMaze(kPlainMaze); t.Me().SetRevivalValues(1, 3); },
         RevivalDialog_cl::kKindFree, "SetReviveItem(L\"\", 0, L\"Free 2/3\", L\"Free body\", true)"},
        {"revival rule 1", [](RevivalWindow& t) { t.EnterMaze(kRule1Maze); }, RevivalDialog_cl::kKindRule1,
         "SetReviveItem(L\"\", 0, L\"Revive\", L\"Rule 1\", false)"},
        {"revival rule 2 with the respawn wait",
         [](RevivalWindow& t) {
             t.EnterMaze(kRule2Maze);
             CBattleOperationManager& op = CBattleOperationManager::GetInstance();
             // Four seconds have passed of a wait of 16, so the text reads 16 - 4 = "Wait 12" and
             // the button is disabled.
             op.m_DeathTime = kNow - 4;
             op.m_nRespawnWait = 16;
         },
         RevivalDialog_cl::kKindRespawnWait, "SetReviveItem(L\"\", 0, L\"Revive\", L\"Wait 12\", false)"},
        {"maze limit reached",
         [](RevivalWindow& t) {
             t.EnterMaze(kLimitMaze);
             t.PutItem(2, 0, kGrade1Item, 1);
             // Two revivals used reach the row's limit of 2. The item is still found and shown
             // with its count, but the text changes and the button is disabled.
             t.revival->SetMazeRevivalValue(2);
         },
         RevivalDialog_cl::kKindItem, "SetReviveItem(L\"feather.png\", 1, L\"Revive\", L\"Limit reached\", false)"},
    };
    // The cases share one fixture, so each is undone at the end of its pass: slot lock, bags,
    // cash, free revivals, buff, maze count and world. A new kind of setup needs its own line
    // there, or it leaks into the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        UiMovie::ClearJournal();
        revival->Open(nullptr);
        EXPECT_EQ(revival->revivalKind, c.kind);
        EXPECT_EQ(LastItemInfo(), c.info);
        // The window is closed before the setup is undone, so that it isn't open while its items
        // disappear.
        revival->Close();
        inventory->SetSlotLock(2, 0, false);
        inventory->ClearBag(2);
        inventory->ClearBag(13);
        inventory->SetCash(0);
        me().SetRevivalValues(0, 0);
        me().GetBuffSlot(4) = CMoverBuff{};
        revival->SetMazeRevivalValue(0);
        CBattleOperationManager::GetInstance().Reset();
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        world.SetWorldType(0);
    }
}

TEST_F(RevivalWindow, LimitShowsTheRemainingRevivalsAndAnItemGoneIsSearchedAgain) {
    EnterMaze(kLimitMaze);
    PutItem(2, 0, kGrade1Item, 1);
    // One of the two allowed revivals is used, which gives "Used 1/2" followed by the same two
    // numbers.
    revival->SetMazeRevivalValue(1);
    revival->Open(nullptr);
    EXPECT_EQ(Calls({"SetRemainReviveNum"}), std::vector<std::string>{"SetRemainReviveNum(L\"Used 1/2\", 1, 2)"});

    // The item leaves between the refresh and the press: the search runs
    // again and the window shows kind 8's texts; nothing is sent.
    inventory->ClearBag(2);
    UiMovie::ClearJournal();
    CDebugLog::ClearAll();
    // The kind is passed in directly to stand for a refresh that chose the item just before it
    // went. The window finds no item, logs it once and falls back to the "Nothing" texts.
    revival->ShowKindInfo(RevivalDialog_cl::kKindItem);
    EXPECT_EQ(LogCount("SetRevivalDlgInfo invalid item"), 1);
    EXPECT_EQ(LastItemInfo(), "SetReviveItem(L\"\", 0, L\"Revive\", L\"Nothing\", false)");
    // With no revival to offer, the button must not send a request for an item that is gone.
    Press(1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(RevivalWindow, CountsOnceASecondWhileTheGameWindowIsMinimised) {
    revival->Open(nullptr);
    UiMovie::ClearJournal();
    // These ticks come through the manager's path for a minimised window instead of the window's
    // own Update. Two of one second each give 99 and 98, as in the normal path.
    UIManager::GetInstance().UpdateWhileMinimised(1.0f);
    UIManager::GetInstance().UpdateWhileMinimised(1.0f);
    EXPECT_EQ(Calls({"SetRevivalTime"}), (std::vector<std::string>{"SetRevivalTime(99, L\"99 s\")",
                                                                     "SetRevivalTime(98, L\"98 s\")"}));
}

TEST_F(RevivalWindow, RespawnWaitTextDuringABattleNeverWraps) {
    CBattleOperationManager& op = CBattleOperationManager::GetInstance();
    // A single entry is enough to count as a battle, and that makes Update write the wait text.
    op.m_ScoreEntries.resize(1);
    // The elapsed time would be -50, which an unsigned subtraction would turn into a huge number.
    // It is held at 0, so the full wait of 20 is shown.
    op.m_DeathTime = kNow + 50;  // a death stamped after the server's now
    op.m_nRespawnWait = 20;
    revival->Open(nullptr);
    UiMovie::ClearJournal();
    // A quarter of a second is less than a whole one, so the wait text is refreshed on a frame
    // that doesn't change the countdown.
    revival->Update(0.25f);
    EXPECT_EQ(Calls({"SetRevivalText"}), std::vector<std::string>{"SetRevivalText(L\"Wait 20\")"});
    // Now 90 seconds have passed of a wait of 20, and 20 - 90 would be -70. The text stops at
    // "Wait 0".
    op.m_DeathTime = kNow - 90;
    UiMovie::ClearJournal();
    revival->Update(0.25f);
    EXPECT_EQ(Calls({"SetRevivalText"}), std::vector<std::string>{"SetRevivalText(L\"Wait 0\")"});
    revival->Close();
    // The next death in the same operation brings its own time, so the old one must not remain
    // after the window closes.
    EXPECT_EQ(op.m_DeathTime, 0) << "closing during an operation clears the death time";
}

}  // namespace
}  // namespace revivalwindowtest

}  // namespace revival_window_test
