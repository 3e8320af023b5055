/*
 * Gives packet code plain functions for party records: each one hands its packet and record to the
 * generic codec, which follows the field lists of the layout header. That header is included here
 * and not by PartyRecords.h, so callers need only the structs.
 */
#include "Network/Records/PartyRecords.h"

#include "Network/Records/PartyRecordLayouts.h"

// The wire size adds the field widths without padding, 4 + 2 + 4, and so stays below the usual
// sizeof of 12.
static_assert(Wire::kWireSize<STPartyRecruitApplyUpdate> == 10);

bool ReadPartyInviteInfo(XPacket& packet, STPartyInviteInfo& invite) { return Wire::ReadRecord(packet, invite); }
bool WritePartyInviteInfo(XPacket& packet, const STPartyInviteInfo& invite) {
    return Wire::WriteRecord(packet, invite);
}
bool ReadPartyCancelInfo(XPacket& packet, STPartyCancelInfo& cancel) { return Wire::ReadRecord(packet, cancel); }
bool ReadPartyMatchingEnterInfo(XPacket& packet, STPartyMatchingEnterInfo& answer) {
    return Wire::ReadRecord(packet, answer);
}
bool WritePartyRecruitInfo(XPacket& packet, const STPartyRecruitInfo& recruit) {
    return Wire::WriteRecord(packet, recruit);
}
bool ReadPartyRecruitInfo(XPacket& packet, STPartyRecruitInfo& recruit) { return Wire::ReadRecord(packet, recruit); }
bool ReadPartyRecruitList(XPacket& packet, STPartyRecruitList& list) { return Wire::ReadRecord(packet, list); }
bool ReadPartyRecruitApplyNotice(XPacket& packet, STPartyRecruitApplyNotice& notice) {
    return Wire::ReadRecord(packet, notice);
}
// This list stands alone with no record around it, so its int32 count type is chosen here instead
// of in a layout.
bool ReadPartyMemberList(XPacket& packet, std::vector<STPartyMemberInfo>& members) {
    return Wire::ReadList<std::int32_t>(packet, members, "party member list");
}
bool ReadPartyRecruitApplyInfo(XPacket& packet, STPartyRecruitApplyInfo& info) {
    return Wire::ReadRecord(packet, info);
}
bool ReadPartyRecruitApplyList(XPacket& packet, STPartyRecruitApplyList& list) {
    return Wire::ReadRecord(packet, list);
}
bool ReadPartyRecruitApplyUpdate(XPacket& packet, STPartyRecruitApplyUpdate& update) {
    return Wire::ReadRecord(packet, update);
}
