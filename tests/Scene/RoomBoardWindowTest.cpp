// The room board window as the player and the server see it: the tab shown
// on opening and the request it makes, tab calls before the first opening,
// entering a listed room or the own room, and creating the own room by level
// and gold.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "GameObject/Objects/CBatchObject.h"
#include "LoopbackServer.h"
#include "ScriptedRoomBoard.h"
#include "Scene/PlayScene.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CMyRoomNoticeManager.h"
#include "Network/Records/MyRoomBoardRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "System/CGameServerTimeManager.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "Support/ParserSocket.h"
#include "System/NetworkServicesSetup.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Room/MyRoomNoticeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace room_board_window_test {
namespace {

// The account number given to the socket. Page requests carry it, and a post with this writer id
// is the player's own.
constexpr std::uint32_t kAccount = 70001;
constexpr std::uint32_t kOwner = 70055;

// A sent request reduced to what the tests compare: the two message numbers and the field bytes.
// The defaulted equality lets whole lists of frames be checked at once.
struct Frame {
    int main, sub;
    std::vector<std::uint8_t> fields;
    bool operator==(const Frame&) const = default;
};
// Lets a failed comparison print the frames. The bytes are cast to int because a std::uint8_t
// would be streamed as a character.
std::ostream& operator<<(std::ostream& out, const Frame& f) {
    out << "(" << f.main << ", " << f.sub << ":";
    for (std::uint8_t b : f.fields) out << " " << static_cast<int>(b);
    return out << ")";
}
// Splits the value with the low byte first, as the frames hold it: 70001 is 0x11171 and gives 113,
// 17, 1, 0.
std::vector<std::uint8_t> U32(std::uint32_t a) {
    return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a >> 16),
            static_cast<std::uint8_t>(a >> 24)};
}
// The first list is taken by value and extended, so the caller's own list stays as it was.
std::vector<std::uint8_t> Cat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The tests act through movie callbacks and delivered packets, and read the outcome from three
// places: the calls in the movie journal, the frames a loopback server receives, and the open
// message boxes. The managers, the message box and the tables are shared between tests, so SetUp
// and TearDown both reset them.
class RoomBoardWindow : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        CMyRoomMgr::GetInstance().Reset();
        CMyRoomMgr::GetInstance().SetHasOwnRoom(false);
        CMyRoomNoticeManager::GetInstance().InitData();
        // Texts 1, 2, 10 and 11 serve the message boxes. Of the board's labels just 29066 and
        // 29089 get a row, because the label test needs the others to be missing.
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(1, L"Title"), uitest::TextRow(2, L"{0} minutes"),
                                           uitest::TextRow(10, L"Yes"), uitest::TextRow(11, L"No"),
                                           uitest::TextRow(29066, L"Board"), uitest::TextRow(29089, L"Last")};
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            // Each box has the same body with a placeholder, so the number a box is opened with
            // can be found in the journal.
            row.bodyTextId = 2;
            row.buttonTextId[0] = 10;
            row.buttonTextId[1] = 11;
            // Two buttons let a test give either answer, 0 for the first and 1 for the second.
            row.buttonCount = 2;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        TB_MYROOM_INFO info{};
        info.key = 1;
        // The creation test places its cases around these limits: level 19 against 20, and 4999
        // gold against 5000.
        info.minimumLevel = 20;
        info.creationCost = 5000;
        qmtest::LoadTableRows<TB_MYROOM_INFO>({info});
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        board = panel->GetDialogAs<MyRoomNoticeDialog_cl>(MyRoomNoticeDialog_cl::kWindowIndex);
        ASSERT_NE(board, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        // The board's calls go to the clip handed over here, and BoardCalls looks for that clip's
        // name, so this must come before anything the tests want to see drawn.
        Fire(movie, "onLoadMyroomBoard", {UiMovie::AddClip(UiMovie::Root(movie), "myroomboard")});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        socket().SetAccountNumber(kAccount);
        // Received frames and recorded requests are emptied together, because Frames waits until
        // their numbers match.
        server.ClearFrames();
        socket().m_SentRequests.clear();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // Toggle would open a board that is closed, so it is called only for an open one.
        if (board && board->IsOpen()) panel->Toggle(MyRoomNoticeDialog_cl::kWindowIndex, nullptr);
        RemoveNetworkServices();
        qmtest::ResetParserSocket();
        server.Stop();
        for (int id : kBoxes) box->RemoveIfOpen(id);
        CMyRoomMgr::GetInstance().Reset();
        CMyRoomMgr::GetInstance().SetHasOwnRoom(false);
        CMyRoomNoticeManager::GetInstance().InitData();
        qmtest::LoadTableRows<TB_MYROOM_INFO>({});
        PlayMessagesTest::TearDown();
    }
    static CQMSocket& socket() { return CPacketParser::GetInstance().GetSocket(); }
    // Waits up to three seconds for the server to receive as many frames as the socket has
    // recorded requests, then empties both. Each call therefore returns what was sent since the
    // one before, and a bare call throws away requests a test does not care about.
    std::vector<Frame> Frames() {
        EXPECT_TRUE(server.WaitForFrames(socket().m_SentRequests.size(), 3000));
        std::vector<Frame> out;
        for (const auto& frame : server.GetFrames())
            out.push_back({frame.Main(), frame.Sub(), std::vector<std::uint8_t>(frame.body.begin() + 2, frame.body.end())});
        server.ClearFrames();
        socket().m_SentRequests.clear();
        return out;
    }
    void Tab(std::vector<Scaleform::GFx::Value> args) { Fire(movie, "onChangeMyroomBoardTab", args); }
    void ToggleBoard() { panel->Toggle(MyRoomNoticeDialog_cl::kWindowIndex, nullptr); }
    // Returns the calls on the board's clip since the journal was last cleared, without the clip's
    // path; 12 is the length of the name and its dot. Reading does not clear the journal, so a
    // test that wants just the next calls must clear it first.
    static std::vector<std::string> BoardCalls() {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find("myroomboard.") != std::string::npos) out.push_back(line.substr(line.find("myroomboard.") + 12));
        return out;
    }

    // SetUp gives each of these boxes a row and TearDown closes it. A test that opens a further
    // box has to add its id here or remove the box itself.
    static constexpr int kBoxes[] = {22000, 22002, 22003, 22004, 29093, 29094, 29095, 29096, 29097, 58243};
    InGamePanel_cl* panel = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    MyRoomNoticeDialog_cl* board = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    qmloop::LoopbackServer server;
};

// A page request is the account number followed by the page in one byte.
const Frame kBoardPage1{38, 68, Cat(U32(kAccount), {1})};
// The rankings and the favourites are asked for without any fields.
const Frame kRankInfo{38, 70, {}};
const Frame kFavourites{38, 71, {}};

TEST_F(RoomBoardWindow, TheLabelsGoOutOnLoadWithEmptyTextsForMissingRows) {
    // SetUp already loaded the clip but cleared the journal afterwards, so it is loaded again to
    // record the label calls.
    Fire(movie, "onLoadMyroomBoard", {UiMovie::AddClip(UiMovie::Root(movie), "myroomboard")});
    const std::vector<std::string> calls = BoardCalls();
    ASSERT_EQ(calls.size(), 3u);
    // Label 29066 is the only one of these eight with a text row. The other seven go out as empty
    // strings and keep their places in the call.
    EXPECT_EQ(calls[0], "SetText(L\"Board\", L\"\", L\"\", L\"\", L\"\", L\"\", L\"\", L\"\")");
    EXPECT_EQ(calls[1].rfind("SetMyroomBoardText(", 0), 0u);
    EXPECT_NE(calls[2].find("L\"Last\")"), std::string::npos) << calls[2];
}

