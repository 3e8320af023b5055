// Party search: the recruit board, applications, applicants, the matching
// list, the dungeon list and their timers.
#include "Manager/CPartySearchManager.h"

#include <algorithm>
#include <cmath>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CCommunityManager.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Network/ServerNumbers.h"
#include "UI/Dialog/Party/PartyAutoSearchDialog_cl.h"
#include "UI/Dialog/Party/PartySearchDialog_cl.h"
#include "UI/Dialog/Party/PartySupporterDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindows.h"

namespace PartySearch {

PartySearchDialog_cl* Board() { return InGameWindows::Dialog<PartySearchDialog_cl>(); }
// Gives the board only while it is open. A missing and a closed window both come back as null, so
// a caller needs a single check before it draws.
PartySearchDialog_cl* OpenBoard() {
    PartySearchDialog_cl* board = Board();
    return board && board->IsOpen() ? board : nullptr;
}

// The server's clock; 0 while it is not known.
std::int64_t Now() {
    // The clock is asked whether it is valid first, so a caller gets 0 instead of a time that was
    // never set.
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

// Whole minutes rounded down, but never below 1: 59 gives 1, 119 gives 1, 120 gives 2. Zero and
// negative seconds also give 1, so a caller that must notice expiry has to test the seconds
// itself, as UpdateTimers does.
std::uint32_t MinutesOf(std::int64_t seconds) { return static_cast<std::uint32_t>(std::max<std::int64_t>(1, seconds / 60)); }

// The text of an id; empty without it.
std::wstring TextOf(std::uint32_t id) {
    const TB_UI_STRING* row = id != 0 ? CTableManager::FindUIString(id) : nullptr;
    return row ? row->text : std::wstring();
}

// Hands one stored applicant to the window. The maze key is narrowed to 16 bits, and the last
// argument says whether the applicant is on the block list at this moment; that flag is not stored
// in the entry.
void ShowApplicant(PartySupporterDialog_cl& window, const PartyApplicantEntry& entry) {
    const STPartyMemberInfo& m = entry.record.applicant;
    window.AddApplicant(m.characterId, m.name, m.byLevel, m.byClass, static_cast<std::uint16_t>(m.mazeKey),
                        static_cast<int>(entry.remainMinutes),
                        CCommunityManager::GetInstance().FindBlock(m.characterId) != nullptr);
}

// Maze grade of the marked dungeons.
constexpr std::uint8_t kMarkedGrade = 5;

}  // namespace PartySearch

// ---- lifecycle

void CPartySearchManager::Init() {
    // The categories are rebuilt from the tables, so calling this again does not leave old ones
    // behind. Rows without a name text or with a key of 0 or less are passed over, as the key
    // becomes an unsigned map key.
    m_Categories.clear();
    for (const TB_DISTRICT& row : CTableManager::GetTable<TB_DISTRICT>()) {
        if (row.nameTextId == 0 || row.key <= 0) continue;
        AddDungeonCategory(static_cast<std::uint32_t>(row.key), PartySearch::TextOf(row.nameTextId));
    }
}

// Builds the category of one district in two passes: first the portals that belong to it are
// gathered, then those with a maze row become entries. Text and maze rows come from the tables, so
// these must be loaded before.
void CPartySearchManager::AddDungeonCategory(std::uint32_t districtId, const std::wstring& name) {
    if (districtId == 0 || name.empty()) return;
    const TB_DISTRICT* district = CTableManager::FindDistrict(static_cast<std::int16_t>(districtId));
    if (!district) return;
    std::vector<std::uint16_t> portals;
    // A portal belongs to the district when both rows hold the same nonzero f3. It also needs a
    // maze id in f5 and a name text in f4 that is not empty.
    for (const TB_MAZE_PORTAL& portal : CTableManager::GetTable<TB_MAZE_PORTAL>())
        if (portal.f3 != 0 && portal.f3 == district->f3 && portal.f4 != 0 && portal.f5 != 0 &&
            !PartySearch::TextOf(portal.f4).empty())
            portals.push_back(portal.key);
    // Leaving here, before the map is indexed, keeps a district without portals out of
    // m_Categories; operator[] below would create the category.
    if (portals.empty()) return;
    PartyDungeonCategory& category = m_Categories[districtId];
    category.districtId = districtId;
    category.name = name;
    for (std::uint16_t portalId : portals) {
        const TB_MAZE_PORTAL* portal = CTableManager::FindMazePortal(portalId);
        const TB_MAZE_INFO* maze = portal ? CTableManager::FindMazeInfo(portal->f5) : nullptr;
        const std::wstring entryName = portal ? PartySearch::TextOf(portal->f4) : std::wstring();
        if (!maze || portalId == 0 || entryName.empty()) continue;
        // The category may exist already when the same district is added again, so a portal it
        // holds is not appended twice.
        if (std::any_of(category.entries.begin(), category.entries.end(),
                        [portalId](const PartyDungeonEntry& e) { return e.portalId == portalId; }))
            continue;
        // The marker is set when the maze's f4 equals the marked grade, 5. It splits the entries
        // between the two portal counts further down.
        category.entries.push_back({districtId, portalId, entryName, maze->f4 == PartySearch::kMarkedGrade});
    }
}

// Drops the running state but keeps the dungeon categories, which come from tables and not from
// the session; Release drops those too.
void CPartySearchManager::Reset() {
    m_fMyRecruitRemain = m_fMyRecruitShown = 0.0f;
    m_dwMyRecruitId = 0;
    m_bMazeMovePending = m_bMazeClearPending = m_bMazeClearNotice = m_bEntryCooldown = false;
    m_fEntryCooldown = 0.0f;
    m_bMatchedParty = false;
    m_MatchingMembers.clear();
    ClearLists();
    m_MyApplies.clear();
    // The applicant window is not told here. The button update must come after this clear, because
    // it reads the applicant count and has to find 0.
    ClearApplicants(false);
    UpdatePartyFindButton();
}

void CPartySearchManager::Release() {
    Reset();
    m_Categories.clear();
}

// Turns a pending maze-clear notice into one that is due. The pending flag is used up, so a second
// call does nothing until it is set again.
void CPartySearchManager::ReleaseMazeClearNotice() {
    if (!m_bMazeClearPending) return;
    m_bMazeClearPending = false;
    m_bMazeClearNotice = true;
}

// ---- the own recruit

void CPartySearchManager::SetMyRecruit(std::uint32_t recruitId, float remainSeconds) {
    m_dwMyRecruitId = recruitId;
    // Both counters start equal, so the board's next redraw comes after a full second has passed.
    m_fMyRecruitRemain = m_fMyRecruitShown = remainSeconds;
}

std::uint32_t CPartySearchManager::GetRecruitValue(int index) const {
    // Index 0 is the running time, index 1 the time last shown, and any other index gives 0. The
    // fraction is cut off, so 59.9 gives 59; values below zero become 0 because converting a
    // negative float to unsigned is undefined.
    const float value = index == 0 ? m_fMyRecruitRemain : index == 1 ? m_fMyRecruitShown : 0.0f;
    return value > 0.0f ? static_cast<std::uint32_t>(value) : 0;
}

// ---- recruit board

void CPartySearchManager::AddRecruit(const STPartyRecruitInfo& record) {
    if (record.groupKind != kRecruitKindParty && record.groupKind != kRecruitKindForce) return;
    // The kind minus one picks the map, so the check above also guards the array index. A known id
    // is overwritten in place, which restarts its remaining time.
    PartyRecruitEntry& entry = m_Recruits[record.groupKind - 1][record.recruitId];
    entry.info = record;
    entry.remainSeconds = static_cast<float>(record.value);
    entry.remainMinutes = record.value > 60 ? record.value / 60 : 1;
}

void CPartySearchManager::SetRecruitList(const std::vector<STPartyRecruitInfo>& records, std::uint8_t refresh) {
    // Records are merged into the board's maps, and recruits absent from the list stay. A caller
    // that wants a fresh list calls ClearLists first.
    for (const STPartyRecruitInfo& record : records) AddRecruit(record);
    if (refresh == 0) return;
    PartySearchDialog_cl* board = PartySearch::Board();
    if (!board) return;
    if (board->IsOpen()) {
        board->SetRecruitList();
        board->RefreshMyRecruitState();
        board->UpdateRecruitRemainTime();
    }
    // Set for a closed board as well, since it concerns the request and not the drawing.
    board->SetRequestReady(true);
}

void CPartySearchManager::DeleteRecruit(std::uint32_t recruitId) {
    // The id alone does not tell the kind, so both maps are tried; erasing an absent id does
    // nothing.
    for (auto& map : m_Recruits) map.erase(recruitId);
}

void CPartySearchManager::ClearLists() {
    for (auto& map : m_Recruits) map.clear();
}

// The pointer leads into the map and stays good until that entry is erased, which UpdateTimers
// does when its time runs out. Don't keep it across frames.
PartyRecruitEntry* CPartySearchManager::FindRecruit(std::uint32_t recruitId) {
    for (auto& map : m_Recruits)
        if (auto found = map.find(recruitId); found != map.end()) return &found->second;
    return nullptr;
}

PartyRecruitEntry* CPartySearchManager::FindRecruitByLeader(std::uint32_t leaderId) {
    for (auto& map : m_Recruits)
        for (auto& [id, entry] : map)
            if (entry.info.lastValue == leaderId) return &entry;
    return nullptr;
}

const std::map<std::uint32_t, PartyRecruitEntry>& CPartySearchManager::GetRecruits(int kind) const {
    // Any kind other than the force kind gets the party map, so the result is always a valid
    // reference.
    return m_Recruits[kind == kRecruitKindForce ? 1 : 0];
}

// ---- my applications

void CPartySearchManager::SetMyApplyList(const std::vector<STPartyRecruitInfo>& records) {
    m_MyApplies.clear();
    for (const STPartyRecruitInfo& record : records) m_MyApplies.push_back(record.recruitId);
}

void CPartySearchManager::AddMyApply(std::uint32_t recruitId) {
    // Id 0 is refused, but repeats are not filtered; RemoveMyApply erases all copies of an id at
    // once.
    if (recruitId != 0) m_MyApplies.push_back(recruitId);
}

void CPartySearchManager::RemoveMyApply(std::uint32_t recruitId) { std::erase(m_MyApplies, recruitId); }

bool CPartySearchManager::HasMyApply(std::uint32_t recruitId) const {
    return std::find(m_MyApplies.begin(), m_MyApplies.end(), recruitId) != m_MyApplies.end();
}

// ---- applicants

void CPartySearchManager::SetApplicantList(const STPartyRecruitApplyList& list) {
    // The window is emptied together with the map, so the rows added below don't pile up on those
    // of the former list.
    ClearApplicants(true);
    PartySupporterDialog_cl* window = InGameWindows::Dialog<PartySupporterDialog_cl>();
    for (const STPartyRecruitApplicant& slot : list.applicants) {
        // A character id of 0 marks an unused slot in the record.
        if (slot.applicant.characterId == 0) continue;
        PartyApplicantEntry& entry = m_Applicants[slot.applicant.characterId];
        entry.record = slot;
        entry.storedAt = PartySearch::Now();
        entry.remainMinutes = PartySearch::MinutesOf(slot.value);
        if (window) PartySearch::ShowApplicant(*window, entry);
    }
    UpdatePartyFindButton();
}

void CPartySearchManager::AddApplicant(const STPartyRecruitApplicant& record) {
    // One lookup both finds a kept applicant and tells whether the id is new. The record is
    // replaced in either case.
    auto [it, added] = m_Applicants.try_emplace(record.applicant.characterId);
    PartyApplicantEntry& entry = it->second;
    entry.record = record;
    if (added) {
        // A new applicant counts its time from now, as the list does.
        entry.storedAt = PartySearch::Now();
        entry.remainMinutes = PartySearch::MinutesOf(record.value);
    }
    if (PartySupporterDialog_cl* window = InGameWindows::Dialog<PartySupporterDialog_cl>())
        PartySearch::ShowApplicant(*window, entry);
    UpdatePartyFindButton();
}

void CPartySearchManager::UpdateApplicant(std::uint32_t id, std::int32_t level, std::uint32_t mapId) {
    PartyApplicantEntry* entry = FindApplicant(id);
    PartySupporterDialog_cl* window = InGameWindows::Dialog<PartySupporterDialog_cl>();
    // Without the window nothing is changed, not even the stored level and map.
    if (!entry || !window) return;
    STPartyMemberInfo& member = entry->record.applicant;
    // A level of 0 or less means no change. The cap keeps the byte from wrapping: 300 is stored as
    // 255, where a bare cast would give 44.
    if (level > 0) member.byLevel = static_cast<std::uint8_t>(std::min(level, 255));
    // Read as signed, so 0 and values from 0x80000000 up leave the stored map alone.
    if (static_cast<std::int32_t>(mapId) > 0) member.mazeKey = mapId;
    // The end time is the stored time plus the record's seconds. With 300 seconds stored at 1000
    // and a clock of 1100, 200 seconds are left, shown as 3 minutes. The saturating steps keep
    // extreme server values from overflowing.
    const std::int64_t left = ServerNumbers::SaturatingSub(
        ServerNumbers::SaturatingAdd(static_cast<std::int64_t>(entry->record.value), entry->storedAt), PartySearch::Now());
    window->UpdateApplicant(id, member.byLevel, static_cast<std::uint16_t>(member.mazeKey),
                            static_cast<int>(PartySearch::MinutesOf(left)));
}

void CPartySearchManager::RemoveApplicant(std::uint32_t id) {
    if (m_Applicants.erase(id) != 0)
        if (PartySupporterDialog_cl* window = InGameWindows::Dialog<PartySupporterDialog_cl>()) window->RemoveApplicant(id);
    UpdatePartyFindButton();
}

PartyApplicantEntry* CPartySearchManager::FindApplicant(std::uint32_t id) {
    auto found = m_Applicants.find(id);
    return found == m_Applicants.end() ? nullptr : &found->second;
}

void CPartySearchManager::ClearApplicants(bool notifyWindow) {
    m_Applicants.clear();
    if (notifyWindow)
        if (PartySupporterDialog_cl* window = InGameWindows::Dialog<PartySupporterDialog_cl>()) window->ClearApplicants();
}

void CPartySearchManager::UpdatePartyFindButton() {
    // The button follows the map's size, so each change to the applicants has to be finished
    // before this call.
    const int count = GetApplicantCount();
    CParty::GetInstance().SetPartyfindButton(count > 0 ? 1 : 0, count);
}

// ---- automatic matching

void CPartySearchManager::SetMatchingInfo(const STPartyMatchingEnterInfo& matching) {
    PartyAutoSearchDialog_cl* window = InGameWindows::Dialog<PartyAutoSearchDialog_cl>();
    // Leaves before the old members are cleared, so without the window the former list stays as it
    // was.
    if (!window) return;
    m_MatchingMembers.clear();
    window->SetTime(static_cast<float>(static_cast<std::int32_t>(matching.lastValue)), true);
    window->SetWaitState(0);
    for (const STPartyMemberInfo& slot : matching.members) {
        if (slot.characterId == 0) continue;
        SPartyInfo member;
        member.dwKind = SPartyInfo::kKindPlayer;
        member.dwMemberID = slot.characterId;
        member.SetName(slot.name);
        member.byLevel = slot.byLevel;
        member.byClass = slot.byClass;
        member.byPortrait = slot.photoVariant;
        member.dwPhotoItemID = slot.photoItemId;
        member.dwRankingPoint = slot.rankingPoint;
        // Map and channel are taken straight from the slot. SetLocation is not used, as it would
        // derive them from a location code, and that is set to 0 here.
        member.nMapID = static_cast<int>(slot.mazeKey);
        member.nChannel = static_cast<int>(slot.memberChannel);
        member.dwMaxHP = static_cast<std::uint32_t>(slot.maxHp);
        member.nHP = slot.hp;
        member.bLogin = slot.bLogin != 0;
        member.nDisplayState = SPartyInfo::kStateNone;
        member.ulLocationCode = 0;
        m_MatchingMembers.push_back(member);
    }
    RefreshMatchingWindow();
}

void CPartySearchManager::RefreshMatchingWindow() const {
    PartyAutoSearchDialog_cl* window = InGameWindows::Dialog<PartyAutoSearchDialog_cl>();
    if (!window) return;
    window->ClearList();
    // Rows go in in the order of m_MatchingMembers. SelectMatchingLeader relies on this when it
    // passes a list index to the window.
    for (const SPartyInfo& member : m_MatchingMembers) window->SetList(member);
}

void CPartySearchManager::RemoveMatchingMember(std::uint32_t id) {
    // The rows behind a removed member move up, so the window is refilled to keep its indexes
    // equal to the list's.
    std::erase_if(m_MatchingMembers, [id](const SPartyInfo& m) { return m.dwMemberID == id; });
    RefreshMatchingWindow();
}

void CPartySearchManager::SelectMatchingLeader(std::uint32_t id) {
    for (std::size_t i = 0; i < m_MatchingMembers.size(); ++i)
        if (m_MatchingMembers[i].dwMemberID == id) {
            if (PartyAutoSearchDialog_cl* window = InGameWindows::Dialog<PartyAutoSearchDialog_cl>())
                window->SetLeader(static_cast<int>(i), true);
            return;
        }
}

// ---- dungeon list

int PartyDungeonCategory::CountPartyPortals() const {
    // Counts the entries without the marker, and the force count takes those with it, so the two
    // add up to the whole list: 5 entries with 2 marked give 3 and 2.
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e.marker; }));
}

