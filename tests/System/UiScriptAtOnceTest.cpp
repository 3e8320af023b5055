// The headless user's `at` rules, which answer a journal line inside the call
// that records it (as a movie answers its load before the load returns), and
// the clip:<name> argument that hands a window its part of the movie.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "System/UiScript.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace ui_script_at_once_test {

namespace {

std::vector<UiScriptRule> ParseOk(const std::string& text) {
    std::vector<UiScriptRule> rules;
    std::string error;
    EXPECT_TRUE(UiScript::Parse(text, rules, error)) << error;
    return rules;
}

class UiScriptAtOnce : public testing::Test {
protected:
    void SetUp() override { UiMovie::ResetAll(); }
    void TearDown() override { UiMovie::ResetAll(); }

    // The journal's lines from the load of GUI\<name>.gfx on.
    static std::vector<std::string> LinesFromLoadOf(const std::string& name) {
        const std::vector<std::string> all = UiMovie::JournalLines();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == "LoadMovie GUI\\" + name + ".gfx") return {all.begin() + static_cast<long>(i), all.end()};
        return {};
    }
};

TEST_F(UiScriptAtOnce, ReadsAtRulesAndClipArguments) {
    const auto rules = ParseOk("at LoadMovie GUI\\a.gfx => a onLoad root clip:chatting 3\n");
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_TRUE(rules[0].atOnce);
    EXPECT_TRUE(rules[0].every);
    EXPECT_EQ(rules[0].text, "LoadMovie GUI\\a.gfx");
    ASSERT_EQ(rules[0].args.size(), 3u);
    EXPECT_TRUE(rules[0].args[0].root);
    EXPECT_EQ(rules[0].args[1].clip, "chatting");
    EXPECT_FALSE(rules[0].args[1].root);

    std::vector<UiScriptRule> refused;
    std::string error;
    // A clip inside a clip: names joined by '/', at most four deep.
    const auto nested = ParseOk("at a => m c clip:quest/questList0 clip:a/b/c/d\n");
    ASSERT_EQ(nested[0].args.size(), 2u);
    EXPECT_EQ(nested[0].args[0].clip, "quest/questList0");
    for (const char* bad : {"at a => m c clip:\n", "at a => m c clip:a//b\n", "at a => m c clip:a/\n",
                            "at a => m c clip:/a\n", "at a => m c clip:a/b/c/d/e\n", "at a => m c clip:a/b.c\n",
                            "at => m c\n"}) {
        EXPECT_FALSE(UiScript::Parse(bad, refused, error)) << bad;
        EXPECT_TRUE(refused.empty());
    }
}

// The callback comes right after the load line, before anything the loading
// code records next; a `when` step on the same line still waits for a poll.
TEST_F(UiScriptAtOnce, AnswersTheLineBeforeTheRecordingCallReturns) {
    UiScriptRunner runner(ParseOk("at LoadMovie GUI\\a.gfx => a onLoadA root\n"
                                  "when LoadMovie GUI\\a.gfx => a later\n"));
    VScaleformMovieInstance* a = UiMovie::CreateMovie("GUI\\a.gfx");
    ASSERT_NE(a, nullptr);
    a->SetVisible(true);
    const auto lines = LinesFromLoadOf("a");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "ExternalInterface a onLoadA(a)");
    EXPECT_EQ(lines.back().rfind("SetVisible", 0), 0u) << lines.back();
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Callback, a, "later").empty());

    runner.Poll();  // the `at` rule acts no second time in the poll
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Callback, a, "onLoadA").size(), 1u);
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Callback, a, "later").size(), 1u);
}

// A window's clip is made below the root once and handed over again after.
TEST_F(UiScriptAtOnce, ClipArgumentsNameOneClipBelowTheRoot) {
    UiScriptRunner runner(ParseOk("at Invoke GameContainer.UILoad => GameContainer onLoadW clip:window\n"));
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
    Scaleform::GFx::Value root = UiMovie::Root(movie);
    const Scaleform::GFx::Value args[] = {Scaleform::GFx::Value("gfx"), Scaleform::GFx::Value(L"window")};
    root.Invoke("UILoad", nullptr, args, 2);
    root.Invoke("UILoad", nullptr, args, 2);
    const auto fired = UiMovie::Find(UiMovie::EntryKind::Callback, movie, "onLoadW");
    ASSERT_EQ(fired.size(), 2u) << ::testing::PrintToString(UiMovie::JournalLines());
    EXPECT_EQ(fired[0].text, "ExternalInterface GameContainer onLoadW(GameContainer/window)");
    EXPECT_EQ(fired[1].text, fired[0].text);
}

// A clip inside a window's clip is made inside it, the window's clip kept.
TEST_F(UiScriptAtOnce, ANestedClipArgumentIsMadeInsideItsParent) {
    UiScriptRunner runner(ParseOk("at Invoke GameContainer.UILoad => GameContainer onLoadW clip:window/list\n"
                                  "at Invoke GameContainer.UILoad => GameContainer onLoadW clip:window\n"));
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
    Scaleform::GFx::Value root = UiMovie::Root(movie);
    const Scaleform::GFx::Value args[] = {Scaleform::GFx::Value("gfx"), Scaleform::GFx::Value(L"window")};
    root.Invoke("UILoad", nullptr, args, 2);
    const auto fired = UiMovie::Find(UiMovie::EntryKind::Callback, movie, "onLoadW");
    ASSERT_EQ(fired.size(), 2u) << ::testing::PrintToString(UiMovie::JournalLines());
    EXPECT_EQ(fired[0].text, "ExternalInterface GameContainer onLoadW(GameContainer/window/list)");
    EXPECT_EQ(fired[1].text, "ExternalInterface GameContainer onLoadW(GameContainer/window)");
    Scaleform::GFx::Value window, list;
    ASSERT_TRUE(root.GetMember("window", &window));
    EXPECT_TRUE(window.GetMember("list", &list));
    EXPECT_TRUE(list.IsDisplayObject());
}

// An answer whose own line meets its rule again stops at the depth limit.
TEST_F(UiScriptAtOnce, AnAnswerThatMeetsItselfStopsAtTheDepthLimit) {
    UiScriptRunner runner(ParseOk("at ExternalInterface a again => a again\n"
                                  "at LoadMovie GUI\\a.gfx => a again\n"));
    VScaleformMovieInstance* a = UiMovie::CreateMovie("GUI\\a.gfx");
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Callback, a, "again").size(),
              static_cast<std::size_t>(UiScript::kMaxAtDepth));
}

// A runner that goes away stops answering; one that replaces another keeps
// answering.
TEST_F(UiScriptAtOnce, OnlyTheLiveRunnerAnswers) {
    auto first = std::make_unique<UiScriptRunner>(ParseOk("at LoadMovie => x first\n"));
    auto second = std::make_unique<UiScriptRunner>(ParseOk("at LoadMovie GUI\\b.gfx => b second\n"));
    first.reset();
    VScaleformMovieInstance* b = UiMovie::CreateMovie("GUI\\b.gfx");
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Callback, b, "second").size(), 1u);
    second.reset();
    VScaleformManager::GlobalManager().UnloadMovie(b);
    b = UiMovie::CreateMovie("GUI\\b.gfx");
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Callback, b, "second").empty());
}

}  // namespace

}  // namespace ui_script_at_once_test
