// The keyboard buffer: timed engine events in, (code, state) events out;
// the ring of presses, the loading suppress, and the routing under key
// capture, text focus and the UI cursor.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "InputTestSupport.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "Scene/SceneManager.h"
#include "System/CKeyboardBuffer.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UiMovie/UiMovieJournal.h"
#include "Win32/Window.h"

namespace {

using Events = std::vector<std::pair<int, int>>;
// The dispatcher is a plain function pointer with no place for captured state, so the recorded
// events live at namespace scope. They outlast a test, and each fixture therefore clears them in
// SetUp.
Events g_events;
void Record(int code, int state) { g_events.emplace_back(code, state); }

enum class Kind { KeyDown, KeyUp, MouseDown, MouseUp, Message };
// One engine event. The time is the absolute engine time in seconds, not a delay since the
// previous input. wParam is read only for Kind::Message, so key and button inputs leave it out.
struct Input {
    float time;
    Kind kind;
    int value;  // engine key, mouse button, or window message
    WPARAM wParam = 0;
};

// Plays one input the way the engine would deliver it: the clock is moved first, because the
// buffer reads the engine time while it handles the event, and then the matching callback is
// triggered. The callback runs before Send returns, so a test can check the result on the next
// line, and the data object may live on the stack.
void Send(const Input& in) {
    inputtest::SetEngineTime(in.time);
    switch (in.kind) {
    case Kind::KeyDown: {
        VInputKeyDataObject data(&VInputCallbacks::OnKeyDown, in.value);
        VInputCallbacks::OnKeyDown.TriggerCallbacks(&data);
        break;
    }
    case Kind::KeyUp: {
        VInputKeyDataObject data(&VInputCallbacks::OnKeyUp, in.value);
        VInputCallbacks::OnKeyUp.TriggerCallbacks(&data);
        break;
    }
    case Kind::MouseDown: {
        VInputMouseButtonDataObject data(&VInputCallbacks::OnMouseButtonDown, in.value);
        VInputCallbacks::OnMouseButtonDown.TriggerCallbacks(&data);
        break;
    }
    case Kind::MouseUp: {
        VInputMouseButtonDataObject data(&VInputCallbacks::OnMouseButtonUp, in.value);
        VInputCallbacks::OnMouseButtonUp.TriggerCallbacks(&data);
        break;
    }
    case Kind::Message: {
        // The window handle is null and lParam is 0, so the tests exercise the message number and
        // wParam alone.
        VWindowsMessageDataObject data(&VInputCallbacks::OnPostTranslateMessage, nullptr,
                                       static_cast<UINT>(in.value), in.wParam, 0);
        VInputCallbacks::OnPostTranslateMessage.TriggerCallbacks(&data);
        break;
    }
    }
}

constexpr int kA = 30;  // engine key; unified code 157
constexpr int kB = 31;  // 158

// A buffer registered on the engine callbacks, its events recorded.
class Buffer : public ::testing::Test {
protected:
    // The buffer member is already built and registered on the callbacks when this runs. The
    // option manager is a singleton, so it is overwritten with a fresh one here and again in
    // TearDown; a key bound by one test would otherwise show up as the starting binding of the
    // next.
    void SetUp() override {
        g_events.clear();
        CKeyboardBuffer::SetDispatcher(&Record);
        COptionManager::GetInstance() = COptionManager();
        inputtest::SetEngineTime(0.0f);
    }
    void TearDown() override {
        CKeyboardBuffer::SetDispatcher(nullptr);
        COptionManager::GetInstance() = COptionManager();
    }
    void Run(const std::vector<Input>& inputs) {
        for (const Input& in : inputs) Send(in);
    }
    CKeyboardBuffer buffer;
};

// One script of inputs and the full list of events it must give. The name becomes the suffix of
// the test's name, so it has to be unique within the suite and made of letters, digits or
// underscores.
struct TimedCase {
    const char* name;
    std::vector<Input> inputs;
    Events events;
};

class TimedEvents : public Buffer, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedEvents, GiveCodesAndStates) {
    // Each case gets a new fixture and so an empty ring. The whole list is compared, which means
    // an extra event fails the case just as a missing one does.
    Run(GetParam().inputs);
    EXPECT_EQ(g_events, GetParam().events);
}

