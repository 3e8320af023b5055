// The scenario runner's journal times: the client's "@SECONDS\t" before each
// entry's line is taken out of the text the other checks read, a match finds
// its entry's time by its offset (a text over several lines too), and
// `later` passes only within its window.
#include <gtest/gtest.h>

#include <string>

#include "tools/ScenarioRunner/ScenarioTimes.h"

namespace scenario_times_test {

namespace {

const char kJournal[] =
    "@11.084\tInvoke GameContainer/target.SetVisible(14680065, 2, true)\n"
    "@14.590\tInvoke GameContainer/target.SetHp(2, 14680065, L\"Lv.1 \", 0, 0, 300)\n"
    "@14.600\tInvoke GameContainer/chatting.addChattingMessage(L\"two\n"
    "lines\", 8)\n"
    "@17.605\tInvoke GameContainer/target.SetVisible(14680065, 2, false)\n";

TEST(ScenarioTimes, TheTimesLeaveTheTextAndEachMatchHasItsEntrysTime) {
    const qmscenario::TimedLog log = qmscenario::ReadTimedLog(kJournal);
    EXPECT_EQ(log.text,
              "Invoke GameContainer/target.SetVisible(14680065, 2, true)\n"
              "Invoke GameContainer/target.SetHp(2, 14680065, L\"Lv.1 \", 0, 0, 300)\n"
              "Invoke GameContainer/chatting.addChattingMessage(L\"two\n"
              "lines\", 8)\n"
              "Invoke GameContainer/target.SetVisible(14680065, 2, false)\n");
    ASSERT_EQ(log.lineTimes.size(), 4u);
    EXPECT_DOUBLE_EQ(qmscenario::TimeAt(log, log.text.find("SetVisible(14680065, 2, true)")), 11.084);
    EXPECT_DOUBLE_EQ(qmscenario::TimeAt(log, log.text.find("SetHp(")), 14.590);
    // The second line of a text is its entry's.
    EXPECT_DOUBLE_EQ(qmscenario::TimeAt(log, log.text.find("lines\"")), 14.600);
    EXPECT_DOUBLE_EQ(qmscenario::TimeAt(log, log.text.find("2, false")), 17.605);
}

TEST(ScenarioTimes, LaterHoldsOnlyWithinItsWindow) {
    const qmscenario::TimedLog log = qmscenario::ReadTimedLog(kJournal);
    const std::size_t death = log.text.find("SetHp(");
    const std::size_t hidden = log.text.find("2, false");
    struct Case {
        long minMs, maxMs;
        const char* failure;  // empty: holds
    };
    const Case cases[] = {
        {2500, 6000, ""},
        {3015, 3015, ""},
        {3016, 6000, "3015 ms after the line before, not 3016 to 6000 ms"},
        {0, 3014, "3015 ms after the line before, not 0 to 3014 ms"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qmscenario::LaterFailure(log, death, hidden, c.minMs, c.maxMs), c.failure) << c.minMs << " " << c.maxMs;
}

TEST(ScenarioTimes, AJournalWithoutTimesIsReadAsItStandsAndFailsLater) {
    const std::string plain = "@ not a time\nInvoke a.B()\n@1.5x\tC\n";
    const qmscenario::TimedLog log = qmscenario::ReadTimedLog(plain);
    EXPECT_EQ(log.text, plain);
    EXPECT_TRUE(log.lineTimes.empty());
    EXPECT_EQ(qmscenario::LaterFailure(log, 0, log.text.find("Invoke"), 0, 100000),
              "without a time (the journal file carries none)");
}

}  // namespace

}  // namespace scenario_times_test
