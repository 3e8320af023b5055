// The cutscene manager on a fake clock: groups of cuts, the user lock and
// what a sequence takes and gives back, the skip key, the skip question and
// the server's answers. Observed through the cut journal, the movie journal,
// the debug log, the sound listener, the timers, the requests sent, the main
// script's close calls and the own player.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraModifierBase_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Engine/IVTimer.h"
#include "Engine/TextConvert.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisSceneManager.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CutScene.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Physics/vHavokAiModule.h"
#include "Scene/WorldFlags.h"
#include "Script/GameScriptManager.h"
#include "Script/ScriptTestSupport.h"
#include "Sound/VFmodManager.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/PlayingCut.h"
#include "Support/TestSupport.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Hud/CaptionStringUI_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/UiMovieJournal.h"
#include "../UI/UITestSupport.h"

namespace cutscenetest {

// The UI clock: it moves only when a test sets it.
class CutsceneUITimer : public IVTimer {
public:
    void Init() override {}
    void Update() override {}
};

// Records the kinds OnCutsceneEvent is raised with.
struct CutsceneEvents : IVisCallbackHandler_cl {
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        if (auto* e = dynamic_cast<VCutsceneEventDataObject_cl*>(data)) kinds.push_back(e->m_iKind);
    }
    std::vector<int> kinds;
};

constexpr float kStartX = 100.0f, kStartY = 200.0f, kStartZ = 50.0f, kStartYaw = 30.0f;
constexpr float kGround = 12.0f;

class CutsceneTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        CutScene::ClearJournal();
        Vision::GetSceneManager().Reset();
        std::filesystem::create_directories(m_dir / "Cutscene");
        WriteCut("GroupA", "<cutscene duration=\"0.5\"/>");
        WriteCut("GroupB", "<cutscene duration=\"0.5\"/>");
        WriteCut("GroupC", "<cutscene duration=\"0.5\"/>");
        WriteCut("Hitch", "<cutscene duration=\"5\"><clip type=\"3\"/><clip type=\"20\"/></cutscene>");
        WriteCut("Plain", "<cutscene duration=\"5\"><clip type=\"3\"/></cutscene>");
        WriteCut("Skippable", "<cutscene duration=\"10\" skip=\"1\"/>");
        WriteCut("Unskippable", "<cutscene duration=\"10\" skip=\"0\"/>");
        // The tests' cuts first, then the sample root's files.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_dir.path().c_str()));
        ASSERT_TRUE(VisFile_cl::AddDataDirectory("."));
        m_uiTimer = new CutsceneUITimer;
        m_uiTimer->AddRef();
        Vision::SetUITimer(m_uiTimer);

        m_player = std::make_unique<qmtest::ScopedLocalPlayer>();
        (*m_player)->SetPosition(hkvVec3(kStartX, kStartY, kStartZ));
        (*m_player)->SetYaw(kStartYaw);
        m_camera = new CLogicCamera_cl();
        m_camera->InitFunction();
        g_spMainCamera = m_camera;
        vHavokAiModule::GetInstance()->SetGroundHeight(kGround);
        vHavokAiModule::GetInstance()->SetNoGround(false);
        VFmodManager::GlobalManager().SetListenerObject(m_player->get());
        VFmodManager::GlobalManager().ClearJournal();

        ASSERT_NE(uitest::ShowPanel("InGamePanel_cl"), nullptr);
        CPacketParser::GetInstance().m_iWorldEntered = 0;
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        // The skip key is the one of "SystemMenuAndClose Key" (Esc).
        COptionManager::GetInstance().m_Key.Reset();

        m_script = std::make_unique<qmtest::ScriptEnvironment>();
        qmtest::WriteFile(m_dir / "Main.lua",
                          "closes = {}\n"
                          "function OnCinematicMovieClose(group, cut) closes[#closes + 1] = group .. '|' .. cut end\n"
                          "function Closes() return table.concat(closes, ',') end\n");
        VScriptResourceManager* scripts = VScriptResourceManager::GetInstance();
        scripts->SetGameScript(scripts->CreateScriptInstanceFromFile((m_dir / "Main.lua").c_str()));

        m_manager = std::make_unique<CutSceneManager_cl>();
        g_pCutSceneManager = m_manager.get();
        m_manager->RegisterCallbacks();
        m_manager->OnCutsceneEvent.RegisterCallback(&m_events);
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        m_manager->OnCutsceneEvent.DeregisterCallback(&m_events);
        m_manager.reset();
        g_pCutSceneManager = nullptr;
        m_script.reset();
        VFmodManager::GlobalManager().SetListenerObject(nullptr);
        vHavokAiModule::GetInstance()->SetGroundHeight(0.0f);
        m_camera->DeInitFunction();
        g_spMainCamera = nullptr;
        m_camera = nullptr;
        m_player.reset();
        Vision::SetUITimer(nullptr);
        m_uiTimer->Release();
        VisFile_cl::RemoveDataDirectory(".");
        VisFile_cl::RemoveDataDirectory(m_dir.path().c_str());
        CPacketParser::GetInstance().m_iWorldEntered = 0;
        g_bInMaze = 0;
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        UIManagerTest::TearDown();
    }
    void WriteCut(const char* name, const char* text) {
        qmtest::WriteFile(m_dir / (std::string("Cutscene/") + name + ".xml"), text);
    }
    // One engine frame of `dt` seconds.
    void Frame(float dt) {
        m_timer.SetStep(dt);
        Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }
    static int CountLog(const std::string& part) { return static_cast<int>(uitest::LogLinesWith(part).size()); }
    static int CountJournal(const std::string& part) {
        int n = 0;
        for (const std::string& line : UiMovie::JournalLines())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
    static int ListenerChanges() {
        return static_cast<int>(VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Op::SetListener).size());
    }
    std::string Closes() const {
        IVScriptInstance* main = VScriptResourceManager::GetInstance()->GetGameScript();
        const char* text = nullptr;
        if (!main || !main->CallFunction("Closes", ">s", &text)) return "no script";
        return text ? text : "";
    }
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    CMyPlayer& Me() { return **m_player; }
    // A one-cut group that plays (its waiting updates done), from `cut`.
    void PlayGroup(const char* cut) {
        m_manager->AddGroup("Story", cut);
        m_manager->StartGroup("Story");
        Frames(3, 0.01f);
        ASSERT_TRUE(m_manager->IsGroupPlay("Story"));
    }

    qmtest::TempDir m_dir;
    qmtest::ScopedManualTimer m_timer;
    CutsceneUITimer* m_uiTimer = nullptr;
    std::unique_ptr<qmtest::ScopedLocalPlayer> m_player;
    VSmartPtr<CLogicCamera_cl> m_camera;
    std::unique_ptr<qmtest::ScriptEnvironment> m_script;
    std::unique_ptr<CutSceneManager_cl> m_manager;
    CutsceneEvents m_events;
};

// ---- groups

