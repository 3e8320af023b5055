// The quest journal (window 8) on fixture tables: its deferred rebuild on a
// fake clock, the list of quests in progress and its order, the completed
// story tree, tracking and giving up, the information pane and the mission
// tab. The movie's side is read from the movie journal (calls, the list
// handed to "questList0"), the requests from the socket's request list and
// its request lines.
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Support/ItemTooltipSeen.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CDailyMissionMgr.h"
#include "QuestMgrFixture.h"
#include "Table/Rows/TB_DAILY_MISSION.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"

namespace quest_journal_test {

namespace {

using qmtest::ConditionSpec;
using qmtest::EpisodeSpec;
using Value = Scaleform::GFx::Value;

// The bit index is set to the id, so bit n of a completion list names episode n. The completed
// tree test relies on this when it spells its list as a byte.
TB_QUEST_EPISODE Episode(std::uint32_t id, std::uint8_t kind, std::uint8_t level, std::uint32_t script = 0,
                         std::vector<std::uint32_t> conditions = {}) {
    EpisodeSpec spec;
    spec.id = id;
    spec.bitIndex = id;
    spec.kind = kind;
    spec.minLevel = level;
    spec.scriptText = script;
    spec.conditions = std::move(conditions);
    return qmtest::EpisodeRow(spec);
}

// The item rows' classify row (every item row names 1).
void LoadItemClassify() {
    // An item row's classifyId must find this row, so the key stays 1 in step with Item below. The
    // tooltip tests load it just before they deliver the tooltip clip.
    TB_ITEM_CLASSIFY classify{};
    classify.key = 1;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
}

// Two joins hang on this row: scriptId leads to the TB_ITEM_SCRIPT row with the icon and the
// marked text, classifyId to the single classify row. A test that wants an item with an icon has
// to load both item tables with matching ids.
TB_ITEM Item(std::uint32_t id, std::uint32_t script) {
    TB_ITEM r{};
    r.key = id;
    r.scriptId = script;
    r.classifyId = 1;
    return r;
}

// The icon path is given without an extension. The quest reward tests expect it back unchanged,
// while the mission tests expect ".png" appended.
TB_ITEM_SCRIPT ItemScript(std::uint32_t id, const wchar_t* icon) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.iconName = icon;
    return r;
}

// All other columns stay zero, so a mission has no reward items, counts or event-pass points until
// the test fills them in.
TB_DAILY_MISSION Mission(std::uint32_t id, std::uint8_t kind) {
    TB_DAILY_MISSION r{};
    r.key = id;
    r.kind = kind;
    return r;
}

// Puts a loaded journal on top of the quest manager fixture. The journal, the alarm panel, the
// mission manager and the tables are reached through shared access points, so whatever a test
// changes there has to be undone in TearDown or the next test starts with it.
class QuestJournalTest : public questtest::QuestMgrTest {
protected:
    // The base runs first because it supplies the movie, the panel and the character used below.
    // The list clip is created under the quest clip before onLoadQuest is fired, so the journal
    // finds "questList0" when it receives its movie.
    void SetUp() override {
        QuestMgrTest::SetUp();
        questClip = UiMovie::AddClip(root, "quest");
        listClip = UiMovie::AddClip(questClip, "questList0");
        Fire(movie, "onLoadQuest", {questClip});
        ASSERT_NE(journal(), nullptr);
        me->SetLevel(10);
        me->SetClass(1);
    }
    // Movie scripts go first, since a handler may hold references to a finished test's locals and
    // closing or rebuilding the journal calls into the movie. The selection is zeroed before the
    // forced rebuild so that no old quest is carried over. The base comes last because the panel
    // is needed until then.
    void TearDown() override {
        UiMovie::ClearScripts();
        if (journal()->IsOpen()) journal()->Close();
        journal()->SetSelectedEpisode(0);
        journal()->ResetContents(true);
        alarm()->ClearAllAlram();
        CDailyMissionMgr::GetInstance().ClearAll();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_HELPER>({});
        qmtest::LoadTableRows<TB_QUEST_REWARD>({});
        qmtest::LoadTableRows<TB_DAILY_MISSION>({});
        qmtest::LoadTableRows<TB_DISTRICT>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_TOOLTIP_STRING>({});
        QuestMgrTest::TearDown();
    }
    QuestDialog_cl* journal() const { return panel->GetDialogAs<QuestDialog_cl>(QuestDialog_cl::kWindowIndex); }
    QuestAlramDialog_cl* alarm() const {
        return panel->GetDialogAs<QuestAlramDialog_cl>(QuestAlramDialog_cl::kWindowIndex);
    }

    // The tables, then the manager started for a class-1 character.
    void Load(const std::vector<TB_QUEST_EPISODE>& episodes, const std::vector<ConditionSpec>& conditions = {},
              const std::vector<TB_QUEST_SCRIPT>& texts = {}, const std::vector<TB_QUEST_CHAPTER>& chapters = {},
              const std::vector<TB_QUEST_SEASON>& seasons = {}) {
        // Start puts in the conditions and quest texts. Episodes, chapters and seasons follow, and
        // only then is the manager restarted.
        Start({}, conditions, 10, texts);
        qmtest::LoadTableRows(episodes);
        qmtest::LoadTableRows(chapters);
        qmtest::LoadTableRows(seasons);
        // Release and Init make the manager start over on the rows just loaded. ClearAll then
        // drops quest progress, and class and level are set again after it.
        quests.Release();
        quests.Init();
        quests.ClearAll();
        quests.SetClassInfo(1, 0);
        quests.SetPlayerLevel(10);
        // Both records are emptied last, so a test that counts calls or log lines starts from zero
        // and sees nothing of the setup.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    // Accepts without any server answer. FindCompleteEpisode, in spite of its name, yields the
    // entry of a quest still in progress, and null if the quest was not taken. The tracked flag is
    // written straight into that entry, so no tracking request is sent.
    QuestEpisodeState* Accept(std::uint32_t id, bool tracked = false) {
        quests.AcceptEpisode(id);
        QuestEpisodeState* episode = quests.FindCompleteEpisode(id);
        if (episode) episode->alarmRegistered = tracked;
        return episode;
    }
    void OpenJournal() {
        journal()->Open(nullptr);
    }

    // The lists handed to "questList0" ("m_aList"), oldest first.
    std::vector<Value> Lists() const {
        // A rebuild hands the movie one new "m_aList", so the number of entries gathered here is
        // also the number of rebuilds since the journal was last cleared.
        std::vector<Value> lists;
        for (const UiMovie::JournalEntry& e : UiMovie::Journal())
            if (e.kind == UiMovie::EntryKind::SetMember && e.function == "m_aList" && !e.args.empty())
                lists.push_back(e.args[0]);
        return lists;
    }
    // An element without an "nKey" is skipped, so a malformed item shows up as a shorter key list.
    // The movie holds numbers as doubles, hence the cast back to an id.
    static std::vector<std::uint32_t> Keys(const Value& list) {
        std::vector<std::uint32_t> keys;
        for (std::uint32_t i = 0; i < list.GetArraySize(); ++i) {
            Value item, key;
            if (list.GetElement(i, &item) && item.GetMember("nKey", &key)) keys.push_back(static_cast<std::uint32_t>(key.GetNumber()));
        }
        return keys;
    }
    // A missing element or member gives false as well, so a false answer says something only once
    // the list is known to hold the item at that index.
    static bool Member(const Value& list, std::uint32_t index, const char* name) {
        Value item, member;
        return list.GetElement(index, &item) && item.GetMember(name, &member) && member.GetBool();
    }
    // Counts from the last UiMovie::ClearJournal, so tests clear the movie journal after setup and
    // before the step they measure.
    int Rebuilds() const { return static_cast<int>(Lists().size()); }
    // Reads the debug log and not the socket, so CDebugLog::ClearAll has to come before the action
    // under test. The same goes for MissionRequests.
    std::vector<std::string> HelperRequests() const { return uitest::LogLinesWith("send_eSUB_CMD_QUEST_HELPER"); }
    std::vector<std::string> MissionRequests() const {
        return uitest::LogLinesWith("send_eSUB_CMD_DAILY_MISSION_HELPER");
    }
    // The invoked calls holding the text.
    static std::vector<std::string> Containing(const std::string& part) {
        // Matching on a piece of the line allows a search by leading arguments, such as
        // "AddMissionInfo(3, 3,". The closing comma in such a search keeps id 3 from matching 30.
        std::vector<std::string> lines;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find(part) != std::string::npos) lines.push_back(line);
        return lines;
    }
    // Builds the whole line as the movie journal writes it, clip path included, so a call made on
    // the wrong clip fails the comparison.
    static std::string Call(const std::string& call) { return "Invoke GameContainer/quest." + call; }

