#include "Camera/CameraLookAtInputModifier.h"

#include <algorithm>
#include <cmath>

#include "Camera/CExtendCameraData.h"
#include "Camera/CLogicCamera_cl.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/hkvMat3.h"

namespace {
constexpr float kSettleSeconds = 0.5f;
constexpr float kSwingSeconds = 0.2f;
}  // namespace

CameraLookAtInputModifier::CameraLookAtInputModifier(CLogicCamera_cl* owner) : CameraModifierBase_cl(owner) {
    LoadDefaults();
    SetTypeAndOrder(1);
}

void CameraLookAtInputModifier::Init() {
    m_fFinalDistance = 0.0f;
    ResetInputState();
}

void CameraLookAtInputModifier::LoadDefaults() {
    m_uiFlags = kCollision;
    m_fMinDistance = 260.0f;
    m_fDefaultDistance = m_fCurrentDistance = 350.0f;
    m_fMaxDistance = 400.0f;
    m_fHeight = 135.0f;
    m_fExtraHeight = m_fMaxExtraHeight = 0.0f;
    m_fSideOffset = 50.0f;
    m_fPitchMin = -75.0f;
    m_fPitchMax = 30.0f;
    m_bSettlePending = false;
}

void CameraLookAtInputModifier::ResetState() {
    m_uiFlags &= ~(kZooming | kPullInBlend);
}

void CameraLookAtInputModifier::SetTarget(VisBaseEntity_cl* target, int, bool applyClassSettings) {
    m_pTarget = target;
    if (!applyClassSettings) return;
    // The class rows are not loaded in this build: every class gets the defaults.
    LoadDefaults();
}

void CameraLookAtInputModifier::SetCameraParams(float distance, float height, float side, float pitchMin,
                                                float pitchMax, float pitch) {
    m_fDefaultDistance = m_fCurrentDistance = m_fMinDistance = m_fMaxDistance = distance;
    m_fZoomOffset = 0.0f;
    m_fHeight = m_fHeightAtMax = m_fHeightAtMin = height;
    m_fExtraHeight = m_fMaxExtraHeight = 0.0f;
    m_fSideOffset = side;
    m_fPitchMin = pitchMin;
    m_fPitchMax = pitchMax;
    hkvVec3 angles = m_pOwner->GetOrientation();
    angles.z = -pitch;
    m_pOwner->SetOrientation(angles);
}

void CameraLookAtInputModifier::SetYaw(float degrees) {
    hkvVec3 angles = m_pOwner->GetOrientation();
    angles.x = degrees;
    m_pOwner->SetOrientation(angles);
    Update(0.0f);
}

void CameraLookAtInputModifier::StartZoom(float distanceChange, float heightChange, float duration) {
    m_fZoomStart = m_fCurrentDistance;
    m_fZoomEnd = m_fCurrentDistance + distanceChange;
    m_fHeightStart = m_fHeight;
    m_fHeightEnd = m_fHeight + heightChange;
    m_fZoomElapsed = 0.0f;
    m_fZoomDuration = duration;
    m_uiFlags |= kZooming;
}

void CameraLookAtInputModifier::RestoreZoom(int kind) {
    float endDistance = 0.0f, endHeight = 0.0f;
    switch (kind) {
        case 0:
        case 1:
            endDistance = m_fZoomStart;
            endHeight = m_fHeightStart;
            break;
        case 2:
            m_fHeight = m_fHeightEnd = m_fHeightStart;
            return;
        case 3: {
            endDistance = m_fDefaultDistance - m_fZoomOffset;
            const float span = m_fMaxDistance - m_fMinDistance;
            const float t = span != 0.0f ? (endDistance - m_fMinDistance) / span : 0.0f;
            endHeight = (1.0f - t) * m_fHeightAtMin + t * m_fHeightAtMax;
            break;
        }
        default:
            return;
    }
    m_fZoomStart = m_fCurrentDistance;
    m_fHeightStart = m_fHeight;
    m_fZoomEnd = endDistance;
    m_fHeightEnd = endHeight;
    if (m_fZoomStart == m_fZoomEnd && m_fHeightStart == m_fHeightEnd) return;
    m_fZoomElapsed = 0.0f;
    m_uiFlags |= kZooming;
    if (kind == 0) m_fZoomDuration = 0.01f;
}

void CameraLookAtInputModifier::ResetZoom() {
    m_fZoomOffset = 0.0f;
    m_fCurrentDistance = m_fDefaultDistance;
    ApplyDistanceRule(Rule::kSetTarget);
}

