// The local player when the play scene activates (the world is shown): it
// stands at the entry place the world loader kept (its controller too),
// turning to the entry yaw, and wears the equipment display of the place.
#include <gtest/gtest.h>

#include "Engine/VisMeshBuffer.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CMover.h"
#include "PlaySceneFixture.h"
#include "Physics/vHavokCharacterController.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"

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

// A stealth of kind 4 keeps the own player half seen: the world shows it
// fading from full to half. Without a stealth it is shown whole; another
// stealth (faded out in the old world) keeps it unseen.
TEST_F(MyPlayerActivation, AKindFourStealthFadesThePlayerToHalf) {
    struct Case {
        int stealthKind;  // 0: not hidden
        bool fades;
        bool shown;
    };
    for (const Case c : {Case{4, true, true}, Case{1, false, false}, Case{0, false, true}}) {
        SCOPED_TRACE(testing::Message() << "stealth kind " << c.stealthKind);
        if (c.stealthKind != 0) player->SetStealth(1, 0, c.stealthKind, 0);
        player->UpdateAlphaFades(1.0f);  // the hiding fade ran out in the old world
        player->SetVisible(false);
        ASSERT_EQ(scene.ActivateScene(), 0);
        const auto& fade = player->GetAlphaFade();
        EXPECT_EQ(fade.active, c.fades);
        if (c.fades) {
            EXPECT_EQ(fade.from, 1.0f);
            EXPECT_EQ(fade.to, 0.5f);
            player->UpdateAlphaFades(1.0f);
            EXPECT_EQ(player->GetAlpha(), 0.5f) << "half seen";
        } else {
            EXPECT_EQ(player->IsVisible(), c.shown);
        }
        scene.DeactivateScene();
        if (c.stealthKind != 0) player->SetStealth(0, 0, 0, 0);
        player->UpdateAlphaFades(1.0f);
    }
}

// A transport the player was waiting for does not survive the world change,
// and the inventory's money is the player's.
TEST_F(MyPlayerActivation, TheTransportWaitEndsAndTheInventoryMoneyIsThePlayers) {
    player->SetTransportRequested(true);
    player->SetGold(5);
    auto* inventory = FindInGameDialog<InventoryDialog_cl>();
    if (inventory) inventory->SetMoney(123456789012);
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_FALSE(player->IsTransportRequested());
    if (inventory) EXPECT_EQ(player->GetGold(), 123456789012);
    else ADD_FAILURE() << "no inventory window in the play scene";
}

// The shown world is judged again from the main camera, and the worn items
// follow the player's bones again.
TEST_F(MyPlayerActivation, TheWorldIsJudgedFromTheCameraAgainAndTheWornItemsFollowTheBones) {
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    ASSERT_NE(context, nullptr);
    const int requests = context->GetVisibilityRequestCount();
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    ASSERT_EQ(scene.ActivateScene(), 0);
    EXPECT_EQ(context->GetVisibilityRequestCount(), requests + 1);
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("NotifyBoneChanged").size(), 1u);
    AppearanceJournal::Clear();
    AppearanceJournal::Enable(false);
}

}  // namespace
}  // namespace my_player_activation_test
