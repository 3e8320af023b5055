// The pad bindings of the key options: the built-in pad defaults, the text
// form of a binding (file and display naming) and the option window's pad
// capture over a few frames of held controls, with its refusals and the
// conflict box (answered as the player would).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "Engine/VInputManager.h"
#include "Manager/COptionManager.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "../UI/UITestSupport.h"

namespace {

using Binding = CKeyOption::PadBinding;
using Record = COptionManager::PadCaptureRecord;

// Two bindings are set before Reset so that the results differ: ShowWeapon still holds 91
// afterwards, while MazeRetry loses the 92 it was given, a control that Reset hands to Jump.
TEST(PadBindingDefaults, ResetPutsTheBuiltInPadBindings) {
    CKeyOption keys;
    keys.SetPadBinding(CKeyOption::ShowWeapon, {1, -1, 91, 0});  // kept by Reset
    keys.SetPadBinding(CKeyOption::MazeRetry, {1, -1, 92, 0});   // unbound by Reset
    keys.Reset();
    // The action is a plain int because some rows address it by number (32, 36, 81) or by an
    // offset such as UseAkashic1 + 4.
    struct Case {
        int action;
        Binding binding;
    };
    // A binding reads as kind (1 button, 0 axis, -1 unbound), the control held along with it or
    // -1, the control itself, and the axis direction, which is 0 for buttons. So {1, 96, 81, 0} is
    // button 81 while 96 is held, and {0, -1, 85, -1} is axis 85 in the negative direction,
    // without a held control.
    const Case cases[] = {
        {CKeyOption::Up, {0, -1, 85, -1}},          {CKeyOption::Right, {0, -1, 84, 1}},
        {CKeyOption::Jump, {1, -1, 92, 0}},         {CKeyOption::Evade, {1, -1, 99, 0}},
        {CKeyOption::BreakSkill, {1, 96, 81, 0}},   {CKeyOption::UseAkashic1 + 4, {1, 97, 95, 0}},
        {32, {1, 96, 97, 0}},                       {CKeyOption::ShowWeapon, {1, -1, 91, 0}},
        {CKeyOption::MazeRetry, {-1, -1, -1, 0}},   {36, {1, -1, 86, 0}},
        {CKeyOption::RotationLeft, {0, -1, 87, 1}}, {CKeyOption::RotationRight, {0, -1, 87, -1}},
        {CKeyOption::UIModeChange, {1, -1, 90, 0}}, {81, {-1, -1, -1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(keys.GetPadBinding(c.action), c.binding) << c.action;
}

// Parses each text, checks the fields, then formats the result back. The comparison ignores case
// because "ls" is accepted in lower case and the writer need not keep the case it was given.
TEST(PadBindingText, FileTextRoundTrips) {
    struct Case {
        const char* text;
        Binding binding;
    };
    const Case cases[] = {
        {"L2+DPAD_LEFT", {1, 96, 82, 0}}, {"RS_RIGHT", {0, -1, 87, 1}}, {"LS_UP", {0, -1, 85, -1}},
        {"START", {1, -1, 90, 0}},        {"ls", {1, -1, 86, 0}},       {"R2+RS_DOWN", {0, 97, 88, 1}},
    };
    for (const Case& c : cases) {
        Binding parsed;
        COptionManager::ParsePadText(parsed, c.text);
        EXPECT_EQ(parsed, c.binding) << c.text;
        std::wstring text;
        ASSERT_TRUE(COptionManager::FormatPadText(parsed, text, COptionManager::kPadFileNaming));
        std::string narrow(text.begin(), text.end());
        // The four-iterator form of std::equal also compares the lengths, so a result that is only
        // a prefix of the text fails.
        EXPECT_TRUE(std::equal(narrow.begin(), narrow.end(), c.text, c.text + std::strlen(c.text),
                               [](char a, char b) { return std::toupper(a) == std::toupper(b); }))
            << c.text;
    }
    // Texts that name nothing, and a plus sign with one name.
    Binding b{0, 5, 5, 1};
    // An empty text overwrites all four fields and leaves a button binding without a control. That
    // is not the same value as the {-1, -1, -1, 0} that Reset writes for an unbound action.
    COptionManager::ParsePadText(b, "");
    EXPECT_EQ(b, (Binding{1, -1, -1, 0}));
    Binding kept{0, 5, 5, 1};
    // A plus sign without a second name leaves the binding untouched, unlike an unknown name,
    // which clears it. The seed therefore still stands when the next parse runs.
    COptionManager::ParsePadText(kept, "A+");
    EXPECT_EQ(kept, (Binding{0, 5, 5, 1}));
    COptionManager::ParsePadText(kept, "NOTHING");
    EXPECT_EQ(kept, (Binding{1, -1, -1, 0}));
    // The text is seeded because a failed format must return false and also leave the caller's
    // string alone.
    std::wstring none = L"x";
    EXPECT_FALSE(COptionManager::FormatPadText(Binding{}, none, COptionManager::kPadFileNaming));
    EXPECT_EQ(none, L"x");
}

// The same binding is formatted under two device names: control 96 reads LB for the Xbox name and
// L1 for another one, while the d-pad part stays D_LEFT. File naming calls 96 "L2", so display
// text and file text are not interchangeable. The devices are static state, hence the reset at
// both ends.
TEST(PadBindingText, DisplayNamesFollowThePad) {
    VInputManagerPC::ResetDevices();
    std::wstring text;
    VInputManagerPC::GetPad(0).SetName("Xbox Controller");
    COptionManager::FormatPadText({1, 96, 82, 0}, text, COptionManager::kPadDisplayNaming);
    EXPECT_EQ(text, L"LB+D_LEFT");
    VInputManagerPC::GetPad(0).SetName("Some Pad");
    COptionManager::FormatPadText({1, 96, 82, 0}, text, COptionManager::kPadDisplayNaming);
    EXPECT_EQ(text, L"L1+D_LEFT");
    COptionManager::FormatPadText({1, -1, 93, 0}, text, COptionManager::kPadDisplayNaming);
    EXPECT_EQ(text, L"\u25CB");
    VInputManagerPC::ResetDevices();
}

constexpr std::uint32_t kTitle = 900, kBody = 901, kOk = 902, kCancel = 903;

// The rows differ only in their key, so a test tells the boxes apart by id and not by text. Button
// 0 is the first answer and button 1 the other, matching the index passed to AnswerBox.
TB_UI_POPUP Popup(int id) {
    TB_UI_POPUP row{};
    row.key = static_cast<std::uint16_t>(id);
    row.buttonTextId[0] = kOk;
    row.buttonTextId[1] = kCancel;
    row.bodyTextId = kBody;
    row.titleTextId = kTitle;
    return row;
}

// The in-game panel hosts the boxes; the three boxes of the capture exist.
class PadCapture : public uitest::UIManagerTest {
protected:
    // The rows are loaded before the panel is shown and before a capture can open a box. The
    // option manager is a singleton, so a fresh CKeyOption is copied in to drop what an earlier
    // test bound; the tests count on its actions comparing equal to Binding{}.
    void SetUp() override {
        UIManagerTest::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(kTitle, L"Title"), uitest::TextRow(kBody, L"{0} / {1}"),
                                             uitest::TextRow(kOk, L"OK"), uitest::TextRow(kCancel, L"Cancel")});
        qmtest::LoadTableRows<TB_UI_POPUP>({Popup(COptionManager::kPadConflictText),
                                            Popup(COptionManager::kPadStartRefusedText),
                                            Popup(COptionManager::kPadAxisRefusedText)});
        ASSERT_NE(uitest::ShowPanel("InGamePanel_cl"), nullptr);
        VInputManagerPC::ResetDevices();
        VInputManagerPC::GetPad(0).SetName("Xbox Controller");
        options().m_Key.CopyFrom(CKeyOption());
    }
    // Ends a capture that a test left running before the bindings, devices and tables it works
    // with are replaced. The base class goes last, as it was set up first.
    void TearDown() override {
        options().ResetCapture();
        options().m_Key.CopyFrom(CKeyOption());
        VInputManagerPC::ResetDevices();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        UIManagerTest::TearDown();
    }
    static COptionManager& options() { return COptionManager::GetInstance(); }
    // Gives 0 when no box is open, which tests use as the "no box" value.
    static int OpenBox() {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        return box ? box->GetCurrentBoxId() : 0;
    }
    // One frame with these controls held (axes as {control, direction});
    // true when the capture ended in it.
    static bool Frame(const std::vector<std::pair<int, int>>& held) {
        // Slots of controls that are not held stay zeroed.
        Record records[COptionManager::kPadCaptureRecords] = {};
        int count = 0;
        for (auto [control, direction] : held) {
            const bool axis = control == 84 || control == 85 || control == 87 || control == 88;
            // The slot is the control number less 80, so 96 lands in slot 16; a control below 80
            // or past the array would write out of bounds. Axes carry 0 in the third field and
            // their direction in the fourth, buttons 1 and 0.
            records[control - 80] = {0, control, axis ? 0 : 1, axis ? direction : 0};
            ++count;
        }
        // One frame is up to 20 steps with the same records. The loop leaves at the step that ends
        // the capture, so an ended capture is not stepped again.
        for (int i = 0; i < 20; ++i)
            if (options().StepPadCapture(records, count)) return true;
        return false;
    }
    static Binding Pad(int action) { return options().m_Key.GetPadBinding(action); }
};

TEST_F(PadCapture, CombinationsAndSingleButtonsAreTakenOnRelease) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::pair<int, int>>> frames;
        Binding stored;
    };
    // The first case holds 96 and then adds 82, so 96 becomes the held part of the pair. Held
    // alone for two frames, 96 is stored as a plain button. Two buttons that go down together end
    // the capture with the action unbound, replacing the stick binding stored by the case before.
    const Case cases[] = {
        {"LB then the d-pad left", {{}, {{96, 0}}, {{96, 0}, {82, 0}}, {}}, {1, 96, 82, 0}},
        {"LB alone", {{}, {{96, 0}}, {{96, 0}}, {}}, {1, -1, 96, 0}},
        {"the right stick left", {{}, {{87, -1}}, {}}, {0, -1, 87, -1}},
        {"two pressed in one frame", {{}, {{92, 0}, {93, 0}}, {}}, {-1, -1, -1, 0}},
    };
    for (const Case& c : cases) {
        options().BeginPadCapture(5, CKeyOption::RotationLeft);
        bool ended = false;
        for (const auto& frame : c.frames) {
            // Checked before each frame, so a capture that ends ahead of the final, empty frame
            // fails here.
            ASSERT_FALSE(ended) << c.what;
            ended = Frame(frame);
        }
        EXPECT_TRUE(ended) << c.what;
        EXPECT_EQ(Pad(CKeyOption::RotationLeft), c.stored) << c.what;
        EXPECT_FALSE(options().IsCapturingPadKey()) << c.what;
    }
}

