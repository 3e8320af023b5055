// The pad's focus window beyond the flagged windows (the fallbacks, the
// windows' own layouts, the special positions and keeping the focus), the
// maze entry's Y confirmation, the pad helper, the lost pad's lock-on, the
// cursor nudge of a ground-aimed skill and the option window's pad capture,
// over the navigation manager, the engine mouse and the window messages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VInputManager.h"
#include "Engine/VisVideo.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/COptionManager.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "System/InGamePorts.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"
#include "UI/Dialog/Hud/HelpDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/PadFocusWindow.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "Win32/WinMouseMessages.h"
#include "Win32/Window.h"
#include "UiMovie/UiMovieJournal.h"
#include "../UI/UITestSupport.h"
#include "PlayScenePadFixture.h"

namespace {

using padtest::Binding;

// A window or HUD part of an index that answers the pad's questions as the
// test sets them and counts what the pad asks it to do.
template <class Base>
class PadWindow : public InGameRowBound_cl<Base>, public IPadFocusWindow {
public:
    // The index must be one that FindInGameUIRow knows, because the row it returns is dereferenced
    // at once.
    explicit PadWindow(int index) : InGameRowBound_cl<Base>(*FindInGameUIRow(index)) {}
    // Builds nothing and reports success. The count is what lets a test tell that the scene asked
    // the window for its own layout.
    bool BuildGamepadLayout() override {
        ++layouts;
        return true;
    }
    // True means the window has used up the press, so the scene sends no right click for it.
    bool ConfirmPadSelection() override { return confirms; }
    bool IsPadMode() const override { return padMode; }
    // Counts the call but leaves padMode alone, so the test alone decides what IsPadMode answers
    // on the next update.
    void StartPadMode() override { ++padStarts; }
    // Null stands for no pop-up, and the focus then goes by the window's own name. The text is not
    // copied, so it has to outlive the window's use; the tests set string literals.
    const char* GetPadSubFocusName() const override { return subFocus; }
    void ShowForPanel(const std::string& name) override {
        shownFor = name;
        this->SetVisible(true);
    }
    // Shown or hidden without a movie behind it.
    void SetVisible(bool on) override { visible = on; }
    bool IsVisible() override { return visible; }
    // Starts hidden, so installing a window does not yet make it a candidate for the focus; a test
    // has to show it first.
    bool visible = false;
    int layouts = 0, padStarts = 0;
    bool confirms = false, padMode = false;
    const char* subFocus = nullptr;
    std::string shownFor;
};
using PadDialog = PadWindow<QuillmarchDialogBase_cl>;
using PadHud = PadWindow<QuillmarchUIBase_cl>;

// Answers the scene's questions from plain flags, all off at first, so a test can open a menu or
// room panel without building it.
class RecordingPadFocusPort : public IPadFocusPort {
public:
    bool IsContextMenuOpen() override { return contextMenu; }
    bool IsDivideBoxOpen() override { return divideBox; }
    // The two positions share no coordinate, so an answer taken from the wrong box or with x and y
    // swapped fails the comparison.
    void GetContextMenuPosition(int& x, int& y) override { x = 11, y = 22; }
    void GetDivideBoxPosition(int& x, int& y) override { x = 33, y = 44; }
    bool IsRoomSetupOn() override { return roomSetup; }
    bool IsRoomMenuOn() override { return roomMenu; }
    bool contextMenu = false, divideBox = false, roomSetup = false, roomMenu = false;
};

// Adds the in-game panel and a port under the test's control to the pad fixture. The port is a
// member whose address is installed, so it must be uninstalled before the fixture is destroyed.
class PlayScenePadFocusTest : public padtest::PlayScenePadTest {
protected:
    // The base comes first because the panel is shown through the UI that it sets up. If the panel
    // is missing, the assertion leaves before the port is installed; the test body is then skipped
    // and TearDown still runs.
    void SetUp() override {
        PlayScenePadTest::SetUp();
        uitest::ShowPanel("InGamePanel_cl");
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        SetPadFocusPort(&port);
    }
    void TearDown() override {
        // Takes the port out first, so that nothing in the base's teardown can reach it and no
        // pointer to this member is left behind.
        SetPadFocusPort(nullptr);
        PlayScenePadTest::TearDown();
    }
    // Creates a window and puts it in the panel's slot of that index. No test deletes the window
    // afterwards; the returned pointer is for changing its answers and reading its counts. A
    // refusal marks the test as failed but does not stop it.
    template <class W>
    W* Install(int index) {
        auto* window = new W(index);
        EXPECT_TRUE(panel->SetInGameUI(index, window));
        return window;
    }
    // An empty name means that no navigation panel has been made active.
    static std::string Active() { return VScaleformGamePadManager::GetInstance().GetActivePanel(); }

