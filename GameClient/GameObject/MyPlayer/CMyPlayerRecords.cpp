// Small records the local player keeps for the rest of the client: players
// out of the server's view, objects to destroy, owned gestures, equalizers,
// emoticons and voice rings, the helper release pace, the movement-report
// profile of a world, the deck questions of the skill actions, the fashion
// points with their display and the event boxes the player tests.
#include <algorithm>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CQuestMgr.h"
#include "System/CStringUtil.h"
#include "System/GameSoundSystem.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_VOICERING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

// Linear search by plain equality. It serves the id lists as well as the event box pointers, for
// which equal means the same object.
template <class T>
bool Listed(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// ===== Out of view and zombies ============================================

void CMyPlayer::AddOutOfViewPlayer(std::uint32_t id) {
    // In these maze kinds every player stays in view.
    if (g_bInMaze && (g_nCurrentMazeKind == 5 || g_nCurrentMazeKind == 11 || g_nCurrentMazeKind == 12)) return;
    // The duplicate test comes before the size test, so reporting a known id again neither pushes
    // out another id nor moves its own place in the list.
    if (Listed(m_vecOutOfViewPlayers, id)) return;
    // New ids go on at the back, so the front one is the oldest. At kMaxOutOfViewIds entries it is
    // dropped first, which keeps the list within that bound.
    if (m_vecOutOfViewPlayers.size() >= kMaxOutOfViewIds) m_vecOutOfViewPlayers.erase(m_vecOutOfViewPlayers.begin());
    m_vecOutOfViewPlayers.push_back(id);
}

bool CMyPlayer::IsOutOfViewPlayer(std::uint32_t id) const { return Listed(m_vecOutOfViewPlayers, id); }

bool CMyPlayer::IsInZombieList(std::uint32_t id) const { return Listed(m_vecZombieList, id); }

// Unlike the out-of-view list, this one has no size limit here and refuses only duplicates.
void MyPlayerBase::AddZombie(std::uint32_t id) {
    if (Listed(m_vecZombieList, id)) return;
    m_vecZombieList.push_back(id);
    // The mover is looked up for the log line alone. An id with no object behind it is listed all
    // the same and logged with the name "null".
    const CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr;
    CDebugLog::ShowLog(0, "Adding to Zombie List : %d(%s)", static_cast<int>(id), mover ? mover->GetName() : "null");
}

// Clears what this player remembers about an id whose mover is going away, so that a later mover
// under the same id does not inherit it.
void CMyPlayer::OnMoverDeInit(std::uint32_t id) {
    if (m_dwPushOutMover == id) m_dwPushOutMover = kNoObject;
    // Nothing stands under this id any more for a stale check to catch.
    RemoveOutOfViewPlayer(id);
    OnMoverGone(id);
}

// ===== Owned lists ========================================================

void CMyPlayer::SetOwnedList(OwnedKind kind, std::vector<std::uint32_t> ids) {
    // Replaces the whole list of that kind and takes over the passed vector. Duplicates in it are
    // kept as they come, as only AddOwned filters them. A kind outside the enum range is ignored,
    // because it would index past m_vecOwned.
    if (kind >= 0 && kind < eOwned_Count) m_vecOwned[kind] = std::move(ids);
}

// Adds one id to a list that SetOwnedList may have filled before. A bad kind and an id already
// owned are both dropped silently. The range test must stay ahead of the Listed call, which
// indexes the array by kind.
void CMyPlayer::AddOwned(OwnedKind kind, std::uint32_t id) {
    if (kind < 0 || kind >= eOwned_Count || Listed(m_vecOwned[kind], id)) return;
    m_vecOwned[kind].push_back(id);
}

bool CMyPlayer::IsOwned(OwnedKind kind, std::uint32_t id) const {
    return kind >= 0 && kind < eOwned_Count && Listed(m_vecOwned[kind], id);
}

// ===== Helpers and movement profile =======================================

bool CMyPlayer::ReleaseAllHelpers() {
    // Sends the release of all helpers at most once per kHelperReleaseIntervalMs. False means not
    // the owner, a helper state above 1, still waiting, or a send that reported failure; only the
    // waiting case shows the player a message.
    const CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
    if (!helpers.IsOwner(GetID()) || helpers.GetHelperState() > 1) return false;
    const std::uint64_t now = TickCount();
    // A stored tick of 0 stands for no release so far, so the first request never waits. The
    // comparison also guarantees that the subtraction below cannot wrap, as the elapsed time is
    // less than the interval.
    if (m_nLastHelperReleaseTick != 0 && now - m_nLastHelperReleaseTick < kHelperReleaseIntervalMs) {
        // Whole seconds, rounded down but shown as at least 1: with 2500 ms left the text says 2,
        // with 400 ms left the division gives 0 and the text says 1.
        const std::uint64_t left = (kHelperReleaseIntervalMs - (now - m_nLastHelperReleaseTick)) / 1000;
        const int seconds = static_cast<int>(std::max<std::uint64_t>(left, 1));
        Record("HelperReleaseWait", kTextHelperReleaseWait, seconds);
        if (auto* chat = FindInGameDialog<ChattingDialog_cl>())
            chat->AddSystemMessageFormat(kTextHelperReleaseWait, std::to_wstring(seconds));
        return false;
    }
    // Stored before the packet goes out, so the wait and the cool time on the quick slots run
    // whatever the send returns. A refused request leaves the tick alone and does not prolong the
    // wait.
    m_nLastHelperReleaseTick = now;
    const bool sent = CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_HELPER_ALL_RELEASE();
    Record("HelperCoolTime", static_cast<int>(kHelperReleaseIntervalMs), static_cast<int>(kHelperReleaseIntervalMs));
    if (auto* bar = FindInGameDialog<QuickSlotDialog_cl>())
        bar->HelperRecallCoolTimeStart(static_cast<std::uint32_t>(kHelperReleaseIntervalMs),
                                       static_cast<std::uint32_t>(kHelperReleaseIntervalMs));
    return sent;
}

void CMyPlayer::SetMoveSyncModeForWorld(int worldId, int operationWorldId) {
    // Mode 2 holds for a world that matches none of the tests. Their order matters: world 30031
    // gets mode 3, but if it is also the operation world or its map type is 10, an earlier test
    // wins and it gets mode 1. An operationWorldId of 0 or less matches no world.
    int mode = 2;
    if (worldId == 30021 || (operationWorldId > 0 && worldId == operationWorldId))
        mode = 1;
    else if (MyPlayerWorld().GetMapType() == 10)
        mode = 1;
    else if (worldId == 30031)
        mode = 3;
    SetMoveSyncMode(mode);
}

// ===== Decks ==============================================================

bool CMyPlayer::IsSkillInAnyDeck(std::uint32_t skillId) const {
    const CMySkillList& list = CMySkillList::GetInstance();
    // Looks through every slot of each page in m_ActiveGroups. The slots hold signed ids, hence
    // the cast before comparing; a skillId of 0 is found if some slot holds 0.
    for (const auto& page : list.m_ActiveGroups)
        for (const std::int32_t id : page)
            if (static_cast<std::uint32_t>(id) == skillId) return true;
    return false;
}

// ===== Fashion points and voice rings =====================================

namespace {

constexpr int kFashionGaugeText = 60503;
constexpr int kFashionBaseText = 23003;
constexpr int kFashionAddedText = 23001;
constexpr int kFashionBonusText = 23002;
constexpr int kFashionBoosterText = 23005;
constexpr int kFashionTitleText = 23004;
constexpr int kFashionBoosterEffect = 4;

// Puts the value into the UI text as a string argument. The number is kept in a local because the
// formatter is handed a bare pointer to its characters, which must outlive the call.
std::wstring WithNumber(int textId, int value) {
    const std::wstring number = CStringUtil::GetInstance() ? CStringUtil::GetInstance()->IntToWString(value)
                                                           : std::to_wstring(value);
    return FormatUITextW(static_cast<std::uint32_t>(textId), {number.c_str()});
}

}  // namespace

// Only stores the values and marks the display as outdated; RefreshFashionPointDisplay does the
// drawing. Setting the same four values again leaves the flag as it was, so a refresh still
// pending is not lost.
void CMyPlayer::SetFashionPoint(int base, int added, int booster, int bonus) {
    if (m_nFashion[0] == base && m_nFashion[1] == added && m_nFashion[2] == booster && m_byFashionBonus == bonus)
        return;
    m_nFashion[0] = base, m_nFashion[1] = added, m_nFashion[2] = booster;
    m_byFashionBonus = static_cast<std::uint8_t>(bonus);
    m_bFashionPointDirty = true;
}

void CMyPlayer::RefreshFashionPointDisplay() {
    // Without the in-game panel the dirty flag stays set, so the points are still marked for
    // drawing at a later call.
    if (!MyPlayerWorld().HasInGamePanel()) return;
    const int total = m_nFashion[0] + m_nFashion[1];
    const bool bonusCounts = MyPlayerWorld().IsWorldEntered();
    const CBoosterEffectManager& boosters = CBoosterEffectManager::GetInstance();
    float fashionBoost = 0.0f;
    // Both parts are needed: the effect must be present and its value must differ from 0. The
    // value only switches the booster points on; the amount shown is the stored m_nFashion[2].
    const bool boosterCounts = boosters.GetEffectValue(kFashionBoosterEffect, &fashionBoost) && fashionBoost != 0.0f;
    IMyPlayerWindows& windows = MyPlayerWindows();
    // Base and added points go in as one sum, booster and bonus apart, each as 0 when it does not
    // count. With base 100, added 20, booster 30 and bonus 5, an active booster and the world not
    // yet entered, the gauge gets 120, 30 and 0.
    windows.SetFashionPointGauge(total, boosterCounts ? m_nFashion[2] : 0, bonusCounts ? m_byFashionBonus : 0,
                                 GetUITextW(kFashionGaugeText));
    std::wstring body = WithNumber(kFashionBaseText, m_nFashion[0]) + L"\n" + WithNumber(kFashionAddedText, m_nFashion[1]);
    // The bonus adds a fixed text to the line of the added points, without its number.
    if (bonusCounts && m_byFashionBonus != 0) body += L" : " + GetUITextW(kFashionBonusText);
    if (boosterCounts)
        body += L"\n<font color='#00FF00'>" + WithNumber(kFashionBoosterText, m_nFashion[2]) + L"<font color='#FFFFFF'>";
    windows.SetFashionPointToolTip(GetUITextW(kFashionTitleText), body);
    m_bFashionPointDirty = false;
}

// An id without a table row plays nothing. The table holds the sound event as wide text while the
// sound system takes UTF-8, hence the conversion.
void CMyPlayer::PlayVoiceRing(std::uint32_t voiceRingId) {
    const TB_VOICERING* row = CTableManager::FindVoiceRing(voiceRingId);
    if (!row) return;
    GameSoundSystem::GetInstance().PlayVoiceOnPlayer(GameSoundSystem::kMainProject,
                                                     TextConvert::WideToUtf8(row->soundEvent).c_str(), -1.0f);
}

// ===== Event boxes =========================================================

namespace {

// The types are gathered in this order, which is also the order in which their boxes join the
// list. Types 18 and 20 must stay here for IsInAreaEventBox and IsInEventBoxType20, which look
// only at boxes already collected.
constexpr int kTestedBoxTypes[] = {3, 5, 8, 11, 13, 14, 15, 17, 9, 18, 20};
constexpr int kAreaBoxType = 18;
constexpr int kItemAreaBoxType = 20;

// A portal's effect from its episodes: an opening episode shows it open (0)
// once the quest manager lists the episode, else closed (1) until the
// episode is complete; a completing episode opens it once complete.
void SetPortalEffect(VPortalBox& portal) {
    const CQuestMgr& quests = CQuestMgr::GetInstance();
    if (const std::uint32_t opening = portal.GetOpeningEpisode(); opening != 0)
        portal.SetEffectType(quests.HasEpisode(opening) ? 0 : (quests.IsCompleteEpisode(opening) ? 0 : 1));
    else if (const std::uint32_t completing = portal.GetCompletingEpisode(); completing != 0)
        portal.SetEffectType(quests.IsCompleteEpisode(completing) ? 1 : 0);
}

}  // namespace

void CMyPlayer::CollectEventBoxes() {
    // The base class collects first; the loop then adds boxes by type and skips those it finds on
    // the list, so no box is added twice by it.
    CMoverEx::CollectEventBoxes(0, 0);
    for (const int type : kTestedBoxTypes)
        for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(type)) {
            if (!box || Listed(GetEventBoxes(), box)) continue;
            if (type == VLuaFunctionBox::BOX_TYPE) {
                // Boxes of the Lua function type are taken only for entity kinds 0, 1 and 4. Other
                // box types pass without this test.
                const int kind = box->GetEntityType();
                if (kind != 0 && kind != 1 && kind != 4) continue;
            }
            // Done as the box is collected, so the portal's effect follows the quest state at that
            // moment.
            if (auto* portal = dynamic_cast<VPortalBox*>(box)) SetPortalEffect(*portal);
            AddEventBox(box);
        }
}

