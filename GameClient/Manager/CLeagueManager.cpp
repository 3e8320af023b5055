#include "Manager/CLeagueManager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "UI/Dialog/Items/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/LeagueInfoDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIText.h"

void CLeagueManager::Release() {
    m_bMember = false;
    m_MyLeague = STLeagueInfo{};
    m_Members.clear();
    m_BoardPosts.clear();
    m_bNewApplicant = false;
    m_SkillLevels.clear();
    m_OtherLeagues.clear();
    m_AppliedLeagues.clear();
    m_Applicants.clear();
    m_i64BoardWait = 0;
    m_fBoardWaitClock = 0.0f;
}

void CLeagueManager::ResetLeagueState() {
    // The other leagues' list is not the own league's state: it stays.
    std::vector<STLeagueInfo> listed = std::move(m_OtherLeagues);
    std::vector<std::uint32_t> applied = std::move(m_AppliedLeagues);
    Release();
    m_OtherLeagues = std::move(listed);
    m_AppliedLeagues = std::move(applied);
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* window = panel->GetDialogAs<LeagueInfoDialog_cl>(kLeagueWindowIndex))
            window->RaiseRefreshBits(kResetRefreshBits);
}

void CLeagueManager::SetMembers(const std::vector<LeagueMemberInfo>& members) {
    m_Members.clear();
    for (const LeagueMemberInfo& member : members) m_Members[member.characterId] = member;
}

const LeagueMemberInfo* CLeagueManager::FindMember(std::uint32_t characterId) const {
    if (characterId == 0) return nullptr;
    const auto it = m_Members.find(characterId);
    return it == m_Members.end() ? nullptr : &it->second;
}

bool CLeagueManager::IsMaster(std::uint32_t characterId) const {
    return m_bMember && characterId != 0 && m_MyLeague.masterId == characterId;
}

bool CLeagueManager::HasAuthority(std::uint32_t characterId, std::uint32_t bit) const {
    if (!m_bMember) return false;
    if (IsMaster(characterId)) return true;
    const LeagueMemberInfo* member = FindMember(characterId);
    if (!member) return false;
    if (member->position == kLeagueMasterGrade) return true;
    if (member->position >= kLeagueGrades) return false;
    return (m_MyLeague.authorityBits[member->position] & bit) != 0;
}

void CLeagueManager::SetMyLeagueInfo(const STLeagueInfo& info) {
    m_MyLeague = info;
    m_bMember = true;
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* inventory = panel->GetDialogAs<LeagueInventoryDialog_cl>(LeagueInventoryDialog_cl::kWindowIndex))
            inventory->SetCapacity(GetInventoryCapacity(info.leagueLevel));
}

int CLeagueManager::GetInventoryCapacity(int level) {
    for (const TB_LEAGUE_INFO& row : CTableManager::GetTable<TB_LEAGUE_INFO>())
        if (static_cast<int>(row.f2) == level) return static_cast<int>(row.f5);
    return 0;
}

int CLeagueManager::GetMaxMemberCount(int level) {
    for (const TB_LEAGUE_INFO& row : CTableManager::GetTable<TB_LEAGUE_INFO>())
        if (static_cast<int>(row.f2) == level) return static_cast<int>(row.f4);
    return 0;
}

int CLeagueManager::GetPositionCount() const {
    if (!m_bMember) return 0;
    int count = 5;
    for (const std::wstring* name : {&m_MyLeague.positionName1, &m_MyLeague.positionName2, &m_MyLeague.positionName3})
        if (!name->empty()) ++count;
    return count;
}

int CLeagueManager::GetPositionMemberCount(int position) const {
    if (!m_bMember) return 0;
    int count = 0;
    for (const auto& [id, member] : m_Members)
        if (member.position == position) ++count;
    return count;
}

void CLeagueManager::GetPositionMemberNames(std::wstring& out) const {
    out.clear();
    for (const auto& [id, member] : m_Members) {
        if (member.position != 7) continue;
        if (!out.empty()) out += L",";
        out += member.name;
    }
}

void CLeagueManager::GetPositionName(int position, std::wstring& out) const {
    out.clear();
    if (!m_bMember) return;
    switch (position) {
    case 0: out = GetUITextW(kPositionText0); break;
    case 1: out = m_MyLeague.positionName1; break;
    case 2: out = m_MyLeague.positionName2; break;
    case 3: out = m_MyLeague.positionName3; break;
    case 4: out = GetUITextW(kPositionText4); break;
    case 5: out = GetUITextW(kPositionText5); break;
    case 6: out = GetUITextW(kPositionText6); break;
    case 7: out = GetUITextW(kPositionText7); break;
    case kLeagueMasterGrade: out = GetUITextW(kPositionTextMaster); break;
    default: break;
    }
}