    InGamePanel_cl* panel = nullptr;
    RecordingPadFocusPort port;
};

// All the candidates are open at the start. Each step checks which one wins and then closes it, so
// the table's order is the order of precedence, ending with the quick menu when nothing else is
// left.
TEST_F(PlayScenePadFocusTest, TheFallbacksInTheirOrder) {
    PadHud* maze = Install<PadHud>(118);
    PadHud* tower = Install<PadHud>(123);
    PadHud* cashShop = Install<PadHud>(122);
    maze->SetVisible(true);
    port.divideBox = true;
    tower->padMode = true;
    cashShop->SetVisible(true);
    port.roomSetup = port.roomMenu = true;
    // Each step takes the one before it away.
    struct Step {
        const char* expected;
        // Runs after the check, so the closing takes effect for the next step.
        std::function<void()> next;
    };
    const Step steps[] = {
        {"MazeEnter", [&] { maze->SetVisible(false); }},
        {"DivideBox", [&] { port.divideBox = false; }},
        {"", [&] { tower->padMode = false; }},  // the tower starts its own pad mode
        {"CashShop", [&] { cashShop->SetVisible(false); }},
        {"MyRoomSetup", [&] { port.roomSetup = false; }},
        {"MyRoomMenu", [&] { port.roomMenu = false; }},
        {"menu", [] {}},
    };
    for (const Step& step : steps) {
        // Clears the last winner, so each name comes from this update. Without it the tower's
        // step, which expects an empty name, would still find "DivideBox".
        VScaleformGamePadManager::GetInstance().SetActivePanel("");
        scene.UpdatePadFocusWindow();
        EXPECT_EQ(Active(), step.expected);
        step.next();
    }
    // Only the third update gets as far as the tower: the maze entry and the divide box win the
    // first two, and from the fourth on its pad mode is off.
    EXPECT_EQ(tower->padStarts, 1);
}

// The client's own port (start-up installs it): the panel's divide box and
// the room's menu decide the fallbacks as the recording port's flags do.
TEST_F(PlayScenePadFocusTest, TheClientsPortAnswersFromThePanelAndTheRoom) {
    // Replaces the recording port that SetUp installed, so the flags of that port no longer count
    // in this test.
    InstallInGamePorts();
    ASSERT_TRUE(IsPadFocusPortInstalled());
    CMyRoomMgr& room = CMyRoomMgr::GetInstance();
    // With the second argument false the focus goes to the room menu; with it true, further down,
    // the choice falls through to the quick menu.
    room.SetMenuVisible(false, false);
    scene.UpdatePadFocusWindow();
    EXPECT_EQ(Active(), "MyRoomMenu");
    room.SetMenuVisible(false, true);
    VScaleformGamePadManager::GetInstance().SetActivePanel("");
    scene.UpdatePadFocusWindow();
    EXPECT_EQ(Active(), "menu");
    panel->SetRightMenuOpen(true);
    panel->SetRightMenuPosition(30.0f, 40.0f);
    EXPECT_TRUE(PadFocusPort().IsContextMenuOpen());
    int x = 0, y = 0;
    PadFocusPort().GetContextMenuPosition(x, y);
    int px = 0, py = 0;
    // The port is compared with the panel's own answer and not with 30 and 40, so the test holds
    // even if the panel adjusts the position it is given.
    panel->GetRightMenuPosition(px, py);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(px, py));
    panel->SetRightMenuOpen(false);
    EXPECT_FALSE(PadFocusPort().IsContextMenuOpen());
    RemoveInGamePorts();
    EXPECT_FALSE(IsPadFocusPortInstalled());
}

