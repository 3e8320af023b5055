/*
 * Reads the world date into a local record and hands it over only once the packet reports no
 * error, so a caller never sees a half-read date.
 */
#include "Network/STWorldDate.h"

#include "Network/XPacket.h"

bool ReadWorldDate(XPacket& packet, STWorldDate& date) {
    STWorldDate read;
    read.time = packet.Read<std::uint64_t>();
    // The order of these pointers is the wire order; with the 8-byte time, the seven 16-bit fields
    // make 22 bytes.
    std::int16_t* fields[] = {&read.year, &read.month, &read.day, &read.hour, &read.minute, &read.second,
                              &read.daylightSaving};
    for (std::int16_t* field : fields) *field = packet.Read<std::int16_t>();
    if (packet.HasError()) return false;
    date = read;
    return true;
}
