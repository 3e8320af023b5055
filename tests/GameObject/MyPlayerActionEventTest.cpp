// Action events the local player handles itself: attack junctions, input
// permissions and the press they let through, camera turns, and what a
// motion change clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "MyPlayerFixture.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Physics/vHavokCharacterController.h"
#include "System/CKeyboardBuffer.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest {
namespace {

using Call = CMyPlayer::ActionCall;

// A junction event (kind 37): duration, mode, second .. sixth value, then
// the charge definition (t1, t2, l1, l2).
tagACTION_BUFFER Junction(int mode, int second, int third, int fifth = 0, int sixth = 0, float duration = 0.5f) {
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 37;
    e.PushFloat(duration);
    // The fourth value is fixed at 0 but still pushed: without it, fifth and sixth would each
    // slide one place forward in the payload.
    for (int v : {mode, second, third, 0, fifth, sixth}) e.PushInt(v);
    e.PushFloat(0.3f), e.PushFloat(0.6f), e.PushInt(1), e.PushInt(2);
    return e;
}

// An input-flag event (kind 38): duration, flags, required skill level.
tagACTION_BUFFER InputFlags(int flags, int requiredLevel = 0) {
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 38;
    e.PushFloat(0.2f);
    e.PushInt(flags);
    e.PushInt(requiredLevel);
    return e;
}

// One row: the payload values, how many attack key releases come before the event, then the
// expected branch, pending branch and charge state.
struct JunctionCase {
    const char* name;
    int mode, second, third, fifth, sixth, releases;
    int branch, pending;
    bool charge;
};

class JunctionEvent : public MyPlayerTest, public ::testing::WithParamInterface<JunctionCase> {};

TEST_P(JunctionEvent, SetsTheBranchOfItsMode) {
    const JunctionCase& c = GetParam();
    // The releases go in before the event, so a mode that picks by their number finds them already
    // counted.
    for (int i = 0; i < c.releases; ++i) Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Release);
    tagACTION_BUFFER e = Junction(c.mode, c.second, c.third, c.fifth, c.sixth);
    EXPECT_TRUE(me->ActionBufferProcess(e));
    EXPECT_EQ(me->GetJunctionMode(), c.mode);
    EXPECT_EQ(me->GetComboBranch(), c.branch);
    EXPECT_EQ(me->GetPendingBranch(), c.pending);
    EXPECT_EQ(me->IsChargeAttackArmed(), c.charge);
}

