/*
 * Supports UI tests with probe panels whose callbacks count their calls, a recorder that turns UI
 * events into text, helpers that drive movies the way Flash content would, and fixtures that reset
 * global state. Calls enter through UiMovie::FireExternalInterface; the probes publish callback
 * tables naming the handlers, and tests read the counters and lists afterwards. Much of the state
 * lives in process-wide singletons, so UITest clears it both before and after a test.
 * UIManagerTest builds on that reset and then starts the UI manager.
 */
#include "UITestSupport.h"

#include "Support/ParserSocket.h"

#include "Engine/VInputManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CNoticePopupManager.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIEventCallbacks.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Time.h"
#include "Win32/Window.h"
#include "Support/TestPaths.h"

namespace uitest {

// Matches by plain, case-sensitive substring and keeps the history's order. An empty part matches
// every line, so LogHas("") only tells whether anything was logged.
std::vector<std::string> LogLinesWith(const std::string& part) {
    std::vector<std::string> lines;
    for (const auto& line : CDebugLog::GetHistory())
        if (line.find(part) != std::string::npos) lines.push_back(line);
    return lines;
}

bool LogHas(const std::string& part) { return !LogLinesWith(part).empty(); }

// --- ProbeUI -------------------------------------------------------------------------

std::span<const UICallbackEntry> ProbeUI::CallbackTable() {
    // The table has static storage because the returned span only points at it; a local array
    // would be gone once the function returned.
    static constexpr UICallbackEntry kTable[] = {
        UICallback<&ProbeUI::onLoadCombo>("onLoadCombo", nullptr),
        UILoadCallback("onLoadProbe"),
        UILoadCallback("onLoadProbeCrossHair", "CrossHair"),
        UICallback<&ProbeUI::onProbeNumber>("onProbeNumber", "n"),
        UICallback<&ProbeUI::onProbeMixed>("onProbeMixed", "nsbod"),
        UICallback<&ProbeUI::onProbeOpen>("onProbeOpen", "n*"),
    };
    return kTable;
}

void ProbeUI::OnLoadMovieValue(const char* name) {
    VSmartPtr<VScaleformValue> value = GetMovieValue(name);
    loadedValues.push_back({name, value ? value->GetGFxValue().GetPath() : std::string("<none>")});
}

ScaleformListenerResult_t* ProbeUI::onLoadCombo(VOnExternalInterfaceCall*) {
    ++comboCalls;
    return CreateListenerResult("Combo");
}

ScaleformListenerResult_t* ProbeUI::onProbeNumber(VOnExternalInterfaceCall*) {
    ++numberCalls;
    return nullptr;
}

ScaleformListenerResult_t* ProbeUI::onProbeMixed(VOnExternalInterfaceCall*) {
    ++mixedCalls;
    return nullptr;
}

ScaleformListenerResult_t* ProbeUI::onProbeOpen(VOnExternalInterfaceCall*) {
    ++openCalls;
    return nullptr;
}

// Uses the same call name and argument string as ProbeUI but its own counter, so a test can tell
// which of the two objects received onProbeNumber.
std::span<const UICallbackEntry> RivalUI::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UICallback<&RivalUI::onProbeNumber>("onProbeNumber", "n"),
    };
    return kTable;
}

ScaleformListenerResult_t* RivalUI::onProbeNumber(VOnExternalInterfaceCall*) {
    ++numberCalls;
    return nullptr;
}

std::span<const UICallbackEntry> ProbeDialog::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadProbeDialog"),
    };
    return kTable;
}

// --- EventRecorder --------------------------------------------------------------------

EventRecorder::EventRecorder() {
    UIEventCallbacks::OnDialogOpened.RegisterCallback(this);
    UIEventCallbacks::OnDialogClosed.RegisterCallback(this);
    UIEventCallbacks::OnUIModeChanged.RegisterCallback(this);
}

EventRecorder::~EventRecorder() = default;

