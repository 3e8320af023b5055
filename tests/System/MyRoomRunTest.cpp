// The built client in its own personal room against the loopback server's
// scripted login and room (--myroom): the room key asks box 22004, whose
// first button sends the room-enter request; the server moves the client
// into the room's world and, once that is loaded, sends the room and its
// furniture in either order. The client builds the room: the room menu, the
// room HUD and the ripe pots' alarm show. In the room the arranging opens
// and ends through the server, a piece from the cube is placed and moved on
// the floor, and a flowerpot is cared for and harvested.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedRoom.h"
#include "ScriptedRoomBoard.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace my_room_run_test {

namespace {

struct RoomRunResult : qmtest::OnlineRunResult {
    std::string serverLines;  // the room's journal, one line each
    std::vector<qmloop::Bytes> roomRequests;
};

// The room key ("H", engine key 72) once the district's start is answered,
// box 22004's first button, then `rules` in the room.
RoomRunResult RunInRoom(bool loadFirst, const std::string& rules, int seconds = 60) {
    RoomRunResult result;
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedRoom::Script setup;
    setup.accountNumber = login.GetScript().accountNumber;
    setup.serverTime = login.GetScript().serverTime;
    setup.loadFirst = loadFirst;
    qmloop::ScriptedRoom room(server, setup);
    qmloop::ScriptedRoomBoard board(server, {setup.accountNumber, setup.serverTime});
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        room.OnRequest(frame);
        board.OnRequest(frame);
        if (frame.Main() == 38) result.roomRequests.push_back(frame.body);
    });
    EXPECT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string script = qmtest::LoginRulesWithoutQuit(
        root, std::string("at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n") +
                  "every UILoad(\".gfx\", L\"myroominven\") => GameContainer onLoadMyroomInven clip:myroominven\n" +
                  "every UILoad(\".gfx\", L\"cultivation\") => GameContainer onLoadCultivation clip:cultivation\n" +
                  "every UILoad(\".gfx\", L\"totalmessegedevice\") => GameContainer onLoadTotalmessegedevice "
                  "clip:totalmessegedevice\n" +
                  qmtest::WhenInDistrict("mouse 0 release") +
                  qmtest::WhenStartAnswered(login.GetScript().npcId, "mouse 0 release") +
                  // Each start of the play scene holds room entries back for 3 s.
                  "after 3.5 => key 72 press\n"
                  "after 0.1 => key 72 release\n" +
                  "when L\"Enter your personal room?\", 22004 => GameContainer onMessageBoxClick 22004 0\n" + rules);
    qmtest::WriteFile(root / "UiScript/myroom.txt", script);
    static_cast<qmtest::OnlineRunResult&>(result) = qmtest::RunOnlineClient(root, "myroom.txt", 20000, seconds, port);
    server.Stop();
    for (const std::string& line : room.GetJournal()) result.serverLines += "room: " + line + "\n";
    for (const std::string& line : room.GetEditJournal()) result.serverLines += "myroom: " + line + "\n";
    for (const std::string& line : board.GetJournal()) result.serverLines += "myroom: " + line + "\n";
    return result;
}

TEST(MyRoomRun, TheRoomKeyEntersTheOwnRoomWhicheverAnswerComesFirst) {
    for (const bool loadFirst : {false, true}) {
        SCOPED_TRACE(loadFirst ? "load first" : "enter first");
        // The run ends once the room's world is shown.
        const RoomRunResult run = RunInRoom(
            loadFirst, "when SetMyroomMenuName(L\"Nook\") => mouse 0 release\n"
                       "when SetDisplayInfo GameContainer visible=true => mouse 0 release\n"
                       "after 1.0 => quit\n");
        EXPECT_EQ(run.exitCode, 0) << run.LogTail();

        // The server: the enter request with the own id and 0, the room's
        // world, its load, then the room in the order asked.
        const char* first = loadFirst ? "room: sent (38, 1) four items" : "room: sent (38, 17) the room of account 70001";
        const char* second = loadFirst ? "room: sent (38, 17) the room of account 70001" : "room: sent (38, 1) four items";
        qmtest::ExpectInOrder(run.serverLines, {"room: sent (38, 18) the own room with a ripe pot", "room: request (38, 17)",
                                                "room: sent (17, 68) into the room's world 20224",
                                                "room: request (17, 34) the room's world loaded", first, second,
                                                "room: sent (38, 39) the open doors {1}"});
        EXPECT_EQ(qmtest::CountOf(run.serverLines, "room: request (38, 17)"), 1) << run.serverLines;
        // The movie: box 22004 answered, the own room's menu (buttons 0-2, the
        // name, the board counters of an owner: three arguments) and its HUD.
        const std::string root = "Invoke GameContainer.";
        qmtest::ExpectInOrder(run.journal,
                              {"L\"Enter your personal room?\", 22004", "ExternalInterface GameContainer onMessageBoxClick(22004, 0)",
                               root + "SetMyRoomMenuBtnEnable(0, true)", root + "SetMyRoomMenuBtnEnable(1, true)",
                               root + "SetMyRoomMenuBtnEnable(2, true)", root + "SetMyroomMenuVisible(true)",
                               root + "SetMyroomMenuName(L\"Nook\")", root + "SetMyRoomMenuBoardInfo(false, 3, 1)",
                               root + "ShowMyRoomHudUI(0, false)"});
        // The ripe pot of the room's index: alarm 12 with its count.
        EXPECT_NE(run.journal.find("Invoke GameContainer/totalmessegedevice.AddMessegeIcon(12, 1, "), std::string::npos)
            << run.journal.substr(run.journal.size() > 6000 ? run.journal.size() - 6000 : 0);
        // The room built once both answers were in (the loading step 3): the
        // layer holds the four items, door 1 opened and then idles open.
        qmtest::ExpectInOrder(run.log, {"InitMyRoomData>> room layer of world 20224: 46 cells, 4 objects, 1 doors open",
                                        "VSimpleAnimationComponent::StartAnimation>> FrontDoor_B Door_Opened_Idle"});
        EXPECT_NE(run.log.find("VSimpleAnimationComponent::StartAnimation>> FrontDoor_B Door_Open\n"), std::string::npos);
        EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
    }
}