    Value questClip;
    Value listClip;
};

// ---- The frame ------------------------------------------------------------------------

TEST_F(QuestJournalTest, ABurstOfQuestMessagesWhileOpenRebuildsOnce) {
    Load({Episode(1, 1, 5)});
    Accept(1);
    OpenJournal();
    UiMovie::ClearJournal();
    // Messages at 0, 0.2 and 0.4 s: one rebuild 0.6 s after the third.
    journal()->ResetContents(false);
    // A non-forced ResetContents only reserves a rebuild, and it is Update that runs the delay
    // down.
    journal()->Update(0.2f);
    journal()->ResetContents(false);
    journal()->Update(0.2f);
    journal()->ResetContents(false);
    // Now 0.7 s have passed since the first message but only 0.3 s since the third. A delay that
    // did not restart with each message would already have fired.
    journal()->Update(0.3f);
    EXPECT_EQ(Rebuilds(), 0);
    // The second 0.3 s completes the 0.6 s after the last message, and the rebuild falls due in
    // this very step.
    journal()->Update(0.3f);
    EXPECT_EQ(Rebuilds(), 1);
    // A further second brings nothing, which shows that the reservation is used up by the rebuild.
    journal()->Update(1.0f);
    EXPECT_EQ(Rebuilds(), 1);
}

TEST_F(QuestJournalTest, AMessageWhileClosedRebuildsOnOpeningAndAgainLater) {
    Load({Episode(1, 1, 5)});
    Accept(1);
    // The reservation is made while the window is closed and has to survive until it opens.
    journal()->ResetContents(false);
    journal()->Update(1.0f);
    journal()->Update(1.0f);
    EXPECT_EQ(Rebuilds(), 0) << "the delay runs down only while open";
    // Opening draws the list without waiting but does not cancel the reservation, so a second
    // rebuild is still to come with its full delay.
    OpenJournal();
    EXPECT_EQ(Rebuilds(), 1) << "opening rebuilds at once";
    // 0.59 s stays just short of the 0.6 s delay. The next 0.02 s brings the sum to 0.61 s and
    // crosses it.
    journal()->Update(0.59f);
    EXPECT_EQ(Rebuilds(), 1);
    journal()->Update(0.02f);
    EXPECT_EQ(Rebuilds(), 2);
}

TEST_F(QuestJournalTest, TheTabChangeNeedsExactlyOneArgument) {
    Fire(movie, "QuestChangeTab", {Value(2.0)});
    EXPECT_EQ(journal()->GetCurrentTab(), 2);
    // Neither no argument nor two arguments may change the tab. In the two-argument call the first
    // value is 3, so the tab staying at 2 shows that the call was dropped whole and its first
    // argument not taken.
    Fire(movie, "QuestChangeTab", {});
    Fire(movie, "QuestChangeTab", {Value(3.0), Value(1.0)});
    EXPECT_EQ(journal()->GetCurrentTab(), 2);
    // The number is cut, not rounded: 3.7 becomes tab 3, not 4.
    Fire(movie, "QuestChangeTab", {Value(3.7)});
    EXPECT_EQ(journal()->GetCurrentTab(), 3);
}

TEST_F(QuestJournalTest, ClosingClearsTheSelectionAndReopeningSelectsTheFirstListedQuest) {
    // Episode 2 is of kind 0 and is accepted last, so finding it selected shows that the selection
    // follows the sorted list and not the order of acceptance.
    Load({Episode(1, 1, 5), Episode(2, 0, 5)});
    Accept(1);
    Accept(2);
    OpenJournal();
    EXPECT_EQ(journal()->GetSelectedEpisode(), 2u) << "the story quest is listed first";
    // The movie passes the episode id, not the row: 1 is the quest in the second row.
    Fire(movie, "onClickQuestListSelected", {Value(1.0)});
    EXPECT_EQ(journal()->GetSelectedEpisode(), 1u);
    journal()->Close();
    EXPECT_EQ(journal()->GetSelectedEpisode(), 0u);
    // The changed flag is what makes the next rebuild draw the completed tree, so raising it on
    // closing lets the tree come back on reopening.
    EXPECT_TRUE(quests.IsCompletedListChanged()) << "closing asks for the tree again";
    UiMovie::ClearJournal();
    OpenJournal();
    EXPECT_EQ(journal()->GetSelectedEpisode(), 2u);
    // Exactly one selection goes to the movie on reopening. Clearing the movie journal just before
    // keeps the first opening's call out of the count.
    EXPECT_EQ(CallLines("SelectQuestList"), std::vector<std::string>{Call("SelectQuestList(2)")});
}

TEST_F(QuestJournalTest, TheFirstOpeningFillsCaptionsAndMissionsOnceAndClearsTheQuickMenuCount) {
    qmtest::LoadTableRows<TB_DAILY_MISSION>({Mission(7001, 1), Mission(7002, 2)});
    // Missions are handed over while the journal is loaded but has never been opened. They are
    // drawn at once, and the first opening then has to draw them again without leaving doubles.
    CDailyMissionMgr::GetInstance().AddMissions({{7001, {7001, 0, 0, 0, 0, 0}}, {7002, {7002, 0, 0, 0, 0, 0}}});
    ASSERT_EQ(CallLines("AddMissionInfo").size(), 2u) << "the manager filled the tab";
    auto* quick = panel->GetDialogAs<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex);
    ASSERT_NE(quick, nullptr);
    // The count is put under number 8, the journal's own window number, and opening the journal
    // must bring it back to 0.
    quick->AddAlarmCount(8);
    UiMovie::ClearJournal();
    OpenJournal();
    // The tab is cleared before the missions come again: the movie holds
    // each once.
    const std::vector<std::string> lines = UiMovie::JournalLines({UiMovie::EntryKind::Invoke});
    // The count of added missions starts at the clearing call. Anything added before it would be
    // wiped by the movie, so two additions after it mean that two missions are shown.
    const auto clear = std::find(lines.begin(), lines.end(), Call("ClearMissionList()"));
    ASSERT_NE(clear, lines.end());
    // The dot and the opening parenthesis tie the match to the exact function name, so a longer
    // name containing it is not counted.
    EXPECT_EQ(std::count_if(clear, lines.end(),
                            [](const std::string& l) { return l.find(".AddMissionInfo(") != std::string::npos; }),
              2);
    EXPECT_EQ(CallLines("SetQuestText").size(), 1u);
    EXPECT_EQ(CallLines("QuestTreeContentsReset").size(), 1u);
    EXPECT_EQ(quick->GetAlarmCount(8), 0);
    // The second opening separates what is done once, the captions and the mission tab, from what
    // is done on each opening.
    journal()->Close();
    UiMovie::ClearJournal();
    OpenJournal();
    EXPECT_TRUE(CallLines("AddMissionInfo").empty()) << "only the first opening fills the tab";
    EXPECT_TRUE(CallLines("SetQuestText").empty());
}

