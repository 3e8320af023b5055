// The road to the world against the scripted login server: a socket walks
// the conversation and both reconnects, doing what the login scene does with
// each answer; every request carries what the answers gave. Refusals and
// error replies come as the test scripts them.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/Records/ConnectionRecords.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "NetworkTestUtil.h"
#include "ScriptedLogin.h"
#include "TransportFixture.h"
#include "Win32/Adapters.h"

namespace {

using namespace nettest;
using qmloop::LoopbackServer;
using qmloop::ReceivedFrame;
using qmloop::ScriptedLogin;

// A game socket that keeps every message it receives.
class RecordingSocket : public CQMSocket {
public:
    bool OnPacket(XPacket& packet) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Bodies.emplace_back(packet.GetBody(), packet.GetBody() + packet.GetBodyLength());
        return true;
    }
    // Pumps until a message (main, sub) arrives and returns its body (main,
    // sub, fields); empty after timeoutMs.
    Bytes Await(std::uint8_t mainCmd, std::uint8_t subCmd, int timeoutMs = 5000) {
        Bytes found;
        WaitUntil([&] {
            PumpReceivedPackets();
            std::lock_guard<std::mutex> lock(m_Lock);
            for (std::size_t i = 0; i < m_Bodies.size(); ++i) {
                if (m_Bodies[i].size() >= 2 && m_Bodies[i][0] == mainCmd && m_Bodies[i][1] == subCmd) {
                    found = m_Bodies[i];
                    m_Bodies.erase(m_Bodies.begin() + static_cast<std::ptrdiff_t>(i));
                    return true;
                }
            }
            return false;
        }, timeoutMs);
        return found;
    }

private:
    std::mutex m_Lock;
    std::vector<Bytes> m_Bodies;
};

template <class R>
R DecodeBody(const Bytes& body) {
    const Bytes frame = FrameWithFields(Bytes(body.begin() + 2, body.end()), body[0], body[1]);
    XPacket view{std::span<const std::uint8_t>(frame)};
    R record{};
    EXPECT_TRUE(Wire::ReadRecord(view, record));
    EXPECT_EQ(view.GetRemaining(), 0u);
    return record;
}

template <class R>
R RequestRecord(const ReceivedFrame& frame) {
    XPacket view = frame.View();
    R record{};
    EXPECT_TRUE(Wire::ReadRecord(view, record));
    EXPECT_EQ(view.GetRemaining(), 0u);
    return record;
}

class LoginConversation : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        Win32Adapters::SetFixed({{"eth0", {0x02, 0x42, 0xAC, 0x11, 0x00, 0x02}, {"127.0.0.1"}}});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(socket.Init(0, "127.0.0.1", server.GetPort(), 1536));
        ASSERT_TRUE(socket.Connect("127.0.0.1", server.GetPort()));
        ASSERT_TRUE(server.WaitForClients(1, 5000));
        ASSERT_TRUE(WaitUntil([&] { return socket.IsConnected(); }));
    }
    void TearDown() override {
        socket.Shutdown(0);
        server.Stop();
        Win32Adapters::UseSystem();
    }
    // The request (main, sub) the server got last; the socket is pumped
    // meanwhile (a reconnect happens in the pump).
    ReceivedFrame Request(std::uint8_t mainCmd, std::uint8_t subCmd) {
        ReceivedFrame found{};
        EXPECT_TRUE(WaitUntil([&] {
            socket.PumpReceivedPackets();
            for (const ReceivedFrame& f : server.GetFrames())
                if (f.Main() == mainCmd && f.Sub() == subCmd) found = f;
            return !found.body.empty();
        })) << "no request (" << int(mainCmd) << ", " << int(subCmd) << ")";
        return found;
    }
    void LogIn() {
        char local[32];
        socket.GetLocalAddress(local, sizeof(local));
        socket.send_eSUB_CMD_LOGIN_REQ("wanderer", "open sesame", Win32Adapters::MakeAdapterText(local).c_str());
    }

    LoopbackServer server;
    ScriptedLogin script{server};
    RecordingSocket socket;
};

