#pragma once
// The network session: owns the game socket, the delayed local messages and
// the own character's extended information, and once per frame pumps the
// received messages to the scenes (Update). Also keeps the session flags the
// rest of the client reads.
#include <cstdint>
#include <memory>

#include "Network/CMyPacketBuffer.h"
#include "Network/CQMSocket.h"

class CPlayer;
class IPacketDeferral;
class STCharInfoEx;
class STMyCharInfoEx;
class XPacket;

class CPacketParser {
public:
    // The first resolution of the server address given to the transport;
    // every connection names its own.
    static constexpr const char* kInitialHost = "127.0.0.1";
    static constexpr std::uint16_t kInitialPort = 5001;
    static constexpr int kPoolSize = 1536;
    // The least time between two pump passes (0: every update pumps).
    static constexpr float kMinPumpIntervalMs = 0.0f;

    static CPacketParser& GetInstance();
    virtual ~CPacketParser();
    CPacketParser(const CPacketParser&) = delete;
    CPacketParser& operator=(const CPacketParser&) = delete;

    // Per frame with the frame time, and once a second with 1.0 while the
    // window is inactive: opens the boxes the I/O thread asked for, pumps the
    // received messages while the pump is enabled and ages the delayed local
    // messages.
    void Update(float timeStep);

    // The one entry of a received message into the game: counts it, offers
    // it to the deferred-packet manager when mayDefer is set, and otherwise
    // makes it the fan-out's current message and notifies the scenes (the
    // error operation for an error reply). The socket's message hook calls it
    // with mayDefer set; the deferred-packet manager and the delayed local
    // messages hand theirs back with mayDefer clear.
    bool Dispatch(XPacket& packet, bool mayDefer);
    // Installed by start-up; null defers nothing.
    void SetPacketDeferral(IPacketDeferral* deferral) { m_pDeferral = deferral; }

    CQMSocket& GetSocket() { return m_Socket; }
    CMyPacketBuffer& GetPacketBuffer() { return m_PacketBuffer; }
    STMyCharInfoEx& GetMyCharInfo() { return *m_pMyCharInfo; }

    // A player from its record. A player of the record's id that exists is
    // left as it is and returned. Otherwise, with create 0 the record's
    // position waits in the registry's pending-player queue (null returned);
    // else the player is created at the record's position (the local player
    // when ownPlayer is set; another player in a district with "Async
    // Loading" on goes to the deferred character loader, which makes the
    // entity now and the rest over the next frames) and the record applied to
    // it. Null without a
    // registry or when the creation fails.
    CPlayer* ApplyPlayerInfo(const STCharInfoEx& info, int create, bool ownPlayer = false);

    // The loading scene clears it while a world loads: messages then wait in
    // the receive queue.
    void SetPumpEnabled(bool on) { m_byPumpEnabled = on ? 1 : 0; }
    bool IsPumpEnabled() const { return m_byPumpEnabled != 0; }

    bool IsWorldEntered() const { return m_iWorldEntered != 0; }

    // Empties the own character's record (before a new game-server entry).
    void ClearObjects();
    // Zeroes the world-entered flag and the four session values.
    void ClearSessionFlags();
    void Reset() { ClearSessionFlags(); }

    int m_iDebugSwitch = 1;
    std::uint8_t m_byDebug[3] = {0, 0, 0};
    // Non-zero once the own character is in a world.
    int m_iWorldEntered = 0;
    int m_iSessionValue[4] = {0, 0, 0, 0};
    // 1 unless the world's district row or maze row of the id sets its
    // world byte to 1 (then 0); read by the own player and the quick slots.
    int m_iWorldFlag = 0;
    void UpdateWorldFlag(int worldId);
    // The result of the socket's initialisation.
    std::uint8_t m_bySocketInitResult = 0;

private:
    CPacketParser();

    CQMSocket m_Socket;
    CMyPacketBuffer m_PacketBuffer;
    std::unique_ptr<STMyCharInfoEx> m_pMyCharInfo;
    IPacketDeferral* m_pDeferral = nullptr;
    std::uint8_t m_byPumpEnabled = 1;
    float m_fPumpAccumulator = 0.0f;
};
