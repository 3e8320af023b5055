#include "Camera/CLogicCamera_cl.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Camera/CameraBatchModifier.h"
#include "Camera/CameraEffectModifiers.h"
#include "Camera/CameraFilmingModifier.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Camera/CameraRidingModifier.h"
#include "Camera/CameraStaticPosModifier.h"
#include "Camera/CameraVisPathModifier.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/IVTimer.h"
#include "Engine/VisCamera.h"
#include "Engine/VisGame.h"
#include "Engine/VisScreenMask.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "System/FrameStageClock.h"

// The camera's variable list carries the class name alone.
V_IMPLEMENT_DYNCREATE_VARLIST(CLogicCamera_cl, VisBaseEntity_cl, &GetEngineModule(), "CLogicCamera_cl")

namespace {
// The fixed set of modifiers, in creation order, with the member slot each
// one fills. Types and order keys are set by the classes themselves.
struct ModifierRow {
    int slot;
    CameraModifierBase_cl* (*create)(CLogicCamera_cl*);
};
template <class T>
CameraModifierBase_cl* Make(CLogicCamera_cl* owner) { return new T(owner); }

constexpr ModifierRow kModifierTable[] = {
    {1, &Make<CameraLookAtInputModifier>},  {3, &Make<MaxCameraAnimationModifier>},
    {2, &Make<CameraStaticPosModifier>},    {7, &Make<CameraShake>},
    {6, &Make<ColliderFadeInOut>},          {8, &Make<CameraVisPathModifier>},
    {9, &Make<ScreenFadeInOut>},            {10, &Make<CameraCloseup>},
    {11, &Make<CameraFilmingModifier>},     {12, &Make<CameraRidingModifier>},
    {13, &Make<CameraBatchModifier>},
};

constexpr int kFollow = 1, kStatic = 2, kAnimation = 3, kShake = 7, kFilming = 11, kRiding = 12, kBatch = 13;
constexpr float kFollowPitch = -19.34f;
}  // namespace

CLogicCamera_cl::~CLogicCamera_cl() {
    DestroyModifiers();
    if (GetOptionNeighbours().camera == this) GetOptionNeighbours().camera = nullptr;
    if (GetObjectMngNeighbours().camera == this) GetObjectMngNeighbours().camera = nullptr;
}

void CLogicCamera_cl::CreateMainCamera() {
    Vision::Camera().AttachToEntity(nullptr, hkvVec3());
    VisBaseEntity_cl* entity = VisGame_cl::CreateEntity("CLogicCamera_cl", hkvVec3());
    g_spMainCamera = dynamic_cast<CLogicCamera_cl*>(entity);
    if (!g_spMainCamera) return;
    g_spMainCamera->SetObjectKey("MainCamera");
    GetOptionNeighbours().camera = g_spMainCamera.GetPtr();
    GetObjectMngNeighbours().camera = g_spMainCamera.GetPtr();
}

void CLogicCamera_cl::InitFunction() {
    VisBaseEntity_cl::InitFunction();
    IncOrientation(180.0f, 0.0f, 0.0f);
    CreateModifiers();
}

void CLogicCamera_cl::DeInitFunction() {
    VisBaseEntity_cl::DeInitFunction();
    DestroyModifiers();
}

void CLogicCamera_cl::DestroyModifiers() {
    for (CameraModifierBase_cl* m : m_modifiers) {
        m->DeInit();
        delete m;
    }
    m_modifiers.clear();
    std::fill(std::begin(m_slots), std::end(m_slots), nullptr);
}

void CLogicCamera_cl::CreateModifiers() {
    DestroyModifiers();
    m_modifiers.reserve(std::size(kModifierTable));
    for (const ModifierRow& row : kModifierTable) {
        CameraModifierBase_cl* m = row.create(this);
        m->Init();
        if (row.slot == kShake) {
            auto* shake = static_cast<CameraShake*>(m);
            shake->m_fFlipInterval = 0.0333333f;
            shake->m_fAmplitude = 2.0f;
        }
        m_modifiers.push_back(m);
        m_slots[row.slot] = m;
    }
    std::stable_sort(m_modifiers.begin(), m_modifiers.end(), &CLogicCamera_cl::ModifierOrderLess);
}

