// The headless user's timed steps and input actions: "after" steps on the
// engine clock, key and mouse events handed to the engine's input callbacks,
// the arena state a set step gives, and the forms the reader refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "System/UiScript.h"
#include "UiMovie/UiMovieJournal.h"
#include "Win32/CrtRandom.h"
#include "Win32/Window.h"

namespace ui_script_timed_input_test {

namespace {

class Clock : public IVTimer {
public:
    void Init() override {}
    void Update() override {}
};

// Every input event the engine hands out, as "<callback> <code>", and the
// engine time it came at.
class InputProbe : public IVisCallbackHandler_cl {
public:
    explicit InputProbe(const IVTimer& clock) : m_clock(clock) {
        for (VCallback* c : Callbacks()) c->RegisterCallback(this);
    }
    ~InputProbe() override {
        for (VCallback* c : Callbacks()) c->DeregisterCallback(this);
    }
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        const char* name = data->m_pSender == &VInputCallbacks::OnKeyDown           ? "KeyDown"
                           : data->m_pSender == &VInputCallbacks::OnKeyUp           ? "KeyUp"
                           : data->m_pSender == &VInputCallbacks::OnMouseButtonDown ? "MouseDown"
                                                                                    : "MouseUp";
        const bool key = data->m_pSender == &VInputCallbacks::OnKeyDown || data->m_pSender == &VInputCallbacks::OnKeyUp;
        const int code = key ? static_cast<VInputKeyDataObject*>(data)->m_iKey
                             : static_cast<VInputMouseButtonDataObject*>(data)->m_iButton;
        events.push_back(std::string(name) + " " + std::to_string(code));
        times.push_back(m_clock.GetTime());
    }
    std::vector<std::string> events;
    std::vector<float> times;

private:
    static std::vector<VCallback*> Callbacks() {
        return {&VInputCallbacks::OnKeyDown, &VInputCallbacks::OnKeyUp, &VInputCallbacks::OnMouseButtonDown,
                &VInputCallbacks::OnMouseButtonUp};
    }
    const IVTimer& m_clock;
};

std::vector<UiScriptRule> ParseOk(const std::string& text) {
    std::vector<UiScriptRule> rules;
    std::string error;
    EXPECT_TRUE(UiScript::Parse(text, rules, error)) << error;
    return rules;
}

class TimedInput : public testing::Test {
protected:
    void SetUp() override {
        UiMovie::ResetAll();
        // The engine holds its timer and frees it when replaced.
        m_pClock = new Clock();
        Vision::SetTimer(m_pClock);
    }
    void TearDown() override {
        Vision::SetTimer(nullptr);
        UiMovie::ResetAll();
    }
    // Frames of 1/100 s up to the time, each polling the runner.
    void RunTo(UiScriptRunner& runner, float until) {
        while (clock().GetTime() < until - 1e-4f) {
            clock().SetTime(clock().GetTime() + kFrame);
            runner.Poll();
        }
    }
    static constexpr float kFrame = 0.01f;
    Clock& clock() { return *m_pClock; }
    Clock* m_pClock = nullptr;
};

TEST(UiScriptTimedReader, ReadsTimedStepsAndInputs) {
    const auto rules = ParseOk(
        "after 1.5 => mouse 0 press\n"
        "after 0 => key 255 release\n"
        "when Show x => key 32 press\n"
        "every Hide y => mouse 4 release\n"
        "after 3600 => quit\n"
        "after 2 => m call 1\n");
    ASSERT_EQ(rules.size(), 6u);
    struct Expect {
        float after;
        UiScriptInput input;
        int code;
    };
    const Expect expected[] = {{1.5f, UiScriptInput::MousePress, 0},  {0.0f, UiScriptInput::KeyRelease, 255},
                               {-1.0f, UiScriptInput::KeyPress, 32},  {-1.0f, UiScriptInput::MouseRelease, 4},
                               {3600.0f, UiScriptInput::None, 0},     {2.0f, UiScriptInput::None, 0}};
    for (std::size_t i = 0; i < rules.size(); ++i) {
        EXPECT_FLOAT_EQ(rules[i].after, expected[i].after) << i;
        EXPECT_EQ(rules[i].input, expected[i].input) << i;
        EXPECT_EQ(rules[i].code, expected[i].code) << i;
        EXPECT_EQ(rules[i].text.empty(), expected[i].after >= 0.0f) << i;
    }
    EXPECT_TRUE(rules[3].every);
    EXPECT_TRUE(rules[4].quit);
    EXPECT_EQ(rules[5].movie, "m");
}

struct BadTimed {
    const char* name;
    const char* text;
    const char* error;  // the start of the error text
};

class UiScriptTimedRefusal : public testing::TestWithParam<BadTimed> {};

TEST_P(UiScriptTimedRefusal, RefusesTheWholeScript) {
    std::vector<UiScriptRule> rules;
    std::string error;
    EXPECT_FALSE(UiScript::Parse(std::string("after 1 => key 1 press\n") + GetParam().text, rules, error));
    EXPECT_TRUE(rules.empty());
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UiScriptTimedRefusal,
    testing::Values(BadTimed{"NoSeconds", "after => quit\n", "line 2: \"after\" takes seconds"},
                    BadTimed{"Negative", "after -1 => quit\n", "line 2: \"after\" takes seconds"},
                    BadTimed{"TooLong", "after 3600.5 => quit\n", "line 2: \"after\" takes seconds"},
                    BadTimed{"Exponent", "after 1e3 => quit\n", "line 2: \"after\" takes seconds"},
                    BadTimed{"NotANumber", "after nan => quit\n", "line 2: \"after\" takes seconds"},
                    BadTimed{"Glued", "after 1x => quit\n", "line 2: \"after\" takes seconds"},
                    BadTimed{"NoArrow", "after 1 quit\n", "line 2: no \"=>\""},
                    BadTimed{"KeyTooBig", "after 1 => key 256 press\n", "line 2: a key code is 0 to 255"},
                    BadTimed{"KeyNegative", "after 1 => key -1 press\n", "line 2: a key code is 0 to 255"},
                    BadTimed{"KeyMissing", "after 1 => key press\n", "line 2: a key code is 0 to 255"},
                    BadTimed{"MouseTooBig", "after 1 => mouse 5 press\n", "line 2: a mouse button is 0 to 4"},
                    BadTimed{"NoHow", "after 1 => key 1\n", "line 2: an input is"},
                    BadTimed{"BadHow", "when a => mouse 1 hold\n", "line 2: an input is"},
                    BadTimed{"Trailing", "after 1 => key 1 press now\n", "line 2: an input takes nothing"},
                    BadTimed{"SetUnknown", "after 1 => set gold 3\n", "line 2: \"set\" knows only"},
                    BadTimed{"SetNothing", "after 1 => set\n", "line 2: \"set\" knows only"},
                    BadTimed{"SetTooBig", "after 1 => set arenamatching 4\n", "line 2: the arena matching state"},
                    BadTimed{"SetNegative", "when a => set arenamatching -1\n", "line 2: the arena matching state"},
                    BadTimed{"SetNoValue", "after 1 => set arenamatching\n", "line 2: the arena matching state"},
                    BadTimed{"SetTwoValues", "after 1 => set arenamatching 1 2\n", "line 2: \"set\" takes one"},
                    BadTimed{"RandomTooBig", "after 1 => set random 32768\n", "line 2: a random seed is 0 to 32767"},
                    BadTimed{"RandomNegative", "when a => set random -1\n", "line 2: a random seed is 0 to 32767"},
                    BadTimed{"RandomNoValue", "after 1 => set random\n", "line 2: a random seed is 0 to 32767"},
                    BadTimed{"RandomTwoValues", "after 1 => set random 1 2\n", "line 2: \"set\" takes one"},
                    BadTimed{"WindowTooBig", "after 1 => window 256\n", "line 2: a window index is 0 to 255"},
                    BadTimed{"WindowNoIndex", "when a => window\n", "line 2: a window index is 0 to 255"},
                    BadTimed{"WindowTwoIndexes", "after 1 => window 37 77\n", "line 2: \"window\" takes one"},
                    BadTimed{"FlowerpotZero", "after 1 => window 75 0\n", "line 2: the cultivation window's flowerpot is 1 to 6"},
                    BadTimed{"FlowerpotTooBig", "after 1 => window 75 7\n", "line 2: the cultivation window's flowerpot is 1 to 6"},
                    BadTimed{"FlowerpotNotANumber", "after 1 => window 75 x\n", "line 2: the cultivation window's flowerpot"},
                    BadTimed{"FlowerpotAndMore", "after 1 => window 75 1 2\n", "line 2: \"window\" takes an index and a flowerpot"},
                    BadTimed{"NpcOtherKind", "after 1 => npc shop 1\n", "line 2: \"npc\" knows only"},
                    BadTimed{"NpcLeagueThree", "after 1 => npc league 3\n", "line 2: a guild function is 1, 2 or 5"},
                    BadTimed{"NpcLeagueMore", "after 1 => npc league 5 5\n", "line 2: \"npc league\" takes one"},
                    BadTimed{"PickOtherKind", "after 1 => pick npc\n", "line 2: \"pick\" knows only \"player\" and \"social\""},
                    BadTimed{"PickNothing", "when a => pick\n", "line 2: \"pick\" knows only \"player\" and \"social\""},
                    BadTimed{"PickPlayerMore", "after 1 => pick player 7\n", "line 2: \"pick player\" takes nothing"},
                    BadTimed{"PickSocialMore", "after 1 => pick social 9401\n", "line 2: \"pick social\" takes nothing"},
                    BadTimed{"CopyDataTooBig", "after 1 => copydata 256 \"/w\"\n", "line 2: a window-message request is 0 to 255"},
                    BadTimed{"CopyDataNoText", "after 1 => copydata 1\n", "line 2: \"copydata\" takes a number and a text"},
                    BadTimed{"CopyDataNumberText", "after 1 => copydata 1 7\n", "line 2: \"copydata\" takes a number and a text"},
                    BadTimed{"CopyDataTwoTexts", "after 1 => copydata 1 \"a\" \"b\"\n", "line 2: \"copydata\" takes a number and one"},
                    BadTimed{"PointerOneNumber", "after 1 => pointer 5\n", "line 2: a pointer position is two"},
                    BadTimed{"PointerTooFar", "after 1 => pointer 5 16384\n", "line 2: a pointer position is two"},
                    BadTimed{"PointerNegative", "when a => pointer -1 3\n", "line 2: a pointer position is two"},
                    BadTimed{"PointerThree", "after 1 => pointer 1 2 3\n", "line 2: \"pointer\" takes two"},
                    BadTimed{"MouseMoveOneNumber", "after 1 => mouse move 5\n", "line 2: a pointer position is two"},
                    BadTimed{"MouseMoveThree", "after 1 => mouse move 1 2 3\n", "line 2: \"mouse move\" takes two"},
                    BadTimed{"WheelTooFar", "after 1 => mouse wheel 11\n", "line 2: a wheel turn is -10 to 10"},
                    BadTimed{"WheelTooFarBack", "when a => mouse wheel -11\n", "line 2: a wheel turn is -10 to 10"},
                    BadTimed{"WheelNoTurn", "after 1 => mouse wheel\n", "line 2: a wheel turn is -10 to 10"},
                    BadTimed{"WheelNotANumber", "after 1 => mouse wheel up\n", "line 2: a wheel turn is -10 to 10"},
                    BadTimed{"WheelFraction", "after 1 => mouse wheel 1.5\n", "line 2: a wheel turn is -10 to 10"},
                    BadTimed{"WheelTwoTurns", "after 1 => mouse wheel 1 2\n", "line 2: \"mouse wheel\" takes one"},
                    BadTimed{"UnlessNoAgain", "unless dead => quit\n", "line 2: \"unless\" takes \"again"},
                    BadTimed{"UnlessNoText", "unless => again 1\n", "line 2: no text to wait for"},
                    BadTimed{"UnlessNoArrow", "unless dead again 1\n", "line 2: no \"=>\""},
                    BadTimed{"AgainZero", "unless dead => again 0\n", "line 2: \"again\" takes 1 to 64"},
                    BadTimed{"AgainTooFar", "unless dead => again 65\n", "line 2: \"again\" takes 1 to 64"},
                    BadTimed{"AgainTwoNumbers", "unless dead => again 1 1\n", "line 2: \"again\" takes one"},
                    // one step before it (the `every` rule is no step)
                    BadTimed{"AgainPastTheFirst", "every x => quit\nunless dead => again 2\n",
                             "line 3: \"again\" goes back past the first step"}),
    [](const testing::TestParamInfo<BadTimed>& info) { return std::string(info.param.name); });

TEST_F(TimedInput, StepsKeepTheirSpacingOnTheEngineClock) {
    InputProbe probe(clock());
    clock().SetTime(10.0f);
    UiScriptRunner runner(ParseOk(
        "after 1 => mouse 0 press\n"
        "after 0.1 => mouse 0 release\n"
        "after 0 => key 32 press\n"
        "after 0.5 => key 32 release\n"));
    runner.Poll();  // the first poll starts the clock of the first step
    EXPECT_TRUE(probe.events.empty());
    RunTo(runner, 10.99f);
    EXPECT_TRUE(probe.events.empty());
    RunTo(runner, 12.0f);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"MouseDown 0", "MouseUp 0", "KeyDown 32", "KeyUp 32"}));
    const float due[] = {11.0f, 11.1f, 11.1f, 11.6f};
    ASSERT_EQ(probe.times.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(probe.times[i], due[i], kFrame + 1e-3f) << i;
    EXPECT_EQ(probe.times[1], probe.times[2]);  // a step of 0 s acts in the same frame
    EXPECT_TRUE(runner.IsFinished());
}

