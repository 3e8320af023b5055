#pragma once
// The server's side of the internet-café benefit window and the coupon entry
// window, scripted on a loopback server, with bodies from the client's own
// records (part of --events):
//
//   (42, 42)  the receive of the cart: one item move (8, 2) that puts every
//             received id into bag 4 (slots 0, 1, ...)
//   (42, 44)  the own character's mission records: mission 1 with progress
//             90 over a period around the run's dates
//   (42, 33)  the coupon answer by code: "QM-GOOD-1" registers (result 0
//             with text id goodTextId), "QM-USED" is used up (3), any
//             other code is unknown (1)
//
// Each request is kept as a line ("client (42, 42) receive 2 ids 7000 7001").
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedNetCafe {
public:
    struct Script {
        std::uint32_t accountNumber = 0;  // the log-in result's account number
        std::uint32_t missionProgress = 90;
        std::int32_t goodTextId = 1;  // a text the sample root holds
    };

    explicit ScriptedNetCafe(LoopbackServer& server) : ScriptedNetCafe(server, Script{}) {}
    ScriptedNetCafe(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}
    ScriptedNetCafe(const ScriptedNetCafe&) = delete;
    ScriptedNetCafe& operator=(const ScriptedNetCafe&) = delete;

    // True when the request was one of the window's requests (kept as lines).
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Keep(std::string line);
    void _Send(const std::vector<std::uint8_t>& frame);
    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
