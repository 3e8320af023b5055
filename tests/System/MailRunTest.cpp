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
#include "ScriptedNpc.h"

namespace mail_run_test {

// Runs the built client through two scripted mail sessions and judges each by what it left behind.
// In both, the scripted login and mail are built on one loopback server, a watcher passes the
// login's frames on to them, and a rules text written under UiScript plays the user by reacting to
// the client's own calls. The last rule quits the client; the server is then stopped, and the mail
// journal, the movie journal and the client log are searched for the expected entries in order.
TEST(MailRun, TheMailButtonShowsTheReceivedListAndTheAlarmCountsBoth) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedMail mail(server, qmloop::ScriptedMail::Script{});
    // The watcher is set before the server starts, so no frame can come in ahead of it. It holds
    // mail by reference, so mail has to live until the server has stopped.
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) { (void)mail.OnRequest(frame); });
    // An ASSERT, because without a running server there is no port to write into the root or to
    // hand to the client.
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    // The quit belongs to the last rule here, once the list is complete; a quit left in the login
    // rules could end the run before the mail window opens. Adjacent literals are joined into one
    // text, so each rule needs its own \n.
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadQuickMenu clip:quickmenu\n"
        "every UILoad(\".gfx\", L\"mail\") => GameContainer onLoadMail clip:mail\n"
        "when quickmenu.SetQuickMenuCount(28, 2) => GameContainer onClickQuickMenu 28\n"
        "when mail.ValidateList() => quit\n");
    qmtest::WriteFile(root / "UiScript/mail.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "mail.txt", 20000, 120, port);
    // Stopped before GetJournal is called below, as that call is made without a lock.
    server.Stop();
    // An EXPECT, so the journals are still compared after a bad exit and show how far the run
    // came.
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    for (const std::string& line : mail.GetJournal()) lines += line + "\n";
    qmtest::ExpectInOrder(lines, {"mail: (32, 16) counters 2 and 0", "mail: (32, 2) two received mails, loaded"});
    const std::string window = "Invoke GameContainer/mail.";
    // The 2 for entry 28 is the sum of the counters 2 and 0. The rows have to fall between
    // ClearList and ValidateList, 101 before 102.
    qmtest::ExpectInOrder(run.journal,
                          {"Invoke GameContainer/quickmenu.SetQuickMenuCount(28, 2)",
                           "ExternalInterface GameContainer onClickQuickMenu(28)", window + "ClearList()",
                           window + "AddMailInfoData(L\"101\", L\"Icon/Mail/SendImage_PC_B.png\", L\"\", "
                                    "L\"Icon/Mail/Mail.png\", L\"\", L\"Wren\", L\"\", L\"Supplies\", 0, true, false)",
                           window + "AddMailInfoData(L\"102\", L\"Icon/Mail/SendImage_PC_B.png\", L\"\", "
                                    "L\"Icon/Mail/Mail.png\", L\"\", L\"Oren\", L\"\", L\"News\", 0, false, false)",
                           window + "ValidateList()"});
    EXPECT_NE(run.log.find("receive_eSUB_CMD_POST_RECV_LIST"), std::string::npos);
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

// At the demo NPC (opened as the talk window's mail function opens it): the
// money mail is read, its money taken (the receipt answer redraws the read
// window), then a new mail with 100 money is written and sent; the server
// prints the read, the receipt and the send, and the send answer's chat line
// names the receiver.
TEST(MailRun, AMailReadAtTheNpcIsTakenThenANewMailWithMoneyIsSent) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedMail mail(server, qmloop::ScriptedMail::Script{});
    qmloop::ScriptedNpc::Script npcSetup;
    // Copied from the login's script before npc is built, so that both scripts name the same
    // world.
    npcSetup.worldId = login.GetScript().worldId;
    qmloop::ScriptedNpc npc(server, npcSetup);
    // Held for the whole watcher call, so that the counter and the calls into npc and mail are not
    // interleaved. It is captured by reference like the others and has to outlive the serving.
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        npc.OnRequest(frame);
        (void)mail.OnRequest(frame);
        // The counter rises only on a (241, 1) frame, since && skips the increment for others. The
        // first gives 1, the second gives 2 and starts the npc, a third gives 3, so Start runs
        // once.
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) npc.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    // Each "when" waits for the effect of the step before it: the list leads to opening 101, false
    // to taking the gift, true to the rewrite, the empty receiver to the money input, and the
    // shown 100 to the send. A change to one awaited text stops the chain there, and the quit is
    // not reached.
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root,
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadQuickMenu clip:quickmenu\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
        "every UILoad(\".gfx\", L\"mail\") => GameContainer onLoadMail clip:mail\n"
        "every UILoad(\".gfx\", L\"mailRead\") => GameContainer onLoadMailRead clip:mailRead\n"
        "every UILoad(\".gfx\", L\"mailwrite\") => GameContainer onLoadMailWrite clip:mailwrite\n"
        "when quickmenu.SetQuickMenuCount(28, 2) => npc window 28\n"
        "when mail.ValidateList() => GameContainer onClickOpenMsgEvent \"101\"\n"
        "when mailRead.SetAcceptAttatchItem(false) => GameContainer onMailReadAcceptGift\n"
        "when mailRead.SetAcceptAttatchItem(true) => GameContainer onMailReadClickRewrite \"\"\n"
        "when mailwrite.SetMailReceiver(L\"\") => GameContainer onMailWriteClickInputSendMoney\n"
        "when GameContainer.DivideBoxOpen( => GameContainer onClickDivideBoxOK 100 29\n"
        "when mailwrite.SetSendMoney(L\"100\") => GameContainer onMailWriteClickSend \"Wren\" \"Thanks\" \"Got it\"\n"
        "when Your mail to Wren is on its way => quit\n");
    qmtest::WriteFile(root / "UiScript/mailnpc.txt", rules);
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "mailnpc.txt", 20000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    std::string lines;
    for (const std::string& line : mail.GetJournal()) lines += line + "\n";
    // Taken from the npc's script instead of written out, so the expected lines follow its id.
    const std::string npcId = std::to_string(npcSetup.npcId);
    // Each request is followed by its result before the next request, which shows that the client
    // waited for the answer.
    qmtest::ExpectInOrder(lines, {"mail: (32, 4) mail 101 at npc " + npcId, "mail: (32, 4) result: read",
                                  "mail: (32, 5) mail 101 at npc " + npcId, "mail: (32, 5) result: attachments taken",
                                  "mail: (32, 3) send to Wren money 100", "mail: (32, 3) result 0"});
    const std::string read = "Invoke GameContainer/mailRead.";
    const std::string write = "Invoke GameContainer/mailwrite.";
    // Both windows have a SetSendMoney, and the prefixes keep them apart: 500 is the money of the
    // mail read, 100 that of the mail written. Entries that stop at the opening parenthesis leave
    // the arguments open.
    qmtest::ExpectInOrder(run.journal,
                          {"ExternalInterface GameContainer onClickOpenMsgEvent(L\"101\")",
                           read + "SetMailReceiver(L\"Wren\")", read + "SetSendMoney(L\"500\")",
                           read + "SetAcceptAttatchItem(false)", "ExternalInterface GameContainer onMailReadAcceptGift()",
                           read + "SetAcceptAttatchItem(true)", "ExternalInterface GameContainer onMailReadClickRewrite(",
                           write + "SetSendMoney(L\"100\")", write + "SetCommissionMoney(L\"105\")",
                           "ExternalInterface GameContainer onMailWriteClickSend(", write + "onToggleUI"});
    // The quit rule waits only for the start of the chat line; its ending, "with its goods.", is
    // checked here.
    qmtest::ExpectInOrder(run.log, {"send_eSUB_CMD_POST_SEND", "receive_eSUB_CMD_POST_SEND",
                                    "Your mail to Wren is on its way with its goods."});
    EXPECT_EQ(run.log.find("unreadable body"), std::string::npos);
}

}  // namespace mail_run_test
