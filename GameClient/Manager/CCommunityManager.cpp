/*
 * Keeps the player's social lists as vectors of records and answers lookups on them by id or name.
 * Server rows are turned into records by small converters, which end by building the location
 * texts, and the load and add methods then filter, store and sort them. Friend changes also feed
 * an alarm with the number of requests still waiting, recounted from the friend list. The
 * recommended list is filtered against friends and blocks, so those two should be filled first.
 * The window methods push results to the community dialog if it exists, and the per-frame step
 * declines requests whose deadline has come.
 */
#include "Manager/CCommunityManager.h"

#include <algorithm>
#include <cwctype>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/FriendRecords.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "UI/Dialog/Community/CommunityDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGameWindows.h"

namespace {

// Gives 0 when there is no local player. The loaders compare row ids with this value, so in that
// case they drop only rows whose id is 0.
std::uint32_t CommunityOwnId() {
    const bool me = LocalPlayer::Exists();
    return me ? LocalPlayer::GetID() : 0;
}

// Compares lowercased copies, so the stored names keep their case. Names that differ only in case,
// such as "Bob" and "bob", count as equal, and std::sort promises no order between them.
bool CommunityFriendNameLess(const CommunityFriendInfo& a, const CommunityFriendInfo& b) {
    std::wstring x = a.name, y = b.name;
    for (wchar_t& c : x) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    for (wchar_t& c : y) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return x < y;
}

// A template because the row types are separate structs that merely share these field names. It
// leaves the location texts unbuilt: the caller must run SetLocationText afterwards, since that
// reads the online flag and location id copied here.
template <class Row>
void CommunityCopyCommon(CommunityFriendInfo& r, const Row& row) {
    r.characterId = row.characterId;
    r.name = row.name;
    r.level = row.level;
    r.characterClass = row.characterClass;
    r.portraitVariant = row.photoSelector;
    r.photoId = row.photoId;
    r.rankingPoints = row.rankingPoints;
    r.channel = row.channel;
    r.locationId = row.locationCode;
    r.online = row.online;
}

// The state stays kStateNone, so a recruit record does not count as a pending request. Update
// walks the friend list alone and so does not act on the deadline stored here.
CommunityFriendInfo CommunityRecruitRecord(const STFriendRecruitInfo& row) {
    CommunityFriendInfo r;
    CommunityCopyCommon(r, row);
    r.iconNumber = row.iconByte;
    r.greeting = row.greeting;
    r.valueA = static_cast<std::int64_t>(row.value64);
    r.answerDeadline = static_cast<std::int64_t>(row.time);
    CCommunityManager::SetLocationText(r);
    return r;
}

CommunityFriendInfo CommunityRecommendRecord(const STFriendRecommendInfo& row) {
    CommunityFriendInfo r;
    CommunityCopyCommon(r, row);
    CCommunityManager::SetLocationText(r);
    return r;
}

// Search rows lack the common field names, so the fields are set by hand: level from byte 0 and
// channel from byte 1. Class, portrait, photo and ranking keep the record's defaults.
CommunityFriendInfo CommunitySearchRecord(const STFriendFindResult& row) {
    CommunityFriendInfo r;
    r.characterId = row.characterId;
    r.name = row.name;
    r.level = row.bytes[0];
    r.channel = row.bytes[1];
    r.locationId = row.value16;
    r.online = row.lastByte;
    CCommunityManager::SetLocationText(r);
    return r;
}

// A linear scan giving a pointer into the vector, const when the list is const. The pointer holds
// only until the list is next changed or sorted.
template <class List>
auto* CommunityFindById(List& list, std::uint32_t id) {
    for (auto& record : list)
        if (record.characterId == id) return &record;
    // The expression inside decltype is not evaluated, so front() is harmless here even on an
    // empty list.
    return static_cast<decltype(&list.front())>(nullptr);
}

}  // namespace

// ---- Records

