// The community window and its add-friend and add-block windows over the
// movie journal and a loopback connection: the friend tree's groups, headers
// and status texts, the quick menu's counter, the blocks tab's "dataArray",
// the class dropdown, the pending tab, the close and reset steps, and the
// search, invitation and block ladders with the requests they send.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "Manager/CCommunityManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/FriendRecords.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/ChattingDialog_cl.h"
#include "UI/Dialog/Community/AddBlockDialog_cl.h"
#include "UI/Dialog/Community/AddFriendDialog_cl.h"
#include "UI/Dialog/Community/CommunityDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace community_dialog_test {

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;
using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// The local player's id; SetUp gives it to the scoped player together with the name "Own", which
// the block ladder uses for its own-name case.
constexpr std::uint32_t kMe = 5;
// Server time in seconds that SetUp writes into the time manager. Request deadlines in the tests
// are offsets from it, so kNow + 1800 has thirty minutes left whenever the test runs.
constexpr std::int64_t kNow = 1'000'000;
// Message boxes the tests can raise. SetUp loads a popup row for each id, and Clean and TearDown
// close them by this list, so a test that expects another box must add its id here or that box
// stays open into the next check.
const std::vector<int> kBoxes = {55101, 55104, 55105, 2130};

// Builds a friend record with a fixed level of 40 and channel of 7, which is where the expected
// texts "H2122(40)" and "H2123(7)" come from. In these tests state 1 is a friend, 2 a request with
// a deadline and 3 a record the tree leaves out.
STFriendInfo Friend(std::uint32_t id, const wchar_t* name, std::uint8_t state, std::uint8_t online,
                    std::uint16_t location = 0, std::uint64_t expiry = 0) {
    STFriendInfo row;
    row.characterId = id;
    row.name = name;
    row.level = 40;
    row.state = state;
    row.online = online;
    row.locationCode = location;
    row.channel = 7;
    row.expiryTime = expiry;
    return row;
}

