// The UI manager: panel creation, start-up, the scene switches as the movie
// journal shows them, shutdown, the movie notifications, window messages, the
// cursor, resizing and the out-game shortcuts.
#include <gtest/gtest.h>

#include "Support/TableRows.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"

#include "Support/LocalPlayer.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Engine/VAction.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/Vision.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Manager/COptionManager.h"
#include "Scene/SceneManager.h"
#include "System/General.h"
#include "System/LoadTimeObjects.h"
#include "System/VGamePluginBandiVideoReceiverManager.h"
#include "UI/OutGame/CreditPanel_cl.h"
#include "UI/Dialog/Events/CardMatchGameDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Hud/RevivalDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/LoginPanel_cl.h"
#include "UI/OutGame/OutGameOption.h"
#include "UI/OutGame/OutGameSceneChangePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Time.h"
#include "Win32/Window.h"

namespace {

using Scaleform::GFx::Value;
using uitest::UIManagerTest;
using uitest::UITest;
using UiMovie::EntryKind;

// Returns the process-wide manager, so these tests work on shared state.
// DestructionReleasesTheCursorClip also builds managers of its own.
UIManager& UI() { return UIManager::GetInstance(); }

// Delivers the message by triggering the input callback instead of calling the manager, so a test
// also covers the manager's registration there. The result is the processed flag as the handlers
// left it, which lets a test tell a handled message from one passed on. The data object lives on
// the stack and is gone once this returns.
bool SendMessageToUI(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    VWindowsMessageDataObject data(&VInputCallbacks::OnPostTranslateMessage, Vision::Video::GetWindow(), message,
                                   wParam, lParam);
    VInputCallbacks::OnPostTranslateMessage.TriggerCallbacks(&data);
    return data.m_bProcessed;
}

// Requests the change and runs one frame, and callers check the new scene's effects right after
// it. An ASSERT inside a helper leaves just the helper: a refused change marks the test failed,
// but the calling test runs on with the old scene.
void SwitchScene(const char* name) {
    ASSERT_TRUE(SceneManager::GetInstance().ChangeSceneEx(name, 0, 0.0f));
    SceneManager::GetInstance().Update(0.016f);
}

// The scene-change effects over the movie journal: a start request clears
// an earlier start report, an end request leaves the start flag alone, no
// phase -1 reaches the movie, and the panel draws over the others without
// taking input.
TEST_F(UIManagerTest, SceneChangeRequestsClearOnlyTheirOwnFlag) {
    auto* change = FindUIPanel<OutGameSceneChangePanel_cl>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->GetScaleMode(), OutGameSceneChangePanel_cl::kViewScaleMode);
    // Cuts each journal line down to the call, so "Invoke outgamescenechange.SetSceneChange(0)"
    // becomes "SetSceneChange(0)". Lines of other calls are dropped, and the comparison at the end
    // sees just the phases in the order they were sent.
    auto sceneChangeCalls = [] {
        std::vector<std::string> calls;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find("SetSceneChange(") != std::string::npos) calls.push_back(line.substr(line.find("SetSceneChange(")));
        return calls;
    };
    // The first request loads the movie, so the instance can be fetched only after it. No phase
    // call goes out yet, because the movie's root is bound later, when onLoadOutGameSceneChange is
    // fired.
    UI().BeginSceneChange();
    VScaleformMovieInstance* movie = change->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->GetRenderLayer(), OutGameSceneChangePanel_cl::kRenderLayer);
    EXPECT_FALSE(movie->IsHandlingInput());
    Fire(movie, "onLoadOutGameSceneChange", {UiMovie::Root(movie)});
    UiMovie::ClearJournal();

    UI().BeginSceneChange();
    Fire(movie, "onFinishedStartEffect");
    ASSERT_TRUE(UI().IsSceneChangeBeginDone());
    // A second start while the earlier report still stands: false until the
    // movie reports again.
    UI().BeginSceneChange();
    // If the old report survived the new request, a caller polling this flag would take the second
    // effect as finished before it had started.
    EXPECT_FALSE(UI().IsSceneChangeBeginDone());
    Fire(movie, "onFinishedStartEffect");
    EXPECT_TRUE(UI().IsSceneChangeBeginDone());
    // The end request leaves the start flag; an early end report counts
    // until the next end request.
    Fire(movie, "onFinishedEndEffect");
    EXPECT_TRUE(UI().IsSceneChangeEndDone());
    UI().EndSceneChange();
    EXPECT_TRUE(UI().IsSceneChangeBeginDone());
    EXPECT_FALSE(UI().IsSceneChangeEndDone());
    Fire(movie, "onFinishedEndEffect");
    EXPECT_TRUE(UI().IsSceneChangeEndDone());
    // Asking for no phase must stay silent. The three calls expected below come from the two start
    // requests since the journal was cleared, each sending 0, and the one end request, sending 1.
    change->SetSceneChange(OutGameSceneChangePanel_cl::ePhase_None);
    EXPECT_EQ(sceneChangeCalls(), (std::vector<std::string>{"SetSceneChange(0)", "SetSceneChange(0)",
                                                             "SetSceneChange(1)"}));

    // Closing unloads the movie; the flags keep their values.
    UI().CloseOutGamePanels();
    EXPECT_FALSE(change->IsMovieLoaded());
    EXPECT_TRUE(UI().IsSceneChangeBeginDone());
    EXPECT_TRUE(UI().IsSceneChangeEndDone());
    SceneManager::GetInstance().Update(0.016f);
}

