/*
 * Receives copy-data messages through the engine's callback and either runs a chat command at once
 * or answers with the list of districts and dungeons. The list is built in the callback, then
 * queued for a sender thread, so a slow receiver holds up that thread and not the caller. One
 * mutex guards the queue and its two flags, and one condition variable serves both the waiting
 * thread and whoever waits for it to become idle. Destruction stops the callbacks first and the
 * thread second.
 */
#include "System/EtcWindowMessageHandler.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CChatCommandManager.h"
#include "System/DeploymentSettings.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Win32/Window.h"

namespace {

// A missing text is written empty.
std::wstring TextOf(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

const wchar_t* DifficultyWord(std::uint8_t difficulty) {
    switch (difficulty) {
    case 0:
        return L"Normal";
    case 1:
        return L"Hard";
    case 2:
        return L"Maniac";
    default:
        return L"Unknown";
    }
}

std::wstring Number(long value) {
    // Callers pass 16-bit values, at most six characters such as "-32768", so the buffer has room
    // to spare.
    wchar_t text[16];
    const int n = std::swprintf(text, 16, L"%ld", value);
    return n > 0 ? std::wstring(text, static_cast<std::size_t>(n)) : std::wstring();
}

}  // namespace

// The sender thread and its queue. The thread starts with the first answer
// and runs until the handler goes.
struct EtcWindowMessageHandler::AnswerSender {
    struct Answer {
        HWND to;
        std::string utf16;  // the text with its terminator
    };
    explicit AnswerSender(unsigned timeoutMs) : timeoutMs(timeoutMs) {}
    ~AnswerSender() {
        {
            // The lock must be released before the join below, because the thread needs the mutex
            // to wake up and see `stop`.
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
            queue.clear();
        }
        changed.notify_all();
        // Not joinable when no answer was ever queued, as the thread was then never started.
        if (thread.joinable()) thread.join();
    }

    // False when the answer is not queued (the queue is full, or the window
    // waits for one already).
    bool Queue(HWND to, std::string utf16) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // An answer being handed over has already left the queue and does not count. A window
            // can therefore have one answer under way and one more waiting.
            if (queue.size() >= kMaxQueuedAnswers) return false;
            for (const Answer& waiting : queue)
                if (waiting.to == to) return false;
            queue.push_back({to, std::move(utf16)});
            // Started under the lock, so two calls cannot both start it. Run begins by taking the
            // same mutex and waits until this block ends.
            if (!thread.joinable()) thread = std::thread([this] { Run(); });
        }
        changed.notify_all();
        return true;
    }

    void WaitUntilIdle() {
        std::unique_lock<std::mutex> lock(mutex);
        // An empty queue alone is not enough, since the last answer is removed before it is sent;
        // `sending` covers that stretch.
        changed.wait(lock, [this] { return queue.empty() && !sending; });
    }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stop || !queue.empty(); });
            // Tested before the queue is touched: the destructor empties the queue, so front()
            // would have nothing to return.
            if (stop) return;
            Answer answer = std::move(queue.front());
            queue.pop_front();
            // Set before the unlock, so that a waiter never sees an empty queue with no sending in
            // progress while this answer is still to go.
            sending = true;
            // The send can last up to the time limit. Holding the mutex through it would block
            // Queue, and with it the thread that calls it.
            lock.unlock();
            Hand(answer);
            lock.lock();
            sending = false;
            // Wakes WaitUntilIdle, whose condition may have just become true.
            changed.notify_all();
        }
    }

    void Hand(Answer& answer) const {
        // The structure only points at the text, so `answer` must live until the send returns. The
        // size is in bytes and includes the terminator: "AB" counts 6.
        COPYDATASTRUCT data{kDungeonListAnswer, static_cast<DWORD>(answer.utf16.size()), answer.utf16.data()};
        ULONG_PTR result = 0;
        // Zero means the send failed or ran out of time, which includes a window that closed while
        // its answer was queued. The answer is not tried again.
        if (!SendMessageTimeoutA(answer.to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                                 timeoutMs, &result))
            CDebugLog::ShowLog(2, "EtcWindowMessageHandler>> the requesting program did not take the dungeon list");
    }

    const unsigned timeoutMs;
    std::mutex mutex;
    std::condition_variable changed;
    // The queue, `sending` and `stop` are read and written only with `mutex` held.
    std::deque<Answer> queue;
    bool sending = false;
    bool stop = false;
    std::thread thread;
};

EtcWindowMessageHandler::EtcWindowMessageHandler(unsigned answerTimeoutMs) : m_uAnswerTimeoutMs(answerTimeoutMs) {}

EtcWindowMessageHandler::~EtcWindowMessageHandler() {
    // Comes before the sender is destroyed, so that no further request reaches a handler that is
    // being taken down.
    DeregisterCallbacks();
    m_pSender.reset();
}

