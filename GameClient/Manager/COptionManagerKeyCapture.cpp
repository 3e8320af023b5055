// The key options' key capture: the option window waits for a key to bind to
// the action being edited.
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "System/AreaPorts.h"
#include "System/CKeyboardBuffer.h"

void COptionManager::StartKeyCapture(int state) {
    m_iKeyCaptureState = state;
    m_byKeyCaptureBlocked = 0;
}

void COptionManager::CaptureKey(int keyCode) {
    if (keyCode == kNoKey) {
        m_byKeyCaptureBlocked = 1;
        WindowPort().ShowMessageBox(kCaptureRefusedText, [](int) { return true; });
        return;
    }
    const bool modifierHeld = g_pKeyboardBuffer && g_pKeyboardBuffer->IsKeyHeld(kModifierKey);
    m_iCapturedKey = keyCode;
    m_iCapturedModifier = modifierHeld && keyCode != kModifierKey ? kModifierKey : kNoKey;
    m_iKeyCaptureState = 0;
    m_byKeyCaptureBlocked = 0;
    CDebugLog::ShowLog(1, "COptionManager::CaptureKey>> key %d modifier %d", m_iCapturedKey, m_iCapturedModifier);
}

void COptionManager::CancelKeyCapture() {
    m_iKeyCaptureState = 0;
    m_byKeyCaptureBlocked = 0;
}