bool CLogicCamera_cl::ModifierOrderLess(const CameraModifierBase_cl* a, const CameraModifierBase_cl* b) {
    return a->GetOrderKey() < b->GetOrderKey();
}

CameraModifierBase_cl* CLogicCamera_cl::GetModifier(int type) const {
    if (type < 0 || type >= kModifierSlots) {
        CDebugLog::ShowLog(1, "CLogicCamera_cl::GetModifier>> modifier type %d out of range", type);
        return nullptr;
    }
    if (m_slots[type]) return m_slots[type];
    for (CameraModifierBase_cl* m : m_modifiers)
        if (m->GetType() == type) return m;
    return nullptr;
}

template <class T>
T* CLogicCamera_cl::Slot(int type) const {
    return static_cast<T*>(m_slots[type]);
}

void CLogicCamera_cl::Disable(int type) {
    if (m_slots[type]) m_slots[type]->SetEnable(false);
}

void CLogicCamera_cl::ThinkFunction() {
    const FrameStageClock::Scope stageScope(FrameStageClock::Stage::Camera);
    if (m_bPaused) return;
    IVTimer* timer = Vision::GetTimer();
    const float dt = (timer ? timer->GetTimeDifference() : 0.0f) * m_fTimeScale;
    for (CameraModifierBase_cl* m : m_modifiers)
        if (m && m->IsEnabled()) m->Update(dt);
    ApplyToEngineCamera(true);
}

void CLogicCamera_cl::IncOrientation(float yaw, float pitch, float roll) {
    SetOrientation(GetOrientation() + hkvVec3(yaw, pitch, roll));
}

hkvMat3 CLogicCamera_cl::GetRotationMatrix() const {
    hkvMat3 turn;
    turn.setRotationMatrixZ(GetOrientation().x);
    hkvMat3 tilt;
    tilt.setRotationMatrixX(GetOrientation().z);
    return turn * tilt;
}

void CLogicCamera_cl::ApplyToEngineCamera(bool force) {
    m_mRotation.setLookInDirectionMatrix(m_vTarget - m_vPosition, m_vUp);
    if (force) Vision::Camera().Set(m_mRotation, m_vPosition);
}

void CLogicCamera_cl::ResetToFollowCamera(bool faceBehindPlayer) {
    if (auto* anim = Slot<MaxCameraAnimationModifier>(kAnimation)) {
        if (anim->IsEnabled()) anim->Stop();
        anim->SetEnable(false);
    }
    for (int type : {kStatic, kFilming, kRiding, kBatch}) Disable(type);
    if (m_slots[kFollow]) m_slots[kFollow]->SetEnable(true);
    if (faceBehindPlayer) {
        const float yaw = g_pCameraLocalPlayer ? g_pCameraLocalPlayer->GetTargetYaw() + 180.0f : 0.0f;
        SetOrientation(yaw, 0.0f, kFollowPitch);
    }
    m_iCameraMode = eCameraMode_Follow;
}

bool CLogicCamera_cl::PlayCameraAnimation(const char* file, const hkvVec3& position, float yaw, float speed,
                                          float startFraction, const char* nextFile, int flags) {
    auto* anim = Slot<MaxCameraAnimationModifier>(kAnimation);
    if (!anim) return false;
    anim->StopNow();
    if (!anim->Play(file, position, yaw, speed, startFraction, nextFile, flags)) return false;
    anim->SetEnable(true);
    for (int type : {kFollow, kStatic, kFilming, kRiding, kBatch}) Disable(type);
    m_iCameraMode = eCameraMode_Animation;
    return true;
}

void CLogicCamera_cl::SetStaticCamera(const hkvVec3& position, const hkvVec3& target) {
    if (auto* fixed = Slot<CameraStaticPosModifier>(kStatic)) {
        fixed->SetEnable(true);
        fixed->SetPosition(position, target);
    }
    for (int type : {kFollow, kAnimation, kFilming, kRiding, kBatch}) Disable(type);
    m_iCameraMode = eCameraMode_Static;
}