int PartyDungeonCategory::CountForcePortals() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.marker; }));
}

const PartyDungeonCategory* CPartySearchManager::FindDungeonCategory(std::int64_t districtId) const {
    // Ids of 0 or less are turned away before the cast, which would make a negative id a large
    // unsigned key.
    if (districtId <= 0 || m_Categories.empty()) return nullptr;
    auto found = m_Categories.find(static_cast<std::uint32_t>(districtId));
    return found == m_Categories.end() ? nullptr : &found->second;
}

const PartyDungeonEntry* CPartySearchManager::FindDungeonEntry(std::uint32_t portalId) const {
    for (const auto& [id, category] : m_Categories)
        for (const PartyDungeonEntry& entry : category.entries)
            if (entry.portalId == portalId) return &entry;
    return nullptr;
}

// ---- per frame

void CPartySearchManager::Update(float seconds) {
    if (m_fMyRecruitRemain <= 0.0f) return;
    // The time runs down even while the board is closed; the steps after the board check need it
    // open.
    m_fMyRecruitRemain -= seconds;
    PartySearchDialog_cl* board = PartySearch::OpenBoard();
    if (!board) return;
    // Limits redraws to about one a second. With 100 shown and 99.4 left nothing happens; at 98.9
    // the difference is 1.1, so the board is updated. A shown value of 0 skips the wait.
    if (m_fMyRecruitShown != 0.0f && m_fMyRecruitShown - m_fMyRecruitRemain < 1.0f) return;
    if (m_fMyRecruitRemain > 0.0f) {
        m_fMyRecruitShown = m_fMyRecruitRemain;
    } else {
        m_fMyRecruitRemain = m_fMyRecruitShown = 0.0f;
        DeleteRecruit(m_dwMyRecruitId);
    }
    board->UpdateRecruitRemainTime();
}

