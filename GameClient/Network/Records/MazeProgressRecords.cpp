/*
 * Reads and writes the closed half of the portal body in two steps, because the enabled ids lie
 * between its count and its ids. closedCount carries the number from the first read step to the
 * second, so the layout must keep that order.
 */
#include "Network/Records/MazeProgressRecords.h"

#include <limits>

#include "Network/Records/MazeProgressRecordLayouts.h"
#include "Network/XPacket.h"

namespace MazeProgressWire {

void WriteClosedCount(XPacket& packet, const STMazePortalEnable& body) {
    if (body.closed.size() > std::numeric_limits<std::uint32_t>::max()) {
        Wire::RefuseCount(packet, body.closed.size(), std::numeric_limits<std::uint32_t>::max());
        return;
    }
    packet.Write<std::uint32_t>(static_cast<std::uint32_t>(body.closed.size()));
}

void ReadClosedCount(XPacket& packet, STMazePortalEnable& body) { body.closedCount = packet.Read<std::uint32_t>(); }

void WriteClosedPortals(XPacket& packet, const STMazePortalEnable& body) {
    // A refused count was never written, so no ids may follow it.
    if (packet.HasError()) return;
    for (std::uint32_t id : body.closed) packet.Write<std::uint32_t>(id);
}

void ReadClosedPortals(XPacket& packet, STMazePortalEnable& body) {
    const std::size_t count = body.closedCount;
    // Cleared ahead of the check, so the scratch count is back to 0 on the refused path too.
    body.closedCount = 0;
    // Must precede reserve: a count of 1,000,000 would otherwise ask for 4 MB even with 8 bytes
    // left.
    if (!Wire::CheckCount(packet, count, sizeof(std::uint32_t))) return;
    body.closed.reserve(body.closed.size() + count);
    for (std::size_t i = 0; i < count; ++i) body.closed.push_back(packet.Read<std::uint32_t>());
}

}  // namespace MazeProgressWire
