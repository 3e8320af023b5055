// The mover's stance rule, upper-body and late timers, debug direction lines,
// screen markers, event-object collision, pitch, carry anchor, charge timer,
// item animation and the engine start's sound handler.
#include <gtest/gtest.h>

#include "GameObject/MoverTestSupport.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/VScopeVisualizer.h"

namespace movertest {
namespace {

// Drives a single mover through its small per-frame updates and then checks its state, counters or
// a text journal. The test mover replaces the outward calls (HUD, debug lines, skill rows,
// requests to clear the motion) with recording or canned versions, so their effects can be
// counted. The fixture puts this mover into m_pMover, and a test either calls one update with a
// chosen time step or runs a whole frame through Tick. Set-up calls can leave entries of their
// own, so tests zero clears or empty the journal right before the step they measure.
class CoreMover : public TestMover {
public:
    // Counts the request and answers with refuseClear, which is true by default. Tests read clears
    // as the number of times the code under test asked to end the motion, whatever the answer was.
    bool RefuseClearMotion() override {
        ++clears;
        return refuseClear;
    }
    void DrawDebugLine(const hkvVec3& from, const hkvVec3& to, std::uint32_t) override {
        lines.push_back({from, to});
    }
    // Held at another mover's bone (the grab's state).
    void Hold() { m_nHoldState = MoverExParts::HOLD_AT_BONE; }
    // A camera simple enough to predict: world x becomes screen x and world z becomes screen y.
    // With onScreen false it returns before writing, so x and y keep what the caller had in them.
    bool ProjectToScreen(const hkvVec3& point, float& x, float& y) const override {
        if (!onScreen) return false;
        x = point.x, y = point.z;
        return true;
    }
    // The coordinates are cut to whole numbers, so a journal entry can be compared as an exact
    // string: id 31 at x 5.0 gives "SetPosTargeting 31 5 ...".
    void CallHudTargetingPosition(const char* function, std::uint32_t id, float x, float y) override {
        journal.push_back(std::string(function) + " " + std::to_string(id) + " " + std::to_string(static_cast<int>(x)) +
                          " " + std::to_string(static_cast<int>(y)));
    }
    // Shares the journal with the HUD calls, so a test sees collisions in the order they were
    // reported, each with the id of its box.
    void OnEventObjectCollided(VEventBox& box, bool entered) override {
        journal.push_back((entered ? "enter " : "leave ") + std::to_string(box.GetID()));
    }
    void OnUpperBodyFollowUp() override { journal.push_back("follow-up hook"); }
    void CallHudRemoveTargeting(const char* function, int, int) override { journal.push_back(function); }
    // Knows one row, 77, with three steps of 200 ms each. For another id it returns false and
    // leaves out as it was. The type is read from chargeType at the moment of the look-up, so a
    // test has to set that field before the row is needed.
    bool LookupSkillRow(int skillId, SkillRowView& out) const override {
        if (skillId != 77) return false;
        out = SkillRowView{};
        out.id = 77;
        out.skillType = chargeType;
        out.stepCount = 3;
        out.stepTimeMs[0] = out.stepTimeMs[1] = out.stepTimeMs[2] = 200;
        return true;
    }

