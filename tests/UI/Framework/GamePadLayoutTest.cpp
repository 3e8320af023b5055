// The pad layout of the windows: panels read from a layout text and the
// sample's layout file, the built-in panels, buttons added and removed at
// run time, the active panel with its group and the focus position the play
// scene places the pointer at.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Support/TestSupport.h"
#include "UI/Framework/DynamicGamepadPannel.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/UITestSupport.h"

namespace game_pad_layout_test {
namespace {

using Pad = VScaleformGamePadManager;

// Feeds layout text and direct calls to the shared pad manager and checks the panels, buttons,
// active group and focus point it then holds. GetInstance hands every test the same object, so the
// fixture clears it before and after each one. Panels come first, buttons attach to them by name,
// and SetActivePanel picks the group whose default button gives the focus position. The hint test
// works on a movie instead and reads the calls from its journal.
class GamePadLayout : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        pad.Clear();
    }
    void TearDown() override {
        pad.Clear();
        UITest::TearDown();
    }
    // Hands over pointer and length, so an empty string arrives as a text of size zero.
    bool Read(const std::string& text) { return pad.ReadLayoutText(text.data(), text.size()); }
    Pad& pad = Pad::GetInstance();
};

// The text is read before LoadLayout adds the built-in panels. A lookup by the shared name must
// therefore give the earlier entry, recognised by its panel name "Box".
TEST_F(GamePadLayout, AFilePanelIsFoundBeforeTheBuiltInOfItsName) {
    ASSERT_TRUE(Read(R"(<Layout>
        <ScaleformPanel OriginalName="MessageBox" PanelName="Box" BoundsLeft="1" BoundsTop="2" BoundsRight="31"
                        BoundsBottom="12" OffsetX="5" OffsetY="6" GroupID="2">
          <Button OriginalName="Ok" GroupID="2" DefaultFocusd="1" BoundsLeft="10" BoundsTop="20" BoundsRight="30"
                  BoundsBottom="40"/>
        </ScaleformPanel>
        <Other OriginalName="Skipped"/>
      </Layout>)"));
    ASSERT_TRUE(pad.LoadLayout(nullptr) == false);  // no file: only the built-in panels are added
    // One panel from the text plus the five built-in ones. The element called Other adds nothing,
    // and the entry already read is not replaced.
    ASSERT_EQ(pad.GetPanelCount(), 6u);
    const Pad::PanelEntry* box = pad.FindEntry("MessageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->panelName.AsChar(), "Box");
    EXPECT_FLOAT_EQ(box->offsetX, 5.0f);
    EXPECT_EQ(box->defaultGroup, 2);
    // The text gives no dynamic group, which reads as -1.
    EXPECT_EQ(box->dynamicMinGroup, -1);
    EXPECT_EQ(pad.FindEntry("Skipped"), nullptr);
    int width = 0, height = 0;
    // The size is the difference of the bounds: 31 - 1 = 30 wide and 12 - 2 = 10 high.
    pad.GetEntrySize("MessageBox", width, height);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 10);
    pad.SetActivePanel("MessageBox");
    EXPECT_EQ(pad.m_iActiveGroup, 2);
    float x = 0, y = 0;
    // The focus is the middle of the default button: (10 + 30) / 2 = 20 and (20 + 40) / 2 = 30.
    // The panel's offset of 5 and 6 is not added.
    EXPECT_TRUE(pad.GetFocusPosition("MessageBox", x, y));
    EXPECT_FLOAT_EQ(x, 20.0f);
    EXPECT_FLOAT_EQ(y, 30.0f);
    // The built-in ones follow with their bounds and groups.
    const Pad::PanelEntry* shop = pad.FindEntry("CashShop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->dynamicMaxGroup, 12);
    pad.GetEntrySize("RewardPopup", width, height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 721);
}

// The first button sets both attributes and the second sets neither. Values carried over from one
// button to the next would put the second into group 4 with the focus, so it must turn up in group
// 0 without it. The panel's negative group -3 becomes 0 as well.
TEST_F(GamePadLayout, ButtonsLackingGroupOrFocusTakeZeroNotThePreviousValue) {
    ASSERT_TRUE(Read(R"(<L><ScaleformPanel OriginalName="P" GroupID="-3">
          <B GroupID="4" DefaultFocusd="1"/>
          <B/>
        </ScaleformPanel></L>)"));
    const Pad::PanelEntry* entry = pad.FindEntry("P");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->defaultGroup, 0);
    ASSERT_EQ(pad.GetButtons("P", 4).size(), 1u);
    const auto plain = pad.GetButtons("P", 0);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FALSE(plain[0].defaultFocus);
}

TEST_F(GamePadLayout, ALayoutThatDoesNotReadStillGivesTheBuiltInPanels) {
    for (const char* name : {"", "GUI/GamePad/Missing.xml"}) {
        SCOPED_TRACE(name);
        // Each pass starts empty, so the count of five belongs to a single load.
        pad.Clear();
        EXPECT_FALSE(pad.LoadLayout(name));
        EXPECT_EQ(pad.GetPanelCount(), 5u);
        EXPECT_NE(pad.FindEntry("InfiniteTower"), nullptr);
    }
    EXPECT_FALSE(Read("<unclosed"));
    EXPECT_FALSE(Read(""));
}

TEST_F(GamePadLayout, TheSampleLayoutFileHasTheWindowsPanels) {
    EXPECT_TRUE(pad.LoadLayout(Pad::kLayoutFile));
    for (const char* name : {"SystemMenu", "LeagueManager", "RegionalMovement", "MessageBox"})
        EXPECT_NE(pad.FindEntry(name), nullptr) << name;
    EXPECT_EQ(pad.GetActivePanel(), "");
}

// The width is 1e21 - (-1e21) = 2e21 and the height 3e9, both above INT_MAX. The size has to be
// limited before it is converted to int, since an out-of-range conversion is undefined.
TEST_F(GamePadLayout, APanelWiderThanAnIntHoldsHasTheLargestSize) {
    ASSERT_TRUE(Read(R"(<L><ScaleformPanel OriginalName="Huge" BoundsLeft="-1e21" BoundsTop="0" BoundsRight="1e21"
                        BoundsBottom="3e9"/></L>)"));
    int width = 0, height = 0;
    pad.GetEntrySize("Huge", width, height);
    EXPECT_EQ(width, INT_MAX);
    EXPECT_EQ(height, INT_MAX);
}

TEST_F(GamePadLayout, AddedButtonsAreNamedByPositionAndTheDefaultFocusIsTheirsByPosition) {
    pad.AddPanel("W", 0, 0, 100, 100, -1, -1);
    pad.AddPanel("", 0, 0, 1, 1, -1, -1);
    pad.AddPanel(nullptr, 0, 0, 1, 1, -1, -1);
    // Only "W" counts; an empty or null name adds no panel.
    EXPECT_EQ(pad.GetPanelCount(), 1u);
    // The 1 is passed with each button and means the position in the group, counted from 0, that
    // holds the default focus. The buttons start at x 0, 10 and 20, each 8 wide and 4 high.
    for (int i = 0; i < 3; ++i) pad.AddButton("W", 7, 1, 10.0f * static_cast<float>(i), 5, 8, 4);
    pad.AddButton("Nobody", 7, 0, 0, 0, 1, 1);  // no panel: nothing
    pad.AddButton(nullptr, 7, 0, 0, 0, 1, 1);
    const auto buttons = pad.GetButtons("W", 7);
    ASSERT_EQ(buttons.size(), 3u);
    // Names count from 1 while the focus position counts from 0, so position 1 is Button2.
    const char* names[] = {"Button1", "Button2", "Button3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(buttons[static_cast<std::size_t>(i)].name.AsChar(), names[i]);
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)].defaultFocus, i == 1);
    }
    // Right and bottom are derived from the start and the size: 10 + 8 = 18 and 5 + 4 = 9.
    EXPECT_FLOAT_EQ(buttons[1].right, 18.0f);
    EXPECT_FLOAT_EQ(buttons[1].bottom, 9.0f);
    EXPECT_EQ(pad.FindEntry("Nobody"), nullptr);
}

