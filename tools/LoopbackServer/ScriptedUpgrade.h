#pragma once
// The upgrade window's requests, answered on a loopback server with the
// client's own records (part of --items):
//
//   (24, 2)   an upgrade of the item at a position -> (24, 2) the own
//             player's result with the item's record: a success while the
//             item is below level 3, then one failure, then its destruction;
//             with the refusing answer an error reply (code 1006) instead
//   (24, 19)  an evolution -> (24, 19) result 1 and a new serial
//   (24, 3)   a soul stone trade -> (24, 3), no body
//   (24, 68)  an option transfer -> (24, 68) the target's record, with the
//             listed option ids in its first places
//
// SetItem tells the server which record lies at a position (the item the
// client's load put there). Every request and answer is kept as a line.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecords.h"

namespace qmloop {

class ScriptedUpgrade {
public:
    static constexpr std::uint16_t kRefusalCode = 1006;
    static constexpr std::int64_t kEvolvedSerial = 0x7000001;

    explicit ScriptedUpgrade(LoopbackServer& server, std::uint32_t ownPlayerId = 0x00C0FFEE);
    ScriptedUpgrade(const ScriptedUpgrade&) = delete;
    ScriptedUpgrade& operator=(const ScriptedUpgrade&) = delete;

    void SetRefusing(bool refuse) { m_bRefuse = refuse; }
    void SetItem(std::uint8_t bag, std::uint16_t slot, const STItemInfo& record);
    // True when the request was one of the four.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Note(const std::string& line);
    STItemInfo _ItemAt(std::uint8_t bag, std::uint16_t slot) const;

    LoopbackServer& m_Server;
    std::uint32_t m_dwOwnPlayer;
    bool m_bRefuse = false;
    int m_iFailures = 0;
    mutable std::mutex m_Lock;
    std::map<std::uint32_t, STItemInfo> m_Items;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
