#pragma once
// The server's side of the event mini-game window and the world event window,
// scripted on a loopback server, with bodies from the client's own records.
//
//   SendLoads() (at the play scene's channel request):
//             (42, 39) a roulette of three prizes (entry 1 the ticket item,
//             entry 2 the prize item, entry 3 an item the tables lack),
//             costing 2 of the ticket item, limit kind 1 with 5 spins;
//             (42, 40) 1 spin used; (42, 52) a rock-scissors-paper record of
//             3 games; (42, 56) a dice state at position 24
//   (42, 41)  the first two spins: entry 2; the third: result 60001
//   (42, 53)  the start: the record with one game more
//   (42, 54)  the first choice: a draw; the second: the record and the
//             reward (42, 55) of the prize item
//   (42, 57)  the first roll: a 1 to position 25 with tile, repeat and
//             completion rewards; the next: error 60002
//   (42, 58)  back to the start: the state at position 1
//   (42, 34)  the world event at 40 % with its first booster received
//   (42, 35)  a registration with the new amounts, (42, 36) the reward and
//             (42, 37) the daily reward echoed
//
// Each request is kept as a line ("client (42, 41) spin 1", ...).
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedEvents {
public:
    struct Script {
        std::uint32_t ticketItem = sample::kMoonGem;   // held by the --items bag
        std::uint32_t prizeItem = sample::kCharm;
        std::uint32_t unknownItem = sample::kUnknownEventItem;  // in no table
        std::uint32_t worldEventId = 1;
        std::uint32_t worldAmount = 400;   // of the sample goal of 1000
        std::uint32_t receivedBoosterReward = 1001;
        std::uint32_t repeatReward = 1;    // tb_Dice_Reward keys
        std::uint32_t completeReward = 3;
    };

    explicit ScriptedEvents(LoopbackServer& server) : ScriptedEvents(server, Script{}) {}
    ScriptedEvents(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}
    ScriptedEvents(const ScriptedEvents&) = delete;
    ScriptedEvents& operator=(const ScriptedEvents&) = delete;

    bool SendLoads();
    // True when the request was one of the event requests (kept as lines).
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Keep(std::string line);
    bool _Send(const std::vector<std::uint8_t>& frame);
    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
    int m_iSpins = 0;
    std::uint32_t m_nUsed = 1;
    int m_iChoices = 0;
    int m_iRolls = 0;
    std::uint32_t m_nPlayed = 0;
};

}  // namespace qmloop
