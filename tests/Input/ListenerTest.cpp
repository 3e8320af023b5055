// The game plug-in listener (each member reaches its target with the data's
// values), the picking listener (press and release rules, the UI-over rule),
// the scene callback set and the engine application accessor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Combat/InterActionManager.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VisCollisionToolkit.h"
#include "Engine/VisionApp.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "InputTestSupport.h"
#include "Manager/COptionManager.h"
#include "Scene/GameCommonScene.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneCallbacks.h"
#include "Scene/SceneManager.h"
#include "Scene/VGamePlugInListener_cl.h"
#include "Scene/VObjectPickingTestListener_cl.h"
#include "Support/LocalPlayer.h"
#include "System/General.h"
#include "System/InGamePorts.h"
#include "System/VisionAppAccess.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "Win32/Window.h"

namespace {

using inputtest::PlaySceneTest;

// Drives the play scene's two listeners through the callback objects they register on, then
// compares what reached the recording ports, mostly as exact ordered lists. The plug-in tests fire
// data objects at the game plug-in callbacks, while the picking tests send mouse button callbacks
// or pad input and read the world port's picks. Both fixtures find their listener through the
// scene manager, so the base SetUp has to run before anything asks for it. The camera, player
// port, physics module, mouse and pads are shared by the whole process, so what a test installs
// there is taken out again at its end. Log checks search the debug log's history for a fragment of
// a line.
bool LogHas(const std::string& part) {
    for (const auto& line : CDebugLog::GetHistory())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Stands in for a mover that can refresh its weapons: the override counts calls, so a test can
// tell one delivery from none or two.
class CountingMover : public CMoverEx {
public:
    void RefreshWeaponVisibility() override { ++refreshes; }
    int refreshes = 0;
};

class PlugIn : public PlaySceneTest {
protected:
    void SetUp() override {
        // The base comes first because Listener() dereferences the scene it looks up without a
        // null check.
        PlaySceneTest::SetUp();
        Listener().RegisterCallbacks();
        Listener().RegisterCallbacks();  // once only
    }
    // Data objects are built with a null sender, so the sender is filled in here at each firing.
    // That lets a test change one field and fire the same object again.
    template <class Data>
    void Fire(VCallback& callback, Data& data) {
        data.m_pSender = &callback;
        callback.TriggerCallbacks(&data);
    }
    // The play scene's own plug-in listener (the game scene owns it).
    VGamePlugInListener_cl& Listener() {
        auto* scene = dynamic_cast<GameCommonScene*>(SceneManager::GetInstance().GetScene("PlayScene"));
        return *scene->GetPlugInListener();
    }
    GamePluginCallbacks& callbacks = GamePluginCallbacks::Callbacks();
};

// SetUp has already registered twice, so a count of 1 on each callback shows that the second call
// added nothing.
TEST_F(PlugIn, RegistersOnceOnItsMembers) {
    for (VCallback* c : {&callbacks.OnCameraVectors, &callbacks.OnPerformanceTraveler, &callbacks.OnFadeOutObjectAdded,
                         &callbacks.OnFadeOutObjectRemoved, &callbacks.OnRefreshWeaponVisibility})
        EXPECT_EQ(c->GetCallbackCount(), 1);
    // The scene's own listener has to leave first. Otherwise its entry would still be counted when
    // the zero below is checked for the temporary listener.
    Listener().DeregisterCallbacks();
    EXPECT_FALSE(Listener().IsRegistered());
    EXPECT_EQ(callbacks.OnCameraVectors.GetCallbackCount(), 0);
    {
        // Goes out of scope while registered and without deregistering, so the zero count after
        // the block comes from its destructor.
        VGamePlugInListener_cl other;
        other.RegisterCallbacks();
    }
    EXPECT_EQ(callbacks.OnPerformanceTraveler.GetCallbackCount(), 0);
}

TEST_F(PlugIn, CameraVectorsReachTheMainCamera) {
    VCameraVectorsDataObject_cl data(nullptr);
    data.m_vFirst = hkvVec3(1, 2, 3);
    data.m_vSecond = hkvVec3(4, 5, 6);
    Fire(callbacks.OnCameraVectors, data);
    // The second firing meets no camera and must add no call: the expected list holds just the one
    // entry from the first firing.
    ports.camera.exists = false;
    Fire(callbacks.OnCameraVectors, data);
    EXPECT_EQ(ports.calls, std::vector<std::string>{"camera vectors (1, 2, 3) (4, 5, 6)"});
}

TEST_F(PlugIn, PerformanceHidesAndShowsInOrder) {
    IVisPhysicsModule_cl physics;
    // The application gets the address of a local object, which is why the module is set back to
    // null at the end of the test.
    GetOrCreateVisionApp()->SetPhysicsModule(&physics);
    VPerformanceTravelerDataObject_cl data(nullptr);
    data.m_byVisible = 0;
    Fire(callbacks.OnPerformanceTraveler, data);
    EXPECT_TRUE(physics.IsPaused()) << "the world's physics stands still while hidden";
    // The vectors are compared element by element, so a changed order fails as much as a missing
    // call does.
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"crosshair hidden", "player performance visible false",
                                                     "objects visible false", "npcs hidden",
                                                     "other objects visible false", "request direction 3",
                                                     "follow camera off"}));
    EXPECT_FALSE(PanelVisible());
    EXPECT_EQ(CGeneral::GetInstance().m_byPerformanceHidden, 1);
    EXPECT_TRUE(LogHas("iID:GAME_MSG_PERFORMANCETRAVELER, bVisible:false"));

    // Emptied so that the next comparison sees the calls of showing alone. Showing is no plain
    // mirror of hiding: hiding requests direction 3, showing stops direction 4.
    ports.calls.clear();
    data.m_byVisible = 1;
    Fire(callbacks.OnPerformanceTraveler, data);
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"crosshair shown", "player performance visible true",
                                                     "objects visible true", "npcs shown",
                                                     "other objects visible true", "stop direction 4",
                                                     "follow camera on"}));
    EXPECT_TRUE(PanelVisible());
    EXPECT_EQ(CGeneral::GetInstance().m_byPerformanceHidden, 0);
    EXPECT_FALSE(physics.IsPaused());
    GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
}

