// The built client on the loopback server's tracked quest road: the sample's
// counted errand in the maze (episode 7, condition 701) comes accepted and
// tracked with the login's quest list. In the sample district the alarm
// panel routes it through the district's portal into the maze; the server's
// count update moves its bar; the user closes the entry and the server's
// echo of the alarm request takes it off the panel.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedQuests.h"

namespace quest_tracked_run_test {

namespace {

int CountLines(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
}

// The scripted login and the tracked quest road on one loopback server; the
// road starts when the play scene asks for its channels the second time.
struct TrackedRoad {
    TrackedRoad() : login(server), quests(server, TrackedScript()) {
        login.SetWatcher([this](const qmloop::ReceivedFrame& frame) {
            std::lock_guard<std::mutex> guard(lock);
            quests.OnRequest(frame);
            if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) {
                quests.Start();
                countAt = std::chrono::steady_clock::now() + std::chrono::seconds(4);
            }
        });
    }
    static qmloop::ScriptedQuests::Script TrackedScript() {
        qmloop::ScriptedQuests::Script script;
        script.tracked = true;
        return script;
    }
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login;
    qmloop::ScriptedQuests quests;
    std::mutex lock;
    int channelRequests = 0;
    // When the count update is due: four seconds after the road started,
    // the panel has long filled itself on the play scene's first pass.
    std::chrono::steady_clock::time_point countAt{};
};

const std::string kAlarm = "Invoke GameContainer/questalarm.";
// The engine key of the quest window's default key (J).
constexpr int kQuestWindowKey = 74;

TEST(QuestTrackedRun, TheTrackedErrandIsRoutedThroughTheDistrictPortalCountedAndClosed) {
    qmtest::TempDir root;
    TrackedRoad road;
    ASSERT_TRUE(road.server.Start());
    const std::string port = std::to_string(road.server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    // The container and the alarm panel bound; once the bar shows the
    // server's count the user closes the entry, and quits a second after
    // the entry left the panel.
    const std::string rules =
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadQuestAlarm clip:questalarm\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadQuickMenu clip:quickmenu\n"
        "when questalarm.SetProgressBar(7, 1, 3) => GameContainer onClickQuestCloseAlarmBtn 7\n"
        "when questalarm.RemoveAlram(7, 0) => quit\n";
    qmtest::WriteFile(root / "UiScript/tracked.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    bool counted = false;
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "tracked.txt", 4000, 90, port, [&] {
        std::lock_guard<std::mutex> guard(road.lock);
        if (counted || road.countAt == std::chrono::steady_clock::time_point{} ||
            std::chrono::steady_clock::now() < road.countAt)
            return;
        counted = road.server.Send(road.quests.CountUpdateFrame());
    });
    road.server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    ASSERT_TRUE(counted) << run.LogTail();

    // The entry: added, its objective with the bar at 0 of 3, executable in
    // the district, an arrow towards a target and its distance.
    qmtest::ExpectInOrder(run.journal, {kAlarm + "AddQuestAlarm(7, 1, L\"Crypt vermin\"",
                                        kAlarm + "SetConditionInfo(7, L\"Clear the crypt moths\"",
                                        kAlarm + "SetProgressBar(7, 0, 3)", kAlarm + "SetExcutableAlram(7, true)",
                                        kAlarm + "SetArrowType(7, 0, 1)", kAlarm + "SetTargetDistance(7, L\"16m\")"});
    // The count update, the close and the echo.
    qmtest::ExpectInOrder(run.journal, {kAlarm + "SetTargetDistance(7, ", kAlarm + "SetProgressBar(7, 1, 3)",
                                        kAlarm + "RemoveAlram(7, 0)"});
    const std::vector<std::string> requests = road.quests.GetJournal();
    EXPECT_EQ(CountLines(requests, "(21, 9) helper 7 0"), 1);
    EXPECT_EQ(CountLines(requests, "(21, 9) helper 7 1"), 0);
}

// The journal on the same road: opened with the quest key (J) once the
// alarm entry stands, its movie and its list clip reported loaded as the
// panel asks for them; the errand given up, then the mission accepted on
// the mission tab.
TEST(QuestTrackedRun, TheJournalListsTheErrandGivesItUpAndAcceptsTheMission) {
    qmtest::TempDir root;
    TrackedRoad road;
    ASSERT_TRUE(road.server.Start());
    const std::string port = std::to_string(road.server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);

    const std::string key = std::to_string(kQuestWindowKey);
    const std::string rules =
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadQuestAlarm clip:questalarm\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadQuickMenu clip:quickmenu\n"
        "at UILoad(\".gfx\", L\"quest\") => GameContainer QuestListPadPosition clip:quest/questList0\n"
        "at UILoad(\".gfx\", L\"quest\") => GameContainer onLoadQuest clip:quest\n"
        "when SetDisplayInfo GameContainer visible=true => mouse 0 release\n"
        "when questalarm.SetTargetDistance(7, => key " + key + " press\n"
        "after 0.1 => key " + key + " release\n"
        "when quest.SetQuestContents( => GameContainer onClickQuestGiveupButton\n"
        "when questalarm.RemoveAlram(7, 0) => GameContainer QuestChangeTab 3\n"
        "after 1.0 => GameContainer onClickMissionAcceptBtn 7001\n"
        "when quest.SetMissionState(7001, 1, => quit\n";
    qmtest::WriteFile(root / "UiScript/journal.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "journal.txt", 4000, 90, port);
    road.server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    const std::string journal = "Invoke GameContainer/quest.";
    // Opened on the key with its parts loaded: the list holds the errand,
    // which is selected and shown.
    const std::size_t shown = qmtest::ExpectInOrder(
        run.journal, {"UILoad(\".gfx\", L\"quest\")", "SetMember GameContainer/quest/questList0.m_aList = ",
                      "L\"Crypt vermin\"", "Invoke GameContainer/quest/questList0.UpdateScrolling()",
                      journal + "SelectQuestList(7)", journal + "SetQuestContents(2, L\"The lantern season\", "
                                                                 "L\"Harbour days\", L\"Crypt vermin (Lv. 5)\""});
    // The give-up went out, its answer took the errand off the panel and
    // emptied the list and the pane.
    const std::vector<std::string> requests = road.quests.GetJournal();
    EXPECT_EQ(CountLines(requests, "(21, 6) give up 7"), 1);
    const std::size_t emptied = qmtest::ExpectInOrder(
        run.journal, {"Invoke GameContainer/questalarm.RemoveAlram(7, 0)",
                      "[]\nInvoke GameContainer/quest/questList0.UpdateScrolling()\n" + journal + "QuestContentsReset()"},
        shown);
    // The mission tab: the accept went out and the update redrew the mission.
    EXPECT_EQ(CountLines(requests, "(36, 2) accept 7001"), 1);
    qmtest::ExpectInOrder(run.journal, {journal + "SetMissionState(7001, 1, L\"In progress\")"}, emptied);
}

}  // namespace

}  // namespace quest_tracked_run_test
