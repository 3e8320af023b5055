// The option string exchanged with the server, on the loopback server: a
// received block (through a stand-in of the login scene's OPTION_LOAD
// handler) is applied, older and empty blocks are answered with (2, 50), and
// the later update goes out as (1, 2).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Network/Records/LoginRecords.h"
#include "Network/RemoteSnapshot.h"
#include "Network/TransportFixture.h"
#include "Network/NetworkTestUtil.h"
#include "OptionTestSupport.h"

namespace {

using optiontest::OptionTest;
using nettest::Bytes;

// The option digits of the default values, indexes 1..32.
constexpr const char* kDefaultDigits =
    "1110001010"  // 1-10: camera mode, evade, camera look, names, NPC names, monsters, bubbles
    "1111112000"  // 11-20: damage and attack info, skill camera, shake, sensitivity 2, Akashic, navigation, state
    "0000101110"  // 21-30: receptions, friend requests, own info, minimap rotation, help, friendly match, alarm
    "00";         // 31-32: league alarm, minimap operation

// What the login scene's OPTION_LOAD handler does with (2, 49).
class OptionLoadHandler : public RemoteSnapshotObserver {
public:
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) override {
        if (mainCmd != 2 || args.sub != 49) return false;
        XPacket* packet = snapshot.TakeCurrent();
        STOptionBlock block;
        if (packet && ReadOptionBlock(*packet, block)) {
            COptionManager::GetInstance().ApplyServerOptionString(reinterpret_cast<const char*>(block.bytes.data()));
            ++applied;
        }
        return true;
    }
    int applied = 0;
};

class ServerOptions : public OptionTest {
protected:
    void SetUp() override {
        OptionTest::SetUp();
        RemoteSnapshot::GetInstance().AddObserver(&handler);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(socket.Connect("127.0.0.1", server.GetPort()));
        ASSERT_TRUE(server.WaitForClients(1, 5000));
        ASSERT_TRUE(nettest::WaitUntil([&] { return socket.IsConnected(); }));
        GetOptionNeighbours().miniMap = &fakes;
    }
    void TearDown() override {
        RemoteSnapshot::GetInstance().RemoveObserver(&handler);
        socket.Shutdown(0);
        ASSERT_TRUE(socket.Init(0, "127.0.0.1", 5001, 1536));
        server.Stop();
        OptionTest::TearDown();
    }
    // Sends (2, 49) with the block and pumps until the handler applied it.
    void Receive(const std::string& text) {
        Bytes block(64, 0);
        std::memcpy(block.data(), text.data(), std::min<std::size_t>(text.size(), 64));
        const int before = handler.applied;
        ASSERT_TRUE(server.Send(qmloop::MakeFrame(2, 49, block)));
        ASSERT_TRUE(nettest::WaitUntil([&] {
            CPacketParser::GetInstance().Update(0.016f);
            return handler.applied > before;
        }));
    }
    // The next frame the server got: main, sub and the 64 bytes.
    Bytes NextFrame(std::size_t index) {
        EXPECT_TRUE(server.WaitForFrames(index + 1, 5000));
        const auto frames = server.GetFrames();
        return frames.size() > index ? frames[index].body : Bytes{};
    }
    static Bytes Expected(std::uint8_t mainCmd, std::uint8_t subCmd, const std::string& text) {
        Bytes body{mainCmd, subCmd};
        body.insert(body.end(), text.begin(), text.end());
        body.resize(2 + 64, 0);
        return body;
    }

    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    qmloop::LoopbackServer server;
    OptionLoadHandler handler;
};

TEST_F(ServerOptions, ACurrentBlockSetsEveryOptionAndIsNotAnswered) {
    Receive(std::string("6") +
            "0013452101"   // 1-10
            "0101017120"   // 11-20
            "1012000001"   // 21-30
            "20");         // 31-32
    // Index 1: the camera mode is 1 whatever the digit; index 29 is ignored.
    const CControlOption& c = Options().m_Control;
    const CGameOption& g = Options().m_Game;
    EXPECT_EQ(c.cameraMode, 1);
    EXPECT_FALSE(c.evadeFromMoveKey);
    EXPECT_TRUE(c.cameraLookAtToAttack);
    EXPECT_EQ(g.characterNameShow, 3);
    EXPECT_EQ(g.leagueNameShow, 4);
    EXPECT_EQ(g.characterTitleShow, 5);
    EXPECT_FALSE(g.npcNameShow);  // digit 2: on only for 1
    EXPECT_EQ(g.cameraSensitivity, 7);
    EXPECT_EQ(g.miniMapRotation, 0);
    EXPECT_FALSE(g.helpPopupShow);
    EXPECT_TRUE(g.friendlyMatchRequestRecv);
    EXPECT_EQ(g.loginAlarmLeagueMember, 2);
    EXPECT_EQ(g.miniMapOperation, 0);
    EXPECT_EQ(fakes.calls.lines,
              (std::vector<std::string>{"minimap rotation 1", "minimap view operation 1"}));

    // Nothing was sent: the first frame is the later update.
    Options().SendOptionUpdate();
    const Bytes frame = NextFrame(0);
    ASSERT_GE(frame.size(), 2u);
    EXPECT_EQ(frame[0], 1);
    EXPECT_EQ(frame[1], 2);
    EXPECT_TRUE(nettest::LogContains("eSUB_CMD_OPTION_UPDATE"));
}

