// The built client against the loopback server's world-mode schedule (as
// --login --events send it): once the district is entered the user opens
// the world boss window as the minimap's district alarm does; the schedule
// of a boss running now fills its list, the user selects the running boss,
// enters and confirms, and the server receives the maze request for the
// world boss maze 30031.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedWeekly.h"

namespace world_boss_run_test {

namespace {

TEST(WorldBossRun, TheRunningBossIsSelectedAndItsConfirmationAsksForTheBossMaze) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedWeekly::Script week;
    week.serverTime = login.GetScript().serverTime;
    qmloop::ScriptedWeekly weekly(server, week);
    std::mutex lock;
    int channelRequests = 0;
    std::vector<qmloop::Bytes> mazeRequests;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 241 && frame.Sub() == 1) {
            ++channelRequests;
            if (channelRequests == 1) weekly.SendWeek();
            if (channelRequests == 2) weekly.SendSchedule();
        }
        if (frame.Main() == 4 && frame.Sub() == 65) mazeRequests.push_back(frame.body);
        weekly.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    std::string rules;
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "every UILoad(\".gfx\", L\"worldboss\") => GameContainer onLoadWorldBoss clip:worldboss\n";
    rules += qmtest::WhenInDistrict("GameContainer onClickDistrictAlarm");
    rules += "when worldboss.SetWorldBossList( => GameContainer onChangeWorldBossList 0\n";
    rules += "when worldboss.SetWorldBossEnterBtn(true => GameContainer onClickWorldBossEnter\n";
    rules += "when L\"Enter the world boss maze?\", 60296 => GameContainer onMessageBoxClick 60296 0\n";
    rules += "after 1.0 => quit\n";
    qmtest::WriteFile(root / "UiScript/worldboss.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "worldboss.txt", 6000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // On the wire: one maze request, for the world boss maze 30031.
    {
        std::lock_guard<std::mutex> guard(lock);
        ASSERT_EQ(mazeRequests.size(), 1u);
        ASSERT_GE(mazeRequests[0].size(), 17u);
        EXPECT_EQ(mazeRequests[0][15] | (mazeRequests[0][16] << 8), 30031);
    }
    std::string served;
    for (const std::string& line : weekly.GetJournal()) served += line + "\n";
    qmtest::ExpectInOrder(served, {"sent the world boss schedule", "client (4, 65)"});

    // 90 minutes left of the running boss, which is selected and entered.
    const std::string boss = "Invoke GameContainer/worldboss.";
    qmtest::ExpectInOrder(run.journal, {"UILoad(\".gfx\", L\"worldboss\")", boss + "SetWorldBossList(",
                                        "ExternalInterface GameContainer onChangeWorldBossList(0)",
                                        boss + "SetWorldBossInfo(L\"Gravemaw, Warden of the Deep\", L\"\", L\"Lv 1\"",
                                        boss + "SetWorldBossEnterBtn(true, L\"Enter ",
                                        "ExternalInterface GameContainer onClickWorldBossEnter()",
                                        "ExternalInterface GameContainer onMessageBoxClick(60296, 0)"});
    // The button counts down the boss's last 90 minutes: whole minutes left,
    // then the seconds.
    const std::string button = boss + "SetWorldBossEnterBtn(true, L\"Enter ";
    const std::size_t at = run.journal.find(button);
    ASSERT_NE(at, std::string::npos);
    const int minutes = std::stoi(run.journal.substr(at + button.size(), 2));
    EXPECT_LT(minutes, 90);
    EXPECT_GE(minutes, 80) << "the run takes well under ten minutes";
    EXPECT_EQ(run.journal[at + button.size() + 2], ':');
}

}  // namespace

}  // namespace world_boss_run_test
