// A skill's prefab scene and the engine's visibility: on entry the scene's
// static meshes are drawn for the player and sorted into the zones around
// the anchor, the world manager's context camera becomes the scene's
// visibility object at the main camera's place, and the jump to the anchor
// is placed under the application's scene-update switch; on leave the
// meshes go, the main camera comes back to the context camera and the scene
// judges visibility from the camera again. Entered and left through the
// skill timeline's user-data events, as the running client does.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Engine/VPrefab.h"
#include "Engine/VType.h"
#include "Engine/VisCamera.h"
#include "Engine/VisFile.h"
#include "Engine/VisSceneManager.h"
#include "Engine/VisStaticMeshInstance.h"
#include "PlayMessagesFixture.h"
#include "Scene/GameWorldManager.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_SKILL.h"

namespace skill_prefab_zones_test {
namespace {

constexpr std::uint32_t kZoneSkill = 4200;
const hkvVec3 kStart(120.0f, 340.0f, 5.0f);
const hkvVec3 kWorldCamera(100.0f, 200.0f, 300.0f);

// The application of the running client, noting where the player stood at
// each turn of the scene-update switch.
class SwitchWatchingApp : public VisionApp_cl {
public:
    void SetSceneUpdateSwitch(bool raised) override {
        VisionApp_cl::SetSceneUpdateSwitch(raised);
        turns.emplace_back(raised, watched ? watched->GetPosition() : hkvVec3());
    }
    const VisObject3D_cl* watched = nullptr;
    std::vector<std::pair<bool, hkvVec3>> turns;
};

class SkillPrefabZones : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        V_REGISTER_CLASS(VisBaseEntity_cl);
        qmtest::WriteFile(m_dir / "World/ZoneStage.vprefab",
                          "<prefab><staticmesh mesh=\"ZoneStage_Floor\" pos=\"0 0 -5\" submeshes=\"2\"/>"
                          "<entity class=\"VisBaseEntity_cl\" pos=\"0 100 0\"/></prefab>");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_dir.path().c_str()));
        TB_SKILL stage{};
        stage.key = kZoneSkill;
        stage.prefabSceneKind = 2;
        stage.prefabName = L"ZoneStage";
        stage.cameraDirectionFile = L"0";
        qmtest::LoadTableRows<TB_SKILL>({stage});
        GameWorldManager& world = GameWorldManager::GetInstance();
        m_bStartedWorldManager = !world.HasContextCamera();
        if (m_bStartedWorldManager) world.Init(nullptr);
        ASSERT_TRUE(world.HasContextCamera());
        VisSceneManager_cl& scene = Vision::GetSceneManager();
        scene.RemoveAllVisibilityZones();
        const hkvVec3 anchor = me().GetPrefabAnchor();
        m_pStageZone = scene.AddVisibilityZone(hkvAlignedBBox(anchor - hkvVec3(500.0f, 500.0f, 500.0f),
                                                              anchor + hkvVec3(500.0f, 500.0f, 500.0f)));
        m_pWorldZone = scene.AddVisibilityZone(hkvAlignedBBox(hkvVec3(-2000.0f, -2000.0f, -2000.0f),
                                                              hkvVec3(2000.0f, 2000.0f, 2000.0f)));
        m_watch = new SwitchWatchingApp();
        m_watch->watched = &me();
        Vision::SetApplication(m_watch.GetPtr());
        VisCamera_cl& camera = Vision::Camera();
        camera.Set(camera.GetRotation(), kWorldCamera);
        me().SetPosition(kStart);
        me().SetYaw(75.0f);
        me().SetCurSkillRow(kZoneSkill);
    }
    void TearDown() override {
        Vision::SetApplication(m_app.GetPtr());
        m_watch = nullptr;
        Vision::GetSceneManager().SetVisibilityObject(nullptr);
        Vision::GetSceneManager().RemoveAllVisibilityZones();
        Vision::Camera().Reset();
        if (m_bStartedWorldManager) GameWorldManager::GetInstance().Shutdown();
        VPrefabManager::GlobalManager().RemoveAll();
        VisFile_cl::RemoveDataDirectory(m_dir.path().c_str());
        qmtest::LoadTableRows<TB_SKILL>({});
        PlayMessagesTest::TearDown();
    }

    qmtest::TempDir m_dir;
    bool m_bStartedWorldManager = false;
    VisVisibilityZone_cl* m_pStageZone = nullptr;
    VisVisibilityZone_cl* m_pWorldZone = nullptr;
    VSmartPtr<SwitchWatchingApp> m_watch;
};

