// The main camera, its modifiers and the per-maze camera file, observed
// through the engine camera's journal, the screen mask's journal, the file
// written and the log.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Camera/CExtendCameraData.h"
#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraEffectModifiers.h"
#include "Camera/CameraBatchModifier.h"
#include "Camera/CameraFilmingModifier.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Camera/CameraRidingModifier.h"
#include "Camera/CameraStaticPosModifier.h"
#include "Camera/MaxCameraAnimation.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/VInputManager.h"
#include "Engine/VisCamera.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisScreenMask.h"
#include "Engine/hkvMat3.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CGameOption.h"
#include "Manager/COptionManager.h"
#include "Support/CameraFileRoot.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "Win32/Window.h"

namespace camera_test {

namespace {

// Base fixture for the camera tests: each test starts with a reset engine camera, an empty log and
// a newly built, initialised CLogicCamera_cl.
class CameraTest : public ::testing::Test {
protected:
    // The engine camera and the log outlive a single test, so both are cleared before the new
    // camera exists. Tests compare exact placement counts, such as 1 after the first
    // ThinkFunction, and a count left by an earlier test would break them.
    void SetUp() override {
        Vision::Camera().Reset();
        CDebugLog::ClearAll();
        m_camera = new CLogicCamera_cl();
        m_camera->InitFunction();
    }
    // DeInitFunction runs while the smart pointer still holds the camera. The global player
    // pointer is cleared because several tests aim it at a variable on their own stack, which is
    // gone by the time the next test starts.
    void TearDown() override {
        m_camera->DeInitFunction();
        m_camera = nullptr;
        g_pCameraLocalPlayer = nullptr;
    }
    // The cast is unchecked, so T has to match what the slot holds. The number is a slot and not
    // always the modifier's own type field: the static camera answers to 2 although its GetType is
    // 0.
    template <class T>
    T* Get(int type) { return static_cast<T*>(m_camera->GetModifier(type)); }
    CameraLookAtInputModifier* Follow() { return Get<CameraLookAtInputModifier>(1); }

    VSmartPtr<CLogicCamera_cl> m_camera;
};

// Looks for a substring in any line of the history. SetUp empties the history, so in a CameraTest
// a match comes from the current test.
bool LogHas(const std::string& needle) {
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

// ---- the modifier set ----

TEST_F(CameraTest, ListIsInUpdateOrderAndSlotsResolve) {
    // The order matters because a frame updates the modifiers in list order, each working on the
    // camera as the ones before left it. The last three all report type 0, so the numbers cannot
    // tell them apart and the casts on entries 8 to 10 do that.
    std::vector<int> types;
    for (CameraModifierBase_cl* m : m_camera->GetModifierList()) types.push_back(m->GetType());
    // follow, animation, collider fade, shake, path, screen fade, close-up,
    // riding, then static, filming and batch without a key.
    EXPECT_EQ(types, (std::vector<int>{1, 3, 6, 7, 8, 9, 10, 12, 0, 0, 0}));
    const auto& list = m_camera->GetModifierList();
    EXPECT_NE(dynamic_cast<CameraStaticPosModifier*>(list[8]), nullptr);
    EXPECT_NE(dynamic_cast<CameraFilmingModifier*>(list[9]), nullptr);
    EXPECT_NE(dynamic_cast<CameraBatchModifier*>(list[10]), nullptr);

    // Slots 4 and 5 lie in range but are empty and give null, while 14 and -1 give null and also
    // leave a line in the log.
    struct Case { int type; bool found; const char* what; };
    const Case cases[] = {
        {7, true, "shake"}, {2, true, "static (type field 0)"}, {1, true, "follow"},
        {4, false, "empty slot"}, {5, false, "empty slot"}, {14, false, "out of range"}, {-1, false, "out of range"},
    };
    for (const Case& c : cases) EXPECT_EQ(m_camera->GetModifier(c.type) != nullptr, c.found) << c.what;
    EXPECT_NE(dynamic_cast<CameraShake*>(m_camera->GetModifier(7)), nullptr);
    EXPECT_NE(dynamic_cast<CameraStaticPosModifier*>(m_camera->GetModifier(2)), nullptr);
    EXPECT_TRUE(LogHas("modifier type 14 out of range"));
    EXPECT_TRUE(LogHas("modifier type -1 out of range"));
}

// TearDown calls DeInitFunction again after this test, so a second call has to work on a camera
// that is already empty.
TEST_F(CameraTest, DeInitLeavesNoModifier) {
    m_camera->DeInitFunction();
    for (int type = 0; type < 14; ++type) EXPECT_EQ(m_camera->GetModifier(type), nullptr) << type;
    EXPECT_TRUE(m_camera->GetModifierList().empty());
}

TEST_F(CameraTest, DisabledModifiersGetNoUpdateAndPauseLeavesTheEngineCameraAlone) {
    auto* fixed = Get<CameraStaticPosModifier>(2);
    // Disabled, the static camera's values never reach the camera.
    fixed->SetPosition(hkvVec3(7, 8, 9), hkvVec3(7, 20, 9));
    // ThinkFunction places the engine camera even though the static modifier is off: the count
    // rises to 1, but the position is the logic camera's own origin and not (7, 8, 9).
    m_camera->ThinkFunction();
    EXPECT_EQ(Vision::Camera().GetSetCount(), 1u);
    EXPECT_EQ(Vision::Camera().GetPosition(), hkvVec3(0, 0, 0));
    // Unlike SetPosition on the modifier, SetStaticCamera also brings the values into effect, so
    // the next ThinkFunction moves the engine camera.
    m_camera->SetStaticCamera(hkvVec3(1, 2, 3), hkvVec3(4, 5, 6));
    m_camera->ThinkFunction();
    EXPECT_EQ(Vision::Camera().GetSetCount(), 2u);
    EXPECT_EQ(Vision::Camera().GetPosition(), hkvVec3(1, 2, 3));
    // While paused, new static values are accepted but ThinkFunction does not place the engine
    // camera, so both the count of 2 and the old position stay.
    m_camera->m_bPaused = true;
    m_camera->SetStaticCamera(hkvVec3(10, 20, 30), hkvVec3(4, 5, 6));
    m_camera->ThinkFunction();
    EXPECT_EQ(Vision::Camera().GetSetCount(), 2u);
    EXPECT_EQ(Vision::Camera().GetPosition(), hkvVec3(1, 2, 3));
}

TEST_F(CameraTest, ModeSwitches) {
    // The camera file has to be in place before PlayCameraAnimation asks for it. The object lives
    // for the whole test body, so the file stays available through all the switches.
    qmtest::ScopedCameraFiles files;
    files.Add("Camera/intro.cam", camwriter::Straight(2.0f, {0, -300, 200}, {0, -200, 150}));
    auto* follow = Follow();
    auto* anim = Get<MaxCameraAnimationModifier>(3);
    m_camera->ResetToFollowCamera(false);
    ASSERT_TRUE(follow->IsEnabled());

    // A file that cannot be loaded: false, follow stays, mode stays 0.
    EXPECT_FALSE(m_camera->PlayCameraAnimation("missing.cam", hkvVec3(), 0, 1, 0, "", 0));
    EXPECT_TRUE(follow->IsEnabled());
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Follow);

    // The bare name is looked up in the Camera folder, so the loaded animation reports its path as
    // Camera\intro.cam. A successful start turns the follow modifier off, which the failed one
    // above must not do.
    EXPECT_TRUE(m_camera->PlayCameraAnimation("intro.cam", hkvVec3(), 0, 1, 0, "", 0));
    EXPECT_FALSE(follow->IsEnabled());
    EXPECT_TRUE(anim->IsEnabled());
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Animation);
    ASSERT_NE(anim->GetCurrentAnimation(), nullptr);
    EXPECT_STREQ(anim->GetCurrentAnimation()->GetPath().AsChar(), "Camera\\intro.cam");

