// Requests as records: the request rows against the catalogue, and what
// CQMSocket::SendRecord does with the packet lock, a cool-down and the log line.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandCatalogue.h"
#include "Network/Requests/SendRecord.h"
#include "NetworkTestUtil.h"
#include "TransportFixture.h"
#include "Win32/Time.h"

namespace {

using namespace nettest;

// Checks the request rows against the command catalogue, then sends a five-byte record through
// SendRecord to a loopback server and looks at the received frame and the debug log. The socket
// belongs to the CPacketParser singleton, so its lock, cool-down and connection outlive a test and
// the fixture has to put them back. The clock is set by hand once the client is connected, so a
// cool-down ends only when a test advances the time or clears it.
struct STTestBody {
    std::uint32_t id = 0;
    std::uint8_t flag = 0;
};

}  // namespace

QM_RECORD(STTestBody, Field(&R::id), Field(&R::flag));

namespace {

TEST(RequestRows, EachRowIsTheBuilderItsCommandNamesAndAppearsOnce) {
    std::set<std::string> members;
    for (const CQMSocket::RequestRow& row : CQMSocket::GetRequestRows()) {
        SCOPED_TRACE(row.member);
        const STCommandInfo* info = CommandCatalogue::Find(GetMainCmd(row.command), GetSubCmd(row.command));
        // Both checks are fatal because the next lines read through these pointers, and building a
        // std::string from a null builder would be undefined.
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->builder, nullptr);
        EXPECT_NE(std::string(info->builder).find(row.member), std::string::npos);
        EXPECT_TRUE(members.insert(row.member).second);
    }
    EXPECT_TRUE(members.count("send_eSUB_CMD_ENTER_GAMESERVER_REQ"));
    EXPECT_TRUE(members.count("SendFrameSignal"));
}

class SendRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(socket.Connect("127.0.0.1", server.GetPort()));
        ASSERT_TRUE(server.WaitForClients(1, 5000));
        ASSERT_TRUE(WaitUntil([&] { return socket.IsConnected(); }));
        // Time is frozen only after the connection waits are over. It then stands at 500000 ms
        // until a test advances it.
        Win32Clock::SetManual(true);
        Win32Clock::SetMilliseconds(500000);
    }
    void TearDown() override {
        Win32Clock::SetManual(false);
        // 32 and 23 are the decimal main and sub of the command that Send uses, 20 17 on the wire.
        socket.ClearRequestCoolTime(32, 23);
        socket.Shutdown(0);
        socket.SetPacketLock(false);
        ASSERT_TRUE(socket.Init(0, "127.0.0.1", 5001, 1536));
        server.Stop();
    }
    bool Send(std::uint32_t id, std::uint32_t coolDown) {
        return socket.SendRecord(eSUB_CMD_POST_ACCOUNT_RECEIPT, STTestBody{id, 7},
                                 CQMSocket::MakeRequestLog(2, "test request %u", id), coolDown);
    }

    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    qmloop::LoopbackServer server;
};

TEST_F(SendRecordTest, WritesTheRecordBehindMainAndSubAndLogsAfterSending) {
    EXPECT_TRUE(Send(0x01020304, 0));
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    EXPECT_EQ(server.GetFrames()[0].body, Hex("20 17 | 04 03 02 01 | 07"));
    EXPECT_EQ(server.GetFrames()[0].header.byFlag, XPacket::kFlagSent);
    EXPECT_TRUE(LogContains("test request 16909060"));
}

TEST_F(SendRecordTest, ACoolDownHoldsTheRequestBackUntilItEndsOrIsAnswered) {
    EXPECT_TRUE(Send(1, 5));
    EXPECT_TRUE(socket.IsRequestCoolTime(32, 23));
    // No time has passed since the first send, so the request is refused. The cool-down is given
    // in seconds: 5 set at 500000 ms is over at exactly 505000 ms, where the third request goes
    // through.
    EXPECT_FALSE(Send(2, 5));  // nothing sent, nothing logged
    EXPECT_FALSE(LogContains("test request 2"));
    Win32Clock::AdvanceMilliseconds(5000);
    EXPECT_TRUE(Send(3, 5));
    socket.ClearRequestCoolTime(32, 23);  // what an answer does
    EXPECT_TRUE(Send(4, 5));
    ASSERT_TRUE(server.WaitForFrames(3, 5000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 3u);
    // Bytes 0 and 1 are main and sub, so index 2 is the lowest byte of the id. Ids 1, 3 and 4 show
    // that request 2 was dropped and not sent late.
    EXPECT_EQ(frames[0].body[2], 1);
    EXPECT_EQ(frames[1].body[2], 3);
    EXPECT_EQ(frames[2].body[2], 4);
}

TEST_F(SendRecordTest, ThePacketLockHoldsARecordRequestAndItsLineIsStillWritten) {
    socket.SetPacketLock(true);
    // False here means not sent yet: unlike a request in its cool-down, this one is kept and
    // reaches the server once the lock is lifted.
    EXPECT_FALSE(Send(9, 0));
    EXPECT_TRUE(LogContains("Packet Locked>> 20 / 17 : 7"));
    EXPECT_TRUE(LogContains("test request 9"));
    socket.SetPacketLock(false);
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    EXPECT_EQ(server.GetFrames()[0].body, Hex("20 17 | 09 00 00 00 | 07"));
}

}  // namespace
