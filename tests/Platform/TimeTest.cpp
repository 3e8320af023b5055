// Clocks and window timers.
#include <gtest/gtest.h>

#include <vector>

#include "Win32/Time.h"

namespace {

// Moves a hand-set clock past timer deadlines and checks what one message pump delivers to Record,
// which collects the times in g_fired. The clock and the timers are process-wide, so the fixture
// clears them before and after each test and turns manual time off again at the end.
std::vector<DWORD> g_fired;
void Record(HWND, UINT message, UINT_PTR, DWORD time) {
    EXPECT_EQ(message, WM_TIMER);
    g_fired.push_back(time);
}

struct ManualClock : ::testing::Test {
    void SetUp() override {
        Win32Clock::SetManual(true);
        Win32Clock::KillAllTimers();
        g_fired.clear();
    }
    void TearDown() override {
        Win32Clock::KillAllTimers();
        Win32Clock::SetManual(false);
    }
};

TEST_F(ManualClock, TimerFiresOncePerPumpAndCoalesces) {
    Win32Clock::SetMilliseconds(0xFFFFFC00u);  // 1024 ms before the 32-bit wrap
    HWND window = reinterpret_cast<HWND>(0x10);
    SetTimer(window, 0, 1000, Record);
    Win32Clock::AdvanceMilliseconds(999);
    EXPECT_EQ(PumpWindowMessages(), 0);
    Win32Clock::AdvanceMilliseconds(1);  // still before the wrap
    EXPECT_EQ(PumpWindowMessages(), 1);
    // The clock now stands 4500 ms after the start, past the deadlines at 2000, 3000 and 4000, yet
    // one pump makes a single call.
    Win32Clock::AdvanceMilliseconds(3500);  // across the wrap, three periods missed
    EXPECT_EQ(PumpWindowMessages(), 1);
    ASSERT_EQ(g_fired.size(), 2u);
    EXPECT_EQ(g_fired[1], 0xFFFFFC00u + 4500u);  // wrapped value
    EXPECT_TRUE(KillTimer(window, 0));
    EXPECT_FALSE(KillTimer(window, 0));
    Win32Clock::AdvanceMilliseconds(5000);
    EXPECT_EQ(PumpWindowMessages(), 0);
}

TEST_F(ManualClock, SettingTheSameTimerReplacesIt) {
    HWND window = reinterpret_cast<HWND>(0x10);
    SetTimer(window, 7, 1000, Record);
    SetTimer(window, 7, 50, Record);
    EXPECT_EQ(Win32Clock::ActiveTimerCount(), 1);
    Win32Clock::AdvanceMilliseconds(50);
    // Only the second period, 50 ms, can be due here; the 1000 ms one would still be waiting.
    EXPECT_EQ(PumpWindowMessages(), 1);
}

TEST_F(ManualClock, ClocksFollowTheManualValues) {
    Win32Clock::SetMilliseconds(1234);
    Win32Clock::SetCounter(5000000000ull);
    EXPECT_EQ(timeGetTime(), 1234u);
    EXPECT_EQ(VGLGetTimer(), 5000000000ull);
    Sleep(100000);  // does not block while manual
    EXPECT_EQ(timeGetTime(), 1234u);
}

}  // namespace
