// The mover's charged value and step gauges, the buff a skill row names, the
// transformation's filter group and overrides, the event window's end, and
// the hit result of one damage-result target (text kind, display, reaction,
// battle pose and hitter).
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "Engine/Vision.h"
#include "GamePlugin/ActionBuffer.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MoverTestSupport.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

using movertest::ManualClock;

// Stands in for a mover whose hooks leave text instead of effects. The overridden reaction does
// not call the base, so a hit changes no motion or HP here, and a test can compare the whole
// journal to catch an extra, missing or reordered call.
class HitMover : public CMoverEx {
public:
    // An id without an entry returns false and leaves out as it was. A found row is copied, so a
    // test that changes its own row afterwards has to store it in the map again.
    bool LookupSkillRow(int skillId, SkillRowView& out) const override {
        auto it = skills.find(skillId);
        if (it == skills.end()) return false;
        out = it->second;
        return true;
    }
    void ShowDamageNumber(std::int64_t amount, std::uint8_t kind, bool mine, std::uint32_t flags) override {
        journal.push_back("number " + std::to_string(amount) + " kind " + std::to_string(kind) + " mine " +
                          std::to_string(mine ? 1 : 0) + " flags " + std::to_string(flags));
    }
    void SetDamageEffect(int kind) override { journal.push_back("flash " + std::to_string(kind)); }
    void ApplyDamageResult(const HitResult& hit) override {
        journal.push_back("reaction " + std::to_string(hit.damage));
    }
    void QueueHitResult(const HitResultEntry& entry) override {
        journal.push_back("queued " + std::to_string(entry.damage));
    }
    std::map<int, SkillRowView> skills;
    std::vector<std::string> journal;
};

class MoverLeftovers : public ::testing::Test {
protected:
    // The clock is installed before the mover is made, and TearDown goes the other way round, so
    // the mover is built and destroyed while a timer is set.
    void SetUp() override {
        m_pClock = new ManualClock();
        Vision::SetTimer(m_pClock);
        mover = std::make_unique<HitMover>();
        mover->SetType(CGameObject::TYPE_MONSTER);
        mover->SetID(77);
    }
    void TearDown() override {
        mover.reset();
        Vision::SetTimer(nullptr);
    }
    // Fields other than the id keep the defaults of SkillRowView, so a test sets just the fields
    // its rule depends on.
    static CMoverEx::SkillRowView Row(int id) {
        CMoverEx::SkillRowView row;
        row.id = id;
        return row;
    }
    ManualClock* m_pClock = nullptr;
    std::unique_ptr<HitMover> mover;
};

// ---- Charge --------------------------------------------------------------------

TEST_F(MoverLeftovers, TheChargedValueRunsFromStartToEndOverTheChargeTime) {
    CMoverEx::SkillRowView row = Row(500);
    row.chargeStart = 100;
    row.chargeEnd = 300;
    row.chargeTimeMs = 2000;
    mover->skills[500] = row;
    EXPECT_FLOAT_EQ(mover->GetChargedValue(), 0.0f);  // no skill in use
    mover->SetCurSkillRow(500);
    struct Case {
        float charged, value, keptTime;
    };
    // With 100 to 300 over 2 s, a charge of 1 s gives 100 + 200 * 1 / 2 = 200. 5 s and -1 s lie
    // outside the charge; they are kept as 2 s and 0 s, which stops the value at 300 and 100.
    for (const Case& c : {Case{0.0f, 100.0f, 0.0f}, Case{1.0f, 200.0f, 1.0f}, Case{2.0f, 300.0f, 2.0f},
                          Case{5.0f, 300.0f, 2.0f}, Case{-1.0f, 100.0f, 0.0f}}) {
        SCOPED_TRACE(c.charged);
        mover->SetChargedTime(c.charged);
        EXPECT_FLOAT_EQ(mover->GetChargedValue(), c.value);
        // The kept time is read after the value, so the test holds whichever of SetChargedTime and
        // GetChargedValue does the clamping.
        EXPECT_FLOAT_EQ(mover->GetChargedTime(), c.keptTime);  // clamped to the limit
    }
}

TEST_F(MoverLeftovers, AChargeWithoutEndValueOrTimeIsWorthNothing) {
    CMoverEx::SkillRowView noEnd = Row(501), noTime = Row(502);
    // Both rows start at 50, so even an empty charge would be worth 50 if the start value counted
    // by itself. An answer of 0 shows that a row lacking the end or the time is refused before any
    // interpolation.
    noEnd.chargeStart = 50, noEnd.chargeTimeMs = 1000;
    noTime.chargeStart = 50, noTime.chargeEnd = 100;
    mover->skills[501] = noEnd;
    mover->skills[502] = noTime;
    mover->SetChargedTime(0.5f);
    for (int skill : {501, 502}) {
        SCOPED_TRACE(skill);
        mover->SetCurSkillRow(skill);
        EXPECT_FLOAT_EQ(mover->GetChargedValue(), 0.0f);
    }
}

