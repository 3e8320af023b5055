/*
 * Owns the UI panels and the shared message box, and routes engine callbacks and window messages
 * to them. PreInit creates the panels from a fixed table, Init subscribes to the callbacks, and
 * Shutdown undoes both in a set order. Panels are owned by m_Panels, while the name registry and
 * the current-panel pointer hold plain pointers that ForgetPanel must clear. Movie events reach a
 * panel by movie file name; everything else finds it by registered name. The cursor code keeps
 * visibility, clip and window focus in step.
 */
#include "UI/Framework/UIManager.h"

#include <algorithm>
#include <cstring>

#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Scene/SceneManager.h"
#include "System/General.h"
#include "System/VGamePluginBandiVideoReceiverManager.h"
#include "UI/OutGame/CharacterCreatePanel_cl.h"
#include "UI/OutGame/CharacterCustormizingPanel_cl.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/OutGame/CreditPanel_cl.h"
#include "UI/Dialog/Events/CardMatchGameDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Hud/RevivalDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/LoadingPanel_cl.h"
#include "UI/OutGame/LoginPanel_cl.h"
#include "UI/OutGame/OutGameOption.h"
#include "UI/OutGame/OutGameSceneChangePanel_cl.h"
#include "UI/OutGame/ServerSelectPanel_cl.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VGamePluginScaleformReceiverManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"
#include "Win32/Time.h"
#include "Win32/Window.h"

namespace {

constexpr UINT_PTR kCaptionDragTimerId = 1;
constexpr UINT kCaptionDragTimerMs = 10;
constexpr unsigned kUiCollectGarbageFlags = 2;

// Gives every panel class the same plain function signature, so the table can hold its constructor
// as a pointer. The caller takes ownership of the new object.
template <class T>
QuillmarchPanelBase_cl* MakePanel(const char* movieFileName) {
    return new T(movieFileName);
}

// T must supply kClassName, a static CallbackTable and a constructor taking the movie file name.
// The callback table is stored as a function, so the callback catalogue can read a panel's rows
// without creating the panel.
template <class T>
constexpr UIPanelRow PanelRow(const char* movieBaseName) {
    return UIPanelRow{T::kClassName, movieBaseName, &MakePanel<T>, &T::CallbackTable};
}

// The panels, in creation order.
constexpr UIPanelRow kPanelTable[] = {
    PanelRow<LoginPanel_cl>("loginScene"),
    PanelRow<ServerSelectPanel_cl>("severSelectScene"),
    PanelRow<CharacterSelectPanel_cl>("characterSelectScene"),
    PanelRow<CharacterCreatePanel_cl>("classSelectScene"),
    PanelRow<CharacterCustormizingPanel_cl>("customizingScene"),
    PanelRow<OutGameSceneChangePanel_cl>("outgamescenechange"),
    PanelRow<CreditPanel_cl>("credit"),
    PanelRow<OutGameOption>("outgameOptionSetting"),
    PanelRow<LoadingPanel_cl>("LoadingContainer"),
    PanelRow<InGamePanel_cl>(InGamePanel_cl::kMovieBaseName),
};

// The out-game panels a resize in the login scene reaches, in this order.
constexpr const char* kLoginScenePanels[] = {
    LoginPanel_cl::kClassName,         CharacterSelectPanel_cl::kClassName,
    ServerSelectPanel_cl::kClassName,  CharacterCreatePanel_cl::kClassName,
    CharacterCustormizingPanel_cl::kClassName, OutGameSceneChangePanel_cl::kClassName,
    CreditPanel_cl::kClassName,        OutGameOption::kClassName,
};

}  // namespace

// --- Lookups (UI/Framework/UIPanelLookup.h) -------------------------------------------------

QuillmarchPanelBase_cl* UIFindPanel(const char* name) { return UIManager::FindPanel(name); }

InGamePanel_cl* GetInGamePanel() { return FindUIPanel<InGamePanel_cl>(); }

