// The own skill list: a full skill list replayed from table fixtures, learn
// states, resets, pages, divergences, clean-ups and the skill lookups.
#include <gtest/gtest.h>

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "GamePlugin/CDebugLog.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_DIVIDE.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"

namespace {

// The tables below fill this by position, so the member order is part of every fixture row: a
// member added anywhere but at the end shifts the numbers after it. {200, 20, 1, 2, 201, 0, 0, 1,
// 0, 10} reads as skill 200 of divide 20, level 1 of 2, next skill 201, cost 1, no buff,
// prerequisite divide 10.
struct SkillSpec {
    std::uint32_t id;
    std::uint32_t divide;
    std::uint8_t level;
    std::uint8_t maxLevel;
    std::uint32_t next = 0;
    std::uint8_t kind = 0;
    std::uint8_t type = 0;
    std::uint8_t cost = 1;
    std::uint16_t buff = 0;
    std::uint32_t prerequisite = 0;
    std::uint8_t requiredLevel = 0;
    std::uint8_t invested = 0;
    std::uint8_t usage = 0;
    std::uint8_t promotion = 0;
};

// Columns without a member in the spec stay zero, among them the script and alternative ids; a
// test that needs those sets them on the returned row.
TB_SKILL Skill(const SkillSpec& s) {
    TB_SKILL r{};
    r.key = s.id;
    r.divideId = s.divide;
    r.level = s.level;
    r.requiredLevel = s.requiredLevel;
    r.requiredPromotion = s.promotion;
    r.pointCost = s.cost;
    r.maxLevel = s.maxLevel;
    r.requiredSpentPoints = s.invested;
    r.requiredDivideId = s.prerequisite;
    r.nextSkillId = s.next;
    r.kind = s.kind;
    r.type = s.type;
    r.buffId = s.buff;
    r.usageKind = s.usage;
    return r;
}

// The row names one skill for the whole divide. Higher levels share it through their own divideId:
// 101 and 102 carry divide 10, whose row names 100, and so land in the same slot 0.
TB_SKILL_DIVIDE Divide(std::uint32_t id, std::uint32_t skill, std::uint8_t cls, std::uint8_t slot) {
    TB_SKILL_DIVIDE r{};
    r.key = id;
    r.skillId = skill;
    r.classNumber = cls;
    r.slotIndex = slot;
    return r;
}

// Only the first stat pair is filled. The stat id is the index at which the tests read the sum
// back: Buff(7, 12, 34) shows up as statBonus[12] == 34.
TB_BUFF Buff(std::uint16_t id, std::uint8_t stat, std::int32_t value) {
    TB_BUFF r{};
    r.key = id;
    r.statId1 = stat;
    r.statValue1 = value;
    return r;
}

// What the value means depends on the kind: with kind 5 it is the id of a buff, with kind 4 the id
// of a skill.
TB_DIVERGENCE Divergence(std::uint32_t id, std::uint8_t kind, std::uint32_t value) {
    TB_DIVERGENCE r{};
    r.key = id;
    r.effectKind = kind;
    r.effectValue = value;
    return r;
}

// The skill list is a singleton that outlives each test, so it is cleared on both sides of a test.
// The tables are loaded anew in SetUp and left loaded by TearDown.
class SkillListTest : public ::testing::Test {
protected:
    void SetUp() override {
        list().Clear();
        // With the test client on, ResetSkillSlots writes its own points into set 0, which would
        // replace the 3 and 10 that the full-list replay expects.
        CGeneral::GetInstance().m_iTestClient = 0;
        // Two tests search the log history; a line left by an earlier test could make them pass
        // without their own call logging anything.
        CDebugLog::ClearAll();
        CDebugLog::SetEcho(false);
        // Skill 100 (divide 10, slot 0): levels 1-3, max 3. Skill 200
        // (divide 20, slot 1) needs divide 10 learned. 300: passive stat
        // skill (type 13, buff 7). 400-403: basic attacks of levels 0, 1, 3
        // and 4. 500: max level 0. 600: EX skill. 700: usage kind 6.
        // Rows 10 and 20 are keyed by divide ids: the prerequisite link of
        // ResetSkillSlots looks skills up by those.
        qmtest::LoadTableRows<TB_SKILL>({
            Skill({10, 10, 1, 1}),
            Skill({20, 20, 1, 1, 0, 0, 0, 1, 0, 10}),
            Skill({100, 10, 1, 3, 101, 0, 0, 1}),
            Skill({101, 10, 2, 3, 102, 0, 0, 2}),
            Skill({102, 10, 3, 3, 0, 0, 0, 3}),
            Skill({200, 20, 1, 2, 201, 0, 0, 1, 0, 10}),
            Skill({201, 20, 2, 2, 0, 0, 0, 1, 0, 10}),
            Skill({300, 30, 1, 1, 0, 0, 13, 1, 7}),
            Skill({400, 40, 0, 1, 0, 5}),
            Skill({401, 40, 1, 1, 0, 5}),
            Skill({403, 40, 3, 1, 0, 5}),
            Skill({404, 40, 4, 1, 0, 5}),
            Skill({500, 50, 1, 0}),
            Skill({600, 60, 1, 1, 0, 9}),
            Skill({700, 70, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 6}),
            Skill({800, 80, 1, 1, 0, 0, 0, 1, 0, 99}),  // prerequisite without a divide row
            Skill({900, 90, 1, 1}),                     // slot index 40
        });
        // Divide 40 of the basic attacks has no row here, because they are placed by level and not
        // by slot index. Divide 99 has none either, which leaves skill 800 with a prerequisite
        // that cannot be found.
        qmtest::LoadTableRows<TB_SKILL_DIVIDE>({
            Divide(10, 100, 1, 0), Divide(20, 200, 1, 1), Divide(30, 300, 1, 2), Divide(50, 500, 1, 3),
            Divide(60, 600, 1, 4), Divide(70, 700, 1, 5), Divide(80, 800, 1, 6), Divide(90, 900, 1, 40),
        });
        // Buff 8 belongs to no skill; it is reached only through divergence 1000 (kind 5, value
        // 8). Divergence 1001 has the same value under kind 3, so the pair shows that the kind
        // decides.
        qmtest::LoadTableRows<TB_BUFF>({Buff(7, 12, 34), Buff(8, 13, 55)});
        qmtest::LoadTableRows<TB_DIVERGENCE>({Divergence(1000, 5, 8), Divergence(1001, 3, 8), Divergence(1002, 4, 201),
                                              Divergence(1003, 4, 100)});
    }
    void TearDown() override {
        list().Clear();
        CGeneral::GetInstance().m_iTestClient = 0;
    }
    static CMySkillList& list() { return CMySkillList::GetInstance(); }
    // The start of a full skill list: both resets and set 0's points.
    void BeginFullList(std::uint16_t available, std::uint16_t total) {
        // There is no CreateSkillSets call here: the replay relies on the resets leaving set 0 in
        // place, since the lines after them dereference it. The points are written last so that
        // they are what the test reads back.
        list().ResetPrimarySkillSet();
        list().ResetSecondarySkillSet();
        list().GetSkillSet(0)->availablePoints = available;
        list().GetSkillSet(0)->totalPoints = total;
        list().GetSkillSet(0)->extensionCount = 6;
    }
};

TEST_F(SkillListTest, FullSkillListReplayFillsSlotsPointsAndExList) {
    BeginFullList(3, 10);
    // (skill, divergence, extra) of set 0, as the full list delivers them.
    struct Learned {
        std::uint32_t id, divergence, extra;
    };
    // 101 is registered without 100 before it: a full list names only the level reached. The slot
    // takes its level from that skill's row.
    for (const Learned& l : {Learned{101, 0, 0}, Learned{300, 0, 0}, Learned{401, 0, 0}, Learned{600, 0, 0},
                             Learned{700, 0, 9}}) {
        list().RegisterSkill(0, l.id);
        list().SetSkillSlotValue(0, l.id, l.divergence);
        list().SetSkillSlotExtra(0, l.id, l.extra);
    }
    // This must follow the registrations. It fills only the slots still empty, and the link from
    // slot 0 to skill 200 is expected once slot 0 holds the learned 101.
    list().ResetSkillSlots(1);

    const ClassFormSkillSet& set = *list().GetSkillSet(0);
    EXPECT_EQ(set.availablePoints, 3);
    EXPECT_EQ(set.totalPoints, 10);
    EXPECT_EQ(set.extensionCount, 6);
    // The cost of 3 is that of the next skill's row (101 leads to 102, which costs 3), not the 2
    // that 101 itself cost.
    EXPECT_EQ(set.divide[0], (SkillSlotRecord{2, 3, 3, 1, 1, 101, 0, 200, 0})) << "level 2 of 3, next costs 3, linked";
    EXPECT_EQ(set.divide[2].state, 4) << "a one-level skill is at its max";
    // Skill 300 went through both RegisterSkill and SetSkillSlotValue, yet the bonus is 34 and not
    // 68: the buff counts once.
    EXPECT_EQ(set.statBonus[12], 34u) << "the passive skill's buff grants its stat";
    // The index is the skill's level less one, so level 1 goes to entry 0. 401 has no next skill,
    // hence the cost of 99 below.
    EXPECT_EQ(set.basicAttack[0].skillId, 401u);
    EXPECT_EQ(set.basicAttack[0].nextCost, 99);
    EXPECT_EQ(set.divide[5].extra, 9u);
    // ResetSkillSlots filled the unlearned skill 200 as learnable, linked from
    // its prerequisite's slot.
    EXPECT_EQ(set.divide[1].skillId, 200u);
    // In a slot record 3 means learnable and 4 means at the maximum. GetQuickSlotSkillInfo uses
    // another scale, where 3 is too few points and 7 is learnable.
    EXPECT_EQ(set.divide[1].state, 3);
    EXPECT_EQ(set.divide[0].linkedSkill, 200u);
    EXPECT_TRUE(list().HasExSkill());
    EXPECT_TRUE(list().IsExSkill(600));
    EXPECT_EQ(list().GetExSkill(0), 600u);
    // An index past the end of the EX list gives 0, not an error.
    EXPECT_EQ(list().GetExSkill(1), 0u);
    std::uint32_t found = 0;
    EXPECT_TRUE(list().FindExSkillByDivide(60, found));
    EXPECT_EQ(found, 600u);
    // 0x100 | 12 is 268; its low byte is 12, so it reads the same sum as stat 12.
    EXPECT_EQ(list().GetSkillStatBonus(0x100 | 12), 34u) << "the stat id's low byte counts";
}

TEST_F(SkillListTest, MaxLevelZeroReadsAsOneAndTheLastLevelCosts99) {
    list().CreateSkillSets();
    // The return value is the slot index, 3 from divide 50's row. With the maximum read as 1,
    // level 1 is already the last, so the slot is at its maximum and not learnable.
    EXPECT_EQ(list().RegisterSkill(0, 500), 3);
    const SkillSlotRecord& slot = list().GetSkillSet(0)->divide[3];
    EXPECT_EQ(slot.maxLevel, 1);
    EXPECT_EQ(slot.state, 4);
    EXPECT_EQ(slot.learnable, 0);
    EXPECT_EQ(list().RegisterSkill(0, 102), 0);
    EXPECT_EQ(list().GetSkillSet(0)->divide[0].nextCost, 99);
}

TEST_F(SkillListTest, BasicAttackLevelsOutsideOneToThreeAreRefused) {
    list().CreateSkillSets();
    struct Case {
        std::uint32_t skill;
        int slot;
    };
    // Level 1 gives entry 0 and level 3 gives entry 2; levels 0 and 4 have no entry and answer -1.
    // Both ways of registering must agree.
    for (const Case& c : {Case{400, -1}, Case{401, 0}, Case{403, 2}, Case{404, -1}}) {
        EXPECT_EQ(list().RegisterSkill(0, c.skill), c.slot) << c.skill;
        EXPECT_EQ(list().RegisterBasicAttackSkill(1, c.skill), c.slot) << c.skill;
    }
    list().UnregisterSkill(0, 403);
    EXPECT_EQ(list().GetSkillSet(0)->basicAttack[2], SkillSlotRecord{});
    EXPECT_EQ(list().RegisterBasicAttackSkill(0, 100), -1) << "not a basic attack";
}

// A full list runs both resets, so page 5 does not survive it, while page 7 is kept by both.
TEST_F(SkillListTest, PageFiveIsKeptByThePrimaryResetOnly) {
    for (int page : {0, 3, 5, 7}) list().AddSkillPage(page);
    list().ResetPrimarySkillSet();
    EXPECT_FALSE(list().HasSkillPage(0));
    EXPECT_FALSE(list().HasSkillPage(3));
    EXPECT_TRUE(list().HasSkillPage(5));
    EXPECT_TRUE(list().HasSkillPage(7));
    list().ResetSecondarySkillSet();
    EXPECT_FALSE(list().HasSkillPage(5));
    EXPECT_TRUE(list().HasSkillPage(7));
}

TEST_F(SkillListTest, ResetSkillSlotsNeverOverwritesAndTestClientGetsPoints) {
    CGeneral::GetInstance().m_iTestClient = 1;
    list().CreateSkillSets();
    // Registered before the reset so that slot 1 is taken in set 1 and empty in set 0: the same
    // call must keep 201 in one and put 200 in the other.
    list().RegisterSkill(1, 201);
    list().ResetSkillSlots(1);
    EXPECT_EQ(list().GetSkillSet(1)->divide[1].skillId, 201u) << "set 1's learned slot stays";
    EXPECT_EQ(list().GetSkillSet(0)->divide[1].skillId, 200u);
    EXPECT_EQ(list().GetSkillSet(0)->availablePoints, 200);
    EXPECT_EQ(list().GetSkillSet(0)->totalPoints, 50);
    EXPECT_EQ(list().GetSkillSet(0)->extensionCount, 4);
    EXPECT_EQ(list().GetSkillSet(0)->typeLevel[1], 1);
    EXPECT_EQ(list().GetSlotClass(), 1);
    ASSERT_FALSE(CDebugLog::GetHistory().empty());
}

TEST_F(SkillListTest, SlotIndexOf40OrMoreIsRefusedAndLogged) {
    list().CreateSkillSets();
    // Slot indexes run from 0 to 39, so 40 is the first one refused. Registering, setting a value
    // and searching all answer -1 for it.
    EXPECT_EQ(list().RegisterSkill(0, 900), -1);
    EXPECT_EQ(list().SetSkillSlotValue(0, 900, 0), -1);
    EXPECT_EQ(list().FindSkillSlot(900), -1);
    bool logged = false;
    for (const std::string& line : CDebugLog::GetHistory()) logged |= line.find("40 or more") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(SkillListTest, KindFiveDivergenceReplacesThePassiveBuff) {
    struct Case {
        std::uint32_t divergence;
        int stat;
        std::uint32_t value;
    };
    for (const Case& c : {Case{1000, 13, 55}, Case{1001, 12, 34}, Case{0, 12, 34}}) {
        // Without a fresh list the 34 that the second case adds to stat 12 would still stand in
        // the third and hide a missing bonus there.
        list().Clear();
        list().CreateSkillSets();
        // No RegisterSkill comes first: this call alone stores the divergence, applies the buff
        // and returns slot 2.
        EXPECT_EQ(list().SetSkillSlotValue(0, 300, c.divergence), 2);
        EXPECT_EQ(list().GetSkillSet(0)->statBonus[c.stat], c.value) << c.divergence;
        EXPECT_EQ(list().GetSkillSet(0)->divide[2].divergence, c.divergence);
    }
}

TEST_F(SkillListTest, MissingPrerequisiteDivideDoesNotBlockLearning) {
    list().CreateSkillSets();
    // Enough points for either skill, so that a refusal can come only from the prerequisite.
    list().GetSkillSet(0)->availablePoints = 5;
    list().GetSkillSet(0)->totalPoints = 5;
    EXPECT_TRUE(list().CanLearnSkill(800));
    EXPECT_FALSE(list().CanLearnSkill(200)) << "divide 10 is not learned";
    EXPECT_FALSE(list().CanLearnSkill(12345));
}

// The learn states 0-7 of GetQuickSlotSkillInfo, one row each.
struct LearnCase {
    const char* what;
    SkillSpec skill;
    bool prerequisiteLearned;
    std::uint16_t available, total;
    int state;
    // The level the slot already holds, apart from the level in the skill's row. Only the case at
    // the maximum sets it.
    std::uint8_t slotLevel = 0;
};

class LearnStateTest : public SkillListTest, public ::testing::WithParamInterface<LearnCase> {};

TEST_P(LearnStateTest, SlotAnswersItsState) {
    const LearnCase& c = GetParam();
    std::vector<TB_SKILL> rows{Skill({100, 10, 1, 3})};
    // For state 0 the divide row and the slot still name skill 999; only its skill row is absent,
    // so that alone must give the 0.
    if (c.state != 0) rows.push_back(Skill(c.skill));
    qmtest::LoadTableRows<TB_SKILL>(rows);
    qmtest::LoadTableRows<TB_SKILL_DIVIDE>({Divide(10, 100, 1, 0), Divide(c.skill.divide, c.skill.id, 1, 1)});
    list().CreateSkillSets();
    ClassFormSkillSet& set = *list().GetSkillSet(0);
    set.availablePoints = c.available;
    set.totalPoints = c.total;
    // A prerequisite counts as learned when the slot of its divide holds a level above 0; divide
    // 10 is slot 0.
    if (c.prerequisiteLearned) set.divide[0].level = 1;
    // The slot is written directly, because RegisterSkill would also copy the row's level into it
    // and the skill would no longer be unlearned.
    set.divide[1].skillId = c.skill.id;
    set.divide[1].level = c.slotLevel;
    EXPECT_EQ(list().GetQuickSlotSkillInfo(1), c.state) << c.what;
}

// Each row breaks a single condition, so the order in which the conditions are checked is not
// fixed by these cases. For state 4, available equals total (5 and 5), so nothing is spent and the
// required 4 is not met; for state 3 the cost of 9 exceeds the 5 available.
INSTANTIATE_TEST_SUITE_P(
    States, LearnStateTest,
    ::testing::Values(LearnCase{"no row", {999, 99, 1, 1}, false, 5, 5, 0},
                      LearnCase{"prerequisite missing", {150, 15, 1, 2, 0, 0, 0, 1, 0, 10}, false, 5, 5, 5},
                      LearnCase{"character level too low", {150, 15, 1, 2, 0, 0, 0, 1, 0, 0, 30}, false, 5, 5, 1},
                      LearnCase{"points not invested", {150, 15, 1, 2, 0, 0, 0, 1, 0, 0, 0, 4}, false, 5, 5, 4},
                      LearnCase{"too few points", {150, 15, 1, 2, 0, 0, 0, 9}, false, 5, 5, 3},
                      LearnCase{"promotion too low", {150, 15, 1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2}, false, 5, 5, 2},
                      LearnCase{"at max level", {150, 15, 2, 2}, false, 5, 5, 6, 2},
                      LearnCase{"learnable", {150, 15, 1, 2, 0, 0, 0, 1, 0, 10}, true, 5, 5, 7}));

TEST_F(SkillListTest, RemoveSkillFromSlotsClearsGroupsAndItsSlot) {
    list().CreateSkillSets();
    list().RegisterSkill(0, 100);
    list().m_ActiveGroups[2][1] = 100;
    list().m_FlightGroups[0][0] = 100;
    list().m_SavedGroundGroups[5][3] = 100;
    // A different skill in the same group, to show that only matching entries are zeroed and the
    // others keep their places.
    list().m_ActiveGroups[2][2] = 200;
    list().RemoveSkillFromSlots(100);
    EXPECT_EQ(list().GetSkillSet(0)->divide[0], SkillSlotRecord{});
    EXPECT_EQ(list().m_ActiveGroups[2][1], 0);
    EXPECT_EQ(list().m_FlightGroups[0][0], 0);
    EXPECT_EQ(list().m_SavedGroundGroups[5][3], 0);
    EXPECT_EQ(list().m_ActiveGroups[2][2], 200);
    list().m_ActiveGroups[0][0] = 12345;
    // The group entry matches the id, but without a skill row the call stops before it touches the
    // groups.
    list().RemoveSkillFromSlots(12345);
    EXPECT_EQ(list().m_ActiveGroups[0][0], 12345) << "a skill without a row changes nothing";
}

TEST_F(SkillListTest, SkillLookups) {
    TB_SKILL_SCRIPT script{};
    script.key = 5;
    script.markedText = L"Slash";
    script.iconName = L"Icon_Slash";
    script.imageName = L"Icon_Slash_Sub";
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({script});
    TB_SKILL withScript = Skill({100, 10, 1, 3});
    withScript.scriptId = 5;
    withScript.alternativeId = 111;  // alternative
    // This 401 is level 3, unlike the level 1 row of the fixture, and is the one row here with
    // kind 5 and the two flags set; 100 serves as its counterpart in the last checks.
    TB_SKILL kind5 = Skill({401, 40, 3, 1, 0, 5});
    kind5.furtherType = 1;
    kind5.knockedDown = 1;
    qmtest::LoadTableRows<TB_SKILL>({withScript, Skill({111, 10, 1, 1}), Skill({201, 20, 2, 2}), kind5});

    EXPECT_EQ(std::string(MakeSkillIconPath(100).AsChar()), "Icon_Slash.png");
    EXPECT_EQ(std::string(MakeSkillSubIconPath(100).AsChar()), "Icon_Slash_Sub.png");
    EXPECT_EQ(MakeSkillIconPathW(100), L"Icon_Slash.png");
    EXPECT_EQ(GetSkillNameText(100), L"Slash");
    EXPECT_TRUE(MakeSkillIconPath(999).IsEmpty()) << "no row: empty, not \".png\"";
    EXPECT_TRUE(MakeSkillIconPath(111).IsEmpty()) << "no script row";
    EXPECT_EQ(GetAlternativeSkillId(100), 111u);
    EXPECT_EQ(GetAlternativeSkillId(111), 111u) << "alternative 0 gives the skill itself";

    const TB_DIVERGENCE kind4{Divergence(1, 4, 100)};
    const TB_DIVERGENCE other{Divergence(2, 3, 100)};
    EXPECT_EQ(GetActionEventSkill(nullptr, 0, false), nullptr);
    EXPECT_EQ(GetActionEventSkill(&other, 0, false), nullptr);
    // A kind 4 divergence names its skill in the value, here 100. The second argument is a skill
    // to leave out, and the third asks for the found skill's alternative, which turns 100 into
    // 111.
    EXPECT_EQ(GetActionEventSkill(&kind4, 100, false), nullptr) << "the excluded skill";
    ASSERT_NE(GetActionEventSkill(&kind4, 0, false), nullptr);
    EXPECT_EQ(GetActionEventSkill(&kind4, 0, false)->key, 100u);
    EXPECT_EQ(GetActionEventSkill(&kind4, 0, true)->key, 111u);

    EXPECT_TRUE(IsSkillKind5Type3(401));
    EXPECT_FALSE(IsSkillKind5Type3(100));
    EXPECT_TRUE(IsSkillTypeOne(CTableManager::FindSkill(401)));
    EXPECT_FALSE(IsSkillTypeOne(nullptr));
    EXPECT_EQ(GetSkillHitType(nullptr, CTableManager::FindSkill(401)), 2);
    EXPECT_EQ(GetSkillHitType(nullptr, CTableManager::FindSkill(100)), 1);
}

}  // namespace
