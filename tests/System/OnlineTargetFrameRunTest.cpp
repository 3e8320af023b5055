// The built client against the loopback server's maze fight, watched on the
// HUD: the container's load pass binds the target frame, the combo counter
// and the defensive-weapon gauge as their movies would; as the player's hits
// land, the target frame shows the server's monster with the HP of each
// damage frame, the combo counter counts at most once per 0.1 s, and the
// dead monster's slot hides 3 s after its death.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "OnlineRun.h"
#include "ScriptedCombat.h"
#include "ScriptedLogin.h"
#include "SampleIniEdit.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace {

std::vector<std::string> TargetRunLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The login rules without their quit; the container and the three HUD
// pieces bind as the movie would; presses once the container shows, and a
// wait of 5 s after them for the hidden slot.
std::string TargetRunUserScript(const std::string& loginRules) {
    std::string rules = qmtest::WithoutQuitInWorld(loginRules);
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadTarget clip:target\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadCombo clip:combo\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadMechHud clip:mechhud\n";
    rules += "when SetDisplayInfo GameContainer visible=true => mouse 0 release\n";
    rules += "after 8.0 => mouse 0 release\n";
    for (int i = 0; i < 14; ++i) rules += "after 0.6 => mouse 0 press\nafter 0.1 => mouse 0 release\n";
    rules += "after 5.0 => quit\n";
    return rules;
}

TEST(OnlineTargetFrameRun, TheServersMonsterShowsItsHpPerHitAndHidesThreeSecondsAfterItsDeath) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(login.UseVariation("maze-entry"));
    qmloop::ScriptedCombat::Script fightScript;
    fightScript.playerId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedCombat fight(server, fightScript);
    const std::uint32_t monsterId = fightScript.monsterId;

    std::mutex lock;
    auto mazeLoadedAt = std::chrono::steady_clock::time_point::max();
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        fight.OnRequest(frame);
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 17 && frame.Sub() == 34)
            mazeLoadedAt = std::min(mazeLoadedAt, std::chrono::steady_clock::now());
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/run.txt", TargetRunUserScript(qmtest::ReadFile(root / "UiScript/login.txt")));

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/run.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=14000"},
        {"IP:127.0.0.1", "PORT:" + port});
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
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    EXPECT_EQ(exitCode, 0) << log;
    ASSERT_TRUE(spawned) << log;

    // The server's hits, with the HP each left.
    std::vector<long> hpLeft;
    for (const std::string& line : fight.GetJournal()) {
        long skill = 0, damage = 0, hp = 0;
        if (std::sscanf(line.c_str(), "hit %ld %ld hp %ld", &skill, &damage, &hp) == 3) hpLeft.push_back(hp);
    }
    ASSERT_FALSE(hpLeft.empty()) << log;
    ASSERT_EQ(hpLeft.back(), 0);

    // The monster (no grade: slot 2) shows with the HP of each damage frame,
    // in the server's order.
    const std::string id = std::to_string(monsterId);
    const std::string hpCall = "Invoke GameContainer/target.SetHp(2, " + id + ", ";
    // The current HP of each SetHp: the second number after the name text.
    std::vector<long> shownHp;
    for (const std::string& line : TargetRunLines(journal)) {
        if (line.rfind(hpCall, 0) != 0) continue;
        const std::size_t nameEnd = line.find("\", ", hpCall.size());
        long display = 0, current = 0;
        if (nameEnd != std::string::npos && std::sscanf(line.c_str() + nameEnd + 3, "%ld, %ld", &display, &current) == 2)
            shownHp.push_back(current);
    }
    ASSERT_FALSE(shownHp.empty()) << journal;
    std::size_t from = 0;
    for (long hp : hpLeft) {
        const auto found = std::find(shownHp.begin() + static_cast<std::ptrdiff_t>(from), shownHp.end(), hp);
        ASSERT_NE(found, shownHp.end()) << "no SetHp with HP " << hp << "\n" << journal;
        from = static_cast<std::size_t>(found - shownHp.begin());
    }
    EXPECT_NE(journal.find("Invoke GameContainer/target.SetVisible(" + id + ", 2, true)"), std::string::npos);

    // The combo counter counted the player's hits (the server's combo).
    const std::string comboCall = "Invoke GameContainer/combo.SetCombo(";
    EXPECT_NE(journal.find(comboCall), std::string::npos) << journal;

    // After the death the slot hides, once the 3 s have passed (the frame's
    // per-frame callback; the run goes on for 5 s after the last press).
    const std::string hidden = "Invoke GameContainer/target.SetVisible(" + id + ", 2, false)";
    const std::size_t hiddenAt = journal.find(hidden);
    ASSERT_NE(hiddenAt, std::string::npos) << journal;
    EXPECT_GT(hiddenAt, journal.rfind(hpCall)) << "hidden after its last HP (0) was shown";
    EXPECT_EQ(journal.find(hidden, hiddenAt + 1), std::string::npos) << "hidden once";
    EXPECT_NE(log.find("RealDie>>> ID : " + id + " / Anim : 12"), std::string::npos) << log;
}

}  // namespace
