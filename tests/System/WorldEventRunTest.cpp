// The built client against the loopback server's scripted login: the first
// channels answer carries the world date, which sets the client's server
// clock; the sample's world event (tb_world_event row 1, 2020 to 2039) is
// then running, so the second play-scene activation asks the server for its
// progress, once, with the row's id.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"

namespace world_event_run_test {

namespace {

TEST(WorldEventRun, TheSecondActivationAsksForTheRunningWorldEventOnce) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    std::mutex lock;
    std::vector<std::string> seen;
    std::vector<qmloop::Bytes> eventRequests;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 241 && frame.Sub() == 1) seen.push_back("channels");
        if (frame.Main() == 42 && frame.Sub() == 34) {
            seen.push_back("world event");
            eventRequests.push_back(frame.body);
        }
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    qmtest::WriteFile(root / "UiScript/worldevent.txt", qmtest::LoginRulesWithoutQuit(root, ""));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "worldevent.txt", 2000, 90, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::lock_guard<std::mutex> guard(lock);
    // The first activation runs before the clock is set; the second asks.
    EXPECT_EQ(seen, (std::vector<std::string>{"channels", "channels", "world event"})) << run.LogTail();
    ASSERT_EQ(eventRequests.size(), 1u);
    EXPECT_EQ(eventRequests[0], (qmloop::Bytes{42, 34, 1, 0, 0, 0}));
    qmtest::ExpectInOrder(run.log, {"receive_eSUB_CMD_WORLD_CUR_DATE", "send_eSUB_CMD_EVENT_WORLD_EVENT_INFO"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace world_event_run_test