// The frame that moves the left stick already ends the capture, whereas the right stick in the
// test above is stored on release.
TEST_F(PadCapture, ALeftStickAxisIsTakenAtOnce) {
    options().BeginPadCapture(5, CKeyOption::Jump);
    Frame({});
    EXPECT_TRUE(Frame({{85, 1}}));
    EXPECT_EQ(Pad(CKeyOption::Jump), (Binding{0, -1, 85, 1}));
}

// The axis refusal depends on the action: UseAkashic1 turns down the left stick that Jump accepts
// in the test above. Both refusals come while the control is still held, and the action keeps its
// empty binding.
TEST_F(PadCapture, RefusalsEndTheCaptureWithTheirBox) {
    options().BeginPadCapture(5, CKeyOption::UseAkashic1);
    Frame({});
    EXPECT_TRUE(Frame({{85, -1}}));  // left stick up
    EXPECT_EQ(OpenBox(), COptionManager::kPadAxisRefusedText);
    EXPECT_FALSE(options().IsCapturingPadKey());
    EXPECT_EQ(Pad(CKeyOption::UseAkashic1), Binding{});
    ASSERT_TRUE(uitest::AnswerBox(COptionManager::kPadAxisRefusedText, 0));

    options().BeginPadCapture(5, CKeyOption::Jump);
    Frame({});
    EXPECT_TRUE(Frame({{90, 0}}));  // START
    EXPECT_EQ(OpenBox(), COptionManager::kPadStartRefusedText);
    EXPECT_EQ(Pad(CKeyOption::Jump), Binding{});
}

