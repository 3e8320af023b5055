// The filming, riding, room-edit and path cameras on the main camera, driven
// through the input stand-in's keyboard and mouse and the ray-cast world,
// observed on the camera's position and target, the mouse, the hidden
// meshes' sub-mesh masks and the screen-mask counts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraBatchModifier.h"
#include "Camera/CameraFilmingModifier.h"
#include "Camera/CameraRidingModifier.h"
#include "Camera/CameraVisPathModifier.h"
#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"
#include "Engine/VisFile.h"
#include "Engine/VisScreenMask.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/VPublicTransport_cl.h"
#include "Manager/CControlOption.h"
#include "Manager/COptionManager.h"
#include "Physics/VisPhysicsRaycast.h"
#include "CameraTestSupport.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"
#include "System/VisionAppAccess.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "Win32/Window.h"

namespace {

using camtest::Near;


// The input stand-in's controls the cameras read (the engine's numbers).
enum : unsigned {
    // Wheel, mouse X and mouse Y each have one control per direction. A test therefore passes a
    // magnitude to the control of the wanted side, not a negative value to a single axis.
    kKeyForward = 214, kKeyBack = 210, kKeyUp = 196, kKeyDown = 208, kKeyLeft = 192, kKeyRight = 195,
    kKeyFast = 131, kKeySlow = 129, kKeyHome = 159,
    kMouseTurn = 102, kMouseXPos = 108, kMouseXNeg = 109, kMouseYPos = 110, kMouseYNeg = 111,
    kMouseWheelUp = 103, kMouseWheelDown = 104, kMouseRight = 118,
};

// The value stays set until it is written again, so a held key acts in every following frame. A
// test that goes on to another move has to release the key itself.
void Hold(unsigned key, bool down = true) { VInputManagerPC::GetKeyboard().SetControlValue(key, down ? 1.0f : 0.0f); }
void Mouse(unsigned control, float value) { VInputManagerPC::GetMouse().SetControlValue(control, value); }

// A local player for the cameras that start at it.
struct StandingPlayer : ICameraLocalPlayer {
    hkvVec3 position;
    hkvVec3 GetPosition() const override { return position; }
    float GetTargetYaw() const override { return 0.0f; }
    float GetExtraCameraHeight() const override { return 0.0f; }
    std::int64_t GetUsedObjectId() const override { return -1; }
};

// Each test gets a new camera, but the devices, the ray-cast world, the physics module and the
// cursor mode are global. Both SetUp and TearDown clear most of them, so no test inherits a held
// key or a leftover mesh.
class FreeCameras : public ::testing::Test {
protected:
    void SetUp() override {
        VInputManagerPC::ResetDevices();
        // The engine up, in a 1280 x 720 video mode with its main window.
        Vision::Video::SetVideoMode(1280, 720);
        Vision::NoteEngineStarted("Quillmarch");
        VisPhysicsRaycastWorld::Global().Clear();
        GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
        m_camera = new CLogicCamera_cl();
        m_camera->InitFunction();
        m_camera->OnVideoChanged();
        // The global points into the fixture object, so TearDown has to clear it before that
        // object is destroyed.
        g_pCameraLocalPlayer = &m_player;
    }
    void TearDown() override {
        m_camera->DeInitFunction();
        m_camera = nullptr;
        g_pCameraLocalPlayer = nullptr;
        // The turn tests of the riding camera set this global to 1, and nothing else here puts it
        // back.
        g_iCursorMode = 0;
        VInputManagerPC::ResetDevices();
        VisPhysicsRaycastWorld::Global().Clear();
        GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
        Vision::NoteEngineEnded();
    }
    // Rays queued while the camera thinks are answered only after the think has ended, so a
    // modifier can act on an answer in the next frame at the earliest. A step of 0 applies a new
    // start or angles without any movement.
    void Frame(float dt) {
        m_timer.SetStep(dt);
        m_camera->ThinkFunction();
        VisPhysicsRaycastWorld::Global().FinishQueuedRaycasts();
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // The cast is unchecked, so the slot must match the type: 8 is the path camera, 11 filming, 12
    // riding and 13 the room-edit camera.
    template <class T>
    T* Get(int slot) {
        return static_cast<T*>(m_camera->GetModifier(slot));
    }
    CameraFilmingModifier* Film() { return Get<CameraFilmingModifier>(11); }
    CameraBatchModifier* Batch() { return Get<CameraBatchModifier>(13); }

    qmtest::ScopedManualTimer m_timer;
    StandingPlayer m_player;
    VSmartPtr<CLogicCamera_cl> m_camera;
};

// ---- filming -----------------------------------------------------------------

TEST_F(FreeCameras, TheFilmingCameraStartsBehindThePlayerAndFliesAtItsThreeSpeeds) {
    m_player.position.set(100.0f, 300.0f, 0.0f);
    m_camera->StartFilmingCamera();
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Filming);
    Frame(0.0f);
    // From the player at (100, 300, 0) the start lies 200 back along y and 100 up, which gives
    // (100, 100, 100).
    EXPECT_TRUE(Near(m_camera->m_vPosition, {100, 100, 100}));
    EXPECT_TRUE(Near(m_camera->m_vTarget, {100, 100 + CameraFilmingModifier::kTargetDistance, 100}));
    struct Case {
        const char* what;
        bool fast, slow;
        float unitsPerSecond;
    };
    const Case cases[] = {
        {"normal", false, false, 1000.0f},
        {"fast", true, false, 10000.0f},
        {"slow", false, true, 100.0f},
        {"fast wins over slow", true, true, 10000.0f},
    };
    Hold(kKeyForward);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(kKeyFast, c.fast);
        Hold(kKeySlow, c.slow);
        // The camera is not put back between the cases, so each one measures its own distance:
        // 500, 5000 and 50 units for the half second at normal, fast and slow speed.
        const float y = m_camera->m_vPosition.y;
        Frame(0.5f);
        EXPECT_NEAR(m_camera->m_vPosition.y - y, c.unitsPerSecond * 0.5f, 0.05f);
    }
}

