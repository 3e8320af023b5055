// The attendance and battle-pass windows over the movie journal and the
// bytes they send: the play-time text, the day rewards, Esc and the option
// switch, the month title that waits for the server clock, the pass's
// reward list with the keys it claims, the expansion popup and the static
// texts that wait for the pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/CBattlePassManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/TransportFixture.h"
#include "Network/Records/EventRecords.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_CHECK_ATTENDANCE_REWARD.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_PASS_INFO.h"
#include "Table/Rows/TB_PASS_REWARD.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Events/AttendanceCheckDialog_cl.h"
#include "UI/Dialog/Events/BattlePassDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace event_windows_test {
namespace {

using Scaleform::GFx::Value;

// Builds an item row with the fields these tests look at; the rest stay zero. The script id is the
// link to the TB_ITEM_SCRIPT row that holds the icon name.
TB_ITEM Item(std::uint32_t key, std::uint32_t script, std::uint8_t grade) {
    TB_ITEM r{};
    r.key = key;
    r.scriptId = script;
    r.grade = grade;
    return r;
}

// Builds a reward row of pass 5, the same id that LoadPass and the TB_PASS_INFO rows use. The
// counts are fixed at 1 free and 2 premium, so the two sides of a row can be told apart.
TB_PASS_REWARD PassRow(std::uint32_t key, std::uint8_t level, std::uint32_t threshold, std::uint32_t freeItem,
                       std::uint32_t premiumItem) {
    TB_PASS_REWARD r{};
    r.key = key;
    r.passId = 5;
    r.level = level;
    r.requiredPoints = threshold;
    r.freeItem = freeItem;
    r.freeCount = 1;
    r.premiumItem = premiumItem;
    r.premiumCount = 2;
    return r;
}

// Builds the received state of one reward level. The key has to repeat the key of the PassRow it
// belongs to; the two flags say whether the free and the premium item were already taken.
STBattlePassMission State(std::uint32_t key, std::uint8_t level, bool free, bool premium) {
    STBattlePassMission m;
    m.missionId = key;
    m.missionByteA = level;
    m.missionByteB = free ? 1 : 0;
    m.missionByteC = premium ? 1 : 0;
    return m;
}

// Drives both windows without a real movie: Fire plays the movie's part by raising its events,
// Calls reads back what the windows told the movie, and Received reads what they sent to the
// loopback server.
class EventWindows : public uitest::UIManagerTest {
protected:
    // A failed ASSERT here ends SetUp and skips the test body, but gtest still runs TearDown, so
    // the pointers start as null and are tested there.
    void SetUp() override {
        UIManagerTest::SetUp();
        me.emplace();
        (*me)->SetID(77);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
        attendanceWindow = panel->GetDialogAs<AttendanceCheckDialog_cl>(59);
        passWindow = panel->GetDialogAs<BattlePassDialog_cl>(104);
        ASSERT_NE(attendanceWindow, nullptr);
        ASSERT_NE(passWindow, nullptr);
        UiMovie::FireExternalInterface(movie, "onLoadAttendanceCheck", {UiMovie::AddClip(root, "attendance")});
        UiMovie::FireExternalInterface(movie, "onLoadBattlePass", {UiMovie::AddClip(root, "battlepass")});
        // Four items with different grades that share script 1, and so the icon "gift". Keys such
        // as 999 stay without a row on purpose; the tests use them as missing items.
        qmtest::LoadTableRows<TB_ITEM>({Item(501, 1, 2), Item(502, 1, 0), Item(503, 1, 1), Item(504, 1, 3)});
        TB_ITEM_SCRIPT script{};
        script.key = 1;
        script.iconName = L"gift";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        attendance.Reset();
        pass.Reset();
        CGameServerTimeManager::GetInstance().Reset();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Comes last, so that the calls made while the windows load do not count in a test's
        // expectations.
        UiMovie::ClearJournal();
    }
    // The managers, the tables and the parser's socket outlive the fixture, so whatever a test put
    // there is emptied here; otherwise the next test would start with it.
    void TearDown() override {
        // The casts give both pointers one type, which the braced list needs. The windows close
        // while the managers, the server and the local player still exist.
        for (QuillmarchDialogBase_cl* w : {static_cast<QuillmarchDialogBase_cl*>(attendanceWindow),
                                           static_cast<QuillmarchDialogBase_cl*>(passWindow)})
            if (w && w->IsOpen()) w->Close();
        attendance.Reset();
        pass.Reset();
        CGameServerTimeManager::GetInstance().Reset();
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_CHECK_ATTENDANCE_REWARD>({});
        qmtest::LoadTableRows<TB_PASS_INFO>({});
        qmtest::LoadTableRows<TB_PASS_REWARD>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        me.reset();
        UIManagerTest::TearDown();
    }
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(movie, function); }
    void Fire(const char* name, const std::vector<Value>& args) { UiMovie::FireExternalInterface(movie, name, args); }
    // The request bodies the server got since the last call (main and sub
    // first).
    std::vector<std::vector<std::uint8_t>> Received() {
        // Sends a target change with a recognisable key as an end mark. The connection keeps its
        // order, so once the mark has arrived, each request sent earlier has arrived too. This
        // makes "nothing was sent" testable without a fixed wait.
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        // The key follows the two leading bytes, so it fills bytes 2 to 5; the first and the last
        // of them identify the mark. The size test comes first because shorter bodies have no byte
        // 5.
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        // The search starts behind the frames of earlier calls, or an old mark would end the wait
        // at once. The min keeps the start iterator inside the fresh copy of the frames.
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::vector<std::uint8_t>> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i)
            if (!isMarker(frames[i])) out.emplace_back(frames[i].body.begin(), frames[i].body.end());
        // Steps over the mark as well, so the next call starts with new frames.
        seen = frames.size();
        return out;
    }
    // Replaces the pass the manager holds with pass 5 in the given state. The reset first means
    // that nothing of an earlier pass in the same test stays behind.
    void LoadPass(std::uint32_t experience, bool expanded, std::vector<STBattlePassMission> states) {
        STBattlePassInfo info;
        info.passId = 5;
        // 14 November 2023, 22:13:20 UTC; the static text test expects this day and hour.
        info.passTimeB = 1700000000;
        info.passExp = experience;
        info.passUpgraded = expanded ? 1 : 0;
        info.missions = std::move(states);
        pass.Reset();
        pass.Apply(&info);
    }

    // References to the singletons, not copies: a change made here is what the windows see.
    CAttendanceCheckManager& attendance = CAttendanceCheckManager::GetInstance();
    CBattlePassManager& pass = CBattlePassManager::GetInstance();
    // Optional, so that the player is created after the base SetUp and removed before the base
    // TearDown rather than with the fixture object.
    std::optional<qmtest::ScopedLocalPlayer> me;
    qmloop::LoopbackServer server;
    // How many of the server's frames Received has already looked at, marks included.
    std::size_t seen = 0;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    AttendanceCheckDialog_cl* attendanceWindow = nullptr;
    BattlePassDialog_cl* passWindow = nullptr;
    Value root;
};

