/*
 * Plays one cached animation at a time and drives the owning camera from it. Play picks the file,
 * saves the camera state and fixes the placement; Update then lets the animation write
 * placement-local values into this object, turns them into world space, pulls the camera clear of
 * obstacles and hands the result to the owner and renderer. Blends at either end hold the
 * animation's clock and mix its pose with a stored one. Stop restores the saved state. The current
 * animation is a raw pointer into the cache, so it must be dropped whenever the cache is emptied.
 */
#include "Camera/MaxCameraAnimationModifier.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraPhysics.h"
#include "Camera/MaxCameraAnimation.h"
#include "Engine/VisFile.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisSkeleton.h"
#include "Engine/VisStaticMeshInstance.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VGateEntity.h"

namespace {

// Play takes yaw in degrees while the Euler conversion wants radians: 90 becomes about 1.5708.
constexpr float kPlacementDegToRad = 0.017453292f;
constexpr int kImmediateRayHits = 2;
const hkvVec3 kWorldUp(0.0f, 0.0f, 1.0f);

// A name the animation files may be asked for: relative, without ".." steps
// (a name comes from action data and tables; it must not reach files
// outside the client's data).
bool IsCameraFileName(const char* name) {
    // A leading slash of either kind would make the path absolute, and a colon could name a drive.
    if (!name || !*name || name[0] == '/' || name[0] == '\\') return false;
    if (std::strchr(name, ':')) return false;
    const std::string text(name);
    std::size_t start = 0;
    // The bound is inclusive because a name ending in a separator leaves start equal to the size;
    // substr accepts that and yields one last empty part. Whole parts are compared, so "a/../b" is
    // refused while "a..b" passes.
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("/\\", start);
        const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

// The first hit on a static mesh the camera may not pass (its collision
// bitmask lacks the passable mark), in the order reported; null when none.
const VisPhysicsHit_t* FirstBlockingMeshHit(const VisPhysicsRaycastAllResults_cl& ray, int maxHits) {
    const int n = std::min(ray.iNumHits, maxHits);
    for (int i = 0; i < n; ++i) {
        const VisPhysicsHit_t& hit = ray.hits[i];
        // The type test must come before the cast below: the hit object is treated as a mesh
        // instance only for static geometry.
        if (hit.eHitType != VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY || !hit.pHitObject) continue;
        // A queued cast finished after the frame it was made in: skip an
        // instance freed since.
        if (!VisStaticMeshInstance_cl::IsLive(hit.pHitObject)) continue;
        const auto* mesh = static_cast<const VisStaticMeshInstance_cl*>(hit.pHitObject);
        if (!(mesh->GetCollisionBitmask() & MaxCameraAnimationModifier::kPassableMesh)) return &hit;
    }
    return nullptr;
}

}  // namespace

MaxCameraAnimationModifier::MaxCameraAnimationModifier(CLogicCamera_cl* owner) : CameraModifierBase_cl(owner) {
    SetTypeAndOrder(3);
}

// The physics queue may still hold the address of m_QueuedRay, a member of this object, so the
// cast is cancelled before the members go away.
MaxCameraAnimationModifier::~MaxCameraAnimationModifier() {
    _ForgetQueuedRay();
    m_pCurrent = nullptr;
    m_Cache.clear();
}

void MaxCameraAnimationModifier::Init() {
    ClearAnimations();
    m_pCurrent = nullptr;
}

void MaxCameraAnimationModifier::DeInit() {
    ClearAnimations();
    m_pCurrent = nullptr;
    _ForgetQueuedRay();
}

void MaxCameraAnimationModifier::_ForgetQueuedRay() {
    // Cancelled even without a module: the queue must not keep these results.
    if (m_bRayCastPending) VisPhysicsRaycastWorld::Global().CancelRaycast(&m_QueuedRay);
    m_bRayCastPending = false;
}

// Resets the up vector on disabling as well as on enabling, so a roll left by an animation doesn't
// carry over. Stop and the chaining step in Update call the base version instead and leave the up
// vector to the code that follows.
void MaxCameraAnimationModifier::SetEnable(bool enable) {
    CameraModifierBase_cl::SetEnable(enable);
    if (!m_pOwner) return;
    m_vUp = kWorldUp;
    m_pOwner->m_vUp = kWorldUp;
}

// ---- cache ---------------------------------------------------------------------

int MaxCameraAnimationModifier::GetNameKey(const char* name) {
    // The index is a factor, so the first character adds nothing: "ab" and "bb" both give 98 * 13
    // * 1 = 1274. Keys therefore collide easily, and a lookup has to compare the name too. Bytes
    // from 0x80 up count as negative, and the unsigned sum wraps without undefined behaviour.
    std::uint32_t key = 0;
    if (!name) return 0;
    for (std::uint32_t i = 0; name[i]; ++i) {
        const auto byte = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(name[i])));
        key += byte * 13u * i;
    }
    return static_cast<int>(key);
}

