#pragma once
// The journal of what the plug-in's appearance calls would draw: items shown
// and hidden, meshes set on movers, collision layers, the scene manager's
// post-effect lists. One line per call, in order. Off unless a test (or a
// setting) turns it on, and a ring of the latest lines while on, so that a
// long run does not grow.
#include <cstddef>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"  // QM_PRINTF_FORMAT

namespace AppearanceJournal {

void Enable(bool on, std::size_t capacity = 4096);
bool IsEnabled();
// Appends one line (printf-style) while the journal is on.
void Add(const char* format, ...) QM_PRINTF_FORMAT(1, 2);
std::vector<std::string> Lines();
// The lines that start with the prefix.
std::vector<std::string> LinesStartingWith(const std::string& prefix);
void Clear();

}  // namespace AppearanceJournal
