// A script's screen fade in the running play scene, on the scene's own frame
// steps as the clock: the scene script's "OnHalfFadeInOut" runs once, at the
// darkest point (1 s into a 2 s out-and-in fade), and not again when the fade
// ends; a plain fade calls it at its end; outside the play scene the helper
// fades nothing. The helper's other presentation in the play scene: fade
// queries, mask, recovery, camera, the wait flag and the leaving cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraEffectModifiers.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "GamePlugin/CDebugLog.h"
#include "Engine/VisScreenMask.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Scene/GameCommonScene.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptManager.h"
#include "Script/ScriptTestSupport.h"
#include "Script/VGameHelper.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TestSupport.h"
#include "../UI/UITestSupport.h"

namespace {

class HelperFadeScriptTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        SetMyPlayer(player.get());
        Vision::NoteEngineStarted("Quillmarch");
        qmtest::ResetParserSocket();
        PlaySceneServices::Get().Reset();
        g_nCurrentWorldID = 10;
        g_pWorldResourceHandler = &handler;
        g_spMainCamera = new CLogicCamera_cl();
        if (!g_spMainCamera->GetModifier(GameCommonScene::kFadeModifierType)) g_spMainCamera->CreateModifiers();
        env = std::make_unique<qmtest::ScriptEnvironment>();
    }
    void TearDown() override {
        SceneManager::GetInstance().DeInit();
        env.reset();
        g_spMainCamera = nullptr;
        g_pWorldResourceHandler = nullptr;
        qmtest::ResetParserSocket();
        Vision::NoteEngineEnded();
        UIManagerTest::TearDown();
    }
    PlayScene* EnterPlay() {
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        EXPECT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        EXPECT_TRUE(scenes.IsCurrentScene("PlayScene"));
        // The scene script counts its halfway calls.
        qmtest::WriteFile(dir / "Fade.lua",
                          "halves = 0\n"
                          "function OnStartSceneScript() end\n"
                          "function OnHalfFadeInOut() halves = halves + 1 end\n"
                          "function Halves() return tostring(halves) end\n");
        GameScriptManager::GetInstance().RunSceneScript((dir / "Fade.lua").c_str());
        return dynamic_cast<PlayScene*>(scenes.GetCurrentScene());
    }
    static bool Logged(const std::string& line) {
        for (const std::string& l : CDebugLog::GetHistory())
            if (l == line) return true;
        return false;
    }
    int Halves() const {
        IVScriptInstance* scene = VScriptResourceManager::GetInstance()->GetSceneScript();
        const char* text = nullptr;
        if (!scene || !scene->CallFunction("Halves", ">s", &text) || !text) return -1;
        return std::stoi(text);
    }

    qmtest::ScopedLocalPlayer player;
    WorldResourceHandler handler;
    std::unique_ptr<qmtest::ScriptEnvironment> env;
    qmtest::TempDir dir;
};

TEST_F(HelperFadeScriptTest, TheHalfwayCallComesOnceAtOneSecondOfATwoSecondFade) {
    PlayScene* play = EnterPlay();
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(env->Run("Quillmarch.GetHelper():DoScreenFadeInOut(2)"), "ok:");
    for (int i = 0; i < 9; ++i) play->WarpFunction(0.1f);
    EXPECT_EQ(Halves(), 0);  // 0.9 s
    play->WarpFunction(0.1f);
    EXPECT_EQ(Halves(), 1);  // 1 s: the darkest point
    for (int i = 0; i < 12; ++i) play->WarpFunction(0.1f);
    EXPECT_EQ(Halves(), 1);  // past 2 s: the fade is over, no second call
    EXPECT_EQ(play->GetFadeDuration(), 0.0f);
}

