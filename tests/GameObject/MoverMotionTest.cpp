// Starting motions, the follow-up machine and the per-frame motion state of
// a sentinel-class mover.
#include <algorithm>
#include <string_view>
#include <gtest/gtest.h>

#include "GameObject/MoverTestSupport.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Win32/CrtRandom.h"

namespace movertest {
namespace {

// The three-number lookup takes motion, variant and stance: motion 7 with variant 1 gives key 71
// in stance 1 and -1 in stance 0. The values read here support later tests, such as the start
// event of key 250 and key 300, which is catalogued but has no sequence to play.
TEST(AnimationCatalogue, ReadsTheSampleClassAndLooksUpBothWays) {
    const VAnimationSet& set = *SentinelSet();
    EXPECT_EQ(set.GetAnimIndex("B_Big_Turn_R"), 71);
    EXPECT_EQ(set.GetAnimIndex(7, 1, 1), 71);
    EXPECT_EQ(set.GetAnimIndex(7, 1, 0), -1);
    EXPECT_EQ(set.GetAnimName(182), "B_KD_Str_Down");
    EXPECT_EQ(set.AnimKeyToMotion(182), 18);
    EXPECT_FALSE(set.HasSequence(300));
    // ASSERT rather than EXPECT, because the next line dereferences the pointer and a null would
    // end the whole test program.
    ASSERT_NE(set.FindStartEvent(250), nullptr);
    EXPECT_FLOAT_EQ(set.FindStartEvent(250)->time, 0.25f);
    EXPECT_EQ(set.GetInfo(400)->linkId, 7);
    EXPECT_TRUE(set.GetInfo(403)->upperBody);
    EXPECT_EQ(set.GetJumpLine().size(), 4u);
}

struct BadLine {
    const char* text;
    // Number of lines Parse must report as skipped, not a yes or no; one text can hold several bad
    // lines.
    int skipped;
};

class AnimationCatalogueLines : public ::testing::TestWithParam<BadLine> {};

// Parse returns the count of skipped lines. The good row defines name A with key 1, so the lookup
// gives 1 when nothing was skipped and -1 otherwise; a line rejected for its last token must not
// leave its name behind.
TEST_P(AnimationCatalogueLines, BadLinesAreSkippedWholly) {
    VAnimationSet set;
    EXPECT_EQ(set.Parse(GetParam().text), GetParam().skipped);
    EXPECT_EQ(set.GetAnimIndex("A"), GetParam().skipped == 0 ? 1 : -1);
}

// Comment lines and blank lines do not count as skipped, so the first row gives 0. In the jump row
// the first point is taken, the second is refused because its time 0.5 lies before 1, and the
// short anim line makes two. The config row fails four ways: no value, a negative value, a surplus
// value and a word.
INSTANTIATE_TEST_SUITE_P(Lines, AnimationCatalogueLines,
                         ::testing::Values(BadLine{"anim 1 1 0 0 A 1.0\n# note\n\n", 0},
                                           BadLine{"anim 1 1 0 0 A\n", 1},           // no length
                                           BadLine{"anim 70000 1 0 0 A 1\n", 1},     // key out of range
                                           BadLine{"anim 1 1 0 2 A 1\n", 1},         // stance 2
                                           BadLine{"anim 1 1 0 0 A 1 loud\n", 1},    // unknown flag
                                           BadLine{"anim 1 1 0 0 A nan\n", 1},       // length not finite
                                           BadLine{"anim 1 1 0 0 A 1 event=2\n", 1}, // event without time
                                           BadLine{"jump 1 0\njump 0.5 2\nanim x\n", 2},
                                           BadLine{"config\nconfig -1\nconfig 1 2\nconfig x\n", 4}));

// The first config line wins: after 6 and then 9 the flags stay 6, and the refused line adds 1 to
// the count. HasConfig separates a class without any config line from one that has given a value.
TEST(AnimationCatalogue, OneConfigLineGivesTheModelItsConfiguration) {
    VAnimationSet none;
    EXPECT_EQ(none.Parse("anim 1 1 0 0 A 1\n"), 0);
    EXPECT_FALSE(none.HasConfig());
    VAnimationSet set;
    EXPECT_EQ(set.Parse("config 6\nanim 1 1 0 0 A 1\nconfig 9\n"), 1);  // a second one is skipped
    EXPECT_TRUE(set.HasConfig());
    EXPECT_EQ(set.GetConfigFlags(), 6u);
}

// A name holding a zero byte would be cut short when stored: the line is skipped.
TEST(AnimationCatalogue, ANameWithAZeroByteIsSkipped) {
    VAnimationSet set;
    constexpr char kLine[] = "anim 1 1 0 0 \0B 1\nanim 2 1 0 0 A\0B 1\n";
    // The length has to be passed explicitly, since a view built from the bare pointer would end
    // at the first zero byte. sizeof also counts the terminator, hence the minus one. One name
    // begins with the zero byte and the other holds it in the middle; both lines are refused.
    EXPECT_EQ(set.Parse(std::string_view(kLine, sizeof kLine - 1)), 2);
    EXPECT_EQ(set.GetInfo(1), nullptr);
    EXPECT_EQ(set.GetInfo(2), nullptr);
}

TEST_F(MoverTest, StartingAMotionPlaysItsSequence) {
    EXPECT_EQ(m_pMover->SetMotion(CMoverEx::MOTION_WALK, true), 0);
    EXPECT_EQ(m_pMover->GetCurMotion(), 3);
    // Motion number and animation key are separate numbers: walk is motion 3 and plays key 20
    // here. The entity must report the same key as the mover, or the two have drifted apart.
    EXPECT_EQ(m_pMover->GetCurAnimKey(), 20);
    EXPECT_EQ(m_pMover->GetAnimEntity().GetSequenceKey(), 20);
}

struct KeyFallback {
    // Key that motion 24 is made to map to through keyOverride, before any fallback is tried.
    int mappedKey;
    int played;  // -1: refused
};

class MotionKeyFallback : public MoverTest, public ::testing::WithParamInterface<KeyFallback> {};

TEST_P(MotionKeyFallback, KeyMinus100IsTriedBeforeKeyPlus100) {
    m_pMover->keyOverride[24] = GetParam().mappedKey;
    m_pMover->SetStanceState(1);
    // A missing animation is not reported through the return value, which is 0 in both branches,
    // so the current motion and key have to be looked at instead.
    EXPECT_EQ(m_pMover->SetMotion(24, true), 0);
    if (GetParam().played < 0) {
        EXPECT_EQ(m_pMover->GetCurMotion(), 1);
        // A refused start leaves the earlier motion alone. Key 1 is still the stand from before
        // the stance change; a stand started in stance 1 would play key 2.
        EXPECT_EQ(m_pMover->GetCurAnimKey(), 1);
    } else {
        EXPECT_EQ(m_pMover->GetCurAnimKey(), GetParam().played);
    }
}

// Key 250 plays as it is. 150 finds nothing at 50 and goes up to 250, 160 is served by 60, and 175
// finds neither 75 nor 275. Key 300 is refused although the catalogue holds a key 400.
INSTANTIATE_TEST_SUITE_P(Keys, MotionKeyFallback,
                         ::testing::Values(KeyFallback{250, 250}, KeyFallback{150, 250}, KeyFallback{160, 60},
                                           KeyFallback{175, -1},
                                           KeyFallback{300, -1}));  // a name without a sequence

struct Refusal {
    const char* name;
    int motion;
    bool motionLock;
    int freeze;
    bool paused;
    bool playerLock;
    // Return value of SetMotion, which does not tell whether the motion started: the plug-in lock
    // and the pause both return 0 without starting it. That is why the outcome has its own field.
    int result;
    bool starts;
};

class MotionRefusals : public MoverTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(MotionRefusals, LocksFreezeAndPause) {
    const Refusal& c = GetParam();
    m_pMover->SetStanceState(1);
    m_pMover->SetMotionLock(c.motionLock);
    m_pMover->SetMotionFreeze(c.freeze);
    if (c.paused) m_pMover->SetStatus(CMoverEx::ST_PAUSED);
    m_pMover->myPlayer = true;
    m_pMover->playerMotionLock = c.playerLock;
    // SetStatus adds to the flags already set: the paused row still refuses its motion after this
    // second call. The dead flag and the hit reaction are present in every row, and the row named
    // free shows that they alone do not stop a run.
    m_pMover->SetStatus(CMoverEx::ST_DEAD);
    m_pMover->SetHitReactionState(1);
    EXPECT_EQ(m_pMover->SetMotion(c.motion, true), c.result) << c.name;
    // The mover stands in motion 1 beforehand and no row asks for motion 1, so equality here means
    // that the requested motion really started.
    EXPECT_EQ(m_pMover->GetCurMotion() == c.motion, c.starts) << c.name;
}

// The locks differ in what they let through. Death motion 12 passes the player lock, while a pause
// refuses it. Run, motion 5, is refused by the player lock with result 1 and by a freeze of 3 with
// result 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, MotionRefusals,
    ::testing::Values(Refusal{"free", 5, false, 0, false, false, 0, true},
                      Refusal{"plug-in motion lock", 5, true, 0, false, false, 0, false},
                      Refusal{"frozen", 5, false, 3, false, false, 3, false},
                      Refusal{"paused", 12, false, 0, true, false, 0, false},
                      Refusal{"player lock refuses run", 5, false, 0, false, true, 1, false},
                      Refusal{"player lock lets death 12", 12, false, 0, false, true, 0, true},
                      Refusal{"player lock lets death 13", 13, false, 0, false, true, 0, true},
                      Refusal{"player lock lets death 14", 14, false, 0, false, true, 0, true}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "plug-in motion lock"
        // becomes "plug_in_motion_lock". The cast to unsigned char matters because isalnum is
        // undefined for negative character values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(MoverTest, DashMotionsDoNotCallTheDashHook) {
    m_pMover->SetDashing(true);
    for (int motion : {32, 33, 34}) m_pMover->SetMotion(motion, true);
    // Checked before the stand is started, so that an entry made by one of the three dash motions
    // cannot be mistaken for the one the stand is expected to make.
    EXPECT_TRUE(m_pMover->journal.empty());
    m_pMover->SetMotion(CMoverEx::MOTION_STAND, true);
    EXPECT_EQ(m_pMover->journal, std::vector<std::string>{"dash hook -1"});
}

struct Landing {
    // Offset from the landed height of 100, not a height of its own: 10.5 puts the mover at 110.5.
    float height;
    bool collisionBack;
};

class HeightJumpCollision : public MoverTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(HeightJumpCollision, IdleWithinTenOfTheLandedHeightTurnsCollisionBackOn) {
    // Collision is switched off first, so finding it on at the end can only come from starting the
    // stand.
    m_pMover->SetCollisionEnable(false);
    m_pMover->SetHeightJumpLanding(100.0f);
    m_pMover->SetPosition(0.0f, 0.0f, 100.0f + GetParam().height);
    m_pMover->SetMotion(CMoverEx::MOTION_STAND, true);
    EXPECT_EQ(m_pMover->IsCollisionEnable(), GetParam().collisionBack);
}

// The limit of ten counts in both directions and includes the limit itself: heights 110 and 90
// turn collision on, 110.5 leaves it off.
INSTANTIATE_TEST_SUITE_P(Heights, HeightJumpCollision,
                         ::testing::Values(Landing{0.0f, true}, Landing{10.0f, true}, Landing{-10.0f, true},
                                           Landing{10.5f, false}));

TEST_F(MoverTest, AStartEventReBasesTheSequenceAndDropsDueActions) {
    tagACTION_BUFFER early;
    early.Reset();
    early.byKind = 30;
    early.fDelay = 0.1f;
    // A copy of the first action with only the delay changed. The delays 0.1 and 0.5 lie on either
    // side of the start event at 0.25.
    tagACTION_BUFFER late = early;
    late.fDelay = 0.5f;
    m_pMover->SetStanceState(1);
    m_pMover->SetMotion(CMoverEx::MOTION_SA_BREAK_START, true);
    m_pMover->AddActionBuffer(early);
    m_pMover->AddActionBuffer(late);
    m_pMover->SetRebaseOnMotionStart(true);
    // The start event belongs to key 250, so motion 24 has to be mapped to that key before the
    // motion is started again.
    m_pMover->keyOverride[24] = 250;
    m_pMover->SetMotion(CMoverEx::MOTION_SA_BREAK_START, true);
    // Kind 30 is removed on a motion change; queue new ones after it.
    m_pMover->AddActionBuffer(early);
    m_pMover->AddActionBuffer(late);
    // The rebase flag is set again directly before the start whose sequence time is checked.
    m_pMover->SetRebaseOnMotionStart(true);
    m_pMover->SetMotion(CMoverEx::MOTION_SA_BREAK_START, false);
    // The sequence begins at the time of the start event of key 250 instead of at zero.
    EXPECT_FLOAT_EQ(m_pMover->GetAnimEntity().GetSequenceTime(), 0.25f);
}

// The knock-down machine: what follows each step.
struct KnockCase {
    const char* name;
    int step;
    bool flying;
    bool noHp;
    int knockKind;
    int immunity;
    // Motion that GetNextMotion must return; -1 means that nothing follows yet.
    int next;
    int newStep;
    // The one journal entry expected, or an empty string when the journal must stay empty.
    const char* journal;
};

class KnockSteps : public MoverTest, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(KnockSteps, NextMotionAndStep) {
    const KnockCase& c = GetParam();
    m_pMover->SetStanceState(1);
    m_pMover->SetKnockDown(true);
    // The step is set before the motion starts, while flying, lost health, knock kind and immunity
    // follow after it. The start therefore runs under the same conditions in every row, and those
    // settings bear on GetNextMotion alone.
    m_pMover->SetKnockStep(c.step);
    m_pMover->SetMotion(CMoverEx::MOTION_KNOCK_DOWN, true);
    // If the knock-down had not started, GetNextMotion would be judging another motion and the
    // checks below would mean nothing.
    ASSERT_EQ(m_pMover->GetCurMotion(), 18);
    m_pMover->SetFlying(c.flying);
    if (c.noHp) m_pMover->SetStatus(CMoverEx::ST_NO_HP);
    m_pMover->SetKnockKind(c.knockKind);
    m_pMover->SetReactionImmunity(c.immunity);
    EXPECT_EQ(m_pMover->GetNextMotion(), c.next) << c.name;
    EXPECT_EQ(m_pMover->GetKnockStep(), c.newStep) << c.name;
    // An empty text has to become an empty list; put into the list as it is, it would count as one
    // blank entry and never match an empty journal.
    const std::vector<std::string> expected = *c.journal ? std::vector<std::string>{c.journal}
                                                         : std::vector<std::string>{};
    EXPECT_EQ(m_pMover->journal, expected) << c.name;
}

// Steps as the rows use them: 0 start, 1 end, 2 down, 3 hit while down, 4 hit in the air, 5 raise,
// 6 air loop. A start on the ground runs 0, 1, 2. Rows that leave the knock-down, by standing up
// or dying, keep the old step number, so the step alone does not tell that the knock-down is over.
INSTANTIATE_TEST_SUITE_P(
    Steps, KnockSteps,
    ::testing::Values(KnockCase{"start_ground", 0, false, false, 0, 0, 18, 1, ""},
                      KnockCase{"start_air", 0, true, false, 0, 0, 18, 6, ""},
                      KnockCase{"start_air_kind2_keeps", 0, true, false, 2, 0, -1, 0, ""},
                      KnockCase{"start_no_hp_dies_lying", 0, false, true, 0, 0, 13, 0, "die 13"},
                      KnockCase{"start_no_hp_immune_dies_standing", 0, false, true, 0, 1, 12, 0, "die 12"},
                      KnockCase{"end_to_down", 1, false, false, 0, 0, 18, 2, ""},
                      KnockCase{"end_kind2_stands", 1, false, false, 2, 0, 1, 1, ""},
                      KnockCase{"air_loop_to_end", 6, true, false, 0, 0, 18, 1, ""},
                      KnockCase{"down_hit_to_down", 3, false, false, 0, 0, 18, 2, ""},
                      KnockCase{"down_hit_immune_stands", 3, false, false, 0, 1, 1, 3, ""},
                      KnockCase{"air_hit_flying", 4, true, false, 0, 0, 18, 6, ""},
                      KnockCase{"air_hit_ground", 4, false, false, 0, 0, 18, 1, ""},
                      KnockCase{"raise_no_hp", 5, false, true, 0, 0, 13, 5, "die 13"},
                      KnockCase{"raise_stands", 5, false, false, 0, 0, 1, 5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTest, KnockBackPlaysItsEndThenStands) {
    m_pMover->SetStanceState(1);
    m_pMover->SetMotion(CMoverEx::MOTION_KNOCK_BACK, true);
    EXPECT_EQ(m_pMover->GetCurAnimKey(), 170);
    // GetNextMotion names the motion that follows but does not start it, so the test starts 17
    // itself before asking for the one after.
    EXPECT_EQ(m_pMover->GetNextMotion(), 17);
    m_pMover->SetMotion(17, true);
    EXPECT_EQ(m_pMover->GetCurAnimKey(), 171);
    EXPECT_EQ(m_pMover->GetNextMotion(), 1);
    EXPECT_EQ(m_pMover->GetKnockStep(), 7);
}

TEST_F(MoverTest, LyingDownRisesWhenTheDownTimerRunsOut) {
    m_pMover->SetStanceState(1);
    m_pMover->SetKnockDown(true);
    m_pMover->SetKnockStep(2);
    m_pMover->SetMotion(CMoverEx::MOTION_KNOCK_DOWN, true);
    m_pMover->myPlayer = true;
    // Two frames of 0.3 s bracket this half second: after the first 0.2 s remain and the mover
    // still lies in step 2, after the second the timer has run out and step 5 plays key 185.
    m_pMover->SetDownTimer(0.5f);
    Frame(0.3f);
    EXPECT_EQ(m_pMover->GetKnockStep(), 2);
    Frame(0.3f);
    EXPECT_EQ(m_pMover->GetKnockStep(), 5);
    EXPECT_EQ(m_pMover->GetCurAnimKey(), 185);
    EXPECT_EQ(m_pMover->journal, std::vector<std::string>{"knock step 5"});
}

TEST_F(MoverTest, AnAirLoopOfFiveSecondsEndsOnTheGroundFarBelow) {
    m_pMover->SetStanceState(1);
    m_pMover->SetKnockDown(true);
    m_pMover->SetKnockStep(6);
    m_pMover->SetMotion(CMoverEx::MOTION_KNOCK_DOWN, true);
    m_pMover->SetPosition(0.0f, 0.0f, 5000.0f);
    // With the vertical motion frozen, the mover does not come down by falling, so it is the
    // elapsed time that ends the loop.
    m_pMover->SetVerticalFrozen(true);
    m_pMover->SendMoverMsg(1, 0.0f);
    for (int i = 0; i < 49; ++i) Frame(0.1f);
    EXPECT_EQ(m_pMover->GetKnockStep(), 6);
    Frame(0.1f);
    // Fifty frames of 0.1 s add up to five seconds only within float rounding. This small extra
    // frame carries the clock surely past the limit.
    Frame(0.01f);
    EXPECT_EQ(m_pMover->GetKnockStep(), 1);
    EXPECT_FLOAT_EQ(m_pMover->GetPosition().z, 0.0f);
}

// How a skill phase moves on when its motion ends.
struct SkillCase {
    const char* name;
    int phase;
    int phaseKind;
    int type;
    int actionKind;
    bool charging;
    // Whether a combo is waiting; in the rows it keeps a hold in phase 1 instead of finishing it.
    bool comboPending;
    int newPhase;
    // True when motion 1 must follow; otherwise the skill goes on with motion 44, whatever phase
    // it moved to.
    bool stands;
    float holdTime;
};

class SkillPhases : public MoverTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillPhases, PhaseAdvance) {
    const SkillCase& c = GetParam();
    m_pMover->SetStanceState(1);
    // Pairs keyed by the phases 1 to 3 that the rows move to, so each of them has an animation to
    // play.
    m_pMover->skillAnims = {{1, 401}, {2, 401}, {3, 402}};
    m_pMover->SetStatus(CMoverEx::ST_ACTION);
    m_pMover->SetCurSkillRow(5);
    m_pMover->SetSkillPhase(c.phase);
    CMoverEx::SkillState& skill = m_pMover->GetSkill();
    skill.phaseKind = c.phaseKind;
    skill.type = c.type;
    skill.actionKind = c.actionKind;
    skill.charging = c.charging;
    skill.comboPending = c.comboPending;
    skill.holdMs = 1500;
    // A start value that differs from the results of the timed branches. A row expecting 0.5 shows
    // the hold time untouched, 1.5 is the 1500 ms in seconds, and 3.0 is twice that.
    skill.holdTime = 0.5f;
    // GetNextMotion changes the phase as it runs, so it is called once and its result kept; a
    // second call would advance the skill again.
    const int next = m_pMover->GetNextMotion();
    EXPECT_EQ(m_pMover->GetSkillPhase(), c.newPhase) << c.name;
    EXPECT_EQ(next, c.stands ? 1 : 44) << c.name;
    EXPECT_FLOAT_EQ(skill.holdTime, c.holdTime) << c.name;
}

// From phase 0, kind 3 finishes for type 2, stands for type 10 and otherwise holds. Kind 4 looks
// at action kind 8 first, then at type 5, then at charging: type 6 holds in phase 1 while charging
// and repeats in phase 2 when not. A hold ends in phase 3 unless a combo is pending, and action
// kind 8 stands up from a hold even then.
INSTANTIATE_TEST_SUITE_P(
    Phases, SkillPhases,
    ::testing::Values(SkillCase{"kind3_type2_finishes", 0, 3, 2, 0, false, false, 3, false, 0.5f},
                      SkillCase{"kind3_type10_stands", 0, 3, 10, 0, false, false, 0, true, 0.5f},
                      SkillCase{"kind3_holds", 0, 3, 1, 0, false, false, 1, false, 1.5f},
                      SkillCase{"kind4_grab", 0, 4, 1, 8, false, false, 2, false, 0.5f},
                      SkillCase{"kind4_type5_charging", 0, 4, 5, 0, true, false, 1, false, 0.5f},
                      SkillCase{"kind4_type5", 0, 4, 5, 0, false, false, 3, false, 0.5f},
                      SkillCase{"kind4_other_charging", 0, 4, 6, 0, true, false, 1, false, 1.5f},
                      SkillCase{"kind4_other_repeats", 0, 4, 6, 0, false, false, 2, false, 3.0f},
                      SkillCase{"plain_finishes", 0, 0, 1, 0, false, false, 3, false, 0.5f},
                      SkillCase{"repeat_charging_holds", 2, 4, 6, 0, true, false, 1, false, 1.5f},
                      SkillCase{"hold_without_combo_finishes", 1, 4, 6, 0, false, false, 3, false, 0.5f},
                      SkillCase{"hold_with_combo_stays", 1, 4, 6, 0, false, true, 1, false, 0.5f},
                      SkillCase{"hold_grab_stands", 1, 4, 6, 8, false, true, 1, true, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// A skill of phase kind 4 whose type has no rule of its own reports its
// charging flag before the phase moves on, when this client drives the mover.
TEST_F(MoverTest, APhaseKind4SkillOfAnotherTypeReportsItsChargingFlag) {
    // The parser is a single shared instance and its list of sent requests keeps growing, so the
    // test counts the reports before and after each case and compares the difference.
    auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    const auto reports = [&] {
        return std::count_if(sent.begin(), sent.end(), [](const auto& r) {
            return r.first == GetMainCmd(eSUB_CMD_SKILL_MOVER_ACTION_STATE) &&
                   r.second == GetSubCmd(eSUB_CMD_SKILL_MOVER_ACTION_STATE);
        });
    };
    struct Case {
        int type;
        bool local;
        long expected;
    } cases[] = {{1, true, 1}, {6, true, 0}, {1, false, 0}};
    // The same mover serves every case and GetNextMotion moves its phase on, so the skill state is
    // built up afresh each time round.
    for (const Case& c : cases) {
        const auto before = reports();
        m_pMover->SetLocalControl(c.local);
        m_pMover->SetStanceState(1);
        m_pMover->skillAnims = {{1, 401}, {2, 401}, {3, 402}};
        m_pMover->SetStatus(CMoverEx::ST_ACTION);
        m_pMover->SetCurSkillRow(5);
        m_pMover->SetSkillPhase(0);
        CMoverEx::SkillState& skill = m_pMover->GetSkill();
        skill.phaseKind = 4;
        skill.type = c.type;
        skill.actionKind = 0;
        // Charging is on in every case, so a missing report comes from the type, as with 6, or
        // from the lack of local control.
        skill.charging = true;
        (void)m_pMover->GetNextMotion();
        EXPECT_EQ(reports() - before, c.expected) << c.type << " " << c.local;
    }
}

struct Follow {
    int motion;
    bool flying;
    int next;
};

class FollowUps : public MoverTest, public ::testing::WithParamInterface<Follow> {};

// The flying flag matters just where the table has a motion twice: 9 leads to 10 in the air and to
// 11 on the ground, and 35 likewise to 36 or 37.
TEST_P(FollowUps, MotionThatFollows) {
    m_pMover->SetCurMotion(GetParam().motion);
    m_pMover->SetFlying(GetParam().flying);
    EXPECT_EQ(m_pMover->GetNextMotion(), GetParam().next);
}

// The chains can be read across rows: 40 leads to 41 and 41 to 42, and both deaths, 12 and 13, end
// in 14. Motion 3 has no successor of its own and falls back to the stand.
INSTANTIATE_TEST_SUITE_P(Motions, FollowUps,
                         ::testing::Values(Follow{9, true, 10}, Follow{9, false, 11}, Follow{23, false, 11},
                                           Follow{35, true, 36}, Follow{35, false, 37}, Follow{40, false, 41},
                                           Follow{41, false, 42}, Follow{12, false, 14}, Follow{13, false, 14},
                                           Follow{24, false, 25}, Follow{32, false, 33}, Follow{3, false, 1}));

TEST_F(MoverTest, ClearMotionWaitsForTheNextStepTimeUnlessTheSequenceIsDone) {
    m_pMover->SetMotion(CMoverEx::MOTION_INTERACT_START, true);
    m_pMover->GetSkill().nextStepTime = 10.0f;
    m_pMover->ClearMotion();
    EXPECT_EQ(m_pMover->GetCurMotion(), 40);
    // The sequence lasts 0.5 s, so 0.99 of it is 0.495; 0.496 lies just past that and avoids
    // depending on an exact float comparison. The next step time is still ahead, so the finished
    // sequence alone lets ClearMotion go on.
    m_pMover->GetAnimEntity().SetSequenceTime(0.496f);  // 0.99 of 0.5
    m_pMover->ClearMotion();
    EXPECT_EQ(m_pMover->GetCurMotion(), 41);
}

TEST_F(MoverTest, PendingHitMotionReplacesTheStand) {
    m_pMover->SetCurMotion(3);
    // Motion 3 would otherwise be followed by the stand, 1.
    m_pMover->SetPendingHitMotion(22);
    EXPECT_EQ(m_pMover->GetNextMotion(), 22);
}

struct IdleCase {
    int stance;
    float wait;
    // Chance of idling; the rows use 100 and 0 so that the outcome does not hang on the random
    // draw.
    int percent;
    bool idles;
};

class IdleMotion : public MoverTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleMotion, RandomIdleOnlyInNormalStanceAfterTheInterval) {
    QmSrand(7);
    m_pMover->SetLocalControl(true);
    m_pMover->SetStanceState(GetParam().stance);
    m_pMover->SetMotion(CMoverEx::MOTION_STAND, true);
    m_pMover->SetIdleRule(5.0f, GetParam().percent);
    // The stand starts before the clock is set, so the wait is measured against the interval of 5
    // s: 5.5 is long enough, 4.5 is not.
    SetTime(GetParam().wait);
    m_pMover->CheckIdleTime();
    EXPECT_EQ(m_pMover->GetCurMotion() == CMoverEx::MOTION_IDLE, GetParam().idles);
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleMotion,
                         ::testing::Values(IdleCase{0, 5.5f, 100, true}, IdleCase{1, 5.5f, 100, false},
                                           IdleCase{0, 4.5f, 100, false}, IdleCase{0, 5.5f, 0, false}));

TEST_F(MoverTest, IdleChoosesBetweenItsTwoVariantsWithTheSeededGenerator) {
    // The fixed seed makes the twenty draws repeat from run to run. The set drops duplicates, so
    // both keys must have turned up at least once and no other key may appear.
    QmSrand(1);
    std::set<int> keys;
    for (int i = 0; i < 20; ++i) {
        m_pMover->SetMotion(CMoverEx::MOTION_IDLE, true);
        keys.insert(m_pMover->GetCurAnimKey());
    }
    EXPECT_EQ(keys, (std::set<int>{10, 11}));
}

TEST_F(MoverTest, JumpStartLandsIntoItsEndOnTheGround) {
    m_pMover->SetMotion(CMoverEx::MOTION_JUMP_START, true);
    EXPECT_TRUE(m_pMover->IsFlying());
    m_pMover->SetJumpVelocity(100.0f);
    // The start's sequence (0.3 s) ends while the mover is still in the
    // air: the jump loop follows, and the landing ends the loop.
    int frames = 0;
    bool looped = false;
    auto inTheAir = [&] {
        const int motion = m_pMover->GetCurMotion();
        return motion == CMoverEx::MOTION_JUMP_START || motion == CMoverEx::MOTION_JUMP_LOOP;
    };
    // The frame limit keeps the test from running on for ever if the mover should never land.
    while (inTheAir() && frames < 100) {
        Frame(1.0f / 30.0f);
        looped = looped || m_pMover->GetCurMotion() == CMoverEx::MOTION_JUMP_LOOP;
        ++frames;
    }
    EXPECT_TRUE(looped);
    EXPECT_EQ(m_pMover->GetCurMotion(), CMoverEx::MOTION_JUMP_END);
    EXPECT_FLOAT_EQ(m_pMover->GetPosition().z, 0.0f);
    EXPECT_FALSE(m_pMover->IsFlying());
    // A rise to 100 under a gravity of 1960 starts at about 626, so the way up and down lasts
    // about 0.64 s, or 19 frames of a thirtieth.
    EXPECT_LT(frames, 20);
}

TEST(MotionGroups, PredicatesFollowTheCatalogue) {
    struct Row {
        // A plain function pointer can hold these predicates because they are static members and
        // need no mover.
        bool (*test)(int);
        std::set<int> motions;
    };
    const Row rows[] = {
        {CMoverEx::IsActionKind3To5, {3, 4, 5}},
        {CMoverEx::IsMoveMotion, {1, 2, 3, 4, 5, 6}},
        {CMoverEx::IsSuperArmourBreakMotion, {24, 25, 26}},
        {CMoverEx::IsDirectionRefreshMotion, {3, 4, 5, 6, 9, 30, 38, 46, 47}},
        {CMoverEx::IsJumpMotion, {9, 10, 11, 35, 36, 37}},
        {CMoverEx::IsDashJumpMotion, {35, 36, 37}},
        {CMoverEx::IsAirborneMotion, {9, 10, 35, 36}},
        {CMoverEx::IsLandingMotion, {11, 37}},
        {CMoverEx::IsStanceVariantMotion, {1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 24, 25, 26}},
    };
    // Every number from -1 to 69 is tried, so a predicate fails for a motion it wrongly accepts as
    // well as for one it misses.
    for (const Row& row : rows)
        for (int motion = -1; motion < 70; ++motion) EXPECT_EQ(row.test(motion), row.motions.count(motion) == 1) << motion;
}

}  // namespace
}  // namespace movertest
