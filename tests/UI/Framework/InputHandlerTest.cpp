// The UI input handler as the player meets it: the cursor stand-in's
// journal, the cursor-changed events, the calls on the in-game panel's
// movie, the global keys reaching windows and the input method state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "Engine/VisVideo.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/OutGame/CreditPanel_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Maze/BattleArenaHud_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIEventCallbacks.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "Win32/Cursor.h"
#include "Win32/Window.h"

namespace {

using UiMovie::EntryKind;

// Asks the manager again on each call. Some tests shut the UI down and start it anew, so no test
// keeps a reference to the handler across that.
VUserInterfaceHandler& Handler() { return UIManager::GetInstance().GetInputHandler(); }

// Fires the engine's global key-up event, so a test enters the code where the real input does. The
// data object lives on the stack and is valid just for the trigger. The key is one of the
// handler's kKey constants or a plain character such as 'A'.
void KeyUp(int key) {
    VInputKeyDataObject data(&VInputCallbacks::OnKeyUp, key);
    VInputCallbacks::OnKeyUp.TriggerCallbacks(&data);
}
// Presses go through their own event. The tests send presses for Shift and left Ctrl, which the
// movie follows in both directions; Enter, Tab, Space, Esc and the popup keys are tested on
// release.
void KeyDown(int key) {
    VInputKeyDataObject data(&VInputCallbacks::OnKeyDown, key);
    VInputCallbacks::OnKeyDown.TriggerCallbacks(&data);
}
// The result is the processed flag as the callbacks left it after the trigger: true means the UI
// has used the message, false means it goes on to the normal handling.
bool Message(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    VWindowsMessageDataObject data(&VInputCallbacks::OnPostTranslateMessage, Vision::Video::GetWindow(), message,
                                   wParam, lParam);
    VInputCallbacks::OnPostTranslateMessage.TriggerCallbacks(&data);
    return data.m_bProcessed;
}
LPARAM Point(int x, int y) {
    // Packs a point as mouse messages do, x in the low word and y in the high word: (100, 200)
    // gives 200 * 65536 + 100 = 13107300. Both values are masked before they are joined, since the
    // sign bits of a negative x would otherwise overwrite y.
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}

// The invoked functions of the movie journal ("GameContainer.SetMouseCuserType(5)").
std::vector<std::string> Invokes() {
    std::vector<std::string> calls;
    for (const std::string& line : UiMovie::JournalLines({EntryKind::Invoke})) {
        // The search runs backwards from the opening bracket, so a slash inside an argument is not
        // taken for the end of the clip path. What follows the last path slash is the clip, the
        // function and its arguments.
        const auto slash = line.find_last_of('/', line.find('('));
        // A line without a path slash loses its first seven characters instead, the journal's
        // prefix before the called name.
        calls.push_back(slash == std::string::npos ? line.substr(7) : line.substr(slash + 1));
    }
    return calls;
}

// Records the cursor-changed events.
class CursorEvents : public IVisCallbackHandler_cl {
public:
    // The event keeps a pointer to this recorder, which the tests create as a local. Registering
    // and deregistering by lifetime means the event holds no dead stack object, even when an
    // ASSERT leaves the test early.
    CursorEvents() { UIEventCallbacks::OnCursorChanged.RegisterCallback(this); }
    ~CursorEvents() override { UIEventCallbacks::OnCursorChanged.DeregisterCallback(this); }
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        // The cast is unchecked. It holds because this recorder registers with the cursor-changed
        // event alone, whose data object is of this type.
        indexes.push_back(static_cast<CursorChangeDataObject_cl*>(data)->m_iCursorIndex);
    }
    std::vector<int> indexes;
};

