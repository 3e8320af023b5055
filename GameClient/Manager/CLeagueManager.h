#pragma once
// Guild (league) state: the in-league flag, the own league's record, the
// member records by character id (walked in ascending unsigned id), the
// new-applicant flag and the board posts. The guild windows only read it;
// the league answers write it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Network/Records/LeagueRecords.h"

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
    void Init() {}
    // Everything goes (at shutdown: no window is told).
    void Release();
    // The league state cleared (disbanded, withdrawn, kicked, a new league
    // answer, back to the lobby): record, members and posts, then bits
    // 0x01-0x20 raised on the guild window when it exists.
    void ResetLeagueState();

    // The own character belongs to a league (the record is held).
    bool IsLeagueMember() const { return m_bMember; }
    void SetLeagueMember(bool member) { m_bMember = member; }
    // The own league's record; null outside a league.
    const STLeagueInfo* GetMyLeagueInfo() const { return m_bMember ? &m_MyLeague : nullptr; }
    // Stores the record and sets the in-league flag; the league inventory
    // window takes the capacity of the league's level.
    void SetMyLeagueInfo(const STLeagueInfo& info);
    // The league inventory slots of a level (tb_League_Info), 0 without a row.
    static int GetInventoryCapacity(int level);

    // Members by character id.
    const std::map<std::uint32_t, LeagueMemberInfo>& GetMembers() const { return m_Members; }
    void SetMembers(const std::vector<LeagueMemberInfo>& members);
    void AddMember(const LeagueMemberInfo& member) { m_Members[member.characterId] = member; }
    void RemoveMember(std::uint32_t characterId) { m_Members.erase(characterId); }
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
    // The position's name: the fixed texts, the custom names for 1-3, empty
    // for any other number or outside a league.
    void GetPositionName(int position, std::wstring& out) const;

    bool HasNewApplicant() const { return m_bNewApplicant; }
    void SetNewApplicant(bool value) { m_bNewApplicant = value; }

    // Board posts by post id.
    std::map<std::uint32_t, STLeagueBoardPost>& GetBoardPosts() { return m_BoardPosts; }
    void AddBoardPost(const STLeagueBoardPost& post) { m_BoardPosts[post.postId] = post; }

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

    // ---- League skill values (the affinity grades add one to their
    // requirement)
public:
    // The value a learned league skill gives; 0 when none was set.
    int GetLeagueSkillValue(std::uint32_t skillId) const {
        const auto it = m_SkillValues.find(skillId);
        return it == m_SkillValues.end() ? 0 : it->second;
    }
    void SetLeagueSkillValue(std::uint32_t skillId, int value) { m_SkillValues[skillId] = value; }

private:
    std::map<std::uint32_t, int> m_SkillValues;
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
    // The periodic update (each frame, its length in seconds): the board wait
    // counts down in whole seconds.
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
};
