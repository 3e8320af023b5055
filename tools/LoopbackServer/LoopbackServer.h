#pragma once
// A game server on 127.0.0.1 for tests, benchmarks and trying the client by
// hand. It speaks the protocol's framing and scrambling and is driven by its
// caller: send these frames, split them like this, close now; what the client
// sends is cut into frames, unscrambled and kept in order.
//
// One connection at a time: a newly accepted client replaces the previous one.
// Only the server's own thread closes a client's socket (it may be reading
// from it); other threads ask it to and wait until it has.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "Network/XPacket.h"

namespace qmloop {

using Bytes = std::vector<std::uint8_t>;

// A frame as the server sends it: the header in clear (selector, total
// length, flag), then main, sub and the fields scrambled with the selector's
// key row.
Bytes MakeFrame(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields = {}, std::uint16_t selector = 2,
                std::uint8_t flag = 1);
// Appends a value's bytes, little-endian.
template <class T>
void Put(Bytes& out, T value) {
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}
// The fields of the world date message (4, 3) for a server time (seconds
// since 1970, UTC): the time, then year, month, day, hour, minute, second
// and the daylight-saving flag as 16-bit values.
Bytes WorldDateFields(std::uint64_t serverTime);

// A frame the client sent, unscrambled.
struct ReceivedFrame {
    XPacketHeader header;
    Bytes body;  // main, sub and the fields
    std::uint8_t Main() const { return body.size() > 0 ? body[0] : 0; }
    std::uint8_t Sub() const { return body.size() > 1 ? body[1] : 0; }
    // A view for reading the fields (cursor behind main and sub).
    XPacket View() const { return XPacket(&header, body.data(), body.size()); }
};

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Listens on 127.0.0.1:port (0: a free port). False when it cannot.
    bool Start(std::uint16_t port = 0);
    void Stop();
    std::uint16_t GetPort() const { return m_usPort; }

    // Waits until count clients were accepted in all.
    bool WaitForClients(int count, int timeoutMs);
    int GetAcceptCount() const { return m_iAccepted.load(); }
    bool HasClient() const;
    // Waits until the current client closed its end (or was dropped).
    bool WaitForClientGone(int timeoutMs);

    // Writes the bytes to the current client, whole. False without a client
    // or when the connection fails; bytes meant for a client never reach
    // another one that replaced it meanwhile.
    bool Send(const Bytes& bytes);
    bool Send(const std::uint8_t* data, std::size_t size);
    // Runs inside Send once it has taken the client and before it writes
    // (tests: to replace the client at that moment).
    void SetBeforeSendHook(std::function<void()> hook) { m_BeforeSend = std::move(hook); }
    // Writes the bytes in pieces of the given sizes (what is left goes last),
    // pausing between pieces so that each arrives in a read of its own.
    bool SendSplit(const Bytes& bytes, const std::vector<std::size_t>& pieces, int pauseMs = 30);
    // Closes the current client's connection; returns once it is closed
    // (by the server's thread, unless called there or with the server
    // stopped). A client that replaced it meanwhile stays.
    void CloseClient();

    // Stops or resumes reading what the client sends (its sends then pile up).
    void SetReading(bool on);
    // Called on the server's thread for every frame the client sends. Once
    // this returns (on another thread), the old callback is no longer running.
    void SetOnFrame(std::function<void(const ReceivedFrame&)> onFrame);
    // The frames the client sent so far, in order, and waits for them.
    std::vector<ReceivedFrame> GetFrames() const;
    bool WaitForFrames(std::size_t count, int timeoutMs);
    void ClearFrames();
    // Bytes received that do not make a valid frame (a length word below 5).
    bool HasStreamError() const { return m_bStreamError.load(); }

private:
    void Run();
    // On the server's thread (or with it stopped) only.
    void DropClient();
    void ReadClient();
    void Wake();

    int m_iListen = -1;
    int m_iWake[2] = {-1, -1};
    std::uint16_t m_usPort = 0;
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bReading{true};
    std::atomic<int> m_iAccepted{0};
    std::atomic<bool> m_bStreamError{false};

    mutable std::mutex m_Lock;  // the client socket, the frames, the callback
    std::condition_variable m_Changed;
    int m_iClient = -1;
    std::uint64_t m_uClientSerial = 0;  // counts the accepted clients
    std::uint64_t m_uCloseSerial = 0;   // the client another thread asked to close
    std::mutex m_SendLock;              // one writer at a time
    Bytes m_Pending;        // received bytes not yet cut
    std::vector<ReceivedFrame> m_Frames;
    std::function<void(const ReceivedFrame&)> m_OnFrame;
    bool m_bInCallback = false;  // m_OnFrame's copy is running on the server's thread
    std::function<void()> m_BeforeSend;
};

}  // namespace qmloop