TEST_F(LoginConversation, WalksToTheWorldThroughBothReconnects) {
    const ScriptedLogin::Script& s = script.GetScript();

    // Login: the answer's account, option byte and session pair are kept.
    LogIn();
    const STLoginRequest login = RequestRecord<STLoginRequest>(Request(2, 1));
    EXPECT_EQ(login.accountId, L"wanderer");
    EXPECT_EQ(login.password, L"open sesame");
    EXPECT_EQ(login.adapterText, L"02-42-AC-11-00-02");
    EXPECT_EQ(login.protocolNumber, 10000154u);
    const STLoginAnswer loginAnswer = DecodeBody<STLoginAnswer>(socket.Await(2, 2));
    ASSERT_EQ(loginAnswer.result.resultCode, 0u);
    EXPECT_EQ(loginAnswer.auth.authText, s.authText);
    socket.SetAccountNumber(loginAnswer.result.accountNumber);
    socket.SetAccountOption(loginAnswer.result.accountOption);
    socket.SetLoginSession(loginAnswer.result.loginSession[0], loginAnswer.result.loginSession[1]);

    // The server list names this server.
    socket.send_eSUB_CMD_SERVER_LIST_REQ();
    EXPECT_EQ(RequestRecord<STServerListRequest>(Request(2, 3)).accountNumber, s.accountNumber);
    const STServerList list = DecodeBody<STServerList>(socket.Await(2, 4));
    ASSERT_EQ(list.servers.size(), 1u);
    const STServerInfo chosen = list.servers[0].server;
    EXPECT_EQ(chosen.serverName, s.serverName);

    // Server choice, then the first reconnect: the entry carries the account,
    // the chosen server and the login pair.
    socket.send_eSUB_CMD_SERVER_CONNECT_REQ(chosen.serverId);
    EXPECT_EQ(RequestRecord<STValueBody<std::uint16_t>>(Request(2, 5)).value, 1);
    const STEnterServerNotice notice = DecodeBody<STEnterServerNotice>(socket.Await(2, 17));
    EXPECT_EQ(notice.serverName, chosen.serverName);
    server.ClearFrames();
    socket.ConnectGame(chosen.serverAddress.c_str(), static_cast<std::uint16_t>(chosen.serverPort), 0,
                       CQMSocket::kPurposeEnterServer, 0);
    const STEnterServerRequest enterServer = RequestRecord<STEnterServerRequest>(Request(2, 19));
    EXPECT_EQ(server.GetAcceptCount(), 2);
    EXPECT_EQ(enterServer.accountNumber, s.accountNumber);
    EXPECT_EQ(enterServer.serverNumber, s.serverId);
    EXPECT_EQ(enterServer.loginSession[0], s.loginSession[0]);
    EXPECT_EQ(enterServer.loginSession[1], s.loginSession[1]);
    EXPECT_EQ(enterServer.entryFlag, 0);
    EXPECT_EQ(DecodeBody<STEnterServerResult>(socket.Await(2, 20)).result, 0);

    // The character list asks with the login pair.
    socket.send_eSUB_CMD_CHARACTER_LIST_REQ();
    const STTwoU32 listRequest = RequestRecord<STTwoU32>(Request(3, 17));
    EXPECT_EQ(listRequest.first, s.loginSession[0]);
    EXPECT_EQ(listRequest.second, s.loginSession[1]);
    const STCharacterList characters = DecodeBody<STCharacterList>(socket.Await(3, 18));
    ASSERT_EQ(characters.characters.size(), 2u);

    // Selection: the second character, with the account option byte.
    const STCharInfo& picked = characters.characters[1];
    socket.send_eSUB_CMD_SELECT_CHARACTER_REQ(picked);
    const STCommonRequestInfo select = RequestRecord<STCommonRequestInfo>(Request(3, 19));
    EXPECT_EQ(select.firstId, picked.objectId);
    EXPECT_EQ(select.kind, s.accountOption);
    const STWorldEnterAnswer world = DecodeBody<STWorldEnterAnswer>(socket.Await(3, 20));
    ASSERT_EQ(world.result, 0u);
    EXPECT_EQ(world.head.GetWorldId(), s.worldId);
    EXPECT_EQ(world.head.GetChannel(), s.channel);

    // The second reconnect: the game-server entry carries the entry pair of
    // the key, the character and the prologue flag.
    socket.SetServerEnterInfo(0, 0, world.head.GetKeyLow(), world.head.GetKeyHigh());
    server.ClearFrames();
    socket.ConnectGame(world.head.serverAddress.c_str(), static_cast<std::uint16_t>(world.head.serverPort),
                       static_cast<std::int8_t>(world.head.GetKeyLow() >> 24), CQMSocket::kPurposePrologue, 0);
    const STGameServerEnter enter = RequestRecord<STGameServerEnter>(Request(3, 33));
    EXPECT_EQ(server.GetAcceptCount(), 3);
    EXPECT_EQ(enter.accountNumber, s.accountNumber);
    EXPECT_EQ(enter.characterId, picked.objectId);
    EXPECT_EQ(enter.entrySession[0], static_cast<std::uint32_t>(script.GetEnterKey()));
    EXPECT_EQ(enter.entrySession[1], static_cast<std::uint32_t>(script.GetEnterKey() >> 32));
    EXPECT_EQ(enter.prologueEntry, 1);
    EXPECT_EQ(enter.loginSession[0], s.loginSession[0]);
    EXPECT_EQ(enter.loginSession[1], s.loginSession[1]);
    EXPECT_EQ(DecodeBody<STEnterGameServerResult>(socket.Await(3, 34)).result, 0u);
    EXPECT_EQ(socket.Await(3, 48), (Bytes{3, 48}));

    // The own character: after a prologue entry the flag byte is 0.
    socket.send_eSUB_CMD_CHARACTER_INFO_REQ();
    const STIdBytePair info = RequestRecord<STIdBytePair>(Request(3, 49));
    EXPECT_EQ(info.id, picked.objectId);
    EXPECT_EQ(info.value, 0);
    const STCharacterInfoAnswer own = DecodeBody<STCharacterInfoAnswer>(socket.Await(3, 50));
    EXPECT_EQ(own.character.objectId, picked.objectId);
    EXPECT_EQ(own.character.base.name, picked.base.name);

    EXPECT_FALSE(LogContains("open sesame"));  // the password is never logged
}

