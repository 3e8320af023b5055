#pragma once
// The golden rows of content requests and the socket they are sent on: a
// client socket connected to the loopback server, the clock held, the world
// and managers a builder reads set to known values and put back afterwards.
// A row names the builder's call, every byte the server receives (or that
// nothing arrives) and the log line with its level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "Manager/CEntryStatusHolder.h"
#include "Manager/CForceMgr.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "NetworkTestUtil.h"
#include "Scene/GameWorldManager.h"
#include "System/NetworkServicesSetup.h"
#include "TransportFixture.h"
#include "Win32/Time.h"

namespace nettest {

// The maze the world manager is in while a row runs.
inline constexpr std::uint32_t kMaze = 30031;  // 4F 75

struct ContentRequest {
    const char* name;
    const char* member;
    eSUB_CMD command;
    std::function<void(CQMSocket&)> call;
    std::string body;     // hex: main, sub, fields; empty when nothing may be sent
    const char* log;      // the whole log line; null: none
    int level = 2;
};

class RequestSocketFixture {
public:
    bool Open() {
        CDebugLog::ClearAll();
        m_iNormalLevel = CDebugLog::GetNormalLogLv();
        Win32Clock::SetManual(true);
        Win32Clock::SetMilliseconds(0x01020304);
        GameWorldManager::GetInstance().SetCurrentMazeId(kMaze);
        InstallNetworkServices();  // the force, room and maze state of the requests
        if (!server.Start()) return false;
        if (!socket.Init(0, "127.0.0.1", server.GetPort(), 1536)) return false;
        if (!socket.Connect("127.0.0.1", server.GetPort())) return false;
        if (!server.WaitForClients(1, 5000)) return false;
        return WaitUntil([&] { return socket.IsConnected(); });
    }
    void Close() {
        socket.Shutdown(0);
        server.Stop();
        RemoveNetworkServices();
        Win32Clock::SetManual(false);
        CDebugLog::SetNormalLogLv(m_iNormalLevel);
        GameWorldManager::GetInstance().SetCurrentMazeId(0);
        CEntryStatusHolder::GetInstance().SetState(0);
        g_bZoneChange = false;
        CMyRoomMgr::GetInstance().ResetEnterCoolTime();
        CForceMgr::GetInstance().SetForceId(0);
    }
    // The bodies the server received, after a frame signal that shows
    // everything sent before it arrived (the signal itself is not returned).
    std::vector<Bytes> Received(std::size_t expected) {
        socket.SendFrameSignal();
        EXPECT_TRUE(server.WaitForFrames(expected + 1, 5000));
        std::vector<Bytes> out;
        for (const auto& frame : server.GetFrames()) out.push_back(frame.body);
        EXPECT_FALSE(out.empty());
        if (out.empty()) return out;
        EXPECT_EQ(out.back(), Hex("04 19"));
        out.pop_back();
        server.ClearFrames();
        return out;
    }

    // Makes the row's call twice: with the log's level one above the row's
    // level the line is not written, at the row's level it is; both calls
    // send the row's bytes (or nothing).
    void ExpectSendsTheseBytesAndLogsThisLine(const ContentRequest& c) {
        const Bytes body = Hex(c.body);
        CDebugLog::SetNormalLogLv(c.level + 1);
        c.call(socket);
        if (c.log) {
            EXPECT_FALSE(LogContains(c.log));
        }
        socket.ClearRequestCoolTime(GetMainCmd(c.command), GetSubCmd(c.command));
        CDebugLog::SetNormalLogLv(c.log ? c.level : 0);
        CDebugLog::ClearAll();
        c.call(socket);
        const auto history = CDebugLog::GetHistory();
        if (c.log) {
            EXPECT_NE(std::find(history.begin(), history.end(), std::string(c.log)), history.end()) << c.log;
        } else if (body.empty()) {
            // Nothing sent: at most a refusal ("...>> ..."), never a request's line.
            for (const auto& line : history)
                EXPECT_TRUE(line.find(">>") != std::string::npos || line.find(c.member) == std::string::npos) << line;
        } else {
            EXPECT_TRUE(history.empty()) << history.front();
        }
        const auto frames = Received(body.empty() ? 0 : 2);
        ASSERT_EQ(frames.size(), body.empty() ? 0u : 2u);
        for (const Bytes& frame : frames) EXPECT_EQ(ToHex(frame), ToHex(body));
    }

    qmloop::LoopbackServer server;
    CQMSocket socket;

private:
    int m_iNormalLevel = 0;
};

}  // namespace nettest
