/*
 * Reads the maze limit bodies by handing each record to the codec, which follows its declared
 * layout. The asserts pin the layouts to byte counts, so a field that changes size stops the build
 * instead of shifting what follows it in the packet.
 */
#include "Network/Records/MazeLimitRecords.h"

#include "Network/Records/MazeLimitRecordLayouts.h"

static_assert(Wire::kWireSize<STMazeLimitEntry> == 4);
// The form with no entries: 2 + 2 + 8 + 1 and a 2-byte count. Three entries of 4 bytes bring a
// group to 27.
static_assert(Wire::kMinWireSize<STMazeLimitGroup> == 15);
static_assert(Wire::kMinWireSize<STMazeLimitGroupList> == 11);
static_assert(Wire::kWireSize<STMazeRewardLimit> == 33);
static_assert(Wire::kWireSize<STMazeRewardLimitDecrease> == 14);

bool ReadMazeLimitCount(XPacket& packet, STMazeLimitCount& count) { return Wire::ReadRecord(packet, count); }
bool ReadMazeLimitGroup(XPacket& packet, STMazeLimitGroup& group) { return Wire::ReadRecord(packet, group); }
bool ReadMazeLimitGroupList(XPacket& packet, STMazeLimitGroupList& list) { return Wire::ReadRecord(packet, list); }
bool ReadMazeLimitGroupReset(XPacket& packet, STMazeLimitGroupReset& reset) { return Wire::ReadRecord(packet, reset); }
bool ReadMazeRewardLimit(XPacket& packet, STMazeRewardLimit& limit) { return Wire::ReadRecord(packet, limit); }
// Fills a plain vector from the same int16-counted form that STMazeRewardLimitList declares.
bool ReadMazeRewardLimitList(XPacket& packet, std::vector<STMazeRewardLimit>& limits) {
    return Wire::ReadList<std::int16_t>(packet, limits, "maze reward limits");
}
bool ReadMazeRewardLimitDecrease(XPacket& packet, STMazeRewardLimitDecrease& decrease) {
    return Wire::ReadRecord(packet, decrease);
}
