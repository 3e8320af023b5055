// Hit slow, counter stance, charge gauge, user-data events and sub-combo
// chains of movers, and a player's damage-frame refusals, on registry
// movers with a manual clock.
#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "Table/Rows/TB_SKILL.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/GamePlugin.h"
#include "RegistryFixture.h"

namespace regtest {
namespace {

// Words such as value78 in a trigger hold the bit pattern of a float, not its number. A plain
// conversion would turn 0.1f into 0, so the bits are carried over unchanged.
std::uint32_t FloatWord(float value) { return std::bit_cast<std::uint32_t>(value); }

class SkillLinked : public RegistryTest {
protected:
    void SetUp() override {
        // The base SetUp comes first because Add and m_pTimer need the registry and the clock it
        // prepares. The clock stands at 1.0 afterwards and moves only when a test sets it.
        RegistryTest::SetUp();
        mover = Add<CPlayer>("CPlayer", 901, {0, 0, 0});
        m_pTimer->SetTime(1.0f);
    }
    CPlayer* mover = nullptr;
};

// ---- Hit slow ----------------------------------------------------------------

struct SlowCase {
    // Becomes the suffix of the generated test name, so it must be unique within the table and
    // hold only letters, digits and underscores.
    const char* name;
    int strength;
    int defenseType;
    float expected;  // for a time of 1.0
};

// ComputeHitSlowTime is static and needs no mover, so these cases run without the registry
// fixture.
class HitSlowFactor : public ::testing::TestWithParam<SlowCase> {};

TEST_P(HitSlowFactor, ByStrengthAndDefenseType) {
    const SlowCase& c = GetParam();
    // With a time of 1.0 the result equals the factor itself, so the expected column can be read
    // as a table of factors.
    EXPECT_FLOAT_EQ(CMoverEx::ComputeHitSlowTime(1.0f, c.strength, c.defenseType), c.expected);
}

// Strength 14 still gives a slow and 15 is the first value past the end, so the pair pins the
// upper bound. 255 and -1 check that values far outside yield 0 as well. Strength 7 appears with
// both defense types: 1.25 for type 0, nothing for type 1.
INSTANTIATE_TEST_SUITE_P(Table, HitSlowFactor,
                         ::testing::Values(SlowCase{"strength7", 7, 0, 1.25f}, SlowCase{"strength5", 5, 0, 0.35f},
                                           SlowCase{"strength14", 14, 0, 1.5f}, SlowCase{"strength0", 0, 0, 0.0f},
                                           SlowCase{"guarding_victim", 7, 1, 0.0f},
                                           SlowCase{"strength15_past_the_table", 15, 0, 0.0f},
                                           SlowCase{"strength255", 255, 0, 0.0f},
                                           SlowCase{"negative", -1, 0, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The arguments of ApplyHitSlow are the reaction rate, the time to add and a delay. Times add up
// over a chain while the rate is simply set: five hits of 0.1 s give 0.5 s at rate 0.3.
TEST_F(SkillLinked, TheFifthHitOfAChainBlocksAndTheSixthIsRefused) {
    for (int i = 0; i < 4; ++i) mover->ApplyHitSlow(0.3f, 0.1f, 0.0f);
    EXPECT_EQ(mover->GetHitSlowCount(), 4);
    // Four hits leave the block at zero. The fifth is still counted and sets the block, so the
    // limit works on the hit after it.
    EXPECT_FLOAT_EQ(mover->GetHitSlowBlock(), 0.0f);
    mover->ApplyHitSlow(0.3f, 0.1f, 0.0f);
    EXPECT_EQ(mover->GetHitSlowCount(), 5);
    // A tolerance is used because 0.1f is not exact in binary and the error grows over five
    // additions.
    EXPECT_NEAR(mover->GetHitSlowTime(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(mover->GetHitSlowBlock(), 5.0f);
    EXPECT_FLOAT_EQ(mover->GetReactionRate(), 0.3f);
    EXPECT_NEAR(mover->GetSlowTime(), 0.5f, 1e-5f);
    // A sixth within the block changes nothing.
    mover->ApplyHitSlow(0.1f, 0.4f, 0.0f);
    // The refused hit used another rate and time on purpose. Had it been taken, the time would
    // read 0.9 or the rate 0.1.
    EXPECT_EQ(mover->GetHitSlowCount(), 5);
    EXPECT_NEAR(mover->GetHitSlowTime(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(mover->GetReactionRate(), 0.3f);
    // The slow runs out: the chain is over, the rate back to 1.
    mover->UpdateHitSlow(0.6f);
    // 0.6 s is more than the 0.5 s left, so this one update ends the slow. The same update also
    // counts the block down, from 5.0 to about 4.4 s.
    EXPECT_EQ(mover->GetHitSlowCount(), 0);
    EXPECT_FLOAT_EQ(mover->GetHitSlowTime(), 0.0f);
    EXPECT_FLOAT_EQ(mover->GetReactionRate(), 1.0f);
    // Still blocked until the five seconds have passed.
    mover->ApplyHitSlow(0.3f, 0.1f, 0.0f);
    EXPECT_EQ(mover->GetHitSlowCount(), 0);
    // Together with the 0.6 s above this makes 5.1 s, just past the block of 5.0, so the next hit
    // opens a new chain at count 1.
    mover->UpdateHitSlow(4.5f);
    mover->ApplyHitSlow(0.3f, 0.1f, 0.0f);
    EXPECT_EQ(mover->GetHitSlowCount(), 1);
}

TEST_F(SkillLinked, ADelayedHitSlowRunsAtRateOneFirst) {
    // Rate 0.25 for 0.5 s after a delay of 0.2 s. Until the delay is used up, neither the rate nor
    // the slow time shows the hit.
    mover->ApplyHitSlow(0.25f, 0.5f, 0.2f);
    EXPECT_FLOAT_EQ(mover->GetReactionRate(), 1.0f);
    EXPECT_FLOAT_EQ(mover->GetSlowTime(), 0.0f);
    mover->UpdateHitSlow(0.1f);
    EXPECT_FLOAT_EQ(mover->GetReactionRate(), 1.0f);
    // The second 0.1 s uses up the delay. The slow then starts with its full 0.5 s, so the delay
    // is not taken out of the slow time.
    mover->UpdateHitSlow(0.1f);
    EXPECT_FLOAT_EQ(mover->GetReactionRate(), 0.25f);
    EXPECT_FLOAT_EQ(mover->GetSlowTime(), 0.5f);
    mover->UpdateHitSlow(0.5f);
    EXPECT_FLOAT_EQ(mover->GetReactionRate(), 1.0f);
}

TEST_F(SkillLinked, AZeroTimeOrResetLeavesNoSlow) {
    // A hit without time must not count, or empty hits would bring a chain closer to its block at
    // five.
    mover->ApplyHitSlow(0.3f, 0.0f, 0.0f);
    EXPECT_EQ(mover->GetHitSlowCount(), 0);
    mover->ApplyHitSlow(0.3f, 0.4f, 0.0f);
    mover->ResetHitSlow();
    EXPECT_EQ(mover->GetHitSlowCount(), 0);
    EXPECT_FLOAT_EQ(mover->GetSlowTime(), 0.0f);
    EXPECT_FLOAT_EQ(mover->GetReactionRate(), 1.0f);
}

TEST_F(SkillLinked, AJudgmentSlowsItsVictimByStrengthAndTheAttackerByItsOwnTime) {
    CPlayer* victim = Add<CPlayer>("CPlayer", 902, {0, -50, 0});
    AttackJudgmentTrigger trigger;
    // The victim's slow is this time multiplied by the factor for damageClass. The attacker's own
    // slow comes from value81 alone.
    trigger.hitSlowTime = 0.2f;
    trigger.damageClass = 7;
    trigger.value78 = FloatWord(0.1f);  // reaction rate
    trigger.value80 = FloatWord(0.0f);  // no delay
    trigger.value81 = FloatWord(0.15f);  // the attacker's own slow
    mover->ApplyHitSlowOf(*victim, trigger);
    EXPECT_FLOAT_EQ(victim->GetHitSlowTime(), 0.25f);  // 0.2 x 1.25
    EXPECT_FLOAT_EQ(victim->GetReactionRate(), 0.1f);
    // The attacker's time is not scaled by strength: it stays 0.15 although damageClass 7
    // multiplies the victim's time by 1.25.
    mover->ApplyOwnHitSlowOf(trigger);
    EXPECT_FLOAT_EQ(mover->GetOwnSlowTime(), 0.15f);
    EXPECT_FLOAT_EQ(mover->GetSlowTime(), 0.15f);
    // A guarding victim is not slowed.
    CPlayer* guard = Add<CPlayer>("CPlayer", 903, {0, -80, 0});
    guard->SetDefenseType(1);
    mover->ApplyHitSlowOf(*guard, trigger);
    EXPECT_EQ(guard->GetHitSlowCount(), 0);
    // Strength past the table: no slow either.
    trigger.damageClass = 20;
    mover->ApplyHitSlowOf(*victim, trigger);
    // The count is still 1 from the first judgment, so the hit with strength 20 was not added to
    // the chain.
    EXPECT_EQ(victim->GetHitSlowCount(), 1);
}

// ---- Charge gauge ------------------------------------------------------------

TEST_F(SkillLinked, TheChargeValueFollowsTheHeldTimeAndAZeroDurationHoldsNone) {
    // The full value is 100 and the duration 2.0 s. Holding for 1.0 s is half of it, hence 50.
    mover->StartCharge(0.5f, 100.0f, 2.0f);
    mover->AddChargeGaugeTime(1.0f);
    mover->UpdateChargeValue();
    EXPECT_FLOAT_EQ(mover->GetChargeValue(), 50.0f);
    mover->EndCharge();
    // EndCharge leaves a duration of zero. The next update must then give 0, because held time
    // divided by a zero duration has no usable result.
    EXPECT_FLOAT_EQ(mover->GetChargeDuration(), 0.0f);
    mover->UpdateChargeValue();
    EXPECT_FLOAT_EQ(mover->GetChargeValue(), 0.0f);
}

TEST_F(SkillLinked, TheSkillsEndEmptiesTheChargeGaugeAndItsSlow) {
    mover->StartCharge(0.5f, 100.0f, 2.0f);
    mover->AddChargeGaugeTime(1.0f);
    mover->UpdateChargeValue();
    ASSERT_FLOAT_EQ(mover->GetChargeValue(), 50.0f);
    // No UpdateChargeValue follows here, so EndSkill itself has to clear the value, the held time
    // and the duration and put the slow rate back to 1.
    mover->EndSkill();
    EXPECT_FLOAT_EQ(mover->GetChargeSlowRate(), 1.0f);
    EXPECT_FLOAT_EQ(mover->GetChargeGaugeTime(), 0.0f);
    EXPECT_FLOAT_EQ(mover->GetChargeValue(), 0.0f);
    EXPECT_FLOAT_EQ(mover->GetChargeDuration(), 0.0f);
}

// ---- User-data events --------------------------------------------------------

TEST_F(SkillLinked, TurnSpeedOverridesRestoreThePreviousSpeed) {
    // The starting speed is read rather than written as a number, so the test holds whatever
    // default a new player has.
    const float before = mover->GetTurnSpeed();
    // Kind 18 carries the turn speed in its first value. A speed such as 360 overrides the current
    // one, while 0 and -1 both bring the saved one back.
    mover->OnUserDataEvent(18, 360, 0, 0.0f);
    EXPECT_FLOAT_EQ(mover->GetTurnSpeed(), 360.0f);
    EXPECT_TRUE(mover->IsTurnSpeedOverride());
    mover->OnUserDataEvent(18, 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(mover->GetTurnSpeed(), before);
    // Two in a row restore only the value before the second.
    mover->OnUserDataEvent(18, 360, 0, 0.0f);
    mover->OnUserDataEvent(18, 90, 0, 0.0f);
    // Only one earlier speed is kept. Setting 90 saved 360 over the original speed, so restoring
    // ends at 360.
    mover->OnUserDataEvent(18, -1, 0, 0.0f);
    EXPECT_FLOAT_EQ(mover->GetTurnSpeed(), 360.0f);
    // 1000 is left alone.
    mover->OnUserDataEvent(18, 1000, 0, 0.0f);
    EXPECT_FLOAT_EQ(mover->GetTurnSpeed(), 360.0f);
}

TEST_F(SkillLinked, UserDataKindsSetTheirState) {
    // Set to a non-zero time first, so that the clearing by kind 1 can be seen.
    mover->SetHoverTime(2.0f);
    mover->OnUserDataEvent(1, 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(mover->GetHoverTime(), 0.0f);
    mover->OnUserDataEvent(17, 0, 0, 0.0f);
    EXPECT_TRUE(mover->IsStanceLock());
    mover->OnUserDataEvent(15, 1, 0, 0.0f);
    EXPECT_TRUE(mover->IsUseWeaponTarget());
    mover->OnUserDataEvent(15, 0, 0, 0.0f);
    EXPECT_FALSE(mover->IsUseWeaponTarget());
    // A skill the table lacks changes nothing.
    mover->OnUserDataEvent(10, 4321, 0, 0.0f);
    EXPECT_EQ(mover->GetCurSkillRow(), 0);
    EXPECT_EQ(mover->GetCurSkillTableIdx(), 0);
    // The row is added only after the first try, so the same event with the same key is first
    // ignored and then accepted. The table lookup alone makes the difference.
    TB_SKILL skill{};
    skill.key = 4321;
    LoadRows<TB_SKILL>("tb_Skill", {skill});
    mover->OnUserDataEvent(10, 4321, 0, 0.0f);
    // An accepted event sets the skill row, phase 3 and the started mark together.
    EXPECT_EQ(mover->GetCurSkillRow(), 4321);
    EXPECT_EQ(mover->GetSkillPhase(), 3);
    EXPECT_EQ(mover->GetSkillStarted(), 1);
    // Kinds outside 1..23 do nothing.
    mover->OnUserDataEvent(0, 5, 0, 0.0f);
    mover->OnUserDataEvent(24, 5, 0, 0.0f);
    // Kind 12 outside the play scene does nothing.
    mover->OnUserDataEvent(12, 1, 0, 2.0f);
    EXPECT_EQ(mover->GetReactionOverrideKind(), 0);
}

// ---- Charge and step columns of the skill row ----------------------------------

TEST_F(SkillLinked, TheSkillRowsChargeAndStepColumnsFeedTheStepGaugesButNotItsDivergenceKeys) {
    TB_SKILL row{};
    row.key = 4500;
    row.executionType = 8;    // a step skill
    row.divergenceKeyA = 100;  // the branches' divergence keys, no charge range
    row.divergenceKeyB = 300;
    row.chargeTimeMs = 2000; // charge time (ms)
    row.stepValue = 40;   // step value
    row.chargeLevelTimesMs[0] = 500;  // first step time (ms)
    LoadRows<TB_SKILL>("tb_Skill", {row});
    CMoverEx::SkillRowView view;
    // An assertion that stops the test, since the view's fields mean nothing if the lookup did not
    // fill them.
    ASSERT_TRUE(mover->LookupSkillRow(4500, view));
    EXPECT_EQ(view.skillType, 8);
    EXPECT_EQ(view.chargeTimeMs, 2000u);
    EXPECT_EQ(view.stepTimeMs[0], 500);
    // The divergence keys are not read as a charged value's range.
    EXPECT_EQ(view.chargeStart, 0u);
    EXPECT_EQ(view.chargeEnd, 0u);
    mover->SetCurSkillRow(4500);
    mover->SetChargedTime(1.0f);
    // The held time is half of the 2000 ms charge time. If the divergence keys were taken as a
    // range from 100 to 300, a linear charge would give 200 here instead of 0.
    EXPECT_FLOAT_EQ(mover->GetChargedValue(), 0.0f);
    mover->ContinueStepSkill(true);  // 40 / 0.5 s, halved
    // 40 divided by 0.5 s is 80, and half of that is 40. The result equals the step value only
    // because the step time is half a second.
    EXPECT_FLOAT_EQ(mover->GetStepGaugeA(), 40.0f);
}

// ---- Sub-combo chains --------------------------------------------------------

class SubCombo : public SkillLinked {
protected:
    void SetUp() override {
        SkillLinked::SetUp();
        TB_SKILL skill{};
        skill.key = 600;
        // Entries whose comboValue is above this level are skipped when a chain steps on.
        skill.level = 3;  // level
        LoadRows<TB_SKILL>("tb_Skill", {skill});
        mover->SetCurSkillRow(600);
        // The cast is not checked at run time. It relies on kind 21 producing a
        // SubordinationComboTrigger, so the number and the type must change together.
        trigger = static_cast<SubordinationComboTrigger*>(NewActionTrigger(21));
    }
    void TearDown() override {
        // The fixture holds the trigger from SetUp on and gives it back itself, before the base
        // fixture is taken down.
        trigger->Release();
        SkillLinked::TearDown();
    }
    // strncpy fills the rest of the 127 bytes with zeros, so a short name fully replaces a longer
    // one. It never writes the last byte, which must already be zero if a text has 127 characters
    // or more.
    static void Name(char (&field)[128], const char* text) { std::strncpy(field, text, 127); }
    SubordinationComboTrigger* trigger = nullptr;
};

TEST_F(SubCombo, TenFullNamesCountTenAndAnEmptyFirstNameCountsNone) {
    // Pointers to whole arrays keep the size 128 in the type, which Name needs for its reference
    // parameter.
    char (*names[])[128] = {&trigger->comboName1, &trigger->comboName2, &trigger->comboName3,
                            &trigger->comboName4, &trigger->comboName5, &trigger->comboName6,
                            &trigger->comboName7, &trigger->comboName8, &trigger->comboName9,
                            &trigger->comboName10};
    for (auto* name : names) Name(*name, "Skill_Sub_A");
    EXPECT_EQ(CMoverEx::CountSubComboEntries(*trigger, true), 10);
    // The flag picks the list: true for the one starting at comboName1, false for the one starting
    // at comboName11. Nothing was written to the second, so it counts none.
    EXPECT_EQ(CMoverEx::CountSubComboEntries(*trigger, false), 0);
    Name(trigger->comboName4, "x");  // one character: the list ends before it
    // Names 5 to 10 are still filled, yet the count is 3. Counting stops at the first unusable
    // name and does not look for later ones.
    EXPECT_EQ(CMoverEx::CountSubComboEntries(*trigger, true), 3);
    mover->PrepareSubCombo(trigger);
    EXPECT_TRUE(mover->IsSubComboActive());
    EXPECT_EQ(mover->GetSubComboCountOf(true), 3);
    // A trigger with no usable entry prepares nothing.
    SubordinationComboTrigger* empty = static_cast<SubordinationComboTrigger*>(NewActionTrigger(21));
    CPlayer* other = Add<CPlayer>("CPlayer", 905, {0, 0, 0});
    other->PrepareSubCombo(empty);
    EXPECT_FALSE(other->IsSubComboActive());
    empty->Release();
}

TEST_F(SubCombo, FreeChainsWrapAndSequentialChainsStop) {
    Name(trigger->comboName1, "Sub_A1");
    Name(trigger->comboName2, "Sub_A2");
    trigger->comboValue2 = 5;  // above the skill's level 3: skipped
    Name(trigger->comboName3, "Sub_A3");
    mover->PrepareSubCombo(trigger);
    // The index starts before the first entry, so the first step lands on 0.
    EXPECT_TRUE(mover->SelectSubComboEntry(true, true));
    EXPECT_EQ(mover->GetSubComboIndex(true), 0);
    EXPECT_TRUE(mover->SelectSubComboEntry(true, true));
    EXPECT_EQ(mover->GetSubComboIndex(true), 2);  // entry 1 needs level 5
    EXPECT_TRUE(mover->SelectSubComboEntry(true, true));
    EXPECT_EQ(mover->GetSubComboIndex(true), 0);  // wrapped
    // This counts the steps taken, not the entries visited: 0, 2 and 0 again make three. The
    // skipped entry 1 adds nothing.
    EXPECT_EQ(mover->GetSubComboCount(), 3);

    trigger->value46 = 1;  // sequential
    mover->PrepareSubCombo(trigger);  // the same trigger: indices reset
    EXPECT_EQ(mover->GetSubComboIndex(true), -1);
    EXPECT_TRUE(mover->SelectSubComboEntry(true, true));
    EXPECT_TRUE(mover->SelectSubComboEntry(true, true));
    EXPECT_EQ(mover->GetSubComboIndex(true), 2);
    // After 0 and 2 there is no entry left. A sequential chain then returns false and puts the
    // index back to -1 instead of wrapping to 0.
    EXPECT_FALSE(mover->SelectSubComboEntry(true, true));  // the end of the list
    EXPECT_EQ(mover->GetSubComboIndex(true), -1);
}

TEST_F(SubCombo, TheLimitOrADisabledListEndsTheChain) {
    Name(trigger->comboName1, "Sub_A1");
    Name(trigger->comboName11, "Sub_B1");
    mover->PrepareSubCombo(trigger);
    mover->SetSubComboLimit(1);
    // One step on the second list uses up the limit of 1. Steps on either list count towards the
    // same limit, as the next call on the first list shows.
    EXPECT_TRUE(mover->SelectSubComboEntry(false, true));
    EXPECT_EQ(mover->GetSubComboCount(), 1);
    // Moves the clock away from the 1.0 of SetUp, so the end time below can only come from the
    // moment the chain ended.
    m_pTimer->SetTime(4.0f);
    // True does not mean that an entry was chosen. It is also returned when the call ends the
    // chain, so a caller has to look at IsSubComboActive as well.
    EXPECT_TRUE(mover->SelectSubComboEntry(true, true));  // the limit is reached: the chain ends
    EXPECT_FALSE(mover->IsSubComboActive());
    EXPECT_EQ(mover->GetSubComboLimit(), -1);
    EXPECT_EQ(mover->GetSubComboCount(), 0);
    EXPECT_FLOAT_EQ(mover->GetSubComboEndTime(), 4.0f);

    trigger->value45 = 1;  // list B disabled
    CPlayer* other = Add<CPlayer>("CPlayer", 905, {0, 0, 0});
    // SetUp gave the skill only to the first mover. Without one of its own this mover would refuse
    // to step, as the end of the test shows.
    other->SetCurSkillRow(600);
    other->PrepareSubCombo(trigger);
    EXPECT_TRUE(other->SelectSubComboEntry(false, false));
    EXPECT_FALSE(other->IsSubComboActive());
    // Without a skill in use nothing steps.
    other->SetCurSkillRow(0);
    EXPECT_FALSE(other->SelectSubComboEntry(false, true));
    EXPECT_FALSE(other->PlaySubComboByKey(3));
}

// ---- A player's damage frame ---------------------------------------------------

TEST_F(SkillLinked, AnAkashicSkillWithoutItsObjectOnlyLogs) {
    TB_SKILL akashic{};
    akashic.key = 700;
    akashic.executionType = 2;
    // Copied from the first row, so the three rows differ only in key and execution type.
    TB_SKILL passive = akashic;
    passive.key = 701;
    passive.executionType = 4;
    TB_SKILL plain = akashic;
    plain.key = 702;
    plain.executionType = 0;
    LoadRows<TB_SKILL>("tb_Skill", {akashic, passive, plain});
    CPlayer* target = Add<CPlayer>("CPlayer", 906, {0, -50, 0});
    // A valid target is set, so the refusals below cannot come from a missing one. The array is
    // global and must be cleared before the test ends, or later tests would find the id of a mover
    // that is gone.
    g_dwAttackTarget[0] = target->GetID();
    mover->ApplySkillDamageFrame(700, 1, 1, {}, 0.0f, 0, 0);
    EXPECT_EQ(LogLinesWith("Not found akashic object! (700 / 0)").size(), 1u);
    mover->ApplySkillDamageFrame(701, 1, 1, {}, 0.0f, 0, 0);
    EXPECT_EQ(LogLinesWith("Not found passive akashic object! (701 / 0)").size(), 1u);
    // A plain skill needs no akashic object and gets as far as the action event lookup, which
    // finds no event 9.
    mover->ApplySkillDamageFrame(702, 9, 1, {}, 0.0f, 0, 0);
    EXPECT_EQ(LogLinesWith("ApplySkillDamageFrame>> ActionEvent not found. (9)").size(), 1u);
    EXPECT_EQ(target->GetSkillHitCount(), 0);
    // The clock stands at 1.0, so -1 shows that none of the three refused frames was recorded as a
    // damage frame.
    EXPECT_FLOAT_EQ(mover->GetLastDamageFrameTime(), -1.0f);
    g_dwAttackTarget[0] = 0;
    // The result tells whether the skill row exists: 702 was loaded, 0 and 799 were not.
    EXPECT_EQ(mover->ClearBuffProcess(702, nullptr, {}), 1);
    EXPECT_EQ(mover->ClearBuffProcess(0, nullptr, {}), 0);
    EXPECT_EQ(mover->ClearBuffProcess(799, nullptr, {}), 0);
}

TEST_F(SkillLinked, PlayerActionKindsFifteenAndSixteen) {
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = 16;
    EXPECT_TRUE(mover->ActionBufferProcess(entry));
    entry.byKind = 15;
    QueuedActionTrigger blur;
    blur.iKind = 2;
    blur.fDuration = 0.4f;
    // The buffer entry refers to its trigger by the handle that Register returns. The handle has
    // to be released again at the end of the test.
    entry.dwTrigger = ActionTriggerTable::GetInstance().Register(blur);
    // False is returned although the motion blur was made, as the next check shows, so this result
    // is not a sign of failure.
    EXPECT_FALSE(mover->ActionBufferProcess(entry));
    EXPECT_TRUE(VGamePlugInSceneManager::GetInstance().HasMotionBlur(mover->GetID()));
    // The scene manager is shared by the whole process, so the blur would otherwise remain after
    // the test.
    VGamePlugInSceneManager::GetInstance().RemoveMotionBlurMover(mover->GetID());
    ActionTriggerTable::GetInstance().Release(entry.dwTrigger);
}

}  // namespace
}  // namespace regtest
