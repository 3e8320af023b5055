// The option window's key and pad capture as the player meets it: keys
// through the keyboard buffer, pad controls frame by frame, the boxes of
// the refusals and conflicts answered as the player would. Observed in the
// bindings, the box shown, the calls the capture makes on a recording
// option window and whether the capture still runs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "Support/TableRows.h"
#include "System/CKeyboardBuffer.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "../UI/UITestSupport.h"

namespace capturetest {

using Binding = CKeyOption::PadBinding;

// The option window: every call the capture makes, in order.
struct RecordingOptionWindow : IOptionWindow {
    void SetGraphicWorkingCopy(const CGraphicOption&) override {}
    int RefreshTab(int) override { return 0; }
    void ShowKeyText(int mode, int action, const std::wstring& text) override {
        calls.push_back("key " + std::to_string(mode) + " " + std::to_string(action) + " " +
                        TextConvert::WideToUtf8(text));
    }
    void ShowPadText(int mode, int action, const std::wstring& text) override {
        calls.push_back("pad " + std::to_string(mode) + " " + std::to_string(action) + " " +
                        TextConvert::WideToUtf8(text));
    }
    void SetKeySettingInputOut(int action) override { calls.push_back("out " + std::to_string(action)); }
    std::vector<std::string> calls;
};

constexpr std::uint32_t kCaptureTitle = 910, kCaptureBody = 911, kCaptureOk = 912, kCaptureCancel = 913;

TB_UI_POPUP CapturePopup(int id) {
    TB_UI_POPUP row{};
    row.key = static_cast<std::uint16_t>(id);
    row.buttonTextId[0] = kCaptureOk;
    row.buttonTextId[1] = kCaptureCancel;
    row.bodyTextId = kCaptureBody;
    row.titleTextId = kCaptureTitle;
    return row;
}

// Engine keys (input code minus 127).
constexpr int kEngineCtrl = 4, kEngineEsc = 27, kEngineF = 70, kEngineQ = 81, kEngineV = 86, kEngineNoKey = 0;

// One thing the player does.
struct Step {
    enum Kind { Key, CtrlKey, Wheel, Pad, Answer } kind;
    int value = 0;                              // engine key, wheel delta or answer
    std::vector<std::pair<int, int>> pad = {};  // controls held in a pad frame
};
Step KeyStep(int engineKey) { return {Step::Key, engineKey}; }
Step CtrlKeyStep(int engineKey) { return {Step::CtrlKey, engineKey}; }
Step WheelStep(int delta) { return {Step::Wheel, delta}; }
Step PadStep(std::vector<std::pair<int, int>> held) { return {Step::Pad, 0, std::move(held)}; }
Step AnswerStep(int button) { return {Step::Answer, button}; }

struct CaptureCase {
    const char* name;
    bool pad;     // a pad capture (else the keyboard's)
    int mode;
    int action;
    std::vector<Step> steps;
    // What holds after: a key binding (action, key, modifier) or a pad
    // binding (action, binding) per line, the box open, the window's calls
    // and whether the capture still runs.
    std::vector<std::tuple<int, int, int>> keys;
    std::vector<std::pair<int, Binding>> pads;
    int box;
    std::vector<std::string> calls;
    bool running;
};

class KeyCapture : public uitest::UIManagerTest, public ::testing::WithParamInterface<CaptureCase> {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(kCaptureTitle, L"Title"),
                                             uitest::TextRow(kCaptureBody, L"{0} / {1}"),
                                             uitest::TextRow(kCaptureOk, L"OK"),
                                             uitest::TextRow(kCaptureCancel, L"Cancel"),
                                             uitest::TextRow(22531, L"Pick up")});
        qmtest::LoadTableRows<TB_UI_POPUP>(
            {CapturePopup(COptionManager::kCaptureRefusedText), CapturePopup(COptionManager::kReservedKeyText),
             CapturePopup(COptionManager::kKeyConflictText), CapturePopup(COptionManager::kPadAxisRefusedText),
             CapturePopup(COptionManager::kPadStartRefusedText)});
        ASSERT_NE(uitest::ShowPanel("InGamePanel_cl"), nullptr);
        VInputManagerPC::ResetDevices();
        VInputManagerPC::GetPad(0).SetName("Xbox Controller");
        Options().m_Key.CopyFrom(CKeyOption());
        Options().m_Key.Reset();
        Options().m_Game.screenShotKey = 188;
        g_pKeyboardBuffer = &buffer;
        CKeyboardBuffer::SetDispatcher([](int, int) {});
        SetOptionWindow(&window);
    }
    void TearDown() override {
        SetOptionWindow(nullptr);
        CKeyboardBuffer::SetDispatcher(nullptr);
        g_pKeyboardBuffer = nullptr;
        Options().ResetCapture();
        Options().m_Key.CopyFrom(CKeyOption());
        VInputManagerPC::ResetDevices();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        UIManagerTest::TearDown();
    }
    static COptionManager& Options() { return COptionManager::GetInstance(); }
    static int OpenBox() {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        return box ? box->GetCurrentBoxId() : 0;
    }
    static void EngineKey(VCallback& callback, int key) {
        VInputKeyDataObject data(&callback, key);
        callback.TriggerCallbacks(&data);
    }
    void Do(const Step& step) {
        switch (step.kind) {
            case Step::Key:
                EngineKey(VInputCallbacks::OnKeyDown, step.value);
                EngineKey(VInputCallbacks::OnKeyUp, step.value);
                break;
            case Step::CtrlKey:
                // The control key held while the key is released.
                buffer.OnKeyEvent(COptionManager::kModifierKey, 0);
                EngineKey(VInputCallbacks::OnKeyUp, step.value);
                buffer.OnKeyEvent(COptionManager::kModifierKey, 1);
                break;
            case Step::Wheel: {
                VWindowsMessageDataObject data(&VInputCallbacks::OnPostTranslateMessage, nullptr, 0x020A,
                                               static_cast<WPARAM>(static_cast<std::uint16_t>(step.value)) << 16, 0);
                VInputCallbacks::OnPostTranslateMessage.TriggerCallbacks(&data);
                break;
            }
            case Step::Pad: {
                if (!Options().IsCapturingPadKey()) break;  // the play scene skips the capture then
                COptionManager::PadCaptureRecord records[COptionManager::kPadCaptureRecords] = {};
                int count = 0;
                for (auto [control, direction] : step.pad) {
                    const bool axis = control == 84 || control == 85 || control == 87 || control == 88;
                    records[control - 80] = {0, control, axis ? 0 : 1, axis ? direction : 0};
                    ++count;
                }
                for (int i = 0; i < COptionManager::kPadCaptureRecords; ++i)
                    if (Options().StepPadCapture(records, count)) break;
                break;
            }
            case Step::Answer:
                EXPECT_TRUE(uitest::AnswerBox(OpenBox(), step.value));
                break;
        }
    }
    CKeyboardBuffer buffer;
    RecordingOptionWindow window;
};