TEST_F(TimedInput, ALongFrameCatchesUpInOrder) {
    InputProbe probe(clock());
    UiScriptRunner runner(ParseOk("after 0.2 => key 65 press\nafter 0.2 => key 65 release\nafter 5 => key 66 press\n"));
    runner.Poll();
    clock().SetTime(1.0f);  // one frame of a second
    runner.Poll();
    EXPECT_EQ(probe.events, (std::vector<std::string>{"KeyDown 65", "KeyUp 65"}));
    EXPECT_EQ(runner.GetNextStep(), 2u);
    // The next step counts from when the one before was due (0.4 s).
    RunTo(runner, 5.35f);
    EXPECT_EQ(probe.events.size(), 2u);
    RunTo(runner, 5.45f);
    ASSERT_EQ(probe.events.size(), 3u);
    EXPECT_EQ(probe.events.back(), "KeyDown 66");
    EXPECT_NEAR(probe.times.back(), 5.4f, kFrame + 1e-3f);
}

TEST_F(TimedInput, ATimedStepCountsFromTheJournalStepBeforeIt) {
    InputProbe probe(clock());
    UiScriptRunner runner(ParseOk("when LoadMovie GUI\\play.gfx => mouse 1 press\nafter 2 => mouse 1 release\n"));
    RunTo(runner, 3.0f);
    EXPECT_TRUE(probe.events.empty());  // the clock waits for the journal step
    UiMovie::CreateMovie("GUI\\play.gfx");
    RunTo(runner, 4.0f);
    ASSERT_EQ(probe.events.size(), 1u);
    EXPECT_EQ(probe.events[0], "MouseDown 1");
    RunTo(runner, 4.95f);  // the step acted on the first frame after 3 s
    EXPECT_EQ(probe.events.size(), 1u);
    RunTo(runner, 5.1f);
    ASSERT_EQ(probe.events.size(), 2u);
    EXPECT_EQ(probe.events[1], "MouseUp 1");
    EXPECT_NEAR(probe.times[1] - probe.times[0], 2.0f, kFrame + 1e-3f);
}

