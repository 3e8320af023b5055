#pragma once
// What the world, district and maze requests change on the client side.
#include "GameObject/MyPlayer/CMyPlayer.h"  // GetMyPlayer, g_bZoneChange

namespace WorldChange {

// The local player (if any) reports no movement until it sets its
// movement-sync flag again.
inline void StopMoveSync() {
    if (CMyPlayer* player = GetMyPlayer()) player->SetMoveSync(false);
}

inline void SetZoneChange(bool on) { g_bZoneChange = on; }

}  // namespace WorldChange