// The login scene shows its log-in panel after the intro: runs frames with
// the intro's skip key held, the scene-change effect reporting each phase
// done as its movie would, until it is current.
void RunUntilLoginPanel() {
    auto* change = FindUIPanel<OutGameSceneChangePanel_cl>();
    VInputManagerPC::GetKeyboard().SetControlValue(222, 1.0f);
    // The limit stops a login scene that never gets there from hanging the run: 40 frames of 0.016
    // s are 0.64 s of scene time. Running out is not reported here, so a caller that depends on
    // the panel has to check for it.
    for (int frame = 0; frame < 40 && !IsLoginPanelCurrent(); ++frame) {
        if (change) {
            // Set again on every frame, since a new start or end request clears its flag. Setting
            // the flags once before the loop would leave a later request waiting for a report that
            // no movie sends here.
            change->SetBeginDone(true);
            change->SetEndDone(true);
        }
        SceneManager::GetInstance().Update(0.016f);
    }
    // Releases the key even when the loop ran out of frames, so that scenes run afterwards do not
    // see it held.
    VInputManagerPC::GetKeyboard().SetControlValue(222, 0.0f);
}

// Probes standing in for game windows the manager drives.
class RevivalProbe : public RevivalDialog_cl {
public:
    // Records the frame time and does not call the base, so the real dialog's own update stays out
    // of the test. The length of the list is the number of updates that arrived.
    void Update(float seconds) override { updates.push_back(seconds); }
    std::vector<float> updates;
};
// Both overrides replace the base behaviour and just record the call. The method name
// RefreshCurrectCard has to match the base class's spelling, which the override keyword makes the
// compiler check.
class CardMatchProbe : public CardMatchGameDialog_cl {
public:
    void Update(float seconds) override { updates.push_back(seconds); }
    void RefreshCurrectCard() override { ++refreshes; }
    std::vector<float> updates;
    int refreshes = 0;
};
// Overrides nothing, unlike the other probes, so the word filter test runs the chat dialog's real
// code.
class ChatProbe : public ChattingDialog_cl {};
class HudProbe : public HeadUpDisplay_cl {
public:
    // Counts the call and then runs the real layout, so the display still behaves as in the game
    // while the resize test counts.
    void RefreshAllDisplays() override {
        ++relayouts;
        HeadUpDisplay_cl::RefreshAllDisplays();
    }
    int relayouts = 0;
};

// Uses the plain fixture and calls PreInit itself. Tests on UIManagerTest find the panels already
// created.
TEST_F(UITest, StartupCreatesEveryPanelAndTheMessageBox) {
    UI().PreInit();
    // The order is part of the check, because the panels are also reached by position: here 1 is
    // ServerSelectPanel_cl, 5 is OutGameSceneChangePanel_cl and 9 is InGamePanel_cl.
    const std::vector<std::string> expected = {"LoginPanel_cl",           "ServerSelectPanel_cl",
                                               "CharacterSelectPanel_cl", "CharacterCreatePanel_cl",
                                               "CharacterCustormizingPanel_cl", "OutGameSceneChangePanel_cl",
                                               "CreditPanel_cl",          "OutGameOption",
                                               "LoadingPanel_cl",         "InGamePanel_cl"};
    // An ASSERT, because the code below reads fixed positions up to 9 and would dereference a
    // missing panel if fewer had been created.
    ASSERT_EQ(UI().GetPanelCount(), static_cast<int>(expected.size()));
    std::vector<std::string> created, registered;
    for (int i = 0; i < UI().GetPanelCount(); ++i) {
        created.push_back(UI().GetPanel(i)->GetClassName());
        // The registered names are a list apart from the created panels. Comparing both with the
        // same expectation shows that a panel and its name share one index.
        registered.push_back(UIManager::GetRegisteredPanelName(i));
    }
    EXPECT_EQ(created, expected);
    EXPECT_EQ(registered, expected);
    EXPECT_STREQ(UI().GetPanel(9)->GetMovieFileName(), "GUI\\GameContainer.gfx");
    EXPECT_STREQ(UI().GetPanel(1)->GetMovieFileName(), "GUI\\severSelectScene.gfx");
    EXPECT_EQ(UI().GetPanel(9)->GetScaleMode(), 1);
    EXPECT_EQ(UI().GetPanel(5)->GetScaleMode(), 2);
    ASSERT_NE(UI().GetMessageBox(), nullptr);

    // The in-game panel holds its windows under their indexes.
    InGamePanel_cl* inGame = GetInGamePanel();
    EXPECT_STREQ(inGame->GetRootValueName(), "InGamePanel");
    // The cast gives null for an empty slot and for a window of another type, so one check covers
    // both presence and type.
    EXPECT_NE(dynamic_cast<ChattingDialog_cl*>(inGame->GetDialog(9)), nullptr);
    EXPECT_NE(dynamic_cast<RevivalDialog_cl*>(inGame->GetDialog(17)), nullptr);
    EXPECT_NE(dynamic_cast<CardMatchGameDialog_cl*>(inGame->GetDialog(103)), nullptr);
    EXPECT_NE(dynamic_cast<HeadUpDisplay_cl*>(inGame->GetDialog(106)), nullptr);
    // The indexes have gaps: nothing stands at 6 although 9 is in use. Asking for an index without
    // a window returns null, so callers must check the result.
    EXPECT_EQ(inGame->GetDialog(6), nullptr);
    EXPECT_EQ(inGame->GetDialog(133), nullptr);
    EXPECT_EQ(FindInGameDialog<ChattingDialog_cl>(), inGame->GetDialog(9));
    EXPECT_TRUE(UiMovie::JournalLines().empty());  // nothing is loaded yet
}