// ---- Other leagues -------------------------------------------------------------------

void CLeagueManager::UpdateOtherLeague(const STLeagueInfo& info) {
    for (STLeagueInfo& listed : m_OtherLeagues)
        if (listed.leagueId == info.leagueId) {
            listed = info;
            return;
        }
    m_OtherLeagues.push_back(info);
}

const STLeagueInfo* CLeagueManager::FindListedLeague(std::uint32_t leagueId) const {
    for (const STLeagueInfo& listed : m_OtherLeagues)
        if (listed.leagueId == leagueId) return &listed;
    return nullptr;
}

void CLeagueManager::AddAppliedLeague(std::uint32_t leagueId) {
    if (!IsAppliedLeague(leagueId)) m_AppliedLeagues.push_back(leagueId);
}

bool CLeagueManager::IsAppliedLeague(std::uint32_t leagueId) const {
    for (std::uint32_t id : m_AppliedLeagues)
        if (id == leagueId) return true;
    return false;
}

void CLeagueManager::DelegateMaster(const std::wstring& oldName, const std::wstring& newName) {
    bool oldFound = false;
    bool newFound = false;
    for (auto& [id, member] : m_Members) {
        if (!oldFound && member.name == oldName) {
            member.position = 0;
            oldFound = true;
        }
        if (!newFound && member.name == newName) {
            member.position = kLeagueMasterGrade;
            m_MyLeague.masterId = id;
            m_MyLeague.masterName = newName;
            newFound = true;
        }
        if (oldFound && newFound) return;
    }
}

// ---- Applicants and the board wait --------------------------------------------------

std::int64_t CLeagueManager::ServerNow() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

namespace LeagueManagerClock {
// now - then, saturated (server times come from outside).
std::int64_t Since(std::int64_t now, std::int64_t then) {
    std::int64_t d = 0;
    if (!__builtin_sub_overflow(now, then, &d)) return d;
    return then < 0 ? INT64_MAX : INT64_MIN;
}
}  // namespace LeagueManagerClock

bool CLeagueManager::AddApplicant(const STLeagueApplicant& applicant) {
    const std::int64_t now = ServerNow();
    const auto applied = static_cast<std::int64_t>(applicant.applicationTime);
    if (now > 0 && LeagueManagerClock::Since(now, applied) >= kApplicationSeconds) return false;
    m_Applicants[applicant.characterId] = applicant;
    return true;
}

const STLeagueApplicant* CLeagueManager::FindApplicant(std::uint32_t characterId) const {
    const auto it = m_Applicants.find(characterId);
    return it == m_Applicants.end() ? nullptr : &it->second;
}

void CLeagueManager::Update(float seconds) {
    if (!(seconds > 0.0f)) return;
    m_fBoardWaitClock += seconds;
    if (m_fBoardWaitClock < 1.0f) return;
    const auto whole = static_cast<std::int64_t>(m_fBoardWaitClock);
    m_fBoardWaitClock -= static_cast<float>(whole);
    CountDownBoardWait(whole);
}

void CLeagueManager::RestartBoardWait(std::int64_t joinTime) {
    m_fBoardWaitClock = 0.0f;
    const std::int64_t now = ServerNow();
    // Without a server time the time since joining counts as 0.
    const std::int64_t since = std::max<std::int64_t>(now > 0 ? LeagueManagerClock::Since(now, joinTime) : 0, 0);
    SetBoardWaitTime(since >= kBoardWaitSeconds ? 0 : kBoardWaitSeconds - since);
}

void CLeagueManager::SetAuthorities(const std::uint32_t (&bits)[kLeagueGrades],
                                    const std::uint32_t (&values)[kLeagueGrades]) {
    if (!m_bMember) return;
    for (int i = 0; i < kLeagueGrades; ++i) {
        m_MyLeague.authorityBits[i] = bits[i];
        m_MyLeague.authorityValues[i] = values[i];
    }
}

bool CLeagueManager::SetCustomPositionName(int position, const std::wstring& name, std::wstring& old) {
    old.clear();
    if (!m_bMember) return false;
    std::wstring* slot = position == 1   ? &m_MyLeague.positionName1
                         : position == 2 ? &m_MyLeague.positionName2
                         : position == 3 ? &m_MyLeague.positionName3
                                         : nullptr;
    if (!slot) return false;
    old = *slot;
    *slot = name;
    return true;
}
