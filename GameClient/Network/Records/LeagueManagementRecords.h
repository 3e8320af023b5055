#pragma once
// League management records (main 34): creating, inviting, searching and
// listing leagues, notices, the authority table, position names, the league
// card and name, skills and level-ups, the league inventory cast and the
// league raid. One record serves a request and its answer where they share a
// layout. Wire layouts: LeagueManagementRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/LeagueRecords.h"

class XPacket;

struct STLeagueInvite {
    std::wstring leagueName;  // at most 9 units
    std::wstring firstName;   // at most 20 units
    std::wstring secondName;  // at most 20 units
    std::uint32_t values[4] = {};

    bool operator==(const STLeagueInvite&) const = default;
};

struct STLeagueInviteAccept {
    std::uint32_t values[2] = {};
    std::wstring name;  // at most 20 units
    std::uint32_t moreValues[2] = {};

    bool operator==(const STLeagueInviteAccept&) const = default;
};

struct STLeagueInviteReject {
    std::wstring name;  // at most 20 units
    std::uint32_t values[3] = {};

    bool operator==(const STLeagueInviteReject&) const = default;
};

struct STLeagueNotice {
    std::uint32_t value = 0;
    std::wstring notice;  // at most 800 units
    std::uint64_t value64 = 0;
    std::uint32_t lastValue = 0;

    bool operator==(const STLeagueNotice&) const = default;
};

// The request bodies of the notice, board, position-name and recruitment
// changes: the fields of the answers, with the room the requests give their
// texts (801, 62, 11 and 53 units before the terminator).
struct STLeagueNoticeRequest {
    std::uint32_t leagueId = 0;
    std::wstring notice;  // at most 801 units
    std::uint64_t value64 = 0;
    std::uint32_t lastValue = 0;

    bool operator==(const STLeagueNoticeRequest&) const = default;
};
struct STLeagueBoardRequest {
    std::uint32_t postId = 0;
    std::uint32_t leagueId = 0;
    std::wstring writerName;  // at most 20 units
    std::wstring text;        // at most 62 units
    std::uint64_t value64 = 0;
    std::uint32_t value = 0;

    bool operator==(const STLeagueBoardRequest&) const = default;
};
struct STLeaguePositionNameRequest {
    std::uint32_t position = 0;
    std::wstring name;  // at most 11 units
    std::uint32_t value = 0;
    std::wstring unused;  // at most 11 units

    bool operator==(const STLeaguePositionNameRequest&) const = default;
};
struct STLeagueRecruitRequest {
    std::uint32_t leagueId = 0;
    std::wstring recruitNotice;  // at most 53 units
    std::uint64_t value64 = 0;
    std::uint32_t lastValue = 0;

    bool operator==(const STLeagueRecruitRequest&) const = default;
};

// The authority table (76 bytes): the two columns interleave pair by pair.
struct STLeagueAuthTable {
    std::uint32_t authorityBits[kLeagueGrades] = {};
    std::uint32_t authorityValues[kLeagueGrades] = {};
    std::uint32_t value = 0;

    bool operator==(const STLeagueAuthTable&) const = default;
};

struct STLeaguePositionNames {
    std::uint32_t firstValue = 0;
    std::wstring firstName;  // at most 10 units
    std::uint32_t secondValue = 0;
    std::wstring secondName;  // at most 10 units

    bool operator==(const STLeaguePositionNames&) const = default;
};

struct STLeagueRecruitNotice {
    std::uint32_t value = 0;
    std::wstring recruitNotice;  // at most 50 units
    std::uint64_t value64 = 0;
    std::uint32_t lastValue = 0;

    bool operator==(const STLeagueRecruitNotice&) const = default;
};

// The league mark change. On the wire the mark comes before the 16-bit value.
struct STLeagueCardChange {
    std::uint32_t firstValue = 0;
    std::uint16_t value16 = 0;
    std::uint32_t leagueMark = 0;  // low 16 bits the mark core id, high 16 bits the background id
    std::uint32_t fourthValue = 0;  // 0 in the client's request

    bool operator==(const STLeagueCardChange&) const = default;
};

struct STLeagueCreateRequest {
    std::wstring leagueName;  // at most 9 units
    std::uint32_t value = 0;
    std::uint32_t zeros[2] = {};

    bool operator==(const STLeagueCreateRequest&) const = default;
};

// Kind 0 searches by league name, any other kind by character name.
struct STLeagueSearchRequest {
    std::uint8_t searchKind = 0;
    std::wstring leagueName;     // at most 9 units
    std::wstring characterName;  // at most 20 units

