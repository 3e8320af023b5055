/*
 * Brings a client into the play scene with fakes behind the area ports, so that tests can read the
 * effects of a key as lines of text. RecordingPorts installs its fakes through the global port
 * setters and clears those setters when it is destroyed; the logging fakes share one list, which
 * keeps the order of calls across ports. SetUp resets the global state, builds the UI and the
 * scene, fires the movie's load callbacks that bind the probe windows, and clears the records
 * last. Window toggles do not pass through the ports but are read back from the movie journal.
 */
#include "InputTestSupport.h"

#include <cstdio>

#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Scene/SceneManager.h"
#include "Support/LocalPlayer.h"
#include "System/General.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Time.h"
#include "Win32/Window.h"
#include "Support/TestPaths.h"

namespace inputtest {

void SetEngineTime(float seconds) {
    // An installed timer is reused and only its time is set. TearDown removes the timer, so the
    // next test gets a new one here.
    if (!Vision::GetTimer()) Vision::SetTimer(new ManualTimer);
    Vision::GetTimer()->SetTime(seconds);
}

namespace {
// Cuts each wide character down to one char, so only plain ASCII text such as "Not here" comes
// through unchanged.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
// With %g trailing zeros disappear: 1, 2.5 and 0 become "(1, 2.5, 0)".
std::string Vec(const hkvVec3& v) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%g, %g, %g)", v.x, v.y, v.z);
    return text;
}
}  // namespace

// ---- RecordingPorts ----

RecordingPorts::RecordingPorts() {
    // The log pointers have no initial value, so they are set before any fake is installed and can
    // be called.
    player.log = chat.log = hud.log = camera.log = world.log = helpPopups.log = windows.log = objects.log = &calls;
    SetObjectRegistryPort(&objects);
    SetPlayerPort(&player);
    SetKeyBindingPort(&bindings);
    SetCommunityPort(&community);
    SetChatPort(&chat);
    SetHudPort(&hud);
    SetCameraPort(&camera);
    SetCutScenePort(&cutScene);
    SetWorldPort(&world);
    SetServerOptionPort(&serverOptions);
    SetHelpPopupPort(&helpPopups);
    SetWindowPort(&windows);
}

// Every port goes back to null, not to an earlier one. In PlaySceneTest this runs after TearDown,
// so the UI is shut down while the fakes are still installed.
RecordingPorts::~RecordingPorts() {
    SetPlayerPort(nullptr);
    SetKeyBindingPort(nullptr);
    SetCommunityPort(nullptr);
    SetChatPort(nullptr);
    SetHudPort(nullptr);
    SetCameraPort(nullptr);
    SetCutScenePort(nullptr);
    SetWorldPort(nullptr);
    SetServerOptionPort(nullptr);
    SetHelpPopupPort(nullptr);
    SetWindowPort(nullptr);
    SetObjectRegistryPort(nullptr);
}

