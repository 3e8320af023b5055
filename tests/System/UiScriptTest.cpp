// The headless user's script: the reader's forms and limits, and the runner
// over the movie journal (steps in order, rules on every line, missing
// movies, quitting).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/CDebugLog.h"
#include "Support/TestSupport.h"
#include "System/UiScript.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace ui_script_test {

namespace {

std::vector<UiScriptRule> ParseOk(const std::string& text) {
    std::vector<UiScriptRule> rules;
    std::string error;
    EXPECT_TRUE(UiScript::Parse(text, rules, error)) << error;
    return rules;
}

std::string ArgTexts(const UiScriptRule& rule) {
    std::string out;
    for (const UiScriptArg& arg : rule.args) out += (arg.root ? std::string("root") : arg.value.ToJournalText()) + ";";
    return out;
}

TEST(UiScriptReader, ReadsRulesWithTheirArguments) {
    const auto rules = ParseOk(
        "# comment\n"
        "\n"
        "  when LoadMovie GUI\\loginScene.gfx => loginScene onLoadLoginScene root\r\n"
        "every SetSceneChange(0)=>outgamescenechange onFinishedStartEffect\n"
        "when a => b c \"two words\" -3 2.5 true false \"\"\n"
        "when UnloadMovie x => quit\n");
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_FALSE(rules[0].every);
    EXPECT_EQ(rules[0].text, "LoadMovie GUI\\loginScene.gfx");
    EXPECT_EQ(rules[0].movie, "loginScene");
    EXPECT_EQ(rules[0].callback, "onLoadLoginScene");
    EXPECT_EQ(ArgTexts(rules[0]), "root;");
    EXPECT_EQ(rules[0].line, 3);
    EXPECT_TRUE(rules[1].every);
    EXPECT_EQ(rules[1].text, "SetSceneChange(0)");
    EXPECT_EQ(rules[1].movie, "outgamescenechange");
    EXPECT_EQ(ArgTexts(rules[2]), "L\"two words\";-3;2.5;true;false;L\"\";");
    EXPECT_TRUE(rules[3].quit);
    EXPECT_EQ(rules[3].line, 6);
}

struct BadScript {
    const char* name;
    std::string text;
    const char* error;  // the start of the error text
};

class UiScriptRefusal : public testing::TestWithParam<BadScript> {};

TEST_P(UiScriptRefusal, RefusesTheWholeScript) {
    std::vector<UiScriptRule> rules;
    std::string error;
    EXPECT_FALSE(UiScript::Parse("when a => m c\n" + GetParam().text, rules, error));
    EXPECT_TRUE(rules.empty());
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UiScriptRefusal,
    testing::Values(BadScript{"Kind", "later a => m c\n", "line 2: a rule starts with"},
                    BadScript{"NoArrow", "when a m c\n", "line 2: no \"=>\""},
                    BadScript{"NoText", "when   => m c\n", "line 2: no text"},
                    BadScript{"NoMovie", "when a =>\n", "line 2: no movie"},
                    BadScript{"BadMovieName", "when a => m/x c\n", "line 2: no movie"},
                    BadScript{"NoCallback", "when a => m\n", "line 2: no callback"},
                    BadScript{"QuitWithMore", "when a => quit now\n", "line 2: \"quit\" takes"},
                    BadScript{"OpenQuote", "when a => m c \"open\n", "line 2: a bad argument"},
                    BadScript{"QuoteGlued", "when a => m c \"x\"y\n", "line 2: a bad argument"},
                    BadScript{"Word", "when a => m c maybe\n", "line 2: a bad argument"},
                    BadScript{"Overflow", "when a => m c 99999999999\n", "line 2: a bad argument"},
                    BadScript{"ZeroByte", std::string("when a\0b => m c\n", 15), "line 2: a zero byte"},
                    BadScript{"LongLine", "when " + std::string(1100, 'a') + " => m c\n", "line 2: longer than"},
                    BadScript{"ManyArgs", "when a => m c 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n",
                              "line 2: too many arguments"},
                    BadScript{"LongName", "when a => " + std::string(64, 'm') + " c\n", "line 2: no movie"}),
    [](const testing::TestParamInfo<BadScript>& info) { return std::string(info.param.name); });

TEST(UiScriptReader, LimitsTheSizeAndTheRules) {
    std::vector<UiScriptRule> rules;
    std::string error;
    std::string many;
    for (std::size_t i = 0; i <= UiScript::kMaxRules; ++i) many += "every a => m c\n";
    EXPECT_FALSE(UiScript::Parse(many, rules, error));
    EXPECT_EQ(error, "line 257: more than 256 rules");
    EXPECT_FALSE(UiScript::Parse(std::string(UiScript::kMaxBytes + 1, '#'), rules, error));
    EXPECT_TRUE(UiScript::Parse(std::string(UiScript::kMaxLineBytes, '#'), rules, error)) << error;
}

TEST(UiScriptReader, LoadLogsAMissingOrBadFile) {
    qmtest::TempDir dir;
    std::vector<UiScriptRule> rules;
    EXPECT_FALSE(UiScript::Load((dir / "none.txt").c_str(), rules));
    qmtest::WriteFile(dir / "bad.txt", "when a => m c\nwhen b\n");
    EXPECT_FALSE(UiScript::Load((dir / "bad.txt").c_str(), rules));
    EXPECT_TRUE(rules.empty());
    const auto history = CDebugLog::GetHistory();
    ASSERT_FALSE(history.empty());
    EXPECT_NE(history.back().find("refused: line 2: no \"=>\""), std::string::npos) << history.back();
}

// The runner against movies made without files.
class UiScriptRunnerTest : public testing::Test {
protected:
    void SetUp() override { UiMovie::ResetAll(); }
    void TearDown() override { UiMovie::ResetAll(); }

