// Faults of the connection layer found in use: connects that cross a lost
// connection, a main thread that waited on the network, the loopback server's
// send to a replaced client, the allocation of a wide-string write and the
// log line of a failed write.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "GamePlugin/CDebugLog.h"
#include "NetworkTestUtil.h"
#include "TransportFixture.h"
#include "bench/AllocationCounter.h"

namespace {

using namespace nettest;
using qmloop::LoopbackServer;
using qmloop::MakeFrame;
using Kind = RecordingClient::Kind;
using Clock = std::chrono::steady_clock;

// A transport whose handlers can act while the pump runs.
class ActingClient : public RecordingClient {
public:
    std::function<void()> onPacket;
    std::function<void()> onDisconnect;

protected:
    bool OnPacket(XPacket& packet) override {
        RecordingClient::OnPacket(packet);
        if (auto act = std::exchange(onPacket, nullptr)) act();
        return true;
    }
    void OnDisconnect() override {
        RecordingClient::OnDisconnect();
        if (auto act = std::exchange(onDisconnect, nullptr)) act();
    }
};

class ConnectionFaults : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(second.Start());
        ASSERT_TRUE(client.Init(0, "127.0.0.1", 5001, 1536));
        ASSERT_TRUE(client.ConnectTo(first));
    }
    void TearDown() override {
        XIOCPClient::SetHostLookup(nullptr);
        client.Shutdown(0);
        first.Stop();
        second.Stop();
    }

    LoopbackServer first;
    LoopbackServer second;
    ActingClient client;
};

// ----------------------------------------- connects that cross a lost connection

enum class Crossing { FromAHandlerWhileShut, FromOnDisconnectOfALoss, FromOnDisconnectOfDisconnect, ThenDisconnect };
struct CrossingCase {
    const char* name;
    Crossing how;
    int disconnects;  // reports of the first connection's end
};
class ConnectInterleaving : public ConnectionFaults, public ::testing::WithParamInterface<CrossingCase> {};

