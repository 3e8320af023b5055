// The in-game panel's slot events: the movie names a window and a slot;
// the panel hands the event to that window, refuses indexes outside 0 to
// 105 (negative ones too) with its log line, and finds a window's item slot
// by its movie index or its own index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Process.h"

namespace in_game_panel_icons_test {

using Scaleform::GFx::Value;

// A window with one item slot (movie index 50 on page 1, own index 2) and a
// journal of the slot events it received.
class SlotWindow : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "SlotWindow";
    const char* GetClassName() const override { return kClassName; }
    // Each handler notes its word and the slot and answers true, so a test can compare kind, slot
    // and order of the events as plain text: OnOverSlot(5) stores "over 5".
    bool OnRClickIcon(int slot) override { return Note("rclick", slot); }
    bool OnDoubleClickIcon(int slot) override { return Note("double", slot); }
    bool OnOverSlot(int slot) override { return Note("over", slot); }
    bool OnOutSlot(int slot) override { return Note("out", slot); }
    // Knows the item by movie index 50 alone, while GetSlotItem knows it by own index 2 alone. The
    // numbers differ so that a lookup through the wrong numbering gives null and can't pass by
    // luck.
    VUserInterfaceItem* SearchItemFromScaleformIndex(int index) override { return index == 50 ? &item : nullptr; }
    VUserInterfaceItem* GetSlotItem(int index) override { return index == 2 ? &item : nullptr; }
    bool Note(const char* what, int slot) {
        events.push_back(std::string(what) + " " + std::to_string(slot));
        return true;
    }
    // Filled in order of arrival and not cleared by the fixture, so it holds everything since the
    // window was made.
    std::vector<std::string> events;
    // Held by value, so the pointer both lookups give out is valid as long as the window is; tests
    // compare against its address.
    VUserInterfaceItem item;
};

// Puts one SlotWindow into the in-game panel and keeps the container movie at hand, so a test
// fires a callback and then reads the window's events.
class PanelIcons : public uitest::UIManagerTest {
protected:
    // The panel, the window and the movie are checked with ASSERT because later lines dereference
    // them; a fatal failure here also keeps the test body from running.
    void SetUp() override {
        UIManagerTest::SetUp();
        m_panel = GetInGamePanel();
        ASSERT_NE(m_panel, nullptr);
        m_window = new SlotWindow;
        ASSERT_TRUE(m_panel->SetInGameUI(kIndex, m_window));
        UIManager::SetCurrentPanel(m_panel);
        m_movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(m_movie, nullptr);
        // Item row 700 names classify row 3, and that row carries the item kind. Both tables are
        // loaded before Init gets a record with item id 700.
        TB_ITEM_CLASSIFY classify{};
        classify.key = 3;
        classify.itemKind = 57;  // a repair tool
        TB_ITEM item{};
        item.key = 700;
        item.classifyId = 3;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
        qmtest::LoadTableRows<TB_ITEM>({item});
        STItemInfo record;
        record.itemId = 700;
        record.serial = 9;
        record.count = 1;
        // The 4 and the movie index 50 come back in the double-click test as the repair tool's
        // position, ItemSlotKey::Of(4, 50).
        ASSERT_TRUE(m_window->item.Init(kIndex, 2, 50, record, 4, false));
        // Comes last so that a line logged during set-up can't satisfy a test's LogHas.
        CDebugLog::ClearAll();
    }
    // The table rows and the cursor type live outside the fixture. Without this reset the next
    // test would start with item 700 or with cursor 3.
    void TearDown() override {
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, false);
        UIManagerTest::TearDown();
    }
    // Lies within the range the slot events accept, and the game's own catalogue leaves this index
    // empty.
    static constexpr int kIndex = 6;
    InGamePanel_cl* m_panel = nullptr;
    SlotWindow* m_window = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
};

TEST_F(PanelIcons, SlotEventsReachTheNamedWindow) {
    // A right click needs no item in the slot: SlotWindow has nothing at movie index 3, yet it
    // hears the event.
    Fire(m_movie, "RClickIcon", {kIndex, 3});
    Fire(m_movie, "onDoubleClick", {kIndex, 4});   // no item there: nothing
    Fire(m_movie, "onDoubleClick", {kIndex, 50});  // the repair tool: remembered, then the window
    Fire(m_movie, "onOverSlot", {kIndex, 5});
    Fire(m_movie, "onOutSlot", {kIndex, 5});
    // Five calls give four entries. "double 4" is missing because the search for movie index 4
    // finds no item.
    EXPECT_EQ(m_window->events, (std::vector<std::string>{"rclick 3", "double 50", "over 5", "out 5"}));
    EXPECT_EQ(m_panel->GetRepairToolPos(), ItemSlotKey::Of(4, 50));
    // The right click's window and slot survive the double clicks and hover events fired after it.
    EXPECT_EQ(m_panel->GetRightClickedWindow(), kIndex);
    EXPECT_EQ(m_panel->GetRightClickedSlot(), 3);
}

struct RefusedCase {
    const char* callback;
    int index;
    const char* log;  // null: refused without a line
};

