// The world port installed at start-up hands the picking listener's picks to
// the current scene when it is a game scene, and to no other scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VType.h"
#include "Engine/VisError.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/AbstractScene.h"
#include "Scene/GameCommonScene.h"
#include "Scene/SceneManager.h"
#include "Scene/ScenePickPort.h"
#include "Scene/WorldFlags.h"

namespace {

// A game scene that records the picks it is handed (activation is the bare
// scene's: the picks do not depend on it).
class PickRecordingScene : public GameCommonScene {
public:
    PickRecordingScene() : GameCommonScene("PickRecordingScene") {}
    int ActivateScene() override { return AbstractScene::ActivateScene(); }
    int DeactivateScene() override { return AbstractScene::DeactivateScene(); }
    bool SetPickedObject(VTypedObject* object, bool pressed) override {
        picks.emplace_back(object, pressed);
        return true;
    }
    std::vector<std::pair<VTypedObject*, bool>> picks;
};

class PlainScene : public AbstractScene {
public:
    PlainScene() : AbstractScene("PlainScene") {}
};

class ScenePickPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        VisError_cl::ClearJournal();
        g_bChangingWorld = false;
        scenes.Init();
        game = new PickRecordingScene;
        scenes.RegisterScene(game);
        scenes.RegisterScene(new PlainScene);
        ScenePickPort::Install();
    }
    void TearDown() override {
        // The port goes first, so it cannot hand a pick to a manager that has already dropped its
        // scenes; game must not be used after DeInit either.
        ScenePickPort::Remove();
        scenes.DeInit();
    }
    // The ASSERTs leave just this helper, not the calling test. A delay of 0 makes one update
    // enough.
    void MakeCurrent(const char* name) {
        ASSERT_TRUE(scenes.ChangeSceneEx(name, 0, 0.0f));
        scenes.Update(0.1f);
        ASSERT_TRUE(scenes.IsCurrentScene(name));
    }

    SceneManager& scenes = SceneManager::GetInstance();
    PickRecordingScene* game = nullptr;
    VTypedObject picked;
};

TEST_F(ScenePickPortTest, TheCurrentGameSceneTakesPressesAndReleases) {
    MakeCurrent("PickRecordingScene");
    WorldPort().OnPick(&picked, true);
    WorldPort().OnPick(&picked, false);
    // Three picks go in and two are recorded: a release over nothing is dropped before it reaches
    // the scene.
    WorldPort().OnPick(nullptr, false);
    const std::vector<std::pair<VTypedObject*, bool>> expected = {{&picked, true}, {&picked, false}};
    EXPECT_EQ(game->picks, expected);
}

TEST_F(ScenePickPortTest, OtherScenesTakeNoPicks) {
    WorldPort().OnPick(&picked, false);  // the null scene
    MakeCurrent("PlainScene");
    WorldPort().OnPick(&picked, false);
    // The recording scene is registered but was never current, so neither of the two picks may
    // have reached it.
    EXPECT_TRUE(game->picks.empty());
}

TEST_F(ScenePickPortTest, RemovingLeavesAnotherInstalledPortInPlace) {
    IWorldPort other;
    SetWorldPort(&other);
    ScenePickPort::Remove();
    // Remove takes the port out only if it is the installed one; here other had replaced it and
    // stays.
    EXPECT_EQ(&WorldPort(), &other);
    ScenePickPort::Install();
    EXPECT_EQ(&WorldPort(), &ScenePickPort::GetInstance());
    ScenePickPort::Remove();
    EXPECT_NE(&WorldPort(), &ScenePickPort::GetInstance());
    // other is a local of this test, so the global port must not be left pointing to it when the
    // test ends.
    SetWorldPort(nullptr);
}

}  // namespace