// The journal with its movie not yet loaded.
class QuestJournalUnloaded : public questtest::QuestMgrTest {
protected:
    // Here the journal may have stayed closed, or a failed check may have ended the test early, so
    // it is closed only if it exists and is open.
    void TearDown() override {
        auto* journal = panel->GetDialogAs<QuestDialog_cl>(QuestDialog_cl::kWindowIndex);
        if (journal && journal->IsOpen()) journal->Close();
        QuestMgrTest::TearDown();
    }
};

TEST_F(QuestJournalUnloaded, AToggleReservedBeforeTheMovieLoadedOpensOnTheHeldTab) {
    auto* journal = panel->GetDialogAs<QuestDialog_cl>(QuestDialog_cl::kWindowIndex);
    ASSERT_NE(journal, nullptr);
    ASSERT_FALSE(journal->IsLoaded());
    // The tab is held by the quest manager and not by the journal, which has no movie to show it
    // in yet.
    quests.SetRequestedQuestTab(3);
    UiMovie::ClearJournal();
    // Toggle answers false because nothing opened. What it leaves behind is a reservation and one
    // request to load the "quest" movie.
    EXPECT_FALSE(panel->Toggle(QuestDialog_cl::kWindowIndex, nullptr)) << "reserved while the movie loads";
    EXPECT_FALSE(journal->IsOpen());
    const std::vector<std::string> loads = CallLines("UILoad");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_NE(loads[0].find("L\"quest\""), std::string::npos) << loads[0];
    Fire(movie, "onLoadQuest", {UiMovie::AddClip(root, "quest")});
    // The load event alone is not relied on to open the window: the reserved toggle is due with
    // the next Update, and any small time step will do.
    journal->Update(0.01f);
    EXPECT_TRUE(journal->IsOpen());
    EXPECT_EQ(CallLines("SelectTab"), std::vector<std::string>{"Invoke GameContainer/quest.SelectTab(3)"});
}

TEST_F(QuestJournalTest, TheReservationAsksTheQuestManagerForTheHeldTab) {
    quests.SetRequestedQuestTab(3);
    ASSERT_FALSE(journal()->IsOpen());
    // Carries out the toggle directly on a loaded but closed journal, so the held tab is tested
    // without the loading steps of the test above.
    journal()->ProcessToggleReservation();
    EXPECT_TRUE(journal()->IsOpen());
    EXPECT_EQ(CallLines("SelectTab"), std::vector<std::string>{Call("SelectTab(3)")});
    // A tab outside 1 to 3 is only held.
    journal()->Close();
    UiMovie::ClearJournal();
    // The manager stores 0 as its current tab but neither opens the window nor calls SelectTab, so
    // a caller cannot use it to bring the journal up.
    quests.SetQuestTab(0);
    EXPECT_FALSE(journal()->IsOpen());
    EXPECT_TRUE(CallLines("SelectTab").empty());
    EXPECT_EQ(quests.GetQuestTab(), 0u);
}

// ---- The list of quests in progress ---------------------------------------------------

TEST_F(QuestJournalTest, TheListIsOrderedByKindRankThenHigherLevelFirst) {
    // The kinds and levels are mixed so that neither id order nor level alone gives the expected
    // result.
    Load({Episode(1, 1, 10), Episode(2, 0, 20), Episode(3, 4, 30), Episode(4, 1, 15), Episode(5, 1, 25)});
    for (std::uint32_t id = 1; id <= 5; ++id) Accept(id);
    journal()->ResetContents(true);
    const std::vector<Value> lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    // Kind decides first: quest 2 (kind 0, level 20) comes before quest 3 (kind 4, level 30) in
    // spite of its lower level. The three quests of kind 1 follow by falling level: 25, 15, 10,
    // which are ids 5, 4, 1.
    EXPECT_EQ(Keys(lists[0]), (std::vector<std::uint32_t>{2, 3, 5, 4, 1}));
    EXPECT_EQ(CallLines("UpdateScrolling"), std::vector<std::string>{"Invoke GameContainer/quest/questList0.UpdateScrolling()"});
}

TEST_F(QuestJournalTest, TheProgressOrderIsAStrictWeakOrderOverEveryKind) {
    // The fixed seed gives the same rows on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::vector<TB_QUEST_EPISODE> rows;
    // Ten kinds and four levels make only 40 pairs for 60 rows, so some rows must share both.
    // Those ties are needed to test how the order treats equal entries.
    for (std::uint32_t id = 1; id <= 60; ++id)
        rows.push_back(Episode(id, static_cast<std::uint8_t>(random() % 10), static_cast<std::uint8_t>(random() % 4)));
    // The entries point into rows, which must therefore be complete before this and must not grow
    // afterwards, or the pointers would dangle.
    std::vector<QuestEpisodeState> entries(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        entries[i].episodeId = rows[i].key;
        entries[i].row = &rows[i];
    }
    const auto less = &QuestDialog_cl::CompareProgressEpisodes;
    for (const auto& a : entries) {
        // No entry may come before itself. An order built on "less or equal" would fail here.
        EXPECT_FALSE(less(a, a));
        for (const auto& b : entries) {
            if (less(a, b)) EXPECT_FALSE(less(b, a));
            for (const auto& c : entries) {
                if (less(a, b) && less(b, c)) EXPECT_TRUE(less(a, c));
                // Entries are equal when neither comes before the other, and this has to carry
                // over from a, b and b, c to a, c. std::sort requires it, and an order that breaks
                // it makes the sort undefined.
                const bool abEqual = !less(a, b) && !less(b, a);
                const bool bcEqual = !less(b, c) && !less(c, b);
                if (abEqual && bcEqual) EXPECT_TRUE(!less(a, c) && !less(c, a));
            }
        }
    }
    // Kinds above 5 come after kind 2; within them the higher level first.
    std::sort(entries.begin(), entries.end(), less);
    bool pastKnown = false;
    for (const QuestEpisodeState& e : entries) {
        // Once a kind above 5 has been seen the flag stays set, so a single known kind further
        // down fails the check.
        const bool unknown = e.row->kind > 5;
        EXPECT_FALSE(pastKnown && !unknown) << "a known kind after an unknown one";
        pastKnown = pastKnown || unknown;
    }
}

