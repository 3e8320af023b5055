// The in-game window set: every UI index answers its catalogue row, the UI
// class registry agrees with the catalogue, the toggle's open rules over the
// movie journal, loading on demand (and the reservation that waits only for a
// load that went out), unloading on close, the bag lookup, the panel's hide,
// show, load and frame steps.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CGameOption.h"
#include "Manager/COptionManager.h"
#include "Support/ManualTimer.h"
#include "Support/PlayingCut.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Events/CardMatchGameDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowCatalogue.h"
#include "UI/OutGame/LoadingPanel_cl.h"
#include "UI/OutGame/LoginPanel_cl.h"
#include "UI/Framework/UICallbackCatalogue.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace in_game_window_set_test {

namespace {

using Scaleform::GFx::Value;
using uitest::ProbeDialog;
using uitest::UIManagerTest;
using UiMovie::EntryKind;

// Each of these has a catalogue row whose class name is null. The row itself must exist, because
// the test reads className through the pointer FindInGameUIRow returns.
constexpr int kEmptyIndexes[] = {6, 15, 18, 26, 33, 35, 80, 85, 96, 115, 117};
// Taken from the empty indexes above, so putting a probe there replaces no window of the game.
constexpr int kProbeIndex = 6;  // an index that holds no game window

// A load call a test gives a placeholder (placeholders answer no calls).
constexpr UICallbackEntry kPlaceholderLoad = UILoadCallback("onLoadPlaceholderForTest");

// Counts invokes by function name without naming a movie, starting from the last ClearJournal.
// Tests clear the journal just before the step they measure.
std::size_t CountCalls(const char* function) { return UiMovie::Find(EntryKind::Invoke, nullptr, function).size(); }

// The in-game panel is current; its container is bound unless the test says
// otherwise.
class InGameSet : public UIManagerTest {
protected:
    // Goes through Start so that InGameSetUnbound can run the same steps without binding the
    // container.
    void SetUp() override { Start(true); }
    // Makes the panel current, then takes its movie and the movie's root. The ASSERTs guard the
    // pointers the next lines and the tests use.
    void Start(bool bindContainer) {
        UIManagerTest::SetUp();
        m_panel = GetInGamePanel();
        ASSERT_NE(m_panel, nullptr);
        UIManager::SetCurrentPanel(m_panel);
        m_movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(m_movie, nullptr);
        m_root = UiMovie::Root(m_movie);
        if (bindContainer) BindContainer();
        // Set-up and the container's binding may leave entries of their own. Clearing the journal
        // and the log last lets tests compare whole lists and exact counts.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    // Fires the container's load call with the movie root. Until this has happened a toggle can't
    // send UILoad and reserves nothing.
    void BindContainer() { Fire(m_movie, "onLoadGameContainer", {m_root}); }
    // Plays the movie's part for a UI: its clip reported through a load call.
    void BindUI(QuillmarchUIBase_cl* ui, const char* clipName) {
        // Lends the one placeholder load call to the given UI and fires it with a new clip. The
        // name is shared, so an earlier borrower has to be removed before the next one is entered.
        CallbackRegistry& registry = UIManager::GetInstance().GetCallbackRegistry();
        // Erasing goes by owner, so the present owner is looked up first; on the first use there
        // is no entry and null is passed.
        registry.EraseOwned(kPlaceholderLoad.name, registry.Lookup(kPlaceholderLoad.name)
                                                       ? registry.Lookup(kPlaceholderLoad.name)->owner
                                                       : nullptr);
        // The entry names ui as its owner, which is how the call fired next finds the UI that gets
        // the clip.
        registry.Insert(kPlaceholderLoad.name, {ui, &kPlaceholderLoad});
        Fire(m_movie, kPlaceholderLoad.name, {UiMovie::AddClip(m_root, clipName)});
    }
    QuillmarchDialogBase_cl* Dialog(int index) { return m_panel->GetDialogAs<QuillmarchDialogBase_cl>(index); }

    InGamePanel_cl* m_panel = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
    Value m_root;
};

// Walks the catalogue and holds each live UI against its row: class name, load bits, movie files,
// extra values, root name, dialog or not, and attribute.
TEST_F(InGameSet, EveryUIAnswersItsRowAndEmptyIndexesStayEmpty) {
    std::set<std::string> classNames;
    for (const InGameUIRow& row : GetInGameUICatalogue()) {
        SCOPED_TRACE(row.index);
        QuillmarchUIBase_cl* ui = m_panel->GetDialog(row.index);
        // A row without a class must have no object and must refuse a toggle. The loop moves on
        // here because everything below dereferences ui.
        if (!row.HasClass()) {
            EXPECT_EQ(ui, nullptr);
            EXPECT_FALSE(m_panel->Toggle(row.index, nullptr));
            continue;
        }
        ASSERT_NE(ui, nullptr);
        // insert reports false in second for a name already seen. FindChild looks windows up by
        // class name, so two rows with one name would make its answer ambiguous.
        EXPECT_TRUE(classNames.insert(row.className).second) << "class name used twice: " << row.className;
        EXPECT_STREQ(ui->GetClassName(), row.className);
        EXPECT_EQ(ui->GetLoadGroupMask(), row.loadBits);
        // The row's file list may contain null entries. They are skipped, and what remains must
        // match the UI's list in the same order; the extra values below work the same way.
        std::vector<std::wstring> movies;
        for (const wchar_t* file : row.movieFiles)
            if (file) movies.emplace_back(file);
        EXPECT_EQ(ui->GetMoviePartNames(), movies);
        std::vector<std::string> extras, expectedExtras;
        for (const VString& name : ui->GetExtraValueNames()) extras.emplace_back(name.AsChar());
        for (const char* name : row.extraValues)
            if (name) expectedExtras.emplace_back(name);
        EXPECT_EQ(extras, expectedExtras);
        // A row may leave this name null; such rows are passed over here and counted in
        // RowsStillWithoutARootValueName.
        if (row.rootValueName) {
            EXPECT_STREQ(ui->GetRootValueName(), row.rootValueName);
        }
        // The cast checks the real type against the row's claim. The attribute is read through the
        // dialog type, so it is compared for dialogs only.
        auto* dialog = dynamic_cast<QuillmarchDialogBase_cl*>(ui);
        EXPECT_EQ(dialog != nullptr, row.IsDialog());
        if (dialog) {
            EXPECT_EQ(dialog->GetAttribute(), row.attribute);
        }
        EXPECT_TRUE(ui->IsEnabled());
    }
    for (int index : kEmptyIndexes) EXPECT_EQ(FindInGameUIRow(index)->className, nullptr) << index;
    // The personal-shop index finds nothing; windows answer their own class
    // names (the tooltip and the two that once answered a base name too).
    EXPECT_EQ(m_panel->GetDialog(35), nullptr);
    for (const char* name : {"RouletteEventDialog_cl", "MyRoomNoticeDialog_cl", "ToolTip_cl"})
        EXPECT_NE(m_panel->FindChild(name), nullptr) << name;
    // A lookup by a base class name must find nothing, though every dialog derives from it: the
    // match is on a window's own name.
    EXPECT_EQ(m_panel->FindChild("QuillmarchDialogBase_cl"), nullptr);
    EXPECT_EQ(m_panel->FindChild("QuillmarchUIBase_cl"), nullptr);
}

TEST_F(InGameSet, ChildrenAreTheDialogsThenTheHudPartsInIndexOrder) {
    std::vector<int> dialogs, huds;
    // Splits the rows into two lists and keeps the catalogue's order within each.
    for (const InGameUIRow& row : GetInGameUICatalogue())
        if (row.HasClass()) (row.IsDialog() ? dialogs : huds).push_back(row.index);
    ASSERT_EQ(dialogs.size(), 97u);
    ASSERT_EQ(huds.size(), 25u);
    // Fatal because the loop below reads 122 entries. 97 dialogs and 25 HUD parts make that
    // number, so child 96 is the last dialog and child 97 the first HUD part.
    ASSERT_EQ(m_panel->GetChildCount(), 122);
    std::vector<int> order = dialogs;
    order.insert(order.end(), huds.begin(), huds.end());
    for (int i = 0; i < 122; ++i) EXPECT_EQ(m_panel->GetChild(i), m_panel->GetDialog(order[i])) << i;
}

TEST_F(InGameSet, RegistryAndCatalogueAgree) {
    // A built row without its registered class is a dropped registrar; a
    // registered class names a row that says it is built.
    for (const InGameUIRow& row : GetInGameUICatalogue()) {
        // The record is looked up by index and must be there exactly when the row's state is
        // Built; a row in another state that has a record fails as well.
        const UIClassRecord* record = UIClassRegistry::FindByIndex(row.index);
        SCOPED_TRACE(row.index);
        if (row.state == InGameUIRow::Built) {
            ASSERT_NE(record, nullptr) << row.className << " has no registrar";
            EXPECT_STREQ(record->className, row.className);
        } else {
            EXPECT_EQ(record, nullptr);
        }
    }
    // Collects the class names that have a callback table, so the loop below can show that no
    // registered class lacks one.
    std::set<std::string> swept;
    for (const UICallbackTableRef& table : GetUICallbackCatalogue()) swept.insert(table.className);
    for (const UIClassRecord& record : UIClassRegistry::All()) {
        EXPECT_TRUE(swept.count(record.className)) << record.className;
        // Classes registered with a negative index have no place in the catalogue, so only the
        // others are matched with a row.
        if (record.index >= 0) {
            const InGameUIRow* row = FindInGameUIRow(record.index);
            ASSERT_NE(row, nullptr) << record.className;
            EXPECT_STREQ(row->className, record.className);
        }
    }
    // Asks by name, so a class that is missing from the registry shows up in the failure text.
    for (const char* name : {"InGamePanel_cl", "LoadingPanel_cl", "LoginPanel_cl", "MessageBoxDialog_cl",
                             "ChattingDialog_cl", "ToolTip_cl"})
        EXPECT_NE(UIClassRegistry::FindByName(name), nullptr) << name;
}

// Reads the catalogue alone and builds no panel, which is why it uses TEST and not the fixture.
TEST(InGameCatalogue, RowsStillWithoutARootValueName) {
    // Windows whose class is built name the clip their load call binds; the
    // others take theirs when their feature registers the class.
    std::vector<int> without;
    std::set<int> named;
    for (const InGameUIRow& row : GetInGameUICatalogue()) {
        if (!row.HasClass()) continue;
        if (row.rootValueName)
            named.insert(row.index);
        else
            without.push_back(row.index);
    }
    // Printed for information and not checked. The assertion below covers the named rows, so a row
    // that gains a root value name has to be added to that set.
    std::cout << "rows without a root value name (" << without.size() << "):";
    for (int index : without) std::cout << ' ' << index;
    std::cout << '\n';
    EXPECT_EQ(named, (std::set<int>{1, 3, 4, 5, 7, 9, 10, 14, 16, 19, 20, 21, 22, 23, 24, 25, 28, 29, 30, 32, 36, 37, 38,
                                    41, 42, 45, 46, 47, 49, 51, 55, 56, 57, 58, 59, 61, 63, 64, 73, 74, 75, 77, 78, 79,
                                    81, 82, 83, 84, 87, 88, 90, 91, 92, 103, 104, 108, 109, 110, 119, 120, 121, 123,
                                    127, 129, 130, 131, 132}));
    // The spelling is compared letter by letter, odd forms such as "OptionChangeDiolog" or
    // "onLoadStatus" included. Each index used here is also in the set above, so its row exists.
    EXPECT_STREQ(FindInGameUIRow(38)->rootValueName, "AchievementDialog");
    EXPECT_STREQ(FindInGameUIRow(20)->rootValueName, "WorldMapPanel");
    EXPECT_STREQ(FindInGameUIRow(49)->rootValueName, "RegionalMovementPanel");
    EXPECT_STREQ(FindInGameUIRow(21)->rootValueName, "ProductionThis");

    EXPECT_STREQ(FindInGameUIRow(41)->rootValueName, "OptionDialog");
    EXPECT_STREQ(FindInGameUIRow(28)->rootValueName, "MailMainDialog");
    EXPECT_STREQ(FindInGameUIRow(63)->rootValueName, "SkillResetDialog");
    EXPECT_STREQ(FindInGameUIRow(82)->rootValueName, "PvpScoreDialog");
    EXPECT_STREQ(FindInGameUIRow(91)->rootValueName, "BattleArenaAutoMatchingThis");
    EXPECT_STREQ(FindInGameUIRow(92)->rootValueName, "BattleArenaResultDialogThis");
    EXPECT_STREQ(FindInGameUIRow(130)->rootValueName, "BattleArenaKillAlarmThis");
    EXPECT_STREQ(FindInGameUIRow(5)->rootValueName, "Shop");
    EXPECT_STREQ(FindInGameUIRow(7)->rootValueName, "UpgradeThis");
    EXPECT_STREQ(FindInGameUIRow(37)->rootValueName, "LeagueManagerDialog");
    EXPECT_STREQ(FindInGameUIRow(55)->rootValueName, "LeagueInfoDialog");
    EXPECT_STREQ(FindInGameUIRow(61)->rootValueName, "ServerRadioDialog");
    EXPECT_STREQ(FindInGameUIRow(74)->rootValueName, "SocialItemUseDialog");
    EXPECT_STREQ(FindInGameUIRow(56)->rootValueName, "LeagueListDialog");
    EXPECT_STREQ(FindInGameUIRow(57)->rootValueName, "AnotherLeagueInfoDialog");
    EXPECT_STREQ(FindInGameUIRow(77)->rootValueName, "LeagueEntrustDialog");
    EXPECT_STREQ(FindInGameUIRow(84)->rootValueName, "OptionChangeDiolog");
    EXPECT_STREQ(FindInGameUIRow(1)->rootValueName, "EquipThis");
    EXPECT_STREQ(FindInGameUIRow(3)->rootValueName, "Skill");
    EXPECT_STREQ(FindInGameUIRow(16)->rootValueName, "onLoadStatus");
    EXPECT_STREQ(FindInGameUIRow(121)->rootValueName, "GeneralMessageAlarm");
    EXPECT_STREQ(FindInGameUIRow(110)->rootValueName, "SkillGage");
    EXPECT_STREQ(FindInGameUIRow(4)->rootValueName, "QuickSlot");
    EXPECT_STREQ(FindInGameUIRow(109)->rootValueName, "SkillNavi");
    EXPECT_STREQ(FindInGameUIRow(120)->rootValueName, "GamePadHelper");
    EXPECT_STREQ(FindInGameUIRow(9)->rootValueName, "chatting");
}

TEST_F(InGameSet, AfterDestroyWindowLookupsAnswerNull) {
    // Shows that a window was there before Destroy; without it the nulls below would prove
    // nothing.
    ASSERT_NE(m_panel->GetDialog(0), nullptr);
    m_panel->Destroy();
    // Covers the whole index range, since a pointer left behind at one index would point to a
    // destroyed window.
    for (int index = 0; index < InGamePanel_cl::kUICount; ++index) EXPECT_EQ(m_panel->GetDialog(index), nullptr);
    EXPECT_EQ(m_panel->GetChildCount(), 0);
    EXPECT_FALSE(m_panel->Toggle(2, nullptr));
}

// A window asked for by its class every frame is found again after it was
// replaced by another of its class, and not at all once the panel is gone.
TEST_F(InGameSet, ALookupByClassFollowsAReplacedWindow) {
    auto* first = new ProbeDialog();
    ASSERT_TRUE(m_panel->SetInGameUI(kProbeIndex, first));
    const char* name = first->GetClassName();
    // Asked twice on purpose: the second answer may come from a remembered lookup and must equal
    // the first.
    EXPECT_EQ(m_panel->FindChild(name), first);
    EXPECT_EQ(m_panel->FindChild(name), first);
    auto* second = new ProbeDialog();
    // The new window has the same class and index as the old one, so a lookup that still
    // remembered the first would give itself away in the next lines.
    ASSERT_TRUE(m_panel->SetInGameUI(kProbeIndex, second));
    EXPECT_EQ(m_panel->FindChild(second->GetClassName()), second);
    EXPECT_EQ(m_panel->FindChild(second->GetClassName()), second);
    m_panel->Destroy();
    EXPECT_EQ(m_panel->FindChild(name), nullptr);
}

// --- The toggle's open rules --------------------------------------------------

struct ToggleCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // True when the window's clip is reported before the toggle, so that no load is needed.
    bool loaded;
    // Decides whether an unloaded window may ask for its movie: the row with 0x8 sends no UILoad,
    // the one with kOnDemand sends one.
    unsigned loadBits;
    // True when a toggle is already waiting for the movie; a further one must not send a second
    // UILoad.
    bool reserved;
    int openBlocker;  // 13, 122 or 47 open; 0 none
    bool cutscene;
    // The window's state before the toggle, which makes the call an opening or a closing. Several
    // blockers stop only an opening.
    bool open;
    unsigned attribute;
    // Starts the case in game mode instead of UI mode, the mode the other rows begin in.
    bool gameMode;
    // Expected:
    bool result;
    std::size_t toggleCalls;  // "onToggleUI"
    std::size_t loadCalls;    // "UILoad"
    bool openAfter;
    bool inStack;
    // Refused toggles keep the mode, so those rows end in UI mode. A carried-out one ends in game
    // mode unless a window with kCursor is open.
    bool uiModeAfter;
};

class ToggleRule : public InGameSet, public ::testing::WithParamInterface<ToggleCase> {};

// Builds the state a case describes, clears the journal, toggles once and compares the answer, the
// movie calls, the open stack and the mode.
TEST_P(ToggleRule, DecidesOverTheJournal) {
    const ToggleCase& c = GetParam();
    auto* window = new ProbeDialog(c.attribute);
    window->SetLoadGroupMask(c.loadBits);
    window->AddMoviePartName(L"probe");
    ASSERT_TRUE(m_panel->SetInGameUI(kProbeIndex, window));
    // Has to come before the load call below, which reaches the window only through its registered
    // callback.
    window->RegisterCallbacks();
    if (c.loaded) Fire(m_movie, "onLoadProbeDialog", {UiMovie::AddClip(m_root, "ProbeDialog")});
    if (c.reserved) window->ReserveToggle(1, kProbeIndex, nullptr);
    // Sets the state directly, so the single toggle under test is the first one the window sees.
    if (c.open) window->SetVisible(true);
    // The blocker has attribute 0, so its index alone is what makes it block.
    if (c.openBlocker) {
        auto* blocker = new ProbeDialog(0);
        ASSERT_TRUE(m_panel->SetInGameUI(c.openBlocker, blocker));
        blocker->SetVisible(true);
    }
    if (c.gameMode) m_panel->SetCursorMode(false);
    CutSceneManager_cl cutscenes;
    if (c.cutscene) qmtest::StartTestCut(cutscenes);
    // The global points to a local object for the length of one call. It is set back to null right
    // after, and the toggle is checked with EXPECT so that a failure can't return before that.
    g_pCutSceneManager = &cutscenes;
    // Drops what the preparation wrote, so the counts below belong to this one toggle.
    UiMovie::ClearJournal();

    EXPECT_EQ(m_panel->Toggle(kProbeIndex, nullptr), c.result);
    g_pCutSceneManager = nullptr;
    EXPECT_EQ(CountCalls("onToggleUI"), c.toggleCalls);
    EXPECT_EQ(CountCalls("UILoad"), c.loadCalls);
    EXPECT_EQ(window->IsOpen(), c.openAfter);
    const auto& stack = m_panel->GetOpenStack();
    EXPECT_EQ(std::find(stack.begin(), stack.end(), window) != stack.end(), c.inStack);
    EXPECT_EQ(m_panel->IsUIMode(), c.uiModeAfter);
}

constexpr unsigned kOnDemand = UI_LOAD_ON_DEMAND;
constexpr unsigned kHideWithHud = eDialogAttribute_HideWithHud;
constexpr unsigned kCutsceneHidden = eDialogAttribute_HideForCutscene;
constexpr unsigned kStack = eDialogAttribute_CloseStack;
constexpr unsigned kCursor = eDialogAttribute_NeedCursor;

// Rows work best in pairs. NpcTalkBlocksOpening and NpcTalkLetsItClose share blocker 13 and
// kHideWithHud and differ in open: the first answers false with no call, the second answers true
// with one onToggleUI. Blocker 13 ignores a window with attribute 0, while 47 stops even that one
// from opening. UnloadedOnDemandLoads answers false although it sends a UILoad, because the window
// is not open yet.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToggleRule,
    ::testing::Values(
        // name, loaded, load bits, reserved, blocker, cutscene, open, attribute, game mode,
        //   result, onToggleUI, UILoad, open after, in stack, UI mode after (a carried-out
        //   toggle leaves game mode when no cursor window is open)
        ToggleCase{"UnloadedNotOnDemand", false, 0x8, false, 0, false, false, 0, false, false, 0, 0, false, false, true},
        ToggleCase{"UnloadedOnDemandLoads", false, kOnDemand, false, 0, false, false, 0, false, false, 0, 1, false, false,
                   true},
        ToggleCase{"AlreadyReserved", false, kOnDemand, true, 0, false, false, 0, false, false, 0, 0, false, false, true},
        ToggleCase{"NpcTalkBlocksOpening", true, kOnDemand, false, 13, false, false, kHideWithHud, false, false, 0, 0,
                   false, false, true},
        ToggleCase{"NpcTalkLetsItClose", true, kOnDemand, false, 13, false, true, kHideWithHud, false, true, 1, 0, false,
                   false, false},
        ToggleCase{"NpcTalkIgnoresOtherWindows", true, kOnDemand, false, 13, false, false, 0, false, true, 1, 0, true,
                   false, false},
        ToggleCase{"PremiumShopBlocksOpening", true, kOnDemand, false, 122, false, false, kHideWithHud, false, false, 0,
                   0, false, false, true},
        ToggleCase{"AutoMatchingBlocksOpening", true, kOnDemand, false, 47, false, false, 0, false, false, 0, 0, false,
                   false, true},
        ToggleCase{"AutoMatchingLetsItClose", true, kOnDemand, false, 47, false, true, 0, false, true, 1, 0, false, false,
                   false},
        ToggleCase{"CutsceneBlocksOpening", true, kOnDemand, false, 0, true, false, kCutsceneHidden, false, false, 0, 0,
                   false, false, true},
        ToggleCase{"CutsceneIgnoresOtherWindows", true, kOnDemand, false, 0, true, false, 0, false, true, 1, 0, true,
                   false, false},
        ToggleCase{"StackWindowIsPushed", true, kOnDemand, false, 0, false, false, kStack, false, true, 1, 0, true, true,
                   false},
        ToggleCase{"StackWindowLeavesOnClose", true, kOnDemand, false, 0, false, true, kStack, false, true, 1, 0, false,
                   false, false},
        ToggleCase{"CursorWindowSwitchesToCursorMode", true, kOnDemand, false, 0, false, false, kCursor, true, true, 1,
                   0, true, false, true},
        ToggleCase{"LastCursorWindowSwitchesToGameMode", true, kOnDemand, false, 0, false, true, kCursor, false, true, 1,
                   0, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InGameSet, OpeningAStackWindowClosesTheSystemMenuFirst) {
    QuillmarchDialogBase_cl* menu = Dialog(36);
    ASSERT_NE(menu, nullptr);
    // The menu needs a bound clip first; otherwise the toggle would only ask for its movie and
    // answer false.
    BindUI(menu, "systemmenu");
    ASSERT_TRUE(m_panel->Toggle(36, nullptr));
    ASSERT_TRUE(menu->IsOpen());
    auto* window = new ProbeDialog(eDialogAttribute_CloseStack);
    ASSERT_TRUE(m_panel->SetInGameUI(kProbeIndex, window));
    window->RegisterCallbacks();
    Fire(m_movie, "onLoadProbeDialog", {UiMovie::AddClip(m_root, "ProbeDialog")});
    // The menu's own opening is dropped from the journal, so the two onToggleUI entries found
    // below are the new window's opening and the menu's closing.
    UiMovie::ClearJournal();

    EXPECT_TRUE(m_panel->Toggle(kProbeIndex, nullptr));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(window->IsOpen());
    const auto toggles = UiMovie::Find(EntryKind::Invoke, m_movie, "onToggleUI");
    // Fatal because both entries are read by position, and their order is what the test is about.
    ASSERT_EQ(toggles.size(), 2u);
    // The window opens, then the menu closes before the window is stacked.
    EXPECT_EQ(toggles[0].path, "GameContainer/ProbeDialog");
    EXPECT_EQ(toggles[1].path, "GameContainer/systemmenu");
    // The stacked window must be on top after the menu has closed.
    EXPECT_EQ(m_panel->GetOpenStack().back(), window);
    // The system menu unloads on close (load bits 0x14).
    EXPECT_EQ(CountCalls("UIUnLoad"), 1u);
}

// --- Loading on demand ------------------------------------------------------------

TEST_F(InGameSet, BankLoadsOnceAndOpensAtTheNextFrameAfterItsClipIsBound) {
    QuillmarchDialogBase_cl* bank = Dialog(2);
    ASSERT_NE(bank, nullptr);
    // False means not opened yet: the toggle has only sent UILoad and reserved itself.
    EXPECT_FALSE(m_panel->Toggle(2, nullptr));
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke}),
              std::vector<std::string>{"Invoke GameContainer.UILoad(\".gfx\", L\"bank\")"});
    // The reservation from the first call is still waiting, so this one sends nothing and the
    // count stays at 1.
    EXPECT_FALSE(m_panel->Toggle(2, nullptr));
    EXPECT_EQ(CountCalls("UILoad"), 1u);

    BindUI(bank, "bank");
    // Binding the clip doesn't open the window; the reserved toggle runs in the panel's next
    // OnFrame.
    EXPECT_FALSE(bank->IsOpen());
    m_panel->OnFrame();
    EXPECT_TRUE(bank->IsOpen());
    // A second frame shows that the reservation was used up. Had it stayed, this frame would
    // toggle the bank again and close it.
    m_panel->OnFrame();
    EXPECT_TRUE(bank->IsOpen());
    EXPECT_EQ(CountCalls("onToggleUI"), 1u);
    EXPECT_EQ(bank->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);
}

