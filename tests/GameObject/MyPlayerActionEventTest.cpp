// Action events the local player handles itself: attack junctions, input
// permissions and the press they let through, camera turns, and what a
// motion change clears.
#include <gtest/gtest.h>

#include "GamePlugin/ActionBuffer.h"
#include "Manager/COptionManager.h"
#include "MyPlayerFixture.h"
#include "System/CKeyboardBuffer.h"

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

struct JunctionCase {
    const char* name;
    int mode, second, third, fifth, sixth, releases;
    int branch, pending;
    bool charge;
};

class JunctionEvent : public MyPlayerTest, public ::testing::WithParamInterface<JunctionCase> {};

TEST_P(JunctionEvent, SetsTheBranchOfItsMode) {
    const JunctionCase& c = GetParam();
    for (int i = 0; i < c.releases; ++i) Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Release);
    tagACTION_BUFFER e = Junction(c.mode, c.second, c.third, c.fifth, c.sixth);
    EXPECT_TRUE(me->ActionBufferProcess(e));
    EXPECT_EQ(me->GetJunctionMode(), c.mode);
    EXPECT_EQ(me->GetComboBranch(), c.branch);
    EXPECT_EQ(me->GetPendingBranch(), c.pending);
    EXPECT_EQ(me->IsChargeAttackArmed(), c.charge);
}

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

TEST_F(MyPlayerTest, AShortJunctionPayloadChangesNothing) {
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 37;
    e.wCapacity = 6;  // room for the duration and part of the mode only
    EXPECT_TRUE(me->ActionBufferProcess(e));
    EXPECT_EQ(me->GetJunctionMode(), 0);
    EXPECT_EQ(me->GetComboBranch(), 0);
}

TEST_F(MyPlayerTest, InputFlagsOnAPublicTransportChangeNothing) {
    me->SetInputFlags(2);
    me->SetOnPublicTransport(true);
    tagACTION_BUFFER e = InputFlags(4 | 8);
    me->ActionBufferProcess(e);
    EXPECT_EQ(me->GetInputFlags(), 2);
}

TEST_F(MyPlayerTest, InputFlagsNeedTheRunningSkillsLevel) {
    me->SetInputFlags(2);
    tagACTION_BUFFER e = InputFlags(4, 3);
    me->ActionBufferProcess(e);
    EXPECT_EQ(me->GetInputFlags(), 2);
}

TEST_F(MyPlayerTest, AttackFlagStartsThePendingAttackKey) {
    m_pKeys->SetPendingSkillInput(Key(CKeyOption::DefaultAttack), 1);
    me->ClearActionJournal();
    tagACTION_BUFFER e = InputFlags(4);
    me->ActionBufferProcess(e);
    EXPECT_EQ(me->GetInputFlags(), 4);
    ASSERT_FALSE(Actions().empty());
    EXPECT_EQ(Actions().front(), (Call{"ActionAttack", Key(CKeyOption::DefaultAttack), 1, 1}));
    EXPECT_EQ(m_pKeys->GetPendingSkillInput().key, 0);
}

TEST_F(MyPlayerTest, CameraTurnKeepsItsDelay) {
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 30;
    e.PushFloat(0.75f);
    e.PushFloat(10.0f), e.PushFloat(5.0f), e.PushInt(2);
    me->ActionBufferProcess(e);
    EXPECT_FLOAT_EQ(me->GetCameraEventDelay(), 0.75f);
}

TEST_F(MyPlayerTest, CameraEventsDuringACutSceneDoNothing) {
    m_world.cutSceneLock = true;
    for (std::uint8_t kind : {2, 15, 43}) {
        tagACTION_BUFFER e;
        e.Reset();
        e.byKind = kind;
        EXPECT_TRUE(me->ActionBufferProcess(e));
    }
    EXPECT_TRUE(Actions().empty());
}

TEST_F(MyPlayerTest, StandingResetsTheComboAndTheInputFlags) {
    me->SetMotion(CMoverEx::MOTION_WALK, true, 1);
    me->SetInputFlags(4 | 8);
    me->SetComboInputDeadline(100.0f);
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    EXPECT_EQ(me->GetInputFlags(), 0);
    EXPECT_EQ(me->GetComboStep(), 0);
    EXPECT_FLOAT_EQ(me->GetComboInputDeadline(), 0.0f);
}

}  // namespace
}  // namespace regtest
