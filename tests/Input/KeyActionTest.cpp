// The client-wide key actions, driven by the window-action table and the
// step order: windows open (movie journal) or boxes show, guards and
// stopping steps block them, the personal-room flow reaches the server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "Combat/VDamageVisualizer.h"
#include "Engine/VisGame.h"
#include "InputTestSupport.h"
#include "LoopbackServer.h"
#include "Support/ParserSocket.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/XPacket.h"
#include "Camera/CLogicCamera_cl.h"
#include "Scene/SceneManager.h"
#include "Scene/ScenePickPort.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/LocalPlayer.h"
#include "System/InGamePorts.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "System/GeneralHelpers.h"
#include "Table/Rows/TB_MYROOM_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace {

using inputtest::PlaySceneTest;
using inputtest::RecordingPorts;

// The key state on which window actions run. States 0, 2 and 3 go to the player's input only, as
// PressesAndDoublePressesReachOnlyThePlayer shows.
constexpr int kReleased = 1;
// One key per action in these tests (any unified codes).
constexpr int kKey = 160;
// A second key, for tests that need one key with a binding and another without it, or two actions
// side by side.
constexpr int kOtherKey = 161;

// Window indexes the actions and guards use.
const std::vector<int> kWindows = {0,  1,  3,  8,  13, 20, 23, 34, 36, 38, 45, 47,
                                   53, 55, 64, 69, 72, 73, 93, 95, 97, 103};

// Adds the client-wide key handler to the play scene. The handler is a singleton, so whatever a
// test may change on it is saved or set back here.
class KeyActions : public PlaySceneTest {
protected:
    // The base SetUp reads this list to create the probes. For an index missing from it Window
    // returns null and OpenWindow fails.
    std::vector<int> WindowIndexes() const override { return kWindows; }
    void SetUp() override {
        PlaySceneTest::SetUp();
        general = &CGeneral::GetInstance();
        // Tests switch these on and off; TearDown puts the saved values back for whatever runs
        // next in the process.
        savedSwitches[0] = general->m_byFeatureSwitch[0];
        savedSwitches[1] = general->m_byFeatureSwitch[1];
        // The flag decides whether the character window opens in a maze of kind 15, so each test
        // starts with it at 0.
        general->m_iLoginResultFlag = 0;
        // The personal room needs level 10 and costs 5000.
        TB_MYROOM_INFO room{};
        room.key = 1;
        room.minimumLevel = 10;
        room.creationCost = 5000;
        qmtest::LoadTableRows<TB_MYROOM_INFO>({room});
    }
    void TearDown() override {
        // An empty load takes the room row away again, so that later tests do not find it.
        qmtest::LoadTableRows<TB_MYROOM_INFO>({});
        general->m_byFeatureSwitch[0] = savedSwitches[0];
        general->m_byFeatureSwitch[1] = savedSwitches[1];
        general->m_iLoginResultFlag = 0;
        PlaySceneTest::TearDown();
    }
    void Release(int key) { general->OnKeyAction(key, kReleased); }

    CGeneral* general = nullptr;
    std::uint8_t savedSwitches[2] = {0, 0};
};

// ---------------------------------------------------------------- the table

struct ActionRow {
    // One row describes one window action. The list of calls is compared as a whole, so a port
    // call missing from the row fails the test.
    const char* name;
    int action;
    int window;                               // toggled window, or -1
    std::function<void(KeyActions&)> allow;   // makes the guard pass (null: no guard)
    std::vector<std::string> calls;           // port calls besides the toggle
    bool playerArgument = false;
};

class WindowActionTable : public KeyActions, public ::testing::WithParamInterface<ActionRow> {
public:
    // Takes the fixture like the other guard lambdas do but works on the singleton directly. Index
    // 0 is used by the Helper row and index 1 by MyRoom.
    static void Feature(KeyActions&, int index) { CGeneral::GetInstance().m_byFeatureSwitch[index] = 1; }
};