TEST_P(KeyCapture, BindsRefusesOrAsksAsTheRulesSay) {
    const CaptureCase& c = GetParam();
    if (c.pad)
        Options().BeginPadCapture(c.mode, c.action);
    else
        Options().BeginKeyCapture(c.mode, c.action);
    for (const Step& step : c.steps) Do(step);
    for (const auto& [action, key, modifier] : c.keys) {
        if (action < 0) {
            EXPECT_EQ(Options().m_Game.screenShotKey, key);
            continue;
        }
        EXPECT_EQ(Options().m_Key.GetKey(action), key) << action;
        EXPECT_EQ(Options().m_Key.GetModifier(action), modifier) << action;
    }
    for (const auto& [action, binding] : c.pads) EXPECT_EQ(Options().m_Key.GetPadBinding(action), binding) << action;
    EXPECT_EQ(OpenBox(), c.box);
    EXPECT_EQ(window.calls, c.calls);
    EXPECT_EQ(c.pad ? Options().m_iPadCaptureMode != 0 : Options().m_iKeyCaptureState != 0, c.running);
}

constexpr int kNo = COptionManager::kNoKey, kCtrl = COptionManager::kModifierKey;
constexpr Binding kUnbound{-1, 0, -1, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyCapture,
    ::testing::Values(
        // F for UseSkill1 while PickupItem holds it: asked; OK moves it.
        CaptureCase{"ConflictMovedOnOk", false, 5, 13, {KeyStep(kEngineF), AnswerStep(0)},
                    {{13, 197, kNo}, {28, kNo, kNo}}, {}, 0, {"key 5 13 F", "key 5 28 "}, false},
        CaptureCase{"ConflictKeptOnCancel", false, 5, 13, {KeyStep(kEngineF), AnswerStep(1)},
                    {{13, 176, kNo}, {28, 197, kNo}}, {}, 0, {}, true},
        // The same binding again needs no question though UseItem3 holds Q too.
        CaptureCase{"SameBindingAgain", false, 5, 19, {KeyStep(kEngineQ)}, {{19, 208, kNo}, {21, 208, kNo}}, {},
                    0, {"key 5 19 Q"}, false},
        // Jump refuses a modifier; MazeRetry takes Ctrl+F.
        CaptureCase{"ModifierRefused", false, 5, 4, {CtrlKeyStep(kEngineF)}, {{4, 159, kNo}}, {}, 0, {}, true},
        CaptureCase{"ModifierTaken", false, 5, 34, {CtrlKeyStep(kEngineF)}, {{34, 197, kCtrl}}, {}, 0,
                    {"key 5 34 c+F"}, false},
        // V is reserved; UIModeChange takes only Left Alt.
        CaptureCase{"ReservedKey", false, 5, 13, {KeyStep(kEngineV)}, {{13, 176, kNo}}, {}, 22660, {}, true},
        CaptureCase{"ReservedKeyAnswered", false, 5, 13, {KeyStep(kEngineV), AnswerStep(0), KeyStep(kEngineQ),
                    AnswerStep(0)}, {{13, 208, kNo}, {19, kNo, kNo}}, {}, 0, {"key 5 13 Q", "key 5 19 "}, false},
        CaptureCase{"OnlyItsOwnKey", false, 5, 42, {KeyStep(kEngineV)}, {{42, 133, kNo}}, {}, 0, {}, true},
        // The wheel for ZoomIn.
        CaptureCase{"WheelForZoomIn", false, 5, 36, {WheelStep(120)}, {{36, 103, kNo}}, {}, 0, {"key 5 36 Wheel Up"},
                    false},
        CaptureCase{"WheelReservedElsewhere", false, 5, 13, {WheelStep(120)}, {{13, 176, kNo}}, {}, 22660, {}, true},
        // Esc while the screenshot key waits keeps the old key.
        CaptureCase{"EscKeepsTheScreenshotKey", false, 2, -1, {KeyStep(kEngineEsc)}, {{-1, 188, kNo}}, {}, 0,
                    {"key 2 -1 Print Screen"}, false},
        // Esc in a row's capture leaves the row's input state, the capture on.
        CaptureCase{"EscLeavesTheRow", false, 5, 13, {KeyStep(kEngineEsc)}, {{13, 176, kNo}}, {}, 0, {"out 13"}, true},
        // Code 127: refused with its box; OK lets the capture go on.
        CaptureCase{"NoKeyAsked", false, 5, 13, {KeyStep(kEngineNoKey)}, {{13, 176, kNo}}, {}, 22689, {}, true},
        CaptureCase{"NoKeyAnswered", false, 5, 13, {KeyStep(kEngineNoKey), AnswerStep(0), KeyStep(kEngineQ),
                    AnswerStep(0)}, {{13, 208, kNo}}, {}, 0, {"key 5 13 Q", "key 5 19 "}, false},
        // Pad: LB with the d-pad left, released (UseSkill1's own binding).
        CaptureCase{"PadCombination", true, 5, 13, {PadStep({}), PadStep({{96, 0}}), PadStep({{96, 0}, {82, 0}}),
                    PadStep({})}, {}, {{13, {1, 96, 82, 0}}}, 0, {"pad 5 13 LB+D_LEFT"}, false},
        // For UseItem1 UseSkill1 holds it: asked, and moved on OK.
        CaptureCase{"PadCombinationAsked", true, 5, 19, {PadStep({}), PadStep({{96, 0}}),
                    PadStep({{96, 0}, {82, 0}}), PadStep({})}, {}, {{19, {1, -1, 82, 0}}, {13, {1, 96, 82, 0}}},
                    22659, {}, true},
        CaptureCase{"PadCombinationMoved", true, 5, 19, {PadStep({}), PadStep({{96, 0}}),
                    PadStep({{96, 0}, {82, 0}}), PadStep({}), AnswerStep(0)}, {},
                    {{19, {1, 96, 82, 0}}, {13, kUnbound}}, 0, {"pad 5 19 LB+D_LEFT", "pad 5 13 "}, false},
        CaptureCase{"PadSingleButton", true, 5, 13, {PadStep({}), PadStep({{96, 0}}), PadStep({})}, {},
                    {{13, {1, -1, 96, 0}}}, 0, {"pad 5 13 LB"}, false},
        // A stick axis is refused for an Akashic action, START for any.
        CaptureCase{"LeftStickForAkashic", true, 5, 23, {PadStep({{85, -1}})}, {}, {{23, {1, 97, 82, 0}}}, 22679, {},
                    false},
        CaptureCase{"Start", true, 5, 13, {PadStep({{90, 0}})}, {}, {{13, {1, 96, 82, 0}}}, 22675, {}, false},
        // The right stick left for RotationLeft, taken on release (RotationRight
        // holds it: moved on OK).
        CaptureCase{"RightStickLeftForRotationLeft", true, 5, 40, {PadStep({{87, -1}}), PadStep({}), AnswerStep(0)},
                    {}, {{40, {0, -1, 87, -1}}, {41, kUnbound}}, 0, {"pad 5 40 RS_LEFT", "pad 5 41 "}, false}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.name); });

