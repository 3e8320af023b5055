/*
 * Reads and writes social-item and card-game bodies, and looks up a user's slot in an object. The
 * codecs hand over to the Wire templates, which walk the field lists of the layouts header. The
 * slot lookup touches no packet and works on an object that is already filled.
 */
#include "Network/Records/SocialItemRecords.h"

#include "Network/Records/SocialItemRecordLayouts.h"

static_assert(Wire::kWireSize<STSocialItemSlot> == 5);
// Fixed fields 4 + 4 + 4 + 2 + 8 = 22, a user count of 1 byte and four slots of 5 give 43; each
// user adds 4.
static_assert(Wire::kMinWireSize<STSocialItemInfo> == 43);
static_assert(Wire::kWireSize<STSocialItemUseRequest> == 21);
static_assert(Wire::kWireSize<STCardPlayer> == 12);

// Scans upwards, so the lowest index wins when a user appears twice: slot users 7, 9, 9, 0 and
// userId 9 give index 1 with that slot's state. A userId of 0 matches the first free slot.
STSocialItemUserSlot FindSocialItemSlot(const STSocialItemInfo& info, std::uint32_t userId) {
    for (int i = 0; i < STSocialItemInfo::kSlots; ++i) {
        if (info.slots[i].slotUserId == userId) {
            return {static_cast<std::uint8_t>(i), info.slots[i].slotState};
        }
    }
    // This result equals a real match in slot 0 with state 0, so the return value alone does not
    // tell a caller whether the user was found.
    return {};
}

bool ReadSocialItemInfo(XPacket& packet, STSocialItemInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadSocialItemInInfo(XPacket& packet, STSocialItemInInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadSocialItemInfos(XPacket& packet, std::vector<STSocialItemInInfo>& objects) {
    return Wire::ReadList<std::int8_t>(packet, objects, "social-item list");
}
bool WriteSocialItemUse(XPacket& packet, const STSocialItemUseRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool ReadSocialItemUseResult(XPacket& packet, STSocialItemUseResult& result) {
    return Wire::ReadRecord(packet, result);
}
bool ReadSocialItemStopResult(XPacket& packet, STSocialItemStopResult& result) {
    return Wire::ReadRecord(packet, result);
}
bool WriteSocialItemPlayStart(XPacket& packet, const STSocialItemPlayStart& start) {
    return Wire::WriteRecord(packet, start);
}
bool ReadSocialItemPlayStart(XPacket& packet, STSocialItemPlayStart& start) { return Wire::ReadRecord(packet, start); }
bool WriteCardPlayer(XPacket& packet, const STCardPlayer& player) { return Wire::WriteRecord(packet, player); }
bool ReadCardPlayer(XPacket& packet, STCardPlayer& player) { return Wire::ReadRecord(packet, player); }
bool WriteSocialItemPlayGame(XPacket& packet, const STCardTurn& turn) { return Wire::WriteRecord(packet, turn); }
bool ReadSocialItemPlayGame(XPacket& packet, STCardTurn& turn) { return Wire::ReadRecord(packet, turn); }
bool ReadSocialItemPlayUserInfo(XPacket& packet, STCardUserInfo& info) { return Wire::ReadRecord(packet, info); }
