// The built client against the loopback server's mail box: the counters
// (32, 16) and the received list (32, 2) arrive once the play scene asks for
// its channels; the headless user opens the mail window with the quick
// menu's mail button. The journal shows the quick menu's mail alarm at the
// counters' sum and the window's list of the two received mails.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "ScriptedMail.h"

namespace mail_run_test {

TEST(MailRun, TheMailButtonShowsTheReceivedListAndTheAlarmCountsBoth) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedMail mail(server, qmloop::ScriptedMail::Script{});
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) { (void)mail.OnRequest(frame); });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadQuickMenu clip:quickmenu\n"
        "every UILoad(\".gfx\", L\"mail\") => GameContainer onLoadMail clip:mail\n"
        "when quickmenu.SetQuickMenuCount(28, 2) => GameContainer onClickQuickMenu 28\n"
        "when mail.ValidateList() => quit\n");
    qmtest::WriteFile(root / "UiScript/mail.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "mail.txt", 20000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    for (const std::string& line : mail.GetJournal()) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"mail: (32, 16) counters 2 and 0", "mail: (32, 2) two received mails, loaded"});
    const std::string window = "Invoke GameContainer/mail.";
    qmtest::ExpectInOrder(run.journal,
                          {"Invoke GameContainer/quickmenu.SetQuickMenuCount(28, 2)",
                           "ExternalInterface GameContainer onClickQuickMenu(28)", window + "ClearList()",
                           window + "AddMailInfoData(101, L\"Wren\", L\"Supplies\")",
                           window + "AddMailInfoData(102, L\"Oren\", L\"News\")", window + "ValidateList()"});
    EXPECT_NE(run.log.find("receive_eSUB_CMD_POST_RECV_LIST"), std::string::npos);
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace mail_run_test
