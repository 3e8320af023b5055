// The built client against the loopback server's transport answers: the
// sample carrier (tb_NPC 510) comes into view beside the player; the headless
// user talks to it, uses its transport function and so opens the transport
// map, clicks a destination and confirms the fare box. A walk on the
// district's own path (5, 22) is answered with the boarding notice, which
// closes the map and ends the wait; a district transport (4, 64) is
// refused, and the error reply drops the request with its hold on the input.
// The carrier is also on both maps: the minimap's and the world map's NPC
// clips show it, and its leaving hides both.
#include <gtest/gtest.h>

#include <algorithm>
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
    int destination;                   // the button's destination key
    const char* request;               // the request the server sees ("main,sub")
    std::vector<std::string> server;   // the server's lines, in order
    std::vector<std::string> log;      // the client's log after the confirmation, in order
    bool closes;                       // the answer closes the map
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
           "when SetDropTarget(L\"F\", L\"Talk\", => GameContainer MinimapScroll 0\n"
           "after 0.5 => key 70 press\n"
           "when SetFunctionDialog( => GameContainer onClickFunction 0\n"
           "when SetRegionalName( => key 70 release\n"
           "after 0.5 => GameContainer onRegionalMovementIconClick " + key + "\n"
           "when OpenMessageBox( => GameContainer onMessageBoxClick 21400 0\n"
           "after 3.0 => quit\n";
}

TEST(TransportMapRun, TheCarriersTransportMapSendsTheChosenRequestAndTheAnswerEndsTheWait) {
    const TransportCase cases[] = {
        // Transport 11 (row byte 2 = 0): the take with the player, transport
        // and carrier; the boarding notice closes the map and ends the wait.
        {"walk", 2, "5,22",
         {"transport: (4, 19) carrier 510", "transport: (5, 22) take 11 by 12648430 at npc 14680577",
          "transport: (5, 22) boarding 11"},
         {"SendTransportTake 12648430 11", "receive_eSUB_CMD_MOVE_TRANSPORT_TAKE : 11"},
         true},
        // Transport 12 (a district transport): refused; the error reply
        // drops the request and its input hold, the map stays open.
        {"district", 3, "4,64",
         {"transport: (4, 19) carrier 510", "transport: (4, 64) district transport",
          "transport: (4, 64) refused 21403"},
         {"RegionalMovementDialog_cl>> transport request dropped: error reply"},
         false},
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
        const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "transportmap.txt", 8000, 120, port);
        server.Stop();
        EXPECT_EQ(run.exitCode, 0) << run.LogTail();

        std::string lines;
        for (const std::string& line : transport.GetJournal()) lines += line + "\n";
        qmtest::ExpectInOrder(lines, c.server);
        EXPECT_EQ(qmtest::CountOf(lines, "transport: (5, 22) take"), c.closes ? 1 : 0) << lines;
        EXPECT_EQ(qmtest::CountOf(lines, "transport: (4, 64) district"), c.closes ? 0 : 1) << lines;
        {
            std::lock_guard<std::mutex> guard(lock);
            EXPECT_NE(std::find(requests.begin(), requests.end(), c.request), requests.end());
        }

        // The conversation's transport function opens the map on the
        // carrier's district with a button for each reachable place: place 2
        // for nothing, place 3 for its fare; place 4's transport asks for a
        // level above the character's and has no button.
        const std::string talk = "Invoke GameContainer/NPC_conv.";
        const std::string panel = "Invoke GameContainer/regionalpanel.";
        const std::string buttons = "Invoke GameContainer/regional/icons_button_layer/";
        const std::size_t clicked = qmtest::ExpectInOrder(
            run.journal,
            {talk + "SetFunctionDialog(", "ExternalInterface GameContainer onClickFunction(0)",
             talk + "onToggleUI()", "Invoke GameContainer.UILoad(\".gfx\", L\"regionalmovement\")",
             panel + "onToggleUI()", panel + "SetRegionalText(L\"Transport\", L\"Choose a destination.\")",
             panel + "SetRegionalName(L\"Quillmarch Harbour\")",
             "Invoke GameContainer/regional.LoadMapPath(\"Worldmap/Region_1.png\")",
             buttons + "button_icon0.SetData(L\"Quillmarch Harbour\", 1, 2)",
             buttons + "button_icon1.SetData(L\"Quillmarch Harbour\\nFare 100\", 1, 3)",
             "ExternalInterface GameContainer onRegionalMovementIconClick(" + std::to_string(c.destination) + ")",
             "OpenMessageBox(", "ExternalInterface GameContainer onMessageBoxClick(21400, 0)"});
        EXPECT_EQ(qmtest::CountOf(run.journal, "button_icon2.SetData("), 0);
        if (clicked != std::string::npos)
            EXPECT_EQ(run.journal.find(panel + "onToggleUI()", clicked) != std::string::npos, c.closes);
        std::vector<std::string> road = {"MessageBoxDialog_cl::OpenMessageBox>> box 21400 shown"};
        road.insert(road.end(), c.log.begin(), c.log.end());
        qmtest::ExpectInOrder(run.log, road);
        EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
    }
}


