#pragma once
// Guild (league) state: the in-league flag, the own league's record, the
// member records by character id (walked in ascending unsigned id), the
// new-applicant flag and the board posts. The guild windows only read it;
// the league answers write it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Network/Records/LeagueRecords.h"

struct STLeagueRaidRanking;

class CLeagueManager {
public:
    // Texts of the fixed position names.
    static constexpr std::uint32_t kPositionText0 = 28190;
    static constexpr std::uint32_t kPositionText4 = 28157;
    static constexpr std::uint32_t kPositionText5 = 28156;
    static constexpr std::uint32_t kPositionText6 = 28191;
    static constexpr std::uint32_t kPositionText7 = 28155;
    static constexpr std::uint32_t kPositionTextMaster = 28175;
    // The guild window's index and the refresh bits a reset raises there.
    static constexpr int kLeagueWindowIndex = 55;
    static constexpr std::uint32_t kResetRefreshBits = 0x3F;

    static CLeagueManager& GetInstance() {
        static CLeagueManager instance;
        return instance;
    }
    // The emblem lists built from the tables.
    void Init();
    // Everything goes (at shutdown: no window is told).
    void Release();
    // The league state cleared (disbanded, withdrawn, kicked, a new league
    // answer, back to the lobby): the flags, the record, raid, ranking and
    // attendance, members, applicants, posts, skills and history; bits
    // 0x01-0x20 raised on the guild window when it exists; the league
    // inventory's loaded contents emptied only when the league changed. The
    // listed leagues, the applied ids, the emblem lists, the invitation, the
    // board wait and the skill point total stay.
    void ClearMyLeagueInfo(bool leagueChanged);

    // The own character belongs to a league (the record is held).
    bool IsLeagueMember() const { return m_bMember; }
    void SetLeagueMember(bool member) { m_bMember = member; }
    // The own league's record; null outside a league.
    const STLeagueInfo* GetMyLeagueInfo() const { return m_bMember ? &m_MyLeague : nullptr; }
    // Stores the record (its fund kept within 0 .. 999,999,999) and sets
    // the in-league flag; the skills of its levels learned, the board wait
    // zeroed, the point total summed; the league inventory window takes the
    // capacity of the league's level.
    void SetMyLeagueInfo(const STLeagueInfo& info);
    // The league inventory slots of a level (tb_League_Info), 0 without a row.
    static int GetInventoryCapacity(int level);

    // Members by character id.
    const std::map<std::uint32_t, LeagueMemberInfo>& GetMembers() const { return m_Members; }
    void SetMembers(const std::vector<LeagueMemberInfo>& members);
    void AddMember(const LeagueMemberInfo& member) { m_Members[member.characterId] = member; }
    // Stores the record whole; the own record restarts the board wait; the
    // player's name plate and hostility mark follow.
    void UpdateMember(const LeagueMemberInfo& member);
    // The record goes (when held); the player's plate and mark follow.
    void RemoveMember(std::uint32_t characterId);
    // Every record goes; the plates of those players follow.
    void ClearMembers();
    // The stored record of a member, for the member update answer.
    LeagueMemberInfo* FindMemberToUpdate(std::uint32_t characterId);
    // The member record of a character id, or null (never for id 0).
    const LeagueMemberInfo* FindMember(std::uint32_t characterId) const;

    // True when the id is the own league's master (false outside a league).
    bool IsMaster(std::uint32_t characterId) const;
    // False outside a league, true for the master, else whether the mask of
    // the member's position holds the bit.
    bool HasAuthority(std::uint32_t characterId, std::uint32_t bit) const;
    // The member limit of a league of that level (first tb_League_Info row
    // of the level), 0 without a row.
    static int GetMaxMemberCount(int level);
    // 0 outside a league, else 5 plus the named custom positions.
    int GetPositionCount() const;
    // Members holding the position (0 outside a league).
    int GetPositionMemberCount(int position) const;
    // The names of the members at position 7, ascending id, joined by ",".
    void GetPositionMemberNames(std::wstring& out) const;
    // The two rights words of a position index 0 to 8 (false and 0 for any
    // other index or outside a league).
    bool HasPositionRight(std::uint32_t position, std::uint32_t bit) const;
    std::uint32_t GetPositionRights(std::uint32_t index) const;
    std::uint32_t GetPositionRightsEx(std::uint32_t index) const;
    // The position's name: the fixed texts, the custom names for 1-3, empty
    // for any other number or outside a league.
    void GetPositionName(int position, std::wstring& out) const;