TEST_F(UITest, InitSetsUpTheMovieManagerAndPreparesTheChat) {
    UI().PreInit();
    auto* chat = new ChatProbe;
    // The dialog has to be in its slot before Init runs, since Init is what hands the filter words
    // to the chat. The same goes for the table row loaded below.
    GetInGamePanel()->SetInGameUI(ChattingDialog_cl::kWindowIndex, chat);
    TB_CHATTINGFILTER word{};
    word.key = 1;
    word.word = L"darn";
    qmtest::LoadTableRows<TB_CHATTINGFILTER>({word});
    UI().Init();
    // Emptying the table before the check shows that the dialog keeps its own list and does not
    // read the rows again. The word is stored in upper case: "darn" goes in and "DARN" comes out.
    qmtest::LoadTableRows<TB_CHATTINGFILTER>({});
    EXPECT_EQ(chat->GetBadWords(), std::vector<std::wstring>{L"DARN"});
    EXPECT_TRUE(UI().GetInputHandler().IsInitialized());
    EXPECT_NE(UI().GetVideoReceiverManager(), nullptr);
    EXPECT_NE(UI().GetMovieReceiverManager(), nullptr);
    // The whole journal is compared, so both the order of these four set-up calls and the absence
    // of any movie load are checked.
    EXPECT_EQ(UiMovie::JournalLines(),
              (std::vector<std::string>{"EnableMultithreadedAdvance false", "ApplyFontToTheLoader GameEtc\\fc.txt Japanese",
                                        "SetHandleWindowsInput true", "SetAbsoluteCursorPositioning true"}));
}

TEST_F(UIManagerTest, LoginToInGameSwitchLoadsAndUnloadsTheMovies) {
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    // The count runs for the life of the program: this test's changes are
    // counted from here.
    const int changesBefore = scenes.GetSceneChangeCount();
    // The login scene follows the start's null scene after the change delay.
    CGeneral::GetInstance().m_iTestClient = 0;
    CGeneral::GetInstance().m_iAuto = 0;
    // Waits out the change delay frame by frame and stops as soon as the login scene is current.
    // The check after the loop catches the case where the 40 frames were not enough.
    for (int frame = 0; frame < 40 && !scenes.IsCurrentScene("LoginScene"); ++frame) scenes.Update(0.016f);
    EXPECT_TRUE(scenes.IsCurrentScene("LoginScene"));
    RunUntilLoginPanel();
    EXPECT_TRUE(IsLoginPanelCurrent());
    SwitchScene("LoadingScene");
    qmtest::ScopedLocalPlayer player;  // the play scene activates only with one
    SwitchScene("PlayScene");
    EXPECT_TRUE(IsInGamePanelCurrent());
    // The three changes are to the login, loading and play scenes. The null scene set by Init came
    // before the count was taken.
    EXPECT_EQ(scenes.GetSceneChangeCount() - changesBefore, 3);
    // The login scene's first activation loads the in-game container hidden;
    // it stays loaded until the play scene shows it.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Load, EntryKind::Unload}),
              (std::vector<std::string>{"LoadMovie GUI\\GameContainer.gfx", "LoadMovie GUI\\loginScene.gfx",
                                        "UnloadMovie GUI\\loginScene.gfx", "LoadMovie GUI\\LoadingContainer.gfx",
                                        "UnloadMovie GUI\\LoadingContainer.gfx"}));
    // The login scene's activation unlocks the render loop once, the two
    // other scenes lock and unlock it around their panel switch, and the
    // play scene unlocks it once more when its camera is set up.
    EXPECT_EQ(uitest::LogLinesWith("SetRenderLoopLock>>").size(), 6u);
    // The six log lines add up as one for the login scene, two each for the loading and play
    // scenes, and the play scene's extra unlock. A lock left standing here would keep the render
    // loop stopped after the switch.
    EXPECT_FALSE(UI().IsRenderLoopLocked());

    // Back to the login scene: the container goes, its names with it.
    VScaleformMovieInstance* container = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    // Hands the panel its root as the running movie would, which marks the panel as loaded.
    // Without this step the IsLoaded check at the end would prove nothing.
    Fire(container, "onLoadGameContainer", {UiMovie::Root(container)});
    // Checked before the switch as well, so that the null found afterwards means the name was
    // removed and not that it had never been registered.
    EXPECT_NE(UI().GetCallbackRegistry().Lookup("onLoadChatting"), nullptr);
    SwitchScene("LoginScene");
    RunUntilLoginPanel();
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Load, EntryKind::Unload}).back(), "LoadMovie GUI\\loginScene.gfx");
    EXPECT_EQ(UI().GetCallbackRegistry().Lookup("onLoadChatting"), nullptr);
    EXPECT_FALSE(GetInGamePanel()->IsLoaded());
}