TEST_F(FreeCameras, OppositeMovesCancelAndForwardStaysLevelAtAnyPitch) {
    m_camera->StartFilmingCamera();
    for (float pitch : {0.0f, 35.0f, -60.0f, 89.0f}) {
        SCOPED_TRACE(pitch);
        // The yaw of 40 degrees spreads the forward move over x and y, which is why the distance
        // is measured below with hypot and not on one axis.
        Film()->SetStart(hkvVec3(10, 20, 30), hkvVec3(pitch, 0, 40));
        Frame(0.0f);  // the rotation of the angles
        Hold(kKeyForward);
        Hold(kKeyBack);
        Frame(0.25f);
        EXPECT_TRUE(Near(m_camera->m_vPosition, {10, 20, 30})) << "forward and back together";
        Hold(kKeyBack, false);
        Frame(0.25f);
        // Forward ignores the pitch: even at 89 degrees the height stays 30 and the full 1000 x
        // 0.25 = 250 units are covered in the plane.
        EXPECT_FLOAT_EQ(m_camera->m_vPosition.z, 30.0f);
        const float moved = std::hypot(m_camera->m_vPosition.x - 10.0f, m_camera->m_vPosition.y - 20.0f);
        EXPECT_NEAR(moved, 250.0f, 0.05f);
        // After the last pitch no key may remain held, or the moves checked below the loop would
        // include a forward part.
        Hold(kKeyForward, false);
    }
    // The other moves: up and down, left and right, along the view.
    Film()->SetStart(hkvVec3(0, 0, 0), hkvVec3(0, 0, 0));
    Frame(0.0f);
    Hold(kKeyUp);
    Hold(kKeyRight);
    Frame(0.1f);
    // The two moves add up without being scaled down for the diagonal: 1000 x 0.1 = 100 on each of
    // x and z.
    EXPECT_TRUE(Near(m_camera->m_vPosition, {100, 0, 100}));
    Hold(kKeyUp, false);
    Hold(kKeyRight, false);
    Mouse(kMouseWheelUp, 1.0f);
    Frame(0.1f);
    // One full wheel step counts like the forward key held for the frame, so y grows by 100 while
    // x and z stay.
    EXPECT_TRUE(Near(m_camera->m_vPosition, {100, 100, 100}));
}

