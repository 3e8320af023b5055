/*
 * Turns engine input callbacks, UI events and raw window messages into calls on the UI panels, and
 * keeps the mouse cursor and the input method state. OnHandleCallback takes the events: UI events
 * go to their target or round the panels, key releases run the Enter and popup rules, key presses
 * pass on Shift and left Ctrl. HandleWindowMessage sets m_iTextInputState from the input method
 * messages; OnHandleCallback later reads and clears it, so that an Enter which ended a composition
 * submits nothing. Init must come before this, as it loads the cursors and registers the
 * callbacks.
 */
#include "UI/Framework/VUserInterfaceHandler.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VisVideo.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/OutGame/CreditPanel_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Hud/RevivalDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/LoginPanel_cl.h"
#include "UI/Framework/UIEventCallbacks.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/VScaleformValue.h"
#include "Win32/Cursor.h"
#include "Win32/Window.h"

namespace {

// The position is the index that SetMouseCursorType takes and the cursor-changed event carries, so
// the order must stay. After index 0, odd indices hold the refusing form and even ones the
// accepting form: 5 refuses a sale, 6 accepts it.
constexpr std::array<const char*, VUserInterfaceHandler::kCursorCount> kCursorFiles = {
    "GameEtc\\cursor_nomal.CUR",          "GameEtc\\Cursor_Disassemble_NO.cur", "GameEtc\\Cursor_Disassemble_OK.cur",
    "GameEtc\\Repair_NO.cur",             "GameEtc\\Repair_OK.cur",             "GameEtc\\Cursor_Sell_NO.cur",
    "GameEtc\\Cursor_Sell_OK.cur",        "GameEtc\\cursor_seal_NO.cur",        "GameEtc\\cursor_seal_OK.cur",
    "GameEtc\\cursor_restore_NO.cur",     "GameEtc\\cursor_restore_OK.cur",     "GameEtc\\cursor_buildup_NO.cur",
    "GameEtc\\cursor_buildup_OK.cur",     "GameEtc\\cursor_synthesis_NO.cur",   "GameEtc\\cursor_synthesis_OK.cur",
    "GameEtc\\cursor_costume_NO.cur",     "GameEtc\\cursor_costume_OK.cur",
};

// The callbacks the handler listens to, in registration order.
VCallback* const kUIEvents[] = {&UIEventCallbacks::OnUIModeChanged, &UIEventCallbacks::OnDialogOpened,
                                &UIEventCallbacks::OnDialogClosed, &UIEventCallbacks::OnCursorChanged,
                                &UIEventCallbacks::OnWeaponChanged};
// The mouse buttons are listened to only to refresh the last input time and to clear a finished
// composition.
VCallback* const kInputEvents[] = {&VInputCallbacks::OnKeyUp, &VInputCallbacks::OnKeyDown,
                                   &VInputCallbacks::OnMouseButtonUp, &VInputCallbacks::OnMouseButtonDown};

// Keys handed to the popup windows on release: Space, Esc, 'R', '1'-'3', 'Q', 'E'.
constexpr int kPopupKeys[] = {32, 27, 82, 49, 50, 51, 81, 69};

// The in-game panel members that take popup key codes, in the order they
// get them; each only when it is of that class.
struct PopupTargetRow {
    int index;
    const char* className;
};
// _OnPopupKey walks the rows without stopping at the first match, so one key can reach several
// open windows.
constexpr PopupTargetRow kPopupTargets[] = {
    {43, "RewardPopupDialog_cl"},
    {13, "NPCTalkDialog_cl"},
    {127, "InfiniteTowerEnterUI_cl"},
};
constexpr const char* kCashShopClass = "CashShopUI_cl";

// Keyboard layout languages.
constexpr int kLangTraditionalChinese = 1028;
constexpr int kLangJapanese = 1041;
constexpr int kLangKorean = 1042;
constexpr int kLangSimplifiedChinese = 2052;

// The caption strip: the top 50 pixels of the window without its right 80.
constexpr LONG kCaptionHeight = 50;
constexpr LONG kCaptionRightCut = 80;

// Map record types of the Enter rule.
constexpr int kMapTypeWorldEntry = 1;
constexpr int kMapTypeCutscene = 9;
constexpr int kCameraModeAnimation = 1;
constexpr int kArenaStateKeysLocked = 2;

IUIInputGameState g_DefaultGameState;
// Never null: SetGameState swaps null for the default object, so GetGameState can return a
// reference without a check. An installed state is not owned here and must outlive its use.
IUIInputGameState* g_pGameState = &g_DefaultGameState;

bool IsEnterKey(int key) {
    return key == VUserInterfaceHandler::kKeyEnter || key == VUserInterfaceHandler::kKeyPadEnter;
}

// The low word of a keyboard layout handle is its language identifier, the high word the device
// part: 0x04120412 gives 0x0412, which is 1042, Korean. Thread 0 means the calling thread.
int KeyboardLanguage() { return LOWORD(reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(0))); }

}  // namespace

