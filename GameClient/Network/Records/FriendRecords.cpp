/*
 * Reads and writes friend records through the Wire templates. Lists that consist of nothing but
 * rows are read straight into the caller's vector, while those with an extra field beside the rows
 * are read as a whole record so that the field is consumed too.
 */
#include "Network/Records/FriendRecords.h"

#include "Network/Records/FriendRecordLayouts.h"

// The fixed fields take 45 bytes and the two strings, when empty, 2 bytes each.
static_assert(Wire::kMinWireSize<STFriendInfo> == 49);
static_assert(Wire::kWireSize<STFriendRecruitListRequest> == 7);

bool ReadFriendInfo(XPacket& packet, STFriendInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadFriendList(XPacket& packet, std::vector<STFriendInfo>& friends) {
    // This count type is stated separately from the one in the STFriendList layout; the two must
    // stay equal, as must those of the block and recruit lists below.
    return Wire::ReadList<std::int32_t>(packet, friends, "friend list");
}
bool ReadBlockInfo(XPacket& packet, STBlockInfo& block) { return Wire::ReadRecord(packet, block); }
bool ReadBlockList(XPacket& packet, std::vector<STBlockInfo>& blocks) {
    return Wire::ReadList<std::int8_t>(packet, blocks, "block list");
}
bool ReadFriendInvite(XPacket& packet, STFriendInvite& invite) { return Wire::ReadRecord(packet, invite); }
bool WriteFriendInviteAccept(XPacket& packet, const STFriendInviteAccept& accept) {
    return Wire::WriteRecord(packet, accept);
}
bool ReadFriendRecruitInfo(XPacket& packet, STFriendRecruitInfo& row) { return Wire::ReadRecord(packet, row); }
bool ReadFriendRecruitList(XPacket& packet, std::vector<STFriendRecruitInfo>& rows) {
    return Wire::ReadList<std::int8_t>(packet, rows, "friend recruit list");
}
bool WriteFriendRecruitListRequest(XPacket& packet, const STFriendRecruitListRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool ReadFriendCard(XPacket& packet, STFriendCard& card) { return Wire::ReadRecord(packet, card); }
bool ReadFriendFindList(XPacket& packet, STFriendFindList& list) { return Wire::ReadRecord(packet, list); }
bool ReadFriendRecommendInfo(XPacket& packet, STFriendRecommendInfo& row) { return Wire::ReadRecord(packet, row); }
// Read as a record because a 32-bit value precedes the row count.
bool ReadFriendRecommendList(XPacket& packet, STFriendRecommendList& list) { return Wire::ReadRecord(packet, list); }
