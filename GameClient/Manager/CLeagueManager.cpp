/*
 * Holds the client's picture of the player's own guild (roster, rights, skills, board, history,
 * raid, attendance) along with other guilds, applicants and a pending invitation. SetMyLeagueInfo
 * fills m_MyLeague and sets m_bMember; ClearMyLeagueInfo and Release drop both, and the rights
 * queries and own-guild setters here answer "none" or do nothing while m_bMember is false. Changes
 * that show on screen raise refresh bits on the guild window or redraw a player's name plate.
 * Update drives the timed parts: the notice reminder, the invitation box, the expiry of
 * applications, the ages of board posts and the countdown of the board wait. Times are server
 * seconds, with 0 standing for "not known yet".
 */
#include "Manager/CLeagueManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "Engine/EngineClock.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LeagueManagementRecords.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_LEAGUESKILL_SCRIPT.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_LEAGUE_MARK.h"
#include "Table/Rows/TB_LEAGUE_SKILL.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"

// A silent reset: no name plate is redrawn and no window is told, unlike ClearMyLeagueInfo. It
// leaves the skill point total, the mark lists and the notice flag alone; Init deals with those.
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
    m_Invitation = LeagueInvitation{};
}

// Drops the own guild only: the other leagues, the applied leagues and a pending invitation
// survive. Membership is cleared before ClearMembers runs, because that call redraws name plates,
// which must already see the player outside the guild.
void CLeagueManager::ClearMyLeagueInfo(bool leagueChanged) {
    m_bMember = false;
    m_bNewApplicant = false;
    m_MyLeague = STLeagueInfo{};
    m_RaidInfo = STLeagueRaidInfo{};
    m_pRaidRanking.reset();
    m_Attendance = STLeagueAttendanceInfo{};
    m_SkillLevels.clear();
    ClearMembers();
    ClearApplicants();
    ClearBoardPosts();
    ClearLeagueSkills();
    DeleteAllLeagueHIstory();
    // The data is gone by now, so without an in-game panel there is just nothing on screen to
    // update.
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    if (auto* window = panel->GetDialogAs<LeagueInfoDialog_cl>(kLeagueWindowIndex))
        window->RaiseRefreshBits(kResetRefreshBits);
    if (leagueChanged)
        if (auto* inventory = panel->GetDialogAs<LeagueInventoryDialog_cl>(LeagueInventoryDialog_cl::kWindowIndex))
            if (inventory->IsContentsValid()) inventory->ClearSlots();
}

// Replaces the whole roster. If an id comes twice the later entry wins. Name plates are not
// redrawn here; UpdateMember, RemoveMember and ClearMembers do that.
void CLeagueManager::SetMembers(const std::vector<LeagueMemberInfo>& members) {
    m_Members.clear();
    for (const LeagueMemberInfo& member : members) m_Members[member.characterId] = member;
}

namespace {
// A player's name plate and hostility mark follow its membership.
void RefreshPlayerMarks(std::uint32_t characterId) {
    CObjectMng* registry = g_pObjectMng;
    if (!registry) return;
    // A member who is not in the registry has no plate to redraw, so only the roster entry
    // changes.
    if (CPlayer* player = registry->GetPlayer(characterId)) {
        player->UpdateNamePlate();
        player->UpdateHeadUpEnemyMark();
    }
}
}  // namespace

void CLeagueManager::UpdateMember(const LeagueMemberInfo& member) {
    // Stored before the marks are refreshed, so the redraw sees the new entry. The entry is kept
    // even when there is no object registry.
    m_Members[member.characterId] = member;
    CObjectMng* registry = g_pObjectMng;
    if (!registry) return;
    // The player's own entry carries the join time from which the board wait is counted. Id 0 is
    // ruled out so that a player id not yet set cannot match an empty entry.
    if (member.characterId != 0 && member.characterId == registry->GetMyPlayerID())
        RestartBoardWait(static_cast<std::int64_t>(member.joinTime));
    RefreshPlayerMarks(member.characterId);
}

void CLeagueManager::RemoveMember(std::uint32_t characterId) {
    // Erased first: a refresh before this line would still find the member in the roster.
    m_Members.erase(characterId);
    RefreshPlayerMarks(characterId);
}

void CLeagueManager::ClearMembers() {
    // The ids are copied out because the roster has to be empty before the first plate is redrawn,
    // and after the clear there is nothing left to walk.
    std::vector<std::uint32_t> ids;
    ids.reserve(m_Members.size());
    for (const auto& [id, member] : m_Members) ids.push_back(id);
    m_Members.clear();
    for (std::uint32_t id : ids) RefreshPlayerMarks(id);
}