// A row with a guard is run twice: first with the guard closed, when nothing may open, then with
// allow applied. A row without a guard goes straight to the second run.
TEST_P(WindowActionTable, OpensItsWindowOnlyWhenItsGuardHolds) {
    const ActionRow& row = GetParam();
    ports.Bind(row.action, kKey);
    if (row.allow) {
        // Both switches are cleared here because their values come from outside the test. The
        // other guards start closed through the defaults of the fakes: no league member and no
        // server option set.
        general->m_byFeatureSwitch[0] = general->m_byFeatureSwitch[1] = 0;
        Release(kKey);
        EXPECT_TRUE(Toggles().empty());
        EXPECT_TRUE(ports.CallsWith("show cash shop").empty());
        // A matched action is used up even when its guard stops it.
        EXPECT_TRUE(ports.CallsWith("player input").empty());
        row.allow(*this);
        // Drops whatever the stopped attempt recorded, since the final comparison covers the
        // complete list.
        ports.calls.clear();
    }
    Release(kKey);
    if (row.window >= 0) {
        EXPECT_EQ(Toggles(), std::vector<int>{row.window});
        EXPECT_TRUE(Window(row.window)->IsOpen());
        // The fake player hands out the address of its argument field as the window argument.
        // Actions that pass no player must open with null.
        EXPECT_EQ(Window(row.window)->openedWith, row.playerArgument ? &ports.player.argument : nullptr);
    } else {
        EXPECT_TRUE(Toggles().empty());
    }
    // An exact comparison also proves that the key did not go on to the player, as that would add
    // a "player input" line.
    EXPECT_EQ(ports.calls, row.calls);
}

// Rows with window -1 act through a port instead of a toggle. CashShop calls the HUD, and MyRoom
// shows box 22000 because the fake player has level 30 and no room. The two rows with a final true
// expect the player as the window argument.
INSTANTIATE_TEST_SUITE_P(
    Rows, WindowActionTable,
    ::testing::Values(
        ActionRow{"Inventory", 46, 0, nullptr, {}},
        ActionRow{"Skill", 47, 3, nullptr, {}},
        ActionRow{"CharacterInfo", 44, 1, nullptr, {}, true},
        ActionRow{"League", 51, 55, [](KeyActions& t) { t.ports.community.leagueMember = true; }, {}},
        ActionRow{"Quest", 48, 8, nullptr, {"quest flag 1"}, true},
        ActionRow{"Map", 57, 20, nullptr, {"help popup 320"}},
        ActionRow{"Community", 49, 23, nullptr, {}},
        ActionRow{"Achievement", 50, 38, nullptr, {}},
        ActionRow{"Helper", 53, 53, [](KeyActions& t) { WindowActionTable::Feature(t, 0); }, {}},
        ActionRow{"PartySearch", 54, 45, nullptr, {}},
        ActionRow{"Memorial", 55, 34, nullptr, {}},
        ActionRow{"Trade", 56, 64, [](KeyActions& t) { t.ports.serverOptions.on = {11}; }, {}},
        ActionRow{"AkashicRecordBook", 61, 97, nullptr, {}},
        ActionRow{"Ranking", 62, 73, [](KeyActions& t) { t.ports.serverOptions.on = {3}; }, {}},
        ActionRow{"KeyHelp", 59, 69, nullptr, {}},
        ActionRow{"CashShop", 60, -1, [](KeyActions& t) { t.ports.serverOptions.on = {4}; }, {"show cash shop"}},
        ActionRow{"MyRoom", 52, -1, [](KeyActions& t) { WindowActionTable::Feature(t, 1); }, {"box 22000"}}),
    [](const ::testing::TestParamInfo<ActionRow>& info) { return std::string(info.param.name); });


// ------------------------------------------------- UI interaction state boxes

struct InteractionCase {
    // Pairs an action with the interaction state the window port reports. In each row of the table
    // either the box or the window is set, never both.
    int action;
    std::uint32_t state;
    int box;     // 0: none
    int window;  // -1: none
};

class InteractionStates : public KeyActions, public ::testing::WithParamInterface<InteractionCase> {};

// The state is asked about when the key is released. Whether a box or the window appears, the key
// is used up and does not reach the player.
TEST_P(InteractionStates, BoxInsteadOfTheWindow) {
    const InteractionCase& c = GetParam();
    ports.Bind(c.action, kKey);
    ports.windows.interactionState = c.state;
    Release(kKey);
    EXPECT_EQ(ports.CallsWith("box"), c.box ? std::vector<std::string>{"box " + std::to_string(c.box)}
                                            : std::vector<std::string>{});
    EXPECT_EQ(Toggles(), c.window >= 0 ? std::vector<int>{c.window} : std::vector<int>{});
    // The boxes' answers do nothing.
    if (c.box) {
        // Answer returns true only if the box was really shown, so this also checks its id.
        EXPECT_TRUE(ports.Answer(c.box, 0));
    }
    EXPECT_TRUE(ports.CallsWith("player input").empty());
}

// The same state acts differently by action. State 3 gives box 1537 for actions 46, 47 and 44,
// gives 29119 for 54, and does not hold back 49, which opens window 23. State 1 stops 54 but lets
// 46 and 44 open their windows.
INSTANTIATE_TEST_SUITE_P(Cases, InteractionStates,
                         ::testing::Values(InteractionCase{46, 3, 1537, -1}, InteractionCase{46, 1, 0, 0},
                                           InteractionCase{47, 3, 1537, -1}, InteractionCase{47, 2, 1526, -1},
                                           InteractionCase{44, 3, 1537, -1}, InteractionCase{44, 1, 0, 1},
                                           InteractionCase{54, 1, 29119, -1}, InteractionCase{54, 3, 29119, -1},
                                           InteractionCase{49, 3, 0, 23}));

