/*
 * Implements the item message codecs as thin calls into the generic wire code. Single records take
 * their field order from the layout header, while bare lists pass the count type here and work
 * directly on the caller's vector. For those lists the wrapper structs in the header are not used,
 * so the count type in the call decides how many bytes are read or written. The result of the wire
 * call is returned unchanged, and callers must test it before using what was read.
 */
#include "Network/Records/InventoryRecords.h"

#include "Network/Records/InventoryRecordLayouts.h"

// The wire size is 4 + 8 = 12, while the struct in memory is usually 16 because of alignment, so
// the fields must be coded one by one.
static_assert(Wire::kWireSize<STRequestStamp> == 12);
static_assert(Wire::kWireSize<STItemPlace> == 7);
// Two 7-byte places make the 14, and the stamp adds 12.
static_assert(Wire::kWireSize<STItemMoveRequest> == 14 + 12);
static_assert(Wire::kWireSize<STItemMoveResult> == 16);
static_assert(Wire::kWireSize<STQuickSlotCard> == 21);
// The serial takes 8 and the count 4, which leaves 3 bytes for the item position.
static_assert(Wire::kWireSize<STItemBreakInfo> == 15);

bool WriteRequestStamp(XPacket& packet, const STRequestStamp& stamp) { return Wire::WriteRecord(packet, stamp); }
bool WriteStorageKindList(XPacket& packet, const std::vector<std::uint8_t>& kinds) {
    // A signed count byte ends at 127; 128 would turn into -128 on the wire.
    return Wire::WriteList<std::int8_t>(packet, kinds);
}
// Writes only the two places, 14 bytes. The stamp is not included; calling WriteRequestStamp
// straight after this gives the 26-byte layout of STItemMoveRequest.
bool WriteItemMove(XPacket& packet, const STItemMoveInfo& move) { return Wire::WriteRecord(packet, move); }
bool WriteItemDivide(XPacket& packet, const STItemDivideInfo& divide) { return Wire::WriteRecord(packet, divide); }
bool WriteItemCombine(XPacket& packet, const STItemCombineInfo& combine) { return Wire::WriteRecord(packet, combine); }
bool WriteItemUse(XPacket& packet, const STItemUseInfo& use) { return Wire::WriteRecord(packet, use); }
bool WriteMoneyMove(XPacket& packet, const STMoneyMoveInfo& money) { return Wire::WriteRecord(packet, money); }
bool WriteItemUseSelect(XPacket& packet, const STItemUseSelectInfo& select) {
    return Wire::WriteRecord(packet, select);
}
// Sends four 32-bit values, whereas ReadQuickSlotValues takes five, so the two are not a matching
// pair.
bool WriteQuickSlotItem(XPacket& packet, const STFourU32& values) { return Wire::WriteRecord(packet, values); }
bool WriteQuickSlotCards(XPacket& packet, const std::vector<STQuickSlotCard>& cards) {
    return Wire::WriteList<std::int32_t>(packet, cards);
}
bool ReadQuickSlotCards(XPacket& packet, std::vector<STQuickSlotCard>& cards) {
    return Wire::ReadList<std::int32_t>(packet, cards, "card quick-slot list");
}
bool ReadOpenSlotInfo(XPacket& packet, std::vector<STOpenSlotEntry>& entries) {
    return Wire::ReadList<std::int8_t>(packet, entries, "open slot list");
}
bool ReadItemMoveResult(XPacket& packet, std::vector<STItemMoveResult>& moves) {
    return Wire::ReadList<std::int8_t>(packet, moves, "item move result");
}
bool ReadItemDivideResult(XPacket& packet, STItemDivideResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadItemCombineResult(XPacket& packet, STItemCombineResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadItemUseResult(XPacket& packet, STItemUseResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadItemReduce(XPacket& packet, STItemReduce& reduce) { return Wire::ReadRecord(packet, reduce); }
bool ReadItemLineUp(XPacket& packet, std::vector<STItemLineUpEntry>& entries) {
    return Wire::ReadList<std::uint16_t>(packet, entries, "item line-up");
}
bool ReadQuickSlotValues(XPacket& packet, STQuickSlotValues& values) { return Wire::ReadRecord(packet, values); }
// Starts at the page count. For a body laid out as STQuickSlotLoad, ReadQuickSlotValues has to run
// first to consume the 20 bytes ahead of it.
bool ReadQuickSlotCardPages(XPacket& packet, STCardDeckPageList& pages) { return Wire::ReadRecord(packet, pages); }
bool ReadCardDeckPage(XPacket& packet, STCardDeckPage& page) { return Wire::ReadRecord(packet, page); }
bool ReadItemEndurance(XPacket& packet, std::vector<STItemEnduranceEntry>& entries) {
    return Wire::ReadList<std::uint8_t>(packet, entries, "item endurance list");
}
// Reads one bare 64-bit value, with no record or count around it.
bool ReadItemSerial(XPacket& packet, std::int64_t& serial) { return Wire::ReadValue(packet, serial, "item serial"); }
bool ReadItemCoolTimes(XPacket& packet, std::vector<STItemCoolTime>& coolTimes) {
    return Wire::ReadList<std::int32_t>(packet, coolTimes, "item cool-time list");
}
bool ReadItemSerialPairList(XPacket& packet, std::vector<STItemSerialPair>& entries) {
    return Wire::ReadList<std::int8_t>(packet, entries, "item serial pair list");
}
// Elements are the same STSerialValue that ReadItemSerialValue reads singly; here an int16 count
// precedes them, so the two readers cannot be exchanged.
bool ReadAppearanceList(XPacket& packet, std::vector<STSerialValue>& entries) {
    return Wire::ReadList<std::int16_t>(packet, entries, "appearance list");
}
bool ReadItemSerialValue(XPacket& packet, STSerialValue& value) { return Wire::ReadRecord(packet, value); }
bool ReadProductionList(XPacket& packet, STProductionList& list) { return Wire::ReadRecord(packet, list); }
bool ReadPacketU8U32(XPacket& packet, STByteU32& value) { return Wire::ReadRecord(packet, value); }
