// The test client's buff roll (seeded), area buffs and the effect-to-stat
// table.
#include "JudgmentFixture.h"
#include "Table/Rows/TB_BUFF.h"
#include "System/General.h"
#include "Win32/CrtRandom.h"

namespace judgetest {
namespace {

// A monster with a resistance stat.
class ResistingMonster : public CMonster {
public:
    // Only stat 5 answers, the same number that Buff() writes into effectKind. Every other stat
    // reads 0, so changing one number without the other takes the resistance out of these tests.
    float GetStatValue(int stat) const override { return stat == 5 ? resistance : 0.0f; }
    float resistance = 0.0f;
};

// Builds one row from the columns these tests vary; level defaults to 1, and the columns not set
// here stay zero.
TB_BUFF Buff(std::uint16_t id, std::uint8_t kind, std::uint16_t group, std::int32_t rate, std::uint32_t ms,
             std::uint8_t level = 1) {
    TB_BUFF r{};
    r.key = id;
    r.kind = kind;
    r.effectKind = 5;  // resistance kind 5
    r.groupId = group;
    r.successRate = rate;
    r.level = level;
    r.durationMs = ms;
    return r;
}

class BuffTest : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        // Rows 5 to 7 share group 10 with row 2, which the stacking test relies on. Row 4 sits
        // alone in group 20.
        LoadRows<TB_BUFF>("tb_Buff", {Buff(1, 0, 10, 5000, 1500), Buff(2, 0, 10, 0, 1500), Buff(3, 2, 10, 5000, 1500),
                                      Buff(4, 0, 20, 0, 0), Buff(5, 0, 10, 0, 1500, 0), Buff(6, 21, 10, 0, 1500, 1),
                                      Buff(7, 21, 10, 0, 1500, 2)});
        target = new ResistingMonster;
        target->SetID(50);
    }
    // Counts everything still in the target's buffer, so a test must clear it or allow for earlier
    // entries.
    int Queued() const { return target->GetActionBuffer().GetCount(); }
    VSmartPtr<ResistingMonster> target;
};

TEST_F(BuffTest, RollAgainstResistanceLandsBelowTheRateLeft) {
    // Row 1 has rate 5000, and 5000 - 1000.5 leaves 3999.5. The test expects the whole part, 3999,
    // as the bound: a roll of 3998 lands, 3999 does not.
    target->resistance = 1000.5f;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The first draw after seeding predicts the roll. Seeding again with the same value
        // rewinds the generator, so the call under test must use its first draw for the roll.
        QmSrand(seed);
        const bool lands = QmRand() % 10000 < 3999;
        QmSrand(seed);
        const int before = Queued();
        TryApplyBuffAction(target.GetPtr(), 1, kMe);
        EXPECT_EQ(Queued() - before, lands ? 1 : 0) << "seed " << seed;
        target->GetActionBuffer().Clear();
    }
}

TEST_F(BuffTest, RateZeroAlwaysLandsAndKindTwoIgnoresResistance) {
    // Far above any rate: taken off row 3's 5000 it would leave nothing to land, so a landing
    // there shows the resistance was left out.
    target->resistance = 100000.0f;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        QmSrand(seed);
        TryApplyBuffAction(target.GetPtr(), 2, kMe);
        EXPECT_EQ(Queued(), 1);
        target->GetActionBuffer().Clear();
        QmSrand(seed);
        const bool lands = QmRand() % 10000 < 5000;
        QmSrand(seed);
        TryApplyBuffAction(target.GetPtr(), 3, kMe);
        EXPECT_EQ(Queued(), lands ? 1 : 0) << "kind 2 rolls against the rate alone";
        target->GetActionBuffer().Clear();
    }
}