TEST_F(QuestJournalTest, ASubQuestIsLateSevenLevelsBelowThePlayer) {
    Load({Episode(1, 1, 20), Episode(2, 0, 20)});
    Accept(1);
    Accept(2);
    // The limit is tested from both sides: 27 - 20 = 7 levels is late, 26 - 20 = 6 is not. The two
    // forced rebuilds leave two lists, the first for level 27 and the second for level 26.
    me->SetLevel(27);
    journal()->ResetContents(true);
    me->SetLevel(26);
    journal()->ResetContents(true);
    const std::vector<Value> lists = Lists();
    ASSERT_EQ(lists.size(), 2u);
    // Fixes which row is which before the flags are read: row 0 is the story quest 2, row 1 is the
    // sub quest 1. Both have level 20, so only the kind can explain the different answers.
    ASSERT_EQ(Keys(lists[0]), (std::vector<std::uint32_t>{2, 1}));
    EXPECT_TRUE(Member(lists[0], 1, "bLateQuest")) << "level 27";
    EXPECT_FALSE(Member(lists[0], 0, "bLateQuest")) << "a story quest is never late";
    EXPECT_FALSE(Member(lists[1], 1, "bLateQuest")) << "level 26";
}

TEST_F(QuestJournalTest, SelectionAfterRebuilds) {
    Load({Episode(1, 1, 5), Episode(2, 1, 5)});
    // Empty: nothing selected, the pane emptied.
    journal()->ResetContents(true);
    EXPECT_EQ(CallLines("QuestContentsReset"), std::vector<std::string>{Call("QuestContentsReset()")});
    EXPECT_EQ(journal()->GetSelectedEpisode(), 0u);

    // A selection no longer listed: neither selected again nor emptied.
    Accept(1, true);
    // Quest 2 has a table row but was never accepted, so the selection points at something the
    // list cannot show.
    journal()->SetSelectedEpisode(2);
    UiMovie::ClearJournal();
    journal()->ResetContents(true);
    EXPECT_TRUE(CallLines("SelectQuestList").empty());
    EXPECT_TRUE(CallLines("QuestContentsReset").empty());
    EXPECT_EQ(journal()->GetSelectedEpisode(), 2u);
    const std::vector<Value> lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    // The check mark comes from the tracked flag that Accept wrote into the quest's entry.
    EXPECT_TRUE(Member(lists[0], 0, "checked"));

    // Picking from the movie shows the quest and sends nothing back.
    UiMovie::ClearJournal();
    // The click comes from the movie, which already shows the row as selected. A SelectQuestList
    // call in return would be an echo, so only the pane may be drawn.
    Fire(movie, "onClickQuestListSelected", {Value(1.0)});
    EXPECT_EQ(journal()->GetSelectedEpisode(), 1u);
    EXPECT_TRUE(CallLines("SelectQuestList").empty());
    // Drawing a quest starts with emptying the pane, which is why the reset appears here too.
    // Together with the one SetQuestContents call it shows that the pane was drawn once.
    EXPECT_EQ(CallLines("QuestContentsReset").size(), 1u) << "the pane is drawn";
    EXPECT_EQ(CallLines("SetQuestContents").size(), 1u);
}

// ---- Tracking and giving up -----------------------------------------------------------

struct TrackingCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and may
    // hold only letters and digits.
    const char* name;
    int tracked;                      // entries in the alarm panel (ids 1.., walked in id order)
    std::vector<std::uint32_t> kind3;  // the ones of kind 3 (the others kind 0)
    // The new state of the check box for quest 8, the one clicked in every case.
    bool checked;
    // Expected log lines in the order of sending. A request that frees a place has to come before
    // the one that takes it.
    std::vector<std::string> requests;
    // True when the journal has to tell the movie to clear the box again because no place could be
    // made.
    bool refused;
};

// Takes the loaded journal from the fixture and its numbers from a TrackingCase, so each case runs
// with its own SetUp and TearDown.
class QuestJournalTracking : public QuestJournalTest, public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(QuestJournalTracking, TheCheckBoxKeepsTheAlarmPanelAtSeven) {
    const TrackingCase& c = GetParam();
    std::vector<TB_QUEST_EPISODE> rows;
    for (std::uint32_t id = 1; id <= 8; ++id) {
        const bool three = std::find(c.kind3.begin(), c.kind3.end(), id) != c.kind3.end();
        rows.push_back(Episode(id, three ? 3 : 0, 5));
    }
    Load(rows);
    for (std::uint32_t id = 1; id <= 8; ++id) {
        // A tracked quest is entered in two places, the flag in its own entry and the alarm
        // panel's list. With at most 7 tracked, quest 8 is never among them before the click.
        QuestEpisodeState* episode = Accept(id, static_cast<int>(id) <= c.tracked);
        if (static_cast<int>(id) <= c.tracked) alarm()->AddAlram(*episode);
    }
    ASSERT_EQ(alarm()->GetAlrams().GetCount(), static_cast<std::size_t>(c.tracked));
    // Setting up may log, send and draw too, so all three records are emptied before the click.
    UiMovie::ClearJournal();
    CDebugLog::ClearAll();
    Sent().clear();
    Fire(movie, "onClickQuestChackbtn", {Value(8.0), Value(c.checked)});
    EXPECT_EQ(HelperRequests(), c.requests);
    // The socket's requests are counted next to the log lines, so a line that was logged without a
    // request being sent, or the reverse, is noticed.
    EXPECT_EQ(SentCount(21, 9), static_cast<int>(c.requests.size()));
    EXPECT_EQ(CallLines("SelectQuestListChack").size(), c.refused ? 1u : 0u);
    if (c.refused)
        EXPECT_EQ(CallLines("SelectQuestListChack"), std::vector<std::string>{Call("SelectQuestListChack(8, false)")});
}

