// Skill use checks and costs, cool-downs on a fake clock with the bar's calls,
// and the charges of equipped cards.
#include "Combat/QuickSlotFixture.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "Table/CTableManager.h"

namespace {

using qmtest::SkillRow;
using qmtest::SkillFields;

// Panels stub with constant answers. The cost cases install it for its versus-maze answer; the
// other methods satisfy the interface with fixed values.
class VersusPanels : public IPlayerPanels {
public:
    bool IsInGameOrLoadingPanelCurrent() override { return true; }
    void AddPlayerMapIcon(std::uint32_t) override {}
    bool IsInGamePanelCurrent() override { return true; }
    bool HasTitleWindow() override { return false; }
    void GetMyTitles(int& first, int& second) override { first = second = 0; }
    bool IsVersusMaze() override { return true; }
};

// Builds a divergence row with everything else zeroed. That includes groupId, so a caller that
// wants the row tied to a skill must set it to that skill's divergence key afterwards.
TB_DIVERGENCE Branch(std::uint32_t key, std::uint8_t kind, std::uint32_t value) {
    TB_DIVERGENCE r{};
    r.key = key;
    r.effectKind = kind;
    r.effectValue = value;
    return r;
}

// Fixture for the skill checks, also the base of the cool-down tests. Its members are public
// because the case tables hold lambdas that reach them through a SkillUse&, which protected access
// from the derived test classes would not allow.
class SkillUse : public qmtest::QuickSlotTest {
public:
    // Installed by address in the player neighbours, so that pointer must be cleared before this
    // fixture is destroyed.
    VersusPanels m_versus;