// A window of the in-game panel that shows itself as visible and records
// the keys and events it gets.
class KeyWindow : public QuillmarchDialogBase_cl, public IUIPopupKeyTarget, public IUICashShopAccept {
public:
    // Stores the class name as a bare pointer, so the text must outlive the window; the tests pass
    // string literals. The log is shared by the windows of a test, which makes the order between
    // windows visible.
    KeyWindow(const char* className, std::vector<std::string>* log) : QuillmarchDialogBase_cl(0), m_name(className), m_log(log) {}
    // The name matters to the handler: a window under a popup index gets popup keys only if its
    // class name fits that index.
    const char* GetClassName() const override { return m_name; }
    bool IsVisible() override { return visible; }
    // Logs before it answers, so a test can tell "asked and refused" from "not asked". The answer
    // decides whether Space goes on to the popup keys.
    bool OnSpaceKey() override {
        m_log->push_back(std::string(m_name) + " space");
        return takesSpace;
    }
    // Returning true does not stop the key: in the popup test three windows answer true and all
    // three still get every key.
    bool OnPopupKey(int code) override {
        m_log->push_back(std::string(m_name) + " " + std::to_string(code));
        return true;
    }
    // Writes the flag as a word, so the log shows both that the shop was told and what it was
    // told.
    void SetSearchArmed(bool accept) override { m_log->push_back(std::string(m_name) + (accept ? " accept" : " refuse")); }
    bool HandleInput(VOnUserInterfaceCallback* data) override {
        m_log->push_back(std::string(m_name) + " event");
        return true;
    }
    bool visible = true;
    bool takesSpace = false;

private:
    const char* m_name;
    std::vector<std::string>* m_log;
};

// Answers the handler's questions about the game from plain fields, so a test changes the game
// state by assignment. The defaults describe a state in which keys work: no arena, no camera
// animation and a character present.
class GameState : public IUIInputGameState {
public:
    int GetBattleArenaState() const override { return arena; }
    int GetCurrentMapType() const override { return mapType; }
    bool IsWorldEntered() const override { return world; }
    int GetLocalPlayerCharacterInfo() const override { return characterInfo; }
    int GetMainCameraMode() const override { return cameraMode; }
    int arena = 0, mapType = 0, characterInfo = 1, cameraMode = 0;
    bool world = false;
};

// Base of the handler tests: the in-game panel is shown with its icon manager and chat clips
// loaded, and the handler reads its game state from m_state.
class InputHandler : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // The handler keeps this pointer, so TearDown has to take it back before the fixture and
        // its m_state are gone.
        VUserInterfaceHandler::SetGameState(&m_state);
        m_movie = uitest::ShowPanel("InGamePanel_cl");
        ASSERT_NE(m_movie, nullptr);
        // The two clips are handed over through the movie's own load events. Without them the
        // later calls on "IconManager" and "chatting" would have no clip to go to.
        const Scaleform::GFx::Value root = UiMovie::Root(m_movie);
        Fire(m_movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
        Fire(m_movie, "onLoadChatting", {UiMovie::AddClip(root, "chatting")});
        // Showing and loading the panel make calls and log lines of their own. Clearing both last
        // lets a test compare the whole journal with what it caused itself.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        VUserInterfaceHandler::SetGameState(nullptr);
        // Caption dragging and the key state are static, so they would carry over into the next
        // test if they were not reset here.
        VisVideo_cl::SetCaptionDragEnabled(false);
        Win32Window::SetKeyDown(VK_LBUTTON, false);
        UIManagerTest::TearDown();
    }
    // Puts a recording window under an in-game index.
    KeyWindow* Place(int index, const char* className) {
        auto* window = new KeyWindow(className, &log);
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(GetInGamePanel()->SetInGameUI(index, window));
        return window;
    }
    // This is the panel's real chat window, not a recording one; the tests read its activation
    // count and language index.
    ChattingDialog_cl* Chat() { return FindInGameDialog<ChattingDialog_cl>(); }

    GameState m_state;
    VScaleformMovieInstance* m_movie = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputHandler, InitLoadsTheSeventeenCursorsAndShutdownDestroysThem) {
    // The fixture's start-up ran Init: every file in index order, then cursor 0.
    UIManager::GetInstance().Shutdown();
    // Cleared after the shutdown, so the destroy calls for the fixture's own cursors do not show
    // up in the journal compared below.
    Win32Cursor::ClearJournal();
    Win32Window::ResetAll();
    Win32Window::CreateMainWindow("Quillmarch");
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    // The comparison covers the complete journal: the loads in table order and then one SetCursor
    // with the first file. An extra or reordered cursor call would fail it.
    std::vector<Win32Cursor::Call> expected;
    for (const char* file : VUserInterfaceHandler::GetCursorFiles()) expected.push_back({"LoadCursorFromFileA", file});
    expected.push_back({"SetCursor", "GameEtc\\cursor_nomal.CUR"});
    EXPECT_EQ(Win32Cursor::Journal(), expected);
    EXPECT_EQ(VUserInterfaceHandler::GetCursorFiles()[16], std::string("GameEtc\\cursor_costume_OK.cur"));
    EXPECT_EQ(Win32Cursor::LiveCursorCount(), 17);
    UIManager::GetInstance().Shutdown();
    // Going from 17 live cursors to 0 shows that shutdown gives back every handle that Init
    // loaded.
    EXPECT_EQ(Win32Cursor::LiveCursorCount(), 0);
    EXPECT_EQ(Win32Cursor::Journal().back().function, "DestroyCursor");
}

