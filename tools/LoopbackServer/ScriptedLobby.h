#pragma once
// The return to the lobby, scripted on a loopback server:
//
//   (3, 96)  server change (my id, 0, 1) -> (3, 96) the lobby's address (this
//            server, 127.0.0.1 and its own port), mode 1 (character
//            selection), result 1; refused (--lobby refuse): result 0, the
//            client stays in the world
//
// Every request and answer is kept as a "lobby:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedLobby {
public:
    explicit ScriptedLobby(LoopbackServer& server, bool refuse = false);
    ScriptedLobby(const ScriptedLobby&) = delete;
    ScriptedLobby& operator=(const ScriptedLobby&) = delete;

    // With each request: answers the one above. True when it was one.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    const bool m_bRefuse;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
