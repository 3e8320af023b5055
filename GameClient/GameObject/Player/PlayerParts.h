#pragma once
// The player's small value types and constants, named under the player's
// scope too (CPlayer::kNoObject, CPlayer::StashedEquip, ...).
#include <cstdint>

namespace PlayerParts {

// An object ID the player holds that names no object.
inline constexpr std::uint32_t kNoObject = 0xFFFFFFFFu;
// The deferred creation's last step (a player created in one go).
inline constexpr int kLoadStepDone = 38;
// The origin stats the player keeps by index.
inline constexpr int kOriginStatCount = 77;

struct StashedEquip {
    std::uint64_t serverId = 0;
    std::uint32_t itemId = 0;
    std::uint8_t upgrade = 0;
    std::uint32_t dyeId = 0;
    bool IsEmpty() const { return serverId == 0 && itemId == 0 && upgrade == 0 && dyeId == 0; }
};

struct FollowUpRecord {
    bool pending = false;
    float timer = 0.0f;
    int skill = 0;     // skill table index; 0: no trigger
    int chance = 0;    // percent
};

}  // namespace PlayerParts
