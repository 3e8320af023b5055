// The appearance customising panel: the "Beginner" model under 999, the
// camera views as a table of flights and new view states, a deferred change
// that runs once after the flight, turning by button and drag, the name
// checks, and the creation request as the loopback server receives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/MaxCameraAnimation.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VisGame.h"
#include "Engine/VisionApp.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VOutlineThickController.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/LoginRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "Scene/LoginScene.h"
#include "System/LoadTimeObjects.h"
#include "Scene/SceneManager.h"
#include "Sound/VFmodManager.h"
#include "Support/CameraFileRoot.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Support/ScopedWorld.h"
#include "Support/TableRows.h"
#include "System/GameSoundSystem.h"
#include "System/VisionAppAccess.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_CREATE_CLOTH.h"
#include "Table/Rows/TB_CUSTOMIZE_VIEW_ANI.h"
#include "Table/Rows/TB_CUSTOMIZE_VIEW_COSTUME.h"
#include "Table/Rows/TB_CUSTOMIZE_VIEW_SOUND.h"
#include "Table/Rows/TB_CUSTOMIZE_VIEW_WEAPON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "Table/Rows/TB_CUSTOMIZE_EYES.h"
#include "Table/Rows/TB_CUSTOMIZE_HAIR.h"
#include "Table/Rows/TB_CUSTOMIZE_INFO.h"
#include "Table/Rows/TB_CUSTOMIZE_SKIN.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/OutGame/CharacterCreatePanel_cl.h"
#include "UI/OutGame/CharacterCustormizingPanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

using P = CharacterCustormizingPanel_cl;
using View = CharacterCustormizingPanel_cl::View;

// Puts the customising panel through its callbacks and compares what comes out: movie calls,
// message boxes in the debug log, the model's equipment, the camera's flight and the bytes a
// loopback server receives, written as hex text. The base fixture loads the rows, places a marker
// entity, sets the login scene to the customising step and shows the panel; the derived fixture
// swaps in richer rows through a hook that runs before the panel is shown. A choice that needs
// another camera view is held back while a flight runs. Advancing the animation ends the flight,
// and the next UpdatePanelScene carries out the waiting change. Tables, main camera and parser
// socket are global and are put back in TearDown.
std::string Hex(const std::uint8_t* bytes, std::size_t size) {
    std::string out;
    char b[4];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(b, sizeof(b), "%02X ", bytes[i]);
        out += b;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

class Customizing : public uitest::UIManagerTest {
protected:
    // The order matters: rows first, then the camera, the marker and the login scene, then class,
    // step and slot, and only then the panel. The journal and the log are cleared last, so the
    // calls made by this first show are not counted by a test.
    void SetUp() override {
        UIManagerTest::SetUp();
        RunLoadTimeList();  // the engine knows the player classes
        uitest::ResetParserSocket();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK"), uitest::TextRow(2, L"Body"),
                                             uitest::TextRow(900, L"Knight")});
        std::vector<TB_UI_POPUP> popups;
        // Each box the tests expect needs a popup row, and the row's button, body and title ids
        // refer to the texts 1 and 2 loaded above.
        for (int id : {P::kBoxConfirmCreate, P::kBoxNameTooShort, P::kBoxNameLength, P::kBoxNameRejected,
                       P::kBoxNameAccepted}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.buttonTextId[0] = 1;
            row.bodyTextId = 2;
            row.titleTextId = 2;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        TB_CHARACTER_INFO base{};
        // Class 1 has its base row at 1000 and its out-game row at 1100. The second is copied from
        // the first, so both carry the name text and face part 77.
        base.key = 1000;
        base.classNameTextId = 900;
        base.facePart = 77;  // the face the request carries
        TB_CHARACTER_INFO outGame = base;
        outGame.key = 1100;
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({base, outGame});
        TB_CUSTOMIZE_INFO info{};
        info.key = 1;
        // The column decides the use of a flight: 0 body, 1 body to face, 2 face to body, 3 to the
        // motion view, 4 out of it. These are names only. Without a call of Loadable there is no
        // file behind them, so the first show plays no flight.
        info.cameraFiles[0] = L"Body";
        info.cameraFiles[1] = L"BodyToFace";
        info.cameraFiles[2] = L"FaceToBody";
        info.cameraFiles[3] = L"Motion";
        info.cameraFiles[4] = L"MotionOut";
        info.hairKey = 1;  // hair
        info.skinKey = 1;  // skin
        info.eyesKey = 1;  // eyes
        qmtest::LoadTableRows<TB_CUSTOMIZE_INFO>({info});
        // The hair list shows parts 501 and 502 (the first column is empty).
        TB_CUSTOMIZE_HAIR hair{};
        hair.key = 1;
        // Column 0 stays empty, so the list's first entry is column 1. Choosing list position 0
        // therefore gives style 21, not 20.
        hair.parts[1] = 501;
        hair.parts[2] = 502;
        hair.styles[0] = 20;
        hair.styles[1] = 21;
        hair.styles[2] = 22;
        hair.colours[0] = 31;
        qmtest::LoadTableRows<TB_CUSTOMIZE_HAIR>({hair});
        TB_CUSTOMIZE_EYES eyes{};
        eyes.key = 1;
        // Only column 0 holds an id. The zeros after it serve the row of the choice test that
        // picks a column with no id.
        eyes.lookIds[0] = 41;
        qmtest::LoadTableRows<TB_CUSTOMIZE_EYES>({eyes});
        TB_CUSTOMIZE_SKIN skin{};
        skin.key = 1;
        skin.lookIds[0] = 51;
        qmtest::LoadTableRows<TB_CUSTOMIZE_SKIN>({skin});

        // Called after the base rows and before the panel is shown, so a derived fixture's tables
        // replace the ones above and are what the panel reads.
        LoadMoreRows();
        g_spMainCamera = new CLogicCamera_cl();
        g_spMainCamera->InitFunction();
        // Must come before the next statement, which creates an entity by its class name.
        RegisterGamePluginTypes();
        m_anchor = VisGame_cl::CreateEntity("CMover", hkvVec3(10.0f, 20.0f, 30.0f));
        // The panel finds the place for its model by this key. The guard lets SetUp go on when no
        // entity was created.
        if (m_anchor) m_anchor->SetObjectKey("PC_Position");
        m_login = new LoginScene;
        SceneManager::GetInstance().AddScene("LoginScene", m_login);
        m_panel = FindUIPanel<CharacterCustormizingPanel_cl>();
        ASSERT_NE(m_panel, nullptr);
        // The class comes from the class selection on entry.
        FindUIPanel<CharacterCreatePanel_cl>()->SetSelectedClass(1);
        m_login->OnTransitionPanelStep(VPanelStep_Custormizing);
        // Slots are counted from 0 here, while the creation request carries slot + 1.
        m_panel->SetTargetSlot(3);
        m_movie = uitest::ShowPanel(P::kClassName);
        ASSERT_NE(m_movie, nullptr);
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // The socket is shut down before the server it is connected to, and neither is touched in
        // tests that never connected.
        if (m_connected) {
            CPacketParser::GetInstance().GetSocket().Shutdown(0);
            m_server.Stop();
        }
        // The panels close while the marker, the camera and the rows still exist. Those are
        // removed afterwards.
        UIManagerTest::TearDown();
        if (m_anchor) VisGame_cl::RemoveEntity(m_anchor);
        if (g_spMainCamera) g_spMainCamera->DeInitFunction();
        g_spMainCamera = nullptr;
        uitest::ResetParserSocket();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        qmtest::LoadTableRows<TB_CUSTOMIZE_INFO>({});
        qmtest::LoadTableRows<TB_CUSTOMIZE_HAIR>({});
        qmtest::LoadTableRows<TB_CUSTOMIZE_EYES>({});
        qmtest::LoadTableRows<TB_CUSTOMIZE_SKIN>({});
    }
    // Rows a derived fixture needs before the panel is shown.
    virtual void LoadMoreRows() {}
    MaxCameraAnimationModifier* Animation() const {
        return static_cast<MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3));
    }
    void Fire(const char* name, const std::vector<Scaleform::GFx::Value>& args = {}) {
        UiMovie::FireExternalInterface(m_movie, name, args);
    }
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(m_movie, function); }
    // Message boxes are read from the debug log, in the order they were opened. The prefix is 21
    // characters long, so atoi starts at the first digit of the id and stops at the first
    // character that is no digit. Clearing the log restarts the list.
    static std::vector<int> Boxes() {
        std::vector<int> ids;
        for (const std::string& line : uitest::LogLinesWith("OpenMessageBox>> box ")) {
            const std::size_t at = line.find("OpenMessageBox>> box ") + 21;
            ids.push_back(std::atoi(line.c_str() + at));
        }
        return ids;
    }
    void Connect() {
        ASSERT_TRUE(m_server.Start());
        // Set as soon as the server runs and before the socket connects, so TearDown also stops
        // the server when the connection fails.
        m_connected = true;
        ASSERT_TRUE(qmtest::ConnectParserSocket(m_server));
    }
    std::vector<std::string> Received(std::size_t expected) {
        // The frame signal is sent as an end mark after whatever the panel sent. The wait is for
        // one frame more than expected, and that last frame is dropped from the result.
        // Received(0) can thus show that nothing was sent without relying on a time-out. Clearing
        // the server's frames lets the next call count from zero.
        CPacketParser::GetInstance().GetSocket().SendFrameSignal();
        EXPECT_TRUE(m_server.WaitForFrames(expected + 1, 5000));
        std::vector<std::string> out;
        for (const auto& frame : m_server.GetFrames()) out.push_back(Hex(frame.body.data(), frame.body.size()));
        if (!out.empty()) out.pop_back();
        m_server.ClearFrames();
        return out;
    }
    // Gives null while the panel is hidden, since Hide removes the model from the registry.
    CPlayer* Model() { return m_world.Registry().GetPlayer(P::kPreviewObjectId); }
    // Makes a camera flight of the panel's table loadable: a file of that
    // name and length below "Camera/".
    void Loadable(const char* name, float seconds) {
        // The path goes from 300 in front to 250 in front of the origin, looking at a height of
        // 100. The coordinates are relative to the model, which the marker test uses.
        m_cameraFiles.Add(std::string("Camera/") + name,
                          camwriter::Straight(seconds, {0, -300, 150}, {0, -250, 140}, {0, 0, 100}));
    }
    // The name of the flight the camera plays now ("" without one).
    std::string Flight() const {
        // The current animation may be null, for instance after StopNow, and then counts as the
        // empty name.
        const MaxCameraAnimation* current = Animation()->GetCurrentAnimation();
        return current ? current->GetName().AsChar() : "";
    }

    qmtest::ScopedCameraFiles m_cameraFiles;
    qmtest::ScopedWorld m_world{2};
    qmloop::LoopbackServer m_server;
    bool m_connected = false;
    VisBaseEntity_cl* m_anchor = nullptr;
    LoginScene* m_login = nullptr;
    CharacterCustormizingPanel_cl* m_panel = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
};

