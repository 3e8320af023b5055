// Camera-animation playback on the main camera, on a fake clock, with files
// written by the fixture writer: what the camera shows (its position, target,
// up vector, the renderer's field of view and clip planes), its mode, and the
// modifier's cache, end rules, blends and collision avoidance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Camera/CameraStaticPosModifier.h"
#include "Camera/MaxCameraAnimation.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/VisCamera.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VGateEntity.h"
#include "Physics/VisPhysicsRaycast.h"
#include "CameraTestSupport.h"
#include "Support/CameraFileRoot.h"
#include "Support/ManualTimer.h"
#include "System/VisionAppAccess.h"

namespace {

using camwriter::File;
using camwriter::Track;
using camwriter::Vec;

using camtest::Near;

// The placement of most plays: away from the origin and turned, so that a
// result left unplaced shows.
const hkvVec3 kAt(1000.0f, 2000.0f, 50.0f);
constexpr float kYaw = 90.0f;

// A local point placed as the modifier should: turned by the yaw about +Z,
// then moved to the position (computed here on its own).
hkvVec3 Placed(const hkvVec3& local, const hkvVec3& at = kAt, float yawDegrees = kYaw) {
    const double r = yawDegrees * 3.14159265358979 / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(local.x * c - local.y * s) + at.x, static_cast<float>(local.x * s + local.y * c) + at.y,
            local.z + at.z};
}

camwriter::Frame At(float time, Vec position, Vec target, float fov = 1.57f) {
    camwriter::Frame f;
    f.time = time;
    f.fov = fov;
    f.position = position;
    f.target = target;
    return f;
}

// A 4-second file whose camera moves 100 units a second along local x at
// (x, -400, 200), looking at (0, 0, 100); the field of view goes 90 -> 45.
File FourSeconds() {
    File f;
    f.version = camwriter::kVersionTrackFlags;
    f.duration = 4.0f;
    Track t;
    t.nearClip = 7.0f;
    t.farClip = 9000.0f;
    t.frames = {At(0.0f, {0, -400, 200}, {0, 0, 100}, 1.57f), At(4.0f, {400, -400, 200}, {0, 0, 100}, 0.785f)};
    f.tracks = {t};
    return f;
}

// The local camera position of FourSeconds at time t.
hkvVec3 FourSecondsAt(float t) { return {100.0f * t, -400.0f, 200.0f}; }

class CameraPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        Vision::Camera().Reset();
        VisRenderContext_cl::GetMainRenderContext()->ResetView();
        VisPhysicsRaycastWorld::Global().Clear();
        GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
        m_camera = new CLogicCamera_cl();
        m_camera->InitFunction();
        m_camera->ResetToFollowCamera(false);
        m_files.Add("Camera/four.CAM", FourSeconds());
    }
    void TearDown() override {
        m_camera->DeInitFunction();
        m_camera = nullptr;
        VisPhysicsRaycastWorld::Global().Clear();
        GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
    }
    MaxCameraAnimationModifier* Anim() { return static_cast<MaxCameraAnimationModifier*>(m_camera->GetModifier(3)); }
    bool Play(const char* name, int flags, float speed = 1.0f, float start = 0.0f, const char* next = nullptr,
              const hkvVec3& at = kAt, float yaw = kYaw) {
        return m_camera->PlayCameraAnimation(name, at, yaw, speed, start, next, flags);
    }
    // One engine frame of dt seconds: the camera's think, then the physics
    // step that finishes the queued casts.
    void Tick(float dt) {
        m_timer.SetStep(dt);
        m_camera->ThinkFunction();
        VisPhysicsRaycastWorld::Global().FinishQueuedRaycasts();
    }
    void Ticks(int n, float dt) {
        for (int i = 0; i < n; ++i) Tick(dt);
    }
    const hkvVec3& CameraPosition() const { return m_camera->m_vPosition; }
    const hkvVec3& CameraTarget() const { return m_camera->m_vTarget; }
    static float Fov() {
        float x = 0.0f, y = 0.0f;
        VisRenderContext_cl::GetMainRenderContext()->GetFOV(x, y);
        return x;
    }
    // Puts the camera on the static camera at a known spot.
    void StandStill(const hkvVec3& position, const hkvVec3& target) {
        m_camera->SetStaticCamera(position, target);
        Tick(0.0f);
    }

    qmtest::ScopedManualTimer m_timer;
    qmtest::ScopedCameraFiles m_files;
    VSmartPtr<CLogicCamera_cl> m_camera;
};