// Ages three things: the entry cooldown and the recruits by frame time, the applicants by the
// server's clock.
void CPartySearchManager::UpdateTimers(float seconds) {
    if (m_bEntryCooldown) {
        m_fEntryCooldown -= seconds;
        if (m_fEntryCooldown <= 0.0f) {
            m_bEntryCooldown = false;
            m_fEntryCooldown = 0.0f;
        }
    }
    for (auto& map : m_Recruits)
        for (auto it = map.begin(); it != map.end();) {
            it->second.remainSeconds -= seconds;
            if (it->second.remainSeconds <= 0.0f) {
                // erase returns the next entry, so the loop must not advance again; the old
                // iterator is no longer valid.
                it = map.erase(it);
                continue;
            }
            it->second.remainMinutes = PartySearch::MinutesOf(static_cast<std::int64_t>(it->second.remainSeconds));
            ++it;
        }
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // Without a valid clock the applicants neither age nor expire, while the steps above have
    // already run.
    if (m_Applicants.empty() || !clock.IsValid()) return;
    const std::int64_t now = clock.GetServerTime();
    PartySupporterDialog_cl* window = InGameWindows::Dialog<PartySupporterDialog_cl>();
    bool removed = false;
    for (auto it = m_Applicants.begin(); it != m_Applicants.end();) {
        PartyApplicantEntry& entry = it->second;
        const std::int64_t left = ServerNumbers::SaturatingSub(
            ServerNumbers::SaturatingAdd(static_cast<std::int64_t>(entry.record.value), entry.storedAt), now);
        // Expiry is tested on the seconds because MinutesOf never gives 0. With 125 seconds left
        // this is 2, at 119 it is 1, and it stays 1 until no time is left and it becomes 0.
        const std::uint32_t minutes = left > 0 ? PartySearch::MinutesOf(left) : 0;
        // An unchanged minute leaves the window alone, so a row is touched on a minute's change
        // and not in each frame.
        if (minutes == entry.remainMinutes) {
            ++it;
            continue;
        }
        entry.remainMinutes = minutes;
        const STPartyMemberInfo& member = entry.record.applicant;
        if (minutes == 0) {
            // The window is told before the erase, since member refers into the entry that is
            // about to go.
            if (window) window->RemoveApplicant(member.characterId);
            it = m_Applicants.erase(it);
            removed = true;
            continue;
        }
        if (window) window->UpdateApplicant(member.characterId, member.byLevel, static_cast<std::uint16_t>(member.mazeKey),
                                            static_cast<int>(minutes));
        ++it;
    }
    // Done once after the loop, so several applicants expiring in one frame cause a single button
    // update.
    if (removed) UpdatePartyFindButton();
}

void CPartySearchManager::ShowEntryCooldownMessage() const {
    // The box receives the cooldown still left, which UpdateTimers counts down. Whether a cooldown
    // is running is not checked here, so the caller decides when to show it.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBoxEx(kEntryCooldownBox, [](int) {}, nullptr, nullptr, 0, m_fEntryCooldown, true);
}