void CLogicCamera_cl::StartFilmingCamera() {
    if (auto* film = Slot<CameraFilmingModifier>(kFilming)) {
        film->SetEnable(true);
        const hkvVec3 start =
            g_pCameraLocalPlayer ? g_pCameraLocalPlayer->GetPosition() + hkvVec3(0, -200, 100) : m_vPosition;
        film->SetStart(start, hkvVec3());
    }
    for (int type : {kFollow, kAnimation, kStatic, kRiding, kBatch}) Disable(type);
    m_iCameraMode = eCameraMode_Filming;
}

void CLogicCamera_cl::StartRidingCamera(CMover* mover, const RideCameraSettings& settings) {
    if (auto* anim = Slot<MaxCameraAnimationModifier>(kAnimation)) {
        if (anim->IsEnabled()) anim->Stop();
        anim->SetEnable(false);
    }
    for (int type : {kStatic, kFilming, kFollow, kBatch}) Disable(type);
    if (auto* ride = Slot<CameraRidingModifier>(kRiding)) {
        ride->SetEnable(true);
        ride->SetTarget(mover);
        ride->LoadDefaults();
        ride->ApplySettings(settings);
    }
    m_iCameraMode = eCameraMode_Riding;
}

void CLogicCamera_cl::StartBatchCamera(const hkvVec3& roomOrigin, const hkvVec3& boxMin, const hkvVec3& boxMax,
                                       float value) {
    if (auto* batch = Slot<CameraBatchModifier>(kBatch)) {
        batch->SetEnable(true);
        if (g_pCameraLocalPlayer)
            batch->Start(roomOrigin + hkvVec3(0, 0, 1500), hkvVec3(-80, 0, 0), roomOrigin, boxMin, boxMax, value);
        else
            batch->Start(m_vPosition, hkvVec3(), roomOrigin, boxMin, boxMax, value);
    }
    if (auto* follow = Slot<CameraLookAtInputModifier>(kFollow)) {
        follow->SetEnable(false);
        follow->ClearFadedStaticMeshes();
    }
    for (int type : {kAnimation, kStatic, kRiding, kFilming}) Disable(type);
    m_iCameraMode = eCameraMode_Filming;
}

void CLogicCamera_cl::SetFollowCameraEnable(bool enable) {
    if (m_slots[kFollow]) m_slots[kFollow]->SetEnable(enable);
    if (auto* anim = Slot<MaxCameraAnimationModifier>(kAnimation)) {
        anim->Stop();
        anim->SetEnable(!enable);
    }
}

void CLogicCamera_cl::SetTarget(VisBaseEntity_cl* target, int classNumber, bool applyClassSettings) {
    if (auto* follow = Slot<CameraLookAtInputModifier>(kFollow)) follow->SetTarget(target, classNumber, applyClassSettings);
}

namespace {
void SetLockBit(unsigned& flags, unsigned bit, bool set) { flags = set ? (flags | bit) : (flags & ~bit); }
}  // namespace

void CLogicCamera_cl::SetEnableInput(bool enable) {
    auto* follow = Slot<CameraLookAtInputModifier>(kFollow);
    if (!follow) return;
    SetLockBit(follow->m_uiFlags, CameraLookAtInputModifier::kInputLocked, !enable);
    if (auto* ride = Slot<CameraRidingModifier>(kRiding))
        SetLockBit(ride->m_uiFlags, CameraRidingModifier::kInputLocked, !enable);
}

void CLogicCamera_cl::SetEnableRotation(bool enableYaw, bool enablePitch) {
    auto* follow = Slot<CameraLookAtInputModifier>(kFollow);
    if (!follow) return;
    auto* ride = Slot<CameraRidingModifier>(kRiding);
    for (unsigned* flags : {&follow->m_uiFlags, ride ? &ride->m_uiFlags : nullptr}) {
        if (!flags) continue;
        SetLockBit(*flags, CameraLookAtInputModifier::kYawLocked, !enableYaw);
        SetLockBit(*flags, CameraLookAtInputModifier::kPitchLocked, !enablePitch);
    }
    if (enableYaw && !enablePitch) {
        hkvVec3 angles = GetOrientation();
        angles.z = 0.0f;
        SetOrientation(angles);
    }
}

