#pragma once
// Clocks and timers. timeGetTime is a 32-bit millisecond counter that wraps;
// SetTimer timers are delivered by PumpWindowMessages, which the engine's run
// step calls (as the message loop would). Tests can drive both clocks by hand.
#include <cstdint>

#include "Win32/WinTypes.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct SYSTEMTIME {
    WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

DWORD timeGetTime();
UINT timeBeginPeriod(UINT period);
UINT timeEndPeriod(UINT period);
DWORD GetTickCount();
// The same clock in 64 bits: it does not wrap.
std::uint64_t GetTickCount64();
void Sleep(DWORD milliseconds);
void GetLocalTime(SYSTEMTIME* out);

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);

// Delivers WM_TIMER to every timer whose interval has passed (missed periods
// coalesce into one message, as on the original platform). Returns the number
// of timer messages delivered.
int PumpWindowMessages();

// The engine's high-resolution counter.
std::uint64_t VGLGetTimer();
std::uint64_t VGLGetTimerResolution();  // ticks per second

namespace Win32Clock {
// Manual clocks for tests: while manual, timeGetTime and VGLGetTimer return the
// values set here and Sleep does not block.
void SetManual(bool manual);
bool IsManual();
void SetMilliseconds(DWORD ms);
void AdvanceMilliseconds(DWORD ms);
void SetCounter(std::uint64_t ticks);
void AdvanceCounter(std::uint64_t ticks);
// Local time returned by GetLocalTime while manual.
void SetLocalTime(const SYSTEMTIME& t);
int ActiveTimerCount();
void KillAllTimers();
}  // namespace Win32Clock