// Points into m_Members, so use it at once and do not keep it across SetMembers, RemoveMember or
// ClearMembers. Null for id 0 or an id not in the roster.
LeagueMemberInfo* CLeagueManager::FindMemberToUpdate(std::uint32_t characterId) {
    if (characterId == 0) return nullptr;
    const auto it = m_Members.find(characterId);
    return it == m_Members.end() ? nullptr : &it->second;
}

const LeagueMemberInfo* CLeagueManager::FindMember(std::uint32_t characterId) const {
    if (characterId == 0) return nullptr;
    const auto it = m_Members.find(characterId);
    return it == m_Members.end() ? nullptr : &it->second;
}

// Goes by masterId and not by the roster position, so it works before the roster has arrived.
bool CLeagueManager::IsMaster(std::uint32_t characterId) const {
    return m_bMember && characterId != 0 && m_MyLeague.masterId == characterId;
}

// Answers in order: the master has every right, even without a roster entry; an unknown member has
// none; otherwise the bits of the member's position decide. With authorityBits[2] at 0x5, a member
// at position 2 has bit 0x4 but not 0x2. A mask of several bits passes if one of them is set.
bool CLeagueManager::HasAuthority(std::uint32_t characterId, std::uint32_t bit) const {
    if (!m_bMember) return false;
    if (IsMaster(characterId)) return true;
    const LeagueMemberInfo* member = FindMember(characterId);
    if (!member) return false;
    if (member->position == kLeagueMasterGrade) return true;
    // Keeps the position inside authorityBits. The master grade has to be tested before this line,
    // since it is not looked up in the array.
    if (member->position >= kLeagueGrades) return false;
    return (m_MyLeague.authorityBits[member->position] & bit) != 0;
}

bool CLeagueManager::HasPositionRight(std::uint32_t position, std::uint32_t bit) const {
    return (GetPositionRights(position) & bit) != 0;
}

// Returns 0, which reads as no rights, for a non-member as well as for an index past the last
// grade.
std::uint32_t CLeagueManager::GetPositionRights(std::uint32_t index) const {
    return m_bMember && index < kLeagueGrades ? m_MyLeague.authorityBits[index] : 0;
}

std::uint32_t CLeagueManager::GetPositionRightsEx(std::uint32_t index) const {
    return m_bMember && index < kLeagueGrades ? m_MyLeague.authorityValues[index] : 0;
}

void CLeagueManager::SetMyLeagueInfo(const STLeagueInfo& info) {
    // Copies everything, then corrects the fund alone: 0xFFFFFFFFFFFFFFFF reads as -1 and is
    // stored as 0, and a value above kFundLimit is stored as the limit.
    m_MyLeague = info;
    // The fund travels unsigned; a value with the sign bit set is a negative
    // one.
    m_MyLeague.fund = static_cast<std::uint64_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(info.fund), 0, kFundLimit));
    // Has to be set before UpdateSkillPointTotal, which returns early for a non-member.
    m_bMember = true;
    // Has to run before the LearnLeagueSkill calls below: it ends by setting the level of every
    // record to 0 and would undo them.
    InitLeagueSkills();
    // No wait applies until the player's own roster entry comes through UpdateMember, which starts
    // it from the join time.
    m_i64BoardWait = 0;
    m_fBoardWaitClock = 0.0f;
    UpdateSkillPointTotal();
    CDebugLog::ShowLog(2, "SetMyLeagueInfo MyLeague SkillInfo [%d] [%d] [%d] [%d] [%d] [%d] [%d] [%d]",
                       info.skillLevels[0], info.skillLevels[1], info.skillLevels[2], info.skillLevels[3],
                       info.skillLevels[4], info.skillLevels[5], info.skillLevels[6], info.skillLevels[7]);
    // Slots count from 1 and the array from 0: skillLevels[0] == 3 learns slot 1 at level 3. Level
    // 0 means not learned and is skipped.
    for (std::uint32_t slot = 1; slot <= kLeagueSkills; ++slot)
        if (info.skillLevels[slot - 1] != 0) LearnLeagueSkill(slot, info.skillLevels[slot - 1]);
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* inventory = panel->GetDialogAs<LeagueInventoryDialog_cl>(LeagueInventoryDialog_cl::kWindowIndex))
            inventory->SetCapacity(GetInventoryCapacity(info.leagueLevel));
}

// The first row of the level decides; a level without a row gives 0 slots.
int CLeagueManager::GetInventoryCapacity(int level) {
    for (const TB_LEAGUE_INFO& row : CTableManager::GetTable<TB_LEAGUE_INFO>())
        if (static_cast<int>(row.level) == level) return static_cast<int>(row.inventorySlots);
    return 0;
}

