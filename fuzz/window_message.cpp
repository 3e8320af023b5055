// WM_COPYDATA requests from other programs: any number, any bytes and size,
// answered to another program's window.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Engine/Vision.h"
#include "FuzzRoot.h"
#include "System/DeploymentSettings.h"
#include "System/EtcWindowMessageHandler.h"
#include "System/General.h"
#include "Win32/Window.h"

// The first byte picks the request number (0-3), the rest is the data.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static EtcWindowMessageHandler* handler = [] {
        {
            qmfuzz::InFuzzRoot inRoot;
            const_cast<DeploymentSettings&>(CGeneral::GetInstance().GetDeploymentSettings())
                .allowChatCommandsByMessage = true;
        }
        Vision::NoteEngineStarted("Quillmarch");
        auto* h = new EtcWindowMessageHandler();
        h->RegisterCallbacks();
        return h;
    }();
    if (size == 0) return 0;
    static HWND other = Win32Window::CreateForeignWindow("Other");
    other->copyData.clear();
    other->sent.clear();
    Win32Window::MainWindow()->copyData.clear();
    Win32Window::MainWindow()->sent.clear();
    // The sender's buffer holds exactly the bytes it claims.
    const std::size_t length = size - 1;
    auto* bytes = new std::uint8_t[length ? length : 1];
    if (length) std::memcpy(bytes, data + 1, length);
    Win32Window::SendCopyData(Win32Window::MainWindow(), other, data[0] & 3, length ? bytes : nullptr,
                              static_cast<DWORD>(length));
    delete[] bytes;
    // The answer goes out on the handler's sender thread: wait for it
    // before the next input clears the windows' records.
    handler->WaitForAnswers();
    return 0;
}
