// The example window: loaded on its first toggle, opened once its clip is
// bound, movie-supplied slot indexes range-checked and names cut to their
// bound, closed (and unloaded) by Esc or its close button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UI/Framework/ExampleDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;
using uitest::EventRecorder;
using uitest::UIManagerTest;
using UiMovie::EntryKind;

// Drives one in-game window through movie callbacks fired by hand and reads the outcome from the
// window's getters, the movie journal and the debug log. The fixture places the window in the
// in-game panel, fires the container's load callback and makes the clip the window is later bound
// to. Tests normally go through OpenLoaded before firing window callbacks, since these are
// expected to act only while the window is loaded. The parameterized suites share that path and
// vary just the value the movie passes.
constexpr int kIndex = 6;

class Example : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        m_panel = GetInGamePanel();
        m_window = new ExampleDialog_cl;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // window in place.
        ASSERT_TRUE(m_panel->SetInGameUI(kIndex, m_window));
        UIManager::SetCurrentPanel(m_panel);
        m_movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        m_root = UiMovie::Root(m_movie);
        Fire(m_movie, "onLoadGameContainer", {m_root});
        m_clip = UiMovie::AddClip(m_root, "example");
        // Cleared last, because the first test compares the complete list of Invoke lines and the
        // setup above must not add to it.
        UiMovie::ClearJournal();
    }
    // The first toggle loads the part; the movie then reports its clip.
    void OpenLoaded() {
        ASSERT_FALSE(m_panel->Toggle(kIndex, nullptr));  // carried out once loaded
        Fire(m_movie, "onLoadExample", {m_clip});
        m_panel->UpdatePanel();
        ASSERT_TRUE(m_window->IsOpen());
        // The slot test expects exactly one Invoke or none after its click, so the calls made
        // while opening are dropped here.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }

    InGamePanel_cl* m_panel = nullptr;
    ExampleDialog_cl* m_window = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
    Value m_root;
    Value m_clip;
};

TEST_F(Example, FirstToggleLoadsThePartAndOpensOnceItIsBound) {
    // Made before the toggle so that it catches whatever the opening raises. The whole list is
    // compared, so a second event would fail too.
    EventRecorder events;
    EXPECT_FALSE(m_panel->Toggle(kIndex, nullptr));
    EXPECT_FALSE(m_window->IsOpen());
    Fire(m_movie, "onLoadExample", {m_clip});
    m_panel->UpdatePanel();
    EXPECT_TRUE(m_window->IsOpen());
    EXPECT_EQ(events.events, std::vector<std::string>{"opened ExampleDialog_cl 1"});
    // The order matters as well as the content: the load request comes first and the slot count
    // reaches the clip before the toggle. The count of 8 matches the accepted range 0..7 below.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke}),
              (std::vector<std::string>{"Invoke GameContainer.UILoad(\".gfx\", L\"example\")",
                                        "Invoke GameContainer/example.SetSlotCount(8)",
                                        "Invoke GameContainer/example.onToggleUI()",
                                        "Invoke GameContainer/example.SetExampleName(L\"\")"}));
}

struct SlotCase {
    Value index;
    // An accepted index is listed as the integer it must become. The log text is looked at for
    // refused rows only.
    int selected;  // -1: refused
    const char* log;
};

class ExampleSlot : public Example, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(ExampleSlot, MovieSuppliedIndexIsRangeChecked) {
    OpenLoaded();
    // Starting from -1 makes an accepted 0 visible and gives refused cases a value to stay at.
    // This call must itself send nothing to the movie, as refused cases expect an empty Invoke
    // list.
    m_window->SetSelectedSlot(-1);
    Fire(m_movie, "onClickExampleSlot", {GetParam().index});
    EXPECT_EQ(m_window->GetSelectedSlot(), GetParam().selected);
    if (GetParam().selected >= 0) {
        EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke}),
                  std::vector<std::string>{"Invoke GameContainer/example.SetSelectedSlot(" +
                                           std::to_string(GetParam().selected) + ")"});
    } else {
        EXPECT_TRUE(UiMovie::JournalLines({EntryKind::Invoke}).empty());
        EXPECT_TRUE(uitest::LogHas(GetParam().log)) << GetParam().log;
    }
}

// The values sit around both ends of the range: 7.9 is truncated to 7, not rounded to 8, while 8
// and -1 are refused. 1e300 and NaN have no int value, and converting them would be undefined in
// C++. The text "3" is refused for its type and not parsed.
INSTANTIATE_TEST_SUITE_P(Indexes, ExampleSlot,
                         ::testing::Values(SlotCase{Value(3), 3, ""}, SlotCase{Value(7.9), 7, ""},
                                           SlotCase{Value(0), 0, ""},
                                           SlotCase{Value(8), -1, "index argument 0 out of range 0..7"},
                                           SlotCase{Value(-1), -1, "index argument 0 out of range 0..7"},
                                           SlotCase{Value(1e300), -1, "out of range"},
                                           SlotCase{Value(std::nan("")), -1, "out of range"},
                                           SlotCase{Value("3"), -1, "argument 0 is not a number"}));

struct NameCase {
    Value text;
    std::wstring stored;
};

class ExampleName : public Example, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ExampleName, MovieTextIsCutToItsBound) {
    OpenLoaded();
    Fire(m_movie, "onChangeExampleName", {GetParam().text});
    EXPECT_EQ(m_window->GetName(), GetParam().stored);
}

// The bound is 16 units, so the 26 letters stop at P. Narrow text is read as UTF-8: two bytes make
// one accented letter, and each of the two invalid bytes becomes one replacement character.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExampleName,
    ::testing::Values(NameCase{Value(L"Ann"), L"Ann"}, NameCase{Value("caf\xc3\xa9"), L"caf\u00e9"},
                      NameCase{Value(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"), L"ABCDEFGHIJKLMNOP"},
                      // a character outside the basic plane takes two units: 15 + 2 does not fit
                      NameCase{Value(L"ABCDEFGHIJKLMNO\U0001F600"), L"ABCDEFGHIJKLMNO"},
                      NameCase{Value("\xff\xfe"), L"\ufffd\ufffd"}, NameCase{Value(L""), L""}));

TEST_F(Example, EscAndTheCloseButtonCloseAndUnloadIt) {
    EXPECT_FALSE(m_window->OnEscKey());  // closed: the key is not used
    OpenLoaded();
    EXPECT_TRUE(m_window->OnEscKey());
    EXPECT_FALSE(m_window->IsOpen());
    EXPECT_FALSE(m_window->IsLoaded());
    // The unload request has to be the last call of the close.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke}).back(), "Invoke GameContainer.UIUnLoad(L\"example\")");

    // Opening again also shows that the unload was complete: the helper needs the toggle to return
    // false once more, as it does for a part not yet loaded.
    OpenLoaded();
    Fire(m_movie, "onClickExampleClose");
    EXPECT_FALSE(m_window->IsOpen());
    Fire(m_movie, "onClickExampleClose", {1});  // unregistered with the unload: ignored
    EXPECT_TRUE(uitest::LogLinesWith("ScaleformListener>>").empty());
}

}  // namespace
