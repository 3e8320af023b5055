#pragma once
// Answers requests that other programs on the same desktop send to the main
// window by WM_COPYDATA: request 1 runs a "/" chat command (only when the
// deployment allows it), request 2 asks for the districts and dungeons,
// answered with WM_COPYDATA 3 to the window that asked.
//
// WM_COPYDATA can only be sent, never posted, and a send waits for the other
// program; so the answer is built on the main thread and handed over by a
// sender thread of the handler's own, which waits for the other program (up
// to the answer's time limit) while the frame goes on.
#include <cstddef>
#include <memory>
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
    // Answers waiting for the sender at most; a request beyond is dropped,
    // and a window already waiting for an answer is not queued twice.
    static constexpr std::size_t kMaxQueuedAnswers = 8;

    // The time limit of each answer (tests choose a short one).
    explicit EtcWindowMessageHandler(unsigned answerTimeoutMs = kAnswerTimeoutMs);
    // Waits for the answer being handed over, if any (at most its time
    // limit); answers still queued are dropped.
    ~EtcWindowMessageHandler() override;
    EtcWindowMessageHandler(const EtcWindowMessageHandler&) = delete;
    EtcWindowMessageHandler& operator=(const EtcWindowMessageHandler&) = delete;
    void RegisterCallbacks();
    void DeregisterCallbacks();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // The answer text: "key,name," per district, "key,name[detail][difficulty],"
    // per dungeon, in key order.
    static std::wstring BuildDungeonList();
    // Blocks until every queued answer was handed over or refused (tests).
    void WaitForAnswers();

private:
    struct AnswerSender;
    void RunChatCommand(const void* data, DWORD size);
    void SendDungeonList(HWND to);

    unsigned m_uAnswerTimeoutMs;
    std::unique_ptr<AnswerSender> m_pSender;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline EtcWindowMessageHandler* g_pEtcWindowMessageHandler = nullptr;
