// The guild window over the movie journal: its callbacks in the registry,
// the static texts, opening and closing in and out of a league, the
// information page, the member list in unsigned id order, the formatters,
// and the league manager's answers the window reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/Records/RankingRecords.h"
#include "Support/ChatWindow.h"
#include "Support/LocalPlayer.h"
#include "Scene/WorldFlags.h"
#include "Support/ScopedWorldType.h"
#include "System/General.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_LEAGUE_ATTENDANCE.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_PHOTO_ITEM.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInfoDialogEx_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIManager.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace league_info_dialog_test {

namespace leaguewindowtest {
namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// The local player, who is an ordinary officer at position 5 in JoinLeague; the tests of the
// master's rights file a league under this id instead.
constexpr std::uint32_t kMe = 5;
// 2 to the power of 31, which turns negative as a signed 32-bit number. It shows up an id that is
// sorted, compared or converted as signed on its way between manager, window and movie.
constexpr std::uint32_t kHigh = 2147483648u;
// The league master in JoinLeague. It lies between the other two ids, which makes the expected
// order 5, 7, 2147483648.
constexpr std::uint32_t kSeven = 7;
// The server time in seconds that SetClock installs; times in the tests are offsets from it, such
// as kNow - 7200 for two hours ago.
constexpr std::int64_t kNow = 1'800'000'000;

// The 33 names the window answers, in its table's order.
const std::vector<std::string> kCallbackNames = {
    "onLoadLeagueWindow", "onLoadLeagueMasterPopup", "onClickLeagueWindowLeavingBtn",
    "onClickLeagueWindowApplistBtn", "onClickLeagueWindowMasterBtn", "onClickLeagueWindowBoardInputBtn",
    "onClickLeagueWindowNoticeApplyBtn", "onClickLeagueWindowRecruitApplyBtn", "onLeagueWindowChangeTab",
    "LeagueStaffListPadPosition", "onOverLeagueSkillSlot", "onOutLeagueSkillSlot",
    "onClickLeagueWindowGetTitleBtn", "onClickLeagueWindowSetTitleBtn", "onChangeLeagueWindowGetTitleRadioBtn",
    "onClickLeagueStaffList", "onLeagueMasterPopupPermissionDropdownMenuChange", "onClickLeagueMasterTitleBtn",
    "onLeagueMasterSelectPublicToggle", "onClickLeagueMasterPermissionBtn", "onLeagueMasterCheckToggle",
    "onLeagueMasterChangeTab", "onLeagueMasterClose", "onClickLeagueMasterChangeBtn", "onClickLeagueDeleteBtn",
    "onClickLeagueRaidPopup", "onClickLeagueRankingPopup", "onClickActivateLeagueRaid", "onClickEnterLeagueRaid",
    "onOverLeagueRaidReward", "onOutLeagueRaidReward", "onClickLeagueAttendanceCheck", "onLeagueSetupPostClose",
};

// Builds a member that is online, in zone 0 and without a logout time unless told otherwise. Class
// 2 is the one that leads to character row 2000, whose class name the member list shows. Adding a
// member with an id already in the league replaces that member's record, which many tests use to
// change one.
LeagueMemberInfo Member(std::uint32_t id, const wchar_t* name, std::uint8_t position, bool online = true,
                        std::int16_t zone = 0, std::uint64_t logout = 0) {
    LeagueMemberInfo m;
    m.characterId = id;
    m.name = name;
    m.position = position;
    m.online = online ? 1 : 0;
    m.zoneId = zone;
    m.logoutTime = logout;
    m.level = 30;
    m.characterClass = 2;
    return m;
}

// A command's (main, sub) pair as the socket records it.
std::pair<std::uint8_t, std::uint8_t> RequestOf(int command) {
    // The high byte is the main command and the low byte the sub command, so 0x225E becomes (34,
    // 94).
    return {static_cast<std::uint8_t>(command >> 8), static_cast<std::uint8_t>(command & 0xFF)};
}

STLeagueInfo League(std::uint32_t masterId) {
    STLeagueInfo info;
    info.leagueId = 900;
    info.leagueName = L"Oakhall";
    info.leagueLevel = 2;
    info.experience = 50;
    info.fund = 7;
    info.masterId = masterId;
    info.masterName = L"Ash";
    info.notice = L"Gather at dusk";
    // The index is the position and the value its mask of rights. Position 5 gets 0x13, so it has
    // 0x1, 0x2 and 0x10 but not 0x40.
    info.authorityBits[5] = 0x1 | 0x2 | 0x10;
    // Position 7 gets 0x140: it has 0x40 but not 0x1, the opposite of position 5 for both bits.
    info.authorityBits[7] = 0x40 | 0x100;
    return info;
}

// Reads every argument of a journal entry as text, so a whole call can be compared with one list.
std::vector<std::wstring> Texts(const UiMovie::JournalEntry& e) {
    std::vector<std::wstring> out;
    for (std::size_t i = 0; i < e.args.size(); ++i) out.push_back(e.Arg(i).GetStringW());
    return out;
}
// Turns text ids into the strings LoadTexts gives them, 28133 into "T28133". Id 0 stands for an
// argument that is sent as an empty string.
std::vector<std::wstring> TextsOf(std::initializer_list<std::uint32_t> ids) {
    std::vector<std::wstring> out;
    for (std::uint32_t id : ids) out.push_back(id ? L"T" + std::to_wstring(id) : std::wstring());
    return out;
}

// Fixture for the guild window with its tables, a local player and the loaded container. The
// window's own two clips are not loaded here: a test calls LoadWindowMovie when it wants them,
// since some check what happens without them. JoinLeague and SetClock likewise add the league and
// the server time only on demand.
class LeagueWindowTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        CLeagueManager::GetInstance().Release();
        CGameServerTimeManager::GetInstance().Reset();
        LoadTexts();
        TB_LEAGUE_INFO level2{};
        // Key and level differ on purpose, 1 against 2, so a lookup that took the level for the
        // key would find the wrong row.
        level2.key = 1;
        level2.level = 2;
        level2.nextLevelExp = 200;
        level2.memberLimit = 30;
        level2.expTooltipValue = 77;
        TB_LEAGUE_INFO level3{};
        level3.key = 2;
        level3.level = 3;
        // No further level: the percentage has to come out as 0 here and must not divide by this
        // value.
        level3.nextLevelExp = 0;
        level3.memberLimit = 40;
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({level2, level3});
        TB_DISTRICT district{};
        // Zone 11 is found among the districts and zone 3001 among the mazes, which gives the
        // location names "T9011" and "T9301".
        district.key = 11;
        district.nameTextId = 9011;
        qmtest::LoadTableRows<TB_DISTRICT>({district});
        TB_MAZE_INFO maze{};
        maze.key = 3001;
        maze.nameTextId = 9301;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        TB_CHARACTER_INFO warrior{};
        // The row for class 2, whose class name is "T9902".
        warrior.key = 2000;
        warrior.classNameTextId = 9902;
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({warrior});
        // No attendance reward: today's league reward stays off the journal.
        qmtest::LoadTableRows<TB_LEAGUE_ATTENDANCE>({});

