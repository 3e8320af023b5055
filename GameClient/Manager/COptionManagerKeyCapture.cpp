// The option window's key capture: the next key, mouse button or wheel input
// becomes the binding of the action being edited (or the screenshot key),
// with the refusals, the reserved keys and the question when another action
// holds the binding already.
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"

namespace {

constexpr int kNoKeyCode = COptionManager::kNoKey;
constexpr int kEscapeKeyCode = 154;
constexpr int kEvadeAction = 5;

// What a capture refuses, one row each. NoModifier: the actions refuse a
// held modifier. OnlyKey: the actions take this key without a modifier and
// nothing else. Reserved: the key is refused with a box, except for the
// actions (-1: for every action).
enum class KeyCaptureRuleKind { NoModifier, OnlyKey, Reserved };
struct KeyCaptureRule {
    KeyCaptureRuleKind kind;
    int key;
    int firstAction;
    int lastAction;
};
constexpr KeyCaptureRule kKeyCaptureRules[] = {
    {KeyCaptureRuleKind::NoModifier, 0, 0, 5},     // movement, jump, evade
    {KeyCaptureRuleKind::NoModifier, 0, 8, 10},    // the attacks
    {KeyCaptureRuleKind::NoModifier, 0, 12, 12},   // NaviSkill
    {KeyCaptureRuleKind::OnlyKey, 133, 42, 42},    // UIModeChange: Left Alt
    {KeyCaptureRuleKind::OnlyKey, 154, 58, 58},    // SystemMenuAndClose: Esc
    {KeyCaptureRuleKind::Reserved, 103, 36, 37},   // the wheel: ZoomIn, ZoomOut
    {KeyCaptureRuleKind::Reserved, 104, 36, 37},
    {KeyCaptureRuleKind::Reserved, 133, 42, 42},
    {KeyCaptureRuleKind::Reserved, 154, 58, 58},
    {KeyCaptureRuleKind::Reserved, 213, -1, -1},   // V, always
};

bool KeyCaptureRuleCovers(const KeyCaptureRule& rule, int action) {
    return action >= rule.firstAction && action <= rule.lastAction;
}

// The input is refused without a word (restrictions by action).
bool IsKeyCaptureRefused(int action, int key, int modifier) {
    for (const KeyCaptureRule& rule : kKeyCaptureRules) {
        if (!KeyCaptureRuleCovers(rule, action)) continue;
        if (rule.kind == KeyCaptureRuleKind::NoModifier && modifier != kNoKeyCode) return true;
        if (rule.kind == KeyCaptureRuleKind::OnlyKey && (key != rule.key || modifier != kNoKeyCode)) return true;
    }
    return false;
}

// The key is reserved for other use (a box says so).
bool IsKeyCaptureReserved(int action, int key) {
    for (const KeyCaptureRule& rule : kKeyCaptureRules)
        if (rule.kind == KeyCaptureRuleKind::Reserved && rule.key == key && !KeyCaptureRuleCovers(rule, action))
            return true;
    return false;
}

MessageBoxDialog_cl* CaptureMessageBox() { return UIManager::GetInstance().GetMessageBox(); }
IOptionWindow* CaptureOptionWindow() { return GetOptionNeighbours().optionWindow; }

}  // namespace

void COptionManager::BeginKeyCapture(int mode, int action) {
    m_iKeyCaptureState = mode;
    m_iKeyCaptureAction = action;
    m_byKeyCaptureBlocked = 0;
    ++m_uCaptureSerial;
}

void COptionManager::ResetCapture() {
    m_iKeyCaptureState = 0;
    m_iKeyCaptureAction = -1;
    m_iPadCaptureMode = 0;
    m_iPadCaptureAction = -1;
    m_byKeyCaptureBlocked = 0;
    ++m_uCaptureSerial;
}

IOptionWindow* COptionManager::CancelKeyCapture() {
    IOptionWindow* window = CaptureOptionWindow();
    if (!window) {
        // Nobody would ever end it: the capture ends here, so the keys go
        // back to the game.
        if (m_iKeyCaptureState != 0 || m_iPadCaptureMode != 0) ResetCapture();
        return nullptr;
    }
    if (m_iKeyCaptureState != 0) window->SetKeySettingInputOut(m_iKeyCaptureAction);
    return window;
}

