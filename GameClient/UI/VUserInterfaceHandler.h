#pragma once
// The UI layer's input hook: the UI event callbacks, global keys, the mouse
// cursors, the input method state and the caption drag. The UI manager owns
// one, initialises it in Init, de-initialises it in Shutdown and hands it
// every window message.
#include "Engine/VCallback.h"

class VWindowsMessageDataObject;

class VUserInterfaceHandler : public IVisCallbackHandler_cl {
public:
    void Init() { m_bInitialized = true; }
    void DeInit() { m_bInitialized = false; }
    bool IsInitialized() const { return m_bInitialized; }
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {}
    void HandleWindowMessage(VWindowsMessageDataObject* message) {}

    // Non-zero while the input method is composing text; a text field keeps
    // its focus meanwhile.
    int m_iTextInputState = 0;

private:
    bool m_bInitialized = false;
};