const std::array<const char*, VUserInterfaceHandler::kCursorCount>& VUserInterfaceHandler::GetCursorFiles() {
    return kCursorFiles;
}

void VUserInterfaceHandler::SetGameState(IUIInputGameState* state) {
    g_pGameState = state ? state : &g_DefaultGameState;
}

IUIInputGameState& VUserInterfaceHandler::GetGameState() { return *g_pGameState; }

VUserInterfaceHandler::~VUserInterfaceHandler() = default;

// A second call does nothing, so no callback is registered twice and no cursor handle is
// overwritten.
void VUserInterfaceHandler::Init() {
    if (m_bInitialized) return;
    // A file that fails to load leaves a null handle. DeInit skips it, and SetCursor with null
    // hides the pointer.
    for (int i = 0; i < kCursorCount; ++i) m_hCursors[static_cast<std::size_t>(i)] = LoadCursorFromFileA(kCursorFiles[i]);
    // Index 0 is already current in a new handler, so this only shows the cursor: nothing is saved
    // and no event is sent.
    SetMouseCursorType(0, false);
    for (VCallback* callback : kUIEvents) callback->RegisterCallback(this);
    for (VCallback* callback : kInputEvents) callback->RegisterCallback(this);
    m_bInitialized = true;
}

void VUserInterfaceHandler::DeInit() {
    if (!m_bInitialized) return;
    for (CursorStub*& cursor : m_hCursors) {
        if (cursor) DestroyCursor(cursor);
        cursor = nullptr;
    }
    // Back to the state of a new handler: the saved handle is gone.
    m_hSavedCursor = nullptr;
    // Index 0 with nothing saved lets the next Init take the same-index path again, instead of
    // saving a handle that was destroyed above.
    m_iCurrentCursor = 0;
    m_iSavedCursor = -1;
    m_iTextInputState = eIME_None;
    for (VCallback* callback : kUIEvents) callback->DeregisterCallback(this);
    for (VCallback* callback : kInputEvents) callback->DeregisterCallback(this);
    m_bInitialized = false;
}

void VUserInterfaceHandler::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    if (UIEventCallbacks::GetCallbackId(data->m_pSender) != 0) {
        _HandleUIEvent(data);
        return;
    }
    const bool keyUp = data->m_pSender == &VInputCallbacks::OnKeyUp;
    const bool keyDown = data->m_pSender == &VInputCallbacks::OnKeyDown;
    // Mouse events carry no key; -1 matches no key code, so the Enter test below fails for them.
    const int key = keyUp || keyDown ? static_cast<VInputKeyDataObject*>(data)->m_iKey : -1;
    // The first input event of any kind uses up the state. A mouse click after a composition
    // therefore clears it, and the next Enter counts as a normal one. A running composition
    // (eIME_Composing) is left alone.
    if (m_iTextInputState == eIME_Ended || m_iTextInputState == eIME_ComposingTraditional) {
        m_iTextInputState = eIME_None;
        if (IsEnterKey(key)) {
            // This Enter only ended the composition: nothing is submitted.
            if (InGamePanel_cl* panel = GetInGamePanel())
                if (auto* shop = dynamic_cast<IUICashShopAccept*>(panel->FindChild(kCashShopClass)))
                    shop->SetSearchArmed(false);
            return;
        }
    }
    if (keyUp)
        _OnKeyUp(key);
    else if (keyDown)
        _OnKeyDown(key);
    else if (data->m_pSender == &VInputCallbacks::OnMouseButtonUp || data->m_pSender == &VInputCallbacks::OnMouseButtonDown)
        CaptureCurrentTime();
}

