// The class selection panel: the class list with its open flags, the class
// information, the way on and back, and the class-selected scene of a new
// character (its model under class + 99, the camera flight, and the end by
// time-out, Esc or the next button, each once).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/MaxCameraAnimation.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/Vision.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/LoginScene.h"
#include "System/LoadTimeObjects.h"
#include "Scene/SceneManager.h"
#include "Support/CameraFileRoot.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "Support/ScopedWorld.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "System/VisionAppAccess.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_CLASSSELECT_INFO.h"
#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/CTableManager.h"
#include "UI/OutGame/CharacterCreatePanel_cl.h"
#include "UI/Framework/VUserInterfaceMovie.h"
#include "UI/OutGame/CharacterCustormizingPanel_cl.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

using uitest::TextRow;

// Runs the class selection panel against table rows, a login scene, a main camera and a movie
// whose calls are journalled. A test picks the scene with ShowStep, sends the movie's callbacks
// through Fire or a key through KeyUp, and reads the result from the panel, from Calls, from the
// camera's animation modifier and from the model in the world's registry. The step must be set on
// the login scene before the panel is shown, because it decides between the class list and the
// class-selected scene. The tables, the open-class mask and the main camera are global, so
// TearDown clears them. Camera files are added by the tests that want a flight and must be there
// before the scene is shown.
class ClassSelect : public uitest::UIManagerTest {
protected:
    // The rows are loaded before a panel is looked up or shown, and the debug log is cleared at
    // the very end, so a test sees only the lines it causes itself.
    void SetUp() override {
        UIManagerTest::SetUp();
        RunLoadTimeList();  // the engine knows the player classes
        uitest::ResetParserSocket();
        std::vector<TB_UI_STRING> texts;
        std::vector<TB_CHARACTER_INFO> infos;
        // Classes 1..9 except 6 have their out-game rows; 3 is closed.
        for (int c = 1; c <= 9; ++c) {
            texts.push_back(TextRow(static_cast<std::uint32_t>(900 + c), L"Class" + std::to_wstring(c)));
            TB_CHARACTER_INFO base{};
            // A class has its base row under class * 1000 and its out-game row 100 above: class 2
            // uses 2000 and 2100. Both start from the same values, so the open flag and the name
            // text agree unless changed below.
            base.key = static_cast<decltype(base.key)>(c * 1000);
            base.classOpen = c == 3 ? 0 : 1;
            base.classNameTextId = static_cast<std::uint32_t>(900 + c);
            infos.push_back(base);
            // Class 6 keeps its base row only, which is one of the two ways a class drops out of
            // the list.
            if (c == 6) continue;
            TB_CHARACTER_INFO outGame = base;
            outGame.key = static_cast<decltype(base.key)>(c * 1000 + 100);
            if (c == 7) outGame.classNameTextId = 999;  // no such text: not listed
            if (c == 2) {
                // The model's body (with its animation catalogue), colours
                // and hair part.
                outGame.upperPart = kUpperPart;
                outGame.bodyColourId = kBodyColour;
                outGame.hairColourId = kHairColour;
                outGame.basePartsId = kHairPart;
            }
            infos.push_back(outGame);
        }
        texts.push_back(TextRow(7001, L"Description"));
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        qmtest::LoadTableRows<TB_CHARACTER_INFO>(infos);
        // Only the upper part names an animation catalogue, so the model's poses come from the
        // body and not from the hair.
        TB_CHARACTER_PARTS upper{}, hair{};
        upper.key = kUpperPart;
        upper.subPartCount = 1;
        upper.modelName = L"Character/ClassTwo/Upper";
        upper.animationName = L"Animation/ClassTwo";
        hair.key = kHairPart;
        hair.subPartCount = 1;
        hair.modelName = L"Character/ClassTwo/Hair";
        qmtest::LoadTableRows<TB_CHARACTER_PARTS>({upper, hair});
        TB_COLOR body{}, hairColour{};
        body.key = kBodyColour;
        body.channels[0] = 200;
        hairColour.key = kHairColour;
        hairColour.channels[0] = 40;
        qmtest::LoadTableRows<TB_COLOR>({body, hairColour});
        // The selection pose plays 1.5 s, then the wait pose follows.
        m_files.AddBytes("Animation/ClassTwo.anim",
                         "anim 1 1 0 0 N_Stand 2.0\nanim 2 1 0 1 B_Stand 2.0\n"
                         "anim 700 0 0 1 Login_Class_Select 1.5\nanim 701 0 0 1 Login_Class_Select_Wait 2.0\n");
        // The row's key is the class. Its camera names carry no extension, while the tests add the
        // files as ".CAM". No such file exists by default, so the scene then has no flight.
        TB_CLASSSELECT_INFO row{};
        row.key = 2;
        row.selectionCamera = L"Camera/Two/Select";
        row.detailCamera = L"Camera/Two/Idle";
        row.nameTextId = 902;
        row.descriptionTextId = 7001;
        // "0" and an empty name both stand for a class without a video in that column. The three
        // illustrations below make 0 to 2 the valid indices.
        row.videos[0] = L"0";
        row.videos[1] = L"";
        row.illustrations[0] = L"Illust/Two_0";
        row.illustrations[1] = L"Illust/Two_1";
        row.illustrations[2] = L"Illust/Two_2";
        qmtest::LoadTableRows<TB_CLASSSELECT_INFO>({row});
        CGeneral::GetInstance().m_dwOpenClassMask = 0;

        // The panel plays flights on this global camera and pauses it, so it must exist before
        // anything is shown.
        g_spMainCamera = new CLogicCamera_cl();
        g_spMainCamera->InitFunction();
        m_login = new LoginScene;
        SceneManager::GetInstance().AddScene("LoginScene", m_login);
        m_panel = FindUIPanel<CharacterCreatePanel_cl>();
        ASSERT_NE(m_panel, nullptr);
        CDebugLog::ClearAll();
    }
    // The base class goes first, while the camera and the rows still exist for whatever the panels
    // do on closing. Only then is the camera shut down and are the tables emptied.
    void TearDown() override {
        UIManagerTest::TearDown();
        if (g_spMainCamera) g_spMainCamera->DeInitFunction();
        g_spMainCamera = nullptr;
        uitest::ResetParserSocket();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        qmtest::LoadTableRows<TB_CLASSSELECT_INFO>({});
        qmtest::LoadTableRows<TB_CHARACTER_PARTS>({});
        qmtest::LoadTableRows<TB_COLOR>({});
        CGeneral::GetInstance().m_dwOpenClassMask = 0;
    }
    // An ASSERT in a helper leaves only the helper, so after a failed show the calling test runs
    // on with a null m_movie.
    void ShowStep(VPanelStep step) {
        m_login->OnTransitionPanelStep(step);
        m_movie = uitest::ShowPanel(CharacterCreatePanel_cl::kClassName);
        ASSERT_NE(m_movie, nullptr);
    }
    void Fire(const char* name, const std::vector<Scaleform::GFx::Value>& args = {}) {
        UiMovie::FireExternalInterface(m_movie, name, args);
    }
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(m_movie, function); }
    // The animation modifier is number 3 on the main camera. The cast is unchecked, so this number
    // and the type have to stay in step.
    MaxCameraAnimationModifier* Animation() const {
        return static_cast<MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(3));
    }
    void KeyUp(int clientKey) {
        // The panel's key constants lie 127 above the codes the input event carries, so the offset
        // is taken off before the callback is triggered.
        VInputKeyDataObject data(&VInputCallbacks::OnKeyUp, clientKey - 127);
        VInputCallbacks::OnKeyUp.TriggerCallbacks(&data);
    }
    // Opens the class-selected scene of a new character of class 2.
    void ShowSelectedScene() {
        // The login scene hands over the class of the character just made.
        FindUIPanel<CharacterCustormizingPanel_cl>()->SetCharacterClass(2);
        ShowStep(VPanelStep_ClassConfirm);
        ASSERT_EQ(m_panel->GetSceneType(), CharacterCreatePanel_cl::kSceneClassSelected);
    }

    // One frame of the class model (its motion advances with the step).
    static void ModelFrame(CPlayer& model) {
        // The two halves of a frame run in the order PreThink, Think. The time they advance by is
        // the step set on m_timer.
        model.PreThinkFunction();
        model.ThinkFunction();
    }
    static constexpr std::uint16_t kUpperPart = 2001, kHairPart = 2002;
    static constexpr std::uint16_t kBodyColour = 31, kHairColour = 32;

    // These scoped members are built before SetUp and destroyed after TearDown, so the camera
    // files, the world and the manual timer are in place for both. Time moves only by the step a
    // test sets.
    qmtest::ScopedCameraFiles m_files;
    qmtest::ScopedWorld m_world{2};
    qmtest::ScopedManualTimer m_timer;
    LoginScene* m_login = nullptr;
    CharacterCreatePanel_cl* m_panel = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
};