    static std::vector<std::string> Fired() {
        std::vector<std::string> lines;
        for (const auto& line : UiMovie::JournalLines({UiMovie::EntryKind::Callback})) lines.push_back(line);
        return lines;
    }
    static UiScriptRunner Runner(const std::string& text) { return UiScriptRunner(ParseOk(text)); }
};

TEST_F(UiScriptRunnerTest, StepsWaitInOrderForLinesAfterTheStepBefore) {
    UiScriptRunner runner = Runner(
        "when LoadMovie GUI\\a.gfx => a first 1\n"
        "when LoadMovie GUI\\a.gfx => a second \"x\"\n"
        "when ExternalInterface a second => a third root\n");
    VScaleformMovieInstance* a = UiMovie::CreateMovie("GUI\\a.gfx");
    runner.Poll();
    EXPECT_EQ(Fired(), (std::vector<std::string>{"ExternalInterface a first(1)"}));
    EXPECT_EQ(runner.GetNextStep(), 1u);
    runner.Poll();  // the load line was met already: the second step waits
    EXPECT_EQ(Fired().size(), 1u);

    VScaleformManager::GlobalManager().UnloadMovie(a);
    a = UiMovie::CreateMovie("GUI\\a.gfx");  // a second load meets the second step
    runner.Poll();
    runner.Poll();  // the second step's callback line meets the third
    EXPECT_EQ(Fired(), (std::vector<std::string>{"ExternalInterface a first(1)", "ExternalInterface a second(L\"x\")",
                                                 "ExternalInterface a third(a)"}));
    EXPECT_TRUE(runner.IsFinished());
}

TEST_F(UiScriptRunnerTest, EveryRuleActsOnEachLineInFileOrder) {
    UiScriptRunner runner = Runner(
        "every SetVisible b => b shown\n"
        "when SetVisible b => b step\n"
        "every SetVisible b => b again\n");
    VScaleformMovieInstance* b = UiMovie::CreateMovie("GUI\\b.gfx");
    b->SetVisible(false);
    b->SetVisible(true);
    runner.Poll();
    EXPECT_EQ(Fired(), (std::vector<std::string>{"ExternalInterface b shown()", "ExternalInterface b step()",
                                                 "ExternalInterface b again()", "ExternalInterface b shown()",
                                                 "ExternalInterface b again()"}));
}

TEST_F(UiScriptRunnerTest, AMovieNotLoadedIsLoggedAndSkipped) {
    UiScriptRunner runner = Runner("when LoadMovie GUI\\c.gfx => nowhere call\nwhen LoadMovie => c later\n");
    VScaleformMovieInstance* c = UiMovie::CreateMovie("GUI\\c.gfx");
    runner.Poll();
    EXPECT_TRUE(Fired().empty());
    const auto history = CDebugLog::GetHistory();
    ASSERT_FALSE(history.empty());
    EXPECT_NE(history.back().find("UiScript>> line 1: no movie nowhere"), std::string::npos) << history.back();
    VScaleformManager::GlobalManager().UnloadMovie(c);
    UiMovie::CreateMovie("GUI\\d.gfx");
    runner.Poll();  // the step goes on; c is not loaded any more
    EXPECT_TRUE(Fired().empty());
    EXPECT_TRUE(runner.IsFinished());
}

TEST_F(UiScriptRunnerTest, QuitAsksTheApplicationToQuit) {
    VisionApp_cl app;
    Vision::SetApplication(&app);
    UiScriptRunner runner = Runner("when LoadMovie GUI\\e.gfx => quit\n");
    EXPECT_FALSE(app.WantsToQuit());
    UiMovie::CreateMovie("GUI\\e.gfx");
    runner.Poll();
    EXPECT_TRUE(app.WantsToQuit());
}

}  // namespace

}  // namespace ui_script_test