CharacterCreatePanel_cl* FindCharacterCreatePanel() { return FindUIPanel<CharacterCreatePanel_cl>(); }

namespace {
// The null test on the current panel matters: without it, no current panel and an unregistered
// name would compare as equal and give true.
bool IsPanelCurrent(const char* name) {
    QuillmarchPanelBase_cl* current = UIManager::GetCurrentPanel();
    return current && current == UIManager::FindPanel(name);
}
}  // namespace

bool IsInGamePanelCurrent() { return IsPanelCurrent(InGamePanel_cl::kClassName); }
bool IsLoadingPanelCurrent() { return IsPanelCurrent(LoadingPanel_cl::kClassName); }
bool IsLoginPanelCurrent() { return IsPanelCurrent(LoginPanel_cl::kClassName); }
bool IsCharacterSelectPanelCurrent() { return IsPanelCurrent(CharacterSelectPanel_cl::kClassName); }
bool IsCharacterCreatePanelCurrent() { return IsPanelCurrent(CharacterCreatePanel_cl::kClassName); }

// Gives an empty pointer when no panel is current, so callers must test the result before using
// it.
VSmartPtr<VScaleformValue> GetCurrentPanelRootValue() {
    QuillmarchPanelBase_cl* current = UIManager::GetCurrentPanel();
    return current ? current->GetRootValue() : VSmartPtr<VScaleformValue>();
}

VSmartPtr<VScaleformValue> GetInGamePanelValue() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetMovieValue("InGamePanel") : VSmartPtr<VScaleformValue>();
}

VSmartPtr<VScaleformValue> GetIconManagerValue() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetMovieValue("IconManager") : VSmartPtr<VScaleformValue>();
}

// Arrays and objects are made by the movie that will use them, so the caller has to pick the right
// one: inGame takes the in-game panel even when another panel is current. Without a running movie
// `out` is left exactly as it was passed in.
void CreatePanelMovieArray(Scaleform::GFx::Value& out, bool inGame) {
    QuillmarchPanelBase_cl* panel = inGame ? GetInGamePanel() : UIManager::GetCurrentPanel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    if (movie && movie->GetGFxMovieInstance()) movie->GetGFxMovieInstance()->CreateArray(&out);
}

void CreatePanelMovieObject(Scaleform::GFx::Value& out, bool inGame) {
    QuillmarchPanelBase_cl* panel = inGame ? GetInGamePanel() : UIManager::GetCurrentPanel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    if (movie && movie->GetGFxMovieInstance()) movie->GetGFxMovieInstance()->CreateObject(&out);
}

// --- The manager ------------------------------------------------------------------

UIManager& UIManager::GetInstance() {
    // Built on the first call, so any static member that goes through GetInstance can create the
    // manager. Code that may run after its destruction has to use g_pLiveManager instead.
    static UIManager instance;
    return instance;
}

namespace {
// The manager while it exists (objects that go away after it must not reach it).
UIManager* g_pLiveManager = nullptr;
}  // namespace

UIManager::UIManager() : m_pInputHandler(std::make_unique<VUserInterfaceHandler>()) {
    // The first manager built is the one recorded; a further one would not replace it, and the
    // destructor clears the pointer only for the recorded object.
    if (!g_pLiveManager) g_pLiveManager = this;
}

UIManager::~UIManager() {
    // Cleared first, because the panels are released only after this body ends, and a ForgetPanel
    // call from one of them must then find no manager.
    if (g_pLiveManager == this) g_pLiveManager = nullptr;
    // Leave the system cursor visible and free to move. The engine callbacks
    // drop this handler themselves; other singletons may be gone already, so
    // nothing else is called here.
    if (!m_bCursorShown) {
        // The flag is set directly instead of through ShowMouseCursor, which would also call into
        // the in-game movie.
        m_bCursorShown = true;
        _ApplyCursorDisplayCount();
    }
    // A clip still applied (of the hidden cursor, or the client-area clip of
    // SetClipCursor) is released.
    if (m_CursorClipState != std::optional<bool>(true)) ClipCursor(nullptr);
    m_PanelRegistry.clear();
    m_pCurrentPanel = nullptr;
}

