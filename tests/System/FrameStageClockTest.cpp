// The frame's stage clock: each stretch of time is charged to exactly one
// stage (a nested scope's time is its own, not its caller's), the base
// stage changes where the frame's steps begin, and nothing is charged while
// the clock is off.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "System/FrameStageClock.h"

namespace {

using FrameStageClock::Stage;
using SteadyClock = std::chrono::steady_clock;

constexpr std::uint64_t kMs = 1000000;

void SpinFor(std::chrono::microseconds span) {
    const auto end = SteadyClock::now() + span;
    while (SteadyClock::now() < end) {
    }
}

std::uint64_t TotalOf(const std::uint64_t (&totals)[FrameStageClock::kStageCount]) {
    std::uint64_t sum = 0;
    for (std::uint64_t t : totals) sum += t;
    return sum;
}

class FrameStageClockTest : public ::testing::Test {
protected:
    void TearDown() override { FrameStageClock::SetEnabled(false); }
};

TEST_F(FrameStageClockTest, NestedScopesChargeTheirOwnTimeAndTheStretchesAddUpToTheWhole) {
    const auto start = SteadyClock::now();
    FrameStageClock::SetEnabled(true);
    FrameStageClock::SetBase(Stage::Movers);
    SpinFor(std::chrono::milliseconds(1));
    {
        const FrameStageClock::Scope ai(Stage::Ai);
        SpinFor(std::chrono::milliseconds(2));
        {
            const FrameStageClock::Scope combat(Stage::Combat);
            SpinFor(std::chrono::milliseconds(1));
        }
        SpinFor(std::chrono::milliseconds(1));
    }
    SpinFor(std::chrono::milliseconds(1));
    FrameStageClock::SetBase(Stage::NetworkPump);
    SpinFor(std::chrono::milliseconds(1));
    std::uint64_t totals[FrameStageClock::kStageCount] = {};
    FrameStageClock::ReadTotals(totals);
    const auto elapsed =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - start).count());

    EXPECT_GE(totals[int(Stage::Movers)], 2 * kMs);
    EXPECT_GE(totals[int(Stage::Ai)], 3 * kMs);
    EXPECT_GE(totals[int(Stage::Combat)], 1 * kMs);
    EXPECT_GE(totals[int(Stage::NetworkPump)], 1 * kMs);
    EXPECT_EQ(totals[int(Stage::Ui)], 0u);
    EXPECT_EQ(totals[int(Stage::Sound)], 0u);
    // Every stretch went to one stage: together they are the time since the
    // clock was turned on, never more.
    EXPECT_LE(TotalOf(totals), elapsed);
    EXPECT_GE(TotalOf(totals), 7 * kMs);
}

TEST_F(FrameStageClockTest, OffChargesNothingAndTurningItOnStartsFromZero) {
    FrameStageClock::SetEnabled(false);
    {
        const FrameStageClock::Scope ui(Stage::Ui);
        SpinFor(std::chrono::microseconds(500));
    }
    FrameStageClock::SetBase(Stage::Movers);
    std::uint64_t totals[FrameStageClock::kStageCount] = {};
    FrameStageClock::ReadTotals(totals);
    EXPECT_EQ(TotalOf(totals), 0u);

    FrameStageClock::SetEnabled(true);
    FrameStageClock::ReadTotals(totals);
    EXPECT_LT(TotalOf(totals), 1 * kMs);
    EXPECT_EQ(totals[int(Stage::Ui)], 0u);
    // The names reports show.
    EXPECT_STREQ(FrameStageClock::StageName(Stage::DeferredPackets), "deferred packets");
}

TEST_F(FrameStageClockTest, ScopesDeeperThanTheStackStayChargedToTheDeepestStage) {
    FrameStageClock::SetEnabled(true);
    {
        const FrameStageClock::Scope outer(Stage::Camera);
        // Far more nesting than the stack holds: the extra levels neither
        // move the charge nor unbalance the way back.
        struct Nest {
            static void Down(int depth) {
                const FrameStageClock::Scope s(Stage::Sound);
                if (depth > 0) Down(depth - 1);
                else SpinFor(std::chrono::microseconds(300));
            }
        };
        Nest::Down(100);
        SpinFor(std::chrono::milliseconds(1));
    }
    std::uint64_t totals[FrameStageClock::kStageCount] = {};
    FrameStageClock::ReadTotals(totals);
    EXPECT_GE(totals[int(Stage::Sound)], 300000u);
    EXPECT_GE(totals[int(Stage::Camera)], 1 * kMs);  // back at the outer scope after the nest
}

}  // namespace
