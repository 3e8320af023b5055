#include "System/VGameTimer.h"

#include <algorithm>

#include "Win32/Time.h"

VGameTimer::VGameTimer(bool deleteOnRelease) : m_bDeleteOnRelease(deleteOnRelease) {}

void VGameTimer::Init() {
    m_uiTicksPerSecond = std::max<std::uint64_t>(1, VGLGetTimerResolution());
    m_dSecondsPerTick = 1.0 / static_cast<double>(m_uiTicksPerSecond);
    m_bFixedRate = false;
    m_bSlowMotion = false;
    m_bFrozen = false;
    m_bFirstUpdate = true;
    m_fMaxTimeDifference = 1.0f;
    m_fSlowMotionFactor = 0.5f;
}

void VGameTimer::Update() {
    const std::uint64_t counter = VGLGetTimer();
    if (m_bFirstUpdate) {
        m_uiLastCounter = counter;
        m_bFirstUpdate = false;
    }
    if (m_bFrozen) {
        // Frozen: the time stands; the counter moves on so that the time
        // goes on from here once unfrozen.
        m_uiLastCounter = counter;
        m_fTimeDifference = 0.0f;
        return;
    }
    std::uint64_t target;
    if (m_uiFixedStep == 0 && !m_bFixedRate)
        target = counter;
    else if (m_bFixedRate)
        target = m_uiLastCounter + m_uiTicksPerSecond / 33;
    else
        target = m_uiLastCounter + m_uiFixedStep;

    // The counter may go backwards (a different core, a reset): then the game
    // time still advances, by exactly one millisecond.
    std::int64_t advance = static_cast<std::int64_t>(target - m_uiLastCounter);
    if (m_bSlowMotion) advance = static_cast<std::int64_t>(static_cast<double>(advance) * m_fSlowMotionFactor);
    if (advance < 0) advance = static_cast<std::int64_t>(m_uiTicksPerSecond / 1000);

    m_uiAccumulatedTicks += static_cast<std::uint64_t>(advance);
    m_fTimeDifference = static_cast<float>(static_cast<double>(advance) * m_dSecondsPerTick);
    m_fCurrentTime = static_cast<float>(static_cast<double>(m_uiAccumulatedTicks) * m_dSecondsPerTick);
    if (advance != 0) m_uiLastCounter = target;
    if (m_fTimeDifference > m_fMaxTimeDifference) m_fTimeDifference = m_fMaxTimeDifference;
}

void VGameTimer::DeleteThis() {
    if (m_bDeleteOnRelease) delete this;
}
