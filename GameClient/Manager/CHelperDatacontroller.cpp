/*
 * Keeps the player's owned helpers, the helpers that are out in the world (also those of party
 * members) and the support data, all filled from network records. Owned helpers carry a summoned
 * flag and a wait, while the list of summoned helpers is separate and keyed by object id; a summon
 * result updates both. A callback at the start of each scene update counts the waits down. The
 * summon rules read the owned list together with the scene, the world and the party. The owned
 * list is kept sorted by the order value, so whatever loads helpers or changes their order sorts
 * afterwards.
 */
#include "Manager/CHelperDatacontroller.h"

#include <utility>

#include <functional>

#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "Manager/CParty.h"
#include "Network/Records/HelperRecordLayouts.h"
#include "Network/Records/HelperRecords.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Win32/Time.h"
#include "Table/Rows/TB_MONSTER.h"

// ---- The owned helpers, the summoned helpers and the support orbs

namespace {

// Ten seconds, put on every owned helper after a summon result of the player's own, not only on
// the one concerned.
constexpr int kSummonWaitMs = 10000;
constexpr std::size_t kHelperNameLimit = 127;

// Both arrays are cleared first, so a stat the record leaves out becomes 0 instead of keeping its
// old value. Indexes come from the record, and those past the slots are dropped.
void TakeHelperStats(HelperData& target, const STHelperInfo& info) {
    target.userStats.fill(0.0f);
    target.bonusStats.fill(0.0f);
    for (const STHelperStat& stat : info.stats)
        if (stat.statIndex < HelperData::kStatSlots) target.userStats[stat.statIndex] = stat.statValue;
    for (const STHelperStat& stat : info.bonusStats)
        if (stat.statIndex < HelperData::kStatSlots) target.bonusStats[stat.statIndex] = stat.statValue;
    target.supporterId = info.support.supportFriendId;
    target.supportKind = info.support.supportKind;
    target.supportValue = info.support.supportValue;
    target.supportEndTime = static_cast<std::int64_t>(info.support.supportTime);
}

// Leaves the order and the wait untouched, which lets UpdateHelper refresh a record without a new
// sort and without ending a running wait.
void TakeHelperRowsAndItems(HelperData& target, const STHelperInfo& info) {
    target.id = info.helperId;
    target.helperRow = CTableManager::FindHelper(info.helperId);
    target.monsterRow = CTableManager::FindMonster(info.helperId);
    // Helper and monster rows share the id, but the script is reached through the monster row;
    // without that row the script stays null, so readers must test it.
    target.scriptRow =
        target.monsterRow ? CTableManager::FindMonsterScript(target.monsterRow->scriptId) : nullptr;
    target.summoned = info.summoned != 0;
    TakeHelperStats(target, info);
    for (int slot = 0; slot < STHelperInfo::kEquipSlots; ++slot) target.equipment[slot] = info.equip[slot];
}

std::uint32_t MyPlayerId() { return LocalPlayer::GetID(); }

void PresentSummonedHelper(const SummonedHelperData& entry) {
    CMonster* monster = g_pObjectMng ? g_pObjectMng->GetMonster(entry.objectId) : nullptr;
    // The summon record can name an object that is not registered or is no helper monster. Then
    // name, target display, party and map icon are all skipped, while the entry in the summoned
    // list stays.
    if (!monster || !monster->IsHelperMonster()) return;
    // A monster named Wolf with the owner Ann is shown as Wolf(Ann). The cut to the limit comes
    // after joining, so a long name loses its end, the closing bracket first.
    std::wstring name = std::wstring(monster->GetNameW()) + L"(" + entry.ownerName + L")";
    if (name.size() > kHelperNameLimit) name.resize(kHelperNameLimit);
    monster->SetNameW(name.c_str());
    monster->SetLevel(static_cast<std::uint8_t>(entry.ownerLevel));
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(HeadUpDisplay_cl::kWindowIndex))
            hud->CreateMonsterTarget(entry.objectId, 1, 0);
    CParty& party = CParty::GetInstance();
    // The monster joins the party before the refresh, so that the refreshed display can include
    // it.
    party.AddHelperUser(monster);
    party.RefreshPartyUI();
    if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->AddMoverMapIcon(entry.objectId);
}

}  // namespace

CHelperDatacontroller::CHelperDatacontroller() {
    Reset();
    // The engine keeps a pointer to this object from here on, so the destructor has to deregister
    // it; otherwise the next scene update would call a destroyed object.
    Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
}

