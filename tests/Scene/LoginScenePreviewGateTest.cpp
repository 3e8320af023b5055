// The login scene holds the end of a panel change while the new panel's
// preview model has run fewer than twelve updates.
#include <gtest/gtest.h>

#include "Engine/VInputManager.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "Network/Records/CharacterRecords.h"
#include "Scene/LoginScene.h"
#include "Support/ParserSocket.h"
#include "Support/ScopedWorld.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "System/LoadTimeObjects.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "../UI/UITestSupport.h"

namespace {

class LoginScenePreviewGate : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        RunLoadTimeList();  // the engine knows the player classes
        uitest::ResetParserSocket();
        VInputManagerPC::ResetDevices();
        CGeneral::GetInstance().m_iTestClient = 0;
        CGeneral::GetInstance().m_iAuto = 0;
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(900, L"Knight")});
        TB_CHARACTER_INFO info{};
        info.key = 1000;
        info.classNameTextId = 900;
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({info});
    }
    void TearDown() override {
        if (scene.IsActivated()) scene.DeactivateScene();
        VInputManagerPC::ResetDevices();
        UIManagerTest::TearDown();
        uitest::ResetParserSocket();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.DoUpdateScene(0.1f);
    }

    qmtest::ScopedWorld m_world{2};
    LoginScene scene;
};

TEST_F(LoginScenePreviewGate, TheChangeEndsAfterTheTwelfthUpdateOfTheModel) {
    scene.ActivateScene();
    Frames(6);
    ASSERT_EQ(scene.GetCurrentPanelStep(), VPanelStep_Login);
    auto* select = FindUIPanel<CharacterSelectPanel_cl>();
    ASSERT_NE(select, nullptr);
    STCharInfo character;
    character.objectId = 0x21;
    character.base.name = L"Alba";
    character.base.charClass = 1;
    select->SetCharacterSlot(0, character);
    select->ShowCharacter(0);
    CPlayer* model = m_world.Registry().GetPlayer(std::uint32_t{0});
    ASSERT_NE(model, nullptr);

    scene.SetLoginPanel(VPanelStep_CharacterSelect, false);
    Frames(1);
    ASSERT_EQ(scene.GetCurrentPanelStep(), VPanelStep_CharacterSelect);
    ASSERT_TRUE(select->HasPreviewModel());
    for (int update = 0; update <= 11; ++update) {
        EXPECT_FALSE(scene.GetFlags() & LoginScene::kFlagEndEffect) << update;
        EXPECT_EQ(select->GetPreviewThinkCount(), update);
        Frames(1);
        model->ThinkFunction();
    }
    Frames(1);
    EXPECT_TRUE(scene.GetFlags() & LoginScene::kFlagEndEffect);
}

}  // namespace
