// The engine stand-in's journal of screen texts printed each frame: it keeps
// the latest kPrintedKept texts, oldest first, with their layer, position
// and colour, also once it has wrapped around many times, and starts afresh
// after a clear.
#include <gtest/gtest.h>

#include <string>

#include "Engine/VisMessage.h"

namespace {

class ScreenTextJournal : public ::testing::Test {
protected:
    void SetUp() override { VisMessage_cl::ClearPrinted(); }
    void TearDown() override {
        VisMessage_cl::ClearPrinted();
        VisMessage_cl::SetTextColor(0xFFFFFFFFu);
    }
    // Text n at (n, 2n) in colour n on layer n % 7; the long texts do not
    // fit a short string.
    static void PrintNumbered(int from, int count) {
        for (int n = from; n < from + count; ++n) {
            VisMessage_cl::SetTextColor(static_cast<unsigned>(n));
            const std::string text = n % 3 == 0 ? "a long printed text number " + std::to_string(n) : std::to_string(n);
            VisMessage_cl::Print(n % 7, n, 2 * n, text.c_str());
        }
    }
    static void ExpectNumbered(int first, int last) {
        const auto printed = VisMessage_cl::GetPrinted();
        ASSERT_EQ(printed.size(), static_cast<std::size_t>(last - first + 1));
        for (int n = first; n <= last; ++n) {
            const VisMessage_cl::Printed& p = printed[static_cast<std::size_t>(n - first)];
            SCOPED_TRACE(n);
            EXPECT_EQ(p.text, n % 3 == 0 ? "a long printed text number " + std::to_string(n) : std::to_string(n));
            EXPECT_EQ(p.layer, n % 7);
            EXPECT_EQ(p.x, n);
            EXPECT_EQ(p.y, 2 * n);
            EXPECT_EQ(p.color, static_cast<unsigned>(n));
        }
    }
};

TEST_F(ScreenTextJournal, KeepsTheLatestTextsOldestFirst) {
    constexpr int kept = static_cast<int>(VisMessage_cl::kPrintedKept);
    PrintNumbered(1, 10);
    ExpectNumbered(1, 10);
    PrintNumbered(11, kept);  // past the end: the first ten go
    ExpectNumbered(11, kept + 10);
    PrintNumbered(kept + 11, 2 * kept + 500);  // round more than twice
    ExpectNumbered(2 * kept + 511, 3 * kept + 510);
}

TEST_F(ScreenTextJournal, AClearStartsAfresh) {
    PrintNumbered(1, static_cast<int>(VisMessage_cl::kPrintedKept) + 3);
    VisMessage_cl::ClearPrinted();
    EXPECT_TRUE(VisMessage_cl::GetPrinted().empty());
    PrintNumbered(40, 3);
    ExpectNumbered(40, 42);
    VisMessage_cl::Print(0, 1, 1, nullptr);  // no text: an empty one
    ASSERT_EQ(VisMessage_cl::GetPrinted().size(), 4u);
    EXPECT_EQ(VisMessage_cl::GetPrinted().back().text, "");
}

}  // namespace