// The flag guards opening only. If it also stopped closing, a skill window that was already open
// could not be shut with its own key.
TEST_F(KeyActions, SkillKeyFollowsThePlaySceneFlagWhileTheWindowIsClosed) {
    ports.Bind(47, kKey);
    ports.world.skillWindowAllowed = false;
    Release(kKey);
    EXPECT_TRUE(Toggles().empty());
    OpenWindow(3);
    Release(kKey);  // an open skill window still closes
    EXPECT_EQ(Toggles(), std::vector<int>{3});
    EXPECT_FALSE(Window(3)->IsOpen());
}

// ------------------------------------------------------- stopping steps

struct StopCase {
    // The last field tells two kinds of stop apart: either the key is swallowed altogether, or
    // only the window actions are skipped and the player's input still gets the key.
    const char* name;
    std::function<void(KeyActions&)> set;
    bool reachesPlayer;  // the key goes to the player's input instead
};

class StoppingSteps : public KeyActions, public ::testing::WithParamInterface<StopCase> {};

// The inventory action has no guard of its own, so a window that stays closed can only be the work
// of the step under test.
TEST_P(StoppingSteps, KeepTheWindowClosed) {
    ports.Bind(46, kKey);  // inventory
    GetParam().set(*this);
    // Some set functions open a window, which may leave lines in the log that do not belong to the
    // key.
    ports.calls.clear();
    Release(kKey);
    EXPECT_TRUE(Toggles().empty());
    EXPECT_EQ(ports.CallsWith("player input"), GetParam().reachesPlayer ? std::vector<std::string>{"player input 160 1"}
                                                                        : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StoppingSteps,
    ::testing::Values(
        StopCase{"InputBlocked", [](KeyActions& t) { t.ports.windows.inputBlocked = true; }, false},
        StopCase{"HudSlot2", [](KeyActions& t) { t.ports.hud.slot2TakesKeys = true; }, false},
        StopCase{"WebCashShop", [](KeyActions& t) { t.OpenWindow(93); }, false},
        StopCase{"PlayerFlag3", [](KeyActions& t) { t.ports.player.flags = 0x8; }, false},
        StopCase{"AkashicBookOpen", [](KeyActions& t) { t.OpenWindow(97); }, false},
        StopCase{"RouletteOpen", [](KeyActions& t) { t.OpenWindow(95); }, false},
        StopCase{"CutSceneTakesKey",
                 [](KeyActions& t) {
                     // The fake answers IsPlay and HandleKey from separate fields, so this row
                     // sets both: a cut scene that is running and that also claims the key.
                     t.ports.cutScene.plays = true;
                     t.ports.cutScene.takesKeys = true;
                 },
                 false},
        StopCase{"CameraMode1", [](KeyActions& t) { t.ports.camera.mode = 1; }, false},
        StopCase{"MazeEntrance", [](KeyActions& t) { t.ports.hud.mazeEnterTakesKeys = true; }, false},
        StopCase{"SoloMaze", [](KeyActions& t) { t.ports.world.EnterMaze(1); }, true},
        StopCase{"OwnInputOnly", [](KeyActions& t) { t.ports.player.ownInputOnly = true; }, true},
        StopCase{"PlayerBlocked", [](KeyActions& t) { t.ports.player.blocked = true; }, true},
        StopCase{"PersonalShop", [](KeyActions& t) { t.ports.player.personalShop = true; }, true},
        StopCase{"NoPlayer", [](KeyActions& t) { t.ports.player.exists = false; }, false},
        StopCase{"CardMatchOpen", [](KeyActions& t) { t.OpenWindow(103); }, true},
        StopCase{"GachaResultOpen", [](KeyActions& t) { t.OpenWindow(72); }, true},
        StopCase{"CashShopOpen", [](KeyActions& t) { t.ports.hud.cashShopOpen = true; }, true},
        StopCase{"InfiniteTowerOpen", [](KeyActions& t) { t.ports.hud.infiniteTowerOpen = true; }, true},
        StopCase{"CharacterOnlyMaze", [](KeyActions& t) { t.ports.world.EnterMaze(15); }, true}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// Maze kind 15 stops the inventory key in the table above and the character key here, until the
// login flag is 1. Only the flag changes between the two releases.
TEST_F(KeyActions, CharacterOnlyMazeLetsTheCharacterKeyThroughAfterLogIn) {
    ports.Bind(44, kKey);
    ports.world.EnterMaze(15);
    Release(kKey);
    EXPECT_TRUE(Toggles().empty());
    general->m_iLoginResultFlag = 1;
    Release(kKey);
    EXPECT_EQ(Toggles(), std::vector<int>{1});
}

// ----------------------------------------------------------- edge cases

TEST_F(KeyActions, PressesAndDoublePressesReachOnlyThePlayer) {
    ports.Bind(46, kKey);
    ports.Bind(28, kOtherKey);  // the pick-up key
    // The fake now reports that it used each key. The lines are recorded either way, so the list
    // below shows what reached it.
    ports.player.usesKeys = true;
    ports.player.logRelease = true;
    general->OnKeyAction(kKey, 0);
    general->OnKeyAction(kKey, 2);
    general->OnKeyAction(kKey, 3);
    general->OnKeyAction(kOtherKey, 0);
    general->OnKeyAction(kKey, 7);  // no such state
    EXPECT_TRUE(Toggles().empty());
    // A press (0) of an ordinary key is followed by the end of the event object, while states 2
    // and 3 and the pick-up key's press are not. State 7 leaves no line at all.
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"player input 160 0", "release event object",
                                                     "player input 160 2", "player input 160 3",
                                                     "player input 161 0"}));
}

