// The game timer and the server clock.
#include <gtest/gtest.h>

#include <ctime>

#include "Manager/CBattleArenaManager.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CRaidOpenTimeManager.h"
#include "Network/STWorldDate.h"
#include "System/CGameServerTimeManager.h"
#include "System/VGameTimer.h"
#include "Win32/Time.h"

namespace game_clock_test {

namespace {

// The value is 64-bit because positions such as 100 * kSecond (10^11) do not fit in 32 bits.
// Fractions such as kSecond / 4 divide without a remainder.
constexpr std::uint64_t kSecond = 1000000000ull;  // counter ticks per second

// Puts the counter in the test's hands, so every advance is exact. It starts at 100 s, which
// leaves room to step backwards without going below zero.
struct GameTimerTest : ::testing::Test {
    void SetUp() override {
        Win32Clock::SetManual(true);
        Win32Clock::SetCounter(100 * kSecond);
        timer.Init();
        timer.Update();  // the first update takes the counter as its start
    }
    // Manual mode belongs to the clock, not to the fixture, so it would stay on for later tests if
    // it were not ended here.
    void TearDown() override { Win32Clock::SetManual(false); }
    VGameTimer timer{false};
};

TEST_F(GameTimerTest, FollowsTheCounter) {
    EXPECT_FLOAT_EQ(timer.GetTime(), 0.0f);
    Win32Clock::AdvanceCounter(kSecond / 4);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetTimeDifference(), 0.25f);
    EXPECT_FLOAT_EQ(timer.GetTime(), 0.25f);
}

// The counter moves 2.5 s in a single frame. The reported difference stops at 1.0, while the total
// time takes the whole 2.5 s.
TEST_F(GameTimerTest, LongFrameCapsTheDifferenceButNotTheTime) {
    Win32Clock::AdvanceCounter(5 * kSecond / 2);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetTimeDifference(), 1.0f);
    EXPECT_FLOAT_EQ(timer.GetTime(), 2.5f);
}

TEST_F(GameTimerTest, BackwardsCounterAdvancesOneMillisecond) {
    Win32Clock::AdvanceCounter(kSecond);
    timer.Update();
    // The last update saw 101 s and this one sees 100.5 s. Instead of a negative step the timer
    // adds 0.001, giving 1.0 + 0.001 = 1.001.
    Win32Clock::SetCounter(100 * kSecond + kSecond / 2);  // half a second back
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetTimeDifference(), 0.001f);
    EXPECT_FLOAT_EQ(timer.GetTime(), 1.001f);
    // The lower counter is the new reference: the next half second counts fully.
    Win32Clock::AdvanceCounter(kSecond / 2);
    // From 100.5 s to 101 s counts as 0.5, although the counter had already reached 101 s before
    // the step back.
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetTimeDifference(), 0.5f);
}

// The 3 s advance has no effect: each update adds 1/33 s, even the second one, before which the
// counter does not move at all.
TEST_F(GameTimerTest, FixedRateIgnoresTheCounter) {
    timer.m_bFixedRate = true;
    Win32Clock::AdvanceCounter(3 * kSecond);
    timer.Update();
    EXPECT_NEAR(timer.GetTimeDifference(), 1.0 / 33.0, 1e-6);
    timer.Update();
    EXPECT_NEAR(timer.GetTime(), 2.0 / 33.0, 1e-6);
}

TEST_F(GameTimerTest, SlowMotionHalvesTheAdvance) {
    timer.m_bSlowMotion = true;
    Win32Clock::AdvanceCounter(kSecond);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetTimeDifference(), 0.5f);
    EXPECT_FLOAT_EQ(timer.GetTime(), 0.5f);
}

// The timer adds differences to its current time and does not derive it from the counter's start.
// The half second therefore leads from 1.0 to 1.5, not to 3.5.
TEST_F(GameTimerTest, SetTimeIsContinuedByLaterUpdates) {
    Win32Clock::AdvanceCounter(3 * kSecond);
    timer.Update();
    timer.SetTime(1.0f);
    Win32Clock::AdvanceCounter(kSecond / 2);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetTime(), 1.5f);
}

