// The local player among other bodies and its attack leftovers: standing
// inside a monster or an NPC at a motion change, the landing's pass-through,
// the aim test and lock-on pick through the scene's ray, a step skill's
// follow-up presses.
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VisCamera.h"
#include "Engine/VisGame.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "Manager/COptionManager.h"
#include "MyPlayerFixture.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest {
namespace {

// ---- Inside another body -----------------------------------------------------

class Bodies : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        me->SetupPhysicsAndBound(20.0f, 100.0f, 1.0f);
        me->SetCurMotion(CMoverEx::MOTION_WALK);
    }
    CMonster* Monster(std::uint32_t id, hkvVec3 at, int bodyState) {
        auto* monster = Add<CMonster>("CMonster", id, at);
        monster->SetupPhysicsAndBound(30.0f, 100.0f, 1.0f);
        monster->SetBodyState(bodyState);
        return monster;
    }
};

TEST_F(Bodies, InsideMeansWithinTheRadiusAndTheBodysHeight) {
    auto* monster = Monster(900, {0.0f, 0.0f, 0.0f}, 2);
    struct Case {
        const char* name;
        hkvVec3 at;
        bool inside;
    };
    const Case cases[] = {
        {"centre", {0.0f, 0.0f, 0.0f}, true},        {"near the rim", {29.0f, 0.0f, 50.0f}, true},
        {"on the rim", {30.0f, 0.0f, 0.0f}, false},  {"above the head", {0.0f, 0.0f, 101.0f}, false},
        {"below the feet", {0.0f, 0.0f, -1.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me->SetPosition(c.at);
        EXPECT_EQ(me->IsInside(*monster), c.inside);
    }
    EXPECT_FALSE(me->IsInside(*me));
    me->SetPosition(hkvVec3(std::nanf(""), 0.0f, 0.0f));
    EXPECT_FALSE(me->IsInside(*monster));
}

TEST_F(Bodies, AMotionChangeInsideAMonsterPassesThroughUntilTheRestoreTimeRunsOut) {
    Monster(900, {5.0f, 0.0f, 0.0f}, 2);
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    EXPECT_FALSE(me->IsCollisionEnable());
    EXPECT_FLOAT_EQ(me->GetCollisionRestoreTime(), 0.05f);
    me->UpdateCollisionRestore(0.03f);
    EXPECT_FALSE(me->IsCollisionEnable());
    me->UpdateCollisionRestore(0.03f);
    EXPECT_TRUE(me->IsCollisionEnable());
    EXPECT_FLOAT_EQ(me->GetCollisionRestoreTime(), 0.0f);
}

TEST_F(Bodies, OnlySolidBodiesOfTheRightStateAndLayerAreResolved) {
    struct Case {
        const char* name;
        int bodyState;
        int layer;
        bool resolved;
    };
    const Case cases[] = {
        {"body state 2", 2, 22, true},
        {"body state 3", 3, 22, true},
        {"body state 0", 0, 22, false},
        {"body state 1", 1, 22, false},
        {"pass-through layer", 2, 20, false},
    };
    std::uint32_t id = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me->SetCollisionEnable(true);
        me->SetCollisionRestoreTime(0.0f);
        CMonster* monster = Monster(id++, {5.0f, 0.0f, 0.0f}, c.bodyState);
        monster->SetCollisionLayer(c.layer, 0);
        me->ResolveGroundOverlap();
        EXPECT_EQ(!me->IsCollisionEnable(), c.resolved);
        monster->SetPosition(hkvVec3(5000.0f, 0.0f, 0.0f));  // out of the way of the next case
    }
}

TEST_F(Bodies, NothingIsResolvedWhileATimerRunsOrDuringAContactSkill) {
    Monster(900, {5.0f, 0.0f, 0.0f}, 2);
    // A push-out still running.
    me->SetPushOut(0.05f, 10.0f);
    me->ResolveGroundOverlap();
    EXPECT_TRUE(me->IsCollisionEnable());
    me->SetPushOut(0.0f, 0.0f);
    // A restore time still running.
    me->SetCollisionRestoreTime(0.02f);
    me->ResolveGroundOverlap();
    EXPECT_TRUE(me->IsCollisionEnable());
    me->SetCollisionRestoreTime(0.0f);
    // A running skill of kind 1 keeps its contact.
    TB_SKILL row{};
    row.key = 7001;
    row.kind = 1;
    LoadRows<TB_SKILL>("tb_Skill", {row});
    me->SetCurSkillRow(7001);
    me->ResolveGroundOverlap();
    EXPECT_TRUE(me->IsCollisionEnable());
    me->SetCurSkillRow(0);
    me->ResolveGroundOverlap();
    EXPECT_FALSE(me->IsCollisionEnable());
}

TEST_F(Bodies, AStandingNpcIsResolvedAndAWalkingOneIsNot) {
    auto* npc = Add<CNpc>("CNpc", 950, {5.0f, 0.0f, 0.0f});
    npc->SetupPhysicsAndBound(30.0f, 100.0f, 1.0f);
    npc->SetCollisionLayer(21, 3);
    npc->SetMoving(true);
    me->ResolveGroundOverlap();
    EXPECT_TRUE(me->IsCollisionEnable());
    npc->SetMoving(false);
    me->ResolveGroundOverlap();
    EXPECT_FALSE(me->IsCollisionEnable());
}

TEST_F(Bodies, ALandingPassesThroughBodiesForAMoment) {
    for (int landing : {CMoverEx::MOTION_JUMP_END, CMoverEx::MOTION_DASH_JUMP_END}) {
        SCOPED_TRACE(landing);
        me->SetCollisionEnable(true);
        me->SetCollisionRestoreTime(0.0f);
        me->SetCurMotion(CMoverEx::MOTION_JUMP_LOOP);
        me->SetMotion(landing, true, 1);
        EXPECT_FALSE(me->IsCollisionEnable());
        EXPECT_FLOAT_EQ(me->GetCollisionRestoreTime(), 0.05f);
    }
}

TEST_F(Bodies, StandingUpFromALandingAsLastReportedAsksForAMovementUpdate) {
    // Reports are held back here, so the request stays marked. The last
    // report faced yaw 0 with pitch 0.
    me->SetMoveSync(false);
    for (const auto& [yaw, asked] : std::vector<std::pair<float, bool>>{{45.0f, false}, {0.0f, true}}) {
        SCOPED_TRACE(yaw);
        me->SetYaw(yaw);
        me->SetCurMotion(CMoverEx::MOTION_JUMP_END);
        me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        EXPECT_EQ(me->GetMoveSyncState().moved, asked);
    }
}

TEST_F(Bodies, TheFrameCountsTheRestoreTimeDownAndGivesTheCollisionBack) {
    me->SetCurMotion(CMoverEx::MOTION_STAND);
    me->SetCollisionEnable(false);
    me->SetCollisionRestoreTime(0.05f);
    Frame();
    EXPECT_FALSE(me->IsCollisionEnable());
    EXPECT_NEAR(me->GetCollisionRestoreTime(), 0.05f - 1.0f / 120.0f, 1e-5f);
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_TRUE(me->IsCollisionEnable());
    EXPECT_FLOAT_EQ(me->GetCollisionRestoreTime(), 0.0f);
}

// ---- The scene's ray: aim test and lock-on pick --------------------------------

class ScreenRay : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        // The ray looks through the engine camera: at its start place it
        // looks along +y (an earlier test may have turned it).
        Vision::Camera().Reset();
        g_spMainCamera = new CLogicCamera_cl();
        TB_SKILL row{};
        row.key = 7101;
        row.rangeMin = 100;   // near range
        row.rangeMax = 1000;  // far range
        LoadRows<TB_SKILL>("tb_Skill", {row});
    }
    void TearDown() override {
        g_spMainCamera = nullptr;
        MyPlayerTest::TearDown();
    }
    // A monster on the screen ray (straight ahead of the camera) with a body
    // the ray can hit.
    CMonster* Ahead(std::uint32_t id, float distance) {
        auto* monster = Add<CMonster>("CMonster", id, {0.0f, distance, 0.0f});
        monster->SetCustomTraceBBox(hkvAlignedBBox(hkvVec3(-20, -20, -20), hkvVec3(20, 20, 20)));
        monster->SetHP(100);
        return monster;
    }
};

