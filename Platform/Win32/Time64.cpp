/*
 * Returns the time in seconds from one shared record while its manual flag is set, and from
 * std::time otherwise.
 */
#include "Win32/Time64.h"

#include <ctime>

namespace {

struct SystemSeconds {
    bool manual = false;
    std::int64_t seconds = 0;
};

SystemSeconds& TheSystemSeconds() {
    static SystemSeconds s;
    return s;
}

}  // namespace

std::int64_t _time64(std::int64_t* out) {
    const std::int64_t now = TheSystemSeconds().manual ? TheSystemSeconds().seconds : static_cast<std::int64_t>(std::time(nullptr));
    if (out) *out = now;
    return now;
}

namespace Win32Clock {
void SetSystemSeconds(std::int64_t seconds) {
    TheSystemSeconds().manual = true;
    TheSystemSeconds().seconds = seconds;
}
// The stored seconds stay behind unread until SetSystemSeconds overwrites them.
void UseRealSystemSeconds() { TheSystemSeconds().manual = false; }
}  // namespace Win32Clock
