// The built client's chat window against the loopback server's scripted
// login and chat: the user sends a line from the bound chat movie, the
// server reads the request and echoes it as the own character's line, and
// the window draws the echo into the movie as an own line; a click on the
// speaker's name opens the name menu, whose party entry sends the invitation;
// a tab's check boxes show the account's saved filter and a tick is saved;
// with the megaphone the social set puts in the bag, a line on the megaphone
// channel goes out as (7, 6) naming the item's place and comes back drawn
// as the own character's line; a free emoticon goes out as (35, 16) and
// comes back drawn as an emoticon line.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedChat.h"
#include "ScriptedLogin.h"
#include "ScriptedSocial.h"
#include "Engine/TextConvert.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace chat_window_run_test {

TEST(ChatWindowRun, ATypedLineIsEchoedAsAnOwnLineAndTheSpeakersNameMenuInvitesToAParty) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedChat::Script setup;
    const auto& own = login.GetScript().characters.front();
    setup.ownName = own.base.name;
    setup.ownId = own.objectId;
    setup.charClass = own.base.charClass;
    setup.worldId = login.GetScript().worldId;
    qmloop::ScriptedChat chat(server, setup);
    // The social set's bag holds the megaphone (kind 71) and answers (7, 6).
    qmloop::ScriptedSocial::Script socialSetup;
    socialSetup.ownId = own.objectId;
    socialSetup.ownName = own.base.name;
    qmloop::ScriptedSocial social(server, socialSetup);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (!chat.OnRequest(frame)) (void)social.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) chat.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    const std::string rules =
        "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
        "when Invoke GameContainer.SetQuestMainAlram(L\"A quest awaits at the pier.\") => GameContainer "
        "ChattingMessageSend \"hello\" [] 1\n"
        "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
        "when addChattingMessage(L\"hello\" => GameContainer onClickChattingUser " +
        std::to_string(setup.speakerId) + " \"" + TextConvert::WideToUtf8(setup.speakerName) +
        "\"\n"
        "when IconManager.RightMenuType(8) => GameContainer onRightMenuClick 3 8\n"
        "when ExternalInterface GameContainer onRightMenuClick(3, 8) => GameContainer onTabButtonRightClick 1\n"
        "when chatting.SetCheckBoxOpen( => GameContainer onCheckBoxWinCheckBtnChange 0 true\n"
        "when chatting.SetChattingOption( => GameContainer ChattingMessageSend \"Fresh bread at the pier!\" [] 13\n"
        "when addChattingMessage(L\"Fresh bread at the pier!\" => GameContainer onClickUseEmoticon 5\n"
        "when chatting.AddEmoticonMessage( => quit\n";
    qmtest::WriteFile(root / "UiScript/chatwindow.txt", qmtest::LoginRulesWithoutQuit(root, rules));
    // The account's saved tab filter: tab 0 hides kind 0 and shows kind 5;
    // its missing kinds are shown.
    const std::string account = "User_" + std::to_string(login.GetScript().accountNumber);
    qmtest::WriteFile(root / "UserData/chattingTabFilter.xml",
                      "<ChattingSetting_1.3><" + account + "><chattingTabFilter0 Type0=\"0\" Type5=\"1\"/></" +
                          account + "></ChattingSetting_1.3>");

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "chatwindow.txt", 3000, 90, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    const std::vector<std::string> notes = chat.GetJournal();
    std::string joined;
    for (const std::string& note : notes) joined += note + "\n";
    const std::string invite = "client (18, 1) invite " + std::to_string(setup.speakerId) + " \"" +
                               TextConvert::WideToUtf8(setup.speakerName) + "\"";
    qmtest::ExpectInOrder(joined, {"client (7, 1) channel 1 \"hello\" links 0", "(7, 1) echoed", invite});
    const std::string own_id = std::to_string(setup.ownId);
    qmtest::ExpectInOrder(run.journal, {"ExternalInterface GameContainer ChattingMessageSend(",
                                        "addChattingMessage(L\"hello\", 1, Array#",
                                        "ExternalInterface GameContainer onClickChattingUser(",
                                        "IconManager.RightMenuType(8)", "IconManager.RightMenuOpen(",
                                        "ExternalInterface GameContainer onRightMenuClick(3, 8)",
                                        // The rows read at the character entry.
                                        "chatting.SetCheckBoxOpen(false, true, true, true, true, true, true, true, "
                                        "true, true, true, true, true)",
                                        "ExternalInterface GameContainer onCheckBoxWinCheckBtnChange(0, true)",
                                        "chatting.SetChattingOption(0, Array#",
                                        "ExternalInterface GameContainer ChattingMessageSend(L\"Fresh bread at the pier!\"",
                                        "addChattingMessage(L\"Fresh bread at the pier!\", 13, Array#",
                                        "ExternalInterface GameContainer onClickUseEmoticon(5)",
                                        "chatting.AddEmoticonMessage(L\"Emoticon/Smile.png\""});
    // The megaphone line: the item's bag and slot and the text reach the
    // server, and its answer goes back.
    std::string socialLines;
    for (const std::string& note : social.GetJournal()) socialLines += note + "\n";
    qmtest::ExpectInOrder(socialLines, {"social: (8, 1) the megaphone in bag 2 slot 0",
                                        "social: (7, 6) megaphone bag 2 slot 0 \"Fresh bread at the pier!\" 0 link(s)",
                                        "social: (7, 6) the megaphone to everyone"});
    // The free emoticon goes out on the selected normal channel and comes
    // back from the own character.
    qmtest::ExpectInOrder(joined, {"client (35, 16) channel 1 kind 1 id 5", "(35, 16) shown"});
    // The ticked box is written into the account's element.
    const std::string filter = qmtest::ReadFile(root / "UserData/chattingTabFilter.xml");
    EXPECT_NE(filter.find("<" + account + ">"), std::string::npos) << filter;
    std::string allShown = "<chattingTabFilter0";
    for (int kind = 0; kind < 13; ++kind) allShown += " Type" + std::to_string(kind) + "=\"1\"";
    EXPECT_NE(filter.find(allShown + "/>"), std::string::npos) << filter;
    EXPECT_NE(filter.find("<chattingTabFilter1 Type0=\"0\" Type1=\"1\" Type2=\"0\""), std::string::npos) << filter;
    const std::size_t drawn = run.journal.find("addChattingMessage(L\"hello\"");
    ASSERT_NE(drawn, std::string::npos);
    const std::string line = run.journal.substr(drawn, run.journal.find('\n', drawn) - drawn);
    // No links, the own character as the sender, and the own line flag.
    EXPECT_NE(line.find("Array#"), std::string::npos) << line;
    EXPECT_NE(line.find("[], 0, "), std::string::npos) << line;
    EXPECT_NE(line.find(own_id + ", true)"), std::string::npos) << line;
    // The megaphone line comes back from the own character.
    const std::size_t shout = run.journal.find("addChattingMessage(L\"Fresh bread at the pier!\"");
    ASSERT_NE(shout, std::string::npos);
    const std::string shoutLine = run.journal.substr(shout, run.journal.find('\n', shout) - shout);
    EXPECT_NE(shoutLine.find(own_id + ", true)"), std::string::npos) << shoutLine;
}

}  // namespace chat_window_run_test
