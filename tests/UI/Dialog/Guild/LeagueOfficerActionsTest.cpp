// The guild window's officer actions, its master popup and the applicants
// window, against a loopback server: the boxes they open, the requests they
// send (read back from the wire with the request records), what the movie
// is told, and the league answers and error replies that end their waits.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Manager/CLeagueManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/RemoteSnapshot.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Scene/ServerErrorReplies.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/Dialog/Guild/LeagueApplicantDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Sound/VFmodManager.h"

namespace league_officer_actions_test {
namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// Character ids and league positions overlap in these tests: id 5 sits at position 5, while the
// master has id 7 but holds kLeagueMasterGrade, and position 7 belongs to Hale, id 9. When
// changing an assertion, check which of the two a bare 5 or 7 means.
constexpr std::uint32_t kMe = 5;
constexpr std::uint32_t kMaster = 7;
constexpr std::uint32_t kLeagueId = 900;
// The server time in seconds that the timed tests run at. Moments in the past are written as
// differences from it, so kNow - 600 is ten minutes ago, and no result depends on the machine's
// own clock.
constexpr std::int64_t kNow = 1'800'000'000;
// This box has no popup table row; its title and body are the texts 49600 and 49620. The negative
// id also keeps it apart from the table boxes when SetUp builds their rows.
constexpr int kBannedBox = -1;
// CloseBoxes and OpenBoxes look at these ids alone. A box whose id is not listed gets no popup
// row, stays open from one case to the next and goes unreported by OpenBoxes, so a test of a new
// box has to add its id here.
const std::vector<int> kBoxes = {21011, 21015, 21016, 21017, 21019, 21022, 21026, 21028,
                                 21030, 21031, 21043, 21044, 57015, 55555, kBannedBox};

// Serves both as a roster entry and as the body of the joining message (34, 23). The join time
// stays at its default; the one test that needs it sets it afterwards.
LeagueMemberInfo Member(std::uint32_t id, const wchar_t* name, std::uint8_t position) {
    LeagueMemberInfo m;
    m.characterId = id;
    m.name = name;
    m.position = position;
    m.online = 1;
    m.level = 30;
    m.characterClass = 2;
    return m;
}

// The time is taken signed so that callers can write kNow minus an age, or even a value near
// INT64_MIN; the cast to unsigned keeps the same bits. Level 41 is the second column that the row
// checks expect.
STLeagueApplicant Applicant(std::uint32_t id, const wchar_t* name, std::int64_t appliedAt) {
    STLeagueApplicant a;
    a.leagueId = kLeagueId;
    a.characterId = id;
    a.name = name;
    a.level = 41;
    a.applicationTime = static_cast<std::uint64_t>(appliedAt);
    a.characterClass = 2;
    return a;
}

template <class Body>
XPacket Message(std::uint8_t mainCmd, std::uint8_t sub, const Body& body) {
    XPacket m(mainCmd, sub);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. If writing fails, the test is marked as failed but still goes on with the
    // packet as it stands.
    EXPECT_TRUE(Wire::WriteRecord(m, body));
    return m;
}

// Gives each test a client connected to a loopback server, small tables, a local player, loaded
// movie clips and a league of three. Tests act by firing the movie's callbacks and then look at
// three places: the movie journal for what was shown, the message box for what was asked, and the
// socket or server for what was sent.
class OfficerTest : public uitest::UIManagerTest {
public:  // the case tables reach the helpers
    // A fatal failure in here skips the test body, yet TearDown still runs, so TearDown has to
    // cope with a setup that stopped halfway.
    void SetUp() override {
        UIManagerTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The league manager and the server clock are singletons that outlive a single test, so
        // whatever an earlier test left in them is dropped before anything is built on them.
        CLeagueManager::GetInstance().Release();
        CGameServerTimeManager::GetInstance().Reset();
        // Text 28002 is just "{0}", so the body of a table box is exactly the argument the dialog
        // passed, and a test can compare it with a plain "13" or "Bram". The day, hour and minute
        // texts keep a short unit for the same reason.
        std::vector<TB_UI_STRING> texts = {
            uitest::TextRow(1, L"OK"),          uitest::TextRow(28001, L"Title"),
            uitest::TextRow(28002, L"{0}"),     uitest::TextRow(28155, L"Vice"),
            uitest::TextRow(28156, L"Elder"),   uitest::TextRow(28157, L"Knight"),
            uitest::TextRow(28190, L"Member"),  uitest::TextRow(28191, L"Novice"),
            uitest::TextRow(28193, L"{0} d"),   uitest::TextRow(28194, L"{0} h"),
            uitest::TextRow(28195, L"{0} min"), uitest::TextRow(28212, L"(no recruiting notice)"),
            uitest::TextRow(49600, L"Banned"),  uitest::TextRow(49620, L"Banned body"),
            uitest::TextRow(28080, L"Nothing on {0}"),
        };
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            // The key is a 16-bit unsigned number, so -1 would turn into 65535 and add a row for a
            // box that is not meant to come from the table.
            if (id < 0) continue;
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 28001;
            row.bodyTextId = 28002;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        std::vector<TB_LEAGUE_INFO> levels;
        // Both levels get the same limit of 4, so a test can change the league's level without
        // also changing when the guild counts as full.
        for (std::uint8_t level : {1, 2}) {
            TB_LEAGUE_INFO row{};
            row.key = level;
            row.level = level;
            row.memberLimit = 4;  // the member limit
            levels.push_back(row);
        }
        qmtest::LoadTableRows<TB_LEAGUE_INFO>(levels);
        qmtest::LoadTableRows<TB_CHATTINGFILTER>({TB_CHATTINGFILTER{1, L"curse"}});

        // The player is built in place here and destroyed by me.reset() in TearDown, so its
        // lifetime is tied to the test's setup and not to the fixture object.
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
        window = panel->GetDialogAs<LeagueInfoDialog_cl>(LeagueInfoDialog_cl::kWindowIndex);
        applicants = panel->GetDialogAs<LeagueApplicantDialog_cl>(LeagueApplicantDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(applicants, nullptr);
        ASSERT_NE(Chat(), nullptr);
        // Copies the words of the filter table into the chat window's own list, so the table has
        // to be loaded first. A test that loads other words has to call this again before they
        // count.
        Chat()->LoadBadWords();
        // The load callbacks hand each window the clip it will talk to. The clip names matter,
        // since Calls picks journal entries by them.
        Fire(movie, "onLoadLeagueWindow", {UiMovie::AddClip(root, "LeagueWindowClip")});
        Fire(movie, "onLoadLeagueMasterPopup", {UiMovie::AddClip(root, "LeagueMasterClip")});
        Fire(movie, "onLoadLeagueSupport", {UiMovie::AddClip(root, "SupportClip")});
        JoinLeague(kMaster);
        // Setup itself opens windows and writes to the journal. Clearing that here lets the tests
        // check exact call counts such as "one SetLeagueNotic".
        Clean();
    }
    void TearDown() override {
        // Teardown runs roughly backwards: boxes are closed while the panel, movie and tables
        // still exist, then the shared singletons and tables are emptied for the next test, then
        // the player goes, the client socket is reset before its server stops, and the base class
        // comes last.
        CloseBoxes();
        CLeagueManager::GetInstance().Release();
        CGameServerTimeManager::GetInstance().Reset();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({});
        qmtest::LoadTableRows<TB_CHATTINGFILTER>({});
        me.reset();
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }

    // League 900 "Oakhall" at level 2: me (5) at position 5, the master and
    // a member at position 7.
    static void JoinLeague(std::uint32_t masterId, std::uint8_t myPosition = 5) {
        CLeagueManager& m = CLeagueManager::GetInstance();
        STLeagueInfo info;
        info.leagueId = kLeagueId;
        info.leagueName = L"Oakhall";
        info.leagueLevel = 2;
        info.memberCount = 3;
        info.masterId = masterId;
        info.notice = L"Gather at dusk";
        // The masks are indexed by position, not by character. Position 5 has 0x1, which the
        // applicants window needs, and 0x40, which the master popup needs, but not 0x80; position
        // 6 has both 0x40 and 0x80. That is why the test that changes masks and values together
        // moves the player to position 6.
        info.authorityBits[5] = 0x1 | 0x10 | 0x40 | 0x100;
        info.authorityBits[6] = 0x40 | 0x80;
        info.authorityBits[7] = 0x2;
        // Each position gets a different value, ten times its index, so a number seen in the movie
        // tells which position it came from: 70 is position 7 and 50 is position 5. Passing 70
        // while position 7 is edited therefore means "unchanged".
        for (int i = 0; i < kLeagueGrades; ++i) info.authorityValues[i] = static_cast<std::uint32_t>(10 * i);
        m.SetMyLeagueInfo(info);
        m.SetMembers({Member(kMe, L"Own", myPosition), Member(kMaster, L"Ash", kLeagueMasterGrade),
                      Member(9, L"Hale", 7)});
    }
    // Gives write access to the manager's live record, past its setters, so a test can change a
    // mask or a count without any window being told. A league must be joined first. Fetch it anew
    // after JoinLeague instead of keeping the reference.
    static STLeagueInfo& Info() { return const_cast<STLeagueInfo&>(*CLeagueManager::GetInstance().GetMyLeagueInfo()); }
    static void SetClock(std::int64_t now) {
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        // The validity flag has to be set along with the time. Cases without a server time are
        // made by calling Reset and leaving this function out.
        clock.m_bValid = true;
        clock.m_i64ServerTime = now;
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static bool BoxOpen(int id) { return Box() && Box()->IsMessageBoxOpen(id); }
    static void CloseBoxes() {
        // There may be no message box dialog yet, for instance when setup stopped early, so a
        // missing one counts as nothing to close.
        if (MessageBoxDialog_cl* box = Box())
            for (int id : kBoxes) box->RemoveIfOpen(id);
    }
    // The box ids open now, in the order of kBoxes.
    static std::vector<int> OpenBoxes() {
        std::vector<int> out;
        for (int id : kBoxes)
            if (BoxOpen(id)) out.push_back(id);
        return out;
    }
    // The body of the box shown last ("{0}" filled in).
    static std::wstring LastBoxBody() {
        // Searches the journal of any movie, unlike Calls, which looks at the game container
        // alone. The result is empty if no box has opened since the last Clean.
        const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
        return opened.empty() ? std::wstring() : opened.back().Arg(1).GetStringW();
    }
    static ChattingDialog_cl* Chat() { return FindInGameDialog<ChattingDialog_cl>(); }
    // The panel without its chat window (a stand-in of the same row).
    void RemoveChat() {
        // Puts a placeholder under the chat window's index, so the lookup by type finds nothing.
        // The banned word filter belongs to the chat window, and this is how a test gets to the
        // path without it.
        ASSERT_TRUE(panel->SetInGameUI(ChattingDialog_cl::kWindowIndex,
                                       new InGameDialogPlaceholder_cl(InGameUIRowOf(ChattingDialog_cl::kWindowIndex))));
        ASSERT_EQ(Chat(), nullptr);
    }
    // Separates the steps inside a test. Boxes are closed first, so whatever closing them writes
    // to the journal is wiped with the rest. The league, the server clock and the popup's edits
    // are left alone; cases that need those fresh must reset them themselves.
    void Clean() {
        CloseBoxes();
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        server.ClearFrames();
        CDebugLog::ClearAll();
    }
    // The functions called on a clip, in order, with their arguments.
    std::vector<UiMovie::JournalEntry> Calls(const char* clip, std::string_view function = {}) const {
        // Matches the clip by substring of the path, so a new clip name must not contain, or be
        // contained in, the name of another one under test. Without a function name the calls of
        // every function on the clip are returned, which is how the popup's opening order is
        // checked.
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find(clip) != std::string::npos) out.push_back(e);
        return out;
    }
    // The client's own list of main and sub commands. It needs no waiting, which makes it the
    // right check for "nothing was sent"; reading the contents goes through Frames instead.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>> Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // The frames the server got, after `count` arrived (or the wait ran out).
    std::vector<qmloop::ReceivedFrame> Frames(std::size_t count) {
        (void)server.WaitForFrames(count, 3000);
        return server.GetFrames();
    }
    // The one frame of (34, sub) the server got, read as a record.
    template <class Record>
    ::testing::AssertionResult ReadSent(std::uint8_t mainCmd, std::uint8_t sub, Record& record) {
        // Waits for a single frame, so the request looked for should be the first one sent since
        // the last Clean. Frames with another command are skipped, and the failure text tells a
        // request that never came from one that could not be read.
        for (const qmloop::ReceivedFrame& f : Frames(1)) {
            if (f.Main() != mainCmd || f.Sub() != sub) continue;
            XPacket view = f.View();
            if (!Wire::ReadRecord(view, record)) return ::testing::AssertionFailure() << "unreadable";
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "not sent";
    }
    // Turns the packet into bytes and reads it back, so the handler gets it the way it would come
    // from the network, then looks the handler up by main and sub command. The assertion leaves
    // this helper alone; the calling test carries on after a failure.
    void Deliver(const XPacket& built) {
        // Kept in a named variable because the span below refers to these bytes, which have to
        // last until the handler returns.
        nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }

    qmloop::LoopbackServer server;
    // Optional, so that the player can be created in the middle of SetUp and destroyed before the
    // base class tears the UI down.
    std::optional<qmtest::ScopedLocalPlayer> me;
    PlayScene scene;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    LeagueInfoDialog_cl* window = nullptr;
    LeagueApplicantDialog_cl* applicants = nullptr;
};

// ---- Waits ---------------------------------------------------------------------------

struct WaitCase {
    const char* label;
    bool clock;
    std::int64_t sinceChange;  // seconds since the last change, or since joining for the board
    int box;
    // Left empty where the box's text is not compared, as in the cases that get the confirmation
    // and not the wait.
    std::wstring shown;
};

TEST_F(OfficerTest, TheNoticeWaitShowsTheWholeMinutesLeftAndNoServerTimeMeansNoWait) {
    // The wait lasts 1800 s and the minutes left are rounded down. After 1790 s, 10 s remain and
    // 10 / 60 shows 0; after 1000 s, 800 / 60 shows 13; at exactly 1800 s the wait is over and the
    // confirmation 21017 opens. Without a server time the confirmation comes at once, even 10 s
    // after a change.
    const std::vector<WaitCase> cases = {
        {"1790 s after the change", true, 1790, 21016, L"0"},
        {"1000 s after the change", true, 1000, 21016, L"13"},
        {"1800 s after the change", true, 1800, 21017, L""},
        {"no server time", false, 10, 21017, L""},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.label);
        Clean();
        // Needed so that the case without a clock does not run on the time set by the case before
        // it.
        CGameServerTimeManager::GetInstance().Reset();
        if (c.clock) SetClock(kNow);
        // Stores the notice again with a new change time. The stored text must differ from the
        // typed one, since an unchanged notice opens no box whatever the wait.
        CLeagueManager::GetInstance().SetNotice(L"Gather at dusk", static_cast<std::uint64_t>(kNow - c.sinceChange));
        Fire(movie, "onClickLeagueWindowNoticeApplyBtn", {Value("Gather at dawn")});
        EXPECT_EQ(OpenBoxes(), std::vector<int>{c.box});
        if (!c.shown.empty()) EXPECT_EQ(LastBoxBody(), c.shown);
        // Holds for the confirmation too: nothing goes out until that box is answered.
        EXPECT_TRUE(Sent().empty());
    }
    // Answering the wait puts the stored notice back into the field.
    Clean();
    SetClock(kNow);
    CLeagueManager::GetInstance().SetNotice(L"Gather at dusk", static_cast<std::uint64_t>(kNow - 60));
    Fire(movie, "onClickLeagueWindowNoticeApplyBtn", {Value("Gather at dawn")});
    ASSERT_TRUE(uitest::AnswerBox(21016, 0));
    const auto shown = Calls("LeagueWindowClip", "SetLeagueNotic");
    // Exactly one call, made by the answer. The journal was cleared before the click, so a second
    // call would mean that opening the box already rewrote the field.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(0).GetStringW(), L"Gather at dusk");
}

TEST_F(OfficerTest, TheRecruitmentNoticeWaitIsMessage21043) {
    // The same 1800 s as for the notice: 600 s have passed, 1200 s remain, and the box shows 20.
    SetClock(kNow);
    CLeagueManager::GetInstance().SetRecruitNotice(L"Join us", static_cast<std::uint64_t>(kNow - 600));
    Fire(movie, "onClickLeagueWindowRecruitApplyBtn", {Value("Join us today")});
    EXPECT_EQ(OpenBoxes(), std::vector<int>{21043});
    EXPECT_EQ(LastBoxBody(), L"20");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(OfficerTest, TheBoardWaitShowsWholeMinutesAtLeastOne) {
    // Unlike the notice wait, this one shows at least 1: after 1770 s, 30 s remain and 0 would
    // come from the division. After 10 s, 1790 / 60 gives 29. Without a server time the full 1800
    // s count, shown as 30, so here a missing clock does not lift the wait.
    const std::vector<WaitCase> cases = {
        {"10 s after joining", true, 10, 21019, L"29"},
        {"30 s before the wait ends", true, 1770, 21019, L"1"},
        {"joined without a server time", false, 0, 21019, L"30"},
    };
    CLeagueManager& m = CLeagueManager::GetInstance();
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.label);
        Clean();
        CGameServerTimeManager::GetInstance().Reset();
        if (c.clock) SetClock(kNow);
        // Has to follow the clock setup, because the seconds left are worked out from the server
        // time in this call and only counted down afterwards.
        m.RestartBoardWait(kNow - c.sinceChange);
        Fire(movie, "onClickLeagueWindowBoardInputBtn", {Value("hello")});
        EXPECT_EQ(OpenBoxes(), std::vector<int>{c.box});
        EXPECT_EQ(LastBoxBody(), c.shown);
        EXPECT_TRUE(Sent().empty());
    }
    // The periodic update counts whole seconds; the count-down ends the wait;
    // an empty line does nothing at all.
    Clean();
    SetClock(kNow);
    m.RestartBoardWait(kNow - 10);
    // Fractions carry over between updates. 0.6 s is no whole second, so 1790 stays; 1.2 s takes
    // one off and leaves 0.2; adding 2.5 gives 2.7, which takes two off and ends at 1787.
    m.Update(0.6f);
    EXPECT_EQ(m.GetBoardWaitTime(), 1790);
    m.Update(0.6f);
    EXPECT_EQ(m.GetBoardWaitTime(), 1789);
    m.Update(2.5f);
    EXPECT_EQ(m.GetBoardWaitTime(), 1787);
    // Far more than the 1787 s left: the count stops at zero and does not go negative.
    m.CountDownBoardWait(5000);
    EXPECT_EQ(m.GetBoardWaitTime(), 0);
    // With the wait at zero there would be no wait box anyway, so the silence here comes from the
    // empty text.
    Fire(movie, "onClickLeagueWindowBoardInputBtn", {Value("")});
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(Sent().empty());
}

// ---- Texts ---------------------------------------------------------------------------

TEST_F(OfficerTest, AnUnchangedNoticeOpensNoBoxAndSendsNothing) {
    // The typed text equals the notice stored by JoinLeague. No server time is set, so a running
    // wait cannot be the reason for the silence.
    Fire(movie, "onClickLeagueWindowNoticeApplyBtn", {Value("Gather at dusk")});
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(OfficerTest, WithoutTheNoticeAuthorityTheStoredNoticeGoesBackAndNoBoxOpens) {
    // Leaves position 5 with the applicants bit alone. The field is then restored straight away,
    // without a box whose answer would do it.
    Info().authorityBits[5] = 0x1;
    Fire(movie, "onClickLeagueWindowNoticeApplyBtn", {Value("Mine now")});
    EXPECT_TRUE(OpenBoxes().empty());
    const auto shown = Calls("LeagueWindowClip", "SetLeagueNotic");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(0).GetStringW(), L"Gather at dusk");
}

TEST_F(OfficerTest, ANoticeOf900CharactersGoesOutCutTo801WithTheLeagueIdWhenConfirmed) {
    const std::string typed(900, 'n');
    Fire(movie, "onClickLeagueWindowNoticeApplyBtn", {Value(typed.c_str())});
    ASSERT_EQ(OpenBoxes(), std::vector<int>{21017});
    // The league's record changes before the answer; the box keeps its own.
    Info().leagueId = 1;
    // The answer sends the league id taken when the box opened, 900 and not the 1 written just
    // above. The permission box of the master popup works the other way round and reads its edits
    // when it is answered.
    ASSERT_TRUE(uitest::AnswerBox(21017, 0));
    STLeagueNoticeRequest sent;
    ASSERT_TRUE(ReadSent(34, 41, sent));
    EXPECT_EQ(sent.leagueId, kLeagueId);
    EXPECT_EQ(sent.notice, std::wstring(801, L'n'));
    // Confirming does not touch the field. The window gets the new text when the server's answer
    // (34, 41) arrives.
    EXPECT_TRUE(Calls("LeagueWindowClip", "SetLeagueNotic").empty());
}

TEST_F(OfficerTest, AnotherAnswerToTheNoticeConfirmationPutsTheStoredNoticeBack) {
    Fire(movie, "onClickLeagueWindowNoticeApplyBtn", {Value("Gather at dawn")});
    // Answer 0 confirms; 1 stands for any other way out of the box, and the typed text is given
    // up.
    ASSERT_TRUE(uitest::AnswerBox(21017, 1));
    EXPECT_TRUE(Sent().empty());
    const auto shown = Calls("LeagueWindowClip", "SetLeagueNotic");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(0).GetStringW(), L"Gather at dusk");
}

