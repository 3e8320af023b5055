// The built client's room board against the loopback server's scripted
// login, room and board answers: the board opens as the room menu toggles
// it, shows the first page with the own post, the current ranking (Ann new
// at rank 1), the favourites and the board again; then a post "hello" with
// items 101 and 102 is written. The server sees the page, ranking,
// favourite and write requests with their bytes.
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

namespace room_board_run_test {

namespace {

TEST(RoomBoardRun, TabsAndAPostThroughTheServer) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedRoom::Script roomSetup;
    roomSetup.accountNumber = login.GetScript().accountNumber;
    roomSetup.serverTime = login.GetScript().serverTime;
    qmloop::ScriptedRoom room(server, roomSetup);
    qmloop::ScriptedRoomBoard board(server, {roomSetup.accountNumber, roomSetup.serverTime});
    std::mutex lock;
    std::vector<qmloop::Bytes> boardRequests;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        room.OnRequest(frame);
        board.OnRequest(frame);
        if (frame.Main() == 38) boardRequests.push_back(frame.body);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        std::string("at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n") +
            "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
            "every UILoad(\".gfx\", L\"myroomboard\") => GameContainer onLoadMyroomBoard clip:myroomboard\n" +
            qmtest::WhenInDistrict("mouse 0 release") +
            qmtest::WhenStartAnswered(login.GetScript().npcId, "window 81") +
            "when myroomboard.SetMyRoomBoardPage(1, 3) => GameContainer onChangeMyroomBoardTab 1\n"
            "when myroomboard.SetMyroomBoardRankList( => GameContainer onChangeMyroomBoardTab 3\n"
            "when myroomboard.SetMyroomBoardFavoriteList( => GameContainer onChangeMyroomBoardTab 0\n"
            "when myroomboard.SetMyRoomBoardPage(1, 3) => GameContainer onClickMyroomBoardPost \"hello\" "
            "\"101&102\"\n"
            "when myroomboard.CloseMyroomBoardWritePopup() => quit\n");
    qmtest::WriteFile(root / "UiScript/roomboard.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "roomboard.txt", 20000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The server's side: the requests in order, with what they carried.
    std::string serverLines;
    for (const std::string& line : board.GetJournal()) serverLines += line + "\n";
    const std::string writer = std::to_string(login.GetScript().characters.front().objectId);
    qmtest::ExpectInOrder(serverLines, {"board page (38, 68) account 70001 page 1", "rankings (38, 70)",
                                        "favourites (38, 71)", "board page (38, 68) account 70001 page 1",
                                        "write (38, 66) writer " + writer +
                                            " text \"hello\" items 101 102 0 0 0 0 0 0 0 0 0 0"});
    {
        std::lock_guard<std::mutex> guard(lock);
        // (38, 68): the account and page 1; (38, 70) and (38, 71) carry nothing.
        const qmloop::Bytes page = {38, 68, 0x71, 0x11, 0x01, 0x00, 1};
        const qmloop::Bytes rankings = {38, 70}, favourites = {38, 71};
        std::vector<qmloop::Bytes> seen;
        for (const qmloop::Bytes& body : boardRequests)
            if (body == page || body == rankings || body == favourites) seen.push_back(body);
        EXPECT_EQ(seen, (std::vector<qmloop::Bytes>{page, rankings, favourites, page}));
    }
    // The movie's side: Ann's row with trend 4, the favourites, the post's popup closed.
    const std::string window = "Invoke GameContainer/myroomboard.";
    qmtest::ExpectInOrder(run.journal,
                          {window + "SetMyRoomBoardPage(1, 3)",
                           window + "SetMyroomBoardRankList(0, 1, L\"Ann\", 99, false, 70055, 4)",
                           window + "SetMyroomBoardFavoriteList(", window + "CloseMyroomBoardWritePopup()"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace room_board_run_test