class InGameSetUnbound : public InGameSet {
protected:
    // Leaves the container unbound, so a test can see what a toggle does before
    // onLoadGameContainer.
    void SetUp() override { Start(false); }
};

TEST_F(InGameSetUnbound, NoReservationWithoutAContainerToLoadInto) {
    QuillmarchDialogBase_cl* bank = Dialog(2);
    EXPECT_FALSE(m_panel->Toggle(2, nullptr));
    // A reservation left here would wait for a load that was never sent, and later toggles would
    // be turned away as already reserved.
    EXPECT_EQ(bank->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);
    EXPECT_TRUE(uitest::LogHas("BankDialog_cl (UI index 2) could not be loaded; no toggle reserved"));
    // The repeat takes the same path as the first try, which shows that the failed attempt left no
    // state behind.
    EXPECT_FALSE(m_panel->Toggle(2, nullptr));
    EXPECT_EQ(bank->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);

    BindContainer();
    UiMovie::ClearJournal();
    // The same call now has a container: one UILoad goes out and the reservation is made.
    EXPECT_FALSE(m_panel->Toggle(2, nullptr));
    EXPECT_NE(bank->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);
    EXPECT_EQ(CountCalls("UILoad"), 1u);
}

TEST_F(InGameSet, AFailedLoadCallLeavesNoReservation) {
    // The container is bound here, so the failing call itself is the cause. The setting holds
    // until it is switched off with false further down.
    UiMovie::FailInvoke("UILoad");
    QuillmarchDialogBase_cl* bank = Dialog(2);
    EXPECT_FALSE(m_panel->Toggle(2, nullptr));
    EXPECT_EQ(bank->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);
    UiMovie::FailInvoke("UILoad", false);
    EXPECT_FALSE(m_panel->Toggle(2, nullptr));
    // The bank recovers without help: once the call succeeds, the next toggle reserves as usual.
    EXPECT_NE(bank->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);
}

