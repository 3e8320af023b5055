// The local player's hit frames, the warp of an action event, the skill
// move sync and the landing snap, over the wire where a request goes out;
// and the mover's skill-linked row queries.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/VGateEntity.h"
#include "Network/CPacketParser.h"
#include "Physics/VisPhysicsRaycast.h"
#include "MyPlayerFixture.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldFlags.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest {
namespace {

// The floats of a request body after main and sub.
std::vector<float> Floats(const qmloop::ReceivedFrame& frame) {
    std::vector<float> out;
    // Reading starts at offset 2 to skip the main and sub bytes. A 14-byte body gives three
    // floats, from offsets 2, 6 and 10, and a tail shorter than four bytes is left out. The copy
    // goes through memcpy because these offsets are not aligned for a float.
    for (std::size_t at = 2; at + 4 <= frame.body.size(); at += 4) {
        float v = 0.0f;
        std::memcpy(&v, frame.body.data() + at, 4);
        out.push_back(v);
    }
    return out;
}

// A warp event (kind 16): duration, angle, distance, mode.
tagACTION_BUFFER WarpEvent(float angle, float distance, int mode) {
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 16;
    e.PushFloat(0.1f);
    e.PushFloat(angle);
    e.PushFloat(distance);
    e.PushInt(mode);
    return e;
}

// Drives the player by direct calls and then reads what reached the socket. The ground height and
// the maze flag are global, so the fixture puts the ground at 0 for each test and resets both
// afterwards; otherwise one test's world would carry over into the next.
class ActionWire : public MyPlayerWireTest {
protected:
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    }
    void TearDown() override {
        GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
        g_bInMaze = 0;
        MyPlayerWireTest::TearDown();
    }
    // The requests the socket handed on so far, without running a frame.
    void Collect() {
        // m_sentSeen remembers how far the socket's list has been copied, so repeated calls append
        // just the new requests and never the same one twice.
        const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
        for (; m_sentSeen < sent.size(); ++m_sentSeen)
            m_sent.push_back({m_fNow, sent[m_sentSeen].first, sent[m_sentSeen].second});
    }
    // Collects first, because a request sent by a direct call has not passed through a frame yet.
    // The result holds every match since the test began, not just the ones since the last call, so
    // a test that warps twice expects two entries.
    std::vector<Request> Subs(int main, int sub) {
        Collect();
        std::vector<Request> out;
        for (const Request& r : Requests())
            if (r.main == main && r.sub == sub) out.push_back(r);
        return out;
    }
};

TEST_F(ActionWire, AModeFiveWarpMovesOntoTheGroundAndSendsThePoint) {
    // With a yaw of 0 an event angle of 90 points along +x, so a distance of 300 from the origin
    // ends at (300, 0, 0).
    me->SetYaw(0.0f);
    tagACTION_BUFFER e = WarpEvent(90.0f, 300.0f, 5);
    me->ActionBufferProcess(e);
    EXPECT_NEAR(me->GetPosition().x, 300.0f, 0.01f);
    EXPECT_NEAR(me->GetPosition().y, 0.0f, 0.01f);
    EXPECT_NEAR(me->GetPosition().z, 0.0f, 0.01f);
    const auto points = Subs(6, 69);
    ASSERT_EQ(points.size(), 1u);
    // Main and sub, then three 4-byte floats: x, y and z of the landing point.
    ASSERT_EQ(points[0].frame.body.size(), 2u + 12u);
    const auto v = Floats(points[0].frame);
    EXPECT_NEAR(v[0], 300.0f, 0.01f);
    EXPECT_NEAR(v[1], 0.0f, 0.01f);
    EXPECT_NEAR(v[2], 0.0f, 0.01f);
}

TEST_F(ActionWire, AWarpIntoAWallStopsBeforeItAndSendsThatPoint) {
    me->SetYaw(0.0f);
    VisPhysicsRaycastWorld::Global().Clear();
    VisPhysicsRaycastWorld::Collider wall;
    // The near face at x = 150 lies across the path from 0 to 300, so the full distance cannot be
    // reached.
    wall.box = hkvAlignedBBox(hkvVec3(150, -100, -100), hkvVec3(170, 100, 200));
    wall.hitType = VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY;
    ASSERT_TRUE(VisPhysicsRaycastWorld::Global().Add(wall));
    tagACTION_BUFFER e = WarpEvent(90.0f, 300.0f, 5);
    me->ActionBufferProcess(e);
    // The raycast world is global. It is emptied before the checks, since a failing ASSERT leaves
    // the test at once and would leave the wall standing for later tests.
    VisPhysicsRaycastWorld::Global().Clear();
    // Pulled back from the wall's face by the capsule radius and 10.
    const float stop = 150.0f - (me->GetCollisionRadius() + 10.0f);
    EXPECT_NEAR(me->GetPosition().x, stop, 0.01f);
    const auto points = Subs(6, 69);
    ASSERT_EQ(points.size(), 1u);
    const auto v = Floats(points[0].frame);
    EXPECT_NEAR(v[0], stop, 0.01f);
    EXPECT_NEAR(v[1], 0.0f, 0.01f);
}