// Fixture that drives the windows from both ends. Data enters through CCommunityManager, clicks
// enter as movie callbacks through Fire, and results are read from the movie journal, the socket's
// list of sent requests and the current message box. The managers and the panel are reached
// through singletons, so SetUp and TearDown must leave nothing behind for the next test. The usual
// order in a test is to load the clips, load the data, call Clean, act, then check.
class CommunityDialogTest : public uitest::UIManagerTest {
protected:
    // The server has to listen before the parser socket connects to it, and the tables are filled
    // before the panel and its windows are fetched. A fatal failure here makes gtest skip the test
    // body, which is why the tests use the window pointers without checking them.
    void SetUp() override {
        UIManagerTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        CCommunityManager::GetInstance().Clear();
        // Plain texts read "T" plus their id, while texts with a parameter read "H" plus the id
        // and the value in brackets. An expected string therefore proves both the row and the
        // argument: "H2542(1)" is text 2542 filled with 1.
        std::vector<TB_UI_STRING> texts;
        for (std::uint32_t id : {2101u, 2520u, 2540u, 2104u, 2105u, 2521u, 2526u, 2114u, 2561u, 2119u, 2120u, 2121u,
                                 2522u, 2523u, 2524u, 2525u, 2545u, 2108u, 2541u, 2111u, 55113u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        for (std::uint32_t id : {2542u, 2106u, 2107u, 2122u, 2123u, 2503u, 2504u, 2506u})
            texts.push_back(uitest::TextRow(id, L"H" + std::to_wstring(id) + L"({0})"));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 2101;
            row.bodyTextId = 2520;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // A fixed clock keeps the request texts stable, because the window works out the time left
        // from the server time and not from a value the test passes in.
        CGameServerTimeManager::GetInstance().m_i64ServerTime = kNow;
        me.emplace();
        (*me)->SetID(kMe);
        (*me)->SetNameW(L"Own");
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<CommunityDialog_cl>(CommunityDialog_cl::kWindowIndex);
        addFriend = panel->GetDialogAs<AddFriendDialog_cl>(AddFriendDialog_cl::kWindowIndex);
        addBlock = panel->GetDialogAs<AddBlockDialog_cl>(AddBlockDialog_cl::kWindowIndex);
        menu = panel->GetDialogAs<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(addFriend, nullptr);
        ASSERT_NE(addBlock, nullptr);
        ASSERT_NE(menu, nullptr);
        // Drops the calls and requests that set-up itself caused, so a test starts counting from
        // zero.
        Clean();
    }
    // Undoes SetUp roughly in reverse: open boxes go first, then the shared managers and tables,
    // then the local player, and the socket is reset before the server it talks to stops. It also
    // runs after a failed SetUp, hence the null check on the box window.
    void TearDown() override {
        if (MessageBoxDialog_cl* box = Box())
            for (int id : kBoxes) box->RemoveIfOpen(id);
        CCommunityManager::GetInstance().Clear();
        // The event test leaves the parser inside a dungeon of type 6, and the add-friend event
        // depends on that state, so it must not reach the next test.
        CPacketParser::GetInstance().SetInMaze(false, -1);
        CGameServerTimeManager::GetInstance().m_i64ServerTime = 0;
        CGeneral::GetInstance().m_dwOpenClassMask = 0;
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        me.reset();
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }
    // Stands in for the movie reporting that the community clip is ready. The clip is kept in the
    // fixture because the "dataArray" helpers read and write members on it, so they need this call
    // first.
    void LoadCommunity() {
        communityClip = UiMovie::AddClip(root, "CommunityClip");
        Fire(movie, "onLoadCommunity", {communityClip});
        ASSERT_TRUE(window->IsLoaded());
    }
    // Loads both add windows without opening them. The clips are stored because OpenPopup has to
    // hand the same clip over again when a window was unloaded at its close.
    void LoadAddWindows() {
        friendClip = UiMovie::AddClip(root, "AddFriendClip");
        blockClip = UiMovie::AddClip(root, "AddBlockClip");
        Fire(movie, "onLoadFriendAdd", {friendClip});
        Fire(movie, "onLoadBlackFriend", {blockClip});
    }
    // Opens a popup; one whose movie was unloaded at its close loads again first.
    void OpenPopup(int index, const char* loadCall, const Value& clip) {
        // The index is looked up through the common dialog base, so one routine serves both add
        // windows.
        auto* popup = panel->GetDialogAs<QuillmarchDialogBase_cl>(index);
        ASSERT_NE(popup, nullptr);
        // Toggle would close a window that is already open, so this early return makes the helper
        // safe to call repeatedly, as the block ladder does.
        if (popup->IsOpen()) return;
        if (!popup->IsLoaded()) {
            panel->Toggle(index, nullptr);  // reserved until the movie is back
            // The order matters on this path: the toggle records the wish to open, the callbacks
            // must be registered before the load call can reach the window, and the zero-length
            // update then carries out the reserved opening.
            popup->RegisterCallbacks();
            Fire(movie, loadCall, {clip});
            popup->Update(0.0f);
        } else {
            panel->Toggle(index, nullptr);
        }
        ASSERT_TRUE(popup->IsOpen());
    }
    void OpenAddFriend() { OpenPopup(AddFriendDialog_cl::kWindowIndex, "onLoadFriendAdd", friendClip); }
    void OpenAddBlock() { OpenPopup(AddBlockDialog_cl::kWindowIndex, "onLoadBlackFriend", blockClip); }
    // Opens without any reload, unlike OpenPopup, so LoadCommunity must have run. The check on
    // IsOpen keeps a second call from closing the window again.
    void OpenCommunity() {
        if (!window->IsOpen()) panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
        ASSERT_TRUE(window->IsOpen());
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Gives 0 both when there is no message box window and when no box is showing, which is the
    // value the block ladder expects for a name that raises none.
    static int CurrentBox() { return Box() ? Box()->GetCurrentBoxId() : 0; }
    // Forgets what was recorded and closes the known boxes, but leaves the manager's lists and the
    // windows as they are. Tests can therefore load friends, call this and still find the friends
    // in the tree.
    void Clean() {
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        server.ClearFrames();
        CDebugLog::ClearAll();
        if (MessageBoxDialog_cl* box = Box())
            for (int id : kBoxes) box->RemoveIfOpen(id);
    }
    // Returns a copy of the two-byte pairs recorded for each request, in sending order. The pairs
    // identify the request but not its payload, so names and ids inside a request are not checked
    // here.
    static Sent SentRequests() { return CPacketParser::GetInstance().GetSocket().m_SentRequests; }
    // Finds the journal's calls of one function and keeps those whose path contains the clip name,
    // in the order found. The three clip names do not contain one another, so the windows' calls
    // cannot be mixed up.
    std::vector<UiMovie::JournalEntry> Calls(const char* clip, std::string_view function) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find(clip) != std::string::npos) out.push_back(e);
        return out;
    }
    static std::vector<std::wstring> Texts(const UiMovie::JournalEntry& e) {
        std::vector<std::wstring> out;
        for (std::size_t i = 0; i < e.args.size(); ++i) out.push_back(e.Arg(i).GetStringW());
        return out;
    }
    static void LoadFriends(const std::vector<STFriendInfo>& rows) { CCommunityManager::GetInstance().LoadFriends(rows); }
    static void LoadBlocks(const std::vector<STBlockInfo>& rows) { CCommunityManager::GetInstance().LoadBlockList(rows); }
    // An array member "dataArray" on the community clip.
    Value AddDataArray() {
        // Puts an empty array on the clip, since the blocks tab fills a member that already exists
        // and gives up when it is absent or has another type.
        Value array;
        movie->GetGFxMovieInstance()->CreateArray(&array);
        communityClip.SetMember("dataArray", array);
        return array;
    }
    Value DataArray() const {
        Value array;
        communityClip.GetMember("dataArray", &array);
        return array;
    }

    // Members are destroyed in reverse order of declaration, so the server declared first outlives
    // the scoped player and the pointers below it.
    qmloop::LoopbackServer server;
    // Held in an optional so that the player is created in the middle of SetUp and removed in the
    // middle of TearDown rather than with the fixture object.
    std::optional<qmtest::ScopedLocalPlayer> me;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root, communityClip, friendClip, blockClip;
    CommunityDialog_cl* window = nullptr;
    AddFriendDialog_cl* addFriend = nullptr;
    AddBlockDialog_cl* addBlock = nullptr;
    QuickMenuDialog_cl* menu = nullptr;
};

// ---- The friend tree ------------------------------------------------------------------

TEST_F(CommunityDialogTest, TheStatusTextFollowsTheRequestTimeAndTheLocation) {
    // Replaces the texts of SetUp with one letter per kind, so the result shows which branch was
    // taken: D for days left, H for hours left and C for the channel.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(2503, L"D{0}"), uitest::TextRow(2504, L"H{0}"),
                                         uitest::TextRow(2123, L"C{0}")});
    struct Case {
        const char* what;
        std::uint8_t state;
        std::uint8_t online;
        std::uint16_t location;
        std::int64_t deadline;
        std::wstring maze;
        std::wstring expected;
    };
    // A request shows whole days once a day is left, otherwise whole hours with a minimum of 1: 3
    // days 5 hours gives D3, 5 hours and 10 seconds gives H5, and 1800 seconds gives H1. At or
    // past the deadline the text is empty, even with an online flag and a district location. For a
    // friend, 10003 leads to the channel text and 20005 to the dungeon text, and an online flag of
    // 2 counts as not online.
    const Case cases[] = {
        {"30 minutes left", 2, 0, 0, kNow + 1800, L"", L"H1"},
        {"expired 30 minutes ago", 2, 0, 0, kNow - 1800, L"", L""},
        {"expired 2 hours ago", 2, 0, 0, kNow - 7200, L"", L""},
        {"exactly at the deadline", 2, 1, 10001, kNow, L"", L""},
        {"3 days 5 hours left", 2, 0, 0, kNow + 3 * 86400 + 5 * 3600, L"", L"D3"},
        {"5 hours left", 2, 0, 0, kNow + 5 * 3600 + 10, L"", L"H5"},
        {"online in a district", 1, 1, 10003, 0, L"", L"C7"},
        {"online in a dungeon without a dungeon text", 1, 1, 20005, 0, L"", L""},
        {"online in a dungeon", 1, 1, 20005, 0, L"Crypt", L"Crypt"},
        {"offline", 1, 0, 10003, 0, L"", L""},
        {"online flag 2", 1, 2, 10003, 0, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommunityFriendInfo record;
        record.state = c.state;
        record.online = c.online;
        record.locationId = c.location;
        record.answerDeadline = c.deadline;
        record.mazeText = c.maze;
        // The channel is filled in for all cases, so an empty result in the dungeon and offline
        // rows comes from the location or the flag and not from a missing channel.
        record.channel = 7;
        // StatusText takes the current time as an argument and needs no window, so this test loads
        // no clip.
        EXPECT_EQ(CommunityDialog_cl::StatusText(record, kNow), c.expected);
    }
}

