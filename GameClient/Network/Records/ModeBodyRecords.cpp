/*
 * Writes the matching requests and reads the mode group's message bodies through the shared codec.
 * Each function returns the codec's result unchanged. Apart from the roguelike values, which are
 * read straight into a vector, they work on whole records, so the field order lives in the layouts
 * alone.
 */
#include "Network/Records/ModeBodyRecords.h"

#include "Network/Records/ModeBodyRecordLayouts.h"

static_assert(Wire::kWireSize<STFriendlyMatchInfo> == 21);
// One 4-byte value and three windows of two 8-byte times: 4 + 3 * 16 = 52.
static_assert(Wire::kWireSize<STMatchStateInfo> == 52);
// The fixed fields take 2 + 2 + 4 + 6 = 14 bytes, and the two group counts add 2 each even when
// both groups are empty.
static_assert(Wire::kMinWireSize<STBattleRoomInfo> == 18);

bool WriteMatchingEnterRequest(XPacket& packet, const STMatchingEnterRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WritePvpMatchingEnterRequest(XPacket& packet, const STPvpMatchingEnterRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WritePvpSkillExcludeRequest(XPacket& packet, const STPvpSkillExcludeRequest& request) {
    return Wire::WriteRecord(packet, request);
}
// Uses the same layout as the reader below, so a field change affects both directions at once.
bool WriteFriendlyMatchInfo(XPacket& packet, const STFriendlyMatchInfo& info) { return Wire::WriteRecord(packet, info); }
bool ReadFriendlyMatchInfo(XPacket& packet, STFriendlyMatchInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadMatchMemberInfo(XPacket& packet, STMatchMemberInfo& member) { return Wire::ReadRecord(packet, member); }
bool ReadMatchResult(XPacket& packet, STMatchResult& result) { return Wire::ReadRecord(packet, result); }
bool ReadMatchStateInfo(XPacket& packet, STMatchStateInfo& state) { return Wire::ReadRecord(packet, state); }
bool ReadPvpMatchList(XPacket& packet, STPvpMatchList& list) { return Wire::ReadRecord(packet, list); }
bool ReadBattleOperationInfo(XPacket& packet, STBattleOperationInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadBattleOperationRank(XPacket& packet, STBattleOperationRank& rank) { return Wire::ReadRecord(packet, rank); }
bool ReadBattleOperationRankList(XPacket& packet, STBattleOperationRankList& list) {
    return Wire::ReadRecord(packet, list);
}
// Reads the same bytes as the STRoguelikeValueList layout, an int16 count and 16 bytes per entry,
// so the two must change together.
bool ReadRoguelikeValueList(XPacket& packet, std::vector<STRoguelikeValue>& entries) {
    return Wire::ReadList<std::int16_t>(packet, entries, "roguelike values");
}
bool ReadRoguelikeShopInfo(XPacket& packet, STRoguelikeShopInfo& shop) { return Wire::ReadRecord(packet, shop); }
bool ReadRoguelikeShopState(XPacket& packet, STRoguelikeShopState& state) { return Wire::ReadRecord(packet, state); }
bool ReadBattleRoomEntry(XPacket& packet, STBattleRoomEntry& entry) { return Wire::ReadRecord(packet, entry); }
bool ReadBattleRoomInfo(XPacket& packet, STBattleRoomInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadBattleRoomResult(XPacket& packet, STBattleRoomResult& result) { return Wire::ReadRecord(packet, result); }