CHelperDatacontroller::~CHelperDatacontroller() {
    Reset();
    Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
}

void CHelperDatacontroller::Reset() {
    m_Helpers.clear();
    m_Summoned.clear();
    m_SupportList.clear();
    m_SupportState = HelperSupportState{};
    // With 0 as the last tick, the next countdown takes the whole tick count as elapsed. Helpers
    // loaded before it start with no wait, so they lose nothing.
    m_dwLastTick = 0;
    m_bAutoSummon = false;
}

void CHelperDatacontroller::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The handler is shared by whatever callbacks the object is registered with, so the sender is
    // compared by address and others are ignored.
    if (!data || data->m_pSender != &Vision::Callbacks().OnUpdateSceneBegin) return;
    TickCooldowns(GetTickCount());
}

void CHelperDatacontroller::TickCooldowns(std::uint32_t now) {
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    const std::uint32_t elapsed = now - m_dwLastTick;
    for (HelperData& helper : m_Helpers) {
        // Done in 64 bits with a sign, since subtracting the unsigned time directly would wrap to
        // a huge wait. With 5 left and 16 elapsed it gives -11, which is stored as 0.
        const std::int64_t left = static_cast<std::int64_t>(helper.coolDown) - elapsed;
        helper.coolDown = left < 0 ? 0 : static_cast<int>(left);
    }
    // Moves on even when there are no helpers, so a helper added later is not charged for the time
    // before.
    m_dwLastTick = now;
}

void CHelperDatacontroller::FillHelperData(HelperData& target, const STHelperInfo& info) {
    TakeHelperRowsAndItems(target, info);
    target.order = info.order;
}

// Appends with no wait, no sort and no test for an id that is already there. The caller sorts once
// after the last one.
void CHelperDatacontroller::AddHelper(const STHelperInfo& info) {
    HelperData helper;
    FillHelperData(helper, info);
    helper.coolDown = 0;
    m_Helpers.push_back(helper);
}

// Replaces the whole list, so running waits end and pointers from FindOwnedHelper must not be used
// afterwards.
void CHelperDatacontroller::LoadHelperList(const STHelperList& list) {
    m_Helpers.clear();
    for (const STHelperInfo& info : list.helpers) AddHelper(info);
    SortHelpers();
    m_bAutoSummon = list.autoSummon != 0;
}

void CHelperDatacontroller::UpdateHelper(const STHelperInfo& info) {
    if (HelperData* helper = FindOwnedHelper(info.helperId)) TakeHelperRowsAndItems(*helper, info);
}

// Touches only the stats and the support values; the rows, the equipment and the summoned flag
// stay. An id that is not owned is ignored.
void CHelperDatacontroller::UpdateHelperStats(const STHelperInfo& info) {
    if (HelperData* helper = FindOwnedHelper(info.helperId)) TakeHelperStats(*helper, info);
}

// The record's first value is the owner's object id, its helper id the
// object the helper is out as.
void CHelperDatacontroller::OnSummonResult(const STHelperSummonResult& result) {
    const std::uint32_t ownerId = result.value;
    const std::uint32_t objectId = result.helperId;
    // The test for 0 keeps a record without an owner from counting as the player's own while the
    // player has no id yet.
    const bool mine = ownerId != 0 && ownerId == MyPlayerId();
    // Runs before the branch on the summon value, because calling a helper back also starts the
    // wait and has to clear the owned record's summoned flag.
    if (mine) {
        SetAllCooldowns(kSummonWaitMs);
        UpdateHelper(result.helper);
    }
    // The record of a helper going away only removes the entry with that object id; when there is
    // none, nothing happens.
    if (result.summon == 0) {
        auto at = std::find_if(m_Summoned.begin(), m_Summoned.end(),
                               [objectId](const SummonedHelperData& s) { return s.objectId == objectId; });
        if (at != m_Summoned.end()) m_Summoned.erase(at);
        return;
    }
    SummonedHelperData entry;
    entry.objectId = objectId;
    entry.ownerId = ownerId;
    // The player's own name and level come from the local player, those of others from the party
    // list. For an owner found in neither, the entry keeps its initial values.
    if (mine) {
        entry.ownerLevel = LocalPlayer::GetLevel();
        entry.ownerName = LocalPlayer::GetNameW();
    } else if (const SPartyInfo* member = CParty::GetInstance().FindPartyUser(ownerId)) {
        entry.ownerLevel = member->byLevel;
        entry.ownerName = member->GetName();
    }
    FillHelperData(entry.helper, result.helper);
    m_Summoned.push_back(entry);
    if (const SummonedHelperData* first = FindSummonedHelper(objectId)) PresentSummonedHelper(*first);
}

