// The local player's jump, evade and dash step over the wire, and its
// lock-on window.
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "Engine/VAnimationEntity.h"
#include "EvadeSkillRows.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "Manager/COptionManager.h"
#include "MyPlayerFixture.h"
#include "Scene/WorldFlags.h"

namespace regtest::my_player_jump_test {
namespace {

// Runs the local player's jumps, evades and dash steps against a loopback connection, then its
// lock-on window without one. The wire tests call an action on the player, run a frame and look
// both at the player's state and at the requests recorded by then, picked out by their main and
// sub numbers. They begin inside a maze, through a global flag that some of them clear midway. The
// lock-on tests run no frames: they choose the aimed-at mover by hand and pass each time step
// straight to the update.
class JumpWire : public MyPlayerWireTest {
protected:
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        g_bInMaze = 1;
        me->SetStanceState(1);
    }
    void TearDown() override {
        // The flag is a global that outlives the fixture, so it is put back here or later tests in
        // the same process would start in a maze.
        g_bInMaze = 0;
        MyPlayerWireTest::TearDown();
    }
    std::vector<Request> Subs(int main, int sub) {
        std::vector<Request> out;
        for (const Request& r : Requests())
            if (r.main == main && r.sub == sub) out.push_back(r);
        return out;
    }
};

TEST_F(JumpWire, AJumpInAFieldIsSentAtOnce) {
    Frame();
    me->ActionJump();
    Frame();
    EXPECT_EQ(Subs(5, 5).size(), 1u);
    EXPECT_FALSE(me->GetTownSync().jumpPending);
}

TEST_F(JumpWire, ATownJumpIsQueuedAndAMazeTownRefusesIt) {
    // Out of the maze on map type 6 the jump is only noted as pending, so the frame that follows
    // sends no (5, 5).
    g_bInMaze = 0;
    m_world.mapType = 6;
    Frame();
    me->ActionJump();
    Frame();
    EXPECT_TRUE(Subs(5, 5).empty());
    EXPECT_TRUE(me->GetTownSync().jumpPending);

    // In a maze on a map of type 6 nothing happens, also for a lying player.
    g_bInMaze = 1;
    me->SetMotionClass(2);
    // Read after the motion class is set, so the comparison below sees only what the jump call
    // changes. On other maps the same call would turn class 2 into 5.
    const auto before = me->GetCurMotion();
    me->ActionJump();
    EXPECT_EQ(me->GetMotionClass(), 2);
    EXPECT_EQ(me->GetCurMotion(), before);
}

TEST_F(JumpWire, ALyingPlayerGetsUpInsteadOfJumping) {
    me->SetMotionClass(2);
    Frame();
    me->ActionJump();
    Frame();
    EXPECT_EQ(me->GetMotionClass(), 5);
    EXPECT_TRUE(Subs(5, 5).empty());
}

TEST_F(JumpWire, ADoubleJumpNeedsTheGrantedInputFlag) {
    // The double jump is allowed here with the player flying, bit 0x80 set, the maze flag on and
    // the air action unused.
    me->SetFlying(true);
    me->SetInputFlags(0);
    EXPECT_FALSE(me->CanDoubleJump());
    me->SetInputFlags(0x80);
    EXPECT_TRUE(me->CanDoubleJump());
    Frame();
    me->ActionJump();
    Frame();
    EXPECT_EQ(Subs(5, 80).size(), 1u);
    EXPECT_TRUE(me->IsAirActionUsed());
    EXPECT_FALSE(me->CanDoubleJump());  // once per flight
    g_bInMaze = 0;
    EXPECT_FALSE(me->CanDoubleJump());
}

// The second jump goes on from half a second into the jump's curve: the
// first jump's rise is not carried on.
TEST_F(JumpWire, ADoubleJumpGoesOnFromHalfASecondIntoTheJump) {
    auto anims = std::make_shared<VAnimationSet>();
    int key = 10;
    // Three motions in two stances take the keys 10 to 15, one for each entry.
    for (int motion : {CMoverEx::MOTION_STAND, CMoverEx::MOTION_JUMP_START, CMoverEx::MOTION_JUMP_LOOP})
        for (int stance : {0, 1}) anims->RegisterAnimInfo(key++, motion, 0, "Anim", stance, 2.0f);
    me->GetAnimEntity().SetAnimationSet(anims);
    Frame();
    me->ActionJump();
    ASSERT_EQ(me->GetCurMotion(), CMoverEx::MOTION_JUMP_START);
    // Twelve frames bring the first jump well into its climb, and the thirteenth is measured. The
    // two asserts below keep the test meaningful: the rise must be large enough to compare with,
    // and the jump time must still be under 0.5, so that reading 0.5 later can only come from the
    // second jump.
    for (int i = 0; i < 12; ++i) Frame();
    float z = me->GetPosition().z;
    Frame();
    const float rise = me->GetPosition().z - z;
    ASSERT_GT(rise, 3.0f);
    ASSERT_LT(me->GetJumpTime(), 0.5f);
    me->SetFlying(true);
    me->SetInputFlags(0x80);
    ASSERT_TRUE(me->CanDoubleJump());
    me->ActionJump();
    EXPECT_FLOAT_EQ(me->GetJumpTime(), 0.5f);
    EXPECT_FLOAT_EQ(me->GetFallStartHeight(), me->GetJumpHeightAt(0.5f));
    // Read again after the second jump, so both differences span exactly one frame. A first rise
    // of 4, for example, allows less than 1 here.
    z = me->GetPosition().z;
    Frame();
    EXPECT_EQ(Subs(5, 80).size(), 1u);
    EXPECT_LT(me->GetPosition().z - z, rise * 0.25f);
}

TEST_F(JumpWire, WithoutAMoveKindLevelEvadesAndDashStepsAreRefused) {
    Frame();
    EXPECT_FALSE(me->ActionEvade(0));
    me->ActionDashStep(Key(CKeyOption::Up), false);
    Frame();
    EXPECT_TRUE(Subs(6, 6).empty());
    EXPECT_TRUE(Subs(5, 1).empty());
    EXPECT_FALSE(me->IsStatus(0x400));
}

// Facing a point only sets the wanted yaw of a player; the evade still faces
// its target at once (and remembers that yaw).
TEST_F(JumpWire, AnEvadeFacesItsTargetAtOnce) {
    GiveEvadeSkills(*me);
    me->ApplyYaw(0.0f, 1);
    KeyDown(kD);
    Frame();
    const bool started = me->ActionEvade(0);
    // Both yaws are read before another frame runs, so a body that turned gradually would still be
    // near 0 and fail the comparison.
    const float yaw = me->GetYaw(), wanted = me->GetTargetYaw();
    // The key and the skill rows are undone before the assert, because a failing ASSERT leaves the
    // function and would skip the cleanup.
    KeyUp(kD);
    RemoveEvadeSkills();
    ASSERT_TRUE(started);
    EXPECT_GT(std::fabs(CMoverEx::WrapAngle(wanted)), 45.0f);
    EXPECT_FLOAT_EQ(yaw, wanted);
}

TEST_F(JumpWire, AnEvadeBlocksTheNextForOneSecond) {
    EXPECT_TRUE(me->CanEvade());
    m_pTimer->SetTime(10.0f);
    // At 10.0 only 0.5 s have passed since 9.5, so the evade is refused; at 10.6 it is 1.1 s and
    // allowed.
    me->SetLastEvadeTime(9.5f);
    EXPECT_FALSE(me->CanEvade());
    m_pTimer->SetTime(10.6f);
    EXPECT_TRUE(me->CanEvade());
    g_bInMaze = 0;
    EXPECT_FALSE(me->CanEvade());
}

TEST_F(JumpWire, DashStepTargetsFollowTheCameraLook) {
    // From the origin the target equals the step itself, so its length can be checked directly.
    me->SetPosition({0, 0, 0});
    // Without the flattening, the downward part would take its share of the 800 and leave y at
    // about 716.
    m_world.look = {0.0f, 1.0f, -0.5f};  // flattened and normalised
    hkvVec3 out;
    me->GetDashStepTarget(Key(CKeyOption::Up), out);
    EXPECT_NEAR(out.y, 800.0f, 1e-3f);
    me->GetDashStepTarget(Key(CKeyOption::Down), out);
    EXPECT_NEAR(out.y, -800.0f, 1e-3f);
    EXPECT_NEAR(out.x, 0.0f, 1e-3f);
    me->GetDashStepTarget(Key(CKeyOption::Left), out);
    EXPECT_NEAR(out.getLength(), 800.0f, 1e-2f);
    EXPECT_NEAR(out.y, 0.0f, 1e-2f);
    // A code that is no direction key gives no step: the target is the player's own position.
    me->GetDashStepTarget(12345, out);
    EXPECT_NEAR(out.getLength(), 0.0f, 1e-3f);
}

// ---- Lock-on ---------------------------------------------------------------

// A local player whose aim point rests on a chosen mover.
class AimingPlayer : public CMyPlayer {
public:
    std::uint32_t PickLockOnCandidate() override { return aimedAt; }
    // Stores the number of targets at each end, so a test can tell how often the window closed as
    // well as what it held.
    void OnLockOnEnded(const std::vector<std::uint32_t>& targets) override { ended.push_back(targets.size()); }
    std::uint32_t aimedAt = 0;
    std::vector<std::size_t> ended;
};

class LockOn : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        player = std::make_unique<AimingPlayer>();
        player->SetID(50);
        player->SetNation(1);
    }
    void TearDown() override {
        // The player goes first, while what the base fixture set up still exists.
        player.reset();
        RegistryTest::TearDown();
    }
    CPlayer* Enemy(std::uint32_t id, float x) {
        CPlayer* enemy = Add<CPlayer>("CPlayer", id, {x, 0, 0});
        enemy->SetNation(2);
        return enemy;
    }
    std::unique_ptr<AimingPlayer> player;
};

