/*
 * Runs a placed item from the server's description to its delayed destruction. SetInfo fills in
 * the ids, users and table row, and SetPlacement fixes the spot to which ThinkFunction returns the
 * item each time it strays too far. Leaving the spawn motion for the standing one starts the idle
 * effect and sound. End swaps them for the closing ones, hides the item and starts a countdown
 * that ThinkFunction finishes by asking the object registry for the destruction. The one held
 * sound event is shared by PlaySound, StopSound and the FMOD callback, which forgets it when the
 * event ends by itself.
 */
#include "GameObject/Objects/CSocialItemObject.h"

#include <cmath>

#include "Combat/InterActionManager.h"
#include "Engine/TextConvert.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/SocialItemRecords.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Win32/CrtRandom.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CSocialItemObject, CMoverEx, &GetEngineModule(), "CSocialItemObject Class")

namespace {

constexpr char kSocialSoundProject[] = "Sounds/QM_Project";
constexpr int kPickClick = 100;

}  // namespace

// The sound callback is registered for the object's whole life, because m_pSoundEvent is a plain
// pointer that must be cleared when FMOD finishes or steals the event. The destructor takes the
// registration back.
CSocialItemObject::CSocialItemObject() {
    SetType(kTypeSocialItem);
    VFmodManager::GlobalManager().OnEventCallback.RegisterCallback(this);
}

bool CSocialItemObject::IsInDistrict() {
    return g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 0;
}

CSocialItemObject::~CSocialItemObject() {
    StopSound();
    // Both effects are told to remove themselves before they are finished, then the reference is
    // let go. An effect that was never created is skipped.
    for (VSmartPtr<VisParticleEffect_cl>* effect : {&m_pIdleEffect, &m_pEndEffect}) {
        if (!*effect) continue;
        (*effect)->SetRemoveWhenFinished(true);
        (*effect)->SetFinished();
        *effect = nullptr;
    }
    VFmodManager::GlobalManager().OnEventCallback.DeregisterCallback(this);
}

// The row kept by SetInfo comes first; before that, or when SetInfo found none, each call looks
// the id up in the table. The result can be null, so callers test it.
const TB_SOCIAL_ITEM* CSocialItemObject::Row() const {
    return m_pItemRow ? m_pItemRow : CTableManager::FindSocialItem(m_wSocialItemId);
}

float CSocialItemObject::GetUseRange() const {
    const TB_SOCIAL_ITEM* row = Row();
    return row ? static_cast<float>(row->useRange) : 100.0f;
}

void CSocialItemObject::SetInfo(const STSocialItemInfo& info) {
    m_dwObjectId = info.objectId;
    m_dwOwnerId = info.ownerId;
    m_dwThirdValue = info.itemId;
    m_wSocialItemId = info.socialItemId;
    m_qwRemainTime = static_cast<std::int64_t>(info.socialValue64);
    m_Users = info.users;
    if (const TB_SOCIAL_ITEM* row = CTableManager::FindSocialItem(m_wSocialItemId)) {
        // The footprint is the full width and the radius is half of it. The cast comes before the
        // division so that an odd value keeps its half: 75 gives 37.5.
        m_fRadius = static_cast<float>(row->footprint) / 2.0f;
        m_byMaxUsers = row->maxUsers;
        m_pItemRow = row;
    }
}

bool CSocialItemObject::IsUser(std::uint32_t objectId) const {
    for (std::uint32_t user : m_Users)
        if (user == objectId) return true;
    return false;
}

// The owner can stand in the user list without taking a place, so the owner's id is left out: with
// owner 7 and users 7, 8 and 9 the count is 2.
std::uint8_t CSocialItemObject::GetUserCount() const {
    std::size_t count = 0;
    for (std::uint32_t user : m_Users)
        if (user != m_dwOwnerId) ++count;
    return static_cast<std::uint8_t>(count);
}

// Someone already in the list cannot join again, and that holds for the owner too. An owner not
// yet in the list always can.
bool CSocialItemObject::CanUse(std::uint32_t objectId) const {
    if (IsUser(objectId)) return false;
    if (objectId == m_dwOwnerId) return true;
    // An owner in the list raises the limit by one, since the size compared below includes the
    // owner. With two places and owner 7, the list 7, 8 still admits one more (2 < 3), while 8, 9
    // without the owner is full (2 < 2 fails).
    const std::size_t places = IsUser(m_dwOwnerId) ? m_byMaxUsers + 1u : m_byMaxUsers;
    return m_Users.size() < places;
}

