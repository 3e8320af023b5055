// The built client against the loopback server's --maze answers: the
// district holds a maze portal box of window 100 where the player stands;
// entering the district puts the player in the box, which opens the maze
// entrance with the portal's rows; once the player is in the district for
// good the headless user picks the first row and enters, and the create request for the sample maze with the box's id
// reaches the server, which answers with the maze entry.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedMazeEntrance.h"

namespace maze_entrance_run_test {

namespace {

const char* const kPortalBox =
    "  <box type=\"5\" id=\"100\" pos=\"120 80 100\" size=\"900 900 600\" effect=\"0\" jump=\"1\" map=\"0\" "
    "target=\"0\" gui=\"1\" guiId=\"100\" uiString=\"0\"/>\n";

std::string EntranceRules() {
    return "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
           "every UILoad(\".gfx\", L\"maze\") => GameContainer onLoadMaze clip:MazeEnterUI\n" +
           qmtest::WhenInDistrict("GameContainer onClickMazeList 0") +
           "after 0.3 => GameContainer onClickEnterBtn 0 0\n"
           "after 3.0 => quit\n";
}

TEST(MazeEntranceRun, ThePortalBoxOpensTheListAndTheEntrySendsTheCreateRequest) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedMazeEntrance entrance(server);
    ASSERT_TRUE(login.UseVariation("armed")) << "a portal asks for a weapon";
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) { entrance.OnRequest(frame); });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    std::string district = qmtest::ReadFile(root / "World/Table/District_1.bat");
    const std::size_t end = district.find("</batch>");
    ASSERT_NE(end, std::string::npos);
    district.insert(end, kPortalBox);
    qmtest::WriteFile(root / "World/Table/District_1.bat", district);
    qmtest::WriteFile(root / "UiScript/maze-entrance.txt", qmtest::LoginRulesWithoutQuit(root, EntranceRules()));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "maze-entrance.txt", 8000, 120, port);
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
    qmtest::ExpectInOrder(lines, {"(4, 65) maze 20001 box 100 options 0", "(17, 68) into the sample maze"});
    // The entry closes the list and the maze loads.
    qmtest::ExpectInOrder(run.log, {"send_eSUB_CMD_MAZE_CREATE_REQ : 20001, 100", "receive_eSUB_CMD_MAZE_ENTER_RES",
                                    "world 20001 ready, in maze 1"});
    qmtest::ExpectInOrder(run.journal, {"ExternalInterface GameContainer onClickEnterBtn(0, 0)", list + "MazeOnOff(false, 0)"});
}

}  // namespace

}  // namespace maze_entrance_run_test
