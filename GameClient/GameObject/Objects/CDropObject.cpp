/*
 * Takes a drop through the states of its directing unit: idle during the delay, the flight, the
 * loop on the ground and the end while it is picked up. SetCreation starts it with message 0;
 * ThinkFunction advances the unit's clock and, when a state's time runs out, calls the drop-mesh
 * component, whose messages lead to the handlers that put the unit in its next state. Status bits
 * on the object flags gate this: nothing runs while the drop waits or once it is finished. Id,
 * item row, landing position and delay have to be set before SetCreation. SetPickup also passes a
 * chain's records to the next drop.
 */
#include "GameObject/Objects/CDropObject.h"

#include <cmath>
#include <cstdlib>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/IVTimer.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/DropDirecting.h"
#include "Scene/SectorHandler.h"
#include "System/GameSoundSystem.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "Win32/CrtRandom.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CDropObject, VisBaseEntity_cl, &GetEngineModule(), "CDropObject Class")

namespace {

// The flight's start in OnAppear and ThinkFunction and the points of the pick-up curve all use
// this offset, so a change moves them together.
const hkvVec3 kLift(0.0f, 0.0f, 100.0f);
constexpr char kSoundProject[] = "Sounds/QM_Project";
constexpr char kFxBone[] = "Fx_Bone";
constexpr char kPlayerBone[] = "Fx_Middle";

// The classification's automatic pick-up byte (1: picked up when near).

// Quintic ease-out.
float Ease(float t) { return std::pow(t - 1.0f, 5.0f) + 1.0f; }

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares BezirLerp,
// and unique_ptr needs the whole type to delete it.
CDropObject::CDropObject() = default;

CDropObject::~CDropObject() { m_spTrail = nullptr; }

IVDropUnit::Kind CDropObject::KindOf(std::uint32_t itemId) {
    switch (itemId) {
        case kItemGold: return IVDropUnit::KIND_GOLD;
        case kItemSoulVapour: return IVDropUnit::KIND_SOUL_VAPOUR;
        case kItemEther: return IVDropUnit::KIND_ETHER;
        default: return IVDropUnit::KIND_NORMAL;
    }
}

void CDropObject::SetItemRow(const TB_ITEM* row) {
    // The kind comes from GetID(), so the id must be set first. The new unit replaces the old one
    // and its loaded files, so effects and amount are given after this call; the Load functions do
    // nothing while there is no unit.
    m_pItemRow = row;
    m_pClassify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    m_pUnit.reset(IVDropUnit::Create(GetKind()));
}

bool CDropObject::IsAutoPickup() const {
    // A value given through SetAutoPickup (0 or 1) wins over the row. At -1 the classification
    // decides, and a drop without one is not automatic.
    if (m_iAutoPickup >= 0) return m_iAutoPickup == 1;
    return m_pClassify && m_pClassify->subKind == 1;
}

void CDropObject::LoadStartEffect(const char* file) {
    if (m_pUnit) m_pUnit->LoadStartEffect(file);
}
void CDropObject::LoadLoopEffect(const char* file) {
    if (m_pUnit) m_pUnit->LoadLoopEffect(file);
}
void CDropObject::LoadGroundEffect(const char* file) {
    if (m_pUnit) m_pUnit->LoadGroundEffect(file);
}
void CDropObject::LoadEndEffect(const char* file) {
    if (m_pUnit) m_pUnit->LoadEndEffect(file);
}

void CDropObject::SetAmount(std::uint32_t amount) {
    m_uAmount = amount;
    // StartDrop makes the soul vapour's effect from the file chosen here, so the amount has to be
    // known before the drop starts.
    if (m_pUnit && m_pUnit->GetKind() == IVDropUnit::KIND_SOUL_VAPOUR) m_pUnit->SelectLoopEffectByAmount(amount);
}

void CDropObject::SetPickupPending() {
    // IsOfferedForPickup reads the timer, not the bit; ThinkFunction counts it down and clears
    // both together.
    m_fPendingTimer = kPendingSeconds;
    SetObjectFlags(GetObjectFlags() | kStatusPending);
}

void CDropObject::ClearPickupPending() {
    m_fPendingTimer = 0.0f;
    SetObjectFlags(GetObjectFlags() & ~kStatusPending);
}

bool CDropObject::IsOfferedForPickup() const {
    return m_fPendingTimer <= 0.0f && !m_bPickupRefused &&
           (GetObjectFlags() & (kStatusPickingUp | kStatusFinished)) == 0;
}

void CDropObject::SetFollowUps(std::unique_ptr<FollowUps> records, int index) {
    // An index past the three records is refused.
    if (index < 0 || index >= kFollowUpCount) {
        // The block came by value, so a refused one is freed on return, while the records and
        // index held before stay.
        CDebugLog::ShowLog(0, "CDropObject::SetFollowUps() refused index %d", index);
        return;
    }
    m_pFollowUps = std::move(records);
    m_iFollowUpIndex = index;
}

VDirectingOfDropMeshComponent* CDropObject::GetDropMesh() {
    // Found once and kept. While the entity has no such component, each call looks again.
    if (!m_pDropMesh)
        m_pDropMesh = static_cast<VDirectingOfDropMeshComponent*>(
            GetComponentOfType(V_RUNTIME_CLASS(VDirectingOfDropMeshComponent)));
    return m_pDropMesh;
}

bool CDropObject::IsDirectingStatus(int status) {
    VDirectingOfDropMeshComponent* mesh = GetDropMesh();
    return mesh && mesh->GetStatus() == status;
}

void CDropObject::SetCreation() {
    // Leads to OnAppear, which clears the waiting bit set by InitFunction; until then
    // ThinkFunction returns at once.
    VisGame_cl::SendMsg(this, 0, 0, 0);
    CDebugLog::ShowLog(2, "CDropObject::SetCreation()");
}

bool CDropObject::IsPresented() const {
    // A missing manager does not hide the drop: without a sector handler any position counts as
    // inside the sector.
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) return false;
    return !g_pSectorHandler || g_pSectorHandler->IsInCurrentSector(GetPosition());
}

