// The client's answers to the registry's monster-creation questions: a boss
// marks the sector that holds it and starts the boss music only when that is
// the player's sector; the party size and the maze kind come from their
// owners, with neutral answers when these are absent.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CParty.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/TableRows.h"
#include "Scene/ClientMonsterWorld.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "../UI/UITestSupport.h"

namespace client_monster_world_test {

namespace {

// Counts the lines that contain the text, not its occurrences: a line holding it twice adds one.
// The history builds up until ClearAll, so a test clears it before the step it wants to measure.
int CountLog(const std::string& text) {
    int count = 0;
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

class ClientMonsterWorldTest : public uitest::UIManagerTest {
protected:
    // The global handler pointers are aimed at members of this fixture, and the sector boxes are
    // in the scene manager before Init runs.
    void SetUp() override {
        UIManagerTest::SetUp();
        SetMyPlayer(player.get());
        uitest::ShowPanel("InGamePanel_cl");
        g_pWorldResourceHandler = &world;
        world.SetWorldType(1);
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        // Two sectors side by side along x, 100 units wide.
        AddSector(1201, {0, 0, 0}, 300001);
        // With these two boxes x = 20 lies in sector 1201 and x = 120 in sector 1202, while x =
        // 900 lies in neither; the boss tests rely on these three positions.
        AddSector(1202, {100, 0, 0}, 300002);
        timer.Set(10.0f);
        sectors.Init();
        g_pSectorHandler = &sectors;
        g_pCircumstancesHandler = &music;
        CParty::GetInstance() = CParty();
    }
    // The globals point into the fixture, so they are set to null before its members are
    // destroyed. The base TearDown runs last, after everything built on top of it is gone.
    void TearDown() override {
        g_pCircumstancesHandler = nullptr;
        g_pSectorHandler = nullptr;
        sectors.DeInit();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        g_pWorldResourceHandler = nullptr;
        CParty::GetInstance() = CParty();
        UIManagerTest::TearDown();
    }
    // Ownership of the box moves to the scene manager, so ClearEventObjects is what releases it.
    // The last constructor argument differs for each sector: 1211 for 1201 and 1212 for 1202.
    void AddSector(int id, hkvVec3 pos, int generateId) {
        auto box = std::make_unique<VSectorBox>(id, pos, hkvVec3(), generateId, 0, id + 10);
        box->SetSize({100.0f, 100.0f, 100.0f});
        box->SetLayer(-1);
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
    }
    // Puts the player at x and runs one sector update.
    void StandAt(float x) {
        player->SetPosition(hkvVec3(x, 0.0f, 0.0f));
        // The clock advances by the same 0.1 that Update receives, so timer and frame time agree:
        // the first call sets it to 10.1.
        timer.Set(now += 0.1f);
        sectors.Update(0.1f);
    }

    WorldResourceHandler world;
    qmtest::ScopedLocalPlayer player;
    qmtest::ScopedManualTimer timer;
    float now = 10.0f;
    SectorHandler sectors;
    CircumstancesHandler music;
    ClientMonsterWorld& monsters = ClientMonsterWorld::GetInstance();
};

TEST_F(ClientMonsterWorldTest, ABossStartsTheMusicOnlyInThePlayersSector) {
    StandAt(120.0f);
    ASSERT_EQ(sectors.GetCurrentSectorId(), 1202);
    // Drops whatever the sector update logged, so that the counts below cover the boss creations
    // alone.
    CDebugLog::ClearAll();

    monsters.OnBossCreated(1, 900.0f, 0.0f, 0.0f);  // in no sector
    monsters.OnBossCreated(2, 20.0f, 0.0f, 0.0f);   // the other sector
    // One line from two bosses: the one at 900 finds no sector, the one at 20 marks 1201. The
    // player stands in 1202, so neither its boss flag nor the music changes.
    EXPECT_EQ(CountLog("Boss Sector>>>>"), 1);
    EXPECT_FALSE(sectors.IsCurrentSectorBoss());
    EXPECT_EQ(CountLog("BGM::OnBossEnter>>"), 0);

    monsters.OnBossCreated(3, 120.0f, 0.0f, 0.0f);  // the player's sector
    EXPECT_TRUE(sectors.IsCurrentSectorBoss());
    EXPECT_EQ(CountLog("BGM::OnBossEnter>>"), 1);
}

TEST_F(ClientMonsterWorldTest, WithoutSectorsOrMusicABossChangesNothing) {
    StandAt(120.0f);
    g_pCircumstancesHandler = nullptr;
    monsters.OnBossCreated(1, 120.0f, 0.0f, 0.0f);  // marked, no music to start
    EXPECT_TRUE(sectors.IsCurrentSectorBoss());
    // The music handler is back while the sector handler is gone, so the zero counts show that
    // music is not started without a sector to compare with.
    g_pSectorHandler = nullptr;
    g_pCircumstancesHandler = &music;
    CDebugLog::ClearAll();
    monsters.OnBossCreated(2, 120.0f, 0.0f, 0.0f);
    EXPECT_EQ(CountLog("Boss Sector>>>>"), 0);
    EXPECT_EQ(CountLog("BGM::OnBossEnter>>"), 0);
}

TEST_F(ClientMonsterWorldTest, PartyAndMazeAnswers) {
    EXPECT_EQ(monsters.GetOtherPartyMemberCount(), 0);
    // Both entries are default-made and carry no id of their own, yet both are counted.
    CParty::GetInstance().SetMemberList(std::vector<SPartyInfo>(2));
    EXPECT_EQ(monsters.GetOtherPartyMemberCount(), 2);
    TB_MAZE_INFO maze{};
    maze.key = 20010;
    maze.mazeKind = 9;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    // The current world id selects the row: 20010 matches the key above, which gives its mazeKind
    // of 9.
    world.SetCurrentWorldId(20010);
    EXPECT_EQ(monsters.GetCurrentMazeKind(), 9);
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    // Now neither the row nor the handler exists, and the answer must fall back to 0 instead of
    // reading through the null pointer.
    g_pWorldResourceHandler = nullptr;
    EXPECT_EQ(monsters.GetCurrentMazeKind(), 0);
    EXPECT_FALSE(monsters.IsQuestTargetMonster(2001));
    std::wstring text;
    int level = 0;
    EXPECT_FALSE(monsters.FindHelper(7, text, level));
}

}  // namespace

}  // namespace client_monster_world_test
