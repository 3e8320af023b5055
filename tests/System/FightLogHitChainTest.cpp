// The fight's log in the built client, read closely: in the sample maze,
// offline, played by the sample's maze-fight user script, each hit and each
// bite logs the HP before it, and those HPs and damages chain from line to
// line (the HP after one is the HP before the next), each shows its damage
// number, no mover hits itself and the monster is never sent home. The
// road itself (dressed, bitten, the presses, the death and the removal) is
// the scenario maze-fight-offline; this test keeps the arithmetic no
// scenario line can state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleIniEdit.h"
#include "Support/ClientProcess.h"
#include "Support/TestSupport.h"
#include "Support/TestPaths.h"

namespace {

std::size_t Count(const std::string& log, const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

TEST(FightLogHitChain, HitsAndBitesChainTheirHpAndShowTheirNumbers) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    std::string ini = qmtest::ReadFile(root / "General.ini");
    UseSampleMaze(ini);
    ReplaceLine(ini, "CreateLogFile=0", "CreateLogFile=1");
    qmtest::WriteFile(root / "General.ini", ini);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/maze-fight.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=3000"});
    const int exitCode = qmtest::WaitClientFor(process, 120);
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    EXPECT_EQ(exitCode, 0);

    // Dressed from the test record: the weapon in hand, the battle stance;
    // the body's animation catalogue loaded.
    EXPECT_NE(log.find("ApplyCharInfoEquipment>> 1 items, weapon 111000001, battle stance 1"), std::string::npos)
        << log;
    EXPECT_NE(log.find("SetMeshData>> 10001: animations of Animation\\Sentinel.anim"), std::string::npos);
    const std::size_t placed = log.find("maze monster: ");
    ASSERT_NE(placed, std::string::npos) << log;
    const std::string id = log.substr(placed + 14, log.find('\n', placed) - placed - 14);
    // The presses became attacks whose judgments hit the monster: its HP
    // (logged before each hit) fell hit by hit.
    EXPECT_GE(Count(log, "SendSkillUse 1001"), 2u);
    // The second press of the first pair continued the combo, and the
    // jump went out.
    EXPECT_GE(Count(log, "SendSkillUse 1002"), 1u);
    EXPECT_GE(Count(log, "SendJump"), 1u);
    EXPECT_EQ(Count(log, "TestClientHit>> 10001 hits 10001:"), 0u);
    EXPECT_EQ(Count(log, "TestClientHit>> " + id + " hits " + id + ":"), 0u);
    const std::string hit = "TestClientHit>> 10001 hits " + id + ": damage ";
    std::vector<long long> hp;
    for (std::size_t at = log.find(hit); at != std::string::npos; at = log.find(hit, at + 1))
        hp.push_back(std::stoll(log.substr(log.find("HP ", at) + 3)));
    ASSERT_GE(hp.size(), 2u) << log;
    for (std::size_t i = 1; i < hp.size(); ++i) EXPECT_LE(hp[i], hp[i - 1]);
    EXPECT_LT(hp.back(), hp.front());
    // It died once (death standing) and was removed, after the hits.
    const std::size_t died = log.find("RealDie>>> ID : ");
    ASSERT_NE(died, std::string::npos) << log;
    EXPECT_EQ(Count(log, "RealDie>>> ID : "), 1u);
    EXPECT_NE(log.find(" / Anim : 12", died), std::string::npos);
    EXPECT_GT(died, log.find(hit));
    EXPECT_GT(log.find("DestroyMonster Success(", died), died);
    // The first hit made the monster's target bar on the in-game root, once;
    // its death removed it.
    const std::string created = "GameContainer.NewCreateMonterTarget(" + id + ")";
    EXPECT_EQ(Count(journal, created), 1u) << journal.substr(0, 4000);
    const std::string removed = "GameContainer.RemoveMonsterTarget(" + id + ")";
    EXPECT_EQ(Count(journal, removed), 1u);
    EXPECT_GT(journal.find(removed), journal.find(created));

    // The player waited before its first press: the monster's AI came up,
    // bit (its request went nowhere) and took the player's HP down, bite by
    // bite (each line names the HP before it), before it died; it was never
    // sent home (its spawn point is where the scene script placed it).
    const std::size_t bite = log.find("SendMonsterSkillUse 9001");
    ASSERT_NE(bite, std::string::npos) << log;
    EXPECT_LT(bite, log.find("SendSkillUse 1001"));
    const std::string bitten = "TestClientHit>> " + id + " hits 10001: damage ";
    std::vector<long long> myHp;
    std::vector<long long> damage;
    for (std::size_t at = log.find(bitten); at != std::string::npos; at = log.find(bitten, at + 1)) {
        damage.push_back(std::stoll(log.substr(at + bitten.size())));
        myHp.push_back(std::stoll(log.substr(log.find("HP ", at) + 3)));
    }
    ASSERT_GE(myHp.size(), 1u) << log;
    EXPECT_LT(log.find(bitten), died);
    for (std::size_t i = 0; i < myHp.size(); ++i) {
        EXPECT_GT(damage[i], 0);
        if (i > 0) EXPECT_EQ(myHp[i], myHp[i - 1] - damage[i - 1]);
    }
    EXPECT_EQ(Count(log, "gives up going home"), 0u);
    // Each hit and each bite showed its damage number.
    EXPECT_EQ(Count(log, "ShowDamageNumber>> "), hp.size() + myHp.size());
}

}  // namespace