    void SetUp() override {
        QuickSlotTest::SetUp();
        // Resources 2, 3 and 16 start at 100, which makes 100 the highest payable cost: the cases
        // use 101 for "short" and 100 for "exactly".
        player().SetCurrentValue(2, 100.0f);
        player().SetCurrentValue(3, 100.0f);
        player().SetCurrentValue(16, 100.0f);
    }
    void TearDown() override {
        // The pointer may still lead to m_versus, which dies with the fixture. It and the
        // free-skill flag are reset first, while the base fixture is still set up.
        GetPlayerNeighbours().panels = nullptr;
        list().SetFreeSkill(0);
        QuickSlotTest::TearDown();
    }
    // Full check with both flags on. Without an alternative the row is tested against its own cost
    // and cool-down; with one, those two come from the alternative and the requirements stay with
    // the row.
    int Check(const TB_SKILL& row, const TB_SKILL* alternative = nullptr) {
        return list().CheckUseSkill(&player(), &row, alternative, true, true);
    }
};

// Each case puts one skill through the full and the simple check in the same state. An answer of 0
// means usable, any other value is the message number of the refusal.
TEST_F(SkillUse, EachRefusalHasItsMessage) {
    struct Case {
        const char* name;
        SkillFields skill;
        // Runs after the defaults are restored and the case's row is loaded, so its changes
        // survive and it can look up skill 1 in the table.
        std::function<void(SkillUse&)> arrange;
        int expected;
        // Differs from the full answer in three cases, where the simple check lets the skill
        // through: a stance state that refuses skills, a cost equal to HP (1000 of 1000), and a
        // roguelike entry with 0 uses.
        int simple;  // the simple check's answer
    };
    const auto none = [](SkillUse&) {};
    const std::vector<Case> cases = {
        {"usable", {.id = 1}, none, 0, 0},
        {"level below the row's", {.id = 1, .requiredLevel = 51}, none, 56003, 56003},
        {"another class", {.id = 1, .requiredClass = 2}, none, 56002, 56002},
        {"state refuses skills", {.id = 1}, [](SkillUse& t) { t.player().SetStanceState(0); }, 56009, 0},
        {"HP cost equal to HP", {.id = 1, .costKind = 1, .cost = 1000}, none, 56004, 0},
        {"HP cost above HP", {.id = 1, .costKind = 1, .cost = 1001}, none, 56004, 56004},
        {"resource 2 short", {.id = 1, .costKind = 2, .cost = 101}, none, 56005, 56005},
        {"resource 2 exactly", {.id = 1, .costKind = 2, .cost = 100}, none, 0, 0},
        {"resource 3 short", {.id = 1, .costKind = 3, .cost = 101}, none, 56006, 56006},
        {"resource 16 short", {.id = 1, .costKind = 4, .cost = 101}, none, 56007, 56007},
        {"a truncated value", {.id = 1, .costKind = 2, .cost = 100},
         [](SkillUse& t) { t.player().SetCurrentValue(2, 99.9f); }, 56005, 56005},
        {"cost 0 skips the resources", {.id = 1, .costKind = 2, .cost = 0},
         [](SkillUse& t) { t.player().SetCurrentValue(2, 0.0f); }, 0, 0},
        {"cooling down", {.id = 1, .coolMs = 1000},
         [](SkillUse& t) { t.list().StartCoolTime(CTableManager::FindSkill(1), 0, false); }, 56010, 56010},
        {"free skill: level still tested", {.id = 1, .requiredLevel = 51},
         [](SkillUse& t) { t.list().SetFreeSkill(1); }, 56003, 56003},
        {"free skill: cost and cool-down not", {.id = 1, .coolMs = 1000, .costKind = 2, .cost = 500},
         [](SkillUse& t) {
             // Either obstacle would refuse the skill by itself: the running cool-down with 56010,
             // the cost of 500 against 100 with 56005. The answer 0 therefore shows that the
             // free-skill flag skips both.
             t.list().StartCoolTime(CTableManager::FindSkill(1), 0, false);
             t.list().SetFreeSkill(1);
         },
         0, 0},
        {"roguelike maze, entry 0", {.id = 1, .divide = 77},
         [](SkillUse&) {
             g_bInMaze = 1;
             g_nCurrentMazeKind = 15;
             // Uses are counted under the row's divide value, 77, not under the skill id 1. An
             // entry at 0 refuses the skill with the same message as a running cool-down.
             CRoguelikeGameModeManager::GetInstance().SetSkillUseCount(77, 0);
         },
         56010, 0},
        {"roguelike maze, not listed", {.id = 1, .divide = 78},
         [](SkillUse&) {
             g_bInMaze = 1;
             g_nCurrentMazeKind = 15;
             // The entry at 0 belongs to 77 while this row has divide 78. A skill without an entry
             // is not limited, which is different from one whose entry has run down to 0.
             CRoguelikeGameModeManager::GetInstance().SetSkillUseCount(77, 0);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so whatever an earlier arrange changed is undone here: the
        // free-skill flag, cool-downs, the maze flag, the stance state and resource 2, which two
        // cases lower.
        list().SetFreeSkill(0);
        list().ClearCoolTimesOfKind(0);
        g_bInMaze = 0;
        player().SetStanceState(1);
        player().SetCurrentValue(2, 100.0f);
        // Every case describes skill 1, so the table is reloaded with that single row each time.
        qmtest::LoadTableRows<TB_SKILL>({SkillRow(c.skill)});
        c.arrange(*this);
        const TB_SKILL& row = *CTableManager::FindSkill(1);
        EXPECT_EQ(Check(row), c.expected) << c.name;
        EXPECT_EQ(list().CheckUseSkillSimple(&player(), &row, true), c.simple) << c.name;
    }
}

// Asks for the cost alone, without a use check, so a price the player could not pay would still be
// returned.
TEST_F(SkillUse, CostsFollowKindUnitDeckBonusAndVersusRules) {
    struct Case {
        const char* name;
        SkillFields skill;
        std::function<void(SkillUse&)> arrange;
        float cost;
    };
    const auto none = [](SkillUse&) {};
    // Stays installed after the case; the loop takes it out again before the next one.
    const auto versus = [](SkillUse& t) { GetPlayerNeighbours().panels = &t.m_versus; };
    const std::vector<Case> cases = {
        {"plain", {.id = 1, .costKind = 2, .cost = 30}, none, 30.0f},
        {"a percent of 0.4 is raised to 1", {.id = 1, .costKind = 2, .cost = 1, .costUnit = 2},
         [](SkillUse& t) { t.player().SetCurrentValue(2, 40.0f); }, 1.0f},
        {"a percent of HP", {.id = 1, .costKind = 1, .cost = 10, .costUnit = 2}, none, 100.0f},
        {"a percent of resource 16", {.id = 1, .costKind = 4, .cost = 50, .costUnit = 2}, none, 50.0f},
        {"zero stays zero", {.id = 1, .costKind = 2, .cost = 0}, none, 0.0f},
        {"kind 2 reductions: deck bonus, stat 114, soul rate", {.id = 1, .costKind = 2, .cost = 100},
         [](SkillUse& t) {
             // The three reductions are added before they are applied: 0.2 from the deck bonus, 10
             // percent from stat 114 and 0.05 from the soul rate make 0.35, so 100 becomes 65.
             // Applied one after another they would leave 68.4.
             t.player().SetUsingDeckBonus(CTableManager::FindDeckBonus(2));
             t.player().SetStatValue(CMoverEx::StatIndex(114), 10.0f);
             t.player().SetSoulCostDownRate(0.05f);
         },
         65.0f},
        {"versus maze without a row: type 8 costs twice", {.id = 1, .costKind = 3, .cost = 10, .type = 8}, versus,
         20.0f},
        {"versus maze without a row: type 0 as it is", {.id = 1, .costKind = 3, .cost = 10}, versus, 10.0f},
        {"no versus maze: type 8 as it is", {.id = 1, .costKind = 3, .cost = 10, .type = 8}, none, 10.0f},
    };
    qmtest::LoadTableRows<TB_DECK_BONUS>({qmtest::DeckBonusRow(2, 2, 0.2f)});
    for (const Case& c : cases) {
        // Each case starts with no panels, no reductions and resource 2 back at 100. The percent
        // case lowers that resource to 40, where 1 percent is 0.4 and the minimum of 1 takes
        // effect.
        GetPlayerNeighbours().panels = nullptr;
        player().SetUsingDeckBonus(nullptr);
        player().SetStatValue(CMoverEx::StatIndex(114), 0.0f);
        player().SetSoulCostDownRate(0.0f);
        player().SetCurrentValue(2, 100.0f);
        qmtest::LoadTableRows<TB_SKILL>({SkillRow(c.skill)});
        c.arrange(*this);
        EXPECT_FLOAT_EQ(list().GetSkillCost(CTableManager::FindSkill(1)), c.cost) << c.name;
    }
}

// The player already fails a required level of 51, so testing skill 2's level 60 would give 56003.
// The answers 56005 and 0 below show that skill 1's level 10 is the one tested.
TEST_F(SkillUse, AnAlternativeRowGivesCostAndCoolDownTheRowGivenItsRequirements) {
    // Skill 1 (level 10) has the kind-4 divergence 900 that names skill 2
    // (level 60, cost 500 of resource 2).
    // The branch belongs to skill 1's divergence key 33.
    TB_SKILL branched = SkillRow({.id = 1, .requiredLevel = 10});
    // Must equal the groupId set on the branch below; the two values link the skill to its
    // divergence.
    branched.divergenceKeyA = 33;
    qmtest::LoadTableRows<TB_SKILL>({branched,
                                     SkillRow({.id = 2, .coolMs = 1000, .costKind = 2, .cost = 500, .requiredLevel = 60})});
    TB_DIVERGENCE branch = Branch(900, 4, 2);
    branch.groupId = 33;
    qmtest::LoadTableRows<TB_DIVERGENCE>({branch});
    // The set's record for skill 1 holds the chosen divergence. The lookup goes from skill 1 to
    // divergence 900 and from its effect value 2 to the row of skill 2.
    list().GetSkillSet(0)->divide[0] = SkillSlotRecord{.level = 1, .skillId = 1, .divergence = 900};
    const TB_SKILL* alternative = list().FindAlternativeSkillRow(1);
    // Stops the test on a mismatch: with a null alternative the checks below would test skill 1
    // against its own cost and cool-down.
    ASSERT_EQ(alternative, CTableManager::FindSkill(2));
    EXPECT_EQ(Check(*CTableManager::FindSkill(1), alternative), 56005) << "the alternative's cost, not its level";
    player().SetCurrentValue(2, 600.0f);
    EXPECT_EQ(Check(*CTableManager::FindSkill(1), alternative), 0);
    // Starts the cool-down from skill 2's row. Skill 1 has none of its own running, which is why
    // the check without the alternative still answers 0.
    list().StartCoolTime(alternative, 0, false);
    EXPECT_EQ(Check(*CTableManager::FindSkill(1), alternative), 56010) << "the alternative's cool-down group";
    EXPECT_EQ(Check(*CTableManager::FindSkill(1)), 0);
    // The exclusion is matched against the skill the lookup would produce, 2, and not against the
    // skill asked about, 1.
    player().SetExcludedDivergenceSkill(2);
    EXPECT_EQ(list().FindAlternativeSkillRow(1), nullptr) << "the excluded id is never produced";
}

// The three skills cost 10, 20 and 200 of resource 16, of which the player has 100, so 401 and 402
// can be paid and 403 cannot until the resource is raised.
TEST_F(SkillUse, BasicAttackSlots) {
    qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 401, .costKind = 4, .cost = 10}),
                                     SkillRow({.id = 402, .costKind = 4, .cost = 20}),
                                     SkillRow({.id = 403, .costKind = 4, .cost = 200})});
    ClassFormSkillSet& set = *list().GetSkillSet(0);
    EXPECT_FALSE(list().CheckBasicAttackUsable(false)) << "no basic attack";
    // The cost query answers with the id of the skill that would be used, and with 0 when there is
    // none.
    EXPECT_EQ(list().CheckBasicAttackCost(false), 0u);
    set.basicAttack[1].skillId = 402;
    EXPECT_TRUE(list().CheckBasicAttackUsable(false)) << "slot 1 when slot 0 is empty";
    EXPECT_FALSE(list().CheckBasicAttackUsable(true));
    // Slots 0 and 1 now both hold a payable skill, and the higher slot is preferred.
    set.basicAttack[0].skillId = 401;
    EXPECT_EQ(list().CheckBasicAttackCost(false), 402u) << "slot 1 paid";
    // Slot 2 is considered first but costs 200 of 100. The choice then drops straight to slot 0,
    // although 402 in slot 1 could be paid with 20.
    set.basicAttack[2].skillId = 403;
    EXPECT_EQ(list().CheckBasicAttackCost(false), 401u) << "slot 2 unpaid: slot 0, slot 1 is not tried";
    // Exactly the cost of 403, which is enough.
    player().SetCurrentValue(16, 200.0f);
    EXPECT_EQ(list().CheckBasicAttackCost(false), 403u);
    EXPECT_EQ(list().CheckBasicAttackCost(true), 0u);
}