// ---- Attendance

TEST(AttendancePlayTime, TheTimeLeftKeepsItsHours) {
    struct Case {
        std::int64_t seconds;
        const wchar_t* text;
    };
    // The hour part appears from 3600 seconds on and is not padded. 3725 is 1 hour, 2 minutes and
    // 5 seconds. 90061 is one day and 3661 seconds, and shows as 25 hours because days are not
    // split off. A negative time reads as zero.
    for (const Case& c : {Case{125, L"02:05"}, Case{3725, L"1:02:05"}, Case{3600, L"1:00:00"}, Case{59, L"00:59"},
                          Case{0, L"00:00"}, Case{-4, L"00:00"}, Case{90061, L"25:01:01"}})
        EXPECT_EQ(AttendanceCheckDialog_cl::PlayTimeText(c.seconds), c.text) << c.seconds;
}

// Three days are set, but day 2 names key 902, which has no reward row. The window must leave that
// day out without moving day 3 into its place.
TEST_F(EventWindows, TheDayRewardsSkipADayWithoutItsRow) {
    TB_CHECK_ATTENDANCE_REWARD day1{}, day3{};
    day1.key = 901, day1.mainItem = 501, day1.mainCount = 4;
    day3.key = 903, day3.mainItem = 503, day3.mainCount = 1;
    qmtest::LoadTableRows<TB_CHECK_ATTENDANCE_REWARD>({day1, day3});
    // The slots are public state of a singleton, so they are emptied before this test fills its
    // own three.
    for (AttendanceDaySlot& slot : attendance.m_Days) slot = {};
    attendance.m_bAttendanceLoaded = true;
    attendance.m_nDayCount = 3;
    attendance.m_nAttendedDays = 2;
    attendance.SetDaySlot(0, 901, true);
    attendance.SetDaySlot(1, 902, false);  // no row: not kept
    attendance.SetDaySlot(2, 903, false);
    attendance.m_nRemainSeconds = 3725;
    attendanceWindow->Open(nullptr);
    EXPECT_EQ(Calls("SetToDay")[0].Arg(0).GetNumber(), 2);
    const auto days = Calls("SetDayRewardMainItem");
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].Arg(0).GetNumber(), 0);
    EXPECT_EQ(days[0].Arg(1).GetStringW(), L"gift.png");
    // Item 501 has grade 2, and this window passes 3 to the movie. The battle pass list passes the
    // grade as it is.
    EXPECT_EQ(days[0].Arg(2).GetNumber(), 3) << "the grade plus 1";
    EXPECT_EQ(days[0].Arg(3).GetNumber(), 4);
    EXPECT_EQ(days[1].Arg(0).GetNumber(), 2) << "the third day keeps its index";
    // The 3725 seconds left, set above, go through the same format as PlayTimeText.
    const auto time = Calls("SetAccessRewardItemTime");
    ASSERT_EQ(time.size(), 1u);
    EXPECT_EQ(time[0].Arg(0).GetStringW(), L"1:02:05");
}

