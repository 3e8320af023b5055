#pragma once
// The attendance and battle-pass answers scripted on a loopback server, with
// the client's own records (main 42). Once the play scene asks for its
// channels (the second time with --login) it sends the attendance load
// (42, 1): event 1, day 3 checked, the play-time stage 0 with 3,725 s left;
// the attendance reward (42, 2) of day 3; and the battle-pass load (42, 48):
// pass 1 at experience 150 with the reward states of keys 1 to 5. It
// answers:
//
//   (42, 50)  a reward claim  -> (42, 50) result 0 and the claimed keys
//                                 (all unclaimed ones for "receive all")
//   (42, 51)  the expansion   -> (42, 51) code 0, then the update (42, 49)
//                                 with the expansion owned
//
// Every request and answer is kept as an "event:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedAttendance {
public:
    struct Script {
        // The channel request that starts it: 2 after a log-in, 1 without.
        int startAtChannelRequest = 2;
    };

    ScriptedAttendance(LoopbackServer& server, Script script);
    ScriptedAttendance(const ScriptedAttendance&) = delete;
    ScriptedAttendance& operator=(const ScriptedAttendance&) = delete;

    // With each request: the start and the answers above. True when it was one.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Start();
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    int m_iChannelRequests = 0;
    bool m_bFreeTaken[5] = {};
    bool m_bPremiumTaken[5] = {};
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