    bool operator==(const STLeagueSearchRequest&) const = default;
};

struct STLeagueApplicantAccept {
    std::uint32_t characterId = 0;
    std::wstring name;  // at most 21 units
    std::uint32_t value = 0;
    std::uint64_t value64 = 0;
    std::uint32_t lastValue = 0;

    bool operator==(const STLeagueApplicantAccept&) const = default;
};

struct STLeagueInventoryRequest {
    std::uint32_t values[2] = {};
    std::uint16_t values16[2] = {};

    bool operator==(const STLeagueInventoryRequest&) const = default;
};

struct STLeagueNameChange {
    std::uint32_t value = 0;
    std::uint8_t valueByte = 0;
    std::uint16_t value16 = 0;
    std::wstring leagueName;  // at most 9 units

    bool operator==(const STLeagueNameChange&) const = default;
};

struct STLeagueRaidOpenRequest {
    std::uint32_t value = 0;
    std::uint16_t value16 = 0;
    std::uint32_t lastValue = 0;

    bool operator==(const STLeagueRaidOpenRequest&) const = default;
};

struct STLeagueDelegate {
    std::uint32_t value = 0;
    std::wstring firstName;   // at most 20 units
    std::wstring secondName;  // at most 20 units
    std::uint32_t lastValue = 0;

    bool operator==(const STLeagueDelegate&) const = default;
};

struct STLeagueSkillLearn {
    std::uint32_t values[2] = {};
    std::uint8_t bytes[4] = {};
    std::uint64_t value64 = 0;
    std::uint32_t lastValue = 0;

    bool operator==(const STLeagueSkillLearn&) const = default;
};

struct STLeagueLevelUp {
    std::uint8_t values[kLeagueSkills] = {};

    bool operator==(const STLeagueLevelUp&) const = default;
};

// The skill reset: for skill slot i a byte and a 32-bit value, interleaved.
struct STLeagueSkillReset {
    std::uint32_t values[3] = {};
    std::uint8_t valueByte = 0;
    std::uint64_t values64[2] = {};
    std::uint8_t slotBytes[kLeagueSkills] = {};
    std::uint32_t slotValues[kLeagueSkills] = {};

    bool operator==(const STLeagueSkillReset&) const = default;
};

struct STLeagueNameResult {
    std::uint32_t value = 0;
    std::wstring leagueName;  // at most 9 units
    std::uint32_t lastValue = 0;

    bool operator==(const STLeagueNameResult&) const = default;
};

struct STLeagueRaidOpen {
    std::uint32_t values[3] = {};
    std::uint16_t value16 = 0;
    std::uint64_t values64[2] = {};

    bool operator==(const STLeagueRaidOpen&) const = default;
};

// The league inventory contents (34, 86): one entry per filled slot, then the
// brooch, socket and repackaging lists of those items.
struct STLeagueInventoryInfo {
    std::vector<STItemSlotInfo> items;       // int32 count
    std::vector<STItemBroachInfo> brooches;  // uint16 count
    std::vector<STItemSocketInfo> sockets;   // uint16 count
    std::vector<STTradeItemInfo> packages;   // int32 count

    bool operator==(const STLeagueInventoryInfo&) const = default;
};

// The league inventory cast (34, 87): the moved item with its three side lists.
struct STLeagueInventoryMoveCast {
    std::uint32_t values[3] = {};
    std::uint16_t values16[2] = {};
    std::uint8_t valueByte = 0;
    STItemInfo item;
    std::vector<STItemSocketInfo> sockets;   // uint16 count
    std::vector<STItemBroachInfo> brooches;  // uint16 count
    std::vector<STTradeItemInfo> packages;   // int32 count

    bool operator==(const STLeagueInventoryMoveCast&) const = default;
};

// One listed league; the league manager files it as an STLeagueInfo.
struct STLeagueListEntry {
    std::uint32_t leagueId = 0;
    std::uint32_t memberCount = 0;
    std::uint8_t leagueLevel = 0;
    std::uint32_t leagueMark = 0;
    std::wstring leagueName;     // at most 9 units
    std::wstring masterName;     // at most 20 units
    std::wstring secondName;     // at most 20 units
    std::wstring recruitNotice;  // at most 50 units

    bool operator==(const STLeagueListEntry&) const = default;
};
struct STLeagueList {
    std::vector<STLeagueListEntry> leagues;      // a count byte, at most 127
    std::vector<std::uint32_t> appliedLeagues;  // the leagues the player applied to; a count byte