TEST_F(RoomBoardWindow, TabsByOpeningAndByMovieCalls) {
    struct Step {
        const char* name;
        std::vector<Scaleform::GFx::Value> tab;  // empty: toggle the window
        bool toggle;
        int tabAfter;
        std::vector<Frame> frames;
    };
    // The steps build on each other and cannot be reordered. A tab call before the first opening
    // is ignored, so the tab stays -1 and the window opens on 0. Later the tab outlives closing,
    // and reopening on tab 3 asks for the favourites again.
    const std::vector<Step> steps = {
        {"a tab call before the first opening", {3.0}, false, -1, {}},
        {"the first opening shows the board", {}, true, 0, {kBoardPage1}},
        {"a tab call without an argument", {}, false, 0, {}},
        {"the current ranking is asked for", {1.0}, false, 1, {kRankInfo}},
        {"the favourites", {3.0}, false, 3, {kFavourites}},
        {"closing on the favourites", {}, true, 3, {}},
        {"reopening shows them and asks again", {}, true, 3, {kFavourites}},
        {"a tab outside 0-3 asks for nothing", {5.0}, false, 5, {}},
        {"the board again from page 1", {0.0}, false, 0, {kBoardPage1}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // A toggle step also has an empty tab list, so the flag has to be tested first. An empty
        // list without the flag is the movie call with no argument.
        if (s.toggle)
            ToggleBoard();
        else if (s.tab.empty())
            Fire(movie, "onChangeMyroomBoardTab", {});
        else
            Tab(s.tab);
        EXPECT_EQ(board->GetTab(), s.tabAfter);
        EXPECT_EQ(Frames(), s.frames);
    }
    // The page is still 1 after all the tab changes, which is why both board requests equal
    // kBoardPage1.
    EXPECT_EQ(board->GetPage(), 1);
}

STRoomRankInfo Rank(std::uint32_t owner, std::uint32_t now, std::uint32_t last, const wchar_t* name,
                    std::uint8_t taken = 0) {
    // Value 1 is the current rank and value 2 the last one, with 0 for unranked. The fixed 500 and
    // 7 come back as the last two numbers of the own rank call.
    STRoomRankInfo row;
    row.values[0] = owner;
    row.values[1] = now;
    row.values[2] = last;
    row.values[3] = 500;
    row.values[4] = 7;
    row.ownerName = name;
    row.valueByte = taken;
    return row;
}

TEST_F(RoomBoardWindow, RankingsShowTrendsAndComeFromTheManagerOnceReceived) {
    ToggleBoard();
    Tab({1.0});
    EXPECT_EQ(Frames(), (std::vector<Frame>{kBoardPage1, kRankInfo}));
    STRoomFavoriteInfo favourite;
    // This owner is 70057, the third row of the list below, and that row alone is drawn with true
    // for a favourite.
    favourite.roomId = kOwner + 2;
    favourite.favorite = 1;
    CMyRoomNoticeManager::GetInstance().SetFavorite(favourite);
    STRoomRankAnswer answer;
    // The last number of each drawn row is the trend: 4 for New with no last rank, 2 for Up from 5
    // to 2, 3 for Down from 2 to 3, and 1 for Same at 4.
    answer.listA.rows = {Rank(kOwner, 1, 0, L"New"), Rank(kOwner + 1, 2, 5, L"Up"), Rank(kOwner + 2, 3, 2, L"Down"),
                         Rank(kOwner + 3, 4, 4, L"Same")};
    answer.listB.rows = {Rank(kOwner, 0, 1, L"Last")};
    // The two own entries differ in the rank that counts: tab 1 shows the current rank 9 of the
    // first, tab 2 the last rank 8 of the second.
    answer.myA = Rank(kAccount, 9, 8, L"Hero");
    answer.myB = Rank(kAccount, 0, 8, L"Hero");
    XPacket built(38, 70);
    ASSERT_TRUE(Wire::WriteRecord(built, answer));
    UiMovie::ClearJournal();
    Deliver(built);
    EXPECT_EQ(BoardCalls(), (std::vector<std::string>{
                                "SetMyroomBoardMyRank(9, L\"Hero\", 500, 7)",
                                "ClearMyroomBoardRankList()",
                                "SetMyroomBoardRankList(0, 1, L\"New\", 500, false, 70055, 4)",
                                "SetMyroomBoardRankList(1, 2, L\"Up\", 500, false, 70056, 2)",
                                "SetMyroomBoardRankList(2, 3, L\"Down\", 500, true, 70057, 3)",
                                "SetMyroomBoardRankList(3, 4, L\"Same\", 500, false, 70058, 1)",
                            }));
    UiMovie::ClearJournal();
    Tab({2.0});
    // The second ranking came in the same answer, so tab 2 is drawn from the manager without
    // another request. Its rows carry no trend.
    EXPECT_TRUE(Frames().empty()) << "received once per activation";
    EXPECT_EQ(BoardCalls(), (std::vector<std::string>{"SetMyroomBoardMyRank(8, L\"Hero\", 500, 7)",
                                                      "ClearMyroomBoardRankList()",
                                                      "SetMyroomBoardRankList(0, 1, L\"Last\", 500, false, 70055)"}));
}

TEST_F(RoomBoardWindow, TakingTheRankRewardByTheOwnLastEntry) {
    struct Case {
        const char* name;
        std::uint32_t lastRank;
        std::uint8_t taken;
        int box;
        std::vector<Frame> frames;
    };
    // The first case has both reasons to refuse, a taken reward and no rank, and the box for the
    // taken reward wins. Box 0 means that no box opens and the request goes out.
    const std::vector<Case> cases = {
        {"taken and unranked", 0, 1, 58243, {}},
        {"unranked", 0, 0, 29095, {}},
        {"ranked", 3, 0, 0, {{38, 72, {}}}},
    };
    ToggleBoard();
    Frames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const STRoomRankInfo mine = Rank(kAccount, 1, c.lastRank, L"Hero", c.taken);
        // The reward depends on this second entry, on its last rank and its taken byte. The
        // current rank is 1 in each case and must not count.
        CMyRoomNoticeManager::GetInstance().SetMyRankEntries(nullptr, &mine);
        Fire(movie, "onClickMyroomBoardTakeReward", {});
        for (int id : {58243, 29095}) EXPECT_EQ(box->IsMessageBoxOpen(id), id == c.box) << id;
        EXPECT_EQ(Frames(), c.frames);
        // Both boxes are closed so that the next case does not find one left open.
        box->RemoveIfOpen(58243);
        box->RemoveIfOpen(29095);
    }
}

TEST_F(RoomBoardWindow, CancellingAFavouriteAsksFirstAndOnlyForAKnownOne) {
    ToggleBoard();
    Frames();
    STRoomFavoriteInfo favourite;
    favourite.roomId = kOwner;
    favourite.favorite = 1;
    CMyRoomNoticeManager::GetInstance().SetFavorite(favourite);
    // Only kOwner was stored as a favourite, so the owner after it is unknown and must not open
    // the question. The movie passes its numbers as doubles.
    Fire(movie, "onCancelMyroomFavorite", {static_cast<double>(kOwner + 1)});
    EXPECT_FALSE(box->IsMessageBoxOpen(29097)) << "an unknown owner";
    Fire(movie, "onCancelMyroomFavorite", {static_cast<double>(kOwner)});
    ASSERT_TRUE(uitest::AnswerBox(29097, 0));
    // The cancel request is the owner id with a favourite byte of 0.
    EXPECT_EQ(Frames(), (std::vector<Frame>{{38, 65, Cat(U32(kOwner), {0})}}));
}

