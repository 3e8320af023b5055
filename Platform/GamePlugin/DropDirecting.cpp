#include "GamePlugin/DropDirecting.h"

#include "Engine/VisGame.h"
#include "Engine/VisObject3D.h"

V_IMPLEMENT_DYNAMIC(VDirectingOfDropMeshComponent, IVObjectComponent, &GetEngineModule())

void VDirectingOfDropMeshComponent::Tell(int message) {
    if (auto* owner = dynamic_cast<VisObject3D_cl*>(GetOwner())) VisGame_cl::SendMsg(owner, message, 0, 0);
}

void VDirectingOfDropMeshComponent::DoDrop(bool first) {
    ++m_iDrops;
    m_bFirst = first;
    m_iStatus = STATUS_DROP;
    m_bDirecting = first;
    m_fDirectingTime = m_fDropTime;
    m_fDirectingElapsed = 0.0f;
    Tell(MSG_DROP_START);
}

void VDirectingOfDropMeshComponent::DoDropped() {
    ++m_iDropped;
    Tell(MSG_LANDED);
}

void VDirectingOfDropMeshComponent::FinishDrop() {
    if (!m_bDirecting) return;
    m_bDirecting = false;
    ++m_iFinished;
    Tell(MSG_LANDED);
}

void VDirectingOfDropMeshComponent::Advance(float dt) {
    if (!m_bDirecting || m_iStatus != STATUS_DROP) return;
    if (dt > 0.0f) m_fDirectingElapsed += dt;
    // A small margin so that frame times adding up to the time finish it.
    if (m_fDirectingElapsed + 1.0e-5f >= m_fDirectingTime) FinishDrop();
}

void VDirectingOfDropMeshComponent::DoPickup(bool alone) {
    ++m_iPickups;
    m_bAlone = alone;
    m_iStatus = STATUS_PICKUP;
    m_bDirecting = false;
    Tell(MSG_PICKUP_START);
}

namespace MathHelper {

bool BezirLerp::Update(float dt) {
    m_fElapsed += dt;
    const float t = m_fDuration > 0.0f ? hkvMath::clamp(m_fElapsed / m_fDuration, 0.0f, 1.0f) : 1.0f;
    const float u = 1.0f - t;
    m_vResult = m_vStart * (u * u) + m_vControl * (2.0f * u * t) + m_vTarget * (t * t);
    return t >= 1.0f;
}

}  // namespace MathHelper