TEST_F(UIManagerTest, ShutdownUnloadsEveryMovieAndDestroysEveryPanel) {
    SceneManager::GetInstance().Init();
    qmtest::ScopedLocalPlayer player;  // the play scene activates only with one
    SwitchScene("PlayScene");
    // The current panel now refuses to unload its movie. Shutdown has to get past that refusal, or
    // the container would outlive its panel.
    UIManager::GetCurrentPanel()->SetMovieUnloadAllowed(false);
    VScaleformManager::GlobalManager().LoadMovie("GUI\\credit.gfx");  // a movie no panel shows
    UiMovie::ClearJournal();
    UI().Shutdown();
    EXPECT_EQ(VScaleformManager::GlobalManager().GetMovieCount(), 0);
    EXPECT_EQ(UI().GetPanelCount(), 0);
    EXPECT_EQ(UI().GetMessageBox(), nullptr);
    EXPECT_EQ(UIManager::GetRegisteredPanelCount(), 0);
    EXPECT_EQ(UIManager::GetCurrentPanel(), nullptr);
    EXPECT_EQ(UI().GetCallbackRegistry().Size(), 0u);
    // The order matters: the current panel gives up its own movie first, and UnloadAllMovies then
    // takes what is left, here the credit movie that no panel had loaded.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Unload}),
              (std::vector<std::string>{"UnloadMovie GUI\\GameContainer.gfx", "UnloadAllMovies",
                                        "UnloadMovie GUI\\credit.gfx"}));
}

// With no current panel there is no movie to unload first, so the sweep over all movies is the one
// line in the journal. The panels and the message box must go all the same.
TEST_F(UIManagerTest, ShutdownWithoutCurrentPanelStillCleansUp) {
    UI().Shutdown();
    EXPECT_EQ(UI().GetPanelCount(), 0);
    EXPECT_EQ(UI().GetMessageBox(), nullptr);
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{"UnloadAllMovies"});
    // A new start builds everything again.
    UI().PreInit();
    // Shutdown empties the list of registered panels too, so this count also shows that PreInit
    // registers them again and does not rely on the first start.
    EXPECT_EQ(UI().GetPanelCount(), 10);
}

TEST_F(UIManagerTest, MovieNotificationsReachThePanelsOfThatFile) {
    InGamePanel_cl* inGame = GetInGamePanel();
    QuillmarchPanelBase_cl* login = UIManager::FindPanel("LoginPanel_cl");
    // Loads the file through the movie manager and not through the panel, so the flags below can
    // come only from the load notification. It reaches the panel and the windows inside it, and
    // their callback names are registered at that moment.
    VScaleformManager::GlobalManager().LoadMovie("GUI\\GameContainer.gfx");
    EXPECT_NE(inGame->GetFlags() & UI_FLAG_LOADED, 0u);
    EXPECT_NE(inGame->GetDialog(ChattingDialog_cl::kWindowIndex)->GetFlags() & UI_FLAG_LOADED, 0u);
    // The login panel belongs to another movie file, so its flag must stay clear.
    EXPECT_EQ(login->GetFlags() & UI_FLAG_LOADED, 0u);
    EXPECT_NE(UI().GetCallbackRegistry().Lookup("onLoadGameContainer"), nullptr);
    EXPECT_NE(UI().GetCallbackRegistry().Lookup("onLoadRevival"), nullptr);
    VScaleformManager::GlobalManager().LoadMovie("GUI\\message.gfx");
    EXPECT_NE(UI().GetMessageBox()->GetFlags() & UI_FLAG_LOADED, 0u);
    VScaleformManager::GlobalManager().LoadMovie("GUI\\credit.gfx");  // no change elsewhere
    EXPECT_EQ(login->GetFlags() & UI_FLAG_LOADED, 0u);
}

TEST_F(UIManagerTest, CursorIsShownAndHiddenOnceAndClippedOnlyWithTheFocus) {
    InGamePanel_cl* inGame = GetInGamePanel();
    // Making the panel current loads its movie, which is why the container can be fetched on the
    // next line.
    UIManager::SetCurrentPanel(inGame);
    VScaleformMovieInstance* container = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    Fire(container, "onLoadGameContainer", {UiMovie::Root(container)});
    UiMovie::ClearJournal();

    // Windows keeps a display counter, not an on/off state. If the second call lowered it again,
    // to -2, a single later show would reach just -1 and the cursor would stay hidden.
    UI().ShowMouseCursor(false);
    UI().ShowMouseCursor(false);
    EXPECT_EQ(Win32Window::CursorDisplayCount(), -1);
    // Not focused: no clip applied, none recorded.
    EXPECT_EQ(Win32Window::ClipCursorCallCount(), 0);
    // The recorded state has three values: empty when no clip state has been applied, false for
    // the clip of the hidden cursor, and true for the shown, free cursor.
    EXPECT_FALSE(UI().GetCursorClipState().has_value());
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{"Invoke GameContainer.SetChattingHitDisable(false)"});

    // The focus arrives: the clip is applied now and recorded.
    Vision::Video::GetWindow()->rect = RECT{10, 20, 810, 620};
    SendMessageToUI(WM_SETFOCUS);
    EXPECT_TRUE(g_bWindowFocused);
    EXPECT_EQ(Win32Window::ClipCursorCallCount(), 1);
    EXPECT_TRUE(Win32Window::IsCursorClipped());
    EXPECT_EQ(Win32Window::ClippedRect().right, 810);
    EXPECT_EQ(UI().GetCursorClipState(), std::optional<bool>(false));
    SendMessageToUI(WM_WINDOWPOSCHANGED);  // already applied for this state
    EXPECT_EQ(Win32Window::ClipCursorCallCount(), 1);

    UI().ShowMouseCursor(true);
    // Windows shows the cursor at any count of zero or more, so the test asks for that range and
    // not for an exact number.
    EXPECT_GE(Win32Window::CursorDisplayCount(), 0);
    EXPECT_FALSE(Win32Window::IsCursorClipped());
    EXPECT_EQ(UI().GetCursorClipState(), std::optional<bool>(true));
}