    // No frame has run since the animation started, so the camera has not moved from the origin.
    // That is why filming begins at (0, 0, 0) and not somewhere on the animation's path.
    m_camera->StartFilmingCamera();
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Filming);
    auto* film = Get<CameraFilmingModifier>(11);
    EXPECT_TRUE(film->IsEnabled());
    EXPECT_FALSE(anim->IsEnabled());
    EXPECT_EQ(film->GetPosition(), hkvVec3(0, 0, 0));  // no local player: where the camera stood
    EXPECT_EQ(film->GetAngles(), hkvVec3(0, 0, 0));
    RideCameraSettings settings;
    settings.distance = 420;
    settings.height = 90;
    m_camera->StartRidingCamera(nullptr, settings);
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Riding);
    auto* ride = Get<CameraRidingModifier>(12);
    EXPECT_TRUE(ride->IsEnabled());
    EXPECT_FALSE(film->IsEnabled());
    EXPECT_FLOAT_EQ(ride->m_fDistance, 420.0f);
    EXPECT_FLOAT_EQ(ride->m_fHeight, 90.0f);

    // Passing true also gives the default view: yaw 0 in x and pitch -19.34 in z. The riding
    // modifier must go off too, or two modes would both write the camera's place.
    m_camera->ResetToFollowCamera(true);
    EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Follow);
    EXPECT_FALSE(ride->IsEnabled());
    EXPECT_TRUE(m_camera->GetOrientation().isEqual(hkvVec3(0, 0, -19.34f), 0.001f));
}

TEST_F(CameraTest, EnableRotationLevelsThePitchOnlyForYawWithoutPitch) {
    struct Case { bool yaw, pitch; float pitchAfter; unsigned locks; };
    const Case cases[] = {
        {true, false, 0.0f, CameraLookAtInputModifier::kPitchLocked},
        {false, true, -20.0f, CameraLookAtInputModifier::kYawLocked},
        {true, true, -20.0f, 0u},
    };
    // The arguments say what is allowed while the flags say what is locked, so yaw without pitch
    // sets kPitchLocked. Each case sets the pitch to -20 again because the first one levels it to
    // 0. Running them on one camera also shows that a lock from the case before is removed.
    for (const Case& c : cases) {
        m_camera->SetOrientation(10.0f, 0.0f, -20.0f);
        m_camera->SetEnableRotation(c.yaw, c.pitch);
        EXPECT_FLOAT_EQ(m_camera->GetOrientation().z, c.pitchAfter);
        EXPECT_EQ(Follow()->m_uiFlags & (CameraLookAtInputModifier::kYawLocked | CameraLookAtInputModifier::kPitchLocked),
                  c.locks);
    }
    m_camera->SetEnableInput(false);
    EXPECT_TRUE(Follow()->m_uiFlags & CameraLookAtInputModifier::kInputLocked);
    m_camera->SetEnableInput(true);
    EXPECT_FALSE(Follow()->m_uiFlags & CameraLookAtInputModifier::kInputLocked);
}