TEST_F(RoomBoardWindow, EnteringAListedRoomClosesTheBoardBeforeTheRequest) {
    ToggleBoard();
    Frames();
    Fire(movie, "onEnterMyroom", {static_cast<double>(kOwner)});
    ASSERT_TRUE(box->IsMessageBoxOpen(22004));
    EXPECT_TRUE(Frames().empty()) << "nothing before the answer";
    ASSERT_TRUE(uitest::AnswerBox(22004, 0));
    EXPECT_FALSE(board->IsOpen());
    // The enter record: the second value first.
    EXPECT_EQ(Frames(), (std::vector<Frame>{{38, 17, Cat(U32(kOwner), U32(0))}}));

    // The first answer closed the board, so it is opened again to try the other button.
    ToggleBoard();
    Frames();
    Fire(movie, "onEnterMyroom", {static_cast<double>(kOwner)});
    ASSERT_TRUE(uitest::AnswerBox(22004, 1));
    EXPECT_TRUE(board->IsOpen());
    EXPECT_TRUE(Frames().empty()) << "the second button does nothing";
}

TEST_F(RoomBoardWindow, EnteringTheOwnRoomLeavesTheBoardOpen) {
    // With a room of one's own the enter button asks to go in; without one the same button leads
    // to creating a room.
    CMyRoomMgr::GetInstance().SetHasOwnRoom(true);
    ToggleBoard();
    Frames();
    Fire(movie, "onClickMyroomEnter", {});
    ASSERT_TRUE(uitest::AnswerBox(22004, 0));
    EXPECT_TRUE(board->IsOpen());
    // The two ids trade places compared with a listed room: there the owner comes first with 0
    // after it, here 0 comes first and then the player's id.
    EXPECT_EQ(Frames(), (std::vector<Frame>{{38, 17, Cat(U32(0), U32(playmsgtest::kMe))}}));
}

TEST_F(RoomBoardWindow, CreatingTheOwnRoomByLevelAndGold) {
    struct Case {
        const char* name;
        std::uint8_t level;
        std::int64_t money;
        int firstBox;
        std::vector<Frame> frames;
        bool reservedNoGold;
    };
    // Level 20 with 5000 gold meets both limits exactly and is enough. The level is checked before
    // the question opens, the gold only after it is answered, so 4999 gold still gets box 22000
    // first.
    const std::vector<Case> cases = {
        {"level too low", 19, 100000, 22002, {}, false},
        {"enough level and gold", 20, 5000, 22000, {{38, 16, U32(1)}}, false},
        {"too little gold", 30, 4999, 22000, {}, true},
    };
    ToggleBoard();
    Frames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me().SetLevel(c.level);
        me().SetMoney(c.money);
        Fire(movie, "onClickMyroomEnter", {});
        for (int id : kBoxes) EXPECT_EQ(box->IsMessageBoxOpen(id), id == c.firstBox) << id;
        if (c.firstBox == 22000) ASSERT_TRUE(uitest::AnswerBox(22000, 0));
        // The refusal for gold follows from the answer to box 22000, and it is looked for after
        // one update of the box.
        box->Update(0.0f);
        EXPECT_EQ(box->IsMessageBoxOpen(22003), c.reservedNoGold);
        EXPECT_EQ(Frames(), c.frames);
        for (int id : kBoxes) box->RemoveIfOpen(id);
    }
}

TEST_F(RoomBoardWindow, PadHooksCallTheMovie) {
    board->OnPadStart();
    // Six directions are sent, but just 0 to 3 reach the movie, as left, up, right and down. The
    // values -1 and 4 on either side are ignored.
    for (int d = -1; d <= 4; ++d) board->OnPadDirection(d);
    EXPECT_EQ(BoardCalls(),
              (std::vector<std::string>{"SetPadStart()", "SetPadLeft()", "SetPadUp()", "SetPadRight()", "SetPadDown()"}));
}


TEST_F(RoomBoardWindow, TheRewardPopupSendsItsRowsOnce) {
    // This row has no rank range, so it is labelled with text 29091. The next one covers ranks 4
    // to 10 and is labelled 4-10; having no item, it gets an empty item text.
    TB_ROOMRANK_REWARD any{};
    any.key = 1;
    any.item1 = 101;
    any.count1 = 2;
    TB_ROOMRANK_REWARD range{};
    range.key = 2;
    range.rankFrom = 4;
    range.rankTo = 10;
    qmtest::LoadTableRows<TB_ROOMRANK_REWARD>({any, range});
    TB_ITEM item{};
    item.key = 101;
    item.grade = 1;
    item.scriptId = 5001;
    qmtest::LoadTableRows<TB_ITEM>({item});
    TB_ITEM_SCRIPT script{};
    script.key = 5001;
    script.iconName = L"chair";
    script.markedText = L"Chair";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(29091, L"Everyone")});
    ToggleBoard();
    UiMovie::ClearJournal();
    Fire(movie, "onOpenMyroomBoardRewardPopup", {});
    // The reward list goes out once, so this second opening must add no call.
    Fire(movie, "onOpenMyroomBoardRewardPopup", {});
    const std::vector<std::string> calls = BoardCalls();
    ASSERT_EQ(calls.size(), 1u);
    for (const char* part : {"txt0: L\"Everyone\"", "txt1: L\"Chair X 2\"", "iconpath0: L\"chair.png\"",
                             "gradepath0: L\"Icon/Item/System/slot_mask_1.png\"", "id0: 101", "txt0: L\"4-10\"",
                             "txt1: L\"\""})
        EXPECT_NE(calls[0].find(part), std::string::npos) << part << " in " << calls[0];
    EXPECT_TRUE(board->IsRewardListSent());
    // RoomBoardWindow::TearDown itself empties just the room info table, so the tables loaded here
    // are emptied by the test.
    qmtest::LoadTableRows<TB_ROOMRANK_REWARD>({});
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
}

TEST_F(RoomBoardWindow, TheFavouritesGoOutInOwnerOrder) {
    ToggleBoard();
    Tab({3.0});
    Frames();
    STRoomFavoriteList list;
    // The higher owner id is put in first, so the list has to be sorted by owner for Ann, 70055,
    // to come out before Bob, 70056.
    for (std::uint32_t owner : {kOwner + 1, kOwner}) {
        STRoomFavoriteInfo row;
        row.roomId = owner;
        row.secondId = owner - kOwner + 10;
        row.ownerName = owner == kOwner ? L"Ann" : L"Bob";
        row.favorite = 1;
        list.rooms.push_back(row);
    }
    XPacket built(38, 71);
    ASSERT_TRUE(Wire::WriteRecord(built, list));
    UiMovie::ClearJournal();
    Deliver(built);
    const std::vector<std::string> calls = BoardCalls();
    // The whole list goes out in a single call, so the order is judged by where the names stand
    // inside it.
    ASSERT_EQ(calls.size(), 1u);
    const std::size_t ann = calls[0].find("L\"Ann\""), bob = calls[0].find("L\"Bob\"");
    ASSERT_NE(ann, std::string::npos) << calls[0];
    ASSERT_NE(bob, std::string::npos) << calls[0];
    EXPECT_LT(ann, bob);
    EXPECT_NE(calls[0].find("id: 70055"), std::string::npos) << calls[0];
}

