// The quest manager on fixture tables: the completed list, accepted
// episodes and condition progress with the main script's quest functions,
// repeat counts, levels and classes; the NPCs' quest status; the refresh
// pass over NPC marks, monster marks and portal effects on a clock that
// moves when set; and the hidden-quest guide in the quest alarm window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VisGame.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/VEventBoxes.h"
#include "QuestMgrFixture.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_NPC.h"

namespace quest_mgr_test {

namespace {

using questtest::QuestMgrTest;
using qmtest::ConditionSpec;
using qmtest::EpisodeSpec;
using E = QuestEpisodeState;

// Ties the NPC cases together: it is the start or end NPC of the episodes, the target of their
// talk conditions, and the key of the TB_NPC row in the refresh tests. kNpc + 1 and kNpc + 7 stand
// for NPCs that must get no status from these episodes.
constexpr std::uint32_t kNpc = 500;

// ---- The manager on one set of tables ---------------------------------------------------

// Episode 1 (completion bit 8) leads to 2 and accepts it at once; episode 4
// (bit 9) offers 5 by its next-episodes mode; 3 has a condition of goal 0,
// one of goal 3 and one waiting for the second; 6 repeats twice; 8 offers 7
// (level 15) when completed.
const std::vector<EpisodeSpec> kEpisodes = {
    {.id = 1, .bitIndex = 8, .next = {2}, .autoAccept = {1, 7}},
    {.id = 2, .bitIndex = 20, .conditions = {201}, .scriptText = 9002},
    {.id = 3, .bitIndex = 21, .conditions = {301, 302, 303}},
    {.id = 4, .bitIndex = 9, .next = {5}, .nextMode = 1},
    {.id = 5, .bitIndex = 22, .prerequisites = {4}},
    {.id = 6, .bitIndex = 23, .kind = 2, .maxRepeats = 2},
    {.id = 7, .bitIndex = 24, .minLevel = 15},
    {.id = 8, .bitIndex = 25, .next = {7}, .nextMode = 1},
};
// The order of ids in an episode's conditions list gives the bit of each condition in the mask of
// ApplyAcceptedEpisode, so for episode 3 bit 0 is 301, bit 1 is 302 and bit 2 is 303. Reordering
// that list changes what the masks in the cases mean.
const std::vector<ConditionSpec> kConditions = {
    {.id = 201, .kind = 3, .targetType = 1, .target = 700, .goal = 1, .scriptText = 9201},
    {.id = 301, .goal = 0},
    {.id = 302, .goal = 3},
    {.id = 303, .goal = 1, .prerequisite = 302},
};

// One step list on the manager. The check runs right after Start, so it begins at level 10 and
// class 1 with no sent requests and no recorded script calls, and may leave the manager in
// whatever state it reaches.
struct ManagerCase {
    const char* name;
    std::function<void(QuestMgrTest&, CQuestMgr&)> check;
};

const ManagerCase kManagerCases[] = {
    {"byte 1 bit 0 completes the episode of bit 8",
     [](QuestMgrTest& t, CQuestMgr& q) {
         std::uint8_t bits[CQuestMgr::kCompletedListBytes] = {};
         // An episode's bit index splits into byte index / 8 and bit index % 8. Bit 8 of episode 1
         // is byte 1, bit 0, hence 0x01; episode 4 with bit 9 would be 0x02 in the same byte.
         bits[1] = 0x01;
         q.ApplyCompletedList(bits, sizeof bits);
         EXPECT_EQ(q.IsCompleteEpisode(1), 1);
         EXPECT_EQ(q.GetCompletedEpisodes(), std::vector<std::uint32_t>{1});
         EXPECT_TRUE(q.IsCompletedListChanged());
         EXPECT_EQ(q.IsCompleteEpisode(4), 0) << "bit 9 is clear";
     }},
    {"auto-accept sends one accept, the next-episodes mode none",
     [](QuestMgrTest& t, CQuestMgr& q) {
         std::uint8_t bits[CQuestMgr::kCompletedListBytes] = {};
         bits[1] = 0x03;  // episodes 1 and 4
         q.ApplyCompletedList(bits, sizeof bits);
         // The one request is for episode 2, which episode 1 names as its next and accepts
         // automatically. Episode 5 comes from episode 4 as a mere offer, so the total number of
         // requests stays at 1 as well.
         EXPECT_EQ(t.SentCount(21, 3), 1);
         EXPECT_EQ(t.Sent().size(), 1u);
         ASSERT_NE(q.FindProgressEpisode(5), nullptr) << "offered by episode 4";
         EXPECT_EQ(q.GetEpisodeStatus(5), 3);
         // The same list again asks for nothing already accepted.
         q.AcceptEpisode(2);
         // Episode 2 is now accepted, so going through the list again must not ask for it a second
         // time. The count is still 1 from the first pass, which also shows that AcceptEpisode
         // itself sends no (21, 3).
         q.ApplyCompletedList(bits, sizeof bits);
         EXPECT_EQ(t.SentCount(21, 3), 1);
     }},
    {"a list longer than 256 bytes reads 256",
     [](QuestMgrTest& t, CQuestMgr& q) {
         std::vector<std::uint8_t> bits(300, 0);
         // Byte 299 lies past the part of the list that is read, so its set bits must not complete
         // an episode.
         bits[299] = 0xFF;
         q.ApplyCompletedList(bits.data(), bits.size());
         EXPECT_TRUE(q.GetCompletedEpisodes().empty());
     }},
    {"goal 0 is done at the first progress above 0",
     [](QuestMgrTest& t, CQuestMgr& q) {
         q.ApplyAcceptedEpisode(3, 0);
         // A goal of 0 does not mean done on arrival: progress 0 leaves the condition open and 1
         // closes it. UpdateCondition answers whether the episode has become ready, not whether
         // the condition is done; here 302 and 303 are still open.
         EXPECT_FALSE(q.UpdateCondition(301, 0));
         EXPECT_EQ(q.IsCompleteCondition(301), 0);
         q.UpdateCondition(301, 1);
         EXPECT_EQ(q.IsCompleteCondition(301), 1);
     }},
    {"goal 3 is done at 3 and stays done",
     [](QuestMgrTest& t, CQuestMgr& q) {
         q.ApplyAcceptedEpisode(3, 0);
         q.UpdateCondition(302, 2);
         EXPECT_EQ(q.IsCompleteCondition(302), 0);
         q.UpdateCondition(302, 3);
         EXPECT_EQ(q.IsCompleteCondition(302), 1);
         // The stored progress follows the server down to 1, but the done mark is kept. Code that
         // needs to know whether a condition is finished has to ask IsCompleteCondition and not
         // compare progress with the goal.
         q.UpdateCondition(302, 1);
         EXPECT_EQ(q.IsCompleteCondition(302), 1);
         EXPECT_EQ(q.FindCondition(302)->progress, 1u);
     }},
    {"the last condition ends, the waiting one starts, the episode is ready",
     [](QuestMgrTest& t, CQuestMgr& q) {
         // With 303 marked done in the mask, only 301 and 302 are left. 303 still gets its start
         // call when its prerequisite 302 ends, and the episode turns ready (7) in that same
         // update. ScriptCalls empties the list, so each expected text holds just the calls since
         // the previous read.
         q.ApplyAcceptedEpisode(3, 1u << 2);  // 303 is done already
         EXPECT_EQ(t.ScriptCalls(), "start 301,start 302");
         EXPECT_FALSE(q.UpdateCondition(301, 1));
         EXPECT_EQ(t.ScriptCalls(), "end 301");
         EXPECT_TRUE(q.UpdateCondition(302, 3));
         EXPECT_EQ(t.ScriptCalls(), "end 302,start 303");
         EXPECT_EQ(q.GetEpisodeStatus(3), 7);
     }},
    {"a repeatable at its cap reports 1 though its record says 3",
     [](QuestMgrTest& t, CQuestMgr& q) {
         q.ApplyRepeatCounts({{6, 1}});
         EXPECT_EQ(q.GetEpisodeStatus(6), 3);
         // The second count reaches maxRepeats 2. The cap is applied when the status is asked for
         // and not written to the record, so reading the record's state directly would still show
         // an open offer.
         q.ApplyRepeatCounts({{6, 2}});
         EXPECT_EQ(q.FindProgressEpisode(6)->state, 3u);
         EXPECT_EQ(q.GetEpisodeStatus(6), 1);
     }},
    {"the level past the minimum turns 2 into 3, lowering it drops the offer",
     [](QuestMgrTest& t, CQuestMgr& q) {
         q.CompleteEpisode(8, 0);
         EXPECT_EQ(q.GetEpisodeStatus(7), 2) << "level 10 is below 15";
         // The level change alone re-evaluates tracked episodes: 15 meets the minimum of 15. Going
         // down to 12 does not return the episode to 2 but removes its record altogether.
         q.SetPlayerLevel(15);
         EXPECT_EQ(q.GetEpisodeStatus(7), 3);
         q.SetPlayerLevel(12);
         EXPECT_EQ(q.FindProgressEpisode(7), nullptr);
         EXPECT_EQ(q.HasEpisode(7), 0);
     }},
    {"a dropped offer leaves the newly offered episodes too",
     [](QuestMgrTest& t, CQuestMgr& q) {
         // The level is raised before episode 8 completes, so 7 qualifies at once and enters the
         // offered map. Raising it afterwards would go through the waiting state 2 instead.
         q.SetPlayerLevel(15);
         q.CompleteEpisode(8, 0);  // 7 tracked: offered and newly offered
         EXPECT_NE(q.GetOfferedEpisodes().Lookup(7), nullptr);
         q.SetPlayerLevel(12);
         EXPECT_EQ(q.GetOfferedEpisodes().Lookup(7), nullptr);
         EXPECT_EQ(q.FindProgressEpisode(7), nullptr);
     }},
    {"a completed episode leaves every map with its conditions",
     [](QuestMgrTest& t, CQuestMgr& q) {
         q.AcceptEpisode(2);
         ASSERT_NE(q.FindCondition(201), nullptr);
         // Completion is remembered apart from the tracked records: the record and its condition
         // go, while IsCompleteEpisode still answers 1. The script gets "complete 2" without "end
         // 201" because the condition never reached its goal through UpdateCondition.
         q.CompleteEpisode(2, 0);
         EXPECT_EQ(q.FindCompleteEpisode(2), nullptr);
         EXPECT_EQ(q.FindProgressEpisode(2), nullptr);
         EXPECT_EQ(q.FindCondition(201), nullptr);
         EXPECT_EQ(q.GetConditionMap().Lookup(201), nullptr);
         EXPECT_EQ(q.IsCompleteEpisode(2), 1);
         EXPECT_EQ(t.ScriptCalls(), "start 201,complete 2");
     }},
};

TEST_F(QuestMgrTest, ManagerStepsOnTheFixtureTables) {
    for (const ManagerCase& c : kManagerCases) {
        SCOPED_TRACE(c.name);
        // Start reloads the tables and resets the manager for each case, so cases do not depend on
        // their order. An ASSERT inside a check returns from that lambda only, and the loop goes
        // on with the next case.
        Start(kEpisodes, kConditions);
        c.check(*this, quests);
    }
}

// Two tracked episodes that name one condition id: the id leads to the
// newer one's condition; once that episode leaves (completed, or marked in
// the completed list), it leads to the older one's again, so the server's
// updates (21, 7) still move it, its progress is read and it can be done.
// With no episode of the id left, the id leads nowhere.
TEST_F(QuestMgrTest, AConditionSharedByTwoEpisodesStaysReachableWhenOneLeaves) {
    struct Case {
        const char* name;
        bool byList;  // the newer episode marked in the completed list (21, 1)
    };
    const std::vector<EpisodeSpec> episodes = {{.id = 5, .bitIndex = 30, .conditions = {601}},
                                               {.id = 6, .bitIndex = 31, .conditions = {601}}};
    const std::vector<ConditionSpec> conditions = {{.id = 601, .goal = 3}};
    for (const Case& c : {Case{"completed (21, 5)", false}, Case{"in the completed list (21, 1)", true}}) {
        SCOPED_TRACE(c.name);
        Start(episodes, conditions);
        quests.ApplyAcceptedEpisode(5, 0);
        quests.ApplyAcceptedEpisode(6, 0);
        QuestEpisodeState* older = quests.FindProgressEpisode(5);
        ASSERT_NE(older, nullptr);
        // Borrowed from episode 5's record. It tells the two conditions of id 601 apart by
        // address, since their ids are equal, and must not be read after episode 5 completes at
        // the end of the loop body.
        const QuestConditionState* olderCondition = older->conditions[0].get();
        ASSERT_NE(quests.FindCondition(601), olderCondition) << "the id leads to the newer episode";
        if (c.byList) {
            std::uint8_t bits[CQuestMgr::kCompletedListBytes] = {};
            // 31 is 3 * 8 + 7, so the mark is the top bit of byte 3. Episode 5 with bit 30 would
            // be 0x40 and has to stay clear, or both episodes would leave together.
            bits[3] = 0x80;  // bit 31: episode 6
            quests.ApplyCompletedList(bits, sizeof bits);
        } else {
            quests.CompleteEpisode(6, 0);
        }
        ASSERT_EQ(quests.FindProgressEpisode(6), nullptr);
        EXPECT_EQ(quests.FindCondition(601), olderCondition);
        EXPECT_FALSE(quests.UpdateCondition(601, 2)) << "2 of 3";
        EXPECT_EQ(olderCondition->progress, 2u);
        EXPECT_EQ(quests.IsProgressCondition(601), 1);
        EXPECT_TRUE(quests.UpdateCondition(601, 3)) << "episode 5 is ready";
        EXPECT_EQ(quests.IsCompleteCondition(601), 1);
        EXPECT_EQ(quests.GetEpisodeStatus(5), 7);
        // The last episode of the id leaves: the id leads nowhere.
        quests.CompleteEpisode(5, 0);
        EXPECT_EQ(quests.FindCondition(601), nullptr);
        EXPECT_FALSE(quests.UpdateCondition(601, 1));
    }
}

// The table fixes how a requirement is matched: 0 lets everyone pass, 5 compares with the class,
// 101 and 150 compare with the subclass. 201 and 202 are groups of subclasses: 201 takes 101 and
// 102, 202 takes 101 and 103. So 150 passes for 1/150 and not for 150/1.
TEST_F(QuestMgrTest, ClassCodesOfTheRows) {
    struct Case {
        std::uint16_t requirement;
        int playerClass, subClass;
        bool passes;
    };
    const Case cases[] = {
        {0, 3, 0, true},     {5, 5, 0, true},     {5, 4, 0, false},    {101, 5, 101, true},
        {101, 5, 102, false}, {150, 1, 150, true}, {150, 150, 1, false}, {201, 1, 101, true},
        {201, 1, 102, true}, {201, 1, 103, false}, {202, 1, 101, true}, {202, 1, 103, true},
        {202, 1, 102, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.requirement << " " << c.playerClass << "/" << c.subClass);
        quests.SetClassInfo(c.playerClass, c.subClass);
        // The row is built on the spot and handed in, so no quest tables and no Start are needed;
        // the answer depends on the row and the class info set just before.
        EXPECT_EQ(quests.PassesClass(qmtest::EpisodeRow({.id = 1, .classRequirement = c.requirement})), c.passes);
    }
}

TEST_F(QuestMgrTest, ACharacterOfAnotherClassKeepsNoOffersOfTheFirst) {
    Start({{.id = 9, .classRequirement = 1}, {.id = 10}}, {});
    ASSERT_EQ(quests.GetEpisodeStatus(9), 3);
    // The class is set before the level, the order Start uses as well. The level is the same 10 as
    // before, so the loss of episode 9 can come only from the class; episode 10 has no class
    // requirement and keeps its offer.
    quests.SetClassInfo(2, 0);
    quests.SetPlayerLevel(10);
    EXPECT_EQ(quests.GetEpisodeStatus(9), 0);
    EXPECT_EQ(quests.GetEpisodeStatus(10), 3);
}

TEST_F(QuestMgrTest, SetPlayerLevelWithoutClassLogsAndGoesOn) {
    // Start is not used here because it sets class 1. The steps are spelled out so that
    // SetPlayerLevel meets the unset class, given as -1.
    qmtest::LoadQuestTables({{.id = 11}}, {});
    quests.Release();
    quests.Init();
    quests.SetClassInfo(-1, -1);
    // Emptied right before the call, so a line found afterwards was written by SetPlayerLevel and
    // not by the setup.
    CDebugLog::ClearAll();
    quests.SetPlayerLevel(3);
    EXPECT_TRUE(uitest::LogHas("CQuestMgr::SetPlayerLevel>> Not setting class info!!!"));
    EXPECT_EQ(quests.GetPlayerLevel(), 3u);
    EXPECT_EQ(quests.GetEpisodeStatus(11), 3);
}

// A server-confirmed change runs every state step even when a text is
// missing: only the alarm text is skipped.
TEST_F(QuestMgrTest, MissingTextsSkipOnlyTheAlarmLine) {
    Start(kEpisodes, kConditions);
    // Takes away the texts SetUp loaded, among them the "Accepted: {0}" format that the alarm line
    // is built from. This has to come before the first AcceptEpisode.
    qmtest::LoadTableRows<TB_UI_STRING>({});
    quests.AcceptEpisode(2);
    EXPECT_EQ(quests.GetEpisodeStatus(2), 5);
    EXPECT_EQ(quests.GetTargetMonsters().count(700), 1u);
    EXPECT_EQ(help.shown, std::vector<int>{CQuestMgr::kHelpPopupAccept});
    EXPECT_EQ(ScriptCalls(), "start 201");
    EXPECT_EQ(quests.GetDirtyFlags(), static_cast<std::uint32_t>(CQuestMgr::kDirtyAll));
    // Giving up undoes the accept: the episode is an offer again (3), and monster 700 leaves the
    // target set that condition 201 had put it in.
    quests.GiveUpEpisode(2);
    EXPECT_EQ(quests.GetEpisodeStatus(2), 3);
    EXPECT_EQ(quests.FindCompleteEpisode(2), nullptr);
    EXPECT_TRUE(quests.GetTargetMonsters().empty());
    quests.AcceptEpisode(2);
    quests.CompleteEpisode(2, 4);
    EXPECT_EQ(quests.IsCompleteEpisode(2), 1);
    // The earlier read at the first accept emptied the list, so this text covers the give-up, the
    // second accept and the completion. The give-up itself calls no quest function.
    EXPECT_EQ(ScriptCalls(), "start 201,complete 2");
    EXPECT_TRUE(CallLines("SetQuestMainAlram").empty());
}

TEST_F(QuestMgrTest, AlarmLinesOfAcceptProgressCompleteAndFailure) {
    // The two text rows supply the names for the formats of the fixture: "Accepted: {0}" with row
    // 9002 gives "Accepted: Wolf hunt". A condition line is the name of row 9201 followed by "
    // {0}/{1}", giving "Wolves 0/1", or by " (done)" once the goal is met.
    Start(kEpisodes, kConditions, 10,
          {qmtest::QuestScriptRow(9002, L"Wolf hunt"), qmtest::QuestScriptRow(9201, L"Wolves")});
    quests.AcceptEpisode(2);
    quests.UpdateCondition(201, 0);
    // UpdateCondition changes the state without writing a line; the line appears when
    // ShowConditionProgress is called. Two calls therefore give the two sub-alarm lines checked
    // below.
    quests.ShowConditionProgress(201);
    quests.UpdateCondition(201, 1);
    quests.ShowConditionProgress(201);
    quests.CompleteEpisode(2, 0);
    EXPECT_EQ(CallLines("SetQuestMainAlram"),
              (std::vector<std::string>{"Invoke GameContainer.SetQuestMainAlram(L\"Accepted: Wolf hunt\")",
                                        "Invoke GameContainer.SetQuestMainAlram(L\"Completed: Wolf hunt\")"}));
    EXPECT_EQ(CallLines("SetQuestSubAlram"),
              (std::vector<std::string>{"Invoke GameContainer.SetQuestSubAlram(L\"Wolves 0/1\")",
                                        "Invoke GameContainer.SetQuestSubAlram(L\"Wolves (done)\")"}));
    // A failure waits for the panel; it shows once.
    UiMovie::ClearJournal();
    // Episode 2 was completed just above, so it is reset before it is accepted again. The journal
    // is cleared after the accept so that the failure line stands alone.
    quests.ResetEpisode(2);
    quests.AcceptEpisode(2);
    UiMovie::ClearJournal();
    quests.FailEpisode(2);
    EXPECT_EQ(CallLines("SetQuestMainAlram"),
              std::vector<std::string>{"Invoke GameContainer.SetQuestMainAlram(L\"Failed: Wolf hunt\")"});
    // Id 0 means that no failure is waiting. The panel is open here, so FailEpisode has shown its
    // message already, and the pending call that follows finds nothing to add.
    EXPECT_EQ(quests.GetFailedEpisode(), 0u);
    quests.ShowPendingFailMessage();
    EXPECT_EQ(CallLines("SetQuestMainAlram").size(), 1u);
    EXPECT_EQ(quests.GetEpisodeStatus(2), 3);
}

// ---- NPC status ----------------------------------------------------------------------------

struct NpcCase {
    const char* name;
    std::vector<EpisodeSpec> episodes;
    std::vector<ConditionSpec> conditions;
    std::uint32_t level;
    // Goes into questMarkLevel. With 5 and a level of 16, a kind-1 episode of minimum 10 is 6
    // levels below and dropped, while one of minimum 11 is 5 below and kept. Kind 0 is exempt from
    // this limit.
    int markLevel;
    // May be null when the offers that Start produces are all the case needs; the test checks for
    // that before calling it.
    std::function<void(CQuestMgr&)> setUp;
    // The expected answer, in the same numbers as GetEpisodeStatus: 3 is an offer, 5 accepted, 7
    // ready to hand in. 6 is a talk condition open at this NPC, and 0 means nothing to show.
    int status;
    std::uint32_t episode;
};

// Several episodes may concern one NPC, and the cases fix which one answers. The status decides
// first, so a talk beats a ready episode, and then the kind, in an order that is not numeric: 4
// before 1, 3 before 5. On a full tie the walk order of the map decides, which gives 35 and not
// 20, so a change to that order changes the answer.
const NpcCase kNpcCases[] = {
    {"a talk (6) wins over a ready episode (7) of an earlier kind",
     {{.id = 50, .kind = 0, .endNpc = kNpc}, {.id = 51, .kind = 2, .conditions = {511}, .maxRepeats = 3}},
     {{.id = 511, .kind = 0, .targetType = 0, .target = kNpc, .goal = 1}},
     10, 0,
     [](CQuestMgr& q) {
         q.ApplyAcceptedEpisode(50, 0);  // no conditions: ready
         q.ApplyAcceptedEpisode(51, 0);
     },
     6, 51},
    {"among offers kind 4 comes before kind 1",
     {{.id = 52, .kind = 1, .startNpc = kNpc}, {.id = 53, .kind = 4, .startNpc = kNpc}}, {}, 10, 0, nullptr, 3, 53},
    {"among ready episodes kind 3 comes before kind 5",
     {{.id = 54, .kind = 5, .endNpc = kNpc}, {.id = 55, .kind = 3, .endNpc = kNpc}},
     {},
     10, 0,
     [](CQuestMgr& q) {
         // Neither episode has conditions, so both are ready as soon as they are accepted and only
         // their kinds are left to choose between them.
         q.ApplyAcceptedEpisode(54, 0);
         q.ApplyAcceptedEpisode(55, 0);
     },
     7, 55},
    {"an offer below its repeat cap shows 3",
     {{.id = 56, .kind = 2, .maxRepeats = 1, .startNpc = kNpc}}, {}, 10, 0,
     [](CQuestMgr& q) { q.ApplyRepeatCounts({{56, 0}}); }, 3, 56},
    {"a repeatable at its cap gives no 3",
     {{.id = 56, .kind = 2, .maxRepeats = 1, .startNpc = kNpc}}, {}, 10, 0,
     [](CQuestMgr& q) { q.ApplyRepeatCounts({{56, 1}}); }, 0, 0},
    {"mark level 5 drops a kind-1 episode 6 levels below",
     {{.id = 57, .kind = 1, .minLevel = 10, .startNpc = kNpc}}, {}, 16, 5, nullptr, 0, 0},
    {"mark level 5 keeps a kind-1 episode 5 levels below",
     {{.id = 57, .kind = 1, .minLevel = 11, .startNpc = kNpc}}, {}, 16, 5, nullptr, 3, 57},
    {"mark level 5 keeps a kind-0 episode 6 levels below",
     {{.id = 58, .kind = 0, .minLevel = 10, .startNpc = kNpc}}, {}, 16, 5, nullptr, 3, 58},
    {"an accepted episode of this NPC shows 5",
     {{.id = 59, .conditions = {591}, .startNpc = kNpc}}, {{.id = 591, .kind = 3, .targetType = 1, .target = 1, .goal = 2}},
     10, 0, [](CQuestMgr& q) { q.AcceptEpisode(59); }, 5, 59},
    {"among equals the first in map order wins, not the lowest id",
     {{.id = 20, .kind = 0, .startNpc = kNpc}, {.id = 35, .kind = 0, .startNpc = kNpc}}, {}, 10, 0, nullptr, 3, 35},
    {"nothing at another NPC", {{.id = 52, .kind = 1, .startNpc = kNpc + 1}}, {}, 10, 0, nullptr, 0, 0},
};

TEST_F(QuestMgrTest, NpcStatusByPriorityAndKind) {
    for (const NpcCase& c : kNpcCases) {
        SCOPED_TRACE(c.name);
        // The options object is shared and outlives a case, so each case writes its own value
        // before Start; the fixture puts back 0 in TearDown.
        COptionManager::GetInstance().m_Game.questMarkLevel = c.markLevel;
        Start(c.episodes, c.conditions, c.level);
        if (c.setUp) c.setUp(quests);
        // A value that no case expects, so an episode of 0 in the result shows that the call wrote
        // to its output even when it found nothing.
        std::uint32_t episode = 12345;
        EXPECT_EQ(quests.GetEpisodeStatusByNPCID(kNpc, episode), c.status);
        EXPECT_EQ(episode, c.episode);
        // A refresh pass answers every NPC from one walk: the same answers.
        quests.BuildNpcStatusTable();
        episode = 12345;
        EXPECT_EQ(quests.GetEpisodeStatusByNPCID(kNpc, episode), c.status) << "during a pass";
        EXPECT_EQ(episode, c.episode) << "during a pass";
        EXPECT_EQ(quests.GetEpisodeStatusByNPCID(kNpc + 7, episode), 0) << "during a pass";
        EXPECT_EQ(episode, 0u);
        // While the table exists, lookups are answered from it. It must go before the next case,
        // whose first lookup has to see that case's own episodes.
        quests.DropNpcStatusTable();
    }
}

TEST_F(QuestMgrTest, TalkFromNpcWaitsForItsPrerequisite) {
    Start({{.id = 60, .conditions = {601, 602}}},
          {{.id = 601, .kind = 3, .targetType = 1, .target = 1, .goal = 1},
           {.id = 602, .kind = 0, .targetType = 0, .target = kNpc, .goal = 1, .prerequisite = 601}});
    quests.AcceptEpisode(60);
    // "No talk" is the unsigned value with all bits set, which reads as -1 after the cast. When
    // there is a talk, the answer is the id of the condition, 602, and not that of the episode,
    // 60.
    EXPECT_EQ(static_cast<int>(quests.GetEpisodeTalkFromNPC(kNpc)), -1);
    EXPECT_EQ(quests.IsProgressCondition(602), 0);
    std::uint32_t episode = 0;
    EXPECT_EQ(quests.GetEpisodeStatusByNPCID(kNpc, episode), 0);
    // Meeting the goal of 601 opens 602. From here the same NPC answers 6, although nothing about
    // the NPC or the episode's row has changed.
    quests.UpdateCondition(601, 1);
    EXPECT_EQ(quests.GetEpisodeTalkFromNPC(kNpc), 602u);
    EXPECT_EQ(quests.IsProgressCondition(602), 1);
    EXPECT_EQ(quests.GetEpisodeStatusByNPCID(kNpc, episode), 6);
    EXPECT_TRUE(quests.GetIssueEpisodeFromNPC(kNpc) == false) << "the talk NPC is neither start nor end NPC";
}

// ---- The refresh pass ---------------------------------------------------------------------

class RecordingMapIcons : public IRegistryMapIcons {
public:
    // Left empty so that the count is not reset between passes: three portals give 3 after one
    // pass and 6 after two.
    void ClearMapIconCategory(int) override {}
    void AddObjectMapIcon(VEventObject* object) override { ++icons; }
    int icons = 0;
};

// Adds a world to the quest fixture: a current play scene, effect files for the marks, one NPC and
// three monsters in the registry, and a counter for map icons. Tests change the quest state, then
// call Frame with a time and look at what the pass did to these objects.
class QuestRefreshTest : public QuestMgrTest {
protected:
    void SetUp() override {
        QuestMgrTest::SetUp();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        scene = new questtest::StandInPlayScene();
        scenes.AddScene("PlayScene", scene);
        // The change is requested first and the following Update gives it its turn, so the current
        // scene is checked only after both.
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(fx.path().c_str()));
        // The content is a placeholder, but the files have to exist under a registered data
        // directory for the marks to find them.
        qmtest::WriteFile(fx / "FXs/Common/EF_UI_QuestIcon_Main_03.vpfx", "fx");
        qmtest::WriteFile(fx / "FXs/Common/EF_UI_QuestIcon_Main_02.vpfx", "fx");
        TB_NPC npcRow{};
        npcRow.key = kNpc;
        npcRow.showDefault = 1;
        npcRow.headHeight = 190;
        qmtest::LoadTableRows<TB_NPC>({npcRow});
        // Row, registry id and array slot run in step: slot i is monster 700 + i with registry id
        // 91 + i. The tests rely on this when they check monster[0] for 700 and monster[2] for
        // 702.
        std::vector<TB_MONSTER> monsters(3);
        monsters[0].key = 700;  // a target
        monsters[1].key = 701;  // a target of kind 4
        monsters[1].kind = 4;
        monsters[2].key = 702;  // never a target
        qmtest::LoadTableRows<TB_MONSTER>(monsters);
        npc = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", hkvVec3()));
        ASSERT_NE(npc, nullptr);
        npc->SetID(90);
        npc->SetNpcRow(CTableManager::FindNpc(kNpc));
        g_pObjectMng->AppendEntity(90, npc);
        for (int i = 0; i < 3; ++i) {
            auto* monster = static_cast<CMonster*>(VisGame_cl::CreateEntity("CMonster", hkvVec3()));
            ASSERT_NE(monster, nullptr);
            monster->InitialObjectInfo(91 + i, 700 + i, "m");
            monster->SetupFromMonsterTable();
            g_pObjectMng->AppendEntity(91 + i, monster);
            // The local variable hides the member array of the same name, so the array has to be
            // reached through this.
            this->monster[i] = monster;
        }
        GetObjectMngNeighbours().mapIcons = &icons;
    }
    void TearDown() override {
        // The registry's neighbours are shared and icons is a member of this fixture, so the
        // pointer is taken back before the fixture ends.
        GetObjectMngNeighbours().mapIcons = nullptr;
        // The monsters and the NPC go before their tables are emptied, since they were set up from
        // those rows. The base TearDown comes last because it undoes what the base SetUp laid down
        // first.
        g_pObjectMng->DestroyAllMonster();
        g_pObjectMng->DestroyAllNpc();
        qmtest::LoadTableRows<TB_NPC>({});
        qmtest::LoadTableRows<TB_MONSTER>({});
        VisFile_cl::RemoveDataDirectory(fx.path().c_str());
        SceneManager::GetInstance().DeInit();
        QuestMgrTest::TearDown();
    }
    // Runs one scene update at an absolute time, not after a delay. The clock is set first because
    // the handler reads it to decide whether a pass is due.
    void Frame(float time) {
        timer.Set(time);
        IVisCallbackDataObject_cl data(&Vision::Callbacks().OnUpdateSceneBegin);
        quests.OnHandleCallback(&data);
    }

