#pragma once
// Ranking records (main 44) and the party member record that every party
// and force message carries (main 18, main 46), with the display state the
// party derives from it. Wire layouts: RankingRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

class XPacket;

// One line of a ranking list.
struct STRankingEntry {
    std::uint32_t entryValueA = 0;
    std::uint32_t entryValueB = 0;
    std::uint16_t rankingType = 0;  // ranking table key
    std::uint32_t rank = 0;
    std::uint32_t entryValueC = 1;  // the number of ranked players
    std::uint8_t characterClass = 0;
    std::uint8_t entryByteA = 0;
    std::uint32_t record = 0;
    std::uint32_t point = 0;
    std::uint8_t entryByteB = 0;
    std::uint32_t photoItemId = 0;
    std::uint32_t entryValueD = 0;
    std::wstring nickName;    // at most 20 units
    std::wstring leagueName;  // at most 9 units
    std::uint32_t entryValueE = 0;

    // The rank as a top percentage: ceil(rank / ranked players x 100) in
    // single precision; 0 when nobody is ranked.
    std::uint16_t GetTopPercent() const;
    bool operator==(const STRankingEntry&) const = default;
};

// The ranking list answer. The first answer of a type stores myEntry
// whatever hasMyEntry says; later answers append their entries.
struct STRankingList {
    std::uint16_t rankingType = 0;
    std::uint8_t rankingScope = 0;  // 0 the first store of lists, else the second
    std::uint8_t listValue = 0;
    STRankingEntry myEntry;
    std::vector<STRankingEntry> entries;  // int16 count, in rank order
    std::uint8_t hasMyEntry = 0;

    bool operator==(const STRankingList&) const = default;
};

// The ranking list request (12 bytes).
struct STRankingListRequest {
    std::uint32_t zero = 0;
    std::uint32_t characterId = 0;
    std::uint16_t rankingType = 0;
    std::uint8_t listPage = 0;
    std::uint8_t characterValue = 0;

    bool operator==(const STRankingListRequest&) const = default;
};

// The ranking reward request (14 bytes).
struct STRankingRewardRequest {
    std::uint32_t zero = 0;
    std::uint32_t characterId = 0;
    std::uint16_t rankingType = 0;
    std::uint32_t rewardValue = 0;

    bool operator==(const STRankingRewardRequest&) const = default;
};

struct STRankingRewardResult {
    std::uint32_t rewardValueA = 0;
    std::uint16_t rewardKind = 0;
    std::uint32_t rewardValueB = 0;
    std::uint32_t rewardValueC = 0;
    std::uint32_t rewardValueD = 0;

    bool operator==(const STRankingRewardResult&) const = default;
};

// One member of a party or force.
struct STPartyMemberInfo {
    std::uint32_t characterId = 0;
    std::wstring name;  // at most 20 units
    std::uint8_t byLevel = 0;
    std::uint8_t byClass = 0;
    std::uint8_t photoVariant = 0;
    std::uint32_t photoItemId = 0;
    std::uint32_t rankingPoint = 0;
    std::uint32_t mazeKey = 0;  // the low 16 bits are a maze table key
    std::uint32_t memberChannel = 0;
    std::int32_t maxHp = 0;
    std::int32_t hp = 0;
    std::uint8_t bLogin = 0;
    std::uint64_t location = 0;  // map id in bits 32 to 47, channel in bits 24 to 31

    void Clear() { *this = STPartyMemberInfo{}; }
    bool operator==(const STPartyMemberInfo&) const = default;
};

// The map id and channel a member's location holds (both signed).
[[nodiscard]] constexpr std::int16_t GetLocationMapId(std::uint64_t location) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(location >> 32));
}
[[nodiscard]] constexpr std::int8_t GetLocationChannel(std::uint64_t location) {
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(location >> 24));
}

// What the party shows of a member.
enum class ePartyMemberState : std::uint8_t {
    Alive = 0,       // logged in at the own location with hit points
    Down = 1,        // logged in at the own location, hit points 0 or less
    Elsewhere = 2,   // logged in at another location (shown as 1 of 1 hit points)
    LoggedOut = 3,
};
// One rule for records and the party's members: offline, elsewhere (another
// location code, all 64 bits), else down or alive by the hit points.
[[nodiscard]] ePartyMemberState GetPartyMemberState(bool online, std::uint64_t location, std::int64_t hp,
                                                    std::uint64_t ownLocation);
[[nodiscard]] ePartyMemberState GetPartyMemberState(const STPartyMemberInfo& member, std::uint64_t ownLocation);

struct STPartyInfo {
    std::uint32_t partyValueA = 0;
    std::uint32_t partyValueB = 0;
    std::uint64_t partyValue64 = 0;
    std::uint8_t partyByteA = 0;
    std::uint8_t partyByteB = 0;
    std::vector<STPartyMemberInfo> members;  // a count byte, at most 127

    bool operator==(const STPartyInfo&) const = default;
};

struct STPartyMemberUpdate {
    std::uint32_t value = 0;
    STPartyMemberInfo member;

    bool operator==(const STPartyMemberUpdate&) const = default;
};

// The force matching answer: always eight member slots.
struct STForceMatchingEnter {
    static constexpr int kSlots = 8;
    std::uint32_t firstValue = 0;
    STPartyMemberInfo members[kSlots];
    std::uint32_t lastValue = 0;

    bool operator==(const STForceMatchingEnter&) const = default;
};

[[nodiscard]] bool ReadRankingEntry(XPacket& packet, STRankingEntry& entry);
[[nodiscard]] bool ReadRankingList(XPacket& packet, STRankingList& list);
bool WriteRankingListRequest(XPacket& packet, const STRankingListRequest& request);
bool WriteRankingRewardRequest(XPacket& packet, const STRankingRewardRequest& request);
[[nodiscard]] bool ReadRankingRewardResult(XPacket& packet, STRankingRewardResult& result);
[[nodiscard]] bool ReadPacketIdNameRecord(XPacket& packet, STPartyMemberInfo& member);
[[nodiscard]] bool ReadPartyInfo(XPacket& packet, STPartyInfo& info);
[[nodiscard]] bool ReadPartyMemberUpdate(XPacket& packet, STPartyMemberUpdate& update);
[[nodiscard]] bool ReadForceMatchingEnter(XPacket& packet, STForceMatchingEnter& answer);
