// Crowds: the pending-player queue with its once-a-second ranking against
// the visible-player budget, the five-times-a-second mover visibility
// budget (shown, frame-skipped or hidden; particles for the nearest), and
// the scene-wide switches that hide or show whole groups of movers.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VisFrustum.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/hkvAlignedBBox.h"
#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"
#include "Engine/VisParticleEffect.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "Table/Rows/TB_MONSTER.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/UIManager.h"

namespace {

// The reason the marks' return after a cut-scene gives the NPCs' quest presence.
constexpr int kMarksShownReason = 3;
// Budgets by option value 0..2; other values use row 0.
constexpr int kVisiblePlayerBudget[] = {15, 30, 50};
constexpr CObjectMng::ObjectVisibilityRow kObjectVisibility[] = {
    {20, 2000.0f * 2000.0f},
    {40, 3000.0f * 3000.0f},
    {100, 5000.0f * 5000.0f},
};
constexpr int kParticleBudget[] = {5, 10, 20};

int OptionIndex(int option) { return option >= 0 && option <= 2 ? option : 0; }

constexpr std::size_t kNameBytes = 22;  // 21 bytes and the terminator
// Monsters the budget never hides: grades 3 and 4, kinds 6 and 17.
constexpr int kKeptGrades[] = {3, 4};
constexpr int kKeptKinds[] = {6, 17};
// The versus place: map type 5 with the versus byte, map types 10 and 12,
// and one world.
constexpr int kVersusMapType = 5;
constexpr int kVersusMapTypes[] = {10, 12};
constexpr int kVersusWorldId = 20005;

template <std::size_t N>
bool Contains(const int (&list)[N], int value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

float DistanceSq(const hkvVec3& a, const hkvVec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// The world box of a mover: its mesh's box placed at the mover, else its
// collision cylinder.
hkvAlignedBBox MoverBox(const CMoverEx& mover) {
    const hkvVec3 at = mover.GetPosition();
    if (const VDynamicMesh* mesh = mover.GetMesh(); mesh && mesh->GetBoundingBox().isValid()) {
        const hkvAlignedBBox& local = mesh->GetBoundingBox();
        const hkvVec3& s = mover.GetScaling();
        return hkvAlignedBBox(hkvVec3(at.x + local.m_vMin.x * s.x, at.y + local.m_vMin.y * s.y, at.z + local.m_vMin.z * s.z),
                              hkvVec3(at.x + local.m_vMax.x * s.x, at.y + local.m_vMax.y * s.y, at.z + local.m_vMax.z * s.z));
    }
    const float r = mover.GetCollisionRadius(), h = mover.GetCollisionHeight();
    return hkvAlignedBBox(hkvVec3(at.x - r, at.y - r, at.z), hkvVec3(at.x + r, at.y + r, at.z + h));
}

float HalfDiagonal(const hkvAlignedBBox& box) {
    const float dx = box.m_vMax.x - box.m_vMin.x, dy = box.m_vMax.y - box.m_vMin.y, dz = box.m_vMax.z - box.m_vMin.z;
    return 0.5f * std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Monsters that can be damaged: not a trigger summon (type 0), sub-type 0.
bool IsDamageable(const CMonster& monster) { return monster.m_nSummonType != 0 && monster.GetMonsterSubType() == 0; }

// Monsters the budget leaves as they are.
bool IsKeptMonster(const CMonster& monster) {
    return !IsDamageable(monster) || Contains(kKeptGrades, monster.GetMonsterGrade()) ||
           Contains(kKeptKinds, monster.GetMonsterKind()) || Contains(kKeptGrades, monster.m_nSummonerGrade);
}

// The effects of every equipment slot again, once particles are back on.
void RefreshEquipmentEffects(CMoverEx& mover) {
    for (int slot = 0; slot < CMoverEx::kEquipSlotCount; ++slot) mover.RefreshItemEffects(slot);
}

// The three calls the scene-wide switches make on every mover.
void ShowWhole(CMoverEx& mover, bool flag) {
    mover.ForcedComponentParticleVisible(flag);
    mover.SetVisiblePlayer(flag);
    mover.SetSummonsVisible(flag);
}

// A candidate of the pending-player ranking with its sort key: the groups it
// is in (party, friends, league; a member sorts first), its distance and its
// place in the list as collected (ties keep that order).
struct RankedCandidate {
    CObjectMng::PendingCandidate candidate;
    bool notParty;
    bool notFriend;
    bool notLeague;
    float distanceSq;
    std::size_t collected;
};

bool RanksBefore(const RankedCandidate& a, const RankedCandidate& b) {
    if (a.notParty != b.notParty) return b.notParty;
    if (a.notFriend != b.notFriend) return b.notFriend;
    if (a.notLeague != b.notLeague) return b.notLeague;
    if (a.distanceSq != b.distanceSq) return a.distanceSq < b.distanceSq;
    return a.collected < b.collected;
}

}  // namespace

// --- Pending players ---------------------------------------------------------------------

bool CObjectMng::IsDeferredLoadingPlace() {
    return CGeneral::GetInstance().m_bAsyncLoading && g_pWorldResourceHandler &&
           g_pWorldResourceHandler->GetWorldType() == 0;
}

int CObjectMng::GetVisiblePlayerBudget(int option) { return kVisiblePlayerBudget[OptionIndex(option)]; }

void CObjectMng::AddTransportTake(std::uint32_t id, std::uint16_t transportId, float elapsed) {
    if (!IsPendingPlayer(id)) return;
    m_vecTransportTake.push_back({id, transportId, elapsed});
}

bool CObjectMng::CollectPendingPlayerCandidates(std::vector<PendingCandidate>& list) const {
    const std::size_t start = list.size();
    for (const auto& [id, pending] : m_mapPendingPlayer)
        list.push_back({id, pending.position, pending.info.leagueId, pending.order});
    // Records of the same order keep the map's (id) order, as a stable sort
    // would, without the stable sort's buffer.
    std::sort(list.begin() + static_cast<std::ptrdiff_t>(start), list.end(),
              [](const PendingCandidate& a, const PendingCandidate& b) {
                  return a.order != b.order ? a.order < b.order : a.id < b.id;
              });
    const std::uint32_t myId = GetMyPlayerID();
    for (const auto& [id, ref] : m_mapPlayer) {
        const CPlayer* player = _Live(ref);
        if (!player || id == myId || player->GetClass() == 0) continue;
        list.push_back({id, player->GetPosition(), player->GetCharInfo().leagueId, 0});
    }
    return !list.empty();
}

void CObjectMng::SortPendingPlayerCandidates(const hkvVec3& myPosition, std::uint32_t myLeagueId,
                                             IPlayerCommunity* community, std::vector<PendingCandidate>& list) {
    // One sort on the whole key: party members, then friends, then league
    // mates, each group nearest first, ties in the order collected. The keyed
    // copy lives in a list kept from call to call, so a ranking allocates
    // nothing once it has seen a crowd of this size.
    static thread_local std::vector<RankedCandidate> ranked;
    ranked.clear();
    ranked.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PendingCandidate& c = list[i];
        float distanceSq = DistanceSq(c.position, myPosition);
        // The readers refuse positions that are not finite; one that got
        // here another way counts as farthest (a NaN has no order).
        if (!std::isfinite(distanceSq)) distanceSq = std::numeric_limits<float>::max();
        ranked.push_back({c, !(community && community->IsPartyMember(c.id)), !(community && community->IsFriend(c.id)),
                          !(myLeagueId != 0 && c.leagueId == myLeagueId), distanceSq, i});
    }
    std::sort(ranked.begin(), ranked.end(), RanksBefore);
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = ranked[i].candidate;
}

void CObjectMng::SplitPendingPlayerCandidates(const std::vector<PendingCandidate>& list, int budget,
                                              std::vector<std::uint32_t>& hide,
                                              std::vector<std::uint32_t>& show) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int rank = static_cast<int>(i);
        const bool built = GetPlayer(list[i].id, true) != nullptr;
        if (!built && rank < budget) show.push_back(list[i].id);
        if (built && rank >= budget + kPendingHideMargin) hide.push_back(list[i].id);
    }
}