TEST_F(ClassSelect, TheListFollowsTheClassOrderAndShowsClosedClassesNameless) {
    ShowStep(VPanelStep_ClassSelect);
    // One call per listed class, with the position, the class, the name and the open flag as
    // arguments. The positions run on without a gap where classes 6 and 7 are left out, and class
    // 5 comes before class 4.
    const auto rows = Calls("SetSelectedList");
    struct Expected {
        int position, charClass;
        const wchar_t* name;
        bool open;
    };
    // Class 6 has no out-game row and 7 no name text: both are left out;
    // 3 is closed.
    const Expected expected[] = {{0, 1, L"Class1", true}, {1, 2, L"Class2", true}, {2, 3, L"", false},
                                 {3, 5, L"Class5", true}, {4, 4, L"Class4", true}, {5, 8, L"Class8", true},
                                 {6, 9, L"Class9", true}};
    // Stops the test on a wrong count, since the loop below indexes expected by the number of rows
    // received.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Arg(0).GetNumber(), expected[i].position) << i;
        EXPECT_EQ(rows[i].Arg(1).GetNumber(), expected[i].charClass) << i;
        EXPECT_EQ(std::wstring(rows[i].Arg(2).GetStringW()), expected[i].name) << i;
        EXPECT_EQ(rows[i].Arg(3).GetBool(), expected[i].open) << i;
    }
    EXPECT_EQ(m_panel->GetSceneType(), CharacterCreatePanel_cl::kSceneClassList);
    EXPECT_FALSE(m_panel->HasPreviewModel());
    EXPECT_EQ(Calls("SetSkipText").size(), 1u);
    EXPECT_EQ(Calls("SetText").size(), 1u);
}