// ---- Posts ----------------------------------------------------------------------------

STRoomBoardPost MakePost(std::uint32_t writer, const wchar_t* name, std::vector<std::uint32_t> items = {}) {
    STRoomBoardPost post;
    // The fixed numbers can be followed into the detail call: lastValue gives the 3, value 2 the
    // 5, and value 3 the 9, which is drawn for the own post and as 0 for another writer's.
    post.values[0] = writer;
    post.values[2] = 5;
    post.values[3] = 9;
    post.valueByte = 1;
    post.text = L"Come in";
    post.writerName = name;
    // A post has twelve item slots, so further items are left out. The extra entries in pairValues
    // are set by the test that needs them.
    for (std::size_t i = 0; i < items.size() && i < 12; ++i) post.slots[i] = items[i];
    post.lastValue = 3;
    return post;
}

// Starts each test with a room of one's own and the board open on its first page, with the opening
// request and its drawing already thrown away.
class RoomBoardPosts : public RoomBoardWindow {
public:
    void SetUp() override {
        RoomBoardWindow::SetUp();
        TB_ITEM chair{};
        chair.key = 101;
        chair.grade = 2;  // grade
        chair.scriptId = 9101;
        qmtest::LoadTableRows<TB_ITEM>({chair});
        // Icons of the items a post or the write list draws (an item needs
        // its item row and its script row to be drawn).
        std::vector<TB_ITEM_SCRIPT> scripts;
        for (std::uint32_t item : {101u, 102u, 103u, 104u}) {
            TB_ITEM_SCRIPT script{};
            // The script keys follow from the item id, 101 giving 9101, which is the scriptId the
            // item rows use.
            script.key = 9000 + item;
            script.iconName = L"Icon/Item/I" + std::to_wstring(item);
            scripts.push_back(script);
        }
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        TB_CHATTINGFILTER word{};
        word.key = 1;
        word.word = L"BADWORD";
        qmtest::LoadTableRows<TB_CHATTINGFILTER>({word});
        chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting);
        ASSERT_NE(chat, nullptr);
        // The chat dialog holds the word list the posts are checked against. It is read from the
        // table, so the table must be loaded first, and TearDown loads the list again once the
        // table is empty.
        chat->LoadBadWords();
        CMyRoomMgr::GetInstance().SetHasOwnRoom(true);
        ToggleBoard();
        Frames();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_CHATTINGFILTER>({});
        if (chat) chat->LoadBadWords();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        // The time manager is shared, so a server time set by one test would move the waiting
        // times of later ones.
        CGameServerTimeManager::GetInstance().m_i64ServerTime = 0;
        box->RemoveIfOpen(29093);
        box->RemoveIfOpen(29094);
        box->RemoveIfOpen(29096);
        // This box opens for a banned word and is not in kBoxes, so the base class would leave it
        // open.
        box->RemoveIfOpen(-1);
        RoomBoardWindow::TearDown();
    }
    // A page answer as the server sends it.
    void Page(std::uint32_t count, std::vector<STRoomBoardPost> posts, const STRoomBoardPost& own) {
        // The answer is written with the record codec and delivered as a packet, so it takes the
        // same road as one from the server. The count is the number of pages, and the own post
        // travels beside the listed ones.
        STRoomBoardListAnswer answer;
        answer.list.value = count;
        answer.list.posts = std::move(posts);
        answer.ownPost = own;
        XPacket built(38, 68);
        ASSERT_TRUE(Wire::WriteRecord(built, answer));
        Deliver(built);
    }
    // Reads back the one write request that is expected. It returns an empty record if the number
    // of frames is wrong, because a gtest ASSERT cannot be used in a function that returns a
    // value.
    STRoomBoardWriteRequest Written() {
        const std::vector<qmloop::ReceivedFrame> frames = WaitFrames();
        STRoomBoardWriteRequest read;
        EXPECT_EQ(frames.size(), 1u);
        if (frames.size() != 1u) return read;
        XPacket view = frames[0].View();
        EXPECT_TRUE(Wire::ReadRecord(view, read));
        return read;
    }
    // Works like Frames but keeps the frames whole, so that a record can be read from them.
    std::vector<qmloop::ReceivedFrame> WaitFrames() {
        EXPECT_TRUE(server.WaitForFrames(socket().m_SentRequests.size(), 3000));
        std::vector<qmloop::ReceivedFrame> frames = server.GetFrames();
        server.ClearFrames();
        socket().m_SentRequests.clear();
        return frames;
    }
    // The movie passes the text as UTF-8 and the items as one string of ids joined by an
    // ampersand.
    void Write(const std::string& text, const std::string& items) {
        Fire(movie, "onClickMyroomBoardPost", {text.c_str(), items.c_str()});
    }
    ChattingDialog_cl* chat = nullptr;
};

TEST_F(RoomBoardPosts, APageShowsItsRowsTheOwnPostFirstAndThePageNumbers) {
    // Item 999 has no item row and must be skipped when Ann's post is drawn.
    Page(3, {MakePost(kOwner, L"Ann", {101, 999}), MakePost(kOwner + 1, L"Bob")}, MakePost(kAccount, L"Hero"));
    const std::vector<std::string> calls = BoardCalls();
    const std::vector<std::string> expected = {
        "ClearMyroomBoardList()",
        "SetMyroomBoardList(0, L\"Ann\", L\"Come in\", 5, true, 0)",
        "SetMyroomBoardList(1, L\"Bob\", L\"Come in\", 5, true, 1)",
        "SetMyroomBoardPostInfo(L\"Hero\", L\"Come in\", 3, true, 5, false, 9, 70001)",
        "ClearMyroomBoardPostItemInfo()",
        "SetMyRoomBoardPage(1, 3)",
    };
    // Two posts are listed, yet the detail shown is the own post. It has no items, so the item
    // list is cleared and nothing is added.
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(board->GetPageCount(), 3);

    // A listed post: its item with a row is drawn, the one without is not.
    UiMovie::ClearJournal();
    Fire(movie, "onClickMyroomBoardlist", {0.0});
    EXPECT_EQ(BoardCalls(),
              (std::vector<std::string>{"SetMyroomBoardPostInfo(L\"Ann\", L\"Come in\", 3, false, 5, true, 0, 70055)",
                                        "ClearMyroomBoardPostItemInfo()",
                                        "SetMyroomBoardPostItemInfo(0, L\"Icon/Item/I101.png\", L\"Icon/Item/System/slot_mask_2.png\", 101)"}));
    UiMovie::ClearJournal();
    // Post 0 is already shown, and with two posts the valid indexes are 0 and 1, so none of the
    // three clicks may draw anything.
    Fire(movie, "onClickMyroomBoardlist", {0.0});
    Fire(movie, "onClickMyroomBoardlist", {2.0});
    Fire(movie, "onClickMyroomBoardlist", {-1.0});
    EXPECT_TRUE(BoardCalls().empty()) << "the shown post again, or no post at the index";

    // Page 2 comes back empty: the detail stays, the numbers are redrawn.
    Fire(movie, "onClickMyroomBoardPageBtn", {2.0});
    EXPECT_EQ(WaitFrames().size(), 1u);
    UiMovie::ClearJournal();
    // The answer built here carries the page count but not the page, so the 2 in the redrawn
    // numbers comes from the click.
    Page(3, {}, MakePost(kAccount, L"Hero"));
    EXPECT_EQ(BoardCalls(), (std::vector<std::string>{"ClearMyroomBoardList()", "SetMyRoomBoardPage(2, 3)"}));
}

