#include "Network/Records/MazeProgressRecords.h"

#include <limits>

#include "Network/Records/MazeProgressRecordLayouts.h"
#include "Network/XPacket.h"

namespace MazeProgressWire {

void WritePortalEnable(XPacket& packet, const STMazePortalEnable& body) {
    constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
    if (body.enabled.size() > kMax || body.closed.size() > kMax) {
        Wire::RefuseCount(packet, body.enabled.size() + body.closed.size(), kMax);
        return;
    }
    packet.Write<std::uint32_t>(static_cast<std::uint32_t>(body.enabled.size()));
    packet.Write<std::uint32_t>(static_cast<std::uint32_t>(body.closed.size()));
    for (std::uint32_t id : body.enabled) packet.Write<std::uint32_t>(id);
    for (std::uint32_t id : body.closed) packet.Write<std::uint32_t>(id);
}

void ReadPortalEnable(XPacket& packet, STMazePortalEnable& body) {
    const std::uint32_t enabled = packet.Read<std::uint32_t>();
    const std::uint32_t closed = packet.Read<std::uint32_t>();
    if (packet.HasError()) return;
    const std::size_t total = static_cast<std::size_t>(enabled) + static_cast<std::size_t>(closed);
    if (!Wire::CheckCount(packet, total, sizeof(std::uint32_t))) return;
    body.enabled.reserve(body.enabled.size() + enabled);
    for (std::uint32_t i = 0; i < enabled; ++i) body.enabled.push_back(packet.Read<std::uint32_t>());
    body.closed.reserve(body.closed.size() + closed);
    for (std::uint32_t i = 0; i < closed; ++i) body.closed.push_back(packet.Read<std::uint32_t>());
}

}  // namespace MazeProgressWire