void EventRecorder::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (auto* status = dynamic_cast<DialogStatusDataObject_cl*>(data)) {
        // The sender alone decides the wording: anything other than OnDialogOpened is written as
        // closed. A dialog Foo opened with status 1 becomes "opened Foo 1".
        events.push_back(std::string(data->m_pSender == &UIEventCallbacks::OnDialogOpened ? "opened " : "closed ") +
                         status->m_sClassName.AsChar() + " " + std::to_string(status->m_iStatus));
    } else if (auto* mode = dynamic_cast<UIModeChangeDataObject_cl*>(data)) {
        events.push_back(mode->m_bUIMode ? "ui mode" : "game mode");
    }
}

// --- Movies and message boxes ------------------------------------------------------------

MovieLoadCall::MovieLoadCall(std::string movieName, std::string callName)
    : m_movieName(std::move(movieName)), m_callName(std::move(callName)) {
    VScaleformManager::OnMovieLoadedCallback.RegisterCallback(this);
}

void MovieLoadCall::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The unchecked cast relies on this object being registered with OnMovieLoadedCallback only;
    // registering it elsewhere would need a dynamic_cast as in EventRecorder.
    auto* loaded = static_cast<VScaleformDataObject*>(data);
    VScaleformMovieInstance* movie = loaded->m_pMovieInstance;
    // The callback is shared by all movies, so loads of other movies are ignored here.
    if (!movie || m_movieName != movie->GetMovieName()) return;
    UiMovie::FireExternalInterface(movie, m_callName.c_str(), {UiMovie::Root(movie)});
}

// Makes the named panel current and plays the part of its movie's script by firing the panel's
// load call once the movie has loaded. Returns null if no panel has that name.
VScaleformMovieInstance* ShowPanel(const char* className) {
    QuillmarchPanelBase_cl* panel = UIManager::FindPanel(className);
    if (!panel) return nullptr;
    const char* loadCall = nullptr;
    for (const UICallbackEntry& entry : panel->GetCallbackTable()) {
        // The panel's own load call: the plain binding one, or a handler of
        // its own (the in-game container's set-up) named as a load call.
        const bool isLoadCall = entry.thunk == &UICallbackBindThunk ||
                              (std::string_view(entry.name).starts_with("onLoad") && entry.args &&
                               std::string_view(entry.args) == "o*");
        // The first match wins. Entries with a bindValue are passed over because they bind a named
        // child, not the panel's root. In ProbeUI's table, onLoadCombo is skipped for its null
        // args and onLoadProbe is taken.
        if (isLoadCall && !entry.bindValue) {
            loadCall = entry.name;
            break;
        }
    }
    std::string movieName = panel->GetMovieFileName();
    // Reduces the path to the bare movie name: "a\b.swf" becomes "b.swf", then "b". Without a
    // separator, npos + 1 wraps to 0 and the whole name is kept.
    movieName = movieName.substr(movieName.find_last_of("\\/") + 1);
    movieName = movieName.substr(0, movieName.find_last_of('.'));
    // Must exist before SetCurrentPanel, so that it is already listening if the movie loads during
    // that call.
    MovieLoadCall load(movieName, loadCall ? loadCall : "");
    UIManager::SetCurrentPanel(panel);
    return panel->GetMovieInstance();
}

VScaleformMovieInstance* MessageBoxHostMovie() {
    // The in-game panel takes precedence while it is current; otherwise the current panel hosts
    // the boxes. The result is null when there is no panel.
    QuillmarchPanelBase_cl* host = IsInGamePanelCurrent() ? GetInGamePanel() : UIManager::GetCurrentPanel();
    return host ? host->GetMovieInstance() : nullptr;
}

TB_UI_STRING TextRow(std::uint32_t id, std::wstring text) {
    // Value-initialised, so the fields not set here have defined values.
    TB_UI_STRING row{};
    row.key = id;
    row.text = std::move(text);
    return row;
}

void ResetParserSocket() { qmtest::ResetParserSocket(); }