void CDropObject::SetVisible(bool visible) {
    const IVDropUnit::Kind kind = GetKind();
    // Soul vapour and ether show only their effects.
    if (kind == IVDropUnit::KIND_SOUL_VAPOUR || kind == IVDropUnit::KIND_ETHER) SetVisibleBitmask(0);
    else SetVisibleBitmask(visible ? 1u : 0u);
    if (m_pUnit) m_pUnit->SetVisible(visible);
}

void CDropObject::ReleaseDirecting() {
    // Clear has to come before the reset: it finishes the running effects and has them remove
    // themselves, where the unit's destructor only lets go of its pointers. With the unit gone
    // ThinkFunction does nothing more.
    if (m_pUnit) m_pUnit->Clear();
    m_pUnit.reset();
    m_pCurve.reset();
    m_pFollowUps.reset();
    if (m_spTrail) {
        m_spTrail->SetRemoveWhenFinished(true);
        m_spTrail->SetFinished();
        m_spTrail = nullptr;
    }
    m_pDropMesh = nullptr;
}

void CDropObject::InitFunction() {
    // The position at this moment stays the start of the flight, even if the entity is moved
    // later.
    m_vSpawn = GetPosition();
    SetObjectFlags(GetObjectFlags() | kStatusWaiting);
}

void CDropObject::DeInitFunction() { ReleaseDirecting(); }

void CDropObject::MessageFunction(int id, std::intptr_t, std::intptr_t) {
    // Looked up before the switch because the handlers and ThinkFunction use m_pDropMesh directly.
    GetDropMesh();
    switch (id) {
        case 0: OnAppear(); break;
        case VDirectingOfDropMeshComponent::MSG_DROP_START: OnDropStart(); break;
        case VDirectingOfDropMeshComponent::MSG_LANDED: OnLanded(); break;
        case VDirectingOfDropMeshComponent::MSG_PICKUP_START: OnPickupStart(); break;
        default: break;
    }
}

