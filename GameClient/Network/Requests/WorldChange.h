#pragma once
// What the world, district and maze requests change on the client side.
#include "GameObject/MyPlayer/LocalPlayer.h"  // LocalPlayer::SetMoveSync, g_bZoneChange

namespace WorldChange {

// The local player (if any) reports no movement until it sets its
// movement-sync flag again.
inline void StopMoveSync() {
    LocalPlayer::SetMoveSync(false);
}

inline void SetZoneChange(bool on) { g_bZoneChange = on; }

}  // namespace WorldChange
