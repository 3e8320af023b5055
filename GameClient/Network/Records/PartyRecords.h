#pragma once
// Party (main 18) and force (main 46) records: invitations, cancels, the
// matching entry and the party recruit board. The member record is
// STPartyMemberInfo (RankingRecords.h). Wire layouts: PartyRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/RankingRecords.h"

class XPacket;

// An invitation. On the wire name A comes first, then name B and the four
// numbers; the invitation requests carry the same record.
struct STPartyInviteInfo {
    std::uint32_t inviterId = 0;  // an invitation from the own character is ignored
    std::uint32_t secondId = 0;
    std::wstring nameB;  // at most 20 units
    std::wstring nameA;  // at most 20 units
    std::uint32_t value = 0;
    std::int32_t resultTextId = 0;  // above 0 (force: not 0): the invitation failed with this text

    bool operator==(const STPartyInviteInfo&) const = default;
};

struct STPartyCancelInfo {
    std::uint32_t characterId = 0;
    std::uint32_t secondId = 0;
    std::wstring name;  // at most 20 units
    std::uint32_t textId = 0;  // 0 means text 31004

    bool operator==(const STPartyCancelInfo&) const = default;
};

// The matching answer: always four member slots.
struct STPartyMatchingEnterInfo {
    static constexpr int kSlots = 4;
    std::uint32_t firstValue = 0;
    STPartyMemberInfo members[kSlots];
    std::uint32_t lastValue = 0;

    bool operator==(const STPartyMatchingEnterInfo&) const = default;
};

// One entry of the recruit board, both ways.
struct STPartyRecruitInfo {
    std::uint32_t groupId = 0;  // party or force id, 0 when in no group
    std::wstring title;         // at most 20 units
    std::uint16_t minLevel = 0;
    std::uint16_t maxLevel = 0;
    std::uint8_t valueByte = 0;
    std::wstring leaderName;  // at most 20 units
    std::uint8_t memberCount = 0;
    std::uint32_t value = 0;
    std::uint32_t portalId = 0;
    std::uint32_t recruitId = 0;
    std::uint32_t lastValue = 0;
    std::uint8_t groupKind = 1;  // 1 party, 2 force

    bool operator==(const STPartyRecruitInfo&) const = default;
};

// The recruit-add answer: the result (1 posted), the wait before another
// post may go, the notice.
struct STPartyRecruitAddAnswer {
    std::uint8_t result = 0;
    std::uint32_t waitSeconds = 0;
    STPartyRecruitInfo recruit;

    bool operator==(const STPartyRecruitAddAnswer&) const = default;
};

// The recruit list: the flag is read whatever the count says.
struct STPartyRecruitList {
    std::vector<STPartyRecruitInfo> entries;  // int16 count
    std::uint8_t flag = 0;

    bool operator==(const STPartyRecruitList&) const = default;
};

struct STPartyRecruitApplyNotice {
    STPartyMemberInfo applicant;
    std::uint32_t value = 0;

    bool operator==(const STPartyRecruitApplyNotice&) const = default;
};

struct STPartyRecruitApplyInfo {
    std::uint32_t result = 0;  // 0: the recruit entry no longer exists
    std::uint32_t values[3] = {};
    std::uint8_t valueByte = 0;
    std::vector<STPartyMemberInfo> members;  // int32 count

    bool operator==(const STPartyRecruitApplyInfo&) const = default;
};

// Always ten applicants, no count.
struct STPartyRecruitApplicant {
    STPartyMemberInfo applicant;
    std::uint32_t value = 0;

    bool operator==(const STPartyRecruitApplicant&) const = default;
};
struct STPartyRecruitApplyList {
    static constexpr int kApplicants = 10;
    STPartyRecruitApplicant applicants[kApplicants];

    bool operator==(const STPartyRecruitApplyList&) const = default;
};

struct STPartyRecruitApplyUpdate {
    std::uint32_t first = 0;
    std::uint16_t value16 = 0;
    std::uint32_t second = 0;

    bool operator==(const STPartyRecruitApplyUpdate&) const = default;
};

[[nodiscard]] bool ReadPartyInviteInfo(XPacket& packet, STPartyInviteInfo& invite);
// The invitation requests (party and force invite, force accept).
bool WritePartyInviteInfo(XPacket& packet, const STPartyInviteInfo& invite);
[[nodiscard]] bool ReadPartyCancelInfo(XPacket& packet, STPartyCancelInfo& cancel);
[[nodiscard]] bool ReadPartyMatchingEnterInfo(XPacket& packet, STPartyMatchingEnterInfo& answer);
bool WritePartyRecruitInfo(XPacket& packet, const STPartyRecruitInfo& recruit);
[[nodiscard]] bool ReadPartyRecruitInfo(XPacket& packet, STPartyRecruitInfo& recruit);
[[nodiscard]] bool ReadPartyRecruitList(XPacket& packet, STPartyRecruitList& list);
[[nodiscard]] bool ReadPartyRecruitApplyNotice(XPacket& packet, STPartyRecruitApplyNotice& notice);
[[nodiscard]] bool ReadPartyMemberList(XPacket& packet, std::vector<STPartyMemberInfo>& members);
[[nodiscard]] bool ReadPartyRecruitApplyInfo(XPacket& packet, STPartyRecruitApplyInfo& info);
[[nodiscard]] bool ReadPartyRecruitApplyList(XPacket& packet, STPartyRecruitApplyList& list);
[[nodiscard]] bool ReadPartyRecruitApplyUpdate(XPacket& packet, STPartyRecruitApplyUpdate& update);
