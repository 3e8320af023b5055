// The built client on the quest road against the loopback server's scripted
// login and quests with the Feralogue entry left to claim (as --login
// --quests --feralogue-claim wire it): once every object of the entry is
// found the user opens the Feralogue window (34), picks the entry and
// claims its reward; the server reads the claim (33, 5) and answers with
// the completion, which the window's list shows.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedQuests.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace feralogue_run_test {

namespace {

TEST(FeralogueRun, TheWindowClaimsTheFoundEntryAndShowsItsCompletion) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedQuests::Script road;
    road.feralogueClaim = true;
    qmloop::ScriptedQuests quests(server, road);
    std::mutex lock;
    int channelRequests = 0;
    std::vector<qmloop::Bytes> claims;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 33 && frame.Sub() == 5) claims.push_back(frame.body);
        quests.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) quests.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    const std::string entry = std::to_string(road.feralogue);
    std::string rules;
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadQuestAlarm clip:questalarm\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadQuickMenu clip:quickmenu\n";
    rules += "every UILoad(\".gfx\", L\"feralogue\") => GameContainer onLoadFeralogue clip:feralogue\n";
    // The signal of the entry with both objects found.
    rules += "when ShowGetFeralogueSignal(L\"Harbour bells\", 2, => window 34\n";
    rules += "when feralogue.ShowRewardButton(true => GameContainer onClickFeralogueList " + entry + "\n";
    rules += "when feralogue.ShowRewardButton(true => GameContainer onClickReward\n";
    rules += "when feralogue.AddListComplete() => quit\n";
    qmtest::WriteFile(root / "UiScript/feralogue.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "feralogue.txt", 6000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // One claim on the wire: (33, 5) with the entry's id.
    {
        std::lock_guard<std::mutex> guard(lock);
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0], (qmloop::Bytes{33, 5, static_cast<std::uint8_t>(road.feralogue), 0, 0, 0}));
    }
    const std::vector<std::string> requests = quests.GetJournal();
    EXPECT_EQ(qmtest::CountOf([&] {
                  std::string all;
                  for (const std::string& line : requests) all += line + "\n";
                  return all;
              }(),
                              "(33, 5) claim " + entry),
              1);
    // The window: the entry listed all found with its reward button, the
    // claim, then the completion read and the list shown again.
    qmtest::ExpectInOrder(run.journal, {"UILoad(\".gfx\", L\"feralogue\")", "feralogue.AddList(" + entry,
                                        "feralogue.ShowRewardButton(true",
                                        "ExternalInterface GameContainer onClickReward()",
                                        "feralogue.AddList(" + entry, "feralogue.AddListComplete()"});
    qmtest::ExpectInOrder(run.log, {"send_eSUB_CMD_FERALOGUE_COMPLETE", "receive_eSUB_CMD_FERALOGUE_COMPLETE"});
}

}  // namespace

}  // namespace feralogue_run_test
