#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace qmloop {

Bytes WorldDateFields(std::uint64_t serverTime) {
    Bytes fields;
    Put<std::uint64_t>(fields, serverTime);
    const std::int64_t days = static_cast<std::int64_t>(serverTime / 86400);
    const std::int64_t secondsOfDay = static_cast<std::int64_t>(serverTime % 86400);
    // Civil date from the day count (days since 1970-01-01).
    const std::int64_t z = days + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    const std::int16_t parts[7] = {static_cast<std::int16_t>(year),
                                   static_cast<std::int16_t>(month),
                                   static_cast<std::int16_t>(day),
                                   static_cast<std::int16_t>(secondsOfDay / 3600),
                                   static_cast<std::int16_t>(secondsOfDay / 60 % 60),
                                   static_cast<std::int16_t>(secondsOfDay % 60),
                                   0};
    for (std::int16_t part : parts) Put<std::int16_t>(fields, part);
    return fields;
}

Bytes MakeFrame(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields, std::uint16_t selector,
                std::uint8_t flag) {
    const std::size_t total = XPacket::kHeaderSize + 2 + fields.size();
    Bytes frame(total);
    const std::uint16_t length = static_cast<std::uint16_t>(total);
    std::memcpy(frame.data(), &selector, 2);
    std::memcpy(frame.data() + 2, &length, 2);
    frame[4] = flag;
    frame[5] = mainCmd;
    frame[6] = subCmd;
    if (!fields.empty()) std::memcpy(frame.data() + 7, fields.data(), fields.size());
    XPacket::ScrambleBytes(frame.data() + XPacket::kHeaderSize, total - XPacket::kHeaderSize,
                           static_cast<std::uint8_t>(selector & 0xFF));
    return frame;
}

LoopbackServer::LoopbackServer() = default;

LoopbackServer::~LoopbackServer() { Stop(); }

bool LoopbackServer::Start(std::uint16_t port) {
    if (m_Thread.joinable()) return false;
    m_iListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_iListen < 0) return false;
    const int yes = 1;
    ::setsockopt(m_iListen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(addr);
    if (::bind(m_iListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(m_iListen, 8) != 0 ||
        ::getsockname(m_iListen, reinterpret_cast<sockaddr*>(&addr), &length) != 0 ||
        ::pipe2(m_iWake, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(m_iListen);
        m_iListen = -1;
        return false;
    }
    m_usPort = ntohs(addr.sin_port);
    m_bStop = false;
    m_Thread = std::thread([this] { Run(); });
    return true;
}

void LoopbackServer::Wake() {
    const char wake = 1;
    (void)!::write(m_iWake[1], &wake, 1);
}

void LoopbackServer::Stop() {
    if (!m_Thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_bStop = true;
    }
    Wake();
    m_Thread.join();
    // The server's thread has ended: the socket is ours to close.
    DropClient();
    ::close(m_iListen);
    ::close(m_iWake[0]);
    ::close(m_iWake[1]);
    m_iListen = m_iWake[0] = m_iWake[1] = -1;
}

void LoopbackServer::Run() {
    while (!m_bStop) {
        int client = -1;
        bool closeAsked = false;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            closeAsked = m_iClient >= 0 && m_uCloseSerial == m_uClientSerial;
        }
        if (closeAsked) DropClient();
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            client = m_iClient;
        }
        pollfd fds[3] = {{m_iListen, POLLIN, 0}, {m_iWake[0], POLLIN, 0}, {client, POLLIN, 0}};
        const bool reading = client >= 0 && m_bReading;
        // While reading is off, the loop still wakes now and then to see it back on.
        if (::poll(fds, reading ? 3 : 2, reading ? -1 : 20) < 0) continue;
        if (fds[1].revents) {
            char drain[64];
            while (::read(m_iWake[0], drain, sizeof(drain)) > 0) {
            }
        }
        if (fds[0].revents & POLLIN) {
            const int accepted = ::accept4(m_iListen, nullptr, nullptr, SOCK_CLOEXEC);
            if (accepted >= 0) {
                const int yes = 1;
                ::setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
                DropClient();
                std::lock_guard<std::mutex> lock(m_Lock);
                m_iClient = accepted;
                ++m_uClientSerial;
                m_Pending.clear();
                ++m_iAccepted;
                m_Changed.notify_all();
            }
        }
        if (reading && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) ReadClient();
    }
}

