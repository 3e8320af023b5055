// The transport against the loopback server: frames cut out of the stream
// however it arrives, the errors that block the socket, the disconnect
// report, the bounded receive queue, sends, reconnects and the counters.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Network/XReceiveQueue.h"
#include "NetworkTestUtil.h"
#include "TransportFixture.h"

namespace {

using namespace nettest;
using qmloop::LoopbackServer;
using qmloop::MakeFrame;
using Kind = RecordingClient::Kind;

class Transport : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        client.Shutdown(0);
        server.Stop();
    }
    void InitAndConnect() {
        ASSERT_TRUE(client.Init(0, "127.0.0.1", 5001, 1536));
        ASSERT_TRUE(client.ConnectTo(server));
        ASSERT_TRUE(client.IsConnected());
    }

    LoopbackServer server;
    RecordingClient client;
};

// ------------------------------------------------------------ stream cutting

struct SplitCase {
    const char* name;
    std::vector<Bytes> frames;        // as the server sends them
    std::vector<Bytes> bodies;        // as the handler must see them
    std::vector<std::size_t> pieces;  // how the stream is split into sends
};

std::vector<SplitCase> SplitCases() {
    const Bytes f20 = Counting(20, 1);
    const Bytes f3 = Counting(3, 100);
    std::vector<SplitCase> cases = {
        {"FrameSplitAcrossReads", {MakeFrame(3, 4, f20)}, {Body(3, 4, f20)}, {10}},
        {"HeaderSplit", {MakeFrame(3, 4, f20)}, {Body(3, 4, f20)}, {3}},
        {"HeaderSplitAfterLengthWord", {MakeFrame(3, 4, f20)}, {Body(3, 4, f20)}, {4}},
        {"TwoFramesInOneRead", {MakeFrame(1, 2, f3), MakeFrame(7, 8, f20)}, {Body(1, 2, f3), Body(7, 8, f20)}, {}},
        {"SecondFrameSplit",
         {MakeFrame(1, 2, f3), MakeFrame(7, 8, f20)},
         {Body(1, 2, f3), Body(7, 8, f20)},
         {12, 5}},
        {"EveryByteApart",
         {MakeFrame(1, 2), MakeFrame(9, 9, f3)},
         {Body(1, 2), Body(9, 9, f3)},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"OwnKeyRowPerFrame",
         {MakeFrame(5, 6, f20, 7), MakeFrame(5, 7, f20, 0x1FF)},
         {Body(5, 6, f20), Body(5, 7, f20)},
         {}},
        {"LargestFrame", {MakeFrame(2, 2, Counting(XPacket::kMaxBodySize - 2))}, {}, {30000, 30000}},
    };
    cases.back().bodies = {Body(2, 2, Counting(XPacket::kMaxBodySize - 2))};
    // Many frames filling several receive contexts, in one stream.
    SplitCase many{"ManyFramesOverSeveralContexts", {}, {}, {70000, 70000}};
    for (int i = 0; i < 3000; ++i) {
        const Bytes fields = Counting(static_cast<std::size_t>(i % 97), static_cast<std::uint8_t>(i));
        many.frames.push_back(MakeFrame(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), fields));
        many.bodies.push_back(Body(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), fields));
    }
    cases.push_back(many);
    return cases;
}

class StreamCutting : public Transport, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(StreamCutting, DeliversWholeUnscrambledFramesInArrivalOrder) {
    InitAndConnect();
    const SplitCase& c = GetParam();
    Bytes stream;
    for (const Bytes& frame : c.frames) stream.insert(stream.end(), frame.begin(), frame.end());
    ASSERT_TRUE(server.SendSplit(stream, c.pieces));
    ASSERT_TRUE(client.PumpUntil([&] { return client.Bodies().size() >= c.bodies.size(); }));
    EXPECT_EQ(client.Bodies(), c.bodies);
    EXPECT_EQ(client.Count(Kind::Disconnect), 0);
    EXPECT_EQ(client.GetErrorBits(), 0u);
    // Every context went back to the pool.
    int inUse = -1, free = -1, created = -1;
    client.GetIoPoolCounters(inUse, free, created);
    EXPECT_EQ(inUse, 0);
    EXPECT_GE(created, 1);
    EXPECT_EQ(free, created);
}