MaxCameraAnimation* MaxCameraAnimationModifier::FindAnimation(int key, const char* name) const {
    if (!name) return nullptr;
    for (const auto& animation : m_Cache)
        if (animation->GetKey() == key && animation->GetName() == name) return animation.get();
    return nullptr;
}

// The key is stored as given, so it must come from GetNameKey of the same name or later lookups
// will miss. A name such as "intro.cam" that doesn't exist as it stands is read from
// "Camera\intro.cam", yet cached under the name asked for. A failed load leaves no entry, so the
// next request tries the disk again.
MaxCameraAnimation* MaxCameraAnimationModifier::LoadAnimation(int key, const char* name) {
    if (!IsCameraFileName(name)) return nullptr;
    const std::string path = VisFile_cl::Exists(name) ? std::string(name) : std::string("Camera\\") + name;
    auto animation = std::make_unique<MaxCameraAnimation>(this, key, path.c_str(), name);
    if (!animation->Load()) return nullptr;
    // The raw pointer is taken before the move empties the unique_ptr. It stays valid as the
    // vector grows, since only the owning pointers are relocated.
    MaxCameraAnimation* loaded = animation.get();
    m_Cache.push_back(std::move(animation));
    return loaded;
}

void MaxCameraAnimationModifier::ClearAnimations() {
    m_pCurrent = nullptr;
    m_Cache.clear();
}

MaxCameraAnimation* MaxCameraAnimationModifier::_FindOrLoad(const char* name) {
    const int key = GetNameKey(name);
    if (MaxCameraAnimation* cached = FindAnimation(key, name)) return cached;
    return LoadAnimation(key, name);
}

// ---- playback ------------------------------------------------------------------

bool MaxCameraAnimationModifier::Play(const char* name, const hkvVec3& position, float yaw, float speed,
                                      float startFraction, const char* next, int flags) {
    // A failed lookup has already replaced the current animation with null, so whatever was
    // playing no longer advances; the saved camera state is left untouched.
    m_pCurrent = _FindOrLoad(name);
    if (!m_pCurrent) return false;
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    // State is saved only when coming from another mode. Starting a second animation during a
    // first one keeps the original values, so Stop returns to the mode before both. The caller
    // must therefore not switch the owner to animation mode before this point.
    if (m_pOwner && m_pOwner->m_iCameraMode != eCameraMode_Animation && context) {
        context->GetFOV(m_fSavedFov[0], m_fSavedFov[1]);
        context->GetClipPlanes(m_fSavedClip[0], m_fSavedClip[1]);
        m_iSavedCameraMode = m_pOwner->m_iCameraMode;
        m_vSavedPosition = m_pOwner->m_vPosition;
        m_vSavedTarget = m_pOwner->m_vTarget;
    }
    if (m_pOwner) {
        // Unlike the saved pose, the start pose is taken on each successful Play with an owner, so
        // a blend in begins where the camera is now, even in the middle of another animation.
        m_vStartPosition = m_pOwner->m_vPosition;
        m_vStartTarget = m_pOwner->m_vTarget;
    }
    const auto playFlags = static_cast<std::uint32_t>(flags);
    m_fStartFraction = startFraction;
    m_pCurrent->SetStart(startFraction, (playFlags & eCameraAnimFlag_Reverse) != 0);
    m_mPlacementRotation = hkvEulerUtil::ConvertEulerToMat3_Rad(0.0f, 0.0f, yaw * kPlacementDegToRad, 0);
    m_vPlacementPosition = position;
    m_fSpeed = speed;
    m_uiPlayFlags = playFlags;
    m_bNextPending = next && *next;
    m_sNextName = m_bNextPending ? next : "";
    m_bBlendingIn = (playFlags & eCameraAnimFlag_BlendIn) != 0;
    m_bBlendingOut = false;
    m_fBlendTime = 0.0f;
    return true;
}