TEST_F(ClassSelect, InformationIllustrationsAndTheChoice) {
    ShowStep(VPanelStep_ClassSelect);
    // Argument 1 selects class 2, the only class with a class-select row, so its description text
    // 7001 and its first illustration follow.
    Fire("onSelectClass", {1});
    EXPECT_EQ(m_panel->GetSelectedClass(), 2);
    ASSERT_EQ(Calls("SetClassInfoContent").size(), 1u);
    EXPECT_EQ(std::wstring(Calls("SetClassInfoContent")[0].Arg(1).GetStringW()), L"Description");
    for (int index : {2, 3, -1}) Fire("onChangePromotionIndex", {index});
    const auto illustrations = Calls("ChangeIllust");
    ASSERT_EQ(illustrations.size(), 2u);  // 0 from the selection, then 2; 3 and -1 change nothing
    EXPECT_EQ(std::wstring(illustrations[1].Arg(0).GetStringW()), L"Illust/Two_2");
    // Video columns holding "0" or nothing play nothing.
    Fire("onChangeVidioBtn", {0});
    Fire("onChangeVidioBtn", {1});
    Fire("onChangeVidioBtn", {5});
    // Outside 0..8 nothing is chosen; a closed class is still chosen.
    Fire("onClickClassSelectedButton", {9});
    // The argument 9 before this is one past the range, so class 2 from the earlier selection has
    // to stay.
    EXPECT_EQ(m_panel->GetSelectedClass(), 2);
    Fire("onClickClassSelectedButton", {2});
    EXPECT_EQ(m_panel->GetSelectedClass(), 3);
}

TEST_F(ClassSelect, AClassVideoPlaysIntoItsElementAndSetsTheLoginVideoState) {
    // Copied by value, because loading the changed row below replaces the table the pointer leads
    // into.
    TB_CLASSSELECT_INFO row = *CTableManager::FindClassSelectInfo(2);
    row.videos[1] = L"Movie/Missing.avi";
    row.videos[2] = L"Movie/Logo.avi";
    qmtest::LoadTableRows<TB_CLASSSELECT_INFO>({row});
    ShowStep(VPanelStep_ClassSelect);
    Fire("onSelectClass", {1});
    // A file the player cannot find starts nothing.
    Fire("onChangeVidioBtn", {1});
    // The widget exists after the failed start as well, so a caller has to ask IsPlaying and not
    // just test for null. The login scene's video state stays 0 in that case.
    ASSERT_NE(m_panel->GetClassVideo(), nullptr);
    EXPECT_FALSE(m_panel->GetClassVideo()->IsPlaying());
    EXPECT_EQ(m_login->GetVideoState(), 0);
    EXPECT_TRUE(uitest::LogHas("Movie/Missing.avi did not start"));
    Fire("onChangeVidioBtn", {2});
    const VUserInterfaceMovie* video = m_panel->GetClassVideo();
    ASSERT_TRUE(video->IsPlaying());
    // Element and size belong to the movie's request for a video surface, and the widget must be
    // tied to this panel's movie instance.
    EXPECT_EQ(video->GetElement(), "test_video");
    EXPECT_EQ(video->GetFile(), "Movie/Logo.avi");
    EXPECT_EQ(video->GetWidth(), 320);
    EXPECT_EQ(video->GetHeight(), 240);
    EXPECT_EQ(video->GetMovie(), m_movie);
    EXPECT_EQ(m_login->GetVideoState(), LoginScene::kVideoStateClassVideo);
    // Stopping deletes the widget; the next video makes a new one.
    m_panel->StopClassVideo();
    EXPECT_EQ(m_panel->GetClassVideo(), nullptr);
}