int CLeagueManager::GetMaxMemberCount(int level) {
    for (const TB_LEAGUE_INFO& row : CTableManager::GetTable<TB_LEAGUE_INFO>())
        if (static_cast<int>(row.level) == level) return static_cast<int>(row.memberLimit);
    return 0;
}

// Between 5 and 8 for a member: one is added for each custom position that has a name. Names "A",
// "" and "B" give 7.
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

// Lists only the members at position 7, in roster order. The comma goes in front of every name
// after the first, as in "A,B", so none trails.
void CLeagueManager::GetPositionMemberNames(std::wstring& out) const {
    out.clear();
    for (const auto& [id, member] : m_Members) {
        if (member.position != 7) continue;
        if (!out.empty()) out += L",";
        out += member.name;
    }
}

void CLeagueManager::GetPositionName(int position, std::wstring& out) const {
    // Emptied first, so a non-member and an unknown position both give an empty text. Positions 1
    // to 3 can be empty too, when the guild has not named them.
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
    // Overwrites a known league in place, which keeps its position in the list and holds the list
    // to one entry per league id.
    for (STLeagueInfo& listed : m_OtherLeagues)
        if (listed.leagueId == info.leagueId) {
            listed = info;
            return;
        }
    m_OtherLeagues.push_back(info);
}

// Points into m_OtherLeagues; do not hold it across a later UpdateOtherLeague or Release.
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