TEST_F(CameraTest, TheFollowCamerasInputMapWakesAnXboxPad) {
    VInputManagerPC::ResetDevices();
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
    struct Case { const char* name; int woken; unsigned stick; };
    const Case cases[] = {
        {"Xbox Wireless Controller", 2, 19u},  // the follow and the riding camera each wake the pads
        {"Generic Pad", 0, 17u},
    };
    for (const Case& c : cases) {
        // Resetting the devices puts the activation count back to zero. Otherwise the 2 from the
        // Xbox pad would still be there when the generic pad expects 0.
        VInputManagerPC::ResetDevices();
        pad.SetName(c.name);
        pad.SetConnected(true);
        // The input maps are rebuilt here, so the pad needs its name and its connected state
        // first: the name decides whether it is woken and whether control 19 or 17 is mapped.
        m_camera->ResetInputState();
        EXPECT_EQ(VInputManagerPC::GetPadActivationCount(), c.woken) << c.name;
        const VInputMap* map = Follow()->GetInputMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetMappedDevice(13, 0), &pad) << c.name;
        EXPECT_EQ(map->GetMappedNegativeControl(13, 0), c.stick) << c.name;
    }
    VInputManagerPC::ResetDevices();
}

// ---- the follow camera in a headless frame loop ----

class FollowLoop : public CameraTest {
protected:
    // The base SetUp builds m_camera, so it has to come first. The target is set before the switch
    // to follow mode, which gives the follow modifier something to circle from its first frame.
    void SetUp() override {
        CameraTest::SetUp();
        m_player = new VisBaseEntity_cl();
        m_camera->SetTarget(m_player.GetPtr(), 0, true);
        m_camera->ResetToFollowCamera(false);
    }
    void TearDown() override {
        m_player = nullptr;
        CameraTest::TearDown();
    }
    // Runs one frame by hand: the enabled modifiers update in list order, then the result goes to
    // the engine camera. The caller picks dt, so durations can be hit exactly, and Frame(0.0f)
    // works out the camera's place again without any time passing.
    void Frame(float dt) {
        for (CameraModifierBase_cl* m : m_camera->GetModifierList())
            if (m->IsEnabled()) m->Update(dt);
        m_camera->ApplyToEngineCamera(true);
    }
    VSmartPtr<VisBaseEntity_cl> m_player;
};

TEST_F(FollowLoop, FollowsAMovingPlayerAndZoomNeverDropsBelowTwenty) {
    auto* follow = Follow();
    // The default distance is 350, so a change of -1000 would end at -650 without the floor of 20.
    // The loop runs for one second, well past the zoom's 0.2 s, while the player moves 10 units a
    // frame.
    follow->StartZoom(-1000.0f, 0.0f, 0.2f);
    for (int i = 0; i < 60; ++i) {
        m_player->SetPosition(float(i) * 10.0f, 0.0f, 0.0f);
        Frame(1.0f / 60.0f);
        EXPECT_GE(follow->m_fCurrentDistance, 20.0f);
        EXPECT_FLOAT_EQ(Vision::Camera().GetPosition().x, m_camera->m_vPosition.x);
    }
    EXPECT_FLOAT_EQ(follow->m_fCurrentDistance, 20.0f);
}

TEST_F(FollowLoop, WheelStopsExactlyAtTheLimits) {
    auto* follow = Follow();
    // Positive input moves the camera closer and negative input moves it away. Fifty steps are
    // more than either range needs, so an overshoot past a limit would show.
    for (int i = 0; i < 50; ++i) follow->ApplyZoomInput(1.0f);
    EXPECT_FLOAT_EQ(follow->m_fCurrentDistance, follow->m_fMinDistance);
    for (int i = 0; i < 50; ++i) follow->ApplyZoomInput(-1.0f);
    EXPECT_FLOAT_EQ(follow->m_fCurrentDistance, follow->m_fMaxDistance);
}

TEST_F(FollowLoop, RestoreZoomKinds) {
    auto* follow = Follow();
    follow->StartZoom(100.0f, 40.0f, 0.1f);
    // The frame is twice as long as the zoom, so the values must stop at the end and not run on:
    // 350 + 100 = 450 for the distance and 135 + 40 = 175 for the height.
    Frame(0.2f);
    ASSERT_FLOAT_EQ(follow->m_fCurrentDistance, 450.0f);
    ASSERT_FLOAT_EQ(follow->m_fHeight, 175.0f);

    follow->RestoreZoom(2);  // height only, at once
    EXPECT_FLOAT_EQ(follow->m_fHeight, 135.0f);
    EXPECT_FLOAT_EQ(follow->m_fCurrentDistance, 450.0f);
    EXPECT_FALSE(follow->m_uiFlags & CameraLookAtInputModifier::kZooming);

    follow->RestoreZoom(0);  // back to where the zoom began, in 0.01 s
    EXPECT_TRUE(follow->m_uiFlags & CameraLookAtInputModifier::kZooming);
    // One frame as long as the restore takes it the whole way from 450 to 350 and clears kZooming,
    // so the unknown kind below starts with the flag off and must leave it off.
    Frame(0.01f);
    EXPECT_FLOAT_EQ(follow->m_fCurrentDistance, 350.0f);

    follow->RestoreZoom(7);  // unknown kind: nothing
    EXPECT_FALSE(follow->m_uiFlags & CameraLookAtInputModifier::kZooming);
}