bool CMyPlayer::IsInAreaEventBox(bool test) const {
    // With test false the answer is the stored state, with no geometry involved. With test true
    // the player's present position is checked against the collected boxes, and the stored state
    // is not updated.
    if (!test) return m_bEventBoxState;
    const hkvVec3 position = GetPosition();
    for (const VEventBox* box : GetEventBoxes())
        if (box && box->GetType() == kAreaBoxType && box->IsPointInside(position)) return true;
    return false;
}

// The caller supplies the point, so a place other than the player's own can be tested.
bool CMyPlayer::IsInEventBoxType20(const hkvVec3& position) const {
    for (const VEventBox* box : GetEventBoxes())
        if (box && box->GetType() == kItemAreaBoxType && box->IsPointInside(position)) return true;
    return false;
}

// ===== Expression slots and gesture preloading ============================

const std::vector<std::uint32_t>& CMyPlayer::GetOwnedList(OwnedKind kind) const {
    // A bad kind needs something that outlives the call, since a reference is returned. For a
    // valid kind the reference is to the live list, so AddOwned or SetOwnedList can invalidate
    // iterators taken from it.
    static const std::vector<std::uint32_t> kNone;
    return kind >= 0 && kind < eOwned_Count ? m_vecOwned[kind] : kNone;
}

