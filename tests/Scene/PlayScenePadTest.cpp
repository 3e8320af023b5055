// The play scene's game pad over the pad device and the scene's input map:
// the layouts by device name, the action chosen from the bindings (the key
// slot's events, the keyboard buffer's records), directions and evade, the
// virtual mouse's messages on the engine window and the wheel, and the
// choice of the pad focus window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"
#include "Engine/VisVideo.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/COptionManager.h"
#include "Scene/PlayScene.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "System/CKeyboardBuffer.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "Win32/WinMouseMessages.h"
#include "Win32/Window.h"
#include "../UI/UITestSupport.h"
#include "PlayScenePadFixture.h"
#include "Scene/WorldFlags.h"

namespace {

using padtest::Binding;
using padtest::PlayScenePadTest;

TEST(PlayScenePadLayout, LayoutsByDeviceName) {
    struct Case {
        const char* name;
        unsigned x, l2;
    };
    const Case cases[] = {
        {"Controller (XBOX One For Windows)", 28, 15}, {"DualSense Edge", 28, 15},   {"Wireless Controller", 28, 15},
        {"Generic USB Joystick", 29, 14},              {"", 29, 14},
    };
    for (const Case& c : cases) {
        const PlayScene::PadLayout& layout = PlayScene::FindPadLayout(c.name);
        EXPECT_EQ(layout.buttons[2], c.x) << c.name;
        EXPECT_EQ(layout.buttons[4], c.l2) << c.name;
    }
    EXPECT_EQ(PlayScene::GetPadPriorityList().size(), 65u);
}

TEST_F(PlayScenePadTest, SetUpMapsTheLayoutOfTheDevice) {
    VInputMap* map = scene.GetInputMap();
    EXPECT_EQ(map->GetMappedControl(94, 0), 28u);
    EXPECT_EQ(map->GetMappedControl(87, 0), 20u);
    EXPECT_EQ(map->GetMappedNegativeControl(88, 0), 17u);
    EXPECT_FLOAT_EQ(map->GetMappedOptions(84, 0)->fDeadZone, 0.25f);
    EXPECT_TRUE(map->GetMappedOptions(90, 0)->bOnceOnKeyDown);
}

TEST_F(PlayScenePadTest, UseGamePadOneMeansNoPadProcessing) {
    Bind(CKeyOption::Jump, Button(92));
    Pad().SetControlValue(kTriggerA, 1.0f);
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorMode(false);  // game mode
    COptionManager::GetInstance().m_Control.useGamePad = 1;
    scene.GameCommonScene::DoUpdateScene(0.016f);
    EXPECT_TRUE(scene.keys.empty());
    COptionManager::GetInstance().m_Control.useGamePad = 0;
    scene.GameCommonScene::DoUpdateScene(0.016f);
    EXPECT_EQ(scene.keys, (std::vector<std::pair<int, int>>{{1, CKeyOption::Jump}}));
}

TEST_F(PlayScenePadTest, OneButtonBoundTwiceChoosesTheLaterAction) {
    Bind(CKeyOption::UseItem1, Button(80));
    Bind(CKeyOption::AutoRun, Button(80));  // after UseItem1 in the priority list
    Pad().SetControlValue(kDpadUp, 1.0f);
    EXPECT_EQ(Frame(), (std::vector<std::pair<int, int>>{{1, CKeyOption::AutoRun}}));
}

TEST_F(PlayScenePadTest, AChordWinsOverASingleButton) {
    Bind(CKeyOption::UseItem1, Button(82));
    Bind(CKeyOption::UseSkill1, Button(82, 96));
    Pad().SetControlValue(kDpadLeft, 1.0f);
    Pad().SetControlValue(kTriggerL2, 1.0f);
    EXPECT_EQ(Frame(), (std::vector<std::pair<int, int>>{{1, CKeyOption::UseSkill1}}));
}

TEST_F(PlayScenePadTest, StartWithAnyButtonIsTheModeChange) {
    Bind(CKeyOption::Jump, Button(92));
    Pad().SetControlValue(kTriggerA, 1.0f);
    Pad().SetControlValue(kStart, 1.0f);
    EXPECT_EQ(Frame(), (std::vector<std::pair<int, int>>{{1, CKeyOption::UIModeChange}}));
}

TEST_F(PlayScenePadTest, DefaultAttackHeldRepeatsAndReleasesOnce) {
    Bind(CKeyOption::DefaultAttack, Button(92));
    COptionManager::GetInstance().m_Key.SetBinding(CKeyOption::DefaultAttack, 100, CKeyOption::kNoKey);
    Pad().SetControlValue(kTriggerA, 1.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Frame(), (std::vector<std::pair<int, int>>{{1, CKeyOption::DefaultAttack}}));
    EXPECT_TRUE(scene.IsPadActionHeld(CKeyOption::DefaultAttack));
    Pad().SetControlValue(kTriggerA, 0.0f);
    EXPECT_EQ(Frame(), (std::vector<std::pair<int, int>>{{0, CKeyOption::DefaultAttack}}));
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(scene.IsPadActionHeld(CKeyOption::DefaultAttack));
}

TEST_F(PlayScenePadTest, AnAxisFromPlusToMinusInOneFrame) {
    Bind(CKeyOption::Left, {0, -1, 84, -1});
    Bind(CKeyOption::Right, {0, -1, 84, 1});
    Pad().SetControlValue(10, 1.0f);  // right
    EXPECT_EQ(Frame(), (std::vector<std::pair<int, int>>{{1, CKeyOption::Right}}));
    Pad().SetControlValue(10, 0.0f);
    Pad().SetControlValue(9, 1.0f);  // left
    EXPECT_EQ(Frame(), (std::vector<std::pair<int, int>>{{1, CKeyOption::Left}, {0, CKeyOption::Right}}));
}

TEST_F(PlayScenePadTest, EvadeRepeatsWhileHeldAndReleasesOnce) {
    Bind(CKeyOption::Evade, Button(93));
    Pad().SetControlValue(27, 1.0f);  // B
    const std::vector<std::pair<int, int>> held = Frame();
    EXPECT_EQ(held.front(), (std::pair<int, int>{1, CKeyOption::Evade}));
    Pad().SetControlValue(27, 0.0f);
    EXPECT_EQ(Frame(), (std::vector<std::pair<int, int>>{{0, CKeyOption::Evade}}));
}

TEST_F(PlayScenePadTest, ALostPadStopsTheMovement) {
    Bind(CKeyOption::Right, {0, -1, 84, 1});
    Pad().SetControlValue(10, 1.0f);
    Frame();
    Pad().SetConnected(false);
    player->SetMoving(true);
    EXPECT_EQ(Frame(), (std::vector<std::pair<int, int>>{{0, CKeyOption::Right}}));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(PlayScenePadTest, L2HeldClicksOnceAndReleasesWithAMove) {
    VInputManagerPC::GetMouse().SetPosition(100.0f, 200.0f);
    Pad().SetControlValue(kTriggerL2, 1.0f);
    for (int i = 0; i < 4; ++i) scene.ProcessPadCursorInput();
    EXPECT_EQ(Messages(), std::vector<UINT>{WM_LBUTTONDOWN});
    EXPECT_EQ(Vision::Video::GetWindow()->sent.front().wParam, MK_LBUTTON);
    EXPECT_EQ(Vision::Video::GetWindow()->sent.front().lParam, (200 << 16) | 100);
    Pad().SetControlValue(kTriggerL2, 0.0f);
    scene.ProcessPadCursorInput();
    scene.ProcessPadCursorInput();
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE}));
    Vision::Video::GetWindow()->sent.clear();
    Pad().SetControlValue(kTriggerR2, 1.0f);
    scene.ProcessPadCursorInput();
    EXPECT_EQ(Messages(), std::vector<UINT>{WM_RBUTTONDOWN});
}

