// The local player when the play scene activates (the world is shown): it
// stands at the entry place the world loader kept (its controller too),
// turning to the entry yaw, and wears the equipment display of the place.
#include <gtest/gtest.h>

#include "GamePlugin/CMover.h"
#include "PlaySceneFixture.h"
#include "Physics/vHavokCharacterController.h"

namespace my_player_activation_test {
namespace {

using MyPlayerActivation = play_scene_test::PlaySceneFixture;

TEST_F(MyPlayerActivation, ThePlayerAndItsControllerStandAtTheEntryTurningToTheEntryYaw) {
    const hkvVec3 entry(310.0f, -420.0f, 12.0f);
    GameWorldManager& world = GameWorldManager::GetInstance();
    world.SetLastSettingPosition(entry);
    world.SetEntryYaw(135.0f);
    player->SetPosition(hkvVec3(1.0f, 2.0f, 3.0f));
    player->SetYaw(10.0f);
    player->SetupPhysicsAndBound(30.0f, 180.0f, 1.0f);
    vHavokCharacterController* controller = player->GetPhysicsControl();
    ASSERT_NE(controller, nullptr);
    controller->SetPosition(hkvVec3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_EQ(player->GetPosition(), entry);
    EXPECT_EQ(controller->GetPosition(), entry);
    EXPECT_EQ(player->GetTargetYaw(), 135.0f) << "the player turns to the entry yaw";
    world.SetLastSettingPosition(hkvVec3());
    world.SetEntryYaw(0.0f);
}

// The field display in a maze outside towns, the town display elsewhere; a
// map of type 12 loads every animation file.
TEST_F(MyPlayerActivation, TheEquipmentDisplayFollowsThePlace) {
    struct Case {
        int inMaze;
        int mapType;
        int mode;
        bool loadAll;
    };
    for (const Case c : {Case{0, 0, 1, false}, Case{1, 6, 1, false}, Case{1, 3, 2, false}, Case{1, 12, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "maze " << c.inMaze << " type " << c.mapType);
        g_bInMaze = static_cast<std::uint8_t>(c.inMaze);
        g_nCurrentMazeKind = static_cast<std::uint8_t>(c.mapType);
        g_nEquipDisplayMode = 0;
        CMover::m_bLoadAllAnimXML = !c.loadAll;
        ASSERT_EQ(scene.ActivateScene(), 0);
        EXPECT_EQ(g_nEquipDisplayMode, c.mode);
        EXPECT_EQ(CMover::m_bLoadAllAnimXML, c.loadAll);
        scene.DeactivateScene();
    }
    CMover::m_bLoadAllAnimXML = false;
    g_nEquipDisplayMode = 0;
}

}  // namespace
}  // namespace my_player_activation_test
