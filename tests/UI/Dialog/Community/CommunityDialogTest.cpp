// The community window and its add-friend and add-block windows over the
// movie journal and a loopback connection: the friend tree's groups, headers
// and status texts, the quick menu's counter, the blocks tab's "dataArray",
// the class dropdown, the pending tab, the close and reset steps, and the
// search, invitation and block ladders with the requests they send.
#include <limits>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CChatCommandManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/Commands/CommandIds.h"
#include "Network/Records/FriendRecordLayouts.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/LeagueRecords.h"
#include "Network/Records/MyRoomRecords.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "Network/XPacket.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/ChatWindow.h"
#include "Support/ScopedWorldType.h"
#include "Table/Rows/TB_CHATTINGCOMMAND.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "Manager/CCommunityManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/FriendRecords.h"
#include "Support/GuildRows.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Community/AddBlockDialog_cl.h"
#include "UI/Dialog/Community/AddFriendDialog_cl.h"
#include "UI/Dialog/Community/CommunityDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace community_dialog_test {

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;
using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// The local player's id. It comes back in the expected request bodies as the first number of the
// pair {kMe, 41}, and the board test puts a record with this id among the recruits to show that
// the player's own entry is left out.
constexpr std::uint32_t kMe = 5;
// The server time in seconds for the whole suite. Deadlines are written as offsets from it, so
// kNow + 1800 is a request with half an hour left. The value is large enough that expired
// deadlines such as kNow - 7200 stay positive.
constexpr std::int64_t kNow = 1'000'000;
// Ids of the message boxes the base fixture gives rows to. Clean and TearDown close exactly these,
// so a box that a test newly expects has to be added here, or given its own rows and removal as
// the menu fixture does.
const std::vector<int> kBoxes = {55101, 55104, 55105, 2130};

// Builds a friend record. Level 40 and channel 7 are fixed, which is why the expected texts read
// H2122(40) and H2123(7). In these tests state 1 is an accepted friend, 2 a waiting request and 3
// a record the tree does not show; expiry matters just for requests.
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

