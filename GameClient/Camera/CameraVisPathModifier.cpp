/*
 * Sets up and releases a hidden mask sized to the video resolution and leaves the camera unmoved.
 */
#include "Camera/CameraVisPathModifier.h"

#include "Engine/VisScreenMask.h"
#include "Engine/Vision.h"

CameraVisPathModifier::CameraVisPathModifier(CLogicCamera_cl* owner) : CameraModifierBase_cl(owner) {}

CameraVisPathModifier::~CameraVisPathModifier() = default;

void CameraVisPathModifier::Init() {
    SetTypeAndOrder(8);
    m_spScreenMask = new VisScreenMask_cl("plainwhite.dds");
    // The resolution is read only here; this class does not resize the mask afterwards.
    m_spScreenMask->SetTargetSize(static_cast<float>(Vision::Video::GetXRes()),
                                  static_cast<float>(Vision::Video::GetYRes()));
    m_spScreenMask->SetPos(0.0f, 0.0f);
    m_spScreenMask->SetVisible(false);
}

void CameraVisPathModifier::DeInit() {
    m_iSequenceCount = 0;
    // Gives up this modifier's reference, so GetScreenMask returns null until Init runs again.
    m_spScreenMask = nullptr;
}

void CameraVisPathModifier::Update(float) {
    // No sequence: nothing to play.
    if (!IsEnabled() || m_iCurrentSequence == -1) return;
}