// The other action holds 94 first, so releasing 94 for UseSkill1 meets a binding already in use.
TEST_F(PadCapture, AConflictAsksAndMovesTheBindingOnTheFirstAnswer) {
    options().m_Key.SetPadBinding(CKeyOption::DefaultAttack, {1, -1, 94, 0});
    options().BeginPadCapture(5, CKeyOption::UseSkill1);
    Frame({});
    Frame({{94, 0}});
    EXPECT_TRUE(Frame({}));  // released: asks instead of storing
    EXPECT_EQ(OpenBox(), COptionManager::kPadConflictText);
    EXPECT_FALSE(options().IsCapturingPadKey());  // no input while the box is open
    // Another answer keeps both; the capture goes on.
    ASSERT_TRUE(uitest::AnswerBox(COptionManager::kPadConflictText, 1));
    // The capture resumes by itself after the second button, without another BeginPadCapture.
    EXPECT_TRUE(options().IsCapturingPadKey());
    EXPECT_EQ(Pad(CKeyOption::UseSkill1), Binding{});
    EXPECT_EQ(Pad(CKeyOption::DefaultAttack), (Binding{1, -1, 94, 0}));
    // Again, and the first answer moves it.
    Frame({{94, 0}});
    Frame({});
    ASSERT_TRUE(uitest::AnswerBox(COptionManager::kPadConflictText, 0));
    EXPECT_EQ(Pad(CKeyOption::UseSkill1), (Binding{1, -1, 94, 0}));
    // The action that loses its binding gets 0 in the second field, not the -1 found in other
    // unbound values, so an exact comparison has to expect that.
    EXPECT_EQ(Pad(CKeyOption::DefaultAttack), (Binding{-1, 0, -1, 0}));
    EXPECT_FALSE(options().IsCapturingPadKey());
}

TEST_F(PadCapture, TheSameBindingAgainIsNoConflict) {
    options().m_Key.SetPadBinding(CKeyOption::UseSkill1, {1, 96, 82, 0});
    options().BeginPadCapture(5, CKeyOption::UseSkill1);
    Frame({});
    // The d-pad goes down before 96 here, yet 96 still ends up as the held part, which makes the
    // result equal to the stored pair.
    Frame({{82, 0}});
    Frame({{82, 0}, {96, 0}});
    EXPECT_TRUE(Frame({}));
    EXPECT_EQ(OpenBox(), 0);
    EXPECT_EQ(Pad(CKeyOption::UseSkill1), (Binding{1, 96, 82, 0}));
    // The pair in the other order conflicts with it.
    EXPECT_EQ(options().m_Key.FindPadConflict(-1, {1, 82, 96, 0}), CKeyOption::UseSkill1);
    // Sharing control 82 is not enough for a conflict: this one is an axis binding, and -1 reports
    // that no action clashes.
    EXPECT_EQ(options().m_Key.FindPadConflict(-1, {0, -1, 82, 1}), -1);
}

}  // namespace
