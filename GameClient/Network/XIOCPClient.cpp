#include "Network/XIOCPClient.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>

#include <asio.hpp>

#include "Network/XPacket.h"
#include "Network/XReceiveQueue.h"
#include "Win32/HostName.h"
#include "Win32/SignalStack.h"

namespace {

constexpr std::size_t kRecvBufferSize = 2 * 0x10000;
// Receive contexts made with the connection's state. A stream pumped every
// frame holds one or two at a time; when the I/O thread reads while the pump
// still holds its contexts it needs more, so a few are ready before play
// rather than made inside a frame (the pool still grows past them).
constexpr std::size_t kFirstReceiveContexts = 4;

bool SystemLookup(const std::string& host, std::string& dotted) { return Win32HostName::LookUpIPv4(host.c_str(), dotted); }

std::atomic<XIOCPClient::HostLookup> g_lookup{SystemLookup};

// Where a lookup thread delivers its answer: the transport, while it lives.
struct LookupMailbox {
    std::mutex lock;
    asio::io_context* io = nullptr;
};

// The console trace: local time, then the text, on the standard output.
void ConsoleTrace(const char* text) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::printf("<%02d/%02d %02d:%02d:%02d>:%s\n", local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec, text);
}

}  // namespace

// Everything the I/O thread touches. Members marked (io) are used on the I/O
// thread only; the others say what guards them.
struct XIOCPClient::Impl {
    Impl(XIOCPClient& client, std::size_t queueContexts)
        : owner(client),
          io(1),
          work(asio::make_work_guard(io)),
          socket(io),
          connectTimer(io),
          closeTimer(io),
          mailbox(std::make_shared<LookupMailbox>()),
          recv(new std::uint8_t[kRecvBufferSize]),
          pool(queueContexts * 2, kFirstReceiveContexts),
          back(queueContexts),
          front(queueContexts),
          ring(new std::uint8_t[kSendBufferSize]),
          scratch(new std::uint8_t[XPacket::kMaxFrameSize]) {
        std::snprintf(localAddress, sizeof(localAddress), "0.0.0.0");
        mailbox->io = &io;
    }
    ~Impl() {
        std::lock_guard<std::mutex> lock(mailbox->lock);
        mailbox->io = nullptr;
    }

    // ---- connecting (io) ----
    void StartConnect(std::uint32_t gen, std::string host, std::uint16_t port, std::uint32_t timeoutMs);
    void LookUp(std::uint32_t gen, const std::string& host, std::uint16_t port, std::uint32_t timeoutMs);
    void ConnectTo(std::uint32_t gen, const asio::ip::tcp::endpoint& endpoint, std::uint32_t timeoutMs);
    void OnConnected(std::uint32_t gen, std::uint64_t serial, const asio::ip::tcp::endpoint& endpoint,
                     const asio::error_code& ec);
    void FailConnect(std::uint32_t gen);
    // Ends the attempt of gen: reports it (OnConnect or OnConnectFail) unless
    // a later connect replaced it or the transport is shutting down. False
    // when there was nothing to report.
    bool FinishAttempt(std::uint32_t gen, bool connected);
    // ---- receiving (io) ----
    void StartRead(std::uint32_t gen);
    void OnRead(std::uint32_t gen, std::uint64_t serial, const asio::error_code& ec, std::size_t bytes);
    // Shuts the socket down after a failure (once per connection); the error
    // bit is set last, so that whoever sees it sees the reason and the log.
    void Block(int reason, std::uint32_t errorBit = 0);
    // ---- sending ----
    void WriteMore();  // (io)
    // ---- closing (io) ----
    void CloseNow();
    void FlushAndClose(std::uint32_t waitMs);

    XIOCPClient& owner;
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    asio::ip::tcp::socket socket;      // (io)
    asio::steady_timer connectTimer;   // (io)
    asio::steady_timer closeTimer;     // (io)
    std::shared_ptr<LookupMailbox> mailbox;
    std::thread thread;

