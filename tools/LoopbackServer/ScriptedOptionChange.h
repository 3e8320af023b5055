#pragma once
// The option change window's re-roll requests, answered on a loopback server
// with the client's own records (part of --items):
//
//   (24, 39)  a re-roll of the item at a position -> (24, 39) the item with
//             new values on its unpinned lines, mileage 10 more, not final
//   (24, 56)  the player's choice -> (24, 39) the same item, final
//   (24, 41)  a rank change -> (24, 41) the item with its base attack one
//             higher, result 0, mileage 10 more
//   (24, 55)  a tag change -> (24, 55) success for the target's serial
//
// SetItem tells the server which record lies at a position. Every request
// and answer is kept as a line.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecords.h"

namespace qmloop {

class ScriptedOptionChange {
public:
    explicit ScriptedOptionChange(LoopbackServer& server);
    ScriptedOptionChange(const ScriptedOptionChange&) = delete;
    ScriptedOptionChange& operator=(const ScriptedOptionChange&) = delete;

    void SetItem(std::uint8_t bag, std::uint16_t slot, const STItemInfo& record);
    // True when the request was one of the two.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Note(const std::string& line);
    void _SendNoted(const Bytes& frame, const std::string& line);

    LoopbackServer& m_Server;
    mutable std::mutex m_Lock;
    std::map<std::uint32_t, STItemInfo> m_Items;
    std::uint32_t m_uMileage = 0;
    std::uint32_t m_uRolls = 0;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