// ---- the cache ---------------------------------------------------------------

TEST_F(CameraPlayback, TheNameKeyWeightsEachByteByItsIndex) {
    EXPECT_EQ(MaxCameraAnimationModifier::GetNameKey("abc"), 3848);
    EXPECT_EQ(MaxCameraAnimationModifier::GetNameKey("a.CAM"), MaxCameraAnimationModifier::GetNameKey("b.CAM"));
    EXPECT_EQ(MaxCameraAnimationModifier::GetNameKey(""), 0);
}

TEST_F(CameraPlayback, ANamePlayedTwiceReadsItsFileOnce) {
    ASSERT_TRUE(Play("four.CAM", 0));
    const MaxCameraAnimation* first = Anim()->GetCurrentAnimation();
    Tick(1.0f);
    EXPECT_TRUE(Near(CameraPosition(), Placed(FourSecondsAt(1.0f))));
    // The file changes on disk: the cached one plays on.
    File moved = FourSeconds();
    for (camwriter::Frame& f : moved.tracks[0].frames) f.position.z += 1000.0f;
    m_files.Add("Camera/four.CAM", moved);
    ASSERT_TRUE(Play("four.CAM", 0));
    EXPECT_EQ(Anim()->GetCurrentAnimation(), first);
    EXPECT_EQ(Anim()->GetCachedCount(), 1);
    Tick(1.0f);
    EXPECT_TRUE(Near(CameraPosition(), Placed(FourSecondsAt(1.0f))));
}

TEST_F(CameraPlayback, NamesWithEqualKeysPlayTheirOwnFiles) {
    m_files.Add("Camera/a.CAM", camwriter::Straight(2.0f, {0, -100, 0}, {0, -100, 0}, {0, 0, 0}));
    m_files.Add("Camera/b.CAM", camwriter::Straight(2.0f, {0, -900, 0}, {0, -900, 0}, {0, 0, 0}));
    ASSERT_TRUE(Play("a.CAM", 0, 1.0f, 0.0f, nullptr, hkvVec3(0, 0, 0), 0.0f));
    Tick(0.5f);
    EXPECT_TRUE(Near(CameraPosition(), hkvVec3(0, -100, 0)));
    ASSERT_TRUE(Play("b.CAM", 0, 1.0f, 0.0f, nullptr, hkvVec3(0, 0, 0), 0.0f));
    Tick(0.5f);
    EXPECT_TRUE(Near(CameraPosition(), hkvVec3(0, -900, 0)));
    EXPECT_EQ(Anim()->GetCachedCount(), 2);
    EXPECT_STREQ(Anim()->GetCurrentAnimation()->GetPath().AsChar(), "Camera\\b.CAM");
}

TEST_F(CameraPlayback, AFullPathIsTakenAsItStandsAndNamesLeavingTheDataAreRefused) {
    m_files.Add("Camera/Two/Select.CAM", FourSeconds());
    ASSERT_TRUE(Play("Camera/Two/Select.CAM", 0));
    EXPECT_STREQ(Anim()->GetCurrentAnimation()->GetPath().AsChar(), "Camera/Two/Select.CAM");
    m_camera->ResetToFollowCamera(false);
    for (const char* name : {"../Camera/four.CAM", "Two/../../four.CAM", "/tmp/four.CAM", "C:four.CAM", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Play(name, 0));
        EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Follow);
    }
}

// ---- the timeline ------------------------------------------------------------

