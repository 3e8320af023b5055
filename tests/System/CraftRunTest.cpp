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
#include "SampleIniEdit.h"
#include "ScriptedCrafting.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace {

void CraftStepsInOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t from = 0;
    for (const std::string& part : parts) {
        const std::size_t at = text.find(part, from);
        EXPECT_NE(at, std::string::npos) << "missing in order: " << part;
        if (at == std::string::npos) return;
        from = at + part.size();
    }
}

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
    std::string rules = qmtest::ReadFile(root / "UiScript/login.txt");
    const std::string quit = "when UnloadMovie GUI\\outgamescenechange.gfx => quit\n";
    const std::size_t at = rules.find(quit);
    ASSERT_NE(at, std::string::npos);
    rules.erase(at, quit.size());
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
             "after 12 => quit\n";
    qmtest::WriteFile(root / "UiScript/crafting.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/crafting.txt", "QM_LOG_QUIET=1", "QM_HEADLESS_FRAMES=3000"},
        {"IP:127.0.0.1", "PORT:" + port});
    const int exitCode = qmtest::WaitClientFor(process, 90);
    server.Stop();
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    EXPECT_EQ(exitCode, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_TRUE(sent);
    }

    // The chat window: the other player's two announcements, the own
    // destruction's announcement and result line, the disassembly lines of
    // the two known items.
    const std::string line = "AddMessage>> type 7 channel 4 links 0 sender \"\" 0 extra \"\": ";
    CraftStepsInOrder(log, {line + "Corvel made Ember Blade!", line + "Corvel upgraded Ember Blade to +7!",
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