std::span<const UIPanelRow> UIManager::GetPanelTable() { return kPanelTable; }

void UIManager::PreInit() { CreatePanels(); }

void UIManager::CreatePanels() {
    // Makes a second call harmless: the panels are built once and again only after Shutdown has
    // emptied the list.
    if (!m_Panels.empty()) return;
    for (const UIPanelRow& row : kPanelTable) {
        // The row's base name gets the configured extension, so "loginScene" becomes
        // "loginScene.gfx" with compiled movies. This full name is what the movie callbacks are
        // later matched against, so the extension setting must be final before the panels are
        // created.
        VSmartPtr<QuillmarchPanelBase_cl> panel(row.create(UIConfig::MakeMovieFileName(row.movieBaseName).c_str()));
        panel->Create();
        m_Panels.push_back(panel);
    }
    CreateMessageBoxDialog();
}

// The message box is kept outside m_Panels and kPanelTable, which is why the movie-loaded handling
// and Shutdown each deal with it separately.
void UIManager::CreateMessageBoxDialog() {
    if (m_spMessageBox) return;
    m_spMessageBox = new MessageBoxDialog_cl();
    m_spMessageBox->Create();
    m_spMessageBox->SetMovieFile(UIConfig::MakeMovieFileName(MessageBoxDialog_cl::kMovieBaseName).c_str());
}

// Expects PreInit to have run if the chat window is to get its word list, since a dialog that is
// not found here is skipped. Each callback registered here has its counterpart in
// _DeregisterCallbacks, and the two lists must be kept alike.
void UIManager::Init() {
    Vision::Callbacks().OnAfterSceneLoaded.RegisterCallback(this);
    VScaleformManager::OnMovieInitCallback.RegisterCallback(this);
    VScaleformManager::OnMovieLoadedCallback.RegisterCallback(this);
    VInputCallbacks::OnPostTranslateMessage.RegisterCallback(this);
    GamePluginCallbacks::Callbacks().OnDistrict6Event.RegisterCallback(this);
    // Records the starting count, so a scene-loaded event that comes without a new scene change is
    // ignored.
    m_iLastSceneChangeCount = SceneManager::GetInstance().GetSceneChangeCount();

    VScaleformManager& movies = VScaleformManager::GlobalManager();
    movies.EnableMultithreadedAdvance(false);
    movies.ApplyFontToTheLoader("GameEtc\\fc.txt", UIConfig::GetLanguageName());
    movies.SetHandleWindowsInput(true);
    movies.SetAbsoluteCursorPositioning(true);

    m_pInputHandler->Init();
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) {
        chat->LoadBadWords();
    }

    m_pMovieReceiverManager = std::make_unique<VGamePluginScaleformReceiverManager>();
    m_pVideoReceiverManager = std::make_unique<VGamePluginBandiVideoReceiverManager>();
}

void UIManager::_DeregisterCallbacks() {
    Vision::Callbacks().OnAfterSceneLoaded.DeregisterCallback(this);
    VScaleformManager::OnMovieInitCallback.DeregisterCallback(this);
    VScaleformManager::OnMovieLoadedCallback.DeregisterCallback(this);
    VInputCallbacks::OnPostTranslateMessage.DeregisterCallback(this);
    GamePluginCallbacks::Callbacks().OnDistrict6Event.DeregisterCallback(this);
}