// As start-up installs the player port: a fade-out entity joins the local
// player's alpha objects and leaves them again; an object that is no entity
// is not kept.
TEST_F(PlugIn, FadeOutEntitiesJoinTheLocalPlayersAlphaObjects) {
    qmtest::ScopedLocalPlayer me;
    InGamePlayerPort player;
    // Swaps the recording port for the real one, so the effect shows in the local player's own
    // list instead of in ports.calls. The port is a local, so the fixture's port must be back in
    // place before the test ends.
    SetPlayerPort(&player);
    VSmartPtr<VisBaseEntity_cl> entity = new VisBaseEntity_cl();
    VTypedObject notAnEntity;
    VFadeOutObjectDataObject_cl added(nullptr);
    added.m_pObject = &notAnEntity;
    added.m_byAdd = 1;
    Fire(callbacks.OnFadeOutObjectAdded, added);
    EXPECT_TRUE(me->GetAlphaObjects().empty());
    added.m_pObject = entity.GetPtr();
    Fire(callbacks.OnFadeOutObjectAdded, added);
    EXPECT_EQ(me->GetAlphaObjects(), std::vector<VisBaseEntity_cl*>{entity.GetPtr()});
    // Nothing sets m_byAdd here: the removal is expected from the callback that fired and the
    // object alone.
    VFadeOutObjectDataObject_cl removed(nullptr);
    removed.m_pObject = entity.GetPtr();
    Fire(callbacks.OnFadeOutObjectRemoved, removed);
    EXPECT_TRUE(me->GetAlphaObjects().empty());
    SetPlayerPort(&ports.player);
}

// Six firings give two recorded calls. The first adds the entity; the add callback with m_byAdd 0
// does nothing; the removal of a non-entity does nothing; the removal of the entity is recorded;
// the last two find no player and are dropped.
TEST_F(PlugIn, FadeOutObjectsAndWeapons) {
    VisBaseEntity_cl entity;
    VTypedObject notAnEntity;
    VFadeOutObjectDataObject_cl added(nullptr);
    added.m_pObject = &entity;
    added.m_byAdd = 1;
    Fire(callbacks.OnFadeOutObjectAdded, added);
    added.m_byAdd = 0;
    Fire(callbacks.OnFadeOutObjectAdded, added);
    VFadeOutObjectDataObject_cl removed(nullptr);
    removed.m_pObject = &notAnEntity;
    Fire(callbacks.OnFadeOutObjectRemoved, removed);
    removed.m_pObject = &entity;
    Fire(callbacks.OnFadeOutObjectRemoved, removed);
    ports.player.exists = false;
    Fire(callbacks.OnFadeOutObjectRemoved, removed);
    added.m_byAdd = 1;
    Fire(callbacks.OnFadeOutObjectAdded, added);
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"player add alpha object", "player remove alpha object"}));

    // Three firings, one refresh: the CMoverEx is refreshed, while a plain CMover and a null mover
    // are passed over without a call.
    CountingMover mover;
    CMover plain;
    VMoverDataObject_cl weapon(nullptr);
    weapon.m_pMover = &mover;
    Fire(callbacks.OnRefreshWeaponVisibility, weapon);
    weapon.m_pMover = &plain;
    Fire(callbacks.OnRefreshWeaponVisibility, weapon);
    weapon.m_pMover = nullptr;
    Fire(callbacks.OnRefreshWeaponVisibility, weapon);
    EXPECT_EQ(mover.refreshes, 1);
}