        me.emplace();
        (*me)->SetID(kMe);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        // Fetched as the base class, although the panel holds the extended window; the tests work
        // through the base.
        window = panel->GetDialogAs<LeagueInfoDialog_cl>(LeagueInfoDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        // Loading the container fills the journal and the log, so both are emptied before the test
        // body runs.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    // The manager, the clock, the socket and the tables outlive the test, so they are put back
    // here; a test that loads another table has to empty it itself.
    void TearDown() override {
        CLeagueManager::GetInstance().Release();
        CGameServerTimeManager::GetInstance().Reset();
        uitest::ResetParserSocket();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({});
        qmtest::LoadTableRows<TB_DISTRICT>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        me.reset();
        UIManagerTest::TearDown();
    }
    // Every text the window reads is "T<id>"; the formatted ones carry
    // their place holders.
    static void LoadTexts() {
        // A set keeps an id that several texts share down to one row and yields the ids in rising
        // order.
        std::set<std::uint32_t> ids = {28133, 28223, 28226, 28136, 28138, 28137, 28142, 28146, 28210, 28220,
                                       28225, 38100, 38101, 38102, 28209, 28143, 28144, 2,     28147, 28148,
                                       28141, 28170, 28211, 28227, 28128, 28129, 28130, 28131, 31097, 28197,
                                       31089, 28169, 28228, 28151, 28158, 28155, 28156, 28157, 28159, 28007,
                                       28150, 28217, 28231, 28154, 28198, 28199, 28200, 28201, 38114, 38115,
                                       38116, 28160, 28161, 28162, 28163, 28187, 28168, 28716, 28721, 28722,
                                       28212, 2501,  28190, 28191, 28175, 9011,  9301,  9902};
        std::vector<TB_UI_STRING> rows;
        for (std::uint32_t id : ids) rows.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        rows.push_back(uitest::TextRow(28104, L"{0} days"));
        rows.push_back(uitest::TextRow(28105, L"{0} hours"));
        rows.push_back(uitest::TextRow(28106, L"{0} minutes"));
        rows.push_back(uitest::TextRow(28222, L"xp {0}"));
        rows.push_back(uitest::TextRow(49970, L"{0}/{1}"));
        // The rows with place holders come last in the vector, 28104 after 38116 for example, so
        // the rows are put back into key order before loading.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(rows);
    }
    // The movie hands the window its two clips, as on load.
    void LoadWindowMovie() {
        // The clip names matter: Calls picks out journal entries by looking for them in the path.
        Fire(movie, "onLoadLeagueWindow", {UiMovie::AddClip(root, "LeagueWindowClip")});
        Fire(movie, "onLoadLeagueMasterPopup", {UiMovie::AddClip(root, "LeagueMasterClip")});
    }
    // The functions called on one of the window's clips, in order.
    std::vector<UiMovie::JournalEntry> Calls(const char* clip, std::string_view function = {}) const {
        // Keeps the calls whose path contains the clip's name, in journal order; without a
        // function name the calls are not narrowed to one function.
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find(clip) != std::string::npos) out.push_back(e);
        return out;
    }
    std::vector<std::string> RootFunctions() const {
        // Covers the window's clip only. Calls on the master popup's clip do not appear here and
        // need their own check.
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : Calls("LeagueWindowClip")) out.push_back(e.function);
        return out;
    }
    static std::vector<std::pair<std::uint8_t, std::uint8_t>> Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    static int AttendanceRequests() {
        const auto sent = Sent();
        // Counts the (34, 94) requests, so a test notices a second one as well as a missing one.
        return static_cast<int>(std::count(sent.begin(), sent.end(), std::make_pair<std::uint8_t, std::uint8_t>(34, 94)));
    }
    // Drops the journal and the recorded requests; the log, the league and the window's state
    // stay.
    static void Clean() {
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    }
    // A league of three: me (5, position 5), 7 (the master) and 2147483648.
    static void JoinLeague() {
        CLeagueManager& m = CLeagueManager::GetInstance();
        m.SetMyLeagueInfo(League(kSeven));
        // Given in the order 2147483648, 5, 7, so that the sorted list cannot come from the order
        // of filing. Hale is offline since two hours and in maze 3001, the player is online in
        // district 11, and Ash is the master.
        m.SetMembers({Member(kHigh, L"Hale", 7, false, 3001, kNow - 2 * 3600), Member(kMe, L"Me", 5, true, 11),
                      Member(kSeven, L"Ash", kLeagueMasterGrade, true)});
    }
    static void SetClock(std::int64_t now) {
        // Sets the time and its valid flag directly. Until this is called the server time counts
        // as unknown, and texts about elapsed time stay empty.
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_bValid = true;
        clock.m_i64ServerTime = now;
    }

    std::optional<qmtest::ScopedLocalPlayer> me;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    LeagueInfoDialog_cl* window = nullptr;
};

// ---- Class and callbacks ---------------------------------------------------------

TEST_F(LeagueWindowTest, ThePanelHoldsTheExtendedWindowOnItsBuiltRow) {
    // The cast shows that the panel built the derived class. The class name follows the derived
    // class, while the root value keeps the base window's name.
    EXPECT_NE(dynamic_cast<LeagueInfoDialogEx_cl*>(window), nullptr);
    EXPECT_STREQ(window->GetClassName(), "LeagueInfoDialogEx_cl");
    EXPECT_STREQ(window->GetRootValueName(), "LeagueInfoDialog");
    EXPECT_EQ(InGameUIRowOf(55).state, InGameUIRow::Built);
}

TEST_F(LeagueWindowTest, TheThirtyThreeNamesComeAndGoWithTheWindowAndAnotherOwnersNameStays) {
    CallbackRegistry& names = UIManager::GetInstance().GetCallbackRegistry();
    // Both counts are checked so that the list above and the window's own table cannot drift apart
    // in length unseen.
    ASSERT_EQ(kCallbackNames.size(), 33u);
    ASSERT_EQ(LeagueInfoDialog_cl::CallbackTable().size(), 33u);
    for (const std::string& name : kCallbackNames) {
        const CallbackRegistry::Handler* handler = names.Lookup(name.c_str());
        ASSERT_NE(handler, nullptr) << name;
        EXPECT_EQ(handler->owner, window) << name;
    }
    // Unloading takes the window's names out of the registry, which is what lets another object
    // take one of them below.
    window->OnUnload();
    for (const std::string& name : kCallbackNames) EXPECT_EQ(names.Lookup(name.c_str()), nullptr) << name;

    // Another object takes one of the names while the window is unloaded.
    uitest::ProbeUI probe;
    // The registry gets the address of this local entry and of the probe, so the name has to be
    // erased before either goes out of scope.
    const UICallbackEntry probeEntry = uitest::ProbeUI::CallbackTable()[0];
    ASSERT_TRUE(names.Insert("onLeagueMasterClose", {&probe, &probeEntry}));
    // Registering again fills in the free names and leaves the taken one with the probe.
    window->RegisterCallbacks();
    for (const std::string& name : kCallbackNames) {
        const CallbackRegistry::Handler* handler = names.Lookup(name.c_str());
        ASSERT_NE(handler, nullptr) << name;
        EXPECT_EQ(handler->owner, name == "onLeagueMasterClose" ? static_cast<QuillmarchUIBase_cl*>(&probe)
                                                                : static_cast<QuillmarchUIBase_cl*>(window))
            << name;
    }
    // Unloading removes a name only where the window is the owner, so the probe's entry is still
    // there afterwards.
    window->OnUnload();
    const CallbackRegistry::Handler* kept = names.Lookup("onLeagueMasterClose");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->owner, &probe);
    // Once the probe has given the name up, the next registration gives it back to the window.
    names.EraseOwned("onLeagueMasterClose", &probe);
    window->RegisterCallbacks();
    EXPECT_EQ(names.Lookup("onLeagueMasterClose")->owner, window);
}

// The handlers with no effect: called with valid arguments they change
// nothing in the movie and send nothing (the raid and attendance handlers
// act now; their tests are with the skill and emblem pages).
TEST_F(LeagueWindowTest, TheWaitingHandlersAreBoundAndDoNothingYet) {
    JoinLeague();
    LoadWindowMovie();
    window->Open(nullptr);
    struct Waiting {
        const char* name;
        std::vector<Value> args;
    };
    const std::vector<Waiting> waiting = {
        {"LeagueStaffListPadPosition", {Value(3)}},
        {"onOverLeagueSkillSlot", {Value(1), Value(L"x")}},
        {"onOutLeagueSkillSlot", {}},
        {"onClickLeagueWindowSetTitleBtn", {Value(1)}},
        {"onLeagueMasterChangeTab", {Value(2)}},
    };
    for (const Waiting& w : waiting) {
        // The journal and the requests are emptied for each handler, so a call that does act is
        // reported under its own name.
        Clean();
        Fire(movie, w.name, w.args);
        EXPECT_TRUE(Calls("LeagueWindowClip").empty()) << w.name;
        EXPECT_TRUE(Calls("LeagueMasterClip").empty()) << w.name;
        EXPECT_TRUE(Sent().empty()) << w.name;
        EXPECT_TRUE(window->IsOpen()) << w.name;
    }
}

// ---- Static texts ------------------------------------------------------------------

TEST_F(LeagueWindowTest, LoadingTheClipsSendsTheStaticTextsInTheirOrder) {
    JoinLeague();
    LoadWindowMovie();
    const auto text = Calls("LeagueWindowClip", "SetText");
    ASSERT_EQ(text.size(), 1u);
    // Argument 10 is a formatted text and not a plain one: its 0 only holds the place until it is
    // replaced below.
    std::vector<std::wstring> expected = TextsOf({28133, 28223, 28226, 28136, 28138, 28137, 28142, 28146, 28210,
                                                  28220, 0, 28226, 28225, 38100, 38101, 38102});
    expected[10] = L"xp 77";  // the level-2 row's seventh column
    EXPECT_EQ(Texts(text[0]), expected);
    EXPECT_EQ(Texts(Calls("LeagueWindowClip", "SetLeagueNoticeInfoMsg").at(0)), TextsOf({28209}));
    EXPECT_EQ(Texts(Calls("LeagueWindowClip", "SetRecruitNoticeInfoMsg").at(0)), TextsOf({28209}));
    EXPECT_EQ(Texts(Calls("LeagueWindowClip", "SetButtonText").at(0)),
              TextsOf({28143, 28144, 2, 28147, 28148, 28141, 28170, 28211, 28144, 2, 28227}));
    EXPECT_EQ(Texts(Calls("LeagueWindowClip", "SetBoardText").at(0)),
              TextsOf({28128, 28129, 28130, 28131, 31097, 28197, 31089, 28169, 28128, 31089, 28228}));
    EXPECT_EQ(Texts(Calls("LeagueWindowClip", "SetGetTitleText").at(0)),
              TextsOf({28151, 28158, 28155, 28156, 28157, 28151, 28159, 28007}));
    EXPECT_EQ(Texts(Calls("LeagueMasterClip", "SetText").at(0)), TextsOf({28150, 28217}));
    EXPECT_EQ(Texts(Calls("LeagueMasterClip", "SetLeagueMasterPopupTabText").at(0)),
              TextsOf({28146, 28231, 28151, 28154}));
    EXPECT_EQ(Texts(Calls("LeagueMasterClip", "SetLeagueMasterPopupTitleText").at(0)),
              TextsOf({28198, 28155, 28156, 28157, 28199, 28200, 28201, 38114, 38115, 38116}));
    EXPECT_EQ(Texts(Calls("LeagueMasterClip", "SetLeagueMasterPopupPermissionText").at(0)),
              TextsOf({28160, 28161, 28162, 28163, 0, 28187, 0, 0, 28168}));
    // Both loads send the attendance texts (on the root).
    const auto attendance = Calls("LeagueWindowClip", "SetAttendanceCheckText");
    ASSERT_EQ(attendance.size(), 2u);
    EXPECT_EQ(Texts(attendance[0]), TextsOf({28716, 28716, 28721, 28722}));
}