// The order matters: work that needs living panels and movies comes first, then the callbacks are
// cut off, then the panels are hidden, and only then are they destroyed and the movies unloaded.
void UIManager::Shutdown() {
    // The chat window's place is kept in the options before the UI goes.
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        // The position is saved before the windows are closed, while the chat window is still in
        // place.
        panel->SaveChatWindowPosition();
        panel->CloseAllWindows();
    }
    m_pInputHandler->DeInit();
    // From here on no engine event reaches this object, so the teardown below cannot be entered
    // again through a movie or window callback.
    _DeregisterCallbacks();
    if (m_pMovieReceiverManager) m_pMovieReceiverManager->DeInit();
    m_pMovieReceiverManager.reset();
    m_pVideoReceiverManager.reset();

    if (m_pCurrentPanel) m_pCurrentPanel->SetMovieUnloadAllowed(true);
    InGamePanel_cl* inGame = GetInGamePanel();
    // If the in-game panel is the current one, SetCurrentPanel(nullptr) disables and hides it just
    // below; this line covers the case where another panel is current.
    if (inGame && inGame != m_pCurrentPanel) DeactivatePanel(inGame);
    SetCurrentPanel(nullptr);
    // The registry holds plain pointers, so it is emptied before the panels are destroyed; lookups
    // by name then give null instead of a panel that is going away.
    ClearPanelRegistry();

    for (auto& panel : m_Panels) panel->Destroy();
    m_Panels.clear();

    if (m_spMessageBox) {
        // Unlike the panels, the message box gets its OnUnload here explicitly. Setting the
        // pointer to null afterwards lets CreateMessageBoxDialog build a new one on the next
        // start.
        m_spMessageBox->OnUnload();
        m_spMessageBox->Destroy();
        m_spMessageBox = nullptr;
    }
    VScaleformManager::GlobalManager().UnloadAllMovies();

    // Back to the state of a new manager for the next start.
    m_CursorClipState.reset();
    m_iStageWidth = 1920;
    m_iStageHeight = 1080;
    m_bSessionLocked = false;
    m_bWindowDrag = false;
    m_bRenderLoopLock = false;
}

// The sender's address decides which event this is, and so which data type the cast may assume. A
// new callback needs its own branch here as well as its registration in Init.
void UIManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    VCallback* sender = data->m_pSender;
    if (sender == &VScaleformManager::OnMovieInitCallback) {
        _OnMovieStart(static_cast<VScaleformDataObject*>(data)->m_szMovieFileName);
    } else if (sender == &VScaleformManager::OnMovieLoadedCallback) {
        _OnMovieLoaded(static_cast<VScaleformDataObject*>(data)->m_szMovieFileName);
    } else if (sender == &VInputCallbacks::OnPostTranslateMessage) {
        _HandleWindowMessage(static_cast<VWindowsMessageDataObject*>(data));
    } else if (sender == &Vision::Callbacks().OnAfterSceneLoaded) {
        const int changes = SceneManager::GetInstance().GetSceneChangeCount();
        // Several scene-loaded events can share one change count; only the first of them triggers
        // the garbage collection of the in-game movie.
        if (changes == m_iLastSceneChangeCount) return;
        m_iLastSceneChangeCount = changes;
        InGamePanel_cl* panel = GetInGamePanel();
        VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
        if (movie && movie->GetGFxMovieInstance()) movie->GetGFxMovieInstance()->ForceCollectGarbage(kUiCollectGarbageFlags);
    } else if (sender == &GamePluginCallbacks::Callbacks().OnDistrict6Event) {
        if (!m_pVideoReceiverManager) return;
        const auto* event = static_cast<VDistrict6EventDataObject_cl*>(data);
        // A cleared flag is passed on as a null movie name, whatever name the event carries.
        m_pVideoReceiverManager->ChangeMovieAll(event->m_bFlag ? event->m_szMovieName : nullptr);
    }
}

// Runs when a movie is initialised, ahead of the OnLoad that _OnMovieLoaded gives, so the panel's
// calls are registered for that movie. The file name must match exactly, including case and
// extension.
void UIManager::_OnMovieStart(const char* movieFileName) {
    if (!movieFileName) return;
    for (auto& panel : m_Panels)
        if (std::strcmp(panel->GetMovieFileName(), movieFileName) == 0) panel->RegisterCallbacks();
}