CommunityFriendInfo CCommunityManager::MakeRecord(const STFriendInfo& row) {
    CommunityFriendInfo r;
    CommunityCopyCommon(r, row);
    r.iconNumber = row.iconByte;
    r.greeting = row.greeting;
    r.state = row.state;
    // The two 64-bit values go in crosswise: the row's first fills valueB and its second fills
    // valueA. A recruit row's single value goes to valueA instead.
    r.valueB = static_cast<std::int64_t>(row.value64);
    r.valueA = static_cast<std::int64_t>(row.secondValue64);
    r.answerDeadline = static_cast<std::int64_t>(row.expiryTime);
    SetLocationText(r);
    return r;
}

// The online flag and location id must be set before this call. Both texts are cleared first, so
// an early return cannot leave the text of a former place behind.
void CCommunityManager::SetLocationText(CommunityFriendInfo& record) {
    record.locationText.clear();
    record.mazeText.clear();
    if (record.online == 0) {
        record.locationText = GetUITextW(kOfflineText);
        return;
    }
    // Districts are tried first, and a hit leaves mazeText empty. The maze table is consulted only
    // for an id that is no district.
    if (const TB_DISTRICT* district = CTableManager::FindDistrict(record.locationId)) {
        record.locationText = GetUITextW(district->nameTextId);
        return;
    }
    const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(record.locationId);
    if (!maze) return;
    // The maze's own portal (its share group names no portal).
    const TB_MAZE_PORTAL* portal = maze->portalKey != 0 ? CTableManager::FindMazePortal(maze->portalKey) : nullptr;
    // An online player whose maze or portal cannot be found ends up with two empty texts.
    if (!portal) return;
    const std::uint8_t type = maze->mazeKind;
    // The maze kind picks the portal's text: kind 6 takes secondNameTextId, kind 5 takes
    // areaTextId.
    record.locationText = GetUITextW(type == 6 || type == 7 ? portal->secondNameTextId : portal->areaTextId);
    record.mazeText = GetUITextW(maze->nameTextId);
}

// ---- Lookups

const CommunityFriendInfo* CCommunityManager::FindFriend(std::uint32_t characterId) const {
    return CommunityFindById(m_Friends, characterId);
}

const CommunityFriendInfo* CCommunityManager::FindFriendByName(const std::wstring& name) const {
    for (const CommunityFriendInfo& record : m_Friends)
        if (record.name == name) return &record;
    return nullptr;
}

const CommunityBlockInfo* CCommunityManager::FindBlock(std::uint32_t characterId) const {
    // Answering null for the own id means IsStranger rests on the friend list alone for that id.
    // Without a local player both tests compare with 0.
    if (characterId == 0 || characterId == CommunityOwnId()) return nullptr;
    return CommunityFindById(m_Blocks, characterId);
}

const CommunityBlockInfo* CCommunityManager::FindBlockByName(const std::wstring& name) const {
    for (const CommunityBlockInfo& record : m_Blocks)
        if (record.name == name) return &record;
    return nullptr;
}

const CommunityFriendInfo* CCommunityManager::FindRecruit(std::uint32_t characterId) const {
    return CommunityFindById(m_Recommended, characterId);
}

const CommunityFriendInfo* CCommunityManager::FindInRecruitLists(std::uint32_t characterId) const {
    // The first hit wins, so an id present in several class lists yields the record of the lowest
    // class.
    for (const auto& list : m_RecruitLists)
        if (const CommunityFriendInfo* record = CommunityFindById(list, characterId)) return record;
    return nullptr;
}

// Counted afresh on each call, so no separate counter has to be kept in step with the list.
int CCommunityManager::CountPendingRequests() const {
    return static_cast<int>(std::count_if(m_Friends.begin(), m_Friends.end(), [](const CommunityFriendInfo& r) {
        return r.state == CommunityFriendInfo::kStatePending;
    }));
}

bool CCommunityManager::IsBlockConfirmState(std::uint8_t state) { return state != 1 && state != 10 && state != 11; }

const std::vector<CommunityFriendInfo>& CCommunityManager::GetRecruitList(int characterClass) const {
    // The method returns a reference, so the empty answer needs static storage to outlive the
    // call. Class 1 maps to index 0 and class 10 to index 9, while 0 or 11 gets this empty list.
    static const std::vector<CommunityFriendInfo> kNone;
    return characterClass >= 1 && characterClass <= kClassLists ? m_RecruitLists[characterClass - 1] : kNone;
}

