#pragma once
// The socket window's requests, answered on a loopback server with the
// client's own records (part of --items):
//
//   (24, 5)  fitting stones -> (24, 5) one socket record per entry: the
//            item's serial, the stone's item id at its socket position (an
//            empty list for a request without an entry)
//   (24, 6)  opening a socket -> (24, 6) the item's position, its record
//            with one more open socket, and the opened position
//   (24, 7)  detaching a stone -> (24, 7) an empty socket list
//   (24, 49) upgrading a soul stone -> (24, 49) the stone's serial (the
//            record at the inventory position, or the equipment piece's),
//            flag 1, result 0
//   (24, 50) extracting a soul stone -> (24, 50) five results (item ids
//            SetExtractionItems, counts 1 to 5, bonus type 1 on the first)
//            and the sub-item (count 1), result 0
//   (24, 48) exchanging fragments -> (24, 48) result 0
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

class ScriptedSockets {
public:
    explicit ScriptedSockets(LoopbackServer& server) : m_Server(server) {}
    ScriptedSockets(const ScriptedSockets&) = delete;
    ScriptedSockets& operator=(const ScriptedSockets&) = delete;

    void SetItem(std::uint8_t bag, std::uint16_t slot, const STItemInfo& record);
    // The item ids of the extraction answer: five results and the sub-item.
    void SetExtractionItems(const std::vector<std::uint32_t>& results, std::uint32_t subItem);
    // True when the request was one of the three.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Note(const std::string& line);
    STItemInfo _ItemAt(std::uint8_t bag, std::uint16_t slot) const;
    bool _OnSoulStone(const ReceivedFrame& request);

    LoopbackServer& m_Server;
    mutable std::mutex m_Lock;
    std::map<std::uint32_t, STItemInfo> m_Items;
    std::vector<std::string> m_Journal;
    std::vector<std::uint32_t> m_ExtractionResults;
    std::uint32_t m_ExtractionSubItem = 0;
};

}  // namespace qmloop