TEST_F(UIManagerTest, GroundTargetClipIsNotMistakenForTheRecordedOne) {
    g_bWindowFocused = true;
    HWND window = Vision::Video::GetWindow();
    window->rect = RECT{0, 0, 816, 639};
    // The client area lies inside the window rectangle, so the edges tell which clip is in force:
    // left 8 and bottom 631 belong to the client area, right 816 to the whole window.
    window->client = RECT{8, 31, 808, 631};
    UI().ShowMouseCursor(false);
    ASSERT_EQ(UI().GetCursorClipState(), std::optional<bool>(false));
    UI().SetClipCursor(true);
    EXPECT_EQ(Win32Window::ClippedRect().left, 8);
    EXPECT_EQ(Win32Window::ClippedRect().bottom, 631);
    // The client-area clip empties the record. If false were still recorded, the return to the
    // window clip would look already applied, and the cursor would stay in the smaller area.
    EXPECT_FALSE(UI().GetCursorClipState().has_value());
    UI().SetClipCursor(false);  // the window clip of the hidden cursor again
    EXPECT_EQ(Win32Window::ClippedRect().right, 816);
    EXPECT_EQ(UI().GetCursorClipState(), std::optional<bool>(false));
}

// A clip the system refuses is not recorded as applied: the next change of
// focus or position applies it.
TEST_F(UIManagerTest, ARefusedClipIsNotRecordedAndIsAppliedLater) {
    g_bWindowFocused = true;
    Vision::Video::GetWindow()->rect = RECT{10, 20, 810, 620};
    Win32Window::FailClipCursor();
    UI().ShowMouseCursor(false);
    // The attempt was made and counted although it failed. This separates a refused clip from one
    // that was not tried, as happens without the focus.
    EXPECT_EQ(Win32Window::ClipCursorCallCount(), 1);
    EXPECT_FALSE(Win32Window::IsCursorClipped());
    EXPECT_FALSE(UI().GetCursorClipState().has_value());
    Win32Window::FailClipCursor(false);
    // The same message makes no new clip call once a state is recorded. Here the record is still
    // empty, so it tries again.
    SendMessageToUI(WM_WINDOWPOSCHANGED);
    EXPECT_TRUE(Win32Window::IsCursorClipped());
    EXPECT_EQ(UI().GetCursorClipState(), std::optional<bool>(false));
}

// The manager going away leaves the cursor shown and free: the clip of the
// hidden cursor and the client-area clip are both released.
TEST_F(UIManagerTest, DestructionReleasesTheCursorClip) {
    g_bWindowFocused = true;
    HWND window = Vision::Video::GetWindow();
    window->rect = RECT{0, 0, 816, 639};
    window->client = RECT{8, 31, 808, 631};
    for (const bool groundTarget : {false, true}) {
        {
            // Lives in the inner block so that its destructor runs at the closing brace, before
            // the checks that follow. The process-wide manager could not be destroyed this way.
            UIManager manager;
            manager.ShowMouseCursor(false);
            if (groundTarget) manager.SetClipCursor(true);
            // Confirms that the cursor really is clipped and hidden before the manager goes;
            // otherwise the checks after the block would pass without the destructor doing
            // anything.
            ASSERT_TRUE(Win32Window::IsCursorClipped());
            ASSERT_LT(Win32Window::CursorDisplayCount(), 0);
        }
        EXPECT_FALSE(Win32Window::IsCursorClipped()) << (groundTarget ? "client-area clip" : "window clip");
        EXPECT_GE(Win32Window::CursorDisplayCount(), 0);
    }
    // The manager of the process is untouched by a second one going away.
    UIManager::SetCurrentPanel(GetInGamePanel());
    EXPECT_EQ(UIManager::GetCurrentPanel(), GetInGamePanel());
}

// One session code, whether the message should come back as processed, and the lock state expected
// afterwards. Each case starts from a locked session.
struct SessionCase {
    WPARAM code;
    bool handled;
    bool locked;
};

class SessionChange : public UIManagerTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(SessionChange, LockAndUnlockAreHandledAndEveryCodeIsLogged) {
    // Starting from the locked state gives the unlock code something to change, and shows that an
    // unhandled code keeps the lock instead of resetting it.
    SendMessageToUI(WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK);
    ASSERT_TRUE(UI().IsSessionLocked());
    // Drops the line logged for the lock message above, so the history holds exactly the line of
    // the code under test.
    CDebugLog::ClearAll();
    EXPECT_EQ(SendMessageToUI(WM_WTSSESSION_CHANGE, GetParam().code), GetParam().handled);
    EXPECT_EQ(UI().IsSessionLocked(), GetParam().locked);
    char line[64];
    // The code is written as lower-case hexadecimal without a prefix, so 0x1A gives
    // "WM_WTSSESSION_CHANGE - 1a". The text before the number has 23 characters and an unsigned
    // adds at most 8, well within the 64.
    std::snprintf(line, sizeof(line), "WM_WTSSESSION_CHANGE - %x", static_cast<unsigned>(GetParam().code));
    EXPECT_EQ(CDebugLog::GetHistory(), std::vector<std::string>{line});
}

