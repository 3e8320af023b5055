// The option window's pad-key capture: the controls held over a few frames
// become the pad binding of the action being edited.
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"

namespace {

// Turns the pad controls held over several frames into one binding. StepPadCapture is a small
// state machine fed with the pressed controls: it remembers up to two of them, refuses forbidden
// ones through RejectPadCapture, and hands over to CommitPadCapture on release. CommitPadCapture
// stores the binding, or first asks when another action holds it. BeginPadCapture must come first
// to set the mode and the action; the serial it raises ties a later box answer to the capture that
// asked.
bool IsStickAxis(int control) { return control == 84 || control == 85 || control == 87 || control == 88; }
bool IsLeftStickAxis(int control) { return control == 84 || control == 85; }
// The actions for which RejectPadCapture refuses a stick axis: 23 to 27 and 29.
bool IsAkashicAction(int action) { return (action >= 23 && action <= 27) || action == 29; }

MessageBoxDialog_cl* MessageBox() { return UIManager::GetInstance().GetMessageBox(); }

}  // namespace

void COptionManager::BeginPadCapture(int mode, int action) {
    m_iPadCaptureMode = mode;
    m_iPadCaptureAction = action;
    m_iPadCaptureState = kPadIdle;
    m_byKeyCaptureBlocked = 0;
    // A new serial makes the answer of a box from an earlier capture count as gone.
    ++m_uCaptureSerial;
}

// Returns true when the step ended in a refusal or a commit, and false while the capture still
// waits. Pressing 92, adding 98 and letting both go runs kPadIdle, kPadOne, kPadTwo and
// kPadReleased, and the commit happens in the same call that sees the release.
bool COptionManager::StepPadCapture(const PadCaptureRecord* records, int count) {
    if (!records) return false;
    // Takes the pressed controls: the first one found, and with `second`
    // every later one as the second (the last wins).
    const auto capture = [&](bool second) {
        bool first = true;
        for (int i = 0; i < kPadCaptureRecords; ++i) {
            // Control 0 marks an empty record. The slot follows the order in the records, not the
            // order of pressing.
            if (records[i].control == 0) continue;
            const int slot = first || !second ? 0 : 1;
            m_PadCaptured[slot] = records[i];
            m_iPadCapturedCode[slot] = records[i].control;
            first = false;
        }
        // A left stick axis does not wait for the release: the state jumps to kPadReleased and the
        // same step commits it. Callers must therefore set their own state before calling capture,
        // or they would overwrite this one.
        if (IsLeftStickAxis(m_iPadCapturedCode[0]) || (second && IsLeftStickAxis(m_iPadCapturedCode[1])))
            m_iPadCaptureState = kPadReleased;
    };
    // A refused capture ends at once.
    const auto refused = [&] {
        if (!RejectPadCapture()) return false;
        m_iPadCaptureState = kPadIdle;
        // Clears the mode and the action and raises the serial, so a refused input does not leave
        // the capture running.
        ResetCapture();
        return true;
    };
    switch (m_iPadCaptureState) {
        case kPadIdle:
            if (count == 0) {
                // A frame with nothing pressed empties both slots. capture(false) writes slot 0
                // only and relies on this for slot 1 to read -1, meaning no second control.
                m_iPadCapturedCode[0] = m_iPadCapturedCode[1] = -1;
                return false;
            }
            if (count == 1) {
                m_iPadCaptureState = kPadOne;
                capture(false);
                if (refused()) return true;
            } else {
                m_iPadCaptureState = kPadTwo;
            }
            break;
        case kPadOne:
            if (count == 0) {
                m_iPadCaptureState = kPadReleased;
            } else if (count >= 2) {
                m_iPadCaptureState = kPadTwo;
                capture(true);
                if (refused()) return true;
            }
            break;
        case kPadTwo:
            // Going back to one control takes nothing new, so releasing one of two buttons a frame
            // earlier still leaves both in the slots for the commit.
            if (count == 0)
                m_iPadCaptureState = kPadReleased;
            else if (count == 1)
                m_iPadCaptureState = kPadOne;
            if (refused()) return true;
            break;
        default:  // released before this step
            m_iPadCaptureMode = 0;
            break;
    }
    if (m_iPadCaptureState != 3 && m_iPadCaptureState != kPadReleased) return false;
    CommitPadCapture();
    m_iPadCaptureState = kPadIdle;
    return true;
}

