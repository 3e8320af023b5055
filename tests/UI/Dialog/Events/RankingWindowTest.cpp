// The ranking window and the raid ranking result window over the movie
// journal and the bytes they send: percentiles and the class menu, stored
// lists and requests with the sub-category lock, the weekly reset
// countdown under a fixed server clock, the claim button, the reward list
// and popup, and the raid ranking rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Scene/LoginScene.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "Manager/CRankingManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Network/TransportFixture.h"
#include "Network/Records/RankingRecords.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_RANK_CATEGORY_GROUP.h"
#include "Table/Rows/TB_RANK_INFO.h"
#include "Table/Rows/TB_RANK_REWARD.h"
#include "Table/Rows/TB_RANK_REWARD_TOTALPOINT.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Events/RankingListDialog_cl.h"
#include "UI/Dialog/Maze/RaidRankingResultDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace ranking_window_test {
namespace {

using Scaleform::GFx::Value;

// Monday 13 November 2023, 00:00:00 UTC.
constexpr std::int64_t kMonday = 1699833600;

// Builds a ranking row. The capacity is 100 unless a test changes it, and the image name is made
// from the key, so ranking 4 gets "rank4".
TB_RANK_INFO Info(std::uint16_t key, std::uint8_t main, std::uint8_t totalType, bool perClass, std::uint8_t mode,
                  std::uint32_t group) {
    TB_RANK_INFO r{};
    r.key = key;
    r.mainCategory = main;
    r.totalType = totalType;
    r.classFilter = perClass ? 1 : 0;
    r.listCapacity = 100;
    r.rewardMode = mode;
    r.rewardGroup = group;
    r.image = L"rank" + std::to_wstring(key);
    return r;
}

// Builds a reward row with two common items and one item for each of nine classes, 610 to 618 in
// index order. The limit is the last rank, or the last percent, that still gets the row.
TB_RANK_REWARD Reward(std::uint32_t key, bool percent, std::uint16_t limit) {
    TB_RANK_REWARD r{};
    r.key = key;
    r.titleTextId = 6750;
    r.isPercentage = percent ? 1 : 0;
    r.limit = limit;
    r.rewardItems[0] = 601;
    r.rewardItems[1] = 602;
    r.rewardQuantities[0] = 1;
    r.rewardQuantities[1] = 2;
    r.classItems[0] = 610, r.classItems[1] = 611, r.classItems[2] = 612, r.classItems[3] = 613, r.classItems[4] = 614, r.classItems[5] = 615, r.classItems[6] = 616, r.classItems[7] = 617;
    r.classItems[8] = 618;
    return r;
}

// Builds one row of the common settings; the values are floats even where the window reads whole
// days and hours.
TB_COMMON Common(std::uint32_t key, float value) {
    TB_COMMON r{};
    r.key = key;
    r.value = value;
    return r;
}

// The rank is also the name, so rank 7 reads "P7". Record 11 and points 22 differ, so a mix-up of
// the two arguments would show.
STRankingEntry Entry(std::uint16_t ranking, std::uint32_t rank, std::uint32_t players, bool eligible) {
    STRankingEntry e;
    e.rankingType = ranking;
    e.rank = rank;
    e.entryValueC = players;
    e.record = 11;
    e.point = 22;
    e.entryByteB = eligible ? 1 : 0;
    e.nickName = L"P" + std::to_wstring(rank);
    return e;
}

// Builds a server answer whose own entry is always rank 7 of 100. The rows are ranks 1 to n and
// never eligible, so the claim button can depend on nothing but the own entry.
STRankingList List(std::uint16_t ranking, std::uint8_t listType, std::size_t rows, bool eligible) {
    STRankingList list;
    list.rankingType = ranking;
    list.rankingScope = listType;
    list.myEntry = Entry(ranking, 7, 100, eligible);
    list.hasMyEntry = 1;
    for (std::size_t i = 0; i < rows; ++i)
        list.entries.push_back(Entry(ranking, static_cast<std::uint32_t>(i + 1), 100, false));
    return list;
}

// Opens the ranking windows over the journal movie and a loopback server. Tests feed server
// answers straight into the manager and read the movie calls with Calls and the requests with
// Received.
class RankingWindow : public uitest::UIManagerTest {
protected:
    // The player is character 77 of class 3; both numbers come back in the request bytes. The time
    // zone is pinned because the reset countdown works with weekdays and hours.
    void SetUp() override {
        UIManagerTest::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        me.emplace();
        (*me)->SetID(77);
        (*me)->SetClass(3);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<RankingListDialog_cl>(73);
        raid = panel->GetDialogAs<RaidRankingResultDialog_cl>(88);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(raid, nullptr);
        UiMovie::FireExternalInterface(movie, "onLoadRanking", {UiMovie::AddClip(root, "ranking")});
        UiMovie::FireExternalInterface(movie, "onLoadDistrict6Ranking", {UiMovie::AddClip(root, "district6")});
        TB_RANK_CATEGORY_GROUP group{};
        // Main category 1 starts with ranking 4, which is what the window selects when it opens.
        group.key = 1, group.shown = 1, group.defaultRanking = 4;
        qmtest::LoadTableRows<TB_RANK_CATEGORY_GROUP>({group});
        // Rankings 4 and 5 share main category 1 and reward group 3, and only 4 is split by class.
        // Ranking 6 has mode 0, the total-point rewards. Ranking 9 is left out on purpose and
        // serves as the ranking without a row.
        qmtest::LoadTableRows<TB_RANK_INFO>({Info(4, 1, 0, true, 1, 3), Info(5, 1, 0, false, 1, 3),
                                             Info(6, 3, 0, false, 0, 4), Info(8, 2, 2, false, 1, 3)});
        // Together these give the weekly reset: day 2, hour 6, with two hours of settlement. Day 2
        // is Monday, so the days count from Sunday as 1.
        qmtest::LoadTableRows<TB_COMMON>({Common(50001, 2.0f), Common(50002, 6.0f), Common(50003, 2.0f)});
        rankings.Clear();
        CGameServerTimeManager::GetInstance().Reset();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Drops the calls made while loading, so that a test counts its own from zero.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The pointers are null when SetUp stopped early, since TearDown runs even then.
        if (window && window->IsOpen()) window->Close();
        if (raid && raid->IsOpen()) raid->Close();
        rankings.Clear();
        CGameServerTimeManager::GetInstance().Reset();
        qmtest::ResetParserSocket();
        server.Stop();
        // The plus sign turns each lambda into a plain function pointer. Without it every lambda
        // has its own type and the braced list could not be deduced.
        for (auto clear : {+[] { qmtest::LoadTableRows<TB_RANK_CATEGORY_GROUP>({}); },
                           +[] { qmtest::LoadTableRows<TB_RANK_INFO>({}); },
                           +[] { qmtest::LoadTableRows<TB_RANK_REWARD>({}); },
                           +[] { qmtest::LoadTableRows<TB_RANK_REWARD_TOTALPOINT>({}); },
                           +[] { qmtest::LoadTableRows<TB_COMMON>({}); }, +[] { qmtest::LoadTableRows<TB_ITEM>({}); },
                           +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_STRING>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_POPUP>({}); }})
            clear();
        me.reset();
        UIManagerTest::TearDown();
    }
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(movie, function); }
    void Fire(const char* name, const std::vector<Value>& args) { UiMovie::FireExternalInterface(movie, name, args); }
    // Returns the request bodies that arrived since the last call. It sends a marker request and
    // waits for it; the order of the connection then guarantees that everything sent before has
    // arrived. Calling it and ignoring the result throws away what came so far.
    std::vector<std::vector<std::uint8_t>> Received() {
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        // The marker's key fills bytes 2 to 5 behind the two leading bytes. Shorter bodies are
        // sorted out by size before those bytes are read.
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        // Looks only at frames behind the ones already seen, so the marker of an earlier call
        // cannot end the wait.
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::vector<std::uint8_t>> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i)
            if (!isMarker(frames[i])) out.emplace_back(frames[i].body.begin(), frames[i].body.end());
        seen = frames.size();
        return out;
    }
    // Sets the server time directly, without a packet. Tests may move it backwards as well as
    // forwards.
    static void SetClock(std::int64_t time) {
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_bValid = true;
        clock.m_i64ServerTime = time;
    }
    // Reads one member of one array element. A member that was not set leaves the result
    // undefined, which the reward list test relies on.
    static Value Element(const Value& array, std::uint32_t i, const char* member) {
        Value element, out;
        array.GetElement(i, &element);
        element.GetMember(member, &out);
        return out;
    }

    CRankingManager& rankings = CRankingManager::GetInstance();
    std::optional<qmtest::ScopedLocalPlayer> me;
    qmloop::LoopbackServer server;
    std::size_t seen = 0;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    RankingListDialog_cl* window = nullptr;
    RaidRankingResultDialog_cl* raid = nullptr;
    Value root;
};