// Works from names alone and takes the new master's id from the roster key. If newName is not in
// the roster, masterId and masterName stay as they were. Neither name plates nor windows are
// refreshed here.
void CLeagueManager::DelegateMaster(const std::wstring& oldName, const std::wstring& newName) {
    bool oldFound = false;
    bool newFound = false;
    for (auto& [id, member] : m_Members) {
        // Demotion comes before promotion within one pass, so if both names are the same that
        // member ends as master.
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
    // Callers take 0 as "no server time yet" and skip whatever depends on it.
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

namespace LeagueManagerClock {
// now - then, saturated (server times come from outside).
std::int64_t Since(std::int64_t now, std::int64_t then) {
    std::int64_t d = 0;
    // The subtraction can only overflow when the two signs differ. A negative "then" means the
    // true result is too large, so it stays at the top: now 1 and then INT64_MIN give INT64_MAX.
    // Otherwise it stays at the bottom.
    if (!__builtin_sub_overflow(now, then, &d)) return d;
    return then < 0 ? INT64_MAX : INT64_MIN;
}
}  // namespace LeagueManagerClock

bool CLeagueManager::AddApplicant(const STLeagueApplicant& applicant) {
    const std::int64_t now = ServerNow();
    const auto applied = static_cast<std::int64_t>(applicant.applicationTime);
    // An application exactly kApplicationSeconds old already counts as expired. Without a server
    // time it is accepted, and Update removes it once the clock is valid. False tells the caller
    // that nothing was stored.
    if (now > 0 && LeagueManagerClock::Since(now, applied) >= kApplicationSeconds) return false;
    m_Applicants[applicant.characterId] = applicant;
    return true;
}

// Update erases expired applicants, so the pointer must not be kept beyond the current frame.
const STLeagueApplicant* CLeagueManager::FindApplicant(std::uint32_t characterId) const {
    const auto it = m_Applicants.find(characterId);
    return it == m_Applicants.end() ? nullptr : &it->second;
}

void CLeagueManager::Update(float seconds) {
    if (!m_bNoticeLineDone) {
        if (m_bMember && !m_MyLeague.notice.empty())
            if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
                chat->AddMessage(GetUITextW(kNoticeReminderLine), 0, nullptr, 4, 2, nullptr, L"", 0, L"");
        // Set whether or not the line was shown: the reminder has one chance, in the first Update
        // after Init.
        m_bNoticeLineDone = true;
    }
    // The invitation waits here, frame after frame, until a message box exists; "shown" then keeps
    // it from being opened again.
    if (m_Invitation.pending && !m_Invitation.shown)
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
            // The invitation may have waited before the box could open, so the time already used
            // up is handed over.
            const float elapsed = EngineClock::Now() - m_Invitation.arrivalTime;
            // The handler captures this object, so the manager must outlive the box.
            box->ShowMessageBoxEx(kInvitationBox, [this](int answer) { AnswerInvitation(answer); },
                                  m_Invitation.shownName.c_str(), m_Invitation.leagueName.c_str(), 1, elapsed, false);
            m_Invitation.shown = true;
        }
    if (const std::int64_t now = ServerNow(); now > 0) {
        for (auto it = m_Applicants.begin(); it != m_Applicants.end();) {
            // Uses the same limit as AddApplicant, so an application that was just accepted is not
            // removed at once.
            if (LeagueManagerClock::Since(now, static_cast<std::int64_t>(it->second.applicationTime)) >=
                kApplicationSeconds)
                it = m_Applicants.erase(it);
            else
                ++it;
        }
        _UpdateBoardAges(now);
    }
    // Written as a negated comparison so that a NaN frame time is turned away along with zero and
    // negative ones; a NaN added to the clock would never leave it.
    if (m_i64BoardWait <= 0 || !(seconds > 0.0f)) return;
    m_fBoardWaitClock += seconds;
    if (m_fBoardWaitClock < 1.0f) return;
    // Only whole seconds are counted down and the fraction stays for the next frame: 0.9 plus 0.35
    // makes 1.25, of which 1 is passed on and 0.25 kept. Short frames therefore lose no time.
    const auto whole = static_cast<std::int64_t>(m_fBoardWaitClock);
    m_fBoardWaitClock -= static_cast<float>(whole);
    CountDownBoardWait(whole);
    // Drops the leftover fraction so that the next wait does not begin part of a second short.
    if (m_i64BoardWait <= 0) m_fBoardWaitClock = 0.0f;
}

// Compares the age each post last showed with its age now. The first difference is enough, since
// one refresh covers the whole board. With no open window nothing is compared.
void CLeagueManager::_UpdateBoardAges(std::int64_t now) {
    LeagueInfoDialog_cl* window = FindOpenLeagueWindow();
    if (!window) return;
    for (const auto& [id, post] : m_BoardPosts)
        if (post.value != BoardAgeValue(now, static_cast<std::int64_t>(post.value64))) {
            window->RefreshBoard();
            return;
        }
}

// Gives the number in the largest unit that reaches 1, without naming the unit: 90000 seconds give
// 1 (day), 7500 give 2 (hours), 600 give 10 (minutes). Less than a minute, or a post time ahead of
// the server clock, gives 1, so the result is never 0.
std::uint32_t CLeagueManager::BoardAgeValue(std::int64_t now, std::int64_t postTime) {
    const std::int64_t age = LeagueManagerClock::Since(now, postTime);
    const std::int64_t days = age / 86400;
    const std::int64_t hours = (age % 86400) / 3600;
    const std::int64_t minutes = (age % 3600) / 60;
    const std::int64_t value = days >= 1 ? days : hours >= 1 ? hours : std::max<std::int64_t>(minutes, 1);
    // Capped before narrowing, since the days of a nonsensical post time can exceed 32 bits and
    // would wrap to a small number.
    return static_cast<std::uint32_t>(std::min<std::int64_t>(value, 0xFFFFFFFF));
}

void CLeagueManager::UpdateBoardPost(const STLeagueBoardPost& post) {
    const auto it = m_BoardPosts.find(post.postId);
    if (it == m_BoardPosts.end()) {
        STLeagueBoardPost added = post;
        // 0 is a value BoardAgeValue never returns, so the next age check finds a difference and
        // refreshes an open board with the new post.
        added.value = 0;
        m_BoardPosts.emplace(post.postId, added);
        return;
    }
    // The age on display belongs to the client, so it is carried over; the value in the incoming
    // post would otherwise replace it.
    const std::uint32_t shown = it->second.value;
    it->second = post;
    it->second.value = shown;
}

void CLeagueManager::RestartBoardWait(std::int64_t joinTime) {
    m_fBoardWaitClock = 0.0f;
    const std::int64_t now = ServerNow();
    // Without a server time the time since joining counts as 0.
    const std::int64_t since = std::max<std::int64_t>(now > 0 ? LeagueManagerClock::Since(now, joinTime) : 0, 0);
    // Someone who joined 100 seconds ago waits kBoardWaitSeconds minus 100. A join time ahead of
    // the clock, or no server time at all, gives the full wait.
    SetBoardWaitTime(since >= kBoardWaitSeconds ? 0 : kBoardWaitSeconds - since);
}

// The bits are what HasAuthority and GetPositionRights read; the values come back only through
// GetPositionRightsEx.
void CLeagueManager::SetAuthorities(const std::uint32_t (&bits)[kLeagueGrades],
                                    const std::uint32_t (&values)[kLeagueGrades]) {
    if (!m_bMember) return;
    for (int i = 0; i < kLeagueGrades; ++i) {
        m_MyLeague.authorityBits[i] = bits[i];
        m_MyLeague.authorityValues[i] = values[i];
    }
}

// Only positions 1 to 3 can be renamed; others, and a non-member, return false with "old" empty.
// An empty new name takes the position out of GetPositionCount.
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

namespace LeagueSkillSteps {
// tb_League_Skill: key the row id, then kind (0 basic), level, slot, the
// next level's row, the required league level, the point and fund costs.
// The costs and the required level of the step from this row.
void TakeRequirements(const TB_LEAGUE_SKILL& row, CLeagueManager::LeagueSkillRecord& record) {
    // Limited before the cast to a byte: a required level of 300 becomes 255, where a plain cast
    // would give 44 and make the step look reachable.
    record.requiredLevel = static_cast<std::uint8_t>(std::min<std::uint32_t>(row.requiredLeagueLevel, 0xFF));
    record.pointCost = row.pointCost;
    record.fundCost = row.fundCost;
}
}  // namespace LeagueSkillSteps

// Reads the mark table, so the tables have to be loaded before this is called.
void CLeagueManager::Init() {
    Release();
    m_bNoticeLineDone = false;
    m_iSkillPointTotal = 0;
    BuildMarkLists();
}

void CLeagueManager::_RaiseWindowBits(std::uint32_t bits) const {
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* window = panel->GetDialogAs<LeagueInfoDialog_cl>(kLeagueWindowIndex)) window->RaiseRefreshBits(bits);
}