// State 0 is a press and 1 a release. A quick second press gives 0 and then 2 as well, and its
// quick release gives 1 and then 3. In PressReleasePress the presses at 0.0 and 0.2 are close
// enough for the 2; in SlowSecondPress, 0.0 and 0.5 are not. A repeated down without a release
// gives nothing, but a release without a press still gives its 1. Losing or gaining focus empties
// the ring, so the next down counts as new. Mouse buttons 0, 1 and 2 map to 100, 102 and 101, and
// 3 and 4 to 106 and 107; button 5 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedEvents,
    ::testing::Values(
        TimedCase{"PressReleasePress",
                  {{0.0f, Kind::KeyDown, kA}, {0.1f, Kind::KeyUp, kA}, {0.2f, Kind::KeyDown, kA}},
                  {{157, 0}, {157, 1}, {157, 0}, {157, 2}}},
        TimedCase{"SecondReleaseWithinAQuarter",
                  {{0.0f, Kind::KeyDown, kA},
                   {0.1f, Kind::KeyUp, kA},
                   {0.2f, Kind::KeyDown, kA},
                   {0.3f, Kind::KeyUp, kA}},
                  {{157, 0}, {157, 1}, {157, 0}, {157, 2}, {157, 1}, {157, 3}}},
        TimedCase{"SlowSecondPress",
                  {{0.0f, Kind::KeyDown, kA}, {0.1f, Kind::KeyUp, kA}, {0.5f, Kind::KeyDown, kA},
                   {0.9f, Kind::KeyUp, kA}},
                  {{157, 0}, {157, 1}, {157, 0}, {157, 1}}},
        TimedCase{"AutoRepeatGivesNothing",
                  {{0.0f, Kind::KeyDown, kA}, {0.05f, Kind::KeyDown, kA}, {0.6f, Kind::KeyDown, kA}},
                  {{157, 0}}},
        TimedCase{"UnrecordedRelease", {{0.0f, Kind::KeyUp, kA}}, {{157, 1}}},
        TimedCase{"TwoKeys",
                  {{0.0f, Kind::KeyDown, kA}, {0.1f, Kind::KeyDown, kB}, {0.15f, Kind::KeyUp, kA}},
                  {{157, 0}, {158, 0}, {157, 1}}},
        TimedCase{"KeyZeroPressIsDropped", {{0.0f, Kind::KeyDown, 0}}, {}},
        TimedCase{"FocusLossForgetsHeldKeys",
                  {{0.0f, Kind::KeyDown, kA}, {0.1f, Kind::Message, WM_KILLFOCUS}, {1.0f, Kind::KeyDown, kA}},
                  {{157, 0}, {157, 0}}},
        TimedCase{"FocusGainForgetsHeldKeys",
                  {{0.0f, Kind::KeyDown, kA}, {0.1f, Kind::Message, WM_SETFOCUS}, {1.0f, Kind::KeyDown, kA}},
                  {{157, 0}, {157, 0}}},
        TimedCase{"MouseButtons",
                  {{0.0f, Kind::MouseDown, 0},
                   {0.1f, Kind::MouseUp, 0},
                   {0.2f, Kind::MouseDown, 0},
                   {1.0f, Kind::MouseDown, 1},
                   {1.1f, Kind::MouseUp, 2},
                   {1.2f, Kind::MouseDown, 3},
                   {1.3f, Kind::MouseDown, 4},
                   {1.4f, Kind::MouseDown, 5}},
                  {{100, 0}, {100, 1}, {100, 0}, {100, 2}, {102, 0}, {101, 1}, {106, 0}, {107, 0}}},
        TimedCase{"WheelIsNotBufferedWithoutCapture", {{0.0f, Kind::Message, 0x020A, 0x00780000}}, {}}),
    [](const ::testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

TEST_F(Buffer, RingOfTenReusesTheOldestAndAnswersItsQueries) {
    // OnKeyEvent takes a unified code directly, and returns 1 when it accepts the event and 0 when
    // it drops it. GetKeyRecord counts back from the newest: after 200 to 209, index 0 is 209 and
    // index 9 is 200. All ten presses share time 0, so the order comes from the ring and not from
    // the clock.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(buffer.OnKeyEvent(200 + i, 0), 1);
    EXPECT_EQ(buffer.GetKeyRecord(0).key, 209);
    EXPECT_EQ(buffer.GetKeyRecord(9).key, 200);
    EXPECT_TRUE(buffer.IsKeyHeld(200));
    // All ten held: the next press takes the oldest record.
    EXPECT_EQ(buffer.OnKeyEvent(300, 0), 1);
    // The ring moves on by one: 300 becomes index 0, 200 is overwritten and no longer counts as
    // held although it was never released, and 201 becomes the oldest at index 9.
    EXPECT_EQ(buffer.GetKeyRecord(0).key, 300);
    EXPECT_FALSE(buffer.IsKeyHeld(200));
    EXPECT_EQ(buffer.GetKeyRecord(9).key, 201);

    // An index outside the ring gives a default record, the same value an empty slot gives, so a
    // caller can't tell the two apart.
    EXPECT_EQ(buffer.GetKeyRecord(-1), CKeyboardBuffer::KeyRecord{});
    EXPECT_EQ(buffer.GetKeyRecord(11), CKeyboardBuffer::KeyRecord{});
    buffer.Clear();
    EXPECT_EQ(buffer.GetKeyRecord(0), CKeyboardBuffer::KeyRecord{});
    // Empty records are never held, and a press of code 0 is still dropped.
    EXPECT_FALSE(buffer.IsKeyHeld(0));
    EXPECT_EQ(buffer.OnKeyEvent(0, 0), 0);
}

TEST_F(Buffer, LaterPressedOfTwoHeldKeys) {
    // The two presses need different engine times, since the later one is chosen by its time.
    inputtest::SetEngineTime(1.0f);
    buffer.OnKeyEvent(157, 0);
    EXPECT_EQ(buffer.GetLaterPressed(157, 158), 157);  // only one held: the first
    EXPECT_EQ(buffer.GetLaterPressed(158, 157), 158);
    inputtest::SetEngineTime(2.0f);
    buffer.OnKeyEvent(158, 0);
    // With both held, the later press wins whichever way round the codes are given.
    EXPECT_EQ(buffer.GetLaterPressed(157, 158), 158);
    EXPECT_EQ(buffer.GetLaterPressed(158, 157), 158);
    buffer.OnKeyEvent(158, 1);
    // After 158 is released only 157 is held, and the first argument is returned again, even when
    // that is the released key. The answer alone therefore doesn't prove that a key is down.
    EXPECT_EQ(buffer.GetLaterPressed(158, 157), 158);
    EXPECT_EQ(buffer.GetLaterPressed(157, 158), 157);
}

TEST_F(Buffer, LoadingDropsEverything) {
    buffer.OnKeyEvent(157, 0);
    // Empties the ring and also starts the suppress, which lasts until ResumeAfterLoading. The
    // direct OnKeyEvent call before it only fills the ring and sends nothing to the dispatcher, so
    // the list of events is still empty here.
    buffer.ClearForLoading();
    EXPECT_FALSE(buffer.IsKeyHeld(157));
    Run({{0.0f, Kind::KeyDown, kA}, {0.1f, Kind::KeyUp, kA}, {0.2f, Kind::MouseDown, 0}, {0.3f, Kind::MouseUp, 0}});
    EXPECT_TRUE(g_events.empty());
    // Suppressed presses are not merely kept from the dispatcher, they are not recorded either.
    // The press after loading thus gives a plain 0.
    EXPECT_EQ(buffer.GetKeyRecord(0), CKeyboardBuffer::KeyRecord{});
    buffer.ResumeAfterLoading();
    Run({{1.0f, Kind::KeyDown, kA}});
    EXPECT_EQ(g_events, (Events{{157, 0}}));
}

TEST_F(Buffer, PendingInputsCarryTheirTime) {
    inputtest::SetEngineTime(3.5f);
    buffer.SetPendingSkillInput(160, 42);
    buffer.SetPendingActionInput(161);
    // The first two members both hold the engine time at which the input was set, here 3.5.
    EXPECT_EQ(buffer.GetPendingSkillInput(), (CKeyboardBuffer::PendingSkillInput{3.5f, 3.5f, 160, 42}));
    EXPECT_EQ(buffer.GetPendingActionInput(), (CKeyboardBuffer::PendingActionInput{3.5f, 3.5f, 161}));
    buffer.Clear();  // leaves them
    EXPECT_EQ(buffer.GetPendingActionInput().key, 161);
    buffer.ClearPendingSkillInput();
    buffer.ClearPendingActionInput();
    EXPECT_EQ(buffer.GetPendingSkillInput(), CKeyboardBuffer::PendingSkillInput{});
    EXPECT_EQ(buffer.GetPendingActionInput(), CKeyboardBuffer::PendingActionInput{});
}

TEST_F(Buffer, DestructorDeregisters) {
    VCallback* const callbacks[] = {&VInputCallbacks::OnKeyUp, &VInputCallbacks::OnKeyDown,
                                    &VInputCallbacks::OnMouseButtonUp, &VInputCallbacks::OnMouseButtonDown,
                                    &VInputCallbacks::OnPostTranslateMessage};
    int counts[5];
    // The fixture's own buffer is registered too, so the counts are compared with those taken
    // beforehand and not with zero.
    for (int i = 0; i < 5; ++i) counts[i] = callbacks[i]->GetCallbackCount();
    {
        CKeyboardBuffer other;
        for (VCallback* c : callbacks) EXPECT_TRUE(c->IsRegistered(&other));
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(callbacks[i]->GetCallbackCount(), counts[i]);
}

// ------------------------------------------------------------ key capture

// The option window as the capture reports to it.
struct CaptureWindow : IOptionWindow {
    void SetGraphicWorkingCopy(const CGraphicOption&) override {}
    int RefreshTab(int) override { return 0; }
    // Writes the call as one line, such as "key 5 13 Left" for mode 5, action 13. The wide text is
    // narrowed one character at a time, which keeps it intact only for plain ASCII key names.
    void ShowKeyText(int mode, int action, const std::wstring& text) override {
        calls.push_back("key " + std::to_string(mode) + " " + std::to_string(action) + " " +
                        std::string(text.begin(), text.end()));
    }
    void ShowPadText(int, int, const std::wstring&) override {}
    void SetKeySettingInputOut(int action) override { calls.push_back("out " + std::to_string(action)); }
    std::vector<std::string> calls;
};

// One input sent to an open capture. modeAfter is 0 when the capture has ended, and the mode
// itself when it still waits for a key.
struct CaptureCase {
    const char* name;
    int mode;
    int action;  // -1: the screenshot key
    std::uint8_t blocked;
    Input input;
    int boundKey;  // the action's key (the screenshot key in mode 2) after
    int modeAfter;
    const char* shown;  // the window's call
};

class KeyCapture : public Buffer, public ::testing::WithParamInterface<CaptureCase> {
protected:
    void SetUp() override {
        // The base goes first because it replaces the whole option manager; the other way round,
        // the screenshot key set below would be lost.
        Buffer::SetUp();
        COptionManager::GetInstance().m_Game.screenShotKey = 188;
        SetOptionWindow(&window);
    }
    void TearDown() override {
        // The window is a member of the fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        SetOptionWindow(nullptr);
        Buffer::TearDown();
    }
    CaptureWindow window;
};

// Without a message box a binding another action holds is moved at once.
TEST_P(KeyCapture, RoutesTheInputToTheCaptureAndBindsIt) {
    const CaptureCase& c = GetParam();
    COptionManager& options = COptionManager::GetInstance();
    options.BeginKeyCapture(c.mode, c.action);
    // Set after the capture begins, so that the case's value holds whatever BeginKeyCapture does
    // to the flag.
    options.m_byKeyCaptureBlocked = c.blocked;
    Send(c.input);
    // Mode 2 goes with action -1, which is no row of the key table, so GetKey must not be asked
    // for it.
    EXPECT_EQ(c.mode == 2 ? options.m_Game.screenShotKey : options.m_Key.GetKey(c.action), c.boundKey);
    EXPECT_EQ(options.m_iKeyCaptureState, c.modeAfter);
    EXPECT_EQ(window.calls, std::vector<std::string>{c.shown});
    // The captured input is used up by the capture and never reaches the game as a key event.
    EXPECT_TRUE(g_events.empty());
}

// Keys are taken on release but mouse buttons on press. Escape leaves a mode 5 row at its old 176
// with the capture still open, while in mode 2 it keeps 188 and ends the capture. The high word of
// a wheel message's wParam is the signed turn: 0x0078 is 120, forward, giving code 103, and 0xFF88
// is -120, back, giving 104.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyCapture,
    ::testing::Values(
        CaptureCase{"KeyRelease", 5, CKeyOption::UseSkill1, 0, {0, Kind::KeyUp, kA}, 157, 0, "key 5 13 Left"},
        CaptureCase{"EscapeLeavesTheRowAndGoesOn", 5, CKeyOption::UseSkill1, 0, {0, Kind::KeyUp, 27}, 176, 5, "out 13"},
        CaptureCase{"EscapeKeepsTheScreenshotKey", 2, -1, 0, {0, Kind::KeyUp, 27}, 188, 0, "key 2 -1 Print Screen"},
        CaptureCase{"BlockedCaptureTakes188", 5, CKeyOption::UseSkill1, 1, {0, Kind::KeyUp, 61}, 188, 0,
                    "key 5 13 Print Screen"},
        CaptureCase{"MousePress", 5, CKeyOption::UseSkill1, 0, {0, Kind::MouseDown, 1}, 102, 0, "key 5 13 Right Click"},
        CaptureCase{"WheelForward", 5, 36, 0, {0, Kind::Message, 0x020A, 0x00780000}, 103, 0, "key 5 36 Wheel Up"},
        CaptureCase{"WheelBack", 5, 37, 0, {0, Kind::Message, 0x020A, 0xFF880000}, 104, 0, "key 5 37 Wheel Down"}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.name); });

