#pragma once
// The game-server socket: request builders and the per-frame packet counters.
#include "Network/XIOCPClient.h"

class CQMSocket : public XIOCPClient {
public:
    // Packets handled this frame: by the socket's packet hook and by the play
    // scene's notification.
    int m_nPacketCount[2] = {0, 0};
};