// Makes one record per slot, holding the row id and costs of its lowest level and the highest
// level as topLevel. The rows may come in any order: levels 3, 1, 2 leave the row of level 1 with
// a topLevel of 3.
void CLeagueManager::InitLeagueSkills() {
    namespace C = LeagueSkillSteps;
    for (const TB_LEAGUE_SKILL& row : CTableManager::GetTable<TB_LEAGUE_SKILL>()) {
        const std::uint32_t slot = row.slot;
        auto it = m_LeagueSkills.find(slot);
        if (it == m_LeagueSkills.end()) {
            LeagueSkillRecord record;
            record.slot = slot;
            record.rowId = row.key;
            record.kind = row.kind != 0 ? 1 : 0;
            C::TakeRequirements(row, record);
            record.level = row.level;
            record.topLevel = row.level;
            m_LeagueSkills.emplace(slot, record);
        } else if (row.level < it->second.level) {
            // topLevel is left alone here, as an earlier row of this slot already had a higher
            // level.
            LeagueSkillRecord& record = it->second;
            record.rowId = row.key;
            record.kind = row.kind != 0 ? 1 : 0;
            C::TakeRequirements(row, record);
            record.level = row.level;
        } else {
            it->second.topLevel = std::max(it->second.topLevel, row.level);
        }
    }
    // During the scan "level" held the lowest level seen; from here on it is the learned level,
    // and 0 means none.
    for (auto& [slot, record] : m_LeagueSkills) record.level = 0;
}

void CLeagueManager::ClearLeagueSkills() { m_LeagueSkills.clear(); }

void CLeagueManager::LearnLeagueSkillById(std::uint32_t rowId) {
    namespace C = LeagueSkillSteps;
    const TB_LEAGUE_SKILL* row = CTableManager::FindLeagueSkill(rowId);
    if (!row) return;
    // Creates the record when the slot has none yet; the test below recognises such a blank one by
    // its zero slot and row id.
    LeagueSkillRecord& record = m_LeagueSkills[row->slot];
    if (record.slot == 0 && record.rowId == 0) {
        record.slot = row->slot;
        record.topLevel = 1;
    }
    record.rowId = row->key;
    record.learned = true;
    record.level = row->level;
    record.topLevel = std::max(record.topLevel, record.level);
    record.kind = row->kind != 0 ? 1 : 0;
    // A next row id of 0, or one with no row behind it, makes this the last level.
    const TB_LEAGUE_SKILL* next = row->nextRowId ? CTableManager::FindLeagueSkill(row->nextRowId) : nullptr;
    // The record names the learned row but carries the price of the step after it: once level 2 is
    // learned, the costs are those of level 3. At the top there is no next step, so the row's own
    // costs stay.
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
    namespace C = LeagueSkillSteps;
    for (const TB_LEAGUE_SKILL& row : CTableManager::GetTable<TB_LEAGUE_SKILL>())
        if (row.slot == slot && row.level == level) {
            LearnLeagueSkillById(row.key);
            return;
        }
    // Reached when the table has no row for this slot and level; the skill's record is left
    // unchanged.
    CDebugLog::ShowLog(2, "LearnLeagueSkill error [%d] [%d] ", static_cast<int>(slot), static_cast<int>(level));
}

void CLeagueManager::ResetLeagueSkills(const std::uint32_t (&rowIds)[kLeagueSkills], std::int64_t fund,
                                       std::uint8_t points) {
    if (!m_bMember) return;
    // The records have to go before InitLeagueSkills, which does not reset the learned flag or row
    // id of a record that already exists.
    ClearLeagueSkills();
    m_SkillLevels.clear();
    InitLeagueSkills();
    for (std::uint32_t id : rowIds)
        if (id != 0) LearnLeagueSkillById(id);
    m_MyLeague.fund = static_cast<std::uint64_t>(fund);
    // secondByte is the skill point field, the same one SetSkillPoints and SetLevelAndPoints
    // write; m_iSkillPointTotal is separate and comes from the table.
    m_MyLeague.secondByte = points;
    _RaiseWindowBits(kRefreshSkills | kRefreshInfo);
}

