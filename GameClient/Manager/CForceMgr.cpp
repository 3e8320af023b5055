/*
 * Holds the local player's force: a map of members by character id, a multimap of their buffs
 * under the same id, and change bits that tell the force window what to redraw. Group messages
 * come in as full lists or single records and are compared with what is held before it is
 * overwritten, because the comparison decides which bits are set. Each member's state is derived
 * from its online flag, hit points and location relative to m_ulMyLocationCode, so a change of the
 * own location recomputes everyone. Changes to the roster also refresh map icons and the marks
 * over players.
 */
#include "Manager/CForceMgr.h"

#include <algorithm>
#include <cmath>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CParty.h"
#include "Network/Records/RankingRecords.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Party/ForceAutoMatchingDialog_cl.h"
#include "UI/Dialog/Party/ForceDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGameWindows.h"

namespace ForceRoster {

// Only these two fields of a location code decide whether two characters are in the same place.
// For example, 0x0000000503001234 and 0x0000000503009999 both give map 5 and channel 3, so they
// count as the same place although their low 24 bits differ.
constexpr std::uint64_t kMapIdMask = 0xFFFFull << 32;
constexpr std::uint64_t kChannelMask = 0xFFull << 24;

bool IsMe(std::uint32_t id) {
    const CMyPlayer* me = GetMyPlayer();
    return me && LocalPlayer::GetID() == id;
}

// Start-up installs this port, so callers test it for null before use.
IRegistryMapIcons* MapIcons() { return GetObjectMngNeighbours().mapIcons; }

void RefreshLeaveButton() {
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->ShowPartyLeaveButton();
}

// The buff's rows; null (nothing done) without either.
const TB_BUFF* BuffRow(std::uint32_t buffId) {
    // The table key is 16 bits wide, so the low half of the id selects the row.
    const TB_BUFF* row = CTableManager::FindBuff(static_cast<std::uint16_t>(buffId));
    return row && CTableManager::FindBuffScript(row->scriptId) ? row : nullptr;
}

}  // namespace ForceRoster

// ---- ForceMemberInfo

void ForceMemberInfo::Update(const STPartyMemberInfo& record) {
    // Every comparison has to run before the assignments further down, which overwrite the old
    // values. A freshly constructed entry has objectId 0, so its first record takes the other
    // branch and marks everything for drawing.
    if (record.characterId == objectId) {
        // Sets or clears one bit, so the bits passed through here describe the difference between
        // this record and the previous one. The state and ready bits are not passed through and
        // keep their value.
        const auto mark = [this](std::uint32_t bit, bool changed) {
            if (changed)
                dirty |= bit;
            else
                dirty &= ~bit;
        };
        mark(kDirtyLevel, level != record.byLevel);
        mark(kDirtyName, name != record.name);
        mark(kDirtyChannel, channel != record.memberChannel);
        mark(kDirtyOnline, online != record.bLogin);
        mark(kDirtyLocation, location != record.location);
        mark(kDirtyHp, maxHp != static_cast<std::uint32_t>(record.maxHp) || hp != static_cast<std::uint32_t>(record.hp));
        mark(kDirtyPhoto, photoItemId != record.photoItemId);
        mark(kDirtyRanking, rankingPoints != record.rankingPoint);
        // The member's state depends on these fields, so the window is asked to recompute it. A
        // change of level, name, photo or ranking alone does not set the bit.
        if (dirty & (kDirtyOnline | kDirtyLocation | kDirtyChannel | kDirtyHp)) dirty |= kDirtyRecompute;
    } else {
        dirty = kDirtyAll;
    }
    objectId = record.characterId;
    name = record.name;
    level = record.byLevel;
    characterNumber = record.byClass;
    portraitSet = record.photoVariant;
    photoItemId = record.photoItemId;
    rankingPoints = record.rankingPoint;
    location = record.location;
    mapId = record.mazeKey;
    channel = record.memberChannel;
    maxHp = static_cast<std::uint32_t>(record.maxHp);
    hp = static_cast<std::uint32_t>(record.hp);
    online = record.bLogin;
}

