/*
 * Reads and writes the ranking and party messages through the codec and derives two display
 * values: an entry's top percentage and a member's state. Readers leave the caller's record
 * unchanged on failure, while lists grow on success, so a reused record keeps its earlier entries.
 */
#include "Network/Records/RankingRecords.h"

#include <cmath>
#include <limits>

#include "Network/Records/RankingRecordLayouts.h"
#include "Network/ServerNumbers.h"

static_assert(Wire::kWireSize<STRankingListRequest> == 12);
static_assert(Wire::kWireSize<STRankingRewardRequest> == 14);
// The fixed fields take 40 bytes and the count of an empty name 2.
static_assert(Wire::kMinWireSize<STPartyMemberInfo> == 42);

std::uint16_t STRankingEntry::GetTopPercent() const {
    if (entryValueC == 0) return 0;
    // Rank 3 of 200 gives 1.5, which rounds up to 2.
    const float share = static_cast<float>(rank) / static_cast<float>(entryValueC) * 100.0f;
    // A rank past the count gives more than 100 percent; one past what the
    // figure can hold shows as its limit.
    std::uint16_t percent = 0;
    // Rank 1000 of 1 would be 100000 percent, so the result is 65535.
    return ServerNumbers::ToInteger(std::ceil(share), percent) ? percent : std::numeric_limits<std::uint16_t>::max();
}

// The order of the tests matters: hit points count only for a member who is online at the own
// location. An offline member with 0 hit points is LoggedOut, not Down.
ePartyMemberState GetPartyMemberState(bool online, std::uint64_t location, std::int64_t hp, std::uint64_t ownLocation) {
    if (!online) return ePartyMemberState::LoggedOut;
    if (location != ownLocation) return ePartyMemberState::Elsewhere;
    return hp <= 0 ? ePartyMemberState::Down : ePartyMemberState::Alive;
}

ePartyMemberState GetPartyMemberState(const STPartyMemberInfo& member, std::uint64_t ownLocation) {
    // Any login byte other than 0 counts as online.
    return GetPartyMemberState(member.bLogin != 0, member.location, member.hp, ownLocation);
}

bool ReadRankingEntry(XPacket& packet, STRankingEntry& entry) { return Wire::ReadRecord(packet, entry); }
bool ReadRankingList(XPacket& packet, STRankingList& list) { return Wire::ReadRecord(packet, list); }
bool WriteRankingListRequest(XPacket& packet, const STRankingListRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool WriteRankingRewardRequest(XPacket& packet, const STRankingRewardRequest& request) {
    return Wire::WriteRecord(packet, request);
}
bool ReadRankingRewardResult(XPacket& packet, STRankingRewardResult& result) {
    return Wire::ReadRecord(packet, result);
}
bool ReadPacketIdNameRecord(XPacket& packet, STPartyMemberInfo& member) { return Wire::ReadRecord(packet, member); }
bool ReadPartyInfo(XPacket& packet, STPartyInfo& info) { return Wire::ReadRecord(packet, info); }
bool ReadPartyMemberUpdate(XPacket& packet, STPartyMemberUpdate& update) { return Wire::ReadRecord(packet, update); }
bool ReadForceMatchingEnter(XPacket& packet, STForceMatchingEnter& answer) { return Wire::ReadRecord(packet, answer); }