TEST_F(GamePadLayout, TheActiveGroupAndTheFocus) {
    pad.AddPanel("Empty", 0, 0, 10, 10, -1, -1);
    pad.AddPanel("W", 0, 0, 100, 100, -1, -1);
    pad.AddButton("W", 0, 0, 40, 60, 20, 10);
    // Starting at 1 shows that the origin expected below is really written and not left over.
    float x = 1, y = 1;
    // A default group without buttons: group -1 and the origin.
    pad.SetActivePanel("Empty");
    EXPECT_EQ(pad.GetActivePanel(), "Empty");
    EXPECT_EQ(pad.m_iActiveGroup, -1);
    // A known panel returns true even without a button to focus; only the unknown name further
    // down returns false.
    EXPECT_TRUE(pad.GetFocusPosition("Empty", x, y));
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    pad.SetActivePanel("W");
    EXPECT_EQ(pad.m_iActiveGroup, 0);
    EXPECT_TRUE(pad.GetFocusPosition("W", x, y));
    // The button starts at 40, 60 and is 20 by 10, so its middle is 40 + 10 = 50 and 60 + 5 = 65.
    EXPECT_FLOAT_EQ(x, 50.0f);
    EXPECT_FLOAT_EQ(y, 65.0f);
    // Removing the active group keeps its id; the focus is the origin.
    pad.RemoveButtons("W", 0);
    // A group that holds no buttons and a panel that does not exist are both accepted without
    // effect on the state checked below.
    pad.RemoveButtons("W", 9);
    pad.RemoveButtons("Nobody", 0);
    EXPECT_EQ(pad.m_iActiveGroup, 0);
    EXPECT_TRUE(pad.GetFocusPosition("W", x, y));
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    // An unknown name leaves nothing active.
    pad.SetActivePanel("Nobody");
    EXPECT_EQ(pad.GetActivePanel(), "");
    EXPECT_EQ(pad.m_iActiveGroup, -1);
    EXPECT_FALSE(pad.GetFocusPosition("Nobody", x, y));
    pad.Clear();
    EXPECT_EQ(pad.GetPanelCount(), 0u);
}

TEST_F(GamePadLayout, TheTabHintsAndTheWindowsStartHint) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\padhint.gfx");
    VSmartPtr<VScaleformValue> value = new VScaleformValue(UiMovie::Root(movie));
    const DynamicGamepadPannel_withTab hints;
    UiMovie::ClearJournal();
    // Direction 3 must arrive as SetPadDown with the hint 2. Direction 4 and a null value are
    // refused.
    EXPECT_TRUE(hints.SetDirectionHint(value.GetPtr(), 3, 2));
    EXPECT_FALSE(hints.SetDirectionHint(value.GetPtr(), 4, 2));
    EXPECT_FALSE(hints.SetDirectionHint(nullptr, 0, 2));
    EXPECT_TRUE(hints.SetStartHint(value.GetPtr(), 5));
    const auto down = UiMovie::Calls(movie, "SetPadDown");
    // Exactly one call also shows that the refused direction did not reach the same function.
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].Arg(0).GetNumber(), 2.0);
    const auto start = UiMovie::Calls(movie, "SetPadStart");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].Arg(0).GetNumber(), 5.0);
}

}  // namespace
}  // namespace game_pad_layout_test