// Each case gets a fresh panel, window and log, so a line left by one refusal can't pass for
// another's.
class RefusedIndex : public PanelIcons, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedIndex, NothingReachesAWindow) {
    const RefusedCase& c = GetParam();
    // Slot 1 is an ordinary number, so the window index alone is the reason for the refusal.
    Fire(m_movie, c.callback, {c.index, 1});
    EXPECT_TRUE(m_window->events.empty());
    // Reads -1 while no right click is remembered. The RClickIcon row with 106 is the one that
    // would show a refused index being stored.
    EXPECT_EQ(m_panel->GetRightClickedWindow(), -1);
    EXPECT_TRUE(uitest::LogHas(c.log)) << c.log;
}

// The values -1 and 106 sit directly beside the range's two ends. The negative rows matter on
// their own: a check against the upper end alone would let them through.
INSTANTIATE_TEST_SUITE_P(
    Indexes, RefusedIndex,
    ::testing::Values(RefusedCase{"RClickIcon", -1, "RClickIcon>> Wrong type.(-1)"},
                      RefusedCase{"RClickIcon", 106, "RClickIcon>> Wrong type.(106)"},
                      RefusedCase{"onDoubleClick", -7, "onDoubleClick>> Wrong type.(-7)"},
                      RefusedCase{"onDoubleClick", 106, "onDoubleClick>> Wrong type.(106)"},
                      RefusedCase{"onOverSlot", -1, "onOverSlot>> Wrong type.(-1)"},
                      RefusedCase{"onOverSlot", 200, "onOverSlot>> Wrong type.(200)"},
                      RefusedCase{"onOutSlot", -2, "onOutSlot>> Wrong type.(-2)"},
                      RefusedCase{"onOutSlot", 106, "onOutSlot>> Wrong type.(106)"}));

TEST_F(PanelIcons, RightClickNeedsTwoArgumentsAndTheNormalCursor) {
    // The window index is good but the slot is missing, so the call ends without an event.
    Fire(m_movie, "RClickIcon", {kIndex});
    UIManager::GetInstance().GetInputHandler().SetMouseCursorType(3, false);
    // Now both arguments are there and cursor type 3 is what stops the click. The check below
    // covers both attempts.
    Fire(m_movie, "RClickIcon", {kIndex, 3});
    EXPECT_TRUE(m_window->events.empty());
    // Another window's index is remembered; this window hears nothing.
    UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, false);
    Fire(m_movie, "RClickIcon", {40, 9});
    // 40 passes the range check, so the panel remembers it although SlotWindow sits at 6.
    EXPECT_EQ(m_panel->GetRightClickedWindow(), 40);
    EXPECT_TRUE(m_window->events.empty());
}

TEST_F(PanelIcons, GetSlotItemByMovieIndexOrOwnIndex) {
    EXPECT_EQ(m_panel->GetSlotItem(kIndex, 50, true), &m_window->item);
    EXPECT_EQ(m_panel->GetSlotItem(kIndex, 2, false), &m_window->item);
    // Own index 2 read as a movie index finds nothing: the flag selects the numbering and there is
    // no fallback to the other one.
    EXPECT_EQ(m_panel->GetSlotItem(kIndex, 2, true), nullptr);
    // Movie index 50 would be found in window 6, so each null here comes from the window index: -1
    // and 106 are out of range, 40 is in range but is not SlotWindow's index.
    for (int refused : {-1, 106, 40}) EXPECT_EQ(m_panel->GetSlotItem(refused, 50, true), nullptr) << refused;
}

}  // namespace in_game_panel_icons_test

namespace in_game_panel_icons_test {

// The notice pop-up's link: only a plain web address reaches the shell, as
// the address itself.
TEST_F(PanelIcons, ANoticeLinkOpensOnlyAPlainWebAddress) {
    using Win32Process::ClearShellJournal;
    using Win32Process::ShellJournal;
    // The shell journal isn't part of the fixture, so entries from earlier tests are dropped
    // first.
    ClearShellJournal();
    // Among these are another scheme, a web address followed by a quote and more text, a bare
    // program name and an address with a line break in it.
    for (const char* refused : {"file:///etc/passwd", "http://a.example/\" -x", "calc.exe", "https://a\nb", ""})
        Fire(m_movie, "onClickInGameNoticeLink", {Value(refused)});
    // This address would be accepted alone; the second argument is what gets the call refused.
    Fire(m_movie, "onClickInGameNoticeLink", {Value("https://a.example/x"), Value("extra")});  // two arguments
    EXPECT_TRUE(ShellJournal().empty());
    EXPECT_TRUE(uitest::LogHas("onClickInGameNoticeLink>> the link is no plain web address"));
    Fire(m_movie, "onClickInGameNoticeLink", {Value(L"https://notice.example/event?id=3")});
    // Fatal on purpose, since the checks below read element 0.
    ASSERT_EQ(ShellJournal().size(), 1u);
    EXPECT_EQ(ShellJournal()[0].function, "ShellExecuteA");
    EXPECT_EQ(ShellJournal()[0].verb, "open");
    // The link goes in as wide text and is compared as narrow text, query part included, so the
    // conversion must not drop or change a character.
    EXPECT_EQ(ShellJournal()[0].file, "https://notice.example/event?id=3");
    EXPECT_TRUE(ShellJournal()[0].parameters.empty());
}

}  // namespace in_game_panel_icons_test
