#pragma once
// The journal of script operations whose work belongs to a part of the
// client that is not built yet (or to a platform piece with no stand-in
// yet): each records its converted arguments as one line, so scripts and
// tests can see the call arrived with the right values. A ring: the
// newest kCapacity lines are kept.
#include <cstddef>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"  // QM_PRINTF_FORMAT

namespace ScriptHookJournal {

inline constexpr std::size_t kCapacity = 512;
inline constexpr std::size_t kLineBytes = 512;

void Record(const char* format, ...) QM_PRINTF_FORMAT(1, 2);
std::vector<std::string> Lines();
// The last line, empty when none.
std::string Last();
// Every line goes.
void Clear();

}  // namespace ScriptHookJournal
