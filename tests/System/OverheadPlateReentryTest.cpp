// The name plates over the other player and the NPC, tested closely in the
// built client against the loopback server's scripted login, staying in the
// world: each gets its plate once built, loses it when it leaves, and gets
// a new one when it enters again. The second entries are sent from the test
// two seconds after the login's own leaving frames (no option sends them),
// so this is no run of the sample. Watched on the debug log and the movie
// journal.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "SampleIniEdit.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace overhead_plate_reentry_test {

namespace {

std::vector<std::string> PlateRunLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct PlateRun {
    int exitCode = -1;
    bool reentered = false;
    std::uint32_t otherPlayerId = 0;
    std::uint32_t npcId = 0;
    std::string log;
    std::string journal;
};

// The sample login's rules without their quit. The server's leaving frames
// follow the client's keep-alive answer and its option-list request for the
// built player; two seconds after both, the same NPC and the same player
// enter again, and four seconds later the run is ended.
PlateRun RunPlateLogin() {
    PlateRun run;
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    run.otherPlayerId = login.GetScript().otherPlayerId;
    run.npcId = login.GetScript().npcId;
    std::mutex lock;
    constexpr auto kNever = std::chrono::steady_clock::time_point::max();
    auto answeredAt = kNever, builtAt = kNever;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        const auto now = std::chrono::steady_clock::now();
        if (frame.Main() == 1 && frame.Sub() == 5) answeredAt = std::min(answeredAt, now);
        if (frame.Main() == 3 && frame.Sub() == 71) builtAt = std::min(builtAt, now);
    });
    EXPECT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    std::string rules = qmtest::WithoutQuitInWorld(qmtest::ReadFile(root / "UiScript/login.txt"));
    qmtest::WriteFile(root / "UiScript/run.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/run.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=4000"},
        {"IP:127.0.0.1", "PORT:" + port});
    bool stopped = false;
    auto reenteredAt = kNever;
    run.exitCode = qmtest::WaitClientFor(process, 90, [&] {
        std::lock_guard<std::mutex> guard(lock);
        if (stopped || answeredAt == kNever || builtAt == kNever) return;
        const auto now = std::chrono::steady_clock::now();
        if (!run.reentered && now - std::max(answeredAt, builtAt) >= std::chrono::seconds(2)) {
            qmloop::Bytes batch = login.NpcEnterFrame();
            const qmloop::Bytes player = login.PlayerEnterFrame();
            batch.insert(batch.end(), player.begin(), player.end());
            run.reentered = server.Send(batch);
            reenteredAt = now;
        }
        if (run.reentered && now - reenteredAt >= std::chrono::seconds(4)) {
            stopped = true;
            kill(process.pid, SIGTERM);
        }
    });
    server.Stop();
    run.log = qmtest::ReadFile(root / "DebugLog.txt");
    run.journal = qmtest::ReadFile(root / "MovieJournal.txt");
    return run;
}

std::size_t CountFrom(const std::string& text, const std::string& what, std::size_t from = 0,
                      std::size_t to = std::string::npos) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what, from); at != std::string::npos && at < to; at = text.find(what, at + 1))
        ++count;
    return count;
}

// The stat texts the HeadUpStat movie was given for each display id it drew,
// in the order drawn.
std::vector<std::pair<std::string, std::string>> DrawnPlates(const std::string& journal) {
    std::vector<std::pair<std::string, std::string>> drawn;
    std::string id;
    const std::string idCall = "Invoke HeadUpStat.SetHeadUpDisplayID(";
    const std::string colourCall = "Invoke HeadUpStat.SetHeadUpDisplayColor(";
    const std::string textCall = "Invoke HeadUpStat.SetStatText(";
    std::string colour;
    for (const std::string& line : PlateRunLines(journal)) {
        if (line.rfind(idCall, 0) == 0) id = line.substr(idCall.size(), line.size() - idCall.size() - 1);
        if (line.rfind(colourCall, 0) == 0) colour = line.substr(colourCall.size(), line.size() - colourCall.size() - 1);
        if (line.rfind(textCall, 0) == 0)
            drawn.emplace_back(id, colour + " " + line.substr(textCall.size(), line.size() - textCall.size() - 1));
    }
    return drawn;
}

TEST(OverheadPlateReentry, TheEnteringPlayerAndTheNpcGetTheirPlatesAndLoseThemWhenTheyLeave) {
    const PlateRun run = RunPlateLogin();
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(run.reentered) << run.log;
    const std::string texture = "CreateRenderableTexture>> RenderTexture";
    const std::size_t playerIn = run.log.find("receive_eSUB_CMD_IN_PC_INFO");
    const std::size_t playerOut = run.log.find("receive_eSUB_CMD_OUT_INFO_PC : " + std::to_string(run.otherPlayerId));
    const std::size_t npcOut = run.log.find("receive_eSUB_CMD_OUT_INFO_NPC");
    ASSERT_NE(playerIn, std::string::npos) << run.log;
    ASSERT_NE(playerOut, std::string::npos) << run.log;
    ASSERT_NE(npcOut, std::string::npos) << run.log;
    const std::size_t secondIn = run.log.find("receive_eSUB_CMD_IN_PC_INFO", npcOut);
    ASSERT_NE(secondIn, std::string::npos) << run.log;

    // Between the entries and the leaving: one plate each for the player
    // and the NPC, each with its own renderable texture.
    EXPECT_EQ(CountFrom(run.log, texture, playerIn, playerOut), 2u) << run.log;

    // The plates as the HeadUpStat movie drew them: the player's four stat
    // texts (no titles, its name, no league) in colour 1, the NPC's name and
    // title in colour 3.
    const std::string player = std::to_string(run.otherPlayerId);
    const std::string npc = std::to_string(run.npcId);
    const std::string playerPlate = "1 L\"\", L\"\", L\"Corvel\", L\"\"";
    const std::string npcPlate = "3 L\"\", L\"\", L\"Quartermaster Bren\", L\"Supplies\"";
    std::size_t playerDraws = 0, npcDraws = 0;
    for (const auto& [id, texts] : DrawnPlates(run.journal)) {
        if (id == player) {
            ++playerDraws;
            EXPECT_EQ(texts, playerPlate);
        } else if (id == npc) {
            ++npcDraws;
            EXPECT_EQ(texts, npcPlate);
        }
    }
    // Each drawn at its first entry and again at its second.
    EXPECT_GE(npcDraws, 2u) << run.journal;
    EXPECT_GE(playerDraws, 2u) << run.journal;

    // Both leavings took the plates away: at the second entries a plate is
    // made again for each (one more for the same object would be refused),
    // its renderable texture made anew.
    EXPECT_EQ(CountFrom(run.log, texture, npcOut), 2u) << run.log.substr(npcOut);
}

}  // namespace

}  // namespace overhead_plate_reentry_test
