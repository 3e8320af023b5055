#pragma once
// Relayed movement of other characters (main group 5, server to client): the
// bodies that the client's own requests do not share. Positions are world
// coordinates, angles degrees. Wire layouts: RemoteMoveRecordLayouts.h.
#include <cstdint>
#include <vector>

// A turn state (24 bytes): the position is not used.
struct STTurnStateNotice {
    std::uint32_t objectId = 0;
    float position[3] = {};
    float yaw = 0.0f;
    std::uint32_t state = 0;  // 0: turn smoothly to the yaw

    bool operator==(const STTurnStateNotice&) const = default;
};

// One point of a trace path: a point id and its value.
struct STTracePoint {
    std::uint32_t pointId = 0;
    float value = 0.0f;

    bool operator==(const STTracePoint&) const = default;
};

// A mover's trace path (81 bytes and 8 per point).
struct STTraceInfoNotice {
    std::uint32_t objectId = 0;
    float traceValues[6] = {};
    std::uint8_t traceFlags[2] = {};
    float fieldValues[13] = {};
    std::uint16_t word = 0;
    std::vector<STTracePoint> points;  // a count byte, 0 to 255

    bool operator==(const STTraceInfoNotice&) const = default;
};

// A stop that plays a motion (29 bytes).
struct STStopMotionNotice {
    std::uint32_t objectId = 0;
    float position[3] = {};
    float yaw = 0.0f;
    std::uint32_t animKey = 0;
    std::uint8_t stopByte = 0;
    float moveValue = 0.0f;  // positive, zero, negative or -2 (revive)

    bool operator==(const STStopMotionNotice&) const = default;
};

// An actor state (12 bytes): kind 0 invincible actor, 1 the local player's
// value, 2 stealth.
struct STActorStateNotice {
    std::uint32_t objectId = 0;
    std::uint32_t kind = 0;
    std::uint32_t value = 0;

    bool operator==(const STActorStateNotice&) const = default;
};

// A hit slow (12 bytes).
struct STHitSlowNotice {
    std::uint32_t objectId = 0;
    std::uint32_t count = 0;
    float rate = 0.0f;

    bool operator==(const STHitSlowNotice&) const = default;
};

// A facing update (13 bytes): the byte 0 stores the yaw of a non-player
// without turning it.
struct STUpdateDirNotice {
    std::uint32_t objectId = 0;
    float yaw = 0.0f;
    float pitch = 0.0f;
    std::uint8_t turn = 0;

    bool operator==(const STUpdateDirNotice&) const = default;
};

// Leaving a ride (21 bytes): with the flag the rider is placed first.
struct STRideOffNotice {
    std::uint32_t objectId = 0;
    float position[3] = {};
    float yaw = 0.0f;
    std::uint8_t place = 0;

    bool operator==(const STRideOffNotice&) const = default;
};

// Boarding a transport (10 bytes).
struct STTransportBoardNotice {
    std::uint32_t objectId = 0;
    std::uint16_t transportId = 0;
    std::uint32_t value = 0;

    bool operator==(const STTransportBoardNotice&) const = default;
};

// An attachment to a carrier (24 bytes).
struct STAttachNotice {
    std::uint32_t carrierId = 0;
    std::uint32_t objectId = 0;
    float offset[3] = {};
    std::uint32_t value = 0;

    bool operator==(const STAttachNotice&) const = default;
};