// Covers both ways of opening: by the player, where Esc is not used by the window and leaves it
// open, and by the manager, where Esc closes it and reports true.
TEST_F(EventWindows, EscClosesOnlyAnAutomaticOpening) {
    panel->Toggle(59, nullptr);
    ASSERT_TRUE(attendanceWindow->IsOpen());
    EXPECT_FALSE(attendanceWindow->OnEscKey());
    EXPECT_TRUE(attendanceWindow->IsOpen());
    panel->Toggle(59, nullptr);
    ASSERT_FALSE(attendanceWindow->IsOpen());
    // The manager's automatic opening (the movie loaded again: the window
    // unloads it when it closes).
    attendance.m_bAutoOpened = true;
    panel->Toggle(59, nullptr);
    UiMovie::FireExternalInterface(movie, "onLoadAttendanceCheck", {UiMovie::AddClip(root, "attendance2")});
    // Gives the window up to three frames to open after its clip has loaded, and stops as soon as
    // it is open.
    for (int i = 0; i < 3 && !attendanceWindow->IsOpen(); ++i) attendanceWindow->Update(0.016f);
    ASSERT_TRUE(attendanceWindow->IsOpen());
    // The flag has to survive the opening, since Esc depends on it afterwards.
    ASSERT_TRUE(attendance.m_bAutoOpened);
    EXPECT_TRUE(attendanceWindow->OnEscKey());
    EXPECT_FALSE(attendanceWindow->IsOpen());
    EXPECT_FALSE(attendance.m_bAutoOpened) << "closing clears the flag";
    EXPECT_FALSE(attendanceWindow->OnEscKey()) << "closed";
}

// Switching the option off closes an open window and disables it; switching it on enables it but
// does not bring it back. Indexes other than 0 must change nothing and leave a line in the log.
TEST_F(EventWindows, OptionZeroOffClosesAndDisablesOnLeavesItClosed) {
    panel->Toggle(59, nullptr);
    ASSERT_TRUE(attendanceWindow->IsOpen());
    attendanceWindow->SetEnableContents(0, false);
    EXPECT_FALSE(attendanceWindow->IsOpen());
    EXPECT_FALSE(attendanceWindow->IsEnabled());
    attendanceWindow->SetEnableContents(0, true);
    EXPECT_FALSE(attendanceWindow->IsOpen());
    EXPECT_TRUE(attendanceWindow->IsEnabled());
    attendanceWindow->SetEnableContents(3, false);
    EXPECT_TRUE(attendanceWindow->IsEnabled()) << "another option changes nothing";
    EXPECT_TRUE(uitest::LogHas("AttendanceCheckDialog_cl::SetEnableContents invalid index(3)"));
}

