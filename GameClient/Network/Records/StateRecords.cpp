/*
 * Decodes the shared small bodies and the maze, district, option and match records; the three-word
 * body is the only one that also has an encoder here. Whole records go through Wire::ReadRecord,
 * and bare lists through Wire::ReadList, whose template argument sets the width of the count.
 */
#include "Network/Records/StateRecords.h"

#include "Network/Records/StateRecordLayouts.h"

static_assert(Wire::kWireSize<STServerOptionFlags> == 15);
// Five words and a byte: 5 * 4 + 1 = 21.
static_assert(Wire::kWireSize<STMazeShareState> == 21);
static_assert(Wire::kWireSize<STDistrictShareState> == 9);
static_assert(Wire::kWireSize<STMazeInteraction> == 10);

bool WritePacketThreeU32(XPacket& packet, const STThreeU32& values) { return Wire::WriteRecord(packet, values); }
bool ReadPacketU32(XPacket& packet, std::uint32_t& value) { return Wire::ReadValue(packet, value, "uint32 body"); }
bool ReadPacketU32x3(XPacket& packet, STThreeU32& values) { return Wire::ReadRecord(packet, values); }
bool ReadPacketFourU32(XPacket& packet, STFourU32& values) { return Wire::ReadRecord(packet, values); }
bool ReadPacketU32U64(XPacket& packet, STU32U64& values) { return Wire::ReadRecord(packet, values); }
bool ReadPacketU32TwoU16(XPacket& packet, STU32TwoU16& values) { return Wire::ReadRecord(packet, values); }
bool ReadServerOptionFlags(XPacket& packet, STServerOptionFlags& flags) { return Wire::ReadRecord(packet, flags); }
// The int16 count is stated both here and in the layout of STMazeShareStateList; the two must
// change together, or they would read the same body differently.
bool ReadMazeShareStateList(XPacket& packet, std::vector<STMazeShareState>& states) {
    return Wire::ReadList<std::int16_t>(packet, states, "maze share-point states");
}
// The count byte is signed: 200 arrives as -56, and a count of zero or less reads no entries.
bool ReadDistrictShareStateList(XPacket& packet, std::vector<STDistrictShareState>& districts) {
    return Wire::ReadList<std::int8_t>(packet, districts, "district share-point states");
}
bool ReadSharePointValues(XPacket& packet, STSharePointValues& values) { return Wire::ReadRecord(packet, values); }
bool ReadSharePointUpdate(XPacket& packet, STSharePointUpdate& update) { return Wire::ReadRecord(packet, update); }
// Reads the entries alone. On a body laid out as STMazeClearInfo it would leave the 5 bytes of
// clearValue and clearByte unread.
bool ReadMazeClearList(XPacket& packet, std::vector<STIdValueList>& entries) {
    return Wire::ReadList<std::int8_t>(packet, entries, "maze clear list");
}
bool ReadMazeClearInfo(XPacket& packet, STMazeClearInfo& info) { return Wire::ReadRecord(packet, info); }
// Counts the entries held in the record; clearValue plays no part in it.
std::size_t MazeClearCount(const STMazeClearInfo& info) { return info.entries.size(); }
bool ReadMazeInteraction(XPacket& packet, STMazeInteraction& interaction) {
    return Wire::ReadRecord(packet, interaction);
}
// Entries already in the vector stay in front of the new ones, so a caller that wants a fresh list
// has to pass an empty one.
bool ReadMazeInteractionList(XPacket& packet, std::vector<STMazeInteraction>& interactions) {
    return Wire::ReadList<std::int8_t>(packet, interactions, "maze interaction list");
}
bool ReadPvpMatchEntry(XPacket& packet, STPvpMatchEntry& entry) { return Wire::ReadRecord(packet, entry); }