void CDropObject::OnAppear() {
    const IVDropUnit::Kind kind = GetKind();
    hkvVec3 start = m_vSpawn;
    // All but ordinary items start 100 units higher: a spawn height of 50 gives 150. ThinkFunction
    // works out the same start for the flight.
    if (kind != IVDropUnit::KIND_NORMAL) start += kLift;
    if (kind == IVDropUnit::KIND_SOUL_VAPOUR || kind == IVDropUnit::KIND_ETHER) SetPosition(start);
    if (m_pUnit) {
        m_pUnit->SetIdle(start);
        // The delay is the duration of the idle state, so SetDropDelay has no effect after this.
        // With a delay of 0 the next Advance already ends the state.
        m_pUnit->SetDuration(m_fDropDelay);
    }
    SetVisibleBitmask(0);
    SetObjectFlags(GetObjectFlags() & ~kStatusWaiting);
    if (!IsAutoPickup() && GetMesh() && m_pUnit) m_pUnit->AttachToBone(this, kFxBone);
}

void CDropObject::OnDropStart() {
    if (m_pUnit) m_pUnit->StartDrop(GetPosition());
    if (!IsDirectingStatus(VDirectingOfDropMeshComponent::STATUS_DROP)) return;
    const IVDropUnit::Kind kind = GetKind();
    if (kind == IVDropUnit::KIND_SOUL_VAPOUR) {
        m_fDropTime = 1.0f;
    } else if (kind == IVDropUnit::KIND_ETHER) {
        m_fDropTime = 0.8f;
    } else {
        SetVisibleBitmask(0xFFFFFFFFu);
        m_fDropTime = m_pDropMesh ? m_pDropMesh->GetDropTime() : 0.1f;
    }
    // Unit and mesh get the same time and later the same dt, so flight and directing end together.
    if (m_pUnit) m_pUnit->SetDuration(m_fDropTime);
    // The mesh's directing lands the drop when its flight is over.
    if (m_pDropMesh) m_pDropMesh->SetDirectingTime(m_fDropTime);
    // Only the first drop of a chain sounds; a drop without a chain also has index 0.
    if (m_iFollowUpIndex == 0) PlayDropSound(0.0f, false);
    // Comes last because it can hide only effects that already exist, and because the bitmask was
    // just set above.
    if (!IsPresented()) SetVisible(false);
    CDebugLog::ShowLog(2, "CDropObject::Drop() ==> %f", static_cast<double>(m_fDropTime));
}

void CDropObject::OnLanded() {
    m_bLanded = true;
    if (m_pUnit) m_pUnit->StartLoop(m_vLanding);
    if (!IsPresented()) SetVisible(false);
}

void CDropObject::MakeCurve() {
    // Reads m_fPickupTime, so that must be set first. The points lie 100 and 200 units above the
    // landing; the player's end of the curve is set by ThinkFunction.
    m_pCurve = std::make_unique<BezirLerp>(m_vLanding + kLift, m_vLanding + kLift * 2.0f, m_fPickupTime);
}

// Gold picked up by itself shows its amount where the drop is on screen;
// nothing when it does not project (behind the camera, no view).
void CDropObject::_ShowCoinGain() const {
    HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
    const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    if (!hud || !context) return;
    float x = 0.0f, y = 0.0f, depth = 0.0f;
    if (context->Project2D(GetPosition(), x, y, depth)) hud->SetDropCoin(m_uAmount, x, y);
}

