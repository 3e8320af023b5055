#pragma once
// The transport requests of the regional map, scripted on a loopback server:
//
//   (5, 22)  transport take      -> (5, 22) the own boarding notice of the
//                                           asked transport (value 0)
//   (4, 64)  district transport  -> (4, 64 | 0x80) an error reply (code 21403)
//
// BringCarrier() sends the sample's carrier (tb_NPC 510) into view beside
// the scripted login's entry position (4, 19); SendCarrierAway() takes it
// out of view again (4, 20).
// Every request and answer is kept as a "transport:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedTransport {
public:
    static constexpr std::uint16_t kRefusalCode = 21403;

    static constexpr std::uint32_t kCarrierId = 0x00E00201;
    static constexpr std::uint32_t kCarrierRow = sample::kCarrierNpc;

    explicit ScriptedTransport(LoopbackServer& server, std::uint16_t worldId = 10001);
    ScriptedTransport(const ScriptedTransport&) = delete;
    ScriptedTransport& operator=(const ScriptedTransport&) = delete;

    // With each request: answers the two above. True when it was one.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

    // The carrier 60 units east of the entry position (120, 80): within
    // the talk range.
    bool BringCarrier();
    bool SendCarrierAway();

private:
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    std::uint16_t m_wWorldId;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