    // The connection whose frames are current: bumped by every connect (main
    // thread); frames of another connection are dropped by the pump.
    std::atomic<std::uint32_t> generation{0};
    // The connection whose attempt runs (0: none); a new Connect is refused
    // meanwhile. kReserving while Connect claims it.
    static constexpr std::uint32_t kReserving = 0xFFFFFFFF;
    std::atomic<std::uint32_t> pendingGen{0};
    // The connection whose socket was blocked (0: none); the pump reports it.
    std::atomic<std::uint32_t> shutGen{0};
    std::uint32_t socketGen = 0;    // (io) the connection the socket belongs to
    std::uint32_t attemptGen = 0;   // (io) the attempt under way, 0: none
    std::uint64_t serial = 0;       // (io) bumped whenever a socket opens or closes: stale completions are ignored
    bool connectTimedOut = false;   // (io)

    std::unique_ptr<std::uint8_t[]> recv;  // (io) bytes not yet cut into frames
    std::size_t recvLength = 0;            // (io)

    cIoContextPool pool;     // its own lock
    std::mutex queueLock;    // guards back
    XReceiveQueue back;      // filled by the I/O thread
    XReceiveQueue front;     // the pump's alone

    std::mutex sendLock;  // guards ring, head, size, writing, closeAfterFlush
    std::unique_ptr<std::uint8_t[]> ring;
    std::size_t head = 0;
    std::size_t size = 0;
    bool writing = false;  // a write is posted or running
    bool closeAfterFlush = false;
    std::unique_ptr<std::uint8_t[]> scratch;  // the frame being scrambled (under sendLock)
    bool writeInFlight = false;               // (io)

    mutable std::mutex addressLock;
    char localAddress[16];
    int nativeHandle = -1;  // (io) for log lines
};

// ---------------------------------------------------------------- connecting

void XIOCPClient::Impl::StartConnect(std::uint32_t gen, std::string host, std::uint16_t port,
                                     std::uint32_t timeoutMs) {
    CloseNow();  // the socket before, and an attempt this one replaces
    if (gen != generation.load(std::memory_order_acquire) || owner.GetState() == kStateShutdown) {
        FinishAttempt(gen, false);
        return;
    }
    attemptGen = gen;
    socketGen = gen;
    asio::error_code ec;
    const asio::ip::address_v4 address = asio::ip::make_address_v4(host, ec);
    if (!ec) {
        ConnectTo(gen, asio::ip::tcp::endpoint(address, port), timeoutMs);
        return;
    }
    if (host.empty()) host = asio::ip::host_name(ec);
    LookUp(gen, host, port, timeoutMs);
}

// The lookup blocks, so it runs on a thread of its own that nothing waits
// for: its answer comes back to the I/O thread while the transport lives and
// is ignored when the attempt has ended meanwhile.
void XIOCPClient::Impl::LookUp(std::uint32_t gen, const std::string& host, std::uint16_t port,
                               std::uint32_t timeoutMs) {
    const std::uint64_t mySerial = serial;
    std::weak_ptr<LookupMailbox> box = mailbox;
    auto deliver = [this, gen, mySerial, host, port, timeoutMs](bool found, std::string dotted) {
        if (mySerial != serial) return;
        asio::error_code ec;
        const asio::ip::address_v4 address = asio::ip::make_address_v4(dotted, ec);
        if (!found || ec) {
            CDebugLog::ShowLog(1, "XIOCPClient::Connect>> %s could not be looked up", host.c_str());
            FailConnect(gen);
            return;
        }
        ConnectTo(gen, asio::ip::tcp::endpoint(address, port), timeoutMs);
    };
    try {
        std::thread([box, host, deliver = std::move(deliver)]() mutable {
            std::string dotted;
            const bool found = g_lookup.load()(host, dotted);
            const std::shared_ptr<LookupMailbox> alive = box.lock();
            if (!alive) return;
            std::lock_guard<std::mutex> lock(alive->lock);
            if (alive->io) asio::post(*alive->io, [deliver = std::move(deliver), found, dotted]() mutable {
                deliver(found, std::move(dotted));
            });
        }).detach();
    } catch (const std::system_error& e) {
        CDebugLog::ShowLog(1, "XIOCPClient::Connect>> no thread for looking %s up: %s", host.c_str(), e.what());
        FailConnect(gen);
    }
}

