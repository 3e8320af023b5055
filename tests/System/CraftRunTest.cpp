// The built client against the loopback server's scripted login and the
// crafting part of its items script: the other player's production and
// upgrade are announced in the chat window, the own destruction gives the
// announcement and the result line, and the socket and brooch records end
// on the server's books.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedCrafting.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace {

// The last line of the log that holds the part, or empty.
std::string LastLineWith(const std::string& log, const std::string& part) {
    const std::size_t at = log.rfind(part);
    if (at == std::string::npos) return {};
    const std::size_t end = log.find('\n', at);
    return log.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(CraftRun, TheOtherPlayersResultsAreAnnouncedAndTheSocketAndBroochRecordsEndOnTheServersBooks) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedCrafting crafting(server);
    std::mutex lock;
    bool sent = false;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (crafting.IsTrigger(frame)) sent = crafting.Send() || sent;
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    // The login script without its quit in the world, the container and the
    // chat window bound, and a quit a second after the card is made.
    const std::string rules = "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
                              "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
                              "after 12 => quit\n";
    qmtest::WriteFile(root / "UiScript/crafting.txt", qmtest::LoginRulesWithoutQuit(root, rules));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "crafting.txt", 3000, 90, port);
    server.Stop();
    const std::string& log = run.log;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_TRUE(sent);
    }

    // The chat window: the other player's two announcements, the own
    // destruction's announcement and result line, the disassembly lines of
    // the two known items.
    const std::string line = "AddMessage>> type 7 channel 4 links 0 sender \"\" 0 extra \"\": ";
    qmtest::ExpectInOrder(log, {line + "Corvel made Ember Blade!", line + "Corvel upgraded Ember Blade to +7!",
                                line + "Aldra lost Ember Blade at +7.",
                                line + "The item was destroyed by the upgrade.",
                                line + "Ember Blade gave Soul Shard x3 (1).", line + "Star Card gave Soul Shard x2 (0).",
                                "receive_eSUB_CMD_ITEM_AKASHIC_MAKE"});
    EXPECT_EQ(log.find("gave Soul Shard x1 (0)"), std::string::npos) << "the unknown item adds no line";
    // The records as the client keeps them after the last change, equal to
    // the server's books; the 16-byte brooch text was refused.
    EXPECT_EQ(LastLineWith(log, "CMySocketManager>> records"),
              "CMySocketManager>> records [" + crafting.GetFinalSockets() + "]");
    EXPECT_EQ(LastLineWith(log, "CMyBroachManager>> records"),
              "CMyBroachManager>> records [" + crafting.GetFinalBroaches() + "]");
    EXPECT_NE(log.find("receive_eSUB_CMD_ITEM_BROACH_ACTIVE : unreadable body"), std::string::npos);
}

}  // namespace