TEST(RankingNumbers, PercentilesAndClassMenuPositions) {
    struct Case {
        std::uint32_t rank, participants;
        std::uint16_t percentile;
    };
    // The share is rounded up: 333 of 1000 is 33.3 percent and gives 34, and 1 of 1000 is 0.1 and
    // gives 1 rather than 0. A rank of 0 or no participants gives 0, which also keeps the division
    // away from zero.
    for (const Case& c : {Case{1, 1000, 1}, Case{1000, 1000, 100}, Case{5, 0, 0}, Case{0, 50, 0}, Case{333, 1000, 34},
                          Case{7, 100, 7}})
        EXPECT_EQ(RankingListDialog_cl::Percentile(c.rank, c.participants), c.percentile)
            << c.rank << " of " << c.participants;
    // The menu follows the class numbers except that positions 3 and 4 hold classes 5 and 4. Both
    // directions are checked, so the two functions must stay inverse to each other.
    const int classes[9] = {1, 2, 3, 5, 4, 6, 7, 8, 9};
    for (int position = 0; position < 9; ++position) {
        EXPECT_EQ(RankingListDialog_cl::ClassOfMenuPosition(position), classes[position]) << position;
        EXPECT_EQ(RankingListDialog_cl::MenuPositionOfClass(classes[position]), position) << position;
    }
}