TEST_F(CameraPlayback, TheFileIsPlacedAndPlaysItsClipPlanesAndFieldOfView) {
    ASSERT_TRUE(Play("four.CAM", 0));
    Tick(2.0f);
    EXPECT_TRUE(Near(CameraPosition(), Placed(FourSecondsAt(2.0f))));
    EXPECT_TRUE(Near(CameraTarget(), Placed({0, 0, 100})));
    EXPECT_NEAR(Fov(), 67.5f, 0.01f);
    float nearClip = 0.0f, farClip = 0.0f;
    VisRenderContext_cl::GetMainRenderContext()->GetClipPlanes(nearClip, farClip);
    EXPECT_FLOAT_EQ(nearClip, 7.0f);
    EXPECT_FLOAT_EQ(farClip, 9000.0f);
    // What the engine camera got: the placed position, looking at the target.
    EXPECT_TRUE(Near(Vision::Camera().GetPosition(), Placed(FourSecondsAt(2.0f))));
    hkvVec3 look = Placed({0, 0, 100}) - Placed(FourSecondsAt(2.0f));
    look.normalizeIfNotZero();
    EXPECT_TRUE(Near(Vision::Camera().GetRotation().getColumn(0), look, 0.001f));
}

TEST_F(CameraPlayback, HalfwayStartStartsAtTwoSecondsAndEveryLoopRestartsThere) {
    ASSERT_TRUE(Play("four.CAM", eCameraAnimFlag_Loop, 1.0f, 0.5f));
    Tick(0.25f);
    EXPECT_TRUE(Near(CameraPosition(), Placed(FourSecondsAt(2.25f))));
    Ticks(7, 0.25f);  // 4.0: the end, back to 2.0; the camera keeps the last frame
    EXPECT_TRUE(Anim()->IsPlaying());
    EXPECT_FLOAT_EQ(Anim()->GetCurrentAnimation()->GetCurrentTime(), 2.0f);
    EXPECT_TRUE(Near(CameraPosition(), Placed(FourSecondsAt(3.75f))));
    Tick(0.25f);
    EXPECT_TRUE(Near(CameraPosition(), Placed(FourSecondsAt(2.25f))));
    Ticks(7, 0.25f);  // and again
    EXPECT_FLOAT_EQ(Anim()->GetCurrentAnimation()->GetCurrentTime(), 2.0f);
    EXPECT_TRUE(Anim()->IsPlaying());
}

TEST_F(CameraPlayback, SpeedTwoEndsAfterTwoSecondsButTheBlendOutStillTakesAFullBlend) {
    ASSERT_TRUE(Play("four.CAM", eCameraAnimFlag_BlendOut, 2.0f));
    Ticks(15, 0.125f);
    EXPECT_TRUE(Anim()->IsPlaying());
    EXPECT_TRUE(Near(CameraPosition(), Placed(FourSecondsAt(3.75f))));
    Tick(0.125f);  // 2 s: the end
    EXPECT_FALSE(Anim()->IsPlaying());
    EXPECT_TRUE(Anim()->IsBlendingOut());
    // 0.3 s of blend: still on after 0.25 s of frames, done in the frame
    // past 0.3 s (at double speed it would have ended a frame earlier).
    Ticks(2, 0.125f);
    EXPECT_TRUE(Anim()->IsEnabled());
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Animation);
    Tick(0.125f);
    EXPECT_FALSE(Anim()->IsEnabled());
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Follow);
}

