#pragma once
// The server's side of the client's cutscene reports (3, 25) on a loopback
// server: every report is journalled as a "cutscene:" line with its flag and
// name; a skip request (flag 0) is answered (3, 32) 2 ("wait") at once and
// (3, 32) 1 ("skip now") a moment later, sent by Tick once it is due.
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedCutscene {
public:
    explicit ScriptedCutscene(LoopbackServer& server,
                              std::chrono::milliseconds skipDelay = std::chrono::milliseconds(500));
    ScriptedCutscene(const ScriptedCutscene&) = delete;
    ScriptedCutscene& operator=(const ScriptedCutscene&) = delete;

    // Called with each request (the server's frame callback or another
    // script's watcher); true when it was a cutscene report.
    bool OnRequest(const ReceivedFrame& request);
    // Sends the "skip now" that has come due; true when one went out.
    bool Tick();
    // Each journal line is also handed here as it is written (the program
    // prints them).
    void SetPrinter(std::function<void(const std::string&)> printer);

    // "cutscene: flag <flag> \"<name>\"", "cutscene: short report, <n>
    // bytes", "cutscene: skip now".
    std::vector<std::string> GetJournal() const;

    // The body's layout: main and sub, the mover id (4), the flag (1), the
    // name's 256-byte block.
    static constexpr std::size_t kFlagAt = 2 + 4;
    static constexpr std::size_t kNameAt = kFlagAt + 1;
    static constexpr std::size_t kNameBytes = 256;

private:
    void _Write(const std::string& line);

    LoopbackServer& m_Server;
    const std::chrono::milliseconds m_SkipDelay;
    mutable std::mutex m_Lock;
    bool m_bSkipPending = false;
    std::chrono::steady_clock::time_point m_SkipAt;
    std::vector<std::string> m_Journal;
    std::function<void(const std::string&)> m_Printer;
};

}  // namespace qmloop
