#pragma once
// Progress records of the character's long-running goals: daily missions
// (main 36), the feralogue collection (main 33), achievements and user
// statistics (main 3), boosters (main 41) and the day-event boosters (main
// 42); and the achievement flag rule. Wire layouts: MissionRecordLayouts.h.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Network/Records/ItemRecords.h"

class XPacket;

// One user statistic (21 bytes); the achievement manager keeps one per kind.
struct STUserStatistic {
    std::uint8_t statKind = 0;
    std::uint32_t statValue = 0;
    std::uint64_t statValueA = 0;
    std::uint64_t statValueB = 0;

    bool operator==(const STUserStatistic&) const = default;
};

// One daily mission (41 bytes).
struct STDailyMission {
    std::uint32_t missionId = 0;  // daily-mission table key
    std::uint8_t missionByte = 1;
    std::uint8_t missionState = 0;  // 3 completed; 2 resets a stored value
    std::uint8_t missionFlag = 0;
    std::uint16_t missionProgress = 0;
    std::uint64_t missionValues[3] = {};
    std::uint32_t missionValueE = 0;
    std::uint32_t missionValueF = 0;

    bool operator==(const STDailyMission&) const = default;
};
// The daily mission list: the key travels before each record; a repeated key
// keeps the later record.
struct STDailyMissionList {
    std::map<std::uint32_t, STDailyMission> missions;  // int16 count

    bool operator==(const STDailyMissionList&) const = default;
};
// The daily mission list message (36, 1): the renew flag, then the list.
struct STDailyMissionListMessage {
    std::uint8_t renew = 0;
    STDailyMissionList list;

    bool operator==(const STDailyMissionListMessage&) const = default;
};
struct STDailyMissionUpdate {
    std::vector<STDailyMission> missions;  // int16 count

    bool operator==(const STDailyMissionUpdate&) const = default;
};

// (6 bytes)
struct STFeralogueEntry {
    std::uint32_t feralogueId = 0;  // the low 16 bits are the feralogue table key
    std::uint16_t feralogueValue = 0;

    bool operator==(const STFeralogueEntry&) const = default;
};
struct STFeralogueList {
    std::vector<STFeralogueEntry> entries;  // int16 count

    bool operator==(const STFeralogueList&) const = default;
};

// The Feralogue completion (33, 5): the id and the reward items.
struct STFeralogueComplete {
    std::uint32_t feralogueId = 0;
    std::vector<STRewardItem> items;  // a count byte taken as signed

    bool operator==(const STFeralogueComplete&) const = default;
};

// (12 bytes)
struct STAchievementProgress {
    std::uint32_t achievementId = 0;
    std::uint64_t progress = 0;

    bool operator==(const STAchievementProgress&) const = default;
};

// (19 bytes)
struct STAchievementUpdate {
    std::uint32_t achievementId = 0;
    std::uint64_t progress = 0;
    std::uint32_t updateValue = 0;
    std::uint8_t updateByte = 0;
    std::uint16_t updateValue16 = 0;

    bool operator==(const STAchievementUpdate&) const = default;
};

// The achievement flag block: 128 bytes, 1024 flags.
struct STAchievementFlags {
    static constexpr std::size_t kBytes = 128;
    static constexpr std::size_t kFlags = kBytes * 8;
    std::uint8_t bytes[kBytes] = {};

    bool operator==(const STAchievementFlags&) const = default;
};
// Flag n is bit n % 8 (least significant first) of byte n / 8; a flag beyond
// the block is not set.
[[nodiscard]] bool IsAchievementFlagSet(const STAchievementFlags& flags, std::size_t n);

struct STSevenU16 {
    std::uint16_t values[7] = {};

    bool operator==(const STSevenU16&) const = default;
};

// The achievement select answer (3, 112): 145 bytes with empty lists.
struct STAchievementSelect {
    STAchievementFlags flags;
    std::vector<STAchievementProgress> progress;  // a count byte, at most 127
    STSevenU16 sevenValues;                       // read, not used
    std::vector<STUserStatistic> statistics;     // int16 count

    bool operator==(const STAchievementSelect&) const = default;
};

// The achievement update answer (3, 113).
struct STAchievementUpdateList {
    std::vector<STAchievementUpdate> updates;  // a count byte, at most 127
    STAchievementFlags flags;                  // read, not used
    STSevenU16 sevenValues;                    // read, not used

    bool operator==(const STAchievementUpdateList&) const = default;
};

// (29 bytes): two words not used, then the statistic.
struct STUserStatisticUpdate {
    std::uint32_t values[2] = {};
    STUserStatistic statistic;

    bool operator==(const STUserStatisticUpdate&) const = default;
};
struct STUserStatisticUpdateList {
    std::vector<STUserStatisticUpdate> updates;  // int16 count

    bool operator==(const STUserStatisticUpdateList&) const = default;
};

// (10 bytes)
struct STBoosterEntry {
    std::uint16_t boosterId = 0;  // booster table key
    std::uint64_t boosterTime = 0;

    bool operator==(const STBoosterEntry&) const = default;
};
struct STBoosterList {
    std::uint8_t boosterFlag = 0;
    std::vector<STBoosterEntry> boosters;  // int16 count

    bool operator==(const STBoosterList&) const = default;
};
struct STBoosterAdd {
    std::uint8_t boosterFlag = 0;
    STBoosterEntry booster;

    bool operator==(const STBoosterAdd&) const = default;
};

// The day-event boosters by id; a repeated id keeps the first value.
struct STDayEventBoosterList {
    std::map<std::uint16_t, std::uint16_t> boosters;  // int16 count

    bool operator==(const STDayEventBoosterList&) const = default;
};

[[nodiscard]] bool ReadDailyMission(XPacket& packet, STDailyMission& mission);
[[nodiscard]] bool ReadDailyMissionMap(XPacket& packet, std::map<std::uint32_t, STDailyMission>& missions);
[[nodiscard]] bool ReadDailyMissionList(XPacket& packet, std::vector<STDailyMission>& missions);
[[nodiscard]] bool ReadFeralogueEntry(XPacket& packet, STFeralogueEntry& entry);
[[nodiscard]] bool ReadFeralogueList(XPacket& packet, std::vector<STFeralogueEntry>& entries);
[[nodiscard]] bool ReadAchievementFlags(XPacket& packet, STAchievementFlags& flags);
[[nodiscard]] bool ReadAchievementProgressList(XPacket& packet, std::vector<STAchievementProgress>& progress);
[[nodiscard]] bool ReadAchievementUpdateList(XPacket& packet, std::vector<STAchievementUpdate>& updates);
[[nodiscard]] bool ReadSevenU16(XPacket& packet, STSevenU16& values);
// int16 count, then the statistics, appended in wire order.
[[nodiscard]] bool ReadUserStatisticList(XPacket& packet, std::vector<STUserStatistic>& list);
[[nodiscard]] bool ReadUserStatisticUpdateList(XPacket& packet, std::vector<STUserStatisticUpdate>& updates);
[[nodiscard]] bool ReadBoosterList(XPacket& packet, STBoosterList& list);
[[nodiscard]] bool ReadBoosterAdd(XPacket& packet, STBoosterAdd& add);
[[nodiscard]] bool ReadDayEventBoosterList(XPacket& packet, std::map<std::uint16_t, std::uint16_t>& boosters);
