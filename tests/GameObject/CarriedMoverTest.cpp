// Movers moved with another: carried in front of a pusher (and the stop
// request a wall causes, on the wire), charges blocked by heavier movers,
// holds at a monster's bone, throws and releases, and the quaternion
// operations the hold uses.
#include <gtest/gtest.h>

#include <cmath>

#include "GameObject/Monster/CMonster.h"
#include "MyPlayerFixture.h"
#include "Network/XPacket.h"
#include "Physics/VisPhysicsRaycast.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldFlags.h"

namespace regtest {
namespace {

// Puts a mover at a known place in the standing motion and hands the same pointer back, so it can
// wrap the call that adds the mover. The test argument is not used.
CMonster* Standing(RegistryTest& test, CMonster* m, const hkvVec3& at) {
    (void)test;
    m->SetPosition(at);
    m->SetCurMotion(CMoverEx::MOTION_STAND);
    return m;
}

// The raycast world is one global object, so it is cleared before and after each test; a wall left
// over from another test would stop a carried mover here.
class CarriedMovers : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        VisPhysicsRaycastWorld::Global().Clear();
    }
    void TearDown() override {
        VisPhysicsRaycastWorld::Global().Clear();
        RegistryTest::TearDown();
    }
    CMonster* Mover(std::uint32_t id, const hkvVec3& at) {
        return Standing(*this, Add<CMonster>("CMonster", id, at), at);
    }
};

