#pragma once
// Another character's information scripted on a loopback server, with the
// client's own records. It answers:
//
//   (3, 117)  information of any id -> (3, 117) the fixture character
//   (25, 50)  a friend's information -> (25, 50) the same character
//
// The fixture (Record()): level 60, class 2, "Wren"; equipment (bag 1) at
// position 2, a costume (bag 0) at position 0 that covers two more parts,
// an appearance costume (bag 3) at position 3; one socket entry of serial
// -1/-1 (ignored by the client); the costume's brooch record holding a set
// of three grade-3 brooches in socket 1; the shown stat list with stat 24 =
// 600 and stat 18 = 12.35 against a reference of 12.30; two stat titles.
//
// Every request of these and every answer is kept as a "character-info:"
// line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ProgressRecords.h"

namespace qmloop {

class ScriptedCharacterInfo {
public:
    // Item ids of the fixture, as the sample tables know them.
    struct Script {
        std::uint32_t equipmentItem = 0;
        std::uint32_t costumeItem = 0;
        std::uint32_t appearanceItem = 0;
        std::uint32_t broochItem = 0;
    };

    ScriptedCharacterInfo(LoopbackServer& server, Script script);
    ScriptedCharacterInfo(const ScriptedCharacterInfo&) = delete;
    ScriptedCharacterInfo& operator=(const ScriptedCharacterInfo&) = delete;

    // The character every answer carries.
    STOtherCharacterInfo Record() const;
    // With each request: answers the two above. True when it was one.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    bool _Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields, const std::string& what);
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
