// The turn-around action without a key of its own (a pad button): each
// press swings the view round to the player's other side, a held press
// once; another camera in use turns nothing.
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Manager/COptionManager.h"
#include "PlaySceneFixture.h"

namespace turn_around_view_test {
namespace {

class TurnAroundView : public play_scene_test::PlaySceneFixture {
protected:
    void SetUp() override {
        play_scene_test::PlaySceneFixture::SetUp();
        COptionManager::GetInstance().m_Key.Reset();
        COptionManager::GetInstance().m_Key.SetBinding(CKeyOption::TurnAround, CKeyOption::kNoKey, CKeyOption::kNoKey);
        // The engine's start of the player's entity makes it the camera's
        // player.
        player->InitFunction();
        ASSERT_NE(g_pCameraLocalPlayer, nullptr);
        g_spMainCamera->ResetToFollowCamera(false);
        follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
        ASSERT_NE(follow, nullptr);
        follow->SetTarget(player.get(), 0, false);
        player->SetTargetYaw(40.0f);
        g_spMainCamera->SetOrientation(hkvVec3(90.0f, 0.0f, 0.0f));
    }
    void TearDown() override {
        scene.OnInputKey(0, CKeyOption::TurnAround);
        COptionManager::GetInstance().m_Key.Reset();
        play_scene_test::PlaySceneFixture::TearDown();
    }
    // The swing runs its fifth of a second to the end.
    void Settle() {
        follow->Update(0.1f);
        follow->Update(0.1f);
    }
    CameraLookAtInputModifier* follow = nullptr;
};

TEST_F(TurnAroundView, EachPressSwingsTheViewToThePlayersOtherSideOnce) {
    EXPECT_EQ(scene.OnInputKey(1, CKeyOption::TurnAround), 0);
    EXPECT_TRUE(follow->IsSwinging());
    Settle();
    EXPECT_NEAR(CMoverEx::WrapAngle(g_spMainCamera->GetOrientation().x - (90.0f + 180.0f)), 0.0f, 0.01f);
    // The player turns to the view's new yaw.
    EXPECT_NEAR(CMoverEx::WrapAngle(player->GetTargetYaw() - (90.0f + 180.0f)), 0.0f, 0.01f);
    // Held: nothing more; released and pressed again: the next swing.
    scene.OnInputKey(1, CKeyOption::TurnAround);
    EXPECT_FALSE(follow->IsSwinging());
    scene.OnInputKey(0, CKeyOption::TurnAround);
    EXPECT_FALSE(follow->IsSwinging()) << "the release of the action is no turn";
    scene.OnInputKey(1, CKeyOption::TurnAround);
    EXPECT_TRUE(follow->IsSwinging());
    Settle();
    EXPECT_NEAR(CMoverEx::WrapAngle(g_spMainCamera->GetOrientation().x - 90.0f), 0.0f, 0.01f);
}

TEST_F(TurnAroundView, AnotherCameraInUseTurnsNothing) {
    g_spMainCamera->SetStaticCamera(hkvVec3(0, 0, 500), hkvVec3(0, 0, 0));
    scene.OnInputKey(1, CKeyOption::TurnAround);
    EXPECT_FALSE(follow->IsSwinging());
    EXPECT_FLOAT_EQ(g_spMainCamera->GetOrientation().x, 90.0f);
    scene.OnInputKey(0, CKeyOption::TurnAround);
}

}  // namespace
}  // namespace turn_around_view_test
