/*
 * Decodes the favourite, board and ranking bodies and encodes the request that writes a post, each
 * by one call into the shared codec. The list readers that take a bare vector pass the count type
 * and a name for the list themselves.
 */
#include "Network/Records/MyRoomBoardRecords.h"

#include "Network/Records/MyRoomBoardRecordLayouts.h"

// 16 + 1 + 2 + 2 + 48 + 72 + 8 + 4 with both texts empty.
static_assert(Wire::kMinWireSize<STRoomBoardPost> == 153);

bool ReadRoomFavoriteInfo(XPacket& packet, STRoomFavoriteInfo& info) { return Wire::ReadRecord(packet, info); }
// The int8 count must match the one in the STRoomFavoriteList layout, since both describe the same
// list form.
bool ReadRoomFavoriteList(XPacket& packet, std::vector<STRoomFavoriteInfo>& rooms) {
    return Wire::ReadList<std::int8_t>(packet, rooms, "favourite room list");
}
bool ReadRoomBoardPost(XPacket& packet, STRoomBoardPost& post) { return Wire::ReadRecord(packet, post); }
bool ReadRoomBoardList(XPacket& packet, STRoomBoardList& list) { return Wire::ReadRecord(packet, list); }
bool WriteRoomBoardPost(XPacket& packet, const STRoomBoardWriteRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool ReadRoomRankInfo(XPacket& packet, STRoomRankInfo& row) { return Wire::ReadRecord(packet, row); }
bool ReadRoomRankList(XPacket& packet, std::vector<STRoomRankInfo>& rows) {
    return Wire::ReadList<std::int8_t>(packet, rows, "room ranking");
}
bool ReadRoomBoardWriteResult(XPacket& packet, STRoomBoardWriteResult& result) {
    return Wire::ReadRecord(packet, result);
}