TEST_F(Customizing, ShowBuildsTheBeginnerAtTheMarkerAndFliesToTheBody) {
    // Shown again with the body flight loadable.
    Loadable("Body.CAM", 2.0f);
    m_panel->Hide();
    {
        // The load call has to be in force while Show loads the movie, so both share this block
        // and it ends with it.
        uitest::MovieLoadCall load("customizingScene", "onLoadCustomizingScene");
        m_panel->Show();
    }
    CPlayer* model = Model();
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->GetName(), "Beginner");
    EXPECT_EQ(model->GetPosition(), hkvVec3(10.0f, 20.0f, 30.0f));
    EXPECT_TRUE(m_panel->HasPreviewModel());
    // The count is 0 for a model that has not thought yet and -1 when there is none, as the check
    // after Hide shows.
    EXPECT_EQ(m_panel->GetPreviewThinkCount(), 0);
    EXPECT_EQ(VFmodManager::GlobalManager().GetListenerObject(), model);
    EXPECT_EQ(m_panel->GetViewState(), P::kViewBody);
    EXPECT_EQ(Flight(), "Body.CAM");
    EXPECT_TRUE(Animation()->IsPlaying());
    // The flight is placed at the model: its first frame 300 in front of it.
    g_spMainCamera->m_bPaused = false;
    qmtest::ScopedManualTimer timer;
    // A step of 0 keeps the flight at its first frame. The file's start (0, -300, 150) plus the
    // marker (10, 20, 30) gives (10, -280, 180).
    timer.SetStep(0.0f);
    g_spMainCamera->ThinkFunction();
    EXPECT_TRUE(g_spMainCamera->m_vPosition.isEqual(hkvVec3(10.0f, -280.0f, 180.0f), 0.01f));
    // Hide takes the model away, pauses the camera and forgets the listener.
    m_panel->Hide();
    EXPECT_EQ(Model(), nullptr);
    EXPECT_FALSE(m_panel->HasPreviewModel());
    EXPECT_EQ(m_panel->GetPreviewThinkCount(), -1);
    EXPECT_EQ(VFmodManager::GlobalManager().GetListenerObject(), nullptr);
    EXPECT_TRUE(g_spMainCamera->m_bPaused);
}

