// The compass over the in-game panel's movie journal, a manual engine timer,
// a camera that looks along +y from beside the own player (who stands away
// from the origin) and event boxes of the plug-in's scene, in a maze (world
// type 1) whose kind sends the compass to no quest target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CGameNavigatorManager.h"
#include "Manager/CQuestNavigator.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/PlayingCut.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace game_navigator_test {

namespace {

// Moves a manual clock, places event boxes around the own player and checks which compass calls
// reach the movie. AddBox turns a distance and an angle into a world position, UpdateAt sets the
// time and runs one compass pass, and CompassCalls reads the result from the journal. The compass,
// the scene and several global pointers are shared beyond a case, so set-up fills them and
// tear-down puts them back. The player stands away from the origin, so an angle worked out from
// the origin instead of from the player would come out wrong.
const hkvVec3 kOwn(4000.0f, -2500.0f, 120.0f);

class GameNavigatorTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        Fire(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
        player = std::make_unique<qmtest::ScopedLocalPlayer>();
        (*player)->SetPosition(kOwn);
        camera = new CLogicCamera_cl();
        // Camera and player share one position, so an angle measured from either is the same.
        camera->SetPosition(kOwn);
        g_spMainCamera = camera;
        g_pWorldResourceHandler = &world;
        world.SetWorldType(1);
        // The global is borrowed for the case; the old pointer is kept so that tear-down can give
        // it back.
        previousCutscenes = g_pCutSceneManager;
        g_pCutSceneManager = &cutscenes;
        CMover::m_vGateOrPortalPos = hkvVec3(0.0f, 0.0f, 0.0f);
        compass().Init();
        // The clock starts at 100 seconds, and the times in the cases are chosen against this. The
        // first update comes at least 0.25 s later, past the compass's waiting time.
        timer.Set(100.0f);
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The compass lets go first, while its target boxes, the camera and the player still
        // exist.
        compass().Release();
        cutscenes.Clear();
        g_pCutSceneManager = previousCutscenes;
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        // This global and the cut-scene one point at members of the fixture and would dangle once
        // it is destroyed.
        g_pWorldResourceHandler = nullptr;
        g_spMainCamera = nullptr;
        CMover::m_vGateOrPortalPos = hkvVec3(0.0f, 0.0f, 0.0f);
        player.reset();
        UIManagerTest::TearDown();
    }
    static CGameNavigatorManager& compass() { return CGameNavigatorManager::GetInstance(); }
    // A box `distance` units from the own player, seen `degrees` to the
    // right of the camera's look.
    void AddBox(int id, float distance, double degrees, int boxType = 11) {
        // Angles in the world run anticlockwise from +x, and the camera looks along +y, which is
        // 90 degrees; turning right therefore subtracts. For 40.5 degrees at 1000 units the yaw is
        // 49.5, which puts the box about 649 units along +x and 760 along +y from the player.
        const double yaw = (90.0 - degrees) * 3.14159265358979323846 / 180.0;
        const hkvVec3 at(kOwn.x + static_cast<float>(distance * std::cos(yaw)),
                         kOwn.y + static_cast<float>(distance * std::sin(yaw)), kOwn.z);
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::make_unique<VEventBox>(boxType, id, at));
    }
    std::vector<std::string> CompassCalls() const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie)) {
            // A search limited to position 0 is a test for the prefix, so the rotation and close
            // calls are both kept. The next line cuts off the clip path in front of the name.
            if (e.function.rfind("SetGameCompass", 0) != 0) continue;
            out.push_back(e.text.substr(e.text.find("SetGameCompass")));
        }
        return out;
    }
    void UpdateAt(float seconds) {
        timer.Set(seconds);
        compass().Update();
    }

    qmtest::ScopedManualTimer timer;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    std::unique_ptr<qmtest::ScopedLocalPlayer> player;
    CLogicCamera_cl* camera = nullptr;
    WorldResourceHandler world;
    CutSceneManager_cl cutscenes;
    CutSceneManager_cl* previousCutscenes = nullptr;
};

TEST_F(GameNavigatorTest, ATargetPointsTheCompassAndUpdatesComeAtMostEveryFifthOfASecond) {
    // The movie gets whole degrees, 40 for 40.5. The half degree keeps the angle clear of a whole
    // number, where a tiny rounding error could turn 40 into 39.
    AddBox(77, 1000.0f, 40.5);
    AddBox(78, 1000.0f, 80.5);
    compass().SetTargetEventBox(77);
    ASSERT_EQ(compass().GetTargetId(), 77);
    UpdateAt(100.25f);
    EXPECT_TRUE(compass().IsShown());
    // Showing the compass first sends a rotation of 0, and the real angle follows in the same
    // pass.
    EXPECT_EQ(CompassCalls(), (std::vector<std::string>{"SetGameCompassRotation(0)", "SetGameCompassRotation(40)"}));
    UiMovie::ClearJournal();
    compass().SetTargetEventBox(78);
    UpdateAt(100.35f);
    EXPECT_TRUE(CompassCalls().empty()) << "0.1 s after the last pass";
    // This is 0.25 s after the last real pass but only 0.15 s after the skipped one. The call goes
    // out, so a skipped update does not start the wait again.
    UpdateAt(100.5f);
    EXPECT_EQ(CompassCalls(), std::vector<std::string>{"SetGameCompassRotation(80)"});
}