// ---- Cool-downs -----------------------------------------------------------------------

class CoolTimes : public SkillUse {};

// Every case acts with the clock at 100 s and then asks for one remaining time, in seconds.
TEST_F(CoolTimes, TheEdgeCasesOfStartingAndAsking) {
    struct Case {
        const char* name;
        std::function<void(CoolTimes&)> act;
        // Kind 0 is skills, 1 cards, 2 gestures and 3 items. The last two cases ask with 4 and -1
        // while a skill cool-down is running, and get 0.
        int kind;
        // The cool-down group where the row has one: skill 1 is asked about as 999 and card 50 as
        // 60. Skill 2 has no group set and answers to its own id.
        std::uint32_t key;
        // For a card, nonzero lets the global end count once its own time is over. The first skill
        // case gets its global half second even with 0 here.
        std::uint16_t globalPresent;
        float remaining;
    };
    // Looks the row up when a case acts, since the cases are built before the tables below are
    // loaded.
    const auto skill = [](std::uint32_t id) { return CTableManager::FindSkill(id); };
    const std::vector<Case> cases = {
        {"cool time 0, global 500 ms: an entry of total 0 and the global end",
         [&](CoolTimes& t) { t.list().StartCoolTime(skill(1), 0, false); }, 0, 999, 0, 0.5f},
        {"reductions above 100 %",
         [&](CoolTimes& t) {
             // The reductions add up: 60 from the stat, 30 from the rate and 20 from the argument
             // make 110 percent. The cool-down stops at 0 instead of becoming negative.
             t.player().SetStatValue(CMoverEx::StatIndex(100), 60.0f);
             t.player().SetSkillCoolDownRate(30.0f);
             t.list().StartCoolTime(skill(2), 20, false);
         },
         0, 2, 0, 0.0f},
        {"a kind-1 row is never reduced",
         [&](CoolTimes& t) {
             // Half of 4 s would be 2 s; the full 4 s are expected because the row has kind 1.
             t.player().SetStatValue(CMoverEx::StatIndex(100), 50.0f);
             t.list().StartCoolTime(skill(3), 0, false);
         },
         0, 3, 0, 4.0f},
        {"a shorter restart leaves the longer one",
         [&](CoolTimes& t) {
             // The first call ends at 104 s, the second would end at 101 s. The later end is kept.
             t.list().StartCoolTimeMs(skill(2), 4000);
             t.list().StartCoolTimeMs(skill(2), 1000);
         },
         0, 2, 0, 4.0f},
        {"a card's global time when its own is over",
         [&](CoolTimes& t) {
             t.list().StartCardCoolTime(CTableManager::FindAkashicRecords(50));
             // The card's own second ended at 101 s and its global time runs to 102 s, which
             // leaves 0.5 s.
             t.m_timer.Set(101.5f);
         },
         1, 60, 1, 0.5f},
        {"without the global flag the ended card entry answers 0",
         [&](CoolTimes& t) {
             t.list().StartCardCoolTime(CTableManager::FindAkashicRecords(50));
             t.m_timer.Set(101.5f);
         },
         1, 60, 0, 0.0f},
        {"an item cool-down with no skill entries at all",
         [&](CoolTimes& t) { t.list().StartGroupCoolTimeMs(7, 3000.0f); }, 3, 7, 0, 3.0f},
        {"the item global end with no entries at all",
         [&](CoolTimes& t) { t.list().StartGroupCoolTimeMs(7, 3000.0f); }, 3, 8, 0, 1.0f},
        {"a gesture", [&](CoolTimes& t) { t.list().StartGestureCoolTime(CTableManager::FindGesture(70)); }, 2, 70, 0,
         2.0f},
        {"free-skill flag", [&](CoolTimes& t) {
             // The cool-down is still running for 4 s; the flag makes the query answer 0
             // regardless.
             t.list().StartCoolTimeMs(skill(2), 4000);
             t.list().SetFreeSkill(1);
         },
         0, 2, 0, 0.0f},
        {"a kind outside 0-3", [&](CoolTimes& t) { t.list().StartCoolTimeMs(skill(2), 4000); }, 4, 2, 0, 0.0f},
        {"a negative kind", [&](CoolTimes& t) { t.list().StartCoolTimeMs(skill(2), 4000); }, -1, 2, 0, 0.0f},
    };
    qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 1, .coolGroup = 999, .globalMs = 500}),
                                     SkillRow({.id = 2, .coolMs = 10000}),
                                     SkillRow({.id = 3, .coolMs = 4000, .kind = 1})});
    TB_AKASHIC_RECORDS card{};
    card.key = 50;
    card.coolTimeMs = 1000;  // 1 s
    card.coolGroup = 60;    // group
    card.globalCoolTimeMs = 2000;  // global 2 s
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
    TB_GESTURE gesture{};
    gesture.key = 70;
    gesture.coolTimeMs = 2000;
    qmtest::LoadTableRows<TB_GESTURE>({gesture});
    for (const Case& c : cases) {
        // Cool-downs end at absolute clock times, so each case needs an emptied list and the clock
        // back at 100 before it acts; two cases leave it at 101.5. The reductions some cases set
        // are taken back too.
        list().Clear();
        list().CreateSkillSets();
        list().SetInGamePanel(m_panel.GetPtr());
        player().SetStatValue(CMoverEx::StatIndex(100), 0.0f);
        player().SetSkillCoolDownRate(0.0f);
        m_timer.Set(100.0f);
        c.act(*this);
        EXPECT_NEAR(list().GetRemainCoolTime(c.kind, c.key, c.globalPresent), c.remaining, 1e-3) << c.name;
    }
    // The first case's entry: total 0.
    list().Clear();
    m_timer.Set(100.0f);
    list().StartCoolTime(skill(1), 0, false);
    // The remaining 0.5 s checked in the loop does not tell where it came from. Here the entry is
    // shown to exist with a total of 0, so the half second is the global end, 100 + 0.5.
    ASSERT_NE(list().FindCoolTime(0, 999), nullptr);
    EXPECT_EQ(list().FindCoolTime(0, 999)->total, 0u);
    EXPECT_FLOAT_EQ(list().GetGlobalCoolEnd(0), 100.5f);
}