TEST_F(InGameSet, AReservedNpcToggleLooksTheNpcUpWhenItRuns) {
    QuillmarchDialogBase_cl* shop = Dialog(5);
    CNpc npc;
    npc.SetID(4242);
    EXPECT_FALSE(m_panel->ToggleForNpc(5, &npc));
    EXPECT_TRUE(shop->HasReservedNpc());
    // The reservation holds the NPC's id and not its address. The load can take many frames, and
    // the NPC may be gone by the time the toggle runs.
    EXPECT_EQ(shop->GetReservedNpcId(), 4242u);
    // The ordinary toggle argument stays null, so no pointer to the NPC is kept in that place
    // either.
    EXPECT_EQ(shop->GetReservedToggleArgument(), nullptr);
    // No object registry holds the NPC any more: the window opens without it.
    BindUI(shop, "shop");
    m_panel->OnFrame();
    EXPECT_TRUE(shop->IsOpen());
    // The reserved NPC is dropped when the toggle runs, whether or not it was found, so it can't
    // leak into a later opening.
    EXPECT_FALSE(shop->HasReservedNpc());
}

TEST_F(InGameSet, ClosingAnUnloadOnCloseWindowForgetsItsMovie) {
    auto* game = m_panel->GetDialogAs<CardMatchGameDialog_cl>(CardMatchGameDialog_cl::kWindowIndex);
    ASSERT_NE(game, nullptr);
    // The steps below depend on both effects of this mask: the first toggle loads the movie and
    // closing unloads it.
    ASSERT_EQ(game->GetLoadGroupMask(), 0x14u);
    EXPECT_FALSE(m_panel->Toggle(103, nullptr));
    const Value clip = UiMovie::AddClip(m_root, "cardmatchgame");
    Fire(m_movie, "onLoadCardMatchGame", {clip});
    m_panel->OnFrame();
    ASSERT_TRUE(game->IsOpen());
    // The flag is set by hand so that the test can see the close clear it.
    game->SetState(game->GetState() | eDialogState_Initialized);
    UiMovie::ClearJournal();

    // Answers true, unlike the first toggle, because the window is loaded and the close happens at
    // once.
    EXPECT_TRUE(m_panel->Toggle(103, nullptr));
    EXPECT_FALSE(game->IsOpen());
    EXPECT_EQ(game->GetState() & eDialogState_Initialized, 0u);
    EXPECT_EQ(UiMovie::Calls(m_movie, "UIUnLoad").size(), 1u);
    // The unload names the movie part, the same "cardmatchgame" the clip was given, as wide text.
    EXPECT_EQ(UiMovie::Calls(m_movie, "UIUnLoad")[0].Arg(0).GetStringW(), std::wstring(L"cardmatchgame"));
    // The load call is unregistered together with the movie, so a late report can't bind a clip to
    // the unloaded window.
    EXPECT_EQ(UIManager::GetInstance().GetCallbackRegistry().Lookup("onLoadCardMatchGame"), nullptr);
    EXPECT_FALSE(game->IsLoaded());
    // Both flags are checked, because unloading has to set one and clear the other.
    EXPECT_NE(game->GetFlags() & UI_FLAG_UNLOADED, 0u);
    EXPECT_EQ(game->GetFlags() & UI_FLAG_LOADED, 0u);

    // Opening it again loads it again.
    UiMovie::ClearJournal();
    // The window object outlived its movie, so the index still answers. The load call must be
    // registered again along the way, since the one fired below has to reach the window.
    EXPECT_FALSE(m_panel->Toggle(103, nullptr));
    EXPECT_EQ(CountCalls("UILoad"), 1u);
    Fire(m_movie, "onLoadCardMatchGame", {clip});
    m_panel->OnFrame();
    EXPECT_TRUE(game->IsOpen());
}

