#pragma once
// The play scene's pad over the pad device, the scene's input map, the
// keyboard buffer and the engine window: a scene that records its key slot,
// a connected Xbox-named pad and a local player.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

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
#include "UI/Framework/VScaleformGamePadManager.h"
#include "Win32/Window.h"
#include "../UI/UITestSupport.h"

namespace padtest {

using Binding = CKeyOption::PadBinding;

class PadScene : public PlayScene {
public:
    int OnInputKey(int keyCallback, int action) override {
        keys.emplace_back(keyCallback, action);
        return 1;
    }
    std::vector<std::pair<int, int>> keys;
};

class PlayScenePadTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        SetMyPlayer(player.get());
        VInputManagerPC::ResetDevices();
        VGamepadPC& pad = Pad();
        pad.SetName("Xbox Wireless Controller");
        pad.SetConnected(true);
        COptionManager::GetInstance().m_Key.CopyFrom(CKeyOption());
        COptionManager::GetInstance().m_Control.useGamePad = 0;
        // The windows' pad layout as start-up loads it.
        VScaleformGamePadManager::GetInstance().Clear();
        (void)VScaleformGamePadManager::GetInstance().LoadLayout(VScaleformGamePadManager::kLayoutFile);
        scene.AbstractScene::ActivateScene();  // the input map
        scene.GamePadSetup();
        g_pKeyboardBuffer = &buffer;
        Vision::Video::GetWindow()->sent.clear();
    }
    void TearDown() override {
        g_pKeyboardBuffer = nullptr;
        VInputManagerPC::ResetDevices();
        VScaleformGamePadManager::GetInstance().Clear();
        COptionManager::GetInstance().m_Key.CopyFrom(CKeyOption());
        COptionManager::GetInstance().m_Control.useGamePad = 1;
        scene.AbstractScene::DeactivateScene();
        UIManagerTest::TearDown();
    }
    static VGamepadPC& Pad() { return VInputManagerPC::GetPad(0); }
    static void Bind(int action, Binding b) { COptionManager::GetInstance().m_Key.SetPadBinding(action, b); }
    static Binding Button(int control, int modifier = -1) { return {1, modifier, control, 0}; }
    // The pad triggers of the Xbox layout behind some controls.
    static constexpr unsigned kTriggerA = 26, kTriggerL2 = 15, kTriggerR2 = 25, kStart = 4, kDpadUp = 0,
                              kDpadLeft = 2;
    std::vector<std::pair<int, int>> Frame() {
        scene.keys.clear();
        scene.ProcessPadInput();
        return scene.keys;
    }
    static std::vector<UINT> Messages() {
        std::vector<UINT> out;
        for (const WindowStub::SentMessage& m : Vision::Video::GetWindow()->sent) out.push_back(m.message);
        return out;
    }

    qmtest::ScopedLocalPlayer player;
    qmtest::ScopedManualTimer timer;
    CKeyboardBuffer buffer;
    PadScene scene;
};

}  // namespace padtest
