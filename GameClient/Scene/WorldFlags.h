#pragma once
// Where the client is: process-wide flags of the loaded world, written by
// the game world manager (g_bChangingWorld is declared with the scenes).
#include <cstdint>

// 1 after a maze finished loading, 0 after a district did.
inline std::uint8_t g_bInMaze = 0;

// The current place: 0 lobby (out of game), 1 district, 2 maze, 3 while a
// cutscene plays. Names the place-dependent resource files.
inline std::uint8_t g_nPlaceKind = 0;
// Set while a loaded world runs (cleared from the start of a world or maze
// change until the new one has loaded); per-frame player work waits for it.
inline bool g_bWorldActive = true;
// The kind byte of the current maze row (read only while g_bInMaze is set).
inline std::uint8_t g_nCurrentMazeKind = 0;
// In a maze whose map type is not 6 (a town-like maze): where the bag, the
// equipment and the cards refuse what only a town allows. The map type is
// the maze's kind in a maze, 6 in a district.
inline bool IsInMazeNotType6() { return g_bInMaze != 0 && g_nCurrentMazeKind != 6; }
// g_bInMaze before the last finished world.
inline std::uint8_t g_bWasInMaze = 0;
// 1 from a world change request until the world is finished.
inline std::uint8_t g_bWorldLoaded = 0;
// The key of the last finished district or maze (mazes from 20000 on).
inline int g_nCurrentWorldID = 0;
// After a maze finished: its kind is 5.
inline std::uint8_t g_bMazeKind5 = 0;
// Set once the world entry answer has brought the player into a district.
inline bool g_bDistrictEntered = false;
// The versus-mode byte of the last world entry answer.
inline std::uint8_t g_byVersusMode = 0;
// The current channel number (signed): set by the world entry answer and
// by the channel change.
inline std::int32_t g_byCurrentChannel = 0;
// Refresh requests of the client, one bit each: a portal move sets bits 1,
// 2, 4 and 8; a changed quest-mark level sets bit 2.
inline std::uint32_t g_dwRefreshRequestFlags = 0;
