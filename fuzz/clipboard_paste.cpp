// The system clipboard's text as the paste key reads it: any bytes on the
// clipboard, cut to one line within the paste buffer and handed to the UI.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scene/GameTestingSuit.h"
#include "Win32/Clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Win32Clipboard::SetText(text);
    if (!OpenClipboard(nullptr)) return 0;
    if (HANDLE handle = GetClipboardData(CF_TEXT)) {
        const std::string line = GameTestingSuit::ClipboardLine(static_cast<const char*>(GlobalLock(handle)));
        if (line.size() >= GameTestingSuit::kClipboardBytes || line.find_first_of("\r\n") != std::string::npos)
            __builtin_trap();
        GlobalUnlock(handle);
    }
    CloseClipboard();
    return 0;
}
