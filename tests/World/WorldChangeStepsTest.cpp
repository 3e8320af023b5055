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
#include "GameObject/MyPlayer/CMyPlayer.h"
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
#include "World/WorldChangeFixture.h"
#include "Support/TestPaths.h"

namespace {

using WorldChange = qmtest::WorldChangeFixture;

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
    ASSERT_TRUE(RunUntilLoaded());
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
    ASSERT_TRUE(g_TableManager.LoadTable(::qmtest::InSampleRoot("/Table"), "tb_Maze_Info", 0));
}

}  // namespace
