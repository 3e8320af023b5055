// CameraLookAtInputModifier: the camera's collision with the scene (casts,
// obstacles, gates, pull-in) and the fading of what stands between the
// camera and the player.
#include "Camera/CameraLookAtInputModifier.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <cmath>
#include <optional>

#include "Camera/CExtendCameraData.h"
#include "Camera/CameraPhysics.h"
#include "Camera/CLogicCamera_cl.h"
#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"
#include "Engine/VKeepSurfaces.h"
#include "Engine/Vision.h"
#include "Engine/VLine.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisPath.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/VisionApp.h"
#include "Engine/hkvMat3.h"
#include "GamePlugin/CDebugLog.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/VGateEntity.h"
#include "System/VisionAppAccess.h"
#include "Manager/CControlOption.h"
#include "Manager/CGameOption.h"
#include "Manager/CKeyOption.h"
#include "Manager/COptionManager.h"
#include "Table/CTableManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Win32/Window.h"

// ---- collision and fading ----

namespace {
VisPhysicsModule_cl* Physics() { return CameraPhysics::Module(); }
// Whether the hit object is one of the scene's interaction boxes (compared by
// address only).
bool IsInteractionBox(const void* object) {
    // Each box is cast to VInterActionBox before it becomes a void pointer, since the address of a
    // base part can differ from that of the derived object.
    for (const VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VInterActionBox::BOX_TYPE))
        if (static_cast<const void*>(static_cast<const VInterActionBox*>(box)) == object) return true;
    return false;
}
}  // namespace

void CameraLookAtInputModifier::ForgetCast() {
    // Cancelled even without a module: the queue must not keep these results.
    if (m_bCastPending) VisPhysicsRaycastWorld::Global().CancelRaycast(&m_cast);
    // Reset follows the cancelling because the queue was given a pointer to m_cast itself.
    m_bCastPending = false;
    m_cast.Reset();
}

// Works in two states. While pulled in, it checks obstacles and gate at once on each call, until
// both are clear. Otherwise it queues a cast in one call and reads it in a later one; only a
// blocking hit there leads to the immediate check that can pull the camera in. The queued cast ran
// to the position the camera had when it was queued, so CheckObstacles casts again to the current
// one.
void CameraLookAtInputModifier::Collide(const hkvVec3& rayStart, const hkvVec3& targetPosition) {
    float hitDistance = 0.0f;
    if (m_bPulledIn) {
        const bool obstacle = CheckObstacles(rayStart, targetPosition, hitDistance);
        // Runs even when an obstacle was found: CheckGate also keeps the gates' transparency and
        // the scene's target gate up to date, and it compares against the hitDistance that
        // CheckObstacles has just set.
        const bool gate = CheckGate(rayStart, hitDistance);
        if (!obstacle && !gate) {
            EndPullIn();
            m_bPulledIn = false;
            if (g_pCameraLocalPlayer) g_pCameraLocalPlayer->SetCameraAlpha(1.0f);
        }
        return;
    }
    if (!m_bCastPending) {
        m_cast.Reset();
        m_cast.vRayStart = rayStart;
        m_cast.vRayEnd = m_vPosition;
        if (VisPhysicsModule_cl* physics = Physics()) {
            physics->EnqueueRaycast(&m_cast);
            m_bCastPending = true;
        }
        // No obstacle has been measured in this call, so hitDistance is 0 and a gate at any
        // distance may pull the camera in.
        CheckGate(rayStart, hitDistance);
        return;
    }
    // Until the queued cast finishes, the call changes nothing, and the gate is not checked
    // either.
    if (!m_cast.bFinished) return;
    m_bCastPending = false;
    bool blocked = false;
    for (int i = 0; i < m_cast.iNumHits && !blocked; ++i) {
        const VisPhysicsHit_t& hit = m_cast.hits[i];
        if (hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY && hit.pHitObject) {
            // The cast finished a frame ago: skip an instance freed since.
            if (!VisStaticMeshInstance_cl::IsLive(hit.pHitObject)) continue;
            auto* mesh = static_cast<VisStaticMeshInstance_cl*>(hit.pHitObject);
            const unsigned m = mesh->GetCollisionBitmask();
            // A mesh without kFadeable blocks. A fadeable one is faded once and then marked
            // kFaded, so later casts pass over it; one with no name, or with "Collision" in its
            // name, neither blocks nor fades here.
            if (!(m & kFadeable)) {
                blocked = true;
            } else if (!(m & kFaded) && !mesh->GetMeshName().empty() &&
                       mesh->GetMeshName().find("Collision") == std::string::npos) {
                FadeStaticMesh(mesh);
                mesh->SetCollisionBitmask(m | kFaded);
            }
        } else if (hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_ENTITY) {
            // Any entity hit is enough to start the immediate check, which then sorts entities by
            // kind.
            blocked = true;
        }
    }
    if (blocked) {
        CheckObstacles(rayStart, targetPosition, hitDistance);
        CheckGate(rayStart, hitDistance);
    }
}

