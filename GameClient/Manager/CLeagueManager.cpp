#include "Manager/CLeagueManager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "GamePlugin/CDebugLog.h"
#include "Network/Records/LeagueManagementRecords.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_LEAGUE_MARK.h"
#include "Table/Rows/TB_LEAGUE_SKILL.h"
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
    m_LeagueSkills.clear();
    m_History.clear();
    m_RaidInfo = STLeagueRaidInfo{};
    m_pRaidRanking.reset();
    m_Attendance = STLeagueAttendanceInfo{};
}

void CLeagueManager::ResetLeagueState() {
    // The other leagues' list is not the own league's state: it stays.
    std::vector<STLeagueInfo> listed = std::move(m_OtherLeagues);
    std::vector<std::uint32_t> applied = std::move(m_AppliedLeagues);
    const int total = m_iSkillPointTotal;
    Release();
    m_OtherLeagues = std::move(listed);
    m_AppliedLeagues = std::move(applied);
    m_iSkillPointTotal = total;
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
    InitLeagueSkills();
    UpdateSkillPointTotal();
    CDebugLog::ShowLog(2, "SetMyLeagueInfo MyLeague SkillInfo [%d] [%d] [%d] [%d] [%d] [%d] [%d] [%d]",
                       info.skillLevels[0], info.skillLevels[1], info.skillLevels[2], info.skillLevels[3],
                       info.skillLevels[4], info.skillLevels[5], info.skillLevels[6], info.skillLevels[7]);
    for (std::uint32_t slot = 1; slot <= kLeagueSkills; ++slot)
        if (info.skillLevels[slot - 1] != 0) LearnLeagueSkill(slot, info.skillLevels[slot - 1]);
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

// ---- Guild skills, emblem lists, history, raid and attendance ------------------------

namespace LeagueSkillColumns {
// tb_League_Skill: key the row id, then kind (0 basic), level, slot, the
// next level's row, the required league level, the point and fund costs.
std::uint32_t Kind(const TB_LEAGUE_SKILL& row) { return row.f2; }
std::uint32_t Level(const TB_LEAGUE_SKILL& row) { return row.f3; }
std::uint32_t Slot(const TB_LEAGUE_SKILL& row) { return row.f4; }
std::uint32_t NextRow(const TB_LEAGUE_SKILL& row) { return row.f6; }
// The costs and the required level of the step from this row.
void TakeRequirements(const TB_LEAGUE_SKILL& row, CLeagueManager::LeagueSkillRecord& record) {
    record.requiredLevel = static_cast<std::uint8_t>(std::min<std::uint32_t>(row.f7, 0xFF));
    record.pointCost = row.f8;
    record.fundCost = row.f9;
}
}  // namespace LeagueSkillColumns

void CLeagueManager::Init() { BuildMarkLists(); }

void CLeagueManager::_RaiseWindowBits(std::uint32_t bits) const {
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* window = panel->GetDialogAs<LeagueInfoDialog_cl>(kLeagueWindowIndex)) window->RaiseRefreshBits(bits);
}

void CLeagueManager::InitLeagueSkills() {
    namespace C = LeagueSkillColumns;
    for (const TB_LEAGUE_SKILL& row : CTableManager::GetTable<TB_LEAGUE_SKILL>()) {
        const std::uint32_t slot = C::Slot(row);
        auto it = m_LeagueSkills.find(slot);
        if (it == m_LeagueSkills.end()) {
            LeagueSkillRecord record;
            record.slot = slot;
            record.rowId = row.key;
            record.kind = C::Kind(row) != 0 ? 1 : 0;
            C::TakeRequirements(row, record);
            record.level = C::Level(row);
            record.topLevel = C::Level(row);
            m_LeagueSkills.emplace(slot, record);
        } else if (C::Level(row) < it->second.level) {
            LeagueSkillRecord& record = it->second;
            record.rowId = row.key;
            record.kind = C::Kind(row) != 0 ? 1 : 0;
            C::TakeRequirements(row, record);
            record.level = C::Level(row);
        } else {
            it->second.topLevel = std::max(it->second.topLevel, C::Level(row));
        }
    }
    for (auto& [slot, record] : m_LeagueSkills) record.level = 0;
}

void CLeagueManager::ClearLeagueSkills() { m_LeagueSkills.clear(); }

void CLeagueManager::LearnLeagueSkillById(std::uint32_t rowId) {
    namespace C = LeagueSkillColumns;
    const TB_LEAGUE_SKILL* row = CTableManager::FindLeagueSkill(rowId);
    if (!row) return;
    LeagueSkillRecord& record = m_LeagueSkills[C::Slot(*row)];
    if (record.slot == 0 && record.rowId == 0) {
        record.slot = C::Slot(*row);
        record.topLevel = 1;
    }
    record.rowId = row->key;
    record.learned = true;
    record.level = C::Level(*row);
    record.topLevel = std::max(record.topLevel, record.level);
    record.kind = C::Kind(*row) != 0 ? 1 : 0;
    const TB_LEAGUE_SKILL* next = C::NextRow(*row) ? CTableManager::FindLeagueSkill(C::NextRow(*row)) : nullptr;
    C::TakeRequirements(next ? *next : *row, record);
    record.topReached = next == nullptr;
    m_SkillLevels[record.slot] = 1;
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* window = panel->GetDialogAs<LeagueInfoDialog_cl>(kLeagueWindowIndex)) {
            window->RaiseRefreshBits(kRefreshSkills);
            window->SetSkillLearnReady(true);
        }
}