// --- Lookups, hide, show, load, frame ---------------------------------------------

TEST_F(InGameSet, SearchDialogFindsTheWindowOfABag) {
    struct Case {
        int bag;
        int index;  // -1: none
    };
    // Several bags share a window: 0, 1 and 3 lead to index 1, while 2, 4 and 13 lead to 0. Bags
    // 10 and 12 lie between valid ones and still have no window; -1 and 19 lie beyond them on
    // either side.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 1}, Case{2, 0}, Case{4, 0}, Case{13, 0}, Case{5, 2},
                         Case{6, 2}, Case{14, 2}, Case{16, 2}, Case{17, 2}, Case{18, 2}, Case{11, 52}, Case{15, 76},
                         Case{10, -1}, Case{12, -1}, Case{-1, -1}, Case{19, -1}}) {
        SCOPED_TRACE(c.bag);
        // The -1 marks "no window" in the table and is turned into null here, so it is never used
        // as an index.
        EXPECT_EQ(m_panel->SearchDialog(c.bag), c.index < 0 ? nullptr : Dialog(c.index));
    }
}

TEST_F(InGameSet, HideKeepsTheContainerForTheLoadingPanelAndUnloadsItForTheLogin) {
    // Changing the current panel is what hides the in-game one. With the loading panel as the
    // next, the container movie must still be found.
    UIManager::SetCurrentPanel(FindUIPanel<LoadingPanel_cl>());
    EXPECT_NE(VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx"), nullptr);
    // The in-game panel has to be current again, so that the switch to the login hides it a second
    // time, now with the other result.
    UIManager::SetCurrentPanel(m_panel);
    UIManager::SetCurrentPanel(FindUIPanel<LoginPanel_cl>());
    EXPECT_EQ(VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx"), nullptr);
}

TEST_F(InGameSet, HideEndsAPendingTradeRequestAndItsBoxes) {
    auto* trade = m_panel->GetDialogAs<PersonalTradeDialog_cl>(31);
    ASSERT_NE(trade, nullptr);
    // Puts the trade into the asking state directly; no second player or server answer is needed.
    trade->SetTradeRequestState(PersonalTradeDialog_cl::eTradeRequest_Asking);
    m_panel->Hide();
    EXPECT_EQ(trade->GetTradeRequestState(), 0);
    // The container went with the hide (another panel than the loading one).
    const auto removed = UiMovie::Find(EntryKind::Invoke, nullptr, "RemoveMessageBox");
    // Fatal because both entries are read by position. Hiding takes away box 3011 first and then
    // 3012.
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].Arg(0).GetInt(), 3011);
    EXPECT_EQ(removed[1].Arg(0).GetInt(), 3012);
}