TEST_F(CommunityDialogTest, TheTreeShowsTheGroupsInOrderWithTheirCountsAndTheRowValues) {
    LoadCommunity();
    // The rows are out of order on purpose: dora comes before anna, and the request stands between
    // friends. Hidden is online but has state 3, so it must be missing from the rows and from the
    // counts.
    LoadFriends({Friend(11, L"dora", 1, 0), Friend(12, L"Bob", 2, 0, 0, kNow + 1800), Friend(13, L"carl", 1, 1, 10002),
                 Friend(14, L"Hidden", 3, 1), Friend(15, L"anna", 1, 2, 10002)});
    Clean();
    OpenCommunity();
    EXPECT_EQ(Calls("CommunityClip", "ListClear").size(), 1u);
    const auto rows = Calls("CommunityClip", "AddList");
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::pair<std::wstring, std::wstring>> shown;
    for (const auto& row : rows) shown.emplace_back(row.Arg(0).GetStringW(), row.Arg(1).GetStringW());
    // The group header travels with each row as its first argument, so the offline header with its
    // count of 2 appears twice. Requests come first, then online friends, then offline ones, and
    // anna moves ahead of dora by name.
    EXPECT_EQ(shown, (std::vector<std::pair<std::wstring, std::wstring>>{
                         {L"H2542(1)", L"Bob"}, {L"H2106(1)", L"carl"}, {L"H2107(2)", L"anna"}, {L"H2107(2)", L"dora"}}));
    for (const auto& row : rows) EXPECT_EQ(row.args.size(), 13u);
    // The request: its hours left, no level text while offline.
    EXPECT_EQ(rows[0].Arg(4).GetStringW(), L"H2504(1)");
    EXPECT_EQ(rows[0].Arg(2).GetStringW(), L"");
    EXPECT_FALSE(rows[0].Arg(10).GetBool());
    // Online in a district: level and channel; the id as a number.
    EXPECT_EQ(rows[1].Arg(2).GetStringW(), L"H2122(40)");
    EXPECT_EQ(rows[1].Arg(4).GetStringW(), L"H2123(7)");
    EXPECT_EQ(rows[1].Arg(9).GetNumber(), 13.0);
    EXPECT_TRUE(rows[1].Arg(10).GetBool());
    // Online flag 2: the offline group, yet its level text and a true flag.
    EXPECT_EQ(rows[2].Arg(2).GetStringW(), L"H2122(40)");
    EXPECT_TRUE(rows[2].Arg(10).GetBool());
    EXPECT_EQ(rows[2].Arg(4).GetStringW(), L"");
    EXPECT_EQ(Calls("CommunityClip", "EndAddFriendList").size(), 1u);
    // The end call has to follow the last row. Comparing journal sequence numbers proves the
    // order, which the counts alone would not.
    EXPECT_GT(Calls("CommunityClip", "EndAddFriendList")[0].sequence, rows.back().sequence);
    EXPECT_EQ(window->GetRequestCount(), 1);
    EXPECT_EQ(window->GetOnlineCount(), 1);
    EXPECT_EQ(window->GetOfflineCount(), 2);
    // The quick menu counts requests, not friends: four rows are shown but just Bob is waiting for
    // an answer.
    EXPECT_EQ(menu->GetAlarmCount(CommunityDialog_cl::kCommunityAlarm), 1);
}