TEST_F(OfficerTest, TheEmptyRecruitmentTextSentBackIsNoNoticeAndTheFieldIsRestored) {
    Info().recruitNotice = L"Join us";
    // This is text 28212, which stands for an empty recruitment notice. Coming back from the field
    // it must not be stored as if the player had typed it, so no confirmation opens and the real
    // notice is shown again.
    Fire(movie, "onClickLeagueWindowRecruitApplyBtn", {Value("(no recruiting notice)")});
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(Sent().empty());
    const auto shown = Calls("LeagueWindowClip", "SetRecruitNotic");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(0).GetStringW(), L"Join us");

    // A real one of 70 characters goes out cut to 50 once confirmed.
    Clean();
    Fire(movie, "onClickLeagueWindowRecruitApplyBtn", {Value(std::string(70, 'r').c_str())});
    ASSERT_TRUE(uitest::AnswerBox(21044, 0));
    STLeagueRecruitRequest sent;
    ASSERT_TRUE(ReadSent(34, 71, sent));
    EXPECT_EQ(sent.leagueId, kLeagueId);
    EXPECT_EQ(sent.recruitNotice, std::wstring(50, L'r'));
}

TEST_F(OfficerTest, ABoardLineOf100CharactersGoesOutCutTo61WithThePlayersName) {
    // The board needs no confirmation: with no wait running, the click sends the line at once. The
    // writer's name in the request is the local player's, set in SetUp.
    Fire(movie, "onClickLeagueWindowBoardInputBtn", {Value(std::string(100, 'b').c_str())});
    EXPECT_TRUE(OpenBoxes().empty()) << "no confirmation";
    STLeagueBoardRequest sent;
    ASSERT_TRUE(ReadSent(34, 8, sent));
    EXPECT_EQ(sent.leagueId, kLeagueId);
    EXPECT_EQ(sent.writerName, L"Own");
    EXPECT_EQ(sent.text, std::wstring(61, L'b'));
}