// On a release the event object ends before the player's input sees the key. The key bound to
// action 28 skips the first part but still reaches the input.
TEST_F(KeyActions, ReleasesEndTheEventObjectExceptThePickUpKey) {
    ports.Bind(28, kOtherKey);
    ports.player.logRelease = true;
    Release(kKey);
    Release(kOtherKey);
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"release event object", "player input 160 1",
                                                     "player input 161 1"}));
}

TEST_F(KeyActions, OutsideThePlaySceneOnlyTheScreenshotKeyActs) {
    // Screenshots are written to a temporary directory, so the file check below cannot meet a file
    // from an earlier run.
    qmtest::TempDir shots;
    COptionManager::GetInstance().m_Game.screenShotPath = shots.path();
    COptionManager::GetInstance().m_Game.screenShotKey = kOtherKey;
    ports.Bind(46, kKey);
    SceneManager::GetInstance().ChangeSceneEx("LoadingScene", 0, 0.0f);
    // The change asked for above needs an Update before the client has really left the play scene.
    SceneManager::GetInstance().Update(0.0f);
    // The list of screenshots is static. It is cleared before the keys, so that the count of 1 is
    // exact, and again at the end.
    VisGame_cl::ClearScreenShots();
    Release(kKey);
    EXPECT_TRUE(Toggles().empty());
    EXPECT_TRUE(ports.calls.empty());
    Release(kOtherKey);
    ASSERT_EQ(VisGame_cl::GetScreenShots().size(), 1u);
    EXPECT_TRUE(VisGame_cl::GetScreenShots()[0].jpeg);  // "Screenshot Ext" 0
    EXPECT_TRUE(qmtest::FileExists(VisGame_cl::GetScreenShots()[0].path));
    VisGame_cl::ClearScreenShots();
}

// The same key is also bound to the inventory, so an empty toggle list shows that the screenshot
// comes first and ends the handling. Extension setting 1 gives a file that is not a JPEG.
TEST_F(KeyActions, ScreenshotKeyInThePlaySceneStopsThere) {
    qmtest::TempDir shots;
    COptionManager::GetInstance().m_Game.screenShotPath = shots.path();
    COptionManager::GetInstance().m_Game.screenShotExt = 1;
    COptionManager::GetInstance().m_Game.screenShotKey = kKey;
    ports.Bind(46, kKey);
    VisGame_cl::ClearScreenShots();
    Release(kKey);
    ASSERT_EQ(VisGame_cl::GetScreenShots().size(), 1u);
    EXPECT_FALSE(VisGame_cl::GetScreenShots()[0].jpeg);
    EXPECT_TRUE(Toggles().empty());
    VisGame_cl::ClearScreenShots();
}

// While window 13 is open, presses and releases of these six keys vanish without any port call.
// Another key such as 160 still reaches the player.
TEST_F(KeyActions, NpcTalkSwallowsItsKeys) {
    OpenWindow(13);
    for (int key : {209, 196, 208, 176, 177, 178}) {
        general->OnKeyAction(key, 0);
        Release(key);
    }
    EXPECT_TRUE(ports.calls.empty());
    Release(kKey);
    EXPECT_EQ(ports.calls, std::vector<std::string>{"player input 160 1"});
}

