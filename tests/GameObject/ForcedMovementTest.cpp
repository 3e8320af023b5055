// Movements forced on movers: dashes toward the target, warps to common
// position boxes, blinks stopped by walls and gates, wander paths, the
// path-directness test, the watch for attackers and the random walk of the
// local player.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/VGateEntity.h"
#include "MyPlayerFixture.h"
#include "Physics/VisPhysicsRaycast.h"
#include "Physics/vHavokAiModule.h"
#include "Table/Rows/TB_SKILL.h"
#include "Win32/CrtRandom.h"

namespace regtest {
namespace {

constexpr std::uint32_t kSkill = 7001;

TB_SKILL DashSkill(std::uint16_t range) {
    TB_SKILL row{};
    row.key = kSkill;
    row.rangeMax = range;
    return row;
}

class ForcedMovement : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        vHavokAiModule::GetInstance()->ResetPathing();
        VisPhysicsRaycastWorld::Global().Clear();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        LoadRows<TB_SKILL>("tb_Skill", {DashSkill(500)});
    }
    void TearDown() override {
        vHavokAiModule::GetInstance()->ResetPathing();
        VisPhysicsRaycastWorld::Global().Clear();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        RegistryTest::TearDown();
    }
    // A monster standing (not in its spawn motion) with a capsule radius.
    CMonster* Mover(std::uint32_t id, const hkvVec3& at, float radius = 0.0f) {
        auto* m = Add<CMonster>("CMonster", id, at);
        m->SetPosition(at);
        m->SetCurMotion(CMoverEx::MOTION_STAND);
        if (radius > 0.0f) m->SetupPhysicsAndBound(radius, 100.0f, 1.0f);
        return m;
    }
};

// ---- Dashes ----

// ---- Warps to common position boxes ----

class Warp : public ForcedMovement {
protected:
    // A common position box of the monster row 3001 at x, of a group.
    void AddBox(int id, float x, int group, float yaw = 0.0f) {
        auto box = std::make_unique<VEventBox>(6, id, hkvVec3(x, 0, 0), hkvVec3(yaw, 0, 0));
        box->SetEntity(2, 3001);
        box->SetGroup(group);
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
    }
};

TEST_F(Warp, RandomModeNeverPicksTheSameBoxTwiceInARow) {
    AddBox(1, 100.0f, 0);
    AddBox(2, 200.0f, 0);
    CMonster* self = Mover(1, {0, 0, 0});
    self->CollectEventBoxes(2, 3001);
    ASSERT_EQ(self->GetPositionBoxes().size(), 2u);
    QmSrand(11);
    float last = -1.0f;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(self->WarpToPositionBox(2, 0, 0.0f));
        const float x = self->GetPosition().x;
        EXPECT_NE(x, last) << "warp " << i;
        last = x;
    }
}