// While the screen fades the local player's position report is not sent
// (the builder answers true); once the fade is over it goes out again.
TEST_F(HelperFadeScriptTest, TheLocalPlayersPositionReportWaitsForTheFadeToEnd) {
    PlayScene* play = EnterPlay();
    ASSERT_NE(play, nullptr);
    player->SetMoveSync(true);
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    auto reports = [&socket] {
        return std::count(socket.m_SentRequests.begin(), socket.m_SentRequests.end(),
                          std::make_pair(std::uint8_t{5}, std::uint8_t{34}));
    };
    socket.m_SentRequests.clear();
    VGameHelper::GetInstance().DoScreenFadeInOut(2.0f, VColorRef(0, 0, 0, 255), false);
    ASSERT_TRUE(VGameHelper::GetInstance().IsScreenFadeEnabled());
    EXPECT_TRUE(socket.SendMyPositionSync(*player));
    EXPECT_EQ(reports(), 0);
    for (int i = 0; i < 25 && VGameHelper::GetInstance().IsScreenFadeEnabled(); ++i) play->WarpFunction(0.1f);
    ASSERT_FALSE(VGameHelper::GetInstance().IsScreenFadeEnabled());
    socket.SendMyPositionSync(*player);
    EXPECT_EQ(reports(), 1);
}

// A plain fade of the program calls the scene script once, at its end.
TEST_F(HelperFadeScriptTest, APlainFadeCallsTheSceneScriptAtItsEnd) {
    using Fade = void (VGameHelper::*)(float, const VColorRef&, bool);
    const struct {
        const char* name;
        Fade fade;
    } cases[] = {{"DoScreenFadeOut", &VGameHelper::DoScreenFadeOut}, {"DoScreenFadeIn", &VGameHelper::DoScreenFadeIn}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene* play = EnterPlay();
        ASSERT_NE(play, nullptr);
        (VGameHelper::GetInstance().*c.fade)(2.0f, VColorRef(0, 0, 0, 255), false);
        for (int i = 0; i < 19; ++i) play->WarpFunction(0.1f);
        EXPECT_EQ(Halves(), 0);  // 1.9 s
        play->WarpFunction(0.1f);
        EXPECT_EQ(Halves(), 1);  // 2 s
        for (int i = 0; i < 10; ++i) play->WarpFunction(0.1f);
        EXPECT_EQ(Halves(), 1);
        SceneManager::GetInstance().DeInit();
    }
}

