#pragma once
// World changes without a server: the sample root's world files and tables,
// a world resource handler, the world manager, the loader scheduler and the
// interaction manager; everything is put back after the test.
#include <gtest/gtest.h>

#include "Combat/InterActionManager.h"
#include "Engine/VSceneLoader.h"
#include "Engine/VisFile.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/SystemOption.h"
#include "GamePlugin/VEventBoxes.h"
#include "Physics/vHavokAiNavMesh.h"
#include "Scene/AbstractScene.h"
#include "Scene/GameWorldManager.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Support/TestPaths.h"

namespace qmtest {

class WorldChangeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(::qmtest::InSourceDir("/sample/root")));
        for (const char* table : {"tb_district", "tb_Maze_Info", "tb_UI_String"})
            ASSERT_TRUE(g_TableManager.LoadTable(::qmtest::InSampleRoot("/Table"), table, 0)) << table;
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
        return RunUntilLoaded();
    }
    // The game plug-in reports that the own player entered or left the box.
    static void Report(VEventBox& box, bool enter) {
        VGamePlugInSceneManager& plugin = VGamePlugInSceneManager::GetInstance();
        VEventObjectCallData data(&plugin.OnCollisionEventObjectCallBack, &box, enter ? 1 : 0);
        plugin.OnCollisionEventObjectCallBack.TriggerCallbacks(&data);
    }
    bool RunUntilLoaded() {
        for (int i = 0; i < 60 && !g_bWorldLoaded; ++i) {
            g_pWorldResourceHandler->Update(0.1f, 0);
            Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
        }
        return g_bWorldLoaded == 1;
    }
};

}  // namespace qmtest