TEST_F(InputHandler, CursorSwitchesSendEventsAndTellTheMovie) {
    CursorEvents events;
    Win32Cursor::ClearJournal();
    EXPECT_TRUE(Handler().SetMouseCursorType(5, true));
    EXPECT_TRUE(Handler().SetMouseCursorType(6, true));
    // Leaving the normal cursor 0 for 5 sends one event, but going from 5 to 6 sends two: -1
    // closes the old special cursor before 6 is announced. Listeners rely on that order.
    EXPECT_EQ(events.indexes, (std::vector<int>{5, -1, 6}));
    EXPECT_EQ(Handler().GetCurrentCursor(), 6);
    // The saved cursor is still 0 after two switches, so the later restore goes back to the normal
    // cursor and not to 5.
    EXPECT_EQ(Handler().GetSavedCursor(), 0);
    EXPECT_EQ(Win32Cursor::FileOf(Win32Cursor::Current()), "GameEtc\\Cursor_Sell_OK.cur");
    EXPECT_EQ(Invokes(), (std::vector<std::string>{"GameContainer.SetMouseCuserType(5)", "GameContainer.SetMouseCuserType(6)"}));

    // The same index only sets the Windows cursor again.
    UiMovie::ClearJournal();
    Win32Cursor::ClearJournal();
    EXPECT_TRUE(Handler().SetMouseCursorType(6, true));
    EXPECT_EQ(events.indexes.size(), 3u);
    EXPECT_TRUE(Invokes().empty());
    EXPECT_EQ(Win32Cursor::Journal(), (std::vector<Win32Cursor::Call>{{"SetCursor", "GameEtc\\Cursor_Sell_OK.cur"}}));

    // Restoring puts the saved cursor back once.
    EXPECT_TRUE(Handler().RestoreMouseCursor(true));
    EXPECT_EQ(Handler().GetCurrentCursor(), 0);
    EXPECT_EQ(events.indexes.back(), -1);
    // The movie gets -1 on a restore, not the index 0 that becomes current.
    EXPECT_EQ(Invokes(), std::vector<std::string>{"GameContainer.SetMouseCuserType(-1)"});
    // With nothing left to restore the call answers false and leaves the cursor alone.
    EXPECT_FALSE(Handler().RestoreMouseCursor(true));
    EXPECT_EQ(Handler().GetCurrentCursor(), 0);
}

TEST_F(InputHandler, CursorIndexOutsideTheTableIsRefusedWithALogLine) {
    CursorEvents events;
    Win32Cursor::ClearJournal();
    // The valid range is 0 to 16, so -1 and 17 are the nearest values outside it. A refusal must
    // leave no trace but the log line: no event, no Windows call and the old current index.
    for (int index : {-1, 17, 1000}) {
        EXPECT_FALSE(Handler().SetMouseCursorType(index, true)) << index;
        EXPECT_TRUE(uitest::LogHas("cursor index " + std::to_string(index) + " refused")) << index;
    }
    EXPECT_TRUE(events.indexes.empty());
    EXPECT_TRUE(Win32Cursor::Journal().empty());
    EXPECT_EQ(Handler().GetCurrentCursor(), 0);
}

