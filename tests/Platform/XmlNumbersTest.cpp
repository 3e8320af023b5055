// The world files' number readers: exactly the numbers a plain from_chars
// walk over the text reads, for short and long texts, every token shape
// and the characters next to the digits.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/VisXmlNumbers.h"

namespace {

// `count` blank-separated finite numbers within -limit..limit, nothing else.
bool ReferenceFloats(std::string_view text, float* out, int count, float limit) {
    const char* p = text.data();
    const char* end = p + text.size();
    // No blank is demanded between two numbers: "1-2" reads as 1 and then -2. Only the space
    // counts as a blank, so a tab makes the next read fail.
    for (int i = 0; i < count; ++i) {
        while (p < end && *p == ' ') ++p;
        float value = 0.0f;
        const auto [next, ec] = std::from_chars(p, end, value);
        // from_chars also accepts "inf" and "nan". The finite test has to catch nan, because
        // comparing it with the limit is false and would let it through.
        if (ec != std::errc() || !std::isfinite(value) || std::fabs(value) > limit) return false;
        out[i] = value;
        p = next;
    }
    while (p < end && *p == ' ') ++p;
    return p == end;
}

// Leading blanks are skipped but trailing ones are refused, unlike in ReferenceFloats: " 7" reads
// and "7 " does not. The value is written only on success.
bool ReferenceInt(std::string_view text, int& value, int low, int high) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && *p == ' ') ++p;
    // The wider type lets 2147483648 be read and then refused by the range; a run of twenty nines
    // overflows even this type and fails through ec.
    long long read = 0;
    const auto [next, ec] = std::from_chars(p, end, read);
    if (ec != std::errc() || next != end || read < low || read > high) return false;
    value = static_cast<int>(read);
    return true;
}

// The same answer and bit for bit the same numbers as the reference. The
// text is copied to a buffer of its own size, so that a read past its end
// is caught by the sanitizer.
void ExpectSameAsReference(const std::string& text) {
    const std::vector<char> exact(text.begin(), text.end());
    const std::string_view view(exact.data(), exact.size());
    for (int count = 1; count <= 3; ++count) {
        float got[3] = {0, 0, 0}, want[3] = {0, 0, 0};
        const bool ok = ReadXmlFloats(view, got, count);
        // ReadXmlFloats gets no limit above, so this also pins its default: 10000000 is accepted
        // and 10000001 is not.
        ASSERT_EQ(ok, ReferenceFloats(view, want, count, 1.0e7f)) << '[' << text << "] count " << count;
        // Comparing bytes tells -0 from 0, which == would not. After a failure the numbers are not
        // compared, as the reference may already have written some.
        if (ok) ASSERT_EQ(std::memcmp(got, want, sizeof(float) * static_cast<std::size_t>(count)), 0) << '[' << text << ']';
    }
    int got = 0, want = 0;
    const bool ok = ReadXmlInt(view, got, -2147483647, 2147483647);
    ASSERT_EQ(ok, ReferenceInt(view, want, -2147483647, 2147483647)) << '[' << text << ']';
    if (ok) ASSERT_EQ(got, want) << '[' << text << ']';
}

TEST(XmlNumbers, TokenShapesReadAsFromChars) {
    // '/' and ':' are the ASCII neighbours of '0' and '9', so they catch a digit test that is off
    // by one.
    const char* const cases[] = {
        "", " ", "0", "-0", "7", "-", "--1", "+1", "12", "1234567", "12345678", "-1234567", "-12345678",
        "0000001", "00000001", "000000000000000000000001", "123456789012345678", "1234567890123456789",
        "99999999999999999999", "1.5", "1e3", "1E3", "-2.5e-1", ".5", "5.", "1x", "x1", "1/", "1:", "/1", ":1",
        "1\xFA", "1\xFF", "\xFA", "1 2 3", "1 2 3 ", "  1  2  3", "1 2", "1 2 3 4", "10000000", "9999999",
        "-9999999", "10000001", "1e30", "nan", "inf", "0x10", "12 -7 0", "2250 4750 0", "200 200 300",
        "45 0 0", "1\t2 3", "1,2,3", "1234567 1234567 1234567", "12345678 1 1", "1 12345678 1", "1 1 12345678",
        "1 1 1.", "1 1 1e", "1 1 1E2", "-1 -2 -3", "- 1 2 3", "1 2 3x", "3000000000", "-2147483647",
        "-2147483648", "2147483647", "2147483648", "1 2 3\xFA", "1234567\xFA", "12345\x2F\x3A",
        "1234567e1", "1 2 3e10", "12 34 5.5", "12 34 5E1", "-1234567 -7654321 -1",
    };
    for (const char* text : cases) ExpectSameAsReference(text);
}

TEST(XmlNumbers, RandomTextsReadAsFromChars) {
    const std::string alphabet = "0123456789000111 -.eE+x/:\xFA\xFF";
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937 random(20261221);
    for (int i = 0; i < 60000; ++i) {
        // Lengths run from 0 to 23, so empty texts occur too.
        std::string text(random() % 24, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        ExpectSameAsReference(text);
    }
}

TEST(XmlNumbers, TheLimitAndTheRangeHold) {
    float v[3];
    // The limit itself is still allowed, on both signs.
    EXPECT_TRUE(ReadXmlFloats("100 -100 0", v, 3, 100.0f));
    EXPECT_FALSE(ReadXmlFloats("101 0 0", v, 3, 100.0f));
    EXPECT_FALSE(ReadXmlFloats("0 0 -101", v, 3, 100.0f));
    int i = 0;
    EXPECT_TRUE(ReadXmlInt("27", i, -1, 27));
    EXPECT_EQ(i, 27);
    EXPECT_FALSE(ReadXmlInt("28", i, -1, 27));
    EXPECT_FALSE(ReadXmlInt("-2", i, -1, 27));
    EXPECT_FALSE(ReadXmlInt(static_cast<const char*>(nullptr), i, 0, 1));
    EXPECT_FALSE(ReadXmlFloats(static_cast<const char*>(nullptr), v, 3));
}

}  // namespace
