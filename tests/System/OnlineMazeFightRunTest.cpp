// The built client logged in against the loopback server's scripted login
// into the sample maze, with the server's scripted fight: the server brings
// the demo monster (row 301, kind 9) into view, so this client runs its AI.
// Its moves stay in the client, its stance change and bites reach the
// server (unanswered); the player's attacks are refused once, then accepted,
// and the server's damage frames take the monster's HP down until the
// server reports its death and its leaving: the client shows the death,
// then removes it.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Network/Records/MovementRecordLayouts.h"
#include "OnlineRun.h"
#include "ScriptedCombat.h"
#include "ScriptedLogin.h"
#include "SampleIniEdit.h"
#include "Support/ClientProcess.h"
#include "Support/TestSupport.h"
#include "Support/TestPaths.h"

namespace online_maze_fight_run_test {

namespace {

std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// The user: the login rules without their quit on entering the world, then,
// once the play scene's HUD is there, a wait that lets the monster come and
// bite, fourteen DefaultAttack presses and the end of the run.
std::string UserScript(const std::string& loginRules) {
    std::string rules = qmtest::WithoutQuitInWorld(loginRules);
    rules += "when SetVisible GameContainer true => mouse 0 release\n";
    rules += "after 8.0 => mouse 0 release\n";
    for (int i = 0; i < 14; ++i) rules += "after 0.6 => mouse 0 press\nafter 0.1 => mouse 0 release\n";
    rules += "after 3.0 => quit\n";
    return rules;
}

TEST(OnlineMazeFightRun, TheServersMonsterFightsByItsLocalAiAndDiesByTheServersDamage) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(login.UseVariation("maze-entry"));
    qmloop::ScriptedCombat::Script fightScript;
    fightScript.playerId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedCombat fight(server, fightScript);
    fight.SetAnswer(qmloop::ScriptedCombat::Answer::kRefuse);
    const std::uint32_t monsterId = fightScript.monsterId;

    std::mutex lock;
    std::vector<std::pair<int, int>> requests;
    std::vector<std::uint32_t> stanceMovers;  // object ids of the (5, 7) requests
    auto mazeLoadedAt = std::chrono::steady_clock::time_point::max();
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        // The first refusal is the only one: later uses are accepted.
        if (fight.OnRequest(frame) && Count(fight.GetJournal(), "refuse 1001 56005") > 0)
            fight.SetAnswer(qmloop::ScriptedCombat::Answer::kAccept);
        std::lock_guard<std::mutex> guard(lock);
        requests.emplace_back(frame.Main(), frame.Sub());
        if (frame.Main() == 5 && frame.Sub() == 7) {
            XPacket view = frame.View();
            STStanceInfo stance;
            if (Wire::ReadRecord(view, stance)) stanceMovers.push_back(stance.objectId);
        }
        if (frame.Main() == 17 && frame.Sub() == 34)
            mazeLoadedAt = std::min(mazeLoadedAt, std::chrono::steady_clock::now());
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/run.txt", UserScript(qmtest::ReadFile(root / "UiScript/login.txt")));

    qmtest::ClientCopy client;
    qmtest::ClientRun process =
        qmtest::StartClient(client.path(), root.path(),
                            {"QM_UI_SCRIPT=UiScript/run.txt", "QM_LOG_QUIET=1", "QM_HEADLESS_FRAMES=12000"},
                            {"IP:127.0.0.1", "PORT:" + port});
    // The monster comes a second after the maze was reported loaded.
    bool spawned = false;
    const int exitCode = qmtest::WaitClientFor(process, 120, [&] {
        std::lock_guard<std::mutex> guard(lock);
        if (!spawned && std::chrono::steady_clock::now() - mazeLoadedAt >= std::chrono::seconds(1)) {
            spawned = true;
            fight.Spawn();
        }
    });
    server.Stop();
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    EXPECT_EQ(exitCode, 0) << log;
    ASSERT_TRUE(spawned) << log;