// Follows one ranking through its life: no stored list, so a request and a lock; the answer, which
// is drawn; the same choice again, now served from the store; and a further page that is appended.
TEST_F(RankingWindow, AStoredListShowsWithoutARequestElseTheRequestLocksTheCategories) {
    window->Open(nullptr);
    EXPECT_EQ(Calls("SelectMainCategory")[0].Arg(0).GetNumber(), 1) << "the default ranking's category";
    // Discards whatever the opening itself sent, so that the next call holds just the answer to
    // the event.
    Received();
    UiMovie::ClearJournal();
    Fire("onChangeSubCategory", {Value(4)});
    auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // (44, 1): 0, character 77, ranking 4, list type 0, class 3.
    EXPECT_EQ(nettest::ToHex(sent[0]), nettest::ToHex(std::vector<std::uint8_t>{44, 1, 0, 0, 0, 0, 77, 0, 0, 0, 4, 0,
                                                                                 0, 3}));
    // Selecting a ranking that has to be requested switches the sub-categories off until the lock
    // has run out.
    auto locks = Calls("SetEnabledSubCategory");
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_FALSE(locks[0].Arg(0).GetBool());
    // 30 steps of 1/32 second are 0.9375 s, and the three steps below reach 1.03125 s, past the
    // one-second lock. 1/32 is exact in binary, so the sum has no rounding error that could move
    // the border.
    for (int i = 0; i < 30; ++i) window->Update(1.0f / 32.0f);
    EXPECT_EQ(Calls("SetEnabledSubCategory").size(), 1u) << "still locked at 0.94 s";
    for (int i = 0; i < 3; ++i) window->Update(1.0f / 32.0f);
    locks = Calls("SetEnabledSubCategory");
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_TRUE(locks[1].Arg(0).GetBool());

    // The answer shows; the same ranking again comes from the store.
    rankings.OnRankingList(List(4, 0, 3, false));
    ASSERT_EQ(Calls("SetRankingList").size(), 1u);
    EXPECT_EQ(Calls("SetRankingList")[0].Arg(0).GetArraySize(), 3u);
    // Two calls, because the own record has a line of its own for the current and for the best
    // result.
    EXPECT_EQ(Calls("SetMyRecord").size(), 2u);
    UiMovie::ClearJournal();
    Fire("onChangeSubCategory", {Value(4)});
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(Calls("SetRankingList").size(), 1u);
    // A second answer appends only its rows.
    UiMovie::ClearJournal();
    STRankingList more = List(4, 0, 2, false);
    // Without an own entry the page must leave the record lines alone, so no SetMyRecord is
    // expected below.
    more.hasMyEntry = 0;
    rankings.OnRankingList(more);
    ASSERT_EQ(Calls("SetRankingList").size(), 1u);
    EXPECT_EQ(Calls("SetRankingList")[0].Arg(0).GetArraySize(), 2u);
    EXPECT_TRUE(Calls("SetMyRecord").empty());
}