TEST_F(LeagueWindowTest, TheExperienceTextIsZeroOutsideALeagueAndAnotherValueNameSendsOnlyTheAttendanceTexts) {
    LoadWindowMovie();
    // Without a league there is no level row to read, so the number is 0 instead of 77.
    EXPECT_EQ(Calls("LeagueWindowClip", "SetText").at(0).Arg(10).GetStringW(), L"xp 0");
    Clean();
    // A value name the window does not know brings no static texts, but the attendance texts go
    // out after any loaded value.
    window->OnLoadMovieValue("SomethingElse");
    EXPECT_EQ(RootFunctions(), std::vector<std::string>{"SetAttendanceCheckText"});
    Clean();
    window->OnLoadMovieValue("leagueinfodialog");  // names compare without case
    EXPECT_EQ(Calls("LeagueWindowClip", "SetText").size(), 1u);
}

// ---- Open and Close ----------------------------------------------------------------

struct OpenCase {
    const char* label;
    bool inLeague;
    int tab;
    bool checkOpen = false;  // today's attendance check not done yet
};

// Runs the opening test once per OpenCase on top of the common fixture.
class LeagueWindowOpen : public LeagueWindowTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(LeagueWindowOpen, RefreshesInOrderResetsTheBoardAndAsksForAttendanceOnTabThree) {
    const OpenCase c = GetParam();
    if (c.inLeague) JoinLeague();
    // The attendance day began an hour ago; the own check-in lies after its
    // start unless the check is still open.
    STLeagueAttendanceInfo day;
    // The start of the attendance day, which is compared with the player's own check-in.
    day.value64 = kNow - 3600;
    CLeagueManager::GetInstance().SetAttendanceInfo(day);
    // A check-in 60 s ago lies after the start 3600 s ago, so today's is done; one 7200 s ago lies
    // before it, so the check is still open.
    CLeagueManager::GetInstance().SetMemberAttendance(kMe, c.checkOpen ? kNow - 7200 : kNow - 60);
    LoadWindowMovie();
    // The tab is set directly and not through the movie's callback, so Open itself has to send the
    // request for tab 3.
    window->SetCurrentTab(c.tab);
    // Starts from no refresh bits, so that a bit found later was raised by Open.
    window->ClearRefreshBits(0xFFFFFFFFu);
    Clean();
    window->Open(nullptr);
    // The expected calls are put together in the order the window must make them: the league pages
    // only for a member, then the reset of the board's input, then the attendance tab if the check
    // is open, then the emblem.
    std::vector<std::string> expected;
    if (c.inLeague)
        expected = {"SetVisibleLeagueLeavingBtn", "SetVisibleApplicantAndSetupAuthBtn", "SetNoticeEditButtonEnable",
                    "SetRecruitEditButtonEnable", "SetName", "SetProperties", "SetLeagueNotic", "SetRecruitNotic",
                    "SetSkillClear", "SetStaffListClear", "SetStaffList", "SetStaffList", "SetStaffList",
                    "CompleteStaffList", "SetBoardListClear", "RefreshLeagueBoardCompleat", "SetNewImageVisible"};
    expected.push_back("ResetLeagueBoardInputTextAndButton");
    if (c.checkOpen) expected.push_back("SelectAttendanceCheckTab");
    // The extended window's emblem follows the base's pages.
    if (c.inLeague) expected.push_back("SetLeagueEmblem");
    EXPECT_EQ(RootFunctions(), expected);
    // Tab 3 and an open check each bring one request, so the case that has both expects 2.
    EXPECT_EQ(AttendanceRequests(), (c.tab == 3 ? 1 : 0) + (c.checkOpen ? 1 : 0));
    // Bit 0x1 is raised by opening only for a player who is in a league.
    EXPECT_EQ((window->GetRefreshBits() & 0x1) != 0, c.inLeague);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->IsMasterPopupOpen());
    EXPECT_FALSE(window->IsPositionPanelOpen());
    EXPECT_TRUE(window->IsSkillLearnReady());

    Clean();
    window->Close();
    EXPECT_FALSE(window->IsOpen());
    // The master popup is hidden by the same Close but on the other clip, so it is missing here
    // and is checked in the table below.
    EXPECT_EQ(RootFunctions(),
              (std::vector<std::string>{"SetGetTitleVisible", "SetVisibleLeagueRaidList", "SetVisibleLeagueRaidRanking"}));
    // The three calls must all carry false: Close hides panels and shows none.
    for (const auto& e : Calls("LeagueWindowClip")) EXPECT_FALSE(e.Arg(0).GetBool()) << e.function;
    // Close hides the four panels: the master popup, the title panel, the
    // raid list and the raid ranking, each once.
    const std::pair<const char*, const char*> panels[] = {{"LeagueMasterClip", "SetLeagueMasterPopupVisible"},
                                                          {"LeagueWindowClip", "SetGetTitleVisible"},
                                                          {"LeagueWindowClip", "SetVisibleLeagueRaidList"},
                                                          {"LeagueWindowClip", "SetVisibleLeagueRaidRanking"}};
    for (const auto& [clip, function] : panels) {
        const auto hidden = Calls(clip, function);
        ASSERT_EQ(hidden.size(), 1u) << function;
        ASSERT_EQ(hidden[0].args.size(), 1u) << function;
        EXPECT_FALSE(hidden[0].Arg(0).GetBool()) << function;
    }
    EXPECT_EQ(window->GetCurrentTab(), c.tab);  // the tab survives Close
}

// The label becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LeagueWindowOpen,
                         ::testing::Values(OpenCase{"InLeagueTab0", true, 0}, OpenCase{"InLeagueTab3", true, 3},
                                           OpenCase{"OutOfLeagueTab0", false, 0},
                                           OpenCase{"OutOfLeagueTab3", false, 3},
                                           OpenCase{"InLeagueTab3CheckOpen", true, 3, true}),
                         [](const auto& info) { return info.param.label; });

TEST_F(LeagueWindowTest, ChangingTheTabKeepsItAndTabThreeAsksForTheAttendance) {
    LoadWindowMovie();
    Clean();
    Fire(movie, "onLeagueWindowChangeTab", {Value(1)});
    EXPECT_EQ(window->GetCurrentTab(), 1);
    EXPECT_EQ(AttendanceRequests(), 0);
    // The movie sends numbers as floating point; 3.9 is cut down to 3 and not rounded to 4.
    Fire(movie, "onLeagueWindowChangeTab", {Value(3.9)});
    EXPECT_EQ(window->GetCurrentTab(), 3);
    EXPECT_EQ(AttendanceRequests(), 1);
    EXPECT_TRUE(Calls("LeagueWindowClip").empty());  // the movie switches its pages itself
}

TEST_F(LeagueWindowTest, ThePanelFlagsAreStoredOnlyWhileTheirValueIsBound) {
    // Before the clips are loaded there is no value to call, so both setters must leave their
    // flags alone. Otherwise the window would believe a panel is open that was never shown.
    window->SetGetTitleVisible(true);
    window->SetLeagueMasterPopupVisible(true);
    EXPECT_FALSE(window->IsPositionPanelOpen());
    EXPECT_FALSE(window->IsMasterPopupOpen());
    LoadWindowMovie();
    window->SetGetTitleVisible(true);
    window->SetLeagueMasterPopupVisible(true);
    EXPECT_TRUE(window->IsPositionPanelOpen());
    EXPECT_TRUE(window->IsMasterPopupOpen());
    // The two close events of the movie clear the flags the same way the setters do.
    Fire(movie, "onLeagueSetupPostClose");
    Fire(movie, "onLeagueMasterClose");
    EXPECT_FALSE(window->IsPositionPanelOpen());
    EXPECT_FALSE(window->IsMasterPopupOpen());
    // The radio's index is kept as it comes; it turns into a position only when the choice is
    // confirmed.
    Fire(movie, "onChangeLeagueWindowGetTitleRadioBtn", {Value(4)});
    EXPECT_EQ(window->GetSelectedPositionIndex(), 4);
}