// Casts from rayStart to the camera and walks the hits. The first blocking hit pulls the camera in
// and ends the walk; things faded before it stay faded. The result can also be true without a new
// pull-in, when a hit was merely counted, and that keeps Collide in its pulled-in state. Without a
// physics module the line counts as free.
bool CameraLookAtInputModifier::CheckObstacles(const hkvVec3& rayStart, const hkvVec3& targetPosition,
                                               float& hitDistance) {
    // A short step towards the look-at point, added to the impact so that the camera stops in
    // front of the obstacle and not on its surface.
    hkvVec3 step = m_vLookAt - m_vPosition;
    step.normalizeIfNotZero();
    step *= kPullInStep;
    m_immediate.Reset();
    m_immediate.vRayStart = rayStart;
    m_immediate.vRayEnd = m_vPosition;
    m_immediate.iCollisionBitmask = kObstacleFilter;
    if (const VisPhysicsModule_cl* physics = Physics()) physics->PerformRaycast(&m_immediate);
    else return false;
    // The cast keeps the 10 nearest hits; a crowded line still blocks at its
    // nearest obstacle.
    auto blockAt = [&](const hkvVec3& impact) {
        const hkvVec3 position = impact + step;
        // Measured before AdjustLookAt, which may move m_vLookAt. PullIn comes last because its
        // blend needs the distance to the adjusted point.
        hitDistance = impact.getDistanceTo(m_vLookAt);
        AdjustLookAt(position, step, targetPosition);
        PullIn(position);
        return true;
    };
    bool counted = false;
    for (int i = 0; i < m_immediate.iNumHits; ++i) {
        const VisPhysicsHit_t& hit = m_immediate.hits[i];
        if (!hit.pHitObject) continue;
        if (hit.eHitType == VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY) {
            auto* mesh = static_cast<VisStaticMeshInstance_cl*>(hit.pHitObject);
            const unsigned m = mesh->GetCollisionBitmask();
            const bool listed = std::any_of(m_fadedMeshes.begin(), m_fadedMeshes.end(),
                                            [mesh](const FadedMesh& f) { return f.instance == mesh; });
            // Meshes this modifier has already faded are passed over without counting. Of those
            // that are not fadeable, only a mesh with neither bit blocks.
            if (!(m & kFadeable) || listed) {
                if (!(m & (kFadeable | kFaded))) return blockAt(hit.vImpactPoint);
            } else if (!(m & kFaded)) {
                FadeStaticMesh(mesh);
                mesh->SetCollisionBitmask(m | kFaded);
            } else {
                // Marked as faded but not in m_fadedMeshes, for example because its object flags
                // made FadeStaticMesh return early while the caller still set the bit.
                counted = true;
            }
            continue;
        }
        if (hit.eHitType != VisPhysicsHit_t::VIS_PHYSICSHIT_ENTITY) continue;
        // Interaction boxes are the scene's event objects, not entities: known
        // by address before anything reads the hit as an entity.
        if (IsInteractionBox(hit.pHitObject)) {
            // In these two maze kinds a box counts as being in the way but does not move the
            // camera.
            if (m_maze.kind == 9 || m_maze.kind == 5) {
                counted = true;
                continue;
            }
            return blockAt(hit.vImpactPoint);
        }
        auto* entity = static_cast<VisBaseEntity_cl*>(hit.pHitObject);
        if (auto* alpha = dynamic_cast<VAlphaStaticEntity_cl*>(entity); alpha && m_maze.kind == 6) {
            // Without a housing layer to ask, the entity is taken as placed.
            const bool placed = !g_pCameraHousingLayer || g_pCameraHousingLayer->IsPlacedAlphaEntity(alpha);
            // IsEntityFaded may restore the entity and return false. The restore also clears
            // kFaded, so the entity is then faded afresh just below.
            if (placed && !IsEntityFaded(alpha)) {
                counted = true;
                if (!(alpha->GetCollisionLayer() & kFaded)) {
                    FadeEntity(alpha);
                    alpha->SetCollisionLayer(alpha->GetCollisionLayer() | kFaded);
                }
            }
            continue;
        }
        // Movers never block. Other entities that get this far do, including alpha entities
        // outside maze kind 6.
        if (dynamic_cast<CMover*>(entity)) continue;
        return blockAt(hit.vImpactPoint);
    }
    return counted;
}