// ---- group and members

void CForceMgr::Init() {
    // Empties the containers without telling any window; the ids, change bits and pending flags
    // are left as they are. Clear is the full teardown.
    m_Members.clear();
    m_MemberBuffs.clear();
}

// Brings the roster in line with a complete member list. With 1, 2, 3 held and 2, 3, 4 listed, 4
// is added and 1 is deleted. Members already held keep their stored fields here; UpdateMember
// refreshes those.
void CForceMgr::SetForceInfo(const STPartyInfo& info) {
    // Must be evaluated before m_dwForceId is overwritten, since joining means going from no force
    // (0) to some force.
    const bool joined = m_dwForceId == 0 && info.partyValueA != 0;
    if (joined)
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->SetForceMenuTexts();
    m_dwForceId = info.partyValueA;
    if (m_dwMasterId != info.partyValueB) {
        m_dwMasterId = info.partyValueB;
        m_dwDirty |= kDirtyMaster;
    }
    // Starts with every held id and loses each id that is listed; what remains has left the force.
    // The separate list is needed because DeleteMember erases from m_Members, which must not
    // happen while that map is being iterated.
    std::vector<std::uint32_t> left;
    for (const auto& [id, member] : m_Members) left.push_back(id);
    bool changed = false;
    for (const STPartyMemberInfo& record : info.members) {
        if (!m_Members.contains(record.characterId)) {
            // The window is not told about each member; the single kDirtyMembers bit set below
            // covers the whole list.
            AddMember(record, false);
            changed = true;
        }
        std::erase(left, record.characterId);
    }
    for (std::uint32_t id : left) {
        DeleteMember(id);
        changed = true;
    }
    if (changed) m_dwDirty |= kDirtyMembers;
    if (joined) ForceRoster::RefreshLeaveButton();
}

void CForceMgr::AddMember(const STPartyMemberInfo& record, bool notifyWindow) {
    // The own location is taken even if the entry already exists, so this precedes the duplicate
    // check. The recomputation covers members already held; a new entry stays kStateUnknown until
    // UpdateMemberState runs for it.
    if (ForceRoster::IsMe(record.characterId)) {
        m_ulMyLocationCode = record.location;
        RecomputeAllStates();
    }
    if (m_Members.contains(record.characterId)) return;
    ForceMemberInfo member;
    member.Update(record);
    m_Members.emplace(record.characterId, std::move(member));
    if (notifyWindow)
        if (ForceDialog_cl* window = InGameWindows::Dialog<ForceDialog_cl>()) window->AddParty(record.characterId);
    // Icon and marks need a player object in the current scene. The entry is already in the map
    // here, so the refreshed marks can see the new member.
    if (g_pObjectMng && g_pObjectMng->GetPlayer(record.characterId)) {
        if (IRegistryMapIcons* icons = ForceRoster::MapIcons()) icons->AddMoverMapIcon(record.characterId);
        RefreshPlayerMarks(record.characterId);
    }
}

void CForceMgr::UpdateMember(const STPartyMemberInfo& record) {
    // The record is stored first so that the recomputation below also sees the own entry's new
    // values. For other members, Update only sets kDirtyRecompute and leaves the state as it was.
    if (ForceMemberInfo* member = FindMember(record.characterId)) member->Update(record);
    if (ForceRoster::IsMe(record.characterId)) {
        m_ulMyLocationCode = record.location;
        RecomputeAllStates();
    }
}

void CForceMgr::DeleteMember(std::uint32_t id) {
    // Erasing first means the marks refreshed below no longer find the id in the force. An unknown
    // id ends here without side effects.
    if (m_Members.erase(id) == 0) return;
    DeleteMemberBuffs(id);
    if (IRegistryMapIcons* icons = ForceRoster::MapIcons()) icons->RemoveMapIconById(kMapIconCategory, id);
    RefreshPlayerMarks(id);
    m_dwDirty |= kDirtyMembers;
}

bool CForceMgr::SetMaster(std::uint32_t id) {
    if (!m_Members.contains(id)) return false;
    m_dwMasterId = id;
    m_dwDirty |= kDirtyMaster;
    return true;
}