// A new model stops the world's physics and starts its outline; Hide gives
// the keyboard back to the game when a name was being typed.
TEST_F(Customizing, TheModelStopsThePhysicsAndHideGivesTheKeysBack) {
    IVisPhysicsModule_cl physics;
    // The application keeps a pointer to this local object, so it is reset to null before the
    // first ASSERT that could end the test.
    GetOrCreateVisionApp()->SetPhysicsModule(&physics);
    m_panel->CreatePreviewCharacter();
    EXPECT_TRUE(physics.IsPaused());
    GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
    CPlayer* model = Model();
    ASSERT_NE(model, nullptr);
    const auto* outline =
        static_cast<VOutlineThickController*>(model->GetComponentOfType(V_RUNTIME_CLASS(VOutlineThickController)));
    ASSERT_NE(outline, nullptr);
    // The first two values come to 0.0045 and 0.0085. The whole setup is compared at once, so a
    // change in any of the four numbers shows here.
    EXPECT_EQ(outline->GetSetup(), (VOutlineThickController::Setup{0.008f - 0.0035f, 0.012f - 0.0035f, 236.0f, 278.0f}));

    VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
    // Stands for a name being typed. If Hide left this state, the keyboard would still belong to
    // the text field after the panel is gone.
    input.SetIMEState(VUserInterfaceHandler::eIME_Composing);
    m_panel->Hide();
    EXPECT_EQ(input.GetIMEState(), VUserInterfaceHandler::eIME_None);
}

TEST_F(Customizing, CameraViewsFollowTheirTable) {
    struct Case {
        int from;
        View target;
        const char* flight;  // null: no flight
        int state;
    };
    // The flight depends on the view being left as well as on the target. From the motion view
    // both other targets use MotionOut, and from the face view the motion target uses FaceToBody.
    // Where no flight is listed the state stays as it was, so the face and motion views cannot be
    // reached from kViewNone.
    const Case cases[] = {
        {P::kViewFace, View::Body, "FaceToBody.CAM", P::kViewBody},
        {P::kViewMotion, View::Body, "MotionOut.CAM", P::kViewBody},
        {P::kViewNone, View::Body, "Body.CAM", P::kViewBody},
        {P::kViewBody, View::Body, "Body.CAM", P::kViewBody},
        {P::kViewNone, View::Face, nullptr, P::kViewNone},
        {P::kViewFace, View::Face, nullptr, P::kViewFace},
        {P::kViewBody, View::Face, "BodyToFace.CAM", P::kViewFace},
        {P::kViewMotion, View::Face, "MotionOut.CAM", P::kViewFace},
        {P::kViewNone, View::Motion, nullptr, P::kViewNone},
        {P::kViewFace, View::Motion, "FaceToBody.CAM", P::kViewMotion},
        {P::kViewBody, View::Motion, "Motion.CAM", P::kViewMotion},
        {P::kViewMotion, View::Motion, nullptr, P::kViewMotion},
    };
    // All five flights are loadable, so an empty name below means that the panel chose none and
    // not that a file could not be found.
    for (const char* file : {"FaceToBody.CAM", "MotionOut.CAM", "Body.CAM", "BodyToFace.CAM", "Motion.CAM"})
        Loadable(file, 1.0f);
    for (const Case& c : cases) {
        m_panel->SetViewState(c.from);
        // Stopping the flight of the row before keeps its name from being read as the result of a
        // row that should start none.
        Animation()->StopNow();
        m_panel->MoveCamera(c.target);
        EXPECT_EQ(Flight(), c.flight ? c.flight : "") << c.from;
        EXPECT_EQ(m_panel->GetViewState(), c.state) << c.from << " " << static_cast<int>(c.target);
    }
}

TEST_F(Customizing, ADeferredChangeRunsOnceAfterTheFlight) {
    Loadable("BodyToFace.CAM", 1.0f);
    m_panel->MoveCamera(View::Face);
    ASSERT_TRUE(Animation()->IsPlaying());
    int ran = 0, moved = 0;
    // The two counters are captured by reference, so the actions may only run while this test
    // does. The motion is deferred separately from the action, and both have to run after the same
    // flight.
    m_panel->DeferAction([&] { ++ran; });
    m_panel->DeferMotion([&] { ++moved; });
    m_panel->UpdatePanelScene();
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(m_panel->HasDeferredAction());
    // Advances by the flight's full length of 1 s. Two scene updates follow, so a count of 1 shows
    // that the change was dropped after running.
    Animation()->Update(1.0f);
    m_panel->UpdatePanelScene();
    m_panel->UpdatePanelScene();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(moved, 1);
    // The movie is told twice: the buttons go off when the change starts to wait and on again once
    // it has run.
    const auto enables = Calls("SetEnableAllBtn");
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_FALSE(enables[0].Arg(0).GetBool());
    EXPECT_TRUE(enables[1].Arg(0).GetBool());
}

TEST_F(Customizing, TurningByButtonAndDrag) {
    // The press only sets a direction, and each scene update turns by 0.5 degrees. Two updates
    // give 1.0. Four to the other side then give -1.0, which is kept as 359.
    Fire("onClickCustomizingRotationLeftBtnPress");
    m_panel->UpdatePanelScene();
    m_panel->UpdatePanelScene();
    EXPECT_FLOAT_EQ(m_panel->GetYaw(), 1.0f);
    Fire("onClickCustomizingRotationRightBtnPress");
    for (int i = 0; i < 4; ++i) m_panel->UpdatePanelScene();
    EXPECT_FLOAT_EQ(m_panel->GetYaw(), 359.0f);
    // Releasing any mouse button also stops the button turn.
    VInputMouseButtonDataObject release(&VInputCallbacks::OnMouseButtonUp, 1);
    VInputCallbacks::OnMouseButtonUp.TriggerCallbacks(&release);
    EXPECT_EQ(m_panel->GetRotateDirection(), 0.0f);
    // A drag turns by the pixels, at most 18 degrees a frame.
    VInputManagerPC::GetMouse().SetPosition(100.0f, 0.0f);
    VInputMouseButtonDataObject press(&VInputCallbacks::OnMouseButtonDown, 0);
    VInputCallbacks::OnMouseButtonDown.TriggerCallbacks(&press);
    // The mouse moved 200 pixels, which the limit cuts to 18 degrees. 359 + 18 = 377 wraps to 17,
    // and the model's yaw must follow in the same update.
    VInputManagerPC::GetMouse().SetPosition(300.0f, 0.0f);
    m_panel->UpdatePanelScene();
    EXPECT_FLOAT_EQ(m_panel->GetYaw(), 17.0f);
    EXPECT_FLOAT_EQ(Model()->GetOrientation().x, 17.0f);
    VInputCallbacks::OnMouseButtonUp.TriggerCallbacks(&release);
    VInputMouseButtonDataObject releaseLeft(&VInputCallbacks::OnMouseButtonUp, 0);
    // Ends the drag, so later updates would no longer turn the model with the mouse.
    VInputCallbacks::OnMouseButtonUp.TriggerCallbacks(&releaseLeft);
    // Past 360 the fraction goes.
    m_panel->RotatePreview(343.75f);
    EXPECT_FLOAT_EQ(m_panel->GetYaw(), 0.0f);
}