TEST_F(ClassSelect, TheSelectedSceneShowsTheClassModelAndItsCamera) {
    // The selection flight lasts 4.5 s and the idle flight 9 s. The different lengths let the
    // checks below tell which one set the timer and which one is playing.
    m_files.Add("Camera/Two/Select.CAM", camwriter::Straight(4.5f, {0, -300, 150}, {0, -200, 120}, {0, 0, 100}));
    m_files.Add("Camera/Two/Idle.CAM", camwriter::Straight(9.0f, {0, -250, 140}, {50, -250, 140}, {0, 0, 100}));
    ShowSelectedScene();
    // The model is registered under class + 99, so class 2 gives 101.
    CPlayer* model = m_world.Registry().GetPlayer(101);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(m_panel->GetPreviewObjectId(), 101);
    EXPECT_EQ(model->GetLobbyPoseIndex(), 6);
    EXPECT_TRUE(m_panel->HasPreviewModel());
    EXPECT_EQ(m_panel->GetPreviewThinkCount(), 0);
    ASSERT_NE(Animation()->GetCurrentAnimation(), nullptr);
    EXPECT_STREQ(Animation()->GetCurrentAnimation()->GetPath().AsChar(), "Camera/Two/Select.CAM");
    EXPECT_TRUE(Animation()->IsPlaying());
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Animation);
    EXPECT_FALSE(g_spMainCamera->m_bPaused);
    // The scene lasts as long as the selection flight, so the timer takes over its 4.5 s.
    EXPECT_FLOAT_EQ(m_panel->GetCinematicTimer().GetMaxTimer(), 4.5f);
    ASSERT_EQ(Calls("SetClassSelectedSceneType").size(), 1u);
    EXPECT_EQ(Calls("SetClassSelectedSceneType")[0].Arg(0).GetNumber(), 2.0);
    // The idle flight follows the selection flight when the model's
    // selection pose has played (1.5 s): the model moves on to its wait pose.
    m_timer.SetStep(0.25f);
    for (int frame = 0; frame < 5; ++frame) ModelFrame(*model);
    EXPECT_EQ(model->GetLobbyPoseIndex(), 6);
    EXPECT_STREQ(Animation()->GetCurrentAnimation()->GetPath().AsChar(), "Camera/Two/Select.CAM");
    ModelFrame(*model);
    EXPECT_EQ(model->GetLobbyPoseIndex(), 7);
    EXPECT_STREQ(Animation()->GetCurrentAnimation()->GetPath().AsChar(), "Camera/Two/Idle.CAM");
    EXPECT_FLOAT_EQ(Animation()->GetLength(), 9.0f);
    // The idle flight has to loop, because the wait pose has no end of its own to follow.
    EXPECT_EQ(Animation()->GetPlayFlags(), static_cast<std::uint32_t>(eCameraAnimFlag_Loop));
    // Hiding removes the model and stops the camera.
    m_panel->Hide();
    EXPECT_EQ(m_world.Registry().GetPlayer(101), nullptr);
    EXPECT_EQ(m_panel->GetPreviewObjectId(), 0);
    EXPECT_TRUE(g_spMainCamera->m_bPaused);
}

TEST_F(ClassSelect, TheClassModelWearsItsColoursAndHairWithTheWeaponDrawn) {
    IVisPhysicsModule_cl physics;
    // The module is a local object, so the application's pointer to it is taken back before the
    // first ASSERT that could leave the test.
    GetOrCreateVisionApp()->SetPhysicsModule(&physics);
    ShowSelectedScene();
    EXPECT_TRUE(physics.IsPaused()) << "the world stands still behind the model";
    GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
    CPlayer* model = m_world.Registry().GetPlayer(101);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetBodyColorID(), kBodyColour);
    EXPECT_EQ(model->GetHairColorID(), kHairColour);
    const CItem* hair = model->GetEquip()->GetBaseEquipItem(1);
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->GetID(), kHairPart);
    EXPECT_STREQ(hair->GetModelPath(), "Character/ClassTwo/Hair");
    EXPECT_TRUE(model->IsBattleStance()) << "the weapon shows drawn";
    EXPECT_EQ(model->GetCurMotion(), 43) << "drawn without the drawing motion";
    EXPECT_TRUE(model->IsOnGround());
    EXPECT_TRUE(model->IsVisible());
    ASSERT_NE(model->GetPhysicsControl(), nullptr);
    EXPECT_TRUE(model->GetPhysicsControl()->IsDebugRendering());
    // The selection pose plays from its start on the body's catalogue.
    EXPECT_EQ(model->GetAnimEntity().GetAnimName(model->GetAnimEntity().GetSequenceKey()), "Login_Class_Select");
    // No model frame has run since the scene was shown, so the pose must still stand at its very
    // start.
    EXPECT_FLOAT_EQ(model->GetAnimEntity().GetSequenceTime(), 0.0f);
}