void CForceMgr::UpdateMemberHp(std::uint32_t id, std::uint32_t hp, std::uint32_t maxHp) {
    ForceMemberInfo* member = FindMember(id);
    if (!member) return;
    // Both tests need the old values, so they precede the assignments. Going from 500 to 300 hit
    // points sets only the hit-point bit; going from 0 to 500 also asks for a new state, because
    // the member may have stopped being dead.
    if (hp != member->hp || maxHp != member->maxHp) member->dirty |= ForceMemberInfo::kDirtyHp;
    if (hp == 0 || member->hp == 0) member->dirty |= ForceMemberInfo::kDirtyRecompute;
    member->hp = hp;
    member->maxHp = maxHp;
}

void CForceMgr::UpdateMyMemberInfo() {
    const CMyPlayer* me = GetMyPlayer();
    // Without a local player or an own entry the previous location is kept. The states of the
    // members are not recomputed here.
    if (const ForceMemberInfo* own = me ? FindMember(LocalPlayer::GetID()) : nullptr) m_ulMyLocationCode = own->location;
}

// Derives the state in fixed priority: offline, dead, elsewhere, here. A dead member on another
// map is therefore reported as dead. Offline and elsewhere also drop the member's buffs, while
// dead keeps them.
void CForceMgr::UpdateMemberState(std::uint32_t id) {
    ForceMemberInfo* member = FindMember(id);
    if (!member) return;
    std::int32_t state = ForceMemberInfo::kStateHere;
    if (!member->online) {
        state = ForceMemberInfo::kStateOffline;
        DeleteMemberBuffs(id);
    } else if (member->maxHp != 0 && member->hp == 0) {
        state = ForceMemberInfo::kStateDead;
    } else if ((member->location & ForceRoster::kMapIdMask) != (m_ulMyLocationCode & ForceRoster::kMapIdMask) ||
               (member->location & ForceRoster::kChannelMask) != (m_ulMyLocationCode & ForceRoster::kChannelMask)) {
        state = ForceMemberInfo::kStateElsewhere;
        DeleteMemberBuffs(id);
    }
    // The bit is set only on a real change, so repeated recomputation causes no redraw.
    if (state != member->state) {
        member->state = state;
        member->dirty |= ForceMemberInfo::kDirtyState;
    }
}

void CForceMgr::RecomputeAllStates() {
    // UpdateMemberState edits entries in place and erases only from m_MemberBuffs, so iterating
    // m_Members stays valid.
    for (auto& [id, member] : m_Members) UpdateMemberState(id);
}

void CForceMgr::RefreshPlayerMarks(std::uint32_t id) const {
    // A member without a player object in the scene has nothing to refresh.
    if (CPlayer* player = g_pObjectMng ? g_pObjectMng->GetPlayer(id) : nullptr) {
        player->UpdateNamePlate();
        player->UpdateHeadUpEnemyMark();
    }
}

void CForceMgr::Clear() {
    // The ids are copied so that the map can be emptied before the marks are refreshed; otherwise
    // the players would still be found as members.
    std::vector<std::uint32_t> former;
    for (const auto& [id, member] : m_Members) former.push_back(id);
    m_Members.clear();
    for (std::uint32_t id : former) RefreshPlayerMarks(id);
    ClearBuffs();
    // This test needs the old force id, so the ids are zeroed only after it. Without a force, the
    // menu texts, window and leave button are left alone.
    if (m_dwForceId != 0 && GetInGamePanel()) {
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->SetPartyMenuTexts();
        if (ForceDialog_cl* window = InGameWindows::Dialog<ForceDialog_cl>()) window->ClearAll();
        ForceRoster::RefreshLeaveButton();
    }
    m_bNoticePending = m_bMazeMovePending = m_bReturnPending = false;
    m_dwForceId = m_dwMasterId = m_dwDirty = 0;
    m_ulMyLocationCode = 0;
}

