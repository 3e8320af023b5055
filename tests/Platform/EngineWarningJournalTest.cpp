// The engine's warning journal: a ring of the last messages, and a text that
// comes again within a second counted instead of journalled and logged
// again, its next entry saying how often it came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VisError.h"
#include "GamePlugin/CDebugLog.h"
#include "Win32/Time.h"

namespace {

class EngineWarningJournal : public ::testing::Test {
protected:
    void SetUp() override {
        Win32Clock::SetManual(true);
        Win32Clock::SetMilliseconds(5000);
        VisError_cl::ClearJournal();
        CDebugLog::ClearAll();
        CDebugLog::SetEcho(false);
    }
    void TearDown() override {
        VisError_cl::ClearJournal();
        CDebugLog::ClearAll();
        Win32Clock::SetManual(false);
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const VisError_cl::Message& m : VisError_cl::Journal()) out.push_back(m.text);
        return out;
    }
    static std::vector<std::string> LoggedWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& line : CDebugLog::GetHistory())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(EngineWarningJournal, KeepsTheLastMessagesOldestFirst) {
    const std::size_t total = VisError_cl::kJournalSize + 44;
    for (std::size_t i = 0; i < total; ++i) VisError_cl::Warning("warning %zu", i);
    VisError_cl::SystemMessage("system");
    const auto journal = VisError_cl::Journal();
    ASSERT_EQ(journal.size(), VisError_cl::kJournalSize);
    EXPECT_EQ(journal.front().text, "warning 45");
    EXPECT_EQ(journal[journal.size() - 2].text, "warning " + std::to_string(total - 1));
    EXPECT_EQ(journal.back().text, "system");
    EXPECT_EQ(journal.back().kind, VisError_cl::Message::System);
    EXPECT_EQ(journal.front().kind, VisError_cl::Message::Warning);
    // Every distinct text was logged.
    EXPECT_EQ(LoggedWith("Engine warning>> warning ").size(), total);
    EXPECT_EQ(LoggedWith("Engine>> system").size(), 1u);
}

// A warning every frame (120 a second) for three seconds: one entry and one
// log line a second, each after the first with the count of those between.
TEST_F(EngineWarningJournal, ATextEveryFrameIsJournalledOnceASecondWithItsCount) {
    for (int frame = 0; frame < 360; ++frame) {
        Win32Clock::SetMilliseconds(5000 + static_cast<DWORD>(frame * 1000 / 120));
        VisError_cl::Warning("[Lua] Cannot cast to %s!", "CNpc");
    }
    const auto journal = VisError_cl::Journal();
    ASSERT_EQ(journal.size(), 3u);
    for (const auto& m : journal) EXPECT_EQ(m.text, "[Lua] Cannot cast to CNpc!");
    EXPECT_EQ(journal[0].repeats, 0u);
    EXPECT_EQ(journal[1].repeats, 119u);
    EXPECT_EQ(journal[2].repeats, 119u);
    EXPECT_EQ(LoggedWith("Engine warning>> "),
              (std::vector<std::string>{"Engine warning>> [Lua] Cannot cast to CNpc!",
                                        "Engine warning>> [Lua] Cannot cast to CNpc! (119 more since its last entry)",
                                        "Engine warning>> [Lua] Cannot cast to CNpc! (119 more since its last entry)"}));
}

struct RepeatCase {
    const char* name;
    // Milliseconds after the first message at which the second comes.
    DWORD later;
    bool sameText;
    bool sameKind;
    std::size_t entries;
};

class EngineWarningRepeat : public EngineWarningJournal, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(EngineWarningRepeat, SecondMessage) {
    const RepeatCase& c = GetParam();
    VisError_cl::Warning("first");
    Win32Clock::AdvanceMilliseconds(c.later);
    const char* text = c.sameText ? "first" : "second";
    if (c.sameKind)
        VisError_cl::Warning("%s", text);
    else
        VisError_cl::SystemMessage("%s", text);
    EXPECT_EQ(VisError_cl::Journal().size(), c.entries);
    EXPECT_EQ(CDebugLog::GetHistory().size(), c.entries);
}

const RepeatCase kRepeatCases[] = {
    {"SameTextAtOnce", 0, true, true, 1},
    {"SameTextJustUnderASecond", 999, true, true, 1},
    {"SameTextAfterASecond", 1000, true, true, 2},
    {"OtherTextAtOnce", 0, false, true, 2},
    {"SameTextAsASystemMessage", 0, true, false, 2},
};
INSTANTIATE_TEST_SUITE_P(Cases, EngineWarningRepeat, ::testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two texts alternating every frame are each counted on their own; a
// clock set back does not hide a message.
TEST_F(EngineWarningJournal, InterleavedTextsAreCountedApart) {
    for (int frame = 0; frame < 240; ++frame) {
        Win32Clock::SetMilliseconds(5000 + static_cast<DWORD>(frame * 1000 / 120));
        VisError_cl::Warning("a");
        VisError_cl::Warning("b");
    }
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_EQ(VisError_cl::Journal()[2].repeats, 119u);
    Win32Clock::SetMilliseconds(100);
    VisError_cl::Warning("a");
    EXPECT_EQ(VisError_cl::Journal().size(), 5u);
}

// More texts than the counter remembers: the oldest is forgotten and counts
// as new when it comes back.
TEST_F(EngineWarningJournal, ATextPushedOutOfTheCounterIsNewAgain) {
    VisError_cl::Warning("kept");
    for (std::size_t i = 0; i < VisError_cl::kRepeatSlots; ++i) VisError_cl::Warning("other %zu", i);
    VisError_cl::Warning("kept");
    const auto journal = VisError_cl::Journal();
    ASSERT_EQ(journal.size(), VisError_cl::kRepeatSlots + 2);
    EXPECT_EQ(journal.back().text, "kept");
    EXPECT_EQ(journal.back().repeats, 0u);
}

TEST_F(EngineWarningJournal, ClearForgetsTheEntriesAndTheCounts) {
    VisError_cl::Warning("once");
    VisError_cl::ClearJournal();
    EXPECT_TRUE(VisError_cl::Journal().empty());
    VisError_cl::Warning("once");
    ASSERT_EQ(VisError_cl::Journal().size(), 1u);
    EXPECT_EQ(VisError_cl::Journal()[0].repeats, 0u);
}

}  // namespace