TEST_F(ClassSelect, WithoutACameraFlightTheSceneLastsThreeSeconds) {
    // The class row names two camera files, but none was added here. The timer then falls back to
    // 3 s and the camera stays paused.
    ShowSelectedScene();
    EXPECT_FLOAT_EQ(m_panel->GetCinematicTimer().GetMaxTimer(), 3.0f);
    EXPECT_TRUE(g_spMainCamera->m_bPaused);
}

TEST_F(ClassSelect, TheSelectedSceneEndsOnceByTimerEscOrNext) {
    enum End { kTimer, kEsc, kNext };
    for (End end : {kTimer, kEsc, kNext}) {
        SCOPED_TRACE(end);
        // Each round goes back through the character selection, so the class-selected scene is
        // entered anew with a fresh timer and model.
        m_login->OnTransitionPanelStep(VPanelStep_CharacterSelect);
        ASSERT_NE(uitest::ShowPanel(CharacterSelectPanel_cl::kClassName), nullptr);
        ShowSelectedScene();
        CDebugLog::ClearAll();
        if (end == kTimer) {
            // Without a flight the scene lasts 3 s. After two updates of 1 s the timer still runs,
            // and the third one ends the scene.
            m_timer.SetStep(1.0f);
            m_panel->UpdatePanel();
            m_panel->UpdatePanel();
            EXPECT_TRUE(m_panel->GetCinematicTimer().IsEnable());
            m_panel->UpdatePanel();
        } else if (end == kEsc) {
            // What the model queued and summoned goes with the skip.
            CPlayer* model = m_world.Registry().GetPlayer(101);
            tagACTION_BUFFER queued{};
            // Reset comes before the fields are set, as it would otherwise wipe them. The delay of
            // 5 s keeps the action waiting in the queue, so an empty queue after Esc can only come
            // from the skip.
            queued.Reset();
            queued.byKind = 1;
            queued.fDelay = 5.0f;
            ASSERT_TRUE(model->AddActionBuffer(queued));
            model->AddSummon(1, 4242);
            KeyUp(CharacterCreatePanel_cl::kKeyEsc);
            EXPECT_EQ(model->GetLobbyPoseIndex(), 7);
            EXPECT_TRUE(model->GetActionBuffer().IsEmpty());
            EXPECT_TRUE(model->GetSummons().empty());
        } else {
            Fire("onClickClassInfoSceneNextButton");
        }
        // The three ways out must leave the same state: the timer off and the character selection
        // reserved as the next step.
        EXPECT_FALSE(m_panel->GetCinematicTimer().IsEnable());
        EXPECT_EQ(m_login->GetReservedPanelStep(), VPanelStep_CharacterSelect);
        // Later frames and keys end nothing more.
        const auto before = CDebugLog::GetHistory().size();
        m_panel->UpdatePanel();
        KeyUp(CharacterCreatePanel_cl::kKeyEsc);
        EXPECT_EQ(CDebugLog::GetHistory().size(), before);
    }
}

TEST_F(ClassSelect, EscInTheClassListDoesNothingAndBackDisarmsUntilTheChangeEnds) {
    ShowStep(VPanelStep_ClassSelect);
    KeyUp(CharacterCreatePanel_cl::kKeyEsc);
    EXPECT_EQ(m_panel->GetSceneType(), CharacterCreatePanel_cl::kSceneClassList);
    // Going back disarms the navigation, so a second press during the panel change has no effect.
    // OnPanelShiftEnd is what arms it again.
    Fire("onClickClassSelectScenePrveButton");
    EXPECT_FALSE(m_panel->IsNavigationArmed());
    m_panel->OnPanelShiftEnd();
    EXPECT_TRUE(m_panel->IsNavigationArmed());
}

}  // namespace