::testing::AssertionResult AnswerBox(int boxId, int button) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    // Checked first, so a click meant for a box that never opened fails with its id instead of
    // being fired unnoticed. Success only means the click was sent, not that the box closed.
    if (!box || !box->IsMessageBoxOpen(boxId))
        return ::testing::AssertionFailure() << "box " << boxId << " is not open";
    VScaleformMovieInstance* movie = MessageBoxHostMovie();
    if (!movie) return ::testing::AssertionFailure() << "no movie hosts the message boxes";
    UiMovie::FireExternalInterface(movie, "onMessageBoxClick", {boxId, button});
    return ::testing::AssertionSuccess();
}

// --- Fixtures -------------------------------------------------------------------------


UITest::UITest() : m_cwd(QM_SAMPLE_ROOT) {}

void UITest::SetUp() {
    // Nothing saved by an earlier test in the root this test runs in.
    qmtest::ResetSampleRootSaves();
    // Its listener holds the callback registry. The cursor is shown again: the
    // last test's shutdown may have closed a window that hid it.
    UIManager::GetInstance().ResetCursorForTests();
    UiMovie::ResetAll();
    CDebugLog::ClearAll();
    Win32Window::ResetAll();
    // Has to follow ResetAll, which would otherwise discard the new window.
    Win32Window::CreateMainWindow("Quillmarch");
    Win32Clock::KillAllTimers();
    UIConfig::ResetSettings();
    // A 1280 x 720 window.
    CGraphicOption& graphic = COptionManager::GetInstance().m_Graphic;
    graphic = CGraphicOption{};
    graphic.screenMode = 0;
    graphic.width = 1280;
    graphic.height = 720;
    SetMyPlayer(nullptr);
    g_bWindowFocused = false;
    g_iCloseRequested = 0;
    SceneManager::GetInstance().DeInit();
    // Each test is a new process: the login scene preloads the in-game panel.
    LoginScene::ForgetInGamePanelPreload();
    // No notice pop-up open or offered: an open one keeps the in-game panel
    // out of game cursor mode.
    CNoticePopupManager::GetInstance().Release();
    // No pad plugged in, no key or button held: the play scene's frame tells
    // a pad that came or went since the last frame in a box. The options
    // remember the unplugged pad too (a watch while the pad is not in use
    // shows nothing).
    VInputManagerPC::ResetDevices();
    COptionManager& options = COptionManager::GetInstance();
    // The watch runs with useGamePad forced to 1 so that it notices the missing pad, then the
    // setting is put back. This depends on ResetDevices having run already.
    if (options.GetLastPadState()) {
        const int useGamePad = options.m_Control.useGamePad;
        options.m_Control.useGamePad = 1;
        options.WatchGamePadConnection();
        options.m_Control.useGamePad = useGamePad;
    }
}

void UITest::TearDown() {
    UIManager& ui = UIManager::GetInstance();
    ui.ShowMouseCursor(true);
    // Shutdown comes before the movie and window resets, so the UI manager closes down while those
    // it uses still exist.
    ui.Shutdown();
    SceneManager::GetInstance().DeInit();
    QuillmarchDialogBase_cl::SetModal(nullptr);
    SetMyPlayer(nullptr);
    CNoticePopupManager::GetInstance().Release();
    VInputManagerPC::ResetDevices();
    UiMovie::ResetAll();
    Win32Window::ResetAll();
}

VScaleformMovieInstance* UITest::MakeMovie(const char* fileName) { return UiMovie::CreateMovie(fileName); }

void UITest::Fire(VScaleformMovieInstance* movie, const char* name, const std::vector<Scaleform::GFx::Value>& args) {
    UiMovie::FireExternalInterface(movie, name, args);
}

void UIManagerTest::SetUp() {
    UITest::SetUp();
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    // Drops what PreInit and Init left in the journal and log, so a test's checks see only entries
    // from its own actions.
    UiMovie::ClearJournal();
    CDebugLog::ClearAll();
}

}  // namespace uitest
