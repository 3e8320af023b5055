#pragma once
// The client end of the game-server connection: one IPv4 TCP stream served by
// one I/O thread.
//
// The I/O thread connects (with a time limit), receives, cuts the byte stream
// into frames, unscrambles them and appends them to the back receive queue,
// and writes queued sends. The main thread sends (any thread may), and once
// per frame pumps: it swaps the two receive queues and hands every frame to
// OnPacket in arrival order, then reports a lost connection with OnDisconnect
// after the frames that arrived before it. OnConnect and OnConnectFail run on
// the I/O thread, exactly one of them per connect (a connect replaced by a
// reconnect before it ended, or ended by Shutdown, reports nothing). A
// disconnect is reported only for the connection it belongs to: a connect
// made meanwhile (from a handler or from OnDisconnect) is never closed by it.
//
// The main thread never waits on the network: a reconnect closes the old
// socket and connects on the I/O thread, host names are looked up on a thread
// of their own, and only Shutdown waits, for at most its flush time.
//
// States: 0 connecting (also after Init), 1 connected, 2 disconnected,
// 3 reconnect requested (the pump reconnects), 4 shutting down.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "GamePlugin/CDebugLog.h"

class XPacket;

class XIOCPClient {
public:
    enum eState : std::uint8_t {
        kStateConnecting = 0,
        kStateConnected = 1,
        kStateDisconnected = 2,
        kStateReconnect = 3,
        kStateShutdown = 4,
    };

    // Error bits (cleared by Init; shown to the user with a lost connection).
    static constexpr std::uint32_t kErrorNoRecvBuffer = 1;   // no room to go on receiving
    static constexpr std::uint32_t kErrorNoSendBuffer = 2;   // a send found the send buffer full
    static constexpr std::uint32_t kErrorRecvTooLarge = 4;   // a receive larger than a frame can be
    static constexpr std::uint32_t kErrorQueueFull = 8;      // the back receive queue is full
    static constexpr std::uint32_t kErrorNoContext = 16;     // no receive context could be had
    static constexpr std::uint32_t kErrorRecvRepost = 32;    // the next receive could not be started
    static constexpr std::uint32_t kErrorFrameLength = 64;   // a frame's length word is below 5

    // Why a socket was blocked (logged, and kept for diagnostics).
    static constexpr int kBlockCompletion = 0;    // a failed or empty receive or send: the peer is gone
    static constexpr int kBlockFrameLength = 2;
    static constexpr int kBlockQueueFull = 3;
    static constexpr int kBlockRecvRepost = 4;
    static constexpr int kBlockNoContext = 16;
    static constexpr int kBlockNoRecvBuffer = 20;

    static constexpr std::uint32_t kInfinite = 0xFFFFFFFF;
    // Receive contexts (64 KB each) a queue may hold: bounds the memory a
    // flood can take while the pump is off.
    static constexpr std::size_t kDefaultQueueContexts = 256;
    static constexpr std::size_t kSendBufferSize = 1u << 20;
    static constexpr std::uint32_t kDefaultConnectTimeoutMs = 10000;
    // How long Shutdown lets queued sends drain before it closes the socket.
    static constexpr std::uint32_t kMaxFlushMs = 2000;

    XIOCPClient();
    XIOCPClient(const XIOCPClient&) = delete;
    XIOCPClient& operator=(const XIOCPClient&) = delete;
    virtual ~XIOCPClient();

    // Starts the I/O thread, makes the receive queues and the context pool and
    // keeps host and port as the first server address; state 0, error bits
    // cleared, pump enabled. False when it is already running or the thread
    // cannot be started. The mode and the pool size are kept, not used.
    [[nodiscard]] bool Init(int mode, const char* host, std::uint16_t port, int poolSize);
    // State 4; queued sends get up to waitMs (at most kMaxFlushMs) to go out,
    // then the socket is closed and the I/O thread joined. Queued messages are
    // dropped. True also when nothing was running.
    bool Shutdown(std::uint32_t waitMs);

