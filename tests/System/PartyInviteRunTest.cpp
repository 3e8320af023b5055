// The built client on the party road against the loopback server's scripted
// login and party: another player invites the character, the headless user
// accepts in the invitation box, the server forms the party and asks for the
// sample maze, the user consents in the maze box (the character armed), and
// the client follows the server to the maze server and into the maze through
// the loading scene. The server saw the accept and the consent; the chat
// window holds the party lines.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "ScriptedParty.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace party_invite_run_test {

namespace {

void PartyRoadInOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t from = 0;
    for (const std::string& part : parts) {
        const std::size_t at = text.find(part, from);
        EXPECT_NE(at, std::string::npos) << "missing in order: " << part;
        if (at == std::string::npos) return;
        from = at + part.size();
    }
}

qmloop::Bytes PartyRoadU32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

TEST(PartyInviteRun, TheInvitedCharacterFollowsThePartyIntoTheSampleMaze) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(login.UseVariation("armed"));
    qmloop::ScriptedParty::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.ownLocation = static_cast<std::uint64_t>(login.GetEnterKey());
    setup.worldId = login.GetScript().worldId;
    setup.startAtChannelRequest = -1;  // only the invitation road
    qmloop::ScriptedParty party(server, setup);
    std::mutex lock;
    int channelRequests = 0;
    std::vector<qmloop::Bytes> accepts, consents;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (frame.Main() == 18 && frame.Sub() == 2) accepts.push_back(frame.body);
            if (frame.Main() == 17 && frame.Sub() == 72) consents.push_back(frame.body);
        }
        party.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) party.StartInvitation();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    // The login script without its quit in the world; the container and the
    // chat bound as they load; both boxes answered with their first button;
    // a quit ten seconds after the maze box's answer.
    std::string rules = qmtest::WithoutQuitInWorld(qmtest::ReadFile(root / "UiScript/login.txt"));
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
             "when OpenMessageBox(L\"Notice\", L\"Rin invites you to a party.\", 511 => "
             "GameContainer onMessageBoxClick 511 0\n"
             "when OpenMessageBox(L\"Notice\", L\"Enter Lantern Crypt with the party?\", 20001 => "
             "GameContainer onMessageBoxClick 20001 0\n"
             "after 10.0 => quit\n";
    qmtest::WriteFile(root / "UiScript/party.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/party.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=20000"},
        {"IP:127.0.0.1", "PORT:" + port});
    const int exitCode = qmtest::WaitClientFor(process, 120, [] {});
    server.Stop();
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    EXPECT_EQ(exitCode, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    EXPECT_EQ(party.GetInvitationStage(), qmloop::ScriptedParty::Invitation::kEntered)
        << ::testing::PrintToString(party.GetJournal()) << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);

    {
        std::lock_guard<std::mutex> guard(lock);
        ASSERT_EQ(accepts.size(), 1u);
        ASSERT_GE(accepts[0].size(), 6u);
        EXPECT_EQ(qmloop::Bytes(accepts[0].begin(), accepts[0].begin() + 6),
                  (qmloop::Bytes{18, 2, static_cast<std::uint8_t>(setup.rinId), static_cast<std::uint8_t>(setup.rinId >> 8),
                                 static_cast<std::uint8_t>(setup.rinId >> 16),
                                 static_cast<std::uint8_t>(setup.rinId >> 24)}));
        ASSERT_EQ(consents.size(), 1u);
        qmloop::Bytes consent = {17, 72};
        const qmloop::Bytes maze = PartyRoadU32(setup.mazeId);
        consent.insert(consent.end(), maze.begin(), maze.end());
        consent.push_back(1);
        consent.push_back(0);
        EXPECT_EQ(consents[0], consent);
    }
    // The reconnect to the maze server, the maze entered through the loading scene.
    EXPECT_GE(server.GetAcceptCount(), 3);
    PartyRoadInOrder(log, {"receive_eSUB_CMD_PARTY_INVITE", "receive_eSUB_CMD_PARTY_USER_INFO",
                           "receive_eSUB_CMD_MAZE_ENTER_PARTY_REQ", "receive_eSUB_CMD_MAZE_SERVER_CONNECT",
                           "receive_eSUB_CMD_MAZE_ENTER_RES",
                           "SceneManager: changed to scene 'LoadingScene'"});
    // The boxes as the movie showed them and the user answered them.
    PartyRoadInOrder(journal, {"OpenMessageBox(L\"Notice\", L\"Rin invites you to a party.\", 511",
                               "ExternalInterface GameContainer onMessageBoxClick(511, 0)",
                               "OpenMessageBox(L\"Notice\", L\"Enter Lantern Crypt with the party?\", 20001",
                               "ExternalInterface GameContainer onMessageBoxClick(20001, 0)"});
    // The party lines in the chat window (system lines): formed, Kai joined,
    // the lead to the character and back to Rin.
    const std::string line = "ChattingDialog_cl::AddSystemMessageArgs>> ";
    PartyRoadInOrder(log, {line + "31138: The party is formed.", line + "31014: Kai joined the party.",
                           line + "31021: You lead the party now, after Rin.", line + "31020: Rin leads the party now."});
    if (::testing::Test::HasFailure()) {
        std::string chat;
        for (std::size_t from = log.find("ChattingDialog_cl::"); from != std::string::npos;
             from = log.find("ChattingDialog_cl::", from + 1))
            chat += log.substr(from, log.find('\n', from) - from) + "\n";
        ADD_FAILURE() << "chat lines:\n" << chat;
    }
}

}  // namespace

}  // namespace party_invite_run_test