TEST_F(FreeCameras, TurningWithTheMouseButtonPutsTheMouseBackToTheCentre) {
    m_camera->StartFilmingCamera();
    VMousePC& mouse = VInputManagerPC::GetMouse();
    // Off the centre on both axes, so that a mouse put back to the middle can be told from one
    // that was left alone.
    mouse.SetPosition(900.0f, 100.0f);
    Mouse(kMouseXPos, 0.5f);
    Frame(0.01f);  // without the button: no turn, the mouse stays
    EXPECT_FLOAT_EQ(Film()->GetAngles().z, 0.0f);
    EXPECT_FLOAT_EQ(mouse.GetX(), 900.0f);
    Mouse(kMouseTurn, 1.0f);
    Frame(0.01f);
    // yaw -= trigger (0.5 x 0.2) x dt x 10000
    EXPECT_NEAR(Film()->GetAngles().z, -10.0f, 0.001f);
    // Half of the 1280 x 720 video mode set in SetUp.
    EXPECT_FLOAT_EQ(mouse.GetX(), 640.0f);
    EXPECT_FLOAT_EQ(mouse.GetY(), 360.0f);
    // The view follows the yaw: forward is turned by -10 degrees about +Z.
    const hkvVec3 look = (m_camera->m_vTarget - m_camera->m_vPosition) / CameraFilmingModifier::kTargetDistance;
    // A negative yaw turns the view towards +x: at -10 degrees the unit vector is about (0.174,
    // 0.985, 0).
    EXPECT_TRUE(Near(look, {std::sin(10.0f * 3.14159265f / 180.0f), std::cos(10.0f * 3.14159265f / 180.0f), 0}, 1e-4f));
}

// ---- riding ------------------------------------------------------------------

// The riding camera behind the local player on a path along +y from
// (100, 100, 0) (the ride faces +y: its sideways axis is -x).
class RidingCamera : public FreeCameras {
protected:
    void SetUp() override {
        FreeCameras::SetUp();
        m_rider->SetID(42);
        qmtest::WriteFile(m_dir / "ride.path", "[Path0]\n100 100 0\n100 1100 0\n");
        // Without a playing path the riding camera never moves, so a failed load has to stop the
        // test here and not show up later as wrong positions.
        ASSERT_TRUE(m_rider->GetPublicTransport().Play((m_dir / "ride.path").c_str(), "Path0"));
        m_rider->GetPublicTransport().SetPlayTime(10.0f);
    }
    // Height, distance and side offset are the same for all riding tests, so their expected
    // positions share one base. The pitch of 0 may lie outside the given limits, as with 10 to 40,
    // and is then brought inside them.
    RideCameraSettings Settings(std::int16_t pitchMin, std::int16_t pitchMax, bool inFront, std::uint8_t turnSpeed) {
        RideCameraSettings s;
        s.height = 120;
        s.distance = 300;
        s.sideOffset = 50;
        s.pitch = 0;
        s.pitchMin = pitchMin;
        s.pitchMax = pitchMax;
        s.inFront = inFront ? 1 : 0;
        s.turnSpeed = turnSpeed;
        return s;
    }
    CameraRidingModifier* Ride() { return Get<CameraRidingModifier>(12); }
    qmtest::TempDir m_dir;
    qmtest::ScopedLocalPlayer m_rider;
};

TEST_F(RidingCamera, TheCameraSitsBehindTheRideAtTheRowsDistanceHeightAndSide) {
    m_camera->StartRidingCamera(m_rider.get(), Settings(0, 45, false, 0));
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Riding);
    Frame(0.016f);
    // Position = L - forward x 300 + side x 50 + up x 120, side = (-1, 0, 0).
    EXPECT_TRUE(Near(m_camera->m_vPosition, {50, -200, 120}));
    // The target is the ride's distance ahead of the camera: y = -200 + 300 = 100, with the same x
    // and height.
    EXPECT_TRUE(Near(m_camera->m_vTarget, {50, 100, 120}));
    EXPECT_TRUE(Near(m_camera->m_vUp, {0, 0, 1}));
    hkvVec3 look;
    m_camera->GetLookDirection(look);
    EXPECT_TRUE(Near(look, {0, 1, 0}, 1e-4f));
    // In front: the other side of the ride.
    m_camera->StartRidingCamera(m_rider.get(), Settings(0, 45, true, 0));
    Frame(0.016f);
    // Only the forward part changes sign, so y becomes 100 + 300 = 400. The side offset keeps its
    // direction and x stays 50.
    EXPECT_TRUE(Near(m_camera->m_vPosition, {50, 400, 120}));
}