TEST_F(MoverLeftovers, FollowUpPressesFillTheStepGaugeOfTheirKey) {
    CMoverEx::SkillRowView row = Row(510);
    row.stepValue = 40;
    row.stepTimeMs[0] = 500;  // 40 / 0.5 s, halved: 40 a press
    mover->skills[510] = row;
    mover->ContinueStepSkill(true);  // no skill in use: nothing
    EXPECT_FLOAT_EQ(mover->GetStepGaugeA(), 0.0f);
    mover->SetCurSkillRow(510);
    mover->ContinueStepSkill(true);
    mover->ContinueStepSkill(true);
    // The argument picks the gauge: true fills A and false fills B. Two presses of 40 leave A at
    // 80 and the single one leaves B at 40, so neither key spills into the other's gauge.
    mover->ContinueStepSkill(false);
    EXPECT_FLOAT_EQ(mover->GetStepGaugeA(), 80.0f);
    EXPECT_FLOAT_EQ(mover->GetStepGaugeB(), 40.0f);
    // A step without a time adds nothing (no division by zero).
    row.stepTimeMs[0] = 0;
    // The changed row is stored without another SetCurSkillRow. The next press must therefore look
    // the row up afresh: with a remembered time of 500 ms it would add 40 again and B would read
    // 80.
    mover->skills[510] = row;
    mover->ContinueStepSkill(false);
    EXPECT_FLOAT_EQ(mover->GetStepGaugeB(), 40.0f);
}

// ---- Buff of a row -------------------------------------------------------------

TEST_F(MoverLeftovers, TheBuffOfARowIsFoundAmongTheMoversBuffs) {
    TB_SKILL row{};
    row.key = 520;
    row.buffId = 3001;  // the skill's buff
    EXPECT_FALSE(mover->HasBuffOfRow(nullptr));
    EXPECT_FALSE(mover->HasBuffOfRow(&row));  // no buffs
    // The slots are written directly, without granting a buff, so no effect row is needed. The
    // match in slot 7 lies behind the unrelated buff in slot 4, which shows that the search goes
    // on past a taken slot that does not match.
    mover->GetBuffSlot(4).buffId = 3002;
    EXPECT_FALSE(mover->HasBuffOfRow(&row));
    mover->GetBuffSlot(7).buffId = 3001;
    EXPECT_TRUE(mover->HasBuffOfRow(&row));
    TB_SKILL none{};
    none.key = 521;  // names no buff
    // The row's buffId is 0 from its value initialisation, and slot 8 now holds 0 as well. A bare
    // comparison of ids would report a match, so a row that names no buff has to be refused before
    // the slots are searched.
    mover->GetBuffSlot(8).buffId = 0;
    EXPECT_FALSE(mover->HasBuffOfRow(&none));
}

// ---- Transformation ------------------------------------------------------------

TEST_F(MoverLeftovers, TheFilterGroupFollowsTheLinkedTransformation) {
    CMoverEx::SkillRowView current = Row(530), source = Row(531);
    // The position of the form's id among a row's links decides the group: position 0 gives 100
    // and position 1 gives 200, plus the form's filterIndex. Id 11 gives 100 + 4 = 104 and id 12
    // gives 204. Id 13 is found through the second row, the one passed to SetTransform, and id 14
    // stands in neither row and gives 0.
    current.linkedTransform[0] = 11, current.linkedTransform[1] = 12;
    source.linkedTransform[1] = 13;
    mover->skills[530] = current;
    mover->skills[531] = source;
    CMoverEx::TransformRecord form;
    form.filterIndex = 4;
    EXPECT_EQ(mover->GetTransformFilterGroup(), 0);  // no skill, no transformation
    mover->SetCurSkillRow(530);
    EXPECT_EQ(mover->GetTransformFilterGroup(), 0);  // no transformation
    struct Case {
        int id, group;
    };
    for (const Case& c : {Case{11, 104}, Case{12, 204}, Case{13, 204}, Case{14, 0}}) {
        SCOPED_TRACE(c.id);
        form.id = c.id;
        // The record is handed over again after each change of id, so the result does not depend
        // on whether the mover copies it or keeps the pointer.
        mover->SetTransform(&form, 531);
        EXPECT_EQ(mover->GetTransformFilterGroup(), c.group);
    }
    mover->SetTransform(nullptr, 0);
    EXPECT_EQ(mover->GetTransform(), nullptr);
    EXPECT_EQ(mover->GetTransformFilterGroup(), 0);
}