TEST_F(FollowLoop, SwingEndsAfterAFifthOfASecondTurnedHalfRound) {
    m_camera->SetOrientation(30.0f, 0.0f, 0.0f);
    // A frame without time puts the camera where a yaw of 30 belongs, so the offset taken next is
    // a true starting point. Half a turn about the player should then negate its x and y.
    Frame(0.0f);
    const hkvVec3 before = m_camera->m_vPosition - m_player->GetPosition();
    m_camera->FlipFollowCamera();
    Frame(0.1f);
    EXPECT_TRUE(Follow()->IsSwinging());
    Frame(0.1f);
    EXPECT_FALSE(Follow()->IsSwinging());
    EXPECT_FLOAT_EQ(m_camera->GetOrientation().x, 210.0f);
    // The swing is over, so this frame places the camera from the final yaw of 210 alone. The
    // offset is compared with the one before the swing, with 0.01 allowed for rounding.
    Frame(0.0f);
    const hkvVec3 after = m_camera->m_vPosition - m_player->GetPosition();
    EXPECT_NEAR(after.x, -before.x, 0.01f);
    EXPECT_NEAR(after.y, -before.y, 0.01f);
}

// A local player the follow camera asks for its turn and is told to turn.
struct TurningPlayer : ICameraLocalPlayer {
    float targetYaw = 0.0f;
    // Keeps each yaw the camera asks for, so a test can see a missing or repeated turn as well as
    // a wrong one.
    std::vector<float> turns;
    hkvVec3 GetPosition() const override { return {}; }
    float GetTargetYaw() const override { return targetYaw; }
    float GetExtraCameraHeight() const override { return 0.0f; }
    std::int64_t GetUsedObjectId() const override { return -1; }
    void TurnToYaw(float yaw) override { turns.push_back(yaw); }
};

TEST_F(FollowLoop, SwingWithALocalPlayerEndsBehindItAndTurnsIt) {
    TurningPlayer me;
    g_pCameraLocalPlayer = &me;
    m_camera->SetOrientation(350.0f, 0.0f, 0.0f);
    Frame(0.0f);
    const hkvVec3 start = m_camera->m_vPosition;
    m_camera->FlipFollowCamera();
    // This is a quarter of the 0.2 s swing. The 0.15 s frame that follows completes it, and at
    // that point the player is turned once, to the same yaw the camera ends at.
    Frame(0.05f);
    // On its way along the path: off the start, not yet across.
    EXPECT_GT(m_camera->m_vPosition.getDistanceTo(start), 1.0f);
    Frame(0.15f);
    EXPECT_FALSE(Follow()->IsSwinging());
    EXPECT_FLOAT_EQ(m_camera->GetOrientation().x, 170.0f);  // 350 + 180 - 360
    EXPECT_EQ(me.turns, std::vector<float>{170.0f});
}

// A local player whose pose raises its head (the extra camera height).
struct RaisedPlayer : TurningPlayer {
    // Tests change this between frames. The camera reads it through the interface during an
    // update, so a new value takes effect in the next frame.
    float extra = 0.0f;
    float GetExtraCameraHeight() const override { return extra; }
};

TEST_F(FollowLoop, TheLocalPlayersExtraHeightRaisesTheCamera) {
    RaisedPlayer me;
    g_pCameraLocalPlayer = &me;
    m_camera->SetOrientation(0.0f, 0.0f, 0.0f);
    Frame(0.0f);
    const float plain = m_camera->m_vPosition.z;
    me.extra = 20.0f;
    // No time passes in this frame, yet the whole 20 units arrive, so the extra height is added
    // directly and not eased in. It adds to the plain height each time and does not build up: -15
    // afterwards gives plain - 15.
    Frame(0.0f);
    EXPECT_FLOAT_EQ(m_camera->m_vPosition.z, plain + 20.0f);
    me.extra = -15.0f;  // a seated pose lowers the head
    Frame(0.0f);
    EXPECT_FLOAT_EQ(m_camera->m_vPosition.z, plain - 15.0f);
    g_pCameraLocalPlayer = nullptr;
}

TEST_F(FollowLoop, YawAlignmentTakesTheShorterWayInHalfASecond) {
    TurningPlayer me;
    g_pCameraLocalPlayer = &me;
    struct Case { float from, playerYaw, middle, end; };
    const Case cases[] = {
        {10.0f, 200.0f, 15.0f, 20.0f},     // 200 - 180 = 20
        {170.0f, 10.0f, 180.0f, -170.0f},  // -170: across 180, not back through 0
        {-90.0f, 90.0f, -90.0f, -90.0f},   // already there
    };
    for (const Case& c : cases) {
        m_camera->SetOrientation(c.from, 0.0f, 0.0f);
        me.targetYaw = c.playerYaw;
        // The goal is the player's yaw minus 180, so targetYaw has to be set before this call.
        // From 170 to -170 the short way is 20 degrees forward: 180 at half time, then 190, which
        // wraps to -170. With nothing to turn, the alignment still lasts its half second, as the
        // last case shows.
        Follow()->StartYawAlignment();
        Frame(0.25f);
        EXPECT_NEAR(m_camera->GetOrientation().x, c.middle, 0.01f) << c.from;
        EXPECT_TRUE(Follow()->IsAligningYaw());
        Frame(0.25f);
        EXPECT_NEAR(m_camera->GetOrientation().x, c.end, 0.01f) << c.from;
        EXPECT_FALSE(Follow()->IsAligningYaw());
    }
}