// With seven tracked, a place is freed only by a quest of kind 3. Of quests 2 and 5 the later one
// in the panel gives way, so the requests are "5 0" and then "8 1". With no such quest nothing is
// sent and box 8 is cleared again. Unchecking sends its request whatever the count, even though 8
// was not in the panel.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestJournalTracking,
    ::testing::Values(
        TrackingCase{"Unchecked", 3, {}, false, {"send_eSUB_CMD_QUEST_HELPER : 8 0"}, false},
        TrackingCase{"CheckedWithRoom", 6, {}, true, {"send_eSUB_CMD_QUEST_HELPER : 8 1"}, false},
        TrackingCase{"FullOfStoryQuests", 7, {}, true, {}, true},
        TrackingCase{"FullWithTwoOfKind3", 7, {2, 5}, true,
                     {"send_eSUB_CMD_QUEST_HELPER : 5 0", "send_eSUB_CMD_QUEST_HELPER : 8 1"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestJournalTest, TheCheckBoxIsIgnoredWhileTheListIsRebuilt) {
    Load({Episode(1, 1, 5)});
    Accept(1);
    // The movie's list answers its scrolling update with a check box click.
    UiMovie::SetInvokeHandler("UpdateScrolling", [&](const Value&, const Value*, unsigned, Value*) {
        // This runs inside ResetContents, while the journal is still handing its list to the
        // movie. Without the rebuilding guard the click would be taken for the player's and sent
        // to the server.
        Fire(movie, "onClickQuestChackbtn", {Value(1.0), Value(true)});
        return true;
    });
    CDebugLog::ClearAll();
    Sent().clear();
    journal()->ResetContents(true);
    // Makes sure that the handler really ran. Without this the empty request list below would
    // prove nothing.
    EXPECT_EQ(CallLines("UpdateScrolling").size(), 1u);
    EXPECT_TRUE(HelperRequests().empty());
    EXPECT_EQ(SentCount(21, 9), 0);
    // The guard has to be lowered again after the rebuild, or later clicks by the player would be
    // ignored as well.
    EXPECT_FALSE(journal()->IsRebuilding());
}

TEST_F(QuestJournalTest, GivingUpSendsTheSelectedQuestWithoutAsking) {
    Load({Episode(1, 1, 5)});
    // With no selection the id would be 0, and no such request may go out.
    Fire(movie, "onClickQuestGiveupButton", {});
    EXPECT_EQ(SentCount(21, 6), 0) << "nothing selected";
    Accept(1);
    // Opening selects the first listed quest, so quest 1 is chosen here without a click on the
    // list.
    OpenJournal();
    Fire(movie, "onClickQuestGiveupButton", {});
    EXPECT_EQ(SentCount(21, 6), 1);
    EXPECT_EQ(uitest::LogLinesWith("send_eSUB_CMD_QUEST_GIVE_UP"),
              std::vector<std::string>{"send_eSUB_CMD_QUEST_GIVE_UP : 1"});
}

// ---- The completed tree ---------------------------------------------------------------

TEST_F(QuestJournalTest, TheCompletedTree) {
    const std::vector<TB_QUEST_SCRIPT> texts = {qmtest::QuestScriptRow(101, L"First"), qmtest::QuestScriptRow(102, L"Second"),
                                                qmtest::QuestScriptRow(103, L"Repeat"),
                                                qmtest::QuestScriptRow(901, L"Chapter One"),
                                                qmtest::QuestScriptRow(902, L"Season One")};
    TB_QUEST_CHAPTER chapter{};
    // The titles are found in steps: the episode's chapterId leads to the chapter, its seasonId to
    // the season, and each titleTextId to a quest script row, 901 and 902 here.
    chapter.key = 1;
    chapter.titleTextId = 901;
    chapter.seasonId = 1;
    TB_QUEST_SEASON season{};
    season.key = 1;
    season.titleTextId = 902;
    TB_QUEST_EPISODE first = Episode(1, 0, 0, 101);
    first.chapterId = 1;
    TB_QUEST_EPISODE second = Episode(2, 0, 0, 102);
    second.chapterId = 7;  // no such chapter
    // Kind 2 with a valid chapter: if this quest is missing from the tree, the reason can only be
    // its kind.
    TB_QUEST_EPISODE repeat = Episode(3, 2, 0, 103);
    repeat.chapterId = 1;

    // No completed episode: the tree is cleared and nothing else.
    Load({first, second, repeat}, {}, texts, {chapter}, {season});
    // A rebuild leaves the tree alone unless this flag is set, so it is raised by hand to see what
    // an empty completion list does.
    quests.SetCompletedListChanged(true);
    journal()->ResetContents(true);
    EXPECT_EQ(CallLines("QuestTreeClear").size(), 1u);
    EXPECT_TRUE(CallLines("AddQuestTree").empty());
    EXPECT_TRUE(CallLines("SelectQuestTree").empty());

    // The login's completion list: 1, 2 and lastly the repeatable 3. The
    // story ones are added, the missing chapter logged and its entry kept
    // with the titles before.
    const std::uint8_t bits[4] = {0x0E, 0, 0, 0};
    // 0x0E is 00001110 in binary, so bits 1, 2 and 3 are set. As Episode makes the bit index equal
    // to the id, these are episodes 1, 2 and 3.
    quests.ApplyCompletedList(bits, sizeof bits);
    ASSERT_EQ(quests.GetCompletedEpisodes(), (std::vector<std::uint32_t>{1, 2, 3}));
    UiMovie::ClearJournal();
    journal()->ResetContents(true);
    // Quest 2 names chapter 7, which has no row, and so appears under the season and chapter
    // titles left from quest 1. The result therefore depends on the order in which the episodes
    // are walked.
    EXPECT_EQ(CallLines("AddQuestTree"),
              (std::vector<std::string>{Call("AddQuestTree(L\"Season One\", L\"Chapter One\", L\"First\", 1)"),
                                        Call("AddQuestTree(L\"Season One\", L\"Chapter One\", L\"Second\", 2)")}));
    EXPECT_TRUE(uitest::LogHas("Bad Table Indexing : TB_QUEST_CHAPTER (7) is not exist."));
    // The entry opened is the last one added to the tree, quest 2, and not the last one completed,
    // which is the repeatable quest 3.
    EXPECT_EQ(CallLines("SelectQuestTree"),
              std::vector<std::string>{Call("SelectQuestTree(L\"Season One\", L\"Chapter One\", L\"Second\")")});
    // Opening an entry in the movie is only a matter of display: the journal's own selection in
    // the tree stays empty until the player clicks.
    EXPECT_EQ(journal()->GetSelectedCompleteEpisode(), 0u);
    EXPECT_FALSE(quests.IsCompletedListChanged());
    UiMovie::ClearJournal();
    journal()->ResetContents(true);
    EXPECT_TRUE(CallLines("QuestTreeClear").empty()) << "the flag was cleared";

    // A click on a tree entry shows its short form.
    Fire(movie, "onQuestTreeListClick", {Value(1.0)});
    EXPECT_EQ(CallLines("SetQuestTreeContents"),
              std::vector<std::string>{Call("SetQuestTreeContents(L\"Season One\", L\"Chapter One\", L\"First\", L\"\", L\"\")")});
}

// ---- The information pane -------------------------------------------------------------

TEST_F(QuestJournalTest, TheHeadingCarriesTheLevelWhenThereIsOne) {
    // {0} takes the quest's title and {1} its level. The text is used only for quests with a level
    // above 0.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49975, L"{0} (Lv. {1})")});
    TB_QUEST_SCRIPT script = qmtest::QuestScriptRow(101, L"Wolves", L"About wolves");
    // The pane's body comes from text3. The second text given above, "About wolves", must not
    // appear in it.
    script.text3 = L"The body";
    TB_QUEST_EPISODE locked = Episode(2, 1, 12, 101);
    locked.giveUpLock = 1;
    // Both quests share one script row, so the headings "Wolves" and "Wolves (Lv. 12)" differ only
    // through the levels 0 and 12.
    Load({Episode(1, 0, 0, 101), locked}, {}, {script});
    Accept(1);
    Accept(2);
    journal()->SelectQuestList(1);
    journal()->SelectQuestList(2);
    EXPECT_EQ(CallLines("SetQuestContents"),
              (std::vector<std::string>{Call("SetQuestContents(1, L\"\", L\"\", L\"Wolves\", L\"The body\")"),
                                        Call("SetQuestContents(2, L\"\", L\"\", L\"Wolves (Lv. 12)\", L\"The body\")")}));
    // The button is shown with the number 1 and hidden with the boolean false. The lines are
    // compared as text, so a change of the argument's type would fail here.
    EXPECT_EQ(CallLines("QuestGiveupButtonVisible"),
              (std::vector<std::string>{Call("QuestGiveupButtonVisible(1)"), Call("QuestGiveupButtonVisible(false)")}));
}

TEST_F(QuestJournalTest, RewardArraysHoldTheHelperFirstThenTheItemsWithoutGaps) {
    qmtest::LoadTableRows<TB_ITEM>({Item(501, 51), Item(503, 53), Item(504, 54)});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ItemScript(51, L"Icon/A"), ItemScript(53, L"Icon/C"), ItemScript(54, L"Icon/D")});
    TB_QUEST_REWARD byClass{};
    byClass.key = 40;
    // Item 504 stands only at index 3, so the result tells exactly which index was read.
    for (std::size_t i = 0; i < 9; ++i) byClass.classItemId[i] = i == 3 ? 504 : 501;
    qmtest::LoadTableRows<TB_QUEST_REWARD>({byClass});
    // Fixed: kind 1 at positions 1 and 3, a helper without a row; selectable:
    // kind 2 by class with its own counts.
    TB_QUEST_EPISODE row = Episode(1, 1, 0);
    // No TB_HELPER row is loaded for 77. The helper must still take its place, with its id and a
    // count of 1 but no icon.
    row.helperRewardId = 77;
    row.fixedRewardKind = 1;
    row.fixedRewardIds[0] = 501;
    // Index 1 is left at zero on purpose. The arrays must close this gap: the ids become 77, 501,
    // 503 and the counts 1, 2, 5.
    row.fixedRewardIds[2] = 503;
    row.fixedRewardCounts[0] = 2;
    row.fixedRewardCounts[2] = 5;
    row.choiceRewardKind = 2;
    row.choiceRewardIds[0] = 40;
    row.choiceRewardCounts[0] = 9;
    Load({row});
    Accept(1);
    // Classes count from 1, so class 4 reads index 3 of the reward row and gets item 504.
    me->SetClass(4);
    journal()->SelectQuestList(1);
    const std::vector<UiMovie::JournalEntry> fixed = UiMovie::Calls(movie, "SetRewardItem");
    ASSERT_EQ(fixed.size(), 1u);
    // The arguments are parallel arrays: icons first, counts third, ids fourth. An index has to
    // mean the same reward in each of them.
    ASSERT_EQ(fixed[0].args.size(), 4u);
    const Value& icons = fixed[0].args[0];
    const Value& counts = fixed[0].args[2];
    const Value& ids = fixed[0].args[3];
    ASSERT_EQ(ids.GetArraySize(), 3u) << "the helper and two items";
    Value v;
    // The icon is left undefined but its element is still there. If it were dropped, the icons
    // would slip by one against the counts and ids.
    icons.GetElement(0, &v);
    EXPECT_TRUE(v.IsUndefined()) << "a helper without its row";
    counts.GetElement(0, &v);
    EXPECT_EQ(v.GetNumber(), 1);
    ids.GetElement(0, &v);
    EXPECT_EQ(v.GetNumber(), 77);
    icons.GetElement(1, &v);
    EXPECT_EQ(v.GetStringW(), std::wstring(L"Icon/A")) << "the icon without its extension";
    counts.GetElement(1, &v);
    EXPECT_EQ(v.GetNumber(), 2) << "the count of position 1";
    ids.GetElement(1, &v);
    EXPECT_EQ(v.GetNumber(), 501);
    icons.GetElement(2, &v);
    EXPECT_EQ(v.GetStringW(), std::wstring(L"Icon/C"));
    counts.GetElement(2, &v);
    // The count stays with its item when the gap is closed. Reading counts by the new index would
    // give the 0 of the empty position.
    EXPECT_EQ(v.GetNumber(), 5) << "the count of position 3";
    const std::vector<UiMovie::JournalEntry> chosen = UiMovie::Calls(movie, "SetSelectRewardItem");
    ASSERT_EQ(chosen.size(), 1u);
    ASSERT_EQ(chosen[0].args[3].GetArraySize(), 1u);
    chosen[0].args[3].GetElement(0, &v);
    EXPECT_EQ(v.GetNumber(), 504) << "the fourth class's item";
    // The count is taken from the episode's own row, while the reward row supplies only the item
    // for the class.
    chosen[0].args[2].GetElement(0, &v);
    EXPECT_EQ(v.GetNumber(), 9) << "the selectable count";
}