TEST_F(RoomBoardPosts, PageClicksOutsideTheRangeSendNothing) {
    Page(3, {MakePost(kOwner, L"Ann")}, MakePost(0, L""));
    struct Case {
        double page;
        bool sent;
    };
    // The order matters, because the current page moves with each accepted click. Page 1 is
    // current at first, 0, -1 and 4 lie outside 1 to 3, and the second click on 3 is refused
    // because the first made it current.
    const std::vector<Case> cases = {{1, false}, {0, false}, {-1, false}, {4, false}, {3, true}, {3, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Fire(movie, "onClickMyroomBoardPageBtn", {c.page});
        const std::vector<Frame> frames = Frames();
        if (c.sent)
            EXPECT_EQ(frames, (std::vector<Frame>{{38, 68, Cat(U32(kAccount), {static_cast<std::uint8_t>(c.page)})}}));
        else
            EXPECT_TRUE(frames.empty());
    }
}

TEST_F(RoomBoardPosts, WritingAPostSendsTheBoundedTextAndTheFirstTwelveItems) {
    struct Case {
        const char* name;
        std::string text, items;
        std::wstring sentText;
        std::vector<std::uint32_t> slots;
    };
    // In the first case the tokens are 101, nothing, 0, abc and 102, and just the two real ids are
    // sent. In the last case the sign after the 29 letters takes two UTF-16 units, numbers 30 and
    // 31; the cut at 30 would split it, so neither half is sent.
    const std::vector<Case> cases = {
        {"empty, zero and word tokens are skipped", "hello", "101&&0&abc&102", L"hello", {101, 102}},
        {"empty tokens do not count towards the twelve", "hi", "&1&&2&&&3&4&5&6&7&8&9&10&11&12&13", L"hi",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"a tab or an ideographic space is text", "\t\xE3\x80\x80", "", L"\t\u3000", {}},
        {"fifteen ids send the first twelve", "hi", "1&2&3&4&5&6&7&8&9&10&11&12&13&14&15", L"hi",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"a long text is cut at 30 units", std::string(40, 'a'), "", std::wstring(30, L'a'), {}},
        {"a pair across the cut is dropped whole", std::string(29, 'b') + "\xF0\x9F\x98\x80", "",
         std::wstring(29, L'b'), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.text, c.items);
        const STRoomBoardWriteRequest sent = Written();
        // The writer is the player's id, not the account number that the page requests carry.
        EXPECT_EQ(sent.id, playmsgtest::kMe);
        EXPECT_EQ(sent.text, c.sentText);
        std::vector<std::uint32_t> slots(std::begin(sent.slots), std::end(sent.slots));
        std::vector<std::uint32_t> expected = c.slots;
        // The request has twelve slots whatever was chosen, and those not used must be 0.
        expected.resize(12, 0);
        EXPECT_EQ(slots, expected);
    }
}

TEST_F(RoomBoardPosts, BlankOrBannedTextsAreRefused) {
    // A text of spaces counts as blank, unlike the tab and the ideographic space that may be
    // posted.
    Write("   ", "101");
    EXPECT_TRUE(box->IsMessageBoxOpen(29096));
    // The filter word is stored in capitals, so this also shows that the check ignores case.
    Write("a badword here", "101");
    EXPECT_TRUE(box->IsMessageBoxOpen(-1));
    EXPECT_TRUE(Frames().empty());
}

TEST_F(RoomBoardPosts, WithoutALocalPlayerNothingIsWrittenOrRefused) {
    box->RemoveIfOpen(29096);
    // The blank text further down would normally open box 29096. That it does not shows that the
    // missing player is noticed before the text is looked at.
    SetMyPlayer(nullptr);
    Write("hello", "101");
    Write("   ", "");
    EXPECT_FALSE(box->IsMessageBoxOpen(29096));
    EXPECT_TRUE(Frames().empty());
    // The player is put back so that the code run after this test finds one again.
    SetMyPlayer(&me());
}

TEST_F(RoomBoardPosts, TheWritePopupWaitsForTheOwnPostsNextWriteTime) {
    struct Case {
        const char* name;
        bool hasRoom;
        std::int64_t ahead;
        int box;
        const char* minutes;
    };
    // A wait of 30 s is shown as 1 minute, not 0, and 3600 s as 60. A write time equal to the
    // server time counts as passed, so the last case sends the request and opens no box.
    const std::vector<Case> cases = {
        {"no room", false, 0, 29094, nullptr},
        {"30 s ahead", true, 30, 29093, "1 minutes"},
        {"an hour ahead", true, 3600, 29093, "60 minutes"},
        {"time passed", true, 0, 0, nullptr},
    };
    CGameServerTimeManager::GetInstance().m_i64ServerTime = 1000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMyRoomMgr::GetInstance().SetHasOwnRoom(c.hasRoom);
        STRoomBoardPost own = MakePost(kAccount, L"Hero");
        // The own post holds the next write time as an absolute server time, so 30 s ahead is
        // stored as 1000030.
        own.value64 = static_cast<std::uint64_t>(1000000 + c.ahead);
        CMyRoomNoticeManager::GetInstance().UpdateBoardPost(own);
        UiMovie::ClearJournal();
        Fire(movie, "onOpenMyroomBoardWritePopup", {});
        for (int id : {29093, 29094}) EXPECT_EQ(box->IsMessageBoxOpen(id), id == c.box) << id;
        if (c.minutes) {
            // The box text is 2, a number followed by minutes, so the filled-in value can be found
            // in one of the journal lines.
            const std::vector<std::string> lines = UiMovie::JournalLines();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.find(c.minutes) != std::string::npos; }))
                << c.minutes;
        }
        const std::vector<Frame> writeInfo = {{38, 67, {}}};
        EXPECT_EQ(Frames(), c.box == 0 ? writeInfo : std::vector<Frame>());
        box->RemoveIfOpen(29093);
        box->RemoveIfOpen(29094);
    }
}