INSTANTIATE_TEST_SUITE_P(Cases, StreamCutting, ::testing::ValuesIn(SplitCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------- errors

// The pool makes contexts only when every one it made is in use, and then as
// many again (up to its bound): a burst grows it in a few steps, and contexts
// given back are taken again before any is made.
TEST(ReceiveContextPool, MakesAsManyAgainWhenAllAreInUseUpToItsBound) {
    cIoContextPool pool(6);
    std::vector<PerIoContext*> taken;
    const int madeAfter[] = {1, 2, 4, 4, 6, 6};
    for (int made : madeAfter) {
        taken.push_back(pool.AllocIoContext());
        ASSERT_NE(taken.back(), nullptr);
        int inUse = 0, free = 0, created = 0;
        pool.GetCounters(inUse, free, created);
        EXPECT_EQ(created, made);
        EXPECT_EQ(inUse, static_cast<int>(taken.size()));
        EXPECT_EQ(free, created - inUse);
    }
    EXPECT_EQ(pool.AllocIoContext(), nullptr) << "the bound holds";
    for (PerIoContext* context : taken) pool.ReleaseIoContext(context);
    for (int i = 0; i < 6; ++i) EXPECT_NE(pool.AllocIoContext(), nullptr);
    int inUse = 0, free = 0, created = 0;
    pool.GetCounters(inUse, free, created);
    EXPECT_EQ(created, 6) << "given back, taken again: nothing more made";
    EXPECT_EQ(inUse, 6);
}

TEST_F(Transport, LengthWordBelowFiveBlocksTheSocketAfterTheFramesBeforeIt) {
    InitAndConnect();
    Bytes stream = MakeFrame(1, 2, Counting(4));
    const Bytes bad{2, 0, 3, 0, 1};  // total length 3
    stream.insert(stream.end(), bad.begin(), bad.end());
    const Bytes after = MakeFrame(1, 3);
    stream.insert(stream.end(), after.begin(), after.end());
    ASSERT_TRUE(server.Send(stream));
    ASSERT_TRUE(client.PumpUntil([&] { return client.Count(Kind::Disconnect) > 0; }));
    EXPECT_EQ(client.Bodies(), std::vector<Bytes>{Body(1, 2, Counting(4))});
    EXPECT_NE(client.GetErrorBits() & XIOCPClient::kErrorFrameLength, 0u);
    EXPECT_EQ(client.GetLastBlockReason(), XIOCPClient::kBlockFrameLength);
    EXPECT_TRUE(LogContains("<SOCKET> BlockSocket ( 2 / "));
    EXPECT_TRUE(server.WaitForClientGone(5000));
}

TEST_F(Transport, ServerCloseGivesOneDisconnectOnTheMainThreadAfterEveryFrameBeforeIt) {
    InitAndConnect();
    Bytes stream;
    for (std::uint8_t i = 0; i < 3; ++i) {
        const Bytes frame = MakeFrame(4, i, Counting(10, i));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    ASSERT_TRUE(server.Send(stream));
    server.CloseClient();
    // Nothing is reported before the pump runs.
    ASSERT_TRUE(WaitUntil([&] { return client.IsSocketShut(); }));
    EXPECT_EQ(client.Count(Kind::Disconnect), 0);
    ASSERT_TRUE(client.PumpUntil([&] { return client.Count(Kind::Disconnect) > 0; }));
    for (int i = 0; i < 20; ++i) client.PumpReceivedPackets();

    const std::vector<RecordingClient::Event> events = client.Events();
    std::vector<Kind> kinds;
    for (const auto& e : events) {
        if (e.kind == Kind::Connect) continue;
        kinds.push_back(e.kind);
        EXPECT_EQ(e.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Packet, Kind::Packet, Kind::Packet, Kind::Disconnect}));
    EXPECT_EQ(client.GetLastBlockReason(), XIOCPClient::kBlockCompletion);
    EXPECT_EQ(client.GetState(), XIOCPClient::kStateDisconnected);
    // A lost connection takes no more sends.
    XPacket packet(1, 1);
    EXPECT_FALSE(client.Send(packet));
}

TEST_F(Transport, FloodWhileThePumpIsOffEndsInTheFullQueueErrorWithBoundedMemory) {
    client.SetReceiveQueueLimit(3);
    InitAndConnect();
    // 64 frames of 60,000 bytes: more than three contexts can hold.
    std::atomic<int> sent{0};
    std::thread flood([&] {
        const Bytes frame = MakeFrame(9, 1, Counting(60000));
        for (int i = 0; i < 64 && server.Send(frame); ++i) ++sent;
    });
    ASSERT_TRUE(WaitUntil([&] { return (client.GetErrorBits() & XIOCPClient::kErrorQueueFull) != 0; }, 10000));
    server.CloseClient();
    flood.join();
    int inUse = 0, free = 0, created = 0;
    client.GetIoPoolCounters(inUse, free, created);
    EXPECT_LE(created, 6);
    EXPECT_LE(inUse, 3);
    EXPECT_EQ(client.GetLastBlockReason(), XIOCPClient::kBlockQueueFull);
    EXPECT_TRUE(LogContains("<SOCKET> Socket Buffer Overflow ( 2 )"));
    // What was queued is still delivered, before the one disconnect.
    ASSERT_TRUE(client.PumpUntil([&] { return client.Count(Kind::Disconnect) > 0; }));
    const std::vector<Bytes> bodies = client.Bodies();
    EXPECT_EQ(bodies.size(), 3u);  // one 60,000-byte frame per context
    for (const Bytes& body : bodies) EXPECT_EQ(body, Body(9, 1, Counting(60000)));
    const auto events = client.Events();
    EXPECT_EQ(events.back().kind, Kind::Disconnect);
    EXPECT_EQ(client.Count(Kind::Disconnect), 1);
}

// --------------------------------------------------------------- connecting

TEST_F(Transport, ConnectReportsExactlyOnceOnTheIoThreadAndKnowsTheLocalAddress) {
    ASSERT_TRUE(client.Init(0, "127.0.0.1", 5001, 1536));
    char address[32];
    client.GetLocalAddress(address, sizeof(address));
    EXPECT_STREQ(address, "0.0.0.0");
    ASSERT_TRUE(client.ConnectTo(server));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto events = client.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Connect);
    EXPECT_NE(events[0].thread, std::this_thread::get_id());
    client.GetLocalAddress(address, sizeof(address));
    EXPECT_STREQ(address, "127.0.0.1");
    EXPECT_EQ(client.GetHost(), "127.0.0.1");
    EXPECT_EQ(client.GetPort(), server.GetPort());
}

TEST_F(Transport, FailedConnectReportsOnceAndStaysConnecting) {
    ASSERT_TRUE(client.Init(0, "127.0.0.1", 5001, 1536));
    ASSERT_TRUE(client.Connect("127.0.0.1", ClosedPort()));
    ASSERT_TRUE(WaitUntil([&] { return client.Count(Kind::ConnectFail) > 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(client.Count(Kind::ConnectFail), 1);
    EXPECT_EQ(client.Count(Kind::Connect), 0);
    EXPECT_EQ(client.GetState(), XIOCPClient::kStateConnecting);
    EXPECT_TRUE(LogContains("XIOCPClient::ConnectThread :: connect Error [addr : 127.0.0.1]"));
    // A new attempt may start once the last one ended.
    ASSERT_TRUE(client.ConnectTo(server));
}

TEST_F(Transport, ConnectTimesOutWithoutBlockingAndRefusesASecondAttemptMeanwhile) {
    // A listener that never accepts, its queue filled: the handshake hangs.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(addr);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        fillers.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    client.SetConnectTimeout(300);
    ASSERT_TRUE(client.Init(0, "127.0.0.1", 5001, 1536));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.Connect("127.0.0.1", ntohs(addr.sin_port)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_FALSE(client.Connect("127.0.0.1", server.GetPort()));
    ASSERT_TRUE(WaitUntil([&] { return client.Count(Kind::ConnectFail) > 0; }, 5000));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_EQ(client.Count(Kind::Connect), 0);
    EXPECT_TRUE(LogContains("XIOCPClient::Connect>> no answer in time"));
    for (int fd : fillers) ::close(fd);
    ::close(listener);
}

// ------------------------------------------------------------------ sending

TEST_F(Transport, SendFailsUnlessConnected) {
    XPacket packet(1, 1);
    EXPECT_FALSE(client.Send(packet));  // before Init
    ASSERT_TRUE(client.Init(0, "127.0.0.1", 5001, 1536));
    EXPECT_FALSE(client.Send(packet));  // connecting
    ASSERT_TRUE(client.ConnectTo(server));
    EXPECT_TRUE(client.Send(packet));
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
}

TEST_F(Transport, SendsFromTwoThreadsArriveWholeAndInEachThreadsOrder) {
    InitAndConnect();
    constexpr int kPerThread = 400;
    auto sender = [&](std::uint8_t sub) {
        for (int i = 0; i < kPerThread; ++i) {
            XPacket packet(10, sub);
            packet.Write<std::int32_t>(i);
            packet.WriteBlock(Counting(static_cast<std::size_t>(i % 300)).data(), static_cast<std::size_t>(i % 300));
            ASSERT_TRUE(client.Send(packet));
        }
    };
    std::thread a(sender, 1), b(sender, 2);
    a.join();
    b.join();
    ASSERT_TRUE(server.WaitForFrames(2 * kPerThread, 10000));
    EXPECT_FALSE(server.HasStreamError());
    int next[3] = {0, 0, 0};
    for (const qmloop::ReceivedFrame& frame : server.GetFrames()) {
        ASSERT_EQ(frame.Main(), 10);
        ASSERT_TRUE(frame.Sub() == 1 || frame.Sub() == 2);
        XPacket view = frame.View();
        const std::int32_t i = view.Read<std::int32_t>();
        EXPECT_EQ(i, next[frame.Sub()]++);
        EXPECT_EQ(frame.body.size(), 2u + 4u + static_cast<std::size_t>(i % 300));
        EXPECT_EQ(frame.header.wKeySelector, XPacket::kRequestKeySelector);
    }
    EXPECT_EQ(next[1], kPerThread);
    EXPECT_EQ(next[2], kPerThread);
}

TEST_F(Transport, FullSendBufferRefusesAndWhatWasTakenArrivesWhole) {
    InitAndConnect();
    server.SetReading(false);
    XPacket packet(11, 1);
    const Bytes fields = Counting(60000, 3);
    packet.WriteBlock(fields.data(), fields.size());
    int accepted = 0;
    // Socket buffers fill first, then the client's send buffer refuses.
    for (int i = 0; i < 2000 && client.Send(packet); ++i) {
        ++accepted;
        if (i % 8 == 7) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_LT(accepted, 2000);
    EXPECT_NE(client.GetErrorBits() & XIOCPClient::kErrorNoSendBuffer, 0u);
    EXPECT_TRUE(LogContains("XIOCPClient::Send ==> empty m_xIOPool "));
    server.SetReading(true);
    ASSERT_TRUE(server.WaitForFrames(static_cast<std::size_t>(accepted), 20000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto frames = server.GetFrames();
    EXPECT_EQ(frames.size(), static_cast<std::size_t>(accepted));
    EXPECT_FALSE(server.HasStreamError());
    for (const auto& frame : frames) EXPECT_EQ(frame.body, Body(11, 1, fields));
}

TEST_F(Transport, ShutdownLetsQueuedSendsGoOutAndJoinsItsThread) {
    InitAndConnect();
    XPacket packet(4, 25);
    ASSERT_TRUE(client.Send(packet));
    EXPECT_TRUE(client.Shutdown(1000));
    EXPECT_EQ(client.GetState(), XIOCPClient::kStateShutdown);
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    EXPECT_EQ(server.GetFrames()[0].body, Body(4, 25));
    EXPECT_TRUE(server.WaitForClientGone(5000));
    EXPECT_FALSE(client.Connect("127.0.0.1", server.GetPort()));
}

TEST_F(Transport, DisconnectReportsOnceAndClosesOnlyWhenConnected) {
    ASSERT_TRUE(client.Init(0, "127.0.0.1", 5001, 1536));
    EXPECT_FALSE(client.Disconnect());
    ASSERT_TRUE(client.ConnectTo(server));
    EXPECT_TRUE(client.Disconnect());
    EXPECT_FALSE(client.Disconnect());
    EXPECT_EQ(client.Count(Kind::Disconnect), 1);
    EXPECT_TRUE(server.WaitForClientGone(5000));
    for (int i = 0; i < 10; ++i) client.PumpReceivedPackets();
    EXPECT_EQ(client.Count(Kind::Disconnect), 1);
}

// --------------------------------------------------------------- reconnects

TEST_F(Transport, ReconnectToANewHostDropsWhatTheOldConnectionQueued) {
    LoopbackServer other;
    ASSERT_TRUE(other.Start());
    InitAndConnect();
    ASSERT_TRUE(server.Send(MakeFrame(1, 1)));
    ASSERT_TRUE(WaitUntil([&] {
        int inUse = 0, free = 0, created = 0;
        client.GetIoPoolCounters(inUse, free, created);
        return inUse > 0;
    }));
    ASSERT_TRUE(client.SetReconnectTarget("127.0.0.1", other.GetPort()));
    EXPECT_EQ(client.GetState(), XIOCPClient::kStateReconnect);
    client.PumpReceivedPackets();  // tears down and connects anew
    ASSERT_TRUE(WaitUntil([&] { return client.Count(Kind::Connect) == 2; }));
    ASSERT_TRUE(other.WaitForClients(1, 5000));
    EXPECT_TRUE(server.WaitForClientGone(5000));
    ASSERT_TRUE(other.Send(MakeFrame(2, 2)));
    ASSERT_TRUE(client.PumpUntil([&] { return !client.Bodies().empty(); }));
    EXPECT_EQ(client.Bodies(), std::vector<Bytes>{Body(2, 2)});
    EXPECT_EQ(client.GetHost(), "127.0.0.1");
    EXPECT_EQ(client.GetPort(), other.GetPort());
    other.Stop();
}

TEST_F(Transport, ConnectingElsewhereDropsStaleMessagesAndStaleCompletions) {
    LoopbackServer other;
    ASSERT_TRUE(other.Start());
    InitAndConnect();
    ASSERT_TRUE(server.Send(MakeFrame(1, 1)));
    ASSERT_TRUE(WaitUntil([&] {
        int inUse = 0, free = 0, created = 0;
        client.GetIoPoolCounters(inUse, free, created);
        return inUse > 0;
    }));
    ASSERT_TRUE(client.ConnectTo(other));
    // The old server closing now must not count as the new connection's loss.
    server.CloseClient();
    ASSERT_TRUE(other.Send(MakeFrame(2, 2)));
    ASSERT_TRUE(client.PumpUntil([&] { return !client.Bodies().empty(); }));
    for (int i = 0; i < 10; ++i) client.PumpReceivedPackets();
    EXPECT_EQ(client.Bodies(), std::vector<Bytes>{Body(2, 2)});
    EXPECT_EQ(client.Count(Kind::Disconnect), 0);
    EXPECT_TRUE(client.IsConnected());
    EXPECT_TRUE(LogContains("1 messages of an earlier connection dropped"));
    other.Stop();
}

}  // namespace
