#include "Win32/Time.h"

#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

namespace {

struct TimerEntry {
    HWND window;
    UINT_PTR id;
    UINT interval;
    TIMERPROC proc;
    DWORD last;
    bool alive;
};

struct ClockState {
    bool manual = false;
    DWORD manualMs = 0;
    std::uint64_t manualCounter = 0;
    SYSTEMTIME manualLocal{2025, 1, 3, 1, 0, 0, 0, 0};
    std::vector<TimerEntry> timers;
    UINT_PTR nextAutoId = 0x1000;
};

ClockState& TheClockState() {
    static ClockState s;
    return s;
}

const auto g_start = std::chrono::steady_clock::now();

}  // namespace

DWORD timeGetTime() {
    if (TheClockState().manual) return TheClockState().manualMs;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_start).count();
    return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}

UINT timeBeginPeriod(UINT) { return 0; }
UINT timeEndPeriod(UINT) { return 0; }
DWORD GetTickCount() { return timeGetTime(); }

std::uint64_t GetTickCount64() {
    if (TheClockState().manual) return TheClockState().manualMs;
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_start).count());
}

void Sleep(DWORD milliseconds) {
    if (TheClockState().manual) return;
    // A sleep of 0 gives up the rest of the thread's time slice. A bare
    // yield returns at once when no other thread is ready, so a loop that
    // waits with it (the frame limiter) would keep a core busy for nothing;
    // a short real sleep gives the core up instead. Half a millisecond keeps
    // a frame of the 120 Hz limiter within 6 % of its time and wakes the
    // waiting thread about 2,000 times a second rather than 4,000.
    if (milliseconds == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void GetLocalTime(SYSTEMTIME* out) {
    if (!out) return;
    if (TheClockState().manual) {
        *out = TheClockState().manualLocal;
        return;
    }
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    out->wYear = static_cast<WORD>(tm.tm_year + 1900);
    out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    out->wDay = static_cast<WORD>(tm.tm_mday);
    out->wHour = static_cast<WORD>(tm.tm_hour);
    out->wMinute = static_cast<WORD>(tm.tm_min);
    out->wSecond = static_cast<WORD>(tm.tm_sec);
    out->wMilliseconds = static_cast<WORD>(ms);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    auto& s = TheClockState();
    // A window timer is identified by (window, id); setting it again replaces it.
    if (window) {
        for (auto& t : s.timers) {
            if (t.alive && t.window == window && t.id == id) {
                t.interval = elapseMs;
                t.proc = proc;
                t.last = timeGetTime();
                return 1;
            }
        }
    } else {
        id = s.nextAutoId++;
    }
    s.timers.push_back({window, id, elapseMs, proc, timeGetTime(), true});
    return window ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    for (auto& t : TheClockState().timers) {
        if (t.alive && t.window == window && t.id == id) {
            t.alive = false;
            return TRUE;
        }
    }
    return FALSE;
}

int PumpWindowMessages() {
    auto& s = TheClockState();
    int delivered = 0;
    // Timers may be set or killed by a timer procedure: walk by index over the
    // entries that existed when the pump started.
    size_t count = s.timers.size();
    for (size_t i = 0; i < count && i < s.timers.size(); ++i) {
        TimerEntry t = s.timers[i];
        if (!t.alive) continue;
        DWORD now = timeGetTime();
        if (static_cast<DWORD>(now - t.last) < t.interval) continue;
        s.timers[i].last = now;
        if (t.proc) t.proc(t.window, WM_TIMER, t.id, now);
        ++delivered;
    }
    std::erase_if(s.timers, [](const TimerEntry& t) { return !t.alive; });
    return delivered;
}

std::uint64_t VGLGetTimer() {
    if (TheClockState().manual) return TheClockState().manualCounter;
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - g_start).count());
}

std::uint64_t VGLGetTimerResolution() { return 1000000000ull; }

namespace Win32Clock {
void SetManual(bool manual) { TheClockState().manual = manual; }
bool IsManual() { return TheClockState().manual; }
void SetMilliseconds(DWORD ms) { TheClockState().manualMs = ms; }
void AdvanceMilliseconds(DWORD ms) { TheClockState().manualMs += ms; }
void SetCounter(std::uint64_t ticks) { TheClockState().manualCounter = ticks; }
void AdvanceCounter(std::uint64_t ticks) { TheClockState().manualCounter += ticks; }
void SetLocalTime(const SYSTEMTIME& t) { TheClockState().manualLocal = t; }
int ActiveTimerCount() {
    int n = 0;
    for (const auto& t : TheClockState().timers) n += t.alive ? 1 : 0;
    return n;
}
void KillAllTimers() { TheClockState().timers.clear(); }
}  // namespace Win32Clock