    bool operator==(const STLeagueList&) const = default;
};

struct STLeagueRaidRank {
    std::uint32_t id = 0;
    std::uint32_t ranking = 0;
    std::uint32_t leagueMark = 0;
    std::uint64_t score = 0;
    std::wstring leagueName;  // at most 9 units
    std::wstring masterName;  // at most 20 units

    bool operator==(const STLeagueRaidRank&) const = default;
};
struct STLeagueRaidRanking {
    std::uint32_t values[3] = {};
    std::uint64_t value64 = 0;
    std::vector<STLeagueRaidRank> ranks;  // int16 count

    bool operator==(const STLeagueRaidRanking&) const = default;
};

bool WriteLeagueCreateRequest(XPacket& packet, const STLeagueCreateRequest& request);
bool WriteLeagueInvite(XPacket& packet, const STLeagueInvite& invite);
[[nodiscard]] bool ReadLeagueInvite(XPacket& packet, STLeagueInvite& invite);
bool WriteLeagueInviteAccept(XPacket& packet, const STLeagueInviteAccept& accept);
[[nodiscard]] bool ReadLeagueInviteAccept(XPacket& packet, STLeagueInviteAccept& accept);
bool WriteLeagueInviteReject(XPacket& packet, const STLeagueInviteReject& reject);
[[nodiscard]] bool ReadLeagueInviteReject(XPacket& packet, STLeagueInviteReject& reject);
bool WriteLeagueSearchRequest(XPacket& packet, const STLeagueSearchRequest& request);
bool WriteLeagueApplicantAccept(XPacket& packet, const STLeagueApplicantAccept& accept);
bool WriteLeagueNotice(XPacket& packet, const STLeagueNotice& notice);
[[nodiscard]] bool ReadLeagueNotice(XPacket& packet, STLeagueNotice& notice);
bool WriteLeagueAuthTable(XPacket& packet, const STLeagueAuthTable& table);
[[nodiscard]] bool ReadLeagueAuthTable(XPacket& packet, STLeagueAuthTable& table);
bool WriteLeaguePositionNames(XPacket& packet, const STLeaguePositionNames& names);
[[nodiscard]] bool ReadLeaguePositionNames(XPacket& packet, STLeaguePositionNames& names);
bool WriteLeagueRecruitNotice(XPacket& packet, const STLeagueRecruitNotice& notice);
[[nodiscard]] bool ReadLeagueRecruitNotice(XPacket& packet, STLeagueRecruitNotice& notice);
[[nodiscard]] bool ReadLeagueDelegate(XPacket& packet, STLeagueDelegate& delegate);
bool WriteLeagueCardChange(XPacket& packet, const STLeagueCardChange& change);
[[nodiscard]] bool ReadLeagueCardChange(XPacket& packet, STLeagueCardChange& change);
[[nodiscard]] bool ReadLeagueSkillLearn(XPacket& packet, STLeagueSkillLearn& learn);
[[nodiscard]] bool ReadLeagueLevelUp(XPacket& packet, STLeagueLevelUp& levelUp);
bool WriteLeagueInventoryRequest(XPacket& packet, const STLeagueInventoryRequest& request);
// The cast (34, 87); the move of (34, 84) is read by the overload in ShopRecords.h.
[[nodiscard]] bool ReadLeagueInventoryMove(XPacket& packet, STLeagueInventoryMoveCast& cast);
[[nodiscard]] bool ReadLeagueListEntry(XPacket& packet, STLeagueListEntry& entry);
[[nodiscard]] bool ReadLeagueList(XPacket& packet, std::vector<STLeagueListEntry>& leagues);
bool WriteLeagueNameChange(XPacket& packet, const STLeagueNameChange& change);
[[nodiscard]] bool ReadLeagueNameResult(XPacket& packet, STLeagueNameResult& result);
bool WriteLeagueRaidOpenRequest(XPacket& packet, const STLeagueRaidOpenRequest& request);
[[nodiscard]] bool ReadLeagueRaidOpen(XPacket& packet, STLeagueRaidOpen& open);
[[nodiscard]] bool ReadLeagueRaidRank(XPacket& packet, STLeagueRaidRank& rank);
[[nodiscard]] bool ReadLeagueRaidRanking(XPacket& packet, STLeagueRaidRanking& ranking);
[[nodiscard]] bool ReadLeagueSkillReset(XPacket& packet, STLeagueSkillReset& reset);
