#pragma once
// The drops of a scripted fight on a loopback server.
//
//   SendDrops()         -> (20, 1) a drop list at the dead monster's place: one
//                          money drop (item 800000001) and one item drop whose
//                          classification is not picked up by itself; for a
//                          boss, with the boss-drop flag and the drop event's
//                          jackpot
//   (20, 2) pick-up     -> (20, 2) success (0) for the requested serial
//
// Journal lines: "list <source> money <serial> item <serial>" (followed by
// " boss" and " jackpot <item> <value>" when the script sets them) and
// "pick-up <item> <serial>" (a request), "answer <serial> 0" (its success).
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedDrops {
public:
    struct Script {
        std::uint32_t sourceId = 0x00E00001;  // the fight's monster
        float position[3] = {300.0f, 80.0f, 0.0f};
        std::uint32_t moneyItem = 800000001u;
        std::uint32_t moneyAmount = 250;
        std::int64_t moneySerial = 0x100000001LL;  // beyond 32 bits on purpose
        // The sample's plain drop: classification 9, not picked up by itself.
        std::uint32_t itemId = sample::kLongSword;
        std::int64_t itemSerial = 0x100000002LL;
        // Answers wait for ReleaseAnswers() (a request left pending).
        bool holdAnswers = false;
        // A boss's drops: the client holds them until the boss's death has
        // been staged.
        bool bossDrop = false;
        // The drop event's jackpot: the item (800000001 gold, 800000004
        // ether, 0 none) and the amount byte the in-game panel shows.
        std::uint32_t jackpotItem = 0;
        std::uint8_t jackpotValue = 0;
    };

    ScriptedDrops(LoopbackServer& server, Script script);
    ScriptedDrops(const ScriptedDrops&) = delete;
    ScriptedDrops& operator=(const ScriptedDrops&) = delete;

    // Sends the drop list once (false: already sent or the send failed).
    bool SendDrops();
    // Answers a pick-up request (true: it was one).
    bool OnRequest(const ReceivedFrame& request);

    // Sends the answers held back so far (the number sent).
    int ReleaseAnswers();
    int GetHeldCount() const;

    Bytes DropListFrame() const;
    static Bytes PickUpAnswerFrame(std::int64_t serial, std::uint32_t result);
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }

private:
    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    bool m_bSent = false;
    std::vector<std::int64_t> m_Held;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