// The first opening has no server time and gets an empty title. The second one has a clock and
// fills it in, and the third must not repeat the call because the month is the same.
TEST_F(EventWindows, TheMonthTitleWaitsForTheServerClock) {
    // The month comes from a calendar conversion, so the time zone is pinned; tzset makes the C
    // library read the new value.
    setenv("TZ", "UTC", 1);
    tzset();
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(8305, L"Month {0}")});
    attendanceWindow->Open(nullptr);
    auto texts = Calls("SetText");
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(texts[0].args.size(), 11u);
    EXPECT_EQ(texts[0].Arg(4).GetStringW(), L"") << "no clock yet";
    attendanceWindow->Close();
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    clock.m_bValid = true;
    clock.m_i64ServerTime = 1700000000;  // 14 November 2023
    UiMovie::ClearJournal();
    attendanceWindow->Open(nullptr);
    texts = Calls("SetText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Arg(4).GetStringW(), L"Month 11");
    attendanceWindow->Close();
    UiMovie::ClearJournal();
    attendanceWindow->Open(nullptr);
    EXPECT_TRUE(Calls("SetText").empty()) << "same month: not again";
}

// ---- Battle pass

TEST_F(EventWindows, ThePassListLeavesOutRowsWithoutItemsAndAClaimGoesByLevel) {
    // Level 2's premium item is missing: the list goes 1, 3, 4.
    qmtest::LoadTableRows<TB_PASS_REWARD>({PassRow(11, 1, 0, 501, 502), PassRow(12, 2, 100, 503, 999),
                                           PassRow(13, 3, 200, 503, 504), PassRow(14, 4, 300, 501, 504)});
    // Only the key matters here; it ties the row to the pass id 5 that LoadPass sets.
    TB_PASS_INFO info{};
    info.key = 5;
    qmtest::LoadTableRows<TB_PASS_INFO>({info});
    LoadPass(150, false,
             {State(11, 1, true, false), State(12, 2, false, false), State(13, 3, false, false), State(14, 4, false, false)});
    passWindow->Open(nullptr);
    const auto lists = Calls("SetRewardList");
    ASSERT_EQ(lists.size(), 1u);
    const Value list = lists[0].Arg(0);
    ASSERT_EQ(list.GetArraySize(), 3u);
    Value element, member;
    list.GetElement(1, &element);
    // The suffix 0 stands for the free item and 1 for the premium one. Level 3 was built with 503
    // and 504, so 504 here proves that level 2 was dropped and the list closed up.
    element.GetMember("nId1", &member);
    EXPECT_EQ(member.GetNumber(), 504) << "element 1 is level 3";
    list.GetElement(0, &element);
    element.GetMember("bAlreadyReceive0", &member);
    EXPECT_TRUE(member.GetBool());
    element.GetMember("nGrade0", &member);
    // Item 501 has grade 2, here without the added 1 of the attendance window.
    EXPECT_EQ(member.GetNumber(), 2);

    // The claim goes by level (index + 1), whether the list shows it or not.
    Received();
    // Index 1 means level 2, the very level the list leaves out, and the second argument asks for
    // the premium item. Taking list element 1 instead would claim level 3 with key 13.
    Fire("onClickBattlePassItemGet", {Value(1), Value(1)});
    Fire("onClickBattlePassItemGet", {Value(7), Value(0)});  // no level 8
    Fire("onClickBattlePassItemGet", {Value(1)});            // too few arguments
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // (42, 50): account, character 77, level 2's key 12, premium 1, one
    // reward, tail 0.
    const std::uint32_t account = CPacketParser::GetInstance().GetSocket().GetAccountNumber();
    std::vector<std::uint8_t> expected = {42, 50};
    // The account number goes out with its lowest byte first, like the other numbers in the body.
    for (int i = 0; i < 4; ++i) expected.push_back(static_cast<std::uint8_t>(account >> (8 * i)));
    // After the character and the key, byte 14 is the premium flag and byte 15 the receive-all
    // flag, 0 for a single claim. Four zero bytes end the body, 20 in all.
    for (std::uint8_t b : {77, 0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0, 0, 0}) expected.push_back(b);
    EXPECT_EQ(nettest::ToHex(sent[0]), nettest::ToHex(expected));
}