void UIManager::_OnMovieLoaded(const char* movieFileName) {
    if (!movieFileName) return;
    for (auto& panel : m_Panels)
        if (std::strcmp(panel->GetMovieFileName(), movieFileName) == 0) panel->OnLoad();
    if (m_spMessageBox && std::strcmp(m_spMessageBox->GetMovieFileName(), movieFileName) == 0) m_spMessageBox->OnLoad();
}

// Handles the manager's own share of a message and then hands every message to the input handler,
// including those marked as processed here. The cases therefore leave the switch with break, not
// return.
void UIManager::_HandleWindowMessage(VWindowsMessageDataObject* message) {
    HWND window = Vision::Video::GetWindow();
    switch (message->m_uiMsg) {
    case WM_ACTIVATE:
        // The low word is 0 when the window is being deactivated, so this runs only on activation.
        if (LOWORD(message->m_wParam) != 0) {
            CGeneral::GetInstance().RefreshMouseSpeed();
            _RefreshCardMatchGame();
        }
        break;
    case WM_SETFOCUS:
        // Set before UpdateCursorClip is called, because that method refuses to clip a hidden
        // cursor while the flag is false.
        g_bWindowFocused = true;
        if (IsInGamePanelCurrent()) {
            _ApplyCursorDisplayCount();
            UpdateCursorClip();
        }
        break;
    case WM_NCLBUTTONDOWN:
        // While the system moves a window by its caption it runs its own message loop, and the
        // button's release may not arrive as a message. A short timer therefore polls the button
        // until it is up.
        m_bWindowDrag = true;
        SetTimer(window, kCaptionDragTimerId, kCaptionDragTimerMs, nullptr);
        break;
    case WM_TIMER:
        // The high bit of GetAsyncKeyState is set while the button is down. Once it is clear the
        // drag is over, so the flag and the timer are both dropped.
        if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
            _RefreshCardMatchGame();
            m_bWindowDrag = false;
            KillTimer(window, kCaptionDragTimerId);
        }
        break;
    case WM_WTSSESSION_CHANGE:
        CDebugLog::ShowLog(0, "WM_WTSSESSION_CHANGE - %x", static_cast<unsigned>(message->m_wParam));
        // Other session changes, such as a logon, are only logged: they leave m_bSessionLocked
        // alone and are not marked as processed.
        if (message->m_wParam == WTS_SESSION_LOCK || message->m_wParam == WTS_SESSION_UNLOCK) {
            m_bSessionLocked = message->m_wParam == WTS_SESSION_LOCK;
            message->m_bProcessed = true;
        }
        break;
    case WM_KILLFOCUS:
        CGeneral::GetInstance().RestoreMouseSpeed();
        g_bWindowFocused = false;
        if (IsInGamePanelCurrent())
            if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetFocusOut();
        break;
    case WM_WINDOWPOSCHANGED:
        UpdateCursorClip();
        break;
    case WM_CLOSE:
        // Only records the request; nothing is closed or shut down here.
        g_iCloseRequested = 1;
        break;
    default:
        break;
    }
    m_pInputHandler->HandleWindowMessage(message);
}

void UIManager::_RefreshCardMatchGame() {
    CardMatchGameDialog_cl* game = FindInGameDialog<CardMatchGameDialog_cl>();
    if (game && game->IsOpen()) game->RefreshCurrectCard();
}

// Advances just the revival and card match dialogs, and each only while it is open, so their
// timing goes on although the rest of the UI gets no update from here.
void UIManager::UpdateWhileMinimised(float seconds) {
    if (!IsInGamePanelCurrent()) return;
    if (RevivalDialog_cl* revival = FindInGameDialog<RevivalDialog_cl>(); revival && revival->IsOpen())
        revival->Update(seconds);
    if (CardMatchGameDialog_cl* game = FindInGameDialog<CardMatchGameDialog_cl>(); game && game->IsOpen())
        game->Update(seconds);
}

// --- Panel registry ---------------------------------------------------------------

