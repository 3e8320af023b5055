/*
 * Binds the league management records to the packet codec through one thin function per record and
 * direction. The functions hold no state: they pass the packet and the record to the codec, which
 * follows the layouts included below, and hand its bool back to the caller. Since reading and
 * writing share a layout, a changed field affects both directions at once. The assertions stop the
 * build when the size of a checked record drifts.
 */
#include "Network/Records/LeagueManagementRecords.h"

#include "Network/Records/LeagueManagementRecordLayouts.h"

// Nine grades of two 32-bit columns give 9 * 8 = 72 bytes, and the closing value adds 4. Changing
// kLeagueGrades therefore breaks the build here.
static_assert(Wire::kWireSize<STLeagueAuthTable> == 76);
// 4 + 4 + 2 + 4 bytes with no padding, so the struct can't be copied to the wire as a memory
// block. The sum would stay 14 if the mark and the 16-bit value traded places, so the order is not
// checked here.
static_assert(Wire::kWireSize<STLeagueCardChange> == 14);
// 13 is three 32-bit values and a byte, 16 the two 64-bit values, and 40 the eight slots of 1 + 4
// bytes each.
static_assert(Wire::kWireSize<STLeagueSkillReset> == 13 + 16 + 40);

// The two zeros are sent as ordinary fields, so they take up 8 bytes at the end of the body and
// hold whatever the caller left in them.
bool WriteLeagueCreateRequest(XPacket& packet, const STLeagueCreateRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteLeagueInvite(XPacket& packet, const STLeagueInvite& invite) { return Wire::WriteRecord(packet, invite); }
bool ReadLeagueInvite(XPacket& packet, STLeagueInvite& invite) { return Wire::ReadRecord(packet, invite); }
bool WriteLeagueInviteAccept(XPacket& packet, const STLeagueInviteAccept& accept) {
    return Wire::WriteRecord(packet, accept);
}
bool ReadLeagueInviteAccept(XPacket& packet, STLeagueInviteAccept& accept) { return Wire::ReadRecord(packet, accept); }
bool WriteLeagueInviteReject(XPacket& packet, const STLeagueInviteReject& reject) {
    return Wire::WriteRecord(packet, reject);
}
bool ReadLeagueInviteReject(XPacket& packet, STLeagueInviteReject& reject) { return Wire::ReadRecord(packet, reject); }
// Writes both names without looking at searchKind, so the caller sets the kind to match the name
// it filled in.
bool WriteLeagueSearchRequest(XPacket& packet, const STLeagueSearchRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteLeagueApplicantAccept(XPacket& packet, const STLeagueApplicantAccept& accept) {
    return Wire::WriteRecord(packet, accept);
}
bool WriteLeagueNotice(XPacket& packet, const STLeagueNotice& notice) { return Wire::WriteRecord(packet, notice); }
bool ReadLeagueNotice(XPacket& packet, STLeagueNotice& notice) { return Wire::ReadRecord(packet, notice); }
// The caller fills two separate arrays by grade. The layout interleaves them while writing, and
// ReadLeagueAuthTable splits them again.
bool WriteLeagueAuthTable(XPacket& packet, const STLeagueAuthTable& table) { return Wire::WriteRecord(packet, table); }
bool ReadLeagueAuthTable(XPacket& packet, STLeagueAuthTable& table) { return Wire::ReadRecord(packet, table); }
bool WriteLeaguePositionNames(XPacket& packet, const STLeaguePositionNames& names) {
    return Wire::WriteRecord(packet, names);
}
bool ReadLeaguePositionNames(XPacket& packet, STLeaguePositionNames& names) { return Wire::ReadRecord(packet, names); }
bool WriteLeagueRecruitNotice(XPacket& packet, const STLeagueRecruitNotice& notice) {
    return Wire::WriteRecord(packet, notice);
}
bool ReadLeagueRecruitNotice(XPacket& packet, STLeagueRecruitNotice& notice) {
    return Wire::ReadRecord(packet, notice);
}
bool ReadLeagueDelegate(XPacket& packet, STLeagueDelegate& delegate) { return Wire::ReadRecord(packet, delegate); }
// Sends all four fields as given. The mark must already be packed: mark core 5 with background 2
// is 2 * 65536 + 5 = 131077.
bool WriteLeagueCardChange(XPacket& packet, const STLeagueCardChange& change) {
    return Wire::WriteRecord(packet, change);
}
bool ReadLeagueCardChange(XPacket& packet, STLeagueCardChange& change) { return Wire::ReadRecord(packet, change); }
bool ReadLeagueSkillLearn(XPacket& packet, STLeagueSkillLearn& learn) { return Wire::ReadRecord(packet, learn); }
bool ReadLeagueLevelUp(XPacket& packet, STLeagueLevelUp& levelUp) { return Wire::ReadRecord(packet, levelUp); }
bool WriteLeagueInventoryRequest(XPacket& packet, const STLeagueInventoryRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool ReadLeagueInventoryMove(XPacket& packet, STLeagueInventoryMoveCast& cast) { return Wire::ReadRecord(packet, cast); }
bool ReadLeagueListEntry(XPacket& packet, STLeagueListEntry& entry) { return Wire::ReadRecord(packet, entry); }
// Reads the entries of the first list in STLeagueList with the same 8-bit count. The applied
// league ids behind them are not taken from the packet here, so the read position is left in front
// of them.
bool ReadLeagueList(XPacket& packet, std::vector<STLeagueListEntry>& leagues) {
    return Wire::ReadList<std::int8_t>(packet, leagues, "league list");
}
bool WriteLeagueNameChange(XPacket& packet, const STLeagueNameChange& change) {
    return Wire::WriteRecord(packet, change);
}
bool ReadLeagueNameResult(XPacket& packet, STLeagueNameResult& result) { return Wire::ReadRecord(packet, result); }
bool WriteLeagueRaidOpenRequest(XPacket& packet, const STLeagueRaidOpenRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool ReadLeagueRaidOpen(XPacket& packet, STLeagueRaidOpen& open) { return Wire::ReadRecord(packet, open); }
bool ReadLeagueRaidRank(XPacket& packet, STLeagueRaidRank& rank) { return Wire::ReadRecord(packet, rank); }
// The number of ranks comes from the packet as a 16-bit count, behind 20 bytes of fixed values.
bool ReadLeagueRaidRanking(XPacket& packet, STLeagueRaidRanking& ranking) { return Wire::ReadRecord(packet, ranking); }
bool ReadLeagueSkillReset(XPacket& packet, STLeagueSkillReset& reset) { return Wire::ReadRecord(packet, reset); }
