// The built client against the loopback server's social set (as
// `--login --social` run it): after the world entry the gesture load puts
// the sample gesture in the bar's first gesture slot and another user's
// voice ring arrives. The headless user leaves the social item it sits on
// and plays the sample gesture: by its chat command in the district (whose
// bar keeps its keys locked), or, in the own room (`--myroom` beside it),
// whose row leaves the bar's keys open, by the first slot's key. Either way
// the gesture request reaches the server, whose answer shows the gesture on
// the local player with its own chat line.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedRoom.h"
#include "ScriptedRoomBoard.h"
#include "ScriptedSocial.h"

namespace gesture_run_test {

namespace {

TEST(GestureRun, TheGestureCommandAsksTheServerAndTheAnswerShowsTheOwnLine) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedSocial::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedSocial social(server, setup);
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)social.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
        "every UILoad(\".gfx\", L\"socialitem\") => GameContainer onLoadSocialItem clip:socialitem\n"
        "when socialitem.InitSocialItem => GameContainer onClickSocialClose\n"
        "after 1.0 => GameContainer ChattingMessageSend \"/wave\" [] 1\n"
        "after 2.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/gesture.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "gesture.txt", 40000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::vector<std::string> journal;
    {
        std::lock_guard<std::mutex> guard(lock);
        journal = social.GetJournal();
    }
    std::string lines;
    for (const std::string& line : journal) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"social: (35, 2) gesture 1001 in slot 0", "social: (35, 16) voice ring 71 from 4002",
                                  "social: (35, 1) gesture 1001", "social: (35, 1) the gesture shown"});
    // The chat draws the own gesture's line.
    EXPECT_NE(run.journal.find("addChattingMessage(L\"You wave.\""), std::string::npos) << run.LogTail();
    // The other user's voice ring reaches the chat though no group is formed.
    EXPECT_NE(run.journal.find("AddVoiceRingMessage(71"), std::string::npos) << run.LogTail();
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

// The own room: the room key ("H", engine key 72) once the district's start
// is answered and box 22004's first button take the user into the room,
// where the first gesture slot's key (the "UseSkill1 Key", "1": engine key 49)
// asks for the slot's gesture.
TEST(GestureRun, TheFirstGestureSlotsKeyInTheOwnRoomAsksTheServerAndTheAnswerShowsTheOwnLine) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedSocial::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    qmloop::ScriptedSocial social(server, setup);
    qmloop::ScriptedRoom::Script roomSetup;
    roomSetup.accountNumber = login.GetScript().accountNumber;
    roomSetup.serverTime = login.GetScript().serverTime;
    qmloop::ScriptedRoom room(server, roomSetup);
    qmloop::ScriptedRoomBoard board(server, {roomSetup.accountNumber, roomSetup.serverTime});
    std::mutex lock;
    std::vector<qmloop::Bytes> gestureRequests;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)social.OnRequest(frame);
        room.OnRequest(frame);
        board.OnRequest(frame);
        if (frame.Main() == 35 && frame.Sub() == 1) gestureRequests.push_back(frame.body);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        std::string("at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
                    "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
                    "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
                    "every UILoad(\".gfx\", L\"socialitem\") => GameContainer onLoadSocialItem clip:socialitem\n"
                    "every UILoad(\".gfx\", L\"myroominven\") => GameContainer onLoadMyroomInven clip:myroominven\n"
                    "every socialitem.InitSocialItem => GameContainer onClickSocialClose\n") +
            qmtest::WhenInDistrict("mouse 0 release") +
            qmtest::WhenStartAnswered(login.GetScript().npcId, "mouse 0 release") +
            // Each start of the play scene holds room entries back for 3 s.
            "after 3.5 => key 72 press\n"
            "after 0.1 => key 72 release\n"
            "when L\"Enter your personal room?\", 22004 => GameContainer onMessageBoxClick 22004 0\n"
            "when SetMyroomMenuName(L\"Nook\") => mouse 0 release\n"
            "when SetDisplayInfo GameContainer visible=true => mouse 0 release\n"
            "after 0.5 => key 49 press\n"
            "after 0.1 => key 49 release\n"
            "after 2.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/gesture.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "gesture.txt", 40000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    std::vector<qmloop::Bytes> requests;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& line : room.GetJournal()) lines += "room: " + line + "\n";
        for (const std::string& line : social.GetJournal()) lines += line + "\n";
        requests = gestureRequests;
    }
    // The server: the gesture load and the ring in the district, the room's
    // world loaded, then one gesture request with the slot's gesture.
    qmtest::ExpectInOrder(lines, {"social: (35, 2) gesture 1001 in slot 0", "social: (35, 16) voice ring 71 from 4002"});
    qmtest::ExpectInOrder(lines, {"room: sent (17, 68) into the room's world 20224",
                                  "room: request (17, 34) the room's world loaded"});
    qmtest::ExpectInOrder(lines, {"social: (35, 1) gesture 1001", "social: (35, 1) the gesture shown"});
    ASSERT_EQ(requests.size(), 1u) << lines;
    // Its body begins with the gesture id (little-endian 1001).
    ASSERT_GE(requests[0].size(), 6u);
    EXPECT_EQ(qmloop::Bytes(requests[0].begin() + 2, requests[0].begin() + 6), (qmloop::Bytes{0xE9, 0x03, 0, 0}));
    // The district's ring line, then the own gesture's line in the room.
    qmtest::ExpectInOrder(run.journal, {"AddVoiceRingMessage(71", "addChattingMessage(L\"You wave.\""});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace gesture_run_test