void MaxCameraAnimationModifier::_SetRendererFov(float fov) const {
    if (VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext()) context->SetFOV(fov, 0.0f);
}

// Without an owner nothing is applied, not even the field of view, which goes to the renderer
// rather than to the camera.
void MaxCameraAnimationModifier::_ApplyToCamera(const hkvVec3& position, const hkvVec3& target, float fov,
                                                const hkvVec3& up) const {
    if (!m_pOwner) return;
    m_pOwner->m_vPosition = position;
    m_pOwner->m_vTarget = target;
    _SetRendererFov(fov);
    m_pOwner->m_vUp = up;
}

// Converts the members in place, so it may run only once per evaluation; a second call would
// rotate and shift the values again. Collision comes last because its rays need world positions.
void MaxCameraAnimationModifier::_PlaceResult() {
    m_vPosition = _Place(m_vPosition);
    m_vTarget = (m_uiPlayFlags & eCameraAnimFlag_LookAtPlacement) ? m_vPlacementPosition : _Place(m_vTarget);
    AvoidCollision();
}

// The animation reports through m_bEvaluated on this object, so the flag is cleared first;
// otherwise a track that writes nothing would appear to have delivered the previous frame's
// values.
bool MaxCameraAnimationModifier::_Evaluate(float dt, bool& more) {
    m_bEvaluated = false;
    more = m_pCurrent->Update(dt);
    return m_bEvaluated;
}

void MaxCameraAnimationModifier::Update(float dt) {
    if (!IsEnabled() || !m_pCurrent) return;
    bool more = false;
    if (m_bBlendingIn || m_bBlendingOut) {
        // The animation stands still while the camera blends.
        const bool shown = _Evaluate(0.0f, more);
        // The zero-step evaluation above has just rewritten the local values, which is what makes
        // placing them again in each blend frame correct.
        if (shown) _PlaceResult();
        // Blend time runs on the raw dt, so the play speed doesn't stretch or shorten a blend.
        // After 0.15 s of 0.3 s the weight a is 0.5, and a saved field of view of 60 blending in
        // to 40 shows 50.
        m_fBlendTime += dt;
        const float a = m_fBlendTime / kBlendSeconds;
        if (m_bBlendingIn) {
            if (m_fBlendTime > kBlendSeconds) {
                m_bBlendingIn = false;
                if (shown) _ApplyToCamera(m_vPosition, m_vTarget, m_fFov, m_vUp);
            } else if (shown) {
                const float fov = m_fSavedFov[0] + (m_fFov - m_fSavedFov[0]) * a;
                _ApplyToCamera(m_vStartPosition * (1.0f - a) + m_vPosition * a,
                               m_vStartTarget * (1.0f - a) + m_vTarget * a, fov, kWorldUp * (1.0f - a) + m_vUp * a);
            }
        } else if (m_fBlendTime > kBlendSeconds) {
            // The blend out ends in a full Stop, which sets the saved view exactly instead of
            // leaving the last mixed one.
            Stop();
        } else if (shown) {
            const float fov = m_fFov + (m_fSavedFov[0] - m_fFov) * a;
            _ApplyToCamera(m_vPosition * (1.0f - a) + m_vSavedPosition * a, m_vTarget * (1.0f - a) + m_vSavedTarget * a,
                           fov, m_vUp * (1.0f - a) + kWorldUp * a);
        }
        return;
    }
    const bool shown = _Evaluate(dt * m_fSpeed, more);
    // While the animation runs, a frame without values leaves the camera untouched. Past this
    // block the order of the tests is the priority: a pending next file beats hold, hold beats
    // loop, and loop beats blend out.
    if (more) {
        if (!shown) return;
        _PlaceResult();
        _ApplyToCamera(m_vPosition, m_vTarget, m_fFov, m_vUp);
        return;
    }
    // The end: the first rule that applies.
    if (m_bNextPending) {
        // Cleared before chaining so that the same next file isn't started again at the following
        // end.
        m_bNextPending = false;
        CameraModifierBase_cl::SetEnable(false);
        m_pCurrent = nullptr;
        (void)PlayNext();
    } else if (m_uiPlayFlags & eCameraAnimFlag_HoldLastFrame) {
        if (!shown) return;
        // The last frame is placed directly rather than through _PlaceResult, so no collision step
        // shifts it. Playback isn't ended here; the animation stays current.
        m_vTarget = (m_uiPlayFlags & eCameraAnimFlag_LookAtPlacement) ? m_vPlacementPosition : _Place(m_vTarget);
        _ApplyToCamera(_Place(m_vPosition), m_vTarget, m_fFov, m_vUp);
    } else if (m_uiPlayFlags & eCameraAnimFlag_Loop) {
        // Rewinds to the fraction given to Play, not to zero. No pose is applied in this frame;
        // the restarted track shows from the next Update.
        m_pCurrent->SetStart(m_fStartFraction, (m_uiPlayFlags & eCameraAnimFlag_Reverse) != 0);
    } else if (m_uiPlayFlags & eCameraAnimFlag_BlendOut) {
        m_bBlendingOut = true;
        m_fBlendTime = 0.0f;
        // Pins the clock to the duration, because the blend frames evaluate with a zero step and
        // would otherwise depend on where the last step left it.
        m_pCurrent->SetCurrentTime(m_pCurrent->GetDuration());
    } else {
        Stop();
    }
}