TEST_F(Buffer, CaptureTakesTheHeldModifierAndRefusesNoKey) {
    // The capture finds the held modifier through this global pointer. Both it and the option
    // window point at objects local to the test, so they are reset at the end; an ASSERT failing
    // in between would return early and skip that.
    g_pKeyboardBuffer = &buffer;
    CaptureWindow window;
    SetOptionWindow(&window);
    COptionManager& options = COptionManager::GetInstance();
    // Code 131 is held in the ring before the capture begins, so the release of kA binds 157 with
    // modifier 131, shown as "c+Left".
    buffer.OnKeyEvent(131, 0);
    options.BeginKeyCapture(5, CKeyOption::MazeRetry);
    Send({0, Kind::KeyUp, kA});
    EXPECT_EQ(options.m_Key.GetKey(CKeyOption::MazeRetry), 157);
    EXPECT_EQ(options.m_Key.GetModifier(CKeyOption::MazeRetry), 131);
    EXPECT_EQ(window.calls, std::vector<std::string>{"key 5 34 c+Left"});
    EXPECT_FALSE(buffer.IsKeyHeld(131));  // the capture empties the ring

    options.BeginKeyCapture(5, CKeyOption::MazeRetry);
    Send({0, Kind::KeyUp, 0});  // engine key 0 releases as code 127
    EXPECT_EQ(options.m_byKeyCaptureBlocked, 1);  // asked (no box here to show it)
    EXPECT_EQ(options.m_iKeyCaptureState, 5);
    // Blocked: keys go on as usual.
    Send({0.5f, Kind::KeyUp, kB});
    EXPECT_EQ(g_events, (Events{{158, 1}}));
    SetOptionWindow(nullptr);
    g_pKeyboardBuffer = nullptr;
}