// The fifth text names the key bound to the retry action as it stands at
// the show: the default one, then a key the player bound instead.
TEST_F(InGameSet, ShowSizesThePanelAndSendsTheRetryTexts) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(67117, L"a"), uitest::TextRow(67118, L"b"),
                                         uitest::TextRow(67119, L"c"), uitest::TextRow(67120, L"d")});
    // A reference to the live options, which outlast the test. The copy below is what puts the
    // player's keys back at the end.
    CKeyOption& keys = COptionManager::GetInstance().m_Key;
    const CKeyOption kept = keys;
    // Starts from the default keys, so the first expected text doesn't depend on the bindings
    // present before.
    keys.Reset();
    m_panel->Show();
    keys.SetBinding(CKeyOption::MazeRetry, 176, 0);
    m_panel->Show();
    const auto calls = UiMovie::Calls(m_movie, "SetMazeRetryText");
    ASSERT_EQ(calls.size(), 2u);
    // The four table texts arrive in id order and the key's name follows as the fifth. Only that
    // one differs between the two calls, "c+F" and then "1", so the binding is read at each show
    // and not remembered from the first.
    EXPECT_EQ(calls[0].text, "Invoke GameContainer.SetMazeRetryText(L\"a\", L\"b\", L\"c\", L\"d\", L\"c+F\")");
    EXPECT_EQ(calls[1].text, "Invoke GameContainer.SetMazeRetryText(L\"a\", L\"b\", L\"c\", L\"d\", L\"1\")");
    EXPECT_TRUE(m_movie->IsHandlingInput());
    keys = kept;
    qmtest::LoadTableRows<TB_UI_STRING>({});
}

