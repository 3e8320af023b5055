// The game director on a fake clock: the own player's death and revival, a
// boss's death with its camera file and slow motion, and the scene change
// that ends everything. What is observed: the screen blur in the appearance
// journal, the panel's visibility, the engine timer's slow motion, the main
// camera's animation and the contents' boss-death mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Camera/GameDirector.h"
#include "Camera/MaxCameraAnimation.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/VisCamera.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/ContentsSnapshot.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "RegistryFixture.h"
#include "Support/CameraFileRoot.h"
#include "Support/PlayingCut.h"

namespace game_director_test {
namespace {

using regtest::RegistryTest;

constexpr std::uint32_t kCameraBoss = 700;   // kind 4, death camera "BossEnd", 2 s directing
constexpr std::uint32_t kPlainBoss = 701;    // kind 4, no camera name, 1.5 s directing
// Its row has the same camera name and time as the camera boss, so only the kind can keep it from
// being staged.
constexpr std::uint32_t kNotABoss = 702;     // kind 0

// Builds a monster row with just what spawning and death staging need. The directing time is in
// milliseconds, so 1500 means 1.5 s.
TB_MONSTER MonsterRow(std::uint32_t key, std::uint8_t kind, const wchar_t* camera, std::uint32_t directingMs) {
    TB_MONSTER row{};
    row.key = key;
    row.resourceName = L"MOB_Warden";
    row.kind = kind;
    // The death camera's name is read from this column: "BossEnd" leads to BossEnd.CAM, while "0"
    // counts as no camera.
    row.iconName = camera;
    row.deathDirectingTimeMs = directingMs;
    row.partsId = 7;  // its parts row
    row.scale = 1.0f;
    row.physicsRadius = 30;
    row.physicsHeight = 180;
    return row;
}

// Sets up a director with the things it acts on: a main camera, a registered panel, the engine
// timer and the own player. Events are raised through the director's static functions, and Frame()
// then moves the staging on.
class GameDirectorTest : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        LoadRows<TB_MONSTER>("tb_Monster", {MonsterRow(kCameraBoss, 4, L"BossEnd", 2000),
                                            MonsterRow(kPlainBoss, 4, L"0", 1500),
                                            MonsterRow(kNotABoss, 0, L"BossEnd", 2000)});
        TB_MONSTER_PARTS parts{};
        // Must match the partsId that MonsterRow writes.
        parts.key = 7;
        parts.modelName = L"MOB_Warden";
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
        m_files.Add("Camera/BossEnd.CAM", camwriter::Straight(2.0f, {0, -400, 200}, {100, -400, 200}, {0, 0, 100}));
        Vision::Camera().Reset();
        VisRenderContext_cl::GetMainRenderContext()->ResetView();
        m_camera = new CLogicCamera_cl();
        m_camera->InitFunction();
        m_camera->ResetToFollowCamera(false);
        // The director reaches the camera through this global, so it has to be the one the tests
        // look at.
        g_spMainCamera = m_camera;
        m_pTimer->m_bSlowMotion = false;
        m_pTimer->m_fSlowMotionFactor = 1.0f;
        m_panel = new InGamePanel_cl("GUI\\GameContainer.gfx");
        UIManager::RegisterPanel(InGamePanel_cl::kClassName, m_panel.GetPtr());
        // From here on the director gets its update from the scene callback that Frame() triggers.
        director.RegisterCallbacks();
        AppearanceJournal::Enable(true);
        // Cleared so that Blurs() counts only what the test itself causes.
        AppearanceJournal::Clear();
        // The mark lives in a singleton and would otherwise carry over from an earlier test.
        ForgetBossMark();
        me = AddMyPlayer(900);
    }
    void TearDown() override {
        // The director goes off the callbacks first, so it cannot act on the panel or the camera
        // while they are taken down.
        director.DeregisterCallbacks();
        AppearanceJournal::Enable(false);
        UIManager::UnregisterPanel(InGamePanel_cl::kClassName);
        m_panel = nullptr;
        g_spMainCamera = nullptr;
        m_camera->DeInitFunction();
        m_camera = nullptr;
        // The frames moved the engine camera: back to where the next test
        // expects it.
        Vision::Camera().Reset();
        VisRenderContext_cl::GetMainRenderContext()->ResetView();
        m_pTimer->m_bSlowMotion = false;
        ForgetBossMark();
        RegistryTest::TearDown();
    }