// The follow camera eases to the warped player over 0.3 s.
TEST_F(ActionWire, AWarpEasesTheFollowCameraToThePlayer) {
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->CreateModifiers();
    auto* follow = static_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    // The blend must be off before the warp; otherwise finding it on afterwards would not show
    // that the warp started it.
    ASSERT_FALSE(follow->m_uiFlags & CameraLookAtInputModifier::kPositionBlend);
    me->SetYaw(0.0f);
    tagACTION_BUFFER e = WarpEvent(90.0f, 300.0f, 5);
    me->ActionBufferProcess(e);
    // The flag is sampled after each step and kept, since a later Update changes it.
    const bool easing = (follow->m_uiFlags & CameraLookAtInputModifier::kPositionBlend) != 0;
    // The ease runs at twice the rate of what is left: 0.28 of its time
    // after 0.14 s, past 0.3 after 0.2 s more.
    follow->SetTarget(me, 2, false);
    follow->Update(0.14f);
    const bool stillEasing = (follow->m_uiFlags & CameraLookAtInputModifier::kPositionBlend) != 0;
    follow->Update(0.2f);
    const bool eased = (follow->m_uiFlags & CameraLookAtInputModifier::kPositionBlend) == 0;
    // The camera pointer is global too, and WithoutAMainCameraNoZoomOrShakeStarts relies on there
    // being none.
    g_spMainCamera = nullptr;
    EXPECT_NEAR(me->GetPosition().x, 300.0f, 0.01f);
    EXPECT_TRUE(easing);
    EXPECT_TRUE(stillEasing);
    EXPECT_TRUE(eased);
}

TEST_F(ActionWire, AWarpPassesMoversAndOpenGroundButStopsAtAPullInGate) {
    me->SetYaw(0.0f);
    VisPhysicsRaycastWorld::Global().Clear();
    auto* other = Add<CMonster>("CMonster", 2, {100, 0, 0});
    VisPhysicsRaycastWorld::Collider body;
    body.box = hkvAlignedBBox(hkvVec3(80, -20, -100), hkvVec3(120, 20, 200));
    body.hitType = VisPhysicsHit_t::VIS_PHYSICSHIT_ENTITY;
    // The collider keeps an untyped pointer, so the cast to the entity base has to happen here:
    // the base's address may differ from the CMonster's, and the type cannot be recovered from the
    // pointer afterwards.
    body.object = static_cast<VisBaseEntity_cl*>(other);
    ASSERT_TRUE(VisPhysicsRaycastWorld::Global().Add(body));
    // A gate without the pull-in flag behind the mover: passed too.
    VGateEntity_cl plain(hkvAlignedBBox(hkvVec3(200, -100, -100), hkvVec3(210, 100, 200)));
    tagACTION_BUFFER e = WarpEvent(90.0f, 300.0f, 5);
    me->ActionBufferProcess(e);
    EXPECT_NEAR(me->GetPosition().x, 300.0f, 0.01f);

    // From there on, a pull-in gate stops it by the radius and 10.
    VGateEntity_cl gate(hkvAlignedBBox(hkvVec3(450, -100, -100), hkvVec3(460, 100, 200)),
                        VGateEntity_cl::kMeshCollisionPullIn);
    // The second warp starts at x = 300, where the first one ended, and would reach 600; the
    // gate's near face at 450 is in between.
    e = WarpEvent(90.0f, 300.0f, 5);
    me->ActionBufferProcess(e);
    VisPhysicsRaycastWorld::Global().Clear();
    const float stop = 450.0f - (me->GetCollisionRadius() + 10.0f);
    EXPECT_NEAR(me->GetPosition().x, stop, 0.01f);
    const auto points = Subs(6, 69);
    // One point per warp: the full distance first, then the shortened one.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(Floats(points[0].frame)[0], 300.0f, 0.01f);
    EXPECT_NEAR(Floats(points[1].frame)[0], stop, 0.01f);
}