TEST_F(QuestJournalTest, ObjectivesFulfilledCurrentAndReported) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49986, L" (done)"), uitest::TextRow(6001, L"Harbour"),
                                         uitest::TextRow(6002, L"Crypt")});
    TB_DISTRICT district{};
    district.key = 10;
    district.nameTextId = 6001;
    qmtest::LoadTableRows<TB_DISTRICT>({district});
    // This maze stands first in the table but asks for 9 points, so simply taking the first row
    // would give the wrong name.
    TB_MAZE_INFO other{};
    other.key = 30;
    other.requiredPoints = 9;
    TB_MAZE_INFO crypt{};
    crypt.key = 31;
    crypt.requiredPoints = 4;
    crypt.nameTextId = 6002;
    qmtest::LoadTableRows<TB_MAZE_INFO>({other, crypt});
    // text4 and text5 are the heading and the description shown once every objective is done and
    // the quest only has to be reported.
    TB_QUEST_SCRIPT episodeText = qmtest::QuestScriptRow(100, L"Errand");
    episodeText.text4 = L"Report back";
    episodeText.text5 = L"To the harbour";
    Load({Episode(1, 1, 0, 100, {11, 12})},
         {{.id = 11, .kind = 3, .goal = 1, .scriptText = 111}, {.id = 12, .kind = 3, .goal = 1, .prerequisite = 11, .scriptText = 112}},
         {episodeText, qmtest::QuestScriptRow(111, L"Find the key", L"Under the stone"),
          qmtest::QuestScriptRow(112, L"Open the gate", L"At the crypt")});
    // The specs passed to Load set no destination, so the second objective's row is built again
    // here and filled in by hand.
    TB_QUEST_CONDITION second = qmtest::ConditionRow({.id = 12, .kind = 3, .goal = 1, .prerequisite = 11, .scriptText = 112});
    second.destinationDistrict = 10;
    // Area 4 is matched with the maze's requiredPoints and not with its key: the crypt has key 31
    // and 4 points. The district, by contrast, is found by its key 10.
    second.destinationArea = 4;
    // Loading replaces the whole table, so the unchanged first objective has to be given again
    // with the second.
    qmtest::LoadTableRows<TB_QUEST_CONDITION>({qmtest::ConditionRow({.id = 11, .kind = 3, .goal = 1, .scriptText = 111}), second});
    // The manager is restarted so that it works from the replaced rows. This also clears progress,
    // which is why the quest is accepted only afterwards.
    quests.Release();
    quests.Init();
    quests.ClearAll();
    Accept(1);
    journal()->SelectQuestList(1);
    // Objective 12 has 11 as its prerequisite, so only the first is current and the second is not
    // shown at all yet.
    EXPECT_EQ(CallLines("AddProgressCondition"),
              std::vector<std::string>{Call("AddProgressCondition(L\"Find the key\", L\"Under the stone\")")});
    EXPECT_TRUE(CallLines("AddCondition").empty());

    // The goal is 1, so a single count fulfils objective 11 and makes 12 the current one.
    quests.UpdateCondition(11, 1);
    UiMovie::ClearJournal();
    journal()->SelectQuestList(1);
    // A fulfilled objective moves to the other list, with text 49986 added to its title.
    EXPECT_EQ(CallLines("AddCondition"), std::vector<std::string>{Call("AddCondition(L\"Find the key (done)\")")});
    EXPECT_EQ(CallLines("AddProgressCondition"),
              std::vector<std::string>{Call("AddProgressCondition(L\"Open the gate\", L\"At the crypt\")")});
    EXPECT_EQ(CallLines("SetProgressConditionArea"),
              std::vector<std::string>{Call("SetProgressConditionArea(L\"Harbour\", L\"Crypt\")")});

    // Every objective done: the report texts, and every objective listed.
    quests.UpdateCondition(12, 1);
    // The state is checked first, so a failure here points to the quest manager and not to the
    // pane.
    ASSERT_EQ(quests.FindCompleteEpisode(1)->state, QuestEpisodeState::kReady);
    UiMovie::ClearJournal();
    journal()->SelectQuestList(1);
    EXPECT_EQ(CallLines("AddCondition").size(), 2u);
    EXPECT_EQ(CallLines("AddProgressCondition"),
              std::vector<std::string>{Call("AddProgressCondition(L\"Report back\", L\"To the harbour\")")});
    EXPECT_EQ(CallLines("SetProgressConditionArea").size(), 1u);
}

