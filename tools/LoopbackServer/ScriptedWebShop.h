#pragma once
// The charge page's address scripted on a loopback server, with the
// client's own record (9, 50):
//
//   Start()   -> (9, 50)  the charge page's https address (the web shop opens)
//   Tick()    -> (9, 50)  the same answer again, `repeatAfterMs` after the
//                         first (the shop is open by then: it changes nothing),
//                         then (7, 4) a notice, which a client shows only
//                         after it has read the repeat
//
// Each address sent is kept as a line of the journal.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedWebShop {
public:
    struct Script {
        std::string address = "https://charge.example/quillmarch?site=1";
        int repeatAfterMs = 3000;
        std::wstring afterRepeatNotice = L"The charge page was sent again.";
    };

    explicit ScriptedWebShop(LoopbackServer& server) : ScriptedWebShop(server, Script{}) {}
    ScriptedWebShop(LoopbackServer& server, Script script) : m_Server(server), m_Script(std::move(script)) {}
    ScriptedWebShop(const ScriptedWebShop&) = delete;
    ScriptedWebShop& operator=(const ScriptedWebShop&) = delete;

    // The first address; the repeat follows from Tick.
    bool Start();
    // Sends the repeat once its time has come (call it often); true once
    // both were sent.
    bool Tick();
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }
    Bytes AddressFrame() const;

private:
    bool _SendAddress(const char* what);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
    bool m_bStarted = false;
    bool m_bRepeated = false;
    std::chrono::steady_clock::time_point m_RepeatAt;
};

}  // namespace qmloop