// The drawn items fill the slots in order: an item without its item row or
// its script row takes no slot, and the further entries start at slot 12;
// the write list leaves such an item out; either refusal of the write popup
// closes the popup whichever button answers it.
TEST_F(RoomBoardPosts, SkippedItemsTakeNoSlotAndTheRefusalsCloseTheWritePopup) {
    std::vector<TB_ITEM> items;
    for (std::uint32_t id : {101u, 102u, 103u, 104u}) {
        TB_ITEM row{};
        row.key = id;
        row.grade = 1;
        row.scriptId = 9000 + id;
        items.push_back(row);
    }
    TB_ITEM scriptless{};
    scriptless.key = 903;
    scriptless.scriptId = 9903;  // no script row
    items.push_back(scriptless);
    qmtest::LoadTableRows<TB_ITEM>(items);

    // Items 1 and 3 lack rows (901 none at all, 903 its script row).
    STRoomBoardPost post = MakePost(kOwner, L"Ann", {901, 102, 903, 104});
    // The further entries are 905 without a row, 103, an empty 0 and 101, so 103 goes to slot 12
    // and 101 to slot 13.
    post.pairValues[0] = 905;  // no row
    post.pairValues[1] = 103;
    post.pairValues[2] = 0;
    post.pairValues[3] = 101;
    // The own post has writer 0 and no name, so there is none to show first and Ann's post is
    // drawn without a click.
    Page(1, {post}, MakePost(0, L""));
    std::vector<std::string> drawn;
    for (const std::string& call : BoardCalls())
        if (call.rfind("SetMyroomBoardPostItemInfo(", 0) == 0) drawn.push_back(call);
    const std::string mask = "L\"Icon/Item/System/slot_mask_1.png\"";
    // Of 901, 102, 903 and 104 the second and fourth can be drawn, and they land in slots 0 and 1,
    // not in 1 and 3.
    EXPECT_EQ(drawn, (std::vector<std::string>{
                         "SetMyroomBoardPostItemInfo(0, L\"Icon/Item/I102.png\", " + mask + ", 102)",
                         "SetMyroomBoardPostItemInfo(1, L\"Icon/Item/I104.png\", " + mask + ", 104)",
                         "SetMyroomBoardPostItemInfo(12, L\"Icon/Item/I103.png\", " + mask + ", 103)",
                         "SetMyroomBoardPostItemInfo(13, L\"Icon/Item/I101.png\", " + mask + ", 101)",
                     }));

    // The write list: one row per item with both rows, in order.
    UiMovie::ClearJournal();
    board->SetMyroomboardWriteItemList({901, 102, 903, 104});
    std::vector<std::string> lists;
    for (const std::string& call : BoardCalls())
        if (call.rfind("SetMyroomboardWriteItemList(", 0) == 0) lists.push_back(call);
    ASSERT_EQ(lists.size(), 1u);
    const std::string& list = lists[0];
    const std::size_t first = list.find("id: 102"), second = list.find("id: 104");
    EXPECT_NE(first, std::string::npos) << list;
    EXPECT_NE(second, std::string::npos) << list;
    EXPECT_LT(first, second) << list;
    EXPECT_EQ(list.find("id: 901"), std::string::npos) << list;
    EXPECT_EQ(list.find("id: 903"), std::string::npos) << list;
    std::size_t rows = 0;
    // Counts the rows by their id fields, so an extra row would be noticed even if its id were one
    // the checks above do not look for.
    for (std::size_t at = list.find("id: "); at != std::string::npos; at = list.find("id: ", at + 1)) ++rows;
    EXPECT_EQ(rows, 2u) << list;
    // The board keeps all four chosen items, also the two that could not be drawn.
    EXPECT_EQ(board->GetWriteItems(), (std::vector<std::uint32_t>{901, 102, 903, 104}));

    // 29094 (no room) and 29093 (the wait): each button closes the popup.
    struct Case {
        const char* name;
        bool hasRoom;
        int box;
        int button;
    };
    const std::vector<Case> cases = {
        {"no room, first button", false, 29094, 0},
        {"no room, second button", false, 29094, 1},
        {"the wait, first button", true, 29093, 0},
        {"the wait, second button", true, 29093, 1},
    };
    CGameServerTimeManager::GetInstance().m_i64ServerTime = 1000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMyRoomMgr::GetInstance().SetHasOwnRoom(c.hasRoom);
        STRoomBoardPost own = MakePost(kAccount, L"Hero");
        // The write time lies 600 s ahead, so the cases with a room are refused for the wait.
        // Without a room the wait does not matter and box 29094 opens.
        own.value64 = 1000000 + 600;
        CMyRoomNoticeManager::GetInstance().UpdateBoardPost(own);
        Fire(movie, "onOpenMyroomBoardWritePopup", {});
        ASSERT_TRUE(box->IsMessageBoxOpen(c.box));
        UiMovie::ClearJournal();
        ASSERT_TRUE(uitest::AnswerBox(c.box, c.button));
        EXPECT_EQ(BoardCalls(), (std::vector<std::string>{"CloseMyroomBoardWritePopup()"}));
        EXPECT_FALSE(box->IsMessageBoxOpen(c.box));
    }
    // None of the refusals may ask the server for the write information.
    EXPECT_TRUE(Frames().empty());
}

// ---- The furniture preview ----------------------------------------------------------

class RoomBoardPreview : public RoomBoardPosts {
public:
    void SetUp() override {
        RoomBoardPosts::SetUp();
        // 101 and 103 are furniture (a model and a prefab); 102 has an item
        // row and an icon but no furniture row.
        TB_ITEM chair{}, lamp{}, rug{};
        chair.key = 101;
        chair.furnitureId = 5001;
        lamp.key = 102;
        rug.key = 103;
        rug.furnitureId = 5003;
        chair.scriptId = 9101, lamp.scriptId = 9102, rug.scriptId = 9103;
        // These rows replace the single item of RoomBoardPosts. Their scriptId values point at the
        // script rows that class loaded, which is why the items still have icons.
        qmtest::LoadTableRows<TB_ITEM>({chair, lamp, rug});
        TB_MYROOM_FURNITURE chairModel{}, rugModel{};
        chairModel.key = 5001;
        chairModel.modelKind = CBatchObject::KIND_MODEL;
        chairModel.modelName = L"Furniture/Chair";
        // The camera sits at this distance, 30 degrees up: 200 gives 173.205 back and 100 up, and
        // the pivot distance 80 gives 69.282 and 40. These are the numbers in the expected
        // FitFurniture line.
        chairModel.previewCameraDistance = 200;
        chairModel.previewPivotDistance = 80;
        rugModel.key = 5003;
        rugModel.modelKind = CBatchObject::KIND_MODEL;
        rugModel.modelName = L"Furniture/Rug";
        qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({chairModel, rugModel});
        // The preview journal is static and outlives the component, so earlier entries would be
        // mixed into the test.
        MoverPreviewComponent::ClearJournal();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({});
        RoomBoardPosts::TearDown();
    }
    static std::vector<std::string> Preview() {
        const auto& j = MoverPreviewComponent::Journal();
        return {j.begin(), j.end()};
    }
    // Triggers the callback as the input system would, with the button number in its data: 0 is
    // left and 1 is right.
    static void Button(VCallback& which, int button) {
        VInputMouseButtonDataObject data(&which, button);
        which.TriggerCallbacks(&data);
    }
    static void Wheel(float delta) {
        VInputMouseWheelDataObject data(&VInputCallbacks::OnMouseWheel, delta);
        VInputCallbacks::OnMouseWheel.TriggerCallbacks(&data);
    }
    // The movie reports when the pointer enters or leaves the preview. Starting a drag and using
    // the wheel depend on this state.
    void Over(bool over) { Fire(movie, "onOverMyroomBoardPreviewArea", {over}); }
    // The chair comes first, so it is the item previewed; the lamp has no furniture row and the
    // rug is there to be clicked.
    void ShowChairPost() { Page(1, {MakePost(kOwner, L"Ann", {101, 102, 103})}, MakePost(0, L"")); }
};

TEST_F(RoomBoardPreview, TheBitmapIsRegisteredOnLoad) {
    Fire(movie, "onLoadMyroomBoard", {UiMovie::AddClip(UiMovie::Root(movie), "myroomboard")});
    std::vector<std::string> registered;
    for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
        if (line.find("RegisterBitmapResToDialog") != std::string::npos) registered.push_back(line);
    ASSERT_EQ(registered.size(), 1u);
    // The bitmap is registered under the name and size with which the preview component is set up,
    // 358 by 244.
    EXPECT_NE(registered[0].find("RegisterBitmapResToDialog(81, \"myroomboard_preview\", 358, 244)"), std::string::npos)
        << registered[0];
}