TEST_F(InputHandler, AMissingCursorFileSetsANullCursor) {
    UIManager::GetInstance().Shutdown();
    // The file must be marked missing between shutdown and Init, because the cursors are loaded
    // during Init.
    Win32Cursor::SetMissing("GameEtc\\Repair_NO.cur");
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    // The index itself is valid, so the switch succeeds although its file did not load. Windows is
    // then given a null cursor, and 17 - 1 = 16 handles are alive.
    EXPECT_TRUE(Handler().SetMouseCursorType(3, false));
    EXPECT_EQ(Win32Cursor::Current(), nullptr);
    EXPECT_EQ(Win32Cursor::LiveCursorCount(), 16);
}

TEST_F(InputHandler, UIEventsReachTheirTargetOrElseThePanels) {
    KeyWindow* target = Place(50, "TargetWindow");
    UIModeChangeDataObject_cl targeted(&UIEventCallbacks::OnUIModeChanged, nullptr, target, true);
    UIEventCallbacks::OnUIModeChanged.TriggerCallbacks(&targeted);
    // One line in the log: a targeted event is not also passed down through the panel that holds
    // the same window.
    EXPECT_EQ(log, std::vector<std::string>{"TargetWindow event"});
    // Without a target: the panels, which hand it to their children.
    log.clear();
    CursorChangeDataObject_cl open(&UIEventCallbacks::OnCursorChanged, nullptr, nullptr, 3);
    UIEventCallbacks::OnCursorChanged.TriggerCallbacks(&open);
    EXPECT_EQ(log, std::vector<std::string>{"TargetWindow event"});
}

struct EnterCase {
    const char* name;
    int mapType;
    bool world;
    int characterInfo;
    int cameraMode;
    bool revivalVisible;
    int activations;  // the chat input line activated by the in-game Enter
};

// Takes the fixture from InputHandler and adds just the parameter interface, since TestWithParam
// would bring in a second Test base class.
class EnterCases : public InputHandler, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterCases, InGameEnterFollowsTheWorldAndCameraState) {
    const EnterCase& c = GetParam();
    m_state.mapType = c.mapType;
    m_state.world = c.world;
    m_state.characterInfo = c.characterInfo;
    m_state.cameraMode = c.cameraMode;
    // The recording window stands under index 17 in every row and differs in visibility alone, so
    // the rows compare shown with hidden.
    KeyWindow* revival = Place(17, "RevivalDialog_cl");
    revival->visible = c.revivalVisible;
    // The difference is checked rather than the count, so activations made before the key do not
    // matter.
    const int before = Chat()->GetInputActivationCount();
    KeyUp(VUserInterfaceHandler::kKeyEnter);
    EXPECT_EQ(Chat()->GetInputActivationCount() - before, c.activations);
}

// Rows two and three differ only in the character: in an entered world of map type 1, Enter is
// blocked while the character value is 0. Rows four and five show that camera mode 1 blocks Enter
// unless the revival window is visible.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnterCases,
    ::testing::Values(EnterCase{"plain", 0, false, 1, 0, false, 1},
                      EnterCase{"entering the world without character", 1, true, 0, 0, false, 0},
                      EnterCase{"entering the world with character", 1, true, 1, 0, false, 1},
                      EnterCase{"camera animation", 0, false, 1, 1, false, 0},
                      EnterCase{"camera animation with revival shown", 0, false, 1, 1, true, 1}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "camera animation" becomes
        // "camera_animation". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(InputHandler, EnterWithTheMessageBoxModalAnswersOnlyTheBox) {
    TB_UI_POPUP popup{};
    popup.key = 100;
    popup.buttonTextId[0] = 1;
    // The popup row and its button text must be in the tables before the box is shown, since the
    // box is built from them.
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK")});
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    std::vector<int> answers;
    // The callback captures a local by reference, so the box has to be answered before the test
    // returns; the Enter below does that.
    box->ShowMessageBox(100, 100, [&](int button) { answers.push_back(button); });
    ASSERT_EQ(QuillmarchDialogBase_cl::GetModalDialog(), box);
    const int before = Chat()->GetInputActivationCount();
    // Uses the keypad's Enter, so this key is covered as well as the main one.
    KeyUp(VUserInterfaceHandler::kKeyPadEnter);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Chat()->GetInputActivationCount(), before);
    // The tables are global, so they are emptied again for the tests that follow.
    qmtest::LoadTableRows<TB_UI_POPUP>({});
    qmtest::LoadTableRows<TB_UI_STRING>({});
}

