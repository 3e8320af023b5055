/*
 * Decodes weekly mission weeks, groups, single missions and reward answers by handing each record
 * to Wire::ReadRecord with its layout.
 */
#include "Network/Records/WeeklyMissionRecords.h"

#include "Network/Records/WeeklyMissionRecordLayouts.h"

// 4 + 2 + 1 + 8 = 15.
static_assert(Wire::kWireSize<STWeeklyMission> == 15);
// Three bytes, two 8-byte values and the 2-byte group count: 3 + 16 + 2 = 21.
static_assert(Wire::kMinWireSize<STWeeklyMissionWeek> == 21);

bool ReadWeeklyMission(XPacket& packet, STWeeklyMission& mission) { return Wire::ReadRecord(packet, mission); }
bool ReadWeeklyMissionGroup(XPacket& packet, STWeeklyMissionGroup& group) { return Wire::ReadRecord(packet, group); }
bool ReadWeeklyMissionWeek(XPacket& packet, STWeeklyMissionWeek& week) { return Wire::ReadRecord(packet, week); }
bool ReadWeeklyMissionReward(XPacket& packet, STWeeklyMissionReward& reward) {
    return Wire::ReadRecord(packet, reward);
}
bool ReadWeeklyMissionWeekReward(XPacket& packet, STWeeklyMissionWeekReward& reward) {
    return Wire::ReadRecord(packet, reward);
}