void CHelperDatacontroller::SetAllCooldowns(int milliseconds) {
    for (HelperData& helper : m_Helpers) helper.coolDown = milliseconds;
}

// The owned helpers stay in the list, but none is out and none waits any more. The summoned list
// loses the party members' helpers too, while support data and the automatic summon setting are
// kept.
void CHelperDatacontroller::ResetForWorldChange() {
    for (HelperData& helper : m_Helpers) {
        helper.summoned = false;
        helper.coolDown = 0;
    }
    m_Summoned.clear();
}

// Counts the flags of the owned helpers, so helpers of party members are not included.
int CHelperDatacontroller::GetSummonedCount() const {
    return static_cast<int>(std::count_if(m_Helpers.begin(), m_Helpers.end(),
                                          [](const HelperData& h) { return h.summoned; }));
}

void CHelperDatacontroller::GetPartyHelperSlots(int& helpers, int& places) const {
    helpers = 0;
    int players = 0;
    for (const SPartyInfo& member : CParty::GetInstance().GetMemberList()) {
        if (member.dwKind == SPartyInfo::kKindHelper) ++helpers;
        if (member.dwKind == SPartyInfo::kKindPlayer) ++players;
    }
    // Players and helpers share three places. With two players one place is left, so a single
    // helper already fills the party for CanSummon.
    places = 3 - players;
}

// The rules in the order they are asked; the first that holds gives its code.
// A world id without a maze row counts as not banned.
int CHelperDatacontroller::CanSummon(std::uint32_t helperId) const {
    const HelperData* owned = nullptr;
    for (const HelperData& h : m_Helpers)
        if (h.id == helperId) {
            owned = &h;
            break;
        }
    const auto inPlay = [] { return SceneManager::GetInstance().IsCurrentScene("PlayScene"); };
    // A missing resource handler counts as the district. This rule is therefore asked before the
    // ban, which uses the handler without testing it.
    const auto inDistrict = [] { return !g_pWorldResourceHandler || g_pWorldResourceHandler->GetWorldType() == 0; };
    const auto banned = [] {
        const TB_MAZE_INFO* maze =
            CTableManager::FindMazeInfo(static_cast<std::uint16_t>(g_pWorldResourceHandler->GetCurrentWorldId()));
        return maze && maze->helperBanned != 0;
    };
    const auto alreadyOut = [this, helperId] {
        return std::any_of(m_Helpers.begin(), m_Helpers.end(),
                           [helperId](const HelperData& h) { return h.id == helperId && h.summoned; });
    };
    const auto partyFull = [this] {
        int helpers = 0, places = 0;
        GetPartyHelperSlots(helpers, places);
        return helpers >= places;
    };
    struct Rule {
        std::function<bool()> holds;
        int code;
    };
    // Each test runs only when those above it have failed, and two rely on that: the ban needs the
    // handler, and the wait needs an owned helper. The order also picks the code: a helper that is
    // already out in a full party gives 1, not 4.
    const Rule rules[] = {
        {[&] { return !inPlay(); }, 3},
        {inDistrict, 3},
        {banned, 2},
        {alreadyOut, 1},
        {partyFull, 4},
        {[owned] { return owned == nullptr; }, 6},
        {[owned] { return owned->coolDown > 0; }, 5},
    };
    for (const Rule& rule : rules)
        if (rule.holds()) return rule.code;
    return 0;
}

const HelperData* CHelperDatacontroller::FindFirstSummonable() const {
    for (const HelperData& helper : m_Helpers) {
        if (helper.summoned) continue;
        const int code = CanSummon(helper.id);
        // Codes 2, 3 and 4 do not depend on the helper, so trying the next one would be pointless.
        // A helper that is still waiting (code 5) is returned all the same, so the caller has to
        // look at the wait itself.
        return code == 2 || code == 3 || code == 4 ? nullptr : &helper;
    }
    return nullptr;
}