TEST_F(CommunityDialogTest, OnlyHiddenRecordsGiveNoHeaderAndACounterOfZero) {
    LoadCommunity();
    LoadFriends({Friend(14, L"Hidden", 3, 1), Friend(16, L"Ghost", 3, 0)});
    // Starts the counter at 4 so that the later 0 proves the window wrote it; starting from 0
    // would pass even if nothing had happened.
    menu->SetAlarmCount(CommunityDialog_cl::kCommunityAlarm, 4);
    Clean();
    OpenCommunity();
    EXPECT_TRUE(Calls("CommunityClip", "AddList").empty());
    // The end call goes out for an empty tree too, so the movie still learns that the list is
    // complete.
    EXPECT_EQ(Calls("CommunityClip", "EndAddFriendList").size(), 1u);
    EXPECT_EQ(menu->GetAlarmCount(CommunityDialog_cl::kCommunityAlarm), 0);
}

TEST_F(CommunityDialogTest, TheCounterFollowsTheTabAndTheOpenState) {
    LoadCommunity();
    AddDataArray();
    struct Case {
        const char* what;
        bool open;
        int tab;
        int expected;  // the counter after a second request arrived (was 9)
    };
    // The value 9 marks a counter nobody touched. With Bob and Eve waiting, a refresh writes 2
    // when the window is closed or shows tab 1, while on tabs 0 and 3 the 9 stays.
    for (const Case& c : {Case{"closed", false, 1, 2}, Case{"open on tab 3", true, 3, 9},
                          Case{"open on tab 0", true, 0, 9}, Case{"open on tab 1", true, 1, 2}}) {
        SCOPED_TRACE(c.what);
        // Each round starts again with one request; without this Bob and Eve from the round before
        // would still be in the list.
        CCommunityManager::GetInstance().Clear();
        LoadFriends({Friend(12, L"Bob", 2, 0, 0, kNow + 100)});
        if (c.open) {
            OpenCommunity();
            Fire(movie, "onChangeCommunityTab", {Value(c.tab)});
        } else if (window->IsOpen()) {
            panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
        }
        // Set after the window was opened and the tab chosen, because opening the tree writes the
        // counter as well and would overwrite the marker.
        menu->SetAlarmCount(CommunityDialog_cl::kCommunityAlarm, 9);
        STFriendInfo second = Friend(17, L"Eve", 2, 0, 0, kNow + 100);
        CCommunityManager::GetInstance().AddFriend(second);
        // The refresh is called explicitly after the record is added, so the check covers the
        // counter's rule and not whether AddFriend triggers a refresh by itself.
        CCommunityManager::GetInstance().RefreshCommunityWindow();
        EXPECT_EQ(menu->GetAlarmCount(CommunityDialog_cl::kCommunityAlarm), c.expected);
    }
}

// ---- Tabs, close and reset ---------------------------------------------------------------

TEST_F(CommunityDialogTest, ATabAskedForBeforeTheMovieLoadedIsSelectedAtTheNextOpen) {
    // No clip is loaded yet, so the tab cannot be passed to the movie and is remembered instead.
    // Opening then sends it once and sets the pending value back to -1, which means that no tab is
    // waiting.
    window->SelectTab(3);
    EXPECT_EQ(window->GetPendingTab(), 3);
    LoadCommunity();
    Clean();
    OpenCommunity();
    const auto select = Calls("CommunityClip", "SelectTab");
    ASSERT_EQ(select.size(), 1u);
    EXPECT_EQ(select[0].Arg(0).GetNumber(), 3.0);
    // Opening on tab 3 must not fill the friend tree, and clearing the list would be the first
    // sign that it did.
    EXPECT_TRUE(Calls("CommunityClip", "ListClear").empty());
    EXPECT_EQ(window->GetPendingTab(), -1);
    // Bound: the movie is asked at once.
    window->SelectTab(1);
    // The journal was not cleared since the opening, so 2 is the call made at the opening plus
    // this direct one.
    EXPECT_EQ(Calls("CommunityClip", "SelectTab").size(), 2u);
    EXPECT_EQ(window->GetPendingTab(), -1);
}

