// The breakable parts' values the server sends for a monster.
#include <algorithm>
#include <cstdint>

#include "GameObject/Monster/CMonster.h"
#include "Network/ServerNumbers.h"

void CMonster::SetPartValues(int part, std::uint64_t current, std::uint64_t maximum) {
    if (part < 0 || part > 1) return;
    // Values beyond the signed range the parts keep count as that range's end.
    const std::int64_t top = ServerNumbers::SignedAmount(maximum);
    SetBreakablePartHp(part, std::min(ServerNumbers::SignedAmount(current), top), top);
}