// The chained file inherits placement, speed and flags from the Play call but starts at fraction
// 0. The stored name is cleared only after the load, which still reads its characters.
bool MaxCameraAnimationModifier::PlayNext() {
    m_pCurrent = m_sNextName.IsEmpty() ? nullptr : _FindOrLoad(m_sNextName.AsChar());
    if (!m_pCurrent) {
        // A next file that cannot be loaded ends the playback as a stop
        // does: the camera gets its saved mode back instead of freezing.
        Stop();
        return false;
    }
    m_pCurrent->SetStart(0.0f, (m_uiPlayFlags & eCameraAnimFlag_Reverse) != 0);
    m_bNextPending = false;
    SetEnable(true);
    m_sNextName = "";
    return true;
}

// Restores the renderer and camera from what Play saved. Only the follow and static modes are
// handed back here; for another saved mode the owner's mode isn't touched. Clip planes are written
// last, after the hand-over.
void MaxCameraAnimationModifier::Stop() {
    CameraModifierBase_cl::SetEnable(false);
    m_pCurrent = nullptr;
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    if (context) context->SetFOV(m_fSavedFov[0], m_fSavedFov[1]);
    m_vUp = kWorldUp;
    if (m_pOwner) {
        m_pOwner->m_vUp = kWorldUp;
        if (m_iSavedCameraMode == eCameraMode_Follow)
            m_pOwner->ResetToFollowCamera(false);
        else if (m_iSavedCameraMode == eCameraMode_Static)
            m_pOwner->SetStaticCamera(m_vSavedPosition, m_vSavedTarget);
    }
    if (context) context->SetClipPlanes(m_fSavedClip[0], m_fSavedClip[1]);
}

void MaxCameraAnimationModifier::StopNow() {
    // Stop would write the saved values even when idle, so this guard keeps a call without a
    // current animation from disturbing the camera.
    if (!m_pCurrent) return;
    m_bBlendingOut = false;
    m_fBlendTime = 0.0f;
    Stop();
}

// Does nothing once the clock has reached the duration with neither a loop nor a next file;
// StopNow still works then. With the blend-out flag the picture freezes at the current time and
// fades from there, whereas a natural end fades from the duration.
void MaxCameraAnimationModifier::RequestStop() {
    if (!IsPlaying()) return;
    if (m_uiPlayFlags & eCameraAnimFlag_BlendOut) {
        m_bBlendingOut = true;
        m_fBlendTime = 0.0f;
    } else {
        Stop();
    }
}