TEST_F(InputHandler, EnterThatEndsACompositionDoesNothingElse) {
    KeyWindow* shop = Place(122, "CashShopUI_cl");
    const int before = Chat()->GetInputActivationCount();
    // In both states Enter belongs to the input method: it resets the state to 0, tells the shop
    // "refuse" and does not open the chat line. Two rounds therefore give two "refuse" lines and
    // no activation.
    for (int state : {VUserInterfaceHandler::eIME_Ended, VUserInterfaceHandler::eIME_ComposingTraditional}) {
        Handler().SetIMEState(state);
        KeyUp(VUserInterfaceHandler::kKeyEnter);
        EXPECT_EQ(Handler().GetIMEState(), 0);
    }
    EXPECT_EQ(Chat()->GetInputActivationCount(), before);
    EXPECT_EQ(log, (std::vector<std::string>{"CashShopUI_cl refuse", "CashShopUI_cl refuse"}));
    // Any other input only resets the state; a composing state stays.
    Handler().SetIMEState(VUserInterfaceHandler::eIME_Ended);
    KeyUp('A');
    EXPECT_EQ(Handler().GetIMEState(), 0);
    // In the plain composing state Enter is not swallowed, so the other rules decide: the visible
    // shop holds it back first, and once the shop is hidden the same key adds one activation.
    Handler().SetIMEState(VUserInterfaceHandler::eIME_Composing);
    KeyUp(VUserInterfaceHandler::kKeyEnter);
    EXPECT_EQ(Chat()->GetInputActivationCount(), before);  // the premium shop is shown: Enter is not used
    shop->visible = false;
    Handler().SetIMEState(VUserInterfaceHandler::eIME_Composing);
    KeyUp(VUserInterfaceHandler::kKeyEnter);
    EXPECT_EQ(Chat()->GetInputActivationCount(), before + 1);
}

TEST_F(InputHandler, ShiftAndCtrlReachTheMovieUnlessTheArenaLocksKeys) {
    KeyDown(VUserInterfaceHandler::kKeyShift);
    KeyUp(VUserInterfaceHandler::kKeyShift);
    KeyDown(VUserInterfaceHandler::kKeyLeftCtrl);
    KeyUp(VUserInterfaceHandler::kKeyLeftCtrl);
    // Shift is reported to the game container and left Ctrl to the icon manager, each with true on
    // the press and false on the release.
    EXPECT_EQ(Invokes(), (std::vector<std::string>{"GameContainer.SetSlotShiftDown(true)", "GameContainer.SetSlotShiftDown(false)",
                                                   "IconManager.SetLeftCtrlDown(true)", "IconManager.SetLeftCtrlDown(false)"}));
    EXPECT_GT(Handler().GetLastInputTime(), 0);

    UiMovie::ClearJournal();
    // Arena state 2 stops the releases before they reach the movie or the chat line.
    m_state.arena = 2;
    KeyUp(VUserInterfaceHandler::kKeyShift);
    KeyUp(VUserInterfaceHandler::kKeyLeftCtrl);
    KeyUp(VUserInterfaceHandler::kKeyEnter);
    EXPECT_TRUE(Invokes().empty());

    // A held player (hold state 2) takes no key releases; the presses still reach the movie.
    m_state.arena = 0;
    // This is a global variable, so it is set back to 0 as soon as the keys are sent.
    g_nPlayerHoldState = 2;
    KeyDown(VUserInterfaceHandler::kKeyShift);
    KeyUp(VUserInterfaceHandler::kKeyShift);
    KeyUp(VUserInterfaceHandler::kKeyLeftCtrl);
    g_nPlayerHoldState = 0;
    EXPECT_EQ(Invokes(), (std::vector<std::string>{"GameContainer.SetSlotShiftDown(true)"}));
}