TEST_F(MoverLeftovers, ATransformationOverridesTheTypesOrTheCameraFlagsOfItsKind) {
    TB_SKILL row{};
    row.key = 540;
    row.executionType = 2;   // skill type
    row.facingTolerance = 3;   // cross-hair type
    row.turnMode = 1;   // camera flags
    CMoverEx::TransformRecord form;
    form.overrideValue = 8;
    // Kind 2 puts 8 in place of the skill type 2 and the cross-hair type 3 but leaves the camera
    // flags at 1. Kind 3 does the reverse: 2 and 3 come back from the row and the flags become 8.
    // The row itself is not changed by either.
    form.overrideKind = 2;
    mover->SetTransform(&form, 540);
    EXPECT_EQ(mover->GetSkillType(&row), 8);
    EXPECT_EQ(mover->GetSkillCrossHairType(&row), 8);
    EXPECT_EQ(mover->GetSkillCameraFlags(&row), 1);
    form.overrideKind = 3;
    mover->SetTransform(&form, 540);
    EXPECT_EQ(mover->GetSkillType(&row), 2);
    EXPECT_EQ(mover->GetSkillCrossHairType(&row), 3);
    EXPECT_EQ(mover->GetSkillCameraFlags(&row), 8);
    // A null row answers type 0 even while a transformation is set.
    EXPECT_EQ(mover->GetSkillType(nullptr), 0);
}

// ---- Event window --------------------------------------------------------------

TEST_F(MoverLeftovers, TheEventWindowClosesOnceTheAnimationTimePassesItsEnd) {
    // The window's end is measured on the animation's sequence time, not on the clock: 0.4 is
    // still inside a window of 0.5, and 0.6 is past it. Closing also sets the stored end back to
    // 0.
    mover->LockMovementByEvent(0.5f);
    mover->GetAnimEntity().SetSequenceTime(0.4f);
    mover->ExpireEventWindow();
    EXPECT_TRUE(mover->IsEventMoveLocked());
    mover->GetAnimEntity().SetSequenceTime(0.6f);
    mover->ExpireEventWindow();
    EXPECT_FALSE(mover->IsEventMoveLocked());
    EXPECT_FLOAT_EQ(mover->GetEventMoveLockEnd(), 0.0f);
    // The turn update closes it too.
    mover->LockMovementByEvent(0.5f);
    // The sequence time still stands at 0.6 from above, so the new window ending at 0.5 is already
    // over when the turn update looks at it.
    mover->UpdateTurn(0.01f);
    EXPECT_FALSE(mover->IsEventMoveLocked());
}

// ---- Hit results ---------------------------------------------------------------

struct TextKindCase {
    // Also used as the suffix of the generated test name, so it must be unique and made of
    // letters, digits and underscores.
    const char* name;
    int defense;
    bool flying;
    int hitKind, flags;
    double armourDamage;
    float armourGauge;
    int kind;
};

class DamageTextKind : public MoverLeftovers, public ::testing::WithParamInterface<TextKindCase> {};

TEST_P(DamageTextKind, FollowsTheFlagsAndTheDefenceMode) {
    const TextKindCase& c = GetParam();
    // Defence, flight and gauge are state of the mover and have to be set before the call; hit
    // kind, flags and armour damage travel as arguments.
    mover->SetDefenseType(static_cast<std::uint8_t>(c.defense));
    mover->SetFlying(c.flying);
    mover->SetCurSuperArmorGage(c.armourGauge);
    EXPECT_EQ(mover->GetDamageTextKind(c.hitKind, c.flags, c.armourDamage), c.kind);
}