TEST_F(Customizing, NameChecksBeforeTheConfirmation) {
    struct Case {
        const wchar_t* typed;
        std::vector<int> boxes;
        const wchar_t* entered;
    };
    // These strings must live as long as the cases, which hold only pointers into them. 21
    // characters is the longest name kept, so the name of 22 is expected without its last
    // character.
    const std::wstring twentyOne(21, L'a');
    const std::wstring twentyTwo(22, L'b');
    const std::wstring twentyTwoCut = twentyTwo.substr(0, 21);
    const Case cases[] = {
        {L"A", {P::kBoxNameTooShort}, L""},
        {L"A b", {P::kBoxNameLength}, L""},
        {L"Ab", {P::kBoxConfirmCreate}, L"Ab"},
        {twentyOne.c_str(), {P::kBoxConfirmCreate}, twentyOne.c_str()},
        {twentyTwo.c_str(), {P::kBoxConfirmCreate}, twentyTwoCut.c_str()},
    };
    for (const Case& c : cases) {
        // Boxes reads the whole log, so the boxes of the row before have to go first.
        CDebugLog::ClearAll();
        Fire("onClickCustomizingStartBtn", {std::wstring(c.typed)});
        EXPECT_EQ(Boxes(), c.boxes) << std::string(c.typed, c.typed + std::wcslen(c.typed));
        if (!Boxes().empty() && Boxes().back() == P::kBoxConfirmCreate) {
            // Closes the box with button 1, which sends no request, so the next row can open its
            // own.
            EXPECT_TRUE(uitest::AnswerBox(P::kBoxConfirmCreate, 1));
        }
        // An empty wanted name means that the entered name is not checked for this row.
        if (*c.entered) {
            EXPECT_EQ(m_panel->GetEnteredName(), std::wstring(c.entered));
        }
    }
    // Without a name the one accepted before is asked for again.
    CDebugLog::ClearAll();
    // The last accepted name is the one cut to 21 characters, and it must come back unchanged.
    Fire("onClickCustomizingStartBtn");
    EXPECT_EQ(Boxes(), std::vector<int>{P::kBoxConfirmCreate});
    EXPECT_EQ(m_panel->GetEnteredName(), twentyTwo.substr(0, 21));
}

TEST_F(Customizing, TheClassIsPreloadedBeforeTheConfirmation) {
    // The class's out-game row names its folder, whose animation list names
    // one animation.
    TB_CHARACTER_INFO base{};
    base.key = 1000;
    base.classNameTextId = 900;
    TB_CHARACTER_INFO outGame = base;
    outGame.key = 1100;
    // The folder name leads to Character/Player/Knight/Knight.XML, and the list in that file leads
    // to the animation the preload should queue.
    outGame.resourceName = L"Knight";
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({base, outGame});
    m_cameraFiles.AddBytes("Character/Player/Knight/Knight.XML",
                           "<animations><animation ani=\"1\" name=\"Character/Player/Knight/Cast.anim\"/></animations>");
    m_cameraFiles.AddBytes("Character/Player/Knight/Cast.anim", "anim");
    // A local scheduler takes the global one's place, so the queued jobs can be looked at. It is
    // shut down and the saved pointer put back before it goes out of scope.
    VLoaderTaskScheduler scheduler;
    VLoaderTaskScheduler* const saved = g_pLoaderTaskScheduler;
    g_pLoaderTaskScheduler = &scheduler;
    Fire("onClickCustomizingStartBtn", {std::wstring(L"Alba")});
    // The names are copied out before the shutdown, as the jobs belong to the scheduler.
    std::vector<std::string> jobs;
    for (int i = 0; i < scheduler.GetJobCount(); ++i) jobs.push_back(scheduler.GetJob(i)->GetName());
    scheduler.ShutdownLoaderScheduler();
    g_pLoaderTaskScheduler = saved;
    // Looks for this one job among the rest, so other preloads may be queued beside it.
    EXPECT_NE(std::find(jobs.begin(), jobs.end(), "Character/Player/Knight/Cast.anim"), jobs.end());
    EXPECT_EQ(Boxes(), std::vector<int>{P::kBoxConfirmCreate});
}

TEST_F(Customizing, TheConfirmedCreationReachesTheServerWithTheChoices) {
    Connect();
    // A reference to the panel's own choices, so these values are what the request is built from.
    // They differ from each other, which would show two swapped fields.
    auto& choices = m_panel->GetChoices();
    choices.hairStyle = 11;
    choices.hairColour = 12;
    choices.eyes = 13;
    choices.skinColour = 14;
    choices.clothSet = 7;
    Fire("onClickCustomizingStartBtn", {std::wstring(L"Alba")});
    // Button 0 confirms and sends. Button 1 only closes the box, as the second half of the test
    // shows.
    ASSERT_TRUE(uitest::AnswerBox(P::kBoxConfirmCreate, 0));
    STCharInfo expected;
    expected.creationByte = 4;  // target slot 3, 1-based
    expected.base.charClass = 1;
    expected.base.name = L"Alba";
    expected.base.parts[STCharBaseInfo::kHairStyle] = 11;
    expected.base.parts[STCharBaseInfo::kHairColour] = 12;
    expected.base.parts[STCharBaseInfo::kEyes] = 13;
    expected.base.parts[STCharBaseInfo::kSkin] = 14;
    // The face is not a choice of the player. It comes from the face part in the class's row.
    expected.base.parts[STCharBaseInfo::kFace] = 77;
    XPacket packet(3, 1);
    // The expected body is written by the same record writer and compared as hex text, so a
    // difference shows the bytes.
    ASSERT_TRUE(Wire::WriteRecord(packet, STCreateCharacterRequest{expected, 7}));
    const auto received = Received(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], Hex(packet.GetBody(), packet.GetBodyLength()));
    // Four bytes in hex take 8 digits and 3 spaces, 11 characters in all. Cloth set 7 must close
    // the body as a 32-bit value with its lowest byte first.
    EXPECT_EQ(received[0].substr(received[0].size() - 11), "07 00 00 00");

    // Another button, or no slot to go to, sends nothing.
    Fire("onClickCustomizingStartBtn");
    ASSERT_TRUE(uitest::AnswerBox(P::kBoxConfirmCreate, 1));
    // With no slot the box still opens and can be confirmed. The request is held back only after
    // that, with a line in the log.
    m_panel->SetTargetSlot(-1);
    Fire("onClickCustomizingStartBtn");
    ASSERT_TRUE(uitest::AnswerBox(P::kBoxConfirmCreate, 0));
    EXPECT_TRUE(Received(0).empty());
    EXPECT_TRUE(uitest::LogHas("no target slot; not sent"));
}