void EtcWindowMessageHandler::WaitForAnswers() {
    if (m_pSender) m_pSender->WaitUntilIdle();
}

void EtcWindowMessageHandler::RegisterCallbacks() { VInputCallbacks::OnCopyDataMessage.RegisterCallback(this); }

void EtcWindowMessageHandler::DeregisterCallbacks() { VInputCallbacks::OnCopyDataMessage.DeregisterCallback(this); }

void EtcWindowMessageHandler::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The data object is cast only after its sender shows which callback it came from. Request
    // numbers other than the two below are ignored without a log line.
    if (!data || data->m_pSender != &VInputCallbacks::OnCopyDataMessage) return;
    const auto* request = dynamic_cast<VCopyDataDataObject*>(data);
    if (!request) return;
    if (request->m_iRequest == kChatCommandRequest)
        RunChatCommand(request->m_pData, request->m_iSize);
    else if (request->m_iRequest == kDungeonListRequest)
        SendDungeonList(request->m_hFrom);
}

// The text is read only within the sender's size: whole UTF-16 units, a
// terminator inside, at most kMaxCommandBytes.
void EtcWindowMessageHandler::RunChatCommand(const void* data, DWORD size) {
    if (!data || size < 2 || size % 2 != 0 || size > kMaxCommandBytes) {
        CDebugLog::ShowLog(2, "EtcWindowMessageHandler>> chat command request of %u bytes dropped",
                           static_cast<unsigned>(size));
        return;
    }
    // Read byte by byte, so the sender's buffer need not be aligned for 16-bit units.
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t units = 0;
    const std::size_t total = size / 2;
    while (units < total && (bytes[2 * units] | bytes[2 * units + 1]) != 0) ++units;
    // For "/w" with its terminator the size is 6, `total` is 3 and the loop stops at 2. Reaching
    // `total` means no zero unit was found.
    if (units == total) {
        CDebugLog::ShowLog(2, "EtcWindowMessageHandler>> chat command request without a terminator dropped");
        return;
    }
    const std::wstring text = TextConvert::Utf16LeToWide(bytes, units);
    // Dropped without a log line, before the deployment switch is looked at; the switch's own
    // message thus appears only for text that begins with "/".
    if (text.empty() || text[0] != L'/') return;
    if (!CGeneral::GetInstance().GetDeploymentSettings().allowChatCommandsByMessage) {
        CDebugLog::ShowLog(2, "EtcWindowMessageHandler>> chat commands by window message are off; dropped");
        return;
    }
    CChatCommandManager::GetInstance().ExecuteCommand(text, 0, 0);
}

std::wstring EtcWindowMessageHandler::BuildDungeonList() {
    std::wstring text;
    for (const TB_DISTRICT& row : CTableManager::GetTable<TB_DISTRICT>()) {
        const TB_UI_STRING* name = CTableManager::FindUIString(row.nameTextId);
        // A district without a name is left out entirely, whereas a dungeon with a missing text
        // keeps its entry with that part empty.
        if (!name) continue;
        text += Number(static_cast<std::uint16_t>(row.key));
        text += L',';
        text += name->text;
        text += L',';
    }
    for (const TB_MAZE_INFO& row : CTableManager::GetTable<TB_MAZE_INFO>()) {
        // Dungeon keys are written as signed 16-bit numbers and district keys as unsigned ones:
        // the bits 0xFFFF read -1 here and 65535 there. An entry looks like
        // "7,Name[Detail][Hard],".
        text += Number(static_cast<std::int16_t>(row.key));
        text += L',';
        text += TextOf(row.nameTextId);
        text += L'[';
        text += TextOf(row.detailTextId);
        text += L"][";
        text += DifficultyWord(row.difficulty);
        text += L"],";
    }
    return text;
}

void EtcWindowMessageHandler::SendDungeonList(HWND to) {
    if (!IsWindow(to)) {
        CDebugLog::ShowLog(2, "EtcWindowMessageHandler>> dungeon list request from a window that is gone; dropped");
        return;
    }
    std::string utf16;
    TextConvert::AppendWideAsUtf16Le(BuildDungeonList(), utf16);
    // Two zero bytes make one UTF-16 terminator, and they become part of the size sent.
    utf16.append(2, '\0');
    // The other program takes its time on the sender's thread, never on
    // the frame's.
    if (!m_pSender) m_pSender = std::make_unique<AnswerSender>(m_uAnswerTimeoutMs);
    if (!m_pSender->Queue(to, std::move(utf16)))
        CDebugLog::ShowLog(2, "EtcWindowMessageHandler>> a dungeon list answer waits already; request dropped");
}
