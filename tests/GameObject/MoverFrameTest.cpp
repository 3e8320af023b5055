// The mover's per-frame update: the order of the pre-think and think steps,
// the fall check and the stealth timer.
#include <gtest/gtest.h>

#include "GameObject/MoverTestSupport.h"
#include "GamePlugin/CDebugLog.h"
#include "System/General.h"
#include "Physics/vHavokCharacterController.h"

namespace movertest {
namespace {

// Records what a mover does in a frame: the step names reported by the update and the pre-think
// hooks go to one list, while leaving stealth goes to the journal. Tests move the clock, run
// pre-think and then think, and compare the lists and the mover's state afterwards. Hit points and
// the rule for keeping the landed position are plain fields, so a case can set them directly. The
// override of LeaveStealth only writes to the journal and does not call the base class.
class RecordingFrameMover : public TestMover {
public:
    void OnFrameStep(const char* step) override { steps.push_back(step); }
    void OnPreThinkHook(float) override { steps.push_back("hook"); }
    void OnPreThinkLateHook(float) override { steps.push_back("late hook"); }
    bool KeepsLandedPosition() const override { return keepLanded; }
    bool keepLanded = false;
    void LeaveStealth() override { journal.push_back("leave stealth"); }
    int GetHp() const override { return hp; }
    int GetMaxHp() const override { return maxHp; }
    std::vector<std::string> steps;
    int hp = 0;
    int maxHp = 0;
};

class MoverFrame : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        // The mover from the base set-up is replaced by a recording one, so the animation set and
        // the standing motion have to be given again. The step list is cleared last, so a test
        // sees only its own frames.
        m_pMover = std::make_unique<RecordingFrameMover>();
        m_pMover->GetAnimEntity().SetAnimationSet(SentinelSet());
        m_pMover->SetMotion(CMoverEx::MOTION_STAND, false);
        Mover().steps.clear();
    }
    void TearDown() override {
        // The lock is shared by every mover and would outlast the test. GoogleTest runs TearDown
        // after a failed assertion too, so the lock is also released then.
        CMoverEx::SetPerformanceLock(false);
        MoverTest::TearDown();
    }
    // The cast relies on SetUp having put a RecordingFrameMover in m_pMover. A test that replaces
    // the mover must keep to that type or a class derived from it.
    RecordingFrameMover& Mover() { return static_cast<RecordingFrameMover&>(*m_pMover); }
    // Runs one whole frame. Both the absolute time and the frame length are set, so code reading
    // either of them sees the same step, and pre-think goes before think as the expected order
    // requires.
    void Tick(float dt) {
        m_pClock->SetTime(m_pClock->GetTime() + dt);
        m_pClock->SetTimeDifference(dt);
        m_pMover->PreThinkFunction();
        m_pMover->ThinkFunction();
    }
};

TEST_F(MoverFrame, PreThinkThenThinkRunTheirStepsInOrder) {
    Tick(0.1f);
    // "base" appears twice, once at the head of each function: the steps up to the fall check
    // belong to pre-think and the rest to think. A step that is added, dropped or moved must be
    // changed here as well.
    const std::vector<std::string> expected = {
        "base", "location snapshot", "spawn invincibility", "linked mover", "push state", "upper body", "movement",
        "extra move", "motion state", "skill charge", "hit shake", "hook", "late hook", "screen markers", "following summons", "fall check",
        "base", "idle", "action queue", "timers", "combo window", "dying", "stealth", "boss death", "damage effect",
        "escape damage", "event object time", "upper damage", "buffs", "turn", "shadow", "late timers",
        "mesh attachments"};
    EXPECT_EQ(Mover().steps, expected);

    // The performance lock, one for every mover, skips the idle check and
    // refuses movement, also to a mover made while it is on.
    Mover().steps.clear();
    CMoverEx::SetPerformanceLock(true);
    Tick(0.1f);
    EXPECT_EQ(std::count(Mover().steps.begin(), Mover().steps.end(), std::string("idle")), 0);
    EXPECT_FALSE(m_pMover->IsCanMove());
    EXPECT_EQ(CGeneral::GetInstance().m_byPerformanceHidden, 1) << "the lock is the performance flag";
    CMoverEx::SetPerformanceLock(false);
    EXPECT_TRUE(m_pMover->IsCanMove());
}

TEST_F(MoverFrame, AMoverThatKeepsItsLandedPositionIsNotProbed) {
    m_pMover->SetLocationFlag(VLocationSnapshot_cl::FLAG_POSITIONED);
    // The position at 500 is far from the landed height of 7, so a ground probe would be sure to
    // change the landed position.
    m_pMover->SetPosition(hkvVec3(0.0f, 0.0f, 500.0f));
    m_pMover->SetLandedPos(hkvVec3(0.0f, 0.0f, 7.0f));
    Mover().keepLanded = true;
    Tick(0.1f);
    EXPECT_EQ(m_pMover->GetLandedPos(), hkvVec3(0.0f, 0.0f, 7.0f));
    // Probed: the ground far below is the landed position.
    Mover().keepLanded = false;
    m_pMover->SetPosition(hkvVec3(0.0f, 0.0f, 500.0f));
    Tick(0.1f);
    EXPECT_NE(m_pMover->GetLandedPos(), hkvVec3(0.0f, 0.0f, 7.0f));
}