// In a town the interface goes through three steps, two hidden and one shown, so the fourth
// release hides it again. In a maze of kind 3 it simply alternates. Each town release also points
// the camera at the player; in the maze none does.
TEST_F(KeyActions, UIHideCyclesInATownAndAlternatesElsewhere) {
    ports.Bind(43, kKey);
    ASSERT_TRUE(PanelVisible());
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) {
        Release(kKey);
        shown.push_back(PanelVisible());
        // Damage texts follow the interface.
        EXPECT_EQ(g_DamageVisualizer.m_bHidden, !PanelVisible()) << i;
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(ports.CallsWith("camera target player").size(), 4u);

    panel->SetVisible(true);
    // Four releases leave the cycle in the middle, so panel and step are both put back before the
    // maze part.
    general->m_byUIHideStep = 0;
    ports.world.EnterMaze(3);
    ports.calls.clear();
    shown.clear();
    for (int i = 0; i < 3; ++i) {
        Release(kKey);
        shown.push_back(PanelVisible());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(ports.CallsWith("camera target player").empty());
    panel->SetVisible(true);
    // The damage visualizer is a global that TearDown does not reset; left hidden, it would affect
    // later tests.
    g_DamageVisualizer.m_bHidden = false;
}

// Macro actions are numbered from 63, so 63 + 2 sends macro 2. A macro does not use up the key,
// which is why the inventory bound to it opens as well.
TEST_F(KeyActions, MacroKeyBoundLikeAWindowKeyDoesBoth) {
    ports.Bind(63 + 2, kKey);
    ports.Bind(46, kKey);
    Release(kKey);
    EXPECT_EQ(ports.CallsWith("macro chat"), std::vector<std::string>{"macro chat 2"});
    EXPECT_EQ(Toggles(), std::vector<int>{0});
    // Not while the key options wait for a key, and never for key 127.
    ports.calls.clear();
    COptionManager::GetInstance().m_iKeyCaptureState = 1;
    Release(kKey);
    COptionManager::GetInstance().m_iKeyCaptureState = 0;
    // 127 is also what the fake bindings answer for an action without a key. Even an explicit
    // binding to it must not send a macro.
    ports.Bind(63, 127);
    Release(127);
    EXPECT_TRUE(ports.CallsWith("macro chat").empty());
}

// Unlike the window actions, this one lets the key go on, so each of the three lists ends with the
// player's input.
TEST_F(KeyActions, UIModeChangeSwitchesTheCursorMode) {
    COptionManager::GetInstance().m_Control.useGamePad = 0;  // the game pad in use
    ports.Bind(42, kKey);
    ASSERT_TRUE(panel->IsGameMode());
    Release(kKey);
    EXPECT_TRUE(panel->IsUIMode());
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"help popup 103", "chat writing off", "player input 160 1"}));

    // From the UI cursor: escape first; a held key motion ends.
    ports.calls.clear();
    // The motion is set before the switch back to game mode, but that switch does not end it. It
    // ends on the next switch to the UI cursor, where its line stands in the place of "chat
    // writing off".
    ports.player.keyMotion = true;
    Release(kKey);
    EXPECT_TRUE(panel->IsGameMode());
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"escape", "help popup 103", "chat writing off",
                                                     "player input 160 1"}));
    ports.calls.clear();
    Release(kKey);
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"help popup 103", "end key motion", "player input 160 1"}));
}

// The menu opens only when the escape found nothing to do; otherwise that escape was the whole
// effect of the key.
TEST_F(KeyActions, SystemMenuKeyEscapesFirst) {
    ports.Bind(58, kKey);
    ports.windows.escapeDoesSomething = true;
    Release(kKey);
    EXPECT_TRUE(Toggles().empty());
    ports.windows.escapeDoesSomething = false;
    Release(kKey);
    EXPECT_EQ(Toggles(), std::vector<int>{36});
    UiMovie::ClearJournal();
    ports.calls.clear();
    // World mode 9 and a running cut scene both stop the key before the escape is tried, so not
    // even an "escape" line appears.
    ports.world.mode = 9;
    Release(kKey);
    ports.world.mode = 0;
    ports.cutScene.plays = true;
    Release(kKey);
    EXPECT_TRUE(Toggles().empty());
    EXPECT_TRUE(ports.CallsWith("escape").empty());
}

TEST_F(KeyActions, QuickMenuAndVoiceRingKeys) {
    // Key 213 acts without any binding, and it is not passed on to the player.
    Release(213);
    EXPECT_EQ(ports.calls, std::vector<std::string>{"expand quick menu"});
    ports.calls.clear();
    ports.Bind(35, kKey);
    ports.Bind(46, kKey);
    // The key carries both the voice ring action and the inventory. A visible ring takes it for
    // itself; without a ring the key falls through to the inventory.
    ports.hud.voiceRing = true;
    Release(kKey);
    EXPECT_EQ(ports.calls, std::vector<std::string>{"voice ring hidden"});
    EXPECT_TRUE(Toggles().empty());
    // The fake only records that the ring was hidden and keeps its field, so the test changes the
    // answer by hand.
    ports.hud.voiceRing = false;
    Release(kKey);
    EXPECT_EQ(Toggles(), std::vector<int>{0});
}