TEST_F(CameraPlayback, BlendInMovesFromTheOldCameraToTheFirstFrameWhichWaits) {
    const hkvVec3 from(0.0f, 0.0f, 500.0f), fromTarget(0.0f, 100.0f, 500.0f);
    StandStill(from, fromTarget);
    VisRenderContext_cl::GetMainRenderContext()->SetFOV(60.0f, 0.0f);
    ASSERT_TRUE(Play("four.CAM", eCameraAnimFlag_BlendIn));
    const hkvVec3 first = Placed(FourSecondsAt(0.0f));
    Tick(0.125f);
    float a = 0.125f / 0.3f;
    EXPECT_TRUE(Near(CameraPosition(), from * (1.0f - a) + first * a));
    EXPECT_TRUE(Near(CameraTarget(), fromTarget * (1.0f - a) + Placed({0, 0, 100}) * a));
    EXPECT_NEAR(Fov(), 60.0f + (90.0f - 60.0f) * a, 0.01f);
    Tick(0.125f);
    a = 0.25f / 0.3f;
    EXPECT_TRUE(Near(CameraPosition(), from * (1.0f - a) + first * a));
    Tick(0.125f);  // past 0.3 s: the first frame itself
    EXPECT_TRUE(Near(CameraPosition(), first));
    EXPECT_FLOAT_EQ(Anim()->GetCurrentAnimation()->GetCurrentTime(), 0.0f);
    Tick(0.5f);  // now it moves
    EXPECT_TRUE(Near(CameraPosition(), Placed(FourSecondsAt(0.5f))));
}

TEST_F(CameraPlayback, ReverseRunsBackAndEndsOnTheFirstFrameOfTheEarliestTrack) {
    // Two tracks with ranges: a late one ([1, 4]) and an early one ([0, 2]).
    File f;
    f.version = camwriter::kVersionTrackFlags;
    f.duration = 4.0f;
    Track late, early;
    late.flags = early.flags = 1;
    late.rangeStart = 1.0f;
    late.rangeEnd = 4.0f;
    late.frames = {At(1.0f, {10, 0, 0}, {0, 0, 0}), At(4.0f, {40, 0, 0}, {0, 0, 0})};
    early.rangeStart = 0.0f;
    early.rangeEnd = 2.0f;
    early.frames = {At(0.0f, {-100, 0, 0}, {0, 0, 0}), At(2.0f, {-200, 0, 0}, {0, 0, 0})};
    f.tracks = {late, early};
    m_files.Add("Camera/tracks.CAM", f);
    const hkvVec3 origin(0, 0, 0);
    ASSERT_TRUE(Play("tracks.CAM", eCameraAnimFlag_Reverse | eCameraAnimFlag_HoldLastFrame, 1.0f, 0.0f, nullptr, origin, 0.0f));
    Tick(0.5f);  // backwards: at 3.5 of the late track
    EXPECT_TRUE(Near(CameraPosition(), {35, 0, 0}));
    Tick(4.0f);  // the end
    EXPECT_TRUE(Near(CameraPosition(), {-100, 0, 0}));
    // Forwards the end is the last frame of the track that ends last.
    ASSERT_TRUE(Play("tracks.CAM", eCameraAnimFlag_HoldLastFrame, 1.0f, 0.0f, nullptr, origin, 0.0f));
    Tick(5.0f);
    EXPECT_TRUE(Near(CameraPosition(), {40, 0, 0}));
}

TEST_F(CameraPlayback, LookAtPlacementAndTheHeightFloor) {
    struct Case {
        const char* what;
        int flags;
        hkvVec3 expectedTarget;
        float minimumZ;
    };
    // A file whose camera dips below its target.
    m_files.Add("Camera/low.CAM", camwriter::Straight(2.0f, {0, -300, 0}, {0, -300, -80}, {0, 0, 60}));
    const Case cases[] = {
        {"look at the placement", eCameraAnimFlag_LookAtPlacement, kAt, -1e9f},
        {"avoid collision: 100 above the target", eCameraAnimFlag_AvoidCollision, Placed({0, 0, 60}), 60 + 50 + 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Play("low.CAM", c.flags));
        for (int i = 0; i < 3; ++i) {
            Tick(0.5f);
            EXPECT_TRUE(Near(CameraTarget(), c.expectedTarget));
            EXPECT_GE(CameraPosition().z, c.minimumZ - 0.001f);
        }
    }
    // Without the flags the camera goes where the file says.
    ASSERT_TRUE(Play("low.CAM", 0));
    Tick(1.0f);
    EXPECT_TRUE(Near(CameraPosition(), Placed({0, -300, -40})));
    EXPECT_TRUE(Near(CameraTarget(), Placed({0, 0, 60})));
    // Held at the end, the placement stays the look-at point.
    ASSERT_TRUE(Play("low.CAM", eCameraAnimFlag_LookAtPlacement | eCameraAnimFlag_HoldLastFrame));
    Ticks(3, 1.0f);
    EXPECT_TRUE(Near(CameraTarget(), kAt));
    EXPECT_TRUE(Near(CameraPosition(), Placed({0, -300, -80})));
}

