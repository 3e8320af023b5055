// The clipboard stand-in: open and close, the CF_TEXT handle and its bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "Win32/Clipboard.h"

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { Win32Clipboard::Clear(); }
    void TearDown() override { Win32Clipboard::Clear(); }
};

TEST_F(ClipboardTest, TextIsReadWhileOpen) {
    Win32Clipboard::SetText("pasted text");
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));  // one opener at a time
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT + 1), nullptr);  // no other format
    const char* text = static_cast<const char*>(GlobalLock(data));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "pasted text");
    EXPECT_TRUE(GlobalUnlock(data));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
}

TEST_F(ClipboardTest, EmptyClipboardHasNoData) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_FALSE(GlobalUnlock(nullptr));
    EXPECT_TRUE(CloseClipboard());
}

}  // namespace
