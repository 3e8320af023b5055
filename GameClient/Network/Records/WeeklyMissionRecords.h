#pragma once
// Weekly mission records (main 50): the week records with their groups of
// missions, single mission updates and the reward answers.
// Wire layouts: WeeklyMissionRecordLayouts.h.
#include <cstdint>
#include <map>
#include <vector>

#include "Network/Records/ItemRecords.h"

class XPacket;

// One mission (15 bytes).
struct STWeeklyMission {
    std::uint32_t missionId = 0;
    std::uint16_t missionProgress = 0;
    std::uint8_t missionState = 0;  // 2 reward taken
    std::uint64_t missionValue = 0;

    bool operator==(const STWeeklyMission&) const = default;
};

struct STWeeklyMissionGroup {
    std::uint16_t groupValue = 0;
    std::vector<STWeeklyMission> missions;  // int16 count

    bool operator==(const STWeeklyMissionGroup&) const = default;
};

// One week (21 bytes without groups); a week of 0 is not stored. A repeated
// group key keeps the first group.
struct STWeeklyMissionWeek {
    std::uint8_t week = 0;
    std::uint8_t weekByteA = 0;
    std::uint8_t weekByteB = 0;
    std::uint64_t weekValueA = 0;
    std::uint64_t weekValueB = 0;
    std::map<std::uint16_t, STWeeklyMissionGroup> groups;  // int16 count

    bool operator==(const STWeeklyMissionWeek&) const = default;
};

// With result 0 the mission of that week and group gets state 2.
struct STWeeklyMissionReward {
    std::uint8_t week = 0;
    std::uint16_t groupKey = 0;
    std::uint32_t missionId = 0;
    std::uint32_t result = 0;
    std::vector<STRewardItem> rewards;  // int16 count

    bool operator==(const STWeeklyMissionReward&) const = default;
};

struct STWeeklyMissionWeekReward {
    std::uint8_t week = 0;
    std::uint32_t result = 0;
    std::vector<STRewardItem> rewards;  // int16 count

    bool operator==(const STWeeklyMissionWeekReward&) const = default;
};

[[nodiscard]] bool ReadWeeklyMission(XPacket& packet, STWeeklyMission& mission);
[[nodiscard]] bool ReadWeeklyMissionGroup(XPacket& packet, STWeeklyMissionGroup& group);
[[nodiscard]] bool ReadWeeklyMissionWeek(XPacket& packet, STWeeklyMissionWeek& week);
[[nodiscard]] bool ReadWeeklyMissionReward(XPacket& packet, STWeeklyMissionReward& reward);
[[nodiscard]] bool ReadWeeklyMissionWeekReward(XPacket& packet, STWeeklyMissionWeekReward& reward);
