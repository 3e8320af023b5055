#pragma once
// Message bodies of the maze group (main 17) that report the progress of a
// maze: notices, sectors, gates, portals, spawn boxes and timers. Wire
// layouts: MazeProgressRecordLayouts.h.
#include <cstdint>
#include <vector>

class XPacket;

// (17, 81): a maze notice of a kind with a value and a number of seconds.
struct STMazeNotice {
    std::uint32_t kind = 0;
    std::int32_t value = 0;
    float seconds = 0.0f;

    bool operator==(const STMazeNotice&) const = default;
};

// (17, 82): a sector the server reports, cleared or not.
struct STMazeSectorClear {
    std::uint32_t sectorId = 0;
    std::uint8_t cleared = 0;

    bool operator==(const STMazeSectorClear&) const = default;
};

// (17, 83) and (17, 104): box ids behind a 32-bit count.
struct STMazeBoxIdList {
    std::vector<std::uint32_t> ids;

    bool operator==(const STMazeBoxIdList&) const = default;
};

// (17, 84): the re-entry flag and the opened gate boxes.
struct STMazeGateOpen {
    std::uint8_t reentry = 0;
    std::vector<std::uint32_t> gateIds;

    bool operator==(const STMazeGateOpen&) const = default;
};

// (17, 85): both counts come first, then the enabled portals, then the
// closed ones.
struct STMazePortalEnable {
    std::vector<std::uint32_t> enabled;
    std::vector<std::uint32_t> closed;
    std::uint32_t closedCount = 0;  // the second count while the body is read

    bool operator==(const STMazePortalEnable& other) const {
        return enabled == other.enabled && closed == other.closed;
    }
};

// (17, 56): a timer with its notice text.
struct STMazeTimerNotice {
    std::uint32_t unused = 0;
    std::uint32_t textId = 0;
    float seconds = 0.0f;
    float addedSeconds = 0.0f;

    bool operator==(const STMazeTimerNotice&) const = default;
};

// (17, 89): the two unity point values.
struct STMazeUnityPoint {
    std::uint32_t a = 0;
    std::uint32_t b = 0;

    bool operator==(const STMazeUnityPoint&) const = default;
};

namespace MazeProgressWire {
// The closed portals' count (behind the enabled ones' count) and, after the
// enabled portals, their entries; the count is checked against the bytes
// left before anything is kept.
void WriteClosedCount(XPacket& packet, const STMazePortalEnable& body);
void ReadClosedCount(XPacket& packet, STMazePortalEnable& body);
void WriteClosedPortals(XPacket& packet, const STMazePortalEnable& body);
void ReadClosedPortals(XPacket& packet, STMazePortalEnable& body);
}  // namespace MazeProgressWire

// (17, 103): an escort point and its status.
struct STMazeEscortStatus {
    std::uint32_t pointId = 0;
    std::uint8_t status = 0;

    bool operator==(const STMazeEscortStatus&) const = default;
};

// (17, 122) and (17, 123): an NPC and a state byte.
struct STMazeNpcState {
    std::uint32_t npcId = 0;
    std::uint8_t state = 0;

    bool operator==(const STMazeNpcState&) const = default;
};

// (17, 96), (17, 88) and (17, 52): two 32-bit values.
struct STMazeTwoValues {
    std::uint32_t a = 0;
    std::uint32_t b = 0;

    bool operator==(const STMazeTwoValues&) const = default;
};

// (17, 99): the position and yaw of the in-sector warp.
struct STMazeWarpInSector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float yaw = 0.0f;

    bool operator==(const STMazeWarpInSector&) const = default;
};