TEST_F(LeagueWindowTest, TheOpenWindowIsFoundOnlyWhileItIsOpen) {
    EXPECT_EQ(FindOpenLeagueWindow(), nullptr);
    // Open works without the clips and without a league, and the lookup goes by the open state
    // alone.
    window->Open(nullptr);
    EXPECT_EQ(FindOpenLeagueWindow(), window);
    window->Close();
    EXPECT_EQ(FindOpenLeagueWindow(), nullptr);
}

// ---- Information page ------------------------------------------------------------

TEST_F(LeagueWindowTest, TheInformationPageShowsTheLeagueAsTheMemberMaySeeIt) {
    JoinLeague();
    LoadWindowMovie();
    Clean();
    window->RefreshLeagueInfo();
    EXPECT_TRUE(Calls("LeagueWindowClip", "SetVisibleLeagueLeavingBtn").at(0).Arg(0).GetBool());  // not the master
    // The first argument is about the applicants and the second about setting up rights; position
    // 5 gets the first and not the second.
    const auto applicants = Calls("LeagueWindowClip", "SetVisibleApplicantAndSetupAuthBtn").at(0);
    EXPECT_TRUE(applicants.Arg(0).GetBool());  // position 5 holds bit 1
    EXPECT_FALSE(applicants.Arg(1).GetBool());
    // With mask 0x13 the player may edit the notice but not the recruit text.
    EXPECT_TRUE(Calls("LeagueWindowClip", "SetNoticeEditButtonEnable").at(0).Arg(0).GetBool());
    EXPECT_FALSE(Calls("LeagueWindowClip", "SetRecruitEditButtonEnable").at(0).Arg(0).GetBool());
    const auto name = Calls("LeagueWindowClip", "SetName").at(0);
    EXPECT_EQ(name.Arg(0).GetStringW(), L"Oakhall");
    EXPECT_TRUE(name.Arg(1).IsNumber());
    EXPECT_EQ(name.Arg(1).GetNumber(), 25.0);  // 50 of 200
    // Level, fund, master, the holder of position 7, and members against the limit of the level 2
    // row: 3 of 30.
    EXPECT_EQ(Texts(Calls("LeagueWindowClip", "SetProperties").at(0)),
              (std::vector<std::wstring>{L"2", L"7", L"Ash", L"Hale", L"3/30"}));

    Clean();
    window->RefreshRecruitNotice();
    window->RefreshNotice();
    // League() leaves the recruit notice empty, so text 28212 is shown in its place, while the
    // notice that is set appears as it is.
    EXPECT_EQ(Calls("LeagueWindowClip", "SetRecruitNotic").at(0).Arg(0).GetStringW(), L"T28212");
    EXPECT_EQ(Calls("LeagueWindowClip", "SetLeagueNotic").at(0).Arg(0).GetStringW(), L"Gather at dusk");

    // A member without bit 1 leaves the applicant mark as it was.
    CLeagueManager::GetInstance().AddMember(Member(kMe, L"Me", 4));
    // The player's record has just been replaced by one at position 4, which has no rights.
    Clean();
    window->RefreshApplicantMark();
    EXPECT_TRUE(Calls("LeagueWindowClip").empty());
}

TEST_F(LeagueWindowTest, OutsideALeagueNoRefreshSendsAnything) {
    // The clips are loaded, so it is the missing league and not an unbound movie that keeps these
    // calls silent.
    LoadWindowMovie();
    Clean();
    window->RefreshLeagueInfo();
    window->RefreshNotice();
    window->RefreshRecruitNotice();
    window->ClearSkillSlots();
    window->RefreshMemberList();
    window->FillMemberList();
    window->RefreshBoard();
    window->RefreshApplicantMark();
    window->RefreshAttendance();
    EXPECT_TRUE(Calls("LeagueWindowClip").empty());
}

// ---- Member list --------------------------------------------------------------------

TEST_F(LeagueWindowTest, MembersAreListedInUnsignedIdOrderThenCompleted) {
    JoinLeague();
    SetClock(kNow);
    LoadWindowMovie();
    Clean();
    // The list is cleared first and completed last, with one call per member in between.
    window->RefreshMemberList();
    const std::vector<std::string> functions = RootFunctions();
    EXPECT_EQ(functions, (std::vector<std::string>{"SetStaffListClear", "SetStaffList", "SetStaffList",
                                                   "SetStaffList", "CompleteStaffList"}));
    const auto rows = Calls("LeagueWindowClip", "SetStaffList");
    ASSERT_EQ(rows.size(), 3u);
    std::vector<double> ids;
    for (const auto& row : rows) {
        // Each row has 13 arguments, and the checks below read them by index. Index 7 is the
        // member's id, sent as a number wide enough to hold 2147483648 exactly.
        ASSERT_EQ(row.args.size(), 13u);
        ids.push_back(row.Arg(7).GetNumber());
    }
    // Sorted as signed numbers, 2147483648 would come first.
    EXPECT_EQ(ids, (std::vector<double>{5.0, 7.0, 2147483648.0}));

    // The own row: online in district 11, not marked as another member.
    const auto& mine = rows[0];
    EXPECT_EQ(mine.Arg(0).GetStringW(), L"Me");
    EXPECT_EQ(mine.Arg(1).GetStringW(), L"30");
    EXPECT_EQ(mine.Arg(2).GetStringW(), L"T9902");
    // Position 5 is shown by its name, text 28156.
    EXPECT_EQ(mine.Arg(3).GetStringW(), L"T28156");
    EXPECT_EQ(mine.Arg(4).GetStringW(), L"T9011");
    // An online member shows the fixed text 2501; an offline one shows the time since logout in
    // the same place.
    EXPECT_EQ(mine.Arg(5).GetStringW(), L"T2501");
    EXPECT_TRUE(mine.Arg(6).GetBool());
    EXPECT_FALSE(mine.Arg(8).GetBool());
    // The class goes over as a true integer, which is checked apart from its value; the position
    // follows as the last argument.
    EXPECT_TRUE(mine.Arg(11).IsInt());
    EXPECT_EQ(mine.Arg(11).GetInt(), 2);
    EXPECT_EQ(mine.Arg(12).GetInt(), 5);
    // The offline officer in maze 3001 who left two hours ago.
    const auto& hale = rows[2];
    EXPECT_EQ(hale.Arg(3).GetStringW(), L"T28155");
    EXPECT_EQ(hale.Arg(4).GetStringW(), L"T9301");
    // The logout lies 2 * 3600 s before the clock, which gives two hours.
    EXPECT_EQ(hale.Arg(5).GetStringW(), L"2 hours");
    EXPECT_FALSE(hale.Arg(6).GetBool());
    EXPECT_TRUE(hale.Arg(8).GetBool());
    EXPECT_EQ(hale.Arg(12).GetInt(), 7);
    EXPECT_EQ(rows[1].Arg(3).GetStringW(), L"T28175");  // the master
}

TEST_F(LeagueWindowTest, WithoutTheOwnRecordTheListIsOnlyCleared) {
    JoinLeague();
    // The league stays and the other two members remain; only the player's own record is gone, and
    // without it no row may be sent.
    CLeagueManager::GetInstance().RemoveMember(kMe);
    LoadWindowMovie();
    Clean();
    window->RefreshMemberList();
    EXPECT_EQ(RootFunctions(), std::vector<std::string>{"SetStaffListClear"});
}

