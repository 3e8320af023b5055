#pragma once
// The server's side of the market window, scripted on a loopback server with
// the client's own records (--market):
//
//   (43, 3)  three bookmarks (sample items 720201, 720202, 720203) of the
//            first sample character; none for another character
//   (43, 8)  four own listings of the first sample character: one waiting,
//            one between its deadlines, one ended, one on sale (the weapon
//            720204 with its soul stone, as in a search); after a
//            sell registration a fifth follows; none for another character
//   (43, 1)  page 1 of 2 with five listings of the sample items 720201 to
//            720205: one carries the own listing's serial, one two rolled
//            options, one a dye, one (the weapon 720204) two open sockets
//            with a soul stone (725002) in the first; the last ends a few
//            seconds after the answer, so its remaining time counts down
//            to the ended text while the page is shown
//   (43, 2)  three price-history rows
//   (43, 4), (43, 5), (43, 6), (43, 7)  answered with code 0 (the buy
//            answer repeats the listing and the count bought); the
//            registration is followed by a new (43, 8)
//
// Each request is kept as a line ("client (43, 1) search page 1 item 0",
// "client (43, 6) buy 7202002 item 720202 count 1").
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecords.h"

namespace qmloop {

class ScriptedMarket {
public:
    struct Script {
        std::uint32_t characterId = 0x00C0FFEE;  // the first sample character
        std::int64_t ownSerial = 720200001;
        std::uint64_t now = 1'700'000'000;  // the run's server time
    };

    explicit ScriptedMarket(LoopbackServer& server) : ScriptedMarket(server, Script{}) {}
    ScriptedMarket(LoopbackServer& server, Script script)
        : m_Server(server), m_Script(script), m_Started(std::chrono::steady_clock::now()) {}
    // Seconds after the answer at which the last listing ends.
    static constexpr std::uint64_t kEndingSoonSeconds = 3;
    ScriptedMarket(const ScriptedMarket&) = delete;
    ScriptedMarket& operator=(const ScriptedMarket&) = delete;

    // True when the request was one of the market's (kept as lines).
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Keep(std::string line);
    void _Send(const std::vector<std::uint8_t>& frame);
    void _SendOwnListings(bool withNew);
    static void _FitSocketGem(STItemInfo& item, std::vector<STItemSocketInfo>& sockets);
    LoopbackServer& m_Server;
    Script m_Script;
    // The client's clock runs from the script's time at most since the
    // script was made.
    std::chrono::steady_clock::time_point m_Started;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