std::vector<std::string> RecordingPorts::CallsWith(const std::string& prefix) const {
    std::vector<std::string> out;
    // A search limited to position 0 matches only at the start of a line: "box" finds "box 22000"
    // but not "reserve box 22003".
    for (const auto& line : calls)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

bool RecordingPorts::Player::InputProcess(int key, int state) {
    log->push_back("player input " + std::to_string(key) + " " + std::to_string(state));
    return usesKeys;
}
void RecordingPorts::Player::SetPerformanceVisible(bool visible) {
    log->push_back(std::string("player performance visible ") + (visible ? "true" : "false"));
}
// Records only whether the pointer was null, as an address would differ from run to run.
void RecordingPorts::Player::AddAlphaObject(void* object) {
    log->push_back(object ? "player add alpha object" : "player add alpha null");
}
void RecordingPorts::Player::RemoveAlphaObject(void* entity) {
    log->push_back(entity ? "player remove alpha object" : "player remove alpha null");
}

// Uses find because operator[] would add an empty entry for an action that was merely asked about.
bool RecordingPorts::Bindings::IsKeyBoundToAction(int action, int key) {
    auto it = keys.find(action);
    return it != keys.end() && it->second.count(key) != 0;
}
// Without a key the answer is 127. With several keys the set's order decides: for 160 and 161 it
// is 160.
int RecordingPorts::Bindings::GetActionKey(int action) {
    auto it = keys.find(action);
    return it == keys.end() || it->second.empty() ? 127 : *it->second.begin();
}

void RecordingPorts::Chat::AddSystemLine(const std::wstring& text) { log->push_back("chat line " + Narrow(text)); }

void RecordingPorts::Hud::SetVisibleVoiceRing(bool visible) {
    log->push_back(std::string("voice ring ") + (visible ? "shown" : "hidden"));
}
void RecordingPorts::Hud::SetCrossHairVisible(bool visible) {
    log->push_back(std::string("crosshair ") + (visible ? "shown" : "hidden"));
}

void RecordingPorts::Camera::SetFollowCameraEnable(bool enable) {
    log->push_back(std::string("follow camera ") + (enable ? "on" : "off"));
}
void RecordingPorts::Camera::SetVectors(const hkvVec3& first, const hkvVec3& second) {
    log->push_back("camera vectors " + Vec(first) + " " + Vec(second));
}

bool RecordingPorts::Windows::HandleEscape() {
    log->push_back("escape");
    return escapeDoesSomething;
}
// The box stays open until Answer is called with its id. Showing the same id again replaces the
// stored answer.
void RecordingPorts::Windows::ShowMessageBox(int messageId, Answer answer) {
    log->push_back("box " + std::to_string(messageId));
    open[messageId] = std::move(answer);
}

bool RecordingPorts::Answer(int messageId, int button) {
    auto it = windows.open.find(messageId);
    if (it == windows.open.end()) return false;
    // The answer is taken out and its entry erased before the call, because the answer may itself
    // show a box and so write to this map. A second press on the same box finds nothing and
    // returns false.
    IWindowPort::Answer answer = std::move(it->second);
    windows.open.erase(it);
    if (answer) answer(button);
    return true;
}

// ---- ProbeWindow ----

ProbeWindow::ProbeWindow(int index)
    : QuillmarchDialogBase_cl(eDialogAttribute_Default),
      m_sClassName("W" + std::to_string(index)),
      m_sRootName(m_sClassName),
      m_sLoadName("onLoad" + m_sClassName),
      m_Entry(UILoadCallback(m_sLoadName.c_str())) {}

// The root name must match the clip that SetUp adds for this index, since that name appears in the
// journal lines which Toggles reads.
void ProbeWindow::Create() {
    QuillmarchDialogBase_cl::Create();
    SetRootValueName(m_sRootName.c_str());
}

// ---- PlaySceneTest ----

PlaySceneTest::PlaySceneTest() : m_cwd(QM_SAMPLE_ROOT) {}

void PlaySceneTest::SetUp() {
    // Nothing saved by an earlier test in the root this test runs in.
    qmtest::ResetSampleRootSaves();
    // UI, scene, option and window state is global and outlives a test, so it is reset before
    // anything is built on it.
    UIManager& ui = UIManager::GetInstance();
    UiMovie::ResetAll();
    CDebugLog::ClearAll();
    Win32Window::ResetAll();
    Win32Window::CreateMainWindow("Quillmarch");
    Win32Clock::KillAllTimers();
    UIConfig::ResetSettings();
    COptionManager::GetInstance() = COptionManager();
    SetMyPlayer(nullptr);
    SceneManager::GetInstance().DeInit();
    SetEngineTime(0.0f);
    CGeneral::GetInstance().m_byUIHideStep = 0;

    ui.PreInit();
    ui.Init();
    panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    // The windows join the panel before their load callbacks fire below. The map keeps plain
    // pointers for look-up; the fixture does not delete them.
    for (int index : WindowIndexes()) {
        auto* window = new ProbeWindow(index);
        ASSERT_TRUE(panel->SetInGameUI(index, window));
        windows[index] = window;
    }
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    {
        // The play scene activates only with a local player; these tests
        // run without one afterwards.
        qmtest::ScopedLocalPlayer player;
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        // The scene change is carried out here, so the scoped player has to live past this call.
        scenes.Update(0.0f);
    }
    ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
    ASSERT_TRUE(IsInGamePanelCurrent());

    movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    Scaleform::GFx::Value root = UiMovie::Root(movie);
    UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
    UiMovie::FireExternalInterface(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
    for (const auto& [index, window] : windows) {
        // Must repeat the name the window built for itself: index 13 listens for "onLoadW13".
        const std::string name = "W" + std::to_string(index);
        UiMovie::FireExternalInterface(movie, ("onLoad" + name).c_str(), {UiMovie::AddClip(root, name.c_str())});
        ASSERT_TRUE(window->IsLoaded()) << name;
    }
    panel->SetCursorMode(false);
    // The panel's chat window took the chat port when it loaded; these tests
    // watch the key actions' calls on the recording one.
    SetChatPort(&ports.chat);
    // Comes last so that lines written while setting up do not count as a test's own.
    UiMovie::ClearJournal();
    CDebugLog::ClearAll();
    ports.calls.clear();
}

void PlaySceneTest::TearDown() {
    UIManager& ui = UIManager::GetInstance();
    ui.ShowMouseCursor(true);
    ui.Shutdown();
    SceneManager::GetInstance().DeInit();
    // The modal dialog is static state and must not go on naming a window of this test.
    QuillmarchDialogBase_cl::SetModal(nullptr);
    UiMovie::ResetAll();
    Win32Window::ResetAll();
    COptionManager::GetInstance() = COptionManager();
    Vision::SetTimer(nullptr);
}

// A line such as "Invoke GameContainer/W13.onToggleUI()" yields 13. Lines for other clips fail
// before the number and are skipped; repeated toggles are kept.
std::vector<int> PlaySceneTest::Toggles() const {
    std::vector<int> indexes;
    for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke})) {
        int index = -1;
        if (std::sscanf(line.c_str(), "Invoke GameContainer/W%d.onToggleUI()", &index) == 1) indexes.push_back(index);
    }
    return indexes;
}

ProbeWindow* PlaySceneTest::Window(int index) const {
    auto it = windows.find(index);
    return it == windows.end() ? nullptr : it->second;
}

// Clears the journal so that this opening is not counted as a toggle by the test. A window already
// open stays open. A failed assertion here leaves only this helper, not the calling test.
void PlaySceneTest::OpenWindow(int index) {
    ProbeWindow* window = Window(index);
    ASSERT_NE(window, nullptr);
    if (!window->IsOpen()) window->DialogToggle(nullptr);
    UiMovie::ClearJournal();
}

bool PlaySceneTest::PanelVisible() const { return panel->IsVisible(); }

}  // namespace inputtest
