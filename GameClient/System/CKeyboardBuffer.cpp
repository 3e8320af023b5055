/*
 * Filters the engine's input callbacks into key events. OnHandleCallback sorts the data by its
 * sender and converts it to a unified code. The key and mouse handlers then decide whether key
 * capture, a text field or the UI cursor takes it; what is left goes to OnKeyEvent, which records
 * it, and then to Dispatch. A 0 from OnKeyEvent ends the event there. A release that never reaches
 * OnKeyEvent leaves its key recorded as held, which is why focus changes and loading call Clear.
 */
#include "System/CKeyboardBuffer.h"

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/Vision.h"
#include "Manager/COptionManager.h"
#include "System/General.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceHandler.h"

namespace {

// Engine keys from 1 up land at 128 and above, clear of the mouse and wheel codes 100 to 107, so
// one number names either kind of input.
constexpr int kKeyCodeOffset = 127;
// Escape and the key that ends a refused capture (engine keys 27 and 61).
constexpr int kEscapeCode = 154;
constexpr int kCaptureEndCode = 188;
constexpr UINT kMouseWheel = 0x020A;

void DispatchToGeneral(int code, int state) { CGeneral::GetInstance().OnKeyAction(code, state); }
CKeyboardBuffer::Dispatcher g_pfnDispatch = &DispatchToGeneral;

VCallback* const kCallbacks[] = {&VInputCallbacks::OnKeyUp, &VInputCallbacks::OnKeyDown,
                                 &VInputCallbacks::OnMouseButtonUp, &VInputCallbacks::OnMouseButtonDown,
                                 &VInputCallbacks::OnPostTranslateMessage};

// The in-game panel is current and one of its text fields has the focus.
bool HasTextFocus() {
    if (!IsInGamePanelCurrent()) return false;
    QuillmarchPanelBase_cl* current = UIManager::GetCurrentPanel();
    return current && current->IsInputTextFocused();
}

bool IsPanelInUICursorMode() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel && panel->IsUIMode();
}

}  // namespace

CKeyboardBuffer::CKeyboardBuffer() {
    for (int i = 0; i < 2 * kRecordCount; ++i) m_aIndex[i] = i % kRecordCount;
    for (VCallback* callback : kCallbacks) callback->RegisterCallback(this);
}

// The callbacks keep a pointer to this object, so it must leave each of them before it is gone.
CKeyboardBuffer::~CKeyboardBuffer() {
    for (VCallback* callback : kCallbacks) callback->DeregisterCallback(this);
}

// The dispatcher is shared by the whole class, not kept per buffer. Null puts the default back, so
// Dispatch can call the pointer without a test.
void CKeyboardBuffer::SetDispatcher(Dispatcher dispatcher) {
    g_pfnDispatch = dispatcher ? dispatcher : &DispatchToGeneral;
}

int CKeyboardBuffer::MouseButtonCode(int button) {
    static constexpr int kCodes[] = {100, 102, 101, 106, 107};
    return button >= 0 && button < 5 ? kCodes[button] : -1;
}

float CKeyboardBuffer::Now() {
    return EngineClock::Now();
}

// An empty record (key 0) is never held.
bool CKeyboardBuffer::IsHeld(const KeyRecord& record) {
    return record.key != 0 && record.downTime >= 0.0f && record.upTime < 0.0f;
}

int CKeyboardBuffer::OnKeyEvent(int code, int release) {
    if (m_iLoadingSuppress) return 0;
    if (release == 0) {
        if (code == 0) return 0;
        for (int k = kRecordCount; k >= 1; --k)
            if (At(k).key == code && IsHeld(At(k))) return 0;  // auto-repeat of a held key
        // The next free record; with all ten held, the oldest.
        int next = 1;
        // The search starts just after the head and passes over held records, so a key held for a
        // long time is not overwritten while others are tapped.
        for (int k = 1; k <= kRecordCount; ++k) {
            if (!IsHeld(At(k))) {
                next = k;
                break;
            }
        }
        // The table wraps the move: with the head at 9, slot 0 held and slot 1 free, next is 2 and
        // m_aIndex[11] puts the head at 1.
        m_iHead = m_aIndex[m_iHead + next];
        At(0) = KeyRecord{Now(), -1.0f, code};
        return 1;
    }
    if (release == 1) {
        // The scan runs from the newest record back, so only the latest press of the key gets the
        // up time. A release with no matching record changes nothing but still answers 1, and the
        // caller passes it on.
        for (int k = kRecordCount; k >= 1; --k) {
            if (At(k).key == code) {
                At(k).upTime = Now();
                break;
            }
        }
    }
    return 1;
}

