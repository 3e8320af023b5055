// Text conversions at the boundaries.
#include <gtest/gtest.h>

#include "Engine/TextConvert.h"

namespace {

// Converts sample text between wide strings, UTF-16LE and UTF-8, and compares the results with
// hand-written bytes and characters.
TEST(TextConvert, Utf16RoundTripIncludingSurrogatePairs) {
    const std::wstring text = L"A\u00e9\u65e5\U0001F600";
    std::string bytes;
    EXPECT_EQ(TextConvert::AppendWideAsUtf16Le(text, bytes), 5u);
    // The length of 10 is spelled out because the literal holds zero bytes. U+1F600 becomes the
    // pair D83D DE00, so four characters give five units.
    EXPECT_EQ(bytes, std::string("A\0\xe9\0\xe5\x65\x3d\xd8\x00\xde", 10));
    EXPECT_EQ(TextConvert::Utf16Length(text), 5u);
    EXPECT_EQ(TextConvert::Utf16LeToWide(reinterpret_cast<const std::uint8_t*>(bytes.data()), 5), text);
}

TEST(TextConvert, MalformedInputBecomesReplacement) {
    const std::uint8_t lone[] = {0x00, 0xD8, 0x41, 0x00};  // unpaired high surrogate, then 'A'
    EXPECT_EQ(TextConvert::Utf16LeToWide(lone, 2), std::wstring(L"\uFFFDA"));
    EXPECT_EQ(TextConvert::Utf8ToWide("a\xC3"), std::wstring(L"a\uFFFD"));
    EXPECT_EQ(TextConvert::Utf8ToWide("\xC0\xAF"), std::wstring(L"\uFFFD\uFFFD"));  // overlong
    EXPECT_EQ(TextConvert::WideToUtf8(L"\u65e5x"), "\xE6\x97\xA5x");
}

}  // namespace
