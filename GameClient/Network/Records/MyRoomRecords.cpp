/*
 * Wraps the shared codec in one function per room, furniture, flowerpot or settings body. Single
 * records take their form from the layouts, while the list functions name the count type at the
 * call. Such a type has to agree with the matching layout, or the count would be read at the wrong
 * width.
 */
#include "Network/Records/MyRoomRecords.h"

#include "Network/Records/MyRoomRecordLayouts.h"

// 8 + 4 + 1 + 4 = 17; in memory, alignment makes the struct larger.
static_assert(Wire::kWireSize<STFurniture> == 17);
// 16 + 32 + 1 + 1 = 50, the last byte being the count of an empty help list.
static_assert(Wire::kMinWireSize<STPollenInfo> == 50);

bool ReadMyRoomInfo(XPacket& packet, STMyRoomInfo& room) { return Wire::ReadRecord(packet, room); }
bool WriteFurniture(XPacket& packet, const STFurniture& furniture) { return Wire::WriteRecord(packet, furniture); }
bool ReadFurniture(XPacket& packet, STFurniture& furniture) { return Wire::ReadRecord(packet, furniture); }
// Writes the unsigned count of the edit request, not the signed one ReadFurnitureList expects, so
// the two are not a matching pair.
bool WriteFurnitureList(XPacket& packet, const std::vector<STFurniture>& furniture) {
    return Wire::WriteList<std::uint16_t>(packet, furniture);
}
bool ReadFurnitureList(XPacket& packet, std::vector<STFurniture>& furniture) {
    return Wire::ReadList<std::int16_t>(packet, furniture, "furniture list");
}
bool ReadFurnitureUsers(XPacket& packet, std::vector<STFurnitureUser>& users) {
    return Wire::ReadList<std::int8_t>(packet, users, "furniture users");
}
bool ReadPollenList(XPacket& packet, std::vector<STPollenInfo>& pollens) {
    return Wire::ReadList<std::int8_t>(packet, pollens, "flowerpot list");
}
bool ReadPollenInfo(XPacket& packet, STPollenInfo& pollen) { return Wire::ReadRecord(packet, pollen); }
bool ReadPollenCultivation(XPacket& packet, STPollenCultivation& cultivation) {
    return Wire::ReadRecord(packet, cultivation);
}
bool ReadDoorStates(XPacket& packet, std::vector<std::uint8_t>& states) {
    return Wire::ReadList<std::int8_t>(packet, states, "door states");
}
bool WriteByteAndText(XPacket& packet, const STByteAndText& value) { return Wire::WriteRecord(packet, value); }
bool ReadMyRoomSetup(XPacket& packet, STMyRoomSetup& setup) { return Wire::ReadRecord(packet, setup); }
