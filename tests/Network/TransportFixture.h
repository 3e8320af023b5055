#pragma once
// Shared pieces of the tests that drive the client's socket layer against the
// loopback server: a transport that records its events, and waiting helpers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "Network/XIOCPClient.h"
#include "Network/XPacket.h"

namespace nettest {

using qmloop::Bytes;

// Repeats check until it holds or timeoutMs passed.
inline bool WaitUntil(const std::function<bool()>& check, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!check()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A transport that records what it reports, and on which thread.
class RecordingClient : public XIOCPClient {
public:
    enum class Kind { Packet, Disconnect, Connect, ConnectFail };
    struct Event {
        Kind kind;
        std::thread::id thread;
        Bytes body;  // a packet's main, sub and fields
    };

    std::vector<Event> Events() const {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Events;
    }
    int Count(Kind kind) const {
        std::lock_guard<std::mutex> lock(m_Lock);
        int n = 0;
        for (const Event& e : m_Events) n += e.kind == kind;
        return n;
    }
    std::vector<Bytes> Bodies() const {
        std::vector<Bytes> out;
        for (const Event& e : Events())
            if (e.kind == Kind::Packet) out.push_back(e.body);
        return out;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Events.clear();
    }
    // Pumps until check holds or timeoutMs passed.
    bool PumpUntil(const std::function<bool()>& check, int timeoutMs = 5000) {
        return WaitUntil([&] {
            PumpReceivedPackets();
            return check();
        }, timeoutMs);
    }
    // Connects and waits for the connection on both ends.
    bool ConnectTo(qmloop::LoopbackServer& server) {
        const int accepted = server.GetAcceptCount();
        const int connects = Count(Kind::Connect);
        return Connect("127.0.0.1", server.GetPort()) &&
               WaitUntil([&] { return Count(Kind::Connect) > connects; }) && server.WaitForClients(accepted + 1, 5000);
    }

protected:
    bool OnPacket(XPacket& packet) override {
        Record(Kind::Packet, Bytes(packet.GetBody(), packet.GetBody() + packet.GetBodyLength()));
        return true;
    }
    void OnDisconnect() override {
        XIOCPClient::OnDisconnect();
        Record(Kind::Disconnect);
    }
    void OnConnect() override { Record(Kind::Connect); }
    void OnConnectFail() override { Record(Kind::ConnectFail); }

private:
    void Record(Kind kind, Bytes body = {}) {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Events.push_back({kind, std::this_thread::get_id(), std::move(body)});
    }

    mutable std::mutex m_Lock;
    std::vector<Event> m_Events;
};

// A body of main, sub and fields as the client's handler sees it.
inline Bytes Body(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields = {}) {
    Bytes body{mainCmd, subCmd};
    body.insert(body.end(), fields.begin(), fields.end());
    return body;
}

// Fields of n bytes counting up from seed.
inline Bytes Counting(std::size_t n, std::uint8_t seed = 0) {
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(seed + i);
    return out;
}

// A port on 127.0.0.1 where nothing listens.
inline std::uint16_t ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace nettest
