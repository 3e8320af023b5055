#pragma once
// League information and member records (main 34): the league information
// block, members, applicants, board posts, history, raid and attendance
// state, and the update notices that carry them. League names hold at most 9
// units, character names 20, position names 10.
// Wire layouts: LeagueRecordLayouts.h.
#include <cstdint>
#include <string>
#include <vector>

class XPacket;

inline constexpr int kLeagueGrades = 9;       // member grades 0 to 8
inline constexpr int kLeagueSkills = 8;
inline constexpr std::uint8_t kLeagueMasterGrade = 100;

// The league information block. On the wire the authority table interleaves
// its two columns, pair by pair.
struct STLeagueInfo {
    std::uint32_t leagueId = 0;
    std::uint32_t value = 0;
    std::uint8_t valueByte = 0;
    std::uint8_t leagueLevel = 1;  // the league information table gives the member limit
    std::uint16_t memberCount = 0;
    std::uint64_t experience = 0;
    std::wstring leagueName;  // at most 9 units
    std::uint64_t fund = 0;   // the league manager clamps it to 0 ... 999,999,999
    std::uint64_t values64[2] = {};
    std::uint32_t masterId = 0;
    std::wstring masterName;  // at most 20 units
    std::wstring secondName;  // at most 20 units
    std::uint32_t authorityBits[kLeagueGrades] = {};  // permission bits per grade
    std::uint32_t authorityValues[kLeagueGrades] = {};
    std::uint32_t leagueMark = 0;  // low 16 bits the mark core id, high 16 bits the background id
    std::uint8_t noticeByte = 1;   // on the wire behind the position names
    std::wstring notice;           // at most 800 units
    std::wstring positionName1;  // at most 10 units each
    std::wstring positionName2;
    std::wstring positionName3;
    std::wstring recruitNotice;     // at most 50 units
    std::uint64_t secondValue64 = 0;
    std::uint8_t secondByte = 0;
    std::uint8_t skillLevels[kLeagueSkills] = {};  // skill 1 first; 0: not learned
    std::uint32_t lastValue = 0;
    std::uint64_t lastValue64 = 0;

    bool operator==(const STLeagueInfo&) const = default;
};

// One league member; memory order equals wire order.
struct LeagueMemberInfo {
    std::uint32_t id = 0;
    std::uint8_t position = 0;  // 0 to 7, or 100 for the master
    std::uint64_t values64[3] = {};
    std::uint8_t online = 0;
    std::int16_t zoneId = 0;  // the district or maze the member is in
    std::uint8_t valueByte = 0;
    std::uint32_t characterId = 0;  // key of the league manager's member map
    std::wstring name;              // at most 20 units
    std::uint16_t level = 0;
    std::uint64_t joinTime = 0;
    std::uint8_t characterClass = 0;
    std::uint8_t photoSelector = 0;
    std::uint32_t photoId = 0;
    std::uint32_t value = 0;
    std::uint64_t logoutTime = 0;      // server time of the last logout, 0 unknown
    std::uint64_t attendanceTime = 0;  // server time of the last attendance check

    bool operator==(const LeagueMemberInfo&) const = default;
};

// One applicant; also the body of the application request.
struct STLeagueApplicant {
    std::uint32_t leagueId = 0;
    std::uint32_t characterId = 0;
    std::wstring name;  // at most 20 units
    std::uint16_t level = 0;
    std::uint64_t applicationTime = 0;  // an application runs for 86,400 seconds
    std::uint8_t characterClass = 0;
    std::uint8_t photoSelector = 0;
    std::uint32_t values[3] = {};

    bool operator==(const STLeagueApplicant&) const = default;
};

// One board post; also the board request and answers.
struct STLeagueBoardPost {
    std::uint32_t postId = 0;  // a post with a held id replaces the held post
    std::uint32_t secondId = 0;
    std::wstring writerName;  // at most 20 units
    std::wstring text;        // at most 60 units
    std::uint64_t value64 = 0;
    std::uint32_t value = 0;

    bool operator==(const STLeagueBoardPost&) const = default;
};

// One history entry.
struct STLeagueHistory {
    std::uint32_t value = 0;
    std::uint8_t kind = 0;  // 1 to 16
    std::uint64_t value64 = 0;
    std::wstring firstName;   // at most 20 units
    std::wstring secondName;  // at most 20 units
    std::uint32_t templateValues[2] = {};

    bool operator==(const STLeagueHistory&) const = default;
};

// (18 bytes)
struct STLeagueRaidEntry {
    std::uint32_t values[2] = {};
    std::uint16_t value16 = 0;
    std::uint64_t value64 = 0;

