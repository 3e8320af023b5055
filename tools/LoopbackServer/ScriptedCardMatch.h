#pragma once
// The server's side of the card-match game window, scripted on a loopback
// server with the client's own records (part of --social). Once the local
// player has left the social item it sat on (its stop (45, 3) of that
// object), the player's card-match table comes into view (45, 5; kind 3,
// owned by the local player) with the answer to its placement (45, 1), which
// makes the client take the table (its (45, 2)). It answers:
//
//   (45, 2)  the table's use -> (45, 2) the local player takes seat 0, then
//            (45, 2) the guest "Mio" takes seat 1
//   (45, 8)  the dealt board -> (45, 8) the board echoed, then (45, 16) the
//            guest's player info
//   (45, 9)  a move -> the move relayed back; a turn passed to the guest
//            is followed by the guest's turn: two cards that do not match
//            (45, 9) and the turn passed back (45, 9)
//   (45, 3)  the table's stop -> (45, 3) the local player leaves the table
//
// Each request and answer is kept as a "social:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/SocialItemRecords.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedCardMatch {
public:
    struct Script {
        std::uint32_t ownId = 0;
        std::uint32_t placeAfterStopOf = 9401;  // the object the local player leaves first
        std::uint32_t objectId = 9402;
        std::uint32_t itemId = sample::kCardTable;  // the tb_Item row of the table
        std::uint16_t socialItemKey = 73;
        std::uint32_t guestId = 4003;
        std::wstring guestName = L"Mio";
        std::uint8_t guestClass = 2;
    };

    ScriptedCardMatch(LoopbackServer& server, Script script) : m_Server(server), m_Script(std::move(script)) {}
    ScriptedCardMatch(const ScriptedCardMatch&) = delete;
    ScriptedCardMatch& operator=(const ScriptedCardMatch&) = delete;

    // True when the request was the table's (the stop of the first object
    // is left to the social script: false).
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    STSocialItemInfo _Info(bool withOwner, bool withGuest) const;
    void _Place();
    void _PlayGuestTurn(const STCardTurn& passed);
    void _Send(std::uint8_t subCmd, const Bytes& fields, const std::string& what);
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    bool m_bPlaced = false;
    std::vector<STCardPair> m_Board;
    std::vector<bool> m_Turned;  // by board position: turned by a move
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