void CLeagueManager::LearnLeagueSkill(std::uint32_t slot, std::uint8_t level) {
    namespace C = LeagueSkillColumns;
    for (const TB_LEAGUE_SKILL& row : CTableManager::GetTable<TB_LEAGUE_SKILL>())
        if (C::Slot(row) == slot && C::Level(row) == level) {
            LearnLeagueSkillById(row.key);
            return;
        }
    CDebugLog::ShowLog(2, "LearnLeagueSkill error [%d] [%d] ", static_cast<int>(slot), static_cast<int>(level));
}

void CLeagueManager::ResetLeagueSkills(const std::uint32_t (&rowIds)[kLeagueSkills], std::int64_t fund,
                                       std::uint8_t points) {
    if (!m_bMember) return;
    ClearLeagueSkills();
    m_SkillLevels.clear();
    InitLeagueSkills();
    for (std::uint32_t id : rowIds)
        if (id != 0) LearnLeagueSkillById(id);
    m_MyLeague.fund = static_cast<std::uint64_t>(fund);
    m_MyLeague.secondByte = points;
    _RaiseWindowBits(kRefreshSkills | kRefreshInfo);
}

const CLeagueManager::LeagueSkillRecord* CLeagueManager::FindLeagueSkill(std::uint32_t slot) const {
    const auto it = m_LeagueSkills.find(slot);
    return it == m_LeagueSkills.end() ? nullptr : &it->second;
}

int CLeagueManager::IsLeagueSkillLearned(std::uint32_t slot) const {
    const LeagueSkillRecord* record = FindLeagueSkill(slot);
    return record && record->learned ? 1 : 0;
}

void CLeagueManager::UpdateSkillPointTotal() {
    if (!m_bMember) return;
    int total = 0;
    for (const TB_LEAGUE_INFO& row : CTableManager::GetTable<TB_LEAGUE_INFO>())
        if (row.f2 <= m_MyLeague.leagueLevel) total += static_cast<int>(std::min<std::uint32_t>(row.f6, 0xFFFF));
    m_iSkillPointTotal = total;
}

void CLeagueManager::AddExperience(std::uint64_t gained) {
    if (m_bMember) m_MyLeague.experience += gained;
}

void CLeagueManager::SetLevelAndPoints(std::uint8_t level, std::uint8_t points,
                                       const std::uint8_t (&skillLevels)[kLeagueSkills]) {
    if (!m_bMember) return;
    m_MyLeague.secondByte = points;
    m_MyLeague.leagueLevel = level;
    UpdateSkillPointTotal();
    for (int i = 0; i < kLeagueSkills; ++i) m_MyLeague.skillLevels[i] = skillLevels[i];
}

void CLeagueManager::SetFund(std::int64_t fund) {
    if (m_bMember) m_MyLeague.fund = static_cast<std::uint64_t>(std::clamp<std::int64_t>(fund, 0, kFundLimit));
}

void CLeagueManager::SetSkillPoints(std::uint8_t points) {
    if (m_bMember) m_MyLeague.secondByte = points;
}

void CLeagueManager::BuildMarkLists() {
    m_Symbols.clear();
    m_Backgrounds.clear();
    for (const TB_LEAGUE_MARK& row : CTableManager::GetTable<TB_LEAGUE_MARK>())
        (row.f2 == 0 ? m_Symbols : m_Backgrounds).push_back({row.key, row.f3 + L".png"});
}

std::wstring CLeagueManager::GetMarkIconPath(std::uint32_t markId) {
    const TB_LEAGUE_MARK* row = CTableManager::FindLeagueMark(markId);
    return row ? row->f3 + L".png" : std::wstring();
}

void CLeagueManager::SetLeagueCard(std::uint32_t leagueId, std::uint32_t card) {
    for (STLeagueInfo& listed : m_OtherLeagues)
        if (listed.leagueId == leagueId) listed.leagueMark = card;
    if (!m_bMember || m_MyLeague.leagueId != leagueId) return;
    m_MyLeague.leagueMark = card;
    _RaiseWindowBits(kRefreshEmblem);
}

void CLeagueManager::AddHistory(std::int64_t time, const std::wstring& text) {
    m_History.push_back({time, text});
    _RaiseWindowBits(kRefreshHistory);
}

void CLeagueManager::SortHistory() {
    std::sort(m_History.begin(), m_History.end(),
              [](const LeagueHistoryRecord& a, const LeagueHistoryRecord& b) { return a.time > b.time; });
}

bool CLeagueManager::HasRaidScore(std::uint32_t characterId) const {
    for (const STLeagueRaidEntry& entry : m_RaidInfo.entries)
        if (entry.values[0] == characterId) return true;
    return false;
}

void CLeagueManager::SetRaidRanking(const STLeagueRaidRanking& ranking) {
    m_pRaidRanking = std::make_shared<STLeagueRaidRanking>(ranking);
}

void CLeagueManager::SetAttendanceValue(std::int32_t value) {
    if (value > 0) m_Attendance.secondValue = static_cast<std::uint32_t>(value);
}

void CLeagueManager::SetMemberAttendance(std::uint32_t characterId, std::uint64_t time) {
    const auto it = m_Members.find(characterId);
    if (characterId != 0 && it != m_Members.end()) it->second.attendanceTime = time;
}