TEST_F(PlayScenePadTest, TheRightStickScrollsAtMostEveryFifthOfASecond) {
    Pad().SetControlValue(18, 1.0f);  // right stick down (Xbox layout: axis 17 / 18)
    float now = 1.0f;
    for (int i = 0; i < 8; ++i) {
        timer.Set(now += 0.06f);
        scene.ProcessPadCursorInput();
    }
    const auto& sent = Vision::Video::GetWindow()->sent;
    ASSERT_EQ(Messages(), (std::vector<UINT>{WM_MOUSEWHEEL, WM_MOUSEWHEEL}));
    EXPECT_EQ(static_cast<std::int16_t>(sent[0].wParam >> 16), -120);
    Win32Window::SetKeyDown(VK_CONTROL, true);
    timer.Set(now += 0.25f);
    scene.ProcessPadCursorInput();
    EXPECT_EQ(sent.back().wParam & 0xFFFF, MK_CONTROL);
    Win32Window::SetKeyDown(VK_CONTROL, false);
}

TEST_F(PlayScenePadTest, TheCursorKeyActionsFromStartSelectAndB) {
    COptionManager::GetInstance().m_Key.SetBinding(CKeyOption::UIModeChange, 200, CKeyOption::kNoKey);
    COptionManager::GetInstance().m_Key.SetBinding(CKeyOption::PickupItem, 0, CKeyOption::kNoKey);
    Pad().SetControlValue(kStart, 1.0f);
    Pad().SetControlValue(5, 1.0f);  // SELECT: its key-table entry is 0
    scene.ProcessPadCursorInput();
    scene.ProcessPadCursorInput();
    Pad().SetControlValue(kStart, 0.0f);
    scene.ProcessPadCursorInput();
    EXPECT_EQ(scene.keys, (std::vector<std::pair<int, int>>{{1, CKeyOption::UIModeChange},
                                                             {1, CKeyOption::UIModeChange},
                                                             {0, CKeyOption::UIModeChange}}));
}

