// The built client logged in against the loopback server's scripted login
// and weekly missions (as --login --events wire them): the week arrives at
// the first play start, so the weekly mission window opens by itself once
// the world is entered; the user claims the claimable mission and then the
// week, and the server answers both.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedWeekly.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace weekly_mission_run_test {

namespace {

TEST(WeeklyMissionRun, TheWindowOpensOnEntryAndClaimsTheMissionAndTheWeek) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    // The server's switch 8 turns the weekly missions on.
    qmloop::ScriptedLogin::Script account;
    account.switchesOn = {8};
    qmloop::ScriptedLogin login(server, account);
    qmloop::ScriptedWeekly::Script week;
    week.serverTime = login.GetScript().serverTime;
    qmloop::ScriptedWeekly weekly(server, week);
    std::mutex lock;
    int channelRequests = 0;
    std::vector<qmloop::Bytes> claims;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 50) claims.push_back(frame.body);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 1) weekly.SendWeek();
        weekly.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    const std::string mission = std::to_string(week.claimableMission);
    std::string rules;
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "every UILoad(\".gfx\", L\"weeklymission\") => GameContainer onLoadWeeklyMission clip:weeklymission\n";
    rules += "when Invoke GameContainer/weeklymission.onToggleUI() => GameContainer onClickMissionReward " + mission + "\n";
    rules += "when weeklymission.SetCompleteMission(" + mission + ") => GameContainer onClickWeeklyMissionReward\n";
    rules += "when weeklymission.SetRewardState(2) => quit\n";
    qmtest::WriteFile(root / "UiScript/weekly.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "weekly.txt", 6000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // On the wire: (50, 3) with the day (101) and the mission, then (50, 4)
    // with the week.
    {
        std::lock_guard<std::mutex> guard(lock);
        const std::uint32_t id = week.claimableMission;
        ASSERT_EQ(claims.size(), 2u);
        EXPECT_EQ(claims[0], (qmloop::Bytes{50, 3, static_cast<std::uint8_t>(week.days[0]),
                                            static_cast<std::uint8_t>(week.days[0] >> 8), static_cast<std::uint8_t>(id),
                                            static_cast<std::uint8_t>(id >> 8), 0, 0}));
        EXPECT_EQ(claims[1], (qmloop::Bytes{50, 4, week.week}));
    }
    std::string served;
    for (const std::string& line : weekly.GetJournal()) served += line + "\n";
    qmtest::ExpectInOrder(served, {"sent the week", "client (50, 3) day 101 mission " + mission, "client (50, 4) week 1"});

    // The window opened once, by itself, with the claimed mission marked
    // and the week's reward taken.
    EXPECT_EQ(qmtest::CountOf(run.journal, "Invoke GameContainer/weeklymission.onToggleUI()"), 1);
    qmtest::ExpectInOrder(run.journal, {"UILoad(\".gfx\", L\"weeklymission\")", "weeklymission.onToggleUI()",
                                        "ExternalInterface GameContainer onClickMissionReward(" + mission + ")",
                                        "weeklymission.SetCompleteMission(" + mission + ")",
                                        "ExternalInterface GameContainer onClickWeeklyMissionReward()",
                                        "weeklymission.SetRewardState(2)"});
}

}  // namespace

}  // namespace weekly_mission_run_test