TEST_F(OfficerTest, ACutNeverSplitsACharacterOfTwoUnits) {
    auto repeat = [](const std::string& part, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += part;
        return out;
    };
    struct Case {
        const char* label;
        std::string typed;
        std::wstring sent;
    };
    const std::wstring e61(61, L'\u00E9');
    // The limit is 61 UTF-16 units. 60 letters and a pair make 62, and cutting at 61 would leave
    // half a pair, so the whole pair is dropped and 60 remain. The invalid byte becomes one U+FFFD
    // and counts as one unit: 2 + 1 + 58 = 61. The letters after \xFF are appended as a separate
    // string because a hex escape would swallow a following c as another digit.
    const Case cases[] = {
        // 60 letters, then a character outside the basic plane (two units).
        {"a pair across the end", std::string(60, 'b') + "\xF0\x9F\x98\x80", std::wstring(60, L'b')},
        {"two-byte characters, far too many", repeat("\xC3\xA9", 5000), e61},
        {"three-byte characters", repeat("\xE6\x97\xA5", 100), std::wstring(61, L'\u65E5')},
        {"a broken byte inside", "ab\xFF" + std::string(100, 'c'), L"ab\uFFFD" + std::wstring(58, L'c')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Clean();
        Fire(movie, "onClickLeagueWindowBoardInputBtn", {Value(c.typed.c_str())});
        STLeagueBoardRequest sent;
        ASSERT_TRUE(ReadSent(34, 8, sent));
        EXPECT_EQ(sent.text, c.sent);
    }
}

TEST_F(OfficerTest, BannedWordsAreFilteredOnlyWithTheChatWindow) {
    // With the chat window: the notice box, nothing sent (board line and notice).
    Fire(movie, "onClickLeagueWindowBoardInputBtn", {Value("you CURSE")});
    EXPECT_EQ(OpenBoxes(), std::vector<int>{kBannedBox});
    const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().Arg(0).GetStringW(), L"Banned");
    EXPECT_EQ(opened.back().Arg(1).GetStringW(), L"Banned body");
    EXPECT_TRUE(Sent().empty());
    Clean();
    Fire(movie, "onClickLeagueWindowNoticeApplyBtn", {Value("a curse on you")});
    EXPECT_EQ(OpenBoxes(), std::vector<int>{kBannedBox});
    ASSERT_TRUE(uitest::AnswerBox(kBannedBox, 0));
    EXPECT_EQ(Calls("LeagueWindowClip", "SetLeagueNotic").size(), 1u) << "any answer restores the notice";
    EXPECT_TRUE(Sent().empty());

    // Without it the line goes out as typed.
    Clean();
    // The same line as at the start of the test, so the missing chat window is the one thing that
    // can let it through.
    RemoveChat();
    Fire(movie, "onClickLeagueWindowBoardInputBtn", {Value("you CURSE")});
    EXPECT_TRUE(OpenBoxes().empty());
    STLeagueBoardRequest sent;
    ASSERT_TRUE(ReadSent(34, 8, sent));
    EXPECT_EQ(sent.text, L"you CURSE");
}

