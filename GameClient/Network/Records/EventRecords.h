#pragma once
// Event records (main 42): the world event, the attendance check with its
// continuous-attendance and play-time rewards, the internet-café missions,
// the battle pass and the main script's text values; and the rule that sets
// up the attendance reward keys. Wire layouts: EventRecordLayouts.h.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class XPacket;

// (6 bytes)
struct STWorldEventReward {
    std::uint32_t rewardId = 0;
    std::uint8_t rewardKind = 0;   // 0 a reward of the world's progress, 1 of the own amount
    std::uint8_t rewardState = 0;  // 2 taken

    bool operator==(const STWorldEventReward&) const = default;
};

struct STWorldEventInfo {
    std::uint32_t worldEventId = 0;  // world-event table key
    std::uint32_t worldAmount = 0;
    std::uint32_t myAmount = 0;
    std::uint8_t eventByte = 0;
    std::vector<STWorldEventReward> rewards;  // int16 count

    bool operator==(const STWorldEventInfo&) const = default;
};

// The reward request and answer (9 bytes).
struct STWorldEventRewardInfo {
    std::uint32_t worldEventId = 0;
    std::uint8_t rewardKind = 0;
    std::uint32_t rewardId = 0;

    bool operator==(const STWorldEventRewardInfo&) const = default;
};

// The attendance check (122 bytes).
struct STAttendanceInfo {
    static constexpr int kDays = 14;
    std::uint32_t attendanceId = 0;  // attendance table key; its row gives the number of days
    std::uint64_t dayValues[kDays] = {};
    std::uint8_t checkedDays = 0;  // day i is checked when i < checkedDays
    std::uint8_t attendByte = 0;
    std::uint32_t attendValue = 0;

    bool operator==(const STAttendanceInfo&) const = default;
};

// (14 bytes)
struct STAttendanceContinueInfo {
    std::uint8_t continueState = 0;
    std::uint64_t continueTime = 0;
    std::uint8_t continueByte = 0;
    std::uint32_t continueValue = 1;

    bool operator==(const STAttendanceContinueInfo&) const = default;
};

// (22 bytes)
struct STAttendancePlayTimeInfo {
    std::uint8_t playTimeStage = 0;  // 0 to 2; 3 or more: every stage is done
    std::uint64_t playTimeA = 0;
    std::uint64_t playTimeB = 0;
    std::uint8_t playTimeByte = 0;
    std::uint32_t playTimeValue = 2;

    bool operator==(const STAttendancePlayTimeInfo&) const = default;
};

// The attendance load (158 bytes).
struct STAttendanceLoad {
    STAttendanceInfo attendance;
    STAttendanceContinueInfo continueInfo;
    STAttendancePlayTimeInfo playTime;

    bool operator==(const STAttendanceLoad&) const = default;
};

// One day of the attendance check as the manager sets it up.
struct STAttendanceDay {
    std::uint32_t rewardKey = 0;  // attendanceId x 100 + day + 1
    std::uint64_t dayValue = 0;
    bool checked = false;

    bool operator==(const STAttendanceDay&) const = default;
};
// The days of a table row of dayCount days. The record carries 14 day slots:
// a row of more than 14 days is skipped with a log line (no days).
[[nodiscard]] std::vector<STAttendanceDay> GetAttendanceDays(const STAttendanceInfo& info, int dayCount);

// The answer to a coupon code: the result (0 = registered) and, on success,
// the UI text id of what the coupon gave.
struct STCouponResult {
    std::int32_t result = 0;
    std::int32_t textId = 0;

    bool operator==(const STCouponResult&) const = default;
};

// One internet-café mission (32 bytes).
struct STNetCafeMission {
    std::uint32_t missionId = 0;
    std::uint64_t missionValueA = 0;
    std::uint64_t missionValueB = 0;
    std::uint32_t missionValueC = 0;
    std::uint64_t missionValueD = 0;

    bool operator==(const STNetCafeMission&) const = default;
};
struct STNetCafeMissionInfo {
    std::uint32_t value = 0;  // the account number of the log-in result
    std::vector<STNetCafeMission> missions;  // int16 count

