/*
 * Answers the client's cutscene skip requests in two steps and journals what was reported.
 * OnRequest sends the wait and arms a due time; Tick, called repeatedly, sends the skip once that
 * time has passed. The lock guards the journal, the printer and the pending skip, and is not held
 * during a send or a printer call.
 */
#include "ScriptedCutscene.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "Network/Commands/CommandIds.h"

namespace qmloop {

ScriptedCutscene::ScriptedCutscene(LoopbackServer& server, std::chrono::milliseconds skipDelay)
    : m_Server(server), m_SkipDelay(skipDelay) {}

void ScriptedCutscene::SetPrinter(std::function<void(const std::string&)> printer) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Printer = std::move(printer);
}

void ScriptedCutscene::_Write(const std::string& line) {
    std::function<void(const std::string&)> printer;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Journal.push_back(line);
        printer = m_Printer;
    }
    // Called on a copy outside the lock, so a printer that itself calls GetJournal does not
    // deadlock.
    if (printer) printer(line);
}

bool ScriptedCutscene::OnRequest(const ReceivedFrame& request) {
    if (MakeCommand(request.Main(), request.Sub()) != eSUB_CMD_CHARACTER_UPDATE_CUTSCENE) return false;
    // A full report has at least 7 + 256 = 263 bytes; a shorter one is journalled and still counts
    // as handled.
    if (request.body.size() < kNameAt + kNameBytes) {
        _Write("cutscene: short report, " + std::to_string(request.body.size()) + " bytes");
        return true;
    }
    // The name is the client's data: read within its block, up to its end.
    const auto* name = reinterpret_cast<const char*>(request.body.data() + kNameAt);
    const std::size_t length = strnlen(name, kNameBytes);
    const int flag = request.body[kFlagAt];
    const std::string line = "cutscene: flag " + std::to_string(flag) + " \"" + std::string(name, length) + "\"";
    if (flag == 0) {
        // The wait goes out with the request; the skip once its delay is over.
        Bytes fields;
        Put<std::int32_t>(fields, 2);
        (void)m_Server.Send(MakeFrame(3, 32, fields));
        std::lock_guard<std::mutex> lock(m_Lock);
        // A second skip request before the first is due replaces this time, and one skip then
        // serves both.
        m_SkipAt = std::chrono::steady_clock::now() + m_SkipDelay;
        m_bSkipPending = true;
    }
    _Write(line);
    return true;
}

bool ScriptedCutscene::Tick() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_bSkipPending || std::chrono::steady_clock::now() < m_SkipAt) return false;
        // Cleared before the send, so a skip goes out at most once and a failed send is not
        // retried.
        m_bSkipPending = false;
    }
    Bytes fields;
    Put<std::int32_t>(fields, 1);
    if (!m_Server.Send(MakeFrame(3, 32, fields))) return false;
    _Write("cutscene: skip now");
    return true;
}

std::vector<std::string> ScriptedCutscene::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop
