// The built client on the quest road against the loopback server's scripted
// login and quests, played by the login script with the demo script's
// bindings of the container and the quest alarm window: the requests the
// server saw, the movie journal and the user log.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "ScriptedQuests.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace quest_run_test {

namespace {

// Each text found after the one before it; the position past the last, or
// npos (with a failure naming the text) when one is missing.
std::size_t InOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t from = 0;
    for (const std::string& part : parts) {
        const std::size_t at = text.find(part, from);
        EXPECT_NE(at, std::string::npos) << "missing in order: " << part;
        if (at == std::string::npos) return at;
        from = at + part.size();
    }
    return from;
}

int Count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
}

TEST(QuestRun, TheQuestRoadReachesTheAlarmsAndTheMainScript) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedQuests quests(server);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        quests.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) quests.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    // The login script without its quit in the world, the demo's bindings of
    // the container and the quest alarm, and a quit once the hidden quest's
    // alarm has closed.
    std::string rules = qmtest::WithoutQuitInWorld(qmtest::ReadFile(root / "UiScript/login.txt"));
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadQuestAlarm clip:questalarm\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadQuickMenu clip:quickmenu\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadCrossHair clip:crosshair\n"
             "when Invoke GameContainer/questalarm.HideHiddenQuestAlram => quit\n";
    qmtest::WriteFile(root / "UiScript/quests.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/quests.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=3000"},
        {"IP:127.0.0.1", "PORT:" + port});
    const int exitCode = qmtest::WaitClientFor(process, 90);
    server.Stop();
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    const std::string userLog = qmtest::ReadFile(root / "UserLog.txt");
    EXPECT_EQ(exitCode, 0) << userLog;

    // The server: one fail acknowledgement of 4, one accept of 2, one
    // request to hide the earliest shown daily mission, one next click of
    // the crate (its first completion had more to collect).
    const std::vector<std::string> requests = quests.GetJournal();
    EXPECT_EQ(Count(requests, "(21, 17) fail 4"), 1);
    EXPECT_EQ(Count(requests, "(21, 3) accept 2"), 1);
    EXPECT_EQ(Count(requests, "(36, 4) helper 7001 0"), 1);
    EXPECT_EQ(Count(requests, "(37, 1) click 50"), 1);
    EXPECT_EQ(requests.size(), 4u);
    // The crate: switched on with the scene script told, then the two gain
    // lines of its last collection in the chat window.
    EXPECT_NE(userLog.find("OnInteractionEnable(50, true)"), std::string::npos);
    const std::string gain = "ChattingDialog_cl::AddMessage>> type 7 channel 10 links 0 sender \"\" 0 extra \"\": ";
    InOrder(userLog, {gain + "Wild Herb", gain + "Iron Ore x 3"});

    // The journal: the accept line, the condition's done line, the
    // completion, then the hidden quest shown, counted and closed.
    InOrder(journal, {"Invoke GameContainer.SetQuestMainAlram(L\"Quest accepted: Boar trouble\")",
                      "Invoke GameContainer.SetQuestSubAlram(L\"Drive off the harbour boar - done\")",
                      "Invoke GameContainer.SetQuestMainAlram(L\"Quest complete: Boar trouble\")",
                      "Invoke GameContainer/questalarm.ShowHiddenQuestAlram(L\"Hidden quest\", "
                      "L\"Chase away Lantern Moth: 3\")",
                      "Invoke GameContainer/questalarm.UpdateHideHiddenQuestAlram(3, 3)",
                      "Invoke GameContainer/questalarm.HideHiddenQuestAlram(false)"});
    // The accept with the journal closed raises the quick menu's quest
    // count; the completed episode leaves the alarm panel as completed
    // (reason 1) and shows its items on the in-game root, nothing else: item
    // 30001 has no script row and shows no figure, 30003's script row names
    // no icon and no name.
    InOrder(journal, {"Invoke GameContainer/quickmenu.SetQuickMenuCount(8, 1)",
                      "Invoke GameContainer/questalarm.RemoveAlram(2, 1)",
                      "Invoke GameContainer.SetDropItemInfo(\".png\", L\"\", "});
    // (The other figures are the vacuum gains' herb and ore.)
    const std::string questFigure = ".SetDropItemInfo(\".png\", L\"\", ";
    std::size_t figures = 0;
    for (std::size_t at = journal.find(questFigure); at != std::string::npos; at = journal.find(questFigure, at + 1))
        ++figures;
    EXPECT_EQ(figures, 1u);
    EXPECT_EQ(journal.find("Goods_Gold.png"), std::string::npos);
    EXPECT_EQ(journal.find("Goods_Exp.png"), std::string::npos);
    // The Feralogue: the entry gained with nothing found shows no signal,
    // gained again with both objects found it does.
    const std::string signal = "Invoke GameContainer.ShowGetFeralogueSignal(";
    const std::size_t shown = journal.find(signal + "L\"Harbour bells\", 2, ");
    ASSERT_NE(shown, std::string::npos);
    EXPECT_NE(journal.find("[true, true], true, ", shown), std::string::npos) << "both found, the entry finished";
    EXPECT_EQ(journal.find(signal, journal.find(signal) + 1), std::string::npos) << "one signal only";
    // The daily missions: four shown, then the fifth.
    InOrder(journal, {"Invoke GameContainer/questalarm.AddMissionAlram(7001, ",
                      "Invoke GameContainer/questalarm.AddMissionAlram(7005, "});
    // The failed episode's line.
    EXPECT_NE(journal.find("Invoke GameContainer.SetQuestMainAlram(L\"Quest failed: Lantern errand\")"),
              std::string::npos);
    // The main script's quest functions, in order.
    InOrder(userLog, {"OnQuestConditionStart 201", "OnQuestConditionEnd 201", "OnQuestComplete 2"});
    EXPECT_NE(userLog.find("OnQuestConditionStart 301"), std::string::npos) << "the listed episode 3";
}

}  // namespace

}  // namespace quest_run_test
