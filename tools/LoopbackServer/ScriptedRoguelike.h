#pragma once
// The roguelike maze's requests, scripted on a loopback server (after a
// maze entry at the login):
//
//   (17, 34) first maze loaded -> the maze entry (17, 68) into the sample
//                                 roguelike maze 20015 (kind 15); after a
//                                 login straight into that maze
//                                 (StartInRoguelikeMaze) its first load is
//                                 the roguelike maze's
//   (17, 34) roguelike loaded  -> (51, 33) three pockets on offer
//   (51, 34) pocket chosen     -> (51, 34) the chosen list, then the upgrade
//                                 shop (51, 38) with its coins and offers
//   (51, 39) buy a row         -> (51, 39) result 0 with the coins left
//   (51, 39) leave (row -1)    -> (51, 39) a refusal (result -1), which the
//                                 client takes as changing nothing
//
// Every request and answer is kept as a "roguelike:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedRoguelike {
public:
    static constexpr std::uint16_t kRoguelikeMaze = sample::kRoguelikeMaze;
    static constexpr std::uint32_t kCoins = 120;
    // The pockets (group key, tb_Mode_BI_Upgrade row shown) and the status
    // rows the shop offers, all of the sample's tb_Mode_BI_Upgrade.
    static constexpr std::uint32_t kPockets[3][2] = {{1, 721710}, {2, 721711}, {3, 721712}};
    static constexpr std::uint32_t kOffered[3] = {721710, 721711, 721712};

    explicit ScriptedRoguelike(LoopbackServer& server);
    ScriptedRoguelike(const ScriptedRoguelike&) = delete;
    ScriptedRoguelike& operator=(const ScriptedRoguelike&) = delete;

    // With each request: answers those above. True when it was one.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    // The login put the character into the roguelike maze itself: its first
    // load is the roguelike maze's (no move on).
    void StartInRoguelikeMaze() { m_nMazesLoaded = 1; }

private:
    bool _SendPockets(std::uint8_t sub);
    bool _SendShop();
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
    int m_nMazesLoaded = 0;
    std::uint32_t m_nCoins = kCoins;
};

}  // namespace qmloop
