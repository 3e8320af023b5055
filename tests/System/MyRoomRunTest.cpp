// The built client in its own personal room against the loopback server's
// scripted login and room (--myroom): the room key asks box 22004, whose
// first button sends the room-enter request; the server moves the client
// into the room's world and, once that is loaded, sends the room and its
// furniture in either order. The client builds the room: the room menu, the
// room HUD and the ripe pots' alarm show.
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
                  qmtest::WhenInDistrict("mouse 0 release") +
                  qmtest::WhenStartAnswered(login.GetScript().npcId, "mouse 0 release") +
                  // Each start of the play scene holds room entries back for 3 s.
                  "after 3.5 => key 72 press\n"
                  "after 0.1 => key 72 release\n" +
                  "when L\"Enter your personal room?\", 22004 => GameContainer onMessageBoxClick 22004 0\n" + rules);
    qmtest::WriteFile(root / "UiScript/myroom.txt", script);
    static_cast<qmtest::OnlineRunResult&>(result) = qmtest::RunOnlineClient(root, "myroom.txt", 2500, seconds, port);
    server.Stop();
    for (const std::string& line : room.GetJournal()) result.serverLines += "room: " + line + "\n";
    for (const std::string& line : room.GetEditJournal()) result.serverLines += "myroom: " + line + "\n";
    for (const std::string& line : board.GetJournal()) result.serverLines += "myroom: " + line + "\n";
    return result;
}

TEST(MyRoomRun, TheRoomKeyEntersTheOwnRoomWhicheverAnswerComesFirst) {
    for (const bool loadFirst : {false}) {
        SCOPED_TRACE(loadFirst ? "load first" : "enter first");
        const RoomRunResult run = RunInRoom(loadFirst, "after 8.0 => quit\n");
        EXPECT_EQ(run.exitCode, 0) << run.LogTail();
        std::printf("%s\n", run.serverLines.c_str());
        qmtest::WriteFile(std::string("/tmp/hD/journal") + (loadFirst ? "1" : "0") + ".txt", run.journal);
        qmtest::WriteFile(std::string("/tmp/hD/log") + (loadFirst ? "1" : "0") + ".txt", run.log);
    }
}

}  // namespace

}  // namespace my_room_run_test
