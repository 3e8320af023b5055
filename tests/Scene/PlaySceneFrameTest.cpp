// The play scene's frame: the exit portal the closed maze result opens, the
// name plate of the first frame, the quit request, the queued monster
// re-creations and the line-up debug text.
#include "PlaySceneFixture.h"

#include "HeadUpJournal.h"
#include "GameObject/Monster/CMonster.h"
#include "Table/Rows/TB_MONSTER_BROKEN_PARTS.h"

#include "Engine/VisMessage.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "Manager/CGameNavigatorManager.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "Support/TableRows.h"
#include "UI/Dialog/Events/RoguelikePocketSelect_cl.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "System/QMFramework.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/VUserInterfaceMapEntity.h"

namespace play_scene_test {

namespace {

// The play scene's frame tests (a suite of their own: the fixture class of
// the shared header is one of each file).
class PlaySceneFrame : public PlaySceneFixture {};

constexpr std::uint32_t kExitPortalBox = 32;
constexpr unsigned kMazeEndReady =
    PlayScene::kStateMazeReward | PlayScene::kStateExitPortal | PlayScene::kStateBossCleared;

// A maze world (the compass follows maze portals there), the registry's map
// icons handed to the map data manager as the client installs them, and the
// closed exit portal box of the sample maze.
class ExitPortalFrame : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        m_savedIcons = GetObjectMngNeighbours().mapIcons;
        GetObjectMngNeighbours().mapIcons = &CMapDataManager::GetInstance();
        Activate();
        m_world.handler.SetWorldType(1, 0);
        VPortalBox::Settings settings;
        settings.effectType = 1;
        settings.jumpMap = 10001;
        auto box = std::make_unique<VPortalBox>(static_cast<int>(kExitPortalBox), hkvVec3(900.0f, -1800.0f, 100.0f),
                                                hkvVec3(), settings);
        box->SetSize(hkvVec3(200.0f, 300.0f, 300.0f));
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
        scene.SetExitPortalId(kExitPortalBox);
        scene.SetMazeEndState(PlayScene::kMazeEndResultClosed);
        scene.SetFlags(kMazeEndReady);
        player->SetPosition(hkvVec3(0.0f, -1800.0f, 2.0f));
        COptionManager::GetInstance().ClearAutoWordEvents();
        CGameNavigatorManager::GetInstance().Reset();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        if (MapEntityList* icons = MiniMapControl_cl::GetCategoryList(4)) icons->DeleteAll();
        scene.SetExitPortalId(std::nullopt);
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        CGameNavigatorManager::GetInstance().Reset();
        GetObjectMngNeighbours().mapIcons = m_savedIcons;
        PlaySceneFixture::TearDown();
    }
    VPortalBox* Portal() const { return PlayScene::FindPortalBox(kExitPortalBox); }
    static bool HasPortalIcon() {
        const MapEntityList* icons = MiniMapControl_cl::GetCategoryList(4);
        return icons && icons->FindById(static_cast<int>(kExitPortalBox)) != nullptr;
    }
    static bool AutoWordSent(int event) {
        const std::vector<int>& events = COptionManager::GetInstance().GetAutoWordEvents();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    static bool TriggerRan() { return uitest::LogHas("ExecuteEventBoxTrigger( 0, 0, 32, 1 )"); }

    ScopedHandler m_world;
    IRegistryMapIcons* m_savedIcons = nullptr;
};

TEST_F(ExitPortalFrame, TheClosedResultOpensThePortalItsIconTheCompassAndTheScriptTrigger) {
    ASSERT_NE(Portal(), nullptr);
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(Portal()->GetEffectType(), 0) << "open";
    EXPECT_TRUE(HasPortalIcon());
    EXPECT_EQ(CGameNavigatorManager::GetInstance().GetTargetId(), static_cast<int>(kExitPortalBox));
    EXPECT_TRUE(TriggerRan());
    EXPECT_TRUE(AutoWordSent(3));
    EXPECT_EQ(scene.GetFlags(), 0u) << "the maze's end is over";
    EXPECT_EQ(Portal()->GetState() & 1u, 0u) << "the player is not in it";
    // The next frames leave the portal as it is.
    CDebugLog::ClearAll();
    scene.DoUpdateScene(0.1f);
    EXPECT_FALSE(TriggerRan());
}

// A player standing in the box when it opens is marked inside it (it takes
// the portal by walking in again); one already marked inside holds the
// opening back until it has left.
TEST_F(ExitPortalFrame, APlayerInThePortalIsMarkedInsideAndOneMarkedAlreadyHoldsTheOpeningBack) {
    player->SetPosition(hkvVec3(900.0f, -1800.0f, 2.0f));
    Portal()->SetState(1u);
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(Portal()->GetEffectType(), 0);
    EXPECT_FALSE(TriggerRan());
    EXPECT_FALSE(HasPortalIcon());
    EXPECT_EQ(scene.GetFlags(), kMazeEndReady) << "still waiting";

    Portal()->SetState(0u);
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(Portal()->GetState() & 1u, 1u);
    EXPECT_TRUE(TriggerRan());
    EXPECT_TRUE(HasPortalIcon());
    EXPECT_EQ(scene.GetFlags(), 0u);
}

// ---- the first frame's name plate ----

TEST_F(PlaySceneFrame, TheFirstFrameOfAVisitRefreshesTheOwnNamePlateOnce) {
    qmtest::HeadUpJournal overhead;
    player->SetID(7);
    player->SetNameW(L"Aldra");
    Activate();
    overhead.calls.clear();
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(overhead.Count("NamePlate 7 Aldra"), 1);
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(overhead.Count("NamePlate 7 Aldra"), 1) << "once per visit";
    // The next visit's first frame draws it again.
    scene.DeactivateScene();
    Activate();
    overhead.calls.clear();
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(overhead.Count("NamePlate 7 Aldra"), 1);
}

// ---- the roguelike run's displays ----

// The roguelike run's raised displays are shown only in the roguelike maze
// (kind 15); elsewhere they wait.
TEST_F(PlaySceneFrame, TheRoguelikeDisplaysAreShownOnlyInTheRoguelikeMaze) {
    TB_MAZE_INFO roguelike{};
    roguelike.key = 20300;
    roguelike.mazeKind = 15;
    qmtest::LoadTableRows<TB_MAZE_INFO>({roguelike});
    ScopedHandler world;
    world.handler.SetWorldType(0);
    Activate();
    CRoguelikeGameModeManager& run = CRoguelikeGameModeManager::GetInstance();
    run.RaiseDisplayFlags(CRoguelikeGameModeManager::kShowPockets);
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(run.GetDisplayFlags(), static_cast<std::uint32_t>(CRoguelikeGameModeManager::kShowPockets))
        << "a district frame leaves them raised";
    world.handler.SetWorldType(1);
    world.handler.SetCurrentWorldId(20300);
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(run.GetDisplayFlags(), 0u);
    auto* pockets = FindInGameDialog<RoguelikePocketSelect_cl>();
    ASSERT_NE(pockets, nullptr);
    EXPECT_EQ(pockets->GetMode(), RoguelikePocketSelect_cl::kPockets);
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// ---- the quit request ----

// The application asked to quit: the server hears of it once (the empty
// (4, 25)), however many frames still run.
TEST_F(PlaySceneFrame, AQuitRequestTellsTheLoggedInServerOnce) {
    CGeneral& general = CGeneral::GetInstance();
    const int mode = general.m_iNetworkMode, testClient = general.m_iTestClient;
    const DWORD account = general.m_dwAccountNumber;
    general.m_iNetworkMode = 1;
    general.m_iTestClient = 0;
    general.m_dwAccountNumber = 42;
    CQMSocket::s_byConnected = 1;
    SetClientClosing(false);
    Activate();
    g_spApplication = new QMFramework();
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(CountSent(eSUB_CMD_WORLD_FRAME_SIGNAL), 0) << "no quit asked for";
    g_spApplication->Quit();
    scene.DoUpdateScene(0.1f);
    scene.DoUpdateScene(0.1f);
    EXPECT_TRUE(IsClientClosing());
    EXPECT_EQ(CountSent(eSUB_CMD_WORLD_FRAME_SIGNAL), 1);
    g_spApplication = nullptr;
    CQMSocket::s_byConnected = 0;
    SetClientClosing(false);
    general.m_iNetworkMode = mode;
    general.m_iTestClient = testClient;
    general.m_dwAccountNumber = account;
}

// ---- the line-up debug text ----

TEST_F(PlaySceneFrame, TheLineUpLogPrintsItsLineEachFrameInItsColourAndPutsTheColourBack) {
    Activate();
    VisMessage_cl::ClearPrinted();
    const unsigned colour = VisMessage_cl::GetTextColor();
    scene.DoUpdateScene(0.1f);
    EXPECT_TRUE(VisMessage_cl::GetPrinted().empty());
    scene.SetShowLineUpLog(true);
    scene.DoUpdateScene(0.1f);
    scene.DoUpdateScene(0.1f);
    const std::vector<VisMessage_cl::Printed> printed = VisMessage_cl::GetPrinted();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].text, "receive_eSUB_CMD_ITEM_LINE_UP_LOG_WRTIE");
    EXPECT_EQ(printed[0].x, 10);
    EXPECT_EQ(printed[0].y, 10);
    EXPECT_NE(printed[0].color, colour);
    EXPECT_EQ(VisMessage_cl::GetTextColor(), colour);
    scene.SetShowLineUpLog(false);
    VisMessage_cl::ClearPrinted();
}