TEST_F(CameraPlayback, OutsideEveryTrackTheCameraFollowsTrackZerosFirstTwoFramesWithTheWorldsUp) {
    File f;
    f.version = camwriter::kVersionAxisFrames;
    f.duration = 3.0f;
    Track t;
    camwriter::Frame a, b;
    a.time = 1.0f;
    b.time = 2.0f;
    a.position = {0, -100, 0};
    b.position = {0, -200, 0};
    a.yAxis = b.yAxis = {1, 0, 0};  // a tilted up vector inside the track
    a.zAxis = b.zAxis = {0, -1, 0};
    t.frames = {a, b};
    f.tracks = {t};
    m_files.Add("Camera/late.CAM", f);
    const hkvVec3 origin(0, 0, 0);
    ASSERT_TRUE(Play("late.CAM", 0, 1.0f, 0.0f, nullptr, origin, 0.0f));
    Tick(0.5f);  // before the first frame: on the line through both
    EXPECT_TRUE(Near(CameraPosition(), {0, -50, 0}));
    EXPECT_TRUE(Near(m_camera->m_vUp, {0, 0, 1}));
    Tick(1.0f);  // inside: the file's up
    EXPECT_TRUE(Near(CameraPosition(), {0, -150, 0}));
    EXPECT_TRUE(Near(m_camera->m_vUp, {1, 0, 0}));
}

TEST_F(CameraPlayback, TracksWithoutFramesOrWithOneFrameShowWhatTheyHave) {
    File empty;
    empty.version = camwriter::kVersionTrackFlags;
    empty.duration = 1.0f;
    empty.tracks = {Track{}};
    m_files.Add("Camera/empty.CAM", empty);
    File single = empty;
    single.tracks[0].frames = {At(0.5f, {0, -70, 0}, {0, 0, 0})};
    m_files.Add("Camera/single.CAM", single);
    File still = empty;  // two frames at one time
    still.tracks[0].frames = {At(0.0f, {0, -10, 0}, {0, 0, 0}), At(0.0f, {0, -20, 0}, {0, 0, 0})};
    m_files.Add("Camera/still.CAM", still);
    const hkvVec3 origin(0, 0, 0);

    StandStill({5, 5, 5}, {5, 50, 5});
    ASSERT_TRUE(Play("empty.CAM", eCameraAnimFlag_HoldLastFrame, 1.0f, 0.0f, nullptr, origin, 0.0f));
    Tick(0.25f);
    Tick(1.0f);  // the end as well
    EXPECT_TRUE(Near(CameraPosition(), {5, 5, 5})) << "nothing written";
    ASSERT_TRUE(Play("single.CAM", eCameraAnimFlag_HoldLastFrame, 1.0f, 0.0f, nullptr, origin, 0.0f));
    Tick(0.25f);
    EXPECT_TRUE(Near(CameraPosition(), {0, -70, 0}));
    Tick(1.0f);
    EXPECT_TRUE(Near(CameraPosition(), {0, -70, 0}));
    ASSERT_TRUE(Play("still.CAM", eCameraAnimFlag_HoldLastFrame, 1.0f, 0.0f, nullptr, origin, 0.0f));
    Tick(0.25f);
    EXPECT_TRUE(Near(CameraPosition(), {0, -20, 0})) << "the later frame";
    for (float v : {CameraPosition().x, CameraPosition().y, CameraPosition().z}) EXPECT_TRUE(std::isfinite(v));
}

// ---- the end and the stops ---------------------------------------------------

