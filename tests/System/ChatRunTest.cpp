// The built client in a chat scene against the loopback server's scripted
// login and chat: the chat lines the debug log records with their types and
// senders (a whisper only as a private line, without its words), the speech
// bubble's offscreen draw, the whisper error box and the
// notice list in the movie journal, and what the server sent.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedChat.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace {

TEST(ChatRun, TheScriptedChatReachesTheChatWindowTheBoxAndTheNotices) {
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
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) chat.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    // The login script without its quit in the world, the container bound,
    // and a quit a second after the quest alarm of the system text.
    const std::string rules = "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
                              "when Invoke GameContainer.SetQuestMainAlram(L\"A quest awaits at the pier.\") => quit\n";
    qmtest::WriteFile(root / "UiScript/chat.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "chat.txt", 3000, 90, port);
    server.Stop();
    const std::string& journal = run.journal;
    const std::string& log = run.log;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    const std::vector<std::string> sent = chat.GetJournal();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], "(7, *) chat sent");

    // The chat window's lines, in order: the speaker's line with its three
    // links, party chat named by text 50002, no league line, the received
    // and the sent whisper, the trade line, both notices, the system texts
    // of kinds 0 and 2, the megaphone, the debug figures, the kill notice.
    const std::string add = "ChattingDialog_cl::AddMessage>> ";
    qmtest::ExpectInOrder(log, {add + "type 1 channel 0 links 3 sender \"Talla\" 13631490 extra \"\": Fair winds, harbour!",
                                add + "type 3 channel 1 links 0 sender \"Party member\" 13631490 extra \"\": Anyone for the crypt?",
                                add + "type 5 channel 3 links 0: private line",
                                add + "type 5 channel 3 links 0: private line",
                                add + "type 2 channel 0 links 0 sender \"\" 0 extra \"\": Merchant : Selling lantern oil",
                                add + "type 11 channel 4 links 0 sender \"\" 0 extra \"\": The ferry leaves at noon",
                                add + "type 11 channel 4 links 0 sender \"\" 0 extra \"\": Swordsman",
                                add + "type 9 channel 4 links 0 sender \"\" 0 extra \"\": The harbour bell rings.",
                                add + "type 7 channel 4 links 0 sender \"\" 0 extra \"\": The tide is turning.",
                                add + "type 13 channel 0 links 0 sender \"Talla\" 13631490 extra \"\": Fresh fish at the market!",
                                add + "type 13 channel 0 links 0 sender \"\" 0 extra \"\": MemSize : 256.50  /  ResMgrMem : 64.25",
                                add + "type 13 channel 0 links 0 sender \"\" 0 extra \"\": Social : 20 / 21",
                                add + "type 7 channel 4 links 0 sender \"\" 0 extra \"\": [Talla] defeated [Lantern Moth]"});
    EXPECT_EQ(log.find("Guild meeting at dusk"), std::string::npos) << "league chat from nobody";
    // The two whispers reached the window (the two private lines above) but
    // their words and their from and to texts are nowhere in the log.
    for (const char* text : {"Meet me at the pier", "On my way", "From Talla", "To Talla"})
        EXPECT_EQ(log.find(text), std::string::npos) << text;
    // The speaker's bubble drawn off screen by the overhead display manager:
    // both of her lines.
    qmtest::ExpectInOrder(journal, {"Invoke speechbubble.RemoveSpeechBubble()",
                                    "Invoke speechbubble.SetSpeech(1, 13631490, L\"Fair winds, harbour!\")",
                                    "Invoke speechbubble.SetSpeech(1, 13631490, L\"Anyone for the crypt?\")"});
    // The whisper error's box names the receiver; the notices reach the list.
    qmtest::ExpectInOrder(journal, {"OpenMessageBox(L\"Notice\", L\"Nobody is not online.\", 60100",
                                    "SetNotics(L\"The ferry leaves at noon\", L\"00FF00\")",
                                    "SetNotics(L\"Swordsman\", L\"00FF00\")",
                                    "SetQuestMainAlram(L\"A quest awaits at the pier.\")"});
}

}  // namespace