void CLogicCamera_cl::GetLookDirection(hkvVec3& out) const {
    auto* follow = Slot<CameraLookAtInputModifier>(kFollow);
    if (!follow) {
        out.set(0.0f, 1.0f, 0.0f);
        return;
    }
    const auto* ride = Slot<CameraRidingModifier>(kRiding);
    out = !follow->IsEnabled() && ride && ride->IsEnabled() ? ride->GetViewDirection() : follow->GetViewDirection();
}

void CLogicCamera_cl::StartZoom(float distanceChange, float heightChange, float duration) {
    // Values from action files: a value that is not finite starts no zoom.
    if (!std::isfinite(distanceChange) || !std::isfinite(heightChange) || !std::isfinite(duration)) return;
    if (auto* follow = Slot<CameraLookAtInputModifier>(kFollow)) follow->StartZoom(distanceChange, heightChange, duration);
    if (auto* ride = Slot<CameraRidingModifier>(kRiding)) ride->StartZoom(distanceChange, heightChange, duration);
}

void CLogicCamera_cl::RestoreZoom(int kind) {
    if (auto* follow = Slot<CameraLookAtInputModifier>(kFollow)) follow->RestoreZoom(kind);
    if (auto* ride = Slot<CameraRidingModifier>(kRiding)) ride->RestoreZoom(kind);
}

void CLogicCamera_cl::ResetZoom() {
    if (auto* follow = Slot<CameraLookAtInputModifier>(kFollow)) follow->ResetZoom();
}

void CLogicCamera_cl::ResetInputState() {
    if (auto* follow = Slot<CameraLookAtInputModifier>(kFollow)) follow->ResetInputState();
    if (auto* ride = Slot<CameraRidingModifier>(kRiding)) ride->ResetInputState();
}

void CLogicCamera_cl::FlipFollowCamera() {
    auto* follow = Slot<CameraLookAtInputModifier>(kFollow);
    if (follow && follow->IsEnabled() && m_iCameraMode == eCameraMode_Follow) follow->StartSwing();
}

void CLogicCamera_cl::ResetModifiers() {
    for (CameraModifierBase_cl* m : m_slots)
        if (m) m->ResetState();
}

void CLogicCamera_cl::OnVideoChanged() {
    for (CameraModifierBase_cl* m : m_slots)
        if (m) m->OnVideoChanged();
}

void CLogicCamera_cl::OnBeforeSceneUnloaded() {
    for (CameraModifierBase_cl* m : m_slots)
        if (m) m->OnBeforeSceneUnloaded();
}

void CLogicCamera_cl::ReleaseCameraAnimations() {
    auto* anim = Slot<MaxCameraAnimationModifier>(kAnimation);
    if (anim && std::find(m_modifiers.begin(), m_modifiers.end(), anim) != m_modifiers.end()) anim->ClearAnimations();
}

void CLogicCamera_cl::SetAimOffset(float pixels) {
    m_fAimOffset = pixels;
    const float cx = static_cast<float>(Vision::Video::GetXRes()) * 0.5f;
    const float cy = static_cast<float>(Vision::Video::GetYRes()) * 0.5f;
    hkvVec3 aim = VisGame_cl::GetTraceDirFromScreenPos(cx, cy - pixels, 2500.0f);
    hkvVec3 centre = VisGame_cl::GetTraceDirFromScreenPos(cx, cy, 2500.0f);
    if (aim.isValid() && !aim.isZero(0.000001f)) aim.normalizeIfNotZero();
    if (centre.isValid() && !centre.isZero(0.000001f)) centre.normalizeIfNotZero();
    const float dot = hkvMath::clamp(aim.dot(centre), -1.0f, 1.0f);
    m_fAimAngle = std::acos(dot) * 57.2957763671875f;
}