TEST_F(Warp, FirstBoxSequenceByGroupAndTheBoxYaw) {
    CMonster* self = Mover(1, {0, 0, 0});
    EXPECT_FALSE(self->WarpToPositionBox(0, 0, 0.0f));  // no boxes: nothing
    AddBox(1, 100.0f, 0, 45.0f);
    AddBox(2, 200.0f, 1, 90.0f);
    AddBox(3, 300.0f, 2, 135.0f);
    self->CollectEventBoxes(2, 3001);

    ASSERT_TRUE(self->WarpToPositionBox(0, 2, -1.0f));  // mode 0: the first box, its yaw
    EXPECT_FLOAT_EQ(self->GetPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(self->GetTargetYaw(), 45.0f);

    // Sequence mode: the given group first, then the next group each time.
    ASSERT_TRUE(self->WarpToPositionBox(1, 1, 10.0f));
    EXPECT_FLOAT_EQ(self->GetPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(self->GetTargetYaw(), 10.0f);
    ASSERT_TRUE(self->WarpToPositionBox(1, 1, 10.0f));
    EXPECT_FLOAT_EQ(self->GetPosition().x, 300.0f);
    ASSERT_TRUE(self->WarpToPositionBox(1, 1, 10.0f));  // (2 + 1) mod 3 = group 0
    EXPECT_FLOAT_EQ(self->GetPosition().x, 100.0f);
}

// ---- Paths ----

TEST_F(ForcedMovement, PathsOfThreePointsAreDirectLongerOnesAreCompared) {
    CMonster* self = Mover(1, {0, 0, 0});
    vHavokAiModule& nav = *vHavokAiModule::GetInstance();
    const hkvVec3 from(0, 0, 0), to(1000, 0, 0);
    EXPECT_TRUE(self->IsPathDirect(from, from, false));  // the same point: no search
    EXPECT_EQ(nav.GetPathCallCount(), 0);

    nav.QueuePath({{0, 0}, {500, 400}, {1000, 0}});  // 3 points, far longer: still direct
    EXPECT_TRUE(self->IsPathDirect(from, to, false));
    nav.QueuePath({{0, 0}, {300, 10}, {700, 10}, {1000, 0}});  // 4 points, under 5 % longer
    EXPECT_TRUE(self->IsPathDirect(from, to, false));
    nav.QueuePath({{0, 0}, {300, 200}, {700, 200}, {1000, 0}});  // 4 points, over 5 % longer
    EXPECT_FALSE(self->IsPathDirect(from, to, false));
    nav.QueuePath({{0, 0}});  // fewer than 2 points
    EXPECT_FALSE(self->IsPathDirect(from, to, false));
}

TEST_F(ForcedMovement, WanderWalksToTheSecondPathPointAndQueuesTheRest) {
    CMonster* self = Mover(1, {0, 0, 0});
    vHavokAiModule& nav = *vHavokAiModule::GetInstance();
    nav.QueuePath({{0, 0}, {100, 0}, {200, 50}, {300, 0}});
    ASSERT_TRUE(self->Wander(hkvVec3(0, 0, 0), 300.0f, 300.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(self->GetMoveTarget().x, 100.0f);
    EXPECT_TRUE(self->IsStatus(CMoverEx::ST_RUN));
    EXPECT_EQ(self->GetWaypointCount(), 2);

    // No path at all: nothing moves (and the search gives up).
    nav.SetPathFailure(true);
    self->StopMoving();
    EXPECT_FALSE(self->Wander(hkvVec3(0, 0, 0), 300.0f, 300.0f, 0.0f, 360.0f));
    EXPECT_FALSE(self->HasMoveTarget());

    // A mover that may not move does not wander.
    nav.SetPathFailure(false);
    self->SetStatus(CMoverEx::ST_DEAD);
    EXPECT_FALSE(self->Wander(hkvVec3(0, 0, 0), 300.0f, 300.0f, 0.0f, 360.0f));
}

TEST_F(ForcedMovement, MoveToPositionSetsTheDirectionKindFromTheTurn) {
    CMonster* self = Mover(1, {0, 0, 0});
    struct Case {
        hkvVec3 point;
        int kind;
    };
    // Target yaw 0 faces -y.
    for (const Case& c : {Case{{0, -100, 0}, 0}, Case{{100, -10, 0}, 1}, Case{{-100, -10, 0}, 2},
                          Case{{0, 100, 0}, 3}}) {
        self->SetTargetYaw(0.0f);
        self->MoveToPosition(c.point);
        EXPECT_EQ(self->GetMoveDirType(), c.kind) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(self->GetMoveTarget().x, c.point.x);
    }
}

TEST_F(ForcedMovement, AnAttackerInsideTheWatchRangeMarksTheMoverOnce) {
    CMonster* self = Mover(1, {0, 0, 0});
    self->SetYaw(0.0f);  // facing -y
    CMonster* front = Mover(2, {0, -100, 0});
    CMonster* behind = Mover(3, {0, 100, 0});
    CMonster* far = Mover(4, {0, 1000, 0});
    const CMoverEx::WatchRange range{90, 50, 200};
    self->CheckTargetedFromBehind(behind);  // not watching yet
    EXPECT_FALSE(self->IsTargetedFromBehind());
    self->SetWatch(5.0f, &range);
    self->CheckTargetedFromBehind(front);  // 0 degrees off the facing
    self->CheckTargetedFromBehind(far);    // beyond the range
    EXPECT_FALSE(self->IsTargetedFromBehind());
    self->CheckTargetedFromBehind(behind);  // 180 degrees off
    EXPECT_TRUE(self->IsTargetedFromBehind());
}

TEST_F(ForcedMovement, ASkillStartedOnAWatchingMoverFromBehindMarksIt) {
    CMonster* self = Mover(1, {0, 0, 0});
    self->SetYaw(0.0f);  // facing -y
    const CMoverEx::WatchRange range{90, 50, 200};
    self->SetWatch(5.0f, &range);
    CMonster* front = Mover(2, {0, -100, 0});
    front->SetTargetID(1);
    front->StartSkill(static_cast<int>(kSkill), 0);
    EXPECT_FALSE(self->IsTargetedFromBehind());
    CMonster* behind = Mover(3, {0, 100, 0});
    behind->StartSkill(static_cast<int>(kSkill), 0);  // aimed at nobody
    EXPECT_FALSE(self->IsTargetedFromBehind());
    behind->SetTargetID(1);
    behind->StartSkill(static_cast<int>(kSkill), 0);
    EXPECT_TRUE(self->IsTargetedFromBehind());
}

// ---- The random walk of the local player ----

class RandomWalk : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        vHavokAiModule::GetInstance()->ResetPathing();
    }
    void TearDown() override {
        me->SetRandomWalkState(false, 0.0f);
        vHavokAiModule::GetInstance()->ResetPathing();
        MyPlayerTest::TearDown();
    }
};

TEST_F(RandomWalk, TheWalkWandersThoughItHoldsTheControlLossLock) {
    me->SetCurMotion(CMoverEx::MOTION_STAND);
    me->SetRandomWalkState(true, 3.0f);
    ASSERT_TRUE(CMoverEx::IsControlLost());
    // Others' wanders are refused while the lock is held.
    EXPECT_FALSE(me->Wander(me->GetPosition(), 300.0f, 300.0f, 0.0f, 360.0f));
    const int before = vHavokAiModule::GetInstance()->GetPathCallCount();
    me->UpdateControlStates(1.0f / 60.0f);
    EXPECT_GT(vHavokAiModule::GetInstance()->GetPathCallCount(), before);
    EXPECT_TRUE(me->HasMoveTarget());
    // The walk steps again within a second, and ends with its time.
    std::set<std::pair<int, int>> targets;
    for (int i = 0; i < 170; ++i) {
        me->UpdateControlStates(1.0f / 60.0f);
        const hkvVec2 t = me->GetMoveTarget();
        targets.insert({static_cast<int>(t.x), static_cast<int>(t.y)});
    }
    EXPECT_GE(targets.size(), 2u);
    for (int i = 0; i < 20; ++i) me->UpdateControlStates(1.0f / 60.0f);
    EXPECT_FALSE(me->IsRandomWalkState());
    EXPECT_FALSE(CMoverEx::IsControlLost());
}

// ---- The dash of a skill's user-data event (kind 2) ----

class UserDataDash : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        LoadRows<TB_SKILL>("tb_Skill", {DashSkill(500)});
        me->SetPosition({0, 0, 0});
        me->SetCurSkillTableIdx(kSkill);
        target = Add<CMonster>("CMonster", 2, {1000, 0, 0});
        target->SetPosition({1000, 0, 0});
        target->SetCurMotion(CMoverEx::MOTION_STAND);
        me->SetTargetID(2);
    }
    CMonster* target = nullptr;
};

