// Skill aids of the local player: the lock-on window of multi-target skills.
#include <algorithm>
#include <cmath>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"

void MyPlayerCombat::StartLockOn(float seconds, int maxTargets) {
    m_fLockOnTime = seconds;
    // A limit of 0 becomes 1, since at 0 an empty list would already count as full and nothing
    // could be marked.
    m_nLockOnMaxTargets = std::max(1, maxTargets);
    m_vecMarkedTargets.clear();
    // Comes last because the gauge reads the time, the limit and the emptied list.
    UpdateSkillGauge(true);
}

void MyPlayerCombat::_EndLockOn() {
    // Zero time makes UpdateLockOnTargets return early; the marked ids stay, as _EndMarkedTargets
    // needs them to take the markers off.
    m_fLockOnTime = 0.0f;
    if (m_vecMarkedTargets.empty()) SetSkillPhase(1);
    OnLockOnEnded(m_vecMarkedTargets);
}

void MyPlayerCombat::UpdateLockOnTargets(float dt) {
    if (m_fLockOnTime <= 0.0f) return;
    m_fLockOnTime -= dt;
    if (m_fLockOnTime <= 0.0f) {
        _EndLockOn();
        return;
    }
    const auto full = [this] { return static_cast<int>(m_vecMarkedTargets.size()) >= m_nLockOnMaxTargets; };
    if (full()) {
        // A full list ends the window early in phase 2; in other phases it waits while the time
        // above runs down.
        if (GetSkillPhase() == 2) _EndLockOn();
        return;
    }
    const std::uint32_t id = PickLockOnCandidate();
    CMoverEx* candidate = id && g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr;
    if (!candidate || candidate == this || !IsEnemyOf(candidate)) return;
    if (std::find(m_vecMarkedTargets.begin(), m_vecMarkedTargets.end(), id) != m_vecMarkedTargets.end()) return;
    const hkvVec3 d = candidate->GetPosition() - GetPosition();
    // Height is left out: offsets of 3, 4 and 50 up give 5.
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    if (distance < m_fLockOnMinRange || distance > m_fLockOnMaxRange) return;
    candidate->SetLockOnMarked(true);
    m_vecMarkedTargets.push_back(id);
    if (full() && GetSkillPhase() == 2) _EndLockOn();
}
