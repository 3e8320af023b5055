#pragma once
// The UI layer's input hook: the UI event callbacks, global keys, the mouse
// cursors, the input method state and the caption drag. The UI manager owns
// one, initialises it in Init, de-initialises it in Shutdown and hands it
// every window message.
//
// Key releases give the client-wide keys: Enter answers the modal message
// box with its first button, else confirms the login panel; Escape closes
// the credits while they are shown.
#include "Engine/VCallback.h"

class VWindowsMessageDataObject;

class VUserInterfaceHandler : public IVisCallbackHandler_cl {
public:
    // Engine key codes of the keys handled on release.
    static constexpr int kKeyEnter = 13;
    static constexpr int kKeyPadEnter = 95;
    static constexpr int kKeyEscape = 27;

    // Registers on the engine's key releases.
    void Init();
    void DeInit();
    bool IsInitialized() const { return m_bInitialized; }
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    void HandleWindowMessage(VWindowsMessageDataObject* message) {}

    // Non-zero while the input method is composing text; a text field keeps
    // its focus meanwhile.
    int m_iTextInputState = 0;

private:
    void _OnKeyUp(int key);

    bool m_bInitialized = false;
};
