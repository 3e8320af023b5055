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

// The members of an array argument's objects as "name=value" texts.
std::vector<std::vector<std::string>> ArrayMembers(const UiScriptArg& arg) {
    std::vector<std::vector<std::string>> out;
    for (const UiScriptObject& object : arg.objects) {
        std::vector<std::string>& members = out.emplace_back();
        for (const auto& [name, value] : object) members.push_back(name + "=" + value.ToJournalText());
    }
    return out;
}

TEST(UiScriptReader, ReadsAnArrayOfObjectsWithScalarMembers) {
    const auto rules = ParseOk(
        "when a => m send \"hi\" [{start: 6, size: 7, type: 1, id: \"1001\"}, {id:\"x y\",on:true,at:2.5}] 3\n"
        "when b => m send []\n"
        "when c => m send [ { } ,{ start :0 } ]\n");
    ASSERT_EQ(rules.size(), 3u);
    ASSERT_EQ(rules[0].args.size(), 3u);
    EXPECT_EQ(rules[0].args[0].value.ToJournalText(), "L\"hi\"");
    EXPECT_TRUE(rules[0].args[1].array);
    EXPECT_EQ(ArrayMembers(rules[0].args[1]),
              (std::vector<std::vector<std::string>>{{"start=6", "size=7", "type=1", "id=L\"1001\""},
                                                     {"id=L\"x y\"", "on=true", "at=2.5"}}));
    EXPECT_EQ(rules[0].args[2].value.ToJournalText(), "3");
    ASSERT_EQ(rules[1].args.size(), 1u);
    EXPECT_TRUE(rules[1].args[0].array);
    EXPECT_TRUE(rules[1].args[0].objects.empty());
    EXPECT_EQ(ArrayMembers(rules[2].args[0]), (std::vector<std::vector<std::string>>{{}, {"start=0"}}));
}

TEST(UiScriptReader, ReadsAnArrayOfScalarsAndMixedElements) {
    const auto rules = ParseOk("when a => m deal [3, 4 ,\"x y\", true, 2.5]\n"
                               "when b => m deal [1, {n: 2}]\n");
    ASSERT_EQ(rules.size(), 2u);
    ASSERT_EQ(rules[0].args.size(), 1u);
    EXPECT_TRUE(rules[0].args[0].array);
    EXPECT_EQ(ArrayMembers(rules[0].args[0]), (std::vector<std::vector<std::string>>{
                                                  {"=3"}, {"=4"}, {"=L\"x y\""}, {"=true"}, {"=2.5"}}));
    EXPECT_EQ(ArrayMembers(rules[1].args[0]), (std::vector<std::vector<std::string>>{{"=1"}, {"n=2"}}));
}

TEST(UiScriptReader, RefusesABadOrTooLargeArray) {
    std::string full = "[";
    for (int i = 0; i < 64; ++i) full += std::string(i ? "," : "") + "{n: " + std::to_string(i) + "}";
    std::string overFull = full + ",{n: 64}]";
    full += "]";
    const std::string eight = "[{a: 1, b: 2, c: 3, d: 4, e: 5, f: 6, g: 7, h: 8}]";
    const std::string nine = "[{a: 1, b: 2, c: 3, d: 4, e: 5, f: 6, g: 7, h: 8, i: 9}]";
    std::vector<UiScriptRule> rules;
    std::string error;
    EXPECT_TRUE(UiScript::Parse("when a => m c " + full + "\n", rules, error)) << error;
    EXPECT_TRUE(UiScript::Parse("when a => m c " + eight + "\n", rules, error)) << error;
    const std::string bad[] = {
        overFull,          nine,         "[{a: 1}",        "[{a: 1]",      "[{a 1}]",         "[{a: }]",
        "[{a: 1,}]",        "[{1a: 2}]",  "[{a: 1, a: 2}]", "[{a: [1]}]",   "[{a: {b: 1}}]",   "[{a: root}]",
        "[{a: \"open}]",    "[1 2]",      "[{a: 1}]x",      "[{a: 1}{b: 2}]", "[{a: 1} {b: 2}]", "[",
    };
    for (const std::string& array : bad) {
        EXPECT_FALSE(UiScript::Parse("when a => m c " + array + "\n", rules, error)) << array;
        EXPECT_TRUE(rules.empty()) << array;
        EXPECT_EQ(error, "line 1: a bad argument") << array;
    }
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
                    BadScript{"LongName", "when a => " + std::string(64, 'm') + " c\n", "line 2: no movie"},
                    BadScript{"MemberNoMovie", "when a => member\n", "line 2: \"member\" takes a movie"},
                    BadScript{"MemberNoClip", "when a => member m dataArray []\n", "line 2: \"member\" takes a clip"},
                    BadScript{"MemberRootClip", "when a => member m root dataArray []\n",
                              "line 2: \"member\" takes a clip"},
                    BadScript{"MemberNoName", "when a => member m clip:list\n", "line 2: \"member\" takes a member"},
                    BadScript{"MemberBadName", "when a => member m clip:list data/x []\n",
                              "line 2: \"member\" takes a member"},
                    BadScript{"MemberNoValue", "when a => member m clip:list dataArray\n",
                              "line 2: \"member\" takes a value"},
                    BadScript{"MemberRootValue", "when a => member m clip:list dataArray root\n",
                              "line 2: \"member\" takes a value"},
                    BadScript{"MemberTwoValues", "when a => member m clip:list dataArray [] 1\n",
                              "line 2: \"member\" takes one value"}),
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

