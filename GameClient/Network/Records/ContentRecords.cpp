#include "Network/Records/ContentRecords.h"

#include "Network/Records/SmallCodecLayouts.h"

bool WritePacketTwoU32AndU8(XPacket& packet, const STTwoIdsAndByte& values) {
    return Wire::WriteRecord(packet, values);
}
