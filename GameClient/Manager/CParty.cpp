/*
 * Keeps the list of party members, players and helper companions alike, and mirrors it in the
 * party frames, the map icons and the head-up display. Records and live objects feed m_Members and
 * m_MemberBuffs, which are keyed by the same ids and must change together. The add methods only
 * store; RefreshPartyUI then rebuilds the display from the list. Smaller changes of hit points or
 * state just set bChanged, and UpdateUI pushes the marked members at intervals. The frames, the
 * icons, the object manager and the local player may each be absent, so they are tested before
 * use.
 */
#include "Manager/CParty.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <span>

#include "Engine/TextConvert.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CCommunityManager.h"
#include "Network/Records/RankingRecords.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Party/PartyDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace PartyRoster {

// Members on a map below this may stand in a dungeon.
constexpr int kFirstNonDungeonMap = 30000;
// The maze types that count as a dungeon a member stands in.
constexpr std::uint8_t kDungeonMazeKinds[] = {0, 2, 8, 9, 18, 20, 21};
// In these maze types a running situation lets the leader invite.
constexpr std::uint8_t kOpenSituationMazeKinds[] = {5, 11};
// ClearMemberBuffs walks the types 0 to 2 in the frames. A buff shown under a higher type would
// stay on screen unless this number grows with it.
constexpr int kBuffTypes = 3;
// A stack count past this many halvings adds nothing a float can hold.
constexpr std::uint32_t kMaxHalvings = 1100;

// The local player's id; kNoLeader (no object has it) without one.
std::uint32_t MyId() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? LocalPlayer::GetID() : CParty::kNoLeader;
}

// May be null, so callers test the result before they use it.
IRegistryMapIcons* MapIcons() { return GetObjectMngNeighbours().mapIcons; }

void ClearPartyIcons() {
    if (IRegistryMapIcons* icons = MapIcons()) icons->ClearMapIconCategory(CParty::kMapIconCategory);
}

HeadUpDisplay_cl* Hud() { return FindInGameDialog<HeadUpDisplay_cl>(); }

// Opens or closes the frames through the in-game panel.
void ToggleFrames() {
    // This only flips the present state. Callers compare IsOpen with what they want first, or an
    // open dialog would be closed by mistake.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(CParty::kPartyDialogIndex, nullptr);
}

bool IsOneOf(std::uint8_t kind, std::span<const std::uint8_t> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The maze table is looked up by the low 16 bits of a map id: 70000 becomes 70000 - 65536 = 4464.
std::uint16_t MapKey(std::int64_t mapId) { return static_cast<std::uint16_t>(mapId & 0xFFFF); }

}  // namespace PartyRoster

// ---- SPartyInfo ----

std::wstring SPartyInfo::GetName() const {
    // Each UTF-16 unit is written low byte first, so the byte order does not depend on the
    // machine: unit 0x0041 becomes the bytes 41 00.
    std::uint8_t bytes[sizeof(strName)] = {};
    std::size_t units = 0;
    // The last unit of the array is not read, so the loop ends even for a name that fills the
    // array without a terminator.
    while (units < std::size(strName) - 1 && strName[units] != 0) {
        bytes[2 * units] = static_cast<std::uint8_t>(strName[units] & 0xFF);
        bytes[2 * units + 1] = static_cast<std::uint8_t>(strName[units] >> 8);
        ++units;
    }
    return TextConvert::Utf16LeToWide(bytes, units);
}

