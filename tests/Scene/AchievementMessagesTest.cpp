// The play scene's achievement messages (main 3, subs 112, 113, 116 and
// 105) on fixture tables, through the landed decoders into the achievement
// manager: completed steps, finished bits, counts that complete chains (with
// the "Achieve" sound), group resets, rewards, the statistics texts and the
// emblem grades, and what the achievement window is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "Manager/CAchievementManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "QuestMgrFixture.h"
#include "Scene/PlayScene.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"
#include "Table/Rows/TB_ACHIEVEMENT.h"
#include "Table/Rows/TB_ACHIEVEMENT_BEGIN.h"
#include "Table/Rows/TB_ACHIEVEMENT_EMBLEM.h"
#include "UI/Dialog/Character/AchievementDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"

namespace achievement_messages_test {

namespace achievementtest {
namespace {

// Builds achievement messages by hand, sends them through the play scene's receive functions and
// checks what the achievement manager, its window and the sound journal hold afterwards. Small
// helpers turn short specs into table rows and write each message body field by field, in the
// order the handlers expect. The fixture loads the tables before it initializes the manager, whose
// totals and bit map come from those rows. The manager, the tables and the sound manager outlive a
// test, so TearDown clears the achievement state before the base fixture is taken down.
struct RowSpec {
    std::uint32_t id;
    std::uint8_t category;
    std::uint16_t group;
    std::uint8_t steps;
    std::uint16_t bit;
    std::uint32_t next;
    std::uint32_t goal;
};

TB_ACHIEVEMENT Row(const RowSpec& s) {
    // The braces zero the row, so columns that RowSpec does not carry read as 0.
    TB_ACHIEVEMENT row{};
    row.key = s.id;
    row.category = s.category;
    row.groupId = s.group;
    row.stepCount = s.steps;
    row.completionBit = s.bit;
    row.nextId = s.next;
    row.goal = s.goal;
    return row;
}

// Offers an achievement from a character level on: Begin(3, 401, 90) keeps 401 away from a player
// of level 5.
TB_ACHIEVEMENT_BEGIN Begin(std::uint16_t key, std::uint32_t id, std::uint8_t level) {
    TB_ACHIEVEMENT_BEGIN row{};
    row.key = key;
    row.achievementId = id;
    row.level = level;
    return row;
}

// The key is 4000 plus the category, so category 1 has row 4001. The thresholds ascend and count
// in parts of 10000, where 10000 means that the whole category is done.
TB_ACHIEVEMENT_EMBLEM Emblem(int category, std::array<std::uint16_t, 5> t) {
    TB_ACHIEVEMENT_EMBLEM row{};
    row.key = static_cast<std::uint16_t>(4000 + category);
    row.thresholds[0] = t[0];
    row.thresholds[1] = t[1];
    row.thresholds[2] = t[2];
    row.thresholds[3] = t[3];
    row.thresholds[4] = t[4];
    return row;
}

// Group 3 (category 1): three steps with goals 100, 200, 300. Group 4 and 5
// (category 2): 401 leads to 501, which leads to 502. 601 (category 0) is a
// start achievement from level 1. 901 has category 7 and is left out.
const std::vector<RowSpec> kRows = {
    {301, 1, 3, 3, 10, 0, 100}, {302, 1, 3, 3, 11, 0, 200}, {303, 1, 3, 3, 12, 0, 300},
    {401, 2, 4, 1, 20, 501, 50}, {501, 2, 5, 2, 21, 502, 60}, {502, 2, 5, 2, 22, 0, 500},
    {601, 0, 6, 1, 30, 0, 10},   {901, 7, 9, 1, 40, 0, 1},
};

struct Progress {
    std::uint32_t id;
    std::int64_t count;
};
struct Stat {
    std::uint8_t type;
    std::uint32_t a;
    std::int64_t value;
};

// Builds the full state: 128 bytes of finished bits, a one-byte count with the progress entries,
// seven 16-bit values, then a 16-bit count with the statistics. The one-byte count limits the
// progress list to 255 entries.
XPacket Select(const std::vector<int>& bits, const std::vector<Progress>& progress, const std::vector<Stat>& stats = {}) {
    XPacket m(3, 112);
    std::uint8_t bytes[128] = {};
    // Bit n goes to byte n / 8 at position n % 8, lowest first: bit 10 sets the value 4 in byte 1.
    // The 128 bytes hold bits 0 to 1023, so the numbers passed in must stay in that range.
    for (int bit : bits) bytes[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
    for (std::uint8_t b : bytes) m.Write<std::uint8_t>(b);
    m.Write<std::uint8_t>(static_cast<std::uint8_t>(progress.size()));
    for (const Progress& p : progress) {
        m.Write<std::uint32_t>(p.id);
        m.Write<std::int64_t>(p.count);
    }
    // These stay zero in the tests, but they must be written, because the statistics count comes
    // after them and would otherwise be read from the wrong place.
    for (int i = 0; i < 7; ++i) m.Write<std::uint16_t>(0);
    m.Write<std::uint16_t>(static_cast<std::uint16_t>(stats.size()));
    for (const Stat& s : stats) {
        m.Write<std::uint8_t>(s.type);
        m.Write<std::uint32_t>(s.a);
        m.Write<std::int64_t>(s.value);
        // An entry here ends in two 32-bit values, while an entry built by Statistics starts with
        // two and ends in a 64-bit one, so the two layouts cannot be swapped.
        m.Write<std::uint32_t>(7);
        m.Write<std::uint32_t>(8);
    }
    return m;
}

// Each entry takes 19 bytes: a 4-byte id, an 8-byte count and 7 bytes that stay zero. The finished
// bits and the seven 16-bit values follow the list, also zero.
XPacket Update(const std::vector<Progress>& updates) {
    XPacket m(3, 113);
    m.Write<std::uint8_t>(static_cast<std::uint8_t>(updates.size()));
    for (const Progress& p : updates) {
        m.Write<std::uint32_t>(p.id);
        m.Write<std::int64_t>(p.count);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint8_t>(0);
        m.Write<std::uint16_t>(0);
    }
    for (int i = 0; i < 128; ++i) m.Write<std::uint8_t>(0);
    for (int i = 0; i < 7; ++i) m.Write<std::uint16_t>(0);
    return m;
}

XPacket Reward(std::uint32_t id) {
    XPacket m(3, 116);
    m.Write<std::uint32_t>(id);
    return m;
}

XPacket Statistics(const std::vector<Stat>& stats) {
    XPacket m(3, 105);
    m.Write<std::uint16_t>(static_cast<std::uint16_t>(stats.size()));
    for (const Stat& s : stats) {
        m.Write<std::uint32_t>(1);
        m.Write<std::uint32_t>(2);
        m.Write<std::uint8_t>(s.type);
        m.Write<std::uint32_t>(s.a);
        m.Write<std::int64_t>(s.value);
        m.Write<std::int64_t>(9);
    }
    return m;
}

class AchievementMessagesTest : public questtest::QuestMgrTest {
protected:
    void SetUp() override {
        QuestMgrTest::SetUp();
        std::vector<TB_ACHIEVEMENT> rows;
        for (const RowSpec& s : kRows) rows.push_back(Row(s));
        qmtest::LoadTableRows<TB_ACHIEVEMENT>(rows);
        qmtest::LoadTableRows<TB_ACHIEVEMENT_BEGIN>({Begin(1, 601, 1), Begin(2, 301, 1), Begin(3, 401, 90)});
        qmtest::LoadTableRows<TB_ACHIEVEMENT_EMBLEM>(
            {Emblem(0, {1000, 3000, 5000, 8000, 10000}), Emblem(1, {1000, 3000, 5000, 8000, 10000}),
             Emblem(3, {0, 3000, 5000, 8000, 10000})});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(39004, L"{0}-{1}-{2}"),
                                             uitest::TextRow(39006, L"{0}m {1}s"), uitest::TextRow(39008, L"x{0}"),
                                             uitest::TextRow(39010, L"{0} times"), uitest::TextRow(39012, L"{0} won"),
                                             uitest::TextRow(39014, L"{0} pts")});
        // Level 5 reaches the start level 1 of 601 and 301 but not the 90 of 401, so category 2
        // offers nothing unless a test raises the level.
        me->SetLevel(5);
        // The shared manager may still hold what it built from other tables, so it is released and
        // then initialized from the rows loaded above.
        manager.Release();
        manager.Init();
        Fire(movie, "onLoadGameprogressWindow", {UiMovie::AddClip(root, "gameprogress")});
        window = panel->GetDialogAs<AchievementDialog_cl>(AchievementDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        ScaleformListener_cl::BindMovieValue(window, AchievementDialog_cl::kListValue,
                                             UiMovie::AddClip(root, "achievementlist"));
        // Cleared last, so that window calls and sounds made during setup are not counted by a
        // test.
        UiMovie::ClearJournal();
        VFmodManager::GlobalManager().ClearJournal();
    }
    void TearDown() override {
        // The "Achieve" sounds this fixture plays, and the sound projects
        // they looked up (a project missing here is remembered as missing),
        // are not left to the next fixture.
        GameSoundSystem::GetInstance().ResetForTests();
        VFmodManager::GlobalManager().ResetForTests();
        // The manager lets go of its entries while the rows are still loaded and is initialized
        // again on the empty tables, so nothing of this fixture stays in the shared instance.
        manager.Release();
        qmtest::LoadTableRows<TB_ACHIEVEMENT>({});
        qmtest::LoadTableRows<TB_ACHIEVEMENT_BEGIN>({});
        qmtest::LoadTableRows<TB_ACHIEVEMENT_EMBLEM>({});
        manager.Init();
        QuestMgrTest::TearDown();
    }
    // Serializes the packet and reads it back from the bytes, then calls the handler registered
    // for its main and sub command. The view is made over the bytes in frame, so frame has to live
    // until the handler returns.
    void Deliver(const XPacket& built) {
        nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // Keys of a category's map, sorted.
    static std::vector<std::uint32_t> Keys(const CAchievementManager::EntryMap* map) {
        // The map must not be null, which GetInProgress returns for a category such as 7. Sorting
        // frees the comparisons from the map's own order.
        std::vector<std::uint32_t> keys = map->Keys();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    std::vector<std::uint32_t> InProgress(int c) const { return Keys(manager.GetInProgress(c)); }
    std::vector<std::uint32_t> Completed(int c) const { return Keys(manager.GetCompleted(c)); }
    std::vector<std::int32_t> Finished(int c) const {
        return {manager.GetFinished(c)->begin(), manager.GetFinished(c)->end()};
    }
    // Counts attempts to create the event, whether or not they succeed, because the sound project
    // may be missing where the tests run. One sound may leave several entries, so a caller should
    // compare with a measured count rather than with 1.
    static int AchieveSoundEvents() {
        int n = 0;
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal())
            n += e.name == "UI/in/Achieve" &&
                         (e.op == VFmodJournalEntry::CreateEvent || e.op == VFmodJournalEntry::CreateEventFailed)
                     ? 1
                     : 0;
        return n;
    }

    CAchievementManager& manager = CAchievementManager::GetInstance();
    AchievementDialog_cl* window = nullptr;
    PlayScene scene;
};

TEST_F(AchievementMessagesTest, InitMapsBitsAndCountsRowsLeavingCategorySevenOut) {
    EXPECT_EQ(manager.GetTotal(0), 1);
    EXPECT_EQ(manager.GetTotal(1), 3);
    EXPECT_EQ(manager.GetTotal(2), 3);
    EXPECT_EQ(manager.GetBitToId().count(40), 0u) << "the category 7 row is left out";
    EXPECT_EQ(manager.GetBitToId().at(11), 302);
    // Outside the known categories the total is 0 while the map getter returns null, so only the
    // map needs a check by the caller.
    EXPECT_EQ(manager.GetTotal(7), 0);
    EXPECT_EQ(manager.GetInProgress(7), nullptr);
}

// A progress count of 250 over goals 100, 200, 300: steps 1 and 2 complete
// (their count the goal), and the reported id stays in progress only when
// its own goal is above 250.
TEST_F(AchievementMessagesTest, AProgressCountCompletesTheStepsItReaches) {
    for (std::uint32_t reported : {302u, 303u}) {
        SCOPED_TRACE(reported);
        Deliver(Select({}, {{reported, 250}}));
        EXPECT_EQ(Completed(1), (std::vector<std::uint32_t>{301, 302}));
        for (std::uint32_t id : {301u, 302u}) {
            const AchievementEntry* entry = manager.GetCompleted(1)->Lookup(id);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->count, entry->goal);
        }
        // 301 is a start achievement but already tracked as completed.
        const std::vector<std::uint32_t> expected =
            reported == 303 ? std::vector<std::uint32_t>{303} : std::vector<std::uint32_t>{};
        // With 302 reported nothing is in progress: 303 is not brought in by the step before it,
        // since the rows of this group have no next id.
        EXPECT_EQ(InProgress(1), expected);
        if (reported == 303) EXPECT_EQ(manager.GetInProgress(1)->Lookup(303)->count, 250);
        EXPECT_EQ(InProgress(0), (std::vector<std::uint32_t>{601})) << "the start achievement of level 1";
        EXPECT_EQ(InProgress(2), (std::vector<std::uint32_t>{})) << "401 starts from level 90";
    }
    // Closed, the window rebuilds when it next opens.
    EXPECT_TRUE(window->IsRefreshPending());
    EXPECT_FALSE(CallLines("ClearList").empty());
    EXPECT_EQ(manager.GetQuickMenuCount(), 2);
}

TEST_F(AchievementMessagesTest, FinishedBitsWithoutAnIdOrRowChangeNothing) {
    // Bit 10 is 301. Bits 5 and 1023 belong to no row, and 40 is the bit of 901, whose category is
    // left out.
    Deliver(Select({10, 5, 40, 1023}, {{303, 250}}));
    EXPECT_EQ(Finished(1), (std::vector<std::int32_t>{301}));
    EXPECT_EQ(Completed(1), (std::vector<std::uint32_t>{302})) << "301 left the completed map";
    for (int c = 0; c < CAchievementManager::kCategoryCount; ++c)
        if (c != 1) EXPECT_TRUE(Finished(c).empty()) << c;
    EXPECT_TRUE(manager.IsAchievementRewarded(301));
    // 302 has reached its goal, but its finished bit was not sent, and completed alone does not
    // count as rewarded.
    EXPECT_FALSE(manager.IsAchievementRewarded(302));
    EXPECT_FALSE(manager.IsAchievementRewarded(901));
}

TEST_F(AchievementMessagesTest, ACountOfZeroEmptiesTheGroupAndOffersTheStartAchievementsAgain) {
    Deliver(Select({10}, {{303, 250}}));
    ASSERT_EQ(Finished(1), (std::vector<std::int32_t>{301}));
    ASSERT_EQ(InProgress(1), (std::vector<std::uint32_t>{303}));
    window->Open(nullptr);
    // Opening the window can fill the list too, so the journal is emptied to count only the calls
    // that the update causes.
    UiMovie::ClearJournal();
    // Naming one step resets the whole group: the finished 301, the completed 302 and the 303 in
    // progress all go.
    Deliver(Update({{302, 0}}));
    EXPECT_TRUE(Finished(1).empty());
    EXPECT_TRUE(Completed(1).empty());
    EXPECT_EQ(InProgress(1), (std::vector<std::uint32_t>{301})) << "offered again from level 1";
    EXPECT_EQ(manager.GetInProgress(1)->Lookup(301)->count, 0);
    EXPECT_EQ(CallLines("ClearList").size(), 1u) << "the open window rebuilds now";
    window->Close();
}

// 401 reaches its goal and so does the next one, 501; 502 stays in
// progress with the same count. Both completions are announced and each
// plays "Achieve".
TEST_F(AchievementMessagesTest, AChainCompletingTwoQueuesBothAndPlaysTheSoundTwice) {
    // The level must be raised before the message below, whose handling puts the start
    // achievements on offer; 95 reaches the 90 that 401 asks for.
    me->SetLevel(95);
    Deliver(Select({}, {}));
    ASSERT_EQ(InProgress(2), (std::vector<std::uint32_t>{401}));
    // One completion first, to learn how one sound shows in the journal.
    Deliver(Update({{601, 10}}));
    // 601 has a goal of 10, so this update completes exactly one achievement and gives the number
    // of journal entries for one sound.
    const int one = AchieveSoundEvents();
    ASSERT_GT(one, 0);
    // Takes 601 out of the recent changes, or it would show up in the list of newly completed ids
    // checked below.
    manager.ClearRecentChanges();
    VFmodManager::GlobalManager().ClearJournal();

    // The count follows the next ids: 70 passes the goals 50 and 60 and stops below 500. A
    // completed step keeps its goal as its count, so 501 shows 60, while 502 shows the full 70.
    Deliver(Update({{401, 70}}));
    EXPECT_EQ(Completed(2), (std::vector<std::uint32_t>{401, 501}));
    EXPECT_EQ(InProgress(2), (std::vector<std::uint32_t>{502}));
    EXPECT_EQ(manager.GetInProgress(2)->Lookup(502)->count, 70);
    EXPECT_EQ(manager.GetCompleted(2)->Lookup(501)->count, 60);
    EXPECT_EQ(manager.GetCompleted(2)->Lookup(401)->state, 0);
    EXPECT_EQ(std::vector<std::int32_t>(manager.GetNewlyCompleted().begin(), manager.GetNewlyCompleted().end()),
              (std::vector<std::int32_t>{401, 501}));
    EXPECT_EQ(manager.GetNewEntries().size(), 2u);
    EXPECT_EQ(AchieveSoundEvents(), 2 * one);
    EXPECT_TRUE(window->IsAlarmRunning());
    EXPECT_TRUE(window->IsFillPending()) << "closed: refilled when shown";
    // A count below the goal only marks the entry as changed.
    Deliver(Update({{502, 80}, {777, 5}}));
    // The same message names 777, which has no row; it is skipped and does not keep 502 from being
    // updated.
    EXPECT_EQ(manager.GetInProgress(2)->Lookup(502)->count, 80);
    EXPECT_EQ(manager.GetUpdated().count(502), 1u);
}

TEST_F(AchievementMessagesTest, ARewardForAnInProgressIdChangesNothingAndAFinishedOneMoves) {
    Deliver(Select({}, {{303, 250}}));
    window->Open(nullptr);
    UiMovie::ClearJournal();
    // 303 stands at 250 of 300. The reward is ignored as a whole, so the open window is not
    // refilled either.
    Deliver(Reward(303));
    EXPECT_EQ(InProgress(1), (std::vector<std::uint32_t>{303}));
    EXPECT_TRUE(Finished(1).empty());
    EXPECT_TRUE(CallLines("SetTabText").empty());
    // A completed one is finished and the open window refills.
    Deliver(Update({{303, 260}}));  // also marks 303 as changed
    EXPECT_EQ(manager.GetUpdated().count(303), 0u) << "the open window applied the change and emptied the sets";
    UiMovie::ClearJournal();
    Deliver(Reward(302));
    EXPECT_EQ(Finished(1), (std::vector<std::int32_t>{302}));
    EXPECT_EQ(Completed(1), (std::vector<std::uint32_t>{301}));
    EXPECT_TRUE(manager.GetRewardedRecent().empty()) << "applied by the open window";
    EXPECT_EQ(CallLines("SetTabText").size(), 1u) << "one refill";
    // A rewarded entry that was in the change list leaves it (no stale entry).
    Deliver(Update({{303, 300}}));
    // 300 equals the goal of 303, and reaching it is enough to complete the step.
    ASSERT_EQ(Completed(1), (std::vector<std::uint32_t>{301, 303}));
    Deliver(Reward(303));
    EXPECT_EQ(manager.GetUpdated().count(303), 0u);
    window->Close();
}

// A grade is the index of the highest threshold reached by done * 10000 / total, or -1 if none is.
// One of three gives 3333, which passes 1000 and 3000 and so is grade 1; two of three give 6666
// and grade 2.
TEST_F(AchievementMessagesTest, EmblemGrades) {
    struct Case {
        const char* what;
        int category;
        int expected;
    };
    Deliver(Select({}, {}));
    for (const Case& c : {Case{"all empty", 1, -1}, Case{"no emblem row", 2, -1},
                          Case{"a category without rows", 3, -1}, Case{"outside 0..6", 9, -1}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(manager.GetCategoryEmblemGrade(c.category), c.expected);
    }
    // All three of category 1 done: 10000, the highest threshold.
    Deliver(Select({10, 11}, {{303, 300}}));
    // 303 has no finished bit here and counts through its completed progress; without it the share
    // would be 6666 and the grade 2.
    EXPECT_EQ(manager.GetCategoryEmblemGrade(1), 4);
    // A new full state replaces the old one: the completed 303 and the bit of 302 are gone, which
    // leaves only 301.
    Deliver(Select({10}, {}));
    EXPECT_EQ(manager.GetCategoryEmblemGrade(1), 1) << "1 of 3: 3333";
    // Another character's count.
    EXPECT_EQ(manager.GetEmblemGrade(1, 2), 2) << "6666";
    EXPECT_EQ(manager.GetEmblemGrade(1, 0), -1);
    // The first threshold of category 3 is 0, which a share of 0 would reach, so -1 shows that an
    // empty category gets no grade at all.
    EXPECT_EQ(manager.GetEmblemGrade(3, 5), -1) << "a total of 0 divides nothing";
}

TEST_F(AchievementMessagesTest, StatisticsAreStoredByTypeAndFormatted) {
    Deliver(Select({}, {}, {{3, 1, 125}, {5, 2, 42}}));
    // Type 5 was already stored with 42 and is replaced, while type 3 is not in this message and
    // keeps its 125.
    Deliver(Statistics({{5, 3, 43}, {14, 0, 7}, {1, 0, 1700049600}, {0, 0, 9}}));
    ASSERT_NE(manager.FindStatistic(5), nullptr);
    EXPECT_EQ(manager.FindStatistic(5)->value, 43) << "overwritten in place";
    EXPECT_EQ(manager.FindStatistic(5)->a, 3u);
    EXPECT_EQ(manager.FindStatistic(5)->rest, 9u);
    struct Case {
        std::uint8_t type;
        std::wstring text;
    };
    // 125 seconds split into 2 minutes and 5 seconds. Type 2 never arrived and reads as 0, while
    // type 0 did arrive but has no text, so the output is left alone. The value of type 1 is noon
    // UTC in Unix seconds, which keeps the date the same in most time zones.
    for (const Case& c : {Case{2, L"0"}, Case{3, L"2m 5s"}, Case{5, L"x43"}, Case{14, L"7 pts"},
                          Case{1, L"2023-11-15"}, Case{0, L"unchanged"}}) {
        SCOPED_TRACE(c.type);
        std::wstring out = L"unchanged";
        manager.FormatStatistic(c.type, out);
        EXPECT_EQ(out, c.text);
    }
    // The next entry to the game server forgets them.
    manager.Clear();
    EXPECT_EQ(manager.FindStatistic(3), nullptr);
}

TEST_F(AchievementMessagesTest, ShortBodiesChangeNothing) {
    Deliver(Select({}, {{303, 250}}));
    nettest::Bytes fields = nettest::Fields(Update({{303, 300}}));
    // Ten bytes hold the entry count, the id and 5 of the 8 bytes of the progress count, so the
    // body breaks off inside a field.
    fields.resize(10);
    // Deliver serializes whole packets, so the shortened body is framed and handed to the handler
    // here.
    nettest::Bytes frame = nettest::FrameWithFields(fields, 3, 113);
    XPacket view{std::span<const std::uint8_t>(frame)};
    const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(3, 113));
    ASSERT_NE(handler, nullptr);
    (scene.*handler)(view);
    EXPECT_EQ(InProgress(1), (std::vector<std::uint32_t>{303}));
    // The old count shows that nothing from the broken entry was applied, although its id could
    // still be read.
    EXPECT_EQ(manager.GetInProgress(1)->Lookup(303)->count, 250);
}

}  // namespace
}  // namespace achievementtest

}  // namespace achievement_messages_test