    // The contents forget the boss-death mark as a world unload makes them.
    static void ForgetBossMark() {
        // The event is handed to the contents alone instead of being triggered, so no other
        // listener sees a world unload.
        IVisCallbackDataObject_cl unload(&Vision::Callbacks().OnWorldDeInit);
        ContentsSnapshot::GetInstance().OnHandleCallback(&unload);
    }
    // One engine frame: the director's update and the camera's think.
    void Frame(float dt) {
        // The time step must be set before the update reads it. The camera thinks last, so it
        // already sees an animation the director started in the same frame. A step of 0 lets a
        // waiting entry start without any time passing.
        m_pTimer->SetTimeDifference(dt);
        Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
        m_camera->ThinkFunction();
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    CMonster* Boss(std::uint32_t table, std::uint32_t id = 40) {
        CMonster* boss = m_registry->CreateMonster(hkvVec3(500.0f, 600.0f, 0.0f), id, table, nullptr, nullptr);
        // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_NE(boss, nullptr);
        return boss;
    }
    static std::vector<std::string> Blurs() { return AppearanceJournal::LinesStartingWith("ShowScreenBlur"); }
    bool PanelHidden() const { return (m_panel->GetFlags() & UI_FLAG_HIDDEN) != 0; }
    MaxCameraAnimationModifier* Anim() const {
        // The cast is unchecked and relies on modifier 3 being the one that plays camera files.
        return static_cast<MaxCameraAnimationModifier*>(m_camera->GetModifier(3));
    }
    bool BossMarkSet() const {
        return (ContentsSnapshot::GetInstance().GetStateFlags() & ContentsSnapshot::kBossDeathStaged) != 0;
    }

    GameDirector director;
    qmtest::ScopedCameraFiles m_files;
    VSmartPtr<CLogicCamera_cl> m_camera;
    VSmartPtr<InGamePanel_cl> m_panel;
    CMyPlayer* me = nullptr;
};

TEST_F(GameDirectorTest, TheOwnDeathBlursAtOnceAndTheRevivalTakesItOffOneFrameLater) {
    // Raising a death only queues an entry; its start step runs in the next update.
    GameDirector::RaiseDeath(me);
    EXPECT_TRUE(Blurs().empty()) << "the entry starts on the next frame";
    Frame(0.016f);
    EXPECT_EQ(Blurs(), std::vector<std::string>{"ShowScreenBlur 1 1"});
    EXPECT_EQ(director.GetState(), GameDirector::eDirectState_MyPlayerDeath);
    EXPECT_FALSE(LogLinesWith("GameDirecting : PC").empty());
    // The blur stays however long the player lies dead.
    Frames(300, 0.1f);
    // 300 frames of 0.1 s are 30 s, so the entry does not end by time, and the blur is not
    // requested again.
    EXPECT_EQ(Blurs().size(), 1u);
    GameDirector::RaiseMyPlayerRevive(me);
    EXPECT_EQ(Blurs().size(), 1u) << "the revival ends the entry on the next frame";
    Frame(0.016f);
    // The journal keeps the earlier line. The first number tells the two calls apart: 1 puts the
    // blur on, 2 takes it off.
    EXPECT_EQ(Blurs(), (std::vector<std::string>{"ShowScreenBlur 1 1", "ShowScreenBlur 2 1"}));
    EXPECT_EQ(director.GetState(), GameDirector::eDirectState_None);
    EXPECT_EQ(director.GetQueuedCount(), 0u);
}

TEST_F(GameDirectorTest, ARevivalWithoutDeathStagingDoesNothing) {
    // With no death entry to end, the call must not queue one of its own.
    GameDirector::RaiseMyPlayerRevive(me);
    Frames(3, 0.016f);
    EXPECT_TRUE(Blurs().empty());
    EXPECT_EQ(director.GetQueuedCount(), 0u);
    EXPECT_TRUE(LogLinesWith("GameDirecting : PC").empty());
}

// The boss death, with and without a cutscene playing: the panel goes, the
// camera file plays at the boss after 0.1 s and blends back, slow motion
// covers the camera entry's first second unless a cutscene plays.
TEST_F(GameDirectorTest, ABossWithADeathCameraIsStagedAroundItsFile) {
    struct Case {
        const char* name;
        bool cutscene;
    };
    // Both passes share the fixture's director, camera, timer and journal, so each one resets the
    // mark and the slow motion first.
    for (const Case& c : {Case{"no cutscene", false}, Case{"during a cutscene", true}}) {
        SCOPED_TRACE(c.name);
        CutSceneManager_cl cutscenes;
        // The manager is local to the pass, so the global is set back to null before the pass
        // ends.
        g_pCutSceneManager = c.cutscene ? &cutscenes : nullptr;
        if (c.cutscene) qmtest::StartTestCut(cutscenes, "Intro");
        ForgetBossMark();
        m_pTimer->m_bSlowMotion = false;
        // Each pass uses its own id, so the second boss does not clash with the first one's.
        CMonster* boss = Boss(kCameraBoss, c.cutscene ? 41 : 40);
        ASSERT_NE(boss, nullptr);
        ASSERT_TRUE(boss->IsBossMonster());
        GameDirector::RaiseDeath(boss);
        // One entry for the 0.1 s wait and one for the camera.
        ASSERT_EQ(director.GetQueuedCount(), 2u);
        // The frame that starts an entry does not count toward its time. The next two add 0.06 s
        // each, and 0.12 s is past the 0.1 s limit.
        Frame(0.06f);
        EXPECT_EQ(director.GetState(), GameDirector::eDirectState_BossDeath);
        EXPECT_TRUE(PanelHidden());
        EXPECT_FALSE(Anim()->IsPlaying()) << "the camera waits for the first entry's 0.1 s";
        EXPECT_EQ(m_pTimer->m_bSlowMotion, !c.cutscene);
        Frame(0.06f);
        Frame(0.06f);  // 0.12 s passed: the first entry ends
        // The next entry starts one frame after the previous one ends. With a step of 0 its clock
        // is still at zero, so the frame counts below are exact.
        Frame(0.0f);   // the camera entry starts
        ASSERT_TRUE(Anim()->IsPlaying());
        EXPECT_STREQ(Anim()->GetCurrentAnimation()->GetName().AsChar(), "BossEnd.CAM");
        EXPECT_EQ(Anim()->GetPlayFlags(), static_cast<std::uint32_t>(eCameraAnimFlag_BlendOut));
        EXPECT_EQ(director.GetQueue().front().m_sCameraFile, "BossEnd.CAM");
        if (!c.cutscene) EXPECT_FLOAT_EQ(m_pTimer->m_fSlowMotionFactor, GameDirector::kSlowMotionFactor);
        EXPECT_EQ(m_pTimer->m_bSlowMotion, !c.cutscene);
        // Nine frames bring the camera entry to 0.9 s; the two after them bring it to 1.1 s, past
        // the slow motion's one second.
        Frames(9, 0.1f);
        EXPECT_EQ(m_pTimer->m_bSlowMotion, !c.cutscene) << "still within the first second";
        Frames(2, 0.1f);
        EXPECT_FALSE(m_pTimer->m_bSlowMotion) << "past the first second";
        EXPECT_FLOAT_EQ(m_pTimer->m_fSlowMotionFactor, c.cutscene ? m_pTimer->m_fSlowMotionFactor : 1.0f);
        EXPECT_TRUE(PanelHidden());
        // The file ends: the camera blends back and the panel returns.
        for (int i = 0; i < 40 && director.GetQueuedCount() > 0; ++i) Frame(0.1f);
        // The loop stops after 40 frames, or 4 s, so an entry that never ends fails here instead
        // of hanging the test.
        EXPECT_EQ(director.GetQueuedCount(), 0u);
        EXPECT_FALSE(PanelHidden());
        EXPECT_EQ(director.GetState(), GameDirector::eDirectState_None);
        EXPECT_TRUE(BossMarkSet());
        if (c.cutscene) cutscenes.Clear();
        g_pCutSceneManager = nullptr;
    }
    // One log line per pass: a running cutscene holds back the slow motion, not the staging.
    EXPECT_EQ(LogLinesWith("GameDirecting : Boss").size(), 2u);
}

TEST_F(GameDirectorTest, ABossWithoutACameraNameWaitsItsDirectingTime) {
    GameDirector::RaiseDeath(Boss(kPlainBoss));
    // Start, 0.06 s, 0.12 s: the third frame ends the first entry, and the step of 0 then starts
    // the second.
    Frames(3, 0.06f);  // the first entry's 0.1 s
    Frame(0.0f);
    EXPECT_FALSE(Anim()->IsPlaying());
    EXPECT_TRUE(PanelHidden());
    Frames(14, 0.1f);
    EXPECT_TRUE(PanelHidden()) << "1.4 of the 1.5 s";
    // Two frames reach 1.6 s. Stopping at exactly 1.5 s would depend on how the sum of 0.1 steps
    // rounds.
    Frames(2, 0.1f);
    EXPECT_FALSE(PanelHidden());
    EXPECT_EQ(director.GetQueuedCount(), 0u);
    EXPECT_TRUE(BossMarkSet());
}

TEST_F(GameDirectorTest, AnotherFileTakingTheCameraEndsTheBossEntry) {
    m_files.Add("Camera/Other.CAM", camwriter::Straight(5.0f, {0, -100, 0}, {0, -100, 0}));
    GameDirector::RaiseDeath(Boss(kCameraBoss));
    Frames(3, 0.06f);
    Frame(0.0f);
    ASSERT_TRUE(Anim()->IsPlaying());
    // Replaces the boss's file while it is still running. The boss entry notices on its next
    // update that the camera is no longer its own, and ends early with the panel shown again.
    ASSERT_TRUE(m_camera->PlayCameraAnimation("Other.CAM", hkvVec3(), 0.0f, 1.0f, 0.0f, nullptr, 0));
    Frame(0.016f);
    EXPECT_EQ(director.GetQueuedCount(), 0u);
    EXPECT_FALSE(PanelHidden());
}

TEST_F(GameDirectorTest, ABossDeathDuringTheOwnDeathIsNotStagedButSetsTheMark) {
    GameDirector::RaiseDeath(me);
    Frame(0.016f);
    ASSERT_EQ(director.GetState(), GameDirector::eDirectState_MyPlayerDeath);
    GameDirector::RaiseDeath(Boss(kCameraBoss));
    EXPECT_EQ(director.GetQueuedCount(), 1u) << "only the death entry";
    // The mark is set while the death is raised, before any frame runs, so it does not depend on
    // the staging.
    EXPECT_TRUE(BossMarkSet());
    Frames(5, 0.1f);
    EXPECT_FALSE(PanelHidden());
}

// Kind 0 alone decides this: the row names a camera and has a directing time like a real boss.
TEST_F(GameDirectorTest, AMonsterNotOfTheBossKindIsNotStaged) {
    GameDirector::RaiseDeath(Boss(kNotABoss));
    EXPECT_EQ(director.GetQueuedCount(), 0u);
}

// Stops in the middle of the camera entry, when the panel, the slow motion and the camera file are
// all in use, so that each has something to undo.
TEST_F(GameDirectorTest, ASceneChangeDuringBossDirectingEndsEverything) {
    GameDirector::RaiseDeath(Boss(kCameraBoss));
    Frames(3, 0.06f);
    Frame(0.0f);
    ASSERT_TRUE(Anim()->IsPlaying());
    ASSERT_TRUE(m_pTimer->m_bSlowMotion);
    ASSERT_TRUE(PanelHidden());
    // The scene load's callback, as the engine hands it to the director.
    IVisCallbackDataObject_cl sceneLoad(&Vision::Callbacks().OnBeforeSceneLoaded);
    director.OnHandleCallback(&sceneLoad);
    // No frame runs after the callback, so everything must be undone inside the call itself.
    EXPECT_EQ(director.GetQueuedCount(), 0u);
    EXPECT_FALSE(PanelHidden());
    EXPECT_FALSE(m_pTimer->m_bSlowMotion);
    EXPECT_FALSE(Anim()->IsPlaying());
    EXPECT_EQ(director.GetState(), GameDirector::eDirectState_None);
}

TEST_F(GameDirectorTest, EntriesRunOneAfterAnotherAndEndingRunsOnlyFinishSteps) {
    std::vector<std::string> steps;
    // Queues an entry whose three steps write down their name. The steps run after this lambda has
    // returned, so they copy the name and hold only the list by reference.
    auto entry = [&](const std::string& name, float timeOut) {
        director.QueueEntry(
            timeOut,
            [&steps, name](GameDirector::StatusOfDirect_t&) {
                steps.push_back(name + " start");
                return false;
            },
            [&steps, name](GameDirector::StatusOfDirect_t&) {
                steps.push_back(name + " update");
                return false;
            },
            [&steps, name](GameDirector::StatusOfDirect_t& e) {
                // Also records whether the entry is already marked finished when its last step
                // runs.
                steps.push_back(name + " finish " + (e.m_bFinished ? "1" : "0"));
                return true;
            });
    };
    entry("A", 0.1f);
    entry("B", GameDirector::kNoTimeOut);
    entry("C", GameDirector::kNoTimeOut);
    // A starts in the first frame and updates at 0.06 s. At 0.12 s it is past its 0.1 s, so it
    // finishes without another update, and B has to wait for the fourth frame.
    Frame(0.06f);
    Frame(0.06f);
    Frame(0.06f);  // A times out
    Frame(0.06f);  // B starts
    EXPECT_EQ(steps, (std::vector<std::string>{"A start", "A update", "A finish 1", "B start"}));
    steps.clear();
    director.RunQueuedCallables();
    // C gets its finish step although it never started, so a finish step must not rely on its
    // start having run.
    EXPECT_EQ(steps, (std::vector<std::string>{"B finish 1", "C finish 1"}));
    EXPECT_EQ(director.GetQueuedCount(), 0u);
}

}  // namespace
}  // namespace game_director_test