void XIOCPClient::Impl::ConnectTo(std::uint32_t gen, const asio::ip::tcp::endpoint& endpoint,
                                  std::uint32_t timeoutMs) {
    asio::error_code ec;
    socket.open(asio::ip::tcp::v4(), ec);
    ++serial;
    if (ec) {
        CDebugLog::ShowLog(1, "XIOCPClient::Connect>> no socket: %s", ec.message().c_str());
        FailConnect(gen);
        return;
    }
    nativeHandle = static_cast<int>(socket.native_handle());
    const std::uint64_t mySerial = serial;
    connectTimedOut = false;
    connectTimer.expires_after(std::chrono::milliseconds(timeoutMs));
    connectTimer.async_wait([this, mySerial](const asio::error_code& error) {
        if (error || mySerial != serial || attemptGen == 0) return;
        // Closing the socket ends the attempt: its completion reports the failure.
        connectTimedOut = true;
        asio::error_code ignored;
        socket.close(ignored);
    });
    socket.async_connect(endpoint, [this, gen, mySerial, endpoint](const asio::error_code& error) {
        OnConnected(gen, mySerial, endpoint, error);
    });
}

void XIOCPClient::Impl::OnConnected(std::uint32_t gen, std::uint64_t mySerial,
                                    const asio::ip::tcp::endpoint& endpoint, const asio::error_code& ec) {
    if (mySerial != serial) return;  // the attempt was ended by a close
    connectTimer.cancel();
    if (ec) {
        const std::string address = endpoint.address().to_string();
        CDebugLog::ShowLog(1, "XIOCPClient::ConnectThread :: connect Error [addr : %s][port : %u] ",
                           address.c_str(), static_cast<unsigned>(endpoint.port()));
        if (connectTimedOut) CDebugLog::ShowLog(1, "XIOCPClient::Connect>> no answer in time");
        FailConnect(gen);
        return;
    }
    // Frames go out as soon as they are written; the kernel keeps its own
    // buffer sizes.
    asio::error_code optionError;
    socket.set_option(asio::ip::tcp::no_delay(true), optionError);
    if (optionError) {
        CDebugLog::ShowLog(1, "XIOCPClient::OnEtcEvent :: if( false == SetSocket() )");
        FailConnect(gen);
        return;
    }
    {
        asio::error_code addressError;
        const asio::ip::tcp::endpoint local = socket.local_endpoint(addressError);
        std::lock_guard<std::mutex> lock(addressLock);
        std::snprintf(localAddress, sizeof(localAddress), "%s",
                      addressError ? "0.0.0.0" : local.address().to_string().c_str());
    }
    recvLength = 0;
    // Only a connect still wanted becomes a connection: a shutdown or a
    // reconnect asked for meanwhile closes this one anyway.
    std::uint8_t connecting = kStateConnecting;
    if (gen != generation.load(std::memory_order_acquire) ||
        !owner.m_byState.compare_exchange_strong(connecting, kStateConnected, std::memory_order_acq_rel)) {
        FinishAttempt(gen, false);
        return;
    }
    StartRead(gen);
    FinishAttempt(gen, true);
}

void XIOCPClient::Impl::FailConnect(std::uint32_t gen) {
    asio::error_code ignored;
    socket.close(ignored);
    ++serial;
    FinishAttempt(gen, false);
}