void CameraLookAtInputModifier::ApplyDistanceRule(Rule rule) {
    if (!(m_fMinDistance < m_fMaxDistance)) return;
    const float t = (m_fCurrentDistance - m_fMinDistance) / (m_fMaxDistance - m_fMinDistance);
    if (m_fHeightAtMax < m_fHeightAtMin) m_fHeight = (1.0f - t) * m_fHeightAtMin + t * m_fHeightAtMax;
    if (m_fMaxExtraHeight > 0.0f) {
        float te = t;
        if (rule == Rule::kWheel) {
            const float span = m_fMaxDistance - m_fDefaultDistance;
            te = span != 0.0f ? std::max(0.0f, (m_fCurrentDistance - m_fDefaultDistance) / span) : 0.0f;
        }
        m_fExtraHeight = te * m_fMaxExtraHeight;
    }
}

bool CameraLookAtInputModifier::ExtendActive() const {
    return m_maze.hasRow && m_maze.extendMode != 0 && m_maze.extendOption;
}

void CameraLookAtInputModifier::SetMaxDistance(float distance) {
    if (distance != m_fMaxDistance) {
        m_bSettlePending = true;
        m_fSettleTime = 0.0f;
    }
    m_fMaxDistance = distance;
    m_fZoomOffset = m_fDefaultDistance - m_fMaxDistance;
    if (m_fMaxDistance > m_fDefaultDistance && ExtendActive()) {
        // A stored distance of 0 or less means none was stored.
        const float stored = g_ExtendCameraData.GetDistance(m_maze.cameraKey);
        m_fZoomOffset = stored <= 0.0f ? 0.0f : m_fDefaultDistance - std::min(stored, m_fMaxDistance);
    }
}

void CameraLookAtInputModifier::SetMaxExtraHeight(float height) {
    if (height != m_fMaxExtraHeight) {
        m_bSettlePending = true;
        m_fSettleTime = 0.0f;
    }
    m_fMaxExtraHeight = height;
}

void CameraLookAtInputModifier::ResetMaxDistance() {
    g_ExtendCameraData.Save();
    SetMaxDistance(m_fDefaultDistance);
    SetMaxExtraHeight(0.0f);
}

void CameraLookAtInputModifier::Settle(float dt) {
    float d = m_fMaxDistance, e = m_fMaxExtraHeight;
    if (m_maze.hasRow && m_fMaxDistance > m_fDefaultDistance && m_maze.extendMode != 0) {
        if (m_maze.extendOption) {
            const CExtendCameraData::Pair* pair = g_ExtendCameraData.Find(m_maze.cameraKey);
            // A stored distance of 0 or less counts as none stored.
            if (pair && pair->distance > 0.0f) {
                d = pair->distance;
                e = pair->extraHeight;
            } else {
                d = m_fDefaultDistance;
                e = 0.0f;
                g_ExtendCameraData.Set(m_maze.cameraKey, d, e);
            }
        } else if (m_maze.extendMode == 1) {
            m_fMaxDistance = m_fDefaultDistance;
            m_fMaxExtraHeight = 0.0f;
            d = m_fDefaultDistance;
            e = 0.0f;
            m_bSettlePending = false;
            m_fZoomOffset = 0.0f;
        }
    }
    d = std::min(d, m_fMaxDistance);
    e = std::min(e, m_fMaxExtraHeight);
    m_fSettleTime += dt;
    if (m_fSettleTime > kSettleSeconds) {
        m_fCurrentDistance = d;
        m_fExtraHeight = e;
        m_bSettlePending = false;
        m_fSettleTime = 0.0f;
    } else {
        const float t = m_fSettleTime / kSettleSeconds;
        m_fCurrentDistance = m_fDefaultDistance + (d - m_fDefaultDistance) * t;
        m_fExtraHeight = e * t;
    }
}

void CameraLookAtInputModifier::ApplyZoomInput(float e) {
    if (e == 0.0f) return;
    m_fZoomOffset += 30.0f * e;
    // The current distance (default - offset) stays within [minimum, maximum].
    m_fZoomOffset = hkvMath::clamp(m_fZoomOffset, m_fDefaultDistance - m_fMaxDistance, m_fDefaultDistance - m_fMinDistance);
    m_fCurrentDistance = m_fDefaultDistance - m_fZoomOffset;
    ApplyDistanceRule(Rule::kWheel);
    if (m_fMaxDistance > m_fDefaultDistance && ExtendActive())
        g_ExtendCameraData.Set(m_maze.cameraKey, m_fCurrentDistance, m_fExtraHeight);
}

void CameraLookAtInputModifier::StartPositionBlend(float duration) {
    m_vBlendPosition = m_vPosition;
    m_vBlendLookAt = m_vLookAt;
    m_fBlendElapsed = 0.0f;
    m_fBlendDuration = duration;
    m_uiFlags |= kPositionBlend;
}