TEST_F(CutsceneTest, AThreeCutGroupWaitsThreeUpdatesThenPlaysEachCutUnderOneLock) {
    for (const char* cut : {"GroupA", "GroupB", "GroupC"}) m_manager->AddGroup("Story", cut);
    m_manager->StartGroup("Story");
    ASSERT_NE(m_manager->GetCurrentCut(), nullptr);
    EXPECT_EQ(m_manager->GetCurrentCut()->GetCurrentPlayEvent(), CutScene::eCutPlayEvent_Waiting);
    EXPECT_TRUE(m_manager->IsPlay());
    for (int update = 1; update <= 2; ++update) {
        Frame(0.1f);
        EXPECT_EQ(m_manager->GetCurrentCut()->GetCurrentPlayEvent(), CutScene::eCutPlayEvent_Waiting) << update;
        EXPECT_FALSE(m_manager->IsGroupPlay("Story")) << update;
    }
    Frame(0.1f);  // the third waiting update begins the cut
    EXPECT_EQ(m_manager->GetCurrentCut()->GetCurrentPlayEvent(), CutScene::eCutPlayEvent_Playing);
    EXPECT_TRUE(m_manager->IsGroupPlay("Story"));
    EXPECT_FALSE(m_manager->IsGroupPlay("Other"));
    // The cut's file name, byte for byte.
    EXPECT_TRUE(m_manager->IsCutPlay("GroupA"));
    EXPECT_FALSE(m_manager->IsCutPlay("groupa"));
    EXPECT_FALSE(m_manager->IsCutPlay("GroupB"));

    Frames(30, 0.1f);
    EXPECT_FALSE(m_manager->IsPlay());
    EXPECT_EQ(m_manager->GetCurrentCut(), nullptr);
    EXPECT_EQ(m_manager->FindGroup("Story"), nullptr);  // a finished group is deleted
    // One lock, one listener change and its restoration, one begin and one end.
    EXPECT_EQ(CountLog("SetEnableInputProcess(FALSE)"), 1);
    EXPECT_EQ(CountLog("SetEnableInputProcess(TRUE)"), 1);
    EXPECT_EQ(ListenerChanges(), 2);
    EXPECT_EQ(VFmodManager::GlobalManager().GetListenerObject(), m_player->get());
    EXPECT_EQ(m_events.kinds, (std::vector<int>{0, 1}));
    EXPECT_EQ(Vision::GetSceneManager().GetCutsceneBeginCount(), 1);
    EXPECT_EQ(Vision::GetSceneManager().GetCutsceneEndCount(), 1);
    EXPECT_EQ(Closes(), "Story|GroupA,Story|GroupB,Story|GroupC");
    EXPECT_EQ(CountLog("cutscene start Group"), 3);
    EXPECT_EQ(CountLog("cutscene final"), 1);
    EXPECT_FALSE(m_manager->IsRegisteredForUpdate());
    EXPECT_FALSE(Me().GetInputLock() & CMyPlayer::eInputLock_CutScene);
    // Each later cut is played (3) where the first was prepared (1).
    const std::vector<std::string> cuts = CutScene::Journal();
    EXPECT_EQ(std::count(cuts.begin(), cuts.end(), "GroupA OnEvent 1"), 1);
    EXPECT_EQ(std::count(cuts.begin(), cuts.end(), "GroupB OnEvent 3"), 1);
    EXPECT_EQ(std::count(cuts.begin(), cuts.end(), "GroupC OnEvent 3"), 1);
}

TEST_F(CutsceneTest, AGroupThatDoesNotExistOnlyNamesItself) {
    m_manager->StartGroup("Nothing");
    EXPECT_FALSE(m_manager->IsPlay());
    EXPECT_EQ(m_manager->GetCurrentGroupName(), "Nothing");
    EXPECT_EQ(m_manager->GetReportedGroupName(), "Nothing");
    EXPECT_TRUE(m_manager->IsGroupStartPending());
    EXPECT_TRUE(m_events.kinds.empty());
}

// A cut started by name outside a group belongs to the manager until its
// sequence ends; a missing file is a cut that ends at its first update.
TEST_F(CutsceneTest, ACutByNameEndsAndIsReleasedWithItsSequence) {
    m_manager->Start("NoSuchCut");
    ASSERT_NE(m_manager->GetCurrentCut(), nullptr);
    EXPECT_TRUE(m_manager->IsCutPlay("NoSuchCut"));
    Frame(0.1f);
    EXPECT_FALSE(m_manager->IsPlay());
    EXPECT_EQ(m_manager->GetCurrentCut(), nullptr);
    EXPECT_EQ(Closes(), "|NoSuchCut");
    EXPECT_EQ(m_events.kinds, (std::vector<int>{0, 1}));
}

// ---- the frame step

