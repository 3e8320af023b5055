// The signal-safe text builder and calendar split, against the C library.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "System/SafeText.h"

namespace {

struct FormatCase {
    const char* name;
    std::string (*run)(SafeText& text);
    std::string (*reference)();
};

#define QM_CASE(NAME, ...)                                                                      \
    FormatCase {                                                                                \
        NAME, [](SafeText& t) { t.Format(__VA_ARGS__); return std::string(t.c_str()); },         \
            [] { char b[512]; std::snprintf(b, sizeof(b), __VA_ARGS__); return std::string(b); } \
    }

const FormatCase kFormatCases[] = {
    QM_CASE("plain", "no conversions"),
    QM_CASE("signed", "%d %i %d", -42, 7, 0),
    QM_CASE("extremes", "%d %d %lld %llu", -2147483647 - 1, 2147483647, -9223372036854775807LL - 1,
            18446744073709551615ULL),
    QM_CASE("hex", "0x%08x 0x%08llx %X %x", 0xC0000005u, 0x7fff12345678ULL, 0xABCu, 0u),
    QM_CASE("padding", "%02d-%02d %2d %5d|%05d", 4, 17, 9, -12, -12),
    QM_CASE("strings", "[%s] %c%c %%", "text", 'a', 'Z'),
    QM_CASE("long", "%ld percent %lu", 93L, 5UL),
    QM_CASE("fixed", "<<%.2f>> <<%.2f>> <<%.0f>> <<%.3f>>", 1234.567, 0.005, 2.75, -0.25),
};

class SafeFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(SafeFormat, MatchesPrintf) {
    SafeTextBuffer<512> text;
    EXPECT_EQ(GetParam().run(text), GetParam().reference());
}

INSTANTIATE_TEST_SUITE_P(Conversions, SafeFormat, testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeText, CutsOffAndStaysTerminated) {
    SafeTextBuffer<8> text;
    text.Format("%s-%d", "abcdef", 12345);
    EXPECT_STREQ(text.c_str(), "abcdef-");
    EXPECT_TRUE(text.truncated());
    text.Clear();
    EXPECT_TRUE(text.empty());
    text.FormatPrepared("%q%");  // not understood: copied as it stands
    EXPECT_STREQ(text.c_str(), "%q%");
    text.Clear();
    text.Append(nullptr, 3);
    text.Append(static_cast<const char*>(nullptr));
    EXPECT_STREQ(text.c_str(), "(null)");
}

TEST(SafeText, CalendarSplitMatchesTheLibrary) {
    const long long moments[] = {0, -1, 951782400 /* 2000-02-29 */, 1715979849, 4102444800 /* 2100-01-01 */,
                                 -2208988800LL /* 1900-01-01 */, 1709251199};
    for (long long moment : moments) {
        for (long long offset : {0LL, 32400LL, -18000LL}) {
            SCOPED_TRACE(std::to_string(moment) + " " + std::to_string(offset));
            time_t shifted = static_cast<time_t>(moment + offset);
            tm expected{};
            ASSERT_NE(gmtime_r(&shifted, &expected), nullptr);
            const SafeCivilTime t = SafeSplitTime(moment, offset);
            EXPECT_EQ(t.year, expected.tm_year + 1900);
            EXPECT_EQ(t.month, expected.tm_mon + 1);
            EXPECT_EQ(t.day, expected.tm_mday);
            EXPECT_EQ(t.hour, expected.tm_hour);
            EXPECT_EQ(t.minute, expected.tm_min);
            EXPECT_EQ(t.second, expected.tm_sec);
        }
    }
}

}  // namespace
