#pragma once
// Where the client is: process-wide flags of the loaded world.
#include <cstdint>

// 1 after a maze finished loading, 0 after a district did.
inline std::uint8_t g_bInMaze = 0;
