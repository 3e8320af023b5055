// The built client on the progress road against the loopback server's
// scripted login and progress: the own character's stats, experience,
// level-up (its level on the container), buffs, aura, skill points and learn
// result reach the client, and the server sees the learn result's timing
// answer.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "ScriptedProgress.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace progress_run_test {

namespace {

// The chat window's system lines as the run logged them, in order.
std::vector<std::string> ChatLines(const std::string& log) {
    static const std::string kMark = "ChattingDialog_cl::ReceiveSystemMessage>> ";
    std::vector<std::string> lines;
    for (std::size_t at = log.find(kMark); at != std::string::npos; at = log.find(kMark, at)) {
        at += kMark.size();
        lines.push_back(log.substr(at, log.find('\n', at) - at));
    }
    return lines;
}

TEST(ProgressRun, TheServersProgressReachesTheChatAndTheHeadUpDisplayAndTheTimingAnswerGoesBack) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedProgress progress(server);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        progress.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) progress.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    // The login script without its quit in the world; the container, the
    // chat window and the head-up display's "HpState" bound as the movie
    // loads them; a quit half a second after the changed buff has gone.
    const std::string rules = "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
                              "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
                              "at SetViewAlignment GameContainer => GameContainer onLoadHpState clip:HpState\n"
                              "when Invoke GameContainer/HpState.RemoveBuff(802 => GameContainer onLoadCrossHair clip:crosshair\n"
                              "after 0.5 => quit\n";
    qmtest::WriteFile(root / "UiScript/progress.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "progress.txt", 3000, 90, port);
    server.Stop();
    const std::string& journal = run.journal;
    const std::string& log = run.log;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    // The script's quit ended the run, not the frame limit.
    bool quitByScript = false;
    for (std::size_t from = log.find("UiScript>> line "); from != std::string::npos;
         from = log.find("UiScript>> line ", from + 1)) {
        const std::size_t colon = log.find(':', from);
        quitByScript = quitByScript || (colon != std::string::npos && log.compare(colon, 7, ": quit\n") == 0);
    }
    EXPECT_TRUE(quitByScript) << log;

    // The server: the learn result's timing record answered once, with its
    // sequence and sent tick.
    const qmloop::ScriptedProgress::Script& script = progress.GetScript();
    EXPECT_EQ(progress.GetJournal(), (std::vector<std::string>{"timing answer " +
                                                               std::to_string(script.timingSequence) + " kind 3 sent " +
                                                               std::to_string(script.sentTick)}));

    // The chat window: the HP rise of the second list (1200 to 2800), the
    // move speed of stat 18, the experience with its bonus and the level.
    const std::vector<std::string> chat = ChatLines(log);
    std::string all;
    for (const std::string& line : chat) all += line + "\n";
    qmtest::ExpectInOrder(all, {"kind 2 colour 7: \"1600\" \"\"\n", "kind 3 colour 8: \"Move speed\" \"120.00\"\n",
                                "kind 7 colour 9: \"80 (+20)\" \"\"\n", "kind 9 colour 9: \"Aldra\" \"2\"\n"});

    // "HpState": the buff's icon shown, taken off for the changed buff's,
    // which is taken off in turn; the own character at level 2.
    qmtest::ExpectInOrder(journal, {"Invoke GameContainer/HpState.AddBuff(801, L\"Icon/Buff/HarbourWard.png\", 1, 0)\n",
                                    "Invoke GameContainer/HpState.SetAddEff(801, 0)\n",
                                    "Invoke GameContainer/HpState.RemoveBuff(801, 0)\n",
                                    "Invoke GameContainer/HpState.AddBuff(802, L\"Icon/Buff/HarbourWard2.png\", 1, 0)\n",
                                    "Invoke GameContainer/HpState.SetAddEff(802, 0)\n",
                                    "Invoke GameContainer/HpState.RemoveBuff(802, 0)\n"});
    // (portrait frame, level text, name, portrait path; the sample root has
    // no level text row, so the level shows as its number)
    EXPECT_NE(journal.find("Invoke GameContainer/HpState.SetMyCharacter(1, L\"Lv. 2\", L\"Aldra\", L\"\")\n"), std::string::npos)
        << journal;
    // The level-up with its effect: the container shows the new level.
    EXPECT_NE(journal.find("Invoke GameContainer.SetLevel(2)\n"), std::string::npos) << journal;
}

}  // namespace

}  // namespace progress_run_test