// Each row's portrait: the frame of its class and portrait set (the class
// alone for a fixed portrait) and the image of the photo's slot 7.
TEST_F(LeagueWindowTest, EachMemberRowCarriesItsPortraitFrameAndImage) {
    TB_PHOTO_ITEM framed{}, fixed{};
    // Row 4001 has its own folder and image: folder 3 appears as "PC_C" in the path. Row 4002 is a
    // fixed portrait whose image name "0" gives an empty path.
    framed.key = 4001;
    framed.folder = 3;
    framed.files[7] = L"p7";
    fixed.key = 4002;
    fixed.portraitKind = 1;
    fixed.files[7] = L"0";
    qmtest::LoadTableRows<TB_PHOTO_ITEM>({framed, fixed});
    JoinLeague();
    CLeagueManager& m = CLeagueManager::GetInstance();
    LeagueMemberInfo withPhoto = Member(kMe, L"Me", 5, true, 11);
    withPhoto.photoSelector = 2;
    withPhoto.photoId = 4001;
    LeagueMemberInfo fixedPhoto = Member(kSeven, L"Ash", kLeagueMasterGrade, true);
    fixedPhoto.photoSelector = 2;
    fixedPhoto.photoId = 4002;
    // Photo 4999 has no row in the table: the frame is still worked out from the class and the
    // set, and the image stays empty.
    LeagueMemberInfo noRow = Member(kHigh, L"Hale", 7, false, 3001, kNow - 2 * 3600);
    noRow.photoSelector = 1;
    noRow.photoId = 4999;
    m.SetMembers({withPhoto, fixedPhoto, noRow});
    LoadWindowMovie();
    Clean();
    window->FillMemberList();
    const auto rows = Calls("LeagueWindowClip", "SetStaffList");
    // Emptied before the checks, because a failing ASSERT leaves the test at once and the
    // fixture's TearDown does not touch this table.
    qmtest::LoadTableRows<TB_PHOTO_ITEM>({});
    ASSERT_EQ(rows.size(), 3u);
    // The class plus 30 for each portrait set: 2 + 30 * 2 = 62.
    EXPECT_EQ(rows[0].Arg(9).GetInt(), 2 + 30 * 2);
    EXPECT_EQ(rows[0].Arg(10).GetStringW(), L"Photoitem/PC_C/p7.png");
    // A fixed portrait uses the class alone, so its set of 2 adds nothing.
    EXPECT_EQ(rows[1].Arg(9).GetInt(), 2);
    EXPECT_EQ(rows[1].Arg(10).GetStringW(), L"");
    // Set 1 gives 2 + 30 = 32.
    EXPECT_EQ(rows[2].Arg(9).GetInt(), 2 + 30);
    EXPECT_EQ(rows[2].Arg(10).GetStringW(), L"");
}

TEST_F(LeagueWindowTest, AnOfflineMemberWithoutAKnownClockOrLogoutTimeHasAnEmptyState) {
    JoinLeague();
    // Replaces Ash's record with an offline one whose logout time is 0. The clock is left unset on
    // purpose, which covers Hale, who does have a logout time.
    CLeagueManager::GetInstance().AddMember(Member(kSeven, L"Ash", 7, false, 0, 0));
    LoadWindowMovie();
    Clean();
    window->FillMemberList();
    const auto rows = Calls("LeagueWindowClip", "SetStaffList");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].Arg(5).GetStringW(), L"");  // no logout time
    EXPECT_EQ(rows[2].Arg(5).GetStringW(), L"");  // no server time yet
    EXPECT_EQ(rows[2].Arg(4).GetStringW(), L"T9301");
}

// ---- Board ------------------------------------------------------------------------

TEST_F(LeagueWindowTest, TheBoardListsPostsByIdAndKeepsTheShownNumber) {
    JoinLeague();
    SetClock(kNow);
    CLeagueManager& m = CLeagueManager::GetInstance();
    STLeagueBoardPost late;
    late.postId = 9;
    late.writerName = L"Ash";
    late.text = L"second";
    // 86400 s make a day, so this post is exactly three days old.
    late.value64 = static_cast<std::uint64_t>(kNow - 3 * 86400);
    STLeagueBoardPost early;
    // This post keeps its default time, for which the board shows an empty string.
    early.postId = 2;
    early.writerName = L"Hale";
    early.text = L"first";
    // The post with the higher id is filed first, so the order 2, 9 on the board has to come from
    // the ids.
    m.AddBoardPost(late);
    m.AddBoardPost(early);
    LoadWindowMovie();
    Clean();
    window->RefreshBoard();
    EXPECT_EQ(RootFunctions(),
              (std::vector<std::string>{"SetBoardListClear", "SetBoardList", "SetBoardList", "RefreshLeagueBoardCompleat"}));
    const auto rows = Calls("LeagueWindowClip", "SetBoardList");
    EXPECT_EQ(Texts(rows[0]), (std::vector<std::wstring>{L"first", L"", L"Hale"}));
    EXPECT_EQ(Texts(rows[1]), (std::vector<std::wstring>{L"second", L"3 days", L"Ash"}));
    // The 3 shown in "3 days" is also stored in the post itself, so refreshing the board changes
    // the manager's data.
    EXPECT_EQ(m.GetBoardPosts().at(9).value, 3u);
}

// ---- Formatters ---------------------------------------------------------------------

TEST_F(LeagueWindowTest, ElapsedTimeIsDaysElseHoursElseMinutesAtLeastOne) {
    // The age in seconds, the number returned and the text built from it.
    struct Case {
        std::int64_t ago;
        int number;
        const wchar_t* text;
    };
    SetClock(kNow);
    // The largest unit that fits is used and the rest dropped: 61 minutes are 1 hour, 25 hours are
    // 1 day. Less than a minute counts as 1, as does a time 5 s in the future.
    for (const Case& c : {Case{30, 1, L"1 minutes"}, Case{59 * 60, 59, L"59 minutes"}, Case{61 * 60, 1, L"1 hours"},
                          Case{25 * 3600, 1, L"1 days"}, Case{-5, 1, L"1 minutes"}}) {
        // Filled beforehand so that a formatter which leaves its output untouched is noticed.
        std::wstring text = L"old";
        EXPECT_EQ(LeagueInfoDialog_cl::FormatElapsedTime(kNow - c.ago, text), c.number) << c.ago;
        EXPECT_EQ(text, c.text) << c.ago;
    }
    CGameServerTimeManager::GetInstance().Reset();
    std::wstring text = L"old";
    // With no server time the result is 0 and the text is emptied, not left at "old".
    EXPECT_EQ(LeagueInfoDialog_cl::FormatElapsedTime(kNow - 3600, text), 0);
    EXPECT_EQ(text, L"");
}

TEST_F(LeagueWindowTest, ExperiencePercentFollowsTheLevelRow) {
    struct Case {
        int level;
        std::int64_t experience;
        int percent;
    };
    // Level 10 is full at 100 without a row of its own. Level 4 has no row and level 3 needs no
    // further experience, so both give 0. At level 2, 50 of 200 is 25, and 199 of 200 is cut down
    // to 99, so 100 is not shown early.
    for (const Case& c : {Case{10, 5, 100}, Case{4, 50, 0}, Case{3, 50, 0}, Case{2, 50, 25}, Case{2, 199, 99}})
        EXPECT_EQ(LeagueInfoDialog_cl::GetLevelExpPercent(c.level, c.experience), c.percent) << c.level;
}

TEST_F(LeagueWindowTest, TheLocationIsTheDistrictElseTheMazeElseEmpty) {
    std::wstring text = L"old";
    // One string is passed through all four calls, so each has to replace the result before it: 11
    // is a district, 3001 a maze, and 12 and -3 are neither and must empty it.
    LeagueInfoDialog_cl::GetLocationName(11, text);
    EXPECT_EQ(text, L"T9011");
    LeagueInfoDialog_cl::GetLocationName(3001, text);
    EXPECT_EQ(text, L"T9301");
    LeagueInfoDialog_cl::GetLocationName(12, text);
    EXPECT_EQ(text, L"");
    LeagueInfoDialog_cl::GetLocationName(-3, text);
    EXPECT_EQ(text, L"");
}

// ---- League manager -----------------------------------------------------------------

TEST_F(LeagueWindowTest, AuthorityIsTheMastersAlwaysAndElseThePositionsMask) {
    JoinLeague();
    const CLeagueManager& m = CLeagueManager::GetInstance();
    // A member, one bit of the mask, and whether the member holds that right.
    struct Case {
        std::uint32_t id;
        std::uint32_t bit;
        bool has;
    };
    // Bit 0x80 is in neither of the masks set by League(), so the master can hold it only by being
    // the master. Id 4242 is no member and holds nothing.
    for (const Case& c : {Case{kSeven, 0x80, true}, Case{kMe, 0x2, true}, Case{kMe, 0x40, false},
                          Case{kHigh, 0x40, true}, Case{kHigh, 0x1, false}, Case{4242, 0x1, false}})
        EXPECT_EQ(m.HasAuthority(c.id, c.bit), c.has) << c.id << " " << c.bit;
    EXPECT_TRUE(m.IsMaster(kSeven));
    EXPECT_FALSE(m.IsMaster(kMe));
    EXPECT_EQ(m.GetPositionMemberCount(7), 1);
    // Without any custom name there are five positions; one name makes it six, as the next test
    // shows.
    EXPECT_EQ(m.GetPositionCount(), 5);
    EXPECT_EQ(CLeagueManager::GetMaxMemberCount(3), 40);
    // A level without a row has a limit of 0.
    EXPECT_EQ(CLeagueManager::GetMaxMemberCount(9), 0);
    std::wstring name;
    // Position 100 gives the same text as the master's row in the member list. Position 2 is a
    // custom one without a name, and 8 is no position; both give an empty string.
    for (auto [position, text] : {std::pair{0, L"T28190"}, std::pair{4, L"T28157"}, std::pair{6, L"T28191"},
                                  std::pair{100, L"T28175"}, std::pair{2, L""}, std::pair{8, L""}}) {
        m.GetPositionName(position, name);
        EXPECT_EQ(name, text) << position;
    }
    // After the league is cleared even the former master has no rights, and the count and the
    // names are empty as well.
    CLeagueManager::GetInstance().ClearMyLeagueInfo(true);
    EXPECT_FALSE(m.HasAuthority(kSeven, 0x1));
    EXPECT_EQ(m.GetPositionCount(), 0);
    m.GetPositionName(0, name);
    EXPECT_EQ(name, L"");
}