void CForceMgr::OnLeaveForce() {
    Clear();
    // Clear leaves the map icons in place, so leaving the force removes the whole category here.
    if (IRegistryMapIcons* icons = ForceRoster::MapIcons()) icons->ClearMapIconCategory(kMapIconCategory);
}

ForceMemberInfo* CForceMgr::FindMember(std::uint32_t id) {
    if (id == 0) return nullptr;  // no character has id 0
    auto found = m_Members.find(id);
    // The pointer refers into the map: adding other members does not invalidate it, but erasing
    // this member or replacing the roster does.
    return found == m_Members.end() ? nullptr : &found->second;
}

const ForceMemberInfo* CForceMgr::FindMember(std::uint32_t id) const {
    if (id == 0) return nullptr;
    auto found = m_Members.find(id);
    return found == m_Members.end() ? nullptr : &found->second;
}

void CForceMgr::GetMemberList(std::vector<const ForceMemberInfo*>& out) const {
    for (const auto& [id, member] : m_Members) out.push_back(&member);
}

bool CForceMgr::GetMemberName(std::uint32_t id, std::wstring* name) const {
    if (!name) return false;
    // The local player is answered without the roster, so this works outside a force too. When the
    // function returns false, the output string is untouched.
    if (const CMyPlayer* me = GetMyPlayer(); me && LocalPlayer::GetID() == id) {
        *name = LocalPlayer::GetNameW();
        return true;
    }
    const ForceMemberInfo* member = FindMember(id);
    if (!member) return false;
    *name = member->name;
    return true;
}

void CForceMgr::AddMemberFlags(std::uint32_t id, std::uint32_t bits) {
    if (ForceMemberInfo* member = FindMember(id)) member->dirty |= bits;
}

void CForceMgr::RemoveMemberFlags(std::uint32_t id, std::uint32_t bits) {
    if (ForceMemberInfo* member = FindMember(id)) member->dirty &= ~bits;
}

bool CForceMgr::HasMemberFlags(std::uint32_t id) const { return GetMemberFlags(id) != 0; }

std::uint32_t CForceMgr::GetMemberFlags(std::uint32_t id) const {
    const ForceMemberInfo* member = FindMember(id);
    return member ? member->dirty : 0;
}

void CForceMgr::SetMemberReady(std::uint32_t id, std::uint8_t ready) {
    ForceMemberInfo* member = FindMember(id);
    // An unchanged mark sets no bit. ResetMemberReady relies on this, so it marks only the members
    // whose ready value was not already 0.
    if (!member || member->ready == ready) return;
    member->ready = ready;
    member->dirty |= ForceMemberInfo::kDirtyReady;
}

void CForceMgr::ResetMemberReady() {
    for (auto& [id, member] : m_Members) SetMemberReady(id, 0);
}

// The own entry is skipped whatever its mark. A roster holding only the local player therefore
// gives true, while an empty roster gives false.
bool CForceMgr::AreOtherMembersReady() const {
    const CMyPlayer* me = GetMyPlayer();
    if (m_Members.empty() || !me) return false;
    return std::none_of(m_Members.begin(), m_Members.end(), [](const auto& entry) {
        return entry.first != LocalPlayer::GetID() && entry.second.ready == 0;
    });
}

void CForceMgr::SetMembers(const std::vector<ForceMemberInfo>& members) {
    m_Members.clear();
    // If an id is listed twice, the later record wins. Buffs and the manager's change bits are not
    // touched.
    for (const ForceMemberInfo& member : members) m_Members.insert_or_assign(member.objectId, member);
}

void CForceMgr::ReleaseReturnNotice() {
    if (!m_bReturnPending) return;
    m_bReturnPending = false;
    m_bNoticePending = true;
}

// ---- queries

bool CForceMgr::IsMaster() const {
    // The roster test comes first, so a stored master id counts for nothing while there are no
    // members.
    return !m_Members.empty() && g_pObjectMng && m_dwMasterId == g_pObjectMng->GetMyPlayerID();
}