bool XIOCPClient::Impl::FinishAttempt(std::uint32_t gen, bool connected) {
    if (attemptGen == gen) attemptGen = 0;
    std::uint32_t expected = gen;
    if (!pendingGen.compare_exchange_strong(expected, 0, std::memory_order_acq_rel)) return false;  // replaced
    if (gen != generation.load(std::memory_order_acquire) || owner.GetState() == kStateShutdown) return false;
    if (connected) owner.OnConnect();
    else owner.OnConnectFail();
    return true;
}

// ----------------------------------------------------------------- receiving

void XIOCPClient::Impl::StartRead(std::uint32_t gen) {
    const std::uint64_t mySerial = serial;
    socket.async_read_some(asio::buffer(recv.get() + recvLength, kRecvBufferSize - recvLength),
                           [this, gen, mySerial](const asio::error_code& ec, std::size_t bytes) {
                               OnRead(gen, mySerial, ec, bytes);
                           });
}

void XIOCPClient::Impl::OnRead(std::uint32_t gen, std::uint64_t mySerial, const asio::error_code& ec,
                               std::size_t bytes) {
    if (mySerial != serial) return;
    if (ec || bytes == 0) {
        Block(kBlockCompletion);
        return;
    }
    if (bytes > kRecvBufferSize - recvLength) {
        CDebugLog::ShowLog(1, " <SOCKET> XTCPSkeleton::OnRecv :: if( TCP_PACKET_MAX_SIZE < dwNumberOfBytesSent ) %d ",
                           nativeHandle);
        Block(kBlockCompletion, kErrorRecvTooLarge);
        return;
    }
    recvLength += bytes;
    XFrameCutter::Outcome outcome;
    int lastIndex = 0;
    {
        std::lock_guard<std::mutex> lock(queueLock);
        outcome = XFrameCutter::CutFrames(recv.get(), recvLength, back, pool, gen);
        lastIndex = back.GetLastIndex();
    }
    switch (outcome.result) {
    case XFrameCutter::eResult::Ok:
        break;
    case XFrameCutter::eResult::BadLength:
        Block(kBlockFrameLength, kErrorFrameLength);
        return;
    case XFrameCutter::eResult::QueueFull:
        CDebugLog::ShowLog(1, "<SOCKET> Socket Buffer Overflow ( %d )", lastIndex);
        Block(kBlockQueueFull, kErrorQueueFull);
        return;
    case XFrameCutter::eResult::NoContext:
        CDebugLog::ShowLog(1, "<SOCKET> pTempioContext == NULL ( %d )", lastIndex);
        Block(kBlockNoContext, kErrorNoContext);
        return;
    }
    // The bytes of an unfinished frame move to the front; there is always
    // room for a whole frame behind them.
    if (outcome.consumed) {
        recvLength -= outcome.consumed;
        std::memmove(recv.get(), recv.get() + outcome.consumed, recvLength);
    }
    StartRead(gen);
}

void XIOCPClient::Impl::Block(int reason, std::uint32_t errorBit) {
    owner.m_iLastBlockReason.store(reason, std::memory_order_release);
    CDebugLog::ShowLog(1, "<SOCKET> BlockSocket ( %d / %d )", reason, nativeHandle);
    if (shutGen.load(std::memory_order_acquire) != socketGen) {
        asio::error_code ignored;
        socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        shutGen.store(socketGen, std::memory_order_release);
    }
    if (errorBit) owner.m_dwErrorBits.fetch_or(errorBit, std::memory_order_release);
}

// ------------------------------------------------------------------- sending

