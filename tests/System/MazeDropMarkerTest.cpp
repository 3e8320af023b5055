// A close behaviour test of the drop marker and the held pick-up answer, not
// a run of the server's options (the fight's drops on the shipped sample are
// the scenarios combat-drops and drop-coin, which also check the money
// drop's removal and the help entry): it needs what no option gives, a
// pick-up answer held back by the server, drops laid beside the player and
// a maze sector around the entry, so it builds the loopback server in
// process. Once the server's monster has died, the server sends its drop
// list (a money drop and a plain item drop at the monster's place). The
// money drop lies in reach and is asked for by itself, once, while the
// server holds its answer back; the item drop gets the in-game panel's
// pick-up marker, which is placed again on every drop pass and follows the
// player's walk on the stage (the camera follows the player); the success
// answer removes the money drop from the drop lists and the registry. The
// drop list also marks the drop fight's help entry read in the character's
// help file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Network/Records/InventoryRecordLayouts.h"
#include "OnlineRun.h"
#include "ScriptedCombat.h"
#include "ScriptedDrops.h"
#include "ScriptedLogin.h"

namespace maze_drop_marker_test {

namespace {

// The journal lines holding the text.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> lines;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        const std::size_t start = text.rfind('\n', at) + 1;
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
    return lines;
}

// A stage point of a marker call: the two numbers from `at` on ("x, y").
struct StagePoint {
    double x = -1.0, y = -1.0;
    bool operator==(const StagePoint& o) const { return x == o.x && y == o.y; }
};
StagePoint PointAt(const std::string& line, std::size_t at) {
    StagePoint p;
    char* end = nullptr;
    p.x = std::strtod(line.c_str() + at, &end);
    if (end && *end == ',') p.y = std::strtod(end + 1, nullptr);
    return p;
}

// The user: the login rules without their quit, the container's load as in
// demo.txt (so the HUD reaches the in-game movie), then the fight's presses
// until the item drop's marker shows, a short stand, a short walk forward (W)
// and a wait for the held pick-up answer.
std::string DropRunScript(const qmtest::TempDir& root) {
    std::string rules = "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    // The drops' landing spots are drawn from the client's one random
    // sequence, whose state depends on how many numbers the fight's frames
    // took. The drop list shows the help alarm (its help entry) before it
    // places the drops: the sequence restarts there, so each run draws the
    // same spots (with this seed the item drop lies ahead of the player, 124
    // away before the walk and 83 after it, and the money drop 192 away,
    // within its pick-up reach).
    rules += "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadHelpAlarm clip:helpalarm\n";
    rules += "at helpalarm.HelpAlarmVisible(true) => set random 5\n";
    rules += "when SetDisplayInfo GameContainer visible=true => mouse 0 release\n";
    rules += "after 8.0 => mouse 0 release\n";
    // The presses go on until the item drop's marker shows (the monster
    // dead, its drops listed), however many a loaded machine does not land.
    rules += "after 0.6 => mouse 0 press\nafter 0.1 => mouse 0 release\n";
    rules += "unless GameContainer.SetDropTarget( => again 2\n";
    rules += "after 2.0 => key 87 press\n";
    rules += "after 0.4 => key 87 release\n";
    rules += "after 6.0 => quit\n";
    return qmtest::LoginRulesWithoutQuit(root, rules);
}

TEST(MazeDropMarker, TheMoneyDropIsAskedForOnceTheItemDropIsMarkedAndTheAnswerRemovesTheMoney) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    // The help file starts from nothing: what it holds afterwards is this run's.
    std::filesystem::remove(root / "UserData/AldraHelper.dat");
    // Drops show only inside the player's sector: this root's maze gets a
    // plain sector around the place the player enters at (the sample's only
    // sector box is the boss sector, far off).
    {
        std::string batch = qmtest::ReadFile(root / "World/Table/Maze_1.bat");
        const std::size_t end = batch.find("</batch>");
        ASSERT_NE(end, std::string::npos);
        batch.insert(end, "  <box type=\"7\" id=\"1290\" pos=\"0 0 0\" size=\"1000 1000 600\" sectorType=\"0\"/>\n");
        qmtest::WriteFile(root / "World/Table/Maze_1.bat", batch);
    }
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(login.UseVariation("maze-entry"));
    qmloop::ScriptedCombat::Script fightScript;
    fightScript.playerId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedCombat fight(server, fightScript);
    fight.SetAnswer(qmloop::ScriptedCombat::Answer::kAccept);
    qmloop::ScriptedDrops::Script dropScript;
    dropScript.sourceId = fightScript.monsterId;
    // The drops come beside the player's place in the maze.
    dropScript.position[0] = 120.0f, dropScript.position[1] = 80.0f, dropScript.position[2] = 0.0f;
    dropScript.holdAnswers = true;
    qmloop::ScriptedDrops drops(server, dropScript);