TEST_F(RidingCamera, TheMouseTurnStaysWithinThePitchLimitsOfItsSideAndTheYawLimit) {
    struct Case {
        bool inFront;
        float low, high;
    };
    g_iCursorMode = 1;
    // The row gives its pitch limits as positive numbers. In front they are used as they are,
    // while behind they are negated and swapped, so 10 to 40 becomes -40 to -10.
    for (const Case& c : {Case{false, -40.0f, -10.0f}, Case{true, 10.0f, 40.0f}}) {
        SCOPED_TRACE(c.inFront ? "in front" : "behind");
        m_camera->StartRidingCamera(m_rider.get(), Settings(10, 40, c.inFront, 20));
        // The extremes start beyond any reachable pitch, so the first frame replaces both.
        float lowest = 1e9f, highest = -1e9f;
        // Both directions come at full and at partial strength, each held for 20 x 0.05 = 1
        // second, which is long enough to run into a limit.
        for (float push : {1.0f, -1.0f, 0.7f, -0.3f}) {
            Mouse(push > 0 ? kMouseYPos : kMouseYNeg, std::fabs(push));
            Mouse(push > 0 ? kMouseXPos : kMouseXNeg, std::fabs(push));
            for (int i = 0; i < 20; ++i) {
                Frame(0.05f);
                lowest = std::min(lowest, Ride()->m_fPitch);
                highest = std::max(highest, Ride()->m_fPitch);
                EXPECT_GE(Ride()->m_fYaw, -45.0f);
                EXPECT_LE(Ride()->m_fYaw, 45.0f);
            }
            // Both directions are cleared, because the next push may use the opposite control and
            // would otherwise work against the one still set.
            Mouse(kMouseYPos, 0.0f);
            Mouse(kMouseYNeg, 0.0f);
            Mouse(kMouseXPos, 0.0f);
            Mouse(kMouseXNeg, 0.0f);
        }
        // Equality shows that the limits are reached and not just respected. A camera that hardly
        // turned would pass a pure range check.
        EXPECT_FLOAT_EQ(lowest, c.low);
        EXPECT_FLOAT_EQ(highest, c.high);
        EXPECT_FLOAT_EQ(std::fabs(Ride()->m_fYaw), 45.0f);
    }
}

TEST_F(RidingCamera, ATurnSpeedOfZeroNeverTurns) {
    // Same cursor mode as in the turn test, so the turn speed is what keeps the camera still here.
    g_iCursorMode = 1;
    RideCameraSettings settings = Settings(10, 40, false, 0);
    settings.pitch = -20;  // inside its limits: nothing to clamp
    m_camera->StartRidingCamera(m_rider.get(), settings);
    Frame(0.016f);
    const hkvVec3 before = m_camera->m_vPosition;
    Mouse(kMouseXPos, 1.0f);
    Mouse(kMouseYPos, 1.0f);
    Frames(10, 0.05f);
    EXPECT_FLOAT_EQ(Ride()->m_fYaw, 0.0f);
    EXPECT_FLOAT_EQ(Ride()->m_fPitch, -20.0f);
    EXPECT_TRUE(Near(m_camera->m_vPosition, before));
}

TEST_F(RidingCamera, ARiderWithoutAPathOrGoneLeavesTheCameraWhereItWas) {
    m_camera->StartRidingCamera(m_rider.get(), Settings(0, 45, false, 0));
    Frame(0.016f);
    const hkvVec3 placed = m_camera->m_vPosition;
    // No path: the update ends before the camera moves.
    m_rider->GetPublicTransport().Play("no-such.path", "Path0");
    // A marker position that the ride would not produce: if any update still placed the camera, it
    // would overwrite these values.
    m_camera->m_vPosition.set(1, 2, 3);
    Frames(3, 0.016f);
    EXPECT_TRUE(Near(m_camera->m_vPosition, {1, 2, 3}));
    // Path back, then the rider leaves the registry.
    ASSERT_TRUE(m_rider->GetPublicTransport().Play((m_dir / "ride.path").c_str(), "Path0"));
    Frame(0.016f);
    EXPECT_TRUE(Near(m_camera->m_vPosition, placed));
    // The rider object itself lives on in the fixture and only its registration is gone. The
    // camera therefore has to stop because of the registry, not because of the object's state.
    SetMyPlayer(nullptr);
    m_camera->m_vPosition.set(4, 5, 6);
    Frames(3, 0.016f);
    EXPECT_TRUE(Near(m_camera->m_vPosition, {4, 5, 6}));
}