// The own record's two lines: the shown rank, the record values and, last,
// whether the account has a representative character.
TEST_F(RankingWindow, TheOwnRecordCarriesItsValuesAndTheRepresentativeFlag) {
    // The flag is a global that other tests share, so its value is kept and put back at the end.
    const bool saved = g_bRepresentativeCharacter;
    for (bool representative : {false, true}) {
        SCOPED_TRACE(representative);
        g_bRepresentativeCharacter = representative;
        window->Open(nullptr);
        // Makes ranking 4 the selected one; the journal is cleared afterwards so that only the
        // calls caused by the answer are counted.
        Fire("onChangeSubCategory", {Value(4)});
        UiMovie::ClearJournal();
        rankings.OnRankingList(List(4, 0, 3, false));
        const auto mine = Calls("SetMyRecord");
        ASSERT_EQ(mine.size(), 2u);
        for (std::size_t line = 0; line < 2; ++line) {
            ASSERT_EQ(mine[line].args.size(), 11u);
            EXPECT_EQ(mine[line].Arg(0).GetStringW(), L"P7");
            EXPECT_EQ(mine[line].Arg(8).GetNumber(), 11) << "the record";
            EXPECT_EQ(mine[line].Arg(9).GetBool(), line == 1) << "the best line second";
            EXPECT_EQ(mine[line].Arg(10).GetBool(), representative);
        }
        EXPECT_EQ(mine[0].Arg(4).GetNumber(), 7) << "the own rank";
        EXPECT_EQ(mine[0].Arg(7).GetNumber(), 22) << "the points";
        // The best line carries no rank of its own here and shows 0, where the first line shows 7.
        EXPECT_EQ(mine[1].Arg(4).GetNumber(), 0);
        // Closing the window and emptying the store gives the second value of the flag the same
        // start as the first.
        window->Close();
        rankings.Clear();
    }
    g_bRepresentativeCharacter = saved;
}