INSTANTIATE_TEST_SUITE_P(Codes, SessionChange,
                         ::testing::Values(SessionCase{WTS_SESSION_UNLOCK, true, false},
                                           SessionCase{WTS_SESSION_LOCK, true, true}, SessionCase{0x5, false, true},
                                           SessionCase{0x1A, false, true}));

TEST_F(UIManagerTest, WindowMessagesDriveFocusDragAndClose) {
    InGamePanel_cl* inGame = GetInGamePanel();
    auto* game = new CardMatchProbe;
    inGame->SetInGameUI(CardMatchGameDialog_cl::kWindowIndex, game);
    UIManager::SetCurrentPanel(inGame);
    VScaleformMovieInstance* container = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    Fire(container, "onLoadGameContainer", {UiMovie::Root(container)});
    UiMovie::ClearJournal();

    SendMessageToUI(WM_ACTIVATE, 1);  // closed window: no refresh
    game->Open(nullptr);
    SendMessageToUI(WM_ACTIVATE, 0);  // deactivation: no refresh
    SendMessageToUI(WM_ACTIVATE, 1);
    // Of the three activation messages one counts: the first came while the game window was
    // closed, and the second was a deactivation.
    EXPECT_EQ(game->refreshes, 1);

    // A press on the window frame starts the drag and one timer. Each tick then looks at the left
    // button: while it is down the drag goes on, and the first tick that finds it up ends the
    // drag, removes the timer and refreshes the card game, taking the count from 1 to 2.
    SendMessageToUI(WM_NCLBUTTONDOWN);
    EXPECT_TRUE(UI().IsWindowDragging());
    EXPECT_EQ(Win32Clock::ActiveTimerCount(), 1);
    Win32Window::SetKeyDown(VK_LBUTTON, true);
    SendMessageToUI(WM_TIMER, 1);
    EXPECT_TRUE(UI().IsWindowDragging());
    Win32Window::SetKeyDown(VK_LBUTTON, false);
    SendMessageToUI(WM_TIMER, 1);
    EXPECT_FALSE(UI().IsWindowDragging());
    EXPECT_EQ(Win32Clock::ActiveTimerCount(), 0);
    EXPECT_EQ(game->refreshes, 2);

    SendMessageToUI(WM_KILLFOCUS);
    EXPECT_FALSE(g_bWindowFocused);
    // The journal was cleared before the first message, so this also shows that activating and
    // dragging made no movie calls.
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{"Invoke GameContainer.SetFocusOut()"});
    SendMessageToUI(WM_CLOSE);
    // Closing is recorded as a request in a global counter, which lets the test send WM_CLOSE and
    // carry on.
    EXPECT_EQ(g_iCloseRequested, 1);
}

TEST_F(UIManagerTest, TimerKeepsRevivalAndCardMatchGoingWhileMinimised) {
    InGamePanel_cl* inGame = GetInGamePanel();
    auto* revival = new RevivalProbe;
    auto* game = new CardMatchProbe;
    inGame->SetInGameUI(RevivalDialog_cl::kWindowIndex, revival);
    inGame->SetInGameUI(CardMatchGameDialog_cl::kWindowIndex, game);
    revival->Open(nullptr);

    UI().UpdateWhileMinimised(1.0f);  // the in-game panel is not current
    EXPECT_TRUE(revival->updates.empty());
    UIManager::SetCurrentPanel(inGame);
    UI().UpdateWhileMinimised(1.0f);
    game->Open(nullptr);
    UI().UpdateWhileMinimised(1.0f);
    // Of the three calls the first is ignored, so the revival window gets two updates. The card
    // game was opened just before the third and gets one.
    EXPECT_EQ(revival->updates, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(game->updates, std::vector<float>{1.0f});
}

// A scene, the SetDimensions lines a resize should write there, in order, and the number of
// head-up display layouts it should cause.
struct ResizeCase {
    const char* scene;
    std::vector<std::string> movieLines;  // SetDimensions lines
    int relayouts;
};

class Resize : public UIManagerTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(Resize, FollowsTheCurrentScene) {
    qmtest::ScopedLocalPlayer player;  // the play scene activates only with one
    COptionManager::GetInstance().m_Graphic.width = 1600;
    COptionManager::GetInstance().m_Graphic.height = 900;
    InGamePanel_cl* inGame = GetInGamePanel();
    auto* hud = new HudProbe;
    inGame->SetInGameUI(InGamePanel_cl::kHeadUpDisplayIndex, hud);
    // Both movies are loaded here in every case, so differences between the expected lines come
    // from the scene and not from the test's own set-up.
    VScaleformManager::GlobalManager().LoadMovie("GUI\\GameContainer.gfx");
    VScaleformManager::GlobalManager().LoadMovie("GUI\\credit.gfx");
    SceneManager::GetInstance().Init();
    CGeneral::GetInstance().m_iTestClient = 0;
    CGeneral::GetInstance().m_iAuto = 0;
    SwitchScene(GetParam().scene);
    // The login scene shows its panel only after the intro, so one frame is not enough for its
    // movie to be there to resize.
    if (std::string(GetParam().scene) == "LoginScene") RunUntilLoginPanel();
    UiMovie::ClearJournal();
    // The scene's activation laid the panels out with its graphic options.
    hud->relayouts = 0;

    UI().ResizePanels();
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Movie}), GetParam().movieLines);
    EXPECT_EQ(hud->relayouts, GetParam().relayouts);
    int w = 0, h = 0;
    UIManager::FindPanel("CreditPanel_cl")->GetSize(w, h);
    // The credit panel takes the new width in the login scene. In the other scenes it was not
    // sized at all and still reports 0.
    EXPECT_EQ(w, std::string(GetParam().scene) == "LoginScene" ? 1600 : 0);
}