TEST_F(QuestJournalTest, AnIdThatIsHelperAndItemEndsWithTheItemTooltip) {
    TB_HELPER helper{};
    helper.key = 501;
    qmtest::LoadTableRows<TB_HELPER>({helper});
    // The item takes the same id as the helper above, so the slot's id alone cannot tell which of
    // the two is meant.
    qmtest::LoadTableRows<TB_ITEM>({Item(501, 55)});
    TB_ITEM_SCRIPT lantern = ItemScript(55, L"Icon/Lantern");
    lantern.markedText = L"Lantern";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({lantern});
    TB_QUEST_EPISODE row = Episode(1, 1, 0);
    row.helperRewardId = 501;
    Load({row});
    Accept(1);
    OpenJournal();
    LoadItemClassify();
    // The tooltip's clip has to be delivered before the hover, since the tooltip calls are made on
    // it and the first expected line names "tip1".
    Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, "tip1"), Value(1.0)});
    UiMovie::ClearJournal();
    Fire(movie, "onQuestDlgRewardSlotOver", {Value(501.0)});
    const std::vector<std::string> lines = UiMovie::JournalLines({UiMovie::EntryKind::Invoke});
    std::vector<std::string> tooltips;
    for (const std::string& l : lines)
        if (l.find("SetInfoToolTip") != std::string::npos || l.find("SetTooltipComplete") != std::string::npos)
            tooltips.push_back(l);
    // Both tooltips are drawn, the helper's first. The item's comes after it and finishes last, so
    // the item is what the player sees.
    ASSERT_EQ(tooltips.size(), 3u) << ::testing::PrintToString(tooltips);
    EXPECT_NE(tooltips[0].find("tip1.SetInfoToolTip(L\"\", L\"\")"), std::string::npos) << tooltips[0];
    EXPECT_NE(tooltips[2].find("SetTooltipComplete"), std::string::npos);
    EXPECT_EQ(qmtest::ShownItemNames(), std::vector<std::wstring>{L"Lantern"});
}

// ---- Missions -------------------------------------------------------------------------

TEST_F(QuestJournalTest, MissionRowsTheirRewardsAndCategories) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(70100, L"a"), uitest::TextRow(70101, L"B"),
                                         uitest::TextRow(49924, L"Cleared"), uitest::TextRow(49923, L"Completed")});
    qmtest::LoadTableRows<TB_ITEM>({Item(601, 61), Item(603, 63)});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ItemScript(61, L"Icon/A"), ItemScript(63, L"Icon/C")});
    TB_DAILY_MISSION rewarded = Mission(1, 1);
    // The middle item 602 has no row, with valid items on both sides, so it can be seen whether
    // the slots after it move up.
    rewarded.rewardItems[0] = 601;
    rewarded.rewardItems[1] = 602;  // no item row
    rewarded.rewardItems[2] = 603;
    rewarded.rewardCounts[0] = 1;
    rewarded.rewardCounts[1] = 2;
    rewarded.rewardCounts[2] = 3;
    TB_DAILY_MISSION pass = Mission(2, 2);
    pass.eventPassPoints = 500;
    qmtest::LoadTableRows<TB_DAILY_MISSION>({rewarded, pass, Mission(3, 3), Mission(4, 3)});
    // The first opening fills the mission tab by itself, so it is done and cleared away before the
    // missions arrive.
    OpenJournal();
    UiMovie::ClearJournal();
    // The values are, in order: mission id, state, tracked flag, progress count and timer. The
    // sixth is zero throughout. Mission 4 differs from mission 3 only in its id and its timer of
    // 30.
    CDailyMissionMgr::GetInstance().AddMissions({{1, {1, 2, 0, 0, 0, 0}},
                                                 {2, {2, 3, 0, 0, 0, 0}},
                                                 {3, {3, 0, 0, 0, 0, 0}},
                                                 {4, {4, 0, 0, 0, 30, 0}}});
    // AddMissionInfo takes the mission's kind and then its id. Missions 3 and 4 are both of kind
    // 3, so the timer alone decides that 4 is left out.
    EXPECT_TRUE(Containing("AddMissionInfo(3, 4,").empty()) << "an event mission with a timer";
    EXPECT_EQ(Containing("AddMissionInfo(3, 3,").size(), 1u) << "an event mission without one";
    EXPECT_EQ(CallLines("AddMissionInfo").size(), 3u);
    const std::vector<UiMovie::JournalEntry> icons = UiMovie::Calls(movie, "SetMissionRewardItemIcon");
    ASSERT_EQ(icons.size(), 3u);
    // Mission 1: three elements, the missing item's empty with its count.
    ASSERT_EQ(icons[0].args[1].GetArraySize(), 3u);
    Value v;
    // Unlike the quest rewards, mission slots are not closed up: the missing item keeps index 1
    // and its count of 2. The hover event names a slot by its index, so moving the items would
    // show the wrong tooltip.
    icons[0].args[1].GetElement(1, &v);
    EXPECT_EQ(v.GetStringW(), std::wstring());
    icons[0].args[3].GetElement(1, &v);
    EXPECT_EQ(v.GetNumber(), 2);
    icons[0].args[1].GetElement(2, &v);
    EXPECT_EQ(v.GetStringW(), std::wstring(L"Icon/C.png"));
    // Mission 2: the event-pass points as a fourth element.
    ASSERT_EQ(icons[1].args[1].GetArraySize(), 4u);
    // Mission 2 has no reward items, yet the points stand at index 3, behind three item slots.
    // That is the slot number the movie sends back on hover.
    icons[1].args[1].GetElement(3, &v);
    EXPECT_EQ(v.GetStringW(), std::wstring(L"Icon/Item/Event/Event_Pass_Point_01.png"));
    icons[1].args[3].GetElement(3, &v);
    EXPECT_EQ(v.GetNumber(), 500);
    EXPECT_EQ(Containing("SetMissionState(1,"), std::vector<std::string>{Call("SetMissionState(1, 2, L\"Cleared\")")});
    EXPECT_EQ(Containing("SetMissionState(2,"), std::vector<std::string>{Call("SetMissionState(2, 3, L\"Completed\")")});

    // Categories by 16-bit code unit: "B" before "a".
    UiMovie::ClearJournal();
    journal()->RefreshMissionCategories();
    const std::vector<std::string> enabled = CallLines("SetEnableMissionCategory");
    ASSERT_EQ(enabled.size(), 3u);
    // "B" is 0x42 and "a" is 0x61, so plain code unit order puts "B" first. An order that ignores
    // case would swap the two.
    EXPECT_EQ(enabled[1], Call("SetEnableMissionCategory(L\"B\", true)"));
    EXPECT_EQ(enabled[2], Call("SetEnableMissionCategory(L\"a\", true)"));
}