TEST_F(GameNavigatorTest, ANearTargetHidesTheCompassAndClearsTheGatePosition) {
    // The two distances lie on either side of the limit: at 490 units the compass stays hidden, at
    // 510 it shows.
    AddBox(77, 490.0f, 10.5);
    AddBox(78, 510.0f, 10.5);
    // Starts from a position other than zero, so that the clearing can be seen.
    CMover::m_vGateOrPortalPos = hkvVec3(1.0f, 2.0f, 3.0f);
    compass().SetTargetEventBox(77);
    UpdateAt(100.3f);
    EXPECT_FALSE(compass().IsShown());
    // The compass was not on show before, so there is nothing to close and no close call is sent.
    EXPECT_TRUE(CompassCalls().empty());
    EXPECT_EQ(CMover::m_vGateOrPortalPos.x, 0.0f);
    EXPECT_EQ(CMover::m_vGateOrPortalPos.y, 0.0f);
    compass().SetTargetEventBox(78);
    UpdateAt(100.6f);
    EXPECT_TRUE(compass().IsShown());
    EXPECT_EQ(CompassCalls(), (std::vector<std::string>{"SetGameCompassRotation(0)", "SetGameCompassRotation(10)"}));
}

TEST_F(GameNavigatorTest, SmallTurnsAreNotSentAndTwoDegreesAre) {
    AddBox(77, 1000.0f, 31.5);
    // Just over the two degrees: 32.05 - 30 = 2.05. The small excess keeps float rounding from
    // dropping it below the limit.
    AddBox(78, 1000.0f, 32.05);
    compass().SetTargetEventBox(77);
    compass().SetVisible(true);
    // Sets the angle that later turns are measured from, so the case does not depend on an earlier
    // pass.
    compass().SetRotation(30.0f);
    UiMovie::ClearJournal();
    UpdateAt(100.3f);
    EXPECT_TRUE(CompassCalls().empty()) << "30.0 to 31.5";
    // The angle stays at the last one sent, not the last one measured, so slow turns add up.
    // Measured from 31.5, the next target would be only 0.55 degrees away and would not be sent.
    EXPECT_FLOAT_EQ(compass().GetAngle(), 30.0f);
    compass().SetTargetEventBox(78);
    UpdateAt(100.6f);
    EXPECT_EQ(CompassCalls(), std::vector<std::string>{"SetGameCompassRotation(32)"});
}

TEST_F(GameNavigatorTest, APlayingCutsceneClosesTheCompass) {
    AddBox(77, 1000.0f, 45.5);
    compass().SetTargetEventBox(77);
    UpdateAt(100.3f);
    ASSERT_TRUE(compass().IsShown());
    UiMovie::ClearJournal();
    ASSERT_NE(qmtest::StartTestCut(cutscenes), nullptr);
    // Makes sure that the cut is really running, since otherwise the close checked below would
    // have another cause.
    ASSERT_TRUE(cutscenes.IsPlay());
    UpdateAt(100.6f);
    EXPECT_FALSE(compass().IsShown());
    EXPECT_EQ(CompassCalls(), std::vector<std::string>{"SetGameCompassClose()"});
}

TEST_F(GameNavigatorTest, PortalsShowOnlyWithoutTheirEffectAndTargetsOnlyInAMaze) {
    VPortalBox::Settings settings{};
    // 800 units along both axes is about 1131 units away, well beyond the distance at which a near
    // target hides the compass.
    const hkvVec3 far(kOwn.x + 800.0f, kOwn.y + 800.0f, kOwn.z);
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::make_unique<VPortalBox>(90, far, hkvVec3{}, settings));
    compass().SetTargetEventBox(90);
    UpdateAt(100.3f);
    EXPECT_TRUE(compass().IsShown()) << "a portal without effect";
    // The scene owns the box; this pointer is good until tear-down clears the event objects. The
    // cast fits because the box with id 90 was added as a portal.
    auto* portal = static_cast<VPortalBox*>(VGamePlugInSceneManager::GetInstance().SearchEventBoxID(90));
    portal->SetEffectType(2);
    UpdateAt(100.6f);
    EXPECT_FALSE(compass().IsShown()) << "a portal with its effect on";
    // ClearTargetEffect puts the portal's effect back to 1 and drops it.
    compass().ClearTargetEffect();
    EXPECT_EQ(portal->GetEffectType(), 1);
    EXPECT_EQ(compass().GetTargetId(), 0);
    // Outside a maze the target is not taken; unknown ids give none.
    compass().SetTargetEventBox(4242);
    EXPECT_EQ(compass().GetTargetId(), 0);
    // The same portal was accepted as a target in world type 1, so only the change of world type
    // can refuse it here.
    world.SetWorldType(0);
    compass().SetTargetEventBox(90);
    EXPECT_EQ(compass().GetTargetId(), 0);
    EXPECT_EQ(compass().FindQuestTarget(), nullptr) << "no accepted main episode";
    // Reset closes it; without an own character an update closes it too.
    world.SetWorldType(1);
    compass().SetTargetEventBox(90);
    // An effect type of 0 counts as no effect, so the portal can be shown again.
    portal->SetEffectType(0);
    UpdateAt(101.0f);
    ASSERT_TRUE(compass().IsShown());
    UiMovie::ClearJournal();
    // Takes the own player away in mid-case. The reset in tear-down then finds an empty pointer
    // and does nothing.
    player.reset();
    UpdateAt(101.3f);
    EXPECT_FALSE(compass().IsShown());
    EXPECT_EQ(CompassCalls(), std::vector<std::string>{"SetGameCompassClose()"});
}

}  // namespace

}  // namespace game_navigator_test