// The text-focus flag and the loading state stay as they are. A key that is physically down no
// longer counts as held, so its next auto-repeat is taken as a new press.
void CKeyboardBuffer::Clear() {
    for (KeyRecord& record : m_Records) record = KeyRecord{};
    m_iHead = 0;
}

CKeyboardBuffer::KeyRecord CKeyboardBuffer::GetKeyRecord(int n) const {
    if (n < 0 || n > kRecordCount) return KeyRecord{};
    // At(10) comes round to the head itself and At(9) is the slot before it: with the head at 3, n
    // = 0 reads slot 3 and n = 1 reads slot 2. n = 10 reads the head again.
    return At(kRecordCount - n);
}

bool CKeyboardBuffer::IsKeyHeld(int code) const {
    for (const KeyRecord& record : m_Records)
        if (record.key == code && IsHeld(record)) return true;
    return false;
}

// Scans from the newest record back and skips released ones. With a down at 5.0 and b at 5.2, both
// still held, it gives b; equal times also give b.
int CKeyboardBuffer::GetLaterPressed(int a, int b) const {
    const KeyRecord* recordA = nullptr;
    const KeyRecord* recordB = nullptr;
    for (int k = kRecordCount; k >= 1; --k) {
        const KeyRecord& record = At(k);
        if (!IsHeld(record)) continue;
        if (!recordA && record.key == a) recordA = &record;
        if (!recordB && record.key == b) recordB = &record;
        if (recordA && recordB) return recordA->downTime > recordB->downTime ? a : b;
    }
    return a;
}

void CKeyboardBuffer::SetPendingSkillInput(int key, int value) {
    const float now = Now();
    // Both times start equal. Nothing in this class moves them apart or lets the input expire; it
    // stays until it is replaced or cleared.
    m_PendingSkill = PendingSkillInput{now, now, key, value};
}

void CKeyboardBuffer::ClearPendingSkillInput() { m_PendingSkill = PendingSkillInput{}; }

void CKeyboardBuffer::SetPendingActionInput(int key) {
    const float now = Now();
    m_PendingAction = PendingActionInput{now, now, key};
}

void CKeyboardBuffer::ClearPendingActionInput() { m_PendingAction = PendingActionInput{}; }

// OnKeyEvent ignores releases too while suppressed. Without the Clear, a key let go during loading
// would still count as held afterwards and its next press would be dropped as an auto-repeat.
void CKeyboardBuffer::ClearForLoading() {
    Clear();
    m_iLoadingSuppress = 1;
}

void CKeyboardBuffer::ResumeAfterLoading() { m_iLoadingSuppress = 0; }

void CKeyboardBuffer::Dispatch(int code, int state) { g_pfnDispatch(code, state); }

// The keys belong to a text field (true) or to the game; each change forgets
// the presses.
void CKeyboardBuffer::SetTextFocus(bool focused) {
    const bool was = (m_uFlags & kTextFocusFlag) != 0;
    // The handlers call this on nearly every key event, so an unchanged state must return early;
    // clearing each time would wipe the records that double presses are found by.
    if (was == focused) return;
    m_uFlags = focused ? (m_uFlags | kTextFocusFlag) : (m_uFlags & ~kTextFocusFlag);
    Clear();
}

void CKeyboardBuffer::OnKeyReleased(int code) {
    COptionManager& options = COptionManager::GetInstance();
    if (options.IsCapturingKey()) {
        if (code == kEscapeCode) {
            if (options.m_iKeyCaptureState == 2)
                options.OnCaptureKey(code);
            else
                options.CancelKeyCapture();
        } else {
            options.OnCaptureKey(code);
            // The press of this key was recorded by OnKeyPressed, but its release ends here
            // without reaching OnKeyEvent, so the record has to be dropped.
            Clear();
        }
        return;
    }
    if (code == kCaptureEndCode && options.m_iKeyCaptureState != 0) {
        options.OnCaptureKey(code);
        return;
    }
    if (HasTextFocus()) {
        InGamePanel_cl* panel = GetInGamePanel();
        // The focus key leaves the field only while the text input state is 0. Even then this
        // release is kept from the game, since the branch returns without dispatching.
        if (code == options.m_iTextFocusKey && panel &&
            UIManager::GetInstance().GetInputHandler().m_iTextInputState == 0)
            panel->SetFocusOut();
        SetTextFocus(true);
        return;
    }
    SetTextFocus(false);
    // The copy must be taken before OnKeyEvent. Press A, press B, release A: record 1 is A itself,
    // and read afterwards its fresh up time would pass for a double release. Read here it is still
    // -1, which is too far back to count.
    const KeyRecord previous = GetKeyRecord(1);
    const bool twice = previous.key == code && Now() - previous.upTime < kDoubleTime;
    if (OnKeyEvent(code, 1) == 0) return;
    Dispatch(code, 1);
    if (twice) Dispatch(code, 3);
}

