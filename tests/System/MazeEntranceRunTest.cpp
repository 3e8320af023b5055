// The built client against the loopback server's --maze answers: the
// district holds a maze portal box of window 100 where the player stands;
// entering the district puts the player in the box, which opens the maze
// entrance with the portal's rows; once the player is in the district for
// good the headless user picks the first row and enters, and the create request for the sample maze with the box's id
// reaches the server, which answers with the maze entry. In the maze the
// server's timer notice shows the raid timer, and its result round (keys,
// the reward with offer A, the members, the exit gate) opens the result
// window; the user buys offer A, then closes the result, which runs the
// maze script's end function.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedMaze.h"
#include "ScriptedMazeEntrance.h"

namespace maze_entrance_run_test {

namespace {

const char* const kPortalBox =
    "  <box type=\"5\" id=\"100\" pos=\"120 80 100\" size=\"900 900 600\" effect=\"0\" jump=\"1\" map=\"0\" "
    "target=\"0\" gui=\"1\" guiId=\"100\" uiString=\"0\"/>\n";
const char* const kSpecialBox =
    "  <box type=\"5\" id=\"200\" pos=\"120 80 100\" size=\"900 900 600\" effect=\"0\" jump=\"1\" map=\"0\" "
    "target=\"0\" gui=\"1\" guiId=\"200\" uiString=\"0\"/>\n";

// The test's own copy of the district gains `box` where the player stands.
bool PlaceBoxAtTheStart(const qmtest::TempDir& root, const char* box) {
    std::string district = qmtest::ReadFile(root / "World/Table/District_1.bat");
    const std::size_t end = district.find("</batch>");
    if (end == std::string::npos) return false;
    district.insert(end, box);
    qmtest::WriteFile(root / "World/Table/District_1.bat", district);
    return true;
}

// The test's own copy of the district gains `box` far from where the player
// stands.
bool PlaceBoxAwayFromTheStart(const qmtest::TempDir& root, const char* box) {
    std::string moved = box;
    const std::size_t at = moved.find("pos=\"120 80 100\"");
    if (at == std::string::npos) return false;
    moved.replace(at, 16, "pos=\"3000 3000 100\"");
    return PlaceBoxAtTheStart(root, moved.c_str());
}

TEST(MazeEntranceRun, ThePortalBoxOpensTheListAndTheEntrySendsTheCreateRequest) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedMazeEntrance entrance(server);
    ASSERT_TRUE(login.UseVariation("armed")) << "a portal asks for a weapon";
    qmloop::ScriptedMaze::Script setup;
    setup.playerId = login.GetScript().characters.front().objectId;
    setup.resultRound = true;
    qmloop::ScriptedMaze maze(server, setup);
    // The client reports the maze loaded (17, 34) from its loading screen;
    // the play scene's start afterwards resets the maze's end, so the
    // server's round waits for the scene's world-event request (42, 34).
    std::mutex lock;
    bool loaded = false, started = false;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        entrance.OnRequest(frame);
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 17 && frame.Sub() == 34) loaded = true;
        if (loaded && !started && frame.Main() == 42 && frame.Sub() == 34) started = maze.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    ASSERT_TRUE(PlaceBoxAtTheStart(root, kPortalBox));
    qmtest::WriteFile(root / "UiScript/maze-entrance-run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/maze-entrance.txt")));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "maze-entrance-run.txt", 12000, 150, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    const std::string list = "Invoke GameContainer/MazeEnterUI.";
    qmtest::ExpectInOrder(run.journal,
                          {"Invoke GameContainer.UILoad(\".gfx\", L\"maze\")", list + "MazeClear()",
                           list + "SetMazeList(0, 0, false, L\"\", L\"\", L\"Lv.0\", true, true, 0, true)",
                           list + "SetMazeList(0, 1, false, L\"\", L\"\", L\"Lv.1\", false, true, 0, true)",
                           list + "SetEnableDifficulty(false, false)", list + "MazeOnOff(true, 0)",
                           "ExternalInterface GameContainer onClickMazeList(0)",
                           "ExternalInterface GameContainer onClickEnterBtn(0, 0)"});
    std::string lines;
    for (const std::string& line : entrance.GetJournal()) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"(4, 65) maze 20001 box 100 options 0", "(17, 68) into the sample maze",
                                  "(8, 71) 0", "(8, 71) result 1"});
    EXPECT_EQ(qmtest::CountOf(lines, "(8, 71) 0"), 1) << lines;
    // The entry closes the list and the maze loads.
    qmtest::ExpectInOrder(run.log, {"send_eSUB_CMD_MAZE_CREATE_REQ : 20001, 100", "receive_eSUB_CMD_MAZE_ENTER_RES",
                                    "world 20001 ready, in maze 1"});
    qmtest::ExpectInOrder(run.journal, {"ExternalInterface GameContainer onClickEnterBtn(0, 0)", list + "MazeOnOff(false, 0)"});

    // The timer notice (120 s and 15 s added) on the raid timer: the load
    // replays what is left of it.
    qmtest::ExpectInOrder(run.journal, {"Invoke GameContainer.UILoad(\".gfx\", L\"casualraidtimer\")",
                                        "ExternalInterface GameContainer onLoadCasualraidTimer",
                                        "Invoke GameContainer/CasualraidTimer.SetTimer(1",
                                        "Invoke GameContainer/CasualraidTimer.SetPlusTime(15000)"});
    // The result window: the run's score and grade, the party's rank; the
    // purchase of offer A shows its reward (the moon gem, two of them); the
    // close runs the maze script's end function once.
    const std::string result = "Invoke GameContainer/MazeResultThis.";
    qmtest::ExpectInOrder(run.journal,
                          {"ExternalInterface GameContainer onLoadResult", result + "SetText(",
                           result + "SetConsiderationItem(", result + "SetConsiderationButtonEnabled(true, false)",
                           result + "SetConditionText(L\"Portal\", L\"Crypt Gate\", L\"Bonus effects\")", result + "SetScore(",
                           result + "SetRank(", result + "SetPartyRank(0, ", result + "SelectedPartyRank(0, 1)",
                           "ExternalInterface GameContainer onClickBuyItem(0)",
                           result + "SetConsiderationButtonEnabled(false, false)",
                           result + "SetRandomBonusItem(L\"Icon/Item/Gem.png\", L\"Moon Gem X 2\")",
                           "ExternalInterface GameContainer onClickMazeResultCloseBtn()", result + "ToggleUI(false)"});
    // The force's rows (the same member) follow the party's on the opening.
    EXPECT_EQ(qmtest::CountOf(run.journal, result + "SelectedPartyRank(0, 1)"), 2) << run.journal;
    // Closed, the result stays closed: the maze's end has moved on.
    EXPECT_EQ(qmtest::CountOf(run.journal, result + "ToggleUI(true)"), 1) << run.journal;
    qmtest::ExpectInOrder(run.log, {"receive_eSUB_CMD_ITEM_MAZE_REWARD_ITEM", "OnMazeResultEnd: the way out opens",
                                    "CloseMazeResultUI>> Lua execute OnMazeResultEnd()"});
    const std::string userLog = qmtest::ReadFile(root / "UserLog.txt");
    EXPECT_EQ(qmtest::CountOf(userLog, "CloseMazeResultUI>> Lua execute OnMazeResultEnd()"), 1) << userLog;
}