// An answer that comes after its capture ended (the window started another
// row) changes nothing: neither the old action nor the other one.
TEST_F(KeyCapture, AnAnswerAfterItsCaptureEndedChangesNothing) {
    Options().BeginKeyCapture(5, 13);
    Do(KeyStep(kEngineF));
    ASSERT_EQ(OpenBox(), COptionManager::kKeyConflictText);
    Options().BeginKeyCapture(5, 14);  // another row
    Do(AnswerStep(0));
    EXPECT_EQ(Options().m_Key.GetKey(13), 176);
    EXPECT_EQ(Options().m_Key.GetKey(14), 177);
    EXPECT_EQ(Options().m_Key.GetKey(28), 197);
    EXPECT_TRUE(Options().IsCapturingKey());
    EXPECT_TRUE(window.calls.empty());

    // The same for a pad conflict answered after the window went.
    Options().BeginPadCapture(5, 19);
    for (const auto& held : std::vector<std::vector<std::pair<int, int>>>{{}, {{96, 0}}, {{96, 0}, {82, 0}}, {}})
        Do(PadStep(held));
    ASSERT_EQ(OpenBox(), COptionManager::kPadConflictText);
    SetOptionWindow(nullptr);
    EXPECT_FALSE(Options().IsCapturingPadKey());
    Do(AnswerStep(0));
    EXPECT_EQ(Options().m_Key.GetPadBinding(19), (Binding{1, -1, 82, 0}));
    EXPECT_EQ(Options().m_Key.GetPadBinding(13), (Binding{1, 96, 82, 0}));
    EXPECT_TRUE(window.calls.empty());
}

}  // namespace capturetest
