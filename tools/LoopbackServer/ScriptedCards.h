#pragma once
// The server's side of the card book, scripted on a loopback server with
// the client's own records (part of --items):
//
//   SendLoads() (at the world entry, after the item stores' loads):
//             (8, 87)  the card list: four cards of the sample card table
//                      (card id, book index, progress), the first of them
//                      the one the sample deck page holds in entry 0
//             (24, 53) two collected group keys
//             (8, 38)  the quick-slot load: no item quick slots and deck
//                      page 0 (the current page) holding the first card
//                      in entry 0
//   (24, 21)  a liberation of card ids -> (24, 21) flag 1 and the records
//             of the liberated cards the server knows
//   (8, 115)  a deck page opening     -> (8, 115) result 0 and the next
//             page (1, then 2) with an empty name and no cards
//   (24, 23)  a synthesis             -> (24, 23) the script's serial and
//             experience, result 0
//   (24, 37)  an imprint              -> (24, 20) the own object made the
//             card of the request
//   (24, 51)  a combine or hidden convert -> (24, 51) the kind, the
//             script's card, result 0
//
// Every request and answer is kept as a line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedCards {
public:
    struct Card {
        std::uint32_t cardId = 0;
        std::uint32_t bookIndex = 0;
        std::uint32_t progress = 0;
    };
    struct Script {
        std::vector<Card> cards{{70001, 0, 10}, {70002, 1, 0}, {70003, 2, 40}, {70004, 3, 0}};
        std::vector<std::uint32_t> collectedGroups{700, 701};
        // The card ids of deck page 0's five entries (0: empty).
        std::uint32_t deck[5] = {70001, 0, 0, 0, 0};
        // The card-making answers: the serial and experience a synthesis
        // answer reports (below the card's maximum), the card a combine or
        // hidden convert makes.
        std::int64_t composeSerial = 0;
        std::uint32_t composeProgress = 50;
        std::uint32_t composeExCard = sample::kExCard;
        // The own player's object, the maker of an imprint's answer.
        std::uint32_t ownId = 0;
    };

    explicit ScriptedCards(LoopbackServer& server);
    ScriptedCards(LoopbackServer& server, Script script);
    ScriptedCards(const ScriptedCards&) = delete;
    ScriptedCards& operator=(const ScriptedCards&) = delete;

    bool SendLoads();
    // True when the request was one of the two.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    int m_iNextPage = 1;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