// The three managers are singletons whose counts survive from test to test. SetUp records where
// they stand, and the tests compare against these values, not against zero.
struct ServerClockTest : ::testing::Test {
    void SetUp() override {
        clock.Reset();
        minuteChanges = CRaidOpenTimeManager::GetInstance().m_iMinuteChanges;
        arenaSteps = CBattleArenaManager::GetInstance().m_iSecondSteps;
        coolSteps = CItemCoolTimeManager::GetInstance().m_iSecondSteps;
    }
    // Starts the clock at `tick` with a server time at second 30 of a minute.
    void Start(DWORD tick) {
        // The tick comes before the date, so the date counts from this tick: after Start(10000)
        // the first whole second is complete at 11000.
        clock.OnTimer(tick);
        STWorldDate date;
        date.time = 1700000010;  // 22:13:30 UTC
        date.year = 2023;
        date.month = 11;
        date.day = 14;
        clock.SetServerTime(&date);
        ASSERT_TRUE(clock.IsValid());
    }
    CGameServerTimeManager clock;
    int minuteChanges = 0, arenaSteps = 0, coolSteps = 0;
};

TEST_F(ServerClockTest, InvalidUntilTheFirstDate) {
    // Ticks alone do not make the clock valid, and neither does a null date.
    clock.OnTimer(5000);
    EXPECT_FALSE(clock.IsValid());
    clock.SetServerTime(nullptr);
    EXPECT_FALSE(clock.IsValid());
}

TEST_F(ServerClockTest, AdvancesByWholeSecondsAndKeepsTheRemainder) {
    Start(10000);
    const std::int64_t t0 = clock.GetServerTime();
    const std::int64_t d0 = clock.GetServerDate();
    clock.OnTimer(10999);
    EXPECT_EQ(clock.GetServerTime(), t0);
    EXPECT_EQ(CBattleArenaManager::GetInstance().m_iSecondSteps, arenaSteps);
    // 2500 ms since the base of 10000 make two whole seconds. The base moves on by 2000 only, so
    // no fraction is lost.
    clock.OnTimer(12500);
    EXPECT_EQ(clock.GetServerTime(), t0 + 2);
    EXPECT_EQ(clock.GetServerDate(), d0 + 2);
    EXPECT_EQ(clock.GetBaseTick(), 12000u);  // 500 ms carried over
    // The managers are stepped once per timer call that completes a second, not once per second:
    // two seconds passed here, but the count rises by one.
    EXPECT_EQ(CBattleArenaManager::GetInstance().m_iSecondSteps, arenaSteps + 1);
    EXPECT_EQ(CItemCoolTimeManager::GetInstance().m_iSecondSteps, coolSteps + 1);
    clock.OnTimer(12999);
    EXPECT_EQ(clock.GetServerTime(), t0 + 2);
    clock.OnTimer(13000);
    EXPECT_EQ(clock.GetServerTime(), t0 + 3);
}

// The machine has been up for 50 s when a date arrives before the first
// one-second tick: the clock counts from the date's arrival, not from boot.
TEST_F(ServerClockTest, DateBeforeTheFirstTickCountsFromItsArrival) {
    Win32Clock::SetManual(true);
    Win32Clock::SetMilliseconds(50000);
    STWorldDate date;
    date.time = 1700000010;
    date.year = 2023;
    date.month = 11;
    date.day = 14;
    clock.SetServerTime(&date);
    // No tick has come yet, so the base is taken from the system's millisecond clock. A base of 0
    // would add 50 seconds at the first tick.
    EXPECT_EQ(clock.GetBaseTick(), 50000u);
    clock.OnTimer(50999);
    EXPECT_EQ(clock.GetServerTime(), 1700000010);
    clock.OnTimer(51000);
    EXPECT_EQ(clock.GetServerTime(), 1700000011);
    Win32Clock::SetManual(false);
}

TEST_F(ServerClockTest, TickWrapAround) {
    Start(0xFFFFFE00u);                // 512 ms before the wrap
    const std::int64_t t0 = clock.GetServerTime();
    // The unsigned 32-bit difference is 0x600 = 1536 ms despite the wrap. One second is counted,
    // and the new base wraps too: 1000 - 512 = 488.
    clock.OnTimer(0x00000400u);        // 1536 ms later, after the wrap
    EXPECT_EQ(clock.GetServerTime(), t0 + 1);
    EXPECT_EQ(clock.GetBaseTick(), 0xFFFFFE00u + 1000u);
}

TEST_F(ServerClockTest, MinuteChangeIsReported) {
    Start(1000);
    clock.OnTimer(1000 + 29000);  // second 59: same minute
    EXPECT_EQ(CRaidOpenTimeManager::GetInstance().m_iMinuteChanges, minuteChanges);
    // The clock goes from second 59 straight to second 1 of the next minute. The change is noticed
    // although no tick falls on second 0.
    clock.OnTimer(1000 + 31000);  // into the next minute
    EXPECT_EQ(CRaidOpenTimeManager::GetInstance().m_iMinuteChanges, minuteChanges + 1);
}

}  // namespace

}  // namespace game_clock_test
