/*
 * Asks for the installed timer on each call and keeps no pointer to it.
 */
#include "Engine/EngineClock.h"

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"

namespace EngineClock {
float Now() {
    const IVTimer* timer = Vision::GetTimer();
    return timer ? timer->GetTime() : 0.0f;
}
}  // namespace EngineClock
