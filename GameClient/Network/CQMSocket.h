#pragma once
// The game socket: the client's one connection to the login and game servers.
// It keeps the session values the requests carry, sends every request through
// SendPacket (the packet lock holds requests back while the world changes),
// keeps per-request cool-downs, answers the server's keep-alive and hands each
// received message to the deferred-packet manager or to the scenes.
//
// Threads: OnConnected and OnConnectFailed run on the transport's I/O thread;
// everything else on the main thread. The session values, the packet lock and
// the held requests are guarded, since OnConnected reads them and sends.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "Network/XIOCPClient.h"

class STCharInfo;
class XPacket;

class CQMSocket : public XIOCPClient {
public:
    // Connect purposes: what OnConnected sends.
    enum eConnectPurpose : std::int32_t {
        kPurposeNone = 0,
        kPurposeServerList = 1,    // back to the server list
        kPurposeEnterServer = 2,   // a server was chosen
        kPurposePrologue = 3,      // the selected character enters
        kPurposeWorldChange = 4,   // 4 to 7: world change, battle zone, (6), channel change
        kPurposeBattleZone = 5,
        kPurposeChannelChange = 7,
    };

    // The connection text of the disconnect and not-connected boxes.
    static constexpr int kConnectionTextId = 49613;
    static constexpr std::size_t kMaxHeldBytes = 1u << 20;
    static constexpr std::size_t kSentJournalSize = 256;

    CQMSocket();
    ~CQMSocket() override;

    // Packets handled this frame: the socket's packet hook and the play
    // scene's notification each count a message in the first counter.
    int m_nPacketCount[2] = {0, 0};

    // Process-wide: set while the client is connected and logged in.
    static inline std::uint8_t s_byConnected = 0;

    // ---- sending ----
    // Every request goes through here. Under the packet lock a request outside
    // the system group (main 1) is held back (false); otherwise the flag byte
    // becomes 1 and the frame is sent (false when not connected).
    bool SendPacket(XPacket& packet);
    // Releasing the lock sends the held requests, each as its own frame, in
    // the order they were made.
    void SetPacketLock(bool on);
    bool IsPacketLocked() const;
    std::size_t GetHeldRequestCount() const;
    // Requests handed to SendPacket, as (main, sub), the latest kSentJournalSize.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> m_SentRequests;

    // ---- connecting ----
    // Stores purpose, parameter and entry flag and asks for a reconnect to
    // host:port, which the next pump pass performs.
    void ConnectGame(const char* host, std::uint16_t port, std::int32_t parameter, std::int32_t purpose,
                     std::uint8_t entryFlag);
    std::int32_t GetConnectPurpose() const;
    std::int32_t GetConnectParameter() const;
    std::uint8_t GetEntryFlag() const;
    std::int32_t GetPrologueEntry() const;

