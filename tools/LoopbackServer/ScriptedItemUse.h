#pragma once
// The server's side of the inventory's own actions, scripted on a loopback
// server with the client's records:
//   (8, 17) an item use: answered with the use of the script's item (its
//           cool-down shows) and a use stamp
//   (8, 5)  a discard: answered with the emptied place
//   (8, 3)  a merge, (8, 4) a split: noted with their counts
//   (8, 83) a character rename: answered with the own character's new name
//   (34, 48) a league rename: answered with the league's new name
//   (24, 65) a costume extraction: answered with its reward item
//   (3, 24) the trade password: operation 1 keeps the digits (state 2),
//           operation 2 answers state 2 and result 0 for the kept digits,
//           state 1 and result 49730 for others; operation 4 is noted
// Each request becomes one journal line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedItemUse {
public:
    struct Script {
        // The item each use answer names (the sample's potion, cool-down
        // group 8 of 30 s).
        std::uint32_t usedItem = sample::kRedPotion;
        std::uint64_t useStamp = 11;
        std::uint32_t ownPlayerId = 0x00C0FFEE;
        std::uint32_t leagueId = 0;
        std::uint32_t extractionReward = sample::kCharmStack;
        // The account's trade password as the server keeps it.
        std::string tradePassword = "1234";
        // Uses of these serials are left to another script (the premium
        // shop's boxes answer with their contents).
        std::vector<std::int64_t> leftSerials;
    };

    explicit ScriptedItemUse(LoopbackServer& server);
    ScriptedItemUse(LoopbackServer& server, Script script);
    ScriptedItemUse(const ScriptedItemUse&) = delete;
    ScriptedItemUse& operator=(const ScriptedItemUse&) = delete;

    // True (and one journal line) for a request of the list above.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    bool _Answer(const Bytes& frame);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