TEST_F(CameraPlayback, AHeldAnimationStopsPlayingButKeepsItsLastFrameWhileALoopPlaysOn) {
    ASSERT_TRUE(Play("four.CAM", eCameraAnimFlag_HoldLastFrame));
    Ticks(3, 1.0f);
    EXPECT_TRUE(Anim()->IsPlaying());
    Ticks(3, 1.0f);
    EXPECT_FALSE(Anim()->IsPlaying());
    EXPECT_TRUE(Anim()->IsEnabled());
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Animation);
    EXPECT_TRUE(Near(CameraPosition(), Placed(FourSecondsAt(4.0f))));
    EXPECT_FLOAT_EQ(Anim()->GetLength(), 4.0f);

    ASSERT_TRUE(Play("four.CAM", eCameraAnimFlag_Loop));
    Ticks(10, 1.0f);
    EXPECT_TRUE(Anim()->IsPlaying());
}

TEST_F(CameraPlayback, RequestStopRestoresAtOnceOrAfterABlend) {
    const hkvVec3 from(0, 0, 500), fromTarget(0, 100, 500);
    StandStill(from, fromTarget);
    ASSERT_TRUE(Play("four.CAM", 0));
    Tick(1.0f);
    Anim()->RequestStop();
    EXPECT_FALSE(Anim()->IsEnabled());
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Static);
    Tick(0.1f);
    EXPECT_TRUE(Near(CameraPosition(), from));

    ASSERT_TRUE(Play("four.CAM", eCameraAnimFlag_BlendOut));
    Tick(1.0f);
    const hkvVec3 shown = CameraPosition();
    Anim()->RequestStop();
    EXPECT_TRUE(Anim()->IsEnabled());
    Tick(0.15f);  // halfway back, the animation standing at 1 s
    EXPECT_TRUE(Near(CameraPosition(), shown * 0.5f + from * 0.5f));
    EXPECT_FLOAT_EQ(Anim()->GetCurrentAnimation()->GetCurrentTime(), 1.0f);
    Tick(0.2f);
    EXPECT_FALSE(Anim()->IsEnabled());
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Static);
    EXPECT_TRUE(Near(CameraPosition(), from));
}

TEST_F(CameraPlayback, AStopReturnsToTheModeThePlayStartedFrom) {
    // From the static camera: back to it, at its place.
    StandStill({1, 2, 3}, {1, 20, 3});
    ASSERT_TRUE(Play("four.CAM", 0));
    Ticks(5, 1.0f);
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Static);
    EXPECT_TRUE(Near(CameraPosition(), {1, 2, 3}));
    // From the follow camera: back to it.
    m_camera->ResetToFollowCamera(false);
    auto* follow = m_camera->GetModifier(1);
    ASSERT_TRUE(Play("four.CAM", 0));
    EXPECT_FALSE(follow->IsEnabled());
    Anim()->Stop();
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Follow);
    EXPECT_TRUE(follow->IsEnabled());
    EXPECT_TRUE(Near(m_camera->m_vUp, {0, 0, 1}));
    // The renderer gets its field of view and clip planes back.
    float fx = 0, fy = 0, nearClip = 0, farClip = 0;
    VisRenderContext_cl::GetMainRenderContext()->GetFOV(fx, fy);
    VisRenderContext_cl::GetMainRenderContext()->GetClipPlanes(nearClip, farClip);
    EXPECT_FLOAT_EQ(fx, VisRenderContext_cl::kDefaultFovX);
    EXPECT_FLOAT_EQ(nearClip, VisRenderContext_cl::kDefaultNearClip);
    EXPECT_FLOAT_EQ(farClip, VisRenderContext_cl::kDefaultFarClip);
}