// Mode 3 picks by releases, with (second, third) and (fifth, sixth) as pairs of count and branch:
// for 1, 5, 3, 6, three releases give branch 6, one gives 5 and none leaves 0. Mode 0 sets third
// as the branch at once, modes 2 and 4 keep it pending with the branch still 0, and modes 1 and 5
// arm the charge instead.
INSTANTIATE_TEST_SUITE_P(
    Modes, JunctionEvent,
    ::testing::Values(JunctionCase{"branch", 0, 0, 3, 0, 0, 0, 3, 0, false},
                      JunctionCase{"charge_default", 1, 0, 0, 0, 0, 0, 0, 0, true},
                      JunctionCase{"double_press", 2, 0, 4, 0, 0, 0, 0, 4, false},
                      JunctionCase{"releases_high", 3, 1, 5, 3, 6, 3, 6, 0, false},
                      JunctionCase{"releases_low", 3, 1, 5, 3, 6, 1, 5, 0, false},
                      JunctionCase{"releases_none", 3, 1, 5, 3, 6, 0, 0, 0, false},
                      JunctionCase{"special_press", 4, 0, 7, 0, 0, 0, 0, 7, false},
                      JunctionCase{"charge_special", 5, 0, 0, 0, 0, 0, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The keep-moving event (kind 14) during a skill without a movement key
// held keeps the stance where it is.
TEST_F(MyPlayerTest, KeepMovingWithoutAHeldKeyLocksTheStance) {
    // The action status takes the place of a running skill; no key is pressed in this test, so the
    // event finds no movement key held.
    me->SetStatus(CMoverEx::ST_ACTION);
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 14;
    e.PushFloat(0.2f);
    ASSERT_FALSE(me->IsStanceLock());
    me->ActionBufferProcess(e);
    EXPECT_TRUE(me->IsStanceLock());
}

// A skill let through by an input-flag event while an interaction runs ends
// the interaction instead of starting.
class OpenSkillBar : public IOptionQuickSlot {
public:
    bool IsLocked() const override { return false; }
};

TEST_F(MyPlayerTest, ASkillKeyLetThroughDuringAnInteractionCancelsIt) {
    OpenSkillBar bar;
    GetOptionNeighbours().quickSlot = &bar;
    me->ChangeBattlePose(true, false);
    me->SetEventObject(5.0f, 99, false);
    ASSERT_EQ(me->GetEventObjectID(), 99u);
    // The key stays down while the event is processed, because the event acts on a press that is
    // still held when flag 8 arrives.
    KeyDown(kOne);
    tagACTION_BUFFER e = InputFlags(8);
    // Cleared after the key press, so the calls found below come from the event alone.
    me->ClearActionJournal();
    me->ActionBufferProcess(e);
    KeyUp(kOne);
    // The global holds a plain pointer to a local object, so it is reset before the bar goes out
    // of scope.
    GetOptionNeighbours().quickSlot = nullptr;
    EXPECT_EQ(me->GetEventObjectID(), 0u);
    const auto calls = Actions();
    EXPECT_NE(std::find(calls.begin(), calls.end(), Call{"CancelInteraction", 1}), calls.end());
}

TEST_F(MyPlayerTest, AShortJunctionPayloadChangesNothing) {
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 37;
    // The duration takes 4 of the 6 bytes, which leaves 2 of the 4 that the mode needs. The event
    // still returns true, but neither mode nor branch moves from 0.
    e.wCapacity = 6;  // room for the duration and part of the mode only
    EXPECT_TRUE(me->ActionBufferProcess(e));
    EXPECT_EQ(me->GetJunctionMode(), 0);
    EXPECT_EQ(me->GetComboBranch(), 0);
}

TEST_F(MyPlayerTest, InputFlagsOnAPublicTransportChangeNothing) {
    // A start value that shares no bit with the event's 12 tells the outcomes apart: replaced
    // flags would read 12, merged ones 14 and cleared ones 0.
    me->SetInputFlags(2);
    me->SetOnPublicTransport(true);
    tagACTION_BUFFER e = InputFlags(4 | 8);
    me->ActionBufferProcess(e);
    EXPECT_EQ(me->GetInputFlags(), 2);
}

// One row: the running skill's level, the level the event asks for, and whether its flags are
// taken over.
struct LevelCase {
    const char* name;
    int runningLevel;  // 0: no running skill
    int required;
    bool granted;
};

class InputFlagLevel : public MyPlayerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(InputFlagLevel, NeedsTheRunningSkillsLevel) {
    const LevelCase& c = GetParam();
    // For level 0 no row is loaded and no skill is set, so a requirement has nothing to be
    // measured against.
    if (c.runningLevel > 0) {
        TB_SKILL row{};
        row.key = 4100;
        row.level = static_cast<std::uint8_t>(c.runningLevel);
        LoadRows<TB_SKILL>("tb_Skill", {row});
        me->SetCurSkillRow(4100);
    }
    me->SetInputFlags(2);
    tagACTION_BUFFER e = InputFlags(0x10, c.required);
    me->ActionBufferProcess(e);
    // Granted flags replace the old ones; merging would give 0x12. A refused event leaves the 2 as
    // it was.
    EXPECT_EQ(me->GetInputFlags(), c.granted ? 0x10 : 2);
}

// The requirement is inclusive: for 3, level 2 falls short and level 3 is enough. A requirement of
// 0 is met even with no skill running.
INSTANTIATE_TEST_SUITE_P(Levels, InputFlagLevel,
                         ::testing::Values(LevelCase{"no_running_skill", 0, 3, false},
                                           LevelCase{"below", 2, 3, false}, LevelCase{"reached", 3, 3, true},
                                           LevelCase{"none_required", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MyPlayerTest, AttackFlagStartsThePendingAttackKey) {
    // The press is stored before the event, as if it had come too early; the flag then starts it
    // without a new key press.
    m_pKeys->SetPendingSkillInput(Key(CKeyOption::DefaultAttack), 1);
    me->ClearActionJournal();
    tagACTION_BUFFER e = InputFlags(4);
    me->ActionBufferProcess(e);
    EXPECT_EQ(me->GetInputFlags(), 4);
    ASSERT_FALSE(Actions().empty());
    EXPECT_EQ(Actions().front(), (Call{"ActionAttack", Key(CKeyOption::DefaultAttack), 1, 1}));
    // The stored press is used up by the attack, so a later attack flag does not find it again.
    EXPECT_EQ(m_pKeys->GetPendingSkillInput().key, 0);
}

TEST_F(MyPlayerTest, CameraTurnZoomsTheFollowCameraOverItsDurationAndKeepsItsDelay) {
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->CreateModifiers();
    auto* follow = static_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    follow->SetTarget(me, 0, false);
    follow->SetCurrentDistance(600.0f);
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 30;
    // The first float serves twice: it is the event's delay and also the time the zoom takes.
    e.PushFloat(0.75f);
    e.PushFloat(-100.0f), e.PushFloat(0.0f), e.PushInt(2);
    me->ActionBufferProcess(e);
    EXPECT_FLOAT_EQ(me->GetCameraEventDelay(), 0.75f);
    EXPECT_TRUE(follow->IsZooming());
    // 0.375 is half of the 0.75 seconds, so half of the 100 units are done: 600 + 50 = 650.
    follow->Update(0.375f);
    const float halfway = follow->GetCurrentDistance();
    // This brings the total to 0.875 seconds, past the end of the zoom. The distance must stop at
    // 700; carried on at the same rate it would reach about 716.7.
    follow->Update(0.5f);
    const float end = follow->GetCurrentDistance();
    tagACTION_BUFFER broken;  // an action file's value that is not a number
    broken.Reset();
    broken.byKind = 30;
    broken.PushFloat(0.75f);
    broken.PushFloat(std::nanf("")), broken.PushFloat(0.0f), broken.PushInt(2);
    me->ActionBufferProcess(broken);
    const bool zoomsOnNaN = follow->IsZooming();
    // A full second is longer than the 0.75 of the event, so a zoom begun by the broken value
    // would have run to its end here. The distance staying at 700 shows that none began.
    follow->Update(1.0f);
    const float afterNaN = follow->GetCurrentDistance();
    // The follow modifier came from this camera, so all readings are taken into locals before the
    // global lets go of it.
    g_spMainCamera = nullptr;
    EXPECT_FALSE(zoomsOnNaN);
    EXPECT_FLOAT_EQ(afterNaN, 700.0f);
    EXPECT_FLOAT_EQ(halfway, 650.0f);
    EXPECT_FLOAT_EQ(end, 700.0f) << "the first value, negated, is the distance change";
}

TEST_F(MyPlayerTest, CameraEventsDuringACutSceneDoNothing) {
    m_world.cutSceneLock = true;
    // These events carry no payload. Under the lock they still count as handled, so true together
    // with an empty journal is the expected result.
    for (std::uint8_t kind : {2, 15, 43}) {
        tagACTION_BUFFER e;
        e.Reset();
        e.byKind = kind;
        EXPECT_TRUE(me->ActionBufferProcess(e));
    }
    EXPECT_TRUE(Actions().empty());
}

TEST_F(MyPlayerTest, StandingResetsTheComboAndTheInputFlags) {
    // Walking first makes the later stand a real change of motion. The flags and the deadline are
    // set after the walk, so only the stand can have cleared them.
    me->SetMotion(CMoverEx::MOTION_WALK, true, 1);
    me->SetInputFlags(4 | 8);
    me->SetComboInputDeadline(100.0f);
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    EXPECT_EQ(me->GetInputFlags(), 0);
    EXPECT_EQ(me->GetComboStep(), 0);
    EXPECT_FLOAT_EQ(me->GetComboInputDeadline(), 0.0f);
}

TEST_F(MyPlayerTest, AMovingJumpLandsWalkingOnAndAStillOneLetsAReachedTargetGo) {
    // Facing -y (yaw 0): a moving jump's landing sets a target ahead.
    me->SetMotion(CMoverEx::MOTION_JUMP_LOOP, true, 1);
    // Set between the loop and the landing, since the landing is the step that decides by it.
    me->SetMovingJump(true);
    me->SetMotion(CMoverEx::MOTION_JUMP_END, true, 1);
    ASSERT_TRUE(me->HasMoveTarget());
    // At yaw 0 ahead means towards -y, so a target in front has the smaller y.
    EXPECT_LT(me->GetMoveTarget().y, me->GetPosition().y);
    EXPECT_TRUE(me->GetMoveSyncState().moved);
    // Without the moving jump, the target the player has passed goes.
    me->SetMovingJump(false);
    // The target from the first landing is still set. Going back to the loop makes the next
    // landing a change of motion again.
    me->SetMotion(CMoverEx::MOTION_JUMP_LOOP, true, 1);
    // 5000 units along -y puts the player beyond that target, so the landing treats it as reached
    // and drops it.
    me->SetPosition_ForLua(hkvVec3(0.0f, -5000.0f, 0.0f));
    me->SetMotion(CMoverEx::MOTION_JUMP_END, true, 1);
    EXPECT_FALSE(me->HasMoveTarget());
}

TEST_F(MyPlayerTest, ASequenceCaptureHoldsTheMotionAndItsInputFlags) {
    me->SetMotion(CMoverEx::MOTION_WALK, true, 1);
    me->SetInputFlags(4);
    // The same stand request is made during and after the capture: first the flags stay at 4, then
    // they fall to 0, so the capture alone makes the difference.
    me->StartSequenceCapture("cap", 20.0f);
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    EXPECT_EQ(me->GetInputFlags(), 4);
    me->StopSequenceCapture();
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    EXPECT_EQ(me->GetInputFlags(), 0);
}

TEST_F(MyPlayerTest, TheWalkFlagWalksOnWithAHeldKeyAndReportsTheMotionChange) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    tagACTION_BUFFER idle = InputFlags(2);
    me->ActionBufferProcess(idle);
    EXPECT_EQ(me->GetCurMotion(), CMoverEx::MOTION_STAND);  // no key held: nothing
    // The idle event left flag 2 set. With it still there, the key press could start the walk
    // before the event under test arrives.
    me->SetInputFlags(0);  // the press itself walks nobody
    KeyDown(kW);
    ASSERT_EQ(me->GetCurMotion(), CMoverEx::MOTION_STAND);
    // Emptied after the key press, so the count of exactly one covers what the walk event sends.
    socket.m_SentRequests.clear();
    tagACTION_BUFFER walk = InputFlags(2);
    me->ActionBufferProcess(walk);
    // The walk of the held key (this player has no animations to show it)
    // is reported as a motion change from standing.
    EXPECT_EQ(std::count(socket.m_SentRequests.begin(), socket.m_SentRequests.end(),
                         std::pair<std::uint8_t, std::uint8_t>{5, 16}),
              1);
    KeyUp(kW);
}

TEST_F(MyPlayerTest, TheDashFlagStepsWithTheKeysHeldWhenADashJumpEnded) {
    KeyDown(kW);
    KeyDown(kA);
    // The end of a dash jump's start keeps the held keys without being asked to, unlike the plain
    // motions, which need SetRememberKeysAtActionEnd.
    me->OnActionEnd(CMoverEx::MOTION_DASH_JUMP_START);
    EXPECT_EQ(me->GetBufferedPairKey(1, 0), Key(CKeyOption::Up));
    EXPECT_EQ(me->GetBufferedPairKey(1, 1), Key(CKeyOption::Left));
    EXPECT_TRUE(me->IsActionEnded());
    // Set beforehand so that the check at the end can show the dash step clearing it.
    me->SetNoMotionSkill(true);
    me->ClearActionJournal();
    tagACTION_BUFFER e = InputFlags(0x40);
    me->ActionBufferProcess(e);
    const auto calls = Actions();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [&](const Call& c) { return c.name == "ActionDashStep" && c.a == Key(CKeyOption::Up); }));
    // The step uses up the remembered pair, so a second dash flag would not repeat it from the
    // same keys.
    EXPECT_EQ(me->GetBufferedPairKey(1, 0), 0);
    EXPECT_FALSE(me->IsNoMotionSkill());
    KeyUp(kA);
    KeyUp(kW);
}

// The keys an action's end remembered belong to the place it ended in: the
// registry's step before a world change forgets them, so the new world's
// first dash flag steps nowhere even with the keys still held.
TEST_F(MyPlayerTest, AWorldChangeForgetsTheKeysAnActionsEndRemembered) {
    KeyDown(kW);
    KeyDown(kA);
    me->OnActionEnd(CMoverEx::MOTION_DASH_JUMP_START);
    ASSERT_EQ(me->GetBufferedPairKey(1, 0), Key(CKeyOption::Up));
    // Both keys and the pair's valid mark must go, although W and A are still down at this point.
    g_pObjectMng->BeforeSceneChange();
    EXPECT_EQ(me->GetBufferedPairKey(1, 0), 0);
    EXPECT_EQ(me->GetBufferedPairKey(1, 1), 0);
    EXPECT_FALSE(me->IsBufferedPairValid(1));
    // From here the steps match the dash test above, so the world change is the one thing that can
    // keep the dash step out of the journal.
    me->SetNoMotionSkill(true);
    me->ClearActionJournal();
    tagACTION_BUFFER e = InputFlags(0x40);
    me->ActionBufferProcess(e);
    const auto calls = Actions();
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const Call& c) { return c.name == "ActionDashStep"; }));
    KeyUp(kA);
    KeyUp(kW);
}