// A physics body on the way stops the warp as static geometry does, unless
// the body is a mover's (the warp passes movers whatever body they show).
TEST_F(ActionWire, AWarpPassesAMoversPhysicsBodyButStopsAtAnyOther) {
    auto* other = Add<CMonster>("CMonster", 2, {100, 0, 0});
    // Both cases use the same box and hit type and differ only in the object behind the body, so
    // the owner alone decides whether the warp stops.
    struct Case {
        const char* name;
        void* object;
        bool stops;
    };
    for (const Case& c : {Case{"a mover's body", static_cast<VisBaseEntity_cl*>(other), false},
                          Case{"a body of no mover", nullptr, true}}) {
        // The case before may have left the player at x = 300, already past the body, so each case
        // starts again from the origin.
        me->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
        me->SetYaw(0.0f);
        VisPhysicsRaycastWorld::Global().Clear();
        VisPhysicsRaycastWorld::Collider body;
        body.box = hkvAlignedBBox(hkvVec3(80, -20, -100), hkvVec3(120, 20, 200));
        body.hitType = VisPhysicsHit_t::VIS_PHYSICSHIT_PHYSICSOBJECT;
        body.object = c.object;
        ASSERT_TRUE(VisPhysicsRaycastWorld::Global().Add(body));
        tagACTION_BUFFER e = WarpEvent(90.0f, 300.0f, 5);
        me->ActionBufferProcess(e);
        VisPhysicsRaycastWorld::Global().Clear();
        const float stop = 80.0f - (me->GetCollisionRadius() + 10.0f);
        EXPECT_NEAR(me->GetPosition().x, c.stops ? stop : 300.0f, 0.01f) << c.name;
    }
}

TEST_F(ActionWire, OtherWarpModesAndGroundlessTargetsMoveNothing) {
    for (int mode : {0, 1, 2, 3, 4}) {
        tagACTION_BUFFER e = WarpEvent(0.0f, 300.0f, mode);
        me->ActionBufferProcess(e);
    }
    // Below the ground there is none to land on.
    me->SetPosition(hkvVec3(0.0f, 0.0f, -1000.0f));
    tagACTION_BUFFER e = WarpEvent(0.0f, 300.0f, 5);
    me->ActionBufferProcess(e);
    // Angle 90 runs along x, so angle 0 runs along y, and an unchanged y shows that the last warp
    // did not move. Modes 0 to 4 are covered by the missing 6/69 request.
    EXPECT_NEAR(me->GetPosition().y, 0.0f, 0.01f);
    EXPECT_TRUE(Subs(6, 69).empty());
}

TEST_F(ActionWire, TheActionSyncGoesOutOncePerNewYaw) {
    me->SetPosition(hkvVec3(10.0f, 20.0f, 30.0f));
    me->SetYaw(45.0f);
    EXPECT_TRUE(me->SendActionSyncIfTurned());
    EXPECT_FALSE(me->SendActionSyncIfTurned());
    // The synced yaw is kept in whole degrees.
    EXPECT_EQ(me->GetActionSyncYaw(), 45);
    me->SetYaw(46.5f);
    EXPECT_TRUE(me->SendActionSyncIfTurned());
    const auto syncs = Subs(6, 71);
    ASSERT_EQ(syncs.size(), 2u);
    // 28 bytes hold seven 4-byte values, of which the first four are checked here: the position
    // and then the yaw.
    ASSERT_EQ(syncs[0].frame.body.size(), 2u + 28u);
    const auto v = Floats(syncs[0].frame);
    EXPECT_FLOAT_EQ(v[0], 10.0f);
    EXPECT_FLOAT_EQ(v[1], 20.0f);
    EXPECT_FLOAT_EQ(v[2], 30.0f);
    EXPECT_FLOAT_EQ(v[3], 45.0f);
}

TEST_F(ActionWire, AFacingPastSixteenBitsOfDegreesIsSyncedWithinOneTurn) {
    // A facing the server set far past a turn (a warp's yaw of 7.2e31) is
    // kept by the mover; its whole degrees do not fit the sync's 16 bits.
    struct Case {
        float yaw;
        int synced;
    };
    // The first two fit 16 bits once the fraction is cut off, so they stay unwrapped. The others
    // are reduced by whole turns with their sign kept: 32813 - 91 * 360 = 53 and -40000 + 111 *
    // 360 = -40.
    const Case cases[] = {{-32768.0f, -32768}, {32767.9f, 32767}, {32813.0f, 53},
                          {7.2e31f, static_cast<int>(std::fmod(7.2e31f, 360.0f))}, {-40000.0f, -40}};
    for (const Case& c : cases) {
        // Syncing a yaw of 0 first gives each case the same starting point, so its own yaw counts
        // as new.
        me->SetYaw(0.0f);
        (void)me->SendActionSyncIfTurned();
        me->SetYaw(c.yaw);
        (void)me->SendActionSyncIfTurned();
        EXPECT_EQ(me->GetActionSyncYaw(), c.synced) << c.yaw;
    }
}