TEST_F(FollowLoop, FieldOfViewMovesOverItsDurationAndBack) {
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    // The angle is set before ResetState because ResetState takes the renderer's current angle as
    // the base that RestoreFov later returns to.
    context->SetFOV(60.0f, 0.0f);
    Follow()->ResetState();  // the base is what the renderer has now
    EXPECT_FLOAT_EQ(Follow()->GetBaseFov(), 60.0f);
    auto fov = [&] {
        float x = 0.0f, y = 0.0f;
        context->GetFOV(x, y);
        return x;
    };
    Follow()->StartFovChange(80.0f, 0.4f);
    // A quarter of 0.4 s covers a quarter of the 20 degrees: 60 + 5 = 65. The way back reuses the
    // 0.4 s, so 0.2 s later the angle is halfway, at 70.
    Frame(0.1f);
    EXPECT_FLOAT_EQ(fov(), 65.0f);
    Frame(0.3f);
    EXPECT_FLOAT_EQ(fov(), 80.0f);
    EXPECT_FALSE(Follow()->m_uiFlags & CameraLookAtInputModifier::kFovChange);
    Follow()->RestoreFov();  // the last duration again
    Frame(0.2f);
    EXPECT_FLOAT_EQ(fov(), 70.0f);
    Frame(0.2f);
    EXPECT_FLOAT_EQ(fov(), 60.0f);
    Follow()->StartFovChange(50.0f, 0.0f);  // no duration: 0.01 s
    Frame(0.01f);
    EXPECT_FLOAT_EQ(fov(), 50.0f);
    // The main render context is shared between tests, so the changed angle must not be left on
    // it.
    context->ResetView();
}

TEST_F(FollowLoop, GameCursorModeKeepsTheMouseAtTheCentreWhileTheWindowHasTheFocus) {
    VMousePC& mouse = VInputManagerPC::GetMouse();
    mouse.Reset();
    // With these half sizes the centre is (640, 360), which the cases use, whatever size the
    // window has.
    Follow()->m_fHalfWidth = 640.0f;
    Follow()->m_fHalfHeight = 360.0f;
    Win32Window::CreateMainWindow("Quillmarch");
    struct Case { int cursorMode; bool focused; float x, y; int moves; };
    const Case cases[] = {
        {1, true, 700.0f, 360.0f, 1},   // put back
        {1, true, 640.0f, 360.0f, 0},   // already there
        {1, false, 700.0f, 300.0f, 0},  // another window has the keyboard
        {0, true, 700.0f, 300.0f, 0},   // the UI cursor moves freely
    };
    for (const Case& c : cases) {
        g_iCursorMode = c.cursorMode;
        SetFocus(c.focused ? Win32Window::MainWindow() : nullptr);
        // The reset clears the call count. The SetPosition below then counts as one call itself,
        // which is why the expected number is 1 plus the moves made by the camera.
        mouse.Reset();
        mouse.SetPosition(c.x, c.y);
        Frame(0.016f);
        EXPECT_EQ(mouse.GetSetPositionCalls(), 1 + c.moves) << c.cursorMode << c.focused;
        if (c.moves) EXPECT_EQ(hkvVec2(mouse.GetX(), mouse.GetY()), hkvVec2(640.0f, 360.0f));
    }
    // The cursor mode, the mouse and the window are global, so they are put back for the tests
    // that follow.
    g_iCursorMode = 0;
    mouse.Reset();
    Win32Window::ResetAll();
}

TEST_F(FollowLoop, TooCloseJumpsPastTheLookAtUntilFarEnough) {
    auto* follow = Follow();
    // The three distances run on one camera in this order because the flag carries over from frame
    // to frame: 10 sets it, 35 keeps it and 50 clears it. Starting at 35 would not show that the
    // state is held.
    follow->SetCameraParams(10.0f, 0.0f, 0.0f, -75.0f, 30.0f, 0.0f);
    Frame(0.0f);
    EXPECT_TRUE(follow->m_bTooClose);
    EXPECT_NEAR(follow->m_fFinalDistance, 20.0f, 0.01f);
    follow->SetCameraParams(35.0f, 0.0f, 0.0f, -75.0f, 30.0f, 0.0f);
    Frame(0.0f);
    EXPECT_TRUE(follow->m_bTooClose);  // at or below 40 it stays past the look-at
    follow->SetCameraParams(50.0f, 0.0f, 0.0f, -75.0f, 30.0f, 0.0f);
    Frame(0.0f);
    EXPECT_FALSE(follow->m_bTooClose);
    EXPECT_NEAR(follow->m_fFinalDistance, 50.0f, 0.01f);
}

// ---- what the screen sees ----