// An event with a target goes to that target alone, whatever it answers. One without is offered to
// the panels in index order until one returns true.
void VUserInterfaceHandler::_HandleUIEvent(IVisCallbackDataObject_cl* data) {
    auto* event = static_cast<VOnUserInterfaceCallback*>(data);
    if (event->m_pTarget) {
        event->m_pTarget->HandleInput(event);
        return;
    }
    UIManager& manager = UIManager::GetInstance();
    for (int i = 0; i < manager.GetPanelCount(); ++i)
        if (QuillmarchPanelBase_cl* panel = manager.GetPanel(i))
            if (panel->HandleInput(event)) return;
}

void VUserInterfaceHandler::_OnKeyUp(int key) {
    CaptureCurrentTime();
    // A held player takes no key releases.
    if (InGamePanel_cl::IsPlayerHeld()) return;
    InGamePanel_cl* panel = GetInGamePanel();
    // Tested only with an in-game panel, so Enter still works on the login and character selection
    // panels. The input time has been recorded by then.
    if (panel && GetGameState().GetBattleArenaState() == kArenaStateKeysLocked) return;
    if (key == kKeyShift) {
        if (panel) panel->SetSlotShiftDown(false);
    } else if (key == kKeyLeftCtrl) {
        if (panel) panel->SetLeftCtrlDown(false);
    } else if (IsEnterKey(key)) {
        _OnEnter();
    } else if (std::find(std::begin(kPopupKeys), std::end(kPopupKeys), key) != std::end(kPopupKeys)) {
        _OnPopupKey(key);
    } else if (key == kKeyTab) {
        if (panel) panel->ProcessTabKey();
    }
}

void VUserInterfaceHandler::_OnKeyDown(int key) {
    CaptureCurrentTime();
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    if (key == kKeyShift) panel->SetSlotShiftDown(true);
    if (key == kKeyLeftCtrl) panel->SetLeftCtrlDown(true);
}

// The first matching case takes the key, so the order is the priority. A modal dialog that is not
// a message box does not stop it: the later cases are still tried.
void VUserInterfaceHandler::_OnEnter() {
    if (auto* box = dynamic_cast<MessageBoxDialog_cl*>(QuillmarchDialogBase_cl::GetModalDialog())) {
        box->AnswerCurrent(true);
        return;
    }
    if (IsLoginPanelCurrent()) {
        if (LoginPanel_cl* login = FindUIPanel<LoginPanel_cl>()) login->LoginClick();
        return;
    }
    if (IsCharacterSelectPanelCurrent()) {
        if (CharacterSelectPanel_cl* select = FindUIPanel<CharacterSelectPanel_cl>()) select->EnterAction();
        return;
    }
    const IUIInputGameState& game = GetGameState();
    const int mapType = game.GetCurrentMapType();
    // Entering the world: the character is not there yet.
    if (mapType == kMapTypeWorldEntry && game.IsWorldEntered() && game.GetLocalPlayerCharacterInfo() <= 0) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!IsInGamePanelCurrent() || !panel) return;
    // Must come before the camera test: a playing cutscene gets its Enter even while the camera is
    // in animation mode, where the test below could drop it.
    if (mapType == kMapTypeCutscene && g_pCutSceneManager && g_pCutSceneManager->IsPlay()) {
        panel->ProcessEnterKey();
        return;
    }
    // During a camera animation Enter passes only while the revival dialog is visible.
    if (game.GetMainCameraMode() == kCameraModeAnimation) {
        QuillmarchDialogBase_cl* revival = panel->GetDialogAs<QuillmarchDialogBase_cl>(RevivalDialog_cl::kWindowIndex);
        if (!revival || !revival->IsVisible()) return;
    }
    panel->ProcessEnterKey();
}

