/*
 * Sets the time and brings the tick count in line with it.
 */
#include "Engine/IVTimer.h"

void IVTimer::SetTime(float t) {
    m_fCurrentTime = t;
    // Adding 0.5 rounds to the nearest tick: 0.75 s at 0.5 s per tick is 1.5, stored as 2.
    if (m_dSecondsPerTick > 0.0 && t >= 0.0f)
        m_uiAccumulatedTicks = static_cast<std::uint64_t>(static_cast<double>(t) / m_dSecondsPerTick + 0.5);
}