// The rows fix the order of the rules. Flag 0x01 gives 4 ahead of 0x04 and ahead of flying.
// Defence 3 gives 11 unless flag 0x10 is set. Under defence 2, hit kind 3 gives 7 even with armour
// damage 5, while for hit kind 1 with a gauge of 10, armour damage 0 gives 7 and 5 gives 9.
// Defence 1 gives 6 for hit kind 2 and 8 for hit kind 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageTextKind,
    ::testing::Values(TextKindCase{"plain", 0, false, 1, 0, 0.0, 0.0f, 0},
                      TextKindCase{"critical", 0, false, 1, 0x01, 0.0, 0.0f, 4},
                      TextKindCase{"second_text", 0, false, 1, 0x04, 0.0, 0.0f, 1},
                      TextKindCase{"critical_before_second", 0, false, 1, 0x05, 0.0, 0.0f, 4},
                      TextKindCase{"immune", 3, false, 1, 0, 0.0, 0.0f, 11},
                      TextKindCase{"immune_pierced", 3, false, 1, 0x10, 0.0, 0.0f, 0},
                      TextKindCase{"armour_kind_3", 2, false, 3, 0, 5.0, 0.0f, 7},
                      TextKindCase{"armour_holds", 2, false, 1, 0, 0.0, 10.0f, 7},
                      TextKindCase{"armour_broken", 2, false, 1, 0, 5.0, 10.0f, 9},
                      TextKindCase{"guard_kind_2", 1, false, 2, 0, 0.0, 0.0f, 6},
                      TextKindCase{"guard_broken", 1, false, 1, 0, 0.0, 0.0f, 8},
                      TextKindCase{"push_only", 5, false, 1, 0, 0.0, 0.0f, 10},
                      TextKindCase{"flying", 0, true, 1, 0, 0.0, 0.0f, 12},
                      TextKindCase{"flying_critical", 0, true, 1, 0x01, 0.0, 0.0f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverLeftovers, AHitResultShowsItsTextReactsAndRecordsTheHitter) {
    CMoverEx::HitResultEntry entry;
    entry.attackerId = 501;
    entry.damage = 42;
    entry.resultFlags = 0x01;
    // Starting outside the battle stance makes the later IsBattleStance check show the work of the
    // hit and not the initial state.
    mover->SetStanceState(0);
    mover->OnHitResult(entry, true);
    // No local player in this world: the number is not shown to anyone.
    EXPECT_EQ(mover->journal, std::vector<std::string>{"reaction 42"});
    EXPECT_EQ(mover->GetLastDamageTextKind(), 4);
    EXPECT_TRUE(mover->IsBattleStance());
    EXPECT_EQ(mover->GetHitID(), 501u);

    // Without the reaction only the pose and the hitter change.
    mover->journal.clear();
    // A new attacker id is needed, since 501 is already recorded and could not show a second
    // write.
    entry.attackerId = 502;
    mover->OnHitResult(entry, false);
    EXPECT_TRUE(mover->journal.empty());
    EXPECT_EQ(mover->GetHitID(), 502u);
}

TEST_F(MoverLeftovers, AHiddenMoverOnlyRecordsTheHitterUnlessItsStealthShowsHits) {
    CMoverEx::HitResultEntry entry;
    entry.attackerId = 601;
    entry.damage = 9;
    mover->SetStatus(CMoverEx::ST_STEALTH);
    mover->OnHitResult(entry, true);
    EXPECT_TRUE(mover->journal.empty());
    EXPECT_EQ(mover->GetHitID(), 601u);
    // Flag value 2 lets the reaction through although the stealth status is still set.
    mover->SetStealthFlags(2);
    mover->OnHitResult(entry, true);
    EXPECT_EQ(mover->journal, std::vector<std::string>{"reaction 9"});
}

TEST_F(MoverLeftovers, ADownedMoverThatIsNotFallingQueuesTheHit) {
    CMoverEx::HitResultEntry entry;
    entry.attackerId = 701;
    entry.damage = 3;
    mover->SetStatus(CMoverEx::ST_NO_HP);
    mover->SetStanceState(0);
    mover->OnHitResult(entry, true);
    // The order counts: the reaction runs first and the entry is queued after it.
    EXPECT_EQ(mover->journal, (std::vector<std::string>{"reaction 3", "queued 3"}));
    // The queued hit waits: neither pose nor hitter yet.
    EXPECT_FALSE(mover->IsBattleStance());
    EXPECT_EQ(mover->GetHitID(), 0u);
}

TEST_F(MoverLeftovers, AQueuedDamageEventGoesThroughTheHitResult) {
    CMoverEx::HitResult hit;
    hit.attackerId = 801;
    hit.damage = 55;
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = 0;
    CMoverEx::WriteHitResultRecord(hit, entry);
    // Writing leaves the cursor behind the record, and reading starts at the cursor, so it has to
    // be rewound before the event is processed.
    entry.wCursor = 0;
    mover->SetStanceState(0);
    EXPECT_TRUE(mover->ActionBufferProcess(entry));
    EXPECT_EQ(mover->journal, std::vector<std::string>{"reaction 55"});
    EXPECT_EQ(mover->GetHitID(), 801u);
    EXPECT_TRUE(mover->IsBattleStance());
}

}  // namespace
