// The breakable parts' values the server sends for a monster.
#include <algorithm>
#include <cstdint>

#include "GameObject/Monster/CMonster.h"

void CMonster::SetPartValues(int part, std::uint64_t current, std::uint64_t maximum) {
    if (part < 0 || part > 1) return;
    // Values beyond the signed range the parts keep count as that range's end.
    constexpr std::uint64_t kLargest = static_cast<std::uint64_t>(INT64_MAX);
    maximum = std::min(maximum, kLargest);
    current = std::min(current, maximum);
    SetBreakablePartHp(part, static_cast<std::int64_t>(current), static_cast<std::int64_t>(maximum));
}