// One search for both forms: the changing one hands out the same record.
HelperData* CHelperDatacontroller::FindOwnedHelper(std::uint32_t helperId) {
    // The const view selects the other overload; without it the function would call itself
    // endlessly. Casting the const away is allowed because the list is not const here.
    return const_cast<HelperData*>(std::as_const(*this).FindOwnedHelper(helperId));
}

// Null when the id is not owned. The pointer leads into the list, so it must not be kept across a
// load, an added helper or a sort.
const HelperData* CHelperDatacontroller::FindOwnedHelper(std::uint32_t helperId) const {
    for (const HelperData& helper : m_Helpers)
        if (helper.id == helperId) return &helper;
    return nullptr;
}

void CHelperDatacontroller::UpdateUserStats(const STHelperStatUpdate& update) {
    for (const auto& [helperId, list] : update.helpers)
        for (HelperData& helper : m_Helpers) {
            if (helper.id != helperId) continue;
            // Starts from empty slots instead of the helper's present ones, so the update replaces
            // the user stats as a whole. The bonus stats are not touched.
            HelperStatSlots slots{};
            ApplyHelperStats(list.stats, slots);
            helper.userStats = slots;
        }
}

// Searches by the id of the object in the world, not by the helper id, since several players can
// have the same helper out.
const SummonedHelperData* CHelperDatacontroller::FindSummonedHelper(std::uint32_t objectId) const {
    for (const SummonedHelperData& entry : m_Summoned)
        if (entry.objectId == objectId) return &entry;
    return nullptr;
}

bool CHelperDatacontroller::HasMySummonedHelper() const {
    const std::uint32_t me = MyPlayerId();
    // Without a player id the answer is false, so entries whose owner is 0 are not taken for the
    // player's.
    return me != 0 && std::any_of(m_Summoned.begin(), m_Summoned.end(),
                                  [me](const SummonedHelperData& s) { return s.ownerId == me; });
}

void CHelperDatacontroller::SwapHelperOrder(const STHelperOrderChange& change) {
    HelperData* a = nullptr;
    HelperData* b = nullptr;
    for (HelperData& helper : m_Helpers) {
        if (helper.id == change.helperIdA) a = &helper;
        if (helper.id == change.helperIdB) b = &helper;
    }
    // Both helpers must be owned, or neither changes; setting only one could leave two helpers
    // with the same order.
    if (!a || !b) return;
    // The new orders come from the record and are not exchanged here. Both are written before the
    // sort, as sorting moves the records and the two pointers may then show other helpers.
    a->order = change.orderA;
    b->order = change.orderB;
    SortHelpers();
}

void CHelperDatacontroller::SortHelpers() {
    // Helpers with equal order can end up in either sequence, since std::sort does not keep the
    // former one.
    std::sort(m_Helpers.begin(), m_Helpers.end(), [](const HelperData& l, const HelperData& r) { return l.order < r.order; });
}

void CHelperDatacontroller::SetSupportState(const STHelperSupportInfo* info) {
    m_SupportState = HelperSupportState{};
    if (!info) return;
    // The kind is shifted by one so that 0 can mean none: orb kind 0 becomes 1 and 1 becomes 2. A
    // registered id of 0 or a higher orb kind leaves 0.
    if (info->registeredId != 0 && info->orbKind <= 1) m_SupportState.kind = info->orbKind + 1;
    m_SupportState.value = info->value;
    // Needs the kind from above: without one there is no reward, whatever the record says. The
    // value and the end time are taken in either case.
    m_SupportState.reward = m_SupportState.kind != 0 && info->rewardLocked == 1;
    m_SupportState.endTime = static_cast<std::int64_t>(info->rewardTime);
}

void CHelperDatacontroller::LoadSupportList(const std::vector<STHelperSupportEntry>& rows) {
    m_SupportList.clear();
    for (const STHelperSupportEntry& row : rows) {
        HelperSupportData entry;
        entry.supporterId = row.ownerId;
        entry.portraitValue = row.characterClass;
        entry.portraitPage = row.photoVariant;
        entry.photoItemId = 0;
        // The same shift as in SetSupportState, so the kinds of both can be compared. An orb kind
        // of 3, for example, gives 0, but the row is still listed.
        entry.kind = row.orbKind == 0 ? 1 : row.orbKind == 1 ? 2 : 0;
        entry.name = row.ownerName;
        entry.level = row.displayNumber;
        entry.secondValue = row.valueA;
        entry.value = row.valueB;
        entry.usable = true;
        m_SupportList.push_back(entry);
    }
}