// A set step gives the arena its matching state when it acts, and a journal
// step can set it back.
TEST_F(TimedInput, ASetStepGivesTheArenaItsMatchingState) {
    CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    arena.Release();
    const auto rules = ParseOk("after 1 => set arenamatching 3\nwhen LoadMovie GUI\\play.gfx => set arenamatching 0\n");
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].setting, UiScriptSetting::ArenaMatching);
    EXPECT_EQ(rules[0].code, 3);
    EXPECT_TRUE(rules[0].movie.empty());
    UiScriptRunner runner(rules);
    RunTo(runner, 0.95f);
    EXPECT_EQ(arena.GetMatchingState(), 0);
    RunTo(runner, 1.05f);
    EXPECT_EQ(arena.GetMatchingState(), 3);
    UiMovie::CreateMovie("GUI\\play.gfx");
    RunTo(runner, 1.1f);
    EXPECT_EQ(arena.GetMatchingState(), 0);
    EXPECT_TRUE(runner.IsFinished());
    arena.Release();
}

// A random step restarts the client's sequence as that seed would: inside
// the call that records its line (an `at` rule), so the very next draw is
// the seeded sequence's first, whatever was drawn before.
TEST_F(TimedInput, ARandomStepRestartsTheSequenceAtTheLineItWaitsFor) {
    const auto rules = ParseOk("at LoadMovie GUI\\play.gfx => set random 4321\nafter 1 => set random 0\n");
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].setting, UiScriptSetting::RandomSeed);
    EXPECT_EQ(rules[0].code, 4321);
    EXPECT_EQ(rules[1].code, 0);
    QmSrand(4321);
    const int first[] = {QmRand(), QmRand(), QmRand()};
    QmSrand(0);
    const int fromZero = QmRand();
    QmSrand(1);
    UiScriptRunner runner(rules);
    for (int i = 0; i < 17; ++i) (void)QmRand();  // what the frames before took
    UiMovie::CreateMovie("GUI\\play.gfx");
    EXPECT_EQ(QmRand(), first[0]);
    EXPECT_EQ(QmRand(), first[1]);
    EXPECT_EQ(QmRand(), first[2]);
    RunTo(runner, 1.05f);
    EXPECT_EQ(QmRand(), fromZero);
    QmSrand(1);
}

