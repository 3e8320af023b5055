/*
 * Reads league information, members and their lists from packets, and writes the applicant and
 * board post records that also serve as requests. Single records go through Wire::ReadRecord or
 * Wire::WriteRecord, lists through Wire::ReadList, which applies the element layout once per
 * entry. The result of the codec is returned unchanged, so callers decide what a failed read
 * means.
 */
#include "Network/Records/LeagueRecords.h"

#include "Network/Records/LeagueRecordLayouts.h"

// 8 + 2 + 8 bytes. Entries follow one another in the raid list, so a wrong size here would shift
// every entry after the first.
static_assert(Wire::kWireSize<STLeagueRaidEntry> == 18);
static_assert(Wire::kWireSize<STLeagueAttendanceInfo> == 16);
// 4 + 8 + 8 bytes, one 32-bit value more than STLeagueAttendanceInfo, so the two records can't
// stand in for each other.
static_assert(Wire::kWireSize<STLeagueAttendanceCheck> == 20);

bool ReadLeagueInfo(XPacket& packet, STLeagueInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadLeagueMemberInfo(XPacket& packet, LeagueMemberInfo& member) { return Wire::ReadRecord(packet, member); }
// The 32-bit count matches the member list inside STLeagueInfoAnswer. The width is written in both
// places, so the two must change together.
bool ReadLeagueMemberList(XPacket& packet, std::vector<LeagueMemberInfo>& members) {
    return Wire::ReadList<std::int32_t>(packet, members, "league member list");
}
bool WriteLeagueApplicant(XPacket& packet, const STLeagueApplicant& applicant) {
    return Wire::WriteRecord(packet, applicant);
}
bool ReadLeagueApplicant(XPacket& packet, STLeagueApplicant& applicant) { return Wire::ReadRecord(packet, applicant); }
bool ReadLeagueApplicantList(XPacket& packet, std::vector<STLeagueApplicant>& applicants) {
    return Wire::ReadList<std::int32_t>(packet, applicants, "league applicant list");
}
bool WriteLeagueBoardPost(XPacket& packet, const STLeagueBoardPost& post) { return Wire::WriteRecord(packet, post); }
bool ReadLeagueBoardPost(XPacket& packet, STLeagueBoardPost& post) { return Wire::ReadRecord(packet, post); }
// The posts are stored as they arrive. Replacing a held post that has the same id is not done
// here.
bool ReadLeagueBoardList(XPacket& packet, std::vector<STLeagueBoardPost>& posts) {
    return Wire::ReadList<std::int32_t>(packet, posts, "league board");
}
bool ReadLeagueHistory(XPacket& packet, STLeagueHistory& history) { return Wire::ReadRecord(packet, history); }
bool ReadLeagueHistoryList(XPacket& packet, std::vector<STLeagueHistory>& history) {
    return Wire::ReadList<std::int32_t>(packet, history, "league history");
}
bool ReadLeagueRaidInfo(XPacket& packet, STLeagueRaidInfo& raid) { return Wire::ReadRecord(packet, raid); }
bool ReadLeagueAttendanceInfo(XPacket& packet, STLeagueAttendanceInfo& attendance) {
    return Wire::ReadRecord(packet, attendance);
}
bool ReadLeagueAttendanceCheck(XPacket& packet, STLeagueAttendanceCheck& check) {
    return Wire::ReadRecord(packet, check);
}
bool ReadLeagueMemberUpdate(XPacket& packet, STLeagueMemberUpdate& update) { return Wire::ReadRecord(packet, update); }
bool ReadLeagueInfoUpdate(XPacket& packet, STLeagueInfoUpdate& update) { return Wire::ReadRecord(packet, update); }
bool ReadLeagueInfoAlert(XPacket& packet, STLeagueInfoAlert& alert) { return Wire::ReadRecord(packet, alert); }