// The main render context projects through wherever the camera was placed
// last: screen points of world points follow the camera's place and turn.
TEST_F(CameraTest, TheMainRenderContextProjectsThroughThePlacedCamera) {
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    int width = 0, height = 0;
    context->GetSize(width, height);
    const float cx = static_cast<float>(width) * 0.5f, cy = static_cast<float>(height) * 0.5f;
    // The pixels 100 world units span 1000 units ahead: the engine's 90
    // degrees across put half the width at the distance itself.
    float focalX = 0.0f, focalY = 0.0f;
    context->GetFocalLengths(focalX, focalY);
    ASSERT_FLOAT_EQ(focalX, cx);
    ASSERT_FLOAT_EQ(focalY, cx);
    // At 90 degrees the focal length is half the width, since tan 45 is 1. For a width of 1024
    // that is 512, so 100 units across at 1000 units ahead come to 51.2 pixels. At 500 units ahead
    // the same point lies 2 * d from the centre.
    const float d = 100.0f * focalX / 1000.0f;
    struct Case {
        hkvVec3 camera, target, world;
        bool onScreen;
        float x, y;
        const char* what;
    };
    const Case cases[] = {
        {{0, -1000, 0}, {0, 0, 0}, {0, 0, 0}, true, cx, cy, "straight ahead: the centre"},
        {{0, -1000, 0}, {0, 0, 0}, {100, 0, 0}, true, cx + d, cy, "looking along +y, +x is to the right"},
        {{0, -1000, 0}, {0, 0, 0}, {0, 0, 100}, true, cx, cy - d, "up is up the screen"},
        {{0, -500, 0}, {0, 0, 0}, {100, 0, 0}, true, cx + 2 * d, cy, "half as far: twice the offset"},
        {{0, 1000, 0}, {0, 0, 0}, {100, 0, 0}, true, cx - d, cy, "turned round, +x is to the left"},
        {{0, 1000, 0}, {0, 0, 0}, {0, 2000, 0}, false, 0, 0, "behind the turned camera"},
        {{-1000, 0, 0}, {0, 0, 0}, {0, 100, 0}, true, cx - d, cy, "looking along +x, +y is to the left"},
        {{0, -1000, 1000}, {0, 0, 0}, {0, 0, 0}, true, cx, cy, "looking down at the point: the centre"},
    };
    for (const Case& c : cases) {
        m_camera->SetStaticCamera(c.camera, c.target);
        m_camera->ThinkFunction();
        EXPECT_EQ(context->GetCameraPosition(), c.camera) << c.what;
        // The outputs start at -1, so a projection that reports success without filling them in
        // fails the checks below. For a point behind the camera just the return value counts, and
        // its coordinates are not compared.
        float x = -1.0f, y = -1.0f, depth = -1.0f;
        ASSERT_EQ(context->Project2D(c.world, x, y, depth), c.onScreen) << c.what;
        if (!c.onScreen) continue;
        EXPECT_NEAR(x, c.x, 0.01f) << c.what;
        EXPECT_NEAR(y, c.y, 0.01f) << c.what;
        EXPECT_GT(depth, 0.0f) << c.what;
    }
    // A rotation with an axis that is not finite leaves the camera's axes.
    const hkvVec3 look = context->GetCameraLook();
    hkvMat3 broken;
    // One NaN element is enough to make an axis not finite. If the rotation were taken over, the
    // look direction would change and later projections would give NaN.
    broken.setElement(0, 0, std::nanf(""));
    context->SetCameraRotation(broken);
    EXPECT_EQ(context->GetCameraLook(), look);
    // A reset puts the camera back where the engine starts it.
    Vision::Camera().Reset();
    EXPECT_EQ(context->GetCameraPosition(), hkvVec3(0, -1000, 0));
    float x = 0.0f, y = 0.0f, depth = 0.0f;
    ASSERT_TRUE(context->Project2D(hkvVec3(100, 0, 0), x, y, depth));
    EXPECT_NEAR(x, cx + d, 0.01f);
    EXPECT_NEAR(y, cy, 0.01f);
}

// The projection is a perspective one through the context's field of view
// and size, as the engine's: a point the engine shows near the screen's
// edge stays on the screen whatever the size, and a narrower view spreads
// the same point wider.
TEST_F(CameraTest, TheProjectionFollowsTheFieldOfViewAndTheScreenSize) {
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    int width = 0, height = 0;
    context->GetSize(width, height);
    float fovX = 0.0f, fovY = 0.0f;
    context->GetFOV(fovX, fovY);
    // The angles set the focal length in pixels. At 60 degrees across it is 512 / tan 30 = 886.81,
    // so a tenth of that is 88.681. With a vertical angle of 90 alone it is 384, half the height,
    // and it serves for across as well: 512 + 384 = 896.
    struct Case {
        int width, height;
        float fovX, fovY;
        hkvVec3 world;
        float x, y;
        const char* what;
    };
    // The camera at (0, -1000, 0) looks along +y: the world point's x and z
    // are its offsets across and up, 1000 units ahead.
    const Case cases[] = {
        {1024, 768, 90.0f, 0.0f, {0, 0, 0}, 512.0f, 384.0f, "the centre of a 1024 x 768 screen"},
        {1024, 768, 90.0f, 0.0f, {1000, 0, 0}, 1024.0f, 384.0f, "as far across as ahead: the right edge"},
        {1024, 768, 90.0f, 0.0f, {0, 0, -375}, 512.0f, 576.0f, "below the centre, still on the screen"},
        {1920, 1080, 90.0f, 0.0f, {0, 0, -375}, 960.0f, 900.0f, "the same point on a larger screen"},
        {1024, 768, 60.0f, 0.0f, {100, 0, 0}, 512.0f + 88.6810f, 384.0f, "60 degrees across: wider apart"},
        {1024, 768, 90.0f, 90.0f, {0, 0, -375}, 512.0f, 528.0f, "a vertical angle of its own"},
        {1024, 768, 0.0f, 0.0f, {1000, 0, 0}, 1024.0f, 384.0f, "no angle: the engine's 90 degrees"},
        {1024, 768, 0.0f, 90.0f, {1000, 0, 0}, 896.0f, 384.0f, "only a vertical angle: across follows it"},
    };
    for (const Case& c : cases) {
        // ThinkFunction does not run in this test, so the camera stays at (0, -1000, 0), where the
        // reset in SetUp put it. For the point 375 units down, 1024 x 768 gives 384 + 512 * 0.375
        // = 576 and 1920 x 1080 gives 540 + 960 * 0.375 = 900.
        context->SetSize(c.width, c.height);
        context->SetFOV(c.fovX, c.fovY);
        float x = -1.0f, y = -1.0f, depth = -1.0f;
        ASSERT_TRUE(context->Project2D(c.world, x, y, depth)) << c.what;
        EXPECT_NEAR(x, c.x, 0.01f) << c.what;
        EXPECT_NEAR(y, c.y, 0.01f) << c.what;
        // The depth is the same in each case because the points are all 1000 units ahead; neither
        // the screen size nor the angle may change it.
        EXPECT_NEAR(depth, 0.5f, 0.0001f) << c.what;
    }
    // Puts back the size and the angles read at the start, since other tests use the same context.
    context->SetSize(width, height);
    context->SetFOV(fovX, fovY);
}