TEST_F(UserDataDash, TheLocalPlayerDashesToItsTargetAtTheEventsSpeed) {
    const float radii = me->GetCollisionRadius() + target->GetCollisionRadius();
    // The event's length is the speed; the dash stops 100 short.
    me->OnUserDataEvent(2, 0, 0, 400.0f);
    EXPECT_NEAR(me->GetExtraMoving().x, 1000.0f - radii - 100.0f, 1e-2f);
    EXPECT_NEAR(me->GetExtraMoving().y, 0.0f, 1e-2f);
    EXPECT_NEAR(me->GetExtraMoving().z, 400.0f, 1e-2f);
    EXPECT_EQ(me->GetMoverMsgValue(), 1.0f);
}

TEST_F(UserDataDash, MinusOnePutsThePlayerNextToItsTargetAtOnce) {
    const float radii = me->GetCollisionRadius() + target->GetCollisionRadius();
    me->OnUserDataEvent(2, -1, 0, 400.0f);
    EXPECT_NEAR(me->GetPosition().x, 1000.0f - radii - 100.0f, 1e-2f);
    EXPECT_TRUE(me->GetExtraMoving().isZero());
}

TEST_F(UserDataDash, WithoutATargetThePlayerDashesTheSkillsRangeAlongItsFacing) {
    me->SetTargetID(0);
    me->SetTargetYaw(90.0f);  // facing +x
    // The range of 500 less the stop of 100.
    me->OnUserDataEvent(2, 0, 0, 400.0f);
    EXPECT_NEAR(me->GetExtraMoving().x, 400.0f, 1e-2f);
    EXPECT_NEAR(me->GetExtraMoving().y, 0.0f, 1e-2f);
    EXPECT_NEAR(me->GetExtraMoving().z, 400.0f, 1e-2f);
    EXPECT_EQ(me->GetMoverMsgValue(), 1.0f);
}