// Without an option window nobody would end the capture: the first input
// ends it, and the keys go back to the game.
TEST_F(Buffer, ACaptureWithoutItsWindowEndsAtTheFirstInput) {
    COptionManager& options = COptionManager::GetInstance();
    float t = 0.0f;
    for (int key : {kA, 27}) {
        SCOPED_TRACE(key);
        g_events.clear();
        // The ten seconds keep the second pass's press of kB far from the first's. Closer
        // together, it could count as a double press and add a state 2 event.
        t += 10.0f;
        options.BeginKeyCapture(5, CKeyOption::UseSkill1);
        Send({t, Kind::KeyUp, key});
        EXPECT_EQ(options.m_iKeyCaptureState, 0);
        // The input that ends the capture is not bound, and the event list below shows that it
        // isn't passed on to the game either.
        EXPECT_EQ(options.m_Key.GetKey(CKeyOption::UseSkill1), 176);
        Send({t + 0.5f, Kind::KeyDown, kB});
        Send({t + 0.6f, Kind::KeyUp, kB});
        EXPECT_EQ(g_events, (Events{{158, 0}, {158, 1}}));
    }
    // A window that goes ends the capture it started.
    CaptureWindow window;
    SetOptionWindow(&window);
    options.BeginKeyCapture(5, CKeyOption::UseSkill1);
    SetOptionWindow(nullptr);
    EXPECT_FALSE(options.IsCapturingKey());
}