// ---- shake and screen fade ----

TEST_F(CameraTest, ShakeFlipsEveryThirtiethAndEnds) {
    auto* shake = Get<CameraShake>(7);
    shake->StartShake(0.5f);
    std::vector<float> offsets;
    const float dt = 1.0f / 30.0f;
    for (int i = 0; i < 4; ++i) {
        // The shake adds its offset to the camera's position and target. Zeroing both first leaves
        // just this update's offset to read.
        m_camera->m_vPosition.setZero();
        m_camera->m_vTarget.setZero();
        // The extra one percent carries each step past a thirtieth of a second in spite of
        // rounding, so the sign flips once per update. The first update already crosses the first
        // flip, hence -2 at the start.
        shake->Update(dt * 1.01f);
        offsets.push_back(m_camera->m_vPosition.x);
        EXPECT_FLOAT_EQ(m_camera->m_vTarget.y, m_camera->m_vPosition.y);
    }
    EXPECT_EQ(offsets, (std::vector<float>{-2.0f, 2.0f, -2.0f, 2.0f}));
    // About 0.13 s of the 0.5 s have passed, so twenty more thirtieths are enough to end the
    // shake. The fixed count keeps the loop from running forever if it never ends.
    for (int i = 0; i < 20 && shake->IsEnabled(); ++i) shake->Update(dt);
    EXPECT_FALSE(shake->IsEnabled());

    shake->m_iAxisMode = 2;
    shake->StartShake(0.5f);
    m_camera->m_vPosition.setZero();
    // This step is far shorter than a thirtieth, so no flip has happened and the offset is still
    // +2. Axis mode 2 puts it on z alone, and the exact comparison shows that x and y stay
    // untouched.
    shake->Update(0.001f);
    EXPECT_TRUE(m_camera->m_vPosition.isIdentical(hkvVec3(0, 0, 2.0f)));
}

TEST_F(CameraTest, ScreenFadeAlphaAndDuration) {
    auto* fade = Get<ScreenFadeInOut>(9);
    ASSERT_NE(fade->GetMask(), nullptr);
    EXPECT_EQ(fade->GetMask()->GetTexture(), "plainwhite.dds");
    EXPECT_FALSE(fade->GetMask()->IsVisible());

    struct Case { float start, end, duration, step; unsigned alpha; const char* what; };
    const Case cases[] = {
        {0.0f, 1.0f, 2.0f, 0.0f, 255u, "covered at v 0"},
        {0.0f, 1.0f, 2.0f, 1.0f, 128u, "v 0.5 gives 255-127"},
        {0.0f, 1.0f, 0.0f, 0.5f, 128u, "duration 0 lasts one second"},
    };
    for (const Case& c : cases) {
        // The alpha is 255 less the truncated v * 255: at v 0.5 that is 255 - 127 = 128. A
        // duration of 0 counts as one second, so a step of 0.5 s gives the same 128.
        fade->StartFade(c.start, c.end, c.duration, 0);
        fade->SetEnable(true);
        fade->Update(c.step);
        EXPECT_EQ(fade->GetMask()->GetAlpha(), c.alpha) << c.what;
        EXPECT_TRUE(fade->GetMask()->IsVisible()) << c.what;
    }
    fade->Update(0.6f);  // past the end of a fade to 1: hidden and off
    EXPECT_FALSE(fade->IsEnabled());
    EXPECT_FALSE(fade->GetMask()->IsVisible());

    fade->StartFade(1.0f, 0.0f, 0.5f, 0);  // a fade to 0 stays drawn until Stop
    fade->SetEnable(true);
    // Ten steps make 2 s, four times the duration, so v must stay at 0 and not run below it. The
    // mask then keeps its full alpha of 255.
    for (int i = 0; i < 10; ++i) fade->Update(0.2f);
    EXPECT_TRUE(fade->IsEnabled());
    EXPECT_EQ(fade->GetMask()->GetAlpha(), 255u);
    // The hold flag is set by hand to show that Stop clears it as well as turning the fade off and
    // hiding the mask.
    fade->m_bHold = true;
    fade->Stop();
    EXPECT_FALSE(fade->m_bHold);
    EXPECT_FALSE(fade->IsEnabled());
    EXPECT_EQ(fade->GetMask()->GetJournal().back(), "SetVisible(0)");
}