bool CForceMgr::IsForceAllowedInDistrict() const {
    // The district key is a signed 16-bit number; the range check keeps the cast below from
    // turning a larger id into a different key.
    if (g_nCurrentWorldID < 0 || g_nCurrentWorldID > 0x7FFF) return false;
    const TB_DISTRICT* row = CTableManager::FindDistrict(static_cast<std::int16_t>(g_nCurrentWorldID));
    return row && row->districtType == 0;
}

bool CForceMgr::GetAutoMatchingState() const {
    InGamePanel_cl* panel = GetInGamePanel();
    const auto* window =
        panel ? panel->GetDialogAs<ForceAutoMatchingDialog_cl>(ForceAutoMatchingDialog_cl::kWindowIndex) : nullptr;
    return window && window->IsOpen();
}

// Outside a force anyone may invite; inside one only the master may. An id of 0 skips the
// membership test, which allows asking without a particular target.
bool CForceMgr::CanInvite(std::uint32_t id) const {
    if (CParty::GetInstance().IsParty() || !IsForceAllowedInDistrict()) return false;
    if (m_dwForceId != 0 && g_pObjectMng && m_dwMasterId != g_pObjectMng->GetMyPlayerID()) return false;
    if (id != 0 && m_Members.contains(id)) return false;
    return !GetAutoMatchingState();
}

bool CForceMgr::CheckForceAvailable(bool showMessage) {
    if (!GetInGamePanel() || !IsForceAllowedInDistrict()) return false;
    if (m_dwForceId == 0 && !GetAutoMatchingState()) return false;
    if (showMessage)
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kForceBusyTextId, kForceBusyTextId, nullptr);
    return true;
}

// ---- buffs

float CForceMgr::StackedDuration(float durationMs, std::uint32_t overlap) {
    // Each further stack adds half of the step before it, but at least 1 ms. A base of 10000 with
    // overlap 3 gives 10000 + 5000 + 2500 = 17500; overlap 0 or 1 gives the base alone.
    float total = durationMs;
    float step = durationMs;
    for (std::uint32_t i = 1; i < overlap; ++i) {
        step *= 0.5f;
        total += std::max(1.0f, step);
    }
    return total;
}

void CForceMgr::AddBuff(std::uint32_t id, std::uint32_t buffId, float seconds, std::int32_t overlap) {
    CDebugLog::ShowLog(2, "CForceMgr::AddBuff > ID:%d Buff:%d Time:%.2f Overlap:%d", static_cast<int>(id),
                       static_cast<int>(buffId), static_cast<double>(seconds), overlap);
    if (!m_Members.contains(id)) return;
    const TB_BUFF* row = ForceRoster::BuffRow(buffId);
    if (!row) return;
    // A negative count becomes 0 before the conversion, which would otherwise turn it into a huge
    // unsigned number.
    auto stacks = static_cast<std::uint32_t>(std::max(overlap, 0));
    float duration = static_cast<float>(row->effectValueMs);
    // With a maxOverlap of 0 the count is neither limited nor used to lengthen the duration.
    // Otherwise, overlap kinds 0 and 2 use the stacked duration and other kinds keep the base.
    if (row->maxOverlap != 0) {
        if (stacks > row->maxOverlap) {
            CDebugLog::ShowLog(1, "CForceMgr::AddBuff invalid overlap buff(%d) overlap(%d)", static_cast<int>(buffId),
                               overlap);
            stacks = row->maxOverlap;
        }
        if (row->overlapKind == 0 || row->overlapKind == 2) duration = StackedDuration(duration, stacks);
    }
    const float remaining = seconds * 1000.0f;
    bool created = true;
    // One key holds all buffs of a member, so the range is searched for the buff id. A match is
    // refreshed in place, which keeps a single entry per buff and leaves its dotCount alone.
    auto [first, last] = m_MemberBuffs.equal_range(id);
    for (auto it = first; it != last; ++it) {
        if (it->second.buffId != buffId) continue;
        it->second.remaining = remaining;
        // With 4 seconds left, a base of 10000 ms and 2 stacks of kind 0, the duration is 15000
        // and the total 19000.
        it->second.total = remaining + duration;
        it->second.overlap = stacks;
        created = false;
    }
    if (created) m_MemberBuffs.emplace(id, ForceMemberBuff{buffId, remaining, remaining + duration, stacks, 0});
    ForceDialog_cl* window = InGameWindows::Dialog<ForceDialog_cl>();
    // The buff is already stored at this point, so it is kept even when the window does not exist.
    if (!window) return;
    if (created) {
        window->AddForceMemberBuff(id, buffId);
        window->SetAddEff(id, buffId, row->displayKind);
    } else {
        window->SetBuffCount(id, buffId, stacks, row->displayKind);
    }
}