TEST_F(RoomBoardPreview, APostPreviewsItsFirstFurnitureItemInTheFixedOrder) {
    // The board opened in SetUp: a component and an empty object.
    ASSERT_NE(board->GetPreview(), nullptr);
    ASSERT_NE(board->GetPreviewFurniture(), nullptr);
    // Opening the board creates the object empty; the model is loaded when a post with furniture
    // is shown.
    EXPECT_FALSE(board->GetPreviewFurniture()->IsLoaded());
    ShowChairPost();
    // The first drawn item is previewed.
    EXPECT_EQ(board->GetPreviewItemId(), 101);
    // Framed by the chair's row, 30 degrees up (the model has no size to raise it by).
    const std::vector<std::string> expected = {"SetPreviewMover none", "SetPreviewMover none", "SetPreviewObject 3",
                                               "FitCamera 0", "FitFurniture camera 0,-173.205,100 pivot 0,-69.282,40",
                                               "BeginLightGrid"};
    // The whole journal is compared, so the order counts too: the old content is detached, the new
    // object attached, the camera placed, and the light set up last.
    EXPECT_EQ(Preview(), expected);
    const CBatchObject* shown = board->GetPreviewFurniture();
    EXPECT_TRUE(shown->IsLoaded());
    const hkvVec3 at = shown->GetPosition();
    EXPECT_EQ(at.x, -10000.0f);
    EXPECT_EQ(at.y, -10000.0f);
    EXPECT_EQ(at.z, -10000.0f);
    EXPECT_EQ(board->GetPreview()->GetPreviewObject(), shown);
    EXPECT_EQ(board->GetPreview()->GetFitMode(), 3);

    // A click on another item shows it; one without a furniture row keeps the shown one.
    MoverPreviewComponent::ClearJournal();
    Fire(movie, "onClickMyroomBoardPostItem", {102.0});
    EXPECT_TRUE(Preview().empty());
    EXPECT_EQ(board->GetPreviewItemId(), 101);
    Fire(movie, "onClickMyroomBoardPostItem", {103.0});
    EXPECT_EQ(board->GetPreviewItemId(), 103);

    // Closing drops both objects and the item.
    MoverPreviewComponent::ClearJournal();
    ToggleBoard();
    EXPECT_EQ(board->GetPreview(), nullptr);
    EXPECT_EQ(board->GetPreviewFurniture(), nullptr);
    // Closing forgets the item, whereas releasing the render targets keeps its id so that the
    // preview can be restored.
    EXPECT_EQ(board->GetPreviewItemId(), 0);
    // The light and both attachments are taken off the component before it is deleted.
    EXPECT_EQ(Preview(), (std::vector<std::string>{"EndLightGrid", "SetPreviewMover none", "SetPreviewObject none",
                                                    "Delete"}));
}

TEST_F(RoomBoardPreview, AnItemWithoutAFurnitureRowIsListedButNotPreviewed) {
    // 102 is the first drawn item; the furniture after it is not taken instead.
    Page(1, {MakePost(kOwner, L"Ann", {102, 101})}, MakePost(0, L""));
    const std::vector<std::string> calls = BoardCalls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& line) {
        return line.rfind("SetMyroomBoardPostItemInfo(0, ", 0) == 0 && line.find(", 102)") != std::string::npos;
    }));
    EXPECT_EQ(board->GetPreviewItemId(), 0);
    // An item that cannot be previewed leaves the component untouched, so not even a detach is
    // recorded.
    EXPECT_TRUE(Preview().empty());
    EXPECT_FALSE(board->GetPreviewFurniture()->IsLoaded());
}