// The maze entry is visible throughout and would win the focus. It gets it only once the box is
// closed, which shows that the open box was what held the choice back.
TEST_F(PlayScenePadFocusTest, AnOpenMessageBoxKeepsTheFocusWhereItIs) {
    PadHud* maze = Install<PadHud>(118);
    maze->SetVisible(true);
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    MessageBoxRequest request;
    request.m_iBoxId = 77;
    request.m_sButton[0] = L"OK";
    ASSERT_TRUE(box->OpenMessageBox(request));
    scene.UpdatePadFocusWindow();
    EXPECT_EQ(Active(), "");
    int x = 0, y = 0;
    // The box counts as an open focus window only while a message is up; with none open the same
    // call returns false.
    EXPECT_TRUE(scene.GetPadFocusWindowPosition("MessageBox", x, y));
    box->CloseCurrentMessageBox();
    scene.UpdatePadFocusWindow();
    EXPECT_EQ(Active(), "MazeEnter");
}

// The help window shown without a movie behind it.
class ShownHelp : public HelpDialog_cl {
public:
    void SetVisible(bool on) override { visible = on; }
    bool IsVisible() override { return visible; }
    bool visible = false;
};

// The help window's own layout is its default focus, the panel "Help" at
// the pad position.
TEST_F(PlayScenePadFocusTest, TheHelpWindowsOwnLayoutIsItsDefaultFocus) {
    auto* help = new ShownHelp;
    ASSERT_TRUE(panel->SetInGameUI(HelpDialog_cl::kWindowIndex, help));
    help->SetVisible(true);
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    pad.AddPanel(HelpDialog_cl::kPadPanel, 0, 0, 1920, 1080, -1, -1);
    // The default focus is the centre of this button: 620 + 40 / 2 = 640 and 340 + 40 / 2 = 360.
    pad.AddButton(HelpDialog_cl::kPadPanel, 0, 0, 620.0f, 340.0f, 40.0f, 40.0f);
    pad.SetActivePanel(HelpDialog_cl::kPadPanel);
    scene.UpdatePadFocusWindow();
    EXPECT_EQ(help->GetPadDefaultFocus().GetPanelName(), "Help");
    EXPECT_EQ(help->GetPadDefaultFocus().GetX(), 640);
    EXPECT_EQ(help->GetPadDefaultFocus().GetY(), 360);
}

TEST_F(PlayScenePadFocusTest, WindowsWithTheirOwnLayoutBuildIt) {
    PadDialog* bank = Install<PadDialog>(2);
    bank->SetVisible(true);
    scene.UpdatePadFocusWindow();
    EXPECT_EQ(bank->layouts, 1);
    EXPECT_EQ(Active(), "");  // the navigation's own layout is not used
    // A window of the flagged set without its own layout goes to the
    // navigation, which places the cursor on the focused button.
    bank->SetVisible(false);
    PadDialog* status = Install<PadDialog>(16);
    status->SetVisible(true);
    status->SetPosition(100, 50);
    // The cursor goes to the window's position plus the button's centre: 100 + 20 / 2 = 110 across
    // and 50 + 40 / 2 = 70 down.
    VScaleformGamePadManager::GetInstance().AddButton("Status", 0, 0, 0.0f, 0.0f, 20.0f, 40.0f);
    scene.UpdatePadFocusWindow();
    EXPECT_EQ(Active(), "Status");
    EXPECT_FLOAT_EQ(VInputManagerPC::GetMouse().GetX(), 110.0f);
    EXPECT_FLOAT_EQ(VInputManagerPC::GetMouse().GetY(), 70.0f);
}

// The client's own window of a class, shown or hidden without a movie
// behind it; its pad answers are the window's.
template <class W>
class Shown : public W {
public:
    void SetVisible(bool on) override { visible = on; }
    bool IsVisible() override { return visible; }
    bool visible = false;
};

