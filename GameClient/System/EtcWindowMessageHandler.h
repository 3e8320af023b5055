#pragma once
// Answers requests that other programs on the same desktop send to the main
// window by WM_COPYDATA: request 1 runs a "/" chat command (only when the
// deployment allows it), request 2 asks for the districts and dungeons,
// answered with WM_COPYDATA 3 to the window that asked.
#include <string>

#include "Engine/VCallback.h"
#include "Win32/WinTypes.h"

class EtcWindowMessageHandler : public IVisCallbackHandler_cl {
public:
    static constexpr ULONG_PTR kChatCommandRequest = 1;
    static constexpr ULONG_PTR kDungeonListRequest = 2;
    static constexpr ULONG_PTR kDungeonListAnswer = 3;
    // The largest chat-command request read, in bytes (terminator included).
    static constexpr DWORD kMaxCommandBytes = 1024;
    // How long the answer waits for the other program.
    static constexpr unsigned kAnswerTimeoutMs = 3000;

    ~EtcWindowMessageHandler() override;
    void RegisterCallbacks();
    void DeregisterCallbacks();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // The answer text: "key,name," per district, "key,name[detail][difficulty],"
    // per dungeon, in key order.
    static std::wstring BuildDungeonList();

private:
    void RunChatCommand(const void* data, DWORD size);
    void SendDungeonList(HWND to);
};

// Created by start-up, deleted by shutdown; null outside that time.
inline EtcWindowMessageHandler* g_pEtcWindowMessageHandler = nullptr;