void UIManager::RegisterPanel(const char* name, QuillmarchPanelBase_cl* panel) {
    if (!name) return;
    auto& registry = GetInstance().m_PanelRegistry;
    // A name that is already registered keeps its place and gets the new pointer, so names stay
    // unique and FindPanelByName can stop at the first match.
    for (auto& entry : registry) {
        if (entry.first == name) {
            entry.second = panel;
            return;
        }
    }
    registry.emplace_back(VString(name), panel);
}

// Returns whether an entry was removed. The panel itself is not touched and stays current if it
// was.
bool UIManager::UnregisterPanel(const char* name) {
    if (!name) return false;
    return std::erase_if(GetInstance().m_PanelRegistry, [&](const auto& entry) { return entry.first == name; }) > 0;
}

QuillmarchPanelBase_cl* UIManager::FindPanel(const char* name) { return GetInstance().FindPanelByName(name); }

QuillmarchPanelBase_cl* UIManager::FindPanelByName(const char* name) const {
    if (!name) return nullptr;
    for (const auto& entry : m_PanelRegistry)
        if (entry.first == name) return entry.second;
    return nullptr;
}

void UIManager::ClearPanelRegistry() {
    auto& registry = GetInstance().m_PanelRegistry;
    registry.clear();
    registry.shrink_to_fit();
}

int UIManager::GetRegisteredPanelCount() { return static_cast<int>(GetInstance().m_PanelRegistry.size()); }

// The text belongs to the registry entry, so it must not be kept across a change to the registry.
const char* UIManager::GetRegisteredPanelName(int index) {
    const auto& registry = GetInstance().m_PanelRegistry;
    if (index < 0 || index >= static_cast<int>(registry.size())) return nullptr;
    return registry[static_cast<size_t>(index)].first;
}

void UIManager::ReleasePanelMovieValues(const char* movieFileName) {
    if (!movieFileName) return;
    for (const auto& entry : GetInstance().m_PanelRegistry) {
        QuillmarchPanelBase_cl* panel = entry.second;
        if (!panel || std::strcmp(panel->GetMovieFileName(), movieFileName) != 0) continue;
        // The children let go of their movie values before the panel does. Only the first
        // registered panel with this movie file is handled.
        for (int i = 0; i < panel->GetChildCount(); ++i) panel->GetChild(i)->ReleaseMovieValues();
        panel->ReleaseMovieValues();
        return;
    }
}

void UIManager::SetCurrentPanel(QuillmarchPanelBase_cl* panel) {
    UIManager& self = GetInstance();
    QuillmarchPanelBase_cl* old = self.m_pCurrentPanel;
    // The pointer changes before the old panel is hidden, so code run by Hide or Show already sees
    // the new panel through GetCurrentPanel. Passing the panel that is already current disables
    // and hides it, then enables and shows it again.
    self.m_pCurrentPanel = panel;
    if (old) {
        old->SetEnable(false);
        old->Hide();
    }
    if (panel) {
        panel->SetEnable(true);
        panel->Show();
    }
}

// An unknown name leaves the current panel as it is; use SetCurrentPanel(nullptr) to have none.
void UIManager::SetCurrentPanelByName(const char* name) {
    if (QuillmarchPanelBase_cl* panel = FindPanel(name)) SetCurrentPanel(panel);
}

// Does not change m_pCurrentPanel, so a current panel deactivated this way is still reported as
// current.
void UIManager::DeactivatePanel(QuillmarchPanelBase_cl* panel) {
    if (!panel) return;
    panel->SetEnable(false);
    panel->Hide();
}

QuillmarchPanelBase_cl* UIManager::GetCurrentPanel() { return GetInstance().m_pCurrentPanel; }

void UIManager::ForgetPanel(const QuillmarchPanelBase_cl* panel) {
    // Uses the live pointer rather than GetInstance, which must not be reached once the manager is
    // destroyed. All entries with this pointer go, since a panel may be registered under more than
    // one name.
    if (!g_pLiveManager || !panel) return;
    std::erase_if(g_pLiveManager->m_PanelRegistry, [&](const auto& entry) { return entry.second == panel; });
    if (g_pLiveManager->m_pCurrentPanel == panel) g_pLiveManager->m_pCurrentPanel = nullptr;
}

