#include "GamePlugin/LogicTimer.h"

void LogicTimer::Update(float dt) {
    if (!m_enabled) return;
    m_timer -= dt;
    if (m_timer <= 0.0f) {
        m_timer = 0.0f;
        m_enabled = false;
        m_expired = true;
    }
}

void LogicTimer::SetTimer(float seconds, bool start) {
    m_timer = seconds;
    m_maxTimer = seconds;
    m_expired = false;
    m_enabled = start;
}

void LogicTimer::Disable(bool reset) {
    m_enabled = false;
    if (reset) m_expired = false;
}