    bool HasNewApplicant() const { return m_bNewApplicant; }
    void SetNewApplicant(bool value) { m_bNewApplicant = value; }

    // Board posts by post id.
    std::map<std::uint32_t, STLeagueBoardPost>& GetBoardPosts() { return m_BoardPosts; }
    void AddBoardPost(const STLeagueBoardPost& post) { m_BoardPosts[post.postId] = post; }
    // A new post (its shown age 0) or the received fields of a held one,
    // which keeps its shown age (the post's last value).
    void UpdateBoardPost(const STLeagueBoardPost& post);
    void ClearBoardPosts() { m_BoardPosts.clear(); }
    // The age value a post shows: days when at least one, else hours when
    // at least one, else minutes (at least 1).
    static std::uint32_t BoardAgeValue(std::int64_t now, std::int64_t postTime);

private:
    bool m_bMember = false;
    STLeagueInfo m_MyLeague;
    std::map<std::uint32_t, LeagueMemberInfo> m_Members;
    bool m_bNewApplicant = false;
    std::map<std::uint32_t, STLeagueBoardPost> m_BoardPosts;

    // ---- League skills and the league id (the NPC window's league buttons
    // ask them)
public:
    // The learned level of a league skill; 0 when not learned.
    int GetLearnedSkillLevel(std::uint32_t skillId) const {
        const auto it = m_SkillLevels.find(skillId);
        return it == m_SkillLevels.end() ? 0 : it->second;
    }
    void SetLearnedSkillLevel(std::uint32_t skillId, int level) { m_SkillLevels[skillId] = level; }
    // The own league's id (its record's), 0 outside a league.
    std::uint32_t GetLeagueId() const { return m_bMember ? m_MyLeague.leagueId : 0; }
    void SetLeagueId(std::uint32_t id) { m_MyLeague.leagueId = id; }

private:
    std::map<std::uint32_t, int> m_SkillLevels;

    // ---- League skill values (trade, shop, item and customer-grade
    // bonuses)
public:
    // The bonus of kind `kind`: the skill entry of group kind + 1, when it
    // exists and is learned, gives the effect value of its tb_League_Skill
    // row; otherwise 0.
    int GetLeagueSkillValue(std::uint32_t kind) const;

private:
    // ---- The other leagues of the last list or search answer, and the ids
    // the player applied to. Each answer replaces both; the list keeps the
    // answer's order (a league sent twice keeps its first place).
public:
    void ClearOtherLeagues() { m_OtherLeagues.clear(); }
    void UpdateOtherLeague(const STLeagueInfo& info);
    const std::vector<STLeagueInfo>& GetListedLeagues() const { return m_OtherLeagues; }
    // The listed league of that id, or null.
    const STLeagueInfo* FindListedLeague(std::uint32_t leagueId) const;
    void ClearAppliedLeagues() { m_AppliedLeagues.clear(); }
    void AddAppliedLeague(std::uint32_t leagueId);
    bool IsAppliedLeague(std::uint32_t leagueId) const;

private:
    std::vector<STLeagueInfo> m_OtherLeagues;
    std::vector<std::uint32_t> m_AppliedLeagues;

    // ---- The master's hand-over as the league tells it: walking the members
    // in id order, the one named oldName gets position 0, the one named
    // newName the master's position (kLeagueMasterGrade) and becomes the record's master (id and name).
    // Names compare exactly; the walk ends once both were met.
public:
    void DelegateMaster(const std::wstring& oldName, const std::wstring& newName);