TEST_F(CommunityDialogTest, ClosingClosesTheAddWindowsAndTheEntryResetWaitsForAFirstOpen) {
    LoadCommunity();
    LoadAddWindows();
    LoadFriends({Friend(11, L"dora", 1, 0)});
    // Sets a menu target so the reset has something to remove; -1 for both the id and the source
    // means no target.
    window->SetMenuTarget(11, 2);
    // Entering a game server drops the menu target in any case, but clears the manager's lists
    // only once the window has been opened. The same call is made twice in this test, before and
    // after an opening, to show both outcomes.
    window->OnEnterGameServer();
    EXPECT_EQ(window->GetMenuTargetId(), -1);
    EXPECT_EQ(window->GetMenuSource(), -1);
    EXPECT_EQ(CCommunityManager::GetInstance().GetFriends().size(), 1u);  // never opened: left alone
    OpenCommunity();
    // Event 1 opens the add-friend window and event 3 the add-block window. Both must be open
    // before the community window closes, or the checks that they close with it would prove
    // nothing.
    Fire(movie, "onClickCommunityEvent", {Value(1)});
    Fire(movie, "onClickCommunityEvent", {Value(3)});
    EXPECT_TRUE(addFriend->IsOpen());
    EXPECT_TRUE(addBlock->IsOpen());
    panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(addFriend->IsOpen());
    EXPECT_FALSE(addBlock->IsOpen());
    window->OnEnterGameServer();
    EXPECT_TRUE(CCommunityManager::GetInstance().GetFriends().empty());
}

TEST_F(CommunityDialogTest, EventsWithTheirArgumentRules) {
    LoadCommunity();
    LoadAddWindows();
    OpenCommunity();
    Clean();
    // Event 0 without its flag names no choice: nothing goes out.
    Fire(movie, "onClickCommunityEvent", {Value(0)});
    EXPECT_TRUE(SentRequests().empty());
    Fire(movie, "onClickCommunityEvent", {Value(0), Value(true)});
    Fire(movie, "onClickCommunityEvent", {Value(0), Value(false)});
    // The flag selects the request: true sends {25, 66} and false {25, 67}. Exact equality also
    // shows that the earlier call without a flag added nothing.
    EXPECT_EQ(SentRequests(), (Sent{{25, 66}, {25, 67}}));
    // Three arguments: ignored; an unknown event: nothing.
    Fire(movie, "onClickCommunityEvent", {Value(1), Value(true), Value(2)});
    Fire(movie, "onClickCommunityEvent", {Value(7)});
    EXPECT_FALSE(addFriend->IsOpen());
    // Inside a dungeon other than type 6 the add-friend window stays shut.
    CPacketParser::GetInstance().SetInMaze(true, 3);
    // The refused dungeon type is tried before the allowed one, because once the window is open a
    // later check that it stays shut could no longer be made.
    Fire(movie, "onClickCommunityEvent", {Value(1)});
    EXPECT_FALSE(addFriend->IsOpen());
    CPacketParser::GetInstance().SetInMaze(true, 6);
    Fire(movie, "onClickCommunityEvent", {Value(1)});
    EXPECT_TRUE(addFriend->IsOpen());
}

TEST_F(CommunityDialogTest, TheRowsOfTheRecommendationsAndMenusAreRegisteredAndDoNothingYet) {
    LoadCommunity();
    LoadFriends({Friend(11, L"dora", 1, 1, 10001)});
    OpenCommunity();
    Clean();
    // The argument 11 is the id of a loaded friend, so the lack of any effect cannot be put down
    // to an unknown row.
    for (const char* name : {"onCommunityTreeListRightClick", "onClickCommunityRecommendRightClick",
                             "onCommunityRecommendListClick"})
        Fire(movie, name, {Value(11)});
    Fire(movie, "onClickCommunityRecommendResetClick");
    Fire(movie, "onClickCommunitySearchClick", {Value(0), Value(1), Value(60)});
    EXPECT_TRUE(SentRequests().empty());
    EXPECT_EQ(window->GetMenuTargetId(), -1);
    std::vector<std::string> names;
    // Compares names and order of the whole callback table, so adding, removing or moving an entry
    // in the window needs the same change here.
    for (const UICallbackEntry& entry : CommunityDialog_cl::CallbackTable()) names.emplace_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"onLoadCommunity", "onChangeCommunityTab", "onClickCommunityEvent",
                                               "onCommunityTreeListRightClick", "onClickCommunityBlockList",
                                               "onClickCommunityRecommendRightClick",
                                               "onClickCommunityRecommendResetClick", "onClickCommunitySearchClick",
                                               "onCommunityRecommendListClick"}));
}

// ---- Blocks ----------------------------------------------------------------------------