TEST_F(LeagueWindowTest, CustomPositionsCountOnlyWhileNamedAndTheResetRaisesTheWindowsBits) {
    STLeagueInfo info = League(kSeven);
    // Naming a custom position is what brings it into use: it then counts and is shown under this
    // name.
    info.positionName2 = L"Scout";
    CLeagueManager& m = CLeagueManager::GetInstance();
    m.SetMyLeagueInfo(info);
    EXPECT_EQ(m.GetPositionCount(), 6);
    std::wstring name;
    m.GetPositionName(2, name);
    EXPECT_EQ(name, L"Scout");
    window->ClearRefreshBits(0xFFFFFFFF);
    m.ClearMyLeagueInfo(true);
    // Leaving the league raises the six lowest refresh bits, 0x3F, so the window knows that its
    // pages are out of date.
    EXPECT_EQ(window->GetRefreshBits(), 0x3Fu);
    EXPECT_EQ(m.GetMyLeagueInfo(), nullptr);
    EXPECT_TRUE(m.GetMembers().empty());
}

// ---- Member menu --------------------------------------------------------------------

// The current district and its row: forces allowed or not.
void AllowForcesHere(bool allowed) {
    constexpr std::int16_t kDistrict = 101;
    g_nCurrentWorldID = kDistrict;
    // Loading replaces the whole table, so district 11 has to be given again or the members'
    // location names would be lost.
    TB_DISTRICT named{};  // the members' district of the window tests
    named.key = 11;
    named.nameTextId = 9011;
    TB_DISTRICT row{};
    row.key = kDistrict;
    row.districtType = allowed ? 0 : 1;  // the no-party byte
    qmtest::LoadTableRows<TB_DISTRICT>({named, row});
}

// Fixture for the member menu. It adds the popup rows, the clip that draws the context menu, a
// joined league and a neutral state of the managers the menu entries depend on; a test then
// changes one of these and opens the menu.
class LeagueMemberMenuTest : public LeagueWindowTest {
protected:
    void SetUp() override {
        LeagueWindowTest::SetUp();
        ResetNeighbours();
        std::vector<TB_UI_POPUP> popups;
        // The boxes the menu's commands can open. CloseBoxes lists the same ids and has to be kept
        // in step.
        for (std::uint16_t id : {21014, 21032, 21034, 21040, 38118}) {
            TB_UI_POPUP row{};
            row.key = id;
            row.titleTextId = 28133;
            row.bodyTextId = 28223;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // The context menu is drawn by this clip and not by the window's own, so Menu() looks for
        // its calls here.
        Fire(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
        LoadWindowMovie();
        JoinLeague();
        Clean();
    }
    // The neighbours are put back and the boxes closed while the popup rows are still loaded; the
    // base fixture follows last.
    void TearDown() override {
        ResetNeighbours();
        CloseBoxes();
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        g_nCurrentWorldID = 0;
        LeagueWindowTest::TearDown();
    }
    // Friends, blocked players, party, force, arena and the feature switch all decide menu entries
    // and live in singletons, so one case would otherwise affect the next. The values chosen here
    // restrict nothing.
    static void ResetNeighbours() {
        CCommunityManager::GetInstance().SetFriendList({});
        CCommunityManager::GetInstance().SetBlockList({});
        CParty::GetInstance().DeleteParty();
        CForceMgr& force = CForceMgr::GetInstance();
        force.SetForceId(0);
        AllowForcesHere(true);
        CBattleArenaManager::GetInstance().SetMatchingState(0);
        // Switch 1 governs command 6: with it at 0 that entry is still listed but disabled.
        CGeneral::GetInstance().m_byFeatureSwitch[1] = 1;
    }
    // The menu as the movie got it: entries (command, enabled) and the
    // argument count of "RightMenuOpen".
    struct Shown {
        std::vector<int> commands;
        std::vector<bool> enabled;
        std::size_t argCount = 0;
        // Stays at -1 when no single menu was found, so the check for type 4 fails instead of
        // passing on empty lists.
        double type = -1;
    };
    Shown Menu() const {
        Shown out;
        const auto type = Calls("IconManager", "RightMenuType");
        const auto open = Calls("IconManager", "RightMenuOpen");
        // Exactly one type call and one open call make a menu; with none, or with two menus since
        // the last Clean, the defaults are returned.
        if (type.size() != 1 || open.size() != 1) return out;
        out.type = type[0].Arg(0).GetNumber();
        const auto& e = open[0];
        out.argCount = e.args.size();
        // The arguments are three blocks of n: the texts, the commands and the enabled flags. With
        // 27 arguments n is 9, so the commands are at 9 to 17 and the flags at 18 to 26.
        const std::size_t n = e.args.size() / 3;
        for (std::size_t i = 0; i < n; ++i) {
            out.commands.push_back(static_cast<int>(e.Arg(n + i).GetNumber()));
            out.enabled.push_back(e.Arg(2 * n + i).GetBool());
        }
        return out;
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static bool BoxOpen(int id) { return Box() && Box()->IsMessageBoxOpen(id); }
    static void CloseBoxes() {
        for (int id : {21032, 21034, 38118, 21040, 21014})
            if (Box()) Box()->RemoveIfOpen(id);
    }
};

// One state of the world and the menu it must produce; `commands` and `enabled` run in parallel,
// one pair per entry.
struct MenuCase {
    const char* label;
    // Runs after the fixture has joined the league and changes one thing; the world type is passed
    // in for the case that needs a maze.
    void (*arrange)(qmtest::ScopedWorldType& world);
    std::uint32_t target;
    std::vector<int> commands;
    std::vector<bool> enabled;
};

// The league as JoinLeague leaves it, used for the menu on the master.
void Nothing(qmtest::ScopedWorldType&) {}
// Offline, the target loses commands 2, 3 and 4: the whisper and the invitations to party and
// force.
void OfflineTarget(qmtest::ScopedWorldType&) {
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, false));
}
// A friend can be neither invited as a friend again (1) nor blocked (5).
void FriendTarget(qmtest::ScopedWorldType&) {
    CCommunityManager::GetInstance().SetFriendList({{kHigh, L"Hale"}});
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
}
// For a blocked target only the character information (0) and the kick (8) remain enabled.
void BlockedTarget(qmtest::ScopedWorldType&) {
    CCommunityManager::GetInstance().SetBlockList({{kHigh, L"Hale"}});
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
}
// Position 5 equals the player's own and is not below it, so commands 7 and 8 are left out
// altogether.
void SamePosition(qmtest::ScopedWorldType&) {
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 5, true));
}
// The plain case the others build on: position 3 is below the player's 5, so 7 and 8 are listed,
// but 7 is disabled because the player lacks the right to give positions.
void KickerWithoutManage(qmtest::ScopedWorldType&) {
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
}
// The player leads the party, but the target is in it already, so the party invitation is
// disabled.
void PartyMemberTarget(qmtest::ScopedWorldType&) {
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
    CParty::GetInstance().SetPartyLeaderID(kMe);
    STPartyMemberInfo hale;
    hale.characterId = kHigh;
    hale.name = L"Hale";
    CParty::GetInstance().AddPartyUser(hale);
}
// Member 7 leads the party, and a follower may not invite.
void PartyFollower(qmtest::ScopedWorldType&) {
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
    CParty::GetInstance().SetPartyLeaderID(kSeven);
}
// Being in a force disables the party invitation as well.
void InForce(qmtest::ScopedWorldType&) {
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
    CForceMgr::GetInstance().SetForceId(12);
}
void ArenaMatching(qmtest::ScopedWorldType&) {
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
    CBattleArenaManager::GetInstance().SetMatchingState(1);
}
void RoomSwitchOff(qmtest::ScopedWorldType&) {
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
    CGeneral::GetInstance().m_byFeatureSwitch[1] = 0;
}
// In a maze whose district allows no forces, command 4 disappears, and the room command 6 is
// disabled.
void InAMaze(qmtest::ScopedWorldType& world) {
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
    AllowForcesHere(false);
    world.Set(1);
}

class LeagueMemberMenuMatrix : public LeagueMemberMenuTest, public ::testing::WithParamInterface<MenuCase> {};