TEST_F(InGameSet, LoadSetsTheScaleModeAndTheClampedScale) {
    auto* game = static_cast<CGameOption*>(COptionManager::GetInstance().GetOptionGroup(eOptionGroup_Game));
    ASSERT_NE(game, nullptr);
    const int kept = game->uiScalePer;
    // The sent scale is held between 30 and 220: an option of 10 goes out as 30, 100 passes
    // unchanged and 500 becomes 220.
    for (auto [option, sent] : {std::pair{10, 30}, std::pair{100, 100}, std::pair{500, 220}}) {
        SCOPED_TRACE(option);
        game->uiScalePer = option;
        UiMovie::ClearJournal();
        m_panel->OnLoad();
        // Compares the whole list of member writes: exactly these two, with the scale mode
        // switched on before the value.
        EXPECT_EQ(UiMovie::JournalLines({EntryKind::SetMember}),
                  (std::vector<std::string>{"SetMember GameContainer.EnableScaleMode = true",
                                            "SetMember GameContainer.UIScaleValue = " +
                                                std::to_string(sent)}));
    }
    // The option belongs to a shared object, so the value found at the start goes back in.
    game->uiScalePer = kept;
}

TEST_F(InGameSet, FrameSwitchesTheInputMethodWithTheTextFocus) {
    m_panel->SetInputTextFocused(true);
    // Two frames with the focus held: only the first may switch the input method on, because the
    // panel reacts to a change and not to the state.
    m_panel->OnFrame();
    m_panel->OnFrame();
    m_panel->SetInputTextFocused(false);
    m_panel->OnFrame();
    // Three frames leave two manager entries, one for each change of focus. The log below follows
    // the same count.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Manager}),
              (std::vector<std::string>{"UseIME true", "UseIME false"}));
    EXPECT_EQ(uitest::LogLinesWith("TextField focus").size(), 2u);
    EXPECT_TRUE(uitest::LogHas("TextField focus in.. use IME"));
    EXPECT_TRUE(uitest::LogHas("TextField focus out.. release IME"));
}