// ---- Changes

bool CCommunityManager::_FriendRequestsOn() { return COptionManager::GetInstance().m_Game.friendRequestRecv; }

// Callers pass the total still waiting, not the change, and it can be 0 once the last request is
// gone.
void CCommunityManager::_QueuePendingAlarm(int count) {
    CGeneralMessageAlarmManager::GetInstance().AddAlarm(kPendingAlarm, count, false);
}

// Sorting moves records between slots, so a pointer obtained from FindFriend before it may
// afterwards show another player.
void CCommunityManager::_SortFriends() { std::sort(m_Friends.begin(), m_Friends.end(), CommunityFriendNameLess); }

// Unlike the friend order, this one respects case: "Zed" comes before "adam", because capital
// letters have lower codes.
void CCommunityManager::_SortBlocks() {
    std::sort(m_Blocks.begin(), m_Blocks.end(),
              [](const CommunityBlockInfo& a, const CommunityBlockInfo& b) { return a.name < b.name; });
}

void CCommunityManager::LoadFriends(const std::vector<STFriendInfo>& rows) {
    m_Friends.clear();
    const std::uint32_t own = CommunityOwnId();
    int pending = 0;
    for (const STFriendInfo& row : rows) {
        // The own character is left out, so it is neither listed nor counted as pending.
        if (row.characterId == own) continue;
        m_Friends.push_back(MakeRecord(row));
        if (row.state == CommunityFriendInfo::kStatePending) ++pending;
    }
    if (pending > 0) {
        // This must follow the loop, because declining walks m_Friends. With requests switched off
        // no alarm is raised; each pending record is answered instead.
        if (_FriendRequestsOn()) _QueuePendingAlarm(pending);
        else DeclineAllPendingRequests();
    }
    _SortFriends();
    // Set even when no rows came, so an empty friend list still counts as loaded.
    m_bFriendsLoaded = 1;
}

// A known id is refused and its record left untouched; changed data for an existing friend goes
// through UpdateFriend.
bool CCommunityManager::AddFriend(const STFriendInfo& row) {
    if (FindFriend(row.characterId)) return false;
    m_Friends.push_back(MakeRecord(row));
    // Counted after the insertion, so the new row is included: two waiting requests plus this one
    // give an alarm of 3.
    const int pending = CountPendingRequests();
    if (pending > 0 && row.state == CommunityFriendInfo::kStatePending && _FriendRequestsOn())
        _QueuePendingAlarm(pending);
    _SortFriends();
    return true;
}

void CCommunityManager::UpdateFriend(const STFriendInfo& row) {
    // Must be taken before the record is overwritten, or the comparison below would find no
    // difference. If one of two requests becomes a friend, before is 2, after is 1, and the alarm
    // gets 1.
    const int before = CountPendingRequests();
    CommunityFriendInfo* record = CommunityFindById(m_Friends, row.characterId);
    if (!record) return;
    *record = MakeRecord(row);
    const int after = CountPendingRequests();
    if (after != before) _QueuePendingAlarm(after);
}

bool CCommunityManager::RemoveFriend(std::uint32_t characterId) {
    auto it = std::find_if(m_Friends.begin(), m_Friends.end(),
                           [&](const CommunityFriendInfo& r) { return r.characterId == characterId; });
    if (it == m_Friends.end()) return false;
    // Read before the erase, which invalidates the iterator.
    const bool wasPending = it->state == CommunityFriendInfo::kStatePending;
    m_Friends.erase(it);
    // The count is taken after the erase, so it no longer includes the removed request.
    if (wasPending && _FriendRequestsOn()) _QueuePendingAlarm(CountPendingRequests());
    return true;
}

void CCommunityManager::LoadBlockList(const std::vector<STBlockInfo>& rows) {
    m_Blocks.clear();
    for (const STBlockInfo& row : rows) {
        CommunityBlockInfo r;
        r.characterId = row.characterId;
        r.name = row.name;
        r.level = row.valueByte;
        m_Blocks.push_back(std::move(r));
    }
    _SortBlocks();
    m_bBlocksLoaded = 1;
}

