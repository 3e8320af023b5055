// The built client against the loopback server's transport answers: the
// sample carrier (tb_NPC 510) comes into view beside the player; the headless
// user talks to it, uses its transport function and so opens the transport
// map, clicks a destination and confirms the fare box. A walk on the
// district's own path (5, 22) is answered with the boarding notice, which
// closes the map and releases the input; a district transport (4, 64) is
// refused, and the error reply releases it.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedTransport.h"

namespace transport_map_run_test {

namespace {

struct TransportCase {
    const char* name;
    int destination;       // the button's destination key
    const char* request;   // the request the server sees
    const char* answer;    // the server's line for its answer
    const char* released;  // the log line that releases the input
};

// The user script: the container, the minimap and the conversation bound as
// they load; once the carrier's icon is on the minimap the user takes a step,
// presses PickupItem by the carrier and uses its first function (the
// transport); the transport map binds its clips and, once it names its
// district, the user clicks the destination and answers the fare box with its
// first button.
std::string TransportRules(int destination) {
    const std::string key = std::to_string(destination);
    return "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
           "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadMap clip:minimap\n"
           "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadMinimap clip:minimappanel\n"
           "at UILoad(\".gfx\", L\"minimap\") => GameContainer registerMiniMapView 0 143\n"
           "at UILoad(\".gfx\", L\"NPC_conv\") => GameContainer onLoadNpcTalk clip:NPC_conv\n"
           "at UILoad(\".gfx\", L\"regionalmovement\") => GameContainer registerRegionalMovementView "
           "clip:regional/player clip:regional/icons_button_layer\n"
           "at UILoad(\".gfx\", L\"regionalmovement\") => GameContainer onLoadRegionalMovement clip:regional\n"
           "at UILoad(\".gfx\", L\"regionalmovement\") => GameContainer onLoadRegionalMovementPanel "
           "clip:regionalpanel\n"
           "when SetDropTarget(L\"F\", L\"\", => GameContainer MinimapScroll 0\n"
           "after 0.5 => key 70 press\n"
           "when SetFunctionDialog( => GameContainer onClickFunction 0\n"
           "when SetRegionalName( => key 70 release\n"
           "after 0.5 => GameContainer onRegionalMovementIconClick " + key + "\n"
           "when OpenMessageBox( => GameContainer onMessageBoxClick 21400 0\n"
           "after 3.0 => quit\n";
}

TEST(TransportMapRun, TheCarriersTransportMapSendsTheChosenRequestAndTheAnswerReleasesTheInput) {
    const TransportCase cases[] = {
        {"walk", 2, "transport: (5, 22) take 11", "transport: (5, 22) boarding 11",
         "SetEnableInputProcess(TRUE)"},
        {"district", 3, "transport: (4, 64) district transport", "transport: (4, 64) refused 21403",
         "transport request dropped"},
    };
    for (const TransportCase& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::TempDir root;
        qmloop::LoopbackServer server;
        qmloop::ScriptedLogin login(server);
        qmloop::ScriptedTransport transport(server, login.GetScript().worldId);
        std::mutex lock;
        int channelRequests = 0;
        std::vector<std::string> requests;
        login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
            std::lock_guard<std::mutex> guard(lock);
            requests.push_back(std::to_string(frame.Main()) + "," + std::to_string(frame.Sub()));
            transport.OnRequest(frame);
            if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) transport.BringCarrier();
        });
        ASSERT_TRUE(server.Start());
        const std::string port = std::to_string(server.GetPort());
        qmtest::PrepareLoopbackRoot(root, port);
        qmtest::WriteFile(root / "UiScript/transportmap.txt",
                          qmtest::LoginRulesWithoutQuit(root, TransportRules(c.destination)));
        const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "transportmap.txt", 5000, 90, port);
        server.Stop();
        qmtest::WriteFile(std::filesystem::path("/tmp/i119j_") += c.name, run.journal + "\n=====LOG\n" + run.log);
        EXPECT_EQ(run.exitCode, 0) << run.LogTail();

        std::string lines;
        for (const std::string& line : transport.GetJournal()) lines += line + "\n";
        qmtest::ExpectInOrder(lines, {"transport: (4, 19) carrier 510", c.request, c.answer});
        EXPECT_EQ(qmtest::CountOf(lines, "transport: (5, 22) take"), c.destination == 2 ? 1 : 0) << lines;
        EXPECT_EQ(qmtest::CountOf(lines, "transport: (4, 64) district"), c.destination == 3 ? 1 : 0) << lines;

        const std::string talk = "Invoke GameContainer/NPC_conv.";
        const std::string panel = "Invoke GameContainer/regionalpanel.";
        qmtest::ExpectInOrder(run.journal, {talk + "SetFunctionDialog(", "ExternalInterface GameContainer onClickFunction(0)",
                                            "UILoad(\".gfx\", L\"regionalmovement\")", panel + "SetRegionalText(",
                                            panel + "SetRegionalName(",
                                            "ExternalInterface GameContainer onRegionalMovementIconClick(",
                                            "OpenMessageBox(", "ExternalInterface GameContainer onMessageBoxClick(21400, 0)"});
        // The map's buttons carry their destination keys.
        EXPECT_NE(run.journal.find("SetData("), std::string::npos);
        qmtest::ExpectInOrder(run.log, {"SetEnableInputProcess(FALSE)", c.released});
    }
}

}  // namespace

}  // namespace transport_map_run_test