class TimerMover : public RecordingFrameMover {
public:
    void OnCounterLimit() override { journal.push_back("counter limit"); }
    void OnSummonTimerEnd(int which) override { journal.push_back("summon timer " + std::to_string(which)); }
};

// Timers of different lengths run over the same 0.1 s frames, so each one ends at a frame that can
// be foretold. Those with a hook must call it once, and the values must stop at exactly 0 instead
// of going below.
TEST_F(MoverFrame, TheThinkTimersRunDownAndActOnceAtTheirEnd) {
    auto mover = std::make_unique<TimerMover>();
    mover->GetAnimEntity().SetAnimationSet(SentinelSet());
    mover->SetMotion(CMoverEx::MOTION_STAND, false);
    // Half animation speed makes the counter advance by 0.05 in each 0.1 s frame, so its limit of
    // 0.1 is reached in the second frame.
    mover->SetAnimSpeed(0.5f);
    CMover::HeldTimers& held = mover->GetHeldTimers();
    held.heldValue = 7.0f;
    held.heldTime = 0.15f;
    held.flag = true;
    held.flagTime = 0.25f;
    held.counterLimit = 0.1f;  // grows by half the frame time: two frames
    held.escapeTime = 0.05f;
    mover->SetOwnSlowTime(0.15f);
    mover->StartSummonTimer(0, 0.1f);
    mover->StartSummonTimer(1, 0.3f);
    mover->StartSummonTimer(2, 5.0f);  // no such timer
    mover->SetPlainTimer(0.15f);
    // Calls only ThinkFunction, which shows that these timers do not depend on the pre-think half
    // of the frame.
    const auto tick = [&](float dt) {
        m_pClock->SetTime(m_pClock->GetTime() + dt);
        m_pClock->SetTimeDifference(dt);
        mover->ThinkFunction();
    };
    tick(0.1f);
    EXPECT_FLOAT_EQ(held.heldValue, 7.0f);
    EXPECT_TRUE(held.flag);
    // The timer had 0.05 s left and the frame took 0.1 s. It must read exactly 0, not -0.05.
    EXPECT_EQ(held.escapeTime, 0.0f);
    EXPECT_GT(mover->GetOwnSlowTime(), 0.0f);
    EXPECT_EQ(mover->journal, (std::vector<std::string>{"summon timer 0"}));
    tick(0.1f);
    EXPECT_EQ(held.heldValue, 0.0f);
    EXPECT_EQ(held.heldTime, 0.0f);
    EXPECT_EQ(mover->GetOwnSlowTime(), 0.0f) << "the own slow motion ended";
    EXPECT_EQ(mover->GetPlainTimer(), 0.0f);
    EXPECT_EQ(held.counterLimit, 0.0f);
    EXPECT_EQ(mover->journal, (std::vector<std::string>{"summon timer 0", "counter limit"}));
    tick(0.1f);
    // Four frames make 0.4 s, beyond both the flag's 0.25 s and the 0.3 s of summon timer 1. Timer
    // 0 and the counter limit have long ended and must not be reported again.
    tick(0.1f);
    EXPECT_FALSE(held.flag);
    EXPECT_EQ(held.flagTime, 0.0f);
    EXPECT_EQ(mover->journal, (std::vector<std::string>{"summon timer 0", "counter limit", "summon timer 1"}));
    EXPECT_EQ(mover->GetSummonTimer(1), 0.0f);
    EXPECT_EQ(mover->GetSummonTimer(2), 0.0f);
}

TEST_F(MoverFrame, AFrameWalksRunsQueuedActionsAndTurns) {
    tagACTION_BUFFER action;
    action.Reset();
    action.byKind = CMoverEx::ACT_HIT_SOUND;
    // The delay is shorter than the frame of 0.1 s, so the action falls due and leaves the queue
    // within the single tick below.
    action.fDelay = 0.05f;
    m_pMover->AddActionBuffer(action);
    m_pMover->SetMovePosition(0.0f, -100.0f);
    m_pMover->SetMoving(true);
    Tick(0.1f);
    EXPECT_EQ(m_pMover->GetCurMotion(), CMoverEx::MOTION_WALK);
    EXPECT_EQ(m_pMover->GetActionBuffer().GetCount(), 0);
    // The target lies along negative y, and a frame of 0.1 s covers 10 units, so the walk runs at
    // 100 units per second.
    EXPECT_NEAR(m_pMover->GetMotionDeltaWorldSpace().y, -10.0f, 1e-4f);
}