// Skills, cards and gestures keep their cool-downs apart even where their
// keys are equal: a gesture keyed like a skill group answers its own time,
// and clearing one kind leaves the others.
TEST_F(CoolTimes, EqualKeysOfDifferentKindsAreDifferentCoolDowns) {
    // Used as the skill's cool-down group, the card's cool-down group and the gesture's own key,
    // so that nothing but the kind can tell the three apart.
    constexpr std::uint32_t kKey = 70;
    qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 2, .coolMs = 10000, .coolGroup = kKey})});
    TB_AKASHIC_RECORDS card{};
    card.key = 50;
    card.coolTimeMs = 6000;  // 6 s
    card.coolGroup = kKey;  // group
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
    TB_GESTURE gesture{};
    gesture.key = kKey;
    gesture.coolTimeMs = 2000;
    qmtest::LoadTableRows<TB_GESTURE>({gesture});
    m_timer.Set(100.0f);

    list().StartCoolTime(CTableManager::FindSkill(2), 0, false);
    // The gesture never ran: the skill's ten seconds are not its time.
    EXPECT_EQ(list().GetRemainCoolTime(2, kKey, 0), 0.0f);
    EXPECT_EQ(list().GetRemainCoolTime(1, kKey, 0), 0.0f);
    // Asking about a gesture that never ran must not leave an entry behind either.
    EXPECT_EQ(list().FindCoolTime(2, kKey), nullptr);

    list().StartGestureCoolTime(CTableManager::FindGesture(kKey));
    list().StartCardCoolTime(CTableManager::FindAkashicRecords(50));
    // All three started at 100 s with 10, 6 and 2 s, so one second later 9, 5 and 1 s remain.
    m_timer.Set(101.0f);
    EXPECT_NEAR(list().GetRemainCoolTime(0, kKey, 0), 9.0f, 1e-3);
    EXPECT_NEAR(list().GetRemainCoolTime(1, kKey, 0), 5.0f, 1e-3);
    EXPECT_NEAR(list().GetRemainCoolTime(2, kKey, 0), 1.0f, 1e-3);
    ASSERT_NE(list().FindCoolTime(2, kKey), nullptr);
    EXPECT_EQ(list().FindCoolTime(2, kKey)->kind, 2);
    EXPECT_EQ(list().FindCoolTime(0, kKey)->kind, 0);
    // Without a kind this query means skills, so it finds the skill's 9 s and not the gesture's 1
    // s under the same key.
    EXPECT_NEAR(list().GetRemainingCoolTime(kKey), 9.0f, 1e-3);  // the skill's own time
    EXPECT_NEAR(list().GetRemainingCoolTime(kKey, 2), 1.0f, 1e-3);

    // The gesture's end is asked about and erased; the skill's stays.
    m_timer.Set(103.0f);
    // The gesture ended at 102 s. This query removes an entry it finds ended, which the next line
    // confirms.
    EXPECT_EQ(list().GetRemainCoolTime(2, kKey, 0), 0.0f);
    EXPECT_EQ(list().FindCoolTime(2, kKey), nullptr);
    EXPECT_NEAR(list().GetRemainCoolTime(0, kKey, 0), 7.0f, 1e-3);

    // The skill still had 7 s left, so the 0 that follows comes from the clearing. The card,
    // running to 106 s, keeps its 3 s.
    list().ClearCoolTimesOfKind(0);
    EXPECT_EQ(list().GetRemainCoolTime(0, kKey, 0), 0.0f);
    EXPECT_NEAR(list().GetRemainCoolTime(1, kKey, 0), 3.0f, 1e-3);
}

