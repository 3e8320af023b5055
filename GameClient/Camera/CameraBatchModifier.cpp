#include "Camera/CameraBatchModifier.h"

#include <algorithm>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraFreeFlight.h"
#include "Camera/CameraPhysics.h"
#include "Engine/VInputMap.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/Vision.h"

namespace {

// Whether the segment from start to end meets the box (at a fraction of at
// most 1 along it).
bool SegmentIntersectsBox(const hkvVec3& start, const hkvVec3& end, const hkvAlignedBBox& box) {
    float fraction = 0.0f;
    return box.getRayIntersection(start, end - start, &fraction) && fraction <= 1.0f;
}

}  // namespace

CameraBatchModifier::CameraBatchModifier(CLogicCamera_cl* owner) : CameraModifierBase_cl(owner) {}

CameraBatchModifier::~CameraBatchModifier() {
    _ForgetOcclusionRay();
    for (VisStaticMeshInstance_cl* mesh : m_HiddenMeshes)
        if (VisStaticMeshInstance_cl::IsLive(mesh)) mesh->Release();
}

void CameraBatchModifier::Init() {
    m_pInputMap = std::make_unique<VInputMap>(CameraFreeFlight::kHome + 2, 2);
    CameraFreeFlight::MapControls(*m_pInputMap, true);
    OnVideoChanged();
}

void CameraBatchModifier::DeInit() { m_pInputMap.reset(); }

void CameraBatchModifier::OnVideoChanged() {
    m_fHalfWidth = 0.5f * static_cast<float>(Vision::Video::GetXRes());
    m_fHalfHeight = 0.5f * static_cast<float>(Vision::Video::GetYRes());
}

void CameraBatchModifier::_ForgetOcclusionRay() {
    // Cancelled even without a module: the queue must not keep these results.
    if (m_bRayCastPending) VisPhysicsRaycastWorld::Global().CancelRaycast(&m_OcclusionRay);
    m_bRayCastPending = false;
}

void CameraBatchModifier::SetStaticMeshVisibleMask(VisStaticMeshInstance_cl* mesh, unsigned mask) {
    if (!mesh) return;
    for (int i = 0; i < mesh->GetSubmeshInstanceCount(); ++i) {
        VisStaticSubmeshInstance_cl* sub = mesh->GetSubmeshInstance(i);
        sub->SetVisibleMask(mask & sub->GetGeometryVisibleMask());
    }
}

void CameraBatchModifier::_ShowHiddenMeshes(bool release) {
    for (VisStaticMeshInstance_cl* mesh : m_HiddenMeshes) {
        // A mesh its owner freed meanwhile is only forgotten.
        if (!VisStaticMeshInstance_cl::IsLive(mesh)) continue;
        SetStaticMeshVisibleMask(mesh, 0xFFFFFFFFu);
        mesh->SetCollisionBitmask2(mesh->GetCollisionBitmask() & ~kFadeMark);
        if (release) mesh->Release();
    }
    if (release) m_HiddenMeshes.clear();
}

void CameraBatchModifier::ResetState() {
    // Shown before they are let go: a mesh released hidden would stay
    // invisible with nobody left to show it.
    _ShowHiddenMeshes(true);
    _ForgetOcclusionRay();
}

void CameraBatchModifier::SetEnable(bool enable) {
    CameraModifierBase_cl::SetEnable(enable);
    if (!enable) _ShowHiddenMeshes(false);
}

void CameraBatchModifier::Start(const hkvVec3& startPosition, const hkvVec3& startAngles, const hkvVec3& roomOrigin,
                                const hkvVec3& boxMin, const hkvVec3& boxMax, float value) {
    _ShowHiddenMeshes(true);
    m_vPosition = m_vHomePosition = startPosition;
    m_vAngles = m_vHomeAngles = startAngles;
    m_vRoomOrigin = roomOrigin;
    m_fValue = value;
    m_RoomBox = hkvAlignedBBox(boxMin, hkvVec3(boxMax.x, boxMax.y, boxMax.z + kRoomHeadroom));
}