bool CCommunityManager::AddBlock(const STBlockInfo& row) {
    // Comes before the duplicate test, so a blocked player leaves the friend list even if the
    // block was already known. Removing a pending request this way can also update the alarm.
    RemoveFriend(row.characterId);
    if (FindBlock(row.characterId)) return false;
    CommunityBlockInfo r;
    r.characterId = row.characterId;
    r.name = row.name;
    r.level = row.valueByte;
    m_Blocks.push_back(std::move(r));
    _SortBlocks();
    return true;
}

// Removes the first exact match only. Erasing keeps the remaining order, so no new sort is needed.
bool CCommunityManager::RemoveBlockByName(const std::wstring& name) {
    auto it = std::find_if(m_Blocks.begin(), m_Blocks.end(), [&](const CommunityBlockInfo& r) { return r.name == name; });
    if (it == m_Blocks.end()) return false;
    m_Blocks.erase(it);
    return true;
}

bool CCommunityManager::RemoveBlock(std::uint32_t characterId, const std::wstring& name) {
    auto it = std::find_if(m_Blocks.begin(), m_Blocks.end(),
                           [&](const CommunityBlockInfo& r) { return r.characterId == characterId; });
    if (it == m_Blocks.end()) return RemoveBlockByName(name);
    m_Blocks.erase(it);
    return true;
}

void CCommunityManager::LoadRecommendList(const std::vector<STFriendRecommendInfo>& rows) {
    m_Recommended.clear();
    for (const STFriendRecommendInfo& row : rows) {
        // Friends and blocked players are filtered out as the lists stand now. When those lists
        // change later, PruneRecommendList applies the same test again.
        if (!IsStranger(row.characterId)) continue;
        m_Recommended.push_back(CommunityRecommendRecord(row));
        m_bRecommendChanged = 1;
    }
}

void CCommunityManager::PruneRecommendList() {
    const std::size_t erased = std::erase_if(
        m_Recommended, [this](const CommunityFriendInfo& r) { return !IsStranger(r.characterId); });
    // The flag is raised only if something was removed, and stays up until ClearRecommendChanged
    // or Clear lowers it.
    if (erased > 0) m_bRecommendChanged = 1;
}

void CCommunityManager::LoadRecruitLists(const std::vector<STFriendRecruitInfo>& rows) {
    for (auto& list : m_RecruitLists) list.clear();
    const std::uint32_t own = CommunityOwnId();
    for (const STFriendRecruitInfo& row : rows) {
        if (row.characterId == own) continue;
        // The class becomes an array index below, so this check keeps it within 0 to 9.
        if (row.characterClass < 1 || row.characterClass > kClassLists) {
            CDebugLog::ShowLog(1, "LoadRecruitLists>> class %d of %u is no list", row.characterClass,
                               row.characterId);
            continue;
        }
        m_RecruitLists[row.characterClass - 1].push_back(CommunityRecruitRecord(row));
    }
}

void CCommunityManager::LoadSearchResults(const std::vector<STFriendFindResult>& rows) {
    m_SearchResults.clear();
    const std::uint32_t own = CommunityOwnId();
    for (const STFriendFindResult& row : rows)
        if (row.characterId != own) m_SearchResults.push_back(CommunitySearchRecord(row));
    // Shorter names come first, so "Zoe" precedes "Alexander". Names of equal length have no
    // promised order.
    std::sort(m_SearchResults.begin(), m_SearchResults.end(),
              [](const CommunityFriendInfo& a, const CommunityFriendInfo& b) { return a.name.size() < b.name.size(); });
}

// Also run by the destructor. The helper companions' data is not touched.
void CCommunityManager::Clear() {
    m_Friends.clear();
    m_Blocks.clear();
    m_Recommended.clear();
    for (auto& list : m_RecruitLists) list.clear();
    m_SearchResults.clear();
    m_bFriendsLoaded = m_bBlocksLoaded = m_bRecommendChanged = 0;
}

