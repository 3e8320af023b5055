// The built client logged in against the loopback server's scripted login
// with the achievement, event and ranking answers, wired as --login
// --achievements --events --rankings wire them, and the sample's
// UiScript/progress.txt: the achievement window opens as the quick menu
// opens it, the two completions of the update are announced 3 s apart while
// it is closed, a claimable achievement's reward is claimed and its row
// turns to received; the attendance reward opens its window, whose play
// time counts down; the battle pass claims a reward and redraws its list;
// the ranking window asks for a ranking, shows its rows and own record and
// claims the reward; the raid ranking opens its window with three rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineRun.h"
#include "ScriptedAchievements.h"
#include "ScriptedAttendance.h"
#include "ScriptedLogin.h"
#include "ScriptedRankings.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace progress_windows_run_test {

namespace {

// The journal's lines holding the part, in order.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.find(part) != std::string::npos) out.push_back(line);
        start = end + 1;
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST(ProgressWindowsRun, AchievementsEventsAndRankingsMakeTheirRoundTrips) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedAchievements achievements(server);
    achievements.EnableLists(2);
    qmloop::ScriptedAttendance events(server, {});
    qmloop::ScriptedRankings rankings(server, {});
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        (void)achievements.OnRequest(frame);
        (void)events.OnRequest(frame);
        (void)rankings.OnRequest(frame);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::ReadFile(root / "UiScript/progress.txt");
    ASSERT_FALSE(rules.empty());
    qmtest::WriteFile(root / "UiScript/progress-run.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "progress-run.txt", 60000, 240, port,
                                                                [&] { achievements.Poll(); });
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    const std::string served = Joined(achievements.GetJournal()) + Joined(events.GetJournal()) +
                               Joined(rankings.GetJournal());

    // The achievement window as the quick menu opens it.
    EXPECT_NE(qmtest::ExpectInOrder(run.journal, {"SetAchievementTabButtonCount", "UpdateAchievementList"}),
              std::string::npos);
    // The two completions, 3 s apart.
    const std::vector<std::string> alarms = LinesWith(run.journal, "SetAchievementAlamOpen");
    ASSERT_EQ(alarms.size(), 2u) << Joined(alarms);
    EXPECT_NE(alarms[0].find("Slayer"), std::string::npos) << "the later completion first: " << alarms[0];
    EXPECT_NE(alarms[1].find("Trader"), std::string::npos) << alarms[1];
    EXPECT_NE(qmtest::ExpectInOrder(served, {"client (3, 116) achievement 7001", "sent (3, 116) reward 7001"}),
              std::string::npos)
        << served;
    EXPECT_NE(qmtest::ExpectInOrder(run.journal, {"onClickAchievementListBtn", "nBtnIndex = 2"}), std::string::npos);

    // Attendance: opened by the reward, the time left counting down.
    const std::vector<std::string> times = LinesWith(run.journal, "SetAccessRewardItemTime");
    ASSERT_GE(times.size(), 2u) << run.LogTail();
    EXPECT_NE(times.front(), times.back());
    EXPECT_NE(run.journal.find("SetAccessRewardItemTime(L\"1:02:0"), std::string::npos);

    // The battle pass: the claim and the redrawn list.
    EXPECT_NE(qmtest::ExpectInOrder(served, {"client (42, 50) claim key 1 free", "sent (42, 50) reward 1 free"}),
              std::string::npos)
        << served;
    EXPECT_GE(qmtest::CountOf(run.journal, ".SetRewardList("), 2);
    EXPECT_NE(qmtest::ExpectInOrder(run.journal, {"onClickBattlePassItemGet", "OpenMessageBox", "60015"}),
              std::string::npos)
        << "the reward's message box";

    // Rankings: the request, the own record (current and best) and three
    // rows, the reward.
    EXPECT_NE(qmtest::ExpectInOrder(served, {"client (44, 1) ranking 101 type 0", "sent (44, 1) 3 rows",
                                             "client (44, 2) reward of ranking 101", "sent (44, 2) reward key 102"}),
              std::string::npos)
        << served;
    EXPECT_NE(qmtest::ExpectInOrder(run.journal, {"SetEnabledSubCategory(false)", "SetMyRecord", "SetMyRecord",
                                                  "SetRankingList", "SetRewardPopup"}),
              std::string::npos);

    // The raid ranking: three rows, one score of -5,000,000,000.
    const std::vector<std::string> raid = LinesWith(run.journal, "SetDisctict6Ranking");
    EXPECT_EQ(raid.size(), 3u) << Joined(raid);
    EXPECT_NE(run.journal.find("L\"-5000000000\""), std::string::npos);
}

}  // namespace

}  // namespace progress_windows_run_test