// ------------------------------------------- text focus and the UI cursor

class BufferInPlay : public inputtest::PlaySceneTest {
protected:
    // The buffer is created after the scene is up and destroyed before the scene goes down, so it
    // never handles an event without one.
    void SetUp() override {
        PlaySceneTest::SetUp();
        g_events.clear();
        CKeyboardBuffer::SetDispatcher(&Record);
        buffer = std::make_unique<CKeyboardBuffer>();
    }
    void TearDown() override {
        buffer.reset();
        CKeyboardBuffer::SetDispatcher(nullptr);
        PlaySceneTest::TearDown();
    }
    std::unique_ptr<CKeyboardBuffer> buffer;
};

TEST_F(BufferInPlay, UICursorTakesClicksButNotTheSideButtons) {
    panel->SetCursorMode(true);
    // Buttons 0 to 2 are swallowed, press and release alike, and only 3 and 4 come through as 106
    // and 107. The clock goes back to 0 for each button, which does no harm as each has its own
    // code.
    for (int button = 0; button < 5; ++button) {
        Send({0.0f, Kind::MouseDown, button});
        Send({0.1f, Kind::MouseUp, button});
    }
    EXPECT_EQ(g_events, (Events{{106, 0}, {106, 1}, {107, 0}, {107, 1}}));
    // A click taken by the cursor leaves no record, so the button won't seem held once the cursor
    // mode ends.
    EXPECT_FALSE(buffer->IsKeyHeld(100));
    panel->SetCursorMode(false);
    Send({1.0f, Kind::MouseDown, 0});
    EXPECT_EQ(g_events.back(), std::make_pair(100, 0));
}