// Two similarly named queries differ in their side effect: GetRemainCoolTime erases an ended
// entry, GetRemainingCoolTime leaves it in place. The passing of time alone removes nothing.
TEST_F(CoolTimes, AnEndedEntryIsErasedWhenAskedAbout) {
    qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 2, .coolMs = 1000})});
    list().StartCoolTime(CTableManager::FindSkill(2), 0, false);
    m_timer.Set(102.0f);
    EXPECT_NE(list().FindCoolTime(0, 2), nullptr);
    EXPECT_EQ(list().GetRemainingCoolTime(2), 0.0f);
    EXPECT_NE(list().FindCoolTime(0, 2), nullptr) << "the plain query erases nothing";
    EXPECT_EQ(list().GetRemainCoolTime(0, 2, 0), 0.0f);
    EXPECT_EQ(list().FindCoolTime(0, 2), nullptr);
}

// Each update shortens the total that is left from the previous one, while the time already passed
// stays at 1 s: 10 s become 8 s, then 6.4 s, leaving 7 s and 5.4 s.
TEST_F(CoolTimes, ChainRescalesCompoundWithTheBarsCalls) {
    qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 2, .coolMs = 10000})});
    SetGroup(0, {2});
    m_quick->RefreshSlotGroup(0);
    list().StartCoolTime(CTableManager::FindSkill(2), 0, false);
    // Starting the cool-down makes bar calls of its own; they are dropped so that the journal
    // holds just those of the rescales.
    UiMovie::ClearJournal();
    m_timer.Set(101.0f);
    list().UpdateChainSkillState(20.0f);
    EXPECT_NEAR(list().GetRemainCoolTime(0, 2, 0), 7.0f, 1e-3) << "10 s become 8 s";
    list().UpdateChainSkillState(20.0f);
    EXPECT_NEAR(list().GetRemainCoolTime(0, 2, 0), 5.4f, 1e-3) << "8 s become 6.4 s";
    EXPECT_EQ(Calls("HotKeyCoolStart"),
              (std::vector<std::string>{"HotKeyCoolStart(0, 8000, 1000)", "HotKeyCoolStart(0, 6400, 1000)"}));
    EXPECT_EQ(Calls("HotKeyChainCoolTimeAll").size(), 2u);
    // Rescaled below the time passed: shown with 1 ms.
    UiMovie::ClearJournal();
    // 90 percent off 6.4 s leaves 0.64 s, less than the second already passed. The bar gets a
    // total of 1 ms with 0 passed instead of a passed time beyond the total.
    list().UpdateChainSkillState(90.0f);
    EXPECT_EQ(Calls("HotKeyCoolStart"), (std::vector<std::string>{"HotKeyCoolStart(0, 1, 0)"}));
}