bool XIOCPClient::Send(const XPacket& packet) {
    if (GetState() != kStateConnected || !m_pImpl) return false;
    Impl& im = *m_pImpl;
    std::lock_guard<std::mutex> lock(im.sendLock);
    std::size_t length = 0;
    if (!packet.ScrambleBody(im.scratch.get(), XPacket::kMaxFrameSize, length)) return false;
    if (kSendBufferSize - im.size < length) {
        m_dwErrorBits.fetch_or(kErrorNoSendBuffer);
        ConsoleTrace("empty XOverLab IO Pool");
        CDebugLog::ShowLog(1, "XIOCPClient::Send ==> empty m_xIOPool ");
        return false;
    }
    // The frame goes in whole behind the frames before it, wrapping at the end.
    const std::size_t tail = (im.head + im.size) % kSendBufferSize;
    const std::size_t first = std::min(length, kSendBufferSize - tail);
    std::memcpy(im.ring.get() + tail, im.scratch.get(), first);
    if (first < length) std::memcpy(im.ring.get(), im.scratch.get() + first, length - first);
    im.size += length;
    if (!im.writing) {
        im.writing = true;
        asio::post(im.io, [&im] { im.WriteMore(); });
    }
    return true;
}

void XIOCPClient::Impl::WriteMore() {
    if (writeInFlight) return;
    const std::uint8_t* data = nullptr;
    std::size_t length = 0;
    {
        std::lock_guard<std::mutex> lock(sendLock);
        if (size == 0 || !socket.is_open()) {
            writing = false;
            size = 0;
            head = 0;
            if (closeAfterFlush) {
                closeAfterFlush = false;
                asio::post(io, [this] { CloseNow(); });
            }
            return;
        }
        data = ring.get() + head;
        length = std::min(size, kSendBufferSize - head);
    }
    // async_write finishes only when every byte is written, so a partial
    // write never lets another frame in between.
    writeInFlight = true;
    const std::uint64_t mySerial = serial;
    asio::async_write(socket, asio::buffer(data, length),
                      [this, mySerial](const asio::error_code& ec, std::size_t written) {
                          if (mySerial != serial) return;
                          writeInFlight = false;
                          if (ec) {
                              CDebugLog::ShowLog(1, "XTCPSkeleton::XSend Failed! %d ", ec.value());
                              {
                                  std::lock_guard<std::mutex> lock(sendLock);
                                  size = 0;
                                  head = 0;
                                  writing = false;
                              }
                              Block(kBlockCompletion);
                              return;
                          }
                          {
                              std::lock_guard<std::mutex> lock(sendLock);
                              head = (head + written) % kSendBufferSize;
                              size -= written;
                          }
                          WriteMore();
                      });
}

// ------------------------------------------------------------------- closing

void XIOCPClient::Impl::CloseNow() {
    asio::error_code ignored;
    connectTimer.cancel();
    closeTimer.cancel();
    // An attempt cut off here ends now: its completion will be ignored.
    if (attemptGen != 0) FinishAttempt(attemptGen, false);
    if (socket.is_open()) {
        // A hard close: nothing of this connection lingers.
        socket.set_option(asio::socket_base::linger(true, 0), ignored);
        socket.close(ignored);
    }
    ++serial;
    writeInFlight = false;
    recvLength = 0;
    {
        std::lock_guard<std::mutex> lock(sendLock);
        head = size = 0;
        writing = false;
        closeAfterFlush = false;
    }
    {
        std::lock_guard<std::mutex> lock(addressLock);
        std::snprintf(localAddress, sizeof(localAddress), "0.0.0.0");
    }
    shutGen.store(0, std::memory_order_release);
}

void XIOCPClient::Impl::FlushAndClose(std::uint32_t waitMs) {
    {
        std::lock_guard<std::mutex> lock(sendLock);
        if (size != 0 && socket.is_open() && waitMs > 0) {
            closeAfterFlush = true;
            const std::uint64_t mySerial = serial;
            closeTimer.expires_after(std::chrono::milliseconds(std::min(waitMs, kMaxFlushMs)));
            closeTimer.async_wait([this, mySerial](const asio::error_code& ec) {
                if (!ec && mySerial == serial) CloseNow();
            });
            return;
        }
    }
    CloseNow();
}

// ------------------------------------------------------------ the interface

XIOCPClient::XIOCPClient() = default;

XIOCPClient::~XIOCPClient() { Shutdown(0); }