TEST_F(PlayScenePadTest, CapturedControlStates) {
    PlayScene::PadControlState states[PlayScene::kPadControlCount];
    EXPECT_EQ(scene.CollectPadControlStates(states), 0);
    Pad().SetControlValue(kTriggerA, 1.0f);
    Pad().SetControlValue(9, 1.0f);  // left stick left
    EXPECT_EQ(scene.CollectPadControlStates(states), 2);
    EXPECT_EQ(states[12].control, 92);
    EXPECT_EQ(states[12].button, 1);
    EXPECT_EQ(states[4].control, 84);
    EXPECT_EQ(states[4].direction, -1);
    EXPECT_EQ(states[0].control, 0);
}

TEST_F(PlayScenePadTest, AFlaggedWindowWithoutAFocusNameEndsTheWalk) {
    uitest::ShowPanel("InGamePanel_cl");
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    // Window 20 has the pad flag and no focus name; 23 is "Community".
    auto* unnamed = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(20));
    auto* community = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(23));
    ASSERT_NE(unnamed, nullptr);
    ASSERT_NE(community, nullptr);
    ASSERT_TRUE(unnamed->GetAttribute() & 1u);
    ASSERT_TRUE(community->GetAttribute() & 1u);
    unnamed->SetVisible(true);
    community->SetVisible(true);
    scene.UpdatePadFocusWindow();
    // The walk ended without a name: the fallbacks decide (the quick menu
    // window exists).
    EXPECT_EQ(VScaleformGamePadManager::GetInstance().GetActivePanel(), "menu");
    unnamed->SetVisible(false);
    scene.UpdatePadFocusWindow();
    EXPECT_EQ(VScaleformGamePadManager::GetInstance().GetActivePanel(), "Community");
    // Keeping the focus: the window closes, the choice runs again.
    community->SetVisible(false);
    scene.CheckPadFocusWindow();
    EXPECT_EQ(VScaleformGamePadManager::GetInstance().GetActivePanel(), "menu");
}