TEST_F(InGameSet, RemovingAWindowEmptiesItsIndexAndItsMovieCallsReachNothing) {
    auto* window = new ProbeDialog(eDialogAttribute_CloseStack);
    ASSERT_TRUE(m_panel->SetInGameUI(kProbeIndex, window));
    window->RegisterCallbacks();
    Fire(m_movie, "onLoadProbeDialog", {UiMovie::AddClip(m_root, "ProbeDialog")});
    ASSERT_TRUE(m_panel->Toggle(kProbeIndex, nullptr));
    // The window is on the open stack before it is removed, so the empty stack further down is the
    // removal's doing.
    ASSERT_EQ(m_panel->GetOpenStack().size(), 1u);
    // Counted with the probe in place; the removal has to lower it by exactly one.
    const int children = m_panel->GetChildCount();

    EXPECT_TRUE(m_panel->RemoveInGameUI(kProbeIndex));
    EXPECT_EQ(m_panel->GetDialog(kProbeIndex), nullptr);
    // An entry left on the stack would be a pointer to a window that no longer exists.
    EXPECT_TRUE(m_panel->GetOpenStack().empty());
    EXPECT_EQ(m_panel->GetChildCount(), children - 1);
    // The window is gone: its load call and the frame find nothing of it.
    Fire(m_movie, "onLoadProbeDialog", {UiMovie::AddClip(m_root, "ProbeDialog")});
    // The frame step must cope with the gap as well, having no window left at that index.
    m_panel->OnFrame();
    EXPECT_FALSE(m_panel->Toggle(kProbeIndex, nullptr));
    // An empty or bad index: nothing to take away.
    EXPECT_FALSE(m_panel->RemoveInGameUI(kProbeIndex));
    // Both ends of the range are tried: -1 lies just below it and kUICount is the first index past
    // it.
    EXPECT_FALSE(m_panel->RemoveInGameUI(-1));
    EXPECT_FALSE(m_panel->RemoveInGameUI(InGamePanel_cl::kUICount));
    EXPECT_TRUE(uitest::LogHas("InGamePanel_cl::RemoveInGameUI>> index -1 refused"));
    // A HUD part goes the same way, and a new window can take the index again.
    EXPECT_TRUE(m_panel->RemoveInGameUI(InGamePanel_cl::kHeadUpDisplayIndex));
    EXPECT_EQ(m_panel->GetDialog(InGamePanel_cl::kHeadUpDisplayIndex), nullptr);
    // Removal leaves the index usable, so a fresh window can be set there and found again.
    EXPECT_TRUE(m_panel->SetInGameUI(kProbeIndex, new ProbeDialog()));
    EXPECT_NE(m_panel->GetDialog(kProbeIndex), nullptr);
}

TEST_F(InGameSet, RaidNoticesGoWhenTheirTimeRunsOut) {
    // Each frame takes a fixed step from this timer, which makes the countdown exact instead of
    // depending on real time.
    qmtest::ScopedManualTimer timer;
    timer.SetStep(0.25f);
    // With steps of 0.25 the first frame leaves 0.15, so the notices stay. The second would go
    // below zero, so the time is set to exactly 0 and both delete calls go out, once each.
    m_panel->SetRaidNoticeTime(0.4f);
    m_panel->OnFrame();
    EXPECT_EQ(CountCalls("DeleteRaidBossNotice"), 0u);
    m_panel->OnFrame();
    EXPECT_EQ(m_panel->GetRaidNoticeTime(), 0.0f);
    // The function name is matched as the movie spells it, so the text here must stay letter for
    // letter.
    EXPECT_EQ(CountCalls("DeleteCasualraidNotics"), 1u);
    EXPECT_EQ(CountCalls("DeleteRaidBossNotice"), 1u);
}

}  // namespace

}  // namespace in_game_window_set_test
