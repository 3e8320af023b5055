/*
 * Counts a set time down by the steps given: after SetTimer(0.5, true), two steps of 0.3 answer 0,
 * then 1.
 */
#include "GamePlugin/LogicTimer.h"

#include <cmath>

void LogicTimer::SetTimer(float seconds, bool start) {
    m_fMax = seconds > 0.0f ? seconds : 0.0f;  // NaN too
    m_fRemaining = m_fMax;
    m_bRunning = start;
    m_bExpired = false;
}

int LogicTimer::Update(float step) {
    if (!m_bRunning) return 0;
    // An unusable step takes nothing off, but a running timer already at 0 still expires.
    if (std::isfinite(step) && step > 0.0f) m_fRemaining -= step;
    if (m_fRemaining > 0.0f) return 0;
    m_fRemaining = 0.0f;
    m_bRunning = false;
    m_bExpired = true;
    return 1;
}
