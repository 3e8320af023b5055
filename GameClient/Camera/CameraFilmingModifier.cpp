/*
 * Flies the owner camera freely by running the shared free-flight steering on its own position,
 * angles and rotation. Init must build the input map before Update does anything, and SetStart
 * supplies the starting pose. Update then moves, turns, rebuilds the rotation and copies the
 * result to the owner.
 */
#include "Camera/CameraFilmingModifier.h"

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraFreeFlight.h"
#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"
#include "Engine/Vision.h"

CameraFilmingModifier::CameraFilmingModifier(CLogicCamera_cl* owner) : CameraModifierBase_cl(owner) {}

// Defined here because the unique_ptr needs the complete VInputMap, which the header only
// forward-declares.
CameraFilmingModifier::~CameraFilmingModifier() = default;

void CameraFilmingModifier::Init() {
    m_pInputMap = std::make_unique<VInputMap>(CameraFreeFlight::kTriggerCount + 1, 2);
    CameraFreeFlight::MapControls(*m_pInputMap, false);
    OnVideoChanged();
}

void CameraFilmingModifier::DeInit() { m_pInputMap.reset(); }

void CameraFilmingModifier::OnVideoChanged() {
    m_fHalfWidth = 0.5f * static_cast<float>(Vision::Video::GetXRes());
    m_fHalfHeight = 0.5f * static_cast<float>(Vision::Video::GetYRes());
}

void CameraFilmingModifier::SetStart(const hkvVec3& position, const hkvVec3& angles) {
    m_vPosition = position;
    m_vAngles = angles;
}

void CameraFilmingModifier::Update(float dt) {
    if (!IsEnabled() || !m_pInputMap) return;
    const VInputMap& map = *m_pInputMap;
    // Moves use the rotation built by the previous update; this update's turn steers the next
    // move.
    CameraFreeFlight::Move(map, m_mRotation, CameraFreeFlight::Speed(map), dt, m_vPosition);
    if (CameraFreeFlight::Turn(map, dt, m_vAngles)) {
        // Turning keeps the mouse at the screen centre.
        VMousePC& mouse = VInputManagerPC::GetMouse();
        if (mouse.GetX() != m_fHalfWidth || mouse.GetY() != m_fHalfHeight) mouse.SetPosition(m_fHalfWidth, m_fHalfHeight);
    }
    m_mRotation = CameraFreeFlight::Rotation(m_vAngles);
    m_vTarget = m_vPosition + m_mRotation.getColumn(1) * kTargetDistance;
    if (!m_pOwner) return;
    m_pOwner->m_vPosition = m_vPosition;
    m_pOwner->m_vTarget = m_vTarget;
}
