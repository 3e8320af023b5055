/*
 * Moves small message bodies between an XPacket and structs or single values. Struct bodies go
 * through Wire::ReadRecord and Wire::WriteRecord, which follow the layouts header, while single
 * written numbers and strings go straight to the packet and report its error flag.
 */
#include "Network/Records/SmallCodecs.h"

#include "Network/Records/SmallCodecLayouts.h"

// These are packed wire sizes, not sizeof: 4 + 1 = 5 here, although the struct itself is usually
// padded to 8.
static_assert(Wire::kWireSize<STIdBytePair> == 5);
static_assert(Wire::kWireSize<STTwoU32AndU16> == 10);
static_assert(Wire::kWireSize<STTwoIdsAndByte> == 9);
static_assert(Wire::kWireSize<STIdTwoBytes> == 6);

bool ReadPacketU16CountedList(XPacket& packet, std::vector<STIdBytePair>& list) {
    return Wire::ReadList<std::int16_t>(packet, list, "id-byte pair list");
}

bool WritePacketU32(XPacket& packet, std::uint32_t value) {
    packet.Write<std::uint32_t>(value);
    return !packet.HasError();
}

bool WritePacketTwoU32(XPacket& packet, const STTwoU32& values) { return Wire::WriteRecord(packet, values); }

bool WritePacketU8(XPacket& packet, std::uint8_t value) {
    packet.Write<std::uint8_t>(value);
    return !packet.HasError();
}

// A null name appends nothing, so a true result does not prove that a name field was written.
bool WritePacketName(XPacket& packet, const wchar_t* name) {
    packet.WritePacketWString(name);
    return !packet.HasError();
}

// An empty code returns false although its count is already in the packet, because the write sets
// the error flag.
bool WriteCouponCode(XPacket& packet, const char* code) {
    packet.WritePacketString(code);
    return !packet.HasError();
}

bool ReadPacketIdName(XPacket& packet, STIdName& value) { return Wire::ReadRecord(packet, value); }
bool ReadPacketFlag(XPacket& packet, std::uint8_t& flag) { return Wire::ReadValue(packet, flag, "flag"); }
bool ReadPacketTwoU32AndU16(XPacket& packet, STTwoU32AndU16& value) { return Wire::ReadRecord(packet, value); }
bool ReadPacketTwoIdsAndByte(XPacket& packet, STTwoIdsAndByte& value) { return Wire::ReadRecord(packet, value); }
bool ReadPacketIdTwoBytes(XPacket& packet, STIdTwoBytes& value) { return Wire::ReadRecord(packet, value); }