// The local player is member 5 at position 5 with authorities 1, 2 and 16
// (kick, not manage); the target is not in view, so the force entry is
// disabled whenever present.
TEST_P(LeagueMemberMenuMatrix, EntriesFollowTheTargetAndTheLocalState) {
    const MenuCase& c = GetParam();
    // Starts from world type 0; the guard has to live until the menu has been read, because
    // `arrange` may change the type through it.
    qmtest::ScopedWorldType world(0);
    c.arrange(world);
    window->OpenMemberMenu(c.target);
    const Shown shown = Menu();
    // 4 is the type of the guild's member menu, the value the panel later uses to pass a choice
    // back to this window.
    EXPECT_EQ(shown.type, 4.0);
    EXPECT_EQ(shown.commands, c.commands);
    EXPECT_EQ(shown.enabled, c.enabled);
    EXPECT_EQ(shown.argCount, 3 * c.commands.size());
    // Opening the menu also selects the member; the commands work on this id and not on an
    // argument.
    EXPECT_EQ(window->GetSelectedMemberId(), c.target);
}

// The commands are 0 character information, 1 friend invitation, 2 whisper, 3 party, 4 force, 5
// block, 6 room, 7 position and 8 kick. Compare a case with "KickWithoutManage" to see what its
// change does: for the friend, entries 1 and 5 turn to false.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeagueMemberMenuMatrix,
    ::testing::Values(
        MenuCase{"OfflineTarget", OfflineTarget, kHigh, {0, 1, 5, 6, 7, 8}, {true, true, true, true, false, true}},
        MenuCase{"Friend", FriendTarget, kHigh, {0, 1, 2, 3, 4, 5, 6, 7, 8},
                 {true, false, true, true, false, false, true, false, true}},
        MenuCase{"Blocked", BlockedTarget, kHigh, {0, 1, 2, 3, 4, 5, 6, 7, 8},
                 {true, false, false, false, false, false, false, false, true}},
        MenuCase{"SamePosition", SamePosition, kHigh, {0, 1, 2, 3, 4, 5, 6}, {true, true, true, true, false, true, true}},
        MenuCase{"KickWithoutManage", KickerWithoutManage, kHigh, {0, 1, 2, 3, 4, 5, 6, 7, 8},
                 {true, true, true, true, false, true, true, false, true}},
        MenuCase{"TargetInOwnParty", PartyMemberTarget, kHigh, {0, 1, 2, 3, 4, 5, 6, 7, 8},
                 {true, true, true, false, false, true, true, false, true}},
        MenuCase{"PartyFollower", PartyFollower, kHigh, {0, 1, 2, 3, 4, 5, 6, 7, 8},
                 {true, true, true, false, false, true, true, false, true}},
        MenuCase{"InForce", InForce, kHigh, {0, 1, 2, 3, 4, 5, 6, 7, 8},
                 {true, true, true, false, false, true, true, false, true}},
        MenuCase{"ArenaMatching", ArenaMatching, kHigh, {0, 1, 2, 3, 4, 5, 6, 7, 8},
                 {true, true, true, false, false, true, true, false, true}},
        MenuCase{"RoomSwitchOff", RoomSwitchOff, kHigh, {0, 1, 2, 3, 4, 5, 6, 7, 8},
                 {true, true, true, true, false, true, false, false, true}},
        MenuCase{"InAMaze", InAMaze, kHigh, {0, 1, 2, 3, 5, 6, 7, 8},
                 {true, true, true, true, true, false, false, true}},
        MenuCase{"TheMaster", Nothing, kSeven, {0, 1, 2, 3, 4, 5, 6}, {true, true, true, true, false, true, true}}),
    [](const auto& info) { return info.param.label; });

TEST_F(LeagueMemberMenuTest, TheClickedIdReachesTheMenuWithAllThirtyTwoBits) {
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
    // Cleared by hand, so that the flag found afterwards was set by the click.
    panel->SetRightMenuOpened(false);
    // The movie sends the id as a floating-point number; converting it through a signed 32-bit
    // integer would lose it.
    Fire(movie, "onClickLeagueStaffList", {Value(2147483648.0)});
    EXPECT_EQ(window->GetSelectedMemberId(), kHigh);
    EXPECT_EQ(Menu().commands.size(), 9u);
    EXPECT_TRUE(panel->IsRightMenuOpened()) << "the panel knows a context menu is up";
    Clean();
    panel->SetRightMenuOpened(false);
    // Neither -1 nor an unknown id may open a menu or change the selection, which stays on the
    // member clicked before.
    Fire(movie, "onClickLeagueStaffList", {Value(-1.0)});
    Fire(movie, "onClickLeagueStaffList", {Value(4242.0)});  // no such member
    EXPECT_TRUE(Calls("IconManager").empty());
    EXPECT_FALSE(panel->IsRightMenuOpened());
    EXPECT_EQ(window->GetSelectedMemberId(), kHigh);
}

TEST_F(LeagueMemberMenuTest, WithoutTheOwnRecordThereIsNoPositionOrKickEntry) {
    // Without the own record there is no position to compare with, so 7 and 8 are left out even
    // for a target at position 3.
    CLeagueManager::GetInstance().RemoveMember(kMe);
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
    window->OpenMemberMenu(kHigh);
    EXPECT_EQ(Menu().commands, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(LeagueMemberMenuTest, CommandsZeroToSixSendTheirRequestsOrSetTheWhisper) {
    // The whisper chooses the chat's drop-down, which its movie holds.
    ASSERT_TRUE(qmtest::BindChatWindow());
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
    window->OpenMemberMenu(kHigh);
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    socket.m_SentRequests.clear();
    // Command 2 is left out because it sends nothing and is tested below. 9 and -1 are no
    // commands, so eight calls bring six requests.
    for (int command : {0, 1, 3, 4, 5, 6, 9, -1}) window->OnMemberMenuCommand(command);
    EXPECT_EQ(socket.m_SentRequests,
              (std::vector<std::pair<std::uint8_t, std::uint8_t>>{
                  RequestOf(eSUB_CMD_OTHER_CHARACTER_INFO), RequestOf(eSUB_CMD_FRIEND_INVITE),
                  RequestOf(eSUB_CMD_PARTY_INVITE), RequestOf(eSUB_CMD_FORCE_INVITE),
                  RequestOf(eSUB_CMD_FRIEND_BLOCK_ADD), RequestOf(eSUB_CMD_MYROOM_ENTER_REQ)}));
    ChattingDialog_cl* chat = panel->GetDialogAs<ChattingDialog_cl>(ChattingDialog_cl::kWindowIndex);
    ASSERT_NE(chat, nullptr);
    // Counted from here, since the input may have been activated before.
    const int before = chat->GetInputActivationCount();
    window->OnMemberMenuCommand(2);
    EXPECT_EQ(chat->GetInputActivationCount(), before + 1);
    EXPECT_EQ(chat->GetDropdownChannel(), 5);
    EXPECT_EQ(chat->GetDropdownName(), L"Hale");
    // With the input already active, the whisper must not activate it a second time, so the count
    // stays at one more than before.
    chat->SetInputActive(true);
    window->OnMemberMenuCommand(2);
    EXPECT_EQ(chat->GetInputActivationCount(), before + 1);
    // A member who left makes every command do nothing.
    CLeagueManager::GetInstance().RemoveMember(kHigh);
    socket.m_SentRequests.clear();
    // The selected id is still kept, but the member is looked up anew on each command and no
    // longer found.
    for (int command = 0; command <= 8; ++command) window->OnMemberMenuCommand(command);
    EXPECT_TRUE(socket.m_SentRequests.empty());
}

TEST_F(LeagueMemberMenuTest, TheKickLadderRefusesOfficersAndMazeRunnersAndConfirmsWithTheKeptId) {
    CLeagueManager& league = CLeagueManager::GetInstance();
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // A non-master kicking a member who holds authority 2 (position 5).
    league.AddMember(Member(kHigh, L"Hale", 5, true));
    window->OpenMemberMenu(kHigh);
    // The target holds right 0x2 through position 5, and the player is not the master, so box
    // 21034 refuses before any confirmation.
    window->OnMemberMenuCommand(8);
    EXPECT_TRUE(BoxOpen(21034));
    EXPECT_FALSE(BoxOpen(21032));
    CloseBoxes();
    // A member whose zone is a maze of type 18.
    TB_MAZE_INFO raid{};
    raid.key = 3001;
    // The kind that blocks the kick; the row takes the place of the fixture's maze 3001, which has
    // another kind.
    raid.mazeKind = 18;
    raid.nameTextId = 9301;
    qmtest::LoadTableRows<TB_MAZE_INFO>({raid});
    league.AddMember(Member(kHigh, L"Hale", 3, true, 3001));
    // The menu is not opened again: the command reads the member's current record by the selected
    // id, so the new position and zone count.
    window->OnMemberMenuCommand(8);
    EXPECT_TRUE(BoxOpen(38118));
    EXPECT_FALSE(BoxOpen(21032));
    CloseBoxes();
    // Otherwise the confirmation; button 1 sends nothing, button 0 the kick
    // of the member asked about even when another is selected by then.
    league.AddMember(Member(kHigh, L"Hale", 3, true, 11));
    window->OnMemberMenuCommand(8);
    ASSERT_TRUE(BoxOpen(21032));
    socket.m_SentRequests.clear();
    ASSERT_TRUE(uitest::AnswerBox(21032, 1));
    EXPECT_TRUE(socket.m_SentRequests.empty());
    // The id is fixed when the confirmation opens. Member 7 is selected before the answer, and the
    // kick still goes to the one asked about, unlike the dismissal of a position further below.
    window->OnMemberMenuCommand(8);
    window->OpenMemberMenu(kSeven);
    ASSERT_TRUE(uitest::AnswerBox(21032, 0));
    ASSERT_EQ(socket.m_SentRequests.size(), 1u);
    // (34, 15) is the kick request.
    EXPECT_EQ(socket.m_SentRequests[0], (std::pair<std::uint8_t, std::uint8_t>(34, 15)));
    CloseBoxes();
}

TEST_F(LeagueMemberMenuTest, TheMasterMayKickAnOfficer) {
    // Here the league is filed under the player's own id; the player's record gets the master's
    // grade just below to match.
    STLeagueInfo info = League(kMe);
    CLeagueManager::GetInstance().SetMyLeagueInfo(info);
    CLeagueManager::GetInstance().AddMember(Member(kMe, L"Me", kLeagueMasterGrade, true));
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 5, true));
    window->OpenMemberMenu(kHigh);
    window->OnMemberMenuCommand(8);
    // The target holds the same position that is refused to a non-master above; the master goes
    // straight to the confirmation.
    EXPECT_TRUE(BoxOpen(21032));
    EXPECT_FALSE(BoxOpen(21034));
    CloseBoxes();
}

