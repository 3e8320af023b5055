/*
 * Moves event records between an XPacket and plain structs, and expands an attendance record into
 * one entry per day. The read and write functions do no parsing of their own: they hand the record
 * to the Wire templates and return the resulting bool. The size checks stop the build when a
 * layout edit changes the byte count of a fixed-size record.
 */
#include "Network/Records/EventRecords.h"

#include "GamePlugin/CDebugLog.h"
#include "Network/Records/EventRecordLayouts.h"

static_assert(Wire::kWireSize<STWorldEventReward> == 6);
static_assert(Wire::kWireSize<STWorldEventRewardInfo> == 9);
// 4 + 14 x 8 + 1 + 1 + 4 = 122, so changing kDays alone already breaks this check.
static_assert(Wire::kWireSize<STAttendanceInfo> == 122);
static_assert(Wire::kWireSize<STAttendanceContinueInfo> == 14);
static_assert(Wire::kWireSize<STAttendancePlayTimeInfo> == 22);
// The three nested records follow each other without padding: 122 + 14 + 22.
static_assert(Wire::kWireSize<STAttendanceLoad> == 158);
static_assert(Wire::kWireSize<STNetCafeMission> == 32);
static_assert(Wire::kWireSize<STBattlePassMission> == 23);
static_assert(Wire::kWireSize<STBattlePassRewardHead> == 18);
static_assert(Wire::kWireSize<STPassRewardItem> == 10);

std::vector<STAttendanceDay> GetAttendanceDays(const STAttendanceInfo& info, int dayCount) {
    std::vector<STAttendanceDay> days;
    // dayValues has kDays slots, so a larger count must leave before the loop indexes past the
    // array. A zero or negative count passes this test, skips the loop and also gives an empty
    // list.
    if (dayCount > STAttendanceInfo::kDays) {
        CDebugLog::ShowLog(1, "GetAttendanceDays>> attendance %u has %d days, more than the %d the record carries; "
                           "skipped", info.attendanceId, dayCount, STAttendanceInfo::kDays);
        return days;
    }
    for (int day = 0; day < dayCount; ++day) {
        // With attendanceId 7 and checkedDays 3, day 0 gives key 701 and is checked, while day 3
        // gives 704 and is not. At most 14 days keeps the keys of neighbouring ids apart.
        days.push_back({info.attendanceId * 100 + static_cast<std::uint32_t>(day) + 1, info.dayValues[day],
                        day < info.checkedDays});
    }
    return days;
}

bool ReadWorldEventInfo(XPacket& packet, STWorldEventInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteWorldEventReward(XPacket& packet, const STWorldEventRewardInfo& reward) {
    return Wire::WriteRecord(packet, reward);
}
bool ReadWorldEventReward(XPacket& packet, STWorldEventRewardInfo& reward) { return Wire::ReadRecord(packet, reward); }
bool ReadAttendanceInfo(XPacket& packet, STAttendanceInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadAttendanceContinueInfo(XPacket& packet, STAttendanceContinueInfo& info) {
    return Wire::ReadRecord(packet, info);
}
bool ReadAttendancePlayTimeInfo(XPacket& packet, STAttendancePlayTimeInfo& info) {
    return Wire::ReadRecord(packet, info);
}
bool ReadNetCafeMissionInfo(XPacket& packet, STNetCafeMissionInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadBattlePassMission(XPacket& packet, STBattlePassMission& mission) { return Wire::ReadRecord(packet, mission); }
bool ReadBattlePassInfo(XPacket& packet, STBattlePassInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteBattlePassReward(XPacket& packet, const STBattlePassRewardHead& head) {
    return Wire::WriteRecord(packet, head);
}
bool ReadBattlePassRewardHead(XPacket& packet, STBattlePassRewardHead& head) { return Wire::ReadRecord(packet, head); }
bool ReadBattlePassRewardResult(XPacket& packet, STBattlePassRewardResult& result) {
    return Wire::ReadRecord(packet, result);
}
// The count is a signed byte read straight into the caller's vector, with no wrapping record.
bool ReadEventLuaValues(XPacket& packet, std::vector<STEventLuaValue>& values) {
    return Wire::ReadList<std::int8_t>(packet, values, "script value list");
}