bool XIOCPClient::Init(int mode, const char* host, std::uint16_t port, int poolSize) {
    (void)poolSize;
    if (m_pImpl) {
        CDebugLog::ShowLog(1, "XIOCPClient::Init>> already running");
        return false;
    }
    m_iMode = mode;
    (void)host;  // every connection names its own address
    (void)port;
    m_pImpl = std::make_unique<Impl>(*this, m_ReceiveQueueContexts);
    m_dwErrorBits.store(0);
    m_iLastBlockReason.store(-1);
    m_byState.store(kStateConnecting, std::memory_order_release);
    Impl* im = m_pImpl.get();
    try {
        im->thread = std::thread([im] {
            Win32Crash::PrepareThreadSignalStack();  // a fault here is reported like one of the main thread
            im->io.run();
        });
    } catch (const std::system_error& e) {
        CDebugLog::ShowLog(1, "XIOCPClient::Init>> the I/O thread could not be started: %s", e.what());
        m_pImpl.reset();
        return false;
    }
    m_bPumpEnabled = true;
    return true;
}

bool XIOCPClient::Shutdown(std::uint32_t waitMs) {
    m_byState.store(kStateShutdown, std::memory_order_release);
    if (!m_pImpl) return true;
    Impl* im = m_pImpl.get();
    // The flush is bounded (kMaxFlushMs); a host lookup under way is no work
    // of the I/O thread, so nothing else holds the join up.
    asio::post(im->io, [im, waitMs] { im->FlushAndClose(waitMs); });
    im->work.reset();
    if (im->thread.joinable()) im->thread.join();
    m_pImpl.reset();
    return true;
}

bool XIOCPClient::Connect(const char* host, std::uint16_t port) { return _StartConnect(host, port, false); }

bool XIOCPClient::_StartConnect(const char* host, std::uint16_t port, bool replacing) {
    ++m_iConnectRequests;
    m_strHost = host ? host : "";
    m_usPort = port;
    if (!m_pImpl || GetState() == kStateShutdown) {
        CDebugLog::ShowLog(1, "XIOCPClient::Connect>> the transport is not running");
        return false;
    }
    Impl* im = m_pImpl.get();
    if (!replacing) {
        std::uint32_t none = 0;
        if (!im->pendingGen.compare_exchange_strong(none, Impl::kReserving, std::memory_order_acq_rel)) {
            CDebugLog::ShowLog(1, "XIOCPClient::Connect>> a connect attempt is still running");
            return false;
        }
    }
    const std::uint32_t gen = im->generation.fetch_add(1, std::memory_order_acq_rel) + 1;
    im->pendingGen.store(gen, std::memory_order_release);
    m_byState.store(kStateConnecting, std::memory_order_release);
    asio::post(im->io, [im, gen, host = m_strHost, port, timeout = m_dwConnectTimeoutMs] {
        im->StartConnect(gen, host, port, timeout);
    });
    return true;
}

bool XIOCPClient::SetReconnectTarget(const char* host, std::uint16_t port) {
    m_strHost = host ? host : "";
    m_usPort = port;
    m_byState.store(kStateReconnect, std::memory_order_release);
    return true;
}

bool XIOCPClient::Disconnect() {
    if (GetState() != kStateConnected || !m_pImpl) return false;
    const std::uint32_t gen = m_pImpl->generation.load(std::memory_order_acquire);
    OnDisconnect();
    // A connect made by the handler owns the state from here on.
    if (gen == m_pImpl->generation.load(std::memory_order_acquire)) {
        std::uint8_t connected = kStateConnected;
        m_byState.compare_exchange_strong(connected, kStateDisconnected);
    }
    CloseSocket(gen);
    return true;
}

void XIOCPClient::CloseSocket(std::uint32_t gen) {
    if (!m_pImpl) return;
    Impl* im = m_pImpl.get();
    asio::post(im->io, [im, gen] {
        if (gen == im->generation.load(std::memory_order_acquire)) im->CloseNow();
    });
}