TEST_F(LeagueMemberMenuTest, ThePanelHandsAGuildMenuChoiceToTheGuildWindow) {
    STLeagueInfo info = League(kMe);
    CLeagueManager::GetInstance().SetMyLeagueInfo(info);
    CLeagueManager::GetInstance().AddMember(Member(kMe, L"Me", kLeagueMasterGrade, true));
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 5, true));
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    window->OpenMemberMenu(kHigh);
    // Another menu type's choice does not reach the guild window.
    Fire(movie, "onRightMenuClick", {Value(8), Value(99)});
    EXPECT_FALSE(BoxOpen(21032));
    // The first value is the command and the second the menu's type: 8 is the kick and 4 the guild
    // menu. Type 99 above must not get through.
    Fire(movie, "onRightMenuClick", {Value(8), Value(4)});
    ASSERT_TRUE(BoxOpen(21032));
    socket.m_SentRequests.clear();
    ASSERT_TRUE(uitest::AnswerBox(21032, 0));
    ASSERT_EQ(socket.m_SentRequests.size(), 1u);
    EXPECT_EQ(socket.m_SentRequests[0], (std::pair<std::uint8_t, std::uint8_t>(34, 15)));
    CloseBoxes();
}

TEST_F(LeagueMemberMenuTest, ThePositionPanelShowsTheTargetsPositionAndWhatTheActorMayGive) {
    STLeagueInfo info = League(kSeven);
    // Custom positions 3 and 1 have names and 2 has none, so an empty place is expected in the
    // middle of the list.
    info.positionName3 = L"Warden";
    info.positionName1 = L"Scout";
    CLeagueManager::GetInstance().SetMyLeagueInfo(info);
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 4, true));
    window->OpenMemberMenu(kHigh);
    Clean();
    window->OnMemberMenuCommand(7);
    EXPECT_EQ(RootFunctions(), (std::vector<std::string>{"SetGetTitleType", "SetGetTitleList", "SetGetTitleRadioSelected",
                                                          "SetGetTitleListEnable", "SetGetTitleVisible"}));
    // The custom names go out in the order 3, 2, 1, from high to low.
    EXPECT_EQ(Texts(Calls("LeagueWindowClip", "SetGetTitleList").at(0)),
              (std::vector<std::wstring>{L"Warden", L"", L"Scout"}));
    // Radio 2 is position 4, the one the target holds. The radios run downwards: 0 is position 7,
    // 1 is 5, 2 is 4, and the three custom ones follow.
    EXPECT_EQ(Calls("LeagueWindowClip", "SetGetTitleRadioSelected").at(0).Arg(0).GetNumber(), 2.0);
    EXPECT_EQ(window->GetSelectedPositionIndex(), 2);
    const auto enable = Calls("LeagueWindowClip", "SetGetTitleListEnable").at(0);
    // The first six flags belong to the radios in that order, so 7 and 5 are closed to a player at
    // position 5; the seventh is true because the target has a position to lose.
    std::vector<bool> flags;
    for (std::size_t i = 0; i < enable.args.size(); ++i) flags.push_back(enable.Arg(i).GetBool());
    // Position 5 outranks 4, 3, 2 and 1; the target holds a position.
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true, true, true, true, true}));
    EXPECT_TRUE(window->IsPositionPanelOpen());
}

// A radio and a mode as the movie sends them, the position the target has, and the outcome. Mode 0
// gives the chosen position, mode 1 dismisses from the present one, and other modes do nothing.
struct PositionCase {
    const char* label;
    int radio;
    int mode;
    std::uint8_t targetPosition;
    bool sends;
    int box;  // 0: none
};

class LeaguePositionGiving : public LeagueMemberMenuTest, public ::testing::WithParamInterface<PositionCase> {};

// Position 7 is held by member 2147483648 (Hale); the target is member 7.
TEST_P(LeaguePositionGiving, LimitsNamesAndDismissals) {
    const PositionCase& c = GetParam();
    // Sets the target's position for the case. Hale keeps position 7 from JoinLeague, so that
    // place is always taken here.
    CLeagueManager::GetInstance().AddMember(Member(kSeven, L"Ash", c.targetPosition, true));
    window->OpenMemberMenu(kSeven);
    // The panel is shown first so that the check for its closing at the end means something.
    window->SetGetTitleVisible(true);
    Fire(movie, "onChangeLeagueWindowGetTitleRadioBtn", {Value(c.radio)});
    // Cleared after the menu and the radio, so that only the button's own request is counted.
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    Fire(movie, "onClickLeagueWindowGetTitleBtn", {Value(c.mode)});
    EXPECT_EQ(CPacketParser::GetInstance().GetSocket().m_SentRequests.size(), c.sends ? 1u : 0u);
    // Both boxes are checked, so an unexpected one fails as well; a case with box 0 expects
    // neither.
    for (int id : {21040, 21014}) EXPECT_EQ(BoxOpen(id), id == c.box) << id;
    // The panel closes whatever the outcome, even where nothing is sent.
    EXPECT_FALSE(window->IsPositionPanelOpen());
    CloseBoxes();
}

// Position 7 is refused with box 21040 once it is held, even when the target is a holder. Position
// 5 still goes out although the player holds it too. The present position, an unnamed custom one
// and no radio at all end silently. A dismissal asks first through box 21014, and only when there
// is a position to lose.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeaguePositionGiving,
    ::testing::Values(PositionCase{"SevenHeldByAnother", 0, 0, 3, false, 21040},
                      PositionCase{"SevenHeldByTheTarget", 0, 0, 7, false, 21040},
                      PositionCase{"FiveFree", 1, 0, 3, true, 0}, PositionCase{"FourSameAsNow", 2, 0, 4, false, 0},
                      PositionCase{"UnnamedCustomTwo", 4, 0, 3, false, 0},
                      PositionCase{"NoRadioChosen", -1, 0, 3, false, 0},
                      PositionCase{"DismissPositionZero", -1, 1, 0, false, 0},
                      PositionCase{"DismissAsks", -1, 1, 4, false, 21014}, PositionCase{"OtherMode", 1, 2, 3, false, 0}),
    [](const auto& info) { return info.param.label; });

TEST_F(LeagueMemberMenuTest, TheDismissalAnswerActsOnTheMemberSelectedWhenItComes) {
    CLeagueManager::GetInstance().AddMember(Member(kSeven, L"Ash", 4, true));
    CLeagueManager::GetInstance().AddMember(Member(kHigh, L"Hale", 3, true));
    window->OpenMemberMenu(kSeven);
    Fire(movie, "onClickLeagueWindowGetTitleBtn", {Value(1)});
    ASSERT_TRUE(BoxOpen(21014));
    // The selection moves from member 7 to Hale while the box is open. The dismissal reads the
    // selected member when the answer comes, so Hale needs a position of his own, 3, for a request
    // to go out.
    window->OpenMemberMenu(kHigh);
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    socket.m_SentRequests.clear();
    ASSERT_TRUE(uitest::AnswerBox(21014, 0));
    ASSERT_EQ(socket.m_SentRequests.size(), 1u);
    // (34, 57) is the request the confirmed dismissal sends.
    EXPECT_EQ(socket.m_SentRequests[0], (std::pair<std::uint8_t, std::uint8_t>(34, 57)));
    CloseBoxes();
}

}  // namespace
}  // namespace leaguewindowtest

}  // namespace league_info_dialog_test
