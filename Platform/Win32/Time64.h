#pragma once
// The system clock in seconds since 1970 (_time64). Tests can set it by hand.
#include <cstdint>

std::int64_t _time64(std::int64_t* out);

namespace Win32Clock {
// While set, _time64 returns this value; UseRealSystemSeconds goes back to
// the system clock.
void SetSystemSeconds(std::int64_t seconds);
void UseRealSystemSeconds();
}  // namespace Win32Clock