TEST_F(QuestJournalTest, TheMissionAlarmBoxKeepsFourTracked) {
    qmtest::LoadTableRows<TB_DAILY_MISSION>({Mission(1, 1), Mission(2, 1), Mission(3, 1), Mission(4, 1), Mission(5, 1)});
    // The third value is the tracked flag: missions 1 to 4 have it and fill the four places, 5
    // does not.
    CDailyMissionMgr::GetInstance().AddMissions({{1, {1, 0, 1, 0, 0, 0}},
                                                 {2, {2, 0, 1, 0, 0, 0}},
                                                 {3, {3, 0, 1, 0, 0, 0}},
                                                 {4, {4, 0, 1, 0, 0, 0}},
                                                 {5, {5, 0, 0, 0, 0, 0}}});
    CDebugLog::ClearAll();
    Sent().clear();
    // Checking mission 5 needs a place, so mission 1 is released first and 5 is requested after
    // it. The order keeps the number tracked from passing four.
    Fire(movie, "onClickShowMissionAlrambtn", {Value(5.0), Value(true)});
    EXPECT_EQ(MissionRequests(), (std::vector<std::string>{"send_eSUB_CMD_DAILY_MISSION_HELPER : 1 0",
                                                           "send_eSUB_CMD_DAILY_MISSION_HELPER : 5 1"}))
        << "the tracked mission farthest from the list's end makes room";
    CDebugLog::ClearAll();
    Fire(movie, "onClickShowMissionAlrambtn", {Value(3.0), Value(false)});
    EXPECT_EQ(MissionRequests(), std::vector<std::string>{"send_eSUB_CMD_DAILY_MISSION_HELPER : 3 0"});
    CDebugLog::ClearAll();
    // Sending the request to stop did not change the manager's own record, because no answer has
    // come. Mission 3 still counts as tracked there, so checking its box asks for nothing new.
    Fire(movie, "onClickShowMissionAlrambtn", {Value(3.0), Value(true)});
    EXPECT_TRUE(MissionRequests().empty()) << "the box already matches";
    Fire(movie, "onClickMissionAcceptBtn", {Value(2.0)});
    EXPECT_EQ(uitest::LogLinesWith("send_eSUB_CMD_DAILY_MISSION_ACCEPT"),
              std::vector<std::string>{"send_eSUB_CMD_DAILY_MISSION_ACCEPT : 2"});
}

TEST_F(QuestJournalTest, UpdatesAndHelperAnswersRedrawTheirMissionOnly) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49922, L"In progress")});
    qmtest::LoadTableRows<TB_DAILY_MISSION>({Mission(1, 1), Mission(2, 1)});
    CDailyMissionMgr& missions = CDailyMissionMgr::GetInstance();
    missions.AddMissions({{1, {1, 0, 0, 0, 0, 0}}, {2, {2, 0, 0, 0, 0, 0}}});
    UiMovie::ClearJournal();
    // Carries state 1 and a count of 4 for mission 1. Comparing the complete list of calls also
    // shows that mission 2 was not redrawn.
    missions.UpdateMission({1, 1, 0, 4, 0, 0});
    EXPECT_EQ(CallLines("SetMissionState"), std::vector<std::string>{Call("SetMissionState(1, 1, L\"In progress\")")});
    EXPECT_EQ(CallLines("SetMissionCount"), std::vector<std::string>{Call("SetMissionCount(1, 4, 0)")});
    UiMovie::ClearJournal();
    // The answer to a tracking request touches only the mission's alarm mark. This is the step
    // that makes the manager's record follow the server.
    missions.OnHelperAnswer(2, true);
    EXPECT_EQ(CallLines("SetCheckedMissionAlram"), std::vector<std::string>{Call("SetCheckedMissionAlram(2, true)")});
    UiMovie::ClearJournal();
    // Mission 9 was never added. The update from the server and the direct redraw below both have
    // to pass over it without drawing.
    missions.UpdateMission({9, 1, 0, 4, 0, 0});
    journal()->SetMissionInfo(9);
    EXPECT_TRUE(CallLines("SetMissionState").empty()) << "a mission the manager does not hold";
}

TEST_F(QuestJournalTest, TheEventPassSlotShowsItsTooltipRecord) {
    TB_TOOLTIP_STRING text{};
    // The record under this key holds the title and body of the event-pass slot's tooltip. That
    // tooltip does not come from an item row.
    text.key = 21030;
    text.title = L"Event pass";
    text.body = L"Points";
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({text});
    TB_DAILY_MISSION row = Mission(1, 1);
    // Only slot 0 gets an item. Slots 1 and 2 stay empty, and the mission has no event-pass points
    // either.
    row.rewardItems[0] = 601;
    qmtest::LoadTableRows<TB_DAILY_MISSION>({row});
    qmtest::LoadTableRows<TB_ITEM>({Item(601, 56)});
    TB_ITEM_SCRIPT badge = ItemScript(56, L"Icon/Badge");
    badge.markedText = L"Badge";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({badge});
    OpenJournal();
    // The container delivers the tooltip's main clip, which text tooltips
    // are built in.
    LoadItemClassify();
    Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, "tip1"), Value(1.0)});
    UiMovie::ClearJournal();
    // The arguments are the mission id and the slot's index. Slot 3, behind the three item slots,
    // is the event-pass slot, and its tooltip appears although this mission gives no points.
    Fire(movie, "onQuestDlgMissionRewardSlotOver", {Value(1.0), Value(3.0)});
    Fire(movie, "onQuestDlgMissionRewardSlotOver", {Value(1.0), Value(0.0)});
    // Slot 1 is empty, so this hover must add no tooltip call. It comes last so that a stray call
    // would raise the total above three.
    Fire(movie, "onQuestDlgMissionRewardSlotOver", {Value(1.0), Value(1.0)});
    std::vector<std::string> tooltips;
    for (const std::string& l : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
        if (l.find("SetTooltipComplete") != std::string::npos || l.find("SetInfoToolTip") != std::string::npos)
            tooltips.push_back(l);
    ASSERT_EQ(tooltips.size(), 3u) << "slot 1 has no item; " << ::testing::PrintToString(tooltips);
    EXPECT_NE(tooltips[0].find("L\"Event pass\""), std::string::npos) << tooltips[0];
    EXPECT_NE(tooltips[2].find("SetTooltipComplete"), std::string::npos);
    EXPECT_EQ(qmtest::ShownItemNames(), std::vector<std::wstring>{L"Badge"});
}

}  // namespace

}  // namespace quest_journal_test