// Makes the gate on the camera line see-through and remembers it as the scene's target gate, so
// that a later call can make it opaque again once another gate or none is on the line. Returns
// true only if the gate itself pulled the camera in; an open gate never does.
bool CameraLookAtInputModifier::CheckGate(const hkvVec3& rayStart, float& hitDistance) {
    hkvVec3 impact;
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    VGateEntity_cl* gate = scene.CollisionGateEntity(rayStart, m_vPosition, &impact);
    VGateEntity_cl* previous = scene.GetTargetGate();
    if (!gate) {
        if (previous) previous->SetTransparency(1.0f);
        scene.SetTargetGate(nullptr);
        return false;
    }
    const bool blocks = !gate->IsOpened();
    const float alpha = blocks ? 0.01f : 0.3f;
    bool result = false;
    if (blocks && (gate->GetMeshFlags() & VGateEntity_cl::kMeshCollisionPullIn)) {
        const float distance = impact.getDistanceTo(m_vLookAt);
        // The hit nearer to the look-at point wins, and 0 means no obstacle was measured. With an
        // obstacle at 300, a closed gate at 250 replaces its pull-in, while one at 350 leaves it
        // as it is.
        if (distance < hitDistance || hitDistance == 0.0f) {
            hkvVec3 step = m_vLookAt - m_vPosition;
            step.normalizeIfNotZero();
            PullIn(impact + step * kPullInStep);
            result = true;
        }
    }
    if (previous && previous != gate) previous->SetTransparency(1.0f);
    if (gate != previous) gate->SetTransparency(alpha);
    scene.SetTargetGate(gate);
    return result;
}

void CameraLookAtInputModifier::PullIn(const hkvVec3& position) {
    m_bPulledIn = true;
    // Stops a zoom that would end at the current distance or farther out, as it would work against
    // the pull-in.
    if (m_fCurrentDistance <= m_fZoomEnd) m_uiFlags &= ~kZooming;
    // An unchanged obstacle gives the same position again. Starting the blend anew each time would
    // keep setting its clock to zero and the camera would not arrive.
    if (position == m_vPullInPosition) return;
    m_uiFlags |= kPullInBlend;
    m_fBlendTime = 0.0f;
    // Starts from the distance the camera has now, so the pull-in begins without a jump.
    m_fBlendStart = m_fFinalDistance;
    m_fBlendTarget = position.getDistanceTo(m_vLookAt);
    m_vPullInPosition = position;
}

// Sets up the way back out. With kPullInBlend cleared here and m_bPulledIn cleared by Collide,
// BlendPullIn reaches its last branch and eases from the present distance to the desired one.
void CameraLookAtInputModifier::EndPullIn() {
    m_uiFlags &= ~kPullInBlend;
    m_fBlendTime = 0.0f;
    m_fBlendStart = m_fFinalDistance;
    m_fBlendTarget = m_fDesiredDistance;
}