TEST_F(OfficerTest, TheFilterMasksEveryOccurrenceOfEachWordAndTheListIsTheTablesUpperCased) {
    // The row with the empty word must not reach the list. The others are stored in upper case,
    // while the text being filtered keeps its own case outside the masked parts.
    qmtest::LoadTableRows<TB_CHATTINGFILTER>({TB_CHATTINGFILTER{1, L"curse"}, TB_CHATTINGFILTER{2, L""},
                                              TB_CHATTINGFILTER{3, L"Hex"}});
    Chat()->LoadBadWords();
    EXPECT_EQ(Chat()->GetBadWords(), (std::vector<std::wstring>{L"CURSE", L"HEX"}));
    std::wstring text = L"Curse, hex, curse";
    EXPECT_TRUE(Chat()->FilterBadWords(text));
    // Each match is replaced by as many asterisks as the word has letters, five for "curse" and
    // three for "hex", so the text keeps its length and punctuation.
    EXPECT_EQ(text, L"*****, ***, *****");
    std::wstring clean = L"fine words";
    EXPECT_FALSE(Chat()->FilterBadWords(clean));
    EXPECT_EQ(clean, L"fine words");
    std::wstring empty;
    EXPECT_FALSE(Chat()->FilterBadWords(empty));
    // A long text is filtered whole.
    std::wstring longText = std::wstring(700, L'a') + L"hex";
    EXPECT_TRUE(Chat()->FilterBadWords(longText));
    // Masking keeps the length, so the word is still found at offset 700. It follows directly on
    // other letters, which shows that a match does not need to start at a word boundary.
    EXPECT_EQ(longText.substr(700), L"***");
}

// ---- Membership ------------------------------------------------------------------------

TEST_F(OfficerTest, LeavingAsksAndSendsTheOwnIdAndTheMasterCannotLeave) {
    Fire(movie, "onClickLeagueWindowLeavingBtn", {});
    ASSERT_EQ(OpenBoxes(), std::vector<int>{21030});
    ASSERT_TRUE(uitest::AnswerBox(21030, 0));
    STOneU32 sent;
    ASSERT_TRUE(ReadSent(34, 9, sent));
    // The request carries the player's own character id, not the league's.
    EXPECT_EQ(sent.value, kMe);

    Clean();
    // Makes the player the master by both signs, the record's master id and the position in the
    // roster.
    JoinLeague(kMe, kLeagueMasterGrade);
    Fire(movie, "onClickLeagueWindowLeavingBtn", {});
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(OfficerTest, HandingOverNeedsTwoMembersAndLevelTwoElseItOpensTheDelegationWindow) {
    struct Case {
        const char* label;
        std::uint8_t level;
        std::uint16_t members;
        bool refused;
    };
    // SetUp does not load this window's clip, so the test does it before the window has to show.
    Fire(movie, "onLoadLeagueEntrust", {UiMovie::AddClip(root, "LeagueEntrustClip")});
    // Each refused case fails one condition and meets the other. They run before the allowed one
    // because nothing in the loop closes the delegation window, and a refusal is checked by that
    // window not being visible.
    for (const Case& c : {Case{"level 1", 1, 5, true}, Case{"a single member", 2, 1, true},
                          Case{"level 2, two members", 2, 2, false}}) {
        SCOPED_TRACE(c.label);
        Clean();
        Info().leagueLevel = c.level;
        Info().memberCount = c.members;
        Fire(movie, "onClickLeagueMasterChangeBtn", {});
        EXPECT_EQ(OpenBoxes(), c.refused ? std::vector<int>{21011} : std::vector<int>{});
        QuillmarchUIBase_cl* entrust = panel->GetDialog(LeagueInfoDialog_cl::kEntrustWindowIndex);
        ASSERT_NE(entrust, nullptr);
        EXPECT_EQ(entrust->IsVisible(), !c.refused);
    }
}

TEST_F(OfficerTest, DisbandingOpensTheManagementWindowInItsDissolveMode) {
    auto* management = panel->GetDialogAs<LeagueManagerDialog_cl>(LeagueInfoDialog_cl::kManagementWindowIndex);
    ASSERT_NE(management, nullptr);
    Fire(movie, "onLoadLeagueManagement", {UiMovie::AddClip(root, "LeagueManagementClip")});
    Fire(movie, "onClickLeagueDeleteBtn", {});
    EXPECT_TRUE(management->IsOpen());
    EXPECT_EQ(management->GetMode(), LeagueManagerDialog_cl::eMode_Dissolve);
    const auto page = Calls("LeagueManagementClip", "SetType");
    // The last SetType call is the one that counts, since opening the window may set another page
    // first.
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.back().Arg(0).GetNumber(), 3.0) << "the dissolution page";
}

TEST_F(OfficerTest, TheApplicantButtonOpensWindow58ClearsTheNewMarkAndNeedsAuthorityOne) {
    CLeagueManager& m = CLeagueManager::GetInstance();
    m.SetNewApplicant(true);
    // Position 5 now has a bit, but not 0x1. The click is refused and must also leave the mark for
    // new applicants standing.
    Info().authorityBits[5] = 0x10;
    Fire(movie, "onClickLeagueWindowApplistBtn", {});
    EXPECT_FALSE(applicants->IsOpen());
    EXPECT_TRUE(m.HasNewApplicant());

    Info().authorityBits[5] = 0x1;
    Fire(movie, "onClickLeagueWindowApplistBtn", {});
    EXPECT_TRUE(applicants->IsOpen());
    EXPECT_FALSE(m.HasNewApplicant());
    const auto mark = Calls("LeagueWindowClip", "SetNewImageVisible");
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_FALSE(mark[0].Arg(0).GetBool());
    // Pressed again while open: nothing (the window stays open).
    Fire(movie, "onClickLeagueWindowApplistBtn", {});
    EXPECT_TRUE(applicants->IsOpen());
    // The guild window's close takes it along.
    window->Open(nullptr);
    window->Close();
    EXPECT_FALSE(applicants->IsOpen());
}

// ---- Master popup ----------------------------------------------------------------------

class MasterPopupTest : public OfficerTest {
protected:
    // Names the three custom positions and opens the popup, which loads the names, masks and
    // values into edits of its own. Later changes to Info() do not reach those edits until the
    // popup is opened again or LoadAuthoritySettings is called.
    void SetUp() override {
        OfficerTest::SetUp();
        Info().positionName3 = L"Scout";
        Info().positionName2 = L"Herald";
        Info().positionName1 = L"Squire";
        Fire(movie, "onClickLeagueWindowMasterBtn", {});
        ASSERT_TRUE(window->IsMasterPopupOpen());
        Clean();
    }
    // The ticks from the most recent call, one per argument. An empty result means that the boxes
    // were not drawn since the last Clean.
    std::vector<bool> Checks() const {
        std::vector<bool> out;
        const auto shown = Calls("LeagueMasterClip", "SetLeagueMasterCheckBtn");
        if (shown.empty()) return out;
        for (std::size_t i = 0; i < shown.back().args.size(); ++i) out.push_back(shown.back().Arg(i).GetBool());
        return out;
    }
};