TEST_F(RidingCamera, TheWheelLeavesTheRidesDistanceWhileStartZoomMovesItOverItsDuration) {
    // The zoom reads the in-game panel: the UI with its panel, in game mode.
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(qmtest::InSourceDir("/sample/root")));
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    auto* panel = dynamic_cast<InGamePanel_cl*>(UIManager::FindPanel("InGamePanel_cl"));
    ASSERT_NE(panel, nullptr);
    panel->SetCursorMode(false);
    ASSERT_TRUE(panel->IsGameMode());
    COptionManager::GetInstance().m_Control.useGamePad = 0;

    m_camera->StartRidingCamera(m_rider.get(), Settings(0, 45, false, 0));
    Mouse(kMouseWheelUp, 1.0f);
    Frames(5, 0.05f);
    Mouse(kMouseWheelUp, 0.0f);
    Mouse(kMouseWheelDown, 1.0f);
    Frames(5, 0.05f);
    Mouse(kMouseWheelDown, 0.0f);
    // The distance remains the 300 of the settings after the wheel has been turned up and then
    // down for five frames each.
    EXPECT_FLOAT_EQ(Ride()->m_fDistance, 300.0f);
    EXPECT_TRUE(Near(m_camera->m_vPosition, {50, -200, 120}));
    // The timed zoom: 160 further over 0.2 s.
    m_camera->StartZoom(160.0f, 0.0f, 0.2f);
    Frame(0.1f);
    // Half of the duration gives half of the way: 300 + 160 x 0.1 / 0.2 = 380.
    EXPECT_NEAR(Ride()->m_fDistance, 380.0f, 0.01f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Ride()->m_fDistance, 460.0f);
    // The longer distance moves the camera straight back along the ride: y = 100 - 460 = -360.
    EXPECT_TRUE(Near(m_camera->m_vPosition, {50, -360, 120}));
    // With a duration of 0 the settings' distance is back after a single frame, however short.
    m_camera->RestoreZoom(0);
    Frame(0.01f);
    EXPECT_FLOAT_EQ(Ride()->m_fDistance, 300.0f);

    // Undone in reverse order: the UI goes down before the data directory it was started with is
    // removed.
    UIManager::GetInstance().Shutdown();
    VisFile_cl::RemoveDataDirectory(qmtest::InSourceDir("/sample/root"));
}

TEST_F(RidingCamera, TheInputMapFollowsTheKeyBindingsAndThePad) {
    m_camera->StartRidingCamera(m_rider.get(), Settings(0, 45, false, 0));
    // The pointer is fetched once and read again after each input reset, so the map has to be
    // refilled in place and not replaced by a new object.
    const VInputMap* map = Ride()->GetInputMap();
    ASSERT_NE(map, nullptr);
    // The last argument is the alternative: 0 holds the mouse binding and 1 the pad binding of the
    // same trigger.
    EXPECT_EQ(map->GetMappedControl(CameraRidingModifier::kTriggerRightButton, 0), kMouseRight);
    EXPECT_EQ(map->GetMappedControl(CameraRidingModifier::kTriggerWheel, 0), kMouseWheelUp);
    EXPECT_EQ(map->GetMappedNegativeControl(CameraRidingModifier::kTriggerWheel, 0), kMouseWheelDown);
    EXPECT_FALSE(map->IsMapped(CameraRidingModifier::kTriggerRightButton, 1)) << "no pad";
    // An Xbox pad: the pads are woken and its sticks and buttons mapped.
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
    pad.SetName("Xbox Wireless Controller");
    pad.SetConnected(true);
    // The pad's name and connection are taken up by this reset, so it has to follow both setters.
    m_camera->ResetInputState();
    EXPECT_EQ(VInputManagerPC::GetPadActivationCount(), 2) << "the follow and the riding camera each wake them";
    EXPECT_EQ(map->GetMappedDevice(CameraRidingModifier::kTriggerRightButton, 1), &pad);
    EXPECT_EQ(map->GetMappedControl(CameraRidingModifier::kTriggerRightButton, 1), 21u);
    EXPECT_EQ(map->GetMappedControl(CameraRidingModifier::kTriggerMouseX, 1), 20u);
    EXPECT_EQ(map->GetMappedNegativeControl(CameraRidingModifier::kTriggerMouseY, 1), 18u);
    EXPECT_FLOAT_EQ(map->GetMappedOptions(CameraRidingModifier::kTriggerMouseX, 1)->fDeadZone, 0.25f);
    // Another pad: the sticks the other way round.
    pad.SetName("Generic Pad");
    m_camera->ResetInputState();
    EXPECT_EQ(map->GetMappedControl(CameraRidingModifier::kTriggerMouseY, 1), 20u);
    // Control 20 moves from X to Y and 18 from Y to X. On the Xbox pad 18 was the negative side of
    // Y, while here both are the positive side of their axis.
    EXPECT_EQ(map->GetMappedControl(CameraRidingModifier::kTriggerMouseX, 1), 18u);
}