// ---- the queued monster re-creations ----

// A monster whose broken part asked for its new form is replaced at the next
// frame of the play scene: the new form's monster under the same id, with
// the old one's target, yaw and HP, its super-armour gauge held to the new
// form's maximum.
TEST_F(PlaySceneFrame, AQueuedMonsterTakesItsNewFormAtTheNextFrame) {
    RunLoadTimeList();
    TB_MONSTER breaking{};
    breaking.key = 300;
    breaking.kind = 11;
    breaking.partsId = 21;
    TB_MONSTER form{};
    form.key = 502;
    form.kind = 1;
    qmtest::LoadTableRows<TB_MONSTER>({breaking, form});
    TB_MONSTER_BROKEN_PARTS part{};
    part.key = 21;
    part.partByte = 1;
    part.hpRate = 10000;
    part.transformId1 = 502;
    part.transformId2 = 502;
    qmtest::LoadTableRows<TB_MONSTER_BROKEN_PARTS>({part});
    TB_MONSTER_PARTS body{};
    body.key = 21;
    qmtest::LoadTableRows<TB_MONSTER_PARTS>({TB_MONSTER_PARTS{}, body});
    Activate();
    CMonster* monster = g_pObjectMng->CreateMonster(hkvVec3(50.0f, 60.0f, 0.0f), 5101, 300, nullptr, nullptr);
    ASSERT_NE(monster, nullptr);
    monster->SetTargetID(7);
    monster->SetYaw(45.0f);
    monster->SetHP(77);
    monster->SetCurSuperArmorGage(900.0f);
    monster->SetBreakablePartHp(0, 0, 50);
    monster->ApplyBrokenPartsRule();
    ASSERT_EQ(monster->GetPendingTransform(), 502u);
    g_pObjectMng->QueueMonsterTransform(5101);
    g_pObjectMng->Update(0.1f);
    ASSERT_NE(g_pObjectMng->GetMonster(5101), nullptr);
    EXPECT_EQ(g_pObjectMng->GetMonster(5101)->GetMonsterRow()->key, 300u) << "the registry's own update waits";
    scene.DoUpdateScene(0.1f);
    CMonster* created = g_pObjectMng->GetMonster(5101);
    ASSERT_NE(created, nullptr);
    ASSERT_NE(created->GetMonsterRow(), nullptr);
    EXPECT_EQ(created->GetMonsterRow()->key, 502u);
    EXPECT_EQ(created->GetTargetID(), 7u);
    EXPECT_FLOAT_EQ(created->GetYaw(), 45.0f);
    EXPECT_EQ(created->GetHp(), 77);
    EXPECT_LE(created->GetCurSuperArmorGage(), created->GetMaxSuperArmorGage());
    EXPECT_EQ(g_pObjectMng->GetQueuedTransformCount(), 0);
    g_pObjectMng->DestroyAllMonster();
    qmtest::LoadTableRows<TB_MONSTER>({});
    qmtest::LoadTableRows<TB_MONSTER_BROKEN_PARTS>({});
    qmtest::LoadTableRows<TB_MONSTER_PARTS>({});
}

}  // namespace

}  // namespace play_scene_test
