#pragma once
// The own character's status, profile and titles scripted on a loopback
// server, with the client's own records. Once the play scene asks for its
// channels (the second time with the scripted login), the server sends:
//
//   (3, 35)  the title list: title 1 owned (a favourite), title 3 revealed
//   (3, 9)   the photo list: photos 11 (the portrait) and 12 (new, expiring)
//
// and then answers:
//
//   (3, 119) profile           -> (3, 119) the profile echoed
//   (3, 37)  worn titles       -> (3, 37) the four ids, taken (flag 1)
//   (3, 42)  favourite title   -> (3, 42) the flag taken, or with the
//                                 variation refuseFavorite an error reply
//
// SendStatBurst sends three stat lists (3, 52) of the client's character,
// 50 ms apart, when the harness asks for them.
//
// Every request of these and every answer is kept as a "character:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedCharacter {
public:
    struct Script {
        std::uint32_t ownId = 0;
        int startAtChannelRequest = 2;
        bool refuseFavorite = false;
        std::uint16_t favoriteErrorCode = 1234;
    };

    ScriptedCharacter(LoopbackServer& server, Script script);
    ScriptedCharacter(const ScriptedCharacter&) = delete;
    ScriptedCharacter& operator=(const ScriptedCharacter&) = delete;

    // With each request: starts at the channel request, answers the
    // character requests above. True when the request was one of them or
    // started the script.
    bool OnRequest(const ReceivedFrame& request);
    // The title and photo lists; false when a frame was not sent or the
    // lists were sent already.
    bool Start();
    // Three stat lists 50 ms apart (blocks for 100 ms); false when a frame
    // was not sent.
    bool SendStatBurst();
    bool IsStarted() const;
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }

private:
    bool _Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields, const std::string& what);
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    int m_iChannelRequests = 0;
    bool m_bStarted = false;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