// The window and NPC steps read as settings with their number; run without
// an in-game panel or a local player they only say so in the log.
TEST_F(TimedInput, WindowAndNpcStepsReadTheirNumberAndNeedAPanelOrAnNpc) {
    const auto rules = ParseOk("after 0 => window 77\nafter 0 => npc league 5\nwhen a => window 0\n");
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].setting, UiScriptSetting::ToggleWindow);
    EXPECT_EQ(rules[0].code, 77);
    EXPECT_EQ(rules[0].code2, 0);  // no number to open with
    // The cultivation window takes its flowerpot.
    const auto pot = ParseOk("after 0 => window 75 6\n");
    ASSERT_EQ(pot.size(), 1u);
    EXPECT_EQ(pot[0].setting, UiScriptSetting::ToggleWindow);
    EXPECT_EQ(pot[0].code, 75);
    EXPECT_EQ(pot[0].code2, 6);
    EXPECT_EQ(rules[1].setting, UiScriptSetting::NpcLeagueFunction);
    EXPECT_EQ(rules[1].code, 5);
    EXPECT_EQ(rules[2].code, 0);
    EXPECT_TRUE(rules[0].movie.empty());
    CDebugLog::ClearAll();
    UiScriptRunner runner(rules);
    runner.Poll();
    EXPECT_EQ(runner.GetNextStep(), 2u);
    std::string log;
    for (const std::string& line : CDebugLog::GetHistory()) log += line + "\n";
    EXPECT_NE(log.find("window 77: no in-game panel"), std::string::npos) << log;
    EXPECT_NE(log.find("npc league 5: no NPC"), std::string::npos) << log;
}

