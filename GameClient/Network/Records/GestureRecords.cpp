/*
 * Passes gesture, emoticon and win-motion records to the Wire templates and returns their result.
 * Some records travel both ways and have a reader and a writer; the emoticon slots and the
 * win-motion result are only read here, and the win-motion info is only written.
 */
#include "Network/Records/GestureRecords.h"

#include "Network/Records/GestureRecordLayouts.h"

static_assert(Wire::kWireSize<STGestureInfo> == 24);
static_assert(Wire::kWireSize<STGestureSlotInfo> == 24);
// Two empty lists still send their int16 counts, 2 + 2 bytes; the remaining 36 are the two slot
// fields.
static_assert(Wire::kMinWireSize<STEmoticonSlotInfo> == 4 + 36);
// Eight bytes for uaid and ucid, plus the int16 count of an empty list.
static_assert(Wire::kMinWireSize<STWinMotionInfo> == 10);

bool WriteGestureInfo(XPacket& packet, const STGestureInfo& gesture) { return Wire::WriteRecord(packet, gesture); }
bool ReadGestureInfo(XPacket& packet, STGestureInfo& gesture) { return Wire::ReadRecord(packet, gesture); }
bool WriteGestureSlotInfo(XPacket& packet, const STGestureSlotInfo& slots) { return Wire::WriteRecord(packet, slots); }
bool ReadGestureSlotInfo(XPacket& packet, STGestureSlotInfo& slots) { return Wire::ReadRecord(packet, slots); }
bool ReadEmoticonSlotInfo(XPacket& packet, STEmoticonSlotInfo& slots) { return Wire::ReadRecord(packet, slots); }
bool WriteEmoticonShowInfo(XPacket& packet, const STEmoticonShowInfo& show) { return Wire::WriteRecord(packet, show); }
bool ReadEmoticonShowInfo(XPacket& packet, STEmoticonShowInfo& show) { return Wire::ReadRecord(packet, show); }
bool WriteWinMotionInfo(XPacket& packet, const STWinMotionInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadWinMotionResult(XPacket& packet, STWinMotionResult& result) { return Wire::ReadRecord(packet, result); }
