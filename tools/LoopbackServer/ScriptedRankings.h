#pragma once
// The ranking answers scripted on a loopback server, with the client's own
// records. It answers:
//
//   (44, 1)  a ranking list request -> (44, 1) three rows of that ranking
//                                       and list type, with the own record
//                                       (rank 7 of 100, reward earned); the
//                                       record is the first sample
//                                       character's: another character's
//                                       request gets the rows without it
//   (44, 2)  a ranking reward claim  -> (44, 2) the reward answer: value 900
//                                       and reward key 102
//
// and once the play scene asks for its channels (the second time with
// --login) it sends the raid ranking (48, 4): three rows, one with the score
// -5,000,000,000. Every request and answer is kept as a "ranking:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedRankings {
public:
    struct Script {
        int startAtChannelRequest = 2;
        // The character whose record the lists carry (0: whoever asks).
        std::uint32_t ownId = 0;
    };

    ScriptedRankings(LoopbackServer& server, Script script);
    ScriptedRankings(const ScriptedRankings&) = delete;
    ScriptedRankings& operator=(const ScriptedRankings&) = delete;

    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    int m_iChannelRequests = 0;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