TEST_F(BufferInPlay, TextFocusKeepsTheKeysAndTheFocusKeyReleasesIt) {
    buffer->OnKeyEvent(157, 0);
    panel->SetInputTextFocused(true);
    Send({0.0f, Kind::KeyDown, kB});
    Send({0.1f, Kind::KeyUp, kB});
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(buffer->GetFlags() & CKeyboardBuffer::kTextFocusFlag, CKeyboardBuffer::kTextFocusFlag);
    EXPECT_FALSE(buffer->IsKeyHeld(157));  // entering the text field forgot the presses

    // The focus key takes the focus out, unless the input method composes.
    UIManager::GetInstance().GetInputHandler().m_iTextInputState = 1;
    // Engine key 13 acts on release. While the text input state is 1 the release makes no call
    // into the movie; with 0 it makes exactly one, SetFocusOut.
    Send({0.2f, Kind::KeyUp, 13});
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
    UIManager::GetInstance().GetInputHandler().m_iTextInputState = 0;
    Send({0.3f, Kind::KeyUp, 13});
    const auto invokes = UiMovie::JournalLines({UiMovie::EntryKind::Invoke});
    ASSERT_EQ(invokes.size(), 1u);
    EXPECT_NE(invokes[0].find("SetFocusOut"), std::string::npos);

    panel->SetInputTextFocused(false);
    Send({1.0f, Kind::KeyDown, kB});
    EXPECT_EQ(g_events, (Events{{158, 0}}));
    EXPECT_EQ(buffer->GetFlags() & CKeyboardBuffer::kTextFocusFlag, 0u);
}