    using Clock = std::chrono::steady_clock;
    std::mutex lock;
    std::vector<std::pair<std::uint32_t, std::int64_t>> pickups;  // item, serial of each (20, 2)
    auto mazeLoadedAt = Clock::time_point::max();
    auto firstPickupAt = Clock::time_point::max();
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        (void)fight.OnRequest(frame);
        if (frame.Main() == 20 && frame.Sub() == 2) {
            XPacket view = frame.View();
            STRequestStamp request;
            std::lock_guard<std::mutex> guard(lock);
            if (Wire::ReadRecord(view, request)) pickups.emplace_back(request.sequence, request.tickTime);
            firstPickupAt = std::min(firstPickupAt, Clock::now());
        }
        (void)drops.OnRequest(frame);
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 17 && frame.Sub() == 34) mazeLoadedAt = std::min(mazeLoadedAt, Clock::now());
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/drop-run.txt", DropRunScript(root));

    // The monster comes a second after the maze was reported loaded; the
    // drop list follows its death; the money's answer is held 2.5 s.
    bool spawned = false, listed = false;
    int released = 0;
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "drop-run.txt", 20000, 150, port, [&] {
        std::lock_guard<std::mutex> guard(lock);
        const Clock::time_point now = Clock::now();
        if (!spawned && now - mazeLoadedAt >= std::chrono::seconds(1)) spawned = fight.Spawn();
        if (spawned && !listed && fight.IsMonsterGone()) listed = drops.SendDrops();
        if (released == 0 && now - firstPickupAt >= std::chrono::milliseconds(2500)) released = drops.ReleaseAnswers();
    });
    server.Stop();
    ASSERT_EQ(run.exitCode, 0) << run.LogTail();
    ASSERT_TRUE(spawned) << run.LogTail();
    ASSERT_TRUE(listed) << run.LogTail();

    // One request, for the money drop, while its answer was held back; the
    // item drop is never asked for by itself.
    {
        std::lock_guard<std::mutex> guard(lock);
        ASSERT_EQ(pickups.size(), 1u) << run.LogTail();
        EXPECT_EQ(pickups[0].first, dropScript.moneyItem);
        EXPECT_EQ(pickups[0].second, dropScript.moneySerial);
    }
    EXPECT_EQ(released, 1);
    const std::string money = std::to_string(dropScript.moneySerial);
    EXPECT_EQ(drops.GetJournal(), (std::vector<std::string>{"list " + std::to_string(dropScript.sourceId) +
                                                                " money " + money + " item " +
                                                                std::to_string(dropScript.itemSerial),
                                                            "pick-up 800000001 " + money, "answer " + money + " 0"}));
    // While the answer was held the drop pass waited behind its send lock.
    EXPECT_NE(run.log.find("DropObjectHandler>> Send Lock!!"), std::string::npos);

    // The item drop's marker: made once under its serial with the label of
    // kind 1 (text 581), then moved while the player walks.
    const std::vector<std::string> made = LinesWith(run.journal, "Invoke GameContainer.SetDropTarget(");
    ASSERT_EQ(made.size(), 1u) << ::testing::PrintToString(LinesWith(run.log, "DropObjectHandler"));
    EXPECT_NE(made[0].find(", L\"Pick up\", "), std::string::npos) << made[0] << " (the sample's text 581)";
    const std::string serial = "\"" + std::to_string(dropScript.itemSerial) + "\")";
    EXPECT_NE(made[0].find(serial), std::string::npos) << made[0];
    // Each drop pass places the marker again under the same id; it is never
    // taken down (the drop stays within 200).
    const std::vector<std::string> moved = LinesWith(run.journal, "Invoke GameContainer.SetDropTargetPosition(");
    EXPECT_GE(moved.size(), 10u);
    const std::string movedHead = "SetDropTargetPosition(L\"" + std::to_string(dropScript.itemSerial) + "\", ";
    std::vector<StagePoint> points;
    for (const std::string& line : moved) {
        const std::size_t at = line.find(movedHead);
        ASSERT_NE(at, std::string::npos) << line;
        points.push_back(PointAt(line, at + movedHead.size()));
    }
    // The camera follows the player: the marker stands where it was made
    // while the player stands, then, as the player walks ahead (the camera
    // coming nearer to the drop below its view), sinks on the stage pass by
    // pass and stands still again once the walk is over. Every point lies on
    // the 1920 x 1080 stage.
    const std::size_t madeAt = made[0].find(", L\"Pick up\", ");
    ASSERT_NE(madeAt, std::string::npos);
    const StagePoint first = PointAt(made[0], madeAt + std::string(", L\"Pick up\", ").size());
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front(), first);
    int steps = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const StagePoint& p = points[i];
        EXPECT_TRUE(p.x >= 0.0 && p.x <= 1920.0 && p.y >= 0.0 && p.y <= 1080.0) << moved[i];
        if (i == 0 || p == points[i - 1]) continue;
        ++steps;
        EXPECT_GT(p.y, points[i - 1].y) << moved[i];
    }
    EXPECT_GE(steps, 2) << ::testing::PrintToString(moved);
    EXPECT_GT(points.back().y - first.y, 100.0) << moved.back();
    EXPECT_NE(points.back().x, first.x) << moved.back();
    EXPECT_EQ(points.back(), points[points.size() - 2]) << "the marker stands once the walk is over";
    EXPECT_EQ(run.journal.find("Invoke GameContainer.RemoveDropTarget("), std::string::npos);

    // The answer: the money drop left both lists and the registry.
    EXPECT_NE(run.log.find("DropObjectHandler>> removed " + money + " : listed no, registered no"), std::string::npos)
        << run.LogTail();
    // The drop list marked the drop fight's help entry (1101, category 11).
    const std::string help = qmtest::ReadFile(root / "UserData/AldraHelper.dat");
    EXPECT_NE(help.find("[Help Data]"), std::string::npos) << help;
    EXPECT_NE(help.find("1101=2"), std::string::npos) << help;
}

}  // namespace

}  // namespace maze_drop_marker_test