void CForceMgr::UpdateBuffDotCount(std::uint32_t id, std::uint32_t buffId, std::uint8_t count) {
    CDebugLog::ShowLog(2, "CForceMgr::UpdateBuffDotCount > ID:%d Buff:%d DotCount:%d", static_cast<int>(id),
                       static_cast<int>(buffId), static_cast<int>(count));
    if (!m_Members.contains(id)) return;
    const TB_BUFF* row = ForceRoster::BuffRow(buffId);
    if (!row) return;
    auto [first, last] = m_MemberBuffs.equal_range(id);
    for (auto it = first; it != last; ++it)
        if (it->second.buffId == buffId) it->second.dotCount = count;
    if (ForceDialog_cl* window = InGameWindows::Dialog<ForceDialog_cl>()) window->SetBuffDotCount(id, buffId, count, row->displayKind);
}

void CForceMgr::DeleteBuff(std::uint32_t id, std::uint32_t buffId) {
    CDebugLog::ShowLog(2, "CForceMgr::DeleteBuff > ID:%d Buff:%d", static_cast<int>(id), static_cast<int>(buffId));
    if (!m_Members.contains(id)) return;
    auto [first, last] = m_MemberBuffs.equal_range(id);
    // Erasing from a multimap invalidates only the erased element, so last stays usable and the
    // loop continues from the iterator that erase returns.
    for (auto it = first; it != last;)
        it = it->second.buffId == buffId ? m_MemberBuffs.erase(it) : std::next(it);
    if (ForceDialog_cl* window = InGameWindows::Dialog<ForceDialog_cl>()) window->RemoveForceMemberBuff(id, buffId);
}

void CForceMgr::DeleteMemberBuffs(std::uint32_t id) {
    // UpdateMemberState calls this on every pass for absent members, so without buffs it returns
    // before touching the window. Membership is not checked, because DeleteMember has already
    // erased the member when it calls this.
    if (!m_MemberBuffs.contains(id)) return;
    if (ForceDialog_cl* window = InGameWindows::Dialog<ForceDialog_cl>()) {
        window->ClearMemberBuff(id, 0);
        window->ClearMemberBuff(id, 1);
    }
    m_MemberBuffs.erase(id);
}

void CForceMgr::ClearBuffs() {
    ForceDialog_cl* window = InGameWindows::Dialog<ForceDialog_cl>();
    for (auto it = m_MemberBuffs.begin(); it != m_MemberBuffs.end();) {
        if (window) {
            // The member id is read from the entry, so the window calls must precede the erase. A
            // member with several buffs is cleared in the window once per buff.
            window->ClearMemberBuff(it->first, 0);
            window->ClearMemberBuff(it->first, 1);
        }
        it = m_MemberBuffs.erase(it);
    }
}

ForceMemberBuff* CForceMgr::FindBuff(std::uint32_t id, std::uint32_t buffId) {
    auto [first, last] = m_MemberBuffs.equal_range(id);
    for (auto it = first; it != last; ++it)
        if (it->second.buffId == buffId) return &it->second;
    return nullptr;
}

void CForceMgr::GetMemberBuffs(std::uint32_t id, std::vector<ForceMemberBuff*>& out) {
    auto [first, last] = m_MemberBuffs.equal_range(id);
    // Appends to the list without emptying it. The pointers refer to the stored buffs, so changes
    // made through them change the manager's data, and they must not be kept beyond a deletion of
    // those buffs.
    for (auto it = first; it != last; ++it) out.push_back(&it->second);
}