struct RangeCase {
    const char* name;
    float x;
    bool marked;
};

class LockOnRange : public LockOn, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(LockOnRange, OnlyTargetsFromTenToAThousandAreMarked) {
    const RangeCase& c = GetParam();
    Enemy(301, c.x);
    // With room for four targets and 5 s to run, neither a single mark nor the 0.1 s step closes
    // the window before the count is read.
    player->StartLockOn(5.0f, 4);
    player->aimedAt = 301;
    player->UpdateLockOnTargets(0.1f);
    EXPECT_EQ(player->GetLockOnTargets().size(), c.marked ? 1u : 0u);
}

// Each limit is tested on itself and half a unit outside, which shows that both 10 and 1000 are
// included.
INSTANTIATE_TEST_SUITE_P(Table, LockOnRange,
                         ::testing::Values(RangeCase{"nearer_than_10", 9.5f, false}, RangeCase{"at_10", 10.0f, true},
                                           RangeCase{"at_1000", 1000.0f, true},
                                           RangeCase{"farther_than_1000", 1000.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LockOn, OneTargetInPhaseTwoEndsTheWindowAtOnce) {
    Enemy(301, 200.0f);
    player->SetSkillPhase(2);
    // Room for one target only, so the first mark fills the window and ends it with most of its 5
    // s left.
    player->StartLockOn(5.0f, 1);
    player->aimedAt = 301;
    player->UpdateLockOnTargets(0.1f);
    ASSERT_EQ(player->ended.size(), 1u);
    EXPECT_EQ(player->ended[0], 1u);
    EXPECT_FLOAT_EQ(player->GetLockOnTime(), 0.0f);
}

TEST_F(LockOn, AWindowThatRunsOutEmptyReturnsToPhaseOne) {
    Add<CPlayer>("CPlayer", 302, {100, 0, 0})->SetNation(1);  // a friend is never marked
    player->SetSkillPhase(2);
    // Two steps of 0.1 use up the 0.2 s: after the first the list is still empty, and the second
    // closes the window once with 0 targets.
    player->StartLockOn(0.2f, 2);
    player->aimedAt = 302;
    player->UpdateLockOnTargets(0.1f);
    EXPECT_TRUE(player->GetLockOnTargets().empty());
    player->UpdateLockOnTargets(0.1f);
    ASSERT_EQ(player->ended.size(), 1u);
    EXPECT_EQ(player->ended[0], 0u);
    EXPECT_EQ(player->GetSkillPhase(), 1);
}

}  // namespace
}  // namespace regtest::my_player_jump_test
