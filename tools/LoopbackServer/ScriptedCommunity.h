#pragma once
// The friend list scripted on a loopback server, with the client's own
// records. Once the play scene asks for its channels (the second time with
// --login) it sends the world date (4, 3), the friend list (25, 1) with a
// request from "carl" whose answer deadline is 3 s after that date, then
// (25, 20) "bob" in state 2 and (25, 18) bob's request. It answers:
//
//   (25, 19)  an answer to a request -> with answer 1 for a known friend,
//             (25, 49) that friend in state 1; answer 0 is only noted
//
// Every request and answer is kept as a "community:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedCommunity {
public:
    struct Script {
        int startAtChannelRequest = 2;
        std::uint64_t serverTime = 1798372860;  // the date it sends
        std::uint32_t ownId = 0;
        std::uint32_t bobId = 3101;
        std::uint32_t carlId = 3102;
        std::int64_t carlDeadlineSeconds = 3;
    };

    ScriptedCommunity(LoopbackServer& server, Script script);
    ScriptedCommunity(const ScriptedCommunity&) = delete;
    ScriptedCommunity& operator=(const ScriptedCommunity&) = delete;

    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }

private:
    void _Start();
    void _Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields, const std::string& what);
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    int m_iChannelRequests = 0;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