// A pick step reads as a setting; without a local player it picks nobody
// and says so in the log.
TEST_F(TimedInput, APickStepNeedsAnotherPlayer) {
    const auto rules = ParseOk("after 0 => pick player\n");
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].setting, UiScriptSetting::PickPlayer);
    EXPECT_TRUE(rules[0].movie.empty());
    CDebugLog::ClearAll();
    UiScriptRunner runner(rules);
    runner.Poll();
    EXPECT_TRUE(runner.IsFinished());
    std::string log;
    for (const std::string& line : CDebugLog::GetHistory()) log += line + "\n";
    EXPECT_NE(log.find("pick player: no other player"), std::string::npos) << log;
}

// A pointer step moves the mouse cursor to its position.
TEST_F(TimedInput, APointerStepMovesTheCursor) {
    const auto rules = ParseOk("after 0 => pointer 140 60\n");
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].setting, UiScriptSetting::Pointer);
    VInputManagerPC::GetMouse().SetPosition(0.0f, 0.0f);
    UiScriptRunner runner(rules);
    runner.Poll();
    EXPECT_FLOAT_EQ(VInputManagerPC::GetMouse().GetX(), 140.0f);
    EXPECT_FLOAT_EQ(VInputManagerPC::GetMouse().GetY(), 60.0f);
}