    // ---- Applicants by character id (ascending, unsigned), the board wait,
    // and the notice, recruitment notice and public setting of the own record
public:
    static constexpr std::int64_t kApplicationSeconds = 86400;
    static constexpr std::int64_t kBoardWaitSeconds = 1800;
    // The server time, 0 while none is known.
    static std::int64_t ServerNow();
    // Adds or replaces one; refused (false) when the server time is known and
    // the application is a day or more old.
    bool AddApplicant(const STLeagueApplicant& applicant);
    const STLeagueApplicant* FindApplicant(std::uint32_t characterId) const;
    void RemoveApplicant(std::uint32_t characterId) { m_Applicants.erase(characterId); }
    void ClearApplicants() { m_Applicants.clear(); }
    const std::map<std::uint32_t, STLeagueApplicant>& GetApplicants() const { return m_Applicants; }

    // Seconds before the own character may post on the board (never below 0).
    std::int64_t GetBoardWaitTime() const { return m_i64BoardWait; }
    void SetBoardWaitTime(std::int64_t seconds) { m_i64BoardWait = seconds > 0 ? seconds : 0; }
    // 1800 minus the seconds since the join (0 seconds without a server
    // time), never below 0.
    void RestartBoardWait(std::int64_t joinTime);
    // The count-down by whole seconds.
    void CountDownBoardWait(std::int64_t seconds) { SetBoardWaitTime(m_i64BoardWait - seconds); }
    // The periodic update (each frame, its length in seconds): the notice
    // reminder once per run, the invitation box, with a server time the
    // applicants' expiry and the board ages, and the board wait counted
    // down in whole seconds.
    void Update(float seconds);

    // Server times of the last notice and recruitment-notice changes.
    std::int64_t GetNoticeChangeTime() const { return static_cast<std::int64_t>(m_MyLeague.values64[1]); }
    std::int64_t GetRecruitChangeTime() const { return static_cast<std::int64_t>(m_MyLeague.secondValue64); }
    void SetNotice(const std::wstring& text, std::uint64_t changeTime) {
        m_MyLeague.notice = text;
        m_MyLeague.values64[1] = changeTime;
    }
    void SetRecruitNotice(const std::wstring& text, std::uint64_t changeTime) {
        m_MyLeague.recruitNotice = text;
        m_MyLeague.secondValue64 = changeTime;
    }
    void SetMasterName(const std::wstring& name) { m_MyLeague.masterName = name; }
    // The information update's values (only in a league; the fund kept
    // within 0 .. 999,999,999).
    void UpdateLeagueValues(std::uint32_t leagueId, std::uint32_t value, std::int64_t fund, std::uint16_t memberCount,
                            std::uint32_t card, std::uint64_t experience);
    void SetLeagueName(const std::wstring& name) { m_MyLeague.leagueName = name; }
    // Open to applications (the record's open flag).
    bool IsPublic() const { return m_MyLeague.noticeByte != 0; }
    void SetPublic(bool open) { m_MyLeague.noticeByte = open ? 1 : 0; }
    // The nine authority masks and withdrawal values (only in a league).
    void SetAuthorities(const std::uint32_t (&bits)[kLeagueGrades], const std::uint32_t (&values)[kLeagueGrades]);
    // The name of custom position 1, 2 or 3 (only in a league); false for
    // another position. `old` receives the name it had.
    bool SetCustomPositionName(int position, const std::wstring& name, std::wstring& old);

private:
    std::map<std::uint32_t, STLeagueApplicant> m_Applicants;
    std::int64_t m_i64BoardWait = 0;
    float m_fBoardWaitClock = 0.0f;  // the part of a second not counted yet