const CLeagueManager::LeagueSkillRecord* CLeagueManager::FindLeagueSkill(std::uint32_t slot) const {
    const auto it = m_LeagueSkills.find(slot);
    return it == m_LeagueSkills.end() ? nullptr : &it->second;
}

// The kind counts from 0 and the slots from 1, so kind 0 reads slot 1. It is not the record's
// "kind" field. A skill that is not learned, or has no row, adds 0.
int CLeagueManager::GetLeagueSkillValue(std::uint32_t kind) const {
    const LeagueSkillRecord* entry = FindLeagueSkill(kind + 1);
    if (!entry || !entry->learned) return 0;
    const TB_LEAGUE_SKILL* row = CTableManager::FindLeagueSkill(entry->rowId);
    if (!row) return 0;
    return static_cast<int>(std::min<std::uint32_t>(row->effectValue, std::numeric_limits<std::int32_t>::max()));
}

int CLeagueManager::IsLeagueSkillLearned(std::uint32_t slot) const {
    const LeagueSkillRecord* record = FindLeagueSkill(slot);
    return record && record->learned ? 1 : 0;
}

void CLeagueManager::UpdateSkillPointTotal() {
    if (!m_bMember) return;
    int total = 0;
    for (const TB_LEAGUE_INFO& row : CTableManager::GetTable<TB_LEAGUE_INFO>())
        if (row.level <= m_MyLeague.leagueLevel) total += static_cast<int>(std::min<std::uint32_t>(row.skillPoints, 0xFFFF));
    m_iSkillPointTotal = total;
}

void CLeagueManager::AddExperience(std::uint64_t gained) {
    // The sum stays at the top of the range rather than wrapping to a small
    // experience.
    if (!m_bMember) return;
    const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - m_MyLeague.experience;
    // With 5 left to the maximum, a gain of 10 adds just 5.
    m_MyLeague.experience += gained < room ? gained : room;
}

void CLeagueManager::SetLevelAndPoints(std::uint8_t level, std::uint8_t points,
                                       const std::uint8_t (&skillLevels)[kLeagueSkills]) {
    if (!m_bMember) return;
    m_MyLeague.secondByte = points;
    // Set before UpdateSkillPointTotal, which sums the rows up to this level.
    m_MyLeague.leagueLevel = level;
    UpdateSkillPointTotal();
    // Only the copy in m_MyLeague changes; the skill records move through LearnLeagueSkill and
    // LearnLeagueSkillById.
    for (int i = 0; i < kLeagueSkills; ++i) m_MyLeague.skillLevels[i] = skillLevels[i];
}

void CLeagueManager::SetFund(std::int64_t fund) {
    if (m_bMember) m_MyLeague.fund = static_cast<std::uint64_t>(std::clamp<std::int64_t>(fund, 0, kFundLimit));
}

void CLeagueManager::UpdateLeagueValues(std::uint32_t leagueId, std::uint32_t value, std::int64_t fund,
                                        std::uint16_t memberCount, std::uint32_t card, std::uint64_t experience) {
    if (!m_bMember) return;
    m_MyLeague.leagueId = leagueId;
    m_MyLeague.value = value;
    // Goes through SetFund so that the same limits apply as on joining.
    SetFund(fund);
    m_MyLeague.memberCount = memberCount;
    m_MyLeague.leagueMark = card;
    m_MyLeague.experience = experience;
}

void CLeagueManager::SetSkillPoints(std::uint8_t points) {
    if (m_bMember) m_MyLeague.secondByte = points;
}

void CLeagueManager::BuildMarkLists() {
    m_Symbols.clear();
    m_Backgrounds.clear();
    // Kind 0 rows are symbols and any other kind is a background; both lists keep the table's
    // order.
    for (const TB_LEAGUE_MARK& row : CTableManager::GetTable<TB_LEAGUE_MARK>())
        (row.kind == 0 ? m_Symbols : m_Backgrounds).push_back({row.key, row.imageName + L".png"});
}

std::wstring CLeagueManager::GetMarkIconPath(std::uint32_t markId) {
    const TB_LEAGUE_MARK* row = CTableManager::FindLeagueMark(markId);
    return row ? row->imageName + L".png" : std::wstring();
}