// The text is found in two steps: pop-up 52324 names body text 7001, and that string row holds
// "Not here". Trade and cash shop both lead to the same pop-up.
TEST_F(KeyActions, TradeAndCashShopOutsideTownWriteThePopUpText) {
    TB_UI_POPUP popup{};
    popup.key = 52324;
    popup.bodyTextId = 7001;
    TB_UI_STRING text{};
    text.key = 7001;
    text.text = L"Not here";
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    qmtest::LoadTableRows<TB_UI_STRING>({text});
    // Both server options are on, so that only the place can stop the actions.
    ports.serverOptions.on = {4, 11};
    ports.Bind(56, kKey);
    ports.Bind(60, kOtherKey);
    ports.world.EnterMaze(3);
    Release(kKey);
    Release(kOtherKey);
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"chat line Not here", "chat line Not here"}));
    EXPECT_TRUE(Toggles().empty());
    // A maze of kind 6 counts as a town; an open cash shop stays as it is.
    ports.calls.clear();
    ports.world.EnterMaze(6);
    Release(kKey);
    Release(kOtherKey);
    EXPECT_EQ(Toggles(), std::vector<int>{64});
    EXPECT_EQ(ports.calls, std::vector<std::string>{"show cash shop"});
    // Trade needs the player's trade state 0; the cash shop a closed NPC talk.
    ports.calls.clear();
    UiMovie::ClearJournal();
    // One pass covers both conditions: the trade state stops the first key and the open window 13
    // stops the second, with no text written for either.
    ports.player.tradeState = 1;
    OpenWindow(13);
    Release(kKey);
    Release(kOtherKey);
    EXPECT_TRUE(Toggles().empty());
    EXPECT_TRUE(ports.calls.empty());
    qmtest::LoadTableRows<TB_UI_POPUP>({});
    qmtest::LoadTableRows<TB_UI_STRING>({});
}

// As start-up installs them: the player port opens windows with the local
// player and stops the window actions in its blocked state (state byte 2);
// the camera port stops the keys while the main camera animates (mode 1)
// and gives the screen centre its aim offset.
TEST_F(KeyActions, TheInstalledPlayerAndCameraPortsAnswerFromThePlayerAndTheMainCamera) {
    qmtest::ScopedLocalPlayer me;
    InGamePlayerPort player;
    InGameCameraPort camera;
    // These ports live on the stack of this test, so the recording ones must be back in place
    // before it returns. The other ports remain the recording fakes.
    SetPlayerPort(&player);
    SetCameraPort(&camera);
    ports.Bind(44, kKey);  // CharacterInfoUI
    Release(kKey);
    ASSERT_EQ(Toggles(), std::vector<int>{1});
    EXPECT_EQ(Window(1)->openedWith, me.get()) << "the window opens with the local player";
    UiMovie::ClearJournal();
    // In state 2 the key does nothing to the window; back at 0 the action would run again, so the
    // state is reset before the camera part.
    me->SetPlayerState(2);
    Release(kKey);
    EXPECT_TRUE(Toggles().empty()) << "blocked: the key goes to the player only";
    me->SetPlayerState(0);

    VSmartPtr<CLogicCamera_cl> main = new CLogicCamera_cl();
    main->CreateModifiers();
    // The camera port reads this global. It is emptied below so that no later test finds a main
    // camera.
    g_spMainCamera = main;
    main->m_iCameraMode = 1;
    Release(kKey);
    EXPECT_TRUE(Toggles().empty()) << "the camera animates";
    main->m_iCameraMode = 0;
    Release(kKey);
    EXPECT_EQ(Toggles(), std::vector<int>{1});
    main->SetAimOffset(40.0f);
    float x = 0.0f, y = 0.0f;
    GetScreenCenterPoint(x, y);
    const CGraphicOption& graphic = COptionManager::GetInstance().m_Graphic;
    // The aim offset moves the point up from the middle of the screen: with a height of 600 it
    // would be 300 - 40 = 260.
    EXPECT_FLOAT_EQ(y, static_cast<float>(graphic.height) * 0.5f - 40.0f);
    g_spMainCamera = nullptr;
    SetCameraPort(&ports.camera);
    SetPlayerPort(&ports.player);
}

