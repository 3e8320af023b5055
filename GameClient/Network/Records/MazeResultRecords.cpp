/*
 * Moves the maze result and event bodies between packets and records through the shared codec. The
 * party confirmation goes both ways over one layout, so question and answer cannot drift apart;
 * the asserts stop the build when a pinned layout changes size.
 */
#include "Network/Records/MazeResultRecords.h"

#include "Network/Records/MazeResultRecordLayouts.h"

static_assert(Wire::kWireSize<STMazeRewardOffer> == 15);
static_assert(Wire::kWireSize<STMazeReward> == 139);
// 4 + 8 + 12 with no padding: value64 starts at byte 4, so the struct's memory image is no
// substitute for the layout.
static_assert(Wire::kWireSize<STMazeExit> == 24);
static_assert(Wire::kWireSize<STInfiniteTowerReward> == 20);

bool ReadMazeRewardOffer(XPacket& packet, STMazeRewardOffer& pair) { return Wire::ReadRecord(packet, pair); }
bool ReadMazeReward(XPacket& packet, STMazeReward& result) { return Wire::ReadRecord(packet, result); }
// Takes the rows straight into a vector, in the int8-counted form STMazeRankEntry declares.
bool ReadMazeRankRows(XPacket& packet, std::vector<STMazeRankRow>& members) {
    return Wire::ReadList<std::int8_t>(packet, members, "maze member results");
}
bool ReadMazePartyConfirm(XPacket& packet, STMazePartyConfirm& confirm) { return Wire::ReadRecord(packet, confirm); }
bool WriteMazePartyConfirm(XPacket& packet, const STMazePartyConfirm& confirm) {
    return Wire::WriteRecord(packet, confirm);
}
bool WriteMazeExit(XPacket& packet, const STMazeExit& exit) { return Wire::WriteRecord(packet, exit); }
bool ReadMazePlayEvent(XPacket& packet, STMazePlayEvent& event) { return Wire::ReadRecord(packet, event); }
bool ReadInfiniteTowerReward(XPacket& packet, STInfiniteTowerReward& reward) {
    return Wire::ReadRecord(packet, reward);
}