TEST_F(RoomBoardPreview, DraggingAndTheWheelOnlyOverThePreview) {
    ShowChairPost();
    VMousePC& mouse = VInputManagerPC::GetMouse();
    MoverPreviewComponent* preview = board->GetPreview();
    ASSERT_NE(preview, nullptr);
    struct Step {
        const char* name;
        std::function<void()> act;
        bool turn, tilt;
    };
    // Each step starts from the state the last one left. A drag needs the pointer over the preview
    // to start but not to end, so a button let go outside does not leave the model turning.
    const std::vector<Step> steps = {
        {"a press outside starts nothing", [&] { mouse.SetPosition(100, 100); Button(VInputCallbacks::OnMouseButtonDown, 0); }, false, false},
        {"the wheel outside does nothing", [&] { Wheel(3.0f); }, false, false},
        {"a left press over the preview turns", [&] { Over(true); Button(VInputCallbacks::OnMouseButtonDown, 0); }, true, false},
        {"a right press tilts too", [&] { Button(VInputCallbacks::OnMouseButtonDown, 1); }, true, true},
        {"a release outside still ends the turn", [&] { Over(false); Button(VInputCallbacks::OnMouseButtonUp, 0); }, false, true},
        {"and the tilt", [&] { Button(VInputCallbacks::OnMouseButtonUp, 1); }, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        MoverPreviewComponent::ClearJournal();
        s.act();
        EXPECT_EQ(board->IsTurnDrag(), s.turn);
        EXPECT_EQ(board->IsTiltDrag(), s.tilt);
        // Presses and releases merely switch the drag on or off; the turning itself happens in
        // Update.
        for (const std::string& line : Preview()) EXPECT_EQ(line.rfind("Rotate", 0), std::string::npos) << line;
    }
    // A 50-pixel drag in one frame turns by 18; a later 5-pixel one by 5.
    Over(true);
    // The position must be set before the press, because the drag is measured from there.
    mouse.SetPosition(100, 100);
    Button(VInputCallbacks::OnMouseButtonDown, 0);
    mouse.SetPosition(150, 100);
    MoverPreviewComponent::ClearJournal();
    board->Update(0.016f);
    mouse.SetPosition(155, 100);
    board->Update(0.016f);
    // The first update sees 50 pixels and is held to 18. The second turns by 5, from 150 to 155,
    // so the 32 left over are dropped and not caught up. The yaw is then 18 + 5 = 23.
    EXPECT_EQ(Preview(), (std::vector<std::string>{"Rotate 18", "Rotate 5"}));
    EXPECT_FLOAT_EQ(preview->GetYaw(), 23.0f);
    Button(VInputCallbacks::OnMouseButtonUp, 0);
    // The wheel over the preview moves the camera by a tenth of its delta.
    const float distance = preview->GetZoom();
    Wheel(3.0f);
    EXPECT_FLOAT_EQ(preview->GetZoom(), distance + 0.3f);
}

TEST_F(RoomBoardPreview, TheHeldButtonsOneToFourOnlyWithAnObject) {
    Fire(movie, "onChangeMyroomBoardPreview", {1.0, true});
    EXPECT_TRUE(Preview().empty()) << "nothing previewed yet";
    ShowChairPost();
    MoverPreviewComponent::ClearJournal();
    // The valid buttons are 1 to 4, so these are the nearest numbers outside. The call after them
    // lacks the pressed state and is ignored as well.
    for (double button : {0.0, 5.0}) Fire(movie, "onChangeMyroomBoardPreview", {button, true});
    Fire(movie, "onChangeMyroomBoardPreview", {1.0});
    EXPECT_TRUE(Preview().empty());
    for (double button : {1.0, 2.0, 3.0, 4.0}) Fire(movie, "onChangeMyroomBoardPreview", {button, true});
    Fire(movie, "onChangeMyroomBoardPreview", {2.0, false});
    // Button numbers start at 1 and control states at 0, so button 2 appears as state 1, first
    // pressed and later released.
    EXPECT_EQ(Preview(), (std::vector<std::string>{"ControlState 0 1", "ControlState 1 1", "ControlState 2 1",
                                                    "ControlState 3 1", "ControlState 1 0"}));
}

TEST_F(RoomBoardPreview, HidingWithNothingShownLeavesTheComponentAlone) {
    // A tab outside 0 to 3 hides the preview. Nothing is shown yet, so there is nothing to detach.
    Tab({5.0});
    EXPECT_TRUE(Preview().empty());
    Tab({0.0});
    ShowChairPost();
    ASSERT_EQ(board->GetPreviewItemId(), 101);
    MoverPreviewComponent::ClearJournal();
    Tab({5.0});
    EXPECT_EQ(Preview(), std::vector<std::string>{"SetPreviewMover none"});
    EXPECT_EQ(board->GetPreviewItemId(), 0);
    // Hiding unloads the model but keeps the object, ready for the next post.
    EXPECT_FALSE(board->GetPreviewFurniture()->IsLoaded());
}

TEST_F(RoomBoardPreview, AVideoModeChangeRebuildsThePreviewAndTheBoardTabShowsTheItemAgain) {
    ShowChairPost();
    // The scene is needed just for its two render target hooks, which reach the board of the
    // shared panel.
    PlayScene scene;
    // On the board tab the kept item comes back.
    scene.ReleaseRenderTargets();
    EXPECT_EQ(board->GetPreview(), nullptr);
    EXPECT_EQ(board->GetPreviewFurniture(), nullptr);
    // The item id outlives the release although both objects are gone, and the restore loads the
    // model again from it.
    EXPECT_EQ(board->GetPreviewItemId(), 101);
    scene.RestoreRenderTargets();
    ASSERT_NE(board->GetPreview(), nullptr);
    EXPECT_TRUE(board->GetPreviewFurniture()->IsLoaded());
    EXPECT_EQ(board->GetPreviewItemId(), 101);

    // On tab 1 the objects are rebuilt without a model.
    Tab({1.0});
    Frames();
    scene.ReleaseRenderTargets();
    // Cleared between the two hooks, so that the entries from deleting the old component are not
    // counted with the rebuild.
    MoverPreviewComponent::ClearJournal();
    scene.RestoreRenderTargets();
    ASSERT_NE(board->GetPreview(), nullptr);
    ASSERT_NE(board->GetPreviewFurniture(), nullptr);
    EXPECT_FALSE(board->GetPreviewFurniture()->IsLoaded());
    EXPECT_EQ(Preview().size(), 1u) << "only the new component's set-up";
    EXPECT_EQ(Preview().front().rfind("Init myroomboard_preview 358x244", 0), 0u) << Preview().front();

    // Back on the board, the page answer shows the post's model again.
    Tab({0.0});
    EXPECT_EQ(Frames(), std::vector<Frame>{kBoardPage1});
    ShowChairPost();
    EXPECT_EQ(board->GetPreviewItemId(), 101);
    EXPECT_TRUE(board->GetPreviewFurniture()->IsLoaded());

    // A closed board is left alone by the hooks.
    ToggleBoard();
    // A restore on a closed board must not create a component that no open window would own.
    scene.RestoreRenderTargets();
    EXPECT_EQ(board->GetPreview(), nullptr);
}

// ---- Against the scripted server -----------------------------------------------------

// The board against the loopback server's scripted answers: the first page
// with the own post, the rankings with Ann new at rank 1, the favourites,
// then a post and a second one the server refuses for 59 s.
TEST_F(RoomBoardPosts, TheBoardAgainstTheScriptedServer) {
    qmloop::ScriptedRoomBoard scripted(server, {kAccount, 1798372800});
    // The handler refers to a local object, while the server lives on until TearDown. It is
    // therefore removed at the end of the test, before that object is destroyed.
    server.SetOnFrame([&scripted](const qmloop::ReceivedFrame& frame) { scripted.OnRequest(frame); });
    // The answers arrive over a real socket, so the parser is run until the condition holds. The
    // limit is 2500 rounds of 2 ms, about five seconds, after which the wait fails.
    const auto pumpUntil = [](auto done) {
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    // Counts the calls that begin with the given text since the journal was last cleared, so the
    // counts add up over several steps.
    const auto called = [](const char* function) {
        const std::vector<std::string> calls = BoardCalls();
        return std::count_if(calls.begin(), calls.end(),
                             [function](const std::string& c) { return c.rfind(function, 0) == 0; });
    };
    const auto journalHas = [&scripted](std::size_t lines) { return scripted.GetJournal().size() >= lines; };
    // SetUp opened the board before the scripted answers were in place. Closing and opening it
    // again sends a page request that they can answer.
    ToggleBoard();
    ToggleBoard();
    socket().m_SentRequests.clear();
    ASSERT_TRUE(pumpUntil([&] { return journalHas(1) && called("SetMyRoomBoardPage(1, 3)") > 0; }))
        << ::testing::PrintToString(scripted.GetJournal());
    EXPECT_EQ(board->GetShownPostWriterId(), kAccount) << "the own post first";
    Tab({1.0});
    ASSERT_TRUE(pumpUntil([&] { return called("SetMyroomBoardRankList(") == 3; }));
    std::vector<std::string> ranks;
    for (const std::string& c : BoardCalls())
        if (c.rfind("SetMyroomBoardRankList(", 0) == 0) ranks.push_back(c);
    EXPECT_EQ(ranks.front(), "SetMyroomBoardRankList(0, 1, L\"Ann\", 99, false, 70055, 4)");
    Tab({3.0});
    ASSERT_TRUE(pumpUntil([&] { return called("SetMyroomBoardFavoriteList(") > 0; }));
    Tab({0.0});
    // The fourth request has to be in before the write, or the order in the scripted journal would
    // not be fixed.
    ASSERT_TRUE(pumpUntil([&] { return journalHas(4); }));
    UiMovie::ClearJournal();
    Write("hello", "720601&720602");
    ASSERT_TRUE(pumpUntil([&] { return called("CloseMyroomBoardWritePopup()") > 0; }));
    EXPECT_EQ(CMyRoomNoticeManager::GetInstance().GetCurrentPost().text, L"hello");
    Write("again", "");
    // The movie journal is not cleared between the two posts, so the second closing shows as a
    // count above 1. The refused post closes the popup just as the accepted one does.
    ASSERT_TRUE(pumpUntil([&] { return called("CloseMyroomBoardWritePopup()") > 1; }));
    const std::vector<std::string> journal = scripted.GetJournal();
    ASSERT_GE(journal.size(), 6u);
    const std::vector<std::string> expected = {
        "board page (38, 68) account 70001 page 1", "rankings (38, 70)", "favourites (38, 71)", "board page (38, 68) account 70001 page 1",
        "write (38, 66) writer 7 text \"hello\" items 720601 720602 0 0 0 0 0 0 0 0 0 0",
        "write (38, 66) writer 7 text \"again\" items 0 0 0 0 0 0 0 0 0 0 0 0"};
    // The first post fills two slots and the second none, and in both the rest of the twelve are
    // sent as 0. A repeated or additional request would make this comparison fail.
    EXPECT_EQ(journal, expected);
    server.SetOnFrame(nullptr);
    server.ClearFrames();
}

}  // namespace
}  // namespace room_board_window_test