// ---- room edit ---------------------------------------------------------------

class RoomEditCamera : public FreeCameras {
protected:
    void SetUp() override {
        FreeCameras::SetUp();
        m_camera->StartBatchCamera(kRoom, hkvVec3(0, 0, 0), hkvVec3(2000, 2000, 500), 7.0f);
        // A frame without time brings the camera to its start pose before the first check.
        Frame(0.0f);
    }
    static constexpr hkvVec3 kRoom{1000.0f, 1000.0f, 0.0f};
};

TEST_F(RoomEditCamera, ItStartsAboveTheRoomLookingDownAndStaysInsideItsBox) {
    // The room-edit camera shares the filming mode, so the mode alone does not tell which of the
    // two modifiers is running.
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Filming);
    EXPECT_TRUE(Near(m_camera->m_vPosition, {1000, 1000, 1500}));
    EXPECT_TRUE(Near(Batch()->GetAngles(), {-80, 0, 0}));
    // The box is raised by 1500: z up to 2000, bounds included.
    Hold(kKeyUp);
    Frames(8, 0.1f);
    EXPECT_FLOAT_EQ(m_camera->m_vPosition.z, 2000.0f);
    Hold(kKeyUp, false);
    Hold(kKeyLeft);
    Frames(15, 0.1f);
    EXPECT_NEAR(m_camera->m_vPosition.x, 0.0f, 0.01f);
    EXPECT_GE(m_camera->m_vPosition.x, 0.0f);
    Hold(kKeyLeft, false);
    Hold(kKeyDown);
    Frames(30, 0.1f);
    // The lower side of the box stays at the 0 passed to the start. Only the top lies higher than
    // passed, at 500 + 1500 = 2000.
    EXPECT_FLOAT_EQ(m_camera->m_vPosition.z, 0.0f);
}

TEST_F(RoomEditCamera, ThePitchStaysWithinEightyNineAndTheHomeKeyReturnsEveryFrame) {
    // The pitch changes only while the turn button is held. It stays held for the rest of the
    // test, so the mouse also turns the yaw later on.
    Mouse(kMouseTurn, 1.0f);
    Mouse(kMouseYNeg, 1.0f);  // pitch goes up
    Frames(5, 0.05f);
    EXPECT_FLOAT_EQ(Batch()->GetAngles().x, 89.0f);
    Mouse(kMouseYNeg, 0.0f);
    Mouse(kMouseYPos, 1.0f);
    Frames(5, 0.05f);
    EXPECT_FLOAT_EQ(Batch()->GetAngles().x, -89.0f);
    Mouse(kMouseYPos, 0.0f);
    Mouse(kMouseXPos, 1.0f);
    Hold(kKeyForward);
    // Forward and the mouse turn are active at the same time, so the camera has to win them back
    // in each frame for as long as the key is down.
    Hold(kKeyHome);
    for (int i = 0; i < 4; ++i) {
        Frame(0.1f);
        EXPECT_TRUE(Near(m_camera->m_vPosition, {1000, 1000, 1500}));
        EXPECT_TRUE(Near(Batch()->GetAngles(), {-80, 0, 0}));
    }
    Hold(kKeyHome, false);
    Frame(0.1f);
    // The inputs still held take effect in the first frame after the key is released.
    EXPECT_FALSE(Near(m_camera->m_vPosition, {1000, 1000, 1500}));
}