QuillmarchPanelBase_cl* UIManager::GetPanel(int index) const {
    if (index < 0 || index >= GetPanelCount()) return nullptr;
    return m_Panels[static_cast<size_t>(index)].GetPtr();
}

// --- Cursor -------------------------------------------------------------------------

void UIManager::_ApplyCursorDisplayCount() const {
    // The system shows the cursor while its display count is 0 or more.
    if (m_bCursorShown) {
        // ShowCursor returns the new count, so from -2 this loop calls it twice: -1 goes on, 0
        // stops.
        while (ShowCursor(TRUE) < 0) {
        }
    } else {
        // From a count of 1 this takes two calls: 0 still shows the cursor, -1 hides it and ends
        // the loop.
        while (ShowCursor(FALSE) >= 0) {
        }
    }
}

void UIManager::ShowMouseCursor(bool show) {
    // Repeated calls with the same value do nothing at all, so the movie is told only of real
    // changes.
    if (show == m_bCursorShown) return;
    m_bCursorShown = show;
    _ApplyCursorDisplayCount();
    UpdateCursorClip();
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue()) panel->Invoke("SetChattingHitDisable", {show});
}

void UIManager::UpdateCursorClip() {
    // The recorded state is true for no clip, false for a clip to the window rectangle, and empty
    // when neither is known to apply. Empty never equals the flag, so the next call then works the
    // clip out afresh. The state is written only after ClipCursor succeeds, which means a failed
    // attempt is tried again.
    if (m_CursorClipState && *m_CursorClipState == m_bCursorShown) return;
    if (m_bCursorShown) {
        if (ClipCursor(nullptr)) m_CursorClipState = true;
        return;
    }
    // A hidden cursor is clipped only while the window has the focus; without
    // it nothing is applied and nothing is recorded, so the clip follows
    // with the focus.
    if (!g_bWindowFocused) return;
    HWND window = Vision::Video::GetWindow();
    RECT rect{0, 0, 0, 0};
    if (window && GetWindowRect(window, &rect) && ClipCursor(&rect)) m_CursorClipState = false;
}