    // Keeps host and port and starts one connect attempt, which ends in
    // exactly one OnConnect or OnConnectFail on the I/O thread. Refused while
    // an attempt runs, while shutting down and before Init. A host that is not
    // dotted text is looked up on the I/O thread (the empty host: this
    // machine's name); a failed lookup is a failed connect. Never blocks.
    bool Connect(const char* host, std::uint16_t port);
    // Keeps host and port and sets state 3: the next pump pass closes the
    // connection (unsent requests and queued messages are dropped) and
    // connects anew, replacing a connect still under way.
    bool SetReconnectTarget(const char* host, std::uint16_t port);
    // In state 1: OnDisconnect, then the socket is closed. False otherwise.
    bool Disconnect();

    // Scrambles the packet into the send buffer; the I/O thread writes frames
    // whole and in order. Safe from any thread. False unless connected, and
    // when the send buffer has no room for the frame (error bit 2).
    [[nodiscard]] bool Send(const XPacket& packet);

    // The receive pump (main thread): see the class comment. Does nothing
    // while the transport's pump flag is clear.
    void PumpReceivedPackets();

    std::uint8_t GetState() const { return m_byState.load(std::memory_order_acquire); }
    bool IsConnected() const { return GetState() == kStateConnected; }
    std::uint32_t GetErrorBits() const { return m_dwErrorBits.load(std::memory_order_acquire); }
    // Set once the I/O thread blocked the socket; cleared when it is closed.
    bool IsSocketShut() const;
    int GetLastBlockReason() const { return m_iLastBlockReason.load(std::memory_order_acquire); }
    // The socket's local IPv4 address as dotted text; "0.0.0.0" when none.
    void GetLocalAddress(char* out, std::size_t size) const;
    // The receive context pool's counters.
    void GetIoPoolCounters(int& inUse, int& free, int& created) const;
    bool IsTransportPumpEnabled() const { return m_bPumpEnabled; }

    const std::string& GetHost() const { return m_strHost; }
    std::uint16_t GetPort() const { return m_usPort; }
    // Connect calls so far (refused ones included).
    int GetConnectRequests() const { return m_iConnectRequests; }

    // Settings, taken by the next Init (queue bound) or Connect (time limit).
    void SetReceiveQueueLimit(std::size_t contexts) { m_ReceiveQueueContexts = contexts ? contexts : 1; }
    void SetConnectTimeout(std::uint32_t ms) { m_dwConnectTimeoutMs = ms; }

    // Looks a host name up as dotted IPv4 text (blocking; run on a thread of
    // its own). Tests replace it; null restores the system's lookup.
    using HostLookup = bool (*)(const std::string& host, std::string& dotted);
    static void SetHostLookup(HostLookup lookup);

protected:
    // Main thread, from the pump: the connection was lost. The default logs
    // and sets state 2.
    virtual void OnDisconnect();
    virtual void Log(const char* format, ...) QM_PRINTF_FORMAT(2, 3) {}
    // I/O thread: the connection is made (state 1) / the attempt failed.
    virtual void OnConnect();
    virtual void OnConnectFail();
    // Main thread, from the pump: one received frame, unscrambled.
    virtual bool OnPacket(XPacket& packet) { return true; }

    // Closes the socket of connection gen (a hard close) and clears the shut
    // flag; nothing when another connection has started since.
    void CloseSocket(std::uint32_t gen);

private:
    struct Impl;
    friend struct Impl;

    // Starts a connect attempt; a reconnect replaces one under way.
    bool _StartConnect(const char* host, std::uint16_t port, bool replacing);

    std::unique_ptr<Impl> m_pImpl;
    std::string m_strHost;
    std::uint16_t m_usPort = 0;
    int m_iConnectRequests = 0;
    int m_iMode = 0;
    bool m_bPumpEnabled = false;
    std::size_t m_ReceiveQueueContexts = kDefaultQueueContexts;
    std::uint32_t m_dwConnectTimeoutMs = kDefaultConnectTimeoutMs;
    std::atomic<std::uint8_t> m_byState{kStateConnecting};
    std::atomic<std::uint32_t> m_dwErrorBits{0};
    std::atomic<int> m_iLastBlockReason{-1};
};