// The item's row must exist, its furniture id must be found in the furniture table, and the kind
// is then read from the item's row, not from the furniture.
bool CSocialItemObject::HasFurnitureKind2() const {
    const TB_SOCIAL_ITEM* row = Row();
    return row && CTableManager::FindMyroomFurniture(row->furnitureId) && row->kind == 2;
}

// Creates one effect instance near the item, or returns null. The caller keeps the result in a
// smart pointer, and the line argument serves only the log, so that it names the calling place.
VisParticleEffect_cl* CSocialItemObject::CreateEffect(const std::wstring& file, std::int16_t offset, int line) {
    const std::string name = TextConvert::WideToUtf8(file);
    VisParticleEffectFile_cl* effects = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(name.c_str());
    if (!effects) return nullptr;  // a file that does not load is skipped silently
    hkvVec3 position = GetPosition();
    // The one offset moves the effect by the same amount on all three axes: 10 shifts it by (10,
    // 10, 10).
    position += hkvVec3(offset, offset, offset);
    VisParticleEffect_cl* effect =
        effects->CreateParticleEffectInstance(position, GetOrientation(), static_cast<unsigned>(QmRand() % 1000), 0);
    if (!effect) {
        CDebugLog::ShowLog(0, "Particle cannot Load : Line : %i, FIle : %s", line, __FILE__);
        return nullptr;
    }
    // The effect removes itself once it has run out, even if the item no longer refers to it.
    effect->SetRemoveWhenFinished(true);
    return effect;
}

void CSocialItemObject::PlayIdleEffect() {
    const TB_SOCIAL_ITEM* row = Row();
    if (!row) return;
    // When no effect can be made, the one held before stays and the sound is still played.
    if (VisParticleEffect_cl* effect = CreateEffect(row->idleEffect, row->idleEffectOffset, __LINE__))
        m_pIdleEffect = effect;
    PlaySound(row->idleSound);
}

void CSocialItemObject::PlaySound(const std::wstring& eventName) {
    // A looping idle sound must not outlive the item: the held event stops
    // before another one is kept.
    StopSound();
    const std::string name = TextConvert::WideToUtf8(eventName);
    if (VFmodEvent* event = GameSoundSystem::GetInstance().PlaySound3D(kSocialSoundProject, name.c_str(), GetPosition(),
                                                                         nullptr, 0.0f, -1.0f, false))
        m_pSoundEvent = event;
}

void CSocialItemObject::StopSound() {
    if (!m_pSoundEvent) return;
    VFmodEvent* event = m_pSoundEvent;
    // The member is cleared before the stop, so a callback raised by stopping finds no held event
    // to match and the pointer is not used again.
    m_pSoundEvent = nullptr;
    event->Stop(true);
}

void CSocialItemObject::End() {
    // The flag makes this run once: a second call finds the item unusable and neither replays the
    // effect nor restarts the countdown.
    if (!m_bUsable) return;
    m_bUsable = false;
    if (m_pIdleEffect) {
        m_pIdleEffect->SetRemoveWhenFinished(true);
        m_pIdleEffect->SetFinished();
        m_pIdleEffect = nullptr;
    }
    if (const TB_SOCIAL_ITEM* row = Row()) {
        if (VisParticleEffect_cl* effect = CreateEffect(row->endEffect, row->endEffectOffset, __LINE__))
            m_pEndEffect = effect;
        PlaySound(row->endSound);
    }
    SetVisible(false);
    // The item is only hidden at this point. Its destructor stops the sound and finishes the
    // effects, so destroying it at once would cut off the ending that was just started.
    m_fDestroyCountdown = kDestroyDelay;
}

// Unlike End, this plays no sound and leaves the idle effect, the visibility and the countdown
// alone.
void CSocialItemObject::EndUse() {
    if (m_Users.empty()) return;
    m_Users.clear();
    if (const TB_SOCIAL_ITEM* row = Row())
        if (VisParticleEffect_cl* effect = CreateEffect(row->endEffect, row->endEffectOffset, __LINE__))
            m_pEndEffect = effect;
}