bool MaxCameraAnimationModifier::IsPlaying() const {
    // A loop or a pending next file counts as playing even when the clock stands at the duration,
    // since more will follow.
    return m_pCurrent && (m_bNextPending || (m_uiPlayFlags & eCameraAnimFlag_Loop) ||
                          m_pCurrent->GetCurrentTime() < m_pCurrent->GetDuration());
}

float MaxCameraAnimationModifier::GetLength() const { return m_pCurrent ? m_pCurrent->GetDuration() : 0.0f; }

// ---- collision -----------------------------------------------------------------

bool MaxCameraAnimationModifier::_MovedByGate(const hkvVec3& d) {
    // Tests the line from target to camera and moves the camera only for a gate that carries the
    // stopping flag; the result tells the caller whether it moved.
    hkvVec3 hit;
    const VGateEntity_cl* gate = VGamePlugInSceneManager::GetInstance().CollisionGateEntity(m_vTarget, m_vPosition, &hit);
    if (!gate || !(gate->GetMeshFlags() & kGateStopsCamera)) return false;
    m_vPosition = hit - d;
    return true;
}

// Works in two states. While unblocked it uses a queued cast whose answer comes in a later frame;
// once a mesh is hit it switches to an immediate cast per frame until the line is clear. With the
// target at the origin, the camera at x = 100 and a wall at x = 60, d is 25 along x and the camera
// lands at x = 35.
void MaxCameraAnimationModifier::AvoidCollision() {
    if (!(m_uiPlayFlags & eCameraAnimFlag_AvoidCollision)) return;
    // d points from the target toward the camera, kObstacleGap long; the
    // camera stays that far short of an obstacle, on the target's side.
    hkvVec3 d = m_vPosition - m_vTarget;
    // A camera practically on its target has no usable direction; d then stays near zero and the
    // gap vanishes with it.
    if (!d.isZero(0.000001f)) d.normalizeIfNotZero();
    d *= kObstacleGap;
    VisPhysicsModule_cl* physics = CameraPhysics::Module();
    if (m_bBlocked) {
        bool moved = false;
        if (physics) {
            m_ImmediateRay.Reset();
            m_ImmediateRay.vRayStart = m_vTarget;
            m_ImmediateRay.vRayEnd = m_vPosition;
            m_ImmediateRay.iCollisionBitmask = kBlockedRayMask;
            physics->PerformRaycast(&m_ImmediateRay);
            if (const VisPhysicsHit_t* hit = FirstBlockingMeshHit(m_ImmediateRay, kImmediateRayHits)) {
                m_vPosition = hit->vImpactPoint - d;
                moved = true;
            }
        }
        if (!moved) moved = _MovedByGate(d);
        // Released only when neither a mesh nor a gate stopped the camera in this frame; the next
        // call goes back to queued casts.
        if (!moved) m_bBlocked = false;
    } else {
        bool moved = false;
        if (!m_bRayCastPending) {
            if (physics) {
                // The result object is reused, so it may be reset only while no cast is pending;
                // the queue writes into it until bFinished is set.
                m_QueuedRay.Reset();
                m_QueuedRay.iCollisionBitmask = kQueuedRayMask;
                m_QueuedRay.vRayStart = m_vTarget;
                m_QueuedRay.vRayEnd = m_vPosition;
                physics->EnqueueRaycast(&m_QueuedRay);
                m_bRayCastPending = true;
            }
        } else if (m_QueuedRay.bFinished) {
            // Cleared whether or not something was hit, so a later unblocked frame can queue a
            // fresh cast.
            m_bRayCastPending = false;
            if (const VisPhysicsHit_t* hit = FirstBlockingMeshHit(m_QueuedRay, VisPhysicsRaycastAllResults_cl::kMaxHits)) {
                m_vPosition = hit->vImpactPoint - d;
                m_bBlocked = true;
                moved = true;
            }
        }
        // The gate is tested every frame the camera is not blocked: the
        // path is evaluated anew each frame, so a gate tested only in the
        // frames that queue a ray would let the camera through every other
        // frame.
        if (!moved) (void)_MovedByGate(d);
    }
    // Applied after the obstacle step, so it has the last word on height: with the target at z =
    // 50, a camera pulled in to z = 80 is raised to 150.
    const float floor = m_vTarget.z + kMinHeightAboveTarget;
    if (m_vPosition.z < floor) m_vPosition.z = floor;
}