    // ---- The guild skills by slot, the emblem lists, the history, the raid
    // and the attendance day (the guild window's skill, emblem, raid and
    // attendance pages read them)
public:
    // One guild skill slot (1 to 8). While the skill is not learned the row
    // is its lowest level's; the costs and the required level are the next
    // level's, or the current level's at the top.
    struct LeagueSkillRecord {
        std::uint32_t slot = 0;
        std::uint32_t rowId = 0;
        std::uint32_t kind = 0;  // 0 basic, 1 normal
        std::uint32_t pointCost = 0;
        std::uint8_t requiredLevel = 0;
        std::uint32_t fundCost = 0;
        std::uint32_t level = 0;  // 0 while not learned
        std::uint32_t topLevel = 0;
        bool learned = false;
        bool topReached = false;
    };
    // An emblem part: its tb_League_Mark id and icon path (the row's path and
    // ".png").
    struct EmblemRecord {
        std::uint32_t id = 0;
        std::wstring iconPath;
    };
    struct LeagueHistoryRecord {
        std::int64_t time = 0;
        std::wstring text;
    };
    // The refresh bits the guild window services (its own list of them is in
    // LeagueInfoDialogEx_cl).
    static constexpr std::uint32_t kRefreshExp = 0x01, kRefreshInfo = 0x02, kRefreshLevel = 0x04,
                                   kRefreshEmblem = 0x08, kRefreshSkills = 0x10, kRefreshHistory = 0x20;
    static constexpr std::int64_t kFundLimit = 999'999'999;

    // One record per tb_League_Skill slot, from its lowest level, none
    // learned (learned and top flags of existing records stay).
    void InitLeagueSkills();
    void ClearLeagueSkills();
    // The row's slot learned at the row's level; the window gets bit 0x10
    // and may send its next learn request. A missing row changes nothing.
    void LearnLeagueSkillById(std::uint32_t rowId);
    // The first row (ascending id) of that slot and level, learned; logged
    // and skipped when none matches.
    void LearnLeagueSkill(std::uint32_t slot, std::uint8_t level);
    // The skill reset answer: every slot back to its lowest level, then the
    // non-zero row ids learned; the fund and the points stored as sent; bits
    // 0x10 and 0x02. Nothing outside a league.
    void ResetLeagueSkills(const std::uint32_t (&rowIds)[kLeagueSkills], std::int64_t fund, std::uint8_t points);
    const LeagueSkillRecord* FindLeagueSkill(std::uint32_t slot) const;
    const std::map<std::uint32_t, LeagueSkillRecord>& GetLeagueSkills() const { return m_LeagueSkills; }
    // Non-zero when the slot's skill is learned.
    int IsLeagueSkillLearned(std::uint32_t slot) const;
    // The sum of the points every tb_League_Info row up to the league's level
    // grants (kept outside a league).
    int GetSkillPointTotal() const { return m_iSkillPointTotal; }
    void UpdateSkillPointTotal();

    // The league's own values the progression answers write (only in a
    // league): experience added, the level and points of a level-up, the
    // fund (kept within 0 .. 999,999,999) and the unspent points.
    void AddExperience(std::uint64_t gained);
    void SetLevelAndPoints(std::uint8_t level, std::uint8_t points, const std::uint8_t (&skillLevels)[kLeagueSkills]);
    void SetFund(std::int64_t fund);
    void SetSkillPoints(std::uint8_t points);

    // The emblem lists from tb_League_Mark in key order: kind 0 symbols,
    // any other kind backgrounds.
    void BuildMarkLists();
    // A tb_League_Mark row's image: its path and ".png"; empty without the
    // row.
    static std::wstring GetMarkIconPath(std::uint32_t markId);
    const std::vector<EmblemRecord>& GetSymbolList() const { return m_Symbols; }
    const std::vector<EmblemRecord>& GetBackgroundList() const { return m_Backgrounds; }
    // A card change: a listed league takes it; the own league takes it and
    // the window gets bit 0x08.
    void SetLeagueCard(std::uint32_t leagueId, std::uint32_t card);

