#pragma once
// Shared by the fuzz targets that hand a server message body to the client:
// the debug log's echo is turned off once, and the input becomes a received
// packet view whose header covers exactly the body.
#include <cstddef>
#include <cstdint>

#include "GamePlugin/CDebugLog.h"
#include "Network/XPacket.h"

namespace qmfuzz {

inline void QuietLog() {
    static const bool quiet = [] {
        CDebugLog::SetEcho(false);
        return true;
    }();
    (void)quiet;
}

// The caller keeps size within XPacket::kMaxBodySize.
inline XPacket BodyView(const std::uint8_t* data, std::size_t size) {
    XPacketHeader header;
    header.wTotalLength = static_cast<std::uint16_t>(size + XPacket::kHeaderSize);
    return XPacket(&header, data, size);
}

}  // namespace qmfuzz