// A mesh just in front of the camera's start, on the segment to its target.
class RoomEditOcclusion : public RoomEditCamera {
protected:
    void SetUp() override {
        RoomEditCamera::SetUp();
        // This has to follow the base SetUp, which clears the module. The frame after it then
        // sends a first ray through the still empty world, so every test starts with a clear
        // answer waiting.
        GetOrCreateVisionApp()->SetPhysicsModule(&m_physics);
        Frame(0.0f);
    }
    // Hidden: every sub-mesh drawn nowhere.
    static bool Hidden(VisStaticMeshInstance_cl& mesh) {
        for (int i = 0; i < mesh.GetSubmeshInstanceCount(); ++i)
            if (mesh.GetSubmeshInstance(i)->GetVisibleMask() != 0) return false;
        return true;
    }
    // Shown means back at the mask of each sub-mesh's geometry, which need not be all bits.
    static bool Shown(VisStaticMeshInstance_cl& mesh) {
        for (int i = 0; i < mesh.GetSubmeshInstanceCount(); ++i)
            if (mesh.GetSubmeshInstance(i)->GetVisibleMask() != mesh.GetSubmeshInstance(i)->GetGeometryVisibleMask())
                return false;
        return true;
    }
    VisStaticMeshInstance_cl& Place(unsigned bitmask) {
        m_mesh = std::make_unique<VisStaticMeshInstance_cl>(3, 1, kBox, "Wall", 2);
        m_mesh->SetCollisionBitmask(bitmask);
        // A mask other than all ones, so that restoring the geometry's mask can be told from
        // simply switching every bit on.
        m_mesh->GetSubmeshInstance(1)->SetGeometryVisibleMask(0x0F);
        // The world keeps a plain pointer to the mesh, so the entry has to be removed before the
        // mesh is replaced or destroyed.
        VisPhysicsRaycastWorld::Global().Add({kBox, VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY, m_mesh.get(), 0x01u});
        return *m_mesh;
    }
    // The start looks down at -80 degrees: the target 100 ahead is about
    // (1000, 1017, 1401.5); the box holds the middle of that segment.
    static constexpr hkvAlignedBBox kBox{{980.0f, 990.0f, 1430.0f}, {1020.0f, 1030.0f, 1470.0f}};
    VisPhysicsModule_cl m_physics;
    std::unique_ptr<VisStaticMeshInstance_cl> m_mesh;
};

TEST_F(RoomEditOcclusion, AMeshThatMayNotBeHiddenNeverIs) {
    VisStaticMeshInstance_cl& mesh = Place(0x01);
    Frames(6, 0.1f);
    for (int i = 0; i < mesh.GetSubmeshInstanceCount(); ++i)
        EXPECT_EQ(mesh.GetSubmeshInstance(i)->GetVisibleMask(), 0xFFFFFFFFu) << "never touched";
    EXPECT_FALSE(Batch()->IsHidden(&mesh));
}

TEST_F(RoomEditOcclusion, AMeshInFrontIsHiddenUntilTheNextRayHasFinishedClear) {
    VisStaticMeshInstance_cl& mesh = Place(CameraBatchModifier::kHideable | 0x40);
    Frames(3, 0.1f);  // the answer of the ray made before, a new ray, its answer
    EXPECT_TRUE(Hidden(mesh));
    EXPECT_TRUE(Batch()->IsHidden(&mesh));
    // The one reference is held by the camera's list of hidden meshes. The mesh itself belongs to
    // the fixture's unique_ptr, and its count starts at 0.
    EXPECT_EQ(mesh.GetRefCount(), 1);
    // The camera moves away: the last answer still holds the mesh, so it
    // stays hidden until the next ray has come back without it.
    Hold(kKeyRight);
    // The move carries the camera past the box, whose x ends at 1020. This frame still works with
    // the old hit, and its own ray comes back clear only at the end.
    Frame(0.1f);
    Hold(kKeyRight, false);
    EXPECT_TRUE(Hidden(mesh));
    Frame(0.0f);
    EXPECT_TRUE(Shown(mesh));
    EXPECT_FALSE(Batch()->IsHidden(&mesh));
    EXPECT_EQ(mesh.GetRefCount(), 0);
    EXPECT_EQ(mesh.GetSubmeshInstance(1)->GetVisibleMask(), 0x0Fu) << "the geometry's mask";
}