// In the play scene the container is resized and its display laid out once. In the login scene the
// container, login and credit movies are resized, but the display is left alone. The last scene
// resizes nothing, even though movies are loaded.
INSTANTIATE_TEST_SUITE_P(
    Scenes, Resize,
    ::testing::Values(ResizeCase{"PlayScene", {"SetDimensions GameContainer 0,0,1600,900"}, 1},
                      ResizeCase{"LoginScene",
                                 {"SetDimensions GameContainer 0,0,1600,900", "SetDimensions loginScene 0,0,1600,900",
                                  "SetDimensions credit 0,0,1600,900"},
                                 0},
                      ResizeCase{"SimpleScene", {}, 0}));

struct StageCase {
    std::vector<std::pair<const char*, Value>> stage;  // members of "stage"; empty: no stage at all
    // The stage size expected after the update; 1920 by 1080 stands wherever a member gives no
    // usable number.
    int width, height;
};

class StageSize : public UIManagerTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageSize, TakesOnlyDefinedPositiveNumbers) {
    InGamePanel_cl* inGame = GetInGamePanel();
    VScaleformMovieInstance* container = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
    Value root = UiMovie::Root(container);
    if (!GetParam().stage.empty()) {
        Value stage = UiMovie::AddObject(root, "stage");
        for (const auto& [name, value] : GetParam().stage) UiMovie::Define(stage, name, value);
    }
    Fire(container, "onLoadGameContainer", {root});
    // The cases that expect 1920 by 1080 could pass with a movie that was never bound, so the test
    // first makes sure that the panel has its root.
    ASSERT_TRUE(inGame->IsLoaded());
    UI().UpdateStageSize();
    EXPECT_EQ(UI().GetStageWidth(), GetParam().width);
    EXPECT_EQ(UI().GetStageHeight(), GetParam().height);
}

// Each member is judged alone: a stage with just a height of 600 gives 1920 by 600. Fractions are
// cut off, so 720.9 becomes 720. A missing or undefined member, NaN, a negative number and a
// string all leave the default.
INSTANTIATE_TEST_SUITE_P(
    Members, StageSize,
    ::testing::Values(StageCase{{}, 1920, 1080},
                      StageCase{{{"stageWidth", Value(1280)}, {"stageHeight", Value(720.9)}}, 1280, 720},
                      StageCase{{{"stageHeight", Value(600)}}, 1920, 600},
                      StageCase{{{"stageWidth", Value(std::nan(""))}, {"stageHeight", Value(-5)}}, 1920, 1080},
                      StageCase{{{"stageWidth", Value("wide")}, {"stageHeight", Value()}}, 1920, 1080}));

TEST_F(UIManagerTest, OutGameShortcutsReachTheirPanels) {
    auto* change = FindUIPanel<OutGameSceneChangePanel_cl>();
    auto* credit = FindUIPanel<CreditPanel_cl>();
    // Both flags start as true so that the request's effect shows: the start flag must drop while
    // the end flag stays.
    change->SetBeginDone(true);
    change->SetEndDone(true);
    UI().BeginSceneChange();
    EXPECT_FALSE(UI().IsSceneChangeBeginDone());
    EXPECT_TRUE(UI().IsSceneChangeEndDone());
    EXPECT_TRUE(change->IsMovieLoaded());
    VScaleformMovieInstance* movie = change->GetMovieInstance();
    Fire(movie, "onLoadSceneChangeRoot");  // unknown to the client: ignored
    Fire(movie, "onLoadOutGameSceneChange", {UiMovie::Root(movie)});
    UI().BeginSceneChange();  // already loaded: only the call
    Fire(movie, "onFinishedStartEffect");
    EXPECT_TRUE(UI().IsSceneChangeBeginDone());
    UI().EndSceneChange();
    EXPECT_FALSE(UI().IsSceneChangeEndDone());
    Fire(movie, "onFinishedEndEffect");
    EXPECT_TRUE(UI().IsSceneChangeEndDone());

    UI().ShowCredit(true);  // loads the credit movie; its value is not bound yet, so no call
    EXPECT_TRUE(credit->IsCreditShown());
    EXPECT_TRUE(UI().OpenOutGameOption());
    UI().CloseOutGamePanels();
    UI().CloseOutGameOption();
    EXPECT_FALSE(change->IsMovieLoaded());
    EXPECT_FALSE(FindUIPanel<OutGameOption>()->IsMovieLoaded());
    // Two start requests leave one load and one SetSceneChange(0): the first loaded the movie but
    // had no bound root to call, and the second found the movie loaded. The unloads follow in the
    // order scene change, credit, option.
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Invoke, EntryKind::Load, EntryKind::Unload}),
              (std::vector<std::string>{"LoadMovie GUI\\outgamescenechange.gfx",
                                        "Invoke outgamescenechange.SetSceneChange(0)",
                                        "Invoke outgamescenechange.SetSceneChange(1)",
                                        "LoadMovie GUI\\credit.gfx",
                                        "LoadMovie GUI\\outgameOptionSetting.gfx",
                                        "UnloadMovie GUI\\outgamescenechange.gfx",
                                        "UnloadMovie GUI\\credit.gfx",
                                        "UnloadMovie GUI\\outgameOptionSetting.gfx"}));
}

