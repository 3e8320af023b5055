// The built client's quick menu against the loopback server's scripted
// login: the headless user binds the container and the quick menu as the
// demo script does, clicks the personal-room button in the sample district
// and takes the creation question's first button. With the room's cost in
// hand the server sees the create request; one coin short it sees none and
// the client reserves its refusal box for the next frame.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace {

struct RoomRun : qmtest::OnlineRunResult {
    std::vector<std::string> requests;  // "(main, sub)" in order
    int Count(const std::string& request) const {
        int n = 0;
        for (const std::string& r : requests) n += r == request ? 1 : 0;
        return n;
    }
};

RoomRun RunRoomButton(const std::string& variation) {
    RoomRun run;
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    std::string ini = qmtest::ReadFile(root / "General.ini");
    ReplaceLine(ini, "CreateLogFile=0", "CreateLogFile=1");
    qmtest::WriteFile(root / "General.ini", ini);
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    if (!variation.empty()) EXPECT_TRUE(login.UseVariation(variation)) << variation;
    std::mutex lock;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        run.requests.push_back("(" + std::to_string(frame.Main()) + ", " + std::to_string(frame.Sub()) + ")");
    });
    EXPECT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    std::string rules = qmtest::LoginRulesWithoutQuit(root, "");
    rules += qmtest::ReadFile(root / "UiScript/quickmenu-room.txt");
    qmtest::WriteFile(root / "UiScript/room.txt", rules);

    // The client's outcome beside the requests the watcher collects.
    static_cast<qmtest::OnlineRunResult&>(run) = qmtest::RunOnlineClient(root, "room.txt", 3000, 90, port);
    server.Stop();
    return run;
}

TEST(PersonalRoomRun, TheRoomButtonSendsTheCreateRequestWithExactlyTheCost) {
    const RoomRun run = RunRoomButton("");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.journal.find("ExternalInterface GameContainer onClickQuickMenu(100)"), std::string::npos);
    EXPECT_NE(run.journal.find("L\"Make a personal room for 5000 gold?\", 22000"), std::string::npos);
    EXPECT_EQ(run.Count("(38, 16)"), 1) << run.log;
    EXPECT_EQ(run.journal.find(", 22003"), std::string::npos);
}

TEST(PersonalRoomRun, OneCoinShortSendsNothingAndReservesTheRefusal) {
    const RoomRun run = RunRoomButton("room-money-short");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.journal.find("L\"Make a personal room for 5000 gold?\", 22000"), std::string::npos);
    EXPECT_EQ(run.Count("(38, 16)"), 0);
    EXPECT_NE(run.journal.find("L\"You do not have enough gold for a personal room.\", 22003"), std::string::npos)
        << run.journal.substr(run.journal.size() > 4000 ? run.journal.size() - 4000 : 0);
}

}  // namespace