    // History lines; adding one raises bit 0x20 on the window. The server
    // sends them as it likes: the list keeps the newest kMaxHistoryLines
    // (the lines the guild window's history page shows), older ones go when
    // it is sorted, and when an addition overfills it.
    static constexpr std::size_t kMaxHistoryLines = 100;
    void AddHistory(std::int64_t time, const std::wstring& text);
    // A received record: its line made from the kind's text (empty for an
    // unknown kind or a missing item or skill row), then added.
    void AddHistory(const STLeagueHistory& record);
    static std::wstring HistoryText(const STLeagueHistory& record, const std::wstring& leagueName);
    void DeleteAllLeagueHIstory();
    // Newest first, then cut to the newest kMaxHistoryLines.
    void SortHistory();
    const std::vector<LeagueHistoryRecord>& GetHistory() const { return m_History; }

    void SetRaidInfo(const STLeagueRaidInfo& raid) { m_RaidInfo = raid; }
    const STLeagueRaidInfo& GetRaidInfo() const { return m_RaidInfo; }
    void ClearRaidInfo() { m_RaidInfo = STLeagueRaidInfo{}; }
    // Whether the raid's member scores list the character.
    bool HasRaidScore(std::uint32_t characterId) const;
    // The member's raid score (the low 32 bits of its entry's value), -1
    // without an entry or outside a league.
    std::int32_t GetRaidScore(std::uint32_t characterId) const;
    // The raid ranking as the last answer gave it (its own header keeps
    // this one lean).
    void SetRaidRanking(const STLeagueRaidRanking& ranking);
    const STLeagueRaidRanking* GetRaidRanking() const { return m_pRaidRanking.get(); }
    void ClearRaidRanking() { m_pRaidRanking.reset(); }

    void SetAttendanceInfo(const STLeagueAttendanceInfo& info) { m_Attendance = info; }
    const STLeagueAttendanceInfo& GetAttendanceInfo() const { return m_Attendance; }
    // The start of the current attendance day (server time).
    std::int64_t GetAttendanceDayStart() const { return static_cast<std::int64_t>(m_Attendance.value64); }
    std::int32_t GetAttendanceCount() const { return static_cast<std::int32_t>(m_Attendance.secondValue); }
    // Kept only when positive.
    void SetAttendanceValue(std::int32_t value);
    // The member's last attendance time (the check-in answer).
    void SetMemberAttendance(std::uint32_t characterId, std::uint64_t time);

    // ---- The pending invitation, shown by the periodic update
    struct LeagueInvitation {
        std::uint32_t valueX = 0;
        std::uint32_t inviterId = 0;
        std::uint32_t inviteeId = 0;
        std::wstring shownName;
        std::wstring returnedName;
        std::wstring leagueName;
        float arrivalTime = 0.0f;  // engine timer
        bool pending = false;
        bool shown = false;
    };
    static constexpr int kInvitationBox = 21020;
    static constexpr std::uint32_t kNoticeReminderLine = 28071;
    // Dropped while one is pending, without the own player, or when it is
    // addressed to another character.
    void SetInvitation(std::uint32_t valueX, std::uint32_t inviterId, std::uint32_t inviteeId,
                       const std::wstring& shownName, const std::wstring& returnedName, const std::wstring& leagueName);
    const LeagueInvitation& GetInvitation() const { return m_Invitation; }
    // The invitation box answered: 0 accepts, any other answer refuses.
    void AnswerInvitation(int answer);

private:
    void _RaiseWindowBits(std::uint32_t bits) const;
    const STLeagueRaidEntry* _FindRaidEntry(std::uint32_t characterId) const;
    void _UpdateBoardAges(std::int64_t now);
    LeagueInvitation m_Invitation;
    bool m_bNoticeLineDone = false;
    std::map<std::uint32_t, LeagueSkillRecord> m_LeagueSkills;
    int m_iSkillPointTotal = 0;
    std::vector<EmblemRecord> m_Symbols;
    std::vector<EmblemRecord> m_Backgrounds;
    std::vector<LeagueHistoryRecord> m_History;
    STLeagueRaidInfo m_RaidInfo;
    std::shared_ptr<STLeagueRaidRanking> m_pRaidRanking;
    STLeagueAttendanceInfo m_Attendance;
};