TEST_F(CommunityDialogTest, TheBlocksTabFillsDataArrayInNameOrder) {
    LoadCommunity();
    LoadBlocks({{31, L"zed", 12}, {32, L"Amy", 3}, {33, L"bo", 50}});
    // The array must be on the clip before the tab changes, since the tab change is what fills it.
    AddDataArray();
    OpenCommunity();
    Clean();
    // Changing the tab is the refresh under test. The opening and its calls were already cleared
    // from the journal, so the single BlockListUpdate counted below belongs to this step.
    Fire(movie, "onChangeCommunityTab", {Value(3)});
    const Value data = DataArray();
    ASSERT_TRUE(data.IsArray());
    ASSERT_EQ(data.GetArraySize(), 3u);
    std::vector<std::wstring> names;
    for (std::uint32_t i = 0; i < 3; ++i) {
        Value row, label;
        data.GetElement(i, &row);
        row.GetMember("label", &label);
        names.push_back(label.GetStringW());
    }
    // Loaded as zed, Amy, bo and read back by name. The first element must therefore be Amy with
    // id 32 and level 3, which gives the level text "H2506(3)".
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Amy", L"bo", L"zed"}));
    Value first, lv, id, button;
    data.GetElement(0, &first);
    first.GetMember("lv", &lv);
    first.GetMember("id", &id);
    first.GetMember("btntxt", &button);
    EXPECT_EQ(lv.GetStringW(), L"H2506(3)");
    EXPECT_EQ(id.GetNumber(), 32.0);
    EXPECT_EQ(button.GetStringW(), L"T2121");
    EXPECT_EQ(Calls("CommunityClip", "BlockListUpdate").size(), 1u);
    // Unblocking sends at once, by name; an unknown id sends nothing.
    Fire(movie, "onClickCommunityBlockList", {Value(33)});
    Fire(movie, "onClickCommunityBlockList", {Value(99)});
    EXPECT_EQ(SentRequests(), (Sent{{25, 34}}));
}

