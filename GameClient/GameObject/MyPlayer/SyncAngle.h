#pragma once
// The own character's facing and pitch as the move and action syncs carry
// them: whole degrees in 16 bits. An angle whose whole degrees fit is sent as
// it is (truncated toward zero); one that does not (a facing the server set
// far past a turn) is first brought within one turn, the same direction.
#include <cmath>
#include <cstdint>

#include "Network/ServerNumbers.h"

inline std::int16_t SyncAngle(float degrees) {
    std::int16_t out = 0;
    if (ServerNumbers::ToInteger(degrees, out)) return out;
    if (!std::isfinite(degrees)) return 0;
    (void)ServerNumbers::ToInteger(std::fmod(degrees, 360.0f), out);
    return out;
}