TEST_F(Customizing, TheServersNameVerdict) {
    // The first argument is true when the name was refused. False keeps the name and opens the
    // accepted box, true clears it so the player has to type another.
    m_panel->OnCheckNameResult(false, L"Brennik");
    EXPECT_EQ(m_panel->GetEnteredName(), L"Brennik");
    m_panel->OnCheckNameResult(true, L"Brennik");
    EXPECT_EQ(m_panel->GetEnteredName(), L"");
    EXPECT_EQ(Boxes(), (std::vector<int>{P::kBoxNameAccepted, P::kBoxNameRejected}));
}

TEST_F(Customizing, PartChoicesApplyInTheirViewOrWaitForTheFlight) {
    using Part = P::Part;
    struct Case {
        const char* what;
        int view;
        bool buttonsDisabled, deferredWaiting, resetRun;
        Part part;
        int index;
        bool applied;  // at once
        bool deferred;  // after the flight
        std::uint32_t id;
    };
    // Hair, hair colour and eyes apply at once in the face view, and skin in the body view. From
    // another view the choice waits. With the buttons off or a change already waiting it is
    // refused, while a running reset applies it at once in spite of both the view and the waiting
    // change. Refused choices, zero ids and positions outside the list leave 0.
    const Case cases[] = {
        // Hair list positions address the columns the list showed.
        {"hair position 0 in the face view", P::kViewFace, false, false, false, Part::HairStyle, 0, true, false, 21},
        {"hair position 1", P::kViewFace, false, false, false, Part::HairStyle, 1, true, false, 22},
        {"hair position past the list", P::kViewFace, false, false, false, Part::HairStyle, 2, false, false, 0},
        {"hair colour", P::kViewFace, false, false, false, Part::HairColour, 0, true, false, 31},
        {"eyes from the body view", P::kViewBody, false, false, false, Part::Eyes, 0, false, true, 41},
        {"skin from the face view", P::kViewFace, false, false, false, Part::Skin, 0, false, true, 51},
        {"skin in the body view", P::kViewBody, false, false, false, Part::Skin, 0, true, false, 51},
        {"buttons off", P::kViewFace, true, false, false, Part::Eyes, 0, false, false, 0},
        {"a change waits", P::kViewFace, false, true, false, Part::Eyes, 0, false, false, 0},
        {"reset run applies at once", P::kViewBody, false, true, true, Part::Eyes, 0, true, false, 41},
        {"zero id", P::kViewFace, false, false, false, Part::Eyes, 1, false, false, 0},
        {"index out of range", P::kViewFace, false, false, false, Part::Eyes, 5, false, false, 0},
    };
    auto chosen = [&](Part part) {
        const auto& c = m_panel->GetChoices();
        switch (part) {
            case Part::HairStyle: return c.hairStyle;
            case Part::HairColour: return c.hairColour;
            case Part::Eyes: return c.eyes;
            default: return c.skinColour;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each row, so 0 afterwards means that the row chose nothing.
        m_panel->GetChoices() = {};
        m_panel->SetViewState(c.view);
        m_panel->SetButtonsDisabled(c.buttonsDisabled);
        Loadable("BodyToFace.CAM", 1.0f);
        // An empty action is enough to take the one waiting place, so the choice that follows
        // finds it occupied.
        if (c.deferredWaiting) m_panel->DeferAction([] {});
        if (c.resetRun) Fire("onClickCustomizingResetBtn", {true});
        const char* callback = c.part == Part::HairStyle    ? "onChangeHair"
                               : c.part == Part::HairColour ? "onChangeHairColor"
                               : c.part == Part::Eyes       ? "onChangeEve"
                                                            : "onChangeSkin";
        Fire(callback, {c.index});
        EXPECT_EQ(chosen(c.part), c.applied ? c.id : 0u);
        // A reset leaves a waiting action of its own, so the last term holds whatever the row says
        // about its choice.
        EXPECT_EQ(m_panel->HasDeferredAction(), c.deferred || (c.deferredWaiting && !c.resetRun) || c.resetRun);
        // The flight ends: a deferred choice lands once.
        Animation()->Update(5.0f);
        // Five seconds outlast the flight of 1 s, and this update then runs what waits. The eyes
        // from the body view go from 0 to 41 here, while a refused choice stays 0.
        m_panel->UpdatePanelScene();
        EXPECT_EQ(chosen(c.part), c.id);
        EXPECT_FALSE(m_panel->HasDeferredAction());
        // Ends the run, so the rows after it are held to the usual conditions again.
        if (c.resetRun) Fire("onClickCustomizingResetBtn", {false});
    }
    EXPECT_FALSE(m_panel->IsResetRunning());
}

// ---- Clothes, costumes, weapon, motions, voices and the choice lists ----------

// Item ids: the extra item and two starting-cloth sets, a view costume with a
// head item that hides the hair, two view weapons.
constexpr std::uint32_t kExtraItem = 7001;
constexpr std::uint32_t kClothA[] = {8101, 8102, 8103, 8104, 8105, 8106};  // slots 3, 8, 6, 10, 11, 15
constexpr std::uint32_t kClothB = 8201;                                   // slot 3
constexpr std::uint32_t kCostumeBody = 9102, kCostumeHead = 9103, kCostumeUpper = 9108;
constexpr std::uint32_t kWeapons[] = {9500, 9501};
// Set ids carry more than their 16-bit table key.
constexpr std::uint32_t kSetA = 0x10000 | 11, kSetB = 12;

// Adds what dresses the model. A set or costume id leads to a row of item ids, an item's row leads
// to its classify row, and that row's part code decides the slot. One broken link in this chain
// leaves the slot empty.
class CustomizingChoices : public Customizing {
protected:
    void LoadMoreRows() override {
        // Loading replaces a whole table, so the texts, class rows and customise rows of the base
        // fixture are repeated here along with the additions.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK"), uitest::TextRow(2, L"Body"),
                                             uitest::TextRow(900, L"Knight"), uitest::TextRow(100, L"Wave"),
                                             uitest::TextRow(102, L"Calm"), uitest::TextRow(103, L"Bold"),
                                             uitest::TextRow(601, L"Short"), uitest::TextRow(602, L"Long")});
        TB_CHARACTER_INFO base{};
        base.key = 1000;
        base.classNameTextId = 900;
        base.facePart = 77;
        TB_CHARACTER_INFO outGame = base;
        outGame.key = 1100;
        outGame.extraItem = kExtraItem;
        outGame.clothSets[0] = kSetA;
        outGame.clothSets[1] = kSetB;
        // An id with no cloth row behind it. It is left out of the image list, and choosing it
        // must not change the clothes.
        outGame.clothSets[2] = 99;  // no cloth row
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({base, outGame});
        TB_CUSTOMIZE_INFO info{};
        info.key = 1;
        info.cameraFiles[0] = L"Body";
        info.cameraFiles[1] = L"BodyToFace";
        info.cameraFiles[2] = L"FaceToBody";
        info.cameraFiles[3] = L"Motion";
        info.cameraFiles[4] = L"MotionOut";
        info.hairKey = info.skinKey = info.eyesKey = 1;
        info.viewCostumeKeys[0] = 21;  // costume 0
        info.viewCostumeKeys[1] = 22;  // costume 1: no row
        info.viewWeaponKey = 31;
        info.viewSoundKey = 51;
        info.viewAniKey = 41;
        qmtest::LoadTableRows<TB_CUSTOMIZE_INFO>({info});
        TB_CUSTOMIZE_HAIR hair{};
        hair.key = 1;
        hair.parts[1] = 501;
        hair.parts[2] = 502;
        hair.styles[0] = 20;
        hair.styles[1] = 21;
        hair.colours[0] = 31;
        // The image in column 1 stays empty. The list skips it and holds HairA and HairC next to
        // each other.
        hair.images[0] = L"HairA";
        hair.images[2] = L"HairC";
        qmtest::LoadTableRows<TB_CUSTOMIZE_HAIR>({hair});
        TB_CHARACTER_PARTS shortHair{}, longHair{};
        shortHair.key = 501;
        // For hair parts the list takes its names through this column: 601 and 602 are the ids of
        // the texts "Short" and "Long".
        shortHair.subPartCount = 601;
        longHair.key = 502;
        longHair.subPartCount = 602;
        qmtest::LoadTableRows<TB_CHARACTER_PARTS>({shortHair, longHair});
        TB_CREATE_CLOTH a{}, b{};
        // The key is the lower 16 bits of the set id: 0x10000 | 11 is looked up as 11, while the
        // panel's choice keeps the full value.
        a.key = 11;
        a.itemIds[0] = kClothA[0], a.itemIds[1] = kClothA[1], a.itemIds[2] = kClothA[2], a.itemIds[3] = kClothA[3], a.itemIds[4] = kClothA[4], a.itemIds[5] = kClothA[5];
        a.imageName = L"ClothA";
        b.key = 12;
        b.itemIds[0] = kClothB;
        b.imageName = L"ClothB";
        qmtest::LoadTableRows<TB_CREATE_CLOTH>({a, b});
        TB_CUSTOMIZE_VIEW_COSTUME costume{};
        costume.key = 21;
        // A costume's column is not its slot. Columns 0, 1 and 6 hold items for slots 2, 3 and 8,
        // which their classify rows decide.
        costume.itemIds[0] = kCostumeBody;
        costume.itemIds[1] = kCostumeHead;
        costume.itemIds[6] = kCostumeUpper;
        costume.imageName = L"CostumeA";
        qmtest::LoadTableRows<TB_CUSTOMIZE_VIEW_COSTUME>({costume});
        TB_CUSTOMIZE_VIEW_WEAPON weapons{};
        weapons.key = 31;
        weapons.itemIds[0] = kWeapons[0];
        weapons.itemIds[1] = kWeapons[1];
        qmtest::LoadTableRows<TB_CUSTOMIZE_VIEW_WEAPON>({weapons});
        TB_CUSTOMIZE_VIEW_ANI motions{};
        motions.key = 41;
        motions.nameTexts[0] = 100;
        // The first motion has both a name text and an animation. The second has neither, so it
        // can be selected by index but does not start.
        motions.nameTexts[1] = 101;  // no text: left out of the list
        motions.animNames[0] = L"Wave_Anim";
        qmtest::LoadTableRows<TB_CUSTOMIZE_VIEW_ANI>({motions});
        TB_CUSTOMIZE_VIEW_SOUND voices{};
        voices.key = 51;
        voices.nameTexts[0] = 102;
        voices.nameTexts[1] = 103;
        voices.eventNames[0] = L"Voice/Customize_Calm";
        voices.eventNames[1] = L"Voice/Customize_Bold";
        qmtest::LoadTableRows<TB_CUSTOMIZE_VIEW_SOUND>({voices});
        TB_ITEM_SCRIPT script{};
        script.key = 4000;
        script.iconName = L"Icon_Sword";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        // Every item has a row; its classify row names its slot's part code.
        std::vector<TB_ITEM> items;
        std::vector<TB_ITEM_CLASSIFY> classes;
        // Collects a row for one item. The classify id is 100 + slot, so an item for slot 8 refers
        // to row 108. Only the first weapon gets a script row and with it an icon for the list.
        auto item = [&](std::uint32_t id, int slot) {
            TB_ITEM row{};
            row.key = id;
            row.classifyId = 100 + static_cast<std::uint32_t>(slot);
            if (id == kCostumeHead) row.grade = 1;  // hides the hair
            if (id == kWeapons[0]) row.scriptId = 4000;
            items.push_back(row);
        };
        item(kExtraItem, 4);
        const int clothSlots[] = {3, 8, 6, 10, 11, 15};
        for (int i = 0; i < 6; ++i) item(kClothA[i], clothSlots[i]);
        item(kClothB, 3);
        item(kCostumeBody, 2);
        item(kCostumeHead, 3);
        item(kCostumeUpper, 8);
        item(kWeapons[0], 0);
        item(kWeapons[1], 0);
        // The rows go in ascending by key, whatever the order of the calls above.
        std::sort(items.begin(), items.end(), [](const TB_ITEM& l, const TB_ITEM& r) { return l.key < r.key; });
        qmtest::LoadTableRows<TB_ITEM>(items);
        // The classify column holds the equip part code of the slot: the
        // weapon parts 1 and 2 for slots 0 and 1, 11 to 20 for slots 2 to 11,
        // 21 to 24 for slots 14 to 17 (slots 12 and 13 have no part code).
        for (int slot = 0; slot < 18; ++slot) {
            if (slot == 12 || slot == 13) continue;
            TB_ITEM_CLASSIFY row{};
            row.key = 100 + static_cast<std::uint32_t>(slot);
            // Worked through for three slots: slot 0 gives code 1, slot 8 gives 17 and slot 15
            // gives 22.
            row.equipSlot = static_cast<std::uint8_t>(slot < 2 ? slot + 1 : slot < 12 ? slot + 9 : slot + 7);
            classes.push_back(row);
        }
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(classes);
    }
    void TearDown() override {
        // The base teardown closes the panel first, while the item and cloth rows it may read are
        // still loaded.
        Customizing::TearDown();
        qmtest::LoadTableRows<TB_CHARACTER_PARTS>({});
        qmtest::LoadTableRows<TB_CREATE_CLOTH>({});
        qmtest::LoadTableRows<TB_CUSTOMIZE_VIEW_COSTUME>({});
        qmtest::LoadTableRows<TB_CUSTOMIZE_VIEW_WEAPON>({});
        qmtest::LoadTableRows<TB_CUSTOMIZE_VIEW_ANI>({});
        qmtest::LoadTableRows<TB_CUSTOMIZE_VIEW_SOUND>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
    }
    // Gives 0 for a hidden model, an empty slot and an invalid item alike, so a test can expect 0
    // for "nothing worn".
    std::uint32_t Slot(int slot) {
        const CItem* item = Model() ? Model()->GetEquip()->GetEquipItem(slot) : nullptr;
        return item && item->IsValid() ? item->GetID() : 0;
    }
    // Turns a call's arguments into UTF-8 text from the given position on. Wide strings are
    // converted and the others are taken as they are.
    static std::vector<std::string> Texts(const UiMovie::JournalEntry& call, std::size_t from = 0) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < call.args.size(); ++i)
            out.push_back(call.args[i].IsStringW() ? TextConvert::WideToUtf8(call.args[i].GetStringW())
                                                   : call.args[i].GetString());
        return out;
    }
    static std::vector<std::string> Elements(const Scaleform::GFx::Value& array) {
        std::vector<std::string> out;
        for (std::uint32_t i = 0; i < array.GetArraySize(); ++i) {
            Scaleform::GFx::Value v;
            array.GetElement(i, &v);
            out.push_back(v.GetString());
        }
        return out;
    }
    // Show again with the journal open.
    void Reshow() {
        m_panel->Hide();
        // Cleared between Hide and Show, so the journal holds the calls of the new show and none
        // from the closing.
        UiMovie::ClearJournal();
        // The movie binds its root when it loads, as it does in the client.
        uitest::MovieLoadCall load("customizingScene", "onLoadCustomizingScene");
        m_panel->Show();
        m_movie = m_panel->GetMovieInstance();  // Hide unloaded the movie
    }
    void EndFlight() {
        // Ten seconds outlast the flights of 1 s used with this fixture. The scene update after it
        // is needed as well, because it is what runs the waiting change.
        Animation()->Update(10.0f);
        m_panel->UpdatePanelScene();
    }
};

