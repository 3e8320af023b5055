#pragma once
// Maze entry and reward limits (main 4, subs 67 to 76): per maze and per
// group of mazes. Wire layouts: MazeLimitRecordLayouts.h.
#include <cstdint>
#include <map>
#include <vector>

class XPacket;

// One limited maze inside a list (4 bytes).
struct STMazeLimitEntry {
    std::uint16_t key = 0;
    std::uint8_t first = 0;
    std::uint8_t second = 0;

    bool operator==(const STMazeLimitEntry&) const = default;
};

struct STMazeLimitCount {
    std::uint32_t value = 0;
    std::uint8_t valueByte = 0;
    std::vector<STMazeLimitEntry> entries;  // a count byte, at most 127

    bool operator==(const STMazeLimitCount&) const = default;
};

// One group: 15 bytes and its entries.
struct STMazeLimitGroup {
    std::int16_t groupKey = 0;
    std::uint8_t bytes[2] = {};
    std::int64_t value64 = 0;
    std::uint8_t lastByte = 0;
    std::vector<STMazeLimitEntry> entries;  // int16 count

    bool operator==(const STMazeLimitGroup&) const = default;
};

// The groups by the int16 key sent before each; a repeated key keeps the
// first group.
struct STMazeLimitGroupList {
    std::uint32_t values[2] = {};
    std::uint8_t valueByte = 0;
    std::map<std::int16_t, STMazeLimitGroup> groups;

    bool operator==(const STMazeLimitGroupList&) const = default;
};

struct STMazeLimitGroupReset {
    std::uint32_t values[2] = {};
    std::uint8_t valueByte = 0;
    std::int64_t value64 = 0;
    std::vector<std::uint16_t> groupKeys;  // int16 count

    bool operator==(const STMazeLimitGroupReset&) const = default;
};

// One reward limit (33 bytes).
struct STMazeRewardLimit {
    std::uint32_t values[4] = {};
    std::uint8_t valueByte = 0;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::int64_t value64 = 0;

    bool operator==(const STMazeRewardLimit&) const = default;
};
struct STMazeRewardLimitList {
    std::vector<STMazeRewardLimit> limits;  // int16 count

    bool operator==(const STMazeRewardLimitList&) const = default;
};

struct STMazeRewardLimitDecrease {
    std::uint32_t values[2] = {};
    std::uint16_t values16[3] = {};

    bool operator==(const STMazeRewardLimitDecrease&) const = default;
};

[[nodiscard]] bool ReadMazeLimitCount(XPacket& packet, STMazeLimitCount& count);
[[nodiscard]] bool ReadMazeLimitGroup(XPacket& packet, STMazeLimitGroup& group);
[[nodiscard]] bool ReadMazeLimitGroupList(XPacket& packet, STMazeLimitGroupList& list);
[[nodiscard]] bool ReadMazeLimitGroupReset(XPacket& packet, STMazeLimitGroupReset& reset);
[[nodiscard]] bool ReadMazeRewardLimit(XPacket& packet, STMazeRewardLimit& limit);
[[nodiscard]] bool ReadMazeRewardLimitList(XPacket& packet, std::vector<STMazeRewardLimit>& limits);
[[nodiscard]] bool ReadMazeRewardLimitDecrease(XPacket& packet, STMazeRewardLimitDecrease& decrease);
