#include "Network/Records/ContentRecords.h"

#include "Network/Records/ContentRecordLayouts.h"

static_assert(Wire::kWireSize<STInteractionState> == 9);
static_assert(Wire::kWireSize<STObjectCountReport> == 88);
static_assert(Wire::kWireSize<STWorldModeEntry> == 49);
static_assert(Wire::kWireSize<STRoguelikeFlag> == 13);
static_assert(Wire::kMinWireSize<STGestureLists> == 7);

bool ReadInteractionStates(XPacket& packet, std::vector<STInteractionState>& states) {
    return Wire::ReadList<std::int8_t>(packet, states, "interaction states");
}
bool ReadInteractionResult(XPacket& packet, STInteractionResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadObjectCountReport(XPacket& packet, STObjectCountReport& report) { return Wire::ReadRecord(packet, report); }
bool ReadWorldModeEntry(XPacket& packet, STWorldModeEntry& entry) { return Wire::ReadRecord(packet, entry); }
bool ReadWorldModeEntries(XPacket& packet, std::vector<STWorldModeEntry>& entries) {
    return Wire::ReadList<std::int8_t>(packet, entries, "world-mode entries");
}
bool ReadWorldModeInfo(XPacket& packet, STWorldModeInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadWorldModeUpdate(XPacket& packet, STWorldModeUpdate& update) { return Wire::ReadRecord(packet, update); }
bool ReadWorldModeRank(XPacket& packet, STWorldModeRank& rank) { return Wire::ReadRecord(packet, rank); }
bool ReadWorldModeRanks(XPacket& packet, std::vector<STWorldModeRank>& ranks) {
    return Wire::ReadList<std::int8_t>(packet, ranks, "world-mode ranking");
}
bool ReadRestartUpdate(XPacket& packet, STRestartUpdate& update) { return Wire::ReadRecord(packet, update); }
bool ReadRoguelikeFlags(XPacket& packet, STRoguelikeFlags& flags) { return Wire::ReadRecord(packet, flags); }
bool ReadU32ByteList(XPacket& packet, std::vector<std::uint32_t>& values) {
    return Wire::ReadList<std::int8_t>(packet, values, "uint32 list");
}
bool ReadGestureLists(XPacket& packet, STGestureLists& lists) { return Wire::ReadRecord(packet, lists); }
bool ReadQuickSlotPageList(XPacket& packet, STQuickSlotPageList& list) { return Wire::ReadRecord(packet, list); }

bool WritePacketTwoU32AndU8(XPacket& packet, const STTwoIdsAndByte& values) {
    return Wire::WriteRecord(packet, values);
}
bool WritePacketU32AndU8(XPacket& packet, const STIdBytePair& values) { return Wire::WriteRecord(packet, values); }