bool CameraBatchModifier::IsHidden(const VisStaticMeshInstance_cl* mesh) const {
    return std::find(m_HiddenMeshes.begin(), m_HiddenMeshes.end(), mesh) != m_HiddenMeshes.end();
}

bool CameraBatchModifier::IsStillHit(const VisStaticMeshInstance_cl* mesh) const {
    if (!m_OcclusionRay.bFinished) return true;
    for (int i = 0; i < m_OcclusionRay.iNumHits; ++i) {
        const VisPhysicsHit_t& hit = m_OcclusionRay.hits[i];
        if (hit.eHitType != VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY || hit.pHitObject != mesh) continue;
        if (VisStaticMeshInstance_cl::IsLive(mesh) && (mesh->GetCollisionBitmask() & kHideable)) return true;
    }
    return false;
}

void CameraBatchModifier::RestoreClearedMeshes() {
    for (std::size_t i = m_HiddenMeshes.size(); i-- > 0;) {
        VisStaticMeshInstance_cl* mesh = m_HiddenMeshes[i];
        if (!VisStaticMeshInstance_cl::IsLive(mesh)) {
            m_HiddenMeshes.erase(m_HiddenMeshes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (IsStillHit(mesh) || mesh->GetSubmeshInstanceCount() == 0 ||
            SegmentIntersectsBox(m_vPosition, m_vTarget, mesh->GetBoundingBox()))
            continue;
        SetStaticMeshVisibleMask(mesh, 0xFFFFFFFFu);
        m_HiddenMeshes.erase(m_HiddenMeshes.begin() + static_cast<std::ptrdiff_t>(i));
        mesh->Release();
    }
}

void CameraBatchModifier::Update(float dt) {
    if (!IsEnabled() || !m_pInputMap) return;
    const VInputMap& map = *m_pInputMap;
    const hkvVec3 before = m_vPosition;
    CameraFreeFlight::Move(map, m_mRotation, CameraFreeFlight::Speed(map), dt, m_vPosition);
    (void)CameraFreeFlight::Turn(map, dt, m_vAngles);
    m_vAngles.x = hkvMath::clamp(m_vAngles.x, -kPitchLimit, kPitchLimit);
    if (CameraFreeFlight::Held(map, CameraFreeFlight::kHome)) {
        m_vPosition = m_vHomePosition;
        m_vAngles = m_vHomeAngles;
    }
    if (!m_RoomBox.contains(m_vPosition)) m_vPosition = before;
    m_mRotation = CameraFreeFlight::Rotation(m_vAngles);
    m_vTarget = m_vPosition + m_mRotation.getColumn(1) * kTargetDistance;
    RestoreClearedMeshes();
    if (!m_bRayCastPending) {
        if (VisPhysicsModule_cl* physics = CameraPhysics::Module()) {
            m_OcclusionRay.Reset();
            m_OcclusionRay.iCollisionBitmask = 0xFFFFFFFFu;
            m_OcclusionRay.vRayStart = m_vPosition;
            m_OcclusionRay.vRayEnd = m_vTarget;
            physics->EnqueueRaycast(&m_OcclusionRay);
            m_bRayCastPending = true;
        }
    } else if (m_OcclusionRay.bFinished) {
        m_bRayCastPending = false;
        for (int i = 0; i < m_OcclusionRay.iNumHits; ++i) {
            const VisPhysicsHit_t& hit = m_OcclusionRay.hits[i];
            if (hit.eHitType != VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY || !hit.pHitObject) continue;
            // The cast finished after the frame it was made in: skip an
            // instance freed since.
            if (!VisStaticMeshInstance_cl::IsLive(hit.pHitObject)) continue;
            auto* mesh = static_cast<VisStaticMeshInstance_cl*>(hit.pHitObject);
            if (IsHidden(mesh) || mesh->GetSubmeshInstanceCount() == 0 || !(mesh->GetCollisionBitmask() & kHideable))
                continue;
            SetStaticMeshVisibleMask(mesh, 0);
            m_HiddenMeshes.push_back(mesh);
            mesh->AddRef();
        }
    }
    if (!m_pOwner) return;
    m_pOwner->m_vPosition = m_vPosition;
    m_pOwner->m_vTarget = m_vTarget;
}
