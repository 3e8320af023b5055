#pragma once
// The transport requests of the regional map, scripted on a loopback server:
//
//   (5, 22)  transport take      -> (5, 22) the own boarding notice of the
//                                           asked transport (value 0)
//   (4, 64)  district transport  -> (4, 64 | 0x80) an error reply (code 21403)
//   (4, 7)   warp through a portal of the district (jump type 2)
//                                -> (4, 8) the own character's warp to the
//                                   far west of the district (-1500, 0, 100),
//                                   yaw 90, with the asked portal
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

    // Where a warp request takes the own character.
    static constexpr float kWarpX = -1500.0f, kWarpY = 0.0f, kWarpZ = 100.0f, kWarpYaw = 90.0f;

    explicit ScriptedTransport(LoopbackServer& server, std::uint16_t worldId = 10001, std::uint32_t ownId = 0);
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
    std::uint32_t m_dwOwnId;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