void CKeyboardBuffer::OnKeyPressed(int code) {
    if (HasTextFocus()) {
        SetTextFocus(true);
        return;
    }
    SetTextFocus(false);
    if (OnKeyEvent(code, 0) == 0) return;
    Dispatch(code, 0);
    // The new press is record 0 by now, so record 1 is the one before it. Presses of one key at
    // 10.0 and 10.2 send state 0 twice and then state 2; a different key in between prevents the
    // 2.
    const KeyRecord previous = GetKeyRecord(1);
    if (previous.key == code && Now() - previous.downTime < kDoubleTime) Dispatch(code, 2);
}

// While the panel's UI cursor is shown the UI kit has the clicks (not the
// side buttons). A release goes on even without a record of the press, but
// not while loading.
void CKeyboardBuffer::OnMouseReleased(int code) {
    if (IsPanelInUICursorMode() && code != 106 && code != 107) return;
    if (OnKeyEvent(code, 1) == 0) return;
    Dispatch(code, 1);
}

void CKeyboardBuffer::OnMousePressed(int code) {
    COptionManager& options = COptionManager::GetInstance();
    // Capture comes before the cursor test, so any mapped button can be bound while the UI cursor
    // is shown. The captured press is neither recorded nor dispatched.
    if (options.IsCapturingKey()) {
        options.OnCaptureKey(code);
        return;
    }
    if (IsPanelInUICursorMode() && code != 106 && code != 107) return;
    if (OnKeyEvent(code, 0) == 0) return;
    Dispatch(code, 0);
    const KeyRecord previous = GetKeyRecord(1);
    if (previous.key == code && Now() - previous.downTime < kDoubleTime) Dispatch(code, 2);
}

void CKeyboardBuffer::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    VCallback* sender = data->m_pSender;
    if (sender == &VInputCallbacks::OnKeyUp || sender == &VInputCallbacks::OnKeyDown) {
        const auto* key = dynamic_cast<VInputKeyDataObject*>(data);
        if (!key) return;
        if (sender == &VInputCallbacks::OnKeyUp)
            OnKeyReleased(key->m_iKey + kKeyCodeOffset);
        else
            OnKeyPressed(key->m_iKey == 0 ? 0 : key->m_iKey + kKeyCodeOffset);
        return;
    }
    if (sender == &VInputCallbacks::OnMouseButtonUp || sender == &VInputCallbacks::OnMouseButtonDown) {
        const auto* mouse = dynamic_cast<VInputMouseButtonDataObject*>(data);
        const int code = mouse ? MouseButtonCode(mouse->m_iButton) : -1;
        if (code < 0) return;
        if (sender == &VInputCallbacks::OnMouseButtonUp)
            OnMouseReleased(code);
        else
            OnMousePressed(code);
        return;
    }
    if (sender == &VInputCallbacks::OnPostTranslateMessage) {
        const auto* message = dynamic_cast<VWindowsMessageDataObject*>(data);
        if (!message) return;
        // A key let go while another window has the focus may never report its release here, so
        // both losing and gaining the focus forget the presses.
        if (message->m_uiMsg == WM_SETFOCUS || message->m_uiMsg == WM_KILLFOCUS) {
            Clear();
        } else if (message->m_uiMsg == kMouseWheel) {
            COptionManager& options = COptionManager::GetInstance();
            if (!options.IsCapturingKey()) return;
            // The high word is a signed step. 0xFF88 must become -120 to count as backward; left
            // unsigned it would be 65416 and count as forward. The wheel is used for key capture
            // only and never enters the ring.
            const auto delta = static_cast<std::int16_t>(HIWORD(message->m_wParam));
            options.OnCaptureKey(delta > 0 ? kWheelForward : kWheelBack);
        }
    }
}
