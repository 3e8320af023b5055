// The loopback server's scripted fight brings the sample's maze monster
// (row kind 9) into view: this client runs its AI, so its moves stay local
// (nothing of main 5 reaches the server) while its skill starts do (6, 8).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Engine/VisFile.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "MyPlayerFixture.h"
#include "Network/CPacketParser.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "ScriptedCombat.h"
#include "System/ResourceManagers.h"
#include "Support/TestPaths.h"
#include "Win32/CrtRandom.h"

namespace regtest {
namespace {

class OnlineMonsterAi : public MyPlayerWireTest {
protected:
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        // The AI's choices come from the game's random numbers: the run
        // starts from the draws of a fresh run, whatever tests ran before.
        QmSrand(1);
        g_bInMaze = true;
        ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(QM_SAMPLE_ROOT));
        RegisterGameResourceManagers();
        AiSkillTable::Clear();
        fight.Attach();
    }
    void TearDown() override {
        AiSkillTable::Clear();
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(QM_SAMPLE_ROOT);
        g_bInMaze = false;
        MyPlayerWireTest::TearDown();
    }
    // Frames with the received messages pumped to the scenes, until the
    // test holds (or 3 s of wall time).
    template <class Test>
    bool FramesUntil(Test test) {
        for (int i = 0; i < 1500; ++i) {
            Frame();
            CPacketParser::GetInstance().Update(1.0f / 120.0f);
            if (test()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    CMonster* Monster() { return m_registry->GetMonster(fight.GetScript().monsterId); }
    bool Journaled(const std::string& line) const {
        for (const std::string& l : fight.GetJournal())
            if (l == line) return true;
        return false;
    }

    qmloop::ScriptedCombat fight{server};
    PlayScene scene;
};

TEST_F(OnlineMonsterAi, TheAiRunsHereItsSkillStartsReachTheServerItsMovesDoNot) {
    ASSERT_EQ(fight.GetScript().monsterTable, 301u);
    ASSERT_TRUE(fight.Spawn());
    ASSERT_TRUE(FramesUntil([&] { return Monster() != nullptr; }));
    CMonster* monster = Monster();
    EXPECT_TRUE(monster->m_bAiActive);
    ASSERT_NE(monster->GetAi(), nullptr);
    EXPECT_EQ(monster->GetSkillID(1), 9001u);  // the row's first skill

    // The AI finds the player, walks into its bite's range and bites.
    const std::string ignored = "ignored " + std::to_string(fight.GetScript().monsterId) + " skill 9001";
    ASSERT_TRUE(FramesUntil([&] { return Journaled(ignored); })) << "no skill start of the monster reached the server";
    EXPECT_LT((monster->GetPosition() - me->GetPosition()).getLength(), 310.0f);
    for (const Request& r : Moves()) EXPECT_NE(r.sub, 1) << "a move of the AI reached the server";
    // The player's gate is not armed by the monster's request.
    EXPECT_EQ(CMyPlayer::GetPendingSkill(), 0u);
}

}  // namespace
}  // namespace regtest
