/*
 * Keeps one process-wide clipboard record behind a mutex and hands out its text by handle. A
 * reader opens, takes the CF_TEXT handle, locks it for the bytes, unlocks and closes; the setter
 * functions change the record whether or not it is open.
 */
#include "Win32/Clipboard.h"

#include <memory>
#include <mutex>

namespace {

struct State {
    std::mutex mutex;
    bool open = false;
    bool hasText = false;
    // The bytes and their terminator; replaced as a whole so that a handle
    // given out earlier keeps pointing at live bytes until the next change.
    std::shared_ptr<std::string> text = std::make_shared<std::string>();
};

State& Clip() {
    static State state;
    return state;
}

}  // namespace

BOOL OpenClipboard(HWND) {
    State& s = Clip();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Opening does not nest: a second open fails until CloseClipboard, whoever asks.
    if (s.open) return FALSE;
    s.open = true;
    return TRUE;
}

BOOL CloseClipboard() {
    State& s = Clip();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.open) return FALSE;
    s.open = false;
    return TRUE;
}

HANDLE GetClipboardData(UINT format) {
    State& s = Clip();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.open || format != CF_TEXT || !s.hasText) return nullptr;
    // The handle is the address of the std::string object, not of its characters, so GlobalLock
    // has to turn it into the byte pointer.
    return static_cast<HANDLE>(s.text.get());
}

void* GlobalLock(HANDLE handle) {
    if (!handle) return nullptr;
    return static_cast<std::string*>(handle)->data();
}

BOOL GlobalUnlock(HANDLE handle) { return handle ? TRUE : FALSE; }

namespace Win32Clipboard {

void SetText(const std::string& text) {
    State& s = Clip();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.text = std::make_shared<std::string>(text);
    s.hasText = true;
}

void Clear() {
    State& s = Clip();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.text = std::make_shared<std::string>();
    s.hasText = false;
    // Clearing also ends an open session, so a CloseClipboard that follows returns FALSE.
    s.open = false;
}

bool IsOpen() {
    State& s = Clip();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.open;
}

}  // namespace Win32Clipboard
