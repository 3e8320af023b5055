#pragma once
// The server's side of the bank and the single-item services, scripted on a
// loopback server with the client's records:
//   (8, 36) a money move: the books move the amount between the inventory
//           and the bank and answer with both, (8, 33) the bank's money and
//           (8, 32) the inventory's ("(8, 36) direction <d> amount <a>
//           answered")
//   (8, 2)  a move out of or into a bank bag: answered as a move into an
//           empty slot ("(8, 2) move of <item> from <c>/<i> to <c>/<i>
//           answered")
//   (24, 34) a restore: answered with {the script's restored serial, its
//           new restore count} ("(24, 34) restore of <c>/<i> with <c>/<i>
//           answered")
//   (24, 36) an unseal (the scroll's place first, then the target's):
//           answered with {the unsealed serial, its count} ("(24, 36) unseal
//           of <target c>/<i> with <scroll c>/<i> answered")
//   (24, 54) a dye: answered with the piece's new dye and the mileage left
//           ("(24, 54) dye of <c>/<i> kind <k> value <v> answered")
// Each request becomes one journal line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedBank {
public:
    struct Script {
        std::int64_t inventoryMoney = 500;
        std::int64_t bankMoney = 0;
        std::int64_t restoredSerial = 42;
        std::uint8_t restoreCount = 1;
        std::int64_t unsealedSerial = 43;
        std::uint8_t unsealCount = 1;
        std::int64_t dyedSerial = 44;
        std::uint32_t dyedItem = 0;
        std::uint32_t ownPlayerId = 0x00C0FFEE;
        std::uint32_t mileageLeft = 150;
    };

    explicit ScriptedBank(LoopbackServer& server);
    ScriptedBank(LoopbackServer& server, Script script);
    ScriptedBank(const ScriptedBank&) = delete;
    ScriptedBank& operator=(const ScriptedBank&) = delete;

    // The books' money, as the client is told it: (8, 32) and (8, 33).
    bool SendMoney();
    // True (and one journal line) for a request of the list above.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    std::int64_t GetBankMoney() const;
    std::int64_t GetInventoryMoney() const;

private:
    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