TEST_F(MoverFrame, AFallBelowZeroIsReportedOnceAfterTwentyLongDrops) {
    // Earlier tests may have written to the shared log history, and their lines would spoil the
    // counts below.
    CDebugLog::ClearAll();
    EXPECT_EQ(m_pMover->GetFallCount(), 0);
    EXPECT_FALSE(m_pMover->IsFallReported());
    float z = 1500.0f;
    m_pMover->SetPosition(0.0f, 0.0f, z);
    // The bound ends the loop even if no report comes. The height starts at 1500 and loses 60 a
    // step, so it reaches 0 after 25 steps, well within the 60 allowed.
    for (int i = 0; i < 60 && !m_pMover->IsFallReported(); ++i) {
        m_pMover->UpdateFallCheck(0.55f);
        z -= 60.0f;  // 109 per test of 1.1 s
        m_pMover->SetPosition(0.0f, 0.0f, z);
    }
    ASSERT_TRUE(m_pMover->IsFallReported());
    // The loop lowers the mover once more after the reporting update. Adding 60 gives back the
    // height that the check actually saw, which must already be below zero.
    EXPECT_LT(m_pMover->GetPosition().z + 60.0f, 0.0f);
    int lines = 0;
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find("CheckLandZPos Name:") != std::string::npos && line.find("Droping Occur Z:") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
    // More updates follow without moving the mover, and the log must still hold the one line,
    // since a fall is reported only once.
    for (int i = 0; i < 60; ++i) m_pMover->UpdateFallCheck(0.55f);
    lines = 0;
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find("CheckLandZPos Name:") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

struct StealthCase {
    const char* name;
    int hp;
    int maxHp;
    bool leaves;
};

class StealthByHp : public MoverFrame, public ::testing::WithParamInterface<StealthCase> {};

// For kind 1 the last argument is not a time but a limit on hit points. The cases fit 300 read as
// thousandths of the maximum: 30 of 100 leaves stealth, 31 of 100 stays.
TEST_P(StealthByHp, LeavesAtOrBelowTheThreshold) {
    Mover().hp = GetParam().hp;
    Mover().maxHp = GetParam().maxHp;
    m_pMover->SetStealth(1, 0, 1, 300);
    m_pMover->UpdateStealth(0.1f);
    EXPECT_EQ(m_pMover->IsStatus(CMoverEx::ST_STEALTH) == 0, GetParam().leaves) << GetParam().name;
}

// Without a positive maximum there is no share to work out, so the mover stays hidden. With 0 of
// 0, a plain "at or below" comparison would have ended the stealth.
INSTANTIATE_TEST_SUITE_P(Cases, StealthByHp,
                         ::testing::Values(StealthCase{"above", 31, 100, false}, StealthCase{"at", 30, 100, true},
                                           StealthCase{"below", 1, 100, true},
                                           StealthCase{"no_maximum", 0, 0, false},
                                           StealthCase{"negative_maximum", 5, -10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverFrame, TimedStealthEndsWithItsTime) {
    m_pMover->SetStealth(1, 0, 0, 300);
    m_pMover->UpdateStealth(0.2f);
    EXPECT_NE(m_pMover->IsStatus(CMoverEx::ST_STEALTH), 0u);
    m_pMover->UpdateStealth(0.2f);
    EXPECT_EQ(m_pMover->IsStatus(CMoverEx::ST_STEALTH), 0u);
    // The status is cleared although the overridden hook does nothing but write to the journal, so
    // clearing it does not depend on the hook's own work. The exact list also proves a single
    // call.
    EXPECT_EQ(Mover().journal, std::vector<std::string>{"leave stealth"});
}


struct FadeCase {
    int message;
    float from;
    float to;
};

class MoverFadeMessage : public MoverTest, public ::testing::WithParamInterface<FadeCase> {};

// The two floats travel as addresses inside the integer message parameters. The receiver must read
// them through those pointers and store the values in the queued action.
TEST_P(MoverFadeMessage, QueuesAnAlphaBlendingActionWithItsDelayAndFloats) {
    const FadeCase& c = GetParam();
    float delay = 0.25f, duration = 1.5f;
    m_pMover->MessageFunction(c.message, reinterpret_cast<std::intptr_t>(&delay),
                              reinterpret_cast<std::intptr_t>(&duration));
    ASSERT_EQ(m_pMover->GetActionBuffer().GetCount(), 1);
    tagACTION_BUFFER* action = m_pMover->GetActionBuffer().At(0);
    EXPECT_EQ(action->byKind, CMoverEx::ACT_ALPHA_BLENDING);
    const float queuedDelay = action->fDelay;  // a packed member: copied before comparing
    EXPECT_EQ(queuedDelay, 0.25f);
    // Rewinds the read position so that the floats come out from the first one on: start alpha,
    // end alpha, then duration.
    action->wCursor = 0;
    EXPECT_EQ(action->ReadFloat(), c.from);
    EXPECT_EQ(action->ReadFloat(), c.to);
    EXPECT_EQ(action->ReadFloat(), 1.5f);
    // Without its parameters the message queues nothing.
    m_pMover->MessageFunction(c.message, 0, 0);
    EXPECT_EQ(m_pMover->GetActionBuffer().GetCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Fades, MoverFadeMessage,
                         ::testing::Values(FadeCase{CMoverEx::MSG_FADE_IN, 0.0f, 1.0f},
                                           FadeCase{CMoverEx::MSG_FADE_OUT, 1.0f, 0.0f}));

struct FlyCase {
    const char* name;
    bool controller;
    bool positioned;
    int flag;
    int value;
    bool flyState;
    float flyValue;
};

class MoverFlyMessage : public MoverTest, public ::testing::WithParamInterface<FlyCase> {};

TEST_P(MoverFlyMessage, SetsTheControllersFlyStateByPlacing) {
    const FlyCase& c = GetParam();
    if (c.controller) m_pMover->SetupPhysicsAndBound(30, 180, 1);
    if (c.positioned) m_pMover->SetLocationFlag(VLocationSnapshot_cl::FLAG_POSITIONED);
    m_pMover->SendMoverMsg(c.flag, static_cast<float>(c.value) + 0.75f);  // the value is cut to an integer
    // The mover's own flying state follows the flag even when it has no controller, so it is
    // checked before the early return.
    EXPECT_EQ(m_pMover->IsFlying() != 0, c.flag >= 1) << c.name;
    if (!c.controller) return;
    EXPECT_EQ(m_pMover->GetPhysicsControl()->IsFlyState(), c.flyState) << c.name;
    EXPECT_EQ(m_pMover->GetPhysicsControl()->GetFlyValue(), c.flyValue) << c.name;
}

// Cutting the value to an integer shows in PlacedFlag2, where 3.75 arrives as 3. A mover that has
// not been placed gets a flying controller even for flag 0, while its own flying state still
// follows the flag.
INSTANTIATE_TEST_SUITE_P(Cases, MoverFlyMessage,
                         ::testing::Values(FlyCase{"NoController", false, true, 1, 0, false, 1.0f},
                                           FlyCase{"PlacedFlies", true, true, 1, 0, true, 0.0f},
                                           FlyCase{"PlacedLands", true, true, 0, 1, false, 1.0f},
                                           FlyCase{"PlacedFlag2", true, true, 2, 3, true, 3.0f},
                                           FlyCase{"NotPlacedAlwaysFlies", true, false, 0, 1, true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HeightJumpCase {
    const char* name;
    float landedZ;
    float z;
    bool myPlayer;
    std::uint8_t type;
    bool collisionOff;
    float zAfter;
};

class MoverHeightJump : public MoverTest, public ::testing::WithParamInterface<HeightJumpCase> {};

TEST_P(MoverHeightJump, TurnsCollisionOffAboveTheLandedPosition) {
    const HeightJumpCase& c = GetParam();
    m_pMover->myPlayer = c.myPlayer;
    m_pMover->SetType(c.type);
    m_pMover->SetLandedPos(hkvVec3(0, 0, c.landedZ));
    // The 5 in x and y must come through unchanged, since only the height may be altered.
    m_pMover->SetPosition(5, 5, c.z);
    m_pMover->MessageFunction(CMoverEx::MSG_HEIGHT_JUMP, 0, 0);
    EXPECT_EQ(!m_pMover->IsCollisionEnable(), c.collisionOff) << c.name;
    EXPECT_EQ(m_pMover->GetPosition(), hkvVec3(5, 5, c.zAfter)) << c.name;
}

// The difference must be more than 10: 110 over 100 keeps collision on, 110.5 turns it off. Only
// the monster case is also put down to the landed height of 100. A landed height of 0 counts as no
// landed position, so even 300 changes nothing there.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoverHeightJump,
    ::testing::Values(HeightJumpCase{"At10Above", 100, 110, false, CGameObject::TYPE_NPC, false, 110},
                      HeightJumpCase{"Above", 100, 110.5f, false, CGameObject::TYPE_NPC, true, 110.5f},
                      HeightJumpCase{"MonsterPutDown", 100, 300, false, CGameObject::TYPE_MONSTER, true, 100},
                      HeightJumpCase{"LocalPlayer", 100, 300, true, CGameObject::TYPE_PLAYER, true, 300},
                      HeightJumpCase{"NoLandedPosition", 0, 300, false, CGameObject::TYPE_NPC, false, 300}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace movertest
