// The server-number rules: a server float becomes an integer only when it is
// finite and its truncation fits the type; 64-bit sums and differences of
// server amounts saturate at the limits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Network/ServerNumbers.h"

namespace server_numbers_test {
namespace {

using ServerNumbers::ToInteger;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

TEST(ServerNumbers, AFloatBecomesAnIntegerOnlyWhenItsTruncationFits) {
    struct Case {
        double value;
        bool fits;
        long long expected;
    };
    // int: [-2^31, 2^31).
    const Case ints[] = {{0.0, true, 0},
                         {-0.0, true, 0},
                         {2.9, true, 2},
                         {-2.9, true, -2},
                         {2147483647.0, true, 2147483647},
                         {2147483647.9, true, 2147483647},
                         {2147483648.0, false, 0},
                         {-2147483648.0, true, -2147483648LL},
                         {-2147483648.9, true, -2147483648LL},
                         {-2147483649.0, false, 0},
                         {1e30, false, 0},
                         {-1e300, false, 0},
                         {kNaN, false, 0},
                         {kInf, false, 0},
                         {-kInf, false, 0}};
    for (const Case& c : ints) {
        // 77 is no case's expected result, so a refusal that wrote 0 or a clamped limit would
        // show.
        int out = 77;
        EXPECT_EQ(ToInteger(c.value, out), c.fits) << c.value;
        EXPECT_EQ(out, c.fits ? c.expected : 77) << c.value << ": a refusal leaves the integer as it was";
    }
    // 64-bit: 2^63 (what INT64_MAX rounds to as a double) does not fit.
    std::int64_t big = 5;
    EXPECT_FALSE(ToInteger(9223372036854775807.0, big));
    EXPECT_EQ(big, 5);
    // The lower limit is -2^63, a power of two that a double holds exactly, so unlike the upper
    // limit it is accepted.
    EXPECT_TRUE(ToInteger(-9223372036854775808.0, big));
    EXPECT_EQ(big, kMin64);
    // Doubles just below 2^63 lie 1024 apart, which makes this value 2^63 - 1024.
    EXPECT_TRUE(ToInteger(9223372036854774784.0, big));  // the largest double below 2^63
    EXPECT_EQ(big, 9223372036854774784LL);
    // Unsigned: [0, 2^digits); -0.5 truncates to 0.
    std::uint16_t percent = 9;
    EXPECT_TRUE(ToInteger(-0.5f, percent));
    EXPECT_EQ(percent, 0);
    EXPECT_FALSE(ToInteger(-1.0f, percent));
    EXPECT_FALSE(ToInteger(65536.0f, percent));
    // A float holds 65535.5 exactly. Truncation gives 65535, which fits; rounding to nearest would
    // give 65536, which does not.
    EXPECT_TRUE(ToInteger(65535.5f, percent));
    EXPECT_EQ(percent, 65535);
    std::uint8_t byte = 0;
    // NaN compares false with everything, so a test asking only whether the value is too small or
    // too large would let it through.
    EXPECT_FALSE(ToInteger(std::numeric_limits<float>::quiet_NaN(), byte));
}

TEST(ServerNumbers, ARefusedFloatIsLoggedOnceForItsHandler) {
    // The log history is static and shared, so lines left by earlier tests must go before
    // counting.
    CDebugLog::ClearAll();
    int out = 0;
    EXPECT_FALSE(ServerNumbers::ReadInteger(1e30f, out, "receive_TEST", "the value"));
    EXPECT_TRUE(ServerNumbers::ReadInteger(12.0f, out, "receive_TEST", "the value"));
    EXPECT_EQ(out, 12);
    int lines = 0;
    // Each comparison adds 0 or 1. Only lines with the whole 1e+30 text count, so the total shows
    // that the refusal was logged once, not twice.
    for (const std::string& line : CDebugLog::GetHistory())
        lines += line.find("receive_TEST : the value 1e+30 is no whole number the client can hold; the message is "
                           "refused") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(ServerNumbers, SumsAndDifferencesSaturateAtTheLimits) {
    struct Case {
        std::int64_t a, b, sum, difference;
    };
    // Each pair is both added and subtracted. For {0, kMin64} the difference would be 2^63, one
    // above the top, so it stops at kMax64. For {kMax64, kMin64} the sum is exactly -1 and must
    // not saturate.
    const Case cases[] = {{1, 2, 3, -1},
                          {kMax64, 1, kMax64, kMax64 - 1},
                          {kMax64, kMax64, kMax64, 0},
                          {kMin64, -1, kMin64, kMin64 + 1},
                          {kMin64, 1, kMin64 + 1, kMin64},
                          {0, kMin64, kMin64, kMax64},
                          {kMax64, kMin64, -1, kMax64},
                          {kMin64, kMax64, -1, kMin64}};
    for (const Case& c : cases) {
        EXPECT_EQ(ServerNumbers::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(ServerNumbers::SaturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
}

// The unsigned 64-bit amounts the client keeps signed: 2^63 and above read
// as the signed top, never as a negative amount.
TEST(ServerNumbers, AnUnsignedAmountIsHeldAtTheSignedTop) {
    struct Case {
        std::uint64_t amount;
        std::int64_t held;
    };
    // kMax64 is cast before 1500 is added, because the signed sum would overflow. The cases cover
    // the last amount that fits and two above it; a plain cast of UINT64_MAX to signed would give
    // -1.
    const Case cases[] = {{0, 0},
                          {5000, 5000},
                          {static_cast<std::uint64_t>(kMax64), kMax64},
                          {static_cast<std::uint64_t>(kMax64) + 1500, kMax64},
                          {UINT64_MAX, kMax64}};
    for (const Case& c : cases) EXPECT_EQ(ServerNumbers::SignedAmount(c.amount), c.held) << c.amount;
}

}  // namespace
}  // namespace server_numbers_test