    questtest::StandInPlayScene* scene = nullptr;
    qmtest::TempDir fx;
    // The NPC and the monsters are registered with g_pObjectMng and destroyed through it in
    // TearDown; these pointers are only for looking at them.
    CNpc* npc = nullptr;
    CMonster* monster[3] = {};
    RecordingMapIcons icons;
};

TEST_F(QuestRefreshTest, APassEveryHalfSecondWhileThePlaySceneIsActive) {
    // Episode 70 talks to the demo NPC and hunts 700 and 701.
    Start({{.id = 70, .conditions = {701, 702, 703}}},
          {{.id = 701, .kind = 0, .targetType = 0, .target = kNpc, .goal = 1},
           {.id = 702, .kind = 3, .targetType = 1, .target = 700, .goal = 1},
           {.id = 703, .kind = 3, .targetType = 1, .target = 701, .goal = 1}});
    quests.AcceptEpisode(70);
    const std::uint32_t dirty = quests.GetDirtyFlags();
    ASSERT_EQ(dirty, static_cast<std::uint32_t>(CQuestMgr::kDirtyAll));

    scene->SetActivated(false);
    Frame(1.0f);
    EXPECT_EQ(quests.GetDirtyFlags(), dirty) << "no pass while the play scene is inactive";
    EXPECT_EQ(npc->GetQuestMark(), nullptr);

    scene->SetActivated(true);
    // The time may go back to 0.4 because the inactive frame at 1.0 was not a pass and left the
    // last pass time alone. A pass is due once half a second has gone by, the limit included: 0.4
    // is too early, 0.5 runs, then 0.9 is too early and 1.0 runs.
    Frame(0.4f);
    EXPECT_EQ(quests.GetDirtyFlags(), dirty) << "0.4 s after the last pass";
    Frame(0.5f);
    EXPECT_EQ(quests.GetDirtyFlags(), 0u);
    ASSERT_NE(npc->GetQuestMark(), nullptr) << "status 6 over the demo NPC";
    EXPECT_EQ(npc->GetQuestMark()->GetSourceFile(), "FXs\\Common\\EF_UI_QuestIcon_Main_03.vpfx");
    // Portal display 2 marks a current target, 1 a monster that was a target before, and 0 one
    // that shows nothing. Monster 701 is hunted as well, but its kind keeps it at 0.
    EXPECT_EQ(monster[0]->GetPortalDisplay(), 2) << "a target";
    EXPECT_EQ(monster[1]->GetPortalDisplay(), 0) << "kind 4 shows nothing";
    EXPECT_EQ(monster[2]->GetPortalDisplay(), 0);

    // 700 is hunted down: a former target keeps a plain marker.
    quests.UpdateCondition(702, 1);
    Frame(0.9f);
    EXPECT_EQ(monster[0]->GetPortalDisplay(), 2) << "0.4 s after the last pass";
    Frame(1.0f);
    EXPECT_EQ(monster[0]->GetPortalDisplay(), 1);
    EXPECT_EQ(monster[2]->GetPortalDisplay(), 0);
}

TEST_F(QuestRefreshTest, PortalEffectsFollowTheirEpisodes) {
    Start({{.id = 80}, {.id = 81}, {.id = 82}}, {});
    auto addPortal = [](int id, std::uint32_t opening, std::uint32_t completing) {
        VPortalBox::Settings settings;
        settings.openingEpisode = opening;
        settings.completingEpisode = completing;
        auto box = std::make_unique<VPortalBox>(id, hkvVec3(), hkvVec3(), settings);
        // Taken before the box is moved into the scene manager, which owns it from then on. The
        // pointer stays usable until TearDown clears the event objects.
        VPortalBox* portal = box.get();
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
        return portal;
    };
    // An episode id of 0 means the portal has no episode in that role. The two roles work in
    // opposite directions: an opening episode gives effect 1 until it is accepted or complete, a
    // completing episode gives effect 1 once it is complete.
    VPortalBox* opens = addPortal(1, 80, 0);
    VPortalBox* waits = addPortal(2, 0, 81);
    VPortalBox* closed = addPortal(3, 82, 0);
    quests.AcceptEpisode(80);
    Frame(1.0f);
    EXPECT_EQ(opens->GetEffectType(), 0) << "its opening episode is accepted";
    EXPECT_EQ(waits->GetEffectType(), 0) << "its episode is not complete";
    EXPECT_EQ(closed->GetEffectType(), 1);
    EXPECT_EQ(icons.icons, 3);
    quests.CompleteEpisode(81, 0);
    quests.CompleteEpisode(80, 0);
    Frame(2.0f);
    EXPECT_EQ(opens->GetEffectType(), 0) << "complete";
    EXPECT_EQ(waits->GetEffectType(), 1);
    EXPECT_EQ(icons.icons, 6);
    // The character's quest state goes: a portal with an opening episode closes.
    quests.ClearAll();
    // No Frame comes in between: ClearAll updates the portals itself and does not wait for the
    // next pass.
    EXPECT_EQ(opens->GetEffectType(), 1);
}

// ---- The hidden-quest guide ---------------------------------------------------------------

TB_EVENT_CONDITION EventRow(std::uint32_t id, std::uint16_t script, std::uint8_t mode, std::uint8_t kind,
                            std::uint32_t target, std::uint32_t count) {
    // Zeroed first, so the fields that the parameters do not cover hold 0.
    TB_EVENT_CONDITION row{};
    row.key = id;
    row.scriptTextId = script;
    row.textMode = mode;
    row.kind = kind;
    row.target = target;
    row.count = count;
    return row;
}

TEST_F(QuestMgrTest, GuideTextsByKindAndMode) {
    // A name is reached in two steps: the event row's target finds the monster row, whose scriptId
    // finds the text "Wolf". Items go the same way, through their own script table and its
    // markedText.
    std::vector<TB_MONSTER> monsters(1);
    monsters[0].key = 700;
    monsters[0].scriptId = 7000;
    qmtest::LoadTableRows<TB_MONSTER>(monsters);
    TB_MONSTER_SCRIPT monsterName{};
    monsterName.key = 7000;
    monsterName.text = L"Wolf";
    qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({monsterName});
    TB_ITEM item{};
    item.key = 111;
    item.scriptId = 1110;
    qmtest::LoadTableRows<TB_ITEM>({item});
    TB_ITEM_SCRIPT itemName{};
    itemName.key = 1110;
    itemName.markedText = L"Herb";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({itemName});
    Start({}, {}, 10,
          {qmtest::QuestScriptRow(1, L"Hunt %s x%d", L"unused"), qmtest::QuestScriptRow(2, L"Count %d", L"See the board"),
           qmtest::QuestScriptRow(3, L"Gather %s %d", L"Ask the herbalist"),
           qmtest::QuestScriptRow(4, L"Reach %d %n%x 100%%")},
          {EventRow(11, 1, 4, 1, 700, 5), EventRow(12, 2, 4, 8, 0, 3), EventRow(13, 2, 5, 8, 0, 3),
           EventRow(14, 2, 4, 9, 0, 2), EventRow(15, 2, 5, 9, 0, 2), EventRow(16, 3, 4, 10, 111, 4),
           EventRow(17, 3, 4, 10, 999, 4), EventRow(18, 3, 5, 10, 111, 4), EventRow(19, 4, 4, 6, 0, 7)});
    struct Case {
        std::uint32_t id;
        const wchar_t* text;
    };
    // Mode 4 fills the first text of the row, mode 5 shows the second one as it is. Kind 1 puts in
    // the monster's name and the count, kind 10 the item's name and the count, the others here the
    // count alone. Item 999 has no row, so in guide 17 the count takes the first placeholder and
    // %d remains. In guide 19 the unknown %n and %x stay, and %% becomes one percent sign.
    const Case cases[] = {
        {11, L"Hunt Wolf x5"},       {12, L"Count 3"},           {13, L"See the board"},
        {14, L"Count 2"},            {15, L"See the board"},     {16, L"Gather Herb 4"},
        {17, L"Gather 4 %d"},        {18, L"Ask the herbalist"}, {19, L"Reach 7 %n%x 100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        quests.SetHiddenQuest(c.id);
        EXPECT_EQ(quests.GetHiddenQuestGuide().eventConditionId, c.id);
        EXPECT_EQ(quests.GetHiddenQuestGuide().text, c.text);
    }
    quests.SetHiddenQuest(99);  // no row: the guide stays
    EXPECT_EQ(quests.GetHiddenQuestGuide().eventConditionId, 19u);
    // The base TearDown empties the quest tables and the interface texts but not these four, so
    // the test clears them itself.
    qmtest::LoadTableRows<TB_MONSTER>({});
    qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({});
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
}

TEST_F(QuestMgrTest, TheGuideShowsUpdatesAndClosesInTheAlarmWindow) {
    Start({}, {}, 10, {qmtest::QuestScriptRow(2, L"Count %d")}, {EventRow(12, 2, 4, 8, 0, 3)});
    quests.SetHiddenQuest(12);
    quests.SetHiddenQuestProgress(12, 2);
    quests.SetHiddenQuestProgress(13, 9);  // another guide: ignored
    quests.CloseHiddenQuest(false);
    // The filter takes every invoke and not just those of one function, so the list also proves
    // that the progress for guide 13 reached no window. The 3 in the update line is the count of
    // the event row, and the false is the argument of CloseHiddenQuest handed on.
    EXPECT_EQ(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}),
              (std::vector<std::string>{
                  "Invoke GameContainer/questalarm.ShowHiddenQuestAlram(L\"Hidden quest\", L\"Count 3\")",
                  "Invoke GameContainer/questalarm.UpdateHideHiddenQuestAlram(2, 3)",
                  "Invoke GameContainer/questalarm.HideHiddenQuestAlram(false)"}));
    EXPECT_EQ(help.shown, std::vector<int>{CQuestMgr::kHelpPopupGuide});
    EXPECT_EQ(quests.GetHiddenQuestGuide().eventConditionId, 0u);
    EXPECT_FALSE(panel->IsHiddenQuestEffectShown());
}