TEST_F(MasterPopupTest, OpeningLoadsThePublicSettingNamesAndAuthoritiesAndNeedsAuthority64) {
    window->SetLeagueMasterPopupVisible(false);
    Clean();
    Info().authorityBits[5] = 0x1;
    Fire(movie, "onClickLeagueWindowMasterBtn", {});
    EXPECT_FALSE(window->IsMasterPopupOpen());
    EXPECT_TRUE(Calls("LeagueMasterClip").empty());

    // 0x40 by itself is enough to open the popup; the bits of the other functions play no part.
    Info().authorityBits[5] = 0x40;
    // Zero means the league is not public, which the toggle must show as false when the popup
    // opens.
    Info().noticeByte = 0;
    Fire(movie, "onClickLeagueWindowMasterBtn", {});
    EXPECT_TRUE(window->IsMasterPopupOpen());
    std::vector<std::string> functions;
    for (const auto& e : Calls("LeagueMasterClip")) functions.push_back(e.function);
    // The skill box's points and reset button (the extended window's pages;
    // its lists are not in this movie) come before the popup shows.
    EXPECT_EQ(functions, (std::vector<std::string>{"SetPublicToggleSetting", "SetLeagueMasterPopupTitleName",
                                                   "SetLeagueMasterPopupPermissionDropdownMenu",
                                                   "SetLeagueMasterCheckBtn", "SetLeagueMasterWithdrawal",
                                                   "SetLeagueSkillPoint", "SetEnabledLeagueSkillReset",
                                                   "SetLeagueMasterPopupVisible"}));
    EXPECT_FALSE(Calls("LeagueMasterClip", "SetPublicToggleSetting")[0].Arg(0).GetBool());
    const auto names = Calls("LeagueMasterClip", "SetLeagueMasterPopupTitleName")[0];
    ASSERT_EQ(names.args.size(), 5u);
    EXPECT_EQ(names.Arg(0).GetStringW(), L"Scout");
    EXPECT_EQ(names.Arg(4).GetStringW(), L"Squire");
    // Editing starts with the first row of the dropdown, position 7, which is why the value shown
    // below is 70.
    EXPECT_EQ(window->GetEditPosition(), 7);
    EXPECT_EQ(window->GetDropdownPositions(), (std::vector<int>{7, 5, 4, 0, 3, 2, 1}));
    EXPECT_EQ(Calls("LeagueMasterClip", "SetLeagueMasterWithdrawal")[0].Arg(0).GetNumber(), 70.0);
    // Closing plays the close sound and keeps the edits.
    Fire(movie, "onLeagueMasterClose", {});
    EXPECT_FALSE(window->IsMasterPopupOpen());
}

TEST_F(MasterPopupTest, TheEditListOfTheParts) {
    // Row 0 -> 1 with value 5: 5 stored for position 7, position 5 shown.
    Fire(movie, "onLeagueMasterPopupPermissionDropdownMenuChange", {Value(1), Value(5)});
    // The number passed with a row change belongs to the position being left. The 5 is stored for
    // position 7 before the edit moves on to position 5, whose own value of 50 is then shown.
    EXPECT_EQ(window->GetEditWithdrawal(7), 5);
    EXPECT_EQ(window->GetEditPosition(), 5);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true, false, false, false, false}));  // 0x1 | 0x10 | ...
    EXPECT_EQ(Calls("LeagueMasterClip", "SetLeagueMasterWithdrawal").back().Arg(0).GetNumber(), 50.0);
    // One argument only: nothing.
    Fire(movie, "onLeagueMasterPopupPermissionDropdownMenuChange", {Value(2)});
    EXPECT_EQ(window->GetEditPosition(), 5);

    // Box 4 on sets bits 4 and 8; box 5 off clears both; box 6 does nothing.
    Fire(movie, "onLeagueMasterCheckToggle", {Value(4), Value(true)});
    // Position 5's mask is 0x151 and has neither bit of 0xC, so both must come from this toggle.
    // Boxes 4 and 5 work on the same two bits.
    EXPECT_EQ(window->GetEditAuthority(5) & 0xC, 0xCu);
    Fire(movie, "onLeagueMasterCheckToggle", {Value(5), Value(false)});
    EXPECT_EQ(window->GetEditAuthority(5) & 0xC, 0u);
    const std::uint32_t before = window->GetEditAuthority(5);
    Fire(movie, "onLeagueMasterCheckToggle", {Value(6), Value(true)});
    EXPECT_EQ(window->GetEditAuthority(5), before);
    EXPECT_TRUE(Sent().empty()) << "toggles stay local";
}

TEST_F(MasterPopupTest, SetAuthorityBitAddsAndRemovesTheWholeMask) {
    std::uint32_t word = 0x4;
    // Adding does nothing if any bit of the mask is already there: 0x4 stays 0x4 and is not
    // widened to 0xC. Removing clears both bits, and adding to zero sets both.
    LeagueInfoDialog_cl::SetAuthorityBit(word, 0xC, true);
    EXPECT_EQ(word, 0x4u) << "a bit of the mask is in already";
    LeagueInfoDialog_cl::SetAuthorityBit(word, 0xC, false);
    EXPECT_EQ(word, 0x0u);
    LeagueInfoDialog_cl::SetAuthorityBit(word, 0xC, true);
    EXPECT_EQ(word, 0xCu);
}

TEST_F(MasterPopupTest, ApplyingNothingChangedOpensNoBox) {
    // 70 is what the league holds for position 7, the one being edited, and no box was toggled, so
    // no position differs.
    Fire(movie, "onClickLeagueMasterPermissionBtn", {Value(70)});
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MasterPopupTest, AnOfficerWith64And128AppliesTheChangedPositionsAndTheAnswerSendsBothArrays) {
    // Me at position 6, holding 64 and 128 there.
    CLeagueManager::GetInstance().AddMember(Member(kMe, L"Own", 6));
    Fire(movie, "onLeagueMasterCheckToggle", {Value(1), Value(true)});                           // position 7: bit 1
    // Row 1 is position 5. The 71 goes to position 7, and the edit moves to position 5, so the
    // value passed with the next click lands there.
    Fire(movie, "onLeagueMasterPopupPermissionDropdownMenuChange", {Value(1), Value(71)});      // 7 -> 71, to 5
    Fire(movie, "onClickLeagueMasterPermissionBtn", {Value(55)});                                // 5 -> 55
    ASSERT_EQ(OpenBoxes(), std::vector<int>{21015});
    // Position 5 is Elder and position 7 is Vice, so the list runs upwards by position and not in
    // the order of the edits.
    EXPECT_EQ(LastBoxBody(), L"Elder, Vice") << "the changed positions in position order";
    // Edits made before the answer go out with it.
    Fire(movie, "onLeagueMasterCheckToggle", {Value(3), Value(true)});  // position 5: bit 32
    ASSERT_TRUE(uitest::AnswerBox(21015, 0));
    STLeagueAuthTable sent;
    ASSERT_TRUE(ReadSent(34, 50, sent));
    // The request carries the whole table and not just the changes. Position 5 gains 0x20 from the
    // toggle made while the box was open, position 7 gains 0x1, and the other entries are as
    // JoinLeague set them.
    std::uint32_t bits[kLeagueGrades] = {0, 0, 0, 0, 0, 0x1 | 0x10 | 0x40 | 0x100 | 0x20, 0x40 | 0x80, 0x2 | 0x1, 0};
    std::uint32_t values[kLeagueGrades] = {0, 10, 20, 30, 40, 55, 60, 71, 80};
    for (int i = 0; i < kLeagueGrades; ++i) {
        EXPECT_EQ(sent.authorityBits[i], bits[i]) << i;
        EXPECT_EQ(sent.authorityValues[i], values[i]) << i;
    }
    EXPECT_EQ(sent.value, 0u);
    // On the wire: nine pairs, then the zero.
    const auto frames = Frames(1);
    ASSERT_EQ(frames.size(), 1u);
    // 2 command bytes, 9 pairs of two 4-byte words and a closing 4-byte word make 78 bytes.
    // Position 7's pair starts at 2 + 56 = 58 with the low byte of its mask, and its value follows
    // at 62.
    EXPECT_EQ(frames[0].body.size(), 2u + 9 * 8 + 4);
    EXPECT_EQ(frames[0].body[2 + 8 * 7], 0x03);  // position 7's mask, then its value
    EXPECT_EQ(frames[0].body[2 + 8 * 7 + 4], 71);
}