TEST_F(CoolTimes, AStartedSkillShowsItsGroupGlobalTimeAndPassiveOnTheBar) {
    TB_SKILL_SCRIPT script{};
    script.key = 9;
    script.iconName = L"Icon5";
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({script});  // a passive icon needs the skill's script row
    // Skill 5's own 2000 ms outlast its global 500 ms, so its slot shows 2000. Skill 6 has no time
    // of its own, so its slot shows the global 500.
    qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 5, .coolMs = 2000, .globalMs = 500, .type = 13, .script = 9}),
                                     SkillRow({.id = 6, .globalMs = 0})});
    SetGroup(0, {5});
    SetGroup(1, {6});
    m_quick->RefreshSlotGroup(0);
    m_quick->RefreshSlotGroup(1);
    UiMovie::ClearJournal();
    list().StartCoolTime(CTableManager::FindSkill(5), 0, false);
    EXPECT_EQ(Calls("HotKeyCoolStart"),
              (std::vector<std::string>{"HotKeyCoolStart(0, 2000, 0)", "HotKeyCoolStart(1, 500, 0)"}))
        << "the group's own time, then the global time where the own time is shorter";
    // The icon name comes from the script row with ".png" added; the times are the skill's own
    // total and the 0 ms passed so far.
    EXPECT_EQ(Calls("AddPassive"), (std::vector<std::string>{"AddPassive(5, L\"Icon5.png\", 2000, 0)"}));
    EXPECT_EQ(Calls("HotKeyChainCoolTimeAll").size(), 1u);
}