TEST_F(QuestMgrTest, ASuppressedGuideShowsOnceOnThePendingCall) {
    Start({}, {}, 10, {qmtest::QuestScriptRow(2, L"Count %d")}, {EventRow(12, 2, 4, 8, 0, 3)});
    // Suppression has to be set before the guide arrives. It holds back the window calls and the
    // help pop-up alike, while the guide is kept for later.
    quests.SetGuideSuppressed(true);
    quests.SetHiddenQuest(12);
    quests.SetHiddenQuestProgress(12, 1);
    EXPECT_TRUE(CallLines("ShowHiddenQuestAlram").empty());
    EXPECT_TRUE(CallLines("UpdateHideHiddenQuestAlram").empty());
    EXPECT_TRUE(help.shown.empty());
    quests.ShowPendingHiddenQuest();
    // The first call shows the guide and lifts the suppression, so the second has nothing pending.
    // One window call and one pop-up must remain.
    quests.ShowPendingHiddenQuest();
    EXPECT_EQ(CallLines("ShowHiddenQuestAlram").size(), 1u);
    EXPECT_EQ(help.shown, std::vector<int>{CQuestMgr::kHelpPopupGuide});
    EXPECT_FALSE(quests.IsGuideSuppressed());
    EXPECT_TRUE(panel->IsHiddenQuestEffectShown());
}

}  // namespace

}  // namespace quest_mgr_test
