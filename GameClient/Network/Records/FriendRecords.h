#pragma once
// Friend records (main 25): the friend and block lists, invitations, the
// recruit and recommendation lists, name search results and another player's
// community card. Wire layouts: FriendRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ProgressRecords.h"

class XPacket;

// One friend row; memory order equals wire order.
struct STFriendInfo {
    std::wstring name;  // at most 20 units
    std::uint32_t characterId = 0;
    std::uint8_t level = 0;
    std::uint8_t characterClass = 0;
    std::uint8_t photoSelector = 0;
    std::uint32_t photoId = 0;
    std::uint32_t rankingPoints = 0;
    std::uint8_t state = 0;  // 2: an invitation still pending
    std::uint8_t iconByte = 0;
    std::wstring greeting;  // at most 30 units
    std::uint8_t channel = 0;
    std::uint16_t locationCode = 0;  // code / 10000 is its kind
    std::uint64_t value64 = 0;
    std::uint8_t online = 0;
    std::uint64_t secondValue64 = 0;
    std::uint64_t expiryTime = 0;

    bool operator==(const STFriendInfo&) const = default;
};
struct STFriendList {
    std::vector<STFriendInfo> friends;  // int32 count

    bool operator==(const STFriendList&) const = default;
};

struct STBlockInfo {
    std::uint32_t characterId = 0;
    std::wstring name;  // at most 20 units
    std::uint8_t valueByte = 0;

    bool operator==(const STBlockInfo&) const = default;
};
struct STBlockList {
    std::vector<STBlockInfo> blocks;  // a count byte, at most 127

    bool operator==(const STBlockList&) const = default;
};

struct STFriendInvite {
    std::wstring inviterName;  // at most 20 units

    bool operator==(const STFriendInvite&) const = default;
};

struct STFriendInviteAccept {
    std::uint32_t values[2] = {};
    std::wstring name;  // at most 20 units
    std::uint8_t valueByte = 0;

    bool operator==(const STFriendInviteAccept&) const = default;
};

// One row of the friend recruit list (fields as STFriendInfo's like-named ones).
struct STFriendRecruitInfo {
    std::wstring name;  // at most 20 units
    std::uint32_t characterId = 0;
    std::uint8_t level = 0;
    std::uint8_t characterClass = 0;
    std::uint8_t photoSelector = 0;
    std::uint32_t photoId = 0;
    std::uint32_t rankingPoints = 0;
    std::uint8_t iconByte = 0;
    std::wstring greeting;  // at most 30 units
    std::uint8_t channel = 0;
    std::uint16_t locationCode = 0;
    std::uint8_t online = 0;
    std::uint64_t value64 = 0;
    std::uint64_t time = 0;

    bool operator==(const STFriendRecruitInfo&) const = default;
};
struct STFriendRecruitList {
    std::vector<STFriendRecruitInfo> rows;  // a count byte, at most 127

    bool operator==(const STFriendRecruitList&) const = default;
};

struct STFriendRecruitListRequest {
    std::uint32_t value = 0;
    std::uint8_t bytes[3] = {};

    bool operator==(const STFriendRecruitListRequest&) const = default;
};

// One recommended player; on the wire the location code precedes the channel.
struct STFriendRecommendInfo {
    std::wstring name;  // at most 20 units
    std::uint32_t characterId = 0;
    std::uint8_t level = 0;
    std::uint8_t characterClass = 0;
    std::uint8_t photoSelector = 0;
    std::uint32_t photoId = 0;
    std::uint32_t rankingPoints = 0;
    std::uint8_t channel = 0;
    std::uint16_t locationCode = 0;
    std::uint8_t online = 0;

    bool operator==(const STFriendRecommendInfo&) const = default;
};
struct STFriendRecommendList {
    std::uint32_t value = 0;
    std::vector<STFriendRecommendInfo> rows;  // a count byte, at most 127

    bool operator==(const STFriendRecommendList&) const = default;
};

struct STFriendFindResult {
    std::uint32_t characterId = 0;
    std::wstring name;  // at most 20 units
    std::uint8_t bytes[2] = {};
    std::uint16_t value16 = 0;
    std::uint8_t lastByte = 0;

    bool operator==(const STFriendFindResult&) const = default;
};
// The search answer: the trailing byte is read whatever the count says.
struct STFriendFindList {
    std::vector<STFriendFindResult> results;  // int16 count
    std::uint8_t trailer = 0;

    bool operator==(const STFriendFindList&) const = default;
};

struct STFriendCard {
    std::uint32_t characterId = 0;
    STOtherCharacterInfo character;
    std::uint32_t values[2] = {};

    bool operator==(const STFriendCard&) const = default;
};

[[nodiscard]] bool ReadFriendInfo(XPacket& packet, STFriendInfo& info);
[[nodiscard]] bool ReadFriendList(XPacket& packet, std::vector<STFriendInfo>& friends);
[[nodiscard]] bool ReadBlockInfo(XPacket& packet, STBlockInfo& block);
[[nodiscard]] bool ReadBlockList(XPacket& packet, std::vector<STBlockInfo>& blocks);
[[nodiscard]] bool ReadFriendInvite(XPacket& packet, STFriendInvite& invite);
bool WriteFriendInviteAccept(XPacket& packet, const STFriendInviteAccept& accept);
[[nodiscard]] bool ReadFriendRecruitInfo(XPacket& packet, STFriendRecruitInfo& row);
[[nodiscard]] bool ReadFriendRecruitList(XPacket& packet, std::vector<STFriendRecruitInfo>& rows);
bool WriteFriendRecruitListRequest(XPacket& packet, const STFriendRecruitListRequest& request);
[[nodiscard]] bool ReadFriendCard(XPacket& packet, STFriendCard& card);
[[nodiscard]] bool ReadFriendFindList(XPacket& packet, STFriendFindList& list);
[[nodiscard]] bool ReadFriendRecommendInfo(XPacket& packet, STFriendRecommendInfo& row);
[[nodiscard]] bool ReadFriendRecommendList(XPacket& packet, STFriendRecommendList& list);