    bool operator==(const STNetCafeMissionInfo&) const = default;
};

// One battle-pass mission (23 bytes).
struct STBattlePassMission {
    std::uint32_t missionId = 0;
    std::uint8_t missionByteA = 0;
    std::uint32_t missionValueA = 0;
    std::uint32_t missionValueB = 0;
    std::uint16_t missionCount = 0;
    std::uint8_t missionByteB = 0;
    std::uint32_t missionValueC = 0;
    std::uint16_t missionValueD = 0;
    std::uint8_t missionByteC = 0;

    bool operator==(const STBattlePassMission&) const = default;
};

struct STBattlePassInfo {
    std::uint32_t passId = 0;
    std::uint8_t passByte = 0;
    std::uint64_t passTimeA = 0;
    std::uint64_t passTimeB = 0;
    std::uint32_t passExp = 0;
    std::uint8_t passUpgraded = 0;
    std::vector<STBattlePassMission> missions;  // int16 count

    bool operator==(const STBattlePassInfo&) const = default;
};

// The reward request and the head of its answer (18 bytes).
struct STBattlePassRewardHead {
    std::uint32_t accountValue = 0;
    std::uint32_t characterId = 0;
    std::uint32_t rewardLevel = 0;
    std::uint8_t rewardByteA = 0;
    std::uint8_t rewardByteB = 0;
    std::uint32_t rewardTail = 0;

    bool operator==(const STBattlePassRewardHead&) const = default;
};

// (10 bytes)
struct STPassRewardItem {
    std::uint32_t rewardItemId = 0;
    std::uint32_t rewardItemValue = 0;
    std::uint16_t rewardItemCount = 0;

    bool operator==(const STPassRewardItem&) const = default;
};

struct STBattlePassRewardResult {
    std::uint8_t result = 0;
    STBattlePassRewardHead head;
    std::vector<STPassRewardItem> firstItems;   // int16 count
    std::vector<STPassRewardItem> secondItems;  // int16 count

    bool operator==(const STBattlePassRewardResult&) const = default;
};

// One text value for the main script: 1 to 29 bytes on the wire.
struct STEventLuaValue {
    static constexpr std::size_t kMaxTextBytes = 29;
    std::string text;

    bool operator==(const STEventLuaValue&) const = default;
};
// Each text goes to the game script's "OnLuaValue" in wire order; a refused
// text drops the whole message.
struct STEventLuaValues {
    std::vector<STEventLuaValue> values;  // a count byte, at most 127

    bool operator==(const STEventLuaValues&) const = default;
};

[[nodiscard]] bool ReadWorldEventInfo(XPacket& packet, STWorldEventInfo& info);
bool WriteWorldEventReward(XPacket& packet, const STWorldEventRewardInfo& reward);
[[nodiscard]] bool ReadWorldEventReward(XPacket& packet, STWorldEventRewardInfo& reward);
[[nodiscard]] bool ReadAttendanceInfo(XPacket& packet, STAttendanceInfo& info);
[[nodiscard]] bool ReadAttendanceContinueInfo(XPacket& packet, STAttendanceContinueInfo& info);
[[nodiscard]] bool ReadAttendancePlayTimeInfo(XPacket& packet, STAttendancePlayTimeInfo& info);
[[nodiscard]] bool ReadNetCafeMissionInfo(XPacket& packet, STNetCafeMissionInfo& info);
[[nodiscard]] bool ReadBattlePassMission(XPacket& packet, STBattlePassMission& mission);
[[nodiscard]] bool ReadBattlePassInfo(XPacket& packet, STBattlePassInfo& info);
bool WriteBattlePassReward(XPacket& packet, const STBattlePassRewardHead& head);
[[nodiscard]] bool ReadBattlePassRewardHead(XPacket& packet, STBattlePassRewardHead& head);
[[nodiscard]] bool ReadBattlePassRewardResult(XPacket& packet, STBattlePassRewardResult& result);
[[nodiscard]] bool ReadEventLuaValues(XPacket& packet, std::vector<STEventLuaValue>& values);
