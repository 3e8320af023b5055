// A skill played in its own scene: the skill's timeline enters it (user-data
// kind 6) and leaves it (kind 7); while it plays the in-game panel, the
// cross-hair and the floating combat texts are hidden and the skill's camera
// direction runs.
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "Combat/VDamageVisualizer.h"
#include "Engine/VPrefab.h"
#include "Engine/VType.h"
#include "Engine/VisFile.h"
#include "PlayMessagesFixture.h"
#include "Scene/EventDirectionManager.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace skill_prefab_scene_test {
namespace {

// Plays a skill's scene on the local player and checks what it hides and what comes back. The
// fixture writes a small prefab file, loads one skill row that names it and puts the panel, the
// cross-hair and the damage texts in their shown state. The tests make that skill current and then
// send the user-data events by hand; the event's other arguments are zero, so the scene to play is
// found through the current skill row, which must be set first.
constexpr std::uint32_t kStageSkill = 4100;

class SkillPrefabScene : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        V_REGISTER_CLASS(VisBaseEntity_cl);
        qmtest::WriteFile(m_dir / "World/Stage.vprefab", "<prefab><entity class=\"VisBaseEntity_cl\" pos=\"0 100 0\"/></prefab>");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_dir.path().c_str()));
        TB_SKILL stage{};
        stage.key = kStageSkill;
        stage.prefabSceneKind = 2;
        stage.prefabName = L"Stage";
        stage.cameraDirectionFile = L"Dir_Stage";
        stage.cameraDirectionFlag = 3;
        qmtest::LoadTableRows<TB_SKILL>({stage});
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        hud = FindInGameDialog<HeadUpDisplay_cl>();
        ASSERT_NE(hud, nullptr);
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        // The panel may have no movie yet; one is then made from the panel's own file name, so
        // that the cross-hair clip has a root to be added to.
        if (!movie) movie = UiMovie::CreateMovie(panel->GetMovieFileName());
        ASSERT_NE(movie, nullptr);
        ScaleformListener_cl::BindMovieValue(hud, "CrossHair", UiMovie::AddClip(UiMovie::Root(movie), "CrossHair"));
        panel->SetVisible(true);
        g_DamageVisualizer.m_bHidden = false;
        me().SetPosition({120.0f, 340.0f, 5.0f});
        me().SetYaw(75.0f);
    }
    void TearDown() override {
        // The flag sits in a global that outlives the test: a test stopped between enter and leave
        // would otherwise hand hidden combat texts to the next one.
        g_DamageVisualizer.m_bHidden = false;
        VPrefabManager::GlobalManager().RemoveAll();
        VisFile_cl::RemoveDataDirectory(m_dir.path().c_str());
        qmtest::LoadTableRows<TB_SKILL>({});
        PlayMessagesTest::TearDown();
    }
    // Gives false for an unbound value as well as for a hidden one, so a false answer means
    // something only after a true one; the first test asserts that before the scene starts.
    bool CrossHairShown() const {
        VSmartPtr<VScaleformValue> cross = hud->GetMovieValue("CrossHair");
        return cross && cross->GetDisplayVisible();
    }

    qmtest::TempDir m_dir;
    InGamePanel_cl* panel = nullptr;
    HeadUpDisplay_cl* hud = nullptr;
};

TEST_F(SkillPrefabScene, TheSceneHidesTheWindowsAndRunsTheSkillsDirection) {
    hud->SetCrossHairVisible(true);
    ASSERT_TRUE(CrossHairShown());
    me().SetCurSkillRow(kStageSkill);
    me().OnUserDataEvent(6, 0, 0, 0.0f);
    ASSERT_TRUE(me().IsSkillPrefabActive());
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(CrossHairShown());
    EXPECT_TRUE(g_DamageVisualizer.m_bHidden);
    const EventDirectionManager& direction = EventDirectionManager::GetInstance();
    EXPECT_EQ(direction.GetKind(), EventDirectionManager::eKind_CameraAnimation);
    EXPECT_EQ(direction.GetValue(), 3) << "the row's camera-direction flag";

    // The direction holds the main camera (another camera than the follow
    // camera) when the scene ends: the leave gives the follow camera back.
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->CreateModifiers();
    g_spMainCamera->ResetToFollowCamera(false);
    // Moves the camera off the follow mode, so the later check for eCameraMode_Follow cannot pass
    // on the state set up here.
    g_spMainCamera->m_iCameraMode = eCameraMode_Riding;
    me().OnUserDataEvent(7, 0, 0, 0.0f);
    EXPECT_FALSE(me().IsSkillPrefabActive());
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(CrossHairShown());
    EXPECT_FALSE(g_DamageVisualizer.m_bHidden);
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Follow);
    // The global must not keep this test's camera; the checks since it was made do not stop the
    // test, so this line is reached even when one fails.
    g_spMainCamera = nullptr;
}

// A prefab file that is not there leaves the windows as they are.
TEST_F(SkillPrefabScene, AMissingPrefabHidesNothing) {
    TB_SKILL lost{};
    lost.key = kStageSkill;
    lost.prefabSceneKind = 2;
    lost.prefabName = L"NoSuchStage";
    lost.cameraDirectionFile = L"0";
    qmtest::LoadTableRows<TB_SKILL>({lost});
    me().SetCurSkillRow(kStageSkill);
    me().OnUserDataEvent(6, 0, 0, 0.0f);
    EXPECT_FALSE(me().IsSkillPrefabActive());
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(g_DamageVisualizer.m_bHidden);
}

}  // namespace
}  // namespace skill_prefab_scene_test