void CSocialItemObject::SetMesh(const char* path) {
    if (!path || !*path) return;
    // The same path serves as model and as animation source.
    SetMeshData(path, path, 1);
    ResetMeshPartEntries(GetMesh());
}

void CSocialItemObject::SetPlacement(const hkvVec3& position, float yaw) {
    m_vHoldPos = position;
    m_fHoldYaw = yaw;
    SetLocationPos(position);
    // The hold position and yaw are kept in either case, but a model is moved along only if it is
    // already loaded at the time of this call.
    if (m_Model.IsLoaded()) {
        m_Model.SetPosition(position);
        m_Model.SetRotation(yaw, 0.0f, 0.0f);
    }
}

void CSocialItemObject::LoadModel(int kind, const char* path, const TB_MYROOM_FURNITURE* furniture) {
    // The row is handed over before the load, and the rigid body is made after it.
    m_Model.SetFurnitureRow(furniture);
    m_Model.Load(kind, path);
    m_Model.CreateRigidBody();
}

void CSocialItemObject::SnapUserToBone(CMoverEx* mover, const char* boneName) {
    if (m_Model.IsLoaded()) m_Model.SnapMoverToBone(mover, boneName);
}

void CSocialItemObject::OnPicked(int kind) {
    if (kind != kPickClick || !m_bUsable || !g_pObjectMng) return;
    // The request works on the item the player has in reach, not on this one.
    if (CMyPlayer* me = g_pObjectMng->GetMyPlayer()) me->UseSocialItem();
}

int CSocialItemObject::SetMotion(int motion, bool keep, int unused) {
    // The test must come before the base call, while GetCurMotion still gives the motion being
    // left. Only the change from spawn to stand starts the idle effect; returning to the stand
    // from another motion does not.
    if (GetCurMotion() == MOTION_SPAWN && motion == MOTION_STAND) PlayIdleEffect();
    return CMoverEx::SetMotion(motion, keep, unused);
}

void CSocialItemObject::InitFunction() {
    CMoverEx::InitFunction();
    InterActionManager::GetInstance().AddObject(this, InterActionManager::KIND_SOCIAL_ITEM);
}

void CSocialItemObject::DeInitFunction() {
    CMoverEx::DeInitFunction();
    InterActionManager::GetInstance().RemoveObject(this, InterActionManager::KIND_SOCIAL_ITEM);
}

void CSocialItemObject::ThinkFunction() {
    if (!g_bWorldActive) return;
    CMoverEx::ThinkFunction();
    const float dt = FrameTime();
    // The destruction is asked for once, the first frame the countdown runs out.
    if (m_fDestroyCountdown > 0.0f) {
        m_fDestroyCountdown -= dt;
        if (m_fDestroyCountdown <= 0.0f) {
            m_fDestroyCountdown = 0.0f;
            if (g_pObjectMng) g_pObjectMng->AddDestoryObject(m_dwObjectId);
        }
    }
    // The remaining time is in milliseconds and the frame time in seconds: a frame of 0.05 s takes
    // off 50. It stops at zero and ends nothing here by itself.
    m_qwRemainTime -= static_cast<std::int64_t>(dt * 1000.0f);
    if (m_qwRemainTime <= 0) m_qwRemainTime = 0;
    // Held in place: the yaw difference is the plain one (359 against 1 is 358).
    if ((GetPosition() - m_vHoldPos).getLength() > kHoldDistance) SetPosition_ForLua(m_vHoldPos);
    if (std::fabs(m_fHoldYaw - GetYaw()) > kHoldYawSlack) ApplyYaw(m_fHoldYaw, 1);
}

void CSocialItemObject::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The sender is checked before the cast, because the data has the sound type only when it
    // comes from FMOD's event callback.
    if (!data || data->m_pSender != &VFmodManager::GlobalManager().OnEventCallback) return;
    auto* eventData = static_cast<VFmodEventCallbackData*>(data);
    // The manager reports on other events too, so only the event held by this item counts. It has
    // already ended, so it is forgotten without a stop.
    if (eventData->m_pEvent != m_pSoundEvent) return;
    if (eventData->m_iCallbackType == VFMOD_EVENTCALLBACK_STOLEN ||
        eventData->m_iCallbackType == VFMOD_EVENTCALLBACK_FINISHED)
        m_pSoundEvent = nullptr;
}
