/*
 * Reads progress records from packets and tests single achievement flags. Some readers take a
 * whole message; others take one part, such as the flag block or a bare list, so a caller that
 * reads a message in parts must call them in the layout's order. The size checks stop the build
 * when a layout no longer adds up to its expected byte count.
 */
#include "Network/Records/MissionRecords.h"

#include "Network/Records/MissionRecordLayouts.h"

static_assert(Wire::kWireSize<STUserStatistic> == 21);
static_assert(Wire::kWireSize<STDailyMission> == 41);
static_assert(Wire::kWireSize<STFeralogueEntry> == 6);
static_assert(Wire::kWireSize<STAchievementProgress> == 12);
static_assert(Wire::kWireSize<STAchievementUpdate> == 19);
// Empty lists still send their counts: 128 flag bytes + 1 + 14 + 2 = 145.
static_assert(Wire::kMinWireSize<STAchievementSelect> == 145);
static_assert(Wire::kWireSize<STUserStatisticUpdate> == 29);
static_assert(Wire::kWireSize<STBoosterEntry> == 10);

bool IsAchievementFlagSet(const STAchievementFlags& flags, std::size_t n) {
    // Keeps the index inside the block: flag 1023 is bit 7 of byte 127, and 1024 would be byte
    // 128, past the end.
    if (n >= STAchievementFlags::kFlags) return false;
    // Flag 10 is bit 2 of byte 1, so a byte value of 4 there means set. The shift binds tighter
    // than the mask.
    return (flags.bytes[n / 8] >> (n % 8) & 1) != 0;
}

bool ReadDailyMission(XPacket& packet, STDailyMission& mission) { return Wire::ReadRecord(packet, mission); }
// Expects the count next, so the renew byte of the list message must already have been read.
bool ReadDailyMissionMap(XPacket& packet, std::map<std::uint32_t, STDailyMission>& missions) {
    return Wire::ReadMap<std::int16_t, true>(packet, missions, "daily mission list");
}
bool ReadDailyMissionList(XPacket& packet, std::vector<STDailyMission>& missions) {
    return Wire::ReadList<std::int16_t>(packet, missions, "daily mission update");
}
bool ReadFeralogueEntry(XPacket& packet, STFeralogueEntry& entry) { return Wire::ReadRecord(packet, entry); }
bool ReadFeralogueList(XPacket& packet, std::vector<STFeralogueEntry>& entries) {
    return Wire::ReadList<std::int16_t>(packet, entries, "feralogue list");
}
bool ReadAchievementFlags(XPacket& packet, STAchievementFlags& flags) { return Wire::ReadRecord(packet, flags); }
bool ReadAchievementProgressList(XPacket& packet, std::vector<STAchievementProgress>& progress) {
    return Wire::ReadList<std::int8_t>(packet, progress, "achievement progress list");
}
bool ReadAchievementUpdateList(XPacket& packet, std::vector<STAchievementUpdate>& updates) {
    return Wire::ReadList<std::int8_t>(packet, updates, "achievement update list");
}
bool ReadSevenU16(XPacket& packet, STSevenU16& values) { return Wire::ReadRecord(packet, values); }
bool ReadUserStatisticList(XPacket& packet, std::vector<STUserStatistic>& list) {
    return Wire::ReadList<std::int16_t>(packet, list, "user statistic list");
}
bool ReadUserStatisticUpdateList(XPacket& packet, std::vector<STUserStatisticUpdate>& updates) {
    return Wire::ReadList<std::int16_t>(packet, updates, "user statistic update list");
}
bool ReadBoosterList(XPacket& packet, STBoosterList& list) { return Wire::ReadRecord(packet, list); }
bool ReadBoosterAdd(XPacket& packet, STBoosterAdd& add) { return Wire::ReadRecord(packet, add); }
bool ReadDayEventBoosterList(XPacket& packet, std::map<std::uint16_t, std::uint16_t>& boosters) {
    // With false the first value wins: 5 to 10, then 5 to 20 leaves 10.
    return Wire::ReadMap<std::int16_t, false>(packet, boosters, "day-event booster list");
}
