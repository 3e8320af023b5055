#pragma once
// The names of the cutscene clip events, in the cutscene player's order,
// built once at load (the load-time list builds them before start-up).
#include <array>

#include "Engine/VString.h"

inline constexpr std::size_t kCutsceneEventNameCount = 21;
const std::array<VString, kCutsceneEventNameCount>& GetCutsceneEventNames();