TEST(PlayScenePadFocus, FocusNamesByDialogIndex) {
    EXPECT_STREQ(PlayScene::GetPadFocusName(0), "Inventory");
    EXPECT_STREQ(PlayScene::GetPadFocusName(59), "AttendanceCheck");
    EXPECT_EQ(PlayScene::GetPadFocusName(4), nullptr);
    EXPECT_EQ(PlayScene::GetPadFocusName(105), nullptr);
}

}  // namespace

namespace padtest {
namespace {

// The pad reaching the game through the scene's own key slot: the stick's
// directions, evade and the chosen key actions press their keys in the
// keyboard buffer, the stick walks the player and an unbound SetTarget
// switches lock-on on.
class PadToGame : public PlayScenePadTest {
protected:
    void SetUp() override {
        PlayScenePadTest::SetUp();
        CKeyOption& keys = COptionManager::GetInstance().m_Key;
        keys.SetBinding(CKeyOption::Up, kUpKey, CKeyOption::kNoKey);
        keys.SetBinding(CKeyOption::Evade, kEvadeKey, CKeyOption::kNoKey);
        keys.SetBinding(CKeyOption::Jump, kJumpKey, CKeyOption::kNoKey);
        keys.SetBinding(CKeyOption::SetTarget, CKeyOption::kNoKey, CKeyOption::kNoKey);
        game.AbstractScene::ActivateScene();
        game.GamePadSetup();
    }
    void TearDown() override {
        game.AbstractScene::DeactivateScene();
        g_bInMaze = 0;
        PlayScenePadTest::TearDown();
    }
    static constexpr int kUpKey = 214, kEvadeKey = 160, kJumpKey = 159;
    PlayScene game;
};

TEST_F(PadToGame, TheStickUpHoldsTheUpKeyAndWalksThePlayer) {
    Bind(CKeyOption::Up, {0, -1, 85, -1});
    player->SetPosition(hkvVec3(-400.0f, 250.0f, 0.0f));
    Pad().SetControlValue(7, 1.0f);  // left stick up
    game.ProcessPadInput();
    EXPECT_TRUE(buffer.IsKeyHeld(kUpKey));
    player->PreThinkFunction();
    EXPECT_TRUE(player->HasMoveTarget());
    Pad().SetControlValue(7, 0.0f);
    game.ProcessPadInput();
    EXPECT_FALSE(buffer.IsKeyHeld(kUpKey));
}

TEST_F(PadToGame, EvadeAndAKeyActionPressTheirKeys) {
    Bind(CKeyOption::Evade, Button(93));
    Bind(CKeyOption::Jump, Button(92));
    Pad().SetControlValue(27, 1.0f);  // B: evade
    game.ProcessPadInput();
    EXPECT_TRUE(buffer.IsKeyHeld(kEvadeKey));
    Pad().SetControlValue(27, 0.0f);
    game.ProcessPadInput();
    EXPECT_FALSE(buffer.IsKeyHeld(kEvadeKey));
    Pad().SetControlValue(kTriggerA, 1.0f);  // A: jump
    game.ProcessPadInput();
    EXPECT_TRUE(buffer.IsKeyHeld(kJumpKey));
    EXPECT_EQ(buffer.GetKeyRecord(0).key, kJumpKey);
    Pad().SetControlValue(kTriggerA, 0.0f);
    game.ProcessPadInput();
    EXPECT_FALSE(buffer.IsKeyHeld(kJumpKey));
}

TEST_F(PadToGame, AnUnboundSetTargetOnThePadSwitchesLockOnOn) {
    g_bInMaze = 1;
    Bind(CKeyOption::SetTarget, Button(94));
    Pad().SetControlValue(28, 1.0f);  // X on the Xbox layout
    game.ProcessPadInput();
    EXPECT_TRUE(player->IsLockOnMode());
    Pad().SetControlValue(28, 0.0f);
    game.ProcessPadInput();
    player->SetLockOnMode(false);
}

}  // namespace
}  // namespace padtest