// The inventory, bank, upgrade and league manager windows lay themselves out
// for the pad: the navigation's panel of their name is not made active.
// The inventory's trade-password pop-up and the league info window's master
// pop-up, then its position panel, take the focus while they show.
TEST_F(PlayScenePadFocusTest, TheClientsWindowsBuildTheirLayoutsAndNameTheirPopUps) {
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    // With a panel registered under each name, an empty active name later on cannot be put down to
    // a missing panel.
    for (const char* name : {"Inventory", "Bank", "Upgrade", "LeagueManager", "TradePasswordPopup", "LeagueMasterMenu",
                             "LeagueSetupPost", "LeagueInfo"})
        pad.AddPanel(name, 0, 0, 1920, 1080, -1, -1);
    struct Own {
        const char* name;
        int index;
        QuillmarchUIBase_cl* window;
    };
    // Kept under its own type because the password pop-up calls below are not reached through the
    // base pointer in the table.
    auto* inventory = new Shown<InventoryDialog_cl>;
    const Own own[] = {{"Inventory", 0, inventory},
                       {"Bank", 2, new Shown<BankDialog_cl>},
                       {"Upgrade", 7, new Shown<UpgradeDialog_cl>},
                       {"LeagueManager", 37, new Shown<LeagueManagerDialog_cl>}};
    // Each window is hidden again before the next is shown, so only the window under test can
    // answer the update.
    for (const Own& w : own) {
        ASSERT_TRUE(panel->SetInGameUI(w.index, w.window)) << w.name;
        w.window->SetVisible(true);
        pad.SetActivePanel("");
        scene.UpdatePadFocusWindow();
        EXPECT_EQ(Active(), "") << w.name << ": its own layout";
        w.window->SetVisible(false);
    }

    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\padfocus.gfx");
    ASSERT_NE(movie, nullptr);
    // Adds a clip named after the value under the movie's root and binds it to the window under
    // that same name. The windows have no movie of their own here, so the binding is done before
    // their pop-ups are switched on.
    const auto bind = [movie](QuillmarchUIBase_cl* window, const char* value) {
        ScaleformListener_cl::BindMovieValue(window, value, UiMovie::AddClip(UiMovie::Root(movie), value));
    };
    bind(inventory, inventory->GetRootValueName());
    inventory->SetVisible(true);
    inventory->SetPasswordPopupVisible(true);
    ASSERT_TRUE(inventory->IsPasswordPopupVisible());
    scene.UpdatePadFocusWindow();
    EXPECT_EQ(Active(), "TradePasswordPopup");
    EXPECT_TRUE(scene.IsPadFocusWindowOpen("TradePasswordPopup"));
    // Hidden so that the inventory and its pop-up do not compete with the league window for the
    // focus.
    inventory->SetVisible(false);

    auto* league = new Shown<LeagueInfoDialog_cl>;
    ASSERT_TRUE(panel->SetInGameUI(55, league));
    bind(league, league->GetRootValueName());
    bind(league, LeagueInfoDialog_cl::kMasterPopupValue);
    league->SetVisible(true);
    // Both pop-ups are on at once. The master pop-up wins, the position panel follows when it
    // closes, and the window itself gets the focus when both are gone.
    league->SetGetTitleVisible(true);
    league->SetLeagueMasterPopupVisible(true);
    const struct {
        const char* expected;
        std::function<void()> next;
    } steps[] = {
        {"LeagueMasterMenu", [&] { league->SetLeagueMasterPopupVisible(false); }},
        {"LeagueSetupPost", [&] { league->SetGetTitleVisible(false); }},
        {"LeagueInfo", [] {}},
    };
    for (const auto& step : steps) {
        pad.SetActivePanel("");
        scene.UpdatePadFocusWindow();
        EXPECT_EQ(Active(), step.expected);
        step.next();
    }
}

TEST_F(PlayScenePadFocusTest, APopUpOverItsWindowTakesTheFocus) {
    PadDialog* league = Install<PadDialog>(55);
    league->SetVisible(true);
    league->subFocus = "LeagueMasterMenu";
    scene.UpdatePadFocusWindow();
    EXPECT_EQ(Active(), "LeagueMasterMenu");
    EXPECT_TRUE(scene.IsPadFocusWindowOpen("LeagueMasterMenu"));
    league->subFocus = nullptr;
    // The window is still visible, but it no longer names the pop-up, so the pop-up's name counts
    // as closed.
    EXPECT_FALSE(scene.IsPadFocusWindowOpen("LeagueMasterMenu"));
    // Finds that the active panel is no longer open and chooses again, which gives the focus back
    // to the window under the pop-up.
    scene.CheckPadFocusWindow();
    EXPECT_EQ(Active(), "LeagueInfo");
}