    bool operator==(const STLeagueRaidEntry&) const = default;
};
struct STLeagueRaidInfo {
    std::uint32_t values[2] = {};
    std::uint16_t value16 = 0;
    std::uint64_t values64[4] = {};
    std::uint8_t valueByte = 0;
    std::vector<STLeagueRaidEntry> entries;  // int16 count

    bool operator==(const STLeagueRaidInfo&) const = default;
};

struct STLeagueAttendanceInfo {
    std::uint32_t value = 0;
    std::uint64_t value64 = 0;
    std::uint32_t secondValue = 0;

    bool operator==(const STLeagueAttendanceInfo&) const = default;
};
struct STLeagueAttendanceCheck {
    std::uint32_t value = 0;
    std::uint64_t value64 = 0;
    std::uint32_t values[2] = {};

    bool operator==(const STLeagueAttendanceCheck&) const = default;
};

struct STLeagueMemberUpdate {
    std::uint32_t values[2] = {};
    std::uint8_t bytes[2] = {};
    std::uint16_t value16 = 0;
    std::uint64_t value64 = 0;
    std::wstring name;  // at most 20 units
    std::uint8_t moreBytes[2] = {};
    std::uint32_t lastValues[2] = {};

    bool operator==(const STLeagueMemberUpdate&) const = default;
};

struct STLeagueInfoUpdate {
    std::uint32_t values[2] = {};
    std::uint64_t value64 = 0;
    std::uint16_t value16 = 0;
    std::uint32_t value = 0;
    std::uint64_t lastValue64 = 0;

    bool operator==(const STLeagueInfoUpdate&) const = default;
};

struct STLeagueInfoAlert {
    std::uint32_t values[2] = {};
    std::wstring leagueName;  // at most 9 units; on the wire behind the third value
    std::uint32_t thirdValue = 0;

    bool operator==(const STLeagueInfoAlert&) const = default;
};

// The league information answer (34, 7).
struct STLeagueInfoAnswer {
    STLeagueInfo info;
    std::vector<LeagueMemberInfo> members;      // int32 count
    std::vector<STLeagueApplicant> applicants;  // int32 count
    std::vector<STLeagueBoardPost> board;       // int32 count
    std::vector<STLeagueHistory> history;       // int32 count
    STLeagueRaidInfo raid;
    STLeagueAttendanceInfo attendance;
    std::uint8_t lastByte = 0;

    bool operator==(const STLeagueInfoAnswer&) const = default;
};

// The league creation answer (34, 1).
struct STLeagueCreateAnswer {
    STLeagueInfo info;
    LeagueMemberInfo member;

    bool operator==(const STLeagueCreateAnswer&) const = default;
};

[[nodiscard]] bool ReadLeagueInfo(XPacket& packet, STLeagueInfo& info);
[[nodiscard]] bool ReadLeagueMemberInfo(XPacket& packet, LeagueMemberInfo& member);
[[nodiscard]] bool ReadLeagueMemberList(XPacket& packet, std::vector<LeagueMemberInfo>& members);
bool WriteLeagueApplicant(XPacket& packet, const STLeagueApplicant& applicant);
[[nodiscard]] bool ReadLeagueApplicant(XPacket& packet, STLeagueApplicant& applicant);
[[nodiscard]] bool ReadLeagueApplicantList(XPacket& packet, std::vector<STLeagueApplicant>& applicants);
bool WriteLeagueBoardPost(XPacket& packet, const STLeagueBoardPost& post);
[[nodiscard]] bool ReadLeagueBoardPost(XPacket& packet, STLeagueBoardPost& post);
[[nodiscard]] bool ReadLeagueBoardList(XPacket& packet, std::vector<STLeagueBoardPost>& posts);
[[nodiscard]] bool ReadLeagueHistory(XPacket& packet, STLeagueHistory& history);
[[nodiscard]] bool ReadLeagueHistoryList(XPacket& packet, std::vector<STLeagueHistory>& history);
[[nodiscard]] bool ReadLeagueRaidInfo(XPacket& packet, STLeagueRaidInfo& raid);
[[nodiscard]] bool ReadLeagueAttendanceInfo(XPacket& packet, STLeagueAttendanceInfo& attendance);
[[nodiscard]] bool ReadLeagueAttendanceCheck(XPacket& packet, STLeagueAttendanceCheck& check);
[[nodiscard]] bool ReadLeagueMemberUpdate(XPacket& packet, STLeagueMemberUpdate& update);
[[nodiscard]] bool ReadLeagueInfoUpdate(XPacket& packet, STLeagueInfoUpdate& update);
[[nodiscard]] bool ReadLeagueInfoAlert(XPacket& packet, STLeagueInfoAlert& alert);
