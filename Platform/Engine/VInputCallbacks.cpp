/*
 * Turns two window messages into callback triggers and holds the storage of the static callback
 * objects. Each data object lives on the stack, so handlers can use it only during the call.
 */
#include "Engine/VInputCallbacks.h"

#include <cstdint>

#include "Win32/Window.h"

VCallback VInputCallbacks::OnPostTranslateMessage;
VCallback VInputCallbacks::OnKeyDown;
VCallback VInputCallbacks::OnKeyUp;
VCallback VInputCallbacks::OnMouseButtonDown;
VCallback VInputCallbacks::OnMouseButtonUp;
VCallback VInputCallbacks::OnMouseWheel;
VCallback VInputCallbacks::OnCopyDataMessage;

LRESULT VInputCallbacks::MainWindowProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEWHEEL) {
        // The signed cast keeps the direction: a high word of 0xFF88 becomes -120 and gives -1.0
        // notch, where unsigned it would read 65416.
        const auto turn = static_cast<std::int16_t>(HIWORD(wParam));
        VInputMouseWheelDataObject data(&OnMouseWheel, static_cast<float>(turn) / static_cast<float>(WHEEL_DELTA));
        OnMouseWheel.TriggerCallbacks(&data);
        return 0;
    }
    if (message != WM_COPYDATA || lParam == 0) return 0;
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // The payload is passed on uncopied, and Windows keeps it valid only while the message is
    // processed.
    VCopyDataDataObject data(&OnCopyDataMessage, copy->dwData, reinterpret_cast<HWND>(wParam), copy->lpData,
                             copy->cbData);
    OnCopyDataMessage.TriggerCallbacks(&data);
    return 1;
}
