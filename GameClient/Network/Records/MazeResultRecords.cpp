#include "Network/Records/MazeResultRecords.h"

#include "Network/Records/MazeResultRecordLayouts.h"

static_assert(Wire::kWireSize<STMazeRewardPair> == 15);
static_assert(Wire::kWireSize<STMazeResult> == 139);
static_assert(Wire::kWireSize<STMazeExit> == 24);
static_assert(Wire::kWireSize<STInfiniteTowerReward> == 20);

bool ReadMazeRewardPair(XPacket& packet, STMazeRewardPair& pair) { return Wire::ReadRecord(packet, pair); }
bool ReadMazeResult(XPacket& packet, STMazeResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadMazeMemberResults(XPacket& packet, std::vector<STMazeMemberResult>& members) {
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