TEST_F(UserDataDash, AZeroLengthEventCrossesTheDistanceInTheLongestTime) {
    const float radii = me->GetCollisionRadius() + target->GetCollisionRadius();
    const float distance = 1000.0f - radii - 100.0f;
    me->OnUserDataEvent(2, 0, 0, 0.0f);
    EXPECT_NEAR(me->GetExtraMoving().x, distance, 1e-2f);
    EXPECT_NEAR(me->GetExtraMoving().z, distance / 5000.0f, 1e-4f);
    // The player's frames carry it there: half way in 2.5 s, all of it in 5 s.
    for (int frame = 1; frame <= 12; ++frame) {
        m_pTimer->SetTimeDifference(0.5f);
        VisGame_cl::RunEntityPass(0.5f);
        const float expected = frame >= 10 ? distance : distance * frame / 10.0f;
        EXPECT_NEAR(me->GetPosition().x, expected, 1e-1f) << "frame " << frame;
    }
    EXPECT_FALSE(me->IsExtraMoving());
}

TEST_F(UserDataDash, ATargetTouchingThePlayerOrNoSkillInUseMovesNothing) {
    const float radii = me->GetCollisionRadius() + target->GetCollisionRadius();
    target->SetPosition({radii, 0, 0});
    me->OnUserDataEvent(2, 0, 0, 400.0f);
    EXPECT_TRUE(me->GetExtraMoving().isZero());
    EXPECT_EQ(me->GetMoverMsgValue(), 0.0f);
    target->SetPosition({1000, 0, 0});
    me->SetCurSkillTableIdx(0);
    me->OnUserDataEvent(2, -1, 0, 400.0f);
    EXPECT_TRUE(me->GetExtraMoving().isZero());
    EXPECT_FLOAT_EQ(me->GetPosition().x, 0.0f);
}

TEST_F(UserDataDash, AnotherMoverDoesNotDash) {
    CMonster* other = Add<CMonster>("CMonster", 3, {0, 0, 0});
    other->SetPosition({0, 0, 0});
    other->SetCurSkillTableIdx(kSkill);
    other->SetTargetID(2);
    other->OnUserDataEvent(2, 0, 0, 400.0f);
    EXPECT_TRUE(other->GetExtraMoving().isZero());
    EXPECT_FLOAT_EQ(other->GetPosition().x, 0.0f);
}

}  // namespace
}  // namespace regtest
