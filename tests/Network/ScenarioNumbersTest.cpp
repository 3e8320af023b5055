// The scenario runner's `numbers` check: its ranges are read as MIN..MAX,
// the numbers after a match are those of the match's line only (digits
// glued to a word are none), and the check passes only when each of the
// first numbers lies within its range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ScenarioRunner/ScenarioNumbers.h"

namespace scenario_numbers_test {

namespace {

const char kJournal[] =
    "Invoke GameContainer.SetDropTarget(2, 412.5, 630, 4294967298)\n"
    "Invoke GameContainer.SetDropCoin(L\"+250\", L\"Gold\", -1128.383544921875, 1531.939453125)\n"
    "Invoke GameContainer.SetDropCoin(L\"+250\", L\"Gold\", 881.25, 702.5)\n"
    "Invoke GameContainer/tb_Item3.x2(5e2, -.5, 7px, 1.0.1)\n";

std::size_t After(const std::string& text, const std::string& part, std::size_t from = 0) {
    return text.find(part, from) + part.size();
}

TEST(ScenarioNumbers, TheRangesAreReadAsMinDotDotMax) {
    struct Case {
        const char* word;
        bool ok;
        double min, max;
    };
    const Case cases[] = {
        {"0..1920", true, 0.0, 1920.0},  {"-5.5..5", true, -5.5, 5.0}, {"3..3", true, 3.0, 3.0},
        {"5..-5", false, 0.0, 0.0},      {"1920", false, 0.0, 0.0},    {"..5", false, 0.0, 0.0},
        {"0..", false, 0.0, 0.0},        {"a..b", false, 0.0, 0.0},    {"0..10x", false, 0.0, 0.0},
        {"nan..5", false, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        qmscenario::NumberRange range{-1.0, -1.0};
        EXPECT_EQ(qmscenario::ParseNumberRange(c.word, range), c.ok) << c.word;
        if (!c.ok) continue;
        EXPECT_DOUBLE_EQ(range.min, c.min) << c.word;
        EXPECT_DOUBLE_EQ(range.max, c.max) << c.word;
    }
}

TEST(ScenarioNumbers, TheNumbersAreThoseOfTheMatchsLineAfterIt) {
    const std::string log = kJournal;
    const std::size_t coin = After(log, "SetDropCoin(L\"+250\", L\"Gold\", ");
    EXPECT_EQ(qmscenario::NumbersOnLine(log, coin), (std::vector<double>{-1128.383544921875, 1531.939453125}));
    // From the call's start the quoted amount counts too; the next line's
    // numbers never do.
    EXPECT_EQ(qmscenario::NumbersOnLine(log, After(log, "SetDropCoin(")),
              (std::vector<double>{250.0, -1128.383544921875, 1531.939453125}));
    EXPECT_EQ(qmscenario::NumbersOnLine(log, After(log, "SetDropTarget(")),
              (std::vector<double>{2.0, 412.5, 630.0, 4294967298.0}));
    // Digits glued to a word and a number running on into one are none; an
    // exponent and a fraction without its leading zero are read.
    EXPECT_EQ(qmscenario::NumbersOnLine(log, After(log, "Invoke GameContainer/")), (std::vector<double>{500.0, -0.5}));
    // At the very end of the text, and from past its end.
    EXPECT_TRUE(qmscenario::NumbersOnLine(log, log.size()).empty());
    EXPECT_EQ(qmscenario::NumbersOnLine("x = 12", 3), (std::vector<double>{12.0}));
    // A sign glued to a word ("a-5", "b+6") starts no number either.
    EXPECT_EQ(qmscenario::NumbersOnLine("a-5 b+6 -7", 0), (std::vector<double>{-7.0}));
}

TEST(ScenarioNumbers, TheCheckHoldsOnlyWhenEachNumberIsWithinItsRange) {
    const std::string log = kJournal;
    const std::size_t offStage = After(log, "SetDropCoin(L\"+250\", L\"Gold\", ");
    const std::size_t onStage = After(log, "SetDropCoin(L\"+250\", L\"Gold\", ", offStage);
    const qmscenario::NumberRange stageX{0.0, 1920.0}, stageY{0.0, 1080.0};
    struct Case {
        std::size_t from;
        std::vector<qmscenario::NumberRange> ranges;
        const char* failure;  // empty: holds
    };
    const Case cases[] = {
        {onStage, {stageX, stageY}, ""},
        {onStage, {stageX}, ""},
        {onStage, {{881.25, 881.25}, {702.5, 702.5}}, ""},
        {onStage, {stageX, {0.0, 700.0}}, "has 702.5 as number 2, not within 0..700"},
        {offStage, {stageX, stageY}, "has -1128.38 as number 1, not within 0..1920"},
        {onStage, {stageX, stageY, stageX}, "has 2 numbers after the match, not 3"},
        {log.size(), {stageX}, "has 0 numbers after the match, not 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qmscenario::NumbersFailure(log, c.from, c.ranges), c.failure) << c.from << " " << c.ranges.size();
}

}  // namespace

}  // namespace scenario_numbers_test