TEST_F(CarriedMovers, ACarryWithoutDirectionKeepsTheOffsetToThePusher) {
    CMonster* pusher = Mover(1, {0, 0, 0});
    CMonster* carried = Mover(2, {100, 0, 0});
    // Gives the mover a walking target first, so that the check below shows the carry dropping it.
    carried->SetMovePosition(500.0f, 0.0f);
    carried->AttachToMover(pusher, hkvVec3(0, 0, 0), 0.0f);
    EXPECT_TRUE(carried->IsCarried());
    EXPECT_EQ(carried->GetCarryingPusher(), pusher);
    // With a zero direction the carry takes the offset between the two movers: from (0, 0, 0) to
    // (100, 0, 0) gives direction (1, 0, 0) and gap 100, although the gap passed in was 0.
    EXPECT_FLOAT_EQ(carried->GetCarryDirection().x, 1.0f);
    EXPECT_FLOAT_EQ(carried->GetCarryGap(), 100.0f);
    EXPECT_FALSE(carried->IsCollisionEnable());
    EXPECT_FALSE(carried->HasMoveTarget());
    EXPECT_EQ(carried->GetCurMotion(), CMoverEx::MOTION_STAND);

    pusher->SetPosition(hkvVec3(50, 0, 0));
    // The place is worked out anew from the pusher's position: 50 + 1 * 100 = 150.
    carried->FollowPusher();
    EXPECT_FLOAT_EQ(carried->GetPosition().x, 150.0f);

    // A carry offset on the pusher (turned by its yaw) takes the place of
    // the direction.
    pusher->SetChargeParams(1, 0, 0, 0, 30.0f, 0.0f, 0.0f, 5);
    pusher->SetTargetYaw(90.0f);
    carried->FollowPusher();
    // The offset (30, 0, 0) turned by a yaw of 90 degrees becomes (0, 30, 0), and added to the
    // pusher at (50, 0, 0) it gives (50, 30, 0). The direction and the gap of 100 play no part any
    // more.
    EXPECT_NEAR(carried->GetPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(carried->GetPosition().y, 30.0f, 1e-3f);

    // A null pusher is the way to end a carry, and it also switches the collision back on.
    carried->AttachToMover(nullptr, hkvVec3(0, 0, 0), 0.0f);
    EXPECT_FALSE(carried->IsCarried());
    EXPECT_TRUE(carried->IsCollisionEnable());
}

TEST_F(CarriedMovers, AGivenDirectionIsNormalisedAndAGonePusherEndsTheCarry) {
    CMonster* pusher = Mover(1, {0, 0, 0});
    CMonster* carried = Mover(2, {100, 0, 0});
    carried->AttachToMover(pusher, hkvVec3(0, 3, 4), 20.0f);
    // The direction (0, 3, 4) has length 5, so it is stored as (0, 0.6, 0.8). The gap of 20 is
    // then kept as given instead of being measured.
    EXPECT_NEAR(carried->GetCarryDirection().y, 0.6f, 1e-5f);
    EXPECT_NEAR(carried->GetCarryDirection().z, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(carried->GetCarryGap(), 20.0f);
    m_registry->DestroyMonster(1);
    // The carried mover finds out about the lost pusher when it next follows, and it must get its
    // collision back on this path too.
    carried->FollowPusher();
    EXPECT_FALSE(carried->IsCarried());
    EXPECT_TRUE(carried->IsCollisionEnable());
}

TEST_F(CarriedMovers, AChargeIsBlockedFromTheBlockRankOrByAFixedMover) {
    CMonster* charger = Mover(1, {0, 0, 0});
    CMonster* light = Mover(2, {5, 0, 0});  // touching (radii 0, margin 10)
    // The last argument is the rank from which a touched mover blocks the charge. The two stand 5
    // apart, inside the margin of 10, so only rank, move type and knock-down decide the following
    // checks.
    charger->SetChargeParams(1, 0, 0, 0, 0, 0, 0, 1);
    EXPECT_FALSE(charger->CheckChargeBlock());  // weight rank 0 below 1: pushed along
    light->SetMoveType(2);
    EXPECT_TRUE(charger->CheckChargeBlock());  // a fixed mover blocks
    light->SetMoveType(0);
    charger->SetChargeParams(1, 0, 0, 0, 0, 0, 0, 0);
    // The comparison includes equality: rank 0 against a block rank of 0 stops the charge.
    EXPECT_TRUE(charger->CheckChargeBlock());  // rank 0 from rank 0 on
    light->SetHitDown(true);
    EXPECT_FALSE(charger->CheckChargeBlock());  // knocked down: not counted
    light->SetHitDown(false);
    light->SetPosition(hkvVec3(500, 0, 0));
    EXPECT_FALSE(charger->CheckChargeBlock());  // not touching

    // Parameters past the first are kept only with the low byte set.
    charger->SetChargeParams(0x100, 0, 0, 0, 9, 9, 9, 7);
    // 0x100 is not zero, yet its low byte is, so the charge counts as inactive and the block rank
    // stays 0 instead of taking the 7.
    EXPECT_FALSE(charger->IsChargeActive());
    EXPECT_EQ(charger->GetChargeBlockRank(), 0);
}

// A carried mover is in the air (the carry's fly state holds it) and placed
// in front of its pusher each frame: its vertical motion waits for the end of
// the carry, so it neither falls nor lands there, and its fly state stays on
// until the carry ends.
TEST_F(CarriedMovers, ACarriedMoverNeitherFallsNorLandsUntilItIsLetGo) {
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    // The flag is global, so its old value is kept and put back at the end of the test.
    const bool worldActive = g_bWorldActive;
    g_bWorldActive = true;
    m_pTimer->SetTimeDifference(0.1f);
    // Steps the clock by the same 0.1 seconds as the time difference set above and runs the
    // mover's own per-frame work. Ten steps make one second, enough for a fall from 80 to show.
    const auto frames = [&](CMoverEx* mover, int n) {
        for (int i = 0; i < n; ++i) {
            m_pTimer->SetTime(m_pTimer->GetTime() + 0.1f);
            mover->PreThinkFunction();
        }
    };
    struct Case {
        const char* name;
        float height;  // above the ground at the carry's start
        int motion;
    };
    // The first mover starts on the ground and could land at once; the second starts at 80 and
    // could fall. Neither may happen during the carry.
    for (const Case& c : {Case{"standing", 0.0f, CMoverEx::MOTION_STAND}, Case{"thrown up", 80.0f, 19}}) {
        CMonster* pusher = Mover(1, {0, 0, c.height});
        CMonster* carried = Mover(2, {100, 0, c.height});
        carried->SetCurMotion(c.motion);
        carried->AttachToMover(pusher, hkvVec3(1, 0, 0), 100.0f);
        // An ASSERT, because without the fly state the checks after the frames would say nothing
        // about how the carry holds it.
        ASSERT_TRUE(carried->IsFlying()) << c.name;
        frames(carried, 10);
        EXPECT_TRUE(carried->IsCarried()) << c.name;
        EXPECT_FLOAT_EQ(carried->GetPosition().z, c.height) << c.name;
        EXPECT_TRUE(carried->IsFlying()) << c.name;
        // This value stays 0 for as long as the carry lasts and is 1 again right after the
        // release, so the pair of checks brackets the carry.
        EXPECT_FLOAT_EQ(carried->GetMoverMsgValue(), 0.0f) << c.name;
        EXPECT_EQ(carried->GetKnockStep(), 0) << c.name;
        // The end of the carry turns the fly state off.
        carried->AttachToMover(nullptr, hkvVec3(0, 0, 0), 0.0f);
        EXPECT_FALSE(carried->IsFlying()) << c.name;
        EXPECT_FLOAT_EQ(carried->GetMoverMsgValue(), 1.0f) << c.name;
        // Both movers go at the end of each round, because the next case adds new ones under the
        // same ids 1 and 2.
        m_registry->DestroyMonster(2);
        m_registry->DestroyMonster(1);
    }
    g_bWorldActive = worldActive;
    // An empty optional takes the test's ground height away again, since the world manager is
    // shared with other tests.
    GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
}

// Prepares a holder with a bone "Hand" at height 80 and a victim with a skeleton of its own, which
// StartHold requires of the held mover. The grab block adds an offset of 10 along x and a quarter
// turn about z.
class HeldMovers : public CarriedMovers {
protected:
    void SetUp() override {
        CarriedMovers::SetUp();
        monster = Mover(1, {0, 0, 0});
        monster->GetSkeleton().AddBone("Hand", {0, 0, 80});
        victim = Mover(2, {100, 0, 0});
        victim->GetSkeleton().AddBone("Root", {});
        grab.bone = "Hand";
        grab.offset = hkvVec3(10, 0, 0);
        grab.eulerDegrees = hkvVec3(0, 0, 90);
    }
    CMonster* monster = nullptr;
    CMonster* victim = nullptr;
    CMoverEx::GrabBlock grab;
    // Only the address of this number matters: it serves as a recognisable grab trigger that the
    // tests compare by pointer.
    int judgment = 0;
};

TEST_F(HeldMovers, AHeldMoverFollowsTheBoneWithTheHoldRotation) {
    // The mover to be held is the object called and the holder is the argument. Success links both
    // sides: each takes the hold state, and each stores the other's id.
    ASSERT_TRUE(victim->StartHold(monster, &judgment, &grab));
    EXPECT_EQ(victim->GetHoldState(), CMoverEx::HOLD_AT_BONE);
    EXPECT_EQ(monster->GetHoldState(), CMoverEx::HOLD_AT_BONE);
    EXPECT_EQ(victim->GetHolderID(), 1u);
    EXPECT_EQ(monster->GetHeldPassengerID(), 2u);
    EXPECT_EQ(victim->GetGrabTrigger(), &judgment);
    victim->UpdateHold();
    // The bone at (0, 0, 80) plus the grab offset (10, 0, 0) gives (10, 0, 80), so the victim
    // leaves its old x of 100 on the first update.
    EXPECT_NEAR(victim->GetPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(victim->GetPosition().z, 80.0f, 1e-4f);
    // 90 degrees about z.
    const hkvMat3 expected = CMoverEx::TransformToMatrix(CMoverEx::ConvertEulerToQuaternion_Rad(0, 0, 1.5707963f));
    EXPECT_TRUE(victim->GetRotationMatrix().isEqual(expected, 1e-5f));
}

TEST_F(HeldMovers, AGrabOnAHeldMoverOrOneWithoutSkeletonDoesNothing) {
    ASSERT_TRUE(victim->StartHold(monster, &judgment, &grab));
    CMonster* second = Mover(3, {0, 50, 0});
    second->GetSkeleton().AddBone("Hand", {});
    // A second holder cannot take over a running hold: the call returns false and the victim still
    // names mover 1.
    EXPECT_FALSE(victim->StartHold(second, &judgment, &grab));
    EXPECT_EQ(victim->GetHolderID(), 1u);
    CMonster* boneless = Mover(4, {0, -50, 0});
    // The holder has the right bone here; the refusal comes from the mover to be held, which has
    // no skeleton.
    EXPECT_FALSE(boneless->StartHold(second, &judgment, &grab));
    EXPECT_TRUE(boneless->IsNotHeld());
    EXPECT_FALSE(boneless->StartHold(second, &judgment, nullptr));
}

TEST_F(HeldMovers, ReleasingAHolderReleasesItsPassenger) {
    ASSERT_TRUE(victim->StartHold(monster, &judgment, &grab));
    victim->UpdateHold();
    // Called on the holder, not on the victim, and it still has to clear both ends; otherwise the
    // victim would go on naming a holder that no longer holds it.
    monster->DetachRide();
    EXPECT_TRUE(monster->IsNotHeld());
    EXPECT_TRUE(victim->IsNotHeld());
    EXPECT_EQ(victim->GetHolderID(), 0u);
    EXPECT_EQ(monster->GetHeldPassengerID(), 0u);
    EXPECT_TRUE(victim->GetHoldBone().empty());
    EXPECT_FLOAT_EQ(victim->GetJumpHeightDelta(), -0.1f);
    EXPECT_EQ(victim->GetCurMotion(), CMoverEx::MOTION_STAND);
}

TEST_F(HeldMovers, AHolderThatIsGoneOrADeadVictimLetsGo) {
    ASSERT_TRUE(victim->StartHold(monster, &judgment, &grab));
    victim->SetStatus(CMoverEx::ST_DEAD);
    // Death alone does not end the hold in this test; the next update notices the status and frees
    // both movers.
    victim->UpdateHold();
    EXPECT_TRUE(victim->IsNotHeld());
    EXPECT_TRUE(monster->IsNotHeld());

    // The dead status has to go first, since the second half of the test needs a hold that lasts
    // until the holder is destroyed.
    victim->ClearStatus(CMoverEx::ST_DEAD);
    ASSERT_TRUE(victim->StartHold(monster, &judgment, &grab));
    m_registry->DestroyMonster(1);
    victim->UpdateHold();
    EXPECT_TRUE(victim->IsNotHeld());
}

TEST_F(HeldMovers, ADestinationBeforeTheFirstFollowPutsTheMoverAtTheBoneOnce) {
    ASSERT_TRUE(victim->StartHold(monster, &judgment, &grab));
    ASSERT_EQ(victim->GetGrabTrigger(), &judgment);
    // No UpdateHold has run yet, so the victim still stands at x = 100. The call uses up the grab
    // trigger and puts it at the bone, (10, 0, 80), not at the destination passed in.
    victim->SetHoldDestination(hkvVec3(410, 300, 80));
    EXPECT_EQ(victim->GetGrabTrigger(), nullptr);
    EXPECT_NEAR(victim->GetPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(victim->GetPosition().z, 80.0f, 1e-4f);
    // Moved away on purpose: if the second call placed the victim at the bone again, x would
    // return to 10 instead of staying 50.
    victim->SetPosition(hkvVec3(50, 0, 0));
    victim->SetHoldDestination(hkvVec3(410, 300, 80));  // the grab is used up
    EXPECT_FLOAT_EQ(victim->GetPosition().x, 50.0f);
}

TEST(HoldQuaternions, RotateMultiplyAndMatrixAgree) {
    const CMoverEx::Quat q = CMoverEx::ConvertEulerToQuaternion_Rad(0, 0, 1.5707963f);
    // A quarter turn about z takes the x axis to the y axis, which fixes the sense of rotation as
    // well as the angle.
    const hkvVec3 v = CMoverEx::QuatRotate(q, hkvVec3(1, 0, 0));
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, 1.0f, 1e-5f);
    // Multiplying the quarter turn by itself gives a half turn, so (1, 0, 0) ends at (-1, 0, 0).
    const CMoverEx::Quat twice = CMoverEx::QuatMultiply(q, q);
    const hkvVec3 w = CMoverEx::QuatRotate(twice, hkvVec3(1, 0, 0));
    EXPECT_NEAR(w.x, -1.0f, 1e-5f);
    // The last two cases turn by nearly half a circle. For 3.1 radians about one axis w is
    // cos(1.55), about 0.02, where a conversion from a matrix that divides by w loses precision.
    for (const hkvVec3& e : {hkvVec3(0.3f, -0.2f, 1.1f), hkvVec3(3.0f, 0.1f, -0.4f), hkvVec3(0, 3.1f, 0)}) {
        const CMoverEx::Quat a = CMoverEx::ConvertEulerToQuaternion_Rad(e.x, e.y, e.z);
        const CMoverEx::Quat b = CMoverEx::MatrixToQuat(CMoverEx::TransformToMatrix(a));
        const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1 and only its size is compared.
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f);
    }
}

// ---- The wall stop on the wire ----

class CarriedMoverWire : public MyPlayerWireTest {};

TEST_F(CarriedMoverWire, AWallEndsTheCarryWithExactlyOneStopRequest) {
    auto* pusher = Standing(*this, Add<CMonster>("CMonster", 31, {0, 0, 0}), {0, 0, 0});
    auto* carried = Standing(*this, Add<CMonster>("CMonster", 32, {100, 0, 0}), {100, 0, 0});
    VisPhysicsRaycastWorld::Global().Clear();
    carried->AttachToMover(pusher, hkvVec3(1, 0, 0), 100.0f);
    pusher->SetPosition(hkvVec3(100, 0, 0));  // the carried mover is to go to 200
    VisPhysicsRaycastWorld::Collider wall;
    // The box spans x from 150 to 160, between the carried mover at 100 and its goal at 200, so
    // the way is blocked before the goal is reached.
    wall.box = hkvAlignedBBox(hkvVec3(150, -100, -100), hkvVec3(160, 100, 200));
    ASSERT_TRUE(VisPhysicsRaycastWorld::Global().Add(wall));
    carried->FollowPusher();
    carried->FollowPusher();  // no longer carried: nothing more
    EXPECT_FALSE(carried->IsCarried());
    // The blocked step is not taken even in part: the mover stays at 100 and does not slide up to
    // the wall at 150.
    EXPECT_FLOAT_EQ(carried->GetPosition().x, 100.0f);
    VisPhysicsRaycastWorld::Global().Clear();
    Frame();  // the fixture notes what the socket sent during a frame

    int stops = 0;
    for (const Request& r : Requests()) {
        // Other requests may go out in the same frame, so only main 5 with sub 54 is counted as a
        // stop.
        if (r.main != 5 || r.sub != 54) continue;
        ++stops;
        XPacket view = r.frame.View();
        // The body starts with the id of the carried mover, 32, not the pusher's 31, followed by
        // the position where it stopped, (100, 0, 0). The reads must keep this order.
        EXPECT_EQ(view.Read<std::uint32_t>(), 32u);
        EXPECT_FLOAT_EQ(view.Read<float>(), 100.0f);
        EXPECT_FLOAT_EQ(view.Read<float>(), 0.0f);
        EXPECT_FLOAT_EQ(view.Read<float>(), 0.0f);
    }
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace regtest