std::uint32_t CMyPlayer::GetEmoticonSlot(int slot) const {
    // 0 is returned for a slot out of range as well as for one that holds 0; the caller cannot
    // tell them apart.
    return slot >= 0 && slot < kEmoticonSlots ? m_EmoticonSlots[slot] : 0;
}

std::uint32_t CMyPlayer::GetVoiceRingSlot(int slot) const {
    return slot >= 0 && slot < kVoiceRingSlots ? m_VoiceRingSlots[slot] : 0;
}

void CMyPlayer::SetEmoticonSlot(int slot, std::uint32_t id) {
    if (slot >= 0 && slot < kEmoticonSlots) m_EmoticonSlots[slot] = id;
}

void CMyPlayer::SetVoiceRingSlot(int slot, std::uint32_t id) {
    if (slot >= 0 && slot < kVoiceRingSlots) m_VoiceRingSlots[slot] = id;
}

// A one-animation gesture names one sequence; the others start, loop and end.
void CMyPlayer::PreloadGestureAnimations() {
    // The list is rebuilt from the social slots at each call, so names of gestures no longer
    // slotted disappear.
    m_vecPreloadedGestureAnims.clear();
    const CMySkillList& skills = CMySkillList::GetInstance();
    for (std::int32_t id : skills.m_SocialSlots) {
        // The sign is tested before the cast, as a negative slot value would turn into a huge
        // unsigned id.
        const TB_GESTURE* row = id > 0 ? CTableManager::FindGesture(static_cast<std::uint32_t>(id)) : nullptr;
        if (!row) continue;
        const std::wstring* names[] = {&row->anims[0], &row->anims[1], &row->anims[2]};
        // Names that are empty or unknown to the animation set are skipped one by one. A gesture
        // of playKind 2 with an empty second name can still contribute its first and third.
        const int count = row->playKind == 1 ? 1 : 3;
        for (int i = 0; i < count; ++i) {
            if (names[i]->empty()) continue;
            const std::string name = TextConvert::WideToUtf8(*names[i]);
            if (GetAnimEntity().GetAnimIndex(name) < 0) {
                CDebugLog::ShowLog(1, "InAdvanceUpdateAnimSequence (%s) Find Fail.", name.c_str());
                continue;
            }
            m_vecPreloadedGestureAnims.push_back(name);
        }
    }
}
