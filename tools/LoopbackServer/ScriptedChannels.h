#pragma once
// The channel messages scripted on a loopback server. It answers:
//
//   (241, 1)  channels       -> (241, 1) channels 1, 2 and 3 (load levels 0, 1, 2)
//   (241, 2)  channel change -> (241, 2) the change to the asked channel in the
//                               same world (reconnect flag 0)
//
// The change's record names the world and entry key of the login script
// with the asked channel in bits 24 to 31. Every request and answer is kept
// as a "channel:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedChannels {
public:
    struct Script {
        std::uint16_t worldId = 0;
        std::int64_t enterKey = 0;  // the channel bits are replaced
        std::string address = "127.0.0.1";
    };

    ScriptedChannels(LoopbackServer& server, Script script);
    ScriptedChannels(const ScriptedChannels&) = delete;
    ScriptedChannels& operator=(const ScriptedChannels&) = delete;

    // With each request: answers the two above. True when it was one.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