TEST_F(InputHandler, PopupKeysReachTheRewardPopupTheNpcTalkAndTheTower) {
    Place(43, "RewardPopupDialog_cl");
    Place(13, "NPCTalkDialog_cl");
    auto* tower = new KeyWindow("InfiniteTowerEnterUI_cl", &log);
    ASSERT_TRUE(GetInGamePanel()->SetInGameUI(127, tower));
    for (int key : {'1', 'E', 'Q', 'R'}) KeyUp(key);
    // Each key visits the windows in the order 43, 13, 127. The codes are the character code plus
    // 127: '1' is 49 and gives 176, 'E' is 69 and gives 196.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "RewardPopupDialog_cl 176", "NPCTalkDialog_cl 176", "InfiniteTowerEnterUI_cl 176",
                       "RewardPopupDialog_cl 196", "NPCTalkDialog_cl 196", "InfiniteTowerEnterUI_cl 196",
                       "RewardPopupDialog_cl 208", "NPCTalkDialog_cl 208", "InfiniteTowerEnterUI_cl 208",
                       "RewardPopupDialog_cl 209", "NPCTalkDialog_cl 209", "InfiniteTowerEnterUI_cl 209"}));
    // A window of another class under a popup index gets nothing.
    log.clear();
    // Replaces the window under index 43 by one with another class name, which shows that the
    // index alone is not enough to receive popup keys.
    Place(43, "OtherDialog_cl");
    KeyUp('2');
    EXPECT_EQ(log, (std::vector<std::string>{"NPCTalkDialog_cl 177", "InfiniteTowerEnterUI_cl 177"}));
}

TEST_F(InputHandler, SpaceTakenByAWindowStopsAndEscHidesCreditsAndGoesOn) {
    KeyWindow* taker = Place(60, "SpaceTaker");
    Place(13, "NPCTalkDialog_cl")->visible = false;  // offered Space only as a popup key
    taker->takesSpace = true;
    KeyUp(VUserInterfaceHandler::kKeySpace);
    // A taken Space ends there: the talk window gets no popup key.
    EXPECT_EQ(log, std::vector<std::string>{"SpaceTaker space"});

    log.clear();
    taker->takesSpace = false;
    KeyUp(VUserInterfaceHandler::kKeySpace);
    // Refused by the window, Space goes on as popup code 32 + 127 = 159. The hidden talk window
    // still receives it, though it was not asked through OnSpaceKey.
    EXPECT_EQ(log, (std::vector<std::string>{"SpaceTaker space", "NPCTalkDialog_cl 159"}));

    log.clear();
    CreditPanel_cl* credit = FindUIPanel<CreditPanel_cl>();
    ASSERT_NE(credit, nullptr);
    credit->ShowCredit(true);
    ASSERT_TRUE(credit->IsCreditShown());
    KeyUp(VUserInterfaceHandler::kKeyEscape);
    EXPECT_FALSE(credit->IsCreditShown());
    // Esc closes the credits and is not used up by that: it still arrives as 27 + 127 = 154.
    EXPECT_EQ(log, std::vector<std::string>{"NPCTalkDialog_cl 154"});
}

TEST_F(InputHandler, TabGoesToTheVisibleWindows) {
    // Counts Tab keys instead of logging them and inherits the constructor of the recording
    // window.
    struct TabWindow : KeyWindow {
        using KeyWindow::KeyWindow;
        bool OnTabKey() override {
            ++tabs;
            return true;
        }
        int tabs = 0;
    };
    auto* window = new TabWindow("TabWindow", &log);
    ASSERT_TRUE(GetInGamePanel()->SetInGameUI(61, window));
    KeyUp(VUserInterfaceHandler::kKeyTab);
    EXPECT_EQ(window->tabs, 1);
    // The count stays at 1 after the second Tab, so a hidden window is not asked.
    window->visible = false;
    KeyUp(VUserInterfaceHandler::kKeyTab);
    EXPECT_EQ(window->tabs, 1);
}