// The daily special maze's box: the entrance shows the day's maze and its
// opening times (the log-in's server clock stands on a Sunday); the user's
// cancel closes it, and nothing is asked of the server.
TEST(MazeEntranceRun, TheSpecialMazeBoxShowsTheDaysMazeAndCancelCloses) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedMazeEntrance entrance(server);
    ASSERT_TRUE(login.UseVariation("armed")) << "a portal asks for a weapon";
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) { entrance.OnRequest(frame); });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    ASSERT_TRUE(PlaceBoxAtTheStart(root, kSpecialBox));
    qmtest::WriteFile(root / "UiScript/maze-special-run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/maze-special.txt")));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "maze-special-run.txt", 8000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    const std::string raid = "Invoke GameContainer/CasualRaidEnterUI.";
    qmtest::ExpectInOrder(run.journal, {"Invoke GameContainer.UILoad(\".gfx\", L\"specialmazeenterance\")",
                                        "ExternalInterface GameContainer onLoadSpecialMazeEnterance", raid + "SetVisible(true)",
                                        raid + "SetText(", raid + "SetMazeInfo(", raid + "SetEnteranceTimeInfo(",
                                        "ExternalInterface GameContainer onClickSpecialMazeCancel()",
                                        raid + "SetVisible(false)"});
    EXPECT_TRUE(entrance.GetJournal().empty());
}