// Every Connect ends in exactly one report, and nothing meant for the first
// connection closes the second.
TEST_P(ConnectInterleaving, EachConnectReportsOnceAndTheNewConnectionSurvives) {
    const CrossingCase& c = GetParam();
    auto connectSecond = [&] { ASSERT_TRUE(client.Connect("127.0.0.1", second.GetPort())); };
    switch (c.how) {
    case Crossing::FromAHandlerWhileShut:
        // The handler connects, and the connection is up before the pass ends.
        client.onPacket = [&] {
            connectSecond();
            ASSERT_TRUE(WaitUntil([&] { return client.IsConnected(); }));
        };
        ASSERT_TRUE(first.Send(MakeFrame(1, 9)));
        first.CloseClient();
        ASSERT_TRUE(WaitUntil([&] { return client.IsSocketShut(); }));
        client.PumpReceivedPackets();
        break;
    case Crossing::FromOnDisconnectOfALoss:
        client.onDisconnect = connectSecond;
        first.CloseClient();
        ASSERT_TRUE(WaitUntil([&] { return client.IsSocketShut(); }));
        client.PumpReceivedPackets();
        break;
    case Crossing::FromOnDisconnectOfDisconnect:
        client.onDisconnect = connectSecond;
        EXPECT_TRUE(client.Disconnect());
        break;
    case Crossing::ThenDisconnect:
        connectSecond();
        // Nothing to disconnect while connecting. On a busy machine the I/O
        // thread may finish the connect before this call; then the crossing
        // this case is about did not happen, and it says so instead of failing.
        if (client.Disconnect()) GTEST_SKIP() << "the connect finished before Disconnect was called";
        break;
    }
    ASSERT_TRUE(client.PumpUntil([&] { return client.Count(Kind::Connect) == 2; }));
    ASSERT_TRUE(second.WaitForClients(1, 5000));
    for (int i = 0; i < 20; ++i) {
        client.PumpReceivedPackets();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(client.IsConnected());
    EXPECT_TRUE(second.HasClient());
    EXPECT_EQ(client.Count(Kind::Connect), 2);
    EXPECT_EQ(client.Count(Kind::ConnectFail), 0);
    EXPECT_EQ(client.Count(Kind::Disconnect), c.disconnects);
    // The second connection works, and a later connect is not refused.
    ASSERT_TRUE(second.Send(MakeFrame(2, 2)));
    ASSERT_TRUE(client.PumpUntil([&] {
        const auto bodies = client.Bodies();
        return !bodies.empty() && bodies.back() == Body(2, 2);
    }));
    EXPECT_TRUE(client.Disconnect());
    ASSERT_TRUE(client.ConnectTo(first));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectInterleaving,
                         ::testing::Values(CrossingCase{"FromAHandlerWhileShut", Crossing::FromAHandlerWhileShut, 0},
                                           CrossingCase{"FromOnDisconnectOfALoss", Crossing::FromOnDisconnectOfALoss, 1},
                                           CrossingCase{"FromOnDisconnectOfDisconnect",
                                                        Crossing::FromOnDisconnectOfDisconnect, 1},
                                           CrossingCase{"ThenDisconnect", Crossing::ThenDisconnect, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------- the main thread never waits on the network

TEST_F(ConnectionFaults, AReconnectDoesNotWaitForAPeerThatStoppedReading) {
    first.SetReading(false);
    XPacket big(11, 1);
    const Bytes fields = Counting(60000);
    big.WriteBlock(fields.data(), fields.size());
    // Fill the socket buffers and part of the client's send buffer.
    for (int i = 0; i < 200 && client.Send(big); ++i) {
    }
    ASSERT_TRUE(client.SetReconnectTarget("127.0.0.1", second.GetPort()));
    const auto start = Clock::now();
    client.PumpReceivedPackets();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200));
    ASSERT_TRUE(client.PumpUntil([&] { return client.Count(Kind::Connect) == 2; }));
    EXPECT_TRUE(second.WaitForClients(1, 5000));
    EXPECT_EQ(client.GetErrorBits(), 0u);
}

std::atomic<bool> g_releaseLookup{false};
bool HangingLookup(const std::string&, std::string& dotted) {
    for (int i = 0; i < 1000 && !g_releaseLookup.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    dotted = "127.0.0.1";
    return true;
}
bool TableLookup(const std::string& host, std::string& dotted) {
    if (host != "game.test") return false;
    dotted = "127.0.0.1";
    return true;
}

TEST_F(ConnectionFaults, ShutdownDoesNotWaitForAHostLookup) {
    g_releaseLookup = false;
    XIOCPClient::SetHostLookup(HangingLookup);
    ASSERT_TRUE(client.Connect("slow.test", second.GetPort()));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the lookup is under way
    const auto start = Clock::now();
    EXPECT_TRUE(client.Shutdown(XIOCPClient::kMaxFlushMs));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    g_releaseLookup = true;  // its late answer goes nowhere
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(second.GetAcceptCount(), 0);
    EXPECT_EQ(client.Count(Kind::Connect), 1);  // the first connection only
    EXPECT_EQ(client.Count(Kind::ConnectFail), 0);
}

TEST_F(ConnectionFaults, HostNamesAreLookedUpAndAFailedLookupIsAFailedConnect) {
    XIOCPClient::SetHostLookup(TableLookup);
    ASSERT_TRUE(client.Connect("game.test", second.GetPort()));
    ASSERT_TRUE(WaitUntil([&] { return client.Count(Kind::Connect) == 2; }));
    EXPECT_TRUE(second.WaitForClients(1, 5000));
    ASSERT_TRUE(client.Connect("nowhere.test", second.GetPort()));
    ASSERT_TRUE(WaitUntil([&] { return client.Count(Kind::ConnectFail) == 1; }));
    EXPECT_TRUE(LogContains("XIOCPClient::Connect>> nowhere.test could not be looked up"));
}

// ------------------------------------------------------------------ sending

TEST_F(ConnectionFaults, AFailedWriteIsLogged) {
    first.CloseClient();
    ASSERT_TRUE(WaitUntil([&] { return client.IsSocketShut(); }));
    XPacket packet(1, 1);
    ASSERT_TRUE(client.Send(packet));  // still connected until the pump reports the loss
    EXPECT_TRUE(WaitUntil([] { return LogContains("XTCPSkeleton::XSend Failed! 32 "); }));
}

TEST(WideStringField, IsWrittenWithoutAnAllocation) {
    const std::wstring name = L"A name of twenty u\u00e9";
    XPacket* packet = new XPacket(7, 1);
    const std::size_t before = AllocationCounter::Count();
    for (int i = 0; i < 100; ++i) packet->WritePacketWString(std::wstring_view(name));
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    const Bytes frame = Serialized(*packet);
    XPacket view{std::span<const std::uint8_t>(frame)};
    std::wstring back;
    ASSERT_TRUE(view.ReadPacketWString(back, 20));
    EXPECT_EQ(back, name);
    delete packet;
}

// --------------------------------------------------------- the loopback server

TEST(LoopbackServerSend, BytesForAClientNeverReachTheOneThatReplacedIt) {
    LoopbackServer server;
    ASSERT_TRUE(server.Start());
    auto dial = [&] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(server.GetPort());
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        return fd;
    };
    const int old = dial();
    ASSERT_TRUE(server.WaitForClients(1, 5000));
    // Made before the old client goes, so that the server's descriptor of
    // the newcomer may take the old one's number.
    const int newcomer = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    server.SetBeforeSendHook([&] {
        server.CloseClient();
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(server.GetPort());
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(newcomer, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        ASSERT_TRUE(server.WaitForClients(2, 5000));
    });
    EXPECT_FALSE(server.Send(MakeFrame(1, 1)));
    server.SetBeforeSendHook(nullptr);
    timeval wait{0, 100000};
    ::setsockopt(newcomer, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    std::uint8_t buffer[64];
    EXPECT_LE(::recv(newcomer, buffer, sizeof(buffer), 0), 0);  // nothing arrived
    ASSERT_TRUE(server.Send(MakeFrame(2, 2)));
    EXPECT_EQ(::recv(newcomer, buffer, sizeof(buffer), 0), 7);
    ::close(old);
    ::close(newcomer);
    server.Stop();
}

// Closing a client from another thread is the server thread's job: the call
// returns once that thread has closed it (the peer reads the end at once),
// and a client that replaced it meanwhile stays. Many closes against a
// client that keeps sending never cross the server's reads (the thread
// sanitizer build watches for it).
TEST(LoopbackServerClose, ACloseFromAnotherThreadIsDoneByTheServersThreadBeforeItReturns) {
    LoopbackServer server;
    ASSERT_TRUE(server.Start());
    auto dial = [&] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(server.GetPort());
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        return fd;
    };
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        const int fd = dial();
        ASSERT_TRUE(server.WaitForClients(round, 5000));
        // The client talks while the close comes.
        const Bytes frame = MakeFrame(1, 5);
        ASSERT_EQ(::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
        server.CloseClient();
        EXPECT_FALSE(server.HasClient());
        timeval wait{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        std::uint8_t buffer[16];
        EXPECT_EQ(::recv(fd, buffer, sizeof(buffer), 0), 0);  // the end, not a time-out
        ::close(fd);
    }
    server.CloseClient();  // none: returns at once
    // A close asked from the server's own thread (a frame callback) is done there.
    const int fd = dial();
    ASSERT_TRUE(server.WaitForClients(21, 5000));
    server.SetOnFrame([&](const qmloop::ReceivedFrame&) { server.CloseClient(); });
    const Bytes frame = MakeFrame(1, 6);
    ASSERT_EQ(::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
    EXPECT_TRUE(server.WaitForClientGone(5000));
    server.SetOnFrame(nullptr);
    ::close(fd);
    server.Stop();
}

}  // namespace