// "mouse move" is the same step: the engine's mouse position.
TEST_F(TimedInput, AMouseMoveStepSetsTheMousePosition) {
    const auto rules = ParseOk("when a => mouse move 412 633\n");
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].setting, UiScriptSetting::Pointer);
    EXPECT_EQ(rules[0].code, 412);
    EXPECT_EQ(rules[0].code2, 633);
    // A mouse button step still reads as one.
    const auto button = ParseOk("when a => mouse 0 release\n");
    ASSERT_EQ(button.size(), 1u);
    EXPECT_EQ(button[0].input, UiScriptInput::MouseRelease);
}

// Every wheel turn the engine hands out, in notches.
class WheelProbe : public IVisCallbackHandler_cl {
public:
    WheelProbe() { VInputCallbacks::OnMouseWheel.RegisterCallback(this); }
    ~WheelProbe() override { VInputCallbacks::OnMouseWheel.DeregisterCallback(this); }
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        if (data->m_pSender == &VInputCallbacks::OnMouseWheel)
            turns.push_back(static_cast<VInputMouseWheelDataObject*>(data)->m_fDelta);
    }
    std::vector<float> turns;
};

// The main window's procedure turns WM_MOUSEWHEEL's delta (the signed high
// word of wParam) into notches of 120; other messages are not wheel turns.
TEST(MainWindowWheel, TheDeltaBecomesNotches) {
    Win32Window::ResetAll();
    Vision::NoteEngineStarted("Quillmarch");
    HWND main = Win32Window::MainWindow();
    ASSERT_NE(main, nullptr);
    WheelProbe probe;
    const struct {
        std::int16_t delta;
        float notches;
    } cases[] = {{120, 1.0f}, {-360, -3.0f}, {60, 0.5f}, {0, 0.0f}, {-32768, -32768.0f / 120.0f}};
    for (const auto& c : cases) {
        const WPARAM wParam = (static_cast<WPARAM>(static_cast<std::uint16_t>(c.delta)) << 16) | 0x0008;  // MK_CONTROL
        EXPECT_EQ(SendMessageA(main, WM_MOUSEWHEEL, wParam, 0x00500040), 0);
    }
    ASSERT_EQ(probe.turns.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_FLOAT_EQ(probe.turns[i], cases[i].notches) << i;
    SendMessageA(main, WM_MOUSEHWHEEL, static_cast<WPARAM>(120) << 16, 0);
    SendMessageA(main, WM_MOUSEMOVE, static_cast<WPARAM>(120) << 16, 0);
    EXPECT_EQ(probe.turns.size(), std::size(cases));
    Vision::NoteEngineEnded();
    Win32Window::ResetAll();
}

// A wheel step reaches the engine as the mouse's would: a WM_MOUSEWHEEL of
// the main window at the cursor, whose procedure hands the turn on; without a
// main window nothing turns and the log says so.
TEST_F(TimedInput, AWheelStepTurnsTheWheelOfTheMainWindow) {
    const auto rules = ParseOk("after 0 => mouse wheel 3\nafter 1 => mouse wheel -10\nafter 0 => mouse wheel 10\n");
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].input, UiScriptInput::MouseWheel);
    EXPECT_EQ(rules[0].code, 3);
    EXPECT_EQ(rules[1].code, -10);
    EXPECT_EQ(rules[2].code, 10);
    Win32Window::ResetAll();
    Vision::NoteEngineStarted("Quillmarch");
    HWND main = Win32Window::MainWindow();
    ASSERT_NE(main, nullptr);
    VInputManagerPC::GetMouse().SetPosition(412.0f, 633.0f);
    WheelProbe probe;
    UiScriptRunner runner(rules);
    runner.Poll();
    ASSERT_EQ(probe.turns, (std::vector<float>{3.0f}));
    ASSERT_FALSE(main->sent.empty());
    EXPECT_EQ(main->sent.back().message, WM_MOUSEWHEEL);
    EXPECT_EQ(main->sent.back().wParam, static_cast<WPARAM>(360) << 16);
    EXPECT_EQ(main->sent.back().lParam, static_cast<LPARAM>((633 << 16) | 412));
    RunTo(runner, 1.05f);
    EXPECT_EQ(probe.turns, (std::vector<float>{3.0f, -10.0f, 10.0f}));
    EXPECT_TRUE(runner.IsFinished());
    Vision::NoteEngineEnded();
    Win32Window::ResetAll();

    CDebugLog::ClearAll();
    UiScriptRunner alone(ParseOk("after 0 => mouse wheel 2\n"));
    alone.Poll();
    EXPECT_EQ(probe.turns.size(), 3u);
    std::string log;
    for (const std::string& line : CDebugLog::GetHistory()) log += line + "\n";
    EXPECT_NE(log.find("mouse wheel 2: no main window"), std::string::npos) << log;
}