TEST_F(CameraPlayback, APlayWhileAnimatingKeepsTheCameraSavedByTheFirstPlay) {
    StandStill({1, 2, 3}, {1, 20, 3});
    ASSERT_TRUE(Play("four.CAM", 0));
    Tick(1.0f);
    // A second play straight on the modifier while the camera is in mode 1.
    ASSERT_TRUE(Anim()->Play("four.CAM", kAt, 0.0f, 1.0f, 0.0f, nullptr, 0));
    EXPECT_EQ(Anim()->GetSavedCameraMode(), eCameraMode_Static);
    Tick(1.0f);
    Anim()->Stop();
    Tick(0.0f);
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Static);
    EXPECT_TRUE(Near(CameraPosition(), {1, 2, 3}));
}

TEST_F(CameraPlayback, ANextFileFollowsAndOneThatCannotBeLoadedGivesTheCameraBack) {
    m_files.Add("Camera/next.CAM", camwriter::Straight(1.0f, {0, -50, 0}, {0, -50, 0}, {0, 0, 0}));
    ASSERT_TRUE(Play("four.CAM", 0, 1.0f, 0.0f, "next.CAM"));
    Ticks(4, 1.0f);  // the end of the first
    EXPECT_TRUE(Anim()->IsEnabled());
    EXPECT_STREQ(Anim()->GetCurrentAnimation()->GetPath().AsChar(), "Camera\\next.CAM");
    Tick(0.5f);  // the next plays from its start, at the same placement
    EXPECT_TRUE(Near(CameraPosition(), Placed({0, -50, 0})));
    Tick(1.0f);
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Follow);

    ASSERT_TRUE(Play("four.CAM", 0, 1.0f, 0.0f, "missing.CAM"));
    EXPECT_TRUE(Anim()->IsPlaying());
    Ticks(5, 1.0f);
    EXPECT_FALSE(Anim()->IsPlaying());
    EXPECT_FALSE(Anim()->IsEnabled());
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Follow) << "not left frozen in mode 1";
    EXPECT_TRUE(m_camera->GetModifier(1)->IsEnabled());
}

// ---- collision ---------------------------------------------------------------

// A file looking from (0, -500, 300) at (0, 0, 0), placed at the origin
// turned by 0: the segment from target to camera runs along -y.
class CameraPlaybackCollision : public CameraPlayback {
protected:
    void SetUp() override {
        CameraPlayback::SetUp();
        m_files.Add("Camera/look.CAM", camwriter::Straight(100.0f, {0, -500, 300}, {0, -500, 300}, {0, 0, 0}));
        GetOrCreateVisionApp()->SetPhysicsModule(&m_physics);
        VisPhysicsRaycastWorld::Global().ResetCastCounts();
    }
    void TearDown() override {
        CameraPlayback::TearDown();
        VGamePlugInSceneManager::GetInstance().SetTargetGate(nullptr);
    }
    void PlayLook() {
        ASSERT_TRUE(Play("look.CAM", eCameraAnimFlag_AvoidCollision, 1.0f, 0.0f, nullptr, hkvVec3(0, 0, 0), 0.0f));
    }
    // The camera's place in front of an obstacle entered at y = wallY, on
    // the target's side.
    static hkvVec3 InFrontOf(float wallY) {
        const hkvVec3 target(0, 0, 0), camera(0, -500, 300);
        const float s = (target.y - wallY) / (target.y - camera.y);
        const hkvVec3 impact = target + (camera - target) * s;
        hkvVec3 d = camera - target;
        d.normalizeIfNotZero();
        return impact - d * 25.0f;
    }
    static hkvAlignedBBox Wall(float nearY) { return {{-500, nearY - 20, -500}, {500, nearY, 1500}}; }
    VisPhysicsModule_cl m_physics;
};