TEST_F(UiScriptRunnerTest, AnArrayArgumentIsMadeInTheFiredMovie) {
    UiScriptRunner runner = Runner("when LoadMovie GUI\\d.gfx => d send \"hi\" [{start: 6, id: \"1001\"}, {}]\n");
    VScaleformMovieInstance* d = UiMovie::CreateMovie("GUI\\d.gfx");
    runner.Poll();
    const auto calls = UiMovie::Find(UiMovie::EntryKind::Callback, d, "send");
    ASSERT_EQ(calls.size(), 1u);
    const Scaleform::GFx::Value seen = calls[0].Arg(1);
    ASSERT_TRUE(seen.IsArray());
    EXPECT_EQ(seen.GetMovie(), UiMovie::Root(d).GetMovie());
    ASSERT_EQ(seen.GetArraySize(), 2u);
    Scaleform::GFx::Value first, member;
    ASSERT_TRUE(seen.GetElement(0, &first));
    ASSERT_TRUE(first.GetMember("start", &member));
    EXPECT_EQ(member.GetInt(), 6);
    ASSERT_TRUE(first.GetMember("id", &member));
    EXPECT_EQ(member.GetStringW(), L"1001");
    Scaleform::GFx::Value second;
    ASSERT_TRUE(seen.GetElement(1, &second));
    EXPECT_TRUE(second.IsObject());
    EXPECT_FALSE(second.HasMember("start"));
    EXPECT_EQ(Fired().size(), 1u);
}

TEST_F(UiScriptRunnerTest, AnArrayOfSixtyFourScalarsIsFiredAsNumbers) {
    std::string ids = "[";
    for (int i = 0; i < 64; ++i) ids += std::string(i ? ", " : "") + std::to_string(i / 2 + 1);
    UiScriptRunner runner = Runner("when LoadMovie GUI\\d.gfx => d deal " + ids + "]\n");
    VScaleformMovieInstance* d = UiMovie::CreateMovie("GUI\\d.gfx");
    runner.Poll();
    const auto calls = UiMovie::Find(UiMovie::EntryKind::Callback, d, "deal");
    ASSERT_EQ(calls.size(), 1u);
    const Scaleform::GFx::Value seen = calls[0].Arg(0);
    ASSERT_TRUE(seen.IsArray());
    ASSERT_EQ(seen.GetArraySize(), 64u);
    Scaleform::GFx::Value element;
    ASSERT_TRUE(seen.GetElement(63, &element));
    ASSERT_TRUE(element.IsNumeric());
    EXPECT_EQ(element.GetInt(), 32);
}

// A member step gives a clip (made when missing) the member, as a movie
// authored with it has one (a list's data array); it fires nothing.
TEST_F(UiScriptRunnerTest, AMemberStepGivesTheClipTheMember) {
    UiScriptRunner runner = Runner(
        "when LoadMovie GUI\\f.gfx => member f clip:list/rows dataArray []\n"
        "when SetMember f/list/rows.dataArray => member f clip:list count 3\n");
    VScaleformMovieInstance* f = UiMovie::CreateMovie("GUI\\f.gfx");
    runner.Poll();
    runner.Poll();
    EXPECT_TRUE(runner.IsFinished());
    EXPECT_TRUE(Fired().empty());
    Scaleform::GFx::Value list, rows, data, count;
    ASSERT_TRUE(UiMovie::Root(f).GetMember("list", &list));
    ASSERT_TRUE(list.GetMember("rows", &rows));
    ASSERT_TRUE(rows.GetMember("dataArray", &data));
    EXPECT_TRUE(data.IsArray());
    EXPECT_EQ(data.GetArraySize(), 0u);
    ASSERT_TRUE(list.GetMember("count", &count));
    EXPECT_EQ(count.GetInt(), 3);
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

TEST_F(UiScriptRunnerTest, AnEveryRuleDoesNotFireOnWhatItsOwnActionWrote) {
    // The rule's callback writes a line its own text meets: it answers the
    // lines of the client and of the other rules, never its own.
    UiScriptRunner runner = Runner(
        "every ExternalInterface b => b ping\n"
        "when SetVisible b => b go\n");
    VScaleformMovieInstance* b = UiMovie::CreateMovie("GUI\\b.gfx");
    b->SetVisible(true);
    runner.Poll();  // the step's "go"
    EXPECT_EQ(Fired(), (std::vector<std::string>{"ExternalInterface b go()"}));
    runner.Poll();  // "go" is the step's line: the rule answers it once
    runner.Poll();
    runner.Poll();
    EXPECT_EQ(Fired(), (std::vector<std::string>{"ExternalInterface b go()", "ExternalInterface b ping()"}));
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