TEST_F(SkillPrefabZones, TheScenesMeshesAreZonedAtTheAnchorAndTheWorldIsJudgedFromTheCamerasPlace) {
    me().OnUserDataEvent(6, 0, 0, 0.0f);
    ASSERT_TRUE(me().IsSkillPrefabActive());

    VisStaticMeshInstance_cl* floor = VisStaticMeshInstance_cl::SearchByName("ZoneStage_Floor");
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->GetSubmeshInstanceCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(floor->GetSubmeshInstance(i)->GetOwner(), &me()) << "sub-mesh " << i;
    ASSERT_EQ(floor->GetVisibilityZoneCount(), 1);
    EXPECT_EQ(floor->GetVisibilityZone(0), m_pStageZone);
    EXPECT_TRUE(m_pStageZone->HasStaticGeometryInstance(floor));
    EXPECT_EQ(m_pWorldZone->GetStaticGeometryInstanceCount(), 0);

    const VisVisibilityObject_cl* seenFrom = Vision::GetSceneManager().GetVisibilityObject();
    ASSERT_NE(seenFrom, nullptr);
    EXPECT_EQ(seenFrom, GameWorldManager::GetInstance().GetContextCamera());
    EXPECT_EQ(seenFrom->GetPosition(), kWorldCamera);

    // Raised with the player still at its start, lowered once it stands at
    // the anchor facing yaw 0.
    const std::vector<std::pair<bool, hkvVec3>> turns{{true, kStart}, {false, me().GetPrefabAnchor()}};
    EXPECT_EQ(m_watch->turns, turns);
    EXPECT_FALSE(m_watch->IsSceneUpdateSwitchRaised());
    EXPECT_EQ(me().GetPosition(), me().GetPrefabAnchor());
    EXPECT_EQ(me().GetYaw(), 0.0f);

    // The skill's direction takes the camera into the scene; the leave
    // brings it back and disposes of the scene.
    VisCamera_cl& camera = Vision::Camera();
    camera.Set(camera.GetRotation(), me().GetPrefabAnchor() + hkvVec3(0.0f, -300.0f, 150.0f));
    me().OnUserDataEvent(7, 0, 0, 0.0f);
    EXPECT_FALSE(me().IsSkillPrefabActive());
    EXPECT_EQ(VisStaticMeshInstance_cl::SearchByName("ZoneStage_Floor"), nullptr);
    EXPECT_EQ(m_pStageZone->GetStaticGeometryInstanceCount(), 0);
    EXPECT_EQ(Vision::GetSceneManager().GetVisibilityObject(), nullptr);
    EXPECT_EQ(camera.GetPosition(), kWorldCamera);
    EXPECT_FALSE(GameWorldManager::GetInstance().IsContextCameraInUse());
    EXPECT_EQ(me().GetPosition(), kStart);
    EXPECT_EQ(me().GetYaw(), 75.0f);
}

// A scene whose prefab is missing leaves the zones, the visibility object
// and the switch alone.
TEST_F(SkillPrefabZones, AMissingPrefabTouchesNoZoneNorTheVisibilityObject) {
    TB_SKILL lost{};
    lost.key = kZoneSkill;
    lost.prefabSceneKind = 2;
    lost.prefabName = L"NoSuchZoneStage";
    lost.cameraDirectionFile = L"0";
    qmtest::LoadTableRows<TB_SKILL>({lost});
    me().OnUserDataEvent(6, 0, 0, 0.0f);
    EXPECT_FALSE(me().IsSkillPrefabActive());
    EXPECT_EQ(m_pStageZone->GetStaticGeometryInstanceCount(), 0);
    EXPECT_EQ(Vision::GetSceneManager().GetVisibilityObject(), nullptr);
    EXPECT_TRUE(m_watch->turns.empty());
    EXPECT_EQ(me().GetPosition(), kStart);
}

}  // namespace
}  // namespace skill_prefab_zones_test
