#pragma once
// The crafting part of the scripted items, on a loopback server, with bodies
// from the client's own records. Sent once the other player in view is built
// (the client asks for its special options):
//
//   (24, 1)   the other player makes a grade-4 weapon (an announcement)
//   (24, 2)   the other player's upgrade succeeds at level 7 (an announcement)
//   (24, 2)   the local player's upgrade destroys its level-6 item (an
//             announcement with level 7 and the own result line)
//   (24, 4)   a disassembly of three entries, one with an item the client
//             does not know (two lines)
//   (8, 97)   two socket records, then (8, 85) a socket load with the clear
//             flag and an empty list, then (8, 97) one socket record
//   (8, 86)   two brooch records, then (8, 98) a brooch update with one new
//             record and one removal
//   (24, 33)  a brooch activation with a 16-byte text (refused by the client)
//   (24, 20)  the local player makes an akashic card
//
// GetFinalSockets and GetFinalBroaches give the server's books afterwards,
// as "serial:value" texts in serial order.
#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

// True for the client's special-option request for that player: the sign
// that the client has built the player (the scripts that need the player wait
// for it).
bool IsSpecialOptionRequestFor(const ReceivedFrame& request, std::uint32_t playerId);

class ScriptedCrafting {
public:
    struct Script {
        std::uint32_t localPlayerId = 0x00C0FFEE;
        std::uint32_t otherPlayerId = 0x00D00001;
        // Sample item rows: a grade-4 weapon, a stone, a card.
        std::uint32_t weapon = sample::kEmberBlade;
        std::uint32_t stone = 840002;
        std::uint32_t card = sample::kStarCard;
        std::uint32_t unknownItem = sample::kUnknownCraftItem;
    };

    explicit ScriptedCrafting(LoopbackServer& server);
    ScriptedCrafting(LoopbackServer& server, Script script);
    ScriptedCrafting(const ScriptedCrafting&) = delete;
    ScriptedCrafting& operator=(const ScriptedCrafting&) = delete;

    // True for the request after which the part is sent (the client's
    // special-option request for the other player).
    bool IsTrigger(const ReceivedFrame& request) const;
    // Sends the part once; false when it was sent already or the send failed.
    bool Send();
    std::vector<Bytes> Frames() const;
    const Script& GetScript() const { return m_Script; }
    std::string GetFinalSockets() const;
    std::string GetFinalBroaches() const;

private:
    LoopbackServer& m_Server;
    Script m_Script;
    bool m_bSent = false;
};

}  // namespace qmloop