// The buffs the server added while the player waited join its record (a
// buff of the same id and caster is replaced); the record names the stack
// count buffValue and the effect-shown flag stackCount.
namespace {
void MergePendingPlayerBuffs(const CObjectMng::PendingPlayer& pending, STCharInfoEx& record) {
    for (const CObjectMng::PendingPlayer::Buff& buff : pending.buffs) {
        STBuffInfo entry;
        entry.buffId = buff.buffId;
        entry.remainingTime = buff.time;
        entry.buffValue = buff.stack;
        entry.casterId = buff.caster;
        entry.stackCount = buff.effectShown;
        auto same = std::find_if(record.buffs.begin(), record.buffs.end(), [&](const STBuffInfo& b) {
            return (b.buffId & 0xFFFFu) == (buff.buffId & 0xFFFFu) && b.casterId == buff.caster;
        });
        if (same != record.buffs.end()) *same = entry;
        else record.buffs.push_back(entry);
    }
}
}  // namespace

void CObjectMng::UpdatePendingPlayers(float timeDelta) {
    m_fPendingPlayerPacing += timeDelta;
    CMyPlayer* me = GetMyPlayer();
    if (m_fPendingPlayerPacing < kPendingPlayerPace || !me) return;
    m_fPendingPlayerPacing = 0.0f;
    std::vector<PendingCandidate>& candidates = m_vecPendingCandidates;
    std::vector<std::uint32_t>& hide = m_vecPendingHide;
    std::vector<std::uint32_t>& show = m_vecPendingShow;
    candidates.clear();
    hide.clear();
    show.clear();
    if (!CollectPendingPlayerCandidates(candidates)) return;
    SortPendingPlayerCandidates(me->GetPosition(), me->GetCharInfo().leagueId, GetPlayerNeighbours().community,
                                candidates);
    SplitPendingPlayerCandidates(candidates, GetVisiblePlayerBudget(SystemOption::GetInstance().GetObjectVisibility()),
                                 hide, show);
    // Built players far behind the budget go back to the queue with their
    // record as it stands now.
    for (const std::uint32_t id : hide) {
        const CPlayer* player = GetPlayer(id, true);
        // A player still being built has no whole record to go back with:
        // it stays until a later pass finds it built.
        if (!player || !player->IsCreated()) continue;
        STCharInfoEx record = player->GetCharInfo();
        record.objectId = id;
        const hkvVec3 at = player->GetPosition();
        record.header.x = at.x, record.header.y = at.y, record.header.z = at.z;
        DestroyPlayer(id);
        AddPendingPlayer(record);
    }
    // One build per call.
    if (!show.empty()) {
        const std::uint32_t id = show.front();
        auto it = m_mapPendingPlayer.find(id);
        if (it != m_mapPendingPlayer.end()) {
            STCharInfoEx record = it->second.info;
            record.objectId = id;
            MergePendingPlayerBuffs(it->second, record);
            const hkvVec3 at = it->second.position;
            record.header.x = at.x, record.header.y = at.y, record.header.z = at.z;
            _KeepPendingRecord(it);
            // In a district the deferred loader spreads the build over the
            // next frames; elsewhere the player is built in one go.
            IRegistryCharacterLoads* loads = GetObjectMngNeighbours().characterLoads;
            CPlayer* player = nullptr;
            if (loads && IsDeferredLoadingPlace()) {
                player = loads->Add(record);
            } else {
                std::string name = UIManager::WideToString(record.base.name.c_str());
                if (name.size() >= kNameBytes) name.resize(kNameBytes - 1);
                player = CreatePlayer(at, name.c_str(), record.base.charClass, id, 0, 0, 0xFFFFFFFFu, false, true,
                                      {static_cast<int>(record.actionEffectOwner), record.actionEffectSet});
                if (player) {
                    player->ApplyCharInfo(record);
                    player->RunAllCreationSteps(record);
                    player->UpdateNamePlate();
                    player->UpdateHeadUpEnemyMark();
                }
            }
            if (!player) {
                // Dropped for good; the next frame ranks again.
                m_fPendingPlayerPacing = kPendingPlayerPace;
                return;
            }
        }
    }
    // Boardings wait for their player; one whose player is gone for good
    // (neither pending nor registered) is dropped.
    for (auto it = m_vecTransportTake.begin(); it != m_vecTransportTake.end();) {
        if (CPlayer* player = GetPlayer(it->id, false)) {
            player->BoardTransport(it->transportId, static_cast<std::uint32_t>(it->elapsed));
            it = m_vecTransportTake.erase(it);
        } else if (!IsPendingPlayer(it->id) && !GetPlayer(it->id, true)) {
            it = m_vecTransportTake.erase(it);
        } else {
            it->elapsed += timeDelta;
            ++it;
        }
    }
}

