#pragma once
// The local player as the other areas reach it without the player's class:
// its lookup, the zone-change flag and the few queries and orders windows,
// handlers and managers ask of it most. Each query answers 0, false or ""
// and each order does nothing while there is no local player. A caller that
// needs more of the player includes GameObject/MyPlayer/CMyPlayer.h.
#include <cstdint>

class CMyPlayer;

// The local player of the object registry, or null (no player, or no
// registry). SetMyPlayer gives the registry its local player.
CMyPlayer* GetMyPlayer();
void SetMyPlayer(CMyPlayer* player);

// Zone change: set by the district-transport and maze-creation requests,
// cleared when a party maze entry is refused; the air jump is refused while
// it is set.
inline bool g_bZoneChange = false;

namespace LocalPlayer {

// Whether there is a local player.
bool Exists();
std::uint32_t GetID();
int GetClass();
std::uint8_t GetLevel();
int GetPromotionLevel();
// The player's name (never null).
const wchar_t* GetNameW();
// The status bits of `bits` the player has.
std::uint32_t IsStatus(std::uint32_t bits);
// The window input lock (CMyPlayer::SetUIInputLock); false without a player.
bool SetUIInputLock(bool enable, const void* owner = nullptr);
void StopMoving();
void SetMoveSync(bool on);
// The windows the tutorial map restricts (chat, the bar's hot keys, the
// quick menu) shown or restricted again by the map's state.
void RefreshTutorialRestrictedUI();

}  // namespace LocalPlayer