TEST_F(TimedInput, ATimedQuitEndsTheRun) {
    VisionApp_cl app;
    Vision::SetApplication(&app);
    UiScriptRunner runner(ParseOk("after 0.5 => quit\n"));
    RunTo(runner, 0.45f);
    EXPECT_FALSE(app.WantsToQuit());
    RunTo(runner, 0.55f);
    EXPECT_TRUE(app.WantsToQuit());
    Vision::SetApplication(nullptr);
}

// Presses that go on until the line they wait for is recorded, then the
// steps after the repeat: a press that misses under load is followed by
// another, never by the end of the run.
TEST_F(TimedInput, AnUnlessStepRepeatsTheStepsBeforeItUntilItsLineIsRecorded) {
    InputProbe probe(clock());
    VisionApp_cl app;
    Vision::SetApplication(&app);
    const auto rules = ParseOk(
        "after 0.5 => key 32 press\n"
        "every Other => key 40 press\n"
        "after 0.5 => mouse 0 press\n"
        "after 0.1 => mouse 0 release\n"
        "unless RemoveMonsterTarget( => again 2\n"
        "after 1 => quit\n");
    ASSERT_EQ(rules.size(), 6u);
    EXPECT_EQ(rules[4].again, 2);
    EXPECT_EQ(rules[4].text, "RemoveMonsterTarget(");
    UiScriptRunner runner(rules);
    runner.Poll();
    RunTo(runner, 3.05f);  // the jump at 0.5, then presses at 1.0, 1.6, 2.2, 2.8
    const std::vector<std::string> four = {"KeyDown 32", "MouseDown 0", "MouseUp 0", "MouseDown 0", "MouseUp 0",
                                           "MouseDown 0", "MouseUp 0", "MouseDown 0", "MouseUp 0"};
    EXPECT_EQ(probe.events, four);
    EXPECT_NEAR(probe.times[7], 2.8f, kFrame + 1e-3f);  // the spacing is kept across the repeats
    UiMovie::Root(UiMovie::CreateMovie("GUI\\GameContainer.gfx")).Invoke("RemoveMonsterTarget", nullptr, nullptr, 0);
    RunTo(runner, 3.55f);  // the press of 3.4 comes, its release ends the repeats
    EXPECT_EQ(probe.events.size(), 11u);
    RunTo(runner, 4.45f);
    EXPECT_FALSE(app.WantsToQuit());
    RunTo(runner, 4.55f);
    EXPECT_TRUE(app.WantsToQuit());
    EXPECT_EQ(probe.events.size(), 11u);
    EXPECT_TRUE(runner.IsFinished());
    Vision::SetApplication(nullptr);
}

// Never seen, the repeat ends after its cap and the run goes on; steps that
// are all due at once repeat no more than the cap in one frame.
TEST_F(TimedInput, ARepeatWhoseLineNeverComesEndsAtItsCap) {
    CDebugLog::ClearAll();
    UiScriptRunner runner(ParseOk("after 0 => key 1 press\nunless never => again 1\nafter 0 => key 2 press\n"));
    InputProbe probe(clock());
    runner.Poll();
    // The first press and its repeats; the next poll passes the cap.
    EXPECT_EQ(probe.events.size(), static_cast<std::size_t>(UiScript::kMaxRepeats) + 1u);
    EXPECT_FALSE(runner.IsFinished());
    runner.Poll();
    ASSERT_EQ(probe.events.size(), static_cast<std::size_t>(UiScript::kMaxRepeats) + 2u);
    EXPECT_EQ(probe.events.back(), "KeyDown 2");
    EXPECT_TRUE(runner.IsFinished());
    std::string log;
    for (const std::string& line : CDebugLog::GetHistory()) log += line + "\n";
    EXPECT_NE(log.find("line 2: \"never\" not seen after 1000 repeats"), std::string::npos) << log;
}

}  // namespace

}  // namespace ui_script_timed_input_test