TEST_F(CoolTimes, CardChargesRefillByTheirMode) {
    std::vector<TB_AKASHIC_RECORDS> cards;
    // Gives cards 81 and 82, alike except for the refill mode, with 2 charges and an interval of 1
    // s.
    for (std::uint8_t mode : {1, 2}) {
        TB_AKASHIC_RECORDS r{};
        r.key = 80 + mode;
        r.hasCharges = 1;
        r.chargeMode = mode;
        r.charges = 2;
        r.chargeIntervalMs = 1000;
        cards.push_back(r);
    }
    TB_AKASHIC_RECORDS plain{};
    plain.key = 90;
    cards.push_back(plain);
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>(cards);
    std::vector<TB_ITEM> items;
    for (std::uint32_t key : {81u, 82u, 90u}) {
        TB_ITEM item{};
        item.key = key;
        items.push_back(item);
    }
    qmtest::LoadTableRows<TB_ITEM>(items);
    // Slot 1 stays empty, so the rebuild meets a gap between the cards. Slots and tables must be
    // filled before it runs, because it creates the timers from them.
    list().m_CardSlots[0] = AkashicCardSlot{1, 81};
    list().m_CardSlots[2] = AkashicCardSlot{2, 82};
    list().m_CardSlots[3] = AkashicCardSlot{3, 90};
    list().RebuildCardTimers();
    ASSERT_NE(list().FindCardTimer(81), nullptr);
    ASSERT_NE(list().FindCardTimer(82), nullptr);
    EXPECT_EQ(list().FindCardTimer(90), nullptr) << "a card without charges has no timer";
    // Having no timer counts as ready, so a card without charges is not held back by the charge
    // check.
    EXPECT_TRUE(list().IsCardReady(CTableManager::FindAkashicRecords(90)));

    for (std::uint32_t key : {81u, 82u}) {
        list().ConsumeCardCharge(key);
        list().ConsumeCardCharge(key);
        list().ConsumeCardCharge(key);  // none left: stays at 0
        EXPECT_EQ(list().FindCardTimer(key)->charges, 0) << key;
        EXPECT_FALSE(list().IsCardReady(CTableManager::FindAkashicRecords(key)));
    }
    // 0.6 s is short of the 1 s interval, so nothing refills yet. The second step brings the sum
    // to 1.2 s and crosses it once.
    list().UpdateCardTimers(0.6f);
    EXPECT_EQ(list().FindCardTimer(81)->charges, 0);
    list().UpdateCardTimers(0.6f);
    EXPECT_EQ(list().FindCardTimer(81)->charges, 2) << "mode 1: all at once";
    EXPECT_EQ(list().FindCardTimer(82)->charges, 1) << "mode 2: one per interval";
    list().UpdateCardTimers(1.0f);
    EXPECT_EQ(list().FindCardTimer(82)->charges, 2);
    list().UpdateCardTimers(5.0f);
    EXPECT_EQ(list().FindCardTimer(82)->charges, 2) << "never above the maximum";
    // A full card gathers no time. If the 5 s were kept, the next charge spent would come back
    // before a whole interval had passed.
    EXPECT_EQ(list().FindCardTimer(82)->elapsed, 0.0f);
}