TEST_F(ServerOptions, ASpaceEndsTheDigits) {
    Receive(std::string("6") + "333333333 3333333333333333333333");
    EXPECT_EQ(Options().m_Game.monsterHPShow, 3);       // index 9
    EXPECT_EQ(Options().m_Game.chattingBubbleShow, 0);  // index 10 and later unchanged
    EXPECT_TRUE(Options().m_Game.myDamageInfoShow);
}

TEST_F(ServerOptions, AZeroByteEndsTheDigitsToo) {
    Receive(std::string("6") + "1113");  // then zero bytes
    EXPECT_EQ(Options().m_Game.characterNameShow, 3);
    EXPECT_EQ(Options().m_Game.leagueNameShow, 0);  // not 0 - '0'
}

TEST_F(ServerOptions, AnOlderBlockIsAppliedThenAnsweredFromTheNewValues) {
    std::string digits = kDefaultDigits;
    digits[16] = '4';  // index 17: camera sensitivity
    Receive("5" + digits);
    EXPECT_EQ(Options().m_Game.cameraSensitivity, 4);
    // Golden: the format digit 6, the 32 digits, 31 zero bytes.
    EXPECT_EQ(NextFrame(0), Expected(2, 50, "6" + digits));
    EXPECT_TRUE(nettest::LogContains("eSUB_CMD_LOGIN_OPTION_UPDATE"));
}

TEST_F(ServerOptions, AnEmptyBlockIsAnsweredWithTheLocalValues) {
    const CGameOption before = Options().m_Game;
    Receive("");
    EXPECT_FALSE(Options().m_Game.IsChanged(&before));
    EXPECT_EQ(NextFrame(0), Expected(2, 50, std::string("6") + kDefaultDigits));
    EXPECT_EQ(fakes.calls.lines,
              (std::vector<std::string>{"minimap rotation 0", "minimap view operation 1"}));
}

TEST_F(ServerOptions, ValuesBeyondOneDigitAreSentAsNineAndKept) {
    Options().m_Game.cameraSensitivity = 12;
    Options().m_Game.myInfoPublic = -1;
    Options().SendLoginOptionUpdate();
    std::string digits = kDefaultDigits;
    digits[16] = '9';
    digits[25] = '0';  // index 26: a negative value goes as 0
    EXPECT_EQ(NextFrame(0), Expected(2, 50, "6" + digits));
    // The 9 coming back leaves the larger local value.
    Receive("6" + digits);
    EXPECT_EQ(Options().m_Game.cameraSensitivity, 12);
    Options().m_Game.cameraSensitivity = 3;
    Receive("6" + digits);
    EXPECT_EQ(Options().m_Game.cameraSensitivity, 9);
}

TEST_F(OptionTest, ServerOptionTextAndValueByIndex) {
    char text[16] = "x";
    Options().GetServerOptionText(0, text);
    Options().GetServerOptionText(33, text);
    Options().GetServerOptionText(2, nullptr);
    EXPECT_STREQ(text, "x");
    Options().m_Game.cameraSensitivity = 12;
    Options().GetServerOptionText(17, text);
    EXPECT_STREQ(text, "12");
    Options().GetServerOptionText(2, text);
    EXPECT_STREQ(text, "1");

    Options().SetServerOptionValue(2, 3);  // on only for 1
    EXPECT_FALSE(Options().m_Control.evadeFromMoveKey);
    Options().SetServerOptionValue(29, 0);
    EXPECT_TRUE(Options().m_Game.friendlyMatchRequestRecv);
    Options().m_Control.cameraMode = 0;
    Options().SetServerOptionValue(1, 0);
    EXPECT_EQ(Options().m_Control.cameraMode, 1);
    const CGameOption before = Options().m_Game;
    Options().SetServerOptionValue(0, 5);
    Options().SetServerOptionValue(33, 5);
    EXPECT_FALSE(Options().m_Game.IsChanged(&before));
    Options().ApplyServerOptionString(nullptr);
}

}  // namespace