TEST_F(CustomizingChoices, ShowDressesTheModelAndSendsTheLists) {
    Reshow();
    // The extra item, the first set's clothes; the chosen set keeps its full id.
    EXPECT_EQ(Slot(4), kExtraItem);
    EXPECT_EQ((std::vector<std::uint32_t>{Slot(3), Slot(8), Slot(6), Slot(10), Slot(11), Slot(15)}),
              (std::vector<std::uint32_t>(std::begin(kClothA), std::end(kClothA))));
    // The choice holds 0x10000 | 11 and not the table key 11, as this full value goes into the
    // creation request.
    EXPECT_EQ(m_panel->GetChoices().clothSet, kSetA);
    EXPECT_EQ(m_panel->GetClothIndex(), 0);
    // Expects exactly one call and gives an empty list when there is none, so a failure is
    // reported without indexing an empty vector.
    auto one = [&](const char* function) {
        const auto calls = Calls(function);
        EXPECT_EQ(calls.size(), 1u) << function;
        return calls.empty() ? std::vector<std::string>{} : Texts(calls[0]);
    };
    // Names missing from the text table leave no gap; the hair list skips the
    // empty first column.
    EXPECT_EQ(one("SetMotionList"), std::vector<std::string>{"Wave"});
    EXPECT_EQ(one("SetHairList"), (std::vector<std::string>{"Short", "Long"}));
    EXPECT_EQ(one("SetVoiceList"), (std::vector<std::string>{"Calm", "Bold"}));
    std::map<int, std::vector<std::string>> lists;
    // Keyed by the list number in the first argument, so the order in which the lists are sent
    // does not matter.
    for (const auto& call : Calls("AddCustomList")) lists[call.Arg(0).GetInt()] = Elements(call.Arg(1));
    const std::map<int, std::vector<std::string>> expected = {
        {0, {"CostumeA.png"}},
        {1, {"Icon_Sword.png"}},  // the second weapon's item has no script row
        {2, {"HairA.png", "HairC.png"}},
        {3, {}},  // the eye and skin rows name no image
        {4, {}},
        {5, {"ClothA.png", "ClothB.png"}},
    };
    EXPECT_EQ(lists, expected);
}