void CDropObject::OnPickupStart() {
    if (m_pUnit) m_pUnit->StartEnd(m_vLanding);
    if (!IsDirectingStatus(VDirectingOfDropMeshComponent::STATUS_PICKUP)) return;
    const IVDropUnit::Kind kind = GetKind();
    const bool vapour = kind == IVDropUnit::KIND_SOUL_VAPOUR || kind == IVDropUnit::KIND_ETHER;
    if (IsAutoPickup()) {
        // Soul vapour and ether fly to the player along the curve. Other kinds get none here, so
        // ThinkFunction does not move them during the end state.
        if (vapour) {
            m_fPickupTime = 0.5f;
            MakeCurve();
        } else {
            m_fPickupTime = m_pDropMesh ? m_pDropMesh->GetPickupTime() : 0.5f;
        }
        if (m_pUnit) m_pUnit->SetDuration(m_fPickupTime);
        SetObjectFlags(GetObjectFlags() | kStatusPickingUp);
        CDebugLog::ShowLog(2, "CDropObject::AutoPickUp() ==> %f", static_cast<double>(m_fPickupTime));
        if (kind == IVDropUnit::KIND_GOLD) _ShowCoinGain();
        return;
    }
    // The || binds before the ?:, so soul vapour and ether take 1 second and the other kinds take
    // the mesh's own time.
    m_fPickupTime = vapour || !m_pDropMesh ? 1.0f : m_pDropMesh->GetPickupTime();
    if (m_pUnit) m_pUnit->SetDuration(m_fPickupTime);
    SetObjectFlags(GetObjectFlags() | kStatusPickingUp);
    if (!m_strTrailFile.empty()) {
        // Without automatic pick-up the curve exists only for the trail. If the trail cannot be
        // made, ThinkFunction moves the unit's effects along it instead.
        MakeCurve();
        VisParticleEffectFile_cl* file = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(m_strTrailFile.c_str());
        VisParticleEffect_cl* trail =
            file ? file->CreateParticleEffectInstance(GetPosition(), hkvVec3(), static_cast<unsigned>(QmRand() % 1000), 0)
                 : nullptr;
        if (trail) {
            m_spTrail = trail;
            m_spTrail->SetRemoveWhenFinished(true);
        } else {
            CDebugLog::ShowLog(0, "Particle cannot Load : Line : %i, FIle : %s", __LINE__, __FILE__);
        }
    }
    // The mesh disappears at once unless it is playing an animation, which would otherwise not be
    // seen.
    if (!m_pDropMesh || !m_pDropMesh->IsPlayingAnim()) SetVisibleBitmask(0);
    CDebugLog::ShowLog(2, "CDropObject::PickUp() ==> %f", static_cast<double>(m_fPickupTime));
}

void CDropObject::PlayDropSound(float matAct, bool pickup) {
    // OnDropStart passes 0 and SetPickup 1 as "Mat_Act", so one event serves both sounds. An empty
    // event name plays nothing and is only logged.
    VFmodEvent* played =
        m_strDropSound.empty()
            ? nullptr
            : GameSoundSystem::GetInstance().PlaySound3D(kSoundProject, m_strDropSound.c_str(), GetPosition(), "Mat_Act",
                                                         matAct, -1.0f, false);
    if (played) return;
    if (pickup) CDebugLog::ShowLog(2, "Event Sound( drop object:%s ) will not play.", GetName());
    else CDebugLog::ShowLog(2, "Event Sound( event : %s ) will not play.", m_strDropSound.c_str());
}