void LoopbackServer::ReadClient() {
    std::uint8_t buffer[65536];
    int client;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        client = m_iClient;
    }
    const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
    if (n <= 0) {
        DropClient();
        return;
    }
    std::unique_lock<std::mutex> lock(m_Lock);
    if (client != m_iClient) return;
    m_Pending.insert(m_Pending.end(), buffer, buffer + n);
    std::size_t offset = 0;
    std::vector<ReceivedFrame> fresh;
    while (m_Pending.size() - offset >= XPacket::kHeaderSize) {
        const std::uint8_t* frame = m_Pending.data() + offset;
        const std::size_t total = static_cast<std::size_t>(frame[2] | frame[3] << 8);
        if (total < XPacket::kHeaderSize) {
            m_bStreamError = true;
            m_Pending.clear();
            offset = 0;
            break;
        }
        if (total > m_Pending.size() - offset) break;
        ReceivedFrame received;
        std::memcpy(&received.header, frame, XPacket::kHeaderSize);
        received.body.assign(frame + XPacket::kHeaderSize, frame + total);
        XPacket::ScrambleBytes(received.body.data(), received.body.size(), frame[0]);
        fresh.push_back(std::move(received));
        offset += total;
    }
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + static_cast<std::ptrdiff_t>(offset));
    const auto onFrame = m_OnFrame;
    for (const ReceivedFrame& frame : fresh) m_Frames.push_back(frame);
    m_bInCallback = onFrame != nullptr;
    m_Changed.notify_all();
    lock.unlock();
    if (!onFrame) return;
    for (const ReceivedFrame& frame : fresh) onFrame(frame);
    lock.lock();
    m_bInCallback = false;
    m_Changed.notify_all();
}

void LoopbackServer::DropClient() {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_iClient >= 0) {
        // shutdown first: a duplicate a sender holds keeps a closed
        // descriptor's connection open.
        ::shutdown(m_iClient, SHUT_RDWR);
        ::close(m_iClient);
        m_iClient = -1;
        m_Changed.notify_all();
    }
}

bool LoopbackServer::HasClient() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_iClient >= 0;
}

bool LoopbackServer::WaitForClients(int count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_Lock);
    return m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_iAccepted.load() >= count && m_iClient >= 0; });
}

bool LoopbackServer::WaitForClientGone(int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_Lock);
    return m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_iClient < 0; });
}

bool LoopbackServer::Send(const Bytes& bytes) { return Send(bytes.data(), bytes.size()); }

bool LoopbackServer::Send(const std::uint8_t* data, std::size_t size) {
    std::lock_guard<std::mutex> sending(m_SendLock);
    // A descriptor of our own for the client's socket: the server thread may
    // close the client meanwhile, and its number may then name another one.
    int client = -1;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_iClient >= 0) client = ::fcntl(m_iClient, F_DUPFD_CLOEXEC, 0);
    }
    if (client < 0) return false;
    if (m_BeforeSend) m_BeforeSend();
    std::size_t sent = 0;
    bool ok = true;
    while (ok && sent < size) {
        const ssize_t n = ::send(client, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) ok = false;
        else sent += static_cast<std::size_t>(n);
    }
    ::close(client);
    return ok;
}

bool LoopbackServer::SendSplit(const Bytes& bytes, const std::vector<std::size_t>& pieces, int pauseMs) {
    std::size_t offset = 0;
    for (std::size_t piece : pieces) {
        piece = std::min(piece, bytes.size() - offset);
        if (!Send(bytes.data() + offset, piece)) return false;
        offset += piece;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    return offset == bytes.size() || Send(bytes.data() + offset, bytes.size() - offset);
}

void LoopbackServer::CloseClient() {
    // The server's thread itself (a frame callback), or no thread at all:
    // nothing reads the socket meanwhile.
    if (!m_Thread.joinable() || std::this_thread::get_id() == m_Thread.get_id()) {
        DropClient();
        return;
    }
    std::unique_lock<std::mutex> lock(m_Lock);
    if (m_iClient < 0 || m_bStop) return;
    const std::uint64_t serial = m_uClientSerial;
    m_uCloseSerial = serial;
    Wake();
    m_Changed.wait(lock, [&] { return m_iClient < 0 || m_uClientSerial != serial || m_bStop; });
}

void LoopbackServer::SetReading(bool on) {
    m_bReading = on;
    Wake();
}

void LoopbackServer::SetOnFrame(std::function<void(const ReceivedFrame&)> onFrame) {
    std::unique_lock<std::mutex> lock(m_Lock);
    // The old callback may be running on the server's thread with what it
    // captured; the caller may free that as soon as this returns.
    if (std::this_thread::get_id() != m_Thread.get_id()) m_Changed.wait(lock, [this] { return !m_bInCallback; });
    m_OnFrame = std::move(onFrame);
}

std::vector<ReceivedFrame> LoopbackServer::GetFrames() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Frames;
}

bool LoopbackServer::WaitForFrames(std::size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_Lock);
    return m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_Frames.size() >= count; });
}

void LoopbackServer::ClearFrames() {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Frames.clear();
}

}  // namespace qmloop