void VUserInterfaceHandler::_OnPopupKey(int key) {
    InGamePanel_cl* panel = GetInGamePanel();
    // Space stops here when the panel used it; otherwise it goes on to the popups as a key code.
    if (key == kKeySpace && panel && panel->ProcessSpaceKey()) return;
    // Closing the credits does not use up Esc: with an in-game panel, the popups get it too.
    if (key == kKeyEscape) {
        CreditPanel_cl* credit = FindUIPanel<CreditPanel_cl>();
        if (credit && credit->IsCreditShown()) credit->ShowCredit(false);
    }
    if (!panel) return;
    // For example 'R' is 82 + 127 = 209 and Esc is 27 + 127 = 154.
    const int code = key + kPopupKeyOffset;
    for (const PopupTargetRow& row : kPopupTargets) {
        QuillmarchUIBase_cl* ui = panel->GetDialog(row.index);
        // An index may hold no window or one of another class, so the name is checked before the
        // key is handed over.
        if (!ui || std::strcmp(ui->GetClassName(), row.className) != 0) continue;
        if (auto* target = dynamic_cast<IUIPopupKeyTarget*>(ui)) target->OnPopupKey(code);
    }
}

void VUserInterfaceHandler::HandleWindowMessage(VWindowsMessageDataObject* message) {
    if (!message) return;
    HWND window = message->m_hWnd;
    const UINT msg = message->m_uiMsg;
    const auto lParam = static_cast<std::uintptr_t>(message->m_lParam);

    // The top strip drags the window like a caption.
    if (msg == WM_NCHITTEST && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) && VisVideo_cl::IsCaptionDragEnabled()) {
        // The coordinates are signed 16-bit values. Without the cast to short, a monitor left of
        // the main one would give 65526 instead of -10.
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT strip{};
        if (GetWindowRect(window, &strip)) {
            // A window from (100, 200) to (900, 800) gives a strip from (100, 200) to (820, 250).
            // PtInRect leaves out the right and bottom edges.
            strip.right -= kCaptionRightCut;
            strip.bottom = strip.top + kCaptionHeight;
            if (PtInRect(&strip, point) && DefWindowProcA(window, WM_NCHITTEST, 0, message->m_lParam) == HTCLIENT)
                PostMessageA(window, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), message->m_lParam);
        }
    }
    if ((msg == WM_SETCURSOR || msg == WM_NCHITTEST) && LOWORD(lParam) == HTCLIENT) {
        // A minimised window falls back to cursor 0 and tells the movie. Otherwise the current
        // index is passed again, which only shows the shape once more, without an event or a new
        // save.
        if (IsIconic(window))
            SetMouseCursorType(0, true);
        else
            SetMouseCursorType(m_iCurrentCursor, false);
        message->m_bProcessed = true;
    }

    switch (msg) {
    case WM_IME_ENDCOMPOSITION: {
        InGamePanel_cl* panel = GetInGamePanel();
        if (panel && panel->IsInputTextFocused()) {
            if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->SetIMECandidate(false);
            m_iTextInputState = eIME_Ended;
        }
        break;
    }
    case WM_IME_COMPOSITION:
        // OnHandleCallback treats this state like an ended composition, so under this layout an
        // Enter is swallowed even before the end message arrives.
        if (KeyboardLanguage() == kLangTraditionalChinese) m_iTextInputState = eIME_ComposingTraditional;
        break;
    case WM_IME_STARTCOMPOSITION: {
        const int language = KeyboardLanguage();
        if (language == kLangJapanese)
            if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->SetIMECandidate(true);
        m_iTextInputState = eIME_Composing;
        if (language == kLangKorean) message->m_bProcessed = true;
        break;
    }
    case WM_IME_NOTIFY: {
        ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
        // Checked before the input context is fetched, because each fetched context has to be
        // released again.
        if (!chat) break;
        HIMC context = ImmGetContext(window);
        if (!context) break;
        DWORD conversion = 0, sentence = 0;
        ImmGetConversionStatus(context, &conversion, &sentence);
        const bool open = ImmGetOpenStatus(context) != FALSE;
        ImmReleaseContext(window, context);
        // The button mode: 0 when the input method is closed or not in native mode, 1 Korean, 2
        // Japanese, 3 either Chinese layout.
        int mode = 0;
        if (open && (conversion & IME_CMODE_NATIVE)) {
            const int language = KeyboardLanguage();
            if (language == kLangJapanese)
                mode = 2;
            else if (language == kLangKorean)
                mode = 1;
            else if (language == kLangSimplifiedChinese || language == kLangTraditionalChinese)
                mode = 3;
        }
        chat->SetLanguageBtnText(mode);
        break;
    }
    default:
        break;
    }
}