void CDropObject::ThinkFunction() {
    // 1.
    if ((GetObjectFlags() & (kStatusWaiting | kStatusFinished)) || !m_pUnit) return;
    const float dt = Vision::GetTimer() ? Vision::GetTimer()->GetTimeDifference() : 0.0f;
    // 2. An unanswered pick-up request may be made again after 3 s.
    if (m_fPendingTimer > 0.0f) {
        m_fPendingTimer -= dt;
        if (m_fPendingTimer <= 0.0f) {
            m_fPendingTimer = 0.0f;
            SetObjectFlags(GetObjectFlags() & ~kStatusPending);
        }
    }
    const IVDropUnit::Kind kind = GetKind();
    const int state = m_pUnit->GetState();
    // 3.
    if (m_pUnit->Advance(dt)) {
        if (state == IVDropUnit::STATE_DROP && kind != IVDropUnit::KIND_NORMAL) {
            const float duration = m_pUnit->GetDuration();
            const float t = duration > 0.0f ? m_pUnit->GetElapsed() / duration : 0.0f;
            const hkvVec3 start = m_vSpawn + kLift;
            hkvVec3 delta = m_vLanding - start;
            // Soul vapour comes to rest 100 units above the landing, where the pick-up curve has
            // its first point.
            if (kind == IVDropUnit::KIND_SOUL_VAPOUR) delta += kLift;
            const float e = Ease(t);
            // Ether falls later than it travels sideways: at t = 0.5, x and y have covered about
            // 97% of the way (1 - 0.5^5), the height only about 76% (1 - 0.75^5).
            const float ez = kind == IVDropUnit::KIND_ETHER ? Ease(t * t) : e;
            const hkvVec3 point(start.x + e * delta.x, start.y + e * delta.y, start.z + ez * delta.z);
            m_pUnit->SetPosition(point);
            // The entity moves with the effects because the sounds, the sector test and the coin
            // display read GetPosition().
            SetPosition(point);
        }
        if (state == IVDropUnit::STATE_DROP) {
            // The first drop's directing runs on the same frame time.
            if (m_pDropMesh) m_pDropMesh->Advance(dt);
        } else if (state == IVDropUnit::STATE_END) {
            CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
            if (!me || !m_pCurve) return;
            hkvVec3 target;
            // The player may move during the flight, so the target is renewed each frame; when the
            // bone is not found, no new one is set.
            if (me->GetBoneWorldSpaceTransformation2(kPlayerBone, target)) m_pCurve->SetTarget(target);
            if (!m_pCurve->Update(dt)) {
                if (m_spTrail) m_spTrail->SetPosition(m_pCurve->Result());
                else m_pUnit->SetPosition(m_pCurve->Result());
            }
        }
        return;
    }
    // 4. The state's time has run out.
    if (state == IVDropUnit::STATE_IDLE) {
        if (m_pDropMesh) m_pDropMesh->DoDrop(m_iFollowUpIndex == 0);
    } else if (state == IVDropUnit::STATE_DROP) {
        // A follow-up drop is declared dropped directly. The first drop lands by the mesh's own
        // clock, which still needs this last frame's dt.
        if (m_iFollowUpIndex > 0 && m_pDropMesh) m_pDropMesh->DoDropped();
        else if (m_pDropMesh) m_pDropMesh->Advance(dt);
    } else if (state == IVDropUnit::STATE_END) {
        m_pCurve.reset();
        // From the next frame on the finished bit makes ThinkFunction return at the top, so the
        // gain effect is made once.
        SetObjectFlags((GetObjectFlags() & ~kStatusPickingUp) | kStatusFinished);
        CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
        if (!m_strGainEffect.empty() && me) {
            AppearanceJournal::Add("CreateLinkEffect %u %s %s 1 7", me->GetID(), m_strGainEffect.c_str(), kPlayerBone);
            me->CreateLinkEffect(m_strGainEffect.c_str(), kPlayerBone, 1, 7);
        }
        if (!me) return;
        if (m_spTrail) {
            m_spTrail->SetRemoveWhenFinished(true);
            m_spTrail->SetFinished();
            m_spTrail = nullptr;
        }
    }
}

void CDropObject::SetPickup() {
    // 1.
    GetDropMesh();
    // 2. The next drop of a chain takes over the records; the third never
    // makes another.
    const bool heldRecords = m_pFollowUps != nullptr;
    // With index 0 and an item in record 1 the chain goes on with index 1. An item id of 0 there
    // ends it.
    if (m_pFollowUps && m_iFollowUpIndex < kFollowUpCount - 1 &&
        (*m_pFollowUps)[static_cast<std::size_t>(m_iFollowUpIndex + 1)].itemId > 0) {
        const int next = m_iFollowUpIndex + 1;
        DropFollowUpRecord& record = (*m_pFollowUps)[static_cast<std::size_t>(next)];
        const hkvVec3 here = GetPosition();
        // The next drop appears where this one is now, and without a delay.
        record.position[0] = here.x, record.position[1] = here.y, record.position[2] = here.z;
        record.delay = 0.0f;
        // This drop's own index moves on too; the test for "alone" below relies on that.
        m_iFollowUpIndex = next;
        // The creator takes ownership of the block, so the record must be filled in before the
        // move.
        if (CDropObject* drop = s_pfnCreateFollowUp ? s_pfnCreateFollowUp(std::move(m_pFollowUps), next) : nullptr) {
            drop->SetOwnerId(m_dwOwnerId);
            drop->SetLandingPosition(m_vLanding);
            drop->SetCreation();
        }
        // Still holds the block when no creator is set; after the move it is already empty.
        m_pFollowUps.reset();
    }
    // 3.
    const bool alone = !(heldRecords && m_iFollowUpIndex > 0);
    // A first drop whose chain goes on has index 1 by now and is not alone; neither is a later
    // drop that held the records. A drop without records, or a first one with no successor, is.
    if (m_pDropMesh) m_pDropMesh->DoPickup(alone);
    // 4, 5.
    PlayDropSound(1.0f, true);
    CDebugLog::ShowLog(2, "CDropObject::SetPickup()");
}