TEST_F(MasterPopupTest, ApplyingNeedsAuthority64ForMasksAnd128ForValues) {
    struct Case {
        const char* label;
        std::uint32_t mine;  // my position 5's mask
        bool masks;
        bool values;
        bool asks;
    };
    const Case cases[] = {
        {"values without 128", 0x40, false, true, false},
        {"masks without 64", 0x80, true, false, false},
        {"values with 128", 0x80, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Info().authorityBits[5] = c.mine;
        // Throws away the edits of the previous case and goes back to position 7; without it an
        // earlier toggle would still count as a change.
        window->LoadAuthoritySettings();  // the edits as the league holds them, position 7 edited
        Clean();
        if (c.masks) Fire(movie, "onLeagueMasterCheckToggle", {Value(1), Value(true)});
        // 1 differs from position 7's stored 70 and so changes a value; passing 70 changes none.
        // Each case therefore changes either a mask or a value, never both.
        Fire(movie, "onClickLeagueMasterPermissionBtn", {Value(c.values ? 1 : 70)});
        EXPECT_EQ(OpenBoxes(), c.asks ? std::vector<int>{21015} : std::vector<int>{});
    }
}

TEST_F(MasterPopupTest, RenamingSendsTheChangedNamesOnlyAndKeepsTypedNamesWhenOneWasBanned) {
    // Only 2 changed: one request for position 2.
    Fire(movie, "onClickLeagueMasterTitleBtn", {Value("Scout"), Value("Crier"), Value("Squire")});
    auto frames = Frames(1);
    ASSERT_EQ(frames.size(), 1u);
    STLeaguePositionNameRequest sent;
    ASSERT_TRUE(ReadSent(34, 51, sent));
    EXPECT_EQ(sent.position, 2u);
    EXPECT_EQ(sent.name, L"Crier");

    // 3 banned, 1 changed: only 1 goes out, the popup keeps the typed names.
    Clean();
    // "Herald" counts as unchanged although "Crier" was requested a moment ago, because the
    // league's record has not taken over the request. "Curser" is caught since the banned word may
    // be part of a longer one.
    Fire(movie, "onClickLeagueMasterTitleBtn", {Value("Curser"), Value("Herald"), Value("Page")});
    frames = Frames(1);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_TRUE(ReadSent(34, 51, sent));
    EXPECT_EQ(sent.position, 1u);
    EXPECT_EQ(sent.name, L"Page");
    EXPECT_TRUE(Calls("LeagueMasterClip", "SetLeagueMasterPopupTitleName").empty());
    EXPECT_EQ(OpenBoxes(), std::vector<int>{kBannedBox});
    EXPECT_EQ(window->GetEditPositionName(1), L"Page");
    EXPECT_EQ(window->GetEditPositionName(3), L"*****r") << "filtered in place";

    // Only a banned name: nothing sent, the league's names shown again.
    Clean();
    Fire(movie, "onClickLeagueMasterTitleBtn", {Value("curse"), Value("Herald"), Value("Squire")});
    EXPECT_TRUE(Sent().empty());
    // With nothing left to send, the typed names are dropped and the league's go back into the
    // fields; after a partial send, as above, they are left standing.
    const auto shown = Calls("LeagueMasterClip", "SetLeagueMasterPopupTitleName");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(0).GetStringW(), L"Scout");

    // A long name is cut to the request's 11 units.
    Clean();
    // "Quartermasters" has 14 letters and the request takes 11.
    Fire(movie, "onClickLeagueMasterTitleBtn", {Value("Scout"), Value("Herald"), Value("Quartermasters")});
    ASSERT_TRUE(ReadSent(34, 51, sent));
    EXPECT_EQ(sent.name, L"Quartermast");
}

TEST_F(MasterPopupTest, ThePublicToggleOfANonMasterPlaysTheSoundAndShows57015) {
    // Pairs each started sound with the last Mat_Act value in the journal, or -1 if there was
    // none. The value is not matched to a particular sound, so clear the journal and expect a
    // single sound when using this.
    auto started = [] {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& e : VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Start)) {
            float mode = -1.0f;
            for (const auto& p : VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Parameter))
                if (p.param == "Mat_Act") mode = p.value;
            out.emplace_back(e.name, mode);
        }
        return out;
    };
    // The league is public, so switching to true changes nothing and must stay silent. Switching
    // to false is a real change: the sound plays first, and the player who is not the master is
    // then refused.
    Info().noticeByte = 1;
    VFmodManager::GlobalManager().ClearJournal();
    Fire(movie, "onLeagueMasterSelectPublicToggle", {Value(true)});
    EXPECT_TRUE(OpenBoxes().empty()) << "unchanged";
    EXPECT_TRUE(started().empty());
    Fire(movie, "onLeagueMasterSelectPublicToggle", {Value(false)});
    EXPECT_EQ(started(), (std::vector<std::pair<std::string, float>>{{"UI/Act/GameSetting_Off", 4.0f}}));
    EXPECT_EQ(OpenBoxes(), std::vector<int>{57015});
    EXPECT_TRUE(Sent().empty());

    Clean();
    // Builds a new record, so the noticeByte set above is gone. Its default counts as public;
    // otherwise switching to false would be no change and nothing would be sent.
    JoinLeague(kMe, kLeagueMasterGrade);
    Fire(movie, "onLeagueMasterSelectPublicToggle", {Value(false)});
    EXPECT_TRUE(OpenBoxes().empty());
    STIdBytePair sent;
    ASSERT_TRUE(ReadSent(34, 70, sent));
    EXPECT_EQ(sent.id, kLeagueId);
    EXPECT_EQ(sent.value, 0);
}

// The dropdown lists the four fixed positions, then each custom position
// that has a name; the last row edits the last listed position.
TEST_F(MasterPopupTest, TheDropdownListsTheFixedPositionsThenEachNamedOne) {
    struct Case {
        const wchar_t* name3;
        const wchar_t* name2;
        const wchar_t* name1;
        std::vector<int> positions;
        std::vector<std::wstring> customNames;  // the rows after the fixed four
    };
    const Case cases[] = {
        {L"", L"", L"", {7, 5, 4, 0}, {}},
        {L"Scout", L"", L"", {7, 5, 4, 0, 3}, {L"Scout"}},
        {L"Scout", L"Herald", L"", {7, 5, 4, 0, 3, 2}, {L"Scout", L"Herald"}},
        {L"Scout", L"Herald", L"Squire", {7, 5, 4, 0, 3, 2, 1}, {L"Scout", L"Herald", L"Squire"}},
        {L"", L"Herald", L"", {7, 5, 4, 0, 2}, {L"Herald"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positions.size());
        // The names are read when the popup opens, so it has to be closed before each case for the
        // dropdown to be rebuilt.
        window->SetLeagueMasterPopupVisible(false);
        Clean();
        Info().positionName3 = c.name3;
        Info().positionName2 = c.name2;
        Info().positionName1 = c.name1;
        Fire(movie, "onClickLeagueWindowMasterBtn", {});
        ASSERT_TRUE(window->IsMasterPopupOpen());
        EXPECT_EQ(window->GetDropdownPositions(), c.positions);
        const auto menu = Calls("LeagueMasterClip", "SetLeagueMasterPopupPermissionDropdownMenu");
        ASSERT_EQ(menu.size(), 1u);
        const Value& names = menu[0].Arg(0);
        ASSERT_EQ(names.GetArraySize(), c.positions.size());
        // The fixed positions take rows 0 to 3, so the first named position is in row 4.
        for (std::size_t i = 0; i < c.customNames.size(); ++i) {
            Value shown;
            names.GetElement(static_cast<unsigned int>(4 + i), &shown);
            EXPECT_EQ(shown.GetStringW(), c.customNames[i]);
        }
        // Row numbers follow the list and not the positions. With {7, 5, 4, 0, 2} the last row is
        // 4 and edits position 2, and row 5 is ignored. The 70 passed along leaves position 7 at
        // its stored value.
        const double lastRow = static_cast<double>(c.positions.size() - 1);
        Fire(movie, "onLeagueMasterPopupPermissionDropdownMenuChange", {Value(lastRow), Value(70)});
        EXPECT_EQ(window->GetEditPosition(), c.positions.back());
        Fire(movie, "onLeagueMasterPopupPermissionDropdownMenuChange", {Value(lastRow + 1), Value(20)});
        EXPECT_EQ(window->GetEditPosition(), c.positions.back()) << "a row the dropdown does not show";
    }
}

// ---- Applicants window ---------------------------------------------------------------------

class ApplicantsTest : public OfficerTest {
protected:
    void SetUp() override {
        OfficerTest::SetUp();
        // The clock comes before the applicants because adding one checks its age against the
        // server time.
        SetClock(kNow);
        CLeagueManager& m = CLeagueManager::GetInstance();
        // The ids go in as 300, 7, 12, so a list in ascending order cannot come from the order of
        // insertion.
        ASSERT_TRUE(m.AddApplicant(Applicant(300, L"Cato", kNow - 2 * 3600)));
        ASSERT_TRUE(m.AddApplicant(Applicant(7, L"Ayla", kNow - 1)));
        ASSERT_TRUE(m.AddApplicant(Applicant(12, L"Bram", kNow)));
        Info().memberCount = 3;  // the limit is 4
    }
    // Collects name, level, time left and id from each SetList call; the argument at index 2 is
    // left out. The rows pile up until the journal is cleared, so call Clean before checking a
    // redraw.
    std::vector<std::vector<std::wstring>> Rows() const {
        std::vector<std::vector<std::wstring>> out;
        for (const auto& e : Calls("SupportClip", "SetList"))
            out.push_back({e.Arg(0).GetStringW(), e.Arg(1).GetStringW(), e.Arg(3).GetStringW(),
                           std::to_wstring(static_cast<long long>(e.Arg(4).GetNumber()))});
        return out;
    }
};

TEST_F(ApplicantsTest, RowsComeInAscendingIdWithTheTimeLeft) {
    applicants->Open(nullptr);
    EXPECT_EQ(Calls("SupportClip", "SetListClear").size(), 1u);
    // An application lasts 86400 s, and the largest whole unit left is shown. Ayla applied 1 s
    // ago, and 86399 s give 23 h; Bram applied just now and has the full day; Cato's 7200 s leave
    // 79200 s, which is 22 h.
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::wstring>>{{L"Ayla", L"41", L"23 h", L"7"},
                                                              {L"Bram", L"41", L"1 d", L"12"},
                                                              {L"Cato", L"41", L"22 h", L"300"}}));
    // The texts go out once per movie load.
    EXPECT_EQ(Calls("SupportClip", "SetText").size(), 1u);
    applicants->Close();
    Clean();
    applicants->Open(nullptr);
    EXPECT_TRUE(Calls("SupportClip", "SetText").empty());
}