TEST_F(BuffTest, QueuedEntryCarriesBuffAndCaster) {
    // The four bytes of the caster id all differ, so a swapped byte order would show when it is
    // read back.
    TryApplyBuffAction(target.GetPtr(), 2, 0x01020304u);
    ASSERT_EQ(Queued(), 1);
    tagACTION_BUFFER entry = *target->GetActionBuffer().Front();
    EXPECT_EQ(entry.byKind, CMoverEx::ACT_BUFF);
    // The row's 1500 ms become a delay in seconds.
    EXPECT_FLOAT_EQ(entry.fDelay, 1.5f);
    // Two bytes of buff id plus four of caster id.
    EXPECT_EQ(static_cast<int>(entry.wCursor), 6);
    // Writing left the cursor at the end; reading has to start from the front.
    entry.wCursor = 0;
    EXPECT_EQ(entry.ReadByte() | entry.ReadByte() << 8, 2);
    EXPECT_EQ(entry.ReadDWord(), 0x01020304u);
}

TEST_F(BuffTest, DurationZeroAppliesAtOnceAndNoStackQueuesNothing) {
    TryApplyBuffAction(target.GetPtr(), 4, kMe);
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(target->GetBuffSlot(0).buffId, 4);
    // A held buff of group 10 at level 1: the level-0 buff of the group may
    // not stack on it.
    target->GetBuffSlot(1).buffId = 2;
    // The buffer is not cleared from here on, so the expected counts run on: 0, 1, 1, 2.
    TryApplyBuffAction(target.GetPtr(), 5, kMe);
    EXPECT_EQ(Queued(), 0);
    TryApplyBuffAction(target.GetPtr(), 2, kMe);
    EXPECT_EQ(Queued(), 1) << "the same level stacks";
    // Kind 21 replaces only a lower level.
    TryApplyBuffAction(target.GetPtr(), 6, kMe);
    EXPECT_EQ(Queued(), 1) << "kind 21 at the held level";
    TryApplyBuffAction(target.GetPtr(), 7, kMe);
    EXPECT_EQ(Queued(), 2) << "kind 21 one level higher";
}

TEST_F(BuffTest, ServerModeAndMissingRowsDoNothing) {
    TryApplyBuffAction(target.GetPtr(), 99, kMe);
    // Row 2 has rate 0 and would land in test client mode, so the mode alone keeps the queue
    // empty.
    CGeneral::GetInstance().m_iTestClient = 0;
    TryApplyBuffAction(target.GetPtr(), 2, kMe);
    EXPECT_EQ(Queued(), 0);
}

TEST_F(BuffTest, AuraReachesBelowItsRadiusOnly) {
    auto* near = AddMonster(20, {0, 299, 0});
    auto* edge = AddMonster(21, {0, 300, 0});
    // Buff 2 needs no seed because its rate is 0. Distances 299 and 300 sit on either side of the
    // strict limit.
    ApplyAreaBuff(me, SAuraRecord{3, 300, 2});
    EXPECT_EQ(near->GetActionBuffer().GetCount(), 1);
    EXPECT_EQ(edge->GetActionBuffer().GetCount(), 0);
    ApplyAreaBuff(me, SAuraRecord{1, 300, 2});
    EXPECT_EQ(me->GetActionBuffer().GetCount(), 1) << "filter 1: the caster itself";
}

TEST(BuffEffectToStat, Table) {
    struct Case {
        int kind, stat, percent;
    };
    // Kinds 13 and 14 share stat 1 and differ only in the percent flag. Kinds 60 and 500 have no
    // stat and give -1 with flag 0.
    const Case cases[] = {{1, 4, 0},   {2, 4, 1},   {12, 9, 1},  {13, 1, 0},  {14, 1, 1},  {15, 10, 0},
                          {30, 17, 1}, {31, 18, 1}, {32, 19, 1}, {34, 21, 1}, {35, 23, 0}, {37, 24, 0},
                          {40, 25, 1}, {41, 26, 0}, {49, 34, 0}, {50, 35, 1}, {53, 36, 0}, {54, 37, 0},
                          {59, 42, 0}, {60, -1, 0}, {500, -1, 0}};
    for (const Case& c : cases) {
        // No case expects 7, so an output the function leaves unwritten fails the check, even for
        // kinds without a stat.
        int stat = 7, percent = 7;
        MapBuffEffectToStat(c.kind, stat, percent);
        EXPECT_EQ(stat, c.stat) << c.kind;
        EXPECT_EQ(percent, c.percent) << c.kind;
    }
}

}  // namespace
}  // namespace judgetest
