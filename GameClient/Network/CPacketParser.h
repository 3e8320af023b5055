#pragma once
// The network session: owns the socket and dispatches received packets.
#include "Network/CQMSocket.h"

class CPacketParser {
public:
    static CPacketParser& GetInstance();
    // Dispatches the packets received since the last call.
    void Update(float timeStep);
    CQMSocket& GetSocket() { return m_Socket; }

private:
    CQMSocket m_Socket;
};