// ---------------------------------------------------------------- picking

// A camera at the origin looking along +Y, an object of the interaction
// manager 100 ahead (its trace box 5 units each way), a local player, the
// mouse in the middle of a 1280x720 video.
class Picking : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        // The video size fixes where the middle is: 1280x720 makes mouse position (640, 360) the
        // ray straight ahead to the target.
        Vision::Video::SetVideoMode(1280, 720);
        Vision::NoteEngineStarted("Quillmarch");
        InterActionManager::GetInstance().Init();
        target.SetPosition(hkvVec3(0, 100, 0));
        // With the target at y = 100, this box puts the nearest face at y = 95, so a trace has to
        // be longer than that to hit.
        target.SetCustomTraceBBox(hkvAlignedBBox(hkvVec3(-5, -5, -5), hkvVec3(5, 5, 5)));
        InterActionManager::GetInstance().AddObject(&target, InterActionManager::KIND_INTERACTIVE);
        me = std::make_unique<qmtest::ScopedLocalPlayer>();
        g_spMainCamera = new CLogicCamera_cl();
        g_spMainCamera->m_vPosition = hkvVec3(0, 0, 0);
        VInputManagerPC::GetMouse().SetPosition(640, 360);
    }
    void TearDown() override {
        // The manager was given the address of the target, a member of this fixture, so it is
        // released before the fixture goes away.
        InterActionManager::GetInstance().Release();
        me.reset();
        g_spMainCamera = nullptr;
        VInputManagerPC::GetMouse().SetPosition(0, 0);
        Vision::NoteEngineEnded();
        PlaySceneTest::TearDown();
    }
    // Sends one button event as the input system would. Press and release are separate callbacks,
    // so a test can leave a button held by sending just the press.
    void Click(int button, bool press) {
        VCallback& sender = press ? VInputCallbacks::OnMouseButtonDown : VInputCallbacks::OnMouseButtonUp;
        VInputMouseButtonDataObject data(&sender, button);
        sender.TriggerCallbacks(&data);
    }
    // Each entry pairs the picked object with true for a press or false for a release, in the
    // order they arrived.
    std::vector<std::pair<VTypedObject*, bool>>& Picks() { return ports.world.picks; }

    // The play scene's own picking listener (the game scene owns it).
    VObjectPickingTestListener_cl& Listener() {
        auto* scene = dynamic_cast<GameCommonScene*>(SceneManager::GetInstance().GetScene("PlayScene"));
        return *scene->GetPickingListener();
    }

    VisBaseEntity_cl target;
    std::unique_ptr<qmtest::ScopedLocalPlayer> me;
};

TEST_F(Picking, RightClickNeverPicksOnPressLeftPressPicksOnceUntilRelease) {
    using Pick = std::pair<VTypedObject*, bool>;
    Click(1, true);
    EXPECT_EQ(Listener().GetLastButtonCode(), -1);
    EXPECT_TRUE(Picks().empty());
    Click(1, false);  // a release picks whatever button
    EXPECT_EQ(Listener().GetLastButtonCode(), 102);
    EXPECT_EQ(Picks(), (std::vector<Pick>{{&target, false}}));

    // Starts the left button part from an empty list. The two presses that follow give one pick,
    // and it takes the release to make the next press count again.
    Picks().clear();
    Click(0, true);
    Click(0, true);  // still down: ignored
    EXPECT_EQ(Picks(), (std::vector<Pick>{{&target, true}}));
    Click(0, false);
    Click(0, true);
    EXPECT_EQ(Picks(), (std::vector<Pick>{{&target, true}, {&target, false}, {&target, true}}));
    // The picks already went to the world port, so nothing is left here to take.
    EXPECT_EQ(Listener().TakePickedObject(), nullptr);  // each pick is handed on and forgotten
}

TEST_F(Picking, MissesSwitchesAndTheUserInterface) {
    // Releases are used throughout this test because they pick without an earlier press, so the
    // held-button rule cannot be the reason for a missing pick.
    VInputManagerPC::GetMouse().SetPosition(0, 0);  // the corner: nothing there
    Click(0, false);
    EXPECT_EQ(Listener().GetLastButtonCode(), -1);
    VInputManagerPC::GetMouse().SetPosition(640, 360);

    VisCallbackManager_cl& engine = Vision::Callbacks();
    engine.OnDisableObjectPicking.TriggerCallbacks();
    Click(0, false);
    EXPECT_FALSE(Listener().IsEnabled());
    engine.OnEnableObjectPicking.TriggerCallbacks();

    // UI cursor shown and the mouse over the panel's movie: the click is the UI's.
    panel->SetCursorMode(true);
    // Cursor mode alone does not block the pick: it stays on below, and once the hit test turns
    // false a release picks again.
    UiMovie::SetHitTestResult("GameContainer", true);
    Click(0, false);
    // Covers three releases at once: the miss in the corner, the one while picking was disabled
    // and the one over the movie.
    EXPECT_TRUE(Picks().empty());
    UiMovie::SetHitTestResult("GameContainer", false);
    // The panel tests again where the engine mouse now is (the system cursor
    // does not move: a script's pointer moves only the engine mouse).
    VInputManagerPC::GetMouse().SetPosition(641, 360);
    Click(0, false);
    EXPECT_EQ(Picks().size(), 1u);
    // Without a main camera nothing is traced.
    g_spMainCamera = nullptr;
    Click(0, false);
    EXPECT_EQ(Picks().size(), 1u);
}