// The presentation operations reach the play scene's fade and the main
// camera's modifiers; without the play scene the queries answer their
// defaults and nothing fades.
TEST_F(HelperFadeScriptTest, PresentationReachesTheSceneAndTheCamera) {
    VGameHelper& h = VGameHelper::GetInstance();
    EXPECT_EQ(h.GetScreenFadeMode(), -1);
    EXPECT_FALSE(h.IsScreenMaskKept());
    EXPECT_FALSE(h.IsScreenFadeEnabled());
    PlayScene* play = EnterPlay();
    ASSERT_NE(play, nullptr);
    CDebugLog::ClearAll();
    const struct {
        void (VGameHelper::*fade)(float, const VColorRef&, bool);
        int mode;
        bool keep;
        const char* line;
    } fades[] = {
        {&VGameHelper::DoScreenFadeInOut, 2, false, "DoScreenFadeInOut : The fade in/out time is 2.000000"},
        {&VGameHelper::DoScreenFadeIn, 0, true, "DoScreenFadeIn : The fade in time is 2.000000"},
        {&VGameHelper::DoScreenFadeOut, 1, false, "DoScreenFadeOut : The fade out time is 2.000000"},
    };
    for (const auto& f : fades) {
        (h.*f.fade)(2.0f, VColorRef(0, 0, 0, 255), f.keep);
        EXPECT_EQ(h.GetScreenFadeMode(), f.mode) << f.line;
        EXPECT_EQ(h.IsScreenMaskKept(), f.keep) << f.line;
        EXPECT_TRUE(h.IsScreenFadeEnabled()) << f.line;
        EXPECT_TRUE(Logged(f.line)) << f.line;
    }
    h.DoScreenMask(VColorRef(10, 20, 30, 40));
    EXPECT_TRUE(Logged("DoScreenMask : The MaskColor is (10,20,30,40)"));
    auto* fade = dynamic_cast<ScreenFadeInOut*>(g_spMainCamera->GetModifier(GameCommonScene::kFadeModifierType));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->m_r, 10);
    EXPECT_EQ(fade->m_a, 40);
    ASSERT_NE(fade->GetMask(), nullptr);
    EXPECT_TRUE(fade->GetMask()->IsVisible()) << "the mask covers the screen at once";
    EXPECT_EQ(fade->GetMask()->GetColor(), 0x280A141Eu);
    h.DoScreenFadeRecovery();
    EXPECT_TRUE(Logged("DoScreenFadeRecovery"));
    EXPECT_FALSE(h.IsScreenFadeEnabled());

    ASSERT_EQ(env->Run("local h = Quillmarch.GetHelper() h:SetCameraDistance(300) h:SetCameraHeightOffset(20) "
                       "h:SetCameraShaking(1.5, 0.25, 3) h:SetWaitResult(true)"),
              "ok:");
    auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->m_fDefaultDistance, 300.0f);
    EXPECT_EQ(follow->m_fCurrentDistance, 300.0f);
    EXPECT_EQ(follow->m_fHeight, 20.0f);
    auto* shake = dynamic_cast<CameraShake*>(g_spMainCamera->GetModifier(7));
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->m_fFlipInterval, 0.25f);
    EXPECT_EQ(shake->m_fAmplitude, 3.0f);
    EXPECT_TRUE(shake->IsEnabled());
    EXPECT_TRUE(play->GetFlags() & PlayScene::kStateWaitResult);
    EXPECT_TRUE(Logged("SetWaitResult -> true"));
    ASSERT_EQ(env->Run("Quillmarch.GetHelper():SetWaitResult(false)"), "ok:");
    EXPECT_FALSE(play->GetFlags() & PlayScene::kStateWaitResult);
    EXPECT_TRUE(Logged("SetWaitResult -> false"));
    // The line is of level 2: kept at that log level, dropped above it.
    const int level = CDebugLog::GetNormalLogLv();
    CDebugLog::ClearAll();
    CDebugLog::SetNormalLogLv(2);
    ASSERT_EQ(env->Run("Quillmarch.GetHelper():SetWaitResult(true)"), "ok:");
    EXPECT_TRUE(Logged("SetWaitResult -> true"));
    EXPECT_EQ(play->GetFlags() & PlayScene::kStateWaitResult, PlayScene::kStateWaitResult);
    CDebugLog::ClearAll();
    CDebugLog::SetNormalLogLv(3);
    ASSERT_EQ(env->Run("Quillmarch.GetHelper():SetWaitResult(false)"), "ok:");
    EXPECT_FALSE(Logged("SetWaitResult -> false"));
    CDebugLog::SetNormalLogLv(level);
}

// Leaving the maze and entering the second tutorial cover the screen in
// black for 10 s before their request; without the play scene only the
// request goes.
TEST_F(HelperFadeScriptTest, LeavingCoversTheScreenFirst) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    socket.m_SentRequests.clear();
    VGameHelper::GetInstance().ExitMaze();
    EXPECT_EQ(socket.m_SentRequests, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{17, 35}}));
    PlayScene* play = EnterPlay();
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->IsScreenCoverActive());
    socket.m_SentRequests.clear();  // the start of play's own requests
    for (void (VGameHelper::*leave)() : {&VGameHelper::ExitMaze, &VGameHelper::EnterTutorial2}) {
        play->EndScreenCover();
        (VGameHelper::GetInstance().*leave)();
        EXPECT_TRUE(play->IsScreenCoverActive());
        auto* fade = dynamic_cast<ScreenFadeInOut*>(g_spMainCamera->GetModifier(GameCommonScene::kFadeModifierType));
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->m_r + fade->m_g + fade->m_b, 0);
        EXPECT_EQ(fade->m_a, 255);
        for (int i = 0; i < 99; ++i) play->WarpFunction(0.1f);
        EXPECT_TRUE(play->IsScreenCoverActive()) << "9.9 s";
    }
    EXPECT_EQ(socket.m_SentRequests, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{17, 35}, {4, 1}}));
}

TEST_F(HelperFadeScriptTest, OutsideThePlaySceneNothingFades) {
    VGameHelper::GetInstance().DoScreenFadeInOut(2.0f, VColorRef(0, 0, 0, 255), false);
    PlayScene* play = EnterPlay();
    ASSERT_NE(play, nullptr);
    for (int i = 0; i < 25; ++i) play->WarpFunction(0.1f);
    EXPECT_EQ(Halves(), 0);
}

}  // namespace
