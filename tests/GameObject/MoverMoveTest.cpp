// The walk towards the move target and along waypoints, move speed and
// direction, turning, the vertical motion and the state tests of a
// sentinel-class mover on a manual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "GameObject/MoverTestSupport.h"

namespace movertest {
namespace {

struct StuckCase {
    const char* name;
    bool dashing;
    bool player;
    // Distance between where the mover is expected and where it is held when the second check
    // comes.
    float gap;
    bool warped;
};

class StuckRule : public MoverTest, public ::testing::WithParamInterface<StuckCase> {};

// The mover is held at its start while the expected position is set a chosen distance away. Beyond
// the limit it jumps to its target and the target is cleared; below the limit it keeps both its
// place and its target.
TEST_P(StuckRule, AStuckMoverIsPutOnTheGroundUnderItsTarget) {
    const StuckCase& c = GetParam();
    m_pMover->playerClass = c.player;
    m_pMover->SetMovePosition(1000.0f, 0.0f);
    m_pMover->SetMovePause(100.0f);  // stands still while the clock runs
    Frame(0.7f);
    m_pMover->SetMovePause(0.0f);
    m_pMover->SetDashing(c.dashing);
    m_pMover->SetMotion(c.dashing ? CMoverEx::MOTION_DASH_LOOP : CMoverEx::MOTION_WALK, true);
    m_pMover->SetWalkSpeed(0.0f);
    m_pMover->SetStoredMoveSpeed(0.0f);
    // The mover is held in place: every frame's step is taken back.
    auto heldFrame = [&](float dt) {
        const hkvVec3 at = m_pMover->GetPosition();
        Frame(dt);
        // Put back only while a target remains. A warp clears the target, and restoring the old
        // position then would wipe out the very jump the test looks for.
        if (m_pMover->HasMoveTarget()) m_pMover->SetPosition(at);
    };
    heldFrame(0.7f);
    heldFrame(0.7f);  // the first check remembers the position
    // A dasher's expected position runs ahead at 700 for the next 1.4 s.
    const float advance = c.dashing ? 700.0f * 1.4f : 0.0f;
    // The advance is taken off beforehand so that the gap is right at the time of the check. For
    // dasher_601 the expected position starts at 601 - 980 = -379 and reaches 601 after 1.4 s at
    // 700.
    m_pMover->ExpectedPosition() = hkvVec3(c.gap - advance, 0.0f, 0.0f);
    heldFrame(0.7f);
    heldFrame(0.7f);
    const hkvVec3 p = m_pMover->GetPosition();
    // Exact comparison is intended: a warp sets x to the target's own value, while a mover that
    // was held back is nowhere near 1000.
    EXPECT_EQ(p.x == 1000.0f, c.warped) << c.name << " at " << p.x;
    EXPECT_EQ(m_pMover->HasMoveTarget(), !c.warped) << c.name;
}

// Each pair encloses one limit: 300 for a walker, 600 for a dasher, and for a player one between
// 2.5 and 3.5.
INSTANTIATE_TEST_SUITE_P(Limits, StuckRule,
                         ::testing::Values(StuckCase{"walker_299", false, false, 299.0f, false},
                                           StuckCase{"walker_301", false, false, 301.0f, true},
                                           StuckCase{"dasher_599", true, false, 599.0f, false},
                                           StuckCase{"dasher_601", true, false, 601.0f, true},
                                           StuckCase{"player_2_5", false, true, 2.5f, false},
                                           StuckCase{"player_3_5", false, true, 3.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
    float targetX;
    float targetY;
    // Length of a frame. At the run speed of 300, a frame of 1 s would carry the mover 300 units
    // although the first target is just 50 away, so the step has to be cut short.
    float dt;
};

class MoveStep : public MoverTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MoveStep, NeverPastTheTarget) {
    const StepCase& c = GetParam();
    m_pMover->SetStatus(CMoverEx::ST_RUN);
    m_pMover->SetMovePosition(c.targetX, c.targetY);
    m_pMover->SetMoving(true);
    // The cap of forty frames ends the loop if the mover never arrives. The longest case needs
    // nine: 250 units at 30 a frame.
    for (int i = 0; i < 40 && m_pMover->HasMoveTarget(); ++i) {
        const hkvVec3 before = m_pMover->GetPosition();
        Frame(c.dt);
        const hkvVec3 after = m_pMover->GetPosition();
        // Comparing absolute values works for targets on either side, because the walk starts at
        // the origin and each coordinate moves towards the target's sign.
        EXPECT_LE(std::fabs(after.x), std::fabs(c.targetX) + 1e-3f);
        EXPECT_LE(std::fabs(after.y), std::fabs(c.targetY) + 1e-3f);
        EXPECT_LE(after.getDistanceToXY(before), 300.0f * c.dt + 1e-3f);
    }
    // Tells arrival apart from a loop that merely used up its forty frames.
    EXPECT_FALSE(m_pMover->HasMoveTarget());
    EXPECT_NEAR(m_pMover->GetPosition().x, c.targetX, 1e-3f);
    EXPECT_NEAR(m_pMover->GetPosition().y, c.targetY, 1e-3f);
    EXPECT_EQ(m_pMover->GetCurMotion(), CMoverEx::MOTION_STAND);
}

INSTANTIATE_TEST_SUITE_P(Steps, MoveStep,
                         ::testing::Values(StepCase{50.0f, 0.0f, 1.0f}, StepCase{0.0f, -250.0f, 0.1f},
                                           StepCase{-120.0f, 90.0f, 0.25f}, StepCase{7.0f, 4.0f, 0.5f}));

// In a jump the mover travels at the jump's horizontal speed, not at the
// speed it rises with.
TEST_F(MoverTest, AJumpingMoverTravelsAtItsJumpsHorizontalSpeed) {
    m_pMover->SetMovePosition(1000.0f, 0.0f);
    m_pMover->SetMoving(true);
    m_pMover->SetCurMotion(CMoverEx::MOTION_JUMP_LOOP);
    // The qualified call picks the function of the base class CMover, even if CMoverEx has one of
    // the same name.
    m_pMover->CMover::SetJumpSpeed(300.0f);
    m_pClock->SetTimeDifference(0.1f);
    // Clears what earlier movement may have added, so the delta read below belongs to this one
    // tick: 300 units a second for 0.1 s gives 30.
    m_pMover->ResetMotionDelta();
    ASSERT_TRUE(m_pMover->MoveTick());
    EXPECT_NEAR(m_pMover->GetMotionDeltaWorldSpace().x, 30.0f, 1e-3f);
    EXPECT_NEAR(m_pMover->GetMotionDeltaWorldSpace().y, 0.0f, 1e-3f);
}

TEST_F(MoverTest, WalksTheWaypointsInOrderThenStands) {
    m_pMover->AddWaypoint(100.0f, 0.0f);
    m_pMover->AddWaypoint(100.0f, 100.0f);
    // The move position is set after the waypoints and is still walked to first; setting it does
    // not discard the queue.
    m_pMover->SetMovePosition(0.0f, 50.0f);
    m_pMover->SetMoving(true);
    std::vector<std::pair<int, int>> targets;
    // The path is about 262 units long, 50 + 112 + 100, and a walk covers 10 a frame, so a hundred
    // frames leave ample room.
    for (int i = 0; i < 100 && m_pMover->IsMoving(); ++i) {
        const hkvVec2 t = m_pMover->GetMoveTarget();
        // The target is noted before the frame runs, since arriving replaces it with the next
        // waypoint. Repeats in a row are dropped, which leaves one entry for each leg.
        if (targets.empty() || targets.back() != std::pair<int, int>(int(t.x), int(t.y)))
            targets.emplace_back(int(t.x), int(t.y));
        Frame(0.1f);
        // The frame that reaches the last waypoint already switches to the stand, so the walk is
        // required only while a target is left.
        if (m_pMover->HasMoveTarget()) EXPECT_EQ(m_pMover->GetCurMotion(), CMoverEx::MOTION_WALK);
    }
    EXPECT_EQ(targets, (std::vector<std::pair<int, int>>{{0, 50}, {100, 0}, {100, 100}}));
    EXPECT_NEAR(m_pMover->GetPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(m_pMover->GetPosition().y, 100.0f, 1e-3f);
    EXPECT_EQ(m_pMover->GetCurMotion(), CMoverEx::MOTION_STAND);
    EXPECT_FLOAT_EQ(m_pMover->GetTargetYaw(), 180.0f);  // faced +y for the last leg
}

struct SpeedCase {
    const char* name;
    std::uint32_t status;
    bool dashing;
    int dirKind;
    int percent;
    // Speed that replaces the usual one; 0 stands for none.
    float forced;
    bool moving;
    float expected;
};

class MoveSpeed : public MoverTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MoveSpeed, ByStatus) {
    const SpeedCase& c = GetParam();
    m_pMover->SetStatus(c.status);
    m_pMover->SetDashing(c.dashing);
    m_pMover->SetMoveDirType(c.dirKind);
    m_pMover->SetMoveSpeedPercent(c.percent);
    m_pMover->SetForcedSpeed(c.forced);
    m_pMover->SetMoving(c.moving);
    EXPECT_FLOAT_EQ(m_pMover->CalcMoveSpeed(), c.expected) << c.name;
}

// A run moves at 300, and going backwards, direction 3, takes 0.6 of that, 180. Dashing outranks
// running, and the fast status outranks dashing. A forced speed of 420 applies while moving and
// ignores the backward factor, but a mover slowed to 90 percent walks at 90 instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveSpeed,
    ::testing::Values(SpeedCase{"walk", 0, false, 0, 100, 0.0f, false, 100.0f},
                      SpeedCase{"run", CMoverEx::ST_RUN, false, 0, 100, 0.0f, false, 300.0f},
                      SpeedCase{"run_back", CMoverEx::ST_RUN, false, 3, 100, 0.0f, false, 180.0f},
                      SpeedCase{"run_half", CMoverEx::ST_RUN, false, 1, 50, 0.0f, false, 150.0f},
                      SpeedCase{"dash", CMoverEx::ST_RUN, true, 0, 100, 0.0f, false, 700.0f},
                      SpeedCase{"fast", CMoverEx::ST_FAST, true, 0, 100, 0.0f, false, 2000.0f},
                      SpeedCase{"forced_running", CMoverEx::ST_RUN, false, 3, 100, 420.0f, true, 420.0f},
                      SpeedCase{"forced_not_moving", 0, false, 0, 100, 420.0f, false, 100.0f},
                      SpeedCase{"forced_slowed", 0, false, 0, 90, 420.0f, true, 90.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    float targetYaw;
    // Whether the mover may use the big turn variant; without it a wide angle falls back to the
    // normal turn.
    bool bigTurn;
    int motion;
    int key;
};

class TurnInPlace : public MoverTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnInPlace, TurnMotionAndVariant) {
    const TurnCase& c = GetParam();
    m_pMover->SetStanceState(1);
    m_pMover->SetTurnAnimations(true, c.bigTurn);
    m_pMover->SetMotion(CMoverEx::MOTION_STAND, true);
    m_pMover->ApplyYaw(c.targetYaw, 2);
    // A very short step, so the test sees the motion chosen at the start of the turn and not the
    // stand that comes after it.
    m_pMover->UpdateTurn(0.01f);
    EXPECT_EQ(m_pMover->GetCurMotion(), c.motion) << c.name;
    EXPECT_EQ(m_pMover->GetCurAnimKey(), c.key) << c.name;
    EXPECT_EQ(m_pMover->IsTurning(), c.motion != CMoverEx::MOTION_STAND) << c.name;
}

// An angle of 30 starts no turn and 46 does. Positive angles use motion 7 and negative ones motion
// 8. Above 90 degrees the big variant takes over, so 90 plays key 70 and 91 plays key 71.
INSTANTIATE_TEST_SUITE_P(Angles, TurnInPlace,
                         ::testing::Values(TurnCase{"d30_none", 30.0f, true, 1, 2},
                                           TurnCase{"d46_turn", 46.0f, true, 7, 70},
                                           TurnCase{"d90_turn", 90.0f, true, 7, 70},
                                           TurnCase{"d91_big", 91.0f, true, 7, 71},
                                           TurnCase{"d91_without_big", 91.0f, false, 7, 70},
                                           TurnCase{"dminus60_other_way", -60.0f, true, 8, 80},
                                           TurnCase{"dminus170_big", -170.0f, true, 8, 81}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTest, WithoutTurnAnimationsTheMoverRotatesAtTheTurnSpeed) {
    m_pMover->ApplyYaw(90.0f, 2);
    m_pMover->UpdateTurn(0.05f);  // 720 degrees per second
    EXPECT_FLOAT_EQ(m_pMover->GetYaw(), 36.0f);
    // At 720 degrees a second this step could turn 72 degrees, from 36 to 108, but the rotation
    // stops at the wanted 90.
    m_pMover->UpdateTurn(0.1f);
    EXPECT_FLOAT_EQ(m_pMover->GetYaw(), 90.0f);
}

struct FallCase {
    float startZ;
    float speed;
    float dt;
    bool landed;
};

class FallGroundSearch : public MoverTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallGroundSearch, TheRangeGrowsAboveFortyPerFrame) {
    const FallCase& c = GetParam();
    m_pMover->SetPosition(0.0f, 0.0f, c.startZ);
    // With false the given speed drives the motion; the jump curve test passes true to follow the
    // class's curve instead.
    m_pMover->StartVertical(c.speed, false);
    m_pClock->SetTimeDifference(c.dt);
    m_pMover->UpdateJumpLine();
    EXPECT_EQ(m_pMover->IsOnGround(), c.landed);
    // Without a landing the height changes by exactly speed times frame time, as in 55 - 30 = 25.
    // With one, the mover is put on the ground at 0, even if the fall alone would have left it
    // above.
    EXPECT_FLOAT_EQ(m_pMover->GetPosition().z, c.landed ? 0.0f : c.startZ + c.speed * c.dt);
}

// The search reaches 50 below the mover as long as it falls no more than 40 a frame, and beyond
// that ten more than the fall: 60 gives 70 and 100 gives 110. The range includes its end, so a
// start at exactly 50 or 70 lands.
INSTANTIATE_TEST_SUITE_P(Falls, FallGroundSearch,
                         ::testing::Values(FallCase{55.0f, -300.0f, 0.1f, false},   // 30 a frame: 50
                                           FallCase{50.0f, -300.0f, 0.1f, true},
                                           FallCase{75.0f, -600.0f, 0.1f, false},   // 60 a frame: 70
                                           FallCase{70.0f, -600.0f, 0.1f, true},
                                           FallCase{109.0f, -1000.0f, 0.1f, true},  // 100 a frame: 110
                                           FallCase{111.0f, -1000.0f, 0.1f, false}));

TEST_F(MoverTest, TheJumpCurveOfTheClassDrivesTheHeight) {
    // The speed is zero, so the heights that follow come from the curve and not from a take-off
    // speed.
    m_pMover->StartVertical(0.0f, true);
    for (float expected : {120.0f, 150.0f, 75.0f}) {
        m_pClock->SetTimeDifference(0.25f);
        m_pMover->UpdateJumpLine();
        EXPECT_FLOAT_EQ(m_pMover->GetPosition().z, expected);
    }
    // A fourth quarter second, using the time difference left from the loop. It reaches the end of
    // the curve at 1 s, where the mover lands.
    m_pMover->UpdateJumpLine();
    EXPECT_FLOAT_EQ(m_pMover->GetPosition().z, 0.0f);
    EXPECT_TRUE(m_pMover->IsOnGround());
}

TEST_F(MoverTest, JumpTakeOffArithmetic) {
    m_pMover->SetJumpVelocity(300.0f);
    // Despite its name, SetJumpVelocity takes a height: the speed needed to rise 300 under a
    // gravity of 1960 is the root of 2 * 1960 * 300, about 1084.4.
    EXPECT_NEAR(m_pMover->GetJumpSpeed(), 1084.435f, 0.01f);
    EXPECT_FLOAT_EQ(m_pMover->GetJumpTime(), 0.0f);
    EXPECT_FLOAT_EQ(m_pMover->GetFrameVerticalDelta(), 1.0f);

    struct Case {
        bool flying;
        float airHeight;
        float asked;
        float height;  // after the cut; 0: a fall
    };
    // While flying, the height already gained and the height asked for may come to 300 together:
    // at 250 a further 250 is cut to 50, and at 300 or more nothing is left. A negative air height
    // does not raise the allowance, and a mover that is not flying is not cut at all.
    const Case cases[] = {
        {true, 250.0f, 250.0f, 50.0f}, {true, 300.0f, 100.0f, 0.0f}, {true, 320.0f, 100.0f, 0.0f},
        {true, -40.0f, 300.0f, 300.0f}, {false, 250.0f, 250.0f, 250.0f},
    };
    for (const Case& c : cases) {
        m_pMover->SetFlying(c.flying);
        m_pMover->SetAirHeight(c.airHeight);
        float height = c.asked;
        // The height is passed by reference and comes back cut, so each case works on its own copy
        // of the asked value.
        const float speed = m_pMover->GetJumpSpeedForHeight(height);
        EXPECT_FLOAT_EQ(speed, c.height > 0.0f ? std::sqrt(2.0f * 1960.0f * c.height) : 0.0f) << c.airHeight;
        if (c.height > 0.0f) EXPECT_FLOAT_EQ(height, c.height) << c.airHeight;
    }

    // Cut to nothing: a fall from half-way along the last curve.
    m_pMover->SetJumpVelocity(300.0f);
    // The last case of the loop left flying off, and without it no cut would take place.
    m_pMover->SetFlying(true);
    m_pMover->SetAirHeight(300.0f);
    m_pMover->SetJumpVelocity(100.0f);
    EXPECT_FLOAT_EQ(m_pMover->GetJumpTime(), 0.5f);
    // Height on the curve of the earlier 300 jump after 0.5 s: 542.2 of rise less 245 lost to
    // gravity, about 297.2.
    EXPECT_NEAR(m_pMover->GetFallStartHeight(), 1084.435f * 0.5f - 1960.0f * 0.125f, 0.01f);
    EXPECT_FLOAT_EQ(m_pMover->GetFrameVerticalDelta(), 0.0f);
}

struct AngleCase {
    float from;
    float to;
    // Serves twice: as the largest step in degrees for RotateAngleTowards and, divided by 100, as
    // the fraction for LerpAngle.
    float arg;
    float rotated;
    float lerped;
};

class Angles : public ::testing::TestWithParam<AngleCase> {};

TEST_P(Angles, RotateAndLerpTakeTheShortArc) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(CMoverEx::RotateAngleTowards(c.from, c.to, c.arg), c.rotated, 1e-3f);
    EXPECT_NEAR(CMoverEx::LerpAngle(c.from, c.to, c.arg / 100.0f), c.lerped, 1e-3f);
}

// From 170 to -170 the short way is 20 degrees across the seam: a step of 15 reaches 185, written
// as -175, and 15 percent of the arc gives 173. A start of 400 counts as 40, so half the way to 10
// is 25.
INSTANTIATE_TEST_SUITE_P(Cases, Angles,
                         ::testing::Values(AngleCase{0.0f, 90.0f, 30.0f, 30.0f, 27.0f},
                                           AngleCase{0.0f, 10.0f, 30.0f, 10.0f, 3.0f},
                                           AngleCase{170.0f, -170.0f, 15.0f, -175.0f, 173.0f},
                                           AngleCase{-170.0f, 170.0f, 50.0f, 170.0f, -180.0f},
                                           AngleCase{400.0f, 10.0f, 50.0f, 10.0f, 25.0f}));

TEST(JumpLine, EvaluatesLinearlyAndHoldsTheLastHeight) {
    // Two points share the time 1.0 and form a sudden drop. At exactly 1.0 the earlier point
    // counts, giving 100, while 1.5 lies between 50 and 0 and gives 25. Times before the first
    // point take the first height, and an empty curve gives 0.
    const std::vector<VAnimationSet::CurvePoint> curve = {{0.0f, 0.0f}, {1.0f, 100.0f}, {1.0f, 50.0f}, {2.0f, 0.0f}};
    struct Case {
        float t;
        float h;
    };
    for (const Case& c : {Case{-1.0f, 0.0f}, Case{0.5f, 50.0f}, Case{1.0f, 100.0f}, Case{1.5f, 25.0f},
                          Case{3.0f, 0.0f}})
        EXPECT_FLOAT_EQ(CMoverEx::EvaluateJumpLine(curve, c.t), c.h) << c.t;
    EXPECT_FLOAT_EQ(CMoverEx::EvaluateJumpLine({}, 1.0f), 0.0f);
}

struct StrafeCase {
    float targetX;
    float targetY;
    int dirKind;
};

class StrafeDirection : public MoverTest, public ::testing::WithParamInterface<StrafeCase> {};

TEST_P(StrafeDirection, GazeVariantFromTheAngleBetweenMoveAndTarget) {
    m_pMover->SetStanceState(1);
    m_pMover->SetStrafe(true);
    m_pMover->hasTarget = true;
    m_pMover->target = hkvVec3(0.0f, -100.0f, 0.0f);  // yaw 0
    m_pMover->SetMovePosition(GetParam().targetX, GetParam().targetY);
    // CalcMoveDirType returns the motion and also stores the direction kind, so it has to run
    // before GetMoveDirType is read.
    EXPECT_EQ(m_pMover->CalcMoveDirType(), CMoverEx::MOTION_GAZE);
    EXPECT_EQ(m_pMover->GetMoveDirType(), GetParam().dirKind);
}

// The mover looks along -y. Moving the same way is kind 0, 45 degrees towards +x is 1, towards -x
// is 2, and nearly backwards is 3.
INSTANTIATE_TEST_SUITE_P(Directions, StrafeDirection,
                         ::testing::Values(StrafeCase{0.0f, -50.0f, 0}, StrafeCase{50.0f, -50.0f, 1},
                                           StrafeCase{-50.0f, -50.0f, 2}, StrafeCase{10.0f, 50.0f, 3}));

TEST_F(MoverTest, SnappingAKnockedDownMoverKeepsItsHeightUnlessFarBelow) {
    m_pMover->SetStanceState(1);
    m_pMover->SetMotion(CMoverEx::MOTION_KNOCK_DOWN, true);
    m_pMover->SnapToPosition(hkvVec3(10.0f, 20.0f, 150.0f));
    // The horizontal position is taken over while the height stays 0, because the new point is
    // just 150 above. At 250 above, the next call takes the height as well.
    EXPECT_TRUE(m_pMover->GetPosition().isEqual(hkvVec3(10.0f, 20.0f, 0.0f), 1e-4f));
    m_pMover->SnapToPosition(hkvVec3(10.0f, 20.0f, 250.0f));
    EXPECT_FLOAT_EQ(m_pMover->GetPosition().z, 250.0f);
}

TEST_F(MoverTest, MoveAndAttackTests) {
    struct Case {
        std::uint32_t status;
        int stealthFlags;
        bool canMove;
        bool canAttack;
    };
    // The two tests are independent: a dead mover may not move yet passes the attack test, and
    // stealth blocks moving unless its flags contain 4. A mover with no health left fails both.
    const Case cases[] = {
        {0, 0, true, true},
        {CMoverEx::ST_DEAD, 0, false, true},
        {CMoverEx::ST_NO_HP, 0, false, false},
        {CMoverEx::ST_STEALTH, 0, false, true},
        {CMoverEx::ST_STEALTH, 4, true, true},
        {0x1000000, 0, false, false},
    };
    for (const Case& c : cases) {
        // SetStatus adds flags, so without the reset each case would inherit the status of those
        // before it.
        m_pMover->ResetStatus();
        m_pMover->SetStatus(c.status);
        m_pMover->SetStealthFlags(c.stealthFlags);
        EXPECT_EQ(m_pMover->IsCanMove(), c.canMove) << c.status;
        EXPECT_EQ(m_pMover->IsCanAttack(), c.canAttack) << c.status;
    }
    m_pMover->ResetStatus();
    // The status is clear at this point, so it is the spawn motion alone that forbids both.
    m_pMover->SetCurMotion(CMoverEx::MOTION_SPAWN);
    EXPECT_FALSE(m_pMover->IsCanMove());
    EXPECT_FALSE(m_pMover->IsCanAttack());
}


TEST_F(MoverTest, DroppingToTheFloorNeedsAControllerAndAFloorWithin200) {
    EXPECT_FALSE(m_pMover->DropToFloor());  // no controller
    m_pMover->SetupPhysicsAndBound(30, 180, 1);
    struct Case {
        float height;
        bool dropped;
        float after;
    } cases[] = {{150, true, 0}, {200, true, 0}, {200.5f, false, 200.5f}, {-5, false, -5}};
    // A floor exactly 200 below is still reached, 200.5 is not. A mover at -5 is already under the
    // floor and is not lifted. A refused drop leaves the position exactly as it was.
    for (const Case& c : cases) {
        m_pMover->SetPosition_ForLua(hkvVec3(10, 20, c.height));
        EXPECT_EQ(m_pMover->DropToFloor(), c.dropped) << c.height;
        EXPECT_EQ(m_pMover->GetPosition(), hkvVec3(10, 20, c.after)) << c.height;
    }
}

TEST_F(MoverTest, AJumpLandsOnTheTargetsGroundOrWhereTheMoverStands) {
    m_pMover->SetPosition(5, 5, 40);
    m_pMover->SetJumpLandingToTarget();
    EXPECT_EQ(m_pMover->GetJumpLanding(), hkvVec3(5, 5, 40));  // no target: no ground check
    m_pMover->hasTarget = true;
    m_pMover->target = hkvVec3(300, 0, 120);
    m_pMover->SetJumpLandingToTarget();
    EXPECT_EQ(m_pMover->GetJumpLanding(), hkvVec3(300, 0, 0));
    // The ground is found under a target at 120 but not under one at 500, so the landing point
    // keeps the target's own height in the second case.
    m_pMover->target = hkvVec3(300, 0, 500);  // ground out of reach: the target's own point
    m_pMover->SetJumpLandingToTarget();
    EXPECT_EQ(m_pMover->GetJumpLanding(), hkvVec3(300, 0, 500));
}

struct NormalSpeedCase {
    const char* name;
    std::uint32_t status;
    int motion;
    bool dashing;
    // Speed class for which a restore is waiting; -1 means none.
    int pendingClass;
    float expected;
};

class NormalSpeed : public MoverTest, public ::testing::WithParamInterface<NormalSpeedCase> {};

TEST_P(NormalSpeed, TheSpeedClassPicksThePendingOrStoredSpeed) {
    const NormalSpeedCase& c = GetParam();
    // The stored speeds, the pending 0.4 and the default 1.0 all differ, so the result shows which
    // source was used.
    m_pMover->SetStoredAnimSpeed(1.25f);
    m_pMover->SetStoredMoveSpeed(1.5f);
    m_pMover->SetCurMotion(c.motion);
    m_pMover->SetDashing(c.dashing);
    m_pMover->SetStatus(c.status);
    m_pMover->SetSpeedRestore(c.pendingClass, 0.4f);
    EXPECT_FLOAT_EQ(m_pMover->GetNormalAnimationSpeed(), c.expected) << c.name;
    // The restore is used up even when its class does not match, as in PendingForAnother, where
    // the result is 1.0 and the waiting 0.4 is dropped.
    EXPECT_EQ(m_pMover->GetSpeedRestoreClass(), -1) << c.name;  // asked once, the restore is spent
}

// An acting mover uses the stored animation speed even if its motion is a run. Walking and dashing
// use the stored move speed, and a plain stand uses 1.0. The gaze motion belongs to class 2, so
// the restore waiting for that class gives it 0.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalSpeed,
    ::testing::Values(NormalSpeedCase{"Acting", CMoverEx::ST_ACTION, CMoverEx::MOTION_RUN, false, -1, 1.25f},
                      NormalSpeedCase{"Status1024", CMoverEx::ST_STATUS_1024, CMoverEx::MOTION_STAND, false, -1, 1.25f},
                      NormalSpeedCase{"Walking", 0, CMoverEx::MOTION_WALK, false, -1, 1.5f},
                      NormalSpeedCase{"Dashing", 0, CMoverEx::MOTION_DASH_LOOP, true, -1, 1.5f},
                      NormalSpeedCase{"Standing", 0, CMoverEx::MOTION_STAND, false, -1, 1.0f},
                      NormalSpeedCase{"PendingForTheClass", 0, CMoverEx::MOTION_GAZE, false, 2, 0.4f},
                      NormalSpeedCase{"PendingForAnother", 0, CMoverEx::MOTION_STAND, false, 1, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace movertest