void CCommunityManager::SetFriendList(const std::vector<SCommunityEntry>& entries) {
    m_Friends.clear();
    for (const SCommunityEntry& entry : entries) {
        CommunityFriendInfo r;
        r.characterId = entry.characterId;
        r.name = entry.name;
        // Set explicitly because the default is kStateNone. Seeded entries are thus plain friends
        // and do not count as pending.
        r.state = CommunityFriendInfo::kStateFriend;
        m_Friends.push_back(std::move(r));
    }
    _SortFriends();
}

void CCommunityManager::SetBlockList(const std::vector<SCommunityEntry>& entries) {
    m_Blocks.clear();
    for (const SCommunityEntry& entry : entries) {
        CommunityBlockInfo r;
        r.characterId = entry.characterId;
        r.name = entry.name;
        m_Blocks.push_back(std::move(r));
    }
    _SortBlocks();
}

// ---- Window glue

namespace {
}  // namespace

void CCommunityManager::RefreshCommunityWindow() {
    if (CommunityDialog_cl* window = InGameWindows::Dialog<CommunityDialog_cl>(CCommunityManager::kCommunityWindow)) window->Refresh();
}

void CCommunityManager::SetRecruitCondition(std::uint8_t registered) {
    if (CommunityDialog_cl* window = InGameWindows::Dialog<CommunityDialog_cl>(CCommunityManager::kCommunityWindow)) window->SetRecruitCondition(registered != 0);
}

void CCommunityManager::ShowRecruitLists(int characterClass, int minLevel, int maxLevel) {
    CommunityDialog_cl* window = InGameWindows::Dialog<CommunityDialog_cl>(CCommunityManager::kCommunityWindow);
    // Tested before the begin call, so once the window has been told to begin, the end call
    // follows on every path.
    if (!window || maxLevel < minLevel) return;
    window->BeginAddFriendRecruit();
    // Levels 0 to 0 stand for no level filter, here and in the next branch, rather than for level
    // 0 itself.
    if (characterClass == 0 && minLevel == 0 && maxLevel == 0) {
        for (const auto& list : m_RecruitLists) window->AddFriendRecruit(list);
    } else if (characterClass >= 1 && characterClass <= kClassLists && minLevel == 0 && maxLevel == 0) {
        window->AddFriendRecruit(m_RecruitLists[characterClass - 1]);
    } else {
        // Matches are gathered into one list, in class order. Class 0 with levels 10 to 20 takes
        // players of every class, both bounds included; a class above 10 gives an empty list,
        // which is still handed over.
        std::vector<CommunityFriendInfo> chosen;
        for (int c = 1; c <= kClassLists; ++c) {
            if (characterClass != 0 && c != characterClass) continue;
            for (const CommunityFriendInfo& r : m_RecruitLists[c - 1])
                if (r.level >= minLevel && r.level <= maxLevel) chosen.push_back(r);
        }
        window->AddFriendRecruit(chosen);
    }
    window->EndAddFriendRecruit();
}

// ---- Friend requests

void CCommunityManager::DeclineAllPendingRequests() {
    const bool me = LocalPlayer::Exists();
    if (!me) return;
    // Only sends the answers; the records stay in the list with their state unchanged.
    for (const CommunityFriendInfo& r : m_Friends)
        if (r.state == CommunityFriendInfo::kStatePending)
            CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_FRIEND_INVITE_ACCEPT(LocalPlayer::GetID(), r.characterId,
                                                                                        r.name.c_str(), 0);
}

void CCommunityManager::Update() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // Without a valid, positive server time no deadline can be judged, so nothing is declined.
    if (!clock.IsValid() || clock.GetServerTime() <= 0) return;
    const bool me = LocalPlayer::Exists();
    if (!me) return;
    const std::int64_t now = clock.GetServerTime();
    for (CommunityFriendInfo& r : m_Friends) {
        // A deadline equal to the current time has already run out: 1000 waits at 999 and is
        // declined at 1000. Zero means there is no deadline.
        if (r.state != CommunityFriendInfo::kStatePending || r.answerDeadline <= 0 || r.answerDeadline > now) continue;
        // The record stays pending after the send, so zeroing the deadline is what stops the next
        // frame from sending the same decline again.
        r.answerDeadline = 0;
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_FRIEND_INVITE_ACCEPT(LocalPlayer::GetID(), r.characterId,
                                                                                    r.name.c_str(), 0);
    }
}