TEST_F(MyPlayerTest, AnActionEndKeepsNoKeysUnlessAskedAndEndsTheRunningSkill) {
    KeyDown(kS);
    me->SetCurSkillRow(0);
    // S is held, yet nothing is kept: a plain motion's end remembers keys only after the request
    // below.
    me->OnActionEnd(CMoverEx::MOTION_STAND);
    EXPECT_EQ(me->GetBufferedPairKey(1, 0), 0);
    me->SetRememberKeysAtActionEnd(true);
    me->OnActionEnd(CMoverEx::MOTION_WALK);
    EXPECT_EQ(me->GetBufferedPairKey(1, 0), Key(CKeyOption::Down));
    // One held key fills the first place of the pair and leaves the second at 0.
    EXPECT_EQ(me->GetBufferedPairKey(1, 1), 0);
    KeyUp(kS);
}

TEST_F(MyPlayerTest, StandingWithAHeldKeyWalksOnInsteadOfStanding) {
    EXPECT_EQ(me->GetNextMotion(), CMoverEx::MOTION_STAND);
    KeyDown(kW);
    // Nothing but the key differs from the first check. The exact motion is left open; it only
    // must not be standing.
    EXPECT_NE(me->GetNextMotion(), CMoverEx::MOTION_STAND);
    KeyUp(kW);
}