TEST_F(BufferInPlay, TheContainersTextFieldTakesTheKeysWhileItHasTheFocus) {
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    // Here the focus is reported by the movie itself through its external interface, not set on
    // the panel, and it must block the keys in the same way.
    UiMovie::FireExternalInterface(movie, "SetFocusInputText", {true});
    Send({0.0f, Kind::KeyDown, kB});
    Send({0.1f, Kind::KeyUp, kB});
    EXPECT_TRUE(g_events.empty());
    UiMovie::FireExternalInterface(movie, "SetFocusInputText", {false});
    Send({1.0f, Kind::KeyDown, kB});
    EXPECT_EQ(g_events, (Events{{158, 0}}));
}

TEST_F(BufferInPlay, TheLoadingSceneTakesNoKeys) {
    // The scene change reaches the buffer through this global, which is cleared again before
    // TearDown destroys the buffer.
    g_pKeyboardBuffer = buffer.get();
    buffer->OnKeyEvent(157, 0);
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.ChangeSceneEx("LoadingScene", 0, 0.0f);
    scenes.Update(0.0f);
    EXPECT_TRUE(buffer->IsLoadingSuppressed());
    EXPECT_FALSE(buffer->IsKeyHeld(157));
    scenes.ChangeSceneEx("PlayScene", 0, 0.0f);
    scenes.Update(0.0f);
    EXPECT_FALSE(buffer->IsLoadingSuppressed());
    g_pKeyboardBuffer = nullptr;
}

// Events reach the key dispatcher and through it the player.
TEST_F(BufferInPlay, AcceptedEventsReachTheKeyActions) {
    // A null dispatcher doesn't discard events: they take the built-in route to the key actions.
    // The inputs are those of PressReleasePress, so the player must receive the same four code and
    // state pairs, the double press included.
    CKeyboardBuffer::SetDispatcher(nullptr);
    Send({0.0f, Kind::KeyDown, kA});
    Send({0.1f, Kind::KeyUp, kA});
    Send({0.2f, Kind::KeyDown, kA});
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"player input 157 0", "player input 157 1",
                                                     "player input 157 0", "player input 157 2"}));
}

}  // namespace