// The same guild can be in the list and be the player's own, so both copies are updated; the
// window only needs telling about the own one.
void CLeagueManager::SetLeagueCard(std::uint32_t leagueId, std::uint32_t card) {
    for (STLeagueInfo& listed : m_OtherLeagues)
        if (listed.leagueId == leagueId) listed.leagueMark = card;
    if (!m_bMember || m_MyLeague.leagueId != leagueId) return;
    m_MyLeague.leagueMark = card;
    _RaiseWindowBits(kRefreshEmblem);
}

void CLeagueManager::AddHistory(std::int64_t time, const std::wstring& text) {
    m_History.push_back({time, text});
    // Up to the limit, lines are simply appended. One line beyond it triggers a sort that drops
    // the oldest, which can be the line just added.
    if (m_History.size() > kMaxHistoryLines) SortHistory();
    _RaiseWindowBits(kRefreshHistory);
}

namespace LeagueHistoryTexts {
// An item's shown name: its script row's; empty without either row.
std::wstring ItemName(std::uint32_t itemId) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    return script ? script->markedText : std::wstring();
}
// A guild skill's name (tb_League_Skill's script id, then
// tb_LeagueSkill_Script); empty without either row.
std::wstring SkillName(std::uint32_t rowId) {
    const TB_LEAGUE_SKILL* row = CTableManager::FindLeagueSkill(rowId);
    const TB_LEAGUESKILL_SCRIPT* script =
        row ? CTableManager::FindLeagueSkillScript(static_cast<std::uint16_t>(row->scriptId & 0xFFFF)) : nullptr;
    return script ? script->markedText : std::wstring();
}
std::wstring MazeName(std::uint32_t mazeId) {
    const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(static_cast<std::uint16_t>(mazeId & 0xFFFF));
    return maze ? GetUITextW(maze->nameTextId) : std::wstring();
}
// Turns the unsigned field back into a signed number: 0xFFFFFFFF prints as "-1".
std::wstring Signed(std::uint32_t value) { return std::to_wstring(static_cast<std::int32_t>(value)); }
}  // namespace LeagueHistoryTexts

// The meaning of the two template values depends on the kind. An unknown kind gives an empty text.
std::wstring CLeagueManager::HistoryText(const STLeagueHistory& record, const std::wstring& leagueName) {
    namespace H = LeagueHistoryTexts;
    const wchar_t* actor = record.firstName.c_str();
    const std::uint32_t v1 = record.templateValues[0];
    const std::uint32_t v2 = record.templateValues[1];
    const std::wstring value2 = H::Signed(v2);
    // The kinds naming an item or a skill make no line without its rows.
    auto withName = [&](std::uint32_t textId, const std::wstring& name, std::initializer_list<const wchar_t*> more) {
        if (name.empty()) return std::wstring();
        std::vector<const wchar_t*> texts;
        // A null entry marks where the name goes, so each kind sets its own order: {actor,
        // nullptr, value} puts it second, {nullptr, value} first.
        for (const wchar_t* t : more) texts.push_back(t == nullptr ? name.c_str() : t);
        return FormatUITextW(textId, static_cast<int>(texts.size()), texts.data());
    };
    switch (record.kind) {
    case 1: return FormatUITextW(28108, {actor, leagueName.c_str()});
    case 2: return FormatUITextW(28114, {actor});
    case 3: return FormatUITextW(28119, {actor});
    case 4: {
        std::wstring position;
        // Limited so that a huge value does not turn negative in the cast. The name is looked up
        // now and stored as text, so renaming the position later does not alter the line.
        GetInstance().GetPositionName(static_cast<int>(std::min<std::uint32_t>(v1, 0x7FFFFFFF)), position);
        return FormatUITextW(28062, {actor, position.c_str()});
    }
    case 5: return FormatUITextW(28072, {});
    case 6: return withName(28260, H::ItemName(v1), {actor, nullptr, value2.c_str()});
    case 7: return withName(28261, H::ItemName(v1), {actor, nullptr, value2.c_str()});
    case 8: {
        const std::wstring value1 = H::Signed(v1);
        return FormatUITextW(28123, {value1.c_str()});
    }
    case 9:
    case 10: return withName(28239, H::SkillName(v1), {nullptr, value2.c_str()});
    case 11: return FormatUITextW(28238, {});
    case 12: return FormatUITextW(28056, {actor, record.secondName.c_str()});
    case 13: {
        // The values swap roles for this kind: the second is the maze and the first the number.
        const std::wstring maze = H::MazeName(v2);
        const std::wstring value1 = std::to_wstring(static_cast<std::uint64_t>(v1));
        return FormatUITextW(38111, {actor, maze.c_str(), value1.c_str()});
    }
    case 14: return FormatUITextW(28714, {actor});
    case 15: {
        // Printed unsigned, unlike kinds 6 and 7: 0xFFFFFFFF shows as 4294967295 here and as -1
        // there.
        const std::wstring unsigned2 = std::to_wstring(static_cast<std::uint64_t>(v2));
        return withName(28723, H::ItemName(v1), {actor, nullptr, unsigned2.c_str()});
    }
    case 16: return FormatUITextW(28756, {});
    default: return std::wstring();
    }
}