TEST_F(MyPlayerTest, ATakeOffAfterTheFirstStandOnTheGroundStampsTheLocationSnapshot) {
    // The log history is shared between tests, so it is emptied to make sure the line found at the
    // end was written here.
    CDebugLog::ClearAll();
    // A fixed tick count lets the stamp be compared exactly with 5000.
    CMyPlayer::SetTickCountForTest(5000);
    // Standing on the ground is asked of the physics controller, so one is made if the player has
    // none yet.
    if (!me->IsPhysicsControl()) me->SetupPhysicsAndBound(30.0f, 180.0f, 1.0f);
    ASSERT_TRUE(me->IsPhysicsControlStanding());
    // Not yet placed: a take-off stamps nothing.
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    // The stand just before came without the positioned flag, so it does not count as a landing
    // and this jump leaves the wait start at 0.
    me->SetMotion(CMoverEx::MOTION_JUMP_START, true, 1);
    EXPECT_FALSE(me->IsLandedSinceEntry());
    EXPECT_EQ(me->GetWaitStart(), 0u);
    // Placed and standing: the next take-off is stamped for 10 s.
    me->SetLocationFlag(VLocationSnapshot_cl::FLAG_POSITIONED);
    // The flag alone is not enough: the player must stand once more after being placed before a
    // take-off is stamped.
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    EXPECT_TRUE(me->IsLandedSinceEntry());
    me->SetMotion(CMoverEx::MOTION_DASH_JUMP_START, true, 1);
    EXPECT_EQ(me->GetWaitStart(), 5000u);
    // The limit is a length of 10000 ms, kept apart from the start; it is not the end tick, which
    // would be 15000.
    EXPECT_EQ(me->GetWaitLimit(), 10000u);
    const auto history = CDebugLog::GetHistory();
    EXPECT_TRUE(std::any_of(history.begin(), history.end(), [](const std::string& line) {
        return line.find("SetLocationTime-MyJump : 5000") != std::string::npos;
    }));
    // The tick count is set through a static function, so 5000 would otherwise carry over into
    // later tests.
    CMyPlayer::SetTickCountForTest(0);
}

}  // namespace
}  // namespace regtest