TEST_F(CustomizingChoices, ClothesCostumesAndWeaponsFollowTheirGuards) {
    struct Case {
        const char* what;
        const char* callback;
        int index;
        int view;
        bool buttonsDisabled, deferredWaiting;
        std::vector<std::pair<int, std::uint32_t>> slots;  // after the flight, if any
        bool deferred;
    };
    // Clothes and costumes apply in the body view, wait when chosen from the face, and are refused
    // with the buttons off or while a change waits. A refused or unknown set leaves the first
    // clothes in slot 3. Weapons do not follow these conditions: the last two rows expect them in
    // slot 0 at once, even with the buttons off. Putting on a costume also empties the clothes
    // slots it does not fill, such as 6 and 15.
    const Case cases[] = {
        {"second clothes in the body view", "onChangeBasicCustom", 1, P::kViewBody, false, false, {{3, kClothB}}, false},
        {"clothes from the face wait for the flight", "onChangeBasicCustom", 1, P::kViewFace, false, false,
         {{3, kClothB}}, true},
        {"clothes without a row", "onChangeBasicCustom", 2, P::kViewBody, false, false, {{3, kClothA[0]}}, false},
        {"clothes past the range", "onChangeBasicCustom", 4, P::kViewBody, false, false, {{3, kClothA[0]}}, false},
        {"clothes with the buttons off", "onChangeBasicCustom", 1, P::kViewBody, true, false, {{3, kClothA[0]}}, false},
        {"clothes while a change waits", "onChangeBasicCustom", 1, P::kViewBody, false, true, {{3, kClothA[0]}}, true},
        {"a costume", "onChangeCustom", 0, P::kViewBody, false, false,
         {{2, kCostumeBody}, {3, kCostumeHead}, {8, kCostumeUpper}, {6, 0}, {15, 0}}, false},
        {"a costume without a row", "onChangeCustom", 1, P::kViewBody, false, false, {{3, kClothA[0]}}, false},
        {"a costume from the face", "onChangeCustom", 0, P::kViewFace, false, false, {{3, kCostumeHead}}, true},
        {"a weapon from the face is drawn at once", "onChangeWeapon", 1, P::kViewFace, false, false,
         {{0, kWeapons[1]}}, false},
        {"a weapon with the buttons off", "onChangeWeapon", 0, P::kViewBody, true, false, {{0, kWeapons[0]}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from a new model in its first clothes, so the costume or weapon of the
        // row before cannot satisfy a check.
        Reshow();
        ASSERT_NE(Model(), nullptr);
        Loadable("BodyToFace.CAM", 1.0f);
        Loadable("FaceToBody.CAM", 1.0f);
        m_panel->SetViewState(c.view);
        m_panel->SetButtonsDisabled(c.buttonsDisabled);
        if (c.deferredWaiting) m_panel->DeferAction([] {});
        Fire(c.callback, {c.index});
        EXPECT_EQ(m_panel->HasDeferredAction(), c.deferred);
        if (c.deferred) {
            // The view state is already the target's while the flight is still on its way.
            EXPECT_EQ(m_panel->GetViewState(), P::kViewBody);
        }
        EndFlight();
        for (const auto& [slot, id] : c.slots) EXPECT_EQ(Slot(slot), id) << "slot " << slot;
    }
}

TEST_F(CustomizingChoices, ACostumeComesOffForTheChosenClothesAndTheHairComesBack) {
    Fire("onChangeHair", {0});  // body view: waits for the face
    // The hair style lands only after the flight to the face. That leaves the face view active, so
    // the body view is set next to let the clothes and the costume apply at once.
    EndFlight();
    ASSERT_EQ(m_panel->GetChoices().hairStyle, 21u);
    m_panel->SetViewState(P::kViewBody);
    Fire("onChangeBasicCustom", {1});
    Fire("onChangeCustom", {0});
    EXPECT_TRUE(m_panel->IsCostumeViewWorn());
    EXPECT_EQ(Slot(3), kCostumeHead);
    // Taking it off strips every slot and puts the chosen clothes back on.
    Fire("onChangeCustom", {-1});
    EXPECT_FALSE(m_panel->IsCostumeViewWorn());
    EXPECT_EQ(Slot(2), 0u);
    EXPECT_EQ(Slot(8), 0u);
    EXPECT_EQ(Slot(4), 0u);  // the extra item went with the costume's strip
    // The second set comes back and not the first: taking the costume off follows the choice made
    // before it. That set has an item for slot 3 only, so slot 8 stays empty.
    EXPECT_EQ(Slot(3), kClothB);
    EXPECT_EQ(m_panel->GetChoices().clothSet, kSetB);
}

TEST_F(CustomizingChoices, WeaponAwayAndResetLeaveClothesZeroAndNoWeapon) {
    m_panel->SetViewState(P::kViewBody);
    Fire("onChangeWeapon", {0});
    EXPECT_EQ(Slot(0), kWeapons[0]);
    EXPECT_TRUE(Model()->IsBattleStance());
    EXPECT_EQ(m_panel->GetWeaponIndex(), 0);
    // The index -1 takes the weapon away, and the battle stance has to end with it.
    Fire("onChangeWeapon", {-1});
    EXPECT_EQ(Slot(0), 0u);
    EXPECT_FALSE(Model()->IsBattleStance());
    // A reset: clothes 0, no weapon; hair and eyes stay until chosen.
    Fire("onChangeWeapon", {1});
    Fire("onChangeBasicCustom", {1});
    m_panel->GetChoices().eyes = 41;
    // True marks the start of a reset run and false its end. The clothes and the weapon are put
    // back at the start, while the eyes chosen just before keep their id of 41.
    Fire("onClickCustomizingResetBtn", {true});
    EXPECT_TRUE(m_panel->IsResetRunning());
    EXPECT_EQ(Slot(0), 0u);
    EXPECT_EQ(Slot(3), kClothA[0]);
    EXPECT_EQ(m_panel->GetClothIndex(), 0);
    EXPECT_EQ(m_panel->GetChoices().eyes, 41u);
    EXPECT_FALSE(Model()->IsBattleStance());
    // The buttons off: the run flags do not change.
    Fire("onClickCustomizingResetBtn", {false});
    m_panel->SetButtonsDisabled(true);
    // With the buttons off, the request to start a random run must be ignored and not remembered
    // for later.
    Fire("onClickCustomizingRandomBtn", {true});
    EXPECT_FALSE(m_panel->IsRandomRunning());
}

TEST_F(CustomizingChoices, AMotionWaitsForTheDrawnWeaponAndKeepsTheButtonsOff) {
    m_panel->SetViewState(P::kViewMotion);
    Fire("onClickActionMotionBtn");
    EXPECT_TRUE(m_panel->AreButtonsDisabled());
    EXPECT_TRUE(Model()->IsBattleStance());
    // The animation is only noted at this point. The model has to finish drawing its weapon before
    // the motion can play.
    EXPECT_EQ(m_panel->GetPendingAnimation(), "Wave_Anim");
    ASSERT_EQ(Calls("SetEnableAllBtn").size(), 1u);
    // A second press keeps the buttons off without telling the movie again.
    Fire("onClickActionMotionBtn");
    EXPECT_EQ(Calls("SetEnableAllBtn").size(), 1u);
    // A motion index without a name does not start.
    m_panel->SetButtonsDisabled(false);
    Fire("onChangeMotion", {1});
    EXPECT_EQ(m_panel->GetMotionIndex(), 1);
    // Emptied so that the next check covers this press alone: a motion without a name must not
    // turn the buttons off.
    UiMovie::ClearJournal();
    Fire("onClickActionMotionBtn");
    EXPECT_TRUE(Calls("SetEnableAllBtn").empty());
}

TEST_F(CustomizingChoices, TheVoicePlaysOnceWhileItSoundsAndAnotherStopsIt) {
    // The sound manager is global, so starts and stops from earlier tests would be counted as
    // well.
    VFmodManager::GlobalManager().ClearJournal();
    auto starts = [] {
        std::vector<std::string> names;
        for (const auto& e : VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Start)) names.push_back(e.name);
        return names;
    };
    Fire("onClickVoiceActionBtn");
    // The voice from the first press still sounds, so this one must start nothing. The start list
    // below holds a single name.
    Fire("onClickVoiceActionBtn");
    EXPECT_EQ(starts(), std::vector<std::string>{"Voice/Customize_Calm"});
    EXPECT_EQ(m_panel->GetVoiceEventName(), "Voice/Customize_Calm");
    Fire("onChangeVoice", {1});
    // Starting the other voice stops the one that sounds, which makes the single stop counted
    // below. Hide then adds the second.
    Fire("onClickVoiceActionBtn");
    EXPECT_EQ(starts(), (std::vector<std::string>{"Voice/Customize_Calm", "Voice/Customize_Bold"}));
    EXPECT_EQ(VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Stop).size(), 1u);
    // Hide stops the voice that still sounds.
    m_panel->Hide();
    EXPECT_EQ(VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Stop).size(), 2u);
    EXPECT_EQ(m_panel->GetVoiceEventName(), "");
}

}  // namespace