TEST_F(ScreenRay, TheLockOnPickIsTheFirstMoverTheRayHits) {
    EXPECT_EQ(me->PickLockOnCandidate(), 0u);
    CMonster* far = Ahead(901, 900.0f);
    CMonster* near = Ahead(902, 400.0f);
    EXPECT_EQ(me->PickLockOnCandidate(), 902u);
    // Beyond the ray's 2000 units nothing is picked.
    far->SetPosition(hkvVec3(0.0f, 2500.0f, 0.0f));
    near->SetPosition(hkvVec3(0.0f, 2600.0f, 0.0f));
    EXPECT_EQ(me->PickLockOnCandidate(), 0u);
}

TEST_F(ScreenRay, TheAimIsOnALiveShownMonsterWithinTheSkillsRanges) {
    CMonster* monster = Ahead(901, 500.0f);
    EXPECT_TRUE(me->TraceAimOnMonster(7101));
    EXPECT_FALSE(me->TraceAimOnMonster(0));  // no skill row
    monster->SetStatus(CMoverEx::ST_STEALTH);
    EXPECT_FALSE(me->TraceAimOnMonster(7101));
    monster->ClearStatus(CMoverEx::ST_STEALTH);
    monster->SetHP(0);
    EXPECT_FALSE(me->TraceAimOnMonster(7101));
    // Farther than the far range (measured from the near point) is out.
    monster->SetHP(100);
    monster->SetPosition(hkvVec3(0.0f, 1200.0f, 0.0f));
    EXPECT_FALSE(me->TraceAimOnMonster(7101));
}

TEST_F(ScreenRay, TheLockOnWindowMarksWhatTheRayPicksWithinItsRanges) {
    // The window's ranges are 10 to 1000 from the player.
    CMonster* monster = Ahead(901, 5.0f);
    for (const auto& [distance, marked] :
         std::vector<std::pair<float, bool>>{{5.0f, false}, {1500.0f, false}, {500.0f, true}}) {
        SCOPED_TRACE(distance);
        monster->SetPosition(hkvVec3(0.0f, distance, 0.0f));
        me->StartLockOn(2.0f, 3);
        me->UpdateLockOnTargets(0.01f);
        EXPECT_EQ(me->GetLockOnTargets().size(), marked ? 1u : 0u);
    }
}

// ---- Step skills ---------------------------------------------------------------

TEST_F(MyPlayerTest, AStepSkillTakesTheAttackPressesAsFollowUps) {
    me->SetCurSkillRow(7201);
    me->GetSkill().type = 8;
    me->SetSkillPhase(1);
    // Without a tb_Skill row both gauges stay at 0, but the presses go to the
    // skill instead of a new attack.
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    Input(CKeyOption::SpecialAttack, CMyPlayer::eKeyState_Press);
    EXPECT_TRUE(Actions().empty());
    EXPECT_FLOAT_EQ(me->GetStepGaugeA(), 0.0f);
    EXPECT_FLOAT_EQ(me->GetStepGaugeB(), 0.0f);
}

}  // namespace
}  // namespace regtest
