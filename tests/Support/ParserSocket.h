#pragma once
// The packet parser's socket in tests that talk to a loopback server:
// connecting it and putting it back as built afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>

#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"

namespace qmtest {

// Puts the parser's socket back as built: no connection, no purpose, no lock,
// no recorded requests, its transport running (a shut-down transport refuses
// to connect).
void ResetParserSocket();

// Connects the parser's socket, put back as built first (an earlier test may
// have left a connect purpose that would send its entry request), to the
// server and waits until the server has accepted it and the socket reports
// the connection.
template <class Server>
::testing::AssertionResult ConnectParserSocket(Server& server) {
    ResetParserSocket();
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    const int accepted = server.GetAcceptCount();
    if (!socket.Connect("127.0.0.1", server.GetPort())) return ::testing::AssertionFailure() << "connect refused";
    if (!server.WaitForClients(accepted + 1, 5000)) return ::testing::AssertionFailure() << "server saw no client";
    for (int i = 0; i < 2500 && !socket.IsConnected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!socket.IsConnected()) return ::testing::AssertionFailure() << "socket not connected";
    return ::testing::AssertionSuccess();
}

// Hands the server's frames to a test's own answering script for as long as
// this lives: declared after the script, it takes the handler off before the
// script goes, so a frame the client sends after the test's last step (or
// after a failed assertion returns) never reaches a script already freed on
// the server's thread.
template <class Server>
class ScopedFrameHandler {
public:
    template <class Handler>
    ScopedFrameHandler(Server& server, Handler handler) : m_server(server) {
        m_server.SetOnFrame(std::move(handler));
    }
    ~ScopedFrameHandler() { m_server.SetOnFrame(nullptr); }
    ScopedFrameHandler(const ScopedFrameHandler&) = delete;
    ScopedFrameHandler& operator=(const ScopedFrameHandler&) = delete;

private:
    Server& m_server;
};

}  // namespace qmtest