TEST_F(PlayScenePadFocusTest, OpenTestsAndPositionsOfTheSpecialNames) {
    // The sample layout's room panels are 200 x 100 and 300 x 80.
    const int w = Vision::Video::GetXRes(), h = Vision::Video::GetYRes();
    port.contextMenu = port.divideBox = port.roomSetup = port.roomMenu = true;
    PadDialog* help = Install<PadDialog>(40);
    help->SetPosition(5, 6);
    struct Case {
        const char* name;
        bool open;
        int x, y;
    };
    // The room setup is centred, so half of 200 x 100 is taken from the middle of the screen; the
    // room menu sits at the right edge, 300 in from the full width.
    const Case cases[] = {
        {"ContextMenu", true, 11, 22},
        {"DivideBox", true, 33, 44},
        {"MyRoomSetup", true, w / 2 - 100, h / 2 - 50},
        {"MyRoomMenu", true, w - 300, 0},
        {"menu", true, 0, 0},               // the quick menu window exists
        {"Help", false, 5, 6},              // hidden, yet placed
        {"NpcTalk", false, 0, 0},
        {"MessageBox", false, 0, 0},
        {"SomethingElse", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that the call writes both values even when it returns false:
        // unknown and closed names come back as 0, 0.
        int x = -1, y = -1;
        EXPECT_EQ(scene.GetPadFocusWindowPosition(c.name, x, y), c.open) << c.name;
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
    }
    port.contextMenu = false;
    int x = 0, y = 0;
    EXPECT_FALSE(scene.GetPadFocusWindowPosition("ContextMenu", x, y));
}

TEST_F(PlayScenePadFocusTest, KeepingTheFocus) {
    PadHud* maze = Install<PadHud>(118);
    PadHud* tower = Install<PadHud>(123);
    PadDialog* helper = Install<PadDialog>(54);
    struct Case {
        const char* name;
        std::function<void(bool)> open;
    };
    // What counts as open differs by name: visibility for the maze entry and the helper, pad mode
    // for the tower, the port's flag for the divide box.
    const Case cases[] = {
        {"MazeEnter", [&](bool on) { maze->SetVisible(on); }},
        {"InfiniteTower", [&](bool on) { tower->padMode = on; }},
        {"Helper", [&](bool on) { helper->SetVisible(on); }},  // existing is not enough here
        {"DivideBox", [&](bool on) { port.divideBox = on; }},
    };
    for (const Case& c : cases) {
        c.open(true);
        EXPECT_TRUE(scene.IsPadFocusWindowOpen(c.name)) << c.name;
        c.open(false);
        EXPECT_FALSE(scene.IsPadFocusWindowOpen(c.name)) << c.name;
    }
    // The cash shop is never kept: the choice runs again every frame.
    EXPECT_FALSE(scene.IsPadFocusWindowOpen("CashShop"));
    // The maze entry was closed by the loop above, so the check drops it; with the other
    // candidates closed too, the quick menu is what remains.
    VScaleformGamePadManager::GetInstance().SetActivePanel("MazeEnter");
    scene.CheckPadFocusWindow();
    EXPECT_EQ(Active(), "menu");
}

TEST_F(PlayScenePadFocusTest, YConfirmsTheMazeEntryBeforeTheRightClick) {
    PadHud* maze = Install<PadHud>(118);
    maze->confirms = true;
    Pad().SetControlValue(29, 1.0f);          // Y (Xbox layout)
    Pad().SetControlValue(kTriggerR2, 1.0f);  // R2
    // Both controls are down, yet no message goes out, because the maze window accepts the
    // confirmation.
    scene.ProcessPadCursorInput();
    EXPECT_TRUE(Messages().empty());
    maze->confirms = false;
    // The controls are still held from the call before. The right click goes out as soon as the
    // window declines, so the confirmed press did not use it up.
    scene.ProcessPadCursorInput();
    EXPECT_EQ(Messages(), std::vector<UINT>{WM_RBUTTONDOWN});
    // A left click goes before the confirmation.
    Vision::Video::GetWindow()->sent.clear();
    maze->confirms = true;
    Pad().SetControlValue(kTriggerL2, 1.0f);
    scene.ProcessPadCursorInput();
    EXPECT_EQ(Messages(), std::vector<UINT>{WM_LBUTTONDOWN});
}

TEST_F(PlayScenePadFocusTest, ThePadHelperFollowsTheActivePanel) {
    PadHud* helper = Install<PadHud>(120);
    VScaleformGamePadManager::GetInstance().SetActivePanel("Quest");
    // The first argument says whether the pad is in use, the second whether the UI has the input.
    // The helper shows only when both are true, and it is given the active panel's name.
    scene.UpdatePadHelper(true, true);
    EXPECT_EQ(helper->shownFor, "Quest");
    EXPECT_TRUE(helper->IsVisible());
    scene.UpdatePadHelper(true, false);
    EXPECT_FALSE(helper->IsVisible());
    // UseGamePad 1: the frame hides it.
    helper->SetVisible(true);
    COptionManager::GetInstance().m_Control.useGamePad = 1;
    panel->SetCursorMode(true);
    // The pad counts as in use when useGamePad is 0, the value SetUp gives it. At 1 the first
    // argument is false and the helper is hidden.
    scene.UpdatePadHelper(COptionManager::GetInstance().m_Control.useGamePad == 0, panel->IsUIMode());
    EXPECT_FALSE(helper->IsVisible());
}

TEST_F(PlayScenePadFocusTest, ALostPadEndsTheLockOn) {
    // The flag is a global that outlives this test, so its old value is kept and put back at the
    // end.
    const bool inMaze = g_bInMaze;
    g_bInMaze = true;
    player->SetLockOnMode(true);
    ASSERT_TRUE(player->IsLockOnMode());
    Pad().SetConnected(false);
    // The lock-on ends in the pad's frame step, not at the moment the pad is disconnected.
    Frame();
    EXPECT_FALSE(player->IsLockOnMode());
    g_bInMaze = inMaze;
}

TEST_F(PlayScenePadFocusTest, AGroundAimedSkillNudgesTheCursor) {
    TB_SKILL aimed{}, plain{};
    // Only the execution type sets the two skills apart for the nudge: type 4 moves the cursor,
    // type 1 does not.
    aimed.key = 700, aimed.executionType = 4;
    plain.key = 701, plain.executionType = 1;
    qmtest::LoadTableRows<TB_SKILL>({aimed, plain});
    Bind(CKeyOption::RotationLeft, {0, -1, 87, -1});
    Bind(CKeyOption::RotationDown, {0, -1, 88, 1});
    VInputManagerPC::GetMouse().SetPosition(100.0f, 100.0f);
    Pad().SetControlValue(19, 1.0f);  // right stick left (Xbox layout: 19 / 20)
    Pad().SetControlValue(18, 1.0f);  // right stick down (17 / 18)
    struct Case {
        int skill;
        float x, y;
    };
    // One frame with both directions fully pressed moves the cursor by 7 each way: 100 - 7 = 93 to
    // the left and 100 + 7 = 107 down. The plain skill and no skill (0) leave it in place.
    const Case cases[] = {{701, 100.0f, 100.0f}, {0, 100.0f, 100.0f}, {700, 93.0f, 107.0f}};
    for (const Case& c : cases) {
        // Put back for each case, so that one case's movement does not carry over into the next.
        VInputManagerPC::GetMouse().SetPosition(100.0f, 100.0f);
        player->SetCurSkillRow(c.skill);
        Frame();
        EXPECT_FLOAT_EQ(VInputManagerPC::GetMouse().GetX(), c.x) << c.skill;
        EXPECT_FLOAT_EQ(VInputManagerPC::GetMouse().GetY(), c.y) << c.skill;
    }
    // The player lets go of the skill before the table is emptied, so the current skill does not
    // name a row that is gone.
    player->SetCurSkillRow(0);
    qmtest::LoadTableRows<TB_SKILL>({});
}

TEST_F(PlayScenePadFocusTest, TheOptionWindowsPadCaptureTakesTheControls) {
    COptionManager& options = COptionManager::GetInstance();
    options.BeginPadCapture(5, CKeyOption::UseSkill1);
    Pad().SetControlValue(kTriggerL2, 1.0f);
    scene.ProcessPadCursorInput();
    Pad().SetControlValue(kDpadLeft, 1.0f);
    scene.ProcessPadCursorInput();
    EXPECT_TRUE(Messages().empty());  // no clicks while capturing
    Pad().SetControlValue(kTriggerL2, 0.0f);
    Pad().SetControlValue(kDpadLeft, 0.0f);
    scene.ProcessPadCursorInput();
    // Read after both controls are released. Two were held together, so the binding has a modifier
    // (96) as well as a control (82). The outer parentheses keep the commas in the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(options.m_Key.GetPadBinding(CKeyOption::UseSkill1), (Binding{1, 96, 82, 0}));
    EXPECT_FALSE(options.IsCapturingPadKey());
    // One more call after the capture has ended. The messages were last cleared in SetUp, so the
    // empty list covers the whole test: neither the captured presses nor their release became a
    // click.
    scene.ProcessPadCursorInput();
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
