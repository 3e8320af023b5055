// The transport carrier on both maps, tested closely in the built client
// against the loopback server's transport answers: the server brings the
// carrier (tb_NPC 510) when the district's opening talk has ended and takes
// it away when the user chats, moments the --transport option does not
// choose; the minimap's and the world map's NPC clips show it, and its
// leaving hides both. The carrier's transport map itself (the walk taken,
// the district transport refused) is the scenarios transport-walk and
// transport-district.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedTransport.h"

namespace transport_carrier_maps_test {

namespace {

// Both maps draw the carrier: it comes into view once the district's opening
// talk has ended (the talk takes the quartermaster out of view, so the
// carrier is the only NPC left). Once its icon is on the minimap, the user
// opens the world map from the minimap's button, where the icon carries the
// carrier's name; then the user says something in chat, and the server
// answers by taking the carrier out of view again.
TEST(TransportCarrierMaps, TheCarrierIsOnBothMapsAndItsLeavingHidesBoth) {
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

}  // namespace transport_carrier_maps_test