TEST_F(UIManagerTest, SceneChangeCollectsTheContainersGarbageOncePerChange) {
    SceneManager::GetInstance().Init();
    qmtest::ScopedLocalPlayer player;  // the play scene activates only with one
    SwitchScene("PlayScene");
    UiMovie::ClearJournal();
    // The scene switch allows one collection and the first notification uses it up. The second
    // finds nothing due, so a repeated notification does not collect again.
    Vision::Callbacks().OnAfterSceneLoaded.TriggerCallbacks();
    Vision::Callbacks().OnAfterSceneLoaded.TriggerCallbacks();
    EXPECT_EQ(UiMovie::JournalLines(), std::vector<std::string>{"CollectGarbage GameContainer 2"});
}

TEST_F(UIManagerTest, DistrictEventReachesTheVideoReceivers) {
    // The video receivers' movie switch itself is tested with the media.
    VGamePluginBandiVideoReceiverManager* receivers = UI().GetVideoReceiverManager();
    ASSERT_NE(receivers, nullptr);
    // The manager can also be found by its receiver type. Both ways must lead to the same object,
    // because other code may look it up without going through the UI manager.
    EXPECT_EQ(IVMovieReceiverManager_cl::GetInstance(VGamePluginBandiVideoReceiverManager::kReceiverType), receivers);
    VDistrict6EventDataObject_cl on(&GamePluginCallbacks::Callbacks().OnDistrict6Event, true, "Movie/Festival.avi");
    GamePluginCallbacks::Callbacks().OnDistrict6Event.TriggerCallbacks(&on);  // no receivers: nothing to do
    UI().Shutdown();
    // Shutdown must take the manager out of the lookup by type as well, or a later lookup would
    // return a stale pointer. The local pointer is not used again from here on.
    EXPECT_EQ(IVMovieReceiverManager_cl::GetInstance(VGamePluginBandiVideoReceiverManager::kReceiverType), nullptr);
}

TEST_F(UIManagerTest, ShowScaleformActionFlipsEveryMovie) {
    RunLoadTimeRegistrations();  // the action is registered while the program loads
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().LoadMovie("GUI\\credit.gfx");
    // The action takes no argument and flips the state, so the first run hides the movies and the
    // second shows them. The journal has one manager call per run, not one per movie.
    EXPECT_TRUE(Vision::GetActionManager().Execute("ShowScaleform"));
    EXPECT_FALSE(movie->IsVisible());
    EXPECT_TRUE(Vision::GetActionManager().Execute("ShowScaleform"));
    EXPECT_TRUE(movie->IsVisible());
    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Manager}),
              (std::vector<std::string>{"ShowAll false", "ShowAll true"}));
}

TEST_F(UIManagerTest, RenderLoopLockIsKeptAndLogged) {
    UI().SetRenderLoopLock(true);
    EXPECT_TRUE(UI().IsRenderLoopLocked());
    // The log writes the flag as a number, 1 for locked and 0 for unlocked, and each of the two
    // calls leaves its own line.
    UI().SetRenderLoopLock(false);
    EXPECT_EQ(uitest::LogLinesWith("SetRenderLoopLock"),
              (std::vector<std::string>{"SetRenderLoopLock>> 1", "SetRenderLoopLock>> 0"}));
}

}  // namespace

namespace {

// Activation applies the game's mouse speed when the system's differs; losing
// the focus puts the remembered system speed back.
TEST_F(UIManagerTest, MouseSpeedFollowsTheWindowFocus) {
    // References, not copies: the writes below change the live settings that the manager reads,
    // and the checks see what it wrote back.
    auto& system = Win32Window::Settings();
    auto& game = COptionManager::GetInstance().m_Game;
    // The option manager is shared by the whole process, so the test puts the old value back at
    // its end. The checks in between are EXPECTs, which let that last line run even when one of
    // them fails.
    const int savedSpeed = game.mouseSensitivity;
    system.mouseSpeed = 10;
    game.mouseSensitivity = 15;
    // Activation remembers the system's 10 and applies the game's 15. Losing the focus restores
    // the 10, so other programs do not keep the game's speed.
    SendMessageToUI(WM_ACTIVATE, 1);
    EXPECT_EQ(system.mouseSpeed, 15);
    SendMessageToUI(WM_KILLFOCUS);
    EXPECT_EQ(system.mouseSpeed, 10);
    game.mouseSensitivity = savedSpeed;
}

}  // namespace
