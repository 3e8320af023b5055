#pragma once
// Tiny fixed-field codecs that commands of many groups share, and the records
// that load a character's state at entry: server option switches, the
// share-point states of mazes and districts, maze clears and interactions,
// and the PvP match entry. Wire layouts: StateRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ModeRecords.h"

class XPacket;

// Three and four 32-bit words in order.
struct STThreeU32 {
    std::uint32_t values[3] = {};

    bool operator==(const STThreeU32&) const = default;
};
struct STFourU32 {
    std::uint32_t values[4] = {};

    bool operator==(const STFourU32&) const = default;
};

// A byte and a 32-bit value.
struct STByteU32 {
    std::uint8_t kind = 0;
    std::uint32_t value = 0;

    bool operator==(const STByteU32&) const = default;
};

struct STU32U64 {
    std::uint32_t first = 0;
    std::uint64_t second = 0;

    bool operator==(const STU32U64&) const = default;
};

struct STU32TwoU16 {
    std::uint32_t first = 0;
    std::uint16_t second = 0;
    std::uint16_t third = 0;

    bool operator==(const STU32TwoU16&) const = default;
};

// The fifteen server option switches, index 0 to 14.
struct STServerOptionFlags {
    static constexpr int kCount = 15;
    std::uint8_t flags[kCount] = {};

    bool operator==(const STServerOptionFlags&) const = default;
};

// A maze entry of the share-point state (21 bytes).
struct STMazeShareState {
    std::uint32_t stateValueA = 0;
    std::uint32_t stateType = 0;  // 0 or less: ignored by the share-point manager
    std::uint32_t stateKey = 0;
    std::uint32_t stateValueB = 0;
    std::uint32_t stateValueC = 0;
    std::uint8_t stateByte = 0;

    bool operator==(const STMazeShareState&) const = default;
};
struct STMazeShareStateList {
    std::vector<STMazeShareState> states;  // int16-counted

    bool operator==(const STMazeShareStateList&) const = default;
};

// A district entry (9 bytes).
struct STDistrictShareState {
    std::uint32_t districtKey = 0;  // below 1: ignored
    std::uint32_t districtValue = 0;
    std::uint8_t districtByte = 0;

    bool operator==(const STDistrictShareState&) const = default;
};
struct STDistrictShareStateList {
    std::vector<STDistrictShareState> districts;  // a count byte taken as signed

    bool operator==(const STDistrictShareStateList&) const = default;
};

struct STSharePointValues {
    std::uint32_t values[5] = {};
    std::uint8_t valuesByte = 0;

    bool operator==(const STSharePointValues&) const = default;
};

struct STSharePointUpdate {
    std::uint32_t pointId = 0;
    std::uint32_t pointValue = 0;
    std::uint8_t pointByte = 0;
    STSharePointValues values;

    bool operator==(const STSharePointUpdate&) const = default;
};

struct STMazeClearInfo {
    std::vector<STIdValueList> entries;  // a count byte taken as signed
    std::uint32_t clearValue = 0;
    std::uint8_t clearByte = 0;

    bool operator==(const STMazeClearInfo&) const = default;
};

// One maze interaction (10 bytes).
struct STMazeInteraction {
    std::uint8_t interactionKind = 0;
    std::uint8_t interactionState = 0;
    std::uint32_t interactionId = 0;
    std::uint32_t interactionValue = 0;

    bool operator==(const STMazeInteraction&) const = default;
};
// An interaction run: 0, or why it was refused (1-4), and the box's state.
struct STMazeInteractionRun {
    std::uint8_t status = 0;
    STMazeInteraction state;

    bool operator==(const STMazeInteractionRun&) const = default;
};
struct STMazeInteractionList {
    std::vector<STMazeInteraction> interactions;  // a count byte taken as signed

    bool operator==(const STMazeInteractionList&) const = default;
};

// One entry of the PvP match list; the name holds at most 20 units.
struct STPvpMatchEntry {
    std::uint32_t matchValueA = 0;
    std::uint32_t matchValueB = 0;
    std::uint16_t matchValue16 = 0;
    std::uint8_t matchByteA = 0;
    std::uint8_t matchByteB = 0;
    std::uint8_t matchByteC = 0;
    std::uint32_t matchValueC = 0;
    std::wstring matchName;
    std::uint32_t matchValueD = 0;
    std::uint32_t matchValueE = 1;
    std::uint8_t matchByteD = 0;
    std::uint32_t matchValueF = 0;
    std::uint32_t matchValueG = 0;
    std::uint64_t matchValue64 = 0;
    std::uint32_t matchValueH = 0;
    std::uint32_t matchValueI = 0;
    std::uint32_t matchValueJ = 0;

    bool operator==(const STPvpMatchEntry&) const = default;
};

// Codecs (encoders append; decoders fill only whole records, else log and
// return false; list decoders append).
bool WritePacketThreeU32(XPacket& packet, const STThreeU32& values);
[[nodiscard]] bool ReadPacketU32(XPacket& packet, std::uint32_t& value);
[[nodiscard]] bool ReadPacketU32x3(XPacket& packet, STThreeU32& values);
[[nodiscard]] bool ReadPacketFourU32(XPacket& packet, STFourU32& values);
[[nodiscard]] bool ReadPacketU32U64(XPacket& packet, STU32U64& values);
[[nodiscard]] bool ReadPacketU32TwoU16(XPacket& packet, STU32TwoU16& values);
[[nodiscard]] bool ReadServerOptionFlags(XPacket& packet, STServerOptionFlags& flags);
[[nodiscard]] bool ReadMazeShareStateList(XPacket& packet, std::vector<STMazeShareState>& states);
[[nodiscard]] bool ReadDistrictShareStateList(XPacket& packet, std::vector<STDistrictShareState>& districts);
[[nodiscard]] bool ReadSharePointValues(XPacket& packet, STSharePointValues& values);
[[nodiscard]] bool ReadSharePointUpdate(XPacket& packet, STSharePointUpdate& update);
[[nodiscard]] bool ReadMazeClearList(XPacket& packet, std::vector<STIdValueList>& entries);
[[nodiscard]] bool ReadMazeClearInfo(XPacket& packet, STMazeClearInfo& info);
std::size_t MazeClearCount(const STMazeClearInfo& info);
[[nodiscard]] bool ReadMazeInteraction(XPacket& packet, STMazeInteraction& interaction);
[[nodiscard]] bool ReadMazeInteractionList(XPacket& packet, std::vector<STMazeInteraction>& interactions);
[[nodiscard]] bool ReadPvpMatchEntry(XPacket& packet, STPvpMatchEntry& entry);
