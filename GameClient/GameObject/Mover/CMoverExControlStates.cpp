// The control-taking states of two buff effects on the local player: a
// random walk and a pull towards the caster. Both lock the player's input
// while they run and end by themselves when their time is up.
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "System/GeneralHelpers.h"

namespace {

constexpr float kRandomWalkDistance = 300.0f;

// Locks (on) or releases (off) the player's input for one state; the state's
// member address is the lock's owner, so the two states hold it apart.
void LockInput(CMoverEx& mover, bool on, const void* owner) {
    if (auto* me = dynamic_cast<CMyPlayer*>(&mover)) me->SetUIInputLock(!on, owner);
}

}  // namespace

void CMoverEx::SetRandomWalkState(bool on, float seconds) {
    if (!IsMyPlayer() || on == m_bRandomWalk) return;
    m_bRandomWalk = on;
    m_fRandomWalkTime = on ? seconds : 0.0f;
    m_fRandomWalkStepTime = 0.0f;
    if (!on) StopMoving();
    LockInput(*this, on, &m_bRandomWalk);
    s_bControlLost = m_bRandomWalk || m_bPullToCaster;
}

void CMoverEx::SetPullToCasterState(bool on, float seconds, std::uint32_t casterId) {
    if (!IsMyPlayer() || on == m_bPullToCaster) return;
    m_bPullToCaster = on;
    m_fPullTime = on ? seconds : 0.0f;
    m_dwPullCaster = on ? casterId : 0;
    m_bPullStarted = false;
    if (!on) StopMoving();
    LockInput(*this, on, &m_bPullToCaster);
    s_bControlLost = m_bRandomWalk || m_bPullToCaster;
}

void CMoverEx::UpdateControlStates(float dt) {
    if (m_bPullToCaster) {
        if (!m_bPullStarted) {
            // The walk towards the caster is ordered once; a caster that is
            // gone ends the pull.
            CMoverEx* caster = g_pObjectMng ? g_pObjectMng->GetMoverObject(m_dwPullCaster) : nullptr;
            if (!caster) {
                SetPullToCasterState(false, 0.0f, 0);
            } else {
                StopMoving();
                MoveToPosition(caster->GetPosition());
                m_bPullStarted = true;
            }
        }
        if (m_bPullToCaster) {
            m_fPullTime -= dt;
            if (m_fPullTime <= 0.0f) SetPullToCasterState(false, 0.0f, 0);
        }
    }
    if (m_bRandomWalk) {
        // A step: stop, wander up to 300 around the player's own place in
        // any direction, wait 0.5 to 1 s. The walk's own wander passes the
        // control-loss lock the walk holds.
        if (m_fRandomWalkStepTime <= 0.0f) {
            StopMoving();
            Wander(GetPosition(), kRandomWalkDistance, kRandomWalkDistance, 0.0f, 360.0f, true);
            m_fRandomWalkInterval = RandomFloatInRange(0.5f, 1.0f);
        }
        m_fRandomWalkTime -= dt;
        if (m_fRandomWalkTime <= 0.0f) {
            SetRandomWalkState(false, 0.0f);
        } else {
            m_fRandomWalkStepTime += dt;
            // The next step starts in the next frame.
            if (m_fRandomWalkStepTime > m_fRandomWalkInterval) m_fRandomWalkStepTime = 0.0f;
        }
    }
}
