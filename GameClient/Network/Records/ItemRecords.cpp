/*
 * Implements the item codecs that the other message groups build on, handing each record to the
 * generic codec with its layout. Single records and the list with a trailer go through the record
 * functions, and bare lists through the list functions with an explicit count type. Size
 * assertions guard the wire format at compile time.
 */
#include "Network/Records/ItemRecords.h"

#include "Network/Records/ItemRecordLayouts.h"

static_assert(Wire::kWireSize<STItemPos> == 3);
static_assert(Wire::kWireSize<STRewardItem> == 7);
// 8 + 4 + 1 + 5 * (2 + 4): all five options are sent, whatever socketCount says.
static_assert(Wire::kWireSize<STItemSocketInfo> == 43);
// 8 + 3 * 5 * 4, the serial and then the full grid of values.
static_assert(Wire::kWireSize<STItemBroachInfo> == 68);
// 86 fixed bytes, the text's count included; a default text adds its 15 bytes.
static_assert(Wire::kMinWireSize<STItemInfo> == 86);

bool WriteItemInfo(XPacket& packet, const STItemInfo& item) { return Wire::WriteRecord(packet, item); }
bool ReadItemInfo(XPacket& packet, STItemInfo& item) { return Wire::ReadRecord(packet, item); }
bool WriteItemPos(XPacket& packet, const STItemPos& pos) { return Wire::WriteRecord(packet, pos); }
bool ReadItemPos(XPacket& packet, STItemPos& pos) { return Wire::ReadRecord(packet, pos); }
// Writes no field ahead of the count, so an empty vector is a single zero byte.
bool WriteItemPosList(XPacket& packet, const std::vector<STItemPos>& positions) {
    return Wire::WriteList<std::int8_t>(packet, positions);
}
bool WriteItemSlotInfo(XPacket& packet, const STItemSlotInfo& slotInfo) { return Wire::WriteRecord(packet, slotInfo); }
bool ReadItemSlotInfo(XPacket& packet, STItemSlotInfo& slotInfo) { return Wire::ReadRecord(packet, slotInfo); }
// Read as a record because a trailer byte follows the items; a bare list read would leave that
// byte at the cursor for the next decoder.
bool ReadItemInfoList(XPacket& packet, STItemInfoList& list) { return Wire::ReadRecord(packet, list); }
bool ReadRewardItemList(XPacket& packet, std::vector<STRewardItem>& list) {
    return Wire::ReadList<std::int8_t>(packet, list, "reward item list");
}
bool ReadItemSocketInfo(XPacket& packet, STItemSocketInfo& socket) { return Wire::ReadRecord(packet, socket); }
bool ReadItemSocketInfoList(XPacket& packet, std::vector<STItemSocketInfo>& list) {
    return Wire::ReadList<std::uint16_t>(packet, list, "item socket list");
}
bool ReadItemBroachInfo(XPacket& packet, STItemBroachInfo& broach) { return Wire::ReadRecord(packet, broach); }
// Despite the general name, it decodes only 68-byte brooch records.
bool ReadPacketU16CountedRecords(XPacket& packet, std::vector<STItemBroachInfo>& list) {
    return Wire::ReadList<std::uint16_t>(packet, list, "item brooch list");
}