    const std::vector<std::string> journal = fight.GetJournal();
    std::string journalText;
    for (const std::string& line : journal) journalText += line + "\n";
    // The AI ran here: its skill starts reached the server and were left
    // unanswered; its battle stance was reported with (5, 7); none of its
    // moves went out (the player stands still, so no (5, 1) at all).
    EXPECT_GE(Count(journal, "ignored " + std::to_string(monsterId) + " skill 9001"), 1u) << journalText << log;
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_NE(std::find(stanceMovers.begin(), stanceMovers.end(), monsterId), stanceMovers.end());
        EXPECT_EQ(std::count(requests.begin(), requests.end(), std::make_pair(5, 1)), 0);
    }
    // The player's first attack was refused, the next ones answered and
    // their damage frames took the HP from 300 to 0: the monster died and
    // left, and the client removed it.
    EXPECT_EQ(Count(journal, "refuse 1001 56005"), 1u) << journalText;
    const auto refused = std::find(journal.begin(), journal.end(), "refuse 1001 56005");
    const auto died = std::find(journal.begin(), journal.end(), "die");
    ASSERT_NE(died, journal.end()) << journalText << log;
    EXPECT_LT(refused, died);
    // Each accepted use hit once for 50, the HP falling 250, 200 ... 0; the
    // uses are the DefaultAttack's steps (1001, then 1002 when a press meets
    // the running slash's combo window, which a slow frame decides).
    std::vector<std::string> hits;
    for (const std::string& line : journal)
        if (line.rfind("hit ", 0) == 0) hits.push_back(line);
    ASSERT_EQ(hits.size(), 6u) << journalText;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const std::string left = " 50 hp " + std::to_string(250 - 50 * static_cast<int>(i));
        EXPECT_TRUE(hits[i] == "hit 1001" + left || hits[i] == "hit 1002" + left) << hits[i] << "\n" << journalText;
    }
    EXPECT_EQ(fight.GetMonsterHp(), 0);

    // The client: the monster came into view and its AI started skills; the
    // player's uses were answered and hit; the leaving that came with the
    // death removed the monster.
    const std::string id = std::to_string(monsterId);
    EXPECT_NE(log.find("SendMonsterSkillUse 9001"), std::string::npos);
    const std::vector<std::string> inOrder = {
        "SceneManager: changed to scene 'PlayScene'",
        "Lua>> OnSpawnMonster(" + id + ")",
        "SendSkillUse 1001",
        "receive_eSUB_CMD_SKILL_USE_RESULT",
        "receive_eSUB_CMD_SKILL_DAMAGE",
        "ShowDamageNumber>> 50 ",  // the server's damage shows over the monster
        // In the maze the death is deferred; the leaving behind it waits
        // for it, so the death shows before the removal.
        "Push Async - receive_eSUB_CMD_MONSTER_DIE : Async",
        "receive_eSUB_CMD_MONSTER_DIE",
        "RealDie>>> ID : " + id + " / Anim : 12",
        "receive_eSUB_CMD_OUT_INFO_MONSTER( " + id + " )",
        "DestroyMonster Success( " + id + " )",
    };
    std::size_t from = 0;
    for (const std::string& text : inOrder) {
        const std::size_t found = log.find(text, from);
        ASSERT_NE(found, std::string::npos) << "missing after position " << from << ": " << text << "\n" << log;
        from = found + text.size();
    }
    // Died once, removed once; no removal before the death.
    const std::string realDie = "RealDie>>> ID : " + id + " ", removed = "DestroyMonster Success( " + id + " )";
    const std::size_t dieAt = log.find(realDie), removedAt = log.find(removed);
    EXPECT_EQ(log.find(realDie, dieAt + 1), std::string::npos);
    EXPECT_GT(removedAt, dieAt);
    EXPECT_EQ(log.find(removed, removedAt + 1), std::string::npos);
}

}  // namespace

}  // namespace online_maze_fight_run_test