// Checks the upper limit of a stored list and that the window is handed the kept rows alone. The
// room is the row's capacity plus 10, or a flat 100 for a ranking without a row.
TEST_F(RankingWindow, AStoredListHoldsAtMostItsRoomAndTheWindowGetsOnlyTheRowsKept) {
    TB_RANK_INFO small = Info(4, 1, 0, true, 1, 3);
    small.listCapacity = 5;  // room: 5 + 10
    qmtest::LoadTableRows<TB_RANK_INFO>({small, Info(5, 1, 0, false, 1, 3)});
    window->Open(nullptr);
    rankings.OnRankingList(List(4, 0, 10, false));
    ASSERT_EQ(Calls("SetRankingList").size(), 1u);
    EXPECT_EQ(Calls("SetRankingList")[0].Arg(0).GetArraySize(), 10u);
    UiMovie::ClearJournal();
    // The log may already hold this line, so the test compares the count before and after instead
    // of looking for a single hit.
    const std::size_t logged = uitest::LogLinesWith("ranking 4 holds 15 entries: 5 dropped").size();
    STRankingList more = List(4, 0, 10, false);
    more.hasMyEntry = 0;
    rankings.OnRankingList(more);
    ASSERT_NE(rankings.FindList(4, false), nullptr);
    // 10 stored rows plus 10 new ones meet a room of 15, so 5 are kept and 5 dropped. The second
    // page has the same ranks as the first, so equal ranks are not merged but count as further
    // rows.
    EXPECT_EQ(rankings.FindList(4, false)->entries.size(), 15u);
    ASSERT_EQ(Calls("SetRankingList").size(), 1u);
    EXPECT_EQ(Calls("SetRankingList")[0].Arg(0).GetArraySize(), 5u) << "only the rows kept are drawn";
    EXPECT_EQ(uitest::LogLinesWith("ranking 4 holds 15 entries: 5 dropped").size(), logged + 1);
    // A repeated page adds nothing more.
    UiMovie::ClearJournal();
    rankings.OnRankingList(more);
    EXPECT_EQ(rankings.FindList(4, false)->entries.size(), 15u);
    // A ranking without a row holds 100.
    STRankingList unlisted = List(9, 0, 60, false);
    // Two pages of 60 would make 120; the list stops at 100.
    rankings.OnRankingList(unlisted);
    unlisted.hasMyEntry = 0;
    rankings.OnRankingList(unlisted);
    ASSERT_NE(rankings.FindList(9, false), nullptr);
    EXPECT_EQ(rankings.FindList(9, false)->entries.size(), 100u);
    // An erased list starts again with the next answer.
    rankings.EraseRankingList(4, false);
    // The page is the same one that was cut off before; with the list gone there is room for all
    // 10 rows.
    rankings.OnRankingList(more);
    EXPECT_EQ(rankings.FindList(4, false)->entries.size(), 10u);
}

// A stored list belongs to the class it was asked for. Choosing another class has to erase it, or
// the window would show the old class from the store.
TEST_F(RankingWindow, AClassChangeDropsTheStoredListAndAsksAgain) {
    window->Open(nullptr);
    rankings.OnRankingList(List(4, 0, 3, false));
    ASSERT_NE(rankings.FindList(4, false), nullptr);
    // Selects the ranking that the class menu acts on; the call after it empties the received
    // requests.
    Fire("onChangeSubCategory", {Value(4)});
    Received();
    UiMovie::ClearJournal();
    Fire("onChangeRankingClassDropdownMenu", {Value(3)});
    EXPECT_EQ(rankings.FindList(4, false), nullptr);
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 14u);
    // Byte 13, the last of the 14, is the class. Position 3 is one of the two swapped places in
    // the menu, so passing on position + 1 would wrongly send 4.
    EXPECT_EQ(sent[0][13], 5) << "position 3 is class 5";
    EXPECT_EQ(Calls("SetEnabledClassDropdownMenu")[0].Arg(0).GetNumber(), 0);
    Fire("onChangeRankingClassDropdownMenu", {Value(4)});
    const auto second = Received();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0][13], 4) << "position 4 is class 4";
    // Positions whose class is no byte (INT_MAX overflowed the class) ask
    // for nothing.
    for (double position : {2147483647.0, 255.0, -1.0}) Fire("onChangeRankingClassDropdownMenu", {Value(position)});
    EXPECT_TRUE(Received().empty());
}