// The own skill result takes one use of a roguelike skill: only from a skill
// of the mode with uses left, shown on the bar's group of that skill.
TEST_F(SkillUse, ASkillResultTakesOneRoguelikeUseOnlyFromASkillWithUsesLeft) {
    // The mode counts uses by divide value but is told the skill id, so it needs the table row to
    // get from skill 1 to 77. Skill 9 has no row and therefore takes nothing.
    qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 1, .divide = 77}), SkillRow({.id = 2, .divide = 78})});
    SetGroup(0, {1});
    struct Case {
        const char* name;
        std::uint32_t skill;
        // -1 is also what the count query answers for a missing entry, so the "not in the mode"
        // case expects the same value before and after.
        int before;  // -1: not in the mode
        bool taken;
        int after;
    };
    const Case cases[] = {
        {"two uses left", 1, 2, true, 1},
        {"the last use", 1, 1, true, 0},
        {"none left stays 0", 1, 0, false, 0},
        {"not in the mode", 1, -1, false, -1},
        {"no tb_Skill row", 9, 2, false, 2},
    };
    CRoguelikeGameModeManager& mode = CRoguelikeGameModeManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the entry left by the previous case would still be there in the "not in the
        // mode" case, which sets none itself.
        mode.ClearSkillEntries();
        if (c.before >= 0) mode.SetSkillUseCount(77, c.before);
        UiMovie::ClearJournal();
        EXPECT_EQ(mode.UseSkill(c.skill), c.taken);
        EXPECT_EQ(mode.GetSkillUseCount(77), c.after);
        // The bar is told the new count when a use was taken, including the step down to 0. A
        // refused use makes no call, even if the entry exists.
        const std::vector<std::string> shown = Calls("HotKeySetCount");
        if (c.taken)
            EXPECT_EQ(shown, std::vector<std::string>{"HotKeySetCount(0, " + std::to_string(c.after) + ")"});
        else
            EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(mode.GetSkillUseCount(78), -1) << "another skill is untouched";
    // The manager is a single instance that outlives this test, so its entries are removed for the
    // tests that follow.
    mode.ClearSkillEntries();
}

}  // namespace
