// The built client against the loopback server's channel answers: the
// headless user reports the minimap's values and view loaded, the play
// scene's channels request brings the channel list into the minimap's menu,
// the user picks the menu's second entry and the server's change answer
// moves the player to channel 2 of the same world: the district tells the
// server it is in place again (4, 6) and the chat names the new channel.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedChannels.h"
#include "ScriptedLogin.h"

namespace minimap_channel_run_test {

namespace {

TEST(MinimapChannelRun, TheMenusSecondChannelMovesThePlayerToChannelTwo) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedChannels::Script setup;
    setup.worldId = login.GetScript().worldId;
    setup.enterKey = login.GetEnterKey();
    qmloop::ScriptedChannels channels(server, setup);
    std::mutex lock;
    std::vector<std::string> requests;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        {
            std::lock_guard<std::mutex> guard(lock);
            requests.push_back(std::to_string(frame.Main()) + "," + std::to_string(frame.Sub()));
        }
        channels.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadMap clip:minimap\n"
        "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadMinimap clip:minimappanel\n"
        "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadHelpAlarm clip:helpalarm\n"
        "at UILoad(\".gfx\", L\"minimap\") => GameContainer registerMiniMapView 0 143\n"
        "when Invoke GameContainer/minimappanel.SetChanelMenu( => GameContainer onChanelMenuChange 1\n"
        "when SetChanelSelect(1) => GameContainer registerMiniMapView 0 143\n"
        "when You are now on channel 2. => quit\n");
    qmtest::WriteFile(root / "UiScript/minimapchannel.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "minimapchannel.txt", 20000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    for (const std::string& line : channels.GetJournal()) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"channel: (241, 1) channels 1, 2, 3", "channel: (241, 2) change to channel 2",
                                  "channel: (241, 2) on channel 2 of world " + std::to_string(setup.worldId)});
    {
        std::lock_guard<std::mutex> guard(lock);
        std::string asked;
        for (const std::string& r : requests) asked += r + "\n";
        qmtest::ExpectInOrder(asked, {"241,1\n", "241,2\n", "4,6\n"});
    }
    const std::string panel = "Invoke GameContainer/minimappanel.";
    qmtest::ExpectInOrder(run.journal, {"ExternalInterface GameContainer onLoadMap(GameContainer/minimap)",
                                        "ExternalInterface GameContainer registerMiniMapView(0, 143)",
                                        panel + "SetChanelMenu(", "ExternalInterface GameContainer onChanelMenuChange(1)",
                                        panel + "SetChanelSelect(1)"});
    // The district's row names its map data file; the player stands on its
    // square, whose texture the minimap loads.
    EXPECT_NE(run.journal.find("Invoke GameContainer/minimap.LoadMapPath(\"Minimap/District_1_Square.png\")"),
              std::string::npos);
    EXPECT_NE(run.journal.find(panel + "SetMapName("), std::string::npos);
    // Half way through the covering fade the chat and the notice name it.
    EXPECT_NE(run.log.find("You are now on channel 2."), std::string::npos) << run.LogTail();
    EXPECT_NE(run.journal.find("SetNotics(L\"\", L\"You are now on channel 2.\")"), std::string::npos);
    EXPECT_NE(run.log.find("receive_eSUB_CMD_CHANNEL_CHANGE : Result(0)"), std::string::npos);
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace minimap_channel_run_test