    // ---- session values ----
    void SetAccountNumber(std::uint32_t account);
    std::uint32_t GetAccountNumber() const;
    void SetServerNumber(std::int16_t server);
    std::int16_t GetServerNumber() const;
    void SetLoginSession(std::uint32_t first, std::uint32_t second);
    void GetLoginSession(std::uint32_t& first, std::uint32_t& second) const;
    // a and b are the enter values; c and d the entry session pair (c first on the wire).
    void SetServerEnterInfo(std::int32_t a, std::int32_t b, std::uint32_t c, std::uint32_t d);
    void GetServerEnterInfo(std::int32_t& a, std::int32_t& b, std::uint32_t& c, std::uint32_t& d) const;
    void SetSelectedCharacter(const STCharInfo& character);
    std::uint32_t GetSelectedCharacterId() const;
    void SetWorldVersionInfo(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    void GetWorldVersionInfo(std::int32_t (&out)[4]) const;
    std::int32_t GetServerListFlag() const;

    // ---- cool-downs (main thread), keyed by MakeCoolTimeKey ----
    void SetRequestCoolTime(std::uint8_t mainCmd, std::uint8_t subCmd, std::uint32_t seconds);
    [[nodiscard]] bool IsRequestCoolTime(std::uint8_t mainCmd, std::uint8_t subCmd);
    void ClearRequestCoolTime(std::uint8_t mainCmd, std::uint8_t subCmd);
    std::size_t GetCoolTimeCount() const { return m_CoolTimes.size(); }

    // ---- keep-alive and ping ----
    void SendKeepAliveAnswer(std::int32_t number);
    // At most one ping per second: (1, 6) with the tick, the last round trip
    // and the frame rate.
    void SendPingReport();
    void SetRoundTripTime(std::uint64_t ms) { m_qwRoundTripTime = ms; }
    std::uint64_t GetRoundTripTime() const { return m_qwRoundTripTime; }
    std::uint64_t GetLastPingTime() const { return m_qwLastPingTime; }

    // ---- system requests ----
    void SendClientLog(std::uint8_t kind, const char* text);
    void SendRevivalRequest(std::uint8_t kind);
    void SendRevivalAlternate();
    void SendMotionState(std::int16_t a, std::int16_t b);
    // The exit notice: main command 4, sub command 25, no fields.
    void SendExitNotice();
    // The requests OnConnected sends.
    void send_eSUB_CMD_SERVER_LIST_REQ();
    void send_eSUB_CMD_ENTER_SERVER_REQ(std::uint32_t account, std::int16_t server);
    void send_eSUB_CMD_ENTER_GAMESERVER_REQ(std::int32_t prologueEntry);
    // Personal room (main 38): entering the room of a character (its id and
    // 0) and creating the own room (the callers pass 1).
    void send_eSUB_CMD_MYROOM_ENTER_REQ(std::uint32_t objectId, std::uint32_t flag);
    void send_eSUB_CMD_MYROOM_CREATE_REQ(std::uint32_t value);

    // ---- connection events ----
    void OnConnected();        // I/O thread
    void OnConnectFailed();    // I/O thread: the box is opened on the main thread
    void OnDisconnected();     // main thread
    // Main thread, once per update: opens the boxes the I/O thread asked for.
    void OpenPendingNotices();
    // Every received message: the deferred-packet manager or the scenes.
    bool OnPacket(XPacket& packet) override;

    QM_PRINTF_FORMAT(2, 3) void Log(const char* format, ...) override;

protected:
    void OnDisconnect() override { OnDisconnected(); }
    void OnConnect() override { OnConnected(); }
    void OnConnectFail() override { OnConnectFailed(); }

private:
    void _Journal(std::uint8_t mainCmd, std::uint8_t subCmd);

    mutable std::mutex m_SessionLock;  // the values below up to the held requests
    std::uint32_t m_dwAccountNumber = 0;
    std::int16_t m_sServerNumber = 0;
    std::int32_t m_iConnectPurpose = kPurposeNone;
    std::int32_t m_iConnectParameter = 0;
    std::unique_ptr<STCharInfo> m_pSelectedChar;
    std::uint32_t m_dwLoginSession[2] = {0, 0};
    std::uint8_t m_byEntryFlag = 0;
    std::int32_t m_iEnterValue[2] = {-1, -1};
    std::uint32_t m_dwEntrySession[2] = {0, 0};
    std::int32_t m_iWorldVersion[4] = {0, 0, 0, 0};
    std::int32_t m_iPrologueEntry = 0;
    std::int32_t m_iPacketLock = 0;
    std::int32_t m_iServerListFlag = 0;
    // Requests held under the packet lock: whole frames in clear.
    std::vector<std::vector<std::uint8_t>> m_HeldRequests;
    std::size_t m_HeldBytes = 0;

    std::uint64_t m_qwLastPingTime = 0;
    std::uint64_t m_qwRoundTripTime = 0;
    std::map<std::uint32_t, std::uint64_t> m_CoolTimes;  // key -> expiry (ms of the 64-bit tick)
    std::atomic<bool> m_bConnectFailedPending{false};
};