// Base fixture for the community windows. A test fills CCommunityManager, fires the events the
// movie would send, then reads two records of the outcome: the journal of calls made into the
// movie, and the requests or frames that left through the socket. The managers are singletons that
// outlive a test, so SetUp and TearDown both reset what the tests change in them.
class CommunityDialogTest : public uitest::UIManagerTest {
protected:
    // The order matters. The server must listen before the parser socket connects, the text and
    // popup rows must be in place before dialogs read them, and the local player exists before the
    // panel is used. The windows are looked up last, and each lookup is asserted because the tests
    // use the pointers unchecked.
    void SetUp() override {
        UIManagerTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        CCommunityManager::GetInstance().Clear();
        std::vector<TB_UI_STRING> texts;
        // These texts have no placeholder and read as T plus their id, so an expected "T2119"
        // names the row a caption was taken from. The second group reads H plus the id with
        // "({0})", which also exposes the formatted argument: row 2122 with level 40 gives
        // "H2122(40)".
        for (std::uint32_t id : {2101u, 2520u, 2540u, 2104u, 2105u, 2521u, 2526u, 2114u, 2561u, 2119u, 2120u, 2121u,
                                 2522u, 2523u, 2524u, 2525u, 2545u, 2108u, 2541u, 2111u, 55113u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        for (std::uint32_t id : {2542u, 2106u, 2107u, 2122u, 2123u, 2503u, 2504u, 2506u})
            texts.push_back(uitest::TextRow(id, L"H" + std::to_wstring(id) + L"({0})"));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // The box rows share one title and one body text. The tests tell boxes apart by id alone,
        // so the texts merely have to exist.
        for (int id : kBoxes) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 2101;
            row.bodyTextId = 2520;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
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
        // Drops what loading the container wrote, so the counts in a test start at zero.
        Clean();
    }
    // Boxes are closed first, while their rows, the panel and the local player still exist. After
    // that the managers, globals and tables are put back, the client socket is reset before its
    // server stops, and the base class finishes. A table or global that a test changes beyond
    // these must be restored by that test or its own fixture.
    void TearDown() override {
        if (MessageBoxDialog_cl* box = Box())
            for (int id : kBoxes) box->RemoveIfOpen(id);
        CCommunityManager::GetInstance().Clear();
        // Event tests place the player in a dungeon through these globals. Left set, they would
        // keep the add-friend window shut in a later test.
        g_bInMaze = 0, g_nCurrentMazeKind = 0;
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
    // Binds the community window to a fresh clip and keeps the handle in communityClip, which the
    // array helpers use. It does not open the window. Tests that check behaviour before binding
    // leave it out on purpose until the right moment.
    void LoadCommunity() {
        communityClip = UiMovie::AddClip(root, "CommunityClip");
        Fire(movie, "onLoadCommunity", {communityClip});
        ASSERT_TRUE(window->IsLoaded());
    }
    // Gives both add windows their clips. The handles are kept because OpenPopup passes them in
    // again when a window has to be loaded anew.
    void LoadAddWindows() {
        friendClip = UiMovie::AddClip(root, "AddFriendClip");
        blockClip = UiMovie::AddClip(root, "AddBlockClip");
        Fire(movie, "onLoadFriendAdd", {friendClip});
        Fire(movie, "onLoadBlackFriend", {blockClip});
    }
    // Opens a popup; one whose movie was unloaded at its close loads again first.
    void OpenPopup(int index, const char* loadCall, const Value& clip) {
        auto* popup = panel->GetDialogAs<QuillmarchDialogBase_cl>(index);
        ASSERT_NE(popup, nullptr);
        // Toggle would close a window that is already open, so an open one is left alone and the
        // caller can ask for "open" whatever the previous step did.
        if (popup->IsOpen()) return;
        if (!popup->IsLoaded()) {
            panel->Toggle(index, nullptr);  // reserved until the movie is back
            // The handlers have to be registered before the load event below is fired, or that
            // event would find nobody to bind the clip.
            popup->RegisterCallbacks();
            Fire(movie, loadCall, {clip});
            // The open that Toggle reserved is carried out during an update, so one update with no
            // elapsed time is run before the state is checked.
            popup->Update(0.0f);
        } else {
            panel->Toggle(index, nullptr);
        }
        ASSERT_TRUE(popup->IsOpen());
    }
    void OpenAddFriend() { OpenPopup(AddFriendDialog_cl::kWindowIndex, "onLoadFriendAdd", friendClip); }
    void OpenAddBlock() { OpenPopup(AddBlockDialog_cl::kWindowIndex, "onLoadBlackFriend", blockClip); }
    // Guarded for the same reason as OpenPopup: a second Toggle would close the window.
    // LoadCommunity is expected to have run.
    void OpenCommunity() {
        if (!window->IsOpen()) panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
        ASSERT_TRUE(window->IsOpen());
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // Gives 0 both when there is no message box dialog and when no box is showing, so the tests
    // compare with 0 to say that nothing was asked.
    static int CurrentBox() { return Box() ? Box()->GetCurrentBoxId() : 0; }
    // Starts a new observation window: journal, recorded requests, received frames, debug log and
    // open boxes are emptied. Community records, the alarm counter, the selected tab and open
    // windows are kept, so a test can prepare a state, call this, and then count only what the
    // next event causes.
    void Clean() {
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        server.ClearFrames();
        CDebugLog::ClearAll();
        if (MessageBoxDialog_cl* box = Box())
            for (int id : kBoxes) box->RemoveIfOpen(id);
    }
    // Main and sub command of each request since the last Clean, in sending order. It is a record
    // on the client side and needs no waiting, unlike the frames that arrive at the loopback
    // server.
    static Sent SentRequests() { return CPacketParser::GetInstance().GetSocket().m_SentRequests; }
    // Calls of one movie function whose path contains the given clip name, in journal order. The
    // match is by substring, so "StileList" finds the list however deep it sits below the
    // community clip. Order between different functions is compared through the entries' sequence
    // numbers.
    std::vector<UiMovie::JournalEntry> Calls(const char* clip, std::string_view function) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find(clip) != std::string::npos) out.push_back(e);
        return out;
    }
    // Reads each argument as a wide text, which suits calls that carry texts only, or the leading
    // texts of a mixed call such as "RightMenuOpen".
    static std::vector<std::wstring> Texts(const UiMovie::JournalEntry& e) {
        std::vector<std::wstring> out;
        for (std::size_t i = 0; i < e.args.size(); ++i) out.push_back(e.Arg(i).GetStringW());
        return out;
    }
    static void LoadFriends(const std::vector<STFriendInfo>& rows) { CCommunityManager::GetInstance().LoadFriends(rows); }
    static void LoadBlocks(const std::vector<STBlockInfo>& rows) { CCommunityManager::GetInstance().LoadBlockList(rows); }
    // An array member "dataArray" on the community clip.
    Value AddDataArray() {
        // Creates the array in the movie and attaches it to the clip. The returned handle refers
        // to that same array, so a test can keep it and see through it whether the window filled
        // the array in place or put another one there.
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

    qmloop::LoopbackServer server;
    // Optional so that SetUp can build the local player after the tables are loaded, and TearDown
    // can remove it before the socket goes.
    std::optional<qmtest::ScopedLocalPlayer> me;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    // Handles into the movie. The three clips stay undefined until LoadCommunity or LoadAddWindows
    // has run.
    Value root, communityClip, friendClip, blockClip;
    CommunityDialog_cl* window = nullptr;
    AddFriendDialog_cl* addFriend = nullptr;
    AddBlockDialog_cl* addBlock = nullptr;
    QuickMenuDialog_cl* menu = nullptr;
};

// ---- The friend tree ------------------------------------------------------------------

TEST_F(CommunityDialogTest, TheStatusTextFollowsTheRequestTimeAndTheLocation) {
    // Short texts replace the fixture's, one letter per branch: D for days, H for hours, C for a
    // channel. An expected value thus shows both the branch taken and the number put in.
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
    // A request shows days if at least one whole day is left, otherwise hours, with 1 as the
    // least. 3 days 5 hours gives D3, 5 hours 10 seconds gives H5, 30 minutes gives H1. Half an
    // hour past the deadline still gives H1, since -1800 / 3600 truncates to 0; two hours past is
    // -2 and gives no text. The request branch wins over the online one: the case at the deadline
    // is online in a district and still gives H1.
    const Case cases[] = {
        {"30 minutes left", 2, 0, 0, kNow + 1800, L"", L"H1"},
        {"expired 30 minutes ago: the hours truncate to 0", 2, 0, 0, kNow - 1800, L"", L"H1"},
        {"expired 2 hours ago", 2, 0, 0, kNow - 7200, L"", L""},
        {"exactly at the deadline", 2, 1, 10001, kNow, L"", L"H1"},
        // Expiries the difference would overflow on (a server value of 2^63
        // or more read as signed, or the far end): nothing is shown.
        {"an expiry below the signed range's far end", 2, 0, 0, std::numeric_limits<std::int64_t>::min(), L"", L""},
        {"the latest expiry", 2, 0, 0, std::numeric_limits<std::int64_t>::max(), L"", L"D106751991167289"},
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
        record.channel = 7;
        // The current time is passed in, so the text depends on the record and this argument
        // alone. For the latest expiry, (9223372036854775807 - 1000000) / 86400 is the
        // 106751991167289 days expected above.
        EXPECT_EQ(CommunityDialog_cl::StatusText(record, kNow), c.expected);
    }
}

TEST_F(CommunityDialogTest, TheTreeShowsTheGroupsInOrderWithTheirCountsAndTheRowValues) {
    LoadCommunity();
    // Loaded out of order on purpose. The five records cover a request, one online and two offline
    // friends, and one of state 3 that must not appear, so four rows are expected. "anna" has
    // online flag 2, which counts as offline for the grouping.
    LoadFriends({Friend(11, L"dora", 1, 0), Friend(12, L"Bob", 2, 0, 0, kNow + 1800), Friend(13, L"carl", 1, 1, 10002),
                 Friend(14, L"Hidden", 3, 1), Friend(15, L"anna", 1, 2, 10002)});
    // Loading the records may already have caused calls, so the journal is emptied and the counts
    // below belong to the opening alone.
    Clean();
    OpenCommunity();
    EXPECT_EQ(Calls("CommunityClip", "ListClear").size(), 1u);
    const auto rows = Calls("CommunityClip", "AddList");
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::pair<std::wstring, std::wstring>> shown;
    for (const auto& row : rows) shown.emplace_back(row.Arg(0).GetStringW(), row.Arg(1).GetStringW());
    // Each row carries the header of its group with the group's size, so the two offline rows
    // repeat H2107(2). Groups come in the order requests, online, offline, and inside the offline
    // group anna precedes dora although dora was loaded first.
    EXPECT_EQ(shown, (std::vector<std::pair<std::wstring, std::wstring>>{
                         {L"H2542(1)", L"Bob"}, {L"H2106(1)", L"carl"}, {L"H2107(2)", L"anna"}, {L"H2107(2)", L"dora"}}));
    // The movie receives its arguments by position, so the number of them is part of the
    // interface: a value added or dropped would shift the ones behind it.
    for (const auto& row : rows) EXPECT_EQ(row.args.size(), 13u);
    // The request: its hours left, no level text while offline.
    EXPECT_EQ(rows[0].Arg(4).GetStringW(), L"H2504(1)");
    EXPECT_EQ(rows[0].Arg(2).GetStringW(), L"");
    EXPECT_FALSE(rows[0].Arg(10).GetBool());
    // Online in a district: level and channel; the id as a number.
    EXPECT_EQ(rows[1].Arg(2).GetStringW(), L"H2122(40)");
    EXPECT_EQ(rows[1].Arg(4).GetStringW(), L"H2123(7)");
    // Numbers reach the movie as doubles, hence 13.0 for the id. The movie hands this id back when
    // the row is clicked.
    EXPECT_EQ(rows[1].Arg(9).GetNumber(), 13.0);
    EXPECT_TRUE(rows[1].Arg(10).GetBool());
    // Online flag 2: the offline group, yet its level text and a true flag.
    EXPECT_EQ(rows[2].Arg(2).GetStringW(), L"H2122(40)");
    EXPECT_TRUE(rows[2].Arg(10).GetBool());
    EXPECT_EQ(rows[2].Arg(4).GetStringW(), L"");
    EXPECT_EQ(Calls("CommunityClip", "EndAddFriendList").size(), 1u);
    // The end call has to come after the last row, not just be present. An end sent earlier would
    // announce a list that is still being filled.
    EXPECT_GT(Calls("CommunityClip", "EndAddFriendList")[0].sequence, rows.back().sequence);
    EXPECT_EQ(window->GetRequestCount(), 1);
    EXPECT_EQ(window->GetOnlineCount(), 1);
    EXPECT_EQ(window->GetOfflineCount(), 2);
    // The quick menu's counter equals the number of waiting requests, so offline and hidden
    // records add nothing to it.
    EXPECT_EQ(menu->GetAlarmCount(CommunityDialog_cl::kCommunityAlarm), 1);
}

TEST_F(CommunityDialogTest, OnlyHiddenRecordsGiveNoHeaderAndACounterOfZero) {
    LoadCommunity();
    LoadFriends({Friend(14, L"Hidden", 3, 1), Friend(16, L"Ghost", 3, 0)});
    // The counter starts at 4 so that the 0 expected below proves it was written. Starting from 0
    // the check would also pass if the window never touched it.
    menu->SetAlarmCount(CommunityDialog_cl::kCommunityAlarm, 4);
    Clean();
    OpenCommunity();
    EXPECT_TRUE(Calls("CommunityClip", "AddList").empty());
    EXPECT_EQ(Calls("CommunityClip", "EndAddFriendList").size(), 1u);
    EXPECT_EQ(menu->GetAlarmCount(CommunityDialog_cl::kCommunityAlarm), 0);
}

TEST_F(CommunityDialogTest, TheCounterFollowsTheTabAndTheOpenState) {
    LoadCommunity();
    // Tab 3 fills this array when it is selected, so it has to exist for the case that opens on
    // that tab.
    AddDataArray();
    struct Case {
        const char* what;
        bool open;
        int tab;
        int expected;  // the counter after a second request arrived (was 9)
    };
    // The cases run on one window, and the order is kept with that in mind: the closed one comes
    // first and the open ones follow. The counter goes to 2 while the window is closed or shows
    // the friend tree on tab 1; on tabs 0 and 3 it keeps the 9 set beforehand.
    for (const Case& c : {Case{"closed", false, 1, 2}, Case{"open on tab 3", true, 3, 9},
                          Case{"open on tab 0", true, 0, 9}, Case{"open on tab 1", true, 1, 2}}) {
        SCOPED_TRACE(c.what);
        CCommunityManager::GetInstance().Clear();
        LoadFriends({Friend(12, L"Bob", 2, 0, 0, kNow + 100)});
        if (c.open) {
            OpenCommunity();
            Fire(movie, "onChangeCommunityTab", {Value(c.tab)});
        } else if (window->IsOpen()) {
            panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
        }
        // Set after the window and tab are in place, because drawing the tree writes the counter
        // itself. From here on just the refresh below can change the 9.
        menu->SetAlarmCount(CommunityDialog_cl::kCommunityAlarm, 9);
        STFriendInfo second = Friend(17, L"Eve", 2, 0, 0, kNow + 100);
        CCommunityManager::GetInstance().AddFriend(second);
        // Adding the record and refreshing are separate steps here, so the check covers what the
        // refresh does with two requests present.
        CCommunityManager::GetInstance().RefreshCommunityWindow();
        EXPECT_EQ(menu->GetAlarmCount(CommunityDialog_cl::kCommunityAlarm), c.expected);
    }
}

// ---- Tabs, close and reset ---------------------------------------------------------------

TEST_F(CommunityDialogTest, ATabAskedForBeforeTheMovieLoadedIsSelectedAtTheNextOpen) {
    // No movie is bound yet, so the wish is stored instead of sent. GetPendingTab gives -1 when
    // nothing is waiting.
    window->SelectTab(3);
    EXPECT_EQ(window->GetPendingTab(), 3);
    LoadCommunity();
    Clean();
    OpenCommunity();
    const auto select = Calls("CommunityClip", "SelectTab");
    ASSERT_EQ(select.size(), 1u);
    EXPECT_EQ(select[0].Arg(0).GetNumber(), 3.0);
    // With a tab pending, opening asks the movie to select it and does not draw the friend tree
    // first. Drawing is left to the tab change event, which the movie reports and which this test
    // does not fire.
    EXPECT_TRUE(Calls("CommunityClip", "ListClear").empty());
    EXPECT_EQ(window->GetPendingTab(), -1);
    // Bound: the movie is asked at once.
    window->SelectTab(1);
    // The journal was not cleared in between, so this is the call from the opening plus the new
    // one.
    EXPECT_EQ(Calls("CommunityClip", "SelectTab").size(), 2u);
    EXPECT_EQ(window->GetPendingTab(), -1);
}

TEST_F(CommunityDialogTest, ClosingClosesTheAddWindowsAndTheEntryResetWaitsForAFirstOpen) {
    LoadCommunity();
    LoadAddWindows();
    LoadFriends({Friend(11, L"dora", 1, 0)});
    // The pair is a character id and the list it was clicked in: 2 for the friend tree, 1 for
    // recommendations, 0 for the recruit board. Both go to -1 when there is no target.
    window->SetMenuTarget(11, 2);
    // Entering a server drops the menu target at once, but empties the community records just when
    // the window has been opened before. The list loaded above therefore survives this first call
    // and is gone after the second one at the end.
    window->OnEnterGameServer();
    EXPECT_EQ(window->GetMenuTargetId(), -1);
    EXPECT_EQ(window->GetMenuSource(), -1);
    EXPECT_EQ(CCommunityManager::GetInstance().GetFriends().size(), 1u);  // never opened: left alone
    OpenCommunity();
    // Event 1 opens the add-friend window and event 3 the add-block window. Both must really be
    // open before the parent closes, or the checks that follow would prove nothing.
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
    // The flag picks the command: true sends 25/66 and false 25/67. The call without a flag must
    // not fall into either.
    EXPECT_EQ(SentRequests(), (Sent{{25, 66}, {25, 67}}));
    // Three arguments: ignored; an unknown event: nothing.
    Fire(movie, "onClickCommunityEvent", {Value(1), Value(true), Value(2)});
    Fire(movie, "onClickCommunityEvent", {Value(7)});
    // Event 1 would open this window, so its staying shut shows that the call with a surplus
    // argument was dropped as a whole instead of being read by its first value.
    EXPECT_FALSE(addFriend->IsOpen());
    // Inside a dungeon other than type 6 the add-friend window stays shut.
    g_bInMaze = 1, g_nCurrentMazeKind = 3;
    Fire(movie, "onClickCommunityEvent", {Value(1)});
    EXPECT_FALSE(addFriend->IsOpen());
    // Kind 6 is the one exception tested: the player counts as being in a dungeon, yet the window
    // opens.
    g_bInMaze = 1, g_nCurrentMazeKind = 6;
    Fire(movie, "onClickCommunityEvent", {Value(1)});
    EXPECT_TRUE(addFriend->IsOpen());
}

TEST_F(CommunityDialogTest, TheCallbackRowsAreRegisteredByName) {
    std::vector<std::string> names;
    for (const UICallbackEntry& entry : CommunityDialog_cl::CallbackTable()) names.emplace_back(entry.name);
    // The movie reaches the window by these names, so a renamed row would leave its event without
    // a handler. The comparison covers order and completeness too; a new callback has to be added
    // here.
    EXPECT_EQ(names, (std::vector<std::string>{"onLoadCommunity", "onChangeCommunityTab", "onClickCommunityEvent",
                                               "onCommunityTreeListRightClick", "onClickCommunityBlockList",
                                               "onClickCommunityRecommendRightClick",
                                               "onClickCommunityRecommendResetClick", "onClickCommunitySearchClick",
                                               "onCommunityRecommendListClick"}));
}

// ---- Blocks ----------------------------------------------------------------------------

TEST_F(CommunityDialogTest, TheBlocksTabFillsDataArrayInNameOrder) {
    LoadCommunity();
    // Each row is id, name and level. Name order, load order and level order all differ, so the
    // expected sequence can come from the names alone.
    LoadBlocks({{31, L"zed", 12}, {32, L"Amy", 3}, {33, L"bo", 50}});
    // The movie's list holds its array: it is emptied of its five old rows
    // and refilled, not replaced.
    Value data = AddDataArray();
    // Five old elements against three blocks: a refill that overwrote without emptying would leave
    // two of them behind, and one that appended would end with eight.
    for (std::uint32_t i = 0; i < 5; ++i) data.SetElement(i, Value(static_cast<double>(i)));
    OpenCommunity();
    Clean();
    // Tab 3 is the block list. Selecting it is what fills the array.
    Fire(movie, "onChangeCommunityTab", {Value(3)});
    ASSERT_TRUE(data.IsArray());
    // Read through the handle taken before the refill. If the window had attached a new array
    // instead, this one would still hold its five numbers.
    ASSERT_EQ(data.GetArraySize(), 3u);
    std::vector<std::wstring> names;
    for (std::uint32_t i = 0; i < 3; ++i) {
        Value row, label;
        data.GetElement(i, &row);
        row.GetMember("label", &label);
        names.push_back(label.GetStringW());
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Amy", L"bo", L"zed"}));
    Value first, lv, id, button;
    data.GetElement(0, &first);
    first.GetMember("lv", &lv);
    first.GetMember("id", &id);
    first.GetMember("btntxt", &button);
    EXPECT_EQ(lv.GetStringW(), L"H2506(3)");
    // The first row is Amy with id 32 and level 3, so label, level and id must have travelled
    // together when the rows were sorted.
    EXPECT_EQ(id.GetNumber(), 32.0);
    EXPECT_EQ(button.GetStringW(), L"T2121");
    EXPECT_EQ(Calls("CommunityClip", "BlockListUpdate").size(), 1u);
    // Unblocking sends at once, by name; an unknown id sends nothing.
    Fire(movie, "onClickCommunityBlockList", {Value(33)});
    Fire(movie, "onClickCommunityBlockList", {Value(99)});
    // One request for two clicks: 33 belongs to "bo", while 99 is on no list and has no name to
    // send.
    EXPECT_EQ(SentRequests(), (Sent{{25, 34}}));
}

TEST_F(CommunityDialogTest, AMissingOrWronglyTypedDataArrayKeepsTheOldContent) {
    LoadCommunity();
    LoadBlocks({{31, L"zed", 12}});
    OpenCommunity();
    Clean();
    Fire(movie, "onChangeCommunityTab", {Value(3)});
    EXPECT_TRUE(Calls("CommunityClip", "BlockListUpdate").empty());
    // Searches the debug log for a fragment, so the expected text does not have to match a prefix
    // or other surroundings of the line.
    auto logged = [](const char* line) {
        for (const std::string& l : CDebugLog::GetHistory())
            if (l.find(line) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("RefreshBlock not find dataArray"));
    // A number where the array should be. It takes the second failure path, which has its own log
    // line, and lets the last check tell an untouched member from a replaced one.
    communityClip.SetMember("dataArray", Value(5));
    // Refresh redraws the tab that is currently selected, still tab 3 here.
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
    // Ten classes with keys in steps of 1000 and name ids from 9001. Closing class 2 opens a gap,
    // so position and class number no longer agree and the mapping really has to be looked up.
    for (int k = 1; k <= 10; ++k) {
        TB_CHARACTER_INFO row{};
        row.key = k * 1000;
        row.classOpen = k == 2 ? 0 : 1;  // class 2 closed
        row.classNameTextId = 9000 + k;
        classes.push_back(row);
    }
    qmtest::LoadTableRows<TB_CHARACTER_INFO>(classes);
    // The open classes should follow from the rows alone, so the mask starts empty.
    CGeneral::GetInstance().m_dwOpenClassMask = 0;
    // This load replaces the fixture's texts, so the captions are listed again next to the class
    // names. Text 99 becomes the dropdown's first entry, the one that stands for no particular
    // class.
    std::vector<TB_UI_STRING> all;
    for (std::uint32_t id : {2101u, 2520u, 2540u, 2104u, 2105u, 2521u, 2526u, 2114u, 2561u, 2119u, 2121u, 2522u,
                             2523u, 2524u, 2525u})
        all.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
    for (int k = 1; k <= 10; ++k) all.push_back(uitest::TextRow(9000 + k, L"C" + std::to_wstring(k)));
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
    // The order is not numeric: class 5 stands before class 4. Class 2 is closed and takes no
    // place, so the later ones move up, and class 3 sits at position 2.
    EXPECT_EQ(Texts(dropdown[0]),
              (std::vector<std::wstring>{L"All", L"C1", L"C3", L"C5", L"C4", L"C6", L"C7", L"C8", L"C9", L"C10"}));
    // The list behind the dropdown, position by position: 0 is "All", position 3 is class 5, and
    // 10 is -1 because ten entries fill just positions 0 to 9. It needs an entry for each of the
    // kClassSlots positions, or the loop below reads past its end.
    const std::vector<int> expected = {0, 1, 3, 5, 4, 6, 7, 8, 9, 10, -1};
    for (int p = 0; p < CommunityDialog_cl::kClassSlots; ++p) EXPECT_EQ(window->GetClassAtPosition(p), expected[p]) << p;
    // Reopening sends no texts again.
    panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
    Clean();
    OpenCommunity();
    // The window stayed loaded while closed, so the movie still has its texts. The add-friend
    // window differs: it sends them after each reload.
    EXPECT_TRUE(Calls("CommunityClip", "SetCommunityText").empty());
}

// ---- The add-friend window -------------------------------------------------------------

TEST_F(CommunityDialogTest, TheAddFriendWindowSearchesShowsAndInvites) {
    LoadAddWindows();
    // One friend and one blocked player are known in advance, because a click on a search result
    // is checked against both lists.
    LoadFriends({Friend(41, L"Pal", 1, 1, 10001)});
    LoadBlocks({{42, L"Foe", 9}});
    panel->Toggle(AddFriendDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(addFriend->IsOpen());
    EXPECT_EQ(Texts(Calls("AddFriendClip", "SetAddFriendText").at(0)),
              (std::vector<std::wstring>{L"T2545", L"T2108", L"T2541", L"T2111"}));
    EXPECT_EQ(Calls("AddFriendClip", "SetAddFriendTextInput").size(), 1u);
    Clean();
    Fire(movie, "onClickFriendSearchEvent", {Value(L"Alice")});
    Fire(movie, "onClickFriendSearchEvent", {Value(std::wstring(21, L'a'))});  // longer than the search field
    Fire(movie, "onClickFriendReset");
    // One request for three events: the name is searched, a text of 21 units is refused, and the
    // reset stays local.
    EXPECT_EQ(SentRequests(), (Sent{{25, 51}}));
    // An invitation accepts a name of up to 21 units, one more than the search field does. These
    // two sit on either side of that limit.
    const std::wstring longest(21, L'L'), tooLong(22, L'X');
    STFriendFindResult alice{50, L"Alice", {33, 1}, 10001, 1}, pal{41, L"Pal", {20, 1}, 10001, 1},
        foe{42, L"Foe", {9, 1}, 10001, 1}, max{51, longest, {9, 1}, 0, 0}, over{52, tooLong, {9, 1}, 0, 0};
    // The results are put in directly, as if the server had answered. The following Clean makes
    // sure that the rows counted below come from the explicit ShowFindResults.
    CCommunityManager::GetInstance().LoadSearchResults({alice, pal, foe, max, over});
    Clean();
    addFriend->ShowFindResults();
    EXPECT_EQ(Calls("AddFriendClip", "FriendListClear").size(), 1u);
    const auto rows = Calls("AddFriendClip", "AddFriendList");
    // Friend, blocked player and the name that is too long are all listed. Whether someone may be
    // invited is decided at the click, not when the list is drawn.
    ASSERT_EQ(rows.size(), 5u);
    // Clearing after the first row had been added would lose that row.
    EXPECT_GT(rows[0].sequence, Calls("AddFriendClip", "FriendListClear")[0].sequence);
    EXPECT_EQ(rows[0].args.size(), 4u);
    // A friend: 55101; a blocked player: 55105; neither sends.
    Fire(movie, "onClickAddFriendList", {Value(41)});
    EXPECT_EQ(CurrentBox(), 55101);
    Clean();
    Fire(movie, "onClickAddFriendList", {Value(42)});
    EXPECT_EQ(CurrentBox(), 55105);
    EXPECT_TRUE(SentRequests().empty());
    Clean();
    Fire(movie, "onClickAddFriendList", {Value(50)});
    Fire(movie, "onClickAddFriendList", {Value(51)});
    Fire(movie, "onClickAddFriendList", {Value(52)});  // 22 units: refused, not cut
    Fire(movie, "onClickAddFriendList", {Value(77)});  // not a result
    // Ids 50 and 51 send one invitation each. The name of 52 is one unit too long, and 77 matches
    // no result, so neither adds a request.
    EXPECT_EQ(SentRequests(), (Sent{{25, 17}, {25, 17}}));
    EXPECT_TRUE(addFriend->IsOpen());
    // Enter while open makes the movie report the name; closed, the key goes on.
    Clean();
    // The return value says whether the window used up the key. When it gives false the key is
    // free for whatever comes next, so a closed window must not claim it.
    EXPECT_TRUE(addFriend->OnEnterKey());
    EXPECT_EQ(Calls("AddFriendClip", "DispatchClickSearchEvent").size(), 1u);
    panel->Toggle(AddFriendDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(addFriend->OnEnterKey());
    // Closing dropped the results: reopening shows an empty list.
    EXPECT_TRUE(CCommunityManager::GetInstance().GetSearchResults().empty());
    Clean();
    // OpenAddFriend and not a plain Toggle, since the window may have to load its movie again
    // after the close.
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
    OpenAddFriend();
    // The reloaded clip knows nothing of the texts sent to the earlier one, so a "sent already"
    // mark that survived the close would leave the captions blank.
    EXPECT_EQ(Calls("AddFriendClip", "SetAddFriendText").size(), 1u);
}

// ---- The add-block window --------------------------------------------------------------

TEST_F(CommunityDialogTest, TheBlockLadder) {
    LoadAddWindows();
    // Three records that can all be found by name but lead to different results: an accepted
    // friend, a waiting request and a record of state 10, which is blocked without a question,
    // like the friend.
    LoadFriends({Friend(61, L"Plain", 1, 0), Friend(62, L"Asking", 2, 0, 0, kNow + 50), Friend(63, L"Ten", 10, 0)});
    LoadBlocks({{64, L"Foe", 9}});
    // A refused name leaves the window open and an accepted one closes it. OpenAddBlock copes with
    // both, so each case starts from an open window and an empty record.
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
    // Kept in named strings outside the loop because the cases store bare pointers to their
    // characters.
    const std::wstring longest(21, L'n'), tooLong(22, L'n');
    // The order of the checks seen from outside: the own name is refused silently, a name already
    // blocked gets box 55105, a waiting request gets the question 2130, and the others are sent
    // and close the window, including a stranger the client holds no record of. 21 units pass; 22
    // are refused without a box and are not shortened.
    for (const Case& c : {Case{L"Own", {}, 0, true}, Case{L"Foe", {}, 55105, true}, Case{L"Plain", {{25, 33}}, 0, false},
                          Case{L"Ten", {{25, 33}}, 0, false}, Case{L"Asking", {}, 2130, true},
                          Case{L"Stranger", {{25, 33}}, 0, false}, Case{longest.c_str(), {{25, 33}}, 0, false},
                          Case{tooLong.c_str(), {}, 0, true}}) {
        // Narrows character by character for the trace output, which works because the names here
        // are plain ASCII.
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
    // AnswerBox gives false when the box is not there, so this also proves that the question was
    // asked.
    ASSERT_TRUE(uitest::AnswerBox(2130, 0));
    EXPECT_EQ(SentRequests(), (Sent{{25, 33}}));
    EXPECT_FALSE(addBlock->IsOpen());
    open();
    Fire(movie, "onClickBlackFriendEvent", {Value(L"Asking")});
    ASSERT_TRUE(uitest::AnswerBox(2130, 1));
    // Button 1 declines: no request, and the window stays open for another name.
    EXPECT_TRUE(SentRequests().empty());
    EXPECT_TRUE(addBlock->IsOpen());
    EXPECT_TRUE(addBlock->OnEnterKey());
    EXPECT_EQ(Calls("AddBlockClip", "DispatchClickBlockEvent").size(), 1u);
}

TEST_F(CommunityDialogTest, TheBlockTextsFallBackToCharacterName) {
    // Just two of the four texts exist. The first caption comes out empty and the second falls
    // back to a fixed English text, so the call still carries all four arguments in their places.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(2120, L"Note"), uitest::TextRow(2121, L"Block")});
    LoadAddWindows();
    panel->Toggle(AddBlockDialog_cl::kWindowIndex, nullptr);
    const auto texts = Calls("AddBlockClip", "SetBlockFriendText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Texts(texts[0]), (std::vector<std::wstring>{L"", L"Character Name", L"Note", L"Block"}));
    EXPECT_EQ(Calls("AddBlockClip", "SetBlockFriendTextInput").size(), 1u);
}

// ---- Recommendations and the recruit board ------------------------------------------------

STFriendRecommendInfo Recommended(std::uint32_t id, const wchar_t* name, std::uint8_t online) {
    // Level 33 is fixed and shows up as H2122(33) in the slot of an online player. The slots of
    // offline players leave the level out.
    STFriendRecommendInfo r;
    r.characterId = id;
    r.name = name;
    r.level = 33;
    r.online = online;
    r.locationCode = 0;
    return r;
}

// Level 21 and the greeting are fixed. The icon byte counts from 0 while the board's "iconNum"
// counts from 1, so a byte of 9 is expected as 10 and a byte of 0 as 1.
STFriendRecruitInfo Recruit(std::uint32_t id, const wchar_t* name, std::uint8_t characterClass, std::uint8_t online,
                            std::uint8_t icon = 4) {
    STFriendRecruitInfo r;
    r.characterId = id;
    r.name = name;
    r.level = 21;
    r.characterClass = characterClass;
    r.online = online;
    r.iconByte = icon;
    r.greeting = L"hi";
    return r;
}

// Adds what tab 0 needs below the community clip: the array "recommendDataArray" for the rows, and
// "recruitPage" with its "StileList", which receives a data provider over that array. The window
// is opened last, when these members are in place.
class CommunityBoardTest : public CommunityDialogTest {
protected:
    void SetUp() override {
        CommunityDialogTest::SetUp();
        LoadCommunity();
        board = AddBoardArray();
        Value page = UiMovie::AddClip(communityClip, "recruitPage");
        list = UiMovie::AddClip(page, "StileList");
        OpenCommunity();
    }
    // Attaches a new empty array each time it is called and returns the handle. A caller that
    // wants BoardNames to look at the new array has to store the result in board.
    Value AddBoardArray() {
        Value array;
        movie->GetGFxMovieInstance()->CreateArray(&array);
        communityClip.SetMember("recommendDataArray", array);
        return array;
    }
    // Clears first, so the journal and the log afterwards hold just what this one drawing of the
    // tab did.
    void ShowTab0() {
        Clean();
        Fire(movie, "onChangeCommunityTab", {Value(0)});
    }
    static std::wstring Member(const Value& row, const char* name) {
        Value v;
        row.GetMember(name, &v);
        return v.GetStringW();
    }
    static Value MemberValue(const Value& row, const char* name) {
        Value v;
        row.GetMember(name, &v);
        return v;
    }
    std::vector<std::wstring> BoardNames() const {
        std::vector<std::wstring> out;
        // Reads the rows back out of the array in the movie, not from the manager, so the result
        // is what the list would show, in that order.
        for (std::uint32_t i = 0; i < board.GetArraySize(); ++i) {
            Value row;
            board.GetElement(i, &row);
            out.push_back(Member(row, "str0"));
        }
        return out;
    }
    std::size_t DataProviders() const {
        std::size_t n = 0;
        // Counts the data provider objects created since the last Clean. None must be created when
        // the board could not be filled.
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Create, movie))
            if (e.text.find("scaleform.clik.data.DataProvider") != std::string::npos) ++n;
        return n;
    }
    static bool Logged(const char* line) {
        for (const std::string& l : CDebugLog::GetHistory())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }

    Value board, list;
};

TEST_F(CommunityBoardTest, FiveRecommendationsShowTheFirstThreeAndTheFlagIsClearedAfterDrawing) {
    CCommunityManager& community = CCommunityManager::GetInstance();
    // Five players for three slots. Ben is offline and sits in the middle, so an empty level text
    // must belong to slot 1 and cannot come from the end of the list.
    community.LoadRecommendList({Recommended(71, L"Ada", 1), Recommended(72, L"Ben", 0), Recommended(73, L"Cy", 1),
                                 Recommended(74, L"Dot", 1), Recommended(75, L"Eve", 1)});
    // Loading sets the flag, and drawing the slots clears it. While it is clear a refresh leaves
    // the slots alone, which keeps the movie's selection there.
    ASSERT_TRUE(community.IsRecommendChanged());
    ShowTab0();
    const auto clear = Calls("CommunityClip", "SetRecommendButtonSelectedClear");
    const auto slots = Calls("CommunityClip", "SetRecommendFriend");
    ASSERT_EQ(clear.size(), 1u);
    ASSERT_EQ(slots.size(), 3u);
    // The selection is cleared before the new players go in, so a button chosen for an earlier
    // player does not stay marked for the one who takes that slot.
    EXPECT_LT(clear[0].sequence, slots[0].sequence);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(slots[i].args.size(), 9u);
        EXPECT_EQ(slots[i].Arg(0).GetNumber(), static_cast<double>(i));
        EXPECT_EQ(slots[i].Arg(2).GetStringW(), L"");
    }
    EXPECT_EQ(slots[0].Arg(1).GetStringW(), L"H2122(33)");
    EXPECT_EQ(slots[1].Arg(1).GetStringW(), L"");  // offline: no level
    EXPECT_EQ(slots[2].Arg(3).GetStringW(), L"Cy");
    EXPECT_EQ(slots[2].Arg(5).GetNumber(), 73.0);
    EXPECT_EQ(slots[1].Arg(6).GetNumber(), 0.0);
    EXPECT_EQ(slots[0].Arg(6).GetNumber(), 1.0);
    EXPECT_FALSE(community.IsRecommendChanged());
    // A second refresh with the flag clear leaves the slots but rebuilds the board.
    community.LoadRecruitLists({Recruit(81, L"Rae", 1, 1)});
    ShowTab0();
    // The recruit board has no such flag: it is rebuilt on the same refresh that skips the slots,
    // which the rows, the provider and "validateNow" show below.
    EXPECT_TRUE(Calls("CommunityClip", "SetRecommendFriend").empty());
    EXPECT_TRUE(Calls("CommunityClip", "SetRecommendButtonSelectedClear").empty());
    EXPECT_EQ(BoardNames(), std::vector<std::wstring>{L"Rae"});
    EXPECT_EQ(DataProviders(), 1u);
    EXPECT_EQ(Calls("StileList", "validateNow").size(), 1u);
}

TEST_F(CommunityDialogTest, TheRecommendedFlagSurvivesARefreshBeforeTheMovieIsBound) {
    CCommunityManager& community = CCommunityManager::GetInstance();
    community.LoadRecommendList({Recommended(71, L"Ada", 1)});
    // There is no clip to draw on yet. If this call cleared the flag, the later drawing would be
    // skipped and the slots would stay empty once the movie is there.
    window->RefreshRecommendFriends();
    EXPECT_TRUE(community.IsRecommendChanged());
    LoadCommunity();
    OpenCommunity();
    Clean();
    Fire(movie, "onChangeCommunityTab", {Value(0)});
    // One recommendation fills one slot; no calls are made for the other two.
    EXPECT_EQ(Calls("CommunityClip", "SetRecommendFriend").size(), 1u);
    EXPECT_FALSE(community.IsRecommendChanged());
}

TEST_F(CommunityBoardTest, TheBoardRowsFollowTheClassOrderAndCarryTheirValues) {
    CCommunityManager& community = CCommunityManager::GetInstance();
    // Classes 2, 1 and 3 in that order, the own record among them.
    community.LoadRecruitLists({Recruit(91, L"Two", 2, 1), Recruit(92, L"One", 1, 0, 0), Recruit(kMe, L"Own", 1, 1),
                                Recruit(93, L"Three", 3, 1), Recruit(94, L"OneB", 1, 1, 9)});
    // Rows left over from before are gone.
    board.SetElement(0, Value(L"stale"));
    ShowTab0();
    // Classes go in ascending order even though the class 2 record was loaded first. The own
    // record is of class 1 and would stand among the first rows if it were not left out.
    EXPECT_EQ(BoardNames(), (std::vector<std::wstring>{L"One", L"OneB", L"Two", L"Three"}));
    Value offline, online;
    board.GetElement(0, &offline);
    board.GetElement(1, &online);
    EXPECT_EQ(Member(offline, "str1"), L"");
    EXPECT_FALSE(MemberValue(offline, "bIndex").GetBool());
    // From icon byte 0, while the 10 expected further down comes from byte 9. Both ends of the
    // step from counting at 0 to counting at 1 are covered.
    EXPECT_EQ(MemberValue(offline, "iconNum").GetNumber(), 1.0);
    EXPECT_EQ(Member(online, "str1"), L"H2122(21)");
    EXPECT_TRUE(MemberValue(online, "bIndex").GetBool());
    EXPECT_EQ(MemberValue(online, "iconNum").GetNumber(), 10.0);
    EXPECT_EQ(MemberValue(online, "nID").GetNumber(), 94.0);
    EXPECT_EQ(Member(online, "str3"), L"hi");
    EXPECT_TRUE(MemberValue(online, "nRankingTier").IsNumeric());
    // The list component got a data provider over the array.
    const auto provider = UiMovie::Find(EntryKind::SetMember, movie, "dataProvider");
    ASSERT_EQ(provider.size(), 1u);
    EXPECT_NE(provider[0].path.find("StileList"), std::string::npos);
    const auto validate = Calls("StileList", "validateNow");
    ASSERT_EQ(validate.size(), 1u);
    // The list redraws in "validateNow", so it has to be called after the provider is set. The
    // other way round it would draw its previous data.
    EXPECT_GT(validate[0].sequence, provider[0].sequence);
}

TEST_F(CommunityBoardTest, MissingOrMistypedMembersLogAndLeaveTheBoard) {
    CCommunityManager& community = CCommunityManager::GetInstance();
    community.LoadRecruitLists({Recruit(91, L"Two", 2, 1)});
    struct Case {
        const char* what;
        const char* owner;  // "root" or "recruitPage"
        const char* member;
        Value spoilt;
        std::vector<const char*> lines;
    };
    // Each case spoils one member: the array is absent or a number, the page is a number, or the
    // list is a text. The first two must leave log lines; for the last two the drawing just stops
    // without a provider, so no lines are listed.
    const Case cases[] = {
        {"no array", "root", "recommendDataArray", Value(),
         {"BeginAddFriendRecruit not find arrRecommendDatas", "AddFriendRecruit not find arrRecommendDatas",
          "EndAddFriendRecruit not find arrRecommendDatas"}},
        {"a number for the array", "root", "recommendDataArray", Value(7),
         {"AddFriendRecruit invalid type", "EndAddFriendRecruit invalid type"}},
        {"recruitPage a number", "root", "recruitPage", Value(3), {}},
        {"StileList a text", "recruitPage", "StileList", Value(L"x"), {}},
    };
    // All three members are built anew in each round, so the damage of one case does not reach the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board = AddBoardArray();
        Value page = UiMovie::AddClip(communityClip, "recruitPage");
        UiMovie::AddClip(page, "StileList");
        (std::string(c.owner) == "root" ? communityClip : page).SetMember(c.member, c.spoilt);
        ShowTab0();
        for (const char* line : c.lines) EXPECT_TRUE(Logged(line)) << line;
        EXPECT_EQ(DataProviders(), 0u);
        EXPECT_TRUE(Calls("StileList", "validateNow").empty());
        EXPECT_TRUE(UiMovie::Find(EntryKind::SetMember, movie, "dataProvider").empty());
        Value kept;
        communityClip.GetMember("recommendDataArray", &kept);
        if (std::string(c.member) == "recommendDataArray") {
            EXPECT_FALSE(kept.IsArray());
            // Compares the number where one was set and uses -1 for "not a number" on both sides.
            // The member must still be what the case put there; the window must not create an
            // array in its place.
            EXPECT_EQ(kept.IsNumeric() ? kept.GetInt() : -1, c.spoilt.IsNumeric() ? c.spoilt.GetInt() : -1);
        }
    }
}

TEST_F(CommunityBoardTest, TheRecruitAnswersSetTheRegisterControl) {
    CCommunityManager& community = CCommunityManager::GetInstance();
    Clean();
    community.SetRecruitCondition(1);
    community.SetRecruitCondition(0);
    // An answer other than 0 or 1. It counts as registered, as the last check shows, so the value
    // is tested for being non-zero and not for equality with 1.
    community.SetRecruitCondition(5);
    const auto calls = Calls("CommunityClip", "SetRecruitCondition");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].Arg(0).GetBool());
    EXPECT_FALSE(calls[1].Arg(0).GetBool());
    EXPECT_TRUE(calls[2].Arg(0).GetBool());
}

TEST_F(CommunityDialogTest, TheSearchSendsTheClassOfThePositionAndTwoBytes) {
    std::vector<TB_CHARACTER_INFO> classes;
    for (int k = 1; k <= 10; ++k) {
        TB_CHARACTER_INFO row{};
        row.key = k * 1000;
        row.classOpen = k == 2 ? 0 : 1;  // class 2 closed: positions 0-9 hold a class, 10 none
        row.classNameTextId = 9000 + k;
        classes.push_back(row);
    }
    qmtest::LoadTableRows<TB_CHARACTER_INFO>(classes);
    CGeneral::GetInstance().m_dwOpenClassMask = 0;
    LoadCommunity();
    OpenCommunity();
    struct Case {
        const char* what;
        std::vector<Value> args;
        std::vector<std::uint8_t> body;  // empty: nothing sent
    };
    // After the two command bytes and four zero bytes come a, b and the class. Position 3 sends
    // class 5, the same mapping the dropdown shows. Fractions are cut, so 4.7 is position 4 and
    // 1.9 is 1. The values must fit a byte: 255 goes through, while 256 and 300 are refused, as
    // wrapping would turn them into 0 and 44. A text is not converted, even if it holds digits.
    const Case cases[] = {
        {"position 0: all classes", {Value(0), Value(10), Value(60)}, {25, 65, 0, 0, 0, 0, 10, 60, 0}},
        {"position 3 shows class 5", {Value(3), Value(1), Value(2)}, {25, 65, 0, 0, 0, 0, 1, 2, 5}},
        {"position 4 shows class 4", {Value(4.7), Value(1.9), Value(255)}, {25, 65, 0, 0, 0, 0, 1, 255, 4}},
        {"position 10 has no class", {Value(10), Value(1), Value(2)}, {}},
        {"position 11", {Value(11), Value(1), Value(2)}, {}},
        {"position -1", {Value(-1), Value(1), Value(2)}, {}},
        {"a of 300", {Value(0), Value(300), Value(2)}, {}},
        {"b of 256", {Value(0), Value(1), Value(256)}, {}},
        {"a negative", {Value(0), Value(-1), Value(2)}, {}},
        {"two arguments", {Value(0), Value(1)}, {}},
        {"a text", {Value(0), Value(L"1"), Value(2)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        Fire(movie, "onClickCommunitySearchClick", c.args);
        if (c.body.empty()) {
            // The client's own record is enough here. Waiting for a frame that must not come would
            // only cost time.
            EXPECT_TRUE(SentRequests().empty());
            continue;
        }
        // The frame travels over a real connection and arrives on the server's side some time
        // after the event, so its bytes can be compared only after this wait.
        ASSERT_TRUE(server.WaitForFrames(1, 5000));
        const auto frames = server.GetFrames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].body, c.body);
    }
    Clean();
    Fire(movie, "onClickCommunityRecommendResetClick");
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    // The reset is an ordinary search with a, b and class all 0, and class 0 is the "all classes"
    // entry of position 0.
    EXPECT_EQ(server.GetFrames()[0].body, (std::vector<std::uint8_t>{25, 65, 0, 0, 0, 0, 0, 0, 0}));
}

// ---- Context menus --------------------------------------------------------------------

using Entries = std::vector<CommunityDialog_cl::MenuEntry>;

// Builds the bytes a request should have by writing the record with the project's own writer, so a
// test states field values instead of raw bytes. The body is copied into the vector because the
// packet is gone when the function returns.
template <class R>
std::vector<std::uint8_t> WireBody(eSUB_CMD command, const R& record) {
    auto packet = std::make_unique<XPacket>(GetMainCmd(command), GetSubCmd(command));
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return std::vector<std::uint8_t>(body, body + packet->GetBodyLength());
}

// Fixture for the context menu. A right click on one of the three lists makes the window send its
// entries to the icon manager's clip, and "onRightMenuClick" reports the choice. Which entries
// appear depends on the guild, arena, room and world state, so this fixture sets all of it to a
// known start and restores it afterwards.
class CommunityMenuTest : public CommunityDialogTest {
protected:
    static constexpr std::int16_t kDistrict = 101;
    static constexpr std::int32_t kMazeWorld = 4100;
    void SetUp() override {
        CommunityDialogTest::SetUp();
        Fire(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
        LoadCommunity();
        OpenCommunity();
        // The switch and the world id are process-wide values that the tests overwrite. They are
        // saved before AllowForces below changes the world id.
        savedSwitch = CGeneral::GetInstance().m_byFeatureSwitch[1];
        savedWorld = g_nCurrentWorldID;
        CLeagueManager::GetInstance().Release();
        CMyRoomMgr::GetInstance().ResetEnterCoolTime();
        CBattleArenaManager::GetInstance().SetMatchingState(0);
        world.emplace(0);
        AllowForces(true);
        std::vector<TB_UI_POPUP> popups;
        for (int id : {2124, 2126, 21022}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 2101;
            row.bodyTextId = 2520;
            popups.push_back(row);
        }
        // These rows take the place of the base fixture's, so in this class just the boxes 2124,
        // 2126 and 21022 have a row.
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    }
    void TearDown() override {
        if (MessageBoxDialog_cl* box = Box())
            for (int id : {2124, 2126, 21022}) box->RemoveIfOpen(id);
        CGeneral::GetInstance().m_byFeatureSwitch[1] = savedSwitch;
        g_nCurrentWorldID = savedWorld;
        CLeagueManager::GetInstance().Release();
        CBattleArenaManager::GetInstance().SetMatchingState(0);
        qmtest::LoadTableRows<TB_DISTRICT>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({});
        world.reset();
        // Last, because the steps above still use the message box, and the base class takes the
        // panel and the local player away.
        CommunityDialogTest::TearDown();
    }
    // Whether a force may be formed is read from the district's row: type 0 allows it and type 1
    // does not. The current world id is set as well, since the row is found through it.
    static void AllowForces(bool allowed) {
        g_nCurrentWorldID = kDistrict;
        TB_DISTRICT row{};
        row.key = kDistrict;
        row.districtType = allowed ? 0 : 1;
        qmtest::LoadTableRows<TB_DISTRICT>({row});
    }
    // -1: a district; otherwise a maze of that type.
    void PlaceIn(int mazeKind) {
        if (mazeKind < 0) {
            world->Set(0);
            return;
        }
        TB_MAZE_INFO maze{};
        maze.key = kMazeWorld;
        maze.mazeKind = static_cast<std::uint8_t>(mazeKind);
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        // The world type and the world id go together: the type says that this is a maze, and the
        // id leads to the row just loaded, from which the kind is read.
        world->Set(1);
        g_pWorldResourceHandler->SetCurrentWorldId(kMazeWorld);
    }
    // The own guild with the local player as its master, at level 2 (30 members at most).
    static void JoinGuild(std::uint16_t members) { qmtest::JoinLevelTwoGuild(kMe, members); }
    // The entries of the last "RightMenuOpen", after its "RightMenuType"(3).
    Entries OpenedMenu() const {
        const auto types = Calls("IconManager", "RightMenuType");
        const auto opens = Calls("IconManager", "RightMenuOpen");
        if (opens.empty()) return {};
        EXPECT_EQ(types.size(), opens.size());
        if (!types.empty()) {
            EXPECT_EQ(types.back().Arg(0).GetNumber(), 3.0);
            EXPECT_LT(types.back().sequence, opens.back().sequence);
        }
        const UiMovie::JournalEntry& e = opens.back();
        // The call holds three blocks of equal length: first the texts, then the kinds, then the
        // enabled flags. With 9 arguments n is 3, so entry 0 has its text at 0, its kind at 3 and
        // its flag at 6. A length that is not a multiple of three means the blocks do not line up.
        const std::size_t n = e.args.size() / 3;
        EXPECT_EQ(n * 3, e.args.size());
        Entries out;
        for (std::size_t i = 0; i < n; ++i)
            out.push_back({static_cast<int>(e.Arg(n + i).GetNumber()), e.Arg(2 * n + i).GetBool()});
        return out;
    }
    std::vector<qmloop::ReceivedFrame> FramesAfterSends() {
        // The number of recorded requests tells how many frames to wait for. With none recorded it
        // returns at once, so a case that expects silence does not run into the timeout.
        const std::size_t sent = SentRequests().size();
        if (sent > 0) EXPECT_TRUE(server.WaitForFrames(sent, 5000));
        return server.GetFrames();
    }

    std::optional<qmtest::ScopedWorldType> world;
    std::uint8_t savedSwitch = 0;
    int savedWorld = 0;
};

TEST_F(CommunityMenuTest, TheEntriesFollowTheRecordAndTheSituation) {
    using E = CommunityDialog_cl::MenuEntry;
    struct Case {
        const char* what;
        int source;  // 2 friend tree, 1 recommended, 0 board
        std::uint8_t state;
        std::uint8_t online;
        bool roomSwitch;
        bool forces;
        bool arena;
        int place;  // -1 district, else the maze type
        // In the room the client shows (owner account 7001): 0 no, else the
        // room the friend's player stands in.
        std::uint32_t visitorRoom;
        bool guild;
        Entries expected;
    };
    // The numbers are the kinds that EveryEntrySendsItsRequest exercises: 0 information, 1
    // whisper, 2 friend invitation, 3 accept, 4 decline, 5 party, 6 guild invitation, 7 delete, 8
    // room, 9 force. Entry 8 is missing when the room switch is off and 9 when forces are not
    // allowed; otherwise an entry that cannot be used now is shown disabled. Entry 6 is enabled
    // just for the guild master.
    const Case cases[] = {
        {"a waiting request offline", 2, 2, 0, true, true, false, -1, 0, false, {E{0, false}, E{3, true}, E{4, true}}},
        {"an offline friend, room switch on", 2, 1, 0, true, true, false, -1, 0, false, {E{7, true}, E{8, true}}},
        {"an offline friend, room switch off", 2, 1, 0, false, true, false, -1, 0, false, {E{7, true}}},
        {"online, switch off: no room entry", 2, 1, 1, false, true, false, -1, 0, false,
         {E{0, true}, E{1, true}, E{5, true}, E{6, false}, E{7, true}, E{9, true}}},
        {"forces not allowed here: no force entry", 2, 1, 1, true, false, false, -1, 0, false,
         {E{0, true}, E{1, true}, E{5, true}, E{6, false}, E{7, true}, E{8, true}}},
        {"arena matching: party and force disabled", 2, 1, 1, false, true, true, -1, 0, false,
         {E{0, true}, E{1, true}, E{5, false}, E{6, false}, E{7, true}, E{9, false}}},
        {"a guild master may invite", 2, 1, 1, false, false, false, -1, 0, true,
         {E{0, true}, E{1, true}, E{5, true}, E{6, true}, E{7, true}}},
        {"in a room maze, friend elsewhere", 2, 1, 0, true, false, false, 6, 0, false, {E{7, true}, E{8, true}}},
        {"in a room maze, friend in the room", 2, 1, 0, true, false, false, 6, 7001, false, {E{7, true}, E{8, false}}},
        // A player in view is not in the shown room when its room is another.
        {"in a room maze, friend in view in another room", 2, 1, 0, true, false, false, 6, 7002, false,
         {E{7, true}, E{8, true}}},
        {"in another dungeon", 2, 1, 0, true, false, false, 3, 0, false, {E{7, true}, E{8, false}}},
        {"an offline recommended player", 1, 1, 0, true, true, false, -1, 0, false,
         {E{0, false}, E{1, false}, E{2, false}}},
        {"an online recommended player already a friend", 1, 1, 1, true, true, false, -1, 0, false,
         {E{0, true}, E{1, true}, E{2, false}}},
        {"an online board stranger", 0, 1, 1, true, true, false, -1, 0, false, {E{0, true}, E{1, true}, E{2, true}}},
        {"an offline board player", 0, 1, 0, true, true, false, -1, 0, false, {E{0, false}, E{1, false}, E{2, false}}},
    };
    constexpr std::uint32_t kTarget = 41;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCommunityManager& community = CCommunityManager::GetInstance();
        // The cases share the managers, so each one sets every condition again, including those it
        // wants off.
        community.Clear();
        CLeagueManager::GetInstance().Release();
        CGeneral::GetInstance().m_byFeatureSwitch[1] = c.roomSwitch ? 1 : 0;
        AllowForces(c.forces);
        CBattleArenaManager::GetInstance().SetMatchingState(c.arena ? 1 : 0);
        PlaceIn(c.place);
        if (c.guild) JoinGuild(3);
        if (c.visitorRoom != 0) {
            // The friend's player is in view, its character information
            // naming the room it stands in.
            CPlayer* visitor = g_pObjectMng->GetPlayer(kTarget);
            // The player entity stays with the object manager after a case, so the next case that
            // needs it finds it and only gives it a new room.
            if (!visitor) {
                visitor = new CPlayer();
                visitor->SetID(kTarget);
                g_pObjectMng->AppendEntity(kTarget, visitor);
            }
            STCharInfoEx info;
            info.objectId = kTarget;
            info.roomId = c.visitorRoom;
            visitor->ApplyCharInfo(info);
            STMyRoomInfo room;
            // The room shown belongs to 7001. A visitor whose information names 7001 is already
            // here, so entry 8 is disabled; one with 7002 is in view but belongs elsewhere, and
            // the entry stays enabled.
            room.roomValue = 7001;
            CMyRoomMgr::GetInstance().OnEnterMyRoom(true, room);
            ASSERT_TRUE(CMyRoomMgr::GetInstance().IsInRoom());
        }
        const char* click = "onCommunityTreeListRightClick";
        if (c.source == 2) {
            LoadFriends({Friend(kTarget, L"Fay", c.state, c.online, 10001)});
        } else if (c.source == 1) {
            community.LoadRecommendList({Recommended(kTarget, L"Fay", c.online)});
            // The recommendation is older than the friendship, so the player is on both lists. The
            // menu must look at the friend list and disable the invitation.
            if (c.online) community.AddFriend(Friend(kTarget, L"Fay", 1, 1));  // became a friend since
            click = "onClickCommunityRecommendRightClick";
        } else {
            community.LoadRecruitLists({Recruit(kTarget, L"Fay", 3, c.online)});
            click = "onCommunityRecommendListClick";
        }
        // Put back to closed so that the check after the click cannot pass on the menu of the
        // previous case.
        panel->SetRightMenuOpened(false);
        Clean();
        Fire(movie, click, {Value(static_cast<int>(kTarget))});
        EXPECT_EQ(OpenedMenu(), c.expected);
        EXPECT_TRUE(panel->IsRightMenuOpened());
        EXPECT_EQ(window->GetMenuTargetId(), static_cast<int>(kTarget));
        EXPECT_EQ(window->GetMenuSource(), c.source);
        // Leaves the room again, or the following cases would still count as standing in it.
        if (CMyRoomMgr::GetInstance().IsInRoom()) CMyRoomMgr::GetInstance().OnLeaveMyRoom();
    }
}

TEST_F(CommunityMenuTest, TheMenuShowsTheEntryTextsAndNothingOpensForAnUnknownId) {
    // The entries of a request are 0, 3 and 4, and their texts are rows 501, 8 and 9. Row 9 is
    // left out on purpose: the entry must then come with an empty text and still keep its place
    // among the three.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(501, L"Info"), uitest::TextRow(8, L"Yes")});
    LoadFriends({Friend(41, L"Fay", 2, 1)});
    Clean();
    Fire(movie, "onCommunityTreeListRightClick", {Value(41)});
    const auto opens = Calls("IconManager", "RightMenuOpen");
    ASSERT_EQ(opens.size(), 1u);
    ASSERT_EQ(opens[0].args.size(), 9u);
    EXPECT_EQ(Texts(opens[0])[0], L"Info");
    EXPECT_EQ(Texts(opens[0])[1], L"Yes");
    EXPECT_EQ(Texts(opens[0])[2], L"");  // text 9 missing
    Clean();
    panel->SetRightMenuOpened(false);
    Fire(movie, "onCommunityTreeListRightClick", {Value(99)});
    Fire(movie, "onClickCommunityRecommendRightClick", {Value(41)});
    Fire(movie, "onCommunityRecommendListClick", {Value(41)});
    // 99 is unknown everywhere. 41 is a friend but neither recommended nor on the board, so each
    // click is looked up in its own list alone.
    EXPECT_TRUE(Calls("IconManager", "RightMenuOpen").empty());
    EXPECT_FALSE(panel->IsRightMenuOpened());
}

TEST_F(CommunityMenuTest, EveryEntrySendsItsRequest) {
    auto* info = panel->GetDialogAs<AnotherInfoDialog_cl>(AnotherInfoDialog_cl::kWindowIndex);
    auto* chat = panel->GetDialogAs<ChattingDialog_cl>(ChattingDialog_cl::kWindowIndex);
    // The whisper entry chooses the chat's drop-down, which its movie holds.
    ASSERT_TRUE(qmtest::BindChatWindow());
    ASSERT_NE(info, nullptr);
    ASSERT_NE(chat, nullptr);
    // Three members leave room below the limit of 30, so entry 6 can send its invitation instead
    // of showing the box for a full guild.
    JoinGuild(3);
    CGeneral::GetInstance().m_byFeatureSwitch[1] = 1;
    STPartyInviteInfo invite;
    invite.inviterId = 41;
    invite.nameA = L"Fay";
    struct Case {
        int kind;
        std::vector<std::uint8_t> body;  // empty: nothing sent
    };
    // Kinds 1 and 7 send nothing at first: the whisper prepares the chat input and the deletion
    // asks through a box. Kind 10 stands for a number without an entry. Accept and decline use one
    // command and differ in the last value, 1 or 0.
    const Case cases[] = {
        {0, WireBody(eSUB_CMD_FRIEND_INFO, STOneU32{41})},
        {1, {}},
        {2, WireBody(eSUB_CMD_FRIEND_INVITE, STWideText<21>{L"Fay"})},
        {3, WireBody(eSUB_CMD_FRIEND_INVITE_ACCEPT, STFriendInviteAccept{{kMe, 41}, L"Fay", 1})},
        {4, WireBody(eSUB_CMD_FRIEND_INVITE_ACCEPT, STFriendInviteAccept{{kMe, 41}, L"Fay", 0})},
        {5, WireBody(eSUB_CMD_PARTY_INVITE, STSeq<STPartyInviteInfo, std::uint8_t>{invite, 0})},
        {6, WireBody(eSUB_CMD_LEAGUE_INVITE, STLeagueInvite{L"Oakhall", L"Fay", L"Own", {kMe, 41, 0, 0}})},
        {7, {}},
        {8, WireBody(eSUB_CMD_MYROOM_ENTER_REQ, STTwoU32{0, 41})},
        {9, WireBody(eSUB_CMD_FORCE_INVITE, STSeq<STPartyInviteInfo, std::uint8_t>{invite, 0})},
        {10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Loaded again in each round, so that a case which changes the record does not alter the
        // next.
        LoadFriends({Friend(41, L"Fay", 1, 1, 10001)});
        // The whisper case expects channel 5 and the friend's name, so the drop-down is first put
        // on something else. The activation count is compared with its value before the click for
        // the same reason.
        chat->SetDropdownSelected(0, L"");
        const int activations = chat->GetInputActivationCount();
        Fire(movie, "onCommunityTreeListRightClick", {Value(41)});
        Clean();
        Fire(movie, "onRightMenuClick", {Value(c.kind), Value(3)});
        const auto frames = FramesAfterSends();
        if (c.body.empty()) {
            EXPECT_TRUE(frames.empty());
        } else {
            ASSERT_EQ(frames.size(), 1u);
            EXPECT_EQ(frames[0].body, c.body);
        }
        // A choice uses up the target, whichever kind it was and even if it was unknown. A second
        // report without a new click therefore has nobody to act on.
        EXPECT_EQ(window->GetMenuTargetId(), -1);
        if (c.kind == 0) EXPECT_EQ(info->GetName(), L"Fay");
        if (c.kind == 1) {
            EXPECT_EQ(chat->GetDropdownChannel(), 5);
            EXPECT_EQ(chat->GetDropdownName(), L"Fay");
            EXPECT_EQ(chat->GetInputActivationCount(), activations + 1);
        }
        if (c.kind == 7) EXPECT_EQ(CurrentBox(), 2126);
    }
}

TEST_F(CommunityMenuTest, TheRequestBoxGoesWhenTheRequestIsAnswered) {
    LoadFriends({Friend(41, L"Fay", 2, 0)});
    // Stands for the box that announces the request. Answering through the menu must take it away,
    // or the player could answer the same request twice.
    Box()->ShowMessageBox(2124, 2124, nullptr, L"Fay");
    ASSERT_EQ(CurrentBox(), 2124);
    Fire(movie, "onCommunityTreeListRightClick", {Value(41)});
    Clean();
    Fire(movie, "onRightMenuClick", {Value(4), Value(3)});
    EXPECT_NE(CurrentBox(), 2124);
    // Just the command is compared here; the content of a declined request is checked in
    // EveryEntrySendsItsRequest.
    EXPECT_EQ(SentRequests(), (Sent{{25, 19}}));
}

TEST_F(CommunityMenuTest, AFullGuildShowsItsBoxAndSendsNothing) {
    // 30 is the limit at level 2, so this is the first size at which an invitation is refused.
    JoinGuild(30);
    LoadFriends({Friend(41, L"Fay", 1, 1, 10001)});
    Fire(movie, "onCommunityTreeListRightClick", {Value(41)});
    Clean();
    Fire(movie, "onRightMenuClick", {Value(6), Value(3)});
    EXPECT_EQ(CurrentBox(), 21022);
    EXPECT_TRUE(SentRequests().empty());
    // Outside a guild the entry does nothing at all.
    CLeagueManager::GetInstance().Release();
    Box()->RemoveIfOpen(21022);
    Fire(movie, "onCommunityTreeListRightClick", {Value(41)});
    Clean();
    Fire(movie, "onRightMenuClick", {Value(6), Value(3)});
    // Without a guild there is no member limit to report either, so box 21022 must not come back.
    EXPECT_EQ(CurrentBox(), 0);
    EXPECT_TRUE(SentRequests().empty());
}

TEST_F(CommunityMenuTest, DeletingAsksFirstAndSendsTheIdHeldSinceTheBoxOpened) {
    LoadFriends({Friend(41, L"Fay", 1, 1, 10001), Friend(42, L"Gus", 1, 0)});
    // The two buttons that must not send anything come first, and 0, the one that deletes, comes
    // last.
    for (int button : {1, 2, 0}) {
        SCOPED_TRACE(button);
        Fire(movie, "onCommunityTreeListRightClick", {Value(41)});
        Clean();
        Fire(movie, "onRightMenuClick", {Value(7), Value(3)});
        ASSERT_EQ(CurrentBox(), 2126);
        // Another menu opened meanwhile does not change whom the box deletes.
        Fire(movie, "onCommunityTreeListRightClick", {Value(42)});
        ASSERT_TRUE(uitest::AnswerBox(2126, button));
        const auto frames = FramesAfterSends();
        if (button != 0) {
            EXPECT_TRUE(frames.empty());
            continue;
        }
        ASSERT_EQ(frames.size(), 1u);
        // The body names 41 although the menu target was 42 when the button was pressed. The id is
        // fixed when the box opens, so the person named in the question is the one deleted.
        EXPECT_EQ(frames[0].body, WireBody(eSUB_CMD_FRIEND_DELETE, STIdBytePair{41, 0}));
    }
    // An id of -1 or of no friend opens nothing.
    Clean();
    window->ConfirmDeleteFriend(-1);
    window->ConfirmDeleteFriend(77);
    EXPECT_EQ(CurrentBox(), 0);
}

TEST_F(CommunityMenuTest, AChoiceAfterARefreshOrWithoutASourceDoesNothing) {
    LoadFriends({Friend(41, L"Fay", 1, 1, 10001)});
    Fire(movie, "onCommunityTreeListRightClick", {Value(41)});
    // A refresh rebuilds the list the menu was opened on, so it drops the target, and a choice
    // reported afterwards is ignored.
    window->Refresh();
    Clean();
    Fire(movie, "onRightMenuClick", {Value(2), Value(3)});
    EXPECT_TRUE(SentRequests().empty());
    // The id is valid, but -1 and then 5 name none of the three lists, so there is no record to
    // take the name from.
    window->SetMenuTarget(41, -1);
    Fire(movie, "onRightMenuClick", {Value(2), Value(3)});
    window->SetMenuTarget(41, 5);
    Fire(movie, "onRightMenuClick", {Value(2), Value(3)});
    EXPECT_TRUE(SentRequests().empty());
    // A recommended player who left the list between click and choice.
    CCommunityManager::GetInstance().LoadRecommendList({Recommended(51, L"Hal", 1)});
    Fire(movie, "onClickCommunityRecommendRightClick", {Value(51)});
    // The target is still set here, unlike after a refresh. The choice looks the player up again
    // in the list it came from and sends nothing when the record is gone.
    CCommunityManager::GetInstance().LoadRecommendList({});
    Fire(movie, "onRightMenuClick", {Value(2), Value(3)});
    EXPECT_TRUE(SentRequests().empty());
    // Still there: the invitation goes out by name.
    CCommunityManager::GetInstance().LoadRecommendList({Recommended(51, L"Hal", 1)});
    Fire(movie, "onClickCommunityRecommendRightClick", {Value(51)});
    Fire(movie, "onRightMenuClick", {Value(2), Value(3)});
    EXPECT_EQ(SentRequests(), (Sent{{25, 17}}));
}

TEST_F(CommunityMenuTest, TheRoomEntrySendsNothingWhereTheRuleFails) {
    CGeneral::GetInstance().m_byFeatureSwitch[1] = 1;
    // Kind 3 is a dungeon that is not a room, where the menu shows entry 8 disabled. The choice is
    // fired anyway: the rule is tested again when the choice arrives, not just when the menu is
    // drawn.
    PlaceIn(3);
    LoadFriends({Friend(41, L"Fay", 1, 0)});
    Fire(movie, "onCommunityTreeListRightClick", {Value(41)});
    Clean();
    Fire(movie, "onRightMenuClick", {Value(8), Value(3)});
    EXPECT_TRUE(SentRequests().empty());
    EXPECT_EQ(window->GetMenuTargetId(), -1);
}

TEST_F(CommunityMenuTest, TheChatCommandDeletesAFriendAfterTheBox) {
    qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({[] {
        TB_CHATTINGCOMMAND row{};
        row.key = CChatCommandManager::kFriendRemove;
        // Five spellings belong to a row. The first is the one under test, and the others hold a
        // dash.
        for (std::size_t i = 0; i < 5; ++i) row.commands[i] = i == 0 ? L"unfriend" : L"-";
        return row;
    }()});
    LoadFriends({Friend(41, L"Fay", 1, 1, 10001)});
    Clean();
    // True means that the line was taken as a command, not that somebody was found. An unknown
    // name and a missing one both give true without opening a box.
    EXPECT_TRUE(CChatCommandManager::GetInstance().ExecuteCommand(L"/unfriend Nobody", 0, nullptr));
    EXPECT_EQ(CurrentBox(), 0);
    EXPECT_TRUE(CChatCommandManager::GetInstance().ExecuteCommand(L"/unfriend", 0, nullptr));
    EXPECT_EQ(CurrentBox(), 0);
    EXPECT_TRUE(CChatCommandManager::GetInstance().ExecuteCommand(L"/unfriend Fay", 0, nullptr));
    // The command ends in the same question as the menu's entry 7, and the request leaves after
    // the answer.
    EXPECT_EQ(CurrentBox(), 2126);
    ASSERT_TRUE(uitest::AnswerBox(2126, 0));
    EXPECT_EQ(SentRequests(), (Sent{{25, 21}}));
    // No fixture empties this table, so the test does it itself.
    qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({});
}

}  // namespace

}  // namespace community_dialog_test
