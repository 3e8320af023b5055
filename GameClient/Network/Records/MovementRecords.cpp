/*
 * Gives each movement message a plain encode or decode function over the shared record codec, so
 * callers need the record header but not the layout templates. The size assertions run at compile
 * time and stop the build when a field is added, dropped or changed in width. Some records go one
 * way only here: the position report is written, the rotation is read. The functions keep no state
 * of their own; the packet's cursor decides where each record starts.
 */
#include "Network/Records/MovementRecords.h"

#include "Network/Records/MovementRecordLayouts.h"

// 4 + 8 + 12 + 4 + 8 + 1 + 4 + 4 + 1 + 1 = 47. This checks the sum and not the order: swapping two
// fields of equal width would still pass.
static_assert(Wire::kWireSize<STMoveInfo> == 47);
static_assert(Wire::kWireSize<STMoveStopInfo> == 33);
static_assert(Wire::kWireSize<STPositionSyncInfo> == 32);
// Same size as the position sync but not interchangeable with it: without the session pair the
// position starts at offset 4 instead of 12, and two reserved values close the record.
static_assert(Wire::kWireSize<STMoveIgnoreMotionDeltaInfo> == 32);
static_assert(Wire::kWireSize<STMoveRotationInfo> == 8);
static_assert(Wire::kWireSize<STJumpInfo> == 48);
static_assert(Wire::kWireSize<STStanceInfo> == 28);
static_assert(Wire::kWireSize<STMotionSyncInfo> == 8);
// 4 + 2 + 4 + 4: transportNpcId follows at wire offset 6, though alignment puts it at 8 in memory.
static_assert(Wire::kWireSize<STTransportTakeInfo> == 14);
static_assert(Wire::kWireSize<STLoopMotionInfo> == 36);
static_assert(Wire::kWireSize<STPositionInfo> == 16);
static_assert(Wire::kWireSize<STGroundStateInfo> == 12);

bool WriteMoveInfo(XPacket& packet, const STMoveInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadMoveInfo(XPacket& packet, STMoveInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteMoveStopInfo(XPacket& packet, const STMoveStopInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadMoveStopInfo(XPacket& packet, STMoveStopInfo& info) { return Wire::ReadRecord(packet, info); }
bool WritePositionSyncInfo(XPacket& packet, const STPositionSyncInfo& info) {
    return Wire::WriteRecord(packet, info);
}
// The reserved pair is written as the caller holds it; a default-built record sends two zeros.
bool WriteMoveIgnoreMotionDeltaInfo(XPacket& packet, const STMoveIgnoreMotionDeltaInfo& info) {
    return Wire::WriteRecord(packet, info);
}
bool ReadMoveIgnoreMotionDeltaInfo(XPacket& packet, STMoveIgnoreMotionDeltaInfo& info) {
    return Wire::ReadRecord(packet, info);
}
bool ReadMoveRotationInfo(XPacket& packet, STMoveRotationInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteJumpInfo(XPacket& packet, const STJumpInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadJumpInfo(XPacket& packet, STJumpInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteStanceInfo(XPacket& packet, const STStanceInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadStanceInfo(XPacket& packet, STStanceInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteMotionSyncInfo(XPacket& packet, const STMotionSyncInfo& info) { return Wire::WriteRecord(packet, info); }
bool WriteTransportTakeInfo(XPacket& packet, const STTransportTakeInfo& info) {
    return Wire::WriteRecord(packet, info);
}
bool ReadTransportTakeInfo(XPacket& packet, STTransportTakeInfo& info) { return Wire::ReadRecord(packet, info); }
bool WriteLoopMotionInfo(XPacket& packet, const STLoopMotionInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadLoopMotionInfo(XPacket& packet, STLoopMotionInfo& info) { return Wire::ReadRecord(packet, info); }
bool WritePositionInfo(XPacket& packet, const STPositionInfo& info) { return Wire::WriteRecord(packet, info); }
bool WriteGroundStateInfo(XPacket& packet, const STGroundStateInfo& info) { return Wire::WriteRecord(packet, info); }