    struct Line {
        hkvVec3 from, to;
    };
    std::vector<Line> lines;
    int clears = 0;
    bool refuseClear = true;
    bool onScreen = true;
    // Type given to row 77. Tests that change it also set GetSkill().type to the same value, so
    // the row and the running skill agree.
    int chargeType = 2;
};

class MoverCore : public MoverTest {
protected:
    // The mover is made after the base set-up, so this CoreMover is the one that stays in
    // m_pMover. It gets its animation set before the first motion is started on it.
    void SetUp() override {
        MoverTest::SetUp();
        m_pMover = std::make_unique<CoreMover>();
        m_pMover->GetAnimEntity().SetAnimationSet(SentinelSet());
        m_pMover->SetMotion(CMoverEx::MOTION_STAND, false);
    }
    // The visualizer's switch and type are static and outlive the mover, so without the reset a
    // test that draws lines would change the line counts of the next one.
    void TearDown() override {
        VScopeVisualizer::Reset();
        MoverTest::TearDown();
    }
    // The cast holds because SetUp stored a CoreMover. A test that puts another kind of mover into
    // m_pMover must not call this.
    CoreMover& Mover() { return static_cast<CoreMover&>(*m_pMover); }
    // Runs one frame. The clock moves on first, so both functions see the new time together with
    // the matching difference, and the pre-think part comes before the think part.
    void Tick(float dt) {
        m_pClock->SetTime(m_pClock->GetTime() + dt);
        m_pClock->SetTimeDifference(dt);
        m_pMover->PreThinkFunction();
        m_pMover->ThinkFunction();
    }
};

// ---- Stance rule -------------------------------------------------------------

struct StanceCase {
    int skillRow;
    int phase;
    int from;
    int to;
    // Whether the change of stance is expected to ask for exactly one clear of the motion.
    bool clears;
};

class StanceRule : public MoverCore, public ::testing::WithParamInterface<StanceCase> {};

// The starting stance is set before the skill and phase, and the counter is zeroed after all
// three, so the one change being judged is the second SetStanceState. For {77, 2, 0, 1} the stance
// goes on in phase 2 and clears must read 1.
TEST_P(StanceRule, AHeldSkillEndsWhenTheStanceTurnsAsItsPhaseWaits) {
    const StanceCase c = GetParam();
    m_pMover->SetStanceState(c.from);
    m_pMover->SetCurSkillRow(c.skillRow);
    m_pMover->SetSkillPhase(c.phase);
    Mover().clears = 0;
    m_pMover->SetStanceState(c.to);
    EXPECT_EQ(m_pMover->IsBattleStance(), c.to != 0);
    EXPECT_EQ(Mover().clears, c.clears ? 1 : 0);
}

// The rows spell out the rule by direction. Turning the stance on ends a skill in phase 0 or 2,
// turning it off ends one in phase 1 or 2, and phase 3 is left alone both ways.
INSTANTIATE_TEST_SUITE_P(Phases, StanceRule,
                         ::testing::Values(StanceCase{77, 0, 0, 1, true}, StanceCase{77, 2, 0, 1, true},
                                           StanceCase{77, 1, 0, 1, false}, StanceCase{77, 3, 0, 1, false},
                                           StanceCase{77, 1, 1, 0, true}, StanceCase{77, 2, 1, 0, true},
                                           StanceCase{77, 0, 1, 0, false}, StanceCase{77, 3, 1, 0, false},
                                           // The value already held changes nothing.
                                           StanceCase{77, 2, 1, 1, false}, StanceCase{77, 1, 0, 0, false},
                                           // Without a skill there is nothing to end.
                                           StanceCase{0, 0, 0, 1, false}));

// A type 0 skill holds in phase 1 with 0.05 s left, and the update takes 0.1 s. The hold time must
// come out as exactly 0 and not -0.05, and the stance must be off afterwards.
TEST_F(MoverCore, AHoldRunningOutInTheStanceLeavesTheStanceFirst) {
    m_pMover->SetStanceState(1);
    m_pMover->SetCurSkillRow(77);
    Mover().chargeType = 0;
    m_pMover->GetSkill().type = 0;
    m_pMover->SetSkillPhase(1);
    m_pMover->GetSkill().holdTime = 0.05f;
    Mover().clears = 0;
    m_pMover->UpdateSkillCharge(0.1f);
    EXPECT_FALSE(m_pMover->IsBattleStance());
    EXPECT_EQ(m_pMover->GetSkill().holdTime, 0.0f);
    EXPECT_EQ(Mover().clears, 1);  // through the stance rule (phase 1, turning off)
}

// ---- Plain queries -----------------------------------------------------------

TEST(MoverPlanarVector, OnlyXOrYAboveAThousandthCount) {
    struct Case {
        hkvVec3 v;
        bool expected;
    };
    // The limit is exclusive and applies to each axis by itself. 0.001 does not count and 0.0011
    // does, while (-0.001, 0.001) stays false although its length is about 0.0014. The sign does
    // not matter, and z is ignored even at 50.
    const Case cases[] = {{{0.0f, 0.0f, 0.0f}, false},   {{0.001f, 0.0f, 0.0f}, false}, {{0.0011f, 0.0f, 0.0f}, true},
                          {{0.0f, -0.002f, 0.0f}, true},  {{0.0f, 0.0f, 50.0f}, false}, {{-0.001f, 0.001f, 0.0f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CMoverEx::IsPlanarVectorNonZero(c.v), c.expected) << c.v.x << "," << c.v.y << "," << c.v.z;
}

TEST_F(MoverCore, HitEffectIdIsOneHundredAndOneAndTopHeightAddsTheBody) {
    EXPECT_EQ(m_pMover->GetHitVFXID(), 101);
    m_pMover->SetPosition(hkvVec3(0.0f, 0.0f, 40.0f));
    // The expected top is the z of 40 plus whatever GetCollisionHeight reports, not plus the 180
    // passed here, so the check does not assume that the two heights are equal.
    m_pMover->SetHitCylinder(30.0f, 180.0f);
    EXPECT_FLOAT_EQ(m_pMover->GetTopHeight(), 40.0f + m_pMover->GetCollisionHeight());
}

// ---- Engine start and sound handler -------------------------------------------

TEST_F(MoverCore, TheEngineStartMakesTheSoundHandlerAndTheEndLetsItGo) {
    EXPECT_EQ(m_pMover->GetEffectHandler(), nullptr);
    m_pMover->InitFunction();
    ASSERT_NE(m_pMover->GetEffectHandler(), nullptr);
    // Kept to compare addresses across the second start. It is not used after DeInitFunction, when
    // the mover no longer has a handler.
    CMoverEffectHandler_cl* first = m_pMover->GetEffectHandler();
    m_pMover->InitFunction();  // a second start keeps the handler
    EXPECT_EQ(m_pMover->GetEffectHandler(), first);
    m_pMover->DeInitFunction();
    EXPECT_EQ(m_pMover->GetEffectHandler(), nullptr);
}

TEST_F(MoverCore, TheScopeVisualTypeShowsHitCollisionOrCapsule) {
    struct Case {
        int type;
        bool hit, capsule;
    };
    // Types 2 and 3 turn on the hit collision, 6 and 7 the capsule radius, and 0 and 5 neither. No
    // case turns on both.
    for (const Case& c : {Case{0, false, false}, Case{2, true, false}, Case{3, true, false}, Case{5, false, false},
                          Case{6, false, true}, Case{7, false, true}}) {
        // Each case gets a fresh mover, and the type is set before InitFunction because the two
        // flags are checked as a result of that start.
        CoreMover mover;
        VScopeVisualizer::SetScopeVisualType(c.type);
        mover.InitFunction();
        EXPECT_EQ(mover.IsHitCollisionShown(), c.hit) << c.type;
        EXPECT_EQ(mover.IsCapsuleRadiusShown(), c.capsule) << c.type;
        mover.DeInitFunction();
    }
}

// ---- Debug direction lines ------------------------------------------------------

TEST_F(MoverCore, DirectionLinesGoToTheTargetAlongThePathAndAlongTheFacing) {
    m_pMover->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
    m_pMover->SetYaw(0.0f);  // facing -y
    m_pMover->DebugDrawDirections();
    // Without a move target only forward and right.
    ASSERT_EQ(Mover().lines.size(), 2u);
    // Yaw 0 faces -y, so a line of 300 from the origin ends at y = -300. The tolerance leaves room
    // for rounding in the direction.
    EXPECT_NEAR(Mover().lines[0].to.y, -300.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Mover().lines[0].from.z, 20.0f);
    EXPECT_FLOAT_EQ(Mover().lines[1].from.z, 10.0f);
    EXPECT_NEAR((Mover().lines[1].to - Mover().lines[1].from).getLength(), 300.0f, 1e-3f);

    Mover().lines.clear();
    m_pMover->SetMovePosition(100.0f, 0.0f);
    m_pMover->AddWaypoint(100.0f, 100.0f);
    m_pMover->AddWaypoint(0.0f, 100.0f);
    m_pMover->DebugDrawDirections();
    // One line to the move target, two along the waypoints and the two direction lines make five.
    // The target line comes first, at height 50, which moves forward and right behind the path.
    ASSERT_EQ(Mover().lines.size(), 5u);
    EXPECT_FLOAT_EQ(Mover().lines[0].from.z, 50.0f);
    EXPECT_FLOAT_EQ(Mover().lines[0].to.x, 100.0f);
    EXPECT_FLOAT_EQ(Mover().lines[1].to.y, 100.0f);  // first path point
    EXPECT_FLOAT_EQ(Mover().lines[2].to.x, 0.0f);    // second path point
}

TEST_F(MoverCore, TheThinkDrawsDirectionsForTheTraceUserOrTheScopeVisualizer) {
    Tick(0.1f);
    EXPECT_TRUE(Mover().lines.empty());
    // Each switch is tried while the other is off, which shows that either one is enough. The
    // recorded lines are emptied in between because they pile up over the frames.
    m_pMover->SetTraceUser(true);
    Tick(0.1f);
    EXPECT_EQ(Mover().lines.size(), 2u);
    m_pMover->SetTraceUser(false);
    Mover().lines.clear();
    VScopeVisualizer::ToggleScopeVisualizer(true);
    VScopeVisualizer::SetScopeVisualType(4);  // type 4 draws nothing
    Tick(0.1f);
    EXPECT_TRUE(Mover().lines.empty());
    VScopeVisualizer::SetScopeVisualType(1);
    Tick(0.1f);
    EXPECT_EQ(Mover().lines.size(), 2u);
}

// ---- Screen markers ------------------------------------------------------------

TEST_F(MoverCore, ShownMarkersFollowTheMoverOnScreen) {
    m_pMover->SetID(31);
    m_pMover->SetPosition(hkvVec3(5.0f, 0.0f, 0.0f));
    m_pMover->SetHitCylinder(30.0f, 100.0f);
    m_pMover->UpdateScreenMarkers();
    EXPECT_TRUE(Mover().journal.empty());  // nothing shown

    m_pMover->SetTargetingMarkers(true, false);
    m_pMover->UpdateScreenMarkers();
    // The mover stands at z 0 and its marker point lies half a capsule height above that. The test
    // projection turns world z into screen y, so the half height is the last number of the entry,
    // cut to an integer as the journal does it.
    const float half = m_pMover->GetHavokCapsuleHeight() * 0.5f;
    const std::string z = std::to_string(static_cast<int>(half));
    ASSERT_EQ(Mover().journal.size(), 1u);
    EXPECT_EQ(Mover().journal[0], "SetPosTargeting 31 5 " + z);

    Mover().journal.clear();
    m_pMover->SetTargetingMarkers(true, true);
    m_pMover->UpdateScreenMarkers();
    EXPECT_EQ(Mover().journal, (std::vector<std::string>{"SetPosTargeting 31 5 " + z,
                                                         "SetMonsterAutoTargetingPosition 31 5 " + z}));

    // Both markers are still switched on here. When the projection fails the HUD gets no call at
    // all, not a position of 0, 0.
    Mover().journal.clear();
    Mover().onScreen = false;
    m_pMover->UpdateScreenMarkers();
    EXPECT_TRUE(Mover().journal.empty());
}

// ---- Event-object collision ------------------------------------------------------

TEST_F(MoverCore, EventBoxesAreEnteredOnceAndLeft) {
    VEventBox box(11, 501, hkvVec3(100.0f, 0.0f, 0.0f));
    box.SetSize(hkvVec3(20.0f, 20.0f, 20.0f));
    VEventBox spent(11, 502, hkvVec3(100.0f, 0.0f, 0.0f));
    // This box lies at the same spot as the other and is crossed by the same steps. In state 2 it
    // is skipped: no entry names 502 and its state stays 2.
    spent.SetState(2);
    m_pMover->AddEventBox(&box);
    m_pMover->AddEventBox(&spent);
    m_pMover->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));

    // Not yet placed: no test, and the test position stays.
    m_pMover->UpdateEventObjectCollision();
    EXPECT_TRUE(m_pMover->GetEventTestPosition().isZero());

    m_pMover->SetLocationFlag(VLocationSnapshot_cl::FLAG_POSITIONED);
    // The stored test position and the mover are both at the origin, so this first run has no
    // distance to test and sets the start for the next step.
    m_pMover->UpdateEventObjectCollision();
    EXPECT_TRUE(Mover().journal.empty());
    // A step right across the box enters it (the segment is tested, not the end).
    m_pMover->SetPosition(hkvVec3(200.0f, 0.0f, 0.0f));
    m_pMover->UpdateEventObjectCollision();
    EXPECT_EQ(Mover().journal, (std::vector<std::string>{"enter 501"}));
    // Bit 0 of the state records that the mover is inside. The mask keeps other bits of the state
    // out of the check.
    EXPECT_EQ(box.GetState() & 1u, 1u);
    EXPECT_EQ(spent.GetState(), 2u);
    // Moving back through it again is no second enter.
    m_pMover->SetPosition(hkvVec3(95.0f, 0.0f, 0.0f));
    m_pMover->UpdateEventObjectCollision();
    EXPECT_EQ(Mover().journal.size(), 1u);
    // Away from it: left.
    m_pMover->SetPosition(hkvVec3(95.0f, 300.0f, 0.0f));
    m_pMover->UpdateEventObjectCollision();
    // A second step is needed for a sure result. The first one, from y 0 to 300, starts at the
    // box, while the one from 300 to 400 lies wholly clear of it. By then the leave must have been
    // reported, and just once.
    m_pMover->SetPosition(hkvVec3(95.0f, 400.0f, 0.0f));
    m_pMover->UpdateEventObjectCollision();
    EXPECT_EQ(Mover().journal, (std::vector<std::string>{"enter 501", "leave 501"}));
    EXPECT_EQ(box.GetState() & 1u, 0u);

    // While the scene manager pauses the tests only the position follows:
    // the step across the box enters nothing, even once the pause is over.
    VGamePlugInSceneManager& scenes = VGamePlugInSceneManager::GetInstance();
    scenes.SetState(VGamePlugInSceneManager::kStateEventTestsPaused);
    m_pMover->SetPosition(hkvVec3(200.0f, 0.0f, 0.0f));
    m_pMover->UpdateEventObjectCollision();
    EXPECT_EQ(m_pMover->GetEventTestPosition(), hkvVec3(200.0f, 0.0f, 0.0f));
    // The scene manager is a single shared object, so the state has to go back to 0, for the rest
    // of this test and for later ones. The stored position already followed to x 200, which leaves
    // the next update no step across the box.
    scenes.SetState(0);
    m_pMover->UpdateEventObjectCollision();
    EXPECT_EQ(Mover().journal.size(), 2u);
}

// ---- Upper body, timers and buff texts -------------------------------------------

TEST_F(MoverCore, AnUpperBodyAnimationEndsWithItsLengthAndEndsTheMotion) {
    const int key = m_pMover->GetAnimEntity().GetAnimIndex(CMoverEx::MOTION_STAND, 0, 0);
    m_pMover->BlendInUpperBodyAnimation(0.5f, key, 0, 1.0f);
    Mover().clears = 0;
    m_pMover->UpdateUpperBodyTimer(0.3f);
    EXPECT_EQ(m_pMover->GetUpperBodyBlendKey(), key);
    EXPECT_EQ(Mover().clears, 0);
    // 0.5 minus 0.3 leaves about 0.2, so this step lands at zero or a hair below it. That has to
    // count as the end: the key goes back to -1 and one clear is asked for.
    m_pMover->UpdateUpperBodyTimer(0.2f);
    EXPECT_EQ(m_pMover->GetUpperBodyBlendKey(), -1);
    EXPECT_EQ(Mover().clears, 1);
    // Nothing plays: nothing happens.
    m_pMover->UpdateUpperBodyTimer(1.0f);
    EXPECT_EQ(Mover().clears, 1);
}

TEST_F(MoverCore, AQueuedUpperBodyFollowUpBlendsInInsteadOfEnding) {
    m_pMover->BlendInUpperBodyAnimation(0.2f, 4, 0, 1.0f);
    m_pMover->SetQueuedUpperBodyAnimation(9);
    m_pMover->GetSkill().holdTime = 0.8f;
    m_pMover->GetSkill().nextStepTime = 3.0f;
    Mover().clears = 0;
    // 0.25 s overruns the 0.2 s animation while key 9 is queued. Key 9 takes over with holdTime,
    // 0.8, as its length, and the 0.05 s overrun is not taken off. The queue goes back to -1,
    // nextStepTime is zeroed, and the motion is not asked to clear.
    m_pMover->UpdateUpperBodyTimer(0.25f);
    EXPECT_EQ(m_pMover->GetUpperBodyBlendKey(), 9);
    EXPECT_FLOAT_EQ(m_pMover->GetUpperBodyRemaining(), 0.8f);
    EXPECT_EQ(m_pMover->GetQueuedUpperBodyAnimation(), -1);
    EXPECT_EQ(m_pMover->GetSkill().nextStepTime, 0.0f);
    EXPECT_EQ(Mover().clears, 0);

    // In the finishing phase the follow-up waits and the animation ends.
    m_pMover->SetQueuedUpperBodyAnimation(12);
    m_pMover->SetSkillPhase(3);
    m_pMover->UpdateUpperBodyTimer(1.0f);
    EXPECT_EQ(m_pMover->GetUpperBodyBlendKey(), -1);
    EXPECT_EQ(Mover().clears, 1);
}

TEST_F(MoverCore, APhaseAnimationOfTheRunningSkillEndsWithoutClearingTheMotion) {
    m_pMover->SetCurSkillRow(77);
    // Key 6 is entered as one of the skill's own phase animations, and the same key is then played
    // on the upper body. This match is what sets the test apart from the plain case above, where
    // the end asked for one clear.
    Mover().skillAnims[2] = 6;
    m_pMover->BlendInUpperBodyAnimation(0.1f, 6, 0, 1.0f);
    Mover().clears = 0;
    m_pMover->UpdateUpperBodyTimer(0.2f);
    EXPECT_EQ(m_pMover->GetUpperBodyBlendKey(), -1);
    EXPECT_EQ(Mover().clears, 0);
}

TEST_F(MoverCore, UpperDamageAndSkillEndTimersRunOut) {
    m_pMover->SetUpperDamageAnimationTime(0.4f);
    m_pMover->SetAnimSpeed(2.0f);  // the upper damage follows animation time
    // At speed 2 a step of 0.15 s uses up 0.3 of the 0.4, leaving 0.1. The second step overshoots
    // and clears the animation, and the long third one shows that a timer already run out does not
    // clear again.
    m_pMover->UpdateCoreTimers(0.15f);
    EXPECT_FLOAT_EQ(m_pMover->GetUpperDamageAnimationTime(), 0.1f);
    m_pMover->UpdateCoreTimers(0.15f);
    EXPECT_EQ(m_pMover->GetUpperDamageClearCount(), 1);
    m_pMover->UpdateCoreTimers(1.0f);
    EXPECT_EQ(m_pMover->GetUpperDamageClearCount(), 1);

    // The skill-end timer starts motion 26 at its end.
    const int key = m_pMover->GetAnimEntity().GetAnimIndex(CMoverEx::MOTION_IDLE, 0, 0);
    ASSERT_GE(key, 0);
    // Lends motion 26 the idle key, so that starting it does not depend on the test's animation
    // set having an entry of its own for it.
    Mover().keyOverride[26] = key;
    m_pMover->SetSkillEndTimer(0.2f);
    m_pMover->UpdateLateTimers(0.1f);
    EXPECT_EQ(m_pMover->GetCurMotion(), CMoverEx::MOTION_STAND);
    // The two steps of 0.1 use up the 0.2 exactly. The motion is still standing after the first
    // and changes on the step that reaches zero.
    m_pMover->UpdateLateTimers(0.1f);
    EXPECT_EQ(m_pMover->GetCurMotion(), 26);
    EXPECT_EQ(m_pMover->GetSkillEndTimer(), 0.0f);
}

// ---- Charge timer --------------------------------------------------------------

TEST_F(MoverCore, AChargeRunsDownItsStepAndAddsToTheChargedTotal) {
    m_pMover->SetCurSkillRow(77);
    m_pMover->GetSkill().type = 2;
    m_pMover->StartSkillCharge();
    ASSERT_GT(m_pMover->GetChargeTime(), 0.0f);
    // The step is remembered and compared relatively, so the test does not depend on the number at
    // which a charge begins.
    const int step = m_pMover->GetSkillStep();
    // The row's 200 ms become 0.2 s at the start of the charge. After 0.1 s, half is left and the
    // other half has gone into the total.
    m_pMover->UpdateSkillCharge(0.1f);
    EXPECT_NEAR(m_pMover->GetChargeTime(), 0.1f, 1e-5f);
    EXPECT_NEAR(m_pMover->GetChargedTotal(), 0.1f, 1e-5f);
    // 0.1 s is left and 0.15 s passes. The total takes the whole 0.15 and reaches 0.25, while the
    // next step begins with its full 0.2 and not with the 0.05 overrun taken off.
    m_pMover->UpdateSkillCharge(0.15f);
    // Type 2 goes to its next charge step with a new step time.
    EXPECT_NEAR(m_pMover->GetChargedTotal(), 0.25f, 1e-5f);
    EXPECT_EQ(m_pMover->GetSkillStep(), step + 1);
    EXPECT_NEAR(m_pMover->GetChargeTime(), 0.2f, 1e-5f);
}

TEST_F(MoverCore, OtherChargeTypesEndTheChargeWhenTheTimeRunsOut) {
    Mover().chargeType = 5;
    m_pMover->SetCurSkillRow(77);
    m_pMover->GetSkill().type = 5;
    m_pMover->StartSkillCharge();
    m_pMover->SetSkillPhase(1);
    // 0.3 s is more than the 0.2 s step. Type 5 does not move on to another step as type 2 does:
    // it goes from phase 1 to phase 3 and stops charging.
    m_pMover->UpdateSkillCharge(0.3f);
    EXPECT_EQ(m_pMover->GetSkillPhase(), 3);
    EXPECT_FALSE(m_pMover->GetSkill().charging);
}

// ---- Pitch and pitch set-up at a motion start ------------------------------------

TEST_F(MoverCore, ResettingThePitchZeroesTheWeightsAndRestoresTheArm) {
    // The update brings the weight into use before the reset, so that both the target and the
    // applied weight have something to lose.
    m_pMover->SetPitchWeight(0.6f);
    m_pMover->UpdatePitchBlendWeight(0.6f);
    const int restores = m_pMover->GetArmRestoreCount();
    // Both weights are expected at zero straight after the call, with no update in between, even
    // though a time of 0.1 is passed.
    m_pMover->ResetPitchBlend(0.1f);
    EXPECT_EQ(m_pMover->GetPitchWeightTarget(), 0.0f);
    EXPECT_EQ(m_pMover->GetPitchBlendWeightApplied(), 0.0f);
    EXPECT_EQ(m_pMover->GetArmRestoreCount(), restores + 1);
}

TEST_F(MoverCore, AMotionStartSetsUpThePitchOrTheLookHeadOrClearsTheBlend) {
    // The pitch animation is recorded before SetMotion because the start of the motion is what
    // picks it up. A weight above zero, here 0.5, selects the pitch set-up.
    m_pMover->SetCurrentPitchAnimation("Aim_Pitch", 0.5f);
    m_pMover->SetMotion(CMoverEx::MOTION_WALK, true);
    EXPECT_EQ(m_pMover->GetPitchSetup(), "Aim_Pitch");
    EXPECT_EQ(m_pMover->GetPitchSetupCount(), 1);
    EXPECT_TRUE(m_pMover->IsVertexAnimation());

    // No weight: standing with the look-head switch and an animation mode.
    m_pMover->SetCurrentPitchAnimation("Aim_Pitch", 0.0f);
    m_pMover->SetLookHead(1, "N_LookHead");
    m_pMover->SetAnimationMode(1);
    m_pMover->SetMotion(CMoverEx::MOTION_STAND, true);
    EXPECT_EQ(m_pMover->GetLookHeadSetup(), "N_LookHead");
    EXPECT_EQ(m_pMover->GetLookHeadSetupCount(), 1);

    // Neither: the blend is cleared, unless an upper-body animation plays.
    const int clears = m_pMover->GetPitchClearCount();
    m_pMover->SetAnimationMode(0);
    m_pMover->SetMotion(CMoverEx::MOTION_WALK, true);
    EXPECT_EQ(m_pMover->GetPitchClearCount(), clears + 1);
    // With an upper-body animation playing, the next motion start must leave the blend alone, so
    // the count stays where the walk before it left it.
    m_pMover->BlendInUpperBodyAnimation(1.0f, 3, 0, 1.0f);
    m_pMover->SetMotion(CMoverEx::MOTION_STAND, true);
    EXPECT_EQ(m_pMover->GetPitchClearCount(), clears + 1);
}

// ---- Item animation, scene change ------------------------------------

TEST_F(MoverCore, AnAttachedItemPlaysTheMoversSequence) {
    CItem item;
    m_pMover->SyncItemAnimation(nullptr);  // no item: nothing
    m_pMover->SyncItemAnimation(&item);
    const VAnimationEntity_cl& anim = m_pMover->GetAnimEntity();
    EXPECT_EQ(std::string(item.GetPlayedAnimation()), anim.GetAnimName(anim.GetSequenceKey()));
    // Two empty names would also compare equal, so this makes sure that a real animation was
    // played.
    EXPECT_FALSE(std::string(item.GetPlayedAnimation()).empty());
}

TEST_F(MoverCore, ASceneChangeDropsPlacingMovesTheEventObjectAndThePitchRecord) {
    // Every value checked below is first given something other than its cleared state, so a fresh
    // mover's defaults cannot make the test pass.
    m_pMover->SetLandedPos(hkvVec3(1.0f, 2.0f, 3.0f));
    m_pMover->SetMovePosition(300.0f, 0.0f);
    m_pMover->AddWaypoint(300.0f, 300.0f);
    m_pMover->SetMovingJump(true);
    m_pMover->SetEventObject(5.0f, 808, false);
    m_pMover->SetCurrentPitchAnimation("Aim_Pitch", 0.5f);
    m_pMover->SceneChanged();
    EXPECT_TRUE(m_pMover->GetLandedPos().isZero());
    EXPECT_FALSE(m_pMover->HasMoveTarget());
    EXPECT_FALSE(m_pMover->HasWaypoints());
    EXPECT_FALSE(m_pMover->IsMovingJump());
    EXPECT_EQ(m_pMover->GetEventObjectID(), 0u);
    EXPECT_EQ(m_pMover->GetEventObjectTime(), 0.0f);
    EXPECT_TRUE(m_pMover->GetCurrentPitchAnimation().empty());
}

// ---- Combo and linked skill record ------------------------------------------------

TEST_F(MoverCore, APendingComboAtItsLimitStartsOverWhenTheMotionClears) {
    Mover().refuseClear = true;
    m_pMover->GetSkill().comboPending = true;
    m_pMover->GetSkill().holdTime = 1.0f;
    // Count and limit are both 3, so the combo is at its end. ClearMotion then drops the pending
    // mark and the hold time, sets the count to 0 and the limit to -1, even though the clear
    // itself is refused.
    m_pMover->SetComboCount(3, 3);
    m_pMover->ClearMotion();
    EXPECT_FALSE(m_pMover->GetSkill().comboPending);
    EXPECT_EQ(m_pMover->GetSkill().holdTime, 0.0f);
    EXPECT_EQ(m_pMover->GetComboCount(), 0);
    EXPECT_EQ(m_pMover->GetComboLimit(), -1);

    // Below the limit the combo stays.
    m_pMover->GetSkill().comboPending = true;
    m_pMover->SetComboCount(1, 3);
    m_pMover->ClearMotion();
    EXPECT_TRUE(m_pMover->GetSkill().comboPending);
    EXPECT_EQ(m_pMover->GetComboCount(), 1);
}

// ---- Air push and engine end -----------------------------------------------------

TEST_F(MoverCore, AHitPushCarriesAMoverThroughTheAirButNotOnTheGroundNorWhileHeld) {
    struct Case {
        int motion;
        bool flying;
        bool pushed;
        bool held = false;
    };
    // All five cases are flying, so it is the motion or the hold that decides. Standing gets no
    // push, and neither does a jump loop while held, though the same loop is pushed when free.
    for (const Case c : {Case{CMoverEx::MOTION_JUMP_LOOP, true, true}, Case{CMoverEx::MOTION_JUMP_START, true, true},
                         Case{CMoverEx::MOTION_DASH_JUMP_LOOP, true, true}, Case{CMoverEx::MOTION_STAND, true, false},
                         Case{CMoverEx::MOTION_JUMP_LOOP, true, false, true}}) {
        CoreMover mover;
        if (c.held) mover.Hold();
        mover.GetAnimEntity().SetAnimationSet(SentinelSet());
        mover.SetMotion(c.motion, false);
        // Sets the case's motion directly after SetMotion, so the update sees exactly that motion
        // whatever the start made of it.
        mover.SetCurMotion(c.motion);
        mover.SetFlying(c.flying);
        mover.SetPosition(hkvVec3(0.0f, 0.0f, 500.0f));
        mover.StartPushMotion(0.0f, 300.0f, 1.0f, 100.0f);  // towards -y
        m_pClock->SetTime(m_pClock->GetTime() + 0.1f);
        m_pClock->SetTimeDifference(0.1f);
        // One update of 0.1 s is enough. Pushed cases are checked for some distance and a movement
        // towards -y, not for an amount, while the others must have travelled exactly 0.
        mover.UpdateMotionState();
        if (c.pushed) {
            EXPECT_GT(mover.GetPushTravelled(), 0.0f) << c.motion;
            EXPECT_LT(mover.GetMotionDeltaWorldSpace().y, 0.0f) << c.motion;
        } else {
            EXPECT_EQ(mover.GetPushTravelled(), 0.0f) << c.motion;
        }
    }
}

TEST_F(MoverCore, TheEngineEndRemovesTheShownScreenMarkers) {
    m_pMover->SetTargetingMarkers(true, true);
    m_pMover->DeInitFunction();
    // The whole list is compared, so the order of the two removals counts and no further HUD call
    // may slip in.
    EXPECT_EQ(Mover().journal, (std::vector<std::string>{"RemoveTargeting", "RemoveMonsterAutoTargeting"}));
    Mover().journal.clear();
    m_pMover->DeInitFunction();  // nothing shown any more
    EXPECT_TRUE(Mover().journal.empty());
}

}  // namespace
}  // namespace movertest