// ---- the per-maze camera file ----

class CameraFile : public ::testing::Test {
protected:
    // The process id and the test name keep the folders of tests running side by side apart.
    // UserData has to be created here because opening a file for writing does not create its
    // folder.
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("qm_camfile_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir / "UserData");
        m_path = CExtendCameraData::MakeFilePath(m_dir.c_str(), 77);
        m_data.SetFilePath(m_path);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // a Load straight after it sees the whole text.
    void Write(const std::string& text) { std::ofstream(m_path) << text; }
    std::string Read() const {
        std::ifstream in(m_path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path m_dir;
    std::string m_path;
    CExtendCameraData m_data;
};

TEST_F(CameraFile, PathAndPairsAsStored) {
    EXPECT_EQ(m_path, m_dir.string() + "/UserData/User_77_ExtendCamera.dat");
    Write("[Camera Info]\n1=420,35\n2=420\n3=1,2,3\n4=abc\n5=99999999999999,-7\n");
    // The list decides which mazes are read. Maze 6 is listed but has no line, so it gets a pair
    // of zeros; maze 7 is not listed and has no pair at all.
    ASSERT_TRUE(m_data.Load({1, 2, 3, 4, 5, 6}));
    struct Case { std::uint16_t key; float distance, extra; };
    // A missing or unreadable number becomes 0, a third number is ignored, a negative one is kept
    // and one too large stops at 2147483647. As a float that limit is rounded to 2147483648, on
    // both sides of the comparison.
    const Case cases[] = {{1, 420, 35}, {2, 420, 0}, {3, 1, 2}, {4, 0, 0}, {5, 2147483647.0f, -7}, {6, 0, 0}};
    for (const Case& c : cases) {
        const auto* pair = m_data.Find(c.key);
        ASSERT_NE(pair, nullptr) << c.key;
        EXPECT_FLOAT_EQ(pair->distance, c.distance) << c.key;
        EXPECT_FLOAT_EQ(pair->extraHeight, c.extra) << c.key;
    }
    EXPECT_EQ(m_data.Find(7), nullptr);  // a maze that takes no part is not read
    EXPECT_FALSE(m_data.IsDirty());
}

TEST_F(CameraFile, SaveTruncatesAndAnEqualSetWritesNothing) {
    m_data.Set(12, 417.9f, 35.5f);
    m_data.Save();
    EXPECT_NE(Read().find("12=417,35"), std::string::npos) << Read();
    // With the file gone, a Save that writes anything would bring it back. Setting the same values
    // again leaves the data clean, so Save must do nothing.
    std::filesystem::remove(m_path);
    m_data.Set(12, 417.9f, 35.5f);
    EXPECT_FALSE(m_data.IsDirty());
    m_data.Save();
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(CameraFile, FollowCameraTreatsAStoredZeroAsNone) {
    Write("[Camera Info]\n9=0,0\n");
    ASSERT_TRUE(g_ExtendCameraData.Load({}));
    // The path has to be set before the Load that reads maze 9. The follow camera uses this global
    // object and not the fixture's m_data.
    g_ExtendCameraData.SetFilePath(m_path);
    ASSERT_TRUE(g_ExtendCameraData.Load({9}));
    VSmartPtr<CLogicCamera_cl> camera = new CLogicCamera_cl();
    camera->InitFunction();
    VSmartPtr<VisBaseEntity_cl> player = new VisBaseEntity_cl();
    auto* follow = static_cast<CameraLookAtInputModifier*>(camera->GetModifier(1));
    follow->SetTarget(player.GetPtr(), 0, true);
    follow->SetEnable(true);
    TB_MAZE_INFO maze{};
    maze.key = 4;
    // The stored pair is looked up by this group, not by the maze's key: maze 4 leads to group 9,
    // which is the 9=0,0 line in the file.
    maze.mazeGroup = 9;   // camera key
    maze.extendedCameraMode = 1;  // extended-camera mode
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    auto* game = static_cast<CGameOption*>(COptionManager::GetInstance().GetOptionGroup(eOptionGroup_Game));
    ASSERT_NE(game, nullptr);
    game->mazeExtendCamera = true;
    // The table row and the game option have to be in place before the update below, because the
    // stored distance applies just when the maze, its mode and the option all agree.
    CameraLookAtInputModifier::SetCurrentMazeId(4);
    follow->Update(0.0f);
    follow->SetMaxDistance(600.0f);
    EXPECT_FLOAT_EQ(follow->m_fZoomOffset, 0.0f);  // the default distance, not 0
    // Two thirds of a second of frames would show a slow drift as well as a jump. The distance has
    // to stay at the default of 350 even though the maximum is now 600.
    for (int i = 0; i < 40; ++i) follow->Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(follow->m_fCurrentDistance, 350.0f);
    // The option, the maze id, the table and the global camera data outlive this test, so each is
    // set back by hand. The camera also needs its own DeInitFunction, as this fixture does not
    // manage one.
    game->mazeExtendCamera = false;
    CameraLookAtInputModifier::SetCurrentMazeId(-1);
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    camera->DeInitFunction();
    g_ExtendCameraData.Clear();
    g_ExtendCameraData.SetFilePath("");
}

}  // namespace

}  // namespace camera_test