void SPartyInfo::SetName(const std::wstring& name, std::size_t maxUnits) {
    std::wstring cut = name;
    // Lengths are counted in UTF-16 units because a character outside the basic plane takes two of
    // them, also where wchar_t holds it in one. The caller may ask for a shorter name but not for
    // a longer one than the record holds.
    TextConvert::CutToUtf16Units(cut, std::min(maxUnits, kNameUnits));
    std::uint8_t bytes[kNameUnits * 2] = {};
    const std::size_t units = std::min(TextConvert::WriteWideAsUtf16Le(cut, bytes), kNameUnits);
    // The whole array is cleared first, so a shorter name leaves no tail behind: AB written over
    // WXYZ must not read ABYZ.
    std::fill(std::begin(strName), std::end(strName), u'\0');
    for (std::size_t i = 0; i < units; ++i)
        strName[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
}

// Code, map and channel are kept in step here. The state computation compares the code while the
// dungeon search reads the map, so setting one alone would make them disagree.
void SPartyInfo::SetLocation(std::uint64_t locationCode) {
    ulLocationCode = locationCode;
    nMapID = GetLocationMapId(locationCode);
    nChannel = GetLocationChannel(locationCode);
}

// ---- the roster ----

void CParty::SetMemberList(std::vector<SPartyInfo> members) {
    // Replaces the roster but carries over the buffs of those who stay. When members 1 and 2 give
    // way to 2 and 3, member 2 keeps its buffs, those of 1 are dropped and 3 starts with an empty
    // map. Nothing is redrawn here.
    m_Members = std::move(members);
    std::map<std::uint32_t, std::map<std::uint32_t, PartyBuffInfo>> buffs;
    for (const SPartyInfo& member : m_Members) {
        auto kept = m_MemberBuffs.find(member.dwMemberID);
        buffs[member.dwMemberID] = kept != m_MemberBuffs.end() ? kept->second : std::map<std::uint32_t, PartyBuffInfo>{};
    }
    m_MemberBuffs = std::move(buffs);
}

// Leaves the kind, the ready mark, the display state and bChanged alone, so a new record does not
// cost a member its ready mark. Callers set what else they need.
void CParty::_CopyRecord(SPartyInfo& member, const STPartyMemberInfo& record, bool withPortrait) const {
    member.dwMemberID = record.characterId;
    member.SetName(record.name);
    member.byLevel = record.byLevel;
    member.byClass = record.byClass;
    if (withPortrait) member.byPortrait = record.photoVariant;
    member.dwPhotoItemID = record.photoItemId;
    member.dwRankingPoint = record.rankingPoint;
    member.SetLocation(record.location);
    member.dwMaxHP = static_cast<std::uint32_t>(record.maxHp);
    member.nHP = record.hp;
    member.bLogin = record.bLogin != 0;
}

// Call this after the roster has changed, so that plate and mark are redrawn against the new
// membership. A member without a player object here is skipped.
void CParty::_RefreshPlayerMarks(std::uint32_t id) const {
    if (!g_pObjectMng || id == PartyRoster::MyId()) return;
    if (CPlayer* player = g_pObjectMng->GetPlayer(id)) {
        player->UpdateNamePlate();
        player->UpdateHeadUpEnemyMark();
    }
}

void CParty::AddPartyUser(const STPartyMemberInfo& record) {
    // The player's own record does not become a list entry. Its location is kept apart, as the
    // value the other members' locations are compared with, and its map is later given to helpers.
    if (const CMyPlayer* me = GetMyPlayer(); me && record.characterId == LocalPlayer::GetID()) {
        m_ulMyLocationCode = record.location;
        m_dwMyMapID = record.mazeKey;
        return;
    }
    if (SPartyInfo* kept = FindPartyUser(record.characterId)) {
        // A second record of a member updates it where it stands.
        _CopyRecord(*kept, record, true);
        kept->dwKind = SPartyInfo::kKindPlayer;
        // The old display state no longer counts; RefreshPartyUI or one of the update methods
        // computes it anew.
        kept->nDisplayState = SPartyInfo::kStateNone;
    } else {
        SPartyInfo member;
        member.dwKind = SPartyInfo::kKindPlayer;
        _CopyRecord(member, record, true);
        m_Members.push_back(member);
    }
    // Keeps the buffs of a member already known and gives a new one an empty map. Without this
    // entry AddPartyUserBuff would ignore the member.
    m_MemberBuffs.try_emplace(record.characterId);
    _RefreshPlayerMarks(record.characterId);
}

// Builds the entry from the live object. A helper missing from the summoned list, or already in
// the roster, is not added, so repeated calls do no harm.
void CParty::AddHelperUser(CMoverEx* helper) {
    if (!helper) return;
    const std::uint32_t id = helper->GetID();
    const CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
    const SummonedHelperData* summoned = helpers.FindSummonedHelper(id);
    if (!summoned || FindPartyUser(id)) return;
    const TB_HELPER* row = summoned->helper.helperRow;
    SPartyInfo member;
    member.dwKind = SPartyInfo::kKindHelper;
    member.dwMemberID = id;
    member.SetName(helper->GetNameW());
    member.byLevel = helper->GetLevel();
    member.byClass = row ? row->classNumber : 0;
    // A helper is placed on the player's own map and channel. It gets no location code, and
    // _ComputeState does not ask for one.
    member.nMapID = static_cast<int>(m_dwMyMapID);
    member.nChannel = g_byCurrentChannel;
    // A negative maximum would turn into a huge number when converted to unsigned, so it is raised
    // to 0 first.
    member.dwMaxHP = static_cast<std::uint32_t>(std::max(helper->GetMaxHp(), 0));
    member.nHP = helper->GetHp();
    member.bLogin = true;
    m_Members.push_back(member);
    m_MemberBuffs.try_emplace(id);
}

// The player's own id means that the whole party ends for this client; any other id removes just
// that member, and an unknown one changes nothing.
void CParty::DeletePartyUser(std::uint32_t id) {
    if (const CMyPlayer* me = GetMyPlayer(); me && id == LocalPlayer::GetID()) {
        DeleteParty();
        PartyRoster::ClearPartyIcons();
        return;
    }
    auto at = std::find_if(m_Members.begin(), m_Members.end(),
                           [id](const SPartyInfo& m) { return m.dwMemberID == id; });
    if (at == m_Members.end()) return;
    // The roster changes first, since the redraw and the player marks below are built from it.
    m_Members.erase(at);
    m_MemberBuffs.erase(id);
    RefreshPartyUI();
    _RefreshPlayerMarks(id);
}

// Matches the kind as well as the id, so a player entry under the same id is left alone.
void CParty::DeleteHelperUser(std::uint32_t id) {
    auto at = std::find_if(m_Members.begin(), m_Members.end(), [id](const SPartyInfo& m) {
        return m.dwKind == SPartyInfo::kKindHelper && m.dwMemberID == id;
    });
    if (at == m_Members.end()) return;
    m_Members.erase(at);
    m_MemberBuffs.erase(id);
    RefreshPartyUI();
}

// Brings everything back to the state without a party, yet the list need not end empty: the
// player's own summoned helpers are entered again at the end.
void CParty::DeleteParty() {
    ClearMemberStates();
    // The ids are saved because the marks can only be redrawn correctly once the list is empty,
    // and by then it no longer knows whom it held.
    std::vector<std::uint32_t> former;
    for (const SPartyInfo& member : m_Members) former.push_back(member.dwMemberID);
    m_Members.clear();
    m_MemberBuffs.clear();
    m_dwVisibleMemberCount = 0;
    m_fRefreshTimer = 0.0f;
    m_dwLeaderID = kNoLeader;
    if (PartyDialog_cl* frames = FindPartyDialog()) {
        frames->AllClearParty();
        if (frames->IsOpen()) PartyRoster::ToggleFrames();
    }
    PartyRoster::ClearPartyIcons();
    if (HeadUpDisplay_cl* hud = PartyRoster::Hud()) hud->SetLeader(false);
    for (std::uint32_t id : former) _RefreshPlayerMarks(id);
    // The own helper companions that are out stay with the player (the
    // other members' went with the party).
    const CMyPlayer* me = GetMyPlayer();
    for (const SummonedHelperData& helper :
         CCommunityManager::GetInstance().GetHelperDatacontroller().GetSummonedHelpers()) {
        // Helpers of other owners are passed over, and without a local player or an object manager
        // none is taken back.
        if (!me || helper.ownerId != LocalPlayer::GetID() || !g_pObjectMng) continue;
        if (CMoverEx* object = g_pObjectMng->GetMoverObject(helper.objectId)) AddHelperUser(object);
    }
    // Their frames come back at once (the frames were just cleared).
    if (!m_Members.empty()) RefreshPartyUI();
}

// Serves a new leader as well as a plain redraw: RefreshPartyUI calls it with the stored id to put
// the mark back on freshly cleared frames. The id is stored even when no member has it.
void CParty::ChangePartyLeader(std::uint32_t id) {
    if (!GetMyPlayer()) return;
    m_dwLeaderID = id;
    // Asked only after the new id is stored, because IsPartyLeader reads it.
    const bool myLead = IsPartyLeader();
    if (PartyDialog_cl* frames = FindPartyDialog()) {
        frames->SetPartyLeaderClear();
        // The player's own lead is shown through the leader flag instead of a mark on a member's
        // frame.
        if (!myLead && FindPartyUser(id)) frames->SetPartyLeader(id);
        frames->SetLeaderFlag(myLead);
        // The applicants were the former leader's: a new leader's button
        // goes (a redraw under the same leader keeps it).
        if (id != m_dwShownLeaderID) frames->SetPartyfindButton(false, 0);
        m_dwShownLeaderID = id;
    }
    if (HeadUpDisplay_cl* hud = PartyRoster::Hud()) hud->SetLeader(myLead);
}

// A helper always counts as here. For a player the login flag, hit points and location are weighed
// against the player's own location code, so that code must be current before states are computed.
int CParty::_ComputeState(const SPartyInfo& member) const {
    if (member.dwKind == SPartyInfo::kKindHelper) return SPartyInfo::kStateHere;
    return static_cast<int>(GetPartyMemberState(member.bLogin, member.ulLocationCode, member.nHP, m_ulMyLocationCode));
}

// Draws everything again from the list: frames, ready marks, icons, visible count and leader.
// Without a local player it stops after the clearing.
void CParty::RefreshPartyUI() {
    PartyDialog_cl* frames = FindPartyDialog();
    if (frames) {
        frames->AllClearParty();
        frames->ResetReady();
    }
    PartyRoster::ClearPartyIcons();
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    m_dwVisibleMemberCount = 0;
    const std::uint32_t myId = LocalPlayer::GetID();
    for (SPartyInfo& member : m_Members) {
        if (member.dwMemberID == myId) continue;
        // The leader's mark is set by the leader step below.
        if (frames) {
            frames->AddParty(member);
            // Puts back the mark that ResetReady has just removed; the flag in the list is what
            // survives a redraw.
            if (member.bReady) frames->SetReady(member.dwMemberID, true);
        }
        const int state = _ComputeState(member);
        // The real hit points are overwritten in the list itself, so they return only with the
        // next record or hit point update.
        if (state == SPartyInfo::kStateElsewhere) {
            // The frames show a full bar for members elsewhere.
            member.nHP = 1;
            member.dwMaxHP = 1;
            CDebugLog::ShowLog(1,
                               "Party Report : <<PartyStatue_DisableExp>> bLoginStatus(%s), MapID(%" PRId64
                               ", %" PRId64 ")",
                               member.bLogin ? "true" : "false", static_cast<std::int64_t>(member.ulLocationCode),
                               static_cast<std::int64_t>(m_ulMyLocationCode));
        }
        member.nDisplayState = state;
        // Set without comparing, because the cleared frames need each member's values again from
        // UpdateUI.
        member.bChanged = true;
        // An icon and a place in the visible count go only to players who are here and have an
        // object. Helpers get neither.
        if (state == SPartyInfo::kStateHere && member.dwKind == SPartyInfo::kKindPlayer && g_pObjectMng &&
            g_pObjectMng->GetPlayer(member.dwMemberID)) {
            if (IRegistryMapIcons* icons = PartyRoster::MapIcons()) icons->AddMoverMapIcon(member.dwMemberID);
            ++m_dwVisibleMemberCount;
        }
    }
    // Toggles only when the open state and the roster disagree. One helper alone is enough to open
    // the frames.
    if (frames) {
        if (m_Members.empty() && frames->IsOpen())
            PartyRoster::ToggleFrames();
        else if (!m_Members.empty() && !frames->IsOpen())
            PartyRoster::ToggleFrames();
    }
    // Comes after the AddParty calls, so that the leader's frame has been added before it is
    // marked.
    ChangePartyLeader(m_dwLeaderID);
    if (HeadUpDisplay_cl* hud = PartyRoster::Hud()) hud->ShowPartyLeaveButton();
}

// Changes a member already in the list. A record of an unknown id is ignored, where AddPartyUser
// would enter it.
void CParty::UpdatePartyMember(const STPartyMemberInfo& record) {
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    if (record.characterId == LocalPlayer::GetID()) {
        m_dwMyMapID = record.mazeKey;
        RefreshPartyUI();
        return;
    }
    PartyDialog_cl* frames = FindPartyDialog();
    for (SPartyInfo& member : m_Members) {
        if (member.dwMemberID != record.characterId) continue;
        // Noted before _CopyRecord overwrites them, so the photo and the ranking tier are sent to
        // the frames only when they differ.
        const std::uint32_t oldPhoto = member.dwPhotoItemID;
        const std::uint32_t oldRanking = member.dwRankingPoint;
        _CopyRecord(member, record, false);
        if (frames) {
            frames->SetPartyMemberInfo(member);
            if (oldPhoto != member.dwPhotoItemID)
                frames->SetPartyPhoto(record.characterId, record.byClass, record.photoVariant, record.photoItemId);
            if (oldRanking != member.dwRankingPoint)
                frames->SetPartyRankingTier(record.characterId, record.rankingPoint);
        }
        const int state = _ComputeState(member);
        if (state == SPartyInfo::kStateElsewhere) {
            member.nHP = 1;
            member.dwMaxHP = 1;
            member.bChanged = true;
        }
        if (state != member.nDisplayState) {
            member.nDisplayState = state;
            member.bChanged = true;
        }
        IRegistryMapIcons* icons = PartyRoster::MapIcons();
        if (icons) {
            // An offline member's icon goes at once. A dead or distant member loses it only when
            // the record names another channel than the current one, so a member who dies on this
            // channel keeps it.
            if (state == SPartyInfo::kStateOffline) {
                icons->RemoveMapIconById(kMapIconCategory, record.characterId);
            } else if (state == SPartyInfo::kStateDead || state == SPartyInfo::kStateElsewhere) {
                if (static_cast<std::int32_t>(record.memberChannel) != g_byCurrentChannel) icons->RemoveObjectMapIcon(record.characterId);
            } else if (g_pObjectMng && g_pObjectMng->GetPlayer(record.characterId)) {
                icons->AddMoverMapIcon(record.characterId);
            }
        }
        // Buffs are kept only for a member who is here while the record's map has a row in the
        // maze table. In any other case they are emptied, also for a member who is here.
        if (state != SPartyInfo::kStateHere || !CTableManager::FindMazeInfo(PartyRoster::MapKey(record.mazeKey)))
            ClearMemberBuffs(record.characterId);
    }
}

// Changes the list only; the frames follow at UpdateUI's next push. The player's own id and
// unknown ids are ignored.
void CParty::UpdateMemberHp(std::uint32_t id, int hp, std::uint32_t maxHp) {
    if (id == PartyRoster::MyId()) return;
    SPartyInfo* member = FindPartyUser(id);
    if (!member) return;
    // Compared before the new values are written, or the change could no longer be seen.
    if (member->nHP != hp || member->dwMaxHP != maxHp) member->bChanged = true;
    member->nHP = hp;
    member->dwMaxHP = maxHp;
    // A hit point update is taken to mean that the member is here, so one last shown as elsewhere
    // comes back without a new location. At 0 or below the member is dead.
    const int state = hp <= 0 ? SPartyInfo::kStateDead : SPartyInfo::kStateHere;
    if (state != member->nDisplayState) {
        member->nDisplayState = state;
        member->bChanged = true;
    }
}

// Weighs the stored values against the player's present location again. It needs no new record,
// and the frames are filled in place instead of being rebuilt.
void CParty::UpdatePartyMemberStatus() {
    const std::uint32_t myId = PartyRoster::MyId();
    PartyDialog_cl* frames = FindPartyDialog();
    for (SPartyInfo& member : m_Members) {
        if (member.dwMemberID == myId) continue;
        if (frames) frames->SetPartyMemberInfo(member);
        const int state = _ComputeState(member);
        if (state == SPartyInfo::kStateElsewhere) {
            member.nHP = 1;
            member.dwMaxHP = 1;
        }
        if (state != member.nDisplayState) {
            member.nDisplayState = state;
            member.bChanged = true;
        }
    }
}

// Takes the time passed since the last call and adds it up. Several changes to a member within one
// interval thus reach the frames as one push of the latest values.
void CParty::UpdateUI(float seconds) {
    if (m_Members.empty()) return;
    m_fRefreshTimer += seconds;
    if (m_fRefreshTimer < kPushSeconds) return;
    if (LocalPlayer::Exists()) {
        if (PartyDialog_cl* frames = FindPartyDialog()) {
            for (SPartyInfo& member : m_Members) {
                if (member.dwMemberID == LocalPlayer::GetID() || !member.bChanged) continue;
                frames->SetPartyState(member.dwMemberID, member.nHP, member.dwMaxHP);
                frames->SetPartyListState(member.dwMemberID, member.nDisplayState);
                // Cleared only after the values were sent, so without frames or a local player the
                // mark waits for a later interval.
                member.bChanged = false;
            }
        }
    }
    // Starts again from zero and does not carry the excess over, so the next push comes a full
    // interval later. This also happens when nothing could be sent.
    m_fRefreshTimer = 0.0f;
}

// ---- questions ----

bool CParty::IsPartyLeader() const {
    const CMyPlayer* me = GetMyPlayer();
    return m_dwLeaderID != kNoLeader && me && m_dwLeaderID == LocalPlayer::GetID();
}

// Helpers do not count, so a player out with helpers alone gets false.
bool CParty::HasOtherPlayers() const {
    if (!IsParty()) return false;
    const std::uint32_t myId = PartyRoster::MyId();
    return std::any_of(m_Members.begin(), m_Members.end(), [myId](const SPartyInfo& m) {
        return m.dwKind == SPartyInfo::kKindPlayer && m.dwMemberID != myId;
    });
}

// An exceptId of -1 stands for the local player, for whom the answer is then false even if the
// list holds an entry. Another value excludes that id instead.
bool CParty::IsPartyMember(std::uint32_t id, std::int32_t exceptId) const {
    const std::uint32_t except = exceptId == -1 ? PartyRoster::MyId() : static_cast<std::uint32_t>(exceptId);
    if (id == except) return false;
    return FindPartyUser(id) != nullptr;
}

// The pointer leads into m_Members, so it must not be kept across a call that adds, removes or
// replaces members.
SPartyInfo* CParty::FindPartyUser(std::uint32_t id) {
    for (SPartyInfo& m : m_Members)
        if (m.dwMemberID == id) return &m;
    return nullptr;
}

const SPartyInfo* CParty::FindPartyUser(std::uint32_t id) const {
    for (const SPartyInfo& m : m_Members)
        if (m.dwMemberID == id) return &m;
    return nullptr;
}

// The player's own name is taken from the local player, as AddPartyUser stores no entry for it,
// and is cut to the length a stored name can have. On false the target is left as it was.
bool CParty::GetPartyUserName(std::uint32_t id, std::wstring* name) const {
    if (!name) return false;
    if (const CMyPlayer* me = GetMyPlayer(); me && id == LocalPlayer::GetID()) {
        std::wstring own = LocalPlayer::GetNameW();
        TextConvert::CutToUtf16Units(own, SPartyInfo::kNameUnits);
        *name = std::move(own);
        return true;
    }
    const SPartyInfo* member = FindPartyUser(id);
    if (!member) return false;
    *name = member->GetName();
    return true;
}

// Gives the first logged-in member's dungeon in list order. The map limit is a first filter, and
// the maze type then decides. Helpers are looked at too, with the map they got from the player.
const TB_MAZE_INFO* CParty::FindMemberDungeon() const {
    for (const SPartyInfo& member : m_Members) {
        if (!member.bLogin || member.nMapID >= PartyRoster::kFirstNonDungeonMap) continue;
        const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(PartyRoster::MapKey(member.nMapID));
        if (row && PartyRoster::IsOneOf(row->mazeKind, PartyRoster::kDungeonMazeKinds)) return row;
    }
    return nullptr;
}

// Checks two grounds in turn: the maze the player is in, then any member's dungeon. A running
// situation in maze type 5 or 11 lifts only the first, so a member standing in a listed dungeon
// still blocks the invitation.
bool CParty::IsInviteBlockedByDungeon() const {
    if (g_bInMaze) {
        const int mapId = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
        const TB_MAZE_INFO* here = CTableManager::FindMazeInfo(PartyRoster::MapKey(mapId));
        const bool situation = g_pCircumstancesHandler && g_pCircumstancesHandler->GetState() != 0;
        if (!(here && PartyRoster::IsOneOf(here->mazeKind, PartyRoster::kOpenSituationMazeKinds) && situation))
            return true;
    }
    return IsParty() && FindMemberDungeon() != nullptr;
}

// Without a leader set the answer is false, so a player who has no party yet must be handled by
// the caller.
bool CParty::CanInviteToParty(std::uint32_t id) const {
    return IsPartyLeader() && !IsPartyMember(id) && !IsInviteBlockedByDungeon();
}

// ---- ready marks ----

void CParty::SetMemberReady(std::uint32_t id, std::uint8_t ready) {
    // The player's own mark lives in m_byMyReady, since the list need not hold an entry for the
    // player, and no frame is touched for it.
    const std::uint32_t myId = PartyRoster::MyId();
    if (id == myId) m_byMyReady = ready;
    SPartyInfo* member = FindPartyUser(id);
    if (!member) return;
    member->bReady = ready != 0;
    if (id == myId) return;
    if (PartyDialog_cl* frames = FindPartyDialog()) frames->SetReady(id, ready != 0);
}

// The flags in the list must go along with the marks in the frames, or the next RefreshPartyUI
// would draw the marks again.
void CParty::ClearMemberStates() {
    m_byMyReady = 0;
    for (SPartyInfo& member : m_Members) member.bReady = false;
    if (PartyDialog_cl* frames = FindPartyDialog()) frames->ResetReady();
}

// The player's own entry is passed over. With nobody else in the list the answer is true, because
// no member is left who is not ready.
bool CParty::AreOtherMembersReady() const {
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return false;
    return std::all_of(m_Members.begin(), m_Members.end(),
                       [id = LocalPlayer::GetID()](const SPartyInfo& m) { return m.dwMemberID == id || m.bReady; });
}

void CParty::SetPartyfindButton(std::uint8_t show, int value) {
    PartyDialog_cl* frames = FindPartyDialog();
    if (!frames) return;
    // Only the value 1 opens closed frames; any other value except 0 still shows the button but
    // leaves the dialog as it is.
    if (show == 1 && !frames->IsOpen()) PartyRoster::ToggleFrames();
    frames->SetPartyfindButton(show != 0, value);
}

// ---- buffs ----

double CParty::StackedDuration(double durationMs, std::uint32_t overlap) {
    // Each further stack adds half of what the one before added. At 1000 ms, three stacks give
    // 1000 + 500 + 250 = 1750, which the closed form reaches as 1000 * (2 - 0.25). The result does
    // not pass twice the base.
    if (overlap <= 1) return durationMs;
    const std::uint32_t halvings = overlap - 1;
    // The limit also keeps the count within the range of int for the cast.
    const double last = halvings > PartyRoster::kMaxHalvings ? 0.0 : std::ldexp(1.0, -static_cast<int>(halvings));
    return durationMs * (2.0 - last);
}

// Adds a buff or refreshes a known one. The member needs an entry in m_MemberBuffs and the frames
// must exist; otherwise the buff is not stored either.
void CParty::AddPartyUserBuff(std::uint32_t id, std::uint32_t buffId, float remaining, std::int32_t overlap) {
    if (overlap == 0) return;
    auto buffs = m_MemberBuffs.find(id);
    PartyDialog_cl* frames = FindPartyDialog();
    // The buff table is looked up by a 16-bit id. A larger number would wrap to another buff,
    // 65537 to 1, so it is turned away here.
    if (buffs == m_MemberBuffs.end() || !frames || buffId > 0xFFFF) return;
    const TB_BUFF* row = CTableManager::FindBuff(static_cast<std::uint16_t>(buffId));
    const TB_BUFF_SCRIPT* script = row ? CTableManager::FindBuffScript(row->scriptId) : nullptr;
    if (!script) return;
    // The count is the server's: read as unsigned.
    const auto stacks = static_cast<std::uint32_t>(overlap);
    // A maxOverlap of 0 means no limit. A count of -1 has become 4294967295 by now, so a limit
    // that is set turns it away.
    if (row->maxOverlap != 0 && stacks > row->maxOverlap) return;
    double duration = static_cast<double>(row->effectValueMs);
    // Only the overlap kinds 0 and 2 stretch the duration with the stacks; the others keep the
    // table's value.
    if ((row->overlapKind == 0 || row->overlapKind == 2) && stacks != 1) duration = StackedDuration(duration, stacks);
    const int type = row->displayKind;
    auto kept = buffs->second.find(buffId);
    if (kept != buffs->second.end()) {
        // The refresh keeps the icon path and the dot count and returns before the added-buff
        // effect below, which is for new buffs.
        kept->second.fDuration = static_cast<float>(duration);
        kept->second.dwOverlap = stacks;
        kept->second.fRemain = remaining;
        frames->SetBuffCount(id, buffId, stacks, type);
        return;
    }
    PartyBuffInfo buff;
    buff.dwOverlap = stacks;
    buff.fDuration = static_cast<float>(duration);
    buff.fRemain = remaining;
    buff.strIconPath = script->iconName + L".png";
    buffs->second.emplace(buffId, buff);
    frames->AddBuff(id, buffId, buff.strIconPath, stacks, type);
    frames->SetAddEff(id, buffId, type);
}

// Sets the count only on a buff already stored and does not create one. A count of 0 is ignored,
// so it cannot be used as a reset.
void CParty::UpdatePartyUserBuffDot(std::uint32_t id, std::uint32_t buffId, std::uint8_t count) {
    if (count == 0) return;
    auto buffs = m_MemberBuffs.find(id);
    PartyDialog_cl* frames = FindPartyDialog();
    if (buffs == m_MemberBuffs.end() || !frames || buffId > 0xFFFF) return;
    const TB_BUFF* row = CTableManager::FindBuff(static_cast<std::uint16_t>(buffId));
    if (!row || !CTableManager::FindBuffScript(row->scriptId)) return;
    auto kept = buffs->second.find(buffId);
    if (kept == buffs->second.end()) return;
    kept->second.byDotCount = count;
    frames->SetBuffDotCount(id, buffId, count, row->displayKind);
}

void CParty::DeletePartyUserBuff(std::uint32_t id, std::uint32_t buffId) {
    auto buffs = m_MemberBuffs.find(id);
    PartyDialog_cl* frames = FindPartyDialog();
    if (buffs == m_MemberBuffs.end() || !frames) return;
    buffs->second.erase(buffId);
    frames->RemoveBuff(id, buffId);
}

// Empties the member's map but leaves its entry in place, because later buffs are accepted only
// for ids that have one.
void CParty::ClearMemberBuffs(std::uint32_t id) {
    auto buffs = m_MemberBuffs.find(id);
    PartyDialog_cl* frames = FindPartyDialog();
    if (buffs == m_MemberBuffs.end() || !frames) return;
    buffs->second.clear();
    for (int type = 0; type < PartyRoster::kBuffTypes; ++type) frames->ClearBuff(id, type);
}

void CParty::ClearAllMemberBuffs() {
    for (const SPartyInfo& member : m_Members) ClearMemberBuffs(member.dwMemberID);
}

// Null means an unknown id, while a member without buffs gives an empty map. The pointer holds
// until that member is removed or the roster is replaced.
const std::map<std::uint32_t, PartyBuffInfo>* CParty::GetMemberBuffs(std::uint32_t id) const {
    auto buffs = m_MemberBuffs.find(id);
    return buffs != m_MemberBuffs.end() ? &buffs->second : nullptr;
}

// ---- Auto-word eligibility

bool CParty::HasOtherActiveMember() const {
    if (!IsParty()) return false;
    const std::uint32_t myId = PartyRoster::MyId();
    return std::any_of(m_Members.begin(), m_Members.end(), [myId](const SPartyInfo& m) {
        return m.dwMemberID != myId && m.nDisplayState == SPartyInfo::kStateDead;
    });
}
