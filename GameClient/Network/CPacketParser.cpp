/*
 * Runs the network session from the frame loop. Update first opens notices left by another thread,
 * then pumps the socket's received packets and finally ages the delayed local messages. Both
 * sources end in Dispatch, which lets the installed deferral keep a packet or makes it the
 * snapshot's current packet just while the scenes are notified.
 */
#include "Network/CPacketParser.h"

#include "GamePlugin/CDebugLog.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkServices.h"
#include "Network/RemoteSnapshot.h"
#include "Network/Records/CharacterRecords.h"
#include "Network/XPacket.h"

CPacketParser& CPacketParser::GetInstance() {
    static CPacketParser instance;
    return instance;
}

CPacketParser::CPacketParser() : m_pMyCharInfo(std::make_unique<STMyCharInfoEx>()) {
    // Built first, so that they outlive the socket's thread at exit.
    CDebugLog::GetInstance();
    RemoteSnapshot::GetInstance();
    m_bySocketInitResult = m_Socket.Init(0, kInitialHost, kInitialPort, kPoolSize) ? 1 : 0;
    ClearSessionFlags();
}

CPacketParser::~CPacketParser() {
    // A last request (the exit notice) still goes out.
    m_Socket.Shutdown(XIOCPClient::kMaxFlushMs);
    ClearSessionFlags();
}

void CPacketParser::ClearSessionFlags() {
    m_iWorldEntered = 0;
    for (int& value : m_iSessionValue) value = 0;
}

void CPacketParser::Update(float timeStep) {
    m_Socket.OpenPendingNotices();
    m_fPumpAccumulator += timeStep;
    // With a minimum of 0 ms this holds back no frame; a larger minimum would let frames add up
    // their time until it is reached.
    if (kMinPumpIntervalMs > m_fPumpAccumulator * 1000.0f) return;
    m_fPumpAccumulator = 0.0f;
    if (m_byPumpEnabled) m_Socket.PumpReceivedPackets();
    m_PacketBuffer.Update(timeStep);
}

bool CPacketParser::Dispatch(XPacket& packet, bool mayDefer) {
    ++m_Socket.m_nPacketCount[0];
    // Packets handed back with mayDefer clear skip this offer, so they cannot be deferred a second
    // time.
    if (mayDefer && m_pDeferral && m_pDeferral->Defer(packet)) return true;
    RemoteSnapshot& snapshot = RemoteSnapshot::GetInstance();
    snapshot.SetCurrent(&packet);
    const std::uint8_t subCmd = packet.GetSubCmd();
    if (IsErrorReplySub(subCmd)) {
        snapshot.NotifyError(0);
    } else {
        snapshot.Notify(packet.GetMainCmd(), subCmd, 0, 0);
    }
    // The message lives only for this call.
    snapshot.SetCurrent(nullptr);
    return true;
}