TEST_F(CommunityDialogTest, AMissingOrWronglyTypedDataArrayKeepsTheOldContent) {
    LoadCommunity();
    LoadBlocks({{31, L"zed", 12}});
    OpenCommunity();
    Clean();
    Fire(movie, "onChangeCommunityTab", {Value(3)});
    EXPECT_TRUE(Calls("CommunityClip", "BlockListUpdate").empty());
    // Looks for a part of a line in the debug log's history. Clean emptied that history after the
    // opening, so a match comes from the steps that follow it.
    auto logged = [](const char* line) {
        for (const std::string& l : CDebugLog::GetHistory())
            if (l.find(line) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("RefreshBlock not find dataArray"));
    // A number in place of the array takes the second refusal path. The tab is still 3, so Refresh
    // runs the blocks step again, and the 5 must survive because the window may not replace a
    // member it cannot use.
    communityClip.SetMember("dataArray", Value(5));
    window->Refresh();
    EXPECT_TRUE(logged("RefreshBlock invalid type"));
    EXPECT_TRUE(Calls("CommunityClip", "BlockListUpdate").empty());
    Value kept;
    communityClip.GetMember("dataArray", &kept);
    EXPECT_EQ(kept.GetInt(), 5);
}

// ---- Texts and the class dropdown ------------------------------------------------------------

TEST_F(CommunityDialogTest, TheTextsGoOutOnceAndTheDropdownMapsPositionsToOpenClasses) {
    std::vector<TB_CHARACTER_INFO> classes;
    std::vector<TB_UI_STRING> texts = {uitest::TextRow(2101, L"T2101")};
    // Ten classes with the keys 1000 to 10000 and name texts 9001 to 9010, so class 3 shows as
    // "C3". Class 2 is the closed one and must not appear in the dropdown.
    for (int k = 1; k <= 10; ++k) {
        TB_CHARACTER_INFO row{};
        row.key = k * 1000;
        row.classOpen = k == 2 ? 0 : 1;  // class 2 closed
        row.classNameTextId = 9000 + k;
        classes.push_back(row);
    }
    qmtest::LoadTableRows<TB_CHARACTER_INFO>(classes);
    CGeneral::GetInstance().m_dwOpenClassMask = 0;
    std::vector<TB_UI_STRING> all;
    // Fifteen ids, the same number as the arguments of SetCommunityText. The two positions checked
    // below line up with this list: position 0 is 2101 and position 9 is 2119.
    for (std::uint32_t id : {2101u, 2520u, 2540u, 2104u, 2105u, 2521u, 2526u, 2114u, 2561u, 2119u, 2121u, 2522u,
                             2523u, 2524u, 2525u})
        all.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
    for (int k = 1; k <= 10; ++k) all.push_back(uitest::TextRow(9000 + k, L"C" + std::to_wstring(k)));
    // The dropdown's first entry does not stand for a class; it takes its text from row 99 and
    // maps to class 0.
    all.push_back(uitest::TextRow(99, L"All"));
    qmtest::LoadTableRows<TB_UI_STRING>(all);
    LoadCommunity();
    Clean();
    OpenCommunity();
    const auto setTexts = Calls("CommunityClip", "SetCommunityText");
    ASSERT_EQ(setTexts.size(), 1u);
    EXPECT_EQ(setTexts[0].args.size(), 15u);
    EXPECT_EQ(setTexts[0].Arg(0).GetStringW(), L"T2101");
    EXPECT_EQ(setTexts[0].Arg(9).GetStringW(), L"T2119");
    const auto dropdown = Calls("CommunityClip", "SetDropdownMenu");
    ASSERT_EQ(dropdown.size(), 1u);
    EXPECT_EQ(Texts(dropdown[0]),
              (std::vector<std::wstring>{L"All", L"C1", L"C3", L"C5", L"C4", L"C6", L"C7", L"C8", L"C9", L"C10"}));
    // Position and class differ in two ways: closed class 2 leaves no gap, so position 2 is class
    // 3, and class 5 stands before class 4. Ten entries fill positions 0 to 9, so position 10 is
    // unused and gives -1. The list needs at least kClassSlots entries, as the loop indexes it
    // directly.
    const std::vector<int> expected = {0, 1, 3, 5, 4, 6, 7, 8, 9, 10, -1};
    for (int p = 0; p < CommunityDialog_cl::kClassSlots; ++p) EXPECT_EQ(window->GetClassAtPosition(p), expected[p]) << p;
    // Reopening sends no texts again.
    panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
    Clean();
    OpenCommunity();
    // This window keeps its movie when it closes, so its texts are still there. The add-friend
    // window behaves differently and sends its texts again after a close.
    EXPECT_TRUE(Calls("CommunityClip", "SetCommunityText").empty());
}

// ---- The add-friend window -------------------------------------------------------------

TEST_F(CommunityDialogTest, TheAddFriendWindowSearchesShowsAndInvites) {
    LoadAddWindows();
    LoadFriends({Friend(41, L"Pal", 1, 1, 10001)});
    LoadBlocks({{42, L"Foe", 9}});
    // The clip was just loaded, so a plain toggle opens the window at once without the reload path
    // of OpenPopup.
    panel->Toggle(AddFriendDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(addFriend->IsOpen());
    EXPECT_EQ(Texts(Calls("AddFriendClip", "SetAddFriendText").at(0)),
              (std::vector<std::wstring>{L"T2545", L"T2108", L"T2541", L"T2111"}));
    EXPECT_EQ(Calls("AddFriendClip", "SetAddFriendTextInput").size(), 1u);
    Clean();
    Fire(movie, "onClickFriendSearchEvent", {Value(L"Alice")});
    Fire(movie, "onClickFriendSearchEvent", {Value(std::wstring(21, L'a'))});  // longer than the search field
    Fire(movie, "onClickFriendReset");
    EXPECT_EQ(SentRequests(), (Sent{{25, 51}}));
    // The invitation accepts names of up to 21 units, so these two sit on either side of the
    // limit. That limit differs from the search above, where a name of 21 units is already
    // refused.
    const std::wstring longest(21, L'L'), tooLong(22, L'X');
    STFriendFindResult alice{50, L"Alice", {33, 1}, 10001, 1}, pal{41, L"Pal", {20, 1}, 10001, 1},
        foe{42, L"Foe", {9, 1}, 10001, 1}, max{51, longest, {9, 1}, 0, 0}, over{52, tooLong, {9, 1}, 0, 0};
    CCommunityManager::GetInstance().LoadSearchResults({alice, pal, foe, max, over});
    Clean();
    // All five results are listed, including the friend, the blocked player and the name that is
    // too long. Refusals happen on the click and not when the list is built.
    addFriend->ShowFindResults();
    EXPECT_EQ(Calls("AddFriendClip", "FriendListClear").size(), 1u);
    const auto rows = Calls("AddFriendClip", "AddFriendList");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_GT(rows[0].sequence, Calls("AddFriendClip", "FriendListClear")[0].sequence);
    EXPECT_EQ(rows[0].args.size(), 4u);
    // A friend: 55101; a blocked player: 55105; neither sends.
    Fire(movie, "onClickAddFriendList", {Value(41)});
    EXPECT_EQ(CurrentBox(), 55101);
    // Closes box 55101 first, so the next check reads the box raised by the blocked player.
    Clean();
    Fire(movie, "onClickAddFriendList", {Value(42)});
    EXPECT_EQ(CurrentBox(), 55105);
    EXPECT_TRUE(SentRequests().empty());
    Clean();
    Fire(movie, "onClickAddFriendList", {Value(50)});
    Fire(movie, "onClickAddFriendList", {Value(51)});
    Fire(movie, "onClickAddFriendList", {Value(52)});  // 22 units: refused, not cut
    Fire(movie, "onClickAddFriendList", {Value(77)});  // not a result
    // Ids 50 and 51 each send one invitation, while 52 and 77 send nothing. The window stays open
    // afterwards, so several players can be invited in a row; the add-block window closes after
    // its request.
    EXPECT_EQ(SentRequests(), (Sent{{25, 17}, {25, 17}}));
    EXPECT_TRUE(addFriend->IsOpen());
    // Enter while open makes the movie report the name; closed, the key goes on.
    Clean();
    EXPECT_TRUE(addFriend->OnEnterKey());
    EXPECT_EQ(Calls("AddFriendClip", "DispatchClickSearchEvent").size(), 1u);
    panel->Toggle(AddFriendDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(addFriend->OnEnterKey());
    // Closing dropped the results: reopening shows an empty list.
    EXPECT_TRUE(CCommunityManager::GetInstance().GetSearchResults().empty());
    Clean();
    // Goes through OpenPopup because the close may have unloaded the movie, and a plain toggle
    // would then just reserve the opening.
    OpenAddFriend();
    EXPECT_EQ(Calls("AddFriendClip", "FriendListClear").size(), 1u);
    EXPECT_TRUE(Calls("AddFriendClip", "AddFriendList").empty());
}

TEST_F(CommunityDialogTest, TheAddFriendTextsGoOutAgainAfterAnUnload) {
    LoadAddWindows();
    OpenAddFriend();
    EXPECT_EQ(Calls("AddFriendClip", "SetAddFriendText").size(), 1u);
    panel->Toggle(AddFriendDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(addFriend->IsOpen());
    Clean();
    // The texts live in the movie, so a freshly loaded one needs them again. The count of 1 after
    // Clean belongs to this second opening alone.
    OpenAddFriend();
    EXPECT_EQ(Calls("AddFriendClip", "SetAddFriendText").size(), 1u);
}

// ---- The add-block window --------------------------------------------------------------

TEST_F(CommunityDialogTest, TheBlockLadder) {
    LoadAddWindows();
    LoadFriends({Friend(61, L"Plain", 1, 0), Friend(62, L"Asking", 2, 0, 0, kNow + 50), Friend(63, L"Ten", 10, 0)});
    LoadBlocks({{64, L"Foe", 9}});
    // Brings the ladder back to its start whether or not the last name closed the window:
    // OpenPopup leaves an open window alone, and Clean then removes a leftover box and the
    // recorded requests.
    auto open = [&] {
        OpenAddBlock();
        Clean();
    };
    struct Case {
        const wchar_t* name;
        Sent sent;
        int box;
        bool stillOpen;
    };
    const std::wstring longest(21, L'n'), tooLong(22, L'n');
    // The window closes exactly when a request goes out. The own name and the 22-unit name are
    // dropped silently, Foe is already blocked and raises 55105, and Asking has a request waiting
    // and raises 2130 first. Friends in state 1 or 10, strangers and the 21-unit name send {25,
    // 33} directly.
    for (const Case& c : {Case{L"Own", {}, 0, true}, Case{L"Foe", {}, 55105, true}, Case{L"Plain", {{25, 33}}, 0, false},
                          Case{L"Ten", {{25, 33}}, 0, false}, Case{L"Asking", {}, 2130, true},
                          Case{L"Stranger", {{25, 33}}, 0, false}, Case{longest.c_str(), {{25, 33}}, 0, false},
                          Case{tooLong.c_str(), {}, 0, true}}) {
        // Copies the wide name unit by unit into a narrow string for the trace, which works
        // because the names here are plain ASCII.
        SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
        open();
        Fire(movie, "onClickBlackFriendEvent", {Value(c.name)});
        EXPECT_EQ(SentRequests(), c.sent);
        EXPECT_EQ(CurrentBox(), c.box);
        EXPECT_EQ(addBlock->IsOpen(), c.stillOpen);
    }
    // Box 2130: button 0 sends the name held since the box opened and closes the window.
    open();
    Fire(movie, "onClickBlackFriendEvent", {Value(L"Asking")});
    ASSERT_TRUE(uitest::AnswerBox(2130, 0));
    EXPECT_EQ(SentRequests(), (Sent{{25, 33}}));
    EXPECT_FALSE(addBlock->IsOpen());
    open();
    Fire(movie, "onClickBlackFriendEvent", {Value(L"Asking")});
    ASSERT_TRUE(uitest::AnswerBox(2130, 1));
    // Button 1 declines: nothing is sent and the window stays open, so another name can be
    // entered. The Enter check below relies on that.
    EXPECT_TRUE(SentRequests().empty());
    EXPECT_TRUE(addBlock->IsOpen());
    EXPECT_TRUE(addBlock->OnEnterKey());
    EXPECT_EQ(Calls("AddBlockClip", "DispatchClickBlockEvent").size(), 1u);
}

TEST_F(CommunityDialogTest, TheBlockTextsFallBackToCharacterName) {
    // Loads two of the four texts, so the other two are missing. The first then goes out empty,
    // while the name label has a built-in replacement, "Character Name".
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(2120, L"Note"), uitest::TextRow(2121, L"Block")});
    LoadAddWindows();
    panel->Toggle(AddBlockDialog_cl::kWindowIndex, nullptr);
    const auto texts = Calls("AddBlockClip", "SetBlockFriendText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Texts(texts[0]), (std::vector<std::wstring>{L"", L"Character Name", L"Note", L"Block"}));
    EXPECT_EQ(Calls("AddBlockClip", "SetBlockFriendTextInput").size(), 1u);
}

}  // namespace

}  // namespace community_dialog_test