// Moves the look-at point to where the line through the new camera position, along step, comes
// closest to the line from the anchor to the old look-at point. This keeps the look-at point on
// that second line. The owner's target is used instead if no closest points are found or the
// result lies within 1 unit of the anchor.
void CameraLookAtInputModifier::AdjustLookAt(const hkvVec3& position, const hkvVec3& step,
                                             const hkvVec3& targetPosition) {
    hkvVec3 anchor = targetPosition;
    // The height is added unless the local player is using an object; then the anchor stays at the
    // target position.
    if (!g_pCameraLocalPlayer || g_pCameraLocalPlayer->GetUsedObjectId() == -1) anchor.z += m_fHeight;
    hkvVec3 onStep, onView;
    if (!VLine(position, step).GetClosestPoints(VLine(anchor, m_vLookAt - anchor), onStep, onView)) {
        m_vLookAt = m_pOwner->m_vTarget;
        CDebugLog::ShowLog(1, "=== Cannot find ResultTargetPos from collision point !!");
        return;
    }
    m_vLookAt = onView.getDistanceTo(anchor) <= 1.0f ? m_pOwner->m_vTarget : onView;
}

// Covers three cases in order: easing in to the pull-in position, holding it while still pulled
// in, and easing back out afterwards. With no blend or pull-in active, m_vPosition stays as it
// was.
void CameraLookAtInputModifier::BlendPullIn(float dt) {
    auto blended = [this](const hkvVec3& towards) {
        // Linear in time: from 400 to 100, half of kPullInBlendSeconds gives 250.
        const float f = m_fBlendStart + (m_fBlendTarget - m_fBlendStart) * m_fBlendTime / kPullInBlendSeconds;
        hkvVec3 dir = towards - m_vLookAt;
        dir.normalizeIfNotZero();
        return m_vLookAt + dir * f;
    };
    if (m_uiFlags & kPullInBlend) {
        m_fBlendTime += dt;
        if (m_fBlendTime < kPullInBlendSeconds) {
            m_vPosition = blended(m_vPullInPosition);
            // Each axis snaps on its own once it is within 1 unit of its goal.
            if (std::fabs(m_vPosition.x - m_vPullInPosition.x) < 1.0f) m_vPosition.x = m_vPullInPosition.x;
            if (std::fabs(m_vPosition.y - m_vPullInPosition.y) < 1.0f) m_vPosition.y = m_vPullInPosition.y;
            if (std::fabs(m_vPosition.z - m_vPullInPosition.z) < 1.0f) m_vPosition.z = m_vPullInPosition.z;
        } else {
            m_vPosition = m_vPullInPosition;
            m_fBlendTime = 0.0f;
            m_uiFlags &= ~kPullInBlend;
        }
    } else if (m_bPulledIn) {
        m_vPosition = m_vPullInPosition;
    } else if (m_fBlendTarget > 0.0f) {
        m_fBlendTime += dt;
        if (m_fBlendTime < kPullInBlendSeconds) {
            // Only the distance is blended here; the direction is that of the current m_vPosition,
            // so the camera can still orbit on its way out.
            m_vPosition = blended(m_vPosition);
        } else {
            // A zero target closes this branch until the next EndPullIn sets one.
            m_fBlendTime = m_fBlendTarget = m_fBlendStart = 0.0f;
        }
    }
}

// Switches the mesh's surfaces to a transparent look and lists the mesh for
// RestoreFadedStaticMeshes. It does not set the kFaded bit; its callers do that, even when the
// flags test makes it return early.
void CameraLookAtInputModifier::FadeStaticMesh(VisStaticMeshInstance_cl* instance) {
    if (!instance || (instance->GetObjectFlags() & 0xC0u)) return;
    VKeepSurfaces& keep = VKeepSurfaces::GetInstance();
    for (int i = 0; i < instance->GetSubmeshInstanceCount(); ++i) {
        VisStaticSubmeshInstance_cl* sub = instance->GetSubmeshInstance(i);
        VisSurface_cl* surface = sub->GetSurface();
        sub->m_bMarked = true;
        // The settings have to be stored before the lines below overwrite them, since the restore
        // reads them back from here.
        keep.Set(surface);
        surface->m_iUserWord = static_cast<std::uint32_t>(surface->m_iTransparency);
        surface->m_iTransparency = 2;
        surface->m_blend[1] = 2;
        surface->SetEffect(nullptr);
    }
    // The two ids are kept along with the pointer so that the restore can look the instance up
    // before touching it.
    m_fadedMeshes.push_back({instance, instance->GetId1(), instance->GetId2()});
    CDebugLog::ShowLog(1, "Function Log<CameraLookAtInputModifier> : Total StaticMeshInstance Counter is %d.",
                       static_cast<int>(m_fadedMeshes.size()));
}