TEST_F(ActionWire, AHitFrameWithoutSkillOrTriggerDoesNothing) {
    EXPECT_EQ(me->ProcessActionFrame(1), 0);
    TB_SKILL row{};
    row.key = 500;
    LoadRows<TB_SKILL>("tb_Skill", {row});
    me->SetCurSkillTableIdx(500);
    EXPECT_EQ(me->ProcessActionFrame(1), 0);  // no judgment of that id
    me->SetCurSkillTableIdx(0);
    // Returning 0 is not enough: neither the action sync (6/71) nor a 6/49 request may have gone
    // out.
    EXPECT_TRUE(Subs(6, 71).empty());
    EXPECT_TRUE(Subs(6, 49).empty());
}

TEST_F(ActionWire, ASkillStepFarFromItsStartSyncsThePosition) {
    me->SetStatus(CMoverEx::ST_ACTION);
    me->SetSkillPhase(1);
    // Recording works only during ST_ACTION, so the status is set first. The start is the origin,
    // and the distances below are measured from it.
    me->RecordSkillStartPosition();
    me->SetPosition(hkvVec3(80.0f, 0.0f, 0.0f));
    EXPECT_FALSE(me->SyncSkillMoveIfFar(1));  // within 100
    me->SetPosition(hkvVec3(150.0f, 0.0f, 0.0f));
    EXPECT_FALSE(me->SyncSkillMoveIfFar(0));  // another phase
    EXPECT_TRUE(me->SyncSkillMoveIfFar(1));
    // Of the three calls only the one that was both far enough and in the current phase sent a
    // request.
    EXPECT_EQ(Subs(5, 34).size(), 1u);
    // Not acting: the start position stays where it was.
    me->ClearStatus(CMoverEx::ST_ACTION);
    // The player now stands at x = 150, so a start still at 0 shows that the call was ignored and
    // that the earlier sync did not move the start either.
    me->RecordSkillStartPosition();
    EXPECT_NEAR(me->GetSkillStartPosition().x, 0.0f, 0.01f);
}

TEST_F(ActionWire, StandingOutsideAMazeLandsOnTheGround) {
    me->SetPosition(hkvVec3(0.0f, 0.0f, 500.0f));
    // Entering the stand motion is what triggers the snap: the height drops from 500 to the
    // fixture's ground at 0.
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    EXPECT_NEAR(me->GetPosition().z, 0.0f, 0.01f);
    g_bInMaze = 1;
    // The first landing took the height away, so it is set again; in a maze the same motion must
    // leave it at 500.
    me->SetPosition(hkvVec3(0.0f, 0.0f, 500.0f));
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    EXPECT_NEAR(me->GetPosition().z, 500.0f, 0.01f);
}

TEST_F(MyPlayerTest, SkillRowQueriesReadTheRowOrAnswerZero) {
    TB_SKILL aimed{}, plain{};
    // The cross-hair type is read from facingTolerance and the camera flags from turnMode, so the
    // two get different values to show a mix-up.
    aimed.key = 600, aimed.executionType = 4, aimed.facingTolerance = 3, aimed.turnMode = 9;
    plain.key = 601, plain.executionType = 1;
    LoadRows<TB_SKILL>("tb_Skill", {aimed, plain});
    EXPECT_EQ(me->GetSkillCrossHairType(nullptr), 0);
    EXPECT_EQ(me->GetSkillCameraFlags(nullptr), 0);
    EXPECT_EQ(me->GetSkillCrossHairType(&aimed), 3);
    EXPECT_EQ(me->GetSkillCameraFlags(&aimed), 9);
    // No skill is current yet, which answers 0 just as a current skill of another execution type
    // does below.
    EXPECT_EQ(me->IsSkillType4Active(), 0);
    me->SetCurSkillTableIdx(600);
    EXPECT_EQ(me->IsSkillType4Active(), 1);
    me->SetCurSkillTableIdx(601);
    EXPECT_EQ(me->IsSkillType4Active(), 0);
    me->SetCurSkillTableIdx(0);
}

TEST_F(MyPlayerTest, WithoutAMainCameraNoZoomOrShakeStarts) {
    // Without a camera both calls report false, and the refused zoom must not leave the player
    // marked as zooming.
    EXPECT_FALSE(me->SetCameraZoom(50.0f, 1.0f));
    EXPECT_FALSE(me->IsZoomActive());
    EXPECT_FALSE(me->ShakeCameraByEvent(0.5f, 0.03f, 1.0f, 1.0f, 0));
}

}  // namespace
}  // namespace regtest
