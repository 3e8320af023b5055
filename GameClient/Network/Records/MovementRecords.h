#pragma once
// Movement of character-like objects (main group 5): one fixed-size record per
// message body. Positions are world coordinates, angles degrees. The entry
// session pair is the one the connection stored at character entry.
// Wire layouts: MovementRecordLayouts.h.
#include <cstdint>

class XPacket;

// A move towards a point (47 bytes; the move kind at offset 36).
struct STMoveInfo {
    static constexpr std::uint8_t kMoveDash = 100;
    std::uint32_t objectId = 0;
    std::uint32_t entrySession[2] = {};
    float position[3] = {};  // start of the move
    float yaw = 0.0f;
    float destination[2] = {};  // x, y
    std::uint8_t moveKind = 0;  // kMoveDash while dashing, else 0 or 1
    float pitch = 0.0f;
    float moveSpeed = 0.0f;
    std::uint8_t firstFlag = 0;
    std::uint8_t secondFlag = 0;

    bool operator==(const STMoveInfo&) const = default;
};

// A position report (32 bytes).
struct STPositionSyncInfo {
    std::uint32_t objectId = 0;
    std::uint32_t entrySession[2] = {};
    float position[3] = {};
    float yaw = 0.0f;
    float pitch = 0.0f;

    bool operator==(const STPositionSyncInfo&) const = default;
};

// The end of a move (33 bytes): a position report and the stop kind.
struct STMoveStopInfo : STPositionSyncInfo {
    std::uint8_t stopKind = 0;

    bool operator==(const STMoveStopInfo&) const = default;
};

// A move that ignores the motion's own displacement (32 bytes).
struct STMoveIgnoreMotionDeltaInfo {
    std::uint32_t objectId = 0;
    float position[3] = {};
    float yaw = 0.0f;
    float pitch = 0.0f;
    std::uint32_t reserved[2] = {};  // the client sends 0, 0

    bool operator==(const STMoveIgnoreMotionDeltaInfo&) const = default;
};

// A turn on the spot (8 bytes).
struct STMoveRotationInfo {
    std::uint32_t objectId = 0;
    float yaw = 0.0f;

    bool operator==(const STMoveRotationInfo&) const = default;
};

// A jump (48 bytes); each flag is a byte widened to 32 bits.
struct STJumpInfo {
    std::uint32_t objectId = 0;
    std::uint32_t entrySession[2] = {};
    float position[3] = {};
    float yaw = 0.0f;
    float landing[2] = {};  // x, y
    std::uint32_t jumpFlags[3] = {};  // [0]: forward

    bool operator==(const STJumpInfo&) const = default;
};

// A stance change (28 bytes).
struct STStanceInfo {
    std::uint32_t objectId = 0;
    float position[3] = {};
    float yaw = 0.0f;
    std::uint32_t stance = 0;
    std::uint32_t motionPlayed = 0;  // a flag

    bool operator==(const STStanceInfo&) const = default;
};

// A motion sync (8 bytes).
struct STMotionSyncInfo {
    std::uint32_t objectId = 0;
    std::uint16_t motion = 0;
    std::uint16_t secondValue = 0;

    bool operator==(const STMotionSyncInfo&) const = default;
};

// Boarding a transport (14 bytes; the route index is 16 bits between two 32-bit fields).
struct STTransportTakeInfo {
    std::uint32_t objectId = 0;  // the rider
    std::uint16_t routeIndex = 0;
    std::uint32_t transportNpcId = 0;
    float value = 0.0f;  // the client sends 0.0

    bool operator==(const STTransportTakeInfo&) const = default;
};

// A looping motion (36 bytes).
struct STLoopMotionInfo {
    std::uint32_t objectId = 0;
    float position[3] = {};
    float yaw = 0.0f;  // sent within 0 to 360
    float loopValues[4] = {};

    bool operator==(const STLoopMotionInfo&) const = default;
};

// A position correction (16 bytes).
struct STPositionInfo {
    std::uint32_t objectId = 0;
    float position[3] = {};

    bool operator==(const STPositionInfo&) const = default;
};

// Whether an object stands on the ground (12 bytes).
struct STGroundStateInfo {
    std::uint32_t objectId = 0;
    std::uint32_t onGround = 0;
    float groundHeight = 0.0f;

    bool operator==(const STGroundStateInfo&) const = default;
};

// Codecs: encoders append at the cursor; decoders read at the cursor and fill
// the record only when all of it was there (otherwise log and return false).
bool WriteMoveInfo(XPacket& packet, const STMoveInfo& info);
[[nodiscard]] bool ReadMoveInfo(XPacket& packet, STMoveInfo& info);
bool WriteMoveStopInfo(XPacket& packet, const STMoveStopInfo& info);
[[nodiscard]] bool ReadMoveStopInfo(XPacket& packet, STMoveStopInfo& info);
bool WritePositionSyncInfo(XPacket& packet, const STPositionSyncInfo& info);
bool WriteMoveIgnoreMotionDeltaInfo(XPacket& packet, const STMoveIgnoreMotionDeltaInfo& info);
[[nodiscard]] bool ReadMoveIgnoreMotionDeltaInfo(XPacket& packet, STMoveIgnoreMotionDeltaInfo& info);
[[nodiscard]] bool ReadMoveRotationInfo(XPacket& packet, STMoveRotationInfo& info);
bool WriteJumpInfo(XPacket& packet, const STJumpInfo& info);
[[nodiscard]] bool ReadJumpInfo(XPacket& packet, STJumpInfo& info);
bool WriteStanceInfo(XPacket& packet, const STStanceInfo& info);
[[nodiscard]] bool ReadStanceInfo(XPacket& packet, STStanceInfo& info);
bool WriteMotionSyncInfo(XPacket& packet, const STMotionSyncInfo& info);
bool WriteTransportTakeInfo(XPacket& packet, const STTransportTakeInfo& info);
[[nodiscard]] bool ReadTransportTakeInfo(XPacket& packet, STTransportTakeInfo& info);
bool WriteLoopMotionInfo(XPacket& packet, const STLoopMotionInfo& info);
[[nodiscard]] bool ReadLoopMotionInfo(XPacket& packet, STLoopMotionInfo& info);
bool WritePositionInfo(XPacket& packet, const STPositionInfo& info);
bool WriteGroundStateInfo(XPacket& packet, const STGroundStateInfo& info);