// Reads the captured slots, so it has to run after capture. The boxes get an empty answer function
// because the capture is over by the time they are closed.
bool COptionManager::RejectPadCapture() {
    if (IsAkashicAction(m_iPadCaptureAction) && IsStickAxis(m_iPadCapturedCode[0])) {
        m_iPadCaptureState = kPadIdle;
        const std::wstring name = GetPadControlName(m_iPadCapturedCode[0], m_PadCaptured[0].direction, kPadDisplayNaming);
        if (MessageBoxDialog_cl* box = MessageBox())
            box->ShowMessageBox(kPadAxisRefusedText, kPadAxisRefusedText, {}, name.c_str());
        return true;
    }
    if (m_iPadCapturedCode[0] == 90 || m_iPadCapturedCode[1] == 90) {
        m_iPadCaptureState = kPadIdle;
        if (MessageBoxDialog_cl* box = MessageBox()) box->ShowMessageBox(kPadStartRefusedText, kPadStartRefusedText, {});
        return true;
    }
    return false;
}

void COptionManager::CommitPadCapture() {
    CDebugLog::ShowLog(1, "Released GamePad Key ");
    CKeyOption::PadBinding binding;
    // An axis in slot 0 is stored with its direction and without a modifier; whatever slot 1 holds
    // is ignored. For buttons, slot 0 is the button and slot 1 the modifier: slots 92 and 98 read
    // "LT+A" on an Xbox-like pad.
    if (IsStickAxis(m_iPadCapturedCode[0]))
        binding = {0, -1, m_iPadCapturedCode[0], m_PadCaptured[0].direction};
    else if (m_iPadCapturedCode[0] != -1)
        binding = {1, m_iPadCapturedCode[1], m_iPadCapturedCode[0], 0};
    const int conflict = m_Key.FindPadConflict(m_iPadCaptureAction, binding);
    std::wstring text;
    FormatPadText(binding, text, kPadDisplayNaming);
    if (text.size() > 254) text.resize(254);
    IOptionWindow* window = GetOptionNeighbours().optionWindow;
    // A conflict with the edited action itself is no conflict; the same binding is simply stored
    // again.
    if (conflict != -1 && conflict != m_iPadCaptureAction && m_iPadCaptureAction >= 0) {
        // Another action holds the binding: ask before moving it. Without a
        // box nothing is stored and the capture goes on.
        m_PendingPadBinding = binding;
        m_iPadConflictAction = conflict;
        MessageBoxDialog_cl* box = MessageBox();
        if (!box) return;
        std::wstring holder;
        m_Key.GetActionText(conflict, holder);
        // The answer acts only for the capture that asked; the window and
        // the action being edited are those when the answer comes.
        const std::uint32_t serial = m_uCaptureSerial;
        box->ShowMessageBox(kPadConflictText, kPadConflictText,
                            [this, serial, text](int button) {
                                if (_IsCaptureGone(serial)) return;
                                // Any button but the first keeps both bindings and unblocks the
                                // capture, which goes on from kPadIdle.
                                if (button != 0) {
                                    m_byKeyCaptureBlocked = 0;
                                    return;
                                }
                                const int mode = m_iPadCaptureMode;
                                const int action = m_iPadCaptureAction;
                                const int holderAction = m_iPadConflictAction;
                                // The edited action gets the binding and the former holder is set
                                // to kind -1, which FormatPadText treats as no binding, so the two
                                // never share it afterwards.
                                m_Key.SetPadBinding(action, m_PendingPadBinding);
                                m_Key.SetPadBinding(holderAction, {-1, 0, -1, 0});
                                if (IOptionWindow* now = GetOptionNeighbours().optionWindow) {
                                    now->ShowPadText(mode, action, text);
                                    now->ShowPadText(mode, holderAction, std::wstring());
                                }
                                CDebugLog::ShowLog(1, "COptionManager pad binding of action %d moved to action %d",
                                                   holderAction, action);
                                // Comes last because it sets the action to -1 and the mode to 0.
                                ResetCapture();
                            },
                            text.c_str(), holder.c_str());
        // Stays set while the question is open; the answer clears it, directly or through
        // ResetCapture.
        m_byKeyCaptureBlocked = 1;
        return;
    }
    m_Key.SetPadBinding(m_iPadCaptureAction, binding);
    if (window) window->ShowPadText(m_iPadCaptureMode, m_iPadCaptureAction, text);
    ResetCapture();
}
