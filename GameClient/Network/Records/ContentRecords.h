#pragma once
// Content message bodies between the item and the community groups: the
// interactive objects (main 37), the world-mode content (main 48), the
// restart update (main 52), a roguelike answer (main 51), the gesture lists
// (main 35), the skill page list (main 6), the object-count report (main 7),
// and small encoders that content requests of several groups share.
// Wire layouts: ContentRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/SmallCodecs.h"

class XPacket;

// One interactive object's state (9 bytes).
struct STInteractionState {
    std::uint32_t objectId = 0;
    std::uint32_t value = 0;
    std::uint8_t valueByte = 0;

    bool operator==(const STInteractionState&) const = default;
};
struct STInteractionStateList {
    std::vector<STInteractionState> states;  // a count byte, at most 127

    bool operator==(const STInteractionStateList&) const = default;
};

struct STInteractionResult {
    std::uint32_t values[2] = {};
    std::uint16_t value16 = 0;
    std::vector<STRewardItem> rewards;  // a count byte, at most 127
    std::uint32_t lastValue = 0;

    bool operator==(const STInteractionResult&) const = default;
};

// Eleven (first, second) pairs of object counts, 88 bytes: monsters, NPCs,
// akashic objects, projectiles, traps, chains, interactions, vaccum objects,
// mazes, my rooms, social objects.
struct STObjectCountReport {
    static constexpr int kPairs = 11;
    std::uint32_t counts[2 * kPairs] = {};

    bool operator==(const STObjectCountReport&) const = default;
};

// One world-mode schedule entry (49 bytes).
struct STWorldModeEntry {
    std::int64_t first64 = 0;
    std::int64_t second64 = 0;  // on the wire behind the two words
    std::uint32_t values[2] = {};
    std::uint8_t valueByte = 0;
    std::uint32_t moreValues[2] = {};
    std::int64_t times[2] = {};

    bool operator==(const STWorldModeEntry&) const = default;
};
struct STWorldModeEntryList {
    std::vector<STWorldModeEntry> entries;  // a count byte, at most 127

    bool operator==(const STWorldModeEntryList&) const = default;
};

struct STWorldModeInfo {
    std::uint32_t value = 0;
    std::int64_t values64[2] = {};
    std::uint8_t valueByte = 0;
    std::wstring name;  // at most 20 units
    std::uint32_t secondValue = 0;
    std::int64_t times[2] = {};

    bool operator==(const STWorldModeInfo&) const = default;
};

struct STWorldModeUpdate {
    std::uint32_t value = 0;
    std::int64_t first64 = 0;
    std::wstring name;  // at most 20 units
    std::int64_t second64 = 0;
    std::uint8_t valueByte = 0;
    std::uint32_t values[2] = {};

    bool operator==(const STWorldModeUpdate&) const = default;
};

struct STWorldModeRank {
    std::wstring name;  // at most 20 units
    std::uint32_t value = 0;
    std::int64_t value64 = 0;
    std::uint8_t bytes[2] = {};
    std::uint32_t values[2] = {};
    std::uint8_t lastByte = 0;

    bool operator==(const STWorldModeRank&) const = default;
};
struct STWorldModeRankList {
    std::vector<STWorldModeRank> ranks;  // a count byte, at most 127

    bool operator==(const STWorldModeRankList&) const = default;
};

struct STRestartUpdate {
    std::uint32_t values[2] = {};
    std::vector<STTwoU32> entries;  // int16 count

    bool operator==(const STRestartUpdate&) const = default;
};

// (13 bytes)
struct STRoguelikeFlag {
    std::uint32_t values[2] = {};
    std::uint8_t valueByte = 0;
    std::uint32_t lastValue = 0;

    bool operator==(const STRoguelikeFlag&) const = default;
};
struct STRoguelikeFlags {
    std::uint8_t valueByte = 0;
    std::uint32_t values[2] = {};
    std::vector<STRoguelikeFlag> flags;  // int16 count

    bool operator==(const STRoguelikeFlags&) const = default;
};

// A count byte (at most 127) and 32-bit values.
struct STU32ByteList {
    std::vector<std::uint32_t> values;

    bool operator==(const STU32ByteList&) const = default;
};

// The gesture lists: two lists with count bytes; both empty take 7 bytes.
struct STGestureLists {
    std::uint8_t valueByte = 0;
    std::uint32_t value = 0;
    std::vector<std::uint32_t> firstList;
    std::vector<std::uint32_t> secondList;

    bool operator==(const STGestureLists&) const = default;
};

struct STQuickSlotPageList {
    STSkillPageEntry page;
    std::uint32_t value = 0;

    bool operator==(const STQuickSlotPageList&) const = default;
};

[[nodiscard]] bool ReadInteractionStates(XPacket& packet, std::vector<STInteractionState>& states);
[[nodiscard]] bool ReadInteractionResult(XPacket& packet, STInteractionResult& result);
[[nodiscard]] bool ReadObjectCountReport(XPacket& packet, STObjectCountReport& report);
[[nodiscard]] bool ReadWorldModeEntry(XPacket& packet, STWorldModeEntry& entry);
[[nodiscard]] bool ReadWorldModeEntries(XPacket& packet, std::vector<STWorldModeEntry>& entries);
[[nodiscard]] bool ReadWorldModeInfo(XPacket& packet, STWorldModeInfo& info);
[[nodiscard]] bool ReadWorldModeUpdate(XPacket& packet, STWorldModeUpdate& update);
[[nodiscard]] bool ReadWorldModeRank(XPacket& packet, STWorldModeRank& rank);
[[nodiscard]] bool ReadWorldModeRanks(XPacket& packet, std::vector<STWorldModeRank>& ranks);
[[nodiscard]] bool ReadRestartUpdate(XPacket& packet, STRestartUpdate& update);
[[nodiscard]] bool ReadRoguelikeFlags(XPacket& packet, STRoguelikeFlags& flags);
[[nodiscard]] bool ReadU32ByteList(XPacket& packet, std::vector<std::uint32_t>& values);
[[nodiscard]] bool ReadGestureLists(XPacket& packet, STGestureLists& lists);
[[nodiscard]] bool ReadQuickSlotPageList(XPacket& packet, STQuickSlotPageList& list);
// uint32, uint32, uint8.
bool WritePacketTwoU32AndU8(XPacket& packet, const STTwoIdsAndByte& values);
// uint32, uint8 (the shape of STIdBytePair).
bool WritePacketU32AndU8(XPacket& packet, const STIdBytePair& values);
