// The built client against the loopback server's scripted login and party
// (--party with the party search): the server's party search brings two
// recruit notices, a matching with "Kai" and its ready check (box 20002),
// which the headless user answers ready; the party search key ("N", engine
// key 78) opens the party search board (window 45), which asks for its
// lists. The server sees the ready answer 1.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedParty.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace party_search_run_test {

namespace {

TEST(PartySearchRun, TheKeyOpensTheBoardAndTheReadyCheckIsAnsweredReady) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedParty::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.ownLocation = static_cast<std::uint64_t>(login.GetEnterKey());
    setup.partySearch = true;
    qmloop::ScriptedParty party(server, setup);
    std::mutex lock;
    std::vector<qmloop::Bytes> partyRequests;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (frame.Main() == 18) partyRequests.push_back(frame.body);
        }
        party.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root, std::string("at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
                          "every UILoad(\".gfx\", L\"partysearch\") => GameContainer onLoadPartysearch "
                          "clip:partysearch\n") +
                  qmtest::WhenInDistrict("mouse 0 release") +
                  "when L\"Your party is matched. Ready?\", 20002 => GameContainer onMessageBoxClick 20002 0\n" +
                  qmtest::WhenStartAnswered(login.GetScript().npcId, "key 78 press") +
                  "after 0.1 => key 78 release\n"
                  "when partysearch.SetSelectTab(0) => mouse 0 release\n"
                  "after 1.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/partysearch.txt", rules);
    const qmtest::OnlineRunResult run =
        qmtest::RunOnlineClient(root, "partysearch.txt", 20000, 120, port, [&] { party.Tick(); });
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string serverLines;
    for (const std::string& line : party.GetJournal()) serverLines += line + "\n";
    qmtest::ExpectInOrder(serverLines, {"party: (18, 54) two recruit notices", "party: (18, 48) a matching with Kai",
                                        "party: (18, 52) Kai leads the matching", "party: (18, 50) the ready check"});
    {
        std::lock_guard<std::mutex> guard(lock);
        int ready = 0;
        for (const qmloop::Bytes& body : partyRequests)
            if (body == qmloop::Bytes{18, 50, 1}) ++ready;
        EXPECT_EQ(ready, 1) << ::testing::PrintToString(partyRequests);
    }
    // The box and its answer, then the board opened by its key and shown on
    // its first tab.
    qmtest::ExpectInOrder(run.journal, {"L\"Your party is matched. Ready?\", 20002",
                                        "ExternalInterface GameContainer onMessageBoxClick(20002, 0)",
                                        "UILoad(\".gfx\", L\"partysearch\")",
                                        "Invoke GameContainer/partysearch.SetSelectTab(0)"});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace party_search_run_test
