// Start-up in network mode connects to the server given on the command line,
// and shutdown ends the connection.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "Engine/VisionAppHelpers.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Manager/CAsyncPacketProcessManager.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldResourceHandler.h"
#include "Network/XPacket.h"
#include "Support/TestSupport.h"
#include "System/ClientLifecycle.h"
#include "System/General.h"
#include "System/QMFramework.h"
#include "Win32/Process.h"
#include "Win32/Time.h"
#include "Support/TestPaths.h"

namespace {

TEST(ConnectionStartup, NetworkModeConnectsToTheCommandLineAddress) {
    qmloop::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmtest::ScopedCurrentDirectory cwd(root.path());
    VBaseAppHelpers::SetApplicationDir(root.path().c_str());
    CGeneral& g = CGeneral::GetInstance();
    std::snprintf(g.m_szRootDirectory, sizeof(g.m_szRootDirectory), "%s", root.path().c_str());
    Win32Process::SetCommandLine("quillmarch IP:127.0.0.1 PORT:" + std::to_string(server.GetPort()));
    CDebugLog::ClearAll();

    g.m_iFileArchive = 0;
    g.m_iNetworkMode = 1;
    g.m_iTestClient = 0;
    ASSERT_TRUE(InitClient());
    EXPECT_STREQ(g.m_szServerAddress, "127.0.0.1");
    EXPECT_EQ(g.m_usServerPort, server.GetPort());
    EXPECT_TRUE(server.WaitForClients(1, 10000));
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    for (int i = 0; i < 1000 && !socket.IsConnected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(socket.IsConnected());

    // The deferred-packet manager follows the "Async Packet" setting (1 when
    // the sample's General.ini leaves it out) and receives the deferrable
    // messages of a world.
    ASSERT_NE(g_pAsyncPacketProcessManager, nullptr);
    EXPECT_TRUE(g.m_bAsyncPacket);
    EXPECT_TRUE(g_pAsyncPacketProcessManager->IsSwitchedOn());
    ASSERT_NE(g_pWorldResourceHandler, nullptr);
    g_pWorldResourceHandler->SetWorldType(1);  // deferral works in a maze
    std::vector<std::uint8_t> frame = {2, 0, 7, 0, 1, 23, 17};
    XPacket die{std::span<const std::uint8_t>(frame)};
    socket.OnPacket(die);
    EXPECT_EQ(g_pAsyncPacketProcessManager->GetQueuedCount(), 1);
    g.SetAsyncPacket(false);  // what the chat command does
    EXPECT_FALSE(g_pAsyncPacketProcessManager->IsSwitchedOn());
    socket.OnPacket(die);
    EXPECT_EQ(g_pAsyncPacketProcessManager->GetQueuedCount(), 1);
    g.SetAsyncPacket(true);

    ShutdownClient();
    EXPECT_FALSE(socket.IsConnected());  // the shutdown ends the connection
    socket.OnPacket(die);  // nothing left to defer to
    g_spApplication = nullptr;
    Win32Clock::KillAllTimers();
    socket.Shutdown(0);
    ASSERT_TRUE(socket.Init(0, "127.0.0.1", 5001, 1536));
    g.m_iNetworkMode = 0;
    g.m_iTestClient = 1;
    Win32Process::SetCommandLine("quillmarch");
    server.Stop();
}

}  // namespace