// Walks the clock through the week: before the reset, during the settlement, in the middle of the
// week and at the end of the settlement. Each step checks the label, the time left and the notice.
TEST_F(RankingWindow, TheResetCountdownFollowsTheServerClock) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(67108, L"{0}d {1}h {2}m"), uitest::TextRow(67009, L"live"),
                                         uitest::TextRow(67010, L"settling"), uitest::TextRow(67002, L"notice"),
                                         uitest::TextRow(67008, L"settle notice")});
    window->Open(nullptr);
    ASSERT_EQ(window->GetResetDay(), 2);
    ASSERT_EQ(window->GetResetHour(), 6);
    ASSERT_EQ(window->GetSettlementHours(), 2);
    UiMovie::ClearJournal();
    // The window is open, but without a valid server clock an update must not write a countdown.
    window->Update(0.016f);
    EXPECT_TRUE(Calls("SetProgressState").empty()) << "no server time: nothing";

    struct Case {
        const char* what;
        std::int64_t time;
        const wchar_t* label;
        const wchar_t* left;
        const wchar_t* notice;
    };
    // The reset is Monday 06:00 and the settlement ends at 08:00. At 04:30 and at 06:30 there are
    // thus 1 h 30 min to the next border. Friday noon is 4 days 12 hours into the week; the next
    // reset comes at 7 days 6 hours, so 2 days 18 hours are left.
    const Case cases[] = {
        {"the reset day before the reset hour", kMonday + 4 * 3600 + 30 * 60, L"live", L"0d 01h 30m", L"notice"},
        {"settlement", kMonday + 6 * 3600 + 30 * 60, L"settling", L"0d 01h 30m", L"settle notice"},
        {"Friday noon", kMonday + 4 * 86400 + 12 * 3600, L"live", L"2d 18h 00m", L"notice"},
    };
    for (const Case& c : cases) {
        SetClock(c.time);
        UiMovie::ClearJournal();
        window->Update(0.016f);
        const auto state = Calls("SetProgressState");
        ASSERT_EQ(state.size(), 1u) << c.what;
        EXPECT_EQ(state[0].Arg(0).GetStringW(), c.label) << c.what;
        EXPECT_EQ(state[0].Arg(1).GetStringW(), c.left) << c.what;
        EXPECT_EQ(Calls("SetRankingNoticeMessage")[0].Arg(0).GetStringW(), c.notice) << c.what;
        // The texts change only with the minute.
        SetClock(c.time - 20);
        window->Update(0.016f);
        EXPECT_EQ(Calls("SetProgressState").size(), 1u) << c.what;
        SetClock(c.time - 60);
        window->Update(0.016f);
        EXPECT_EQ(Calls("SetProgressState").size(), 2u) << c.what;
    }

    // The end of the settlement: the notice once.
    TB_UI_POPUP notice{};
    notice.key = 58501;
    notice.bodyTextId = 58501;
    notice.buttonTextId[0] = 1;
    qmtest::LoadTableRows<TB_UI_POPUP>({notice});
    // Monday 08:00:30, half a minute after the settlement ended.
    SetClock(kMonday + 8 * 3600 + 30);
    window->Update(0.016f);
    EXPECT_TRUE(window->IsSettlementNoticeShown());
    // Presses the first button, which proves that the box was there and takes it away before the
    // next check.
    EXPECT_TRUE(uitest::AnswerBox(58501, 1));
    // One week later, at 08:01:30 and then at 08:00:30, the same half minute that brought the
    // notice before. It must not come a second time while this window lives.
    SetClock(kMonday + 7 * 86400 + 8 * 3600 + 90);
    window->Update(0.016f);
    SetClock(kMonday + 7 * 86400 + 8 * 3600 + 30);
    window->Update(0.016f);
    EXPECT_FALSE(uitest::AnswerBox(58501, 1)) << "shown once";
}

// The button is hidden and disabled by separate rules. Reward mode and list type decide whether it
// is seen; eligibility and the received mark decide whether it can be pressed. A hidden button may
// therefore still be reported as enabled.
TEST_F(RankingWindow, TheClaimButtonFollowsModeListTypeEligibilityAndState) {
    struct Case {
        const char* what;
        std::uint16_t ranking;
        std::uint8_t listType;
        bool eligible;
        bool received;
        bool visible, enabled;
    };
    // Ranking 5 tests the received mark across rankings: the mark is set while 4 is current and
    // still counts, since both are in main category 1. Ranking 9 has no row and is treated as one
    // whose button shows.
    const Case cases[] = {
        {"mode 1, type 0, eligible", 4, 0, true, false, true, true},
        {"not eligible", 4, 0, false, false, true, false},
        {"received in the category", 5, 0, true, true, true, false},
        {"list type 1", 4, 1, true, false, false, true},
        {"total points", 6, 0, true, false, false, true},
        {"no ranking row", 9, 0, true, false, true, true},
    };
    window->Open(nullptr);
    for (const Case& c : cases) {
        rankings.ClearRankingLists();
        // SetRewardReceived takes no ranking, so the current one has to be set first.
        window->SetCurrentType(4);
        rankings.SetRewardReceived(c.received ? 1 : 0);
        rankings.OnRankingList(List(c.ranking, c.listType, 1, c.eligible));
        // The answer above may already draw in the open window; clearing here leaves the calls of
        // ShowRankingList alone to be counted.
        UiMovie::ClearJournal();
        window->ShowRankingList(c.ranking, c.listType);
        ASSERT_EQ(Calls("SetVisibleRankingRewardBtn").size(), 1u) << c.what;
        EXPECT_EQ(Calls("SetVisibleRankingRewardBtn")[0].Arg(0).GetBool(), c.visible) << c.what;
        EXPECT_EQ(Calls("SetEnabledRankingRewardBtn")[0].Arg(0).GetBool(), c.enabled) << c.what;
    }
}