// Receive-all sends a request only while some reward is still open. With both items of the single
// level taken there is none; with the premium item open, one request goes out.
TEST_F(EventWindows, ReceiveAllSendsNothingWhenEverythingIsReceived) {
    qmtest::LoadTableRows<TB_PASS_REWARD>({PassRow(11, 1, 0, 501, 502)});
    LoadPass(0, false, {State(11, 1, true, true)});
    Received();
    Fire("onClickBattlePassReceiveAll", {});
    EXPECT_TRUE(Received().empty());
    LoadPass(0, false, {State(11, 1, true, false)});
    Fire("onClickBattlePassReceiveAll", {});
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // Guards the read of byte 15, the receive-all flag, in the next check.
    ASSERT_GE(sent[0].size(), 16u);
    EXPECT_EQ(sent[0][15], 1) << "receive all";
}

// The price is 3000. The popup gets the cash as the signed number, while the affordable flag comes
// from an unsigned comparison, so the two can seem to disagree for negative cash.
TEST_F(EventWindows, TheExpansionPopupComparesTheCashUnsigned) {
    TB_PASS_INFO info{};
    info.key = 5;
    info.price = 3000;
    qmtest::LoadTableRows<TB_PASS_INFO>({info});
    struct Case {
        const char* what;
        bool owned;
        std::int32_t cash;
        int affordable;
    };
    // 3000 is just enough and 2999 is one short. An owned expansion gives 0 however much cash
    // there is. As an unsigned number, -1 is 4294967295, which is above the price.
    for (const Case& c : {Case{"enough", false, 3000, 1}, Case{"short", false, 2999, 0},
                          Case{"owned: never", true, 50000, 0}, Case{"negative reads huge", false, -1, 1}}) {
        LoadPass(0, c.owned, {});
        (*me)->SetCash(c.cash);
        UiMovie::ClearJournal();
        Fire("onClickBattlePassExpansion", {});
        const auto shown = Calls("ShowExpansionPopup");
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_TRUE(shown[0].Arg(0).GetBool()) << c.what;
        EXPECT_EQ(shown[0].Arg(1).GetNumber(), c.cash) << c.what;
        EXPECT_EQ(shown[0].Arg(2).GetNumber(), c.affordable) << c.what;
    }
    // Without the pass row nothing is shown.
    qmtest::LoadTableRows<TB_PASS_INFO>({});
    // The pass itself is loaded again, so the missing table row is the one reason left for the
    // popup to stay away.
    LoadPass(0, false, {});
    UiMovie::ClearJournal();
    Fire("onClickBattlePassExpansion", {});
    EXPECT_TRUE(Calls("ShowExpansionPopup").empty());
}

// An opening without a pass must not use up the single sending of the texts: the first opening
// after the pass arrives still has to send them, and later ones with the same pass must not.
TEST_F(EventWindows, TheStaticTextsComeAtTheFirstOpeningAfterThePassLoads) {
    setenv("TZ", "UTC", 1);
    tzset();
    TB_PASS_INFO info{};
    info.key = 5;
    info.nameTextId = 70100;
    info.banner = L"banner";
    info.price = 3000;
    qmtest::LoadTableRows<TB_PASS_INFO>({info});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(70100, L"Season one"),
                                         uitest::TextRow(70007, L"{0}/{1}/{2} {3}h"),
                                         uitest::TextRow(70009, L"{0} gems")});
    passWindow->Open(nullptr);
    EXPECT_TRUE(Calls("SetText").empty()) << "no pass yet";
    passWindow->Close();
    LoadPass(0, false, {});
    UiMovie::ClearJournal();
    passWindow->Open(nullptr);
    const auto texts = Calls("SetText");
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(texts[0].args.size(), 12u);
    EXPECT_EQ(texts[0].Arg(0).GetStringW(), L"Season one");
    // Built from passTimeB through text 70007 in the pinned time zone; the minutes, 13, are cut
    // off.
    EXPECT_EQ(texts[0].Arg(4).GetStringW(), L"2023/11/14 22h");
    // The price of the pass row put into text 70009.
    EXPECT_EQ(texts[0].Arg(6).GetStringW(), L"3000 gems");
    EXPECT_EQ(Calls("SetBattlePassBanner")[0].Arg(0).GetStringW(), L"banner");
    passWindow->Close();
    UiMovie::ClearJournal();
    passWindow->Open(nullptr);
    EXPECT_TRUE(Calls("SetText").empty()) << "the same pass: once";
}

}  // namespace
}  // namespace event_windows_test