bool CameraLookAtInputModifier::LastCastHit(const void* object, int hitType) const {
    // An unfinished cast says nothing about what is in the way, so everything counts as hit and
    // stays faded for now.
    if (!m_cast.bFinished) return true;
    for (int i = 0; i < m_cast.iNumHits; ++i)
        if (m_cast.hits[i].pHitObject == object && m_cast.hits[i].eHitType == hitType) return true;
    return false;
}

// Gives back each mesh that no longer stands in the way and drops its entry. A mesh stays faded
// while its object flags exclude it, while the last queued cast hit it as a fadeable mesh, or
// while its bounding box crosses the line from camera to look-at point.
void CameraLookAtInputModifier::RestoreFadedStaticMeshes() {
    VKeepSurfaces& keep = VKeepSurfaces::GetInstance();
    // Runs from the back so that erasing an entry does not shift those still to be visited.
    for (int index = static_cast<int>(m_fadedMeshes.size()) - 1; index >= 0; --index) {
        const FadedMesh entry = m_fadedMeshes[static_cast<std::size_t>(index)];
        // Found again through the element table: an instance the scene
        // freed is only forgotten, never touched.
        VisStaticMeshInstance_cl* instance = VisStaticMeshInstance_cl::FindElement(entry.id1, entry.id2);
        // A different address under the same ids means another instance has taken the place, so
        // the entry is treated as freed.
        if (instance && instance != entry.instance) instance = nullptr;
        if (instance) {
            if (instance->GetObjectFlags() & 0xC0u) continue;
            if ((instance->GetCollisionBitmask() & kFadeable) &&
                LastCastHit(instance, VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY))
                continue;
            float fraction = 0.0f;
            // The direction is the whole segment, not a unit vector, so a fraction of 0.5 lies
            // halfway to the look-at point and anything above 1 lies beyond it.
            if (instance->GetBoundingBox().getRayIntersection(m_vPosition, m_vLookAt - m_vPosition, &fraction) &&
                fraction <= 1.0f)
                continue;
            if (instance->GetSubmeshInstanceCount() < 100) {
                for (int i = 0; i < instance->GetSubmeshInstanceCount(); ++i) {
                    VisStaticSubmeshInstance_cl* sub = instance->GetSubmeshInstance(i);
                    VisSurface_cl* surface = sub->GetSurface();
                    sub->m_bMarked = false;
                    const VisSurfaceSettings* saved = keep.Get(surface);
                    // With no saved settings there is nothing to put back, and the surface is left
                    // as it is.
                    if (!saved) continue;
                    surface->m_iTransparency = saved->m_iTransparency;
                    surface->m_blend[0] = saved->m_blend[0];
                    surface->m_blend[1] = saved->m_blend[1];
                    // Made again from the saved library, name and parameters.
                    const std::optional<VisSurface_cl::Effect> effect =
                        saved->m_bHasEffect ? VisShaders_cl::CreateEffect(saved->m_effect.library,
                                                                         saved->m_effect.name, saved->m_effect.params)
                                            : std::nullopt;
                    surface->SetEffect(effect ? &*effect : nullptr);
                    keep.Remove(surface);
                }
            }
            // Clearing the bit lets a later cast fade this mesh again.
            instance->SetCollisionBitmask(instance->GetCollisionBitmask() & ~kFaded);
        }
        m_fadedMeshes.erase(m_fadedMeshes.begin() + index);
        CDebugLog::ShowLog(1, "Function Log<CameraLookAtInputModifier> : Total StaticMeshInstance Counter is %d(%d).",
                           static_cast<int>(m_fadedMeshes.size()), index);
    }
}