// The result is false for a refused index, but also when the movie call fails after the cursor has
// already changed.
bool VUserInterfaceHandler::SetMouseCursorType(int index, bool tellMovie) {
    if (index < 0 || index >= kCursorCount) {
        CDebugLog::ShowLog(1, "VUserInterfaceHandler::SetMouseCursorType>> cursor index %d refused (0 to %d)", index,
                           kCursorCount - 1);
        return false;
    }
    if (index == m_iCurrentCursor) {
        SetCursor(m_hCursors[static_cast<std::size_t>(index)]);
        return true;
    }
    // Restoring first keeps the saved cursor the one from before any special mode. From 0 to 3
    // saves 0; from 3 to 5 first goes back to 0, then saves 0 again, never 3. Listeners get -1 and
    // then 5.
    if (m_iSavedCursor >= 0) RestoreMouseCursor(false);
    m_iSavedCursor = m_iCurrentCursor;
    m_hSavedCursor = SetCursor(m_hCursors[static_cast<std::size_t>(index)]);
    m_iCurrentCursor = index;
    _SendCursorChanged(index);
    return _TellMovieCursor(index, tellMovie);
}

bool VUserInterfaceHandler::RestoreMouseCursor(bool tellMovie) {
    if (m_iSavedCursor < 0) return false;
    m_iCurrentCursor = m_iSavedCursor;
    SetCursor(m_hSavedCursor);
    m_hSavedCursor = nullptr;
    m_iSavedCursor = -1;
    // -1 tells listeners and the movie that the earlier cursor is back, rather than naming its
    // index.
    _SendCursorChanged(-1);
    return _TellMovieCursor(-1, tellMovie);
}

void VUserInterfaceHandler::_SendCursorChanged(int index) {
    CursorChangeDataObject_cl data(&UIEventCallbacks::OnCursorChanged, nullptr, nullptr, index);
    // The data object lives on the stack, so a listener must not keep its pointer after the call.
    // Once Init has run, this handler is a listener too and passes the event on to the panels.
    UIEventCallbacks::OnCursorChanged.TriggerCallbacks(&data);
}

// Having nobody to tell counts as success; only a failed call on the movie gives false.
bool VUserInterfaceHandler::_TellMovieCursor(int index, bool tellMovie) {
    if (!tellMovie) return true;
    VSmartPtr<VScaleformValue> value = GetInGamePanelValue();
    if (!value) return true;
    return value->Invoke("SetMouseCuserType", {static_cast<double>(index)});
}

void VUserInterfaceHandler::CaptureCurrentTime() { m_iLastInputTime = static_cast<std::int64_t>(std::time(nullptr)); }
