// The sequence capture of the local player: the current animation is
// paused and stepped by a fixed time each frame, one picture per step.
#include <cstdio>

#include "Engine/VRenderTargetObjectManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"

void CMyPlayer::StartSequenceCapture(const char* prefix, float fps) {
    GetAnimEntity().SetPaused(true);
    m_nCaptureFrame = 0;
    m_fCaptureStep = fps > 0.0f ? 1.0f / fps : 0.05f;
    m_strCapturePrefix = prefix ? prefix : "";
}

void CMyPlayer::StopSequenceCapture() {
    m_nCaptureFrame = -1;
    GetAnimEntity().SetPaused(false);
}

void CMyPlayer::StepSequenceCapture() {
    if (m_nCaptureFrame < 0) return;
    char name[1024];
    std::snprintf(name, sizeof(name), "%s_%04d.png", m_strCapturePrefix.c_str(), m_nCaptureFrame);
    VRenderTargetObjectManager::SavePNGMover(this, name);
    if (m_nCaptureFrame >= kLastCaptureFrame) {
        StopSequenceCapture();
        return;
    }
    ++m_nCaptureFrame;
    VAnimationEntity_cl& anim = GetAnimEntity();
    float t = static_cast<float>(m_nCaptureFrame) * m_fCaptureStep;
    if (t >= anim.GetSequenceLength()) {
        // The end picture is taken next frame, then the capture stops.
        t = anim.GetSequenceLength();
        m_nCaptureFrame = kLastCaptureFrame;
    }
    anim.SetSequenceTime(t);
}

CMoverEx* CMyPlayer::FindLinkedMover() const {
    if (m_dwLinkedMoverId == 0 || !g_pObjectMng) return nullptr;
    return g_pObjectMng->GetMoverObject(m_dwLinkedMoverId);
}
