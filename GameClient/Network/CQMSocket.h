#pragma once
// The game socket: the client's one connection to the login and game servers.
// It keeps the session values the requests carry, sends every request as a
// record through SendRecord and SendPacket (the packet lock holds requests
// back while the world changes), keeps per-request cool-downs, answers the
// server's keep-alive and hands each received message to the parser's
// Dispatch (CPacketParser), the one entry of a message into the game.
//
// The request builders (the send_ members and their kin) are declared from
// the per-group lists of Network/Requests/RequestList.inc.
//
// Threads: OnConnected and OnConnectFailed run on the transport's I/O thread;
// everything else on the main thread. The session values, the packet lock and
// the held requests are guarded, since OnConnected reads them and sends.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Engine/hkvMath.h"
#include "Network/XIOCPClient.h"

class CMoverEx;
class IApplicationControl;
class IConnectionNotice;
class STCharInfo;
struct STRequestStamp;
struct STSkillUseInfo;
template <class T>
struct STStamped;
class XPacket;
enum eSUB_CMD : std::uint16_t;

// Types the request builders' parameters name.
#define QM_REQUEST_TYPE(declaration) declaration;
#include "Network/Requests/RequestList.inc"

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

    // Packets handled this frame: the parser's Dispatch and the play scene's
    // handlers each count a message in the first counter.
    int m_nPacketCount[2] = {0, 0};

    // Process-wide: set while the client is connected and logged in.
    static inline std::uint8_t s_byConnected = 0;
    // Process-wide: the skill a skill use asked for and the server has not
    // answered yet (0: none). The local player starts no new action while it
    // is set; the skill answers clear it.
    static inline std::uint32_t s_dwPendingSkill = 0;

    // ---- sending ----
    // The debug-log line of a request, formatted before it is sent and
    // written after (level kNoLine: none).
    struct RequestLog {
        static constexpr int kNoLine = -1;
        int level = kNoLine;
        char text[192] = "";
    };
    static RequestLog MakeRequestLog(int level, const char* format, ...) QM_PRINTF_FORMAT(2, 3);
    // Every request: while coolDownSeconds is not 0 and the command's
    // cool-down runs, nothing is sent or logged (false). Otherwise the record
    // is written behind main and sub, the packet goes through SendPacket, the
    // log line is written and the cool-down (if any) starts. A record its
    // encoder refuses (logged there) stops the request before all that. True
    // when the frame went out. Defined in Network/Requests/SendRecord.h.
    template <class R>
    bool SendRecord(eSUB_CMD command, const R& body, const RequestLog& log, std::uint32_t coolDownSeconds = 0);
    // Without a log line. (An overload, not a default argument: a nested
    // type with member initialisers cannot be a default argument inside its
    // own enclosing class.)
    template <class R>
    bool SendRecord(eSUB_CMD command, const R& body) { return SendRecord(command, body, RequestLog{}, 0); }
    // Every frame goes through here. Under the packet lock a request outside
    // the system group (main 1) is held back (false); otherwise the flag byte
    // becomes 1 and the frame is sent (false when not connected).
    bool SendPacket(XPacket& packet);
    // A move of a mover this client drives (the monster AI): a (5, 1) move
    // message into the client's own delayed message buffer, handled as if
    // received; nothing reaches the server.
    bool PushLocalMoveMessage(CMoverEx& mover, float destX, float destY, bool run);
    // A monster's skill start: the stamped skill-use request (6, 8).
    bool SendMonsterSkillUse(CMoverEx& monster, std::uint32_t skillId, std::uint32_t targetId);
    // A monster's corrected position (23, 85): its id, the area value, 0
    // and the position.
    bool SendMonsterWrongPosition(CMoverEx& monster, std::uint32_t areaValue, const hkvVec3& position);
    // Releasing the lock sends the held requests, each as its own frame, in
    // the order they were made.
    void SetPacketLock(bool on);
    bool IsPacketLocked() const;
    std::size_t GetHeldRequestCount() const;

    // One row per request of RequestList.inc: the member and its command.
    struct RequestRow {
        const char* member;
        eSUB_CMD command;
    };
    static std::span<const RequestRow> GetRequestRows();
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
    // The account option byte of the login answer; the character selection sends it.
    void SetAccountOption(std::uint8_t option);
    std::uint8_t GetAccountOption() const;
    // The channels the server listed (the channel change sends one of them).
    void SetChannelList(std::vector<std::uint16_t> channels);
    std::vector<std::uint16_t> GetChannelList() const;
    // The last action sequence number a stamped request carried (0 when the
    // socket is built).
    std::uint32_t GetActionSequence() const;
    void SetWorldVersionInfo(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    void GetWorldVersionInfo(std::int32_t (&out)[4]) const;
    std::int32_t GetServerListFlag() const;

    // ---- cool-downs (main thread), keyed by MakeCoolTimeKey ----
    void SetRequestCoolTime(std::uint8_t mainCmd, std::uint8_t subCmd, std::uint32_t seconds);
    [[nodiscard]] bool IsRequestCoolTime(std::uint8_t mainCmd, std::uint8_t subCmd);
    void ClearRequestCoolTime(std::uint8_t mainCmd, std::uint8_t subCmd);
    std::size_t GetCoolTimeCount() const { return m_CoolTimes.size(); }

    // ---- keep-alive and ping ----
    void SetRoundTripTime(std::uint64_t ms) { m_qwRoundTripTime = ms; }
    std::uint64_t GetRoundTripTime() const { return m_qwRoundTripTime; }
    std::uint64_t GetLastPingTime() const { return m_qwLastPingTime; }

    // ---- request builders ----
    // SendKeepAliveAnswer(number): the proof and the receive counters.
    // SendPingReport(): at most one per second, with the tick, the last round
    // trip and the frame rate. SendClientLog(kind, text): at most 127
    // characters. SendFrameSignal(): the empty (4, 25), from the start-up
    // configuration's check and at exit. The entry requests are those
    // OnConnected sends.
#define QM_REQUEST(member, command, params, body, coolDown, log) bool member params;
#define QM_REQUEST_BY_HAND(result, member, command, params) result member params;
#include "Network/Requests/RequestList.inc"

    // ---- connection events ----
    void OnConnected();        // I/O thread
    void OnConnectFailed();    // I/O thread: the box is opened on the main thread
    void OnDisconnected();     // main thread
    // Main thread, once per update: opens the boxes the I/O thread asked for.
    void OpenPendingNotices();
    // Every received message goes to the parser's Dispatch, which may defer it.
    bool OnPacket(XPacket& packet) override;

    // The services start-up installs (null: none; see NetworkServices.h).
    void SetConnectionNotice(IConnectionNotice* notice) { m_pNotice = notice; }
    void SetApplicationControl(IApplicationControl* application) { m_pApplication = application; }

    QM_PRINTF_FORMAT(2, 3) void Log(const char* format, ...) override;

protected:
    void OnDisconnect() override { OnDisconnected(); }
    void OnConnect() override { OnConnected(); }
    void OnConnectFail() override { OnConnectFailed(); }

private:
    void _Journal(std::uint8_t mainCmd, std::uint8_t subCmd);
    bool _FinishRequest(XPacket& packet, const RequestLog& log, std::uint32_t coolDownSeconds);
    // The party and force invitations (Network/Requests/PartyRequests.cpp).
    int SendGroupInvite(eSUB_CMD command, std::uint32_t targetId, const wchar_t* name, std::uint8_t option,
                        const char* logText);
    // The local player's skill-use requests and the pending skill they arm
    // (Network/Requests/SkillRequests.cpp).
    bool _SendOwnSkillUse(CMoverEx& mover, eSUB_CMD command, STStamped<STSkillUseInfo>& request);
    STStamped<STSkillUseInfo> _MakeSkillUse(CMoverEx& mover, std::uint32_t skillId, std::uint32_t value,
                                            std::uint32_t slot, std::uint16_t motion, std::uint8_t variant,
                                            std::uint8_t forced, std::uint8_t flagA);
    // The stamp of an ordered request: the next action sequence number and
    // the tick now. Skill and item requests share the sequence.
    STRequestStamp NextRequestStamp();
    // The application's current frame rate (0 without an application).
    float GetFramesPerSecond() const;
    // The entry session pair, read under the session lock.
    void CopyEntrySession(std::uint32_t (&out)[2]) const {
        std::lock_guard<std::mutex> lock(m_SessionLock);
        out[0] = m_dwEntrySession[0];
        out[1] = m_dwEntrySession[1];
    }
    // The common box with one "OK" button; OK logs quitLog and quits.
    void _OpenConnectionBox(const wchar_t* title, const std::wstring& body, const char* quitLog);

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
    std::uint8_t m_byAccountOption = 0;
    std::vector<std::uint16_t> m_ChannelList;
    // Requests held under the packet lock: whole frames in clear.
    std::vector<std::vector<std::uint8_t>> m_HeldRequests;
    std::size_t m_HeldBytes = 0;

    std::uint32_t m_dwActionSequence = 0;  // main thread
    std::uint64_t m_qwLastPingTime = 0;
    std::uint64_t m_qwRoundTripTime = 0;
    std::map<std::uint32_t, std::uint64_t> m_CoolTimes;  // key -> expiry (ms of the 64-bit tick)
    std::atomic<bool> m_bConnectFailedPending{false};
    IConnectionNotice* m_pNotice = nullptr;
    IApplicationControl* m_pApplication = nullptr;
};