void CameraLookAtInputModifier::FadeEntity(VAlphaStaticEntity_cl* entity) {
    if (!entity) return;
    entity->SetAlpha(0.5f);
    entity->SetActive(true);
    // Alpha and active state are applied again on every call, but the entity is listed only once.
    // The list holds smart pointers, which keep the entity alive until it is restored or the list
    // is cleared.
    for (const auto& faded : m_fadedEntities)
        if (faded.GetPtr() == entity) return;
    m_fadedEntities.emplace_back(entity);
}

// More than a query: it can drop the entity from the list and restore it, so a false result may
// mean that it was faded until this call.
bool CameraLookAtInputModifier::IsEntityFaded(VAlphaStaticEntity_cl* entity) {
    const auto it = std::find_if(m_fadedEntities.begin(), m_fadedEntities.end(),
                                 [entity](const VSmartPtr<VAlphaStaticEntity_cl>& f) { return f.GetPtr() == entity; });
    if (it == m_fadedEntities.end()) return false;
    // A surface whose saved state went (the saved states were cleaned up)
    // cannot be given back later: the entity is restored now.
    const VKeepSurfaces& keep = VKeepSurfaces::GetInstance();
    for (int i = 0; i < entity->GetSurfaceCount(); ++i) {
        if (keep.Get(entity->GetSurface(i))) continue;
        const VSmartPtr<VAlphaStaticEntity_cl> held = *it;  // kept alive while it is restored
        m_fadedEntities.erase(it);
        RestoreEntity(entity);
        return false;
    }
    return true;
}

// Undoes FadeEntity and also clears the kFaded layer bit that CheckObstacles set. It leaves the
// list alone, so its callers erase the entry themselves.
void CameraLookAtInputModifier::RestoreEntity(VAlphaStaticEntity_cl* entity) {
    entity->SetAlpha(1.0f);
    entity->SetActive(false);
    entity->SetCollisionLayer(entity->GetCollisionLayer() & ~kFaded);
}

void CameraLookAtInputModifier::RestoreFadedEntities() {
    for (int index = static_cast<int>(m_fadedEntities.size()) - 1; index >= 0; --index) {
        VAlphaStaticEntity_cl* entity = m_fadedEntities[static_cast<std::size_t>(index)].GetPtr();
        // In maze kind 6 an entity that the last cast hit stays faded; in other kinds all listed
        // entities are restored at once.
        if (m_maze.kind == 6 && LastCastHit(entity, VisPhysicsHit_t::VIS_PHYSICSHIT_ENTITY)) continue;
        // Restored before the erase, because the list's reference may be the last one keeping the
        // entity alive.
        RestoreEntity(entity);
        m_fadedEntities.erase(m_fadedEntities.begin() + index);
    }
}

void CameraLookAtInputModifier::ClearFadedStaticMeshes() {
    // Only the entries are dropped: surfaces and kFaded bits stay as they are.
    m_fadedMeshes.clear();
}

void CameraLookAtInputModifier::OnBeforeSceneUnloaded() {
    VKeepSurfaces& keep = VKeepSurfaces::GetInstance();
    const int surfaces = keep.GetCount();
    if (surfaces != 0) {
        CDebugLog::ShowLog(0, "Function Call(VKeepSurfaces.GetCount) : Surface Counter is %d. It will be cleanup.",
                           surfaces);
        keep.Cleanup();
    }
    // Both counts are taken before the lists are cleared, for the log line at the end. The entries
    // are dropped without restoring anything, as the scene they belong to is being unloaded.
    const int meshes = static_cast<int>(m_fadedMeshes.size());
    const int entities = static_cast<int>(m_fadedEntities.size());
    m_fadedMeshes.clear();
    m_fadedEntities.clear();
    // A cast still queued would otherwise deliver hits from the old scene.
    ForgetCast();
    CDebugLog::ShowLog(2,
                       "Function Call(CameraLookAtInputModifier) : OnBeforeSceneUnloaded(KeepSurface(%d), "
                       "StaticMesh(%d), Entities(%d)).",
                       surfaces, meshes, entities);
}