TEST_F(RoomEditOcclusion, DisablingShowsTheHiddenMeshesAndAStartOrResetShowsThemBeforeLettingGo) {
    enum How { kDisable, kStart, kReset };
    for (How how : {kDisable, kStart, kReset}) {
        SCOPED_TRACE(how);
        // Every round begins with an empty world and a newly started camera, since the round
        // before may have left the modifier disabled.
        VisPhysicsRaycastWorld::Global().Clear();
        m_camera->StartBatchCamera(kRoom, hkvVec3(0, 0, 0), hkvVec3(2000, 2000, 500), 7.0f);
        VisStaticMeshInstance_cl& mesh = Place(CameraBatchModifier::kHideable | 0x40);
        Frames(3, 0.1f);
        ASSERT_TRUE(Hidden(mesh));
        if (how == kDisable) {
            // Disabling restores the masks but keeps the reference, unlike a start or a reset,
            // which do both at once.
            m_camera->ResetToFollowCamera(false);
            EXPECT_TRUE(Shown(mesh));
            EXPECT_EQ(mesh.GetCollisionBitmask() & 0x40u, 0u);
            EXPECT_EQ(mesh.GetRefCount(), 1) << "the list stays";
            m_camera->ResetModifiers();  // then only drops the references
            EXPECT_EQ(mesh.GetRefCount(), 0);
            EXPECT_TRUE(Shown(mesh));
        } else {
            if (how == kStart)
                Batch()->Start(hkvVec3(1000, 1000, 200), hkvVec3(), kRoom, hkvVec3(0, 0, 0), hkvVec3(2000, 2000, 500), 0);
            else
                Batch()->ResetState();
            // No frame runs between the call and these checks, so the call itself has to restore
            // the masks. It must do so before it drops the list, because afterwards nothing would
            // know which meshes to show.
            EXPECT_TRUE(Shown(mesh)) << "not left invisible";
            EXPECT_EQ(mesh.GetCollisionBitmask() & 0x40u, 0u);
            EXPECT_EQ(mesh.GetRefCount(), 0);
            EXPECT_FALSE(Batch()->IsHidden(&mesh));
        }
        // Each branch has brought the reference count to 0 by now. Once the world's entry is gone
        // too, the mesh can be destroyed without leaving a pointer behind.
        VisPhysicsRaycastWorld::Global().Remove(m_mesh.get());
        m_mesh.reset();
    }
}

// ---- path camera -------------------------------------------------------------

TEST_F(FreeCameras, ThePathCameraLeavesTheCameraAsTheOthersSetIt) {
    m_camera->SetStaticCamera(hkvVec3(5, 6, 7), hkvVec3(5, 60, 7));
    m_camera->GetModifier(8)->SetEnable(true);
    Frames(3, 0.1f);
    EXPECT_TRUE(Near(m_camera->m_vPosition, {5, 6, 7}));
    EXPECT_TRUE(Near(m_camera->m_vTarget, {5, 60, 7}));
    const auto* path = Get<CameraVisPathModifier>(8);
    EXPECT_EQ(path->GetType(), 8);
    // No sequence is current, so the enabled modifier has nothing to play and the static pose
    // stays.
    EXPECT_EQ(path->GetCurrentSequence(), -1);
}

TEST_F(FreeCameras, ThePathCamerasInitThenDeInitMakesAndReleasesOneHiddenWhiteMaskOfTheVideoSize) {
    // Differs from the mode set in SetUp, so the size of the mask has to come from the mode in
    // force when Init runs.
    Vision::Video::SetVideoMode(1024, 768);
    // The counters cover all masks made so far, so only the differences from these values say
    // something about this object.
    const int created = VisScreenMask_cl::GetCreatedCount(), released = VisScreenMask_cl::GetReleasedCount();
    CameraVisPathModifier path(nullptr);
    path.Init();
    EXPECT_EQ(VisScreenMask_cl::GetCreatedCount(), created + 1);
    ASSERT_NE(path.GetScreenMask(), nullptr);
    EXPECT_EQ(path.GetScreenMask()->GetTexture(), "plainwhite.dds");
    EXPECT_FALSE(path.GetScreenMask()->IsVisible());
    EXPECT_FLOAT_EQ(path.GetScreenMask()->GetWidth(), 1024.0f);
    EXPECT_FLOAT_EQ(path.GetScreenMask()->GetHeight(), 768.0f);
    EXPECT_EQ(path.GetOrderKey(), 8u);
    // Called explicitly, so that the release is counted while the object still exists and does not
    // depend on its destructor.
    path.DeInit();
    EXPECT_EQ(path.GetScreenMask(), nullptr);
    EXPECT_EQ(VisScreenMask_cl::GetCreatedCount(), created + 1);
    EXPECT_EQ(VisScreenMask_cl::GetReleasedCount(), released + 1);
}

}  // namespace