TEST_F(CutsceneTest, ALongFrameAdvancesACutWithClipType20ByOneHundredthOnly) {
    struct Case {
        const char* cut;
        float advanced;
    };
    for (const Case& c : {Case{"Hitch", 0.01f}, Case{"Plain", 1.5f}}) {
        SCOPED_TRACE(c.cut);
        PlayGroup(c.cut);
        const float before = m_manager->GetCurrentCut()->GetElapsedTime();
        Frame(1.5f);
        EXPECT_NEAR(m_manager->GetCurrentCut()->GetElapsedTime() - before, c.advanced, 1e-4f);
        m_manager->Skip();
    }
}

// ---- skips

TEST_F(CutsceneTest, AfterASkipThePlayerStandsAtTheSavedPointOnTheGroundBehindTheFollowCamera) {
    struct Case {
        const char* name;
        bool warped;  // a warp during the cut set the return point
        hkvVec3 expected;
        float yaw;
    };
    const Case cases[] = {
        {"Start", false, hkvVec3(kStartX, kStartY, kGround), kStartYaw},
        {"Warp", true, hkvVec3(-300.0f, 40.0f, kGround), 135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Me().SetPosition(hkvVec3(kStartX, kStartY, kStartZ));
        Me().SetYaw(kStartYaw);
        PlayGroup("Plain");
        // The cut moves the player and the camera.
        Me().SetPosition(hkvVec3(900.0f, 900.0f, 300.0f));
        Me().SetYaw(270.0f);
        m_camera->m_iCameraMode = eCameraMode_Static;
        m_camera->GetModifier(1)->SetEnable(false);
        if (c.warped) m_manager->SetReturnPoint(hkvVec3(-300.0f, 40.0f, 77.0f), 135.0f);
        m_manager->Skip();
        EXPECT_FALSE(m_manager->IsPlay());
        EXPECT_NEAR(Me().GetPosition().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(Me().GetPosition().y, c.expected.y, 1e-3f);
        EXPECT_NEAR(Me().GetPosition().z, c.expected.z, 1e-3f);
        EXPECT_NEAR(Me().GetYaw(), c.yaw, 1e-3f);
        EXPECT_EQ(m_camera->m_iCameraMode, eCameraMode_Follow);
        EXPECT_TRUE(m_camera->GetModifier(1)->IsEnabled());
        EXPECT_FALSE(Me().GetInputLock() & CMyPlayer::eInputLock_CutScene);
    }
    EXPECT_EQ(CountLog("cutscene skip final"), 2);
}

struct SkipCase {
    const char* name;
    const char* cut;
    bool worldEntered;
    int mazeKind;  // the current map record's type; 0: outside a maze
    float before;  // seconds played before the key
    int box;       // the box the key opens (0: none)
    int answer;    // its answer (-1: none)
    std::size_t sent;
    bool playing;
    int skipFinals;
};

class CutsceneSkip : public CutsceneTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(CutsceneSkip, TheSkipKeyAsksOrRequestsAsTheCutAndTheWorldSay) {
    const SkipCase& c = GetParam();
    CPacketParser::GetInstance().m_iWorldEntered = c.worldEntered ? 1 : 0;
    g_bInMaze = c.mazeKind != 0 ? 1 : 0;
    g_nCurrentMazeKind = static_cast<std::uint8_t>(c.mazeKind);
    PlayGroup(c.cut);
    Frames(static_cast<int>(c.before / 0.1f + 0.5f), 0.1f);
    EXPECT_EQ(CountJournal("ShowSkipMessage(true)"), c.before > 1.0f ? 1 : 0);
    const bool used = m_manager->OnSkipKey(154, 1);
    EXPECT_EQ(used, c.box != 0 || c.sent != 0);
    EXPECT_EQ(Box()->GetCurrentBoxId(), c.box);
    if (c.answer >= 0) EXPECT_TRUE(uitest::AnswerBox(c.box, c.answer));
    EXPECT_EQ(Sent().size(), c.sent);
    if (c.sent) EXPECT_EQ(Sent().back(), (std::pair<std::uint8_t, std::uint8_t>{3, 25}));
    EXPECT_EQ(m_manager->IsPlay(), c.playing);
    EXPECT_EQ(m_manager->IsSkipRequested(), c.sent != 0);
    EXPECT_EQ(CountLog("cutscene skip final"), c.skipFinals);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutsceneSkip,
    ::testing::Values(
        SkipCase{"KeyInTheFirstSecond", "Skippable", false, 0, 0.5f, 0, -1, 0, true, 0},
        SkipCase{"OkEndsTheGroupOutsideAWorld", "Skippable", false, 0, 1.2f, 99199, 0, 0, false, 1},
        SkipCase{"OkInAMazeAsksTheServer", "Skippable", true, 3, 1.2f, 99199, 0, 1, true, 0},
        SkipCase{"OkInAMapOfType5SkipsHere", "Skippable", true, 5, 1.2f, 99199, 0, 0, false, 1},
        SkipCase{"CancelKeepsPlaying", "Skippable", true, 3, 1.2f, 99199, 1, 0, true, 0},
        SkipCase{"AnUnskippableCutAsksTheServerAtOnce", "Unskippable", false, 0, 1.2f, 0, -1, 1, true, 0}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(CutsceneTest, ASkipKeyOtherThanTheMenuKeyOrAPressIsNotTaken) {
    PlayGroup("Skippable");
    Frames(12, 0.1f);
    EXPECT_FALSE(m_manager->OnSkipKey(155, 1));  // another key
    EXPECT_FALSE(m_manager->OnSkipKey(154, 0));  // another state
    EXPECT_EQ(Box()->GetCurrentBoxId(), 0);
}

struct AnswerCase {
    int answer;
    std::uint32_t skipText;  // 0: no skip message
    bool playing;
    bool accepted;
    int waitEnds;
    bool waitActive;
};

class CutsceneAnswer : public CutsceneTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(CutsceneAnswer, TheServersAnswerAcceptsSkipsOrWaits) {
    const AnswerCase& c = GetParam();
    PlayGroup("Unskippable");
    // The cut's boss caption is up (its movie bound to a clip of the panel).
    auto* caption = FindInGameDialog<BossStringUI_cl>();
    ASSERT_NE(caption, nullptr);
    ScaleformListener_cl::BindMovieValue(caption, caption->GetRootValueName(),
                                         UiMovie::AddClip(UiMovie::Root(GetInGamePanel()->GetMovieInstance()),
                                                          "bossCaption"));
    caption->SetVisible(true);
    UiMovie::ClearJournal();
    // The answer comes as the play scene's message (3, 32).
    XPacket answer(3, 32);
    answer.Write<std::uint32_t>(static_cast<std::uint32_t>(c.answer));
    const nettest::Bytes frame = nettest::Serialized(answer);
    XPacket view{std::span<const std::uint8_t>(frame)};
    const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
    ASSERT_NE(handler, nullptr);
    PlayScene scene;
    (scene.*handler)(view);
    // Only a skip takes the caption away.
    EXPECT_EQ(caption->IsVisible(), c.answer != 1);
    const std::string skipMessage =
        "SetSkipMessage(L\"" + TextConvert::WideToUtf8(GetUITextW(c.skipText)) + "\", 1, undefined)";
    EXPECT_EQ(CountJournal("SetSkipMessage("), c.skipText ? 1 : 0);
    if (c.skipText) EXPECT_EQ(CountJournal(skipMessage), 1) << ::testing::PrintToString(UiMovie::JournalLines());
    EXPECT_EQ(m_manager->IsPlay(), c.playing);
    EXPECT_EQ(m_manager->IsSkipAccepted(), c.accepted);
    EXPECT_EQ(CountJournal("EndWaitMessage()"), c.waitEnds);
    // The wait message is marked while a cut plays, not shown.
    EXPECT_EQ(GetInGamePanel()->IsWaitMessageActive(), c.waitActive);
    EXPECT_EQ(CountJournal("StartWaitMessage("), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CutsceneAnswer,
                         ::testing::Values(AnswerCase{0, CutSceneManager_cl::kSkipAcceptedText, true, true, 0, false},
                                           AnswerCase{1, CutSceneManager_cl::kSkipNowText, false, true, 1, false},
                                           AnswerCase{2, 0, true, false, 0, true},
                                           AnswerCase{3, 0, true, false, 0, false}));

// ---- what a sequence takes is given back at every end

TEST_F(CutsceneTest, EveryEndOfAPausedSequenceGivesBackWhatItTook) {
    enum class End { Skip, Clear, SceneLoad, WorldDeInit };
    for (End end : {End::Skip, End::Clear, End::SceneLoad, End::WorldDeInit}) {
        SCOPED_TRACE(static_cast<int>(end));
        PlayGroup("Plain");
        EXPECT_EQ(VFmodManager::GlobalManager().GetListenerObject(), m_camera.GetPtr());
        m_manager->Pause();
        EXPECT_TRUE(m_manager->IsPause());
        EXPECT_TRUE(Vision::GetTimer()->IsFrozen());
        EXPECT_TRUE(Vision::GetUITimer()->IsFrozen());
        switch (end) {
            case End::Skip: m_manager->Skip(); break;
            case End::Clear: m_manager->Clear(); break;
            case End::SceneLoad: Vision::Callbacks().OnBeforeSceneLoaded.TriggerCallbacks(); break;
            case End::WorldDeInit: Vision::Callbacks().OnWorldDeInit.TriggerCallbacks(); break;
        }
        EXPECT_FALSE(m_manager->IsPlay());
        EXPECT_FALSE(Vision::GetTimer()->IsFrozen());
        EXPECT_FALSE(Vision::GetUITimer()->IsFrozen());
        EXPECT_FALSE(m_manager->IsRegisteredForUpdate());
        EXPECT_EQ(VFmodManager::GlobalManager().GetListenerObject(), m_player->get());
        // The lock is the caller's after a clear; a skip gives it back.
        const bool locked = (Me().GetInputLock() & CMyPlayer::eInputLock_CutScene) != 0;
        EXPECT_EQ(locked, end == End::Clear || end == End::WorldDeInit);
        // The scene load begun here ends as every load does: the player
        // drops its messages until then, and a later test's player would.
        if (end == End::SceneLoad) Vision::Callbacks().OnAfterSceneLoaded.TriggerCallbacks();
        EXPECT_FALSE(CMyPlayer::s_bWorldLoading);
        m_manager->SetUserLock(false);
        m_manager->RegisterCallbacks();
    }
}

TEST_F(CutsceneTest, TheListenerIsGivenBackOnlyWhileItIsStillInTheWorld) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        VisBaseEntity_cl* anchor = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3(1, 2, 3));
        ASSERT_NE(anchor, nullptr);
        VFmodManager::GlobalManager().SetListenerObject(anchor);
        PlayGroup("Plain");
        if (removed) {
            VisGame_cl::RemoveEntity(anchor);
            VisGame_cl::FreeRemovedEntities();
        }
        m_manager->Skip();
        EXPECT_EQ(VFmodManager::GlobalManager().GetListenerObject(), removed ? nullptr : anchor);
        VFmodManager::GlobalManager().SetListenerObject(nullptr);
        if (!removed) VisGame_cl::RemoveEntity(anchor);
    }
}

// The box's answer looks the manager up when it comes.
TEST_F(CutsceneTest, TheSkipBoxAnsweredAfterTheManagerWentChangesNothing) {
    PlayGroup("Skippable");
    Frames(12, 0.1f);
    ASSERT_TRUE(m_manager->OnSkipKey(154, 1));
    g_pCutSceneManager = nullptr;
    EXPECT_TRUE(uitest::AnswerBox(CutSceneManager_cl::kSkipBoxId, 0));
    EXPECT_TRUE(m_manager->IsPlay());
    g_pCutSceneManager = m_manager.get();
}

}  // namespace cutscenetest