// Group 3 has the rows 301 and 302, group 4 has 401. Rankings with mode 1 take items from
// TB_RANK_REWARD, while ranking 6 with mode 0 takes points from TB_RANK_REWARD_TOTALPOINT,
// although a row 401 exists in both tables.
TEST_F(RankingWindow, RewardListsByModeAndClass) {
    qmtest::LoadTableRows<TB_RANK_REWARD>({Reward(301, false, 5), Reward(302, false, 10), Reward(401, false, 9)});
    TB_RANK_REWARD_TOTALPOINT point{};
    point.key = 401, point.limit = 10, point.points = 250;
    qmtest::LoadTableRows<TB_RANK_REWARD_TOTALPOINT>({point});
    // The one item with a row. 602 and the class items have none, which shows how the list fills
    // the gaps.
    TB_ITEM item{};
    item.key = 601, item.scriptId = 1, item.grade = 4;
    qmtest::LoadTableRows<TB_ITEM>({item});
    TB_ITEM_SCRIPT script{};
    script.key = 1, script.iconName = L"medal";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
    window->Open(nullptr);
    rankings.OnRankingList(List(4, 0, 1, true));  // own rank 7: the second row
    // Class 3 fills in the items. With class 0 the item members are not set at all, but the rows
    // and the mark for the own rank are the same.
    for (int playerClass : {3, 0}) {
        UiMovie::ClearJournal();
        window->ShowRewardList(4, playerClass);
        const auto lists = Calls("SetRewardList");
        ASSERT_EQ(lists.size(), 1u);
        const Value list = lists[0].Arg(0);
        ASSERT_EQ(list.GetArraySize(), 2u);
        EXPECT_FALSE(Element(list, 0, "bMyRank").GetBool());
        // The own rank 7 is past the limit 5 of the first row and within the limit 10 of the
        // second. Just one row gets the mark, not every row whose limit is high enough.
        EXPECT_TRUE(Element(list, 1, "bMyRank").GetBool());
        if (playerClass == 3) {
            EXPECT_EQ(Element(list, 0, "sIconPath0").GetStringW(), L"medal.png");
            EXPECT_EQ(Element(list, 0, "nGrade0").GetNumber(), 4);
            // An item without a row gets grade 1 and id 0, whereas the empty places of a
            // total-point row below get grade 0.
            EXPECT_EQ(Element(list, 0, "nGrade1").GetNumber(), 1) << "no item row";
            EXPECT_EQ(Element(list, 0, "nId1").GetNumber(), 0);
            EXPECT_EQ(Element(list, 0, "nQuantity2").GetNumber(), 2);
        } else {
            EXPECT_TRUE(Element(list, 0, "sIconPath0").IsUndefined()) << "class 0: titles and mark only";
        }
    }
    // A total-point ranking: points and empty items.
    rankings.OnRankingList(List(6, 0, 1, true));
    UiMovie::ClearJournal();
    window->ShowRewardList(6, 3);
    const Value list = Calls("SetRewardList")[0].Arg(0);
    ASSERT_EQ(list.GetArraySize(), 1u);
    // 250 comes from the point table; its limit of 10 covers rank 7, so the row is marked as well.
    EXPECT_EQ(Element(list, 0, "nPoint").GetNumber(), 250);
    EXPECT_TRUE(Element(list, 0, "bMyRank").GetBool());
    EXPECT_EQ(Element(list, 0, "sIconPath2").GetStringW(), L"");
    EXPECT_EQ(Element(list, 0, "nGrade2").GetNumber(), 0);
    EXPECT_EQ(Element(list, 0, "nQuantity2").GetNumber(), 1);
}

