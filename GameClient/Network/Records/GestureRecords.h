#pragma once
// Gesture, emoticon, voice-ring and win-motion records (main 35).
// Wire layouts: GestureRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ContentRecords.h"
#include "Network/Records/SmallCodecs.h"

class XPacket;

// A gesture being played (24 bytes); the play scene ignores a shown gesture
// whose yaw lies outside -360 to 360.
struct STGestureInfo {
    std::uint32_t gestureId = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float yaw = 0.0f;
    std::uint32_t gestureValue = 0;

    bool operator==(const STGestureInfo&) const = default;
};

// Another player's gesture.
struct STGestureShow {
    std::uint32_t objectId = 0;
    STGestureInfo gesture;

    bool operator==(const STGestureShow&) const = default;
};

// The gesture ids of the six slots, in slot order (24 bytes).
struct STGestureSlotInfo {
    static constexpr int kSlots = 6;
    std::uint32_t gestureIds[kSlots] = {};

    bool operator==(const STGestureSlotInfo&) const = default;
};

// Owned emoticons and voice rings (int16-counted) and their two slot sets.
struct STEmoticonSlotInfo {
    std::vector<std::uint32_t> firstOwned;
    std::vector<std::uint32_t> secondOwned;
    std::uint32_t firstSlots[4] = {};
    std::uint32_t secondSlots[5] = {};

    bool operator==(const STEmoticonSlotInfo&) const = default;
};

// An emoticon or voice ring over a character; id and name are empty in the request.
struct STEmoticonShowInfo {
    std::uint32_t objectId = 0;
    std::wstring name;  // at most 20 units
    std::uint8_t showByte = 0;
    std::uint8_t type = 0;  // emoticon or voice ring
    std::uint32_t emoticonId = 0;

    bool operator==(const STEmoticonShowInfo&) const = default;
};

// The win-motion choice: an empty list is 10 bytes.
struct STWinMotionInfo {
    std::uint32_t uaid = 0;
    std::uint32_t ucid = 0;
    std::vector<std::uint32_t> values;  // int16 count

    bool operator==(const STWinMotionInfo&) const = default;
};

struct STWinMotionResult {
    std::uint32_t winValue = 0;
    std::uint32_t uaid = 0;
    std::uint32_t ucid = 0;
    std::vector<STIdBytePair> pairs;  // int16 count

    bool operator==(const STWinMotionResult&) const = default;
};

// The gesture load answer (35, 2).
struct STGestureLoad {
    STGestureSlotInfo slots;
    STGestureLists lists;
    STEmoticonSlotInfo emoticons;
    std::vector<STIdBytePair> pairs;  // int16 count

    bool operator==(const STGestureLoad&) const = default;
};

bool WriteGestureInfo(XPacket& packet, const STGestureInfo& gesture);
[[nodiscard]] bool ReadGestureInfo(XPacket& packet, STGestureInfo& gesture);
bool WriteGestureSlotInfo(XPacket& packet, const STGestureSlotInfo& slots);
[[nodiscard]] bool ReadGestureSlotInfo(XPacket& packet, STGestureSlotInfo& slots);
[[nodiscard]] bool ReadEmoticonSlotInfo(XPacket& packet, STEmoticonSlotInfo& slots);
bool WriteEmoticonShowInfo(XPacket& packet, const STEmoticonShowInfo& show);
[[nodiscard]] bool ReadEmoticonShowInfo(XPacket& packet, STEmoticonShowInfo& show);
bool WriteWinMotionInfo(XPacket& packet, const STWinMotionInfo& info);
[[nodiscard]] bool ReadWinMotionResult(XPacket& packet, STWinMotionResult& result);