// --- Mover visibility budget --------------------------------------------------------------

CObjectMng::ObjectVisibilityRow CObjectMng::GetObjectVisibilityRow(int option) {
    return kObjectVisibility[OptionIndex(option)];
}

int CObjectMng::GetParticleBudget(int option) { return kParticleBudget[OptionIndex(option)]; }

bool CObjectMng::IsBoxInFrustum(const VisFrustum_cl& frustum, const hkvAlignedBBox& box) {
    hkvVec3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = hkvVec3((i & 1) ? box.m_vMax.x : box.m_vMin.x, (i & 2) ? box.m_vMax.y : box.m_vMin.y,
                             (i & 4) ? box.m_vMax.z : box.m_vMin.z);
    for (int p = 0; p < frustum.GetNumPlanes(); ++p) {
        const VisFrustumPlane& plane = frustum.GetPlane(p);
        bool allOutside = true;
        for (const hkvVec3& corner : corners) {
            if (plane.Evaluate(corner) <= 0.0f) {
                allOutside = false;
                break;
            }
        }
        if (allOutside) return false;
    }
    return true;
}

void CObjectMng::UpdateMoverVisibilityBudget(float timeDelta) {
    CMyPlayer* me = GetMyPlayer();
    if (me && (me->GetOperatorGrade() > 0 || me->IsCameraDirectingActive())) return;
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) return;
    if (!g_bInMaze && MoverPreviewComponent::GetLiveCount() > 0) return;
    const SystemOption& options = SystemOption::GetInstance();
    const ObjectVisibilityRow row = GetObjectVisibilityRow(options.GetObjectVisibility());
    const int particleBudget = GetParticleBudget(options.GetParticleVisibility());
    m_fVisibilityBudgetPacing += timeDelta;
    if (m_fVisibilityBudgetPacing <= kVisibilityBudgetPace) return;
    m_fVisibilityBudgetPacing = 0.0f;
    const VisRenderContext_cl* context = VisRenderContext_cl::GetCurrentContext();
    if (!context || !me) return;
    const VisFrustum_cl* frustum = context->GetViewFrustum();
    const hkvVec3 myPosition = me->GetPosition();

    std::vector<BudgetCandidate>& candidates = m_vecBudgetCandidates;
    candidates.clear();
    candidates.reserve(m_mapPlayer.size() + m_mapMonster.size());
    for (const auto& [id, ref] : m_mapPlayer) {
        CPlayer* player = _Live(ref);
        if (!player || player->IsMyPlayer() || player->IsPreviewModel() || player->GetOperatorGrade() > 0) continue;
        candidates.push_back({player, nullptr, player, 0.0f});
    }
    for (const auto& [id, ref] : m_mapMonster)
        if (CMonster* monster = _Live(ref)) candidates.push_back({monster, monster, nullptr, 0.0f});
    for (BudgetCandidate& c : candidates) {
        c.distanceSq = DistanceSq(c.mover->GetPosition(), myPosition);
        // The readers refuse positions that are not finite; one that got
        // here another way counts as farthest, so that the sort keeps its
        // order (a NaN has none).
        if (!std::isfinite(c.distanceSq)) c.distanceSq = std::numeric_limits<float>::max();
        c.mover->SetDistanceToMyPlayerSq(c.distanceSq);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const BudgetCandidate& a, const BudgetCandidate& b) { return a.distanceSq < b.distanceSq; });

    const std::uint32_t myId = GetMyPlayerID();
    int shown = 0;
    for (const BudgetCandidate& c : candidates) {
        CMoverEx& mover = *c.mover;
        if (mover.IsStatus(ST_STEALTH)) continue;
        if (c.monster && IsKeptMonster(*c.monster)) continue;
        const hkvAlignedBBox box = MoverBox(mover);
        const bool inView = !frustum || IsBoxInFrustum(*frustum, box);
        if (!inView && c.player && c.player->IsInLoopMotionBase() && !mover.GetSummons().empty()) continue;
        const bool show = (!mover.IsStatus(ST_OUT_OF_VIEW) && shown < row.shownMovers && inView) ||
                          mover.GetTargetID() == myId || (c.monster && c.monster->m_fLastHitByMyPlayerTime > 0.0f);
        if (show) {
            const bool large = c.monster && HalfDiagonal(box) > kLargeMonsterHalfDiagonal;
            mover.SetFrameSkip(c.distanceSq > row.frameSkipDistanceSq && !large ? kFrameSkipShare : 0.0f);
            if (mover.IsStatus(ST_HIDDEN_BY_BUDGET)) {
                mover.ClearStatus(ST_HIDDEN_BY_BUDGET);
                mover.SetVisiblePlayer(true);
            }
            ++shown;
        } else if (!mover.IsStatus(ST_HIDDEN_BY_BUDGET)) {
            mover.SetStatus(ST_HIDDEN_BY_BUDGET);
            mover.SetVisiblePlayer(false);
            // Its queued effects end as they would at a motion change.
            mover.ClearActionBufferOnMotionChange();
        }
    }

    // Allied players' summons keep their effects only when the options show
    // other players' effects.
    IPlayerOptions* playerOptions = GetPlayerNeighbours().options;
    const bool alliedSummonEffects = playerOptions && playerOptions->ShowOtherPlayersEffects();
    int granted = 0;
    for (const BudgetCandidate& c : candidates) {
        CMoverEx& mover = *c.mover;
        if (mover.IsStatus(ST_HIDDEN_BY_BUDGET | ST_STEALTH)) continue;
        if (mover.IsSummonByAllyPlayer() && !alliedSummonEffects) continue;
        const bool grant = granted < particleBudget;
        if (grant) ++granted;
        const bool wasOn = mover.IsParticleVisible();
        if (mover.SetParticleVisible(grant ? 1 : 0, 0, 2, 0) && c.player && !wasOn && grant)
            RefreshEquipmentEffects(mover);
    }
}

