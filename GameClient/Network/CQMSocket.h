#pragma once
// The game-server socket: request builders and the per-frame packet counters.
#include <cstdint>
#include <utility>
#include <vector>

#include "Network/XIOCPClient.h"

class CQMSocket : public XIOCPClient {
public:
    // Packets handled this frame: by the socket's packet hook and by the play
    // scene's notification.
    int m_nPacketCount[2] = {0, 0};

    // Process-wide: set while the client is connected and logged in.
    static inline std::uint8_t s_byConnected = 0;

    // The exit notice: main command 4, sub command 25, no fields.
    void SendExitNotice() { m_SentRequests.emplace_back(4, 25); }
    // Requests handed to the send path, as (main, sub) command pairs.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> m_SentRequests;
};