// As start-up installs it: a released key that is not the pick-up key ends
// the local player's timed interaction, and the server hears the cancel
// (17, 121: phase 1 and the event id); the pick-up key leaves it running.
class KeyActionsServer : public KeyActions {
protected:
    // The server has to listen before the parser's socket connects to it, and TearDown goes the
    // other way: first the socket, then the server, then the scene.
    void SetUp() override {
        KeyActions::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        KeyActions::TearDown();
    }
    qmloop::LoopbackServer server;
};

TEST_F(KeyActionsServer, AKeyReleaseCancelsTheRunningInteractionWithTheServer) {
    qmtest::ScopedLocalPlayer me;
    InGamePlayerPort player;
    SetPlayerPort(&player);
    constexpr std::uint32_t kEvent = 0x0A0B0C0D;
    ports.Bind(28, kOtherKey);  // PickupItem
    // Starts an interaction that runs for 5 seconds, long enough to be still going when the keys
    // are released.
    me->SetEventObject(5.0f, kEvent, false);
    Release(kOtherKey);
    EXPECT_EQ(me->GetEventObjectID(), kEvent) << "the pick-up key keeps it";
    Release(kKey);
    EXPECT_EQ(me->GetEventObjectID(), 0u);
    // The frame travels over a real socket, so the test waits for it for a limited time instead of
    // reading at once.
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Main(), 17);
    EXPECT_EQ(frames[0].Sub(), 121);
    // Two bytes for main and sub, one for the phase and four for the event id make 7. The view
    // starts behind the first two, so the phase is read first.
    ASSERT_EQ(frames[0].body.size(), 2u + 1u + 4u);
    XPacket view = frames[0].View();
    EXPECT_EQ(view.Read<std::uint8_t>(), 1);
    EXPECT_EQ(view.Read<std::uint32_t>(), kEvent);
    // Comparing the count of requests sent proves that nothing followed, without waiting for a
    // frame that should never come.
    const std::size_t sent = CPacketParser::GetInstance().GetSocket().m_SentRequests.size();
    Release(kKey);  // nothing left to cancel: nothing more is sent
    EXPECT_EQ(CPacketParser::GetInstance().GetSocket().m_SentRequests.size(), sent);
    SetPlayerPort(&ports.player);
}

// --------------------------------------------------------- personal room

class PersonalRoom : public KeyActions {
protected:
    // Opens the guard of the room action and binds its key. The base TearDown restores the switch.
    void SetUp() override {
        KeyActions::SetUp();
        general->m_byFeatureSwitch[1] = 1;
        ports.Bind(52, kKey);
    }
};

// Each case changes one circumstance against a player of level 30 in a town without a room. The
// cool time stops the key silently, and a maze of kind 6 behaves like a town unless it is the
// player's own room.
TEST_F(PersonalRoom, BoxesByRoomLevelAndPlace) {
    struct Case {
        const char* name;
        std::function<void(RecordingPorts&)> set;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"no room yet", [](RecordingPorts&) {}, {"box 22000"}},
        {"has a room", [](RecordingPorts& p) { p.community.hasRoom = true; }, {"box 22004"}},
        {"low level", [](RecordingPorts& p) { p.player.level = 9; }, {"box 22002"}},
        {"cool time", [](RecordingPorts& p) { p.community.coolTime = true; }, {}},
        {"other maze", [](RecordingPorts& p) { p.world.EnterMaze(3); }, {"chat text 29063"}},
        {"room maze", [](RecordingPorts& p) { p.world.EnterMaze(6); }, {"box 22000"}},
        {"own room",
         [](RecordingPorts& p) {
             p.world.EnterMaze(6);
             p.community.ownRoom = true;
         },
         {"chat text 58247"}},
    };
    for (const Case& c : cases) {
        // Every case starts from the same state, as the previous one may have left a room, a low
        // level or a maze behind.
        ports.community = RecordingPorts::Community{};
        ports.player.level = 30;
        ports.world.type = IWorldPort::kTown;
        ports.world.mazeNumber = 0;
        ports.world.mazeKind = 22;
        c.set(ports);
        ports.calls.clear();
        Release(kKey);
        EXPECT_EQ(ports.calls, c.calls) << c.name;
    }
    // The last case leaves the player in the own room, which would answer with a text and hide
    // what the open window 47 does.
    ports.community = RecordingPorts::Community{};
    ports.world.type = IWorldPort::kTown;
    ports.calls.clear();
    // The party auto-search window stops the key.
    OpenWindow(47);
    Release(kKey);
    EXPECT_TRUE(ports.calls.empty());
}