TEST_F(CameraPlaybackCollision, AWallReportedByTheQueuedRayHoldsTheCameraInFrontOfItUntilItClears) {
    VisStaticMeshInstance_cl wall(1, 1, Wall(-200), "Wall", 1);
    wall.SetCollisionBitmask(0x01);
    VisPhysicsRaycastWorld::Global().Add({Wall(-200), VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY, &wall, 0x01u});
    PlayLook();
    VisPhysicsRaycastWorld& world = VisPhysicsRaycastWorld::Global();
    Tick(0.1f);  // the ray is queued; its answer comes later
    EXPECT_TRUE(Near(CameraPosition(), {0, -500, 300}));
    EXPECT_EQ(world.GetQueuedCastCount(), 1);
    Tick(0.1f);  // the answer: in front of the wall
    EXPECT_TRUE(Near(CameraPosition(), InFrontOf(-200)));
    EXPECT_GT(CameraPosition().y, -200.0f) << "on the target's side";
    EXPECT_TRUE(Anim()->IsBlocked());
    // Blocked: one immediate ray of its own mask a frame, nothing queued.
    world.ResetCastCounts();
    Ticks(3, 0.1f);
    EXPECT_EQ(world.GetImmediateCastCount(), 3);
    EXPECT_EQ(world.GetQueuedCastCount(), 0);
    EXPECT_TRUE(Near(CameraPosition(), InFrontOf(-200)));
    // The wall goes: the camera goes back and the queued ray resumes.
    world.Remove(&wall);
    world.ResetCastCounts();
    Tick(0.1f);
    EXPECT_FALSE(Anim()->IsBlocked());
    EXPECT_TRUE(Near(CameraPosition(), {0, -500, 300}));
    Tick(0.1f);
    EXPECT_EQ(world.GetImmediateCastCount(), 1);
    EXPECT_EQ(world.GetQueuedCastCount(), 1);
}

TEST_F(CameraPlaybackCollision, MeshesTheCameraMayPassAndLayersOutsideTheBlockedMaskDoNotHoldIt) {
    VisStaticMeshInstance_cl glass(1, 2, Wall(-200), "Glass", 1);
    glass.SetCollisionBitmask(MaxCameraAnimationModifier::kPassableMesh);
    VisPhysicsRaycastWorld::Global().Add({Wall(-200), VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY, &glass, 0x01u});
    PlayLook();
    Ticks(4, 0.1f);
    EXPECT_TRUE(Near(CameraPosition(), {0, -500, 300}));
    EXPECT_FALSE(Anim()->IsBlocked());
    // A wall on layer 2: the queued ray (every layer) stops at it, the
    // blocked ray's mask leaves it out, so the camera is let go again.
    VisStaticMeshInstance_cl wall(1, 3, Wall(-300), "Wall", 1);
    VisPhysicsRaycastWorld::Global().Add({Wall(-300), VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY, &wall, 0x02u});
    Ticks(2, 0.1f);
    EXPECT_TRUE(Near(CameraPosition(), InFrontOf(-300)));
    Tick(0.1f);
    EXPECT_FALSE(Anim()->IsBlocked());
    EXPECT_TRUE(Near(CameraPosition(), {0, -500, 300}));
}

TEST_F(CameraPlaybackCollision, AGateThatStopsTheCameraActsTheSameWithOrWithoutPhysics) {
    for (bool physics : {true, false}) {
        SCOPED_TRACE(physics ? "with physics" : "without a physics module");
        GetOrCreateVisionApp()->SetPhysicsModule(physics ? &m_physics : nullptr);
        VisPhysicsRaycastWorld::Global().ResetCastCounts();
        VSmartPtr<VGateEntity_cl> open = new VGateEntity_cl(Wall(-100), 0);  // no 0x80: passed
        PlayLook();
        Tick(0.1f);
        EXPECT_TRUE(Near(CameraPosition(), {0, -500, 300}));
        VSmartPtr<VGateEntity_cl> gate = new VGateEntity_cl(Wall(-250), MaxCameraAnimationModifier::kGateStopsCamera);
        open = nullptr;
        Tick(0.1f);
        EXPECT_TRUE(Near(CameraPosition(), InFrontOf(-250)));
        gate = nullptr;
        Tick(0.1f);
        EXPECT_TRUE(Near(CameraPosition(), {0, -500, 300}));
        EXPECT_EQ(VisPhysicsRaycastWorld::Global().GetQueuedCastCount() > 0, physics);
        m_camera->ResetToFollowCamera(false);
    }
}

}  // namespace