// Tab reaches the arena score board while it shows: the board flips its
// view and takes the key.
TEST_F(InputHandler, TabFlipsTheArenaScoreBoardWhileItShows) {
    // The board exists, already extended, before its clip is loaded. The first Tab therefore tests
    // a board that is present but not visible.
    auto* board = FindInGameDialog<BattleArenaScoreBoard_cl>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->IsExtended());
    KeyUp(VUserInterfaceHandler::kKeyTab);
    EXPECT_TRUE(board->IsExtended()) << "not shown: not asked";
    Fire(m_movie, "onLoadBattleArenaScoreboard", {UiMovie::AddClip(UiMovie::Root(m_movie), "board")});
    ASSERT_TRUE(board->IsVisible());
    // Cleared after loading, so the single SetExtendMode call found below comes from the Tab key.
    UiMovie::ClearJournal();
    KeyUp(VUserInterfaceHandler::kKeyTab);
    EXPECT_FALSE(board->IsExtended());
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetExtendMode").size(), 1u);
    KeyUp(VUserInterfaceHandler::kKeyTab);
    EXPECT_TRUE(board->IsExtended());
}

TEST_F(InputHandler, OnlyTheCaptionStripStartsADrag) {
    HWND window = Vision::Video::GetWindow();
    // A window 1280 wide and 720 high. The strip covers its top 50 pixels, y 200 to 249, without
    // the right 80: 1380 - 80 = 1300 is the first x that no longer drags.
    window->rect = RECT{100, 200, 1380, 920};
    VisVideo_cl::SetCaptionDragEnabled(true);
    Win32Window::SetKeyDown(VK_LBUTTON, true);
    struct Case {
        const char* name;
        int x, y;
        bool drags;
    };
    const Case cases[] = {
        {"top left corner", 100, 200, true},
        {"last pixel before the right 80", 1299, 249, true},
        {"right 80 pixels", 1300, 210, false},
        {"right edge", 1379, 210, false},
        {"below the strip", 500, 250, false},
        {"left of the window", 99, 210, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->posted.clear();
        // The answer stays false even when a drag starts, so the ordinary hit test of the message
        // still takes place.
        EXPECT_FALSE(Message(WM_NCHITTEST, 0, Point(c.x, c.y)));
        // ASSERT, because the lines below read the first posted message.
        ASSERT_EQ(window->posted.size(), c.drags ? 1u : 0u);
        if (c.drags) {
            // Posting a press on the caption with the same point makes Windows move the window as
            // if its title bar had been grabbed.
            EXPECT_EQ(window->posted[0].message, WM_NCLBUTTONDOWN);
            EXPECT_EQ(window->posted[0].wParam, static_cast<WPARAM>(HTCAPTION));
            EXPECT_EQ(window->posted[0].lParam, Point(c.x, c.y));
        }
    }
    // No drag without the button, without the setting, or off the client area.
    window->posted.clear();
    // From here each message lacks exactly one condition, and that condition is put back before
    // the next is removed.
    window->hitTestAnswer = HTCAPTION;
    Message(WM_NCHITTEST, 0, Point(300, 210));
    window->hitTestAnswer = HTCLIENT;
    VisVideo_cl::SetCaptionDragEnabled(false);
    Message(WM_NCHITTEST, 0, Point(300, 210));
    VisVideo_cl::SetCaptionDragEnabled(true);
    Win32Window::SetKeyDown(VK_LBUTTON, false);
    Message(WM_NCHITTEST, 0, Point(300, 210));
    EXPECT_TRUE(window->posted.empty());
}

TEST_F(InputHandler, SetCursorMessagesReapplyTheCursor) {
    HWND window = Vision::Video::GetWindow();
    ASSERT_TRUE(Handler().SetMouseCursorType(5, false));
    UiMovie::ClearJournal();
    // The message is marked as processed, as Windows would otherwise set the class cursor. The
    // index stays at 5 and the movie is not told, since nothing changed.
    EXPECT_TRUE(Message(WM_SETCURSOR, 0, HTCLIENT));
    EXPECT_EQ(Handler().GetCurrentCursor(), 5);
    EXPECT_TRUE(Invokes().empty());
    EXPECT_FALSE(Message(WM_SETCURSOR, 0, 2));  // another hit-test code: nothing
    // Minimised: the normal cursor, and the movie hears of it.
    window->minimized = true;
    EXPECT_TRUE(Message(WM_SETCURSOR, 0, HTCLIENT));
    // Minimising really switches the index to 0, not just the picture, which is why the movie gets
    // a call here.
    EXPECT_EQ(Handler().GetCurrentCursor(), 0);
    EXPECT_EQ(Invokes(), std::vector<std::string>{"GameContainer.SetMouseCuserType(0)"});
}

struct ImeModeCase {
    const char* name;
    WORD language;
    bool open;
    DWORD conversion;
    int mode;
};

class ImeModes : public InputHandler, public ::testing::WithParamInterface<ImeModeCase> {};

TEST_P(ImeModes, NotifyShowsTheInputModeOnTheChatWindow) {
    const ImeModeCase& c = GetParam();
    Win32Ime::SetKeyboardLanguage(c.language);
    Win32Ime::SetContext(true, c.open, c.conversion);
    // No row expects 9, so a result of 0 proves that the message wrote the mode rather than left
    // it.
    Chat()->SetLanguageBtnText(9);
    Message(WM_IME_NOTIFY);
    EXPECT_EQ(Chat()->GetLanguageIndex(), c.mode);
    EXPECT_EQ(Win32Ime::OpenContextCount(), 0);  // the context is released
}

// The language counts only while the input method is open and in native mode: 1042 gives 1, but 0
// without the native flag, and 1041 gives 0 when closed. Both Chinese languages share mode 3, and
// English gives 0 even with the flag set.
INSTANTIATE_TEST_SUITE_P(Rows, ImeModes,
                         ::testing::Values(ImeModeCase{"Japanese", 1041, true, IME_CMODE_NATIVE, 2},
                                           ImeModeCase{"Korean", 1042, true, IME_CMODE_NATIVE, 1},
                                           ImeModeCase{"Simplified", 2052, true, IME_CMODE_NATIVE, 3},
                                           ImeModeCase{"Traditional", 1028, true, IME_CMODE_NATIVE, 3},
                                           ImeModeCase{"English", 1033, true, IME_CMODE_NATIVE, 0},
                                           ImeModeCase{"Closed", 1041, false, IME_CMODE_NATIVE, 0},
                                           ImeModeCase{"Alphanumeric", 1042, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputHandler, CompositionMessagesSetTheIMEState) {
    // Without an input context the chat window keeps its mode.
    Chat()->SetLanguageBtnText(1);
    Message(WM_IME_NOTIFY);
    EXPECT_EQ(Chat()->GetLanguageIndex(), 1);

    UiMovie::ClearJournal();
    Win32Ime::SetKeyboardLanguage(1041);
    // The start message is passed on for language 1041 but used up for 1042; the state and the
    // candidate call are checked for the first.
    EXPECT_FALSE(Message(WM_IME_STARTCOMPOSITION));
    EXPECT_EQ(Handler().GetIMEState(), 1);
    EXPECT_EQ(Invokes(), std::vector<std::string>{"chatting.SetIMECandidate(true)"});
    Win32Ime::SetKeyboardLanguage(1042);
    EXPECT_TRUE(Message(WM_IME_STARTCOMPOSITION));
    Win32Ime::SetKeyboardLanguage(1028);
    // With language 1028 the composition message sets state 3, the separate composing state that
    // Enter treats like an ended one.
    Message(WM_IME_COMPOSITION);
    EXPECT_EQ(Handler().GetIMEState(), 3);

    // The end of a composition counts only with a focused text input.
    Handler().SetIMEState(1);
    // Without focus neither the message nor its order matters: the state stays at 1. With focus
    // the same message sets 2 and closes the candidate display.
    Message(WM_IME_ENDCOMPOSITION);
    EXPECT_EQ(Handler().GetIMEState(), 1);
    GetInGamePanel()->SetInputTextFocused(true);
    UiMovie::ClearJournal();
    Message(WM_IME_ENDCOMPOSITION);
    EXPECT_EQ(Handler().GetIMEState(), 2);
    EXPECT_EQ(Invokes(), std::vector<std::string>{"chatting.SetIMECandidate(false)"});
}

}  // namespace
