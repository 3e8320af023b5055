#include "Win32/Time64.h"

#include <ctime>

namespace {

struct SystemSeconds {
    bool manual = false;
    std::int64_t seconds = 0;
};

SystemSeconds& State() {
    static SystemSeconds s;
    return s;
}

}  // namespace

std::int64_t _time64(std::int64_t* out) {
    const std::int64_t now = State().manual ? State().seconds : static_cast<std::int64_t>(std::time(nullptr));
    if (out) *out = now;
    return now;
}

namespace Win32Clock {
void SetSystemSeconds(std::int64_t seconds) {
    State().manual = true;
    State().seconds = seconds;
}
void UseRealSystemSeconds() { State().manual = false; }
}  // namespace Win32Clock