void UIManager::SetClipCursor(bool enable) {
    if (!enable) {
        ShowMouseCursor(false);
        // Needed when the cursor was hidden already: ShowMouseCursor then returns early, and a
        // client-area clip still in force would not be replaced by the window clip.
        UpdateCursorClip();
        return;
    }
    HWND window = Vision::Video::GetWindow();
    RECT client{0, 0, 0, 0};
    if (!window || !GetClientRect(window, &client)) return;
    POINT topLeft{client.left, client.top};
    POINT bottomRight{client.right, client.bottom};
    // GetClientRect counts from the window's own corner, while ClipCursor wants screen positions.
    // A 1920 by 1080 client area whose corner is at 100,50 on the screen gives 100,50 to
    // 2020,1130.
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    const RECT screen{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    // The client-area clip is none of the two recorded states.
    if (ClipCursor(&screen)) m_CursorClipState.reset();
}

// --- Screen -------------------------------------------------------------------------

void UIManager::UpdateStageSize() {
    VSmartPtr<VScaleformValue> panel = GetInGamePanelValue();
    if (!panel) return;
    Scaleform::GFx::Value stage;
    if (!panel->GetGFxValue().GetMember("stage", &stage)) return;
    const struct {
        const char* name;
        int* target;
    } sizes[] = {{"stageWidth", &m_iStageWidth}, {"stageHeight", &m_iStageHeight}};
    // Width and height are judged separately, so one bad number does not keep the other from being
    // taken. A skipped one keeps its last good value.
    for (const auto& size : sizes) {
        Scaleform::GFx::Value value;
        if (!stage.GetMember(size.name, &value) || value.IsUndefined()) continue;
        // The movie's number is used only when it is a positive size.
        if (!value.IsNumeric() || value.GetInt() <= 0) {
            CDebugLog::ShowLog(1, "UpdateStageSize>> %s ignored: %s", size.name, value.ToJournalText().c_str());
            continue;
        }
        *size.target = value.GetInt();
    }
}

void UIManager::ResizePanels() {
    const int width = UIConfig::GetScreenWidth();
    const int height = UIConfig::GetScreenHeight();
    // Comes before the scene test, so the stage size is refreshed in every scene, even where no
    // panel is resized.
    UpdateStageSize();
    SceneManager& scenes = SceneManager::GetInstance();
    const bool play = scenes.IsCurrentScene("PlayScene");
    if (!play && !scenes.IsCurrentScene("LoginScene")) return;

    // The in-game panel is resized in both scenes, but its head-up display is refreshed only in
    // play.
    if (InGamePanel_cl* inGame = GetInGamePanel()) {
        inGame->SetSize(width, height);
        if (VScaleformMovieInstance* movie = inGame->GetMovieInstance()) movie->SetDimensions(0, 0, width, height);
        if (play) {
            if (auto* hud = dynamic_cast<HeadUpDisplay_cl*>(inGame->GetDialog(InGamePanel_cl::kHeadUpDisplayIndex)))
                hud->RefreshAllDisplays();
        }
    }
    if (play) return;
    for (const char* name : kLoginScenePanels) {
        QuillmarchPanelBase_cl* panel = FindPanel(name);
        VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
        // A panel without a movie is skipped whole and keeps its old size, whereas the in-game
        // panel above gets the new size even without one.
        if (!movie) continue;
        movie->SetDimensions(0, 0, width, height);
        panel->SetSize(width, height);
    }
}

void UIManager::SetRenderLoopLock(bool locked) {
    m_bRenderLoopLock = locked;
    CDebugLog::ShowLog(1, "SetRenderLoopLock>> %d", locked ? 1 : 0);
}

// --- Out-game shortcuts ----------------------------------------------------------------

void UIManager::_ClosePanel(QuillmarchPanelBase_cl* panel) {
    // A panel whose movie is not loaded is left untouched, so closing twice or closing too early
    // does no harm. Permission to unload is given first, so it is already in place when Hide runs.
    if (!panel || !panel->IsMovieLoaded()) return;
    panel->SetMovieUnloadAllowed(true);
    panel->SetEnable(false);
    panel->Hide();
}

void UIManager::CloseOutGamePanels() {
    _ClosePanel(FindUIPanel<OutGameSceneChangePanel_cl>());
    _ClosePanel(FindUIPanel<CreditPanel_cl>());
}

void UIManager::CloseOutGameOption() { _ClosePanel(FindUIPanel<OutGameOption>()); }

void UIManager::ShowCredit(bool show) {
    if (CreditPanel_cl* credit = FindUIPanel<CreditPanel_cl>()) credit->ShowCredit(show);
}

void UIManager::BeginSceneChange() {
    if (OutGameSceneChangePanel_cl* panel = FindUIPanel<OutGameSceneChangePanel_cl>()) panel->StartSceneChange();
}

void UIManager::EndSceneChange() {
    if (OutGameSceneChangePanel_cl* panel = FindUIPanel<OutGameSceneChangePanel_cl>()) panel->EndSceneChange();
}

// Without the panel this is false, not true, so a caller that waits for the answer must not count
// on it when the panel may be missing.
bool UIManager::IsSceneChangeBeginDone() const {
    OutGameSceneChangePanel_cl* panel = FindUIPanel<OutGameSceneChangePanel_cl>();
    return panel && panel->IsBeginDone();
}

bool UIManager::IsSceneChangeEndDone() const {
    OutGameSceneChangePanel_cl* panel = FindUIPanel<OutGameSceneChangePanel_cl>();
    return panel && panel->IsEndDone();
}

// The result says only that the option panel was found and asked to show itself, not that its
// movie is loaded.
bool UIManager::OpenOutGameOption() {
    OutGameOption* option = FindUIPanel<OutGameOption>();
    if (!option) return false;
    option->ShowPanel(true);
    return true;
}