void CameraLookAtInputModifier::StartSwing() {
    if (m_bSwing || !m_pTarget) return;
    m_bSwing = true;
    m_fSwingElapsed = 0.0f;
    hkvVec3 angles = m_pOwner->GetOrientation();
    float yaw = angles.x + 180.0f;
    if (yaw > 360.0f) yaw -= 360.0f;
    m_fSwingYaw = yaw;
    m_vSwingFrom = m_vPosition;
}

void CameraLookAtInputModifier::Update(float dt) {
    if (!m_pTarget) return;
    if (m_uiFlags & kZooming) {
        m_fZoomElapsed += dt;
        if (m_fZoomElapsed >= m_fZoomDuration) {
            m_fCurrentDistance = m_fZoomEnd;
            m_fHeight = m_fHeightEnd;
            m_uiFlags &= ~kZooming;
        } else {
            const float t = m_fZoomElapsed / m_fZoomDuration;
            m_fCurrentDistance = m_fZoomStart + (m_fZoomEnd - m_fZoomStart) * t;
            if (m_fHeightStart != m_fHeightEnd) m_fHeight = m_fHeightStart + (m_fHeightEnd - m_fHeightStart) * t;
        }
        m_fCurrentDistance = std::max(m_fCurrentDistance, kMinZoomDistance);
    }
    if (m_bSettlePending) Settle(dt);

    const float h = m_fHeight + (g_pCameraLocalPlayer ? g_pCameraLocalPlayer->GetExtraCameraHeight() : 0.0f);
    const hkvVec3 p = m_pTarget->GetPosition();
    const hkvMat3 r = m_pOwner->GetRotationMatrix();
    const hkvVec3 x = r.getColumn(0), y = r.getColumn(1);
    m_vPosition = p - y * m_fCurrentDistance + x * m_fSideOffset + hkvVec3(0, 0, h);

    if (m_bSwing) {
        hkvMat3 yawTurn;
        yawTurn.setRotationMatrixZ(m_fSwingYaw - m_pOwner->GetOrientation().x);
        const hkvMat3 r2 = yawTurn * r;
        m_vSwingTo = p - r2.getColumn(1) * m_fCurrentDistance + r2.getColumn(0) * m_fSideOffset + hkvVec3(0, 0, m_fHeight);
        m_fSwingElapsed += dt;
        const float t = std::min(1.0f, m_fSwingElapsed / kSwingSeconds);
        // A smooth step from the start to the far side.
        const float s = t * t * (3.0f - 2.0f * t);
        m_vPosition = m_vSwingFrom + (m_vSwingTo - m_vSwingFrom) * s;
        if (t >= 1.0f) {
            m_bSwing = false;
            m_fSwingElapsed = 0.0f;
            hkvVec3 angles = m_pOwner->GetOrientation();
            angles.x = m_fSwingYaw;
            m_pOwner->SetOrientation(angles);
        }
    }

    m_vLookAt = p;
    if (g_pCameraLocalPlayer && g_pCameraLocalPlayer->GetUsedObjectId() == -1)
        m_vLookAt += x * m_fSideOffset + hkvVec3(0, 0, h + m_fExtraHeight);
    hkvVec3 desired = m_vLookAt - m_vPosition;
    desired.normalizeIfNotZero();

    if (m_uiFlags & kPositionBlend) {
        const float rate =
            m_fBlendElapsed < m_fBlendDuration ? 2.0f * (m_fBlendDuration - m_fBlendElapsed) / m_fBlendDuration : 1.0f;
        m_fBlendElapsed += dt * rate;
        if (m_fBlendElapsed < m_fBlendDuration) {
            const float t = m_fBlendElapsed / m_fBlendDuration;
            m_vPosition = m_vBlendPosition + (m_vPosition - m_vBlendPosition) * t;
            m_vLookAt = m_vBlendLookAt + (m_vLookAt - m_vBlendLookAt) * t;
        } else {
            m_fBlendElapsed = m_fBlendDuration = 0.0f;
            m_uiFlags &= ~kPositionBlend;
        }
    }

    // Too close to the look-at point: jump just past it and look ahead.
    const float length = m_vLookAt.getDistanceTo(m_vPosition);
    if ((!m_bTooClose && length < 20.0f) || (m_bTooClose && length <= 40.0f)) {
        m_vPosition = m_vLookAt + desired * 20.0f;
        m_vLookAt += desired * 40.0f;
        m_bTooClose = true;
    } else if (m_bTooClose) {
        m_bTooClose = false;
    }

    m_vView = m_vLookAt - m_vPosition;
    m_vView.normalizeIfNotZero();
    m_pOwner->m_vPosition = m_vPosition;
    m_pOwner->m_vTarget = m_vLookAt;
    m_fFinalDistance = m_vPosition.getDistanceTo(m_vLookAt);
}