// The maze warden's function: the server brings the warden beside the
// player; the user talks to it and uses its one function, which opens the
// maze entrance on the district's map with both portals (the daily portal's
// box stands elsewhere in the district). The map's portal 200 hands over to
// the special maze entrance, whose enter asks the server for the day's maze
// through that portal's box.
TEST(MazeEntranceRun, TheWardensMapListsBothPortalsAndItsDailyPortalEntersTheDaysMaze) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedMazeEntrance entrance(server);
    ASSERT_TRUE(login.UseVariation("armed")) << "a portal asks for a weapon";
    std::mutex lock;
    int channelRequests = 0;
    const std::uint16_t world = login.GetScript().worldId;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        entrance.OnRequest(frame);
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) entrance.BringNpc(world);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    ASSERT_TRUE(PlaceBoxAwayFromTheStart(root, kSpecialBox));
    qmtest::WriteFile(root / "UiScript/maze-district-run.txt",
                      qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/maze-district.txt")));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "maze-district-run.txt", 8000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    const std::string talk = "Invoke GameContainer/NPC_conv.";
    const std::string map = "Invoke GameContainer/MazeEnterUI.";
    const std::string raid = "Invoke GameContainer/CasualRaidEnterUI.";
    qmtest::ExpectInOrder(
        run.journal,
        {talk + "SetFunctionDialog(L\"Warden Isolde\", L\"1. Maze Entrance\")",
         "ExternalInterface GameContainer onClickFunction(0)", talk + "onToggleUI()",
         map + "SetDistrictMap(L\"Map_District_1.png\")",
         map + "SetDistrictPortal(", map + "DistrictOnOff(true)", "ExternalInterface GameContainer onSelectPortal(200)",
         "Invoke GameContainer.UILoad(\".gfx\", L\"specialmazeenterance\")", raid + "SetVisible(true)",
         raid + "SetText(L\"Ember Rift\"", raid + "SetMazeInfo(",
         "ExternalInterface GameContainer onClickSpecialMazeEnter(0, 0)", raid + "SetVisible(false)"});
    // The map lists both portals of the district's row, the daily one
    // enabled by its box.
    const std::size_t listed = run.journal.find(map + "SetDistrictPortal(");
    ASSERT_NE(listed, std::string::npos) << run.journal;
    const std::string portals = run.journal.substr(listed, run.journal.find('\n', listed) - listed);
    qmtest::ExpectInOrder(portals, {"nPortalID: 100", "sPortalName: L\"Crypt Gate\"", "nPortalID: 200",
                                    "sPortalName: L\"Rift Gate\"", "bEnabled: true"});
    // The hand-over closes the map.
    qmtest::ExpectInOrder(run.journal, {"ExternalInterface GameContainer onSelectPortal(200)", map + "DistrictOnOff(false)"});

    // The server: the warden, then the entry request the daily portal's
    // enter sends (the day's base maze through box 200); the map's choice
    // itself asks for nothing.
    std::string lines;
    for (const std::string& line : entrance.GetJournal()) lines += line + "\n";
    EXPECT_EQ(lines, "(4, 19) npc 520\n(4, 65) maze 20102 box 200 options 0\n");
}

}  // namespace

}  // namespace maze_entrance_run_test