void COptionManager::_StoreKey(int action, int key, int modifier, const std::wstring& text) {
    m_Key.SetBinding(action, key, modifier);
    if (IOptionWindow* window = CaptureOptionWindow()) window->ShowKeyText(kCaptureRowMode, action, text);
}

void COptionManager::OnCaptureKey(int keyCode) {
    IOptionWindow* window = CaptureOptionWindow();
    if (!window) {
        CDebugLog::ShowLog(1, "COptionManager::OnCaptureKey>> no option window: the capture ends");
        ResetCapture();
        return;
    }
    const wchar_t* keyName = FindKeyName(keyCode);
    if (!keyName) return;
    int modifier = GetCurrentModifier();
    if (modifier != kNoKey && !FindModifierName(modifier)) modifier = kNoKey;
    MessageBoxDialog_cl* box = CaptureMessageBox();
    const std::uint32_t serial = m_uCaptureSerial;
    // The answer of a box that only refuses: the capture goes on.
    const auto goOn = [this, serial](int button) {
        if (button == 0 && !_IsCaptureGone(serial)) m_byKeyCaptureBlocked = 0;
    };

    if (keyCode == kNoKey) {
        if (box) box->ShowMessageBox(kCaptureRefusedText, kCaptureRefusedText, goOn);
        m_byKeyCaptureBlocked = 1;
        return;
    }

    if (m_iKeyCaptureState == kCaptureScreenShotMode) {
        if (modifier != kNoKey) return;
        std::wstring name = keyName;
        if (keyCode == kEscapeKeyCode) {
            // Esc keeps the old key.
            keyCode = m_Game.screenShotKey;
            const wchar_t* old = FindKeyName(keyCode);
            name = old ? old : L"";
        }
        if (m_Key.FindKeyConflict(kEvadeAction, keyCode, kNoKey) != -1 && box) {
            box->ShowMessageBox(kReservedKeyText, kReservedKeyText, goOn, name.c_str());
            m_byKeyCaptureBlocked = 1;
            return;
        }
        m_Game.screenShotKey = keyCode;
        window->ShowKeyText(kCaptureScreenShotMode, -1, name);
        ResetCapture();
        return;
    }
    if (m_iKeyCaptureState != kCaptureRowMode) return;

    const int action = m_iKeyCaptureAction;
    if (IsKeyCaptureRefused(action, keyCode, modifier)) return;
    if (IsKeyCaptureReserved(action, keyCode)) {
        if (!box) return;
        box->ShowMessageBox(kReservedKeyText, kReservedKeyText, goOn, keyName);
        m_byKeyCaptureBlocked = 1;
        return;
    }
    std::wstring text = keyName;
    if (modifier != kNoKey) text = std::wstring(FindModifierName(modifier)) + L"+" + text;
    const int oldModifier = m_Key.GetModifier(action);
    const bool modifierChanged =
        (oldModifier == kNoKey && modifier != kNoKey) || (oldModifier != kNoKey && oldModifier != modifier);
    const int conflict = m_Key.FindKeyConflict(action, keyCode, modifier);
    if ((keyCode == m_Key.GetKey(action) && !modifierChanged) || conflict == -1 || !box) {
        _StoreKey(action, keyCode, modifier, text);
        ResetCapture();
        return;
    }
    std::wstring holder;
    m_Key.GetActionText(conflict, holder);
    // The binding moves on OK; the window and the action being edited are
    // those of the capture when the answer comes, and only while the
    // capture that asked still runs.
    const auto move = [this, serial, keyCode, modifier, text, conflict](int button) {
        if (_IsCaptureGone(serial)) return;
        if (button != 0) {
            m_byKeyCaptureBlocked = 0;
            return;
        }
        _StoreKey(m_iKeyCaptureAction, keyCode, modifier, text);
        _StoreKey(conflict, kNoKey, kNoKey, std::wstring());
        ResetCapture();
    };
    box->ShowMessageBox(kKeyConflictText, kKeyConflictText, move, text.c_str(), holder.c_str());
    m_byKeyCaptureBlocked = 1;
}
