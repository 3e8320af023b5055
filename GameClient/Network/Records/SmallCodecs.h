#pragma once
// Tiny codecs shared by commands of many groups: one to three fixed fields, a
// name, or a counted list of id-byte pairs. Every command with the same body
// shape uses the same codec. Wire layouts: SmallCodecLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

class XPacket;

// One entry of a counted pair list (5 bytes).
struct STIdBytePair {
    std::uint32_t id = 0;
    std::uint8_t value = 0;

    bool operator==(const STIdBytePair&) const = default;
};

// An int16-counted list of id-byte pairs as a whole message body.
struct STIdBytePairList {
    std::vector<STIdBytePair> pairs;

    bool operator==(const STIdBytePairList&) const = default;
};

// One 32-bit word.
struct STOneU32 {
    std::uint32_t value = 0;

    bool operator==(const STOneU32&) const = default;
};

// Two 32-bit words, first first.
struct STTwoU32 {
    std::uint32_t first = 0;
    std::uint32_t second = 0;

    bool operator==(const STTwoU32&) const = default;
};

// An id and a name of at most 20 units.
struct STIdName {
    std::uint32_t id = 0;
    std::wstring name;

    bool operator==(const STIdName&) const = default;
};

// uint32, uint32, uint16 (10 bytes).
struct STTwoU32AndU16 {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint16_t third = 0;

    bool operator==(const STTwoU32AndU16&) const = default;
};

// uint32, uint32, uint8 (9 bytes).
struct STTwoIdsAndByte {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint8_t value = 0;

    bool operator==(const STTwoIdsAndByte&) const = default;
};

// uint32, uint8, uint8 (6 bytes).
struct STIdTwoBytes {
    std::uint32_t id = 0;
    std::uint8_t first = 0;
    std::uint8_t second = 0;

    bool operator==(const STIdTwoBytes&) const = default;
};

// int16 count, then the pairs, appended to list in wire order (a count of zero
// or less reads none).
[[nodiscard]] bool ReadPacketU16CountedList(XPacket& packet, std::vector<STIdBytePair>& list);
bool WritePacketU32(XPacket& packet, std::uint32_t value);
bool WritePacketTwoU32(XPacket& packet, const STTwoU32& values);
bool WritePacketU8(XPacket& packet, std::uint8_t value);
// A character or item name as a wide string; a null name writes nothing, an
// empty one the count 0.
bool WritePacketName(XPacket& packet, const wchar_t* name);
// The coupon code as a narrow string; a null code writes nothing, an empty one
// the count 0 and sets the packet's error flag.
bool WriteCouponCode(XPacket& packet, const char* code);
[[nodiscard]] bool ReadPacketIdName(XPacket& packet, STIdName& value);
[[nodiscard]] bool ReadPacketFlag(XPacket& packet, std::uint8_t& flag);
[[nodiscard]] bool ReadPacketTwoU32AndU16(XPacket& packet, STTwoU32AndU16& value);
[[nodiscard]] bool ReadPacketTwoIdsAndByte(XPacket& packet, STTwoIdsAndByte& value);
[[nodiscard]] bool ReadPacketIdTwoBytes(XPacket& packet, STIdTwoBytes& value);