TEST_F(ApplicantsTest, TheRemainingTimeTable) {
    struct Case {
        std::int64_t ago;
        std::wstring shown;
    };
    // After 23 h 59 min 30 s, 30 s are left. That is less than a minute but is shown as 1 min,
    // never as 0.
    const Case cases[] = {{23 * 3600 + 59 * 60 + 30, L"1 min"}, {2 * 3600, L"22 h"}, {1, L"23 h"}, {0, L"1 d"}};
    for (const Case& c : cases) EXPECT_EQ(LeagueApplicantDialog_cl::FormatRemainTime(kNow - c.ago), c.shown) << c.ago;
    CGameServerTimeManager::GetInstance().Reset();
    EXPECT_EQ(LeagueApplicantDialog_cl::FormatRemainTime(kNow), L"");
}

TEST_F(ApplicantsTest, ADayOldApplicationIsRefusedWhileTheServerTimeIsKnown) {
    CLeagueManager& m = CLeagueManager::GetInstance();
    // The limit itself is refused: 86400 s is too old and 86399 s is still accepted. The time near
    // INT64_MIN must be refused as well, although subtracting it from the clock would overflow a
    // signed 64-bit number.
    EXPECT_FALSE(m.AddApplicant(Applicant(40, L"Old", kNow - 86400)));
    EXPECT_TRUE(m.AddApplicant(Applicant(41, L"Fresh", kNow - 86399)));
    EXPECT_FALSE(m.AddApplicant(Applicant(42, L"Far", INT64_MIN + 5)));
    CGameServerTimeManager::GetInstance().Reset();
    // The application refused above goes in now, because without a server time its age cannot be
    // worked out.
    EXPECT_TRUE(m.AddApplicant(Applicant(40, L"Old", kNow - 86400)));
}

TEST_F(ApplicantsTest, AcceptAsksWithTheNameAndKeepsTheValuesItOpenedWith) {
    applicants->Open(nullptr);
    // The movie passes numbers as doubles; 12.9 is cut to id 12 and not rounded to 13.
    Fire(movie, "onClickLeagueSupportConfirmBtn", {Value(12.9)});
    ASSERT_EQ(OpenBoxes(), std::vector<int>{21026});
    EXPECT_EQ(LastBoxBody(), L"Bram");
    CLeagueManager::GetInstance().RemoveApplicant(12);  // gone meanwhile: the server decides
    ASSERT_TRUE(uitest::AnswerBox(21026, 0));
    EXPECT_TRUE(applicants->IsRequestPending());
    STLeagueApplicantAccept sent;
    ASSERT_TRUE(ReadSent(34, 24, sent));
    EXPECT_EQ(sent.characterId, 12u);
    EXPECT_EQ(sent.name, L"Bram");
    EXPECT_EQ(sent.value, kLeagueId);
}

TEST_F(ApplicantsTest, AFullGuildRefusesAcceptButRejectStillAsks) {
    // Reaches the table's limit of 4. The check applies to accepting alone, as rejecting adds no
    // member.
    Info().memberCount = 4;
    applicants->Open(nullptr);
    Fire(movie, "onClickLeagueSupportConfirmBtn", {Value(7)});
    EXPECT_EQ(OpenBoxes(), std::vector<int>{21022});
    Clean();
    Fire(movie, "onClickLeagueSupportCancelBtn", {Value(7)});
    ASSERT_EQ(OpenBoxes(), std::vector<int>{21028});
    EXPECT_EQ(LastBoxBody(), L"Ayla");
    ASSERT_TRUE(uitest::AnswerBox(21028, 0));
    STFourU32 sent;
    ASSERT_TRUE(ReadSent(34, 25, sent));
    EXPECT_EQ(sent.values[0], kLeagueId);
    EXPECT_EQ(sent.values[1], 7u);
}

TEST_F(ApplicantsTest, AfterAnAcceptTheButtonsWaitForTheDeletionOrTheJoin) {
    applicants->Open(nullptr);
    struct Ending {
        const char* label;
        // Gets the fixture as an argument because the endings capture nothing. This is also why
        // the fixture's helpers are public.
        std::function<void(ApplicantsTest&)> arrive;
    };
    const std::vector<Ending> endings = {
        {"the applicant's deletion",
         [](ApplicantsTest& t) { t.Deliver(Message(34, 38, STValueBody<std::uint32_t>{300})); }},
        {"the member's joining", [](ApplicantsTest& t) { t.Deliver(Message(34, 23, Member(300, L"Cato", 0))); }},
        {"the reject answer", [](ApplicantsTest& t) { t.Deliver(Message(34, 37, STFourU32{{kLeagueId, 300, 0, 0}})); }},
        {"an error reply to the accept",
         [](ApplicantsTest&) {
             // An error reply is matched by the command it answers, here the accept (34, 24); the
             // case after it does the same for the reject (34, 25).
             ServerErrorReplies::Context c;
             c.main = 34;
             c.sub = 24;
             c.code = 55555;
             ServerErrorReplies::Handle(c);
         }},
        {"an error reply to the reject",
         [](ApplicantsTest&) {
             ServerErrorReplies::Context c;
             c.main = 34;
             c.sub = 25;
             c.code = 55555;
             ServerErrorReplies::Handle(c);
         }},
        {"the window opening again",
         [](ApplicantsTest& t) {
             t.applicants->Close();
             t.applicants->Open(nullptr);
         }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.label);
        Clean();
        // Some endings remove applicant 300, so it is put back for each round. The result is not
        // checked, because after the other endings it may still be there.
        CLeagueManager::GetInstance().AddApplicant(Applicant(300, L"Cato", kNow - 60));
        Fire(movie, "onClickLeagueSupportConfirmBtn", {Value(300)});
        ASSERT_TRUE(uitest::AnswerBox(21026, 0));
        ASSERT_TRUE(applicants->IsRequestPending());
        // Drops the accept request itself, so the checks below see only what the three dead
        // buttons do.
        Clean();
        for (const char* button :
             {"onClickLeagueSupportConfirmBtn", "onClickLeagueSupportCancelBtn", "onClickLeagueSupportInfoBtn"})
            Fire(movie, button, {Value(7)});
        EXPECT_TRUE(OpenBoxes().empty()) << "dead while pending";
        EXPECT_TRUE(Sent().empty());
        e.arrive(*this);
        EXPECT_FALSE(applicants->IsRequestPending());
        // The error replies may have opened box 55555. It is closed here so that the check below
        // finds the reject question alone.
        CloseBoxes();
        Fire(movie, "onClickLeagueSupportCancelBtn", {Value(7)});
        EXPECT_EQ(OpenBoxes(), std::vector<int>{21028}) << "the buttons work again";
    }
}