void CLeagueManager::AddHistory(const STLeagueHistory& record) {
    // The guild name is read at this moment, so m_MyLeague should be filled before records come
    // in; otherwise the kind 1 line has an empty name.
    AddHistory(static_cast<std::int64_t>(record.value64), HistoryText(record, m_MyLeague.leagueName));
}

void CLeagueManager::DeleteAllLeagueHIstory() {
    CDebugLog::ShowLog(0, "DeleteAllLeagueHIstory history_count(%d)", static_cast<int>(m_History.size()));
    m_History.clear();
}

void CLeagueManager::SortHistory() {
    // Newest first, so that the cut below removes the oldest lines. Lines with equal times may end
    // up in either order.
    std::sort(m_History.begin(), m_History.end(),
              [](const LeagueHistoryRecord& a, const LeagueHistoryRecord& b) { return a.time > b.time; });
    if (m_History.size() > kMaxHistoryLines) m_History.resize(kMaxHistoryLines);
}

// values[0] of an entry is the character id.
const STLeagueRaidEntry* CLeagueManager::_FindRaidEntry(std::uint32_t characterId) const {
    for (const STLeagueRaidEntry& entry : m_RaidInfo.entries)
        if (entry.values[0] == characterId) return &entry;
    return nullptr;
}

bool CLeagueManager::HasRaidScore(std::uint32_t characterId) const { return _FindRaidEntry(characterId) != nullptr; }

std::int32_t CLeagueManager::GetRaidScore(std::uint32_t characterId) const {
    const STLeagueRaidEntry* entry = m_bMember ? _FindRaidEntry(characterId) : nullptr;
    // -1 stands for no entry or no guild, which keeps it apart from a real score of 0. Only the
    // low 32 bits of value64 are the score.
    return entry ? static_cast<std::int32_t>(entry->value64 & 0xFFFFFFFFu) : -1;
}

void CLeagueManager::SetRaidRanking(const STLeagueRaidRanking& ranking) {
    // Makes a new object instead of overwriting the old one, so whoever still holds the previous
    // pointer keeps an unchanged ranking.
    m_pRaidRanking = std::make_shared<STLeagueRaidRanking>(ranking);
}

void CLeagueManager::SetAttendanceValue(std::int32_t value) {
    // Zero and negative values are ignored and the earlier value stays.
    if (value > 0) m_Attendance.secondValue = static_cast<std::uint32_t>(value);
}

void CLeagueManager::SetMemberAttendance(std::uint32_t characterId, std::uint64_t time) {
    // Looked up with find and not with the index operator, which would add a blank member for an
    // unknown id.
    const auto it = m_Members.find(characterId);
    if (characterId != 0 && it != m_Members.end()) it->second.attendanceTime = time;
}

// ---- The invitation -----------------------------------------------------------------

void CLeagueManager::SetInvitation(std::uint32_t valueX, std::uint32_t inviterId, std::uint32_t inviteeId,
                                   const std::wstring& shownName, const std::wstring& returnedName,
                                   const std::wstring& leagueName) {
    const bool me = LocalPlayer::Exists();
    // One invitation at a time: another one is dropped without a reply until the first is
    // answered. The check for a local player comes first, so its id is only read when there is
    // one.
    if (!me || m_Invitation.pending || inviteeId != LocalPlayer::GetID()) return;
    // The last two flags are pending and not yet shown; the box itself is opened by Update.
    m_Invitation = LeagueInvitation{valueX, inviterId, inviteeId, shownName, returnedName, leagueName,
                                    EngineClock::Now(), true, false};
}

void CLeagueManager::AnswerInvitation(int answer) {
    // Taken out and cleared before the reply is sent, so the slot is free for the next invitation
    // and the same one cannot be answered twice.
    const LeagueInvitation invitation = std::move(m_Invitation);
    m_Invitation = LeagueInvitation{};
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // 0 accepts and any other answer rejects. Both send back returnedName, not the name shown in
    // the box.
    if (answer == 0)
        socket.send_eSUB_CMD_LEAGUE_INVITE_ACCEPT(invitation.valueX, invitation.inviterId, invitation.inviteeId,
                                                  invitation.returnedName.c_str());
    else
        socket.send_eSUB_CMD_LEAGUE_INVITE_REJECT(invitation.inviterId, invitation.inviteeId,
                                                  invitation.returnedName.c_str(), 0);
}