// Both maps draw the carrier: it comes into view once the district's opening
// talk has ended (the talk takes the quartermaster out of view, so the
// carrier is the only NPC left). Once its icon is on the minimap, the user
// opens the world map from the minimap's button, where the icon carries the
// carrier's name; then the user says something in chat, and the server
// answers by taking the carrier out of view again.
TEST(TransportMapRun, TheCarrierIsOnBothMapsAndItsLeavingHidesBoth) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedTransport transport(server, login.GetScript().worldId);
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        if (frame.Main() == 17 && frame.Sub() == 98) transport.BringCarrier();
        if (frame.Main() == 7 && frame.Sub() == 1) transport.SendCarrierAway();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    // The maps' NPC layers are made (through a call each window ignores)
    // before the load calls that bind the maps; the first step waits for the
    // carrier's talk hint, the second for its icon on the minimap (its second
    // clip: the first went to the quartermaster).
    const std::string mini = "minimap/icons_NPC_layer/NPC_icon1";
    const std::string rules =
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
        "at UILoad(\".gfx\", L\"minimap\") => GameContainer filterFlags 0 clip:minimap/icons_NPC_layer\n"
        "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadMap clip:minimap\n"
        "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadMinimap clip:minimappanel\n"
        "at UILoad(\".gfx\", L\"minimap\") => GameContainer registerMiniMapView 0 143\n"
        "at UILoad(\".gfx\", L\"totalmap\") => GameContainer onTotalMapIconOut clip:totalmap/icons_NPC_layer\n"
        "at UILoad(\".gfx\", L\"totalmap\") => GameContainer onLoadTotalMap clip:totalmap\n"
        "at UILoad(\".gfx\", L\"totalmap\") => GameContainer onLoadTotalMapPanel clip:totalmappanel\n"
        "at UILoad(\".gfx\", L\"totalmap\") => GameContainer registerTotalMapView 0 1\n"
        "when L\"" + std::to_string(qmloop::ScriptedTransport::kCarrierId) + "\") => GameContainer filterFlags 0\n"
        "when " + mini + ".gotoAndStop( => GameContainer MiniMapTotalMapButtonClick\n"
        "when NPC_icon0.SetData(L\"Ferryman Tobin\" => GameContainer ChattingMessageSend \"bye\" [] 1\n"
        "when " + mini + " visible=false => quit\n";
    qmtest::WriteFile(root / "UiScript/worldmap.txt", qmtest::LoginRulesWithoutQuit(root, rules));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "worldmap.txt", 8000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    for (const std::string& line : transport.GetJournal()) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"transport: (4, 19) carrier 510", "transport: (4, 20) carrier leaves"});

    // Each map attaches its NPC clips; the carrier's shows on the minimap,
    // then on the world map with its name (the minimap's icons carry no
    // label); its leaving hides the world map's clip and, at the minimap's
    // next redraw, the minimap's.
    const std::string world = "totalmap/icons_NPC_layer/NPC_icon0";
    qmtest::ExpectInOrder(
        run.journal,
        {"AttachMovie GameContainer/minimap/icons_NPC_layer NPC_icon as NPC_icon0",
         "SetDisplayInfo GameContainer/" + mini + " visible=true", "ExternalInterface GameContainer MiniMapTotalMapButtonClick()",
         "AttachMovie GameContainer/totalmap/icons_NPC_layer NPC_icon as NPC_icon0",
         "SetDisplayInfo GameContainer/" + world + " visible=true", world + ".SetData(L\"Ferryman Tobin\", 0)",
         "ExternalInterface GameContainer ChattingMessageSend(", "SetDisplayInfo GameContainer/" + world + " visible=false",
         "SetDisplayInfo GameContainer/" + mini + " visible=false"});
    EXPECT_EQ(qmtest::CountOf(run.journal, "GameContainer/minimap/icons_NPC_layer/NPC_icon0.SetData("), 0);
    EXPECT_EQ(qmtest::CountOf(run.journal, "GameContainer/" + mini + ".SetData("), 0);
    qmtest::ExpectInOrder(run.log, {"receive_eSUB_CMD_IN_INFO_NPC", "receive_eSUB_CMD_OUT_INFO_NPC"});
}

}  // namespace

}  // namespace transport_map_run_test