// Follows a claim's answer: the popup opens with points and items, the button goes off, and the
// received mark reaches the other ranking of the same main category.
TEST_F(RankingWindow, TheRewardAnswerShowsThePopupAndDisablesTheCategory) {
    qmtest::LoadTableRows<TB_RANK_REWARD>({Reward(301, false, 5)});
    window->Open(nullptr);
    rankings.OnRankingList(List(4, 0, 1, true));
    ASSERT_TRUE(window->IsRewardButtonEnabled());
    UiMovie::ClearJournal();
    // The answer names ranking 4, the 900 points that the popup shows and the reward row 301 its
    // items come from.
    rankings.OnMyRankingInfo(STRankingRewardResult{0, 4, 900, 0, 301});
    const auto popup = Calls("SetRewardPopup");
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_EQ(popup[0].Arg(1).GetNumber(), 900);
    EXPECT_EQ(popup[0].Arg(2).GetArraySize(), 3u);
    // The third place is the item chosen by the player's class, after the two common ones. It
    // keeps its place in the array even though its id turns to 0.
    EXPECT_EQ(Element(popup[0].Arg(2), 2, "nId").GetNumber(), 0) << "class 3's item has no item row";
    EXPECT_FALSE(window->IsRewardButtonEnabled());
    // Another ranking of the same main category: disabled too.
    rankings.OnRankingList(List(5, 0, 1, true));
    UiMovie::ClearJournal();
    window->ShowRankingList(5, 0);
    EXPECT_FALSE(Calls("SetEnabledRankingRewardBtn")[0].Arg(0).GetBool());
    // The claim request.
    Received();
    Fire("onClickRankingReward", {});
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // The ranking in the request is 5, the one shown last, not 4, whose answer came before.
    EXPECT_EQ(nettest::ToHex(sent[0]),
              nettest::ToHex(std::vector<std::uint8_t>{44, 2, 0, 0, 0, 0, 77, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
}

// ---- Raid ranking

TEST_F(RankingWindow, RaidRowsShowTheirScoresAndGoWithTheClose) {
    // The score lies below the 32-bit range and is negative, so a cut to 32 bits or an unsigned
    // reading would show in the text. The window passes it on as a string.
    STWorldModeRank first;
    first.name = L"Ash";
    first.value64 = -5000000000LL;
    first.bytes[0] = 3;
    first.lastByte = 9;
    // The rows are handed over before the opening, which is when the window draws them.
    raid->SetRankRows({first});
    panel->Toggle(88, nullptr);
    ASSERT_TRUE(raid->IsOpen());
    auto rows = Calls("SetDisctict6Ranking");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Arg(1).GetNumber(), 3);
    EXPECT_EQ(rows[0].Arg(2).GetNumber(), 9);
    EXPECT_EQ(rows[0].Arg(3).GetStringW(), L"Ash");
    EXPECT_EQ(rows[0].Arg(4).GetStringW(), L"-5000000000");
    EXPECT_EQ(Calls("SetText")[0].args.size(), 7u);
    EXPECT_TRUE(raid->OnEscKey());
    EXPECT_FALSE(raid->IsOpen());
    EXPECT_FALSE(raid->OnEscKey()) << "closed: not used";
    UiMovie::ClearJournal();
    // Opens the window again without new rows; the toggle after the check closes it for the next
    // part.
    panel->Toggle(88, nullptr);
    EXPECT_TRUE(Calls("SetDisctict6Ranking").empty()) << "the close emptied the rows";
    panel->Toggle(88, nullptr);
    // No rows: the window still opens, without row calls.
    raid->SetRankRows({});
    UiMovie::ClearJournal();
    panel->Toggle(88, nullptr);
    EXPECT_TRUE(raid->IsOpen());
    EXPECT_TRUE(Calls("SetDisctict6Ranking").empty());
    // The world's de-initialisation closes it.
    Vision::Callbacks().OnWorldDeInit.TriggerCallbacks();
    EXPECT_FALSE(raid->IsOpen());
}

}  // namespace
}  // namespace ranking_window_test