TEST_F(ApplicantsTest, TheDeletionTakesTheRowAwayAndTheJoinAddsTheMember) {
    applicants->Open(nullptr);
    Clean();
    // Takes the applicant out of the manager and also redraws the open window, which then lists
    // the remaining two.
    Deliver(Message(34, 38, STValueBody<std::uint32_t>{12}));
    EXPECT_EQ(CLeagueManager::GetInstance().FindApplicant(12), nullptr);
    EXPECT_EQ(Rows().size(), 2u);
    window->Open(nullptr);
    // Opening the guild window lists the staff. Clearing that makes sure the entry found below was
    // drawn because of the join.
    Clean();
    Deliver(Message(34, 23, Member(12, L"Bram", 0)));
    ASSERT_NE(CLeagueManager::GetInstance().FindMember(12), nullptr);
    bool listed = false;
    for (const auto& e : Calls("LeagueWindowClip", "SetStaffList")) listed = listed || e.Arg(0).GetStringW() == L"Bram";
    EXPECT_TRUE(listed);
}

TEST_F(ApplicantsTest, ANewApplicantRefreshesTheOpenWindowOrRaisesTheNewMark) {
    CLeagueManager& m = CLeagueManager::GetInstance();
    Deliver(Message(34, 36, Applicant(50, L"Dara", kNow - 5)));
    EXPECT_NE(m.FindApplicant(50), nullptr);
    EXPECT_TRUE(m.HasNewApplicant());
    applicants->Open(nullptr);
    Clean();
    Deliver(Message(34, 36, Applicant(51, L"Eli", kNow - 5)));
    EXPECT_FALSE(m.HasNewApplicant());
    // The three from SetUp plus 50 and 51, from one full redraw. With the window open the new
    // arrival is already visible, so no mark is raised.
    EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(ApplicantsTest, TwoQuickInformationClicksSendOneRequestAndItsErrorNamesTheApplicant) {
    auto* info = panel->GetDialogAs<AnotherInfoDialog_cl>(LeagueApplicantDialog_cl::kInfoWindowIndex);
    ASSERT_NE(info, nullptr);
    applicants->Open(nullptr);
    Clean();
    Fire(movie, "onClickLeagueSupportInfoBtn", {Value(7)});
    Fire(movie, "onClickLeagueSupportInfoBtn", {Value(7)});
    // The first click sets the pending state and the second is dropped by it. The applicant's name
    // is kept for the error text, as the refusal itself does not carry it.
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{3, 117}}));
    EXPECT_EQ(applicants->GetRequestedName(), L"Ayla");
    // The refusal as the server frames it (the error bit on the sub), handed
    // to the play scene as every error reply is.
    const std::uint8_t body[] = {3, 117 | 0x80, 0x03, 0xD9};
    // The header's length counts header and body together. The frame is put together by hand
    // because the error bit belongs to the sub command as the server sends it.
    std::vector<std::uint8_t> frame = {0, 0, XPacket::kHeaderSize + sizeof body, 0, 1};
    frame.insert(frame.end(), std::begin(body), std::end(body));
    XPacket refusal{std::span<const std::uint8_t>(frame)};
    IRemoteSnapshot snapshot;
    snapshot.SetCurrent(&refusal);
    scene.OnServerError(snapshot, 0);
    EXPECT_FALSE(applicants->IsRequestPending());
    // Not the reply's own box: the notice naming the applicant, one button.
    EXPECT_FALSE(BoxOpen(55555));
    const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
    // One box in total: the applicant's own notice takes the place of the general error box. Its
    // last text is empty, which leaves a single button.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Arg(0).GetStringW(), L"Banned");
    EXPECT_EQ(opened[0].Arg(1).GetStringW(), L"Nothing on Ayla");
    EXPECT_EQ(opened[0].Arg(2).GetNumber(), -1.0);
    EXPECT_EQ(opened[0].Arg(3).GetStringW(), L"OK");
    EXPECT_EQ(opened[0].Arg(4).GetStringW(), L"");
    // The refusal of the information also frees the buttons.
    Clean();
    Fire(movie, "onClickLeagueSupportInfoBtn", {Value(12)});
    ASSERT_TRUE(applicants->IsRequestPending());
    Deliver(XPacket(3, 104));
    EXPECT_FALSE(applicants->IsRequestPending());
}

// ---- League answers ---------------------------------------------------------------------------

TEST_F(OfficerTest, TheNoticeAnswerPutsTheNewTextIntoTheOpenWindow) {
    window->Open(nullptr);
    Clean();
    // The fields are league id, text, change time and result. With result 0 the time from the
    // answer becomes the start of the next notice wait.
    Deliver(Message(34, 41, STLeagueNotice{kLeagueId, L"New notice", static_cast<std::uint64_t>(kNow), 0}));
    EXPECT_EQ(CLeagueManager::GetInstance().GetMyLeagueInfo()->notice, L"New notice");
    EXPECT_EQ(CLeagueManager::GetInstance().GetNoticeChangeTime(), kNow);
    const auto shown = Calls("LeagueWindowClip", "SetLeagueNotic");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(0).GetStringW(), L"New notice");
    // A refused change (result not 0) changes nothing.
    Clean();
    Deliver(Message(34, 41, STLeagueNotice{kLeagueId, L"Other", 0, 7}));
    EXPECT_EQ(CLeagueManager::GetInstance().GetMyLeagueInfo()->notice, L"New notice");
    EXPECT_TRUE(Calls("LeagueWindowClip", "SetLeagueNotic").empty());
}

TEST_F(OfficerTest, TheLeagueInformationFillsTheApplicantsAndTheOwnBoardWait) {
    // Must be set before the answer arrives, since both the applicants' ages and the board wait
    // are worked out from it.
    SetClock(kNow);
    STLeagueInfoAnswer answer;
    answer.info.leagueId = kLeagueId;
    answer.info.leagueName = L"Oakhall";
    LeagueMemberInfo own = Member(kMe, L"Own", 5);
    own.joinTime = static_cast<std::uint64_t>(kNow - 600);
    answer.members = {own};
    // 90000 s is more than the 86400 s an application lasts, so the second one is dropped while
    // the first is kept and raises the mark.
    answer.applicants = {Applicant(8, L"Gale", kNow - 60), Applicant(9, L"Old", kNow - 90000)};
    Deliver(Message(34, 7, answer));
    CLeagueManager& m = CLeagueManager::GetInstance();
    EXPECT_EQ(m.GetLeagueId(), kLeagueId);
    EXPECT_NE(m.FindApplicant(8), nullptr);
    EXPECT_EQ(m.FindApplicant(9), nullptr) << "a day old";
    EXPECT_TRUE(m.HasNewApplicant());
    // The player joined 600 s ago, and 1800 - 600 leaves 1200. The join time comes from the
    // player's own entry in the member list.
    EXPECT_EQ(m.GetBoardWaitTime(), 1200);
}

TEST_F(OfficerTest, ThePublicAnswerRefreshesTheOpenPopup) {
    Fire(movie, "onClickLeagueWindowMasterBtn", {});
    Clean();
    Deliver(Message(34, 70, STIdBytePair{kLeagueId, 0}));
    EXPECT_FALSE(CLeagueManager::GetInstance().IsPublic());
    const auto shown = Calls("LeagueMasterClip", "SetPublicToggleSetting");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].Arg(0).GetBool());
    // Carries another league's id and the value 1; if the id were not compared, the league would
    // turn public here.
    Deliver(Message(34, 70, STIdBytePair{kLeagueId + 1, 1}));
    EXPECT_FALSE(CLeagueManager::GetInstance().IsPublic()) << "another league's";
}

}  // namespace
}  // namespace league_officer_actions_test