// As start-up installs them: the player port answers with the local
// player's level and money, the world port with the world handler's place.
TEST_F(PersonalRoom, TheInstalledPortsAnswerFromThePlayerAndTheWorldHandler) {
    qmtest::ScopedLocalPlayer me;
    InGamePlayerPort player;
    SetPlayerPort(&player);
    SetWorldPort(&ScenePickPort::GetInstance());
    WorldResourceHandler world;
    WorldResourceHandler* const saved = g_pWorldResourceHandler;
    // The world port reads this global pointer. The handler is a local object, so the former
    // pointer must be back before the test ends.
    g_pWorldResourceHandler = &world;
    world.SetWorldType(0);
    world.SetCurrentWorldId(10001);
    TB_MAZE_INFO maze{};
    maze.key = 20301;
    maze.mazeKind = 3;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});

    me->SetLevel(9);
    Release(kKey);
    EXPECT_EQ(ports.calls, std::vector<std::string>{"box 22002"}) << "below the room's level 10";
    ports.calls.clear();
    me->SetLevel(30);
    // One short of the price. The money is checked when the box is answered, not when it is shown,
    // so box 22000 still appears first.
    me->SetMoney(4999);
    Release(kKey);
    ASSERT_TRUE(ports.Answer(22000, 0));
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"box 22000", "reserve box 22003"})) << "short of the 5000";
    ports.calls.clear();
    // Exactly the price is enough, so no further box is reserved.
    me->SetMoney(5000);
    Release(kKey);
    ASSERT_TRUE(ports.Answer(22000, 0));
    EXPECT_EQ(ports.calls, std::vector<std::string>{"box 22000"}) << "the creation goes out";

    // In a maze of kind 3 the room cannot be reached from here.
    ports.calls.clear();
    // The maze kind now comes from the table: world 20301 is the key of the row loaded above,
    // whose kind is 3.
    world.SetWorldType(1);
    world.SetCurrentWorldId(20301);
    Release(kKey);
    EXPECT_EQ(ports.calls, std::vector<std::string>{"chat text 29063"});

    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    g_pWorldResourceHandler = saved;
    SetWorldPort(&ports.world);
    SetPlayerPort(&ports.player);
}

// The same price check with the recording player. Answering removes the box, so the second release
// shows it anew, and this time the other button is pressed.
TEST_F(PersonalRoom, ShortOfMoneyReservesTheBox) {
    ports.player.money = 4999;
    Release(kKey);
    ASSERT_TRUE(ports.Answer(22000, 0));
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"box 22000", "reserve box 22003"}));
    ports.calls.clear();
    Release(kKey);
    ASSERT_TRUE(ports.Answer(22000, 1));  // the second button does nothing
    EXPECT_EQ(ports.calls, std::vector<std::string>{"box 22000"});
}

// Runs the room flow against a real loopback server, to check the bytes that leave the client
// after a box is answered.
class PersonalRoomServer : public PersonalRoom {
protected:
    void SetUp() override {
        PersonalRoom::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        PersonalRoom::TearDown();
    }
    // The fields of the one frame the server got: (main, sub) and two words.
    std::vector<std::uint32_t> OneFrame(std::uint8_t main, std::uint8_t sub, std::size_t words) {
        // Uses EXPECT throughout because a function that returns a value cannot contain ASSERT.
        EXPECT_TRUE(server.WaitForFrames(1, 5000));
        const auto frames = server.GetFrames();
        // With no frame or with several, the empty result makes the caller's comparison fail
        // instead of reading past the end.
        if (frames.size() != 1) return {};
        EXPECT_EQ(frames[0].Main(), main);
        EXPECT_EQ(frames[0].Sub(), sub);
        // Two bytes for main and sub plus four for each word: two words make a body of 10 bytes.
        EXPECT_EQ(frames[0].body.size(), 2 + 4 * words);
        std::vector<std::uint32_t> out;
        XPacket view = frames[0].View();
        for (std::size_t i = 0; i < words; ++i) out.push_back(view.Read<std::uint32_t>());
        return out;
    }

    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    qmloop::LoopbackServer server;
};

// A player who already has a room gets box 22004. Its first button asks for the room by the
// player's own object id, which the fake reports.
TEST_F(PersonalRoomServer, FirstButtonOfTheRoomBoxEntersTheOwnRoom) {
    ports.community.hasRoom = true;
    Release(kKey);
    ASSERT_TRUE(ports.Answer(22004, 0));
    // The flag word first, then the room owner's id.
    EXPECT_EQ(OneFrame(38, 17, 2), (std::vector<std::uint32_t>{0, ports.player.id}));
}

TEST_F(PersonalRoomServer, FirstButtonOfTheCreateBoxCreatesTheRoom) {
    // The fake player starts without money, so it needs the full price before the creation request
    // goes out.
    ports.player.money = 5000;
    Release(kKey);
    ASSERT_TRUE(ports.Answer(22000, 0));
    EXPECT_EQ(OneFrame(38, 16, 1), std::vector<std::uint32_t>{1});
}

}  // namespace
