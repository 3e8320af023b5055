#pragma once
// Party search: the recruit board (party and force notices with their
// remaining time), the own recruit and its countdown, the player's
// applications, the applicants to the own recruit, the players shown while
// the automatic matching runs, the dungeon list a notice is made from, the
// party's maze trip flags and the maze entry cooldown. The recruit and
// matching handlers feed it; the recruit board (45), the applicant window
// (46) and the matching window (47) show it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Manager/CParty.h"
#include "Network/Records/PartyRecords.h"

// One notice of the board.
struct PartyRecruitEntry {
    STPartyRecruitInfo info;
    float remainSeconds = 0.0f;
    std::uint32_t remainMinutes = 1;  // at least 1
};

// One applicant to the own recruit.
struct PartyApplicantEntry {
    STPartyRecruitApplicant record;  // the member and its remaining seconds
    std::int64_t storedAt = 0;       // server time when stored; 0 without one
    std::uint32_t remainMinutes = 0;
};

struct PartyDungeonEntry {
    std::uint32_t districtId = 0;
    std::uint32_t portalId = 0;
    std::wstring name;
    bool marker = false;  // the maze row's grade is 5
};

struct PartyDungeonCategory {
    std::uint32_t districtId = 0;
    std::wstring name;
    std::vector<PartyDungeonEntry> entries;

    // The entries of party portals (marker clear) and of force portals
    // (marker set).
    int CountPartyPortals() const;
    int CountForcePortals() const;
};

class CPartySearchManager {
public:
    static CPartySearchManager& GetInstance() {
        static CPartySearchManager instance;
        return instance;
    }
    static constexpr int kRecruitKindParty = 1;
    static constexpr int kRecruitKindForce = 2;
    static constexpr int kEntryCooldownBox = 20005;

    // ---- lifecycle
    // Builds the dungeon categories from tb_district, tb_Maze_Portal and
    // tb_Maze_Info.
    void Init();
    void Reset();
    void Release();
    void SetMazeMovePending(bool on) { m_bMazeMovePending = on; }
    bool IsMazeMovePending() const { return m_bMazeMovePending; }
    void SetMazeClearPending(bool on) { m_bMazeClearPending = on; }
    bool IsMazeClearPending() const { return m_bMazeClearPending; }
    bool IsMazeClearNotice() const { return m_bMazeClearNotice; }
    void SetMazeClearNotice(bool on) { m_bMazeClearNotice = on; }
    // A district has loaded: a pending maze clear becomes the notice.
    void ReleaseMazeClearNotice();

    // ---- the own recruit
    void SetMyRecruit(std::uint32_t recruitId, float remainSeconds);
    std::uint32_t GetMyRecruitId() const { return m_dwMyRecruitId; }
    float GetMyRecruitRemain() const { return m_fMyRecruitRemain; }
    float GetMyRecruitShown() const { return m_fMyRecruitShown; }
    // Remaining and shown seconds together (0, 0: none).
    void SetRecruitValues(std::uint32_t remaining, std::uint32_t shown) {
        m_fMyRecruitRemain = static_cast<float>(remaining);
        m_fMyRecruitShown = static_cast<float>(shown);
    }
    // 0 the remaining seconds, 1 the shown ones (whole seconds).
    std::uint32_t GetRecruitValue(int index) const;

    // ---- recruit board
    void AddRecruit(const STPartyRecruitInfo& record);
    void SetRecruitList(const std::vector<STPartyRecruitInfo>& records, std::uint8_t refresh);
    void DeleteRecruit(std::uint32_t recruitId);
    void ClearLists();
    PartyRecruitEntry* FindRecruit(std::uint32_t recruitId);
    PartyRecruitEntry* FindRecruitByLeader(std::uint32_t leaderId);
    const std::map<std::uint32_t, PartyRecruitEntry>& GetRecruits(int kind) const;

    // ---- my applications
    void SetMyApplyList(const std::vector<STPartyRecruitInfo>& records);
    void AddMyApply(std::uint32_t recruitId);
    void RemoveMyApply(std::uint32_t recruitId);
    bool HasMyApply(std::uint32_t recruitId) const;
    const std::vector<std::uint32_t>& GetMyApplyList() const { return m_MyApplies; }

    // ---- applicants
    void SetApplicantList(const STPartyRecruitApplyList& list);
    void AddApplicant(const STPartyRecruitApplicant& record);
    void UpdateApplicant(std::uint32_t id, std::int32_t level, std::uint32_t mapId);
    void RemoveApplicant(std::uint32_t id);
    PartyApplicantEntry* FindApplicant(std::uint32_t id);
    void ClearApplicants(bool notifyWindow);
    int GetApplicantCount() const { return static_cast<int>(m_Applicants.size()); }
    const std::map<std::uint32_t, PartyApplicantEntry>& GetApplicants() const { return m_Applicants; }
    void UpdatePartyFindButton();

    // ---- automatic matching
    void SetMatchingInfo(const STPartyMatchingEnterInfo& matching);
    void RemoveMatchingMember(std::uint32_t id);
    void ClearMatchingList() { m_MatchingMembers.clear(); }
    int GetMatchingMemberCount() const { return static_cast<int>(m_MatchingMembers.size()); }
    const std::vector<SPartyInfo>& GetMatchingMembers() const { return m_MatchingMembers; }
    void SelectMatchingLeader(std::uint32_t id);
    // The own party was formed by the matching.
    void SetMatchedParty(bool matched) { m_bMatchedParty = matched; }
    bool IsMatchedParty() const { return m_bMatchedParty; }

    // ---- dungeon list
    const PartyDungeonCategory* FindDungeonCategory(std::int64_t districtId) const;
    const PartyDungeonEntry* FindDungeonEntry(std::uint32_t portalId) const;
    const std::map<std::uint32_t, PartyDungeonCategory>& GetDungeonCategories() const { return m_Categories; }

    // ---- per frame
    // The own recruit's countdown (frame loop).
    void Update(float seconds);
    // The entry cooldown, the notices' and the applicants' expiry (play scene).
    void UpdateTimers(float seconds);
    void SetEntryCooldown(float seconds) {
        m_bEntryCooldown = seconds > 0.0f;
        m_fEntryCooldown = m_bEntryCooldown ? seconds : 0.0f;
    }
    bool IsEntryCooldownActive() const { return m_bEntryCooldown; }
    float GetEntryCooldown() const { return m_fEntryCooldown; }
    void ShowEntryCooldownMessage() const;

    // Hands the kept members to the matching pop-up again.
    void RefreshMatchingList() const { RefreshMatchingWindow(); }

private:
    void RefreshMatchingWindow() const;
    void AddDungeonCategory(std::uint32_t districtId, const std::wstring& name);

    float m_fMyRecruitRemain = 0.0f;
    float m_fMyRecruitShown = 0.0f;
    std::uint32_t m_dwMyRecruitId = 0;
    std::vector<SPartyInfo> m_MatchingMembers;
    bool m_bMazeMovePending = false;
    bool m_bMazeClearPending = false;
    bool m_bMazeClearNotice = false;
    bool m_bEntryCooldown = false;
    float m_fEntryCooldown = 0.0f;
    std::map<std::uint32_t, PartyRecruitEntry> m_Recruits[2];
    std::vector<std::uint32_t> m_MyApplies;
    std::map<std::uint32_t, PartyApplicantEntry> m_Applicants;
    std::map<std::uint32_t, PartyDungeonCategory> m_Categories;
    bool m_bMatchedParty = false;
};