TEST_F(Picking, TraceSettingsAreRestoredAndMadeUpClicksPick) {
    // An arbitrary value set beforehand: finding 7 again after a failed and a successful trace
    // shows that both put the caller's settings back.
    Vision::GetCollisionToolkit().SetTraceLineSettings(7);
    // A reach of 50 ends well before the target's nearest face at 95.
    EXPECT_TRUE(Listener().PickAt(640, 360, 50.0f) == false);  // too short to reach
    EXPECT_TRUE(Listener().PickUnderMouse());
    EXPECT_EQ(Vision::GetCollisionToolkit().GetTraceLineSettings(), 7u);
    // A direct pick keeps its object in the listener until it is taken and does not report it to
    // the world port. The list below therefore holds just the made-up release.
    EXPECT_EQ(Listener().TakePickedObject(), &target);
    EXPECT_TRUE(InvokeMouseButtonCallback(&Listener(), &VInputCallbacks::OnMouseButtonUp, 0));
    EXPECT_EQ(Picks(), (std::vector<std::pair<VTypedObject*, bool>>{{&target, false}}));
    // Without a listener there is nobody to call, and the result says so.
    EXPECT_FALSE(InvokeMouseButtonCallback(nullptr, &VInputCallbacks::OnMouseButtonUp, 0));
}

// The pad's attack button is a made-up left click for the play scene's
// picking listener: pressed while the button is down, released once after.
TEST_F(Picking, ThePadsAttackButtonClicksThroughThePickingListener) {
    using Pick = std::pair<VTypedObject*, bool>;
    // The pad is named and connected before the scene sets it up, and the attack binding is put in
    // afterwards.
    VGamepadPC& pad = VInputManagerPC::GetPad(0);
    pad.SetName("Xbox Wireless Controller");
    pad.SetConnected(true);
    auto* play = dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetScene("PlayScene"));
    ASSERT_NE(play, nullptr);
    play->GamePadSetup();
    COptionManager::GetInstance().m_Key.SetPadBinding(CKeyOption::DefaultAttack, {1, -1, 92, 0});
    constexpr unsigned kTriggerA = 26;  // behind control 92 on this layout
    pad.SetControlValue(kTriggerA, 1.0f);
    play->ProcessPadInput();
    play->ProcessPadInput();  // held: the listener takes one press
    EXPECT_EQ(Picks(), (std::vector<Pick>{{&target, true}}));
    pad.SetControlValue(kTriggerA, 0.0f);
    // Two rounds with the trigger up give one release, just as two rounds with it held gave one
    // press.
    play->ProcessPadInput();
    play->ProcessPadInput();
    EXPECT_EQ(Picks(), (std::vector<Pick>{{&target, true}, {&target, false}}));
    // Clears the pad's name, connection and values, which would otherwise stay for later tests.
    VInputManagerPC::ResetDevices();
}

// Checks order as well as values. Tag 420 occurs twice, in second and fifth place, and 1004 does
// not occur, so the tags are neither unique nor a plain run.
TEST(SceneCallbacks, TenMembersWithTheirTags) {
    std::vector<int> tags;
    for (const VisCallback_cl& member : GetSceneCallbacks().members) tags.push_back(member.GetTag());
    EXPECT_EQ(tags, (std::vector<int>{1002, 420, 1001, 1003, 420, 1005, 1006, 1007, 1008, 1009}));
}

TEST(VisionApp, MadeWhenNoneIsSet) {
    // The application is global, so the one in use is kept and put back at the end.
    IVisApp_cl* saved = Vision::GetApplication();
    Vision::SetApplication(nullptr);
    IVisApp_cl* made = GetOrCreateVisionApp();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<VisionApp_cl*>(made), nullptr);
    // A second call must return the application made by the first, which also has to be installed
    // in the engine and not just returned.
    EXPECT_EQ(GetOrCreateVisionApp(), made);
    EXPECT_EQ(Vision::GetApplication(), made);
    Vision::SetApplication(saved);
}

}  // namespace