TEST_F(LoginConversation, ARefusedLoginEndsWithTheResult) {
    script.SetAnswer(2, 1, [](const ReceivedFrame&) {
        STLoginAnswer refused;
        refused.result.resultCode = 3;
        return std::vector<qmloop::Bytes>{ScriptedLogin::RecordFrame(2, 2, refused)};
    });
    LogIn();
    const Bytes body = socket.Await(2, 2);
    const STLoginAnswer answer = DecodeBody<STLoginAnswer>(body);  // nothing behind the result
    EXPECT_EQ(answer.result.resultCode, 3u);
    EXPECT_TRUE(answer.result.message.empty());
    ASSERT_NE(FindLoginRefusalText(answer.result.resultCode), nullptr);
    EXPECT_EQ(FindLoginRefusalText(answer.result.resultCode)->textId, 50108);
}

TEST_F(LoginConversation, AnErrorReplyToTheSelectionIsNoWorldEntry) {
    script.SetAnswer(3, 19, [](const ReceivedFrame&) {
        return std::vector<qmloop::Bytes>{ScriptedLogin::ErrorReply(3, 19, 0x0203)};
    });
    STCharInfo character;
    character.objectId = 0x0BADC0DE;
    socket.send_eSUB_CMD_SELECT_CHARACTER_REQ(character);
    const Bytes reply = socket.Await(3, GetErrorReplySub(19));
    EXPECT_EQ(reply, Hex("03 93 | 03 02"));
    EXPECT_EQ(GetRequestSub(reply[1]), 19);
    EXPECT_EQ(server.GetAcceptCount(), 1);
}

TEST_F(LoginConversation, ASilencedRequestGetsNoAnswer) {
    script.SetAnswer(2, 3, [](const ReceivedFrame&) { return std::vector<qmloop::Bytes>{}; });
    socket.send_eSUB_CMD_SERVER_LIST_REQ();
    socket.send_eSUB_CMD_MOBILE_AUTH();  // unscripted: no answer either
    Request(2, 51);
    EXPECT_EQ(script.GetJournal(), (std::vector<std::string>{"(2, 3)", "(2, 51)"}));
    // The answers go out in order on the server's thread: none came before
    // the second request was seen.
    EXPECT_TRUE(socket.Await(2, 4, 200).empty());
}

}  // namespace