bool XIOCPClient::IsSocketShut() const {
    return m_pImpl && m_pImpl->shutGen.load(std::memory_order_acquire) != 0;
}

void XIOCPClient::SetHostLookup(HostLookup lookup) { g_lookup.store(lookup ? lookup : SystemLookup); }

void XIOCPClient::GetLocalAddress(char* out, std::size_t size) const {
    if (!out || size == 0) return;
    if (!m_pImpl) {
        std::snprintf(out, size, "0.0.0.0");
        return;
    }
    std::lock_guard<std::mutex> lock(m_pImpl->addressLock);
    std::snprintf(out, size, "%s", m_pImpl->localAddress);
}

void XIOCPClient::GetIoPoolCounters(int& inUse, int& free, int& created) const {
    inUse = free = created = 0;
    if (m_pImpl) m_pImpl->pool.GetCounters(inUse, free, created);
}

void XIOCPClient::PumpReceivedPackets() {
    if (!m_bPumpEnabled || !m_pImpl) return;
    if (GetState() == kStateReconnect) {
        // A new server: the I/O thread closes the old socket at once (what it
        // had not sent is dropped) and connects; what the old connection
        // still had queued is dropped by the pump. Nothing here waits.
        m_dwErrorBits.store(0, std::memory_order_release);
        m_iLastBlockReason.store(-1, std::memory_order_release);
        const std::string host = m_strHost;
        _StartConnect(host.c_str(), m_usPort, true);
        return;
    }
    Impl& im = *m_pImpl;
    // Read before the swap: every frame that arrived before the socket was
    // blocked is then in the queue taken now, and goes before the disconnect.
    // The disconnect is that connection's: a connect a handler makes during
    // this pass starts another one, which it must not close.
    const std::uint32_t gen = im.generation.load(std::memory_order_acquire);
    const bool wasShut = gen != 0 && im.shutGen.load(std::memory_order_acquire) == gen;
    {
        std::lock_guard<std::mutex> lock(im.queueLock);
        im.front.Swap(im.back);
    }
    int stale = 0;
    for (std::size_t i = 0, n = im.front.GetCount(); i < n; ++i) {
        PerIoContext* context = im.front.GetAt(i);
        std::uint32_t offset = 0;
        while (offset < context->dwFilled) {
            const std::uint8_t* frame = context->buffer + offset;
            const std::uint32_t total = static_cast<std::uint32_t>(frame[2] | frame[3] << 8);
            if (context->dwGeneration != im.generation.load(std::memory_order_relaxed)) {
                ++stale;  // a frame of an earlier connection
            } else {
                XPacket view(std::span<const std::uint8_t>(frame, total));
                OnPacket(view);
            }
            offset += total;
        }
        im.pool.ReleaseIoContext(context);
    }
    im.front.Clear();
    if (stale) CDebugLog::ShowLog(1, "XIOCPClient::Pump>> %d messages of an earlier connection dropped", stale);
    if (wasShut && gen == im.generation.load(std::memory_order_acquire) && GetState() == kStateConnected) {
        OnDisconnect();
        // One report per lost connection: later sends fail instead of
        // going to the closed socket. A connect the handler made owns the
        // state from here on (its connection may be up already).
        if (gen == im.generation.load(std::memory_order_acquire)) {
            std::uint8_t connected = kStateConnected;
            m_byState.compare_exchange_strong(connected, kStateDisconnected);
        }
        CloseSocket(gen);
    }
}

void XIOCPClient::OnDisconnect() {
    CDebugLog::ShowLog(1, "Client DisConnect");
    m_byState.store(kStateDisconnected, std::memory_order_release);
}

void XIOCPClient::OnConnect() { CDebugLog::ShowLog(1, "서버에 접속하였습니다."); }

void XIOCPClient::OnConnectFail() { CDebugLog::ShowLog(1, "서버와 접속할수 없습니다."); }