// --- Scene-wide switches ---------------------------------------------------------------------

void CObjectMng::SetPlayerParticleLevel(std::uint8_t level) {
    for (const auto& [id, ref] : m_mapPlayer) {
        CPlayer* player = _Live(ref);
        if (!player || player->IsPreviewModel()) continue;
        auto* particles = static_cast<VCharacterParticleComponent*>(
            player->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
        if (!particles || particles->GetVisibleLevel() == level) continue;
        const bool on = level < particles->GetVisibleLevel();
        player->SetParticleVisible(on ? 1 : 0, 0, level, 0);
        particles->SetVisibleLevel(level);
        if (on && player->IsParticleVisible()) RefreshEquipmentEffects(*player);
    }
}

void CObjectMng::SetMoverParticlesVisible(std::uint8_t flag) {
    if (CMyPlayer* me = GetMyPlayer()) ShowWhole(*me, flag != 0);
    for (const auto& [id, ref] : m_mapPlayer) {
        CPlayer* player = _Live(ref);
        if (!player || player->IsMyPlayer()) continue;
        if (player->IsStatus(ST_STEALTH))
            ShowWhole(*player, false);
        else if (!player->IsPreviewModel())
            ShowWhole(*player, flag != 0);
    }
}

void CObjectMng::SetNpcMarksVisible(std::uint8_t flag) {
    const bool on = flag != 0;
    for (const auto& [id, ref] : m_mapMonster)
        if (CMonster* monster = _Live(ref)) ShowWhole(*monster, on);
    for (const auto& [id, ref] : m_mapNpc) {
        CNpc* npc = _Live(ref);
        if (!npc) continue;
        npc->ForcedComponentParticleVisible(on);
        // Shown or hidden with its quest mark and name plate; shown again, its
        // quest presence is decided anew.
        npc->SetShown(on);
        npc->SetVisiblePlayer(on);
        npc->SetSummonsVisible(on);
        if (flag == 1) {
            npc->RefreshQuestAppearance(kMarksShownReason);
            npc->RefreshQuestMark();
        }
    }
    for (const auto& [id, ref] : m_mapAkashicObject)
        if (CAkashicObject* akashic = _Live(ref)) ShowWhole(*akashic, on);
}

void CObjectMng::RestorePlayersAfterCutscene() {
    auto restore = [](CPlayer& player) {
        if (player.IsStatus(1)) player.SetVisible(true);
        player.FadeOutSummons(true);
    };
    if (CMyPlayer* me = GetMyPlayer()) restore(*me);
    for (const auto& [id, ref] : m_mapPlayer)
        if (CPlayer* player = _Live(ref)) restore(*player);
}

void CObjectMng::ResetPlayerMotions() {
    auto reset = [](CMoverEx& mover) {
        mover.ResetStandMotion();
        mover.FadeOutSummons(true);
    };
    if (CMyPlayer* me = GetMyPlayer()) reset(*me);
    for (const auto& [id, ref] : m_mapPlayer)
        if (CPlayer* player = _Live(ref); player && !player->IsMyPlayer()) reset(*player);
}

void CObjectMng::PlaySummonAnimation(std::uint32_t monsterId, std::uint32_t ownerId, const char* animation) {
    if (!animation) return;
    for (const auto& [id, ref] : m_mapMonster) {
        CMonster* monster = _Live(ref);
        // The monster's table id (its row's key).
        if (!monster || monster->GetObjectIndex() != monsterId || monster->m_dwOwnerID != ownerId) continue;
        monster->ForcedComponentParticleVisible(false);
        monster->m_byActionState = 0;
        monster->ChangeMotion(animation, true);
        SystemOption::GetInstance().RemoveBlobShadow(monster);
    }
}

bool CObjectMng::IsVersusMaze() {
    const int kind = MyPlayerWorld().GetMapType();
    if (kind == kVersusMapType && g_byVersusMode == 1) return true;
    if (g_nCurrentWorldID == kVersusWorldId) return true;
    return Contains(kVersusMapTypes, kind);
}