// In the own room the cultivation window opens on pot 1 as its flowerpot
// does; the user uses the first care item (box 34022), which brings pot 1
// into its second stage, and harvests it with the main button.
TEST(MyRoomRun, ThePotIsCaredForAndHarvestedThroughTheServer) {
    const RoomRunResult run = RunInRoom(
        false, "when SetMyroomMenuName(L\"Nook\") => mouse 0 release\n"
               "when SetDisplayInfo GameContainer visible=true => window 75 1\n"
               "when cultivation.SetProgressEffect(true, false) => GameContainer onClickCultivationItem 0\n"
               "when , 34022 => GameContainer onMessageBoxClick 34022 0\n"
               "when cultivation.SetProgressEffect(false, true) => GameContainer onClickCultivationBtn\n"
               "when cultivation.SetResult( => mouse 0 release\n"
               "after 0.5 => quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The server: the care item from the bag slot it came to, then the
    // harvest of pot 1, with their bytes.
    qmtest::ExpectInOrder(run.serverLines, {"room: sent (8, 6) a care item in bag 2", "room: request (38, 53)",
                                            "room: request (38, 51)"});
    qmtest::ExpectInOrder(run.serverLines, {"myroom: care item (38, 53) pot 1 bag 2 slot 20", "myroom: harvest (38, 51) pot 1"});
    const qmloop::Bytes care = {38, 53, 1, 0, 0, 0, 2, 20, 0}, harvest = {38, 51, 1, 0, 0, 0};
    int cares = 0, harvests = 0;
    for (const qmloop::Bytes& body : run.roomRequests) {
        cares += body == care ? 1 : 0;
        harvests += body == harvest ? 1 : 0;
    }
    EXPECT_EQ(cares, 1) << ::testing::PrintToString(run.roomRequests);
    EXPECT_EQ(harvests, 1);
    // The movie: the window on pot 1 in its first stage, the care item's box,
    // the second stage's harvest button and the harvest's result.
    const std::string window = "Invoke GameContainer/cultivation.";
    qmtest::ExpectInOrder(
        run.journal,
        {window + "SetProgressEffect(true, false)", window + "SetHelper(0, 1, L\"Ann\", L\"\")",
         "L\"Use Growth Water?\", 34022", "ExternalInterface GameContainer onMessageBoxClick(34022, 0)",
         window + "SetProgressEffect(false, true)", window + "SetBtnInfo(L\"Use\", L\"Used\", L\"Harvest\", false, false, true)",
         "ExternalInterface GameContainer onClickCultivationBtn()",
         window + "SetResult(L\"Great harvest\", L\"flower_moon_gold.png\", L\"Icon/Item/System/slot_mask_0.png\", 2, "
                  "L\"Golden Moon Flower\", L\"x2\")"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

// In the own room the room menu's arrange button opens editing on the
// server, which answers the edit start; the button again asks box 22013,
// whose first button ends the editing with the room layer's layout report
// (nothing moved).
TEST(MyRoomRun, EditingOpensFromTheRoomMenuAndEndsWithTheLayersReport) {
    const RoomRunResult run = RunInRoom(
        false, "when SetMyroomMenuName(L\"Nook\") => mouse 0 release\n"
               "when SetDisplayInfo GameContainer visible=true => GameContainer onMyroomMenuBtnClick 1\n"
               "when SetCubeInventoryEquipPage(true) => GameContainer onMyroomMenuBtnClick 1\n"
               "when L\"Finish arranging the room?\", 22013 => GameContainer onMessageBoxClick 22013 0\n"
               "when SetCubeInventoryEquipPage(false) => mouse 0 release\n"
               "after 0.5 => quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    qmtest::ExpectInOrder(run.serverLines, {"room: request (38, 5)", "room: request (38, 6)"});
    qmtest::ExpectInOrder(run.serverLines, {"myroom: edit start (38, 5)", "myroom: edit end (38, 6) 0 moved"});
    EXPECT_EQ(qmtest::CountOf(run.serverLines, "room: request (38, 6)"), 1) << run.serverLines;
    // The arranging shows the cube's equipment page and the edit layout, and
    // the end takes them away again.
    const std::string root = "Invoke GameContainer.";
    qmtest::ExpectInOrder(run.journal,
                          {"ExternalInterface GameContainer onMyroomMenuBtnClick(1)", root + "SetCubeInventoryEquipPage(true)",
                           root + "SetMyroomEditLayout(true)", "ExternalInterface GameContainer onMyroomMenuBtnClick(1)",
                           "L\"Finish arranging the room?\", 22013",
                           "ExternalInterface GameContainer onMessageBoxClick(22013, 0)",
                           root + "SetCubeInventoryEquipPage(false)", root + "SetMyroomEditLayout(false)"});
    EXPECT_NE(run.log.find("eSUB_CMD_MYROOM_EDIT_START"), std::string::npos);
}

// Placing from the cube: with editing open the user drops the cube's 3 x 1
// piece (slot 0, serial 513) on the room, which takes it into the hand; the
// mouse moves onto the floor and the left release there places and selects
// it; the arrange menu's confirm asks the server to add it with its
// placement, and the server's answer makes it the room's. The user then
// takes the placed piece from the cube again, puts it on another row and
// confirms, which moves it in the room without asking the server; ending the
// editing reports it moved.
//
// The room's camera stands at (-50, 330, 253) looking down the room along
// (0, -0.94, -0.33), its left axis +x, over the 1024 x 768 video area; the
// grid's 50-unit floor cells are centred on x, y of -75, -25, 25 and 75.
// Mouse (465, 627) aims at (-20, 75) on the floor, whose 3 x 1 footprint is
// cells 12 to 14 (the top row); (479, 499) aims at (-20, -75): cells 0 to 2.
TEST(MyRoomRun, APieceFromTheCubeIsPlacedConfirmedAndMovedOnTheFloor) {
    const RoomRunResult run = RunInRoom(
        false, "when SetMyroomMenuName(L\"Nook\") => mouse 0 release\n"
               "when SetDisplayInfo GameContainer visible=true => GameContainer onMyroomMenuBtnClick 1\n"
               "when SetCubeInventoryEquipPage(true) => GameContainer DeleteIcon 52 0\n"
               "after 0.2 => mouse move 465 627\n"
               "after 0.5 => mouse 0 release\n"
               "when SetMyroomArrangeVisible(true) => GameContainer onMyroomArrangeBtnClick 2\n"
               // The add's answer refreshes the cube's six room surfaces.
               "when SetCubeEquipIcon(5, => GameContainer DeleteIcon 52 0\n"
               "after 0.2 => mouse move 479 499\n"
               "after 0.5 => mouse 0 release\n"
               "when SetMyroomArrangeVisible(true) => GameContainer onMyroomArrangeBtnClick 2\n"
               "after 0.5 => GameContainer onMyroomMenuBtnClick 1\n"
               "when L\"Finish arranging the room?\", 22013 => GameContainer onMessageBoxClick 22013 0\n"
               "when SetCubeInventoryEquipPage(false) => mouse 0 release\n"
               "after 0.5 => quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    // The server: one add with the first placement (direction 0, cell 12),
    // then the edit end listing the piece at its new cell 0.
    qmtest::ExpectInOrder(run.serverLines,
                          {"myroom: edit start (38, 5)", "myroom: item add (38, 32) serial 513 item 40003 direction 0 cell 12",
                           "myroom: edit end (38, 6) 1 moved (513 40003 0 0)"});
    EXPECT_EQ(qmtest::CountOf(run.serverLines, "myroom: item add (38, 32)"), 1) << run.serverLines;
    EXPECT_EQ(qmtest::CountOf(run.serverLines, "myroom: item delete (38, 33)"), 0) << run.serverLines;
    // Each release places and selects the piece, which shows the arrange
    // menu; each confirm hides it.
    const std::string root = "Invoke GameContainer.";
    qmtest::ExpectInOrder(run.journal,
                          {"ExternalInterface GameContainer DeleteIcon(52, 0)", root + "SetMyroomArrangeVisible(true)",
                           "ExternalInterface GameContainer onMyroomArrangeBtnClick(2)",
                           root + "SetMyroomArrangeVisible(false)", "ExternalInterface GameContainer DeleteIcon(52, 0)",
                           root + "SetMyroomArrangeVisible(true)",
                           "ExternalInterface GameContainer onMyroomArrangeBtnClick(2)",
                           root + "SetMyroomArrangeVisible(false)", root + "SetMyroomEditLayout(false)"});
}

}  // namespace

}  // namespace my_room_run_test
