// What a world change does around the load: the interaction objects of the
// old world are dropped, a district brings the player out of the tutorial
// hold and back to life, a maze sets the player's shadow and game mode, and
// a cue maze plays its music through the music system.
#include <gtest/gtest.h>

#include <string>

#include "Combat/InterActionManager.h"
#include "Engine/VSceneLoader.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/SystemOption.h"
#include "Physics/vHavokAiModule.h"
#include "Physics/vHavokAiNavMesh.h"
#include "Scene/AbstractScene.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/GameWorldManager.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"

namespace {

class WorldChange : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SOURCE_DIR "/sample/root"));
        for (const char* table : {"tb_district", "tb_Maze_Info", "tb_UI_String"})
            ASSERT_TRUE(g_TableManager.LoadTable(QM_SAMPLE_ROOT "/Table", table, 0)) << table;
        g_pWorldResourceHandler = new WorldResourceHandler();
        g_pWorldResourceHandler->RegisterCallbacks();
        g_pLoaderTaskScheduler = new VLoaderTaskScheduler();
        GameWorldManager::GetInstance().ResetWorldData();
        GameWorldManager::GetInstance().Init(nullptr);
        InterActionManager::GetInstance().Init();
        g_bInMaze = 0;
    }
    void TearDown() override {
        InterActionManager::GetInstance().DeInit();
        GameWorldManager::GetInstance().Shutdown();
        GameWorldManager::GetInstance().ResetWorldData();
        VSceneLoader::UnloadWorld();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        vHavokAiElementManager::GlobalManager().DisposeAllNavMeshInstances();
        delete g_pLoaderTaskScheduler;
        g_pLoaderTaskScheduler = nullptr;
        delete g_pWorldResourceHandler;
        g_pWorldResourceHandler = nullptr;
        VisFile_cl::RemoveAllDataDirectories();
        g_bInMaze = 0;
        g_bChangingWorld = false;
        SystemOption::GetInstance().SetShadowExpression(0);
    }
    // Starts the change and runs world frames until the world is finished.
    bool Load(bool maze, int id) {
        GameWorldManager& world = GameWorldManager::GetInstance();
        if (!(maze ? world.ChangeMaze(id) : world.ChangeWorld(id))) return false;
        for (int i = 0; i < 60 && !g_bWorldLoaded; ++i) {
            g_pWorldResourceHandler->Update(0.1f, 0);
            Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
        }
        return g_bWorldLoaded == 1;
    }
};

TEST_F(WorldChange, ADistrictDropsTheOldInteractionsAndRevivesThePlayer) {
    qmtest::ScopedLocalPlayer me;
    InterActionManager::GetInstance().AddObject(me.get(), InterActionManager::KIND_PLAYER);
    me->SetTutorialLock(true);
    me->AddTutorialActionSkill(3);
    me->SetStatus(CMoverEx::ST_DEAD);
    ASSERT_TRUE(GameWorldManager::GetInstance().ChangeWorld(10001));
    // The change itself empties the interaction collections.
    EXPECT_EQ(InterActionManager::GetInstance().GetAllObjects().GetNumEntries(), 0);
    EXPECT_EQ(InterActionManager::GetInstance().GetKindCollection(InterActionManager::KIND_PLAYER)->GetNumEntries(), 0);
    for (int i = 0; i < 60 && !g_bWorldLoaded; ++i) {
        g_pWorldResourceHandler->Update(0.1f, 0);
        Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    }
    ASSERT_EQ(g_bWorldLoaded, 1);
    EXPECT_FALSE(me->GetTutorialLock());
    EXPECT_TRUE(me->GetTutorialActionList().empty());
    EXPECT_FALSE(me->IsStatus(CMoverEx::ST_DEAD));
}

TEST_F(WorldChange, AMazeSetsThePlayersShadowByTheShadowExpression) {
    qmtest::ScopedLocalPlayer me;
    struct Case {
        int expression;
        bool shadow;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.expression);
        SystemOption::GetInstance().SetShadowExpression(c.expression);
        me->EnableShadow(c.shadow ? 0 : 1);
        ASSERT_TRUE(Load(true, 20001));
        EXPECT_EQ(me->IsShadowEnabled(), c.shadow);
        EXPECT_EQ(g_bInMaze, 1);
    }
}

TEST_F(WorldChange, CueMazesPlayTheirMusicThroughTheMusicSystem) {
    // Maze kinds 5 and 11 use cues; the sample maze (kind 3) the BGM event.
    const TB_MAZE_INFO* sample = CTableManager::FindMazeInfo(20001);
    ASSERT_NE(sample, nullptr);
    ASSERT_TRUE(Load(true, 20001));
    GameWorldManager& world = GameWorldManager::GetInstance();
    world.PlayWorldBGM();
    EXPECT_EQ(world.GetCircumstancesHandler().GetCueMode(), 0);

    auto cueMaze = std::make_unique<TB_MAZE_INFO>(*sample);
    cueMaze->mazeKind = 5;
    auto plainMaze = std::make_unique<TB_MAZE_INFO>(*sample);
    plainMaze->key = 20002;
    plainMaze->bgmName = L"-";  // shorter than two characters: the music stops
    qmtest::LoadTableRows<TB_MAZE_INFO>({*cueMaze, *plainMaze});
    ASSERT_TRUE(Load(true, 20001));
    world.PlayWorldBGM();
    EXPECT_EQ(world.GetCircumstancesHandler().GetCueMode(), 1);
    ASSERT_TRUE(Load(true, 20002));
    world.PlayWorldBGM();
    EXPECT_EQ(world.GetCircumstancesHandler().GetCueMode(), 0);
    ASSERT_TRUE(g_TableManager.LoadTable(QM_SAMPLE_ROOT "/Table", "tb_Maze_Info", 0));
}

}  // namespace
