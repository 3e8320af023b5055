#pragma once
// The transport requests of the regional map, scripted on a loopback server:
//
//   (5, 22)  transport take      -> (5, 22) the own boarding notice of the
//                                           asked transport (value 0)
//   (4, 64)  district transport  -> (4, 64 | 0x80) an error reply (code 21403)
//
// Every request and answer is kept as a "transport:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedTransport {
public:
    static constexpr std::uint16_t kRefusalCode = 21403;

    explicit ScriptedTransport(LoopbackServer& server);
    ScriptedTransport(const ScriptedTransport&) = delete;
    ScriptedTransport& operator=(const ScriptedTransport&) = delete;

    // With each request: answers the two above. True when it was one.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
