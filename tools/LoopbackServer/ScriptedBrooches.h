#pragma once
// The brooch window's requests, answered on a loopback server with the
// client's own records (part of --items):
//
//   (24, 33) unlocking a socket -> (24, 33) the costume's serial and its
//            socket text with that server socket's digit made '1' (open)
//   (24, 32) placing a brooch -> (24, 32) the costume's brooch record with
//            the brooch's item id at that server socket
//   (24, 40) extracting one group, (24, 57) extracting whole costumes ->
//            (8, 98) the records with those sockets emptied (a record left
//            empty is removed), then (24, 40) result 0
//
// SetItem tells the server which record lies at a position, SetBroochRecord
// which brooches a costume holds already. Every request
// and answer is kept as a line.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/ItemRecords.h"

namespace qmloop {

class ScriptedBrooches {
public:
    explicit ScriptedBrooches(LoopbackServer& server) : m_Server(server) {}
    ScriptedBrooches(const ScriptedBrooches&) = delete;
    ScriptedBrooches& operator=(const ScriptedBrooches&) = delete;

    void SetItem(std::uint8_t bag, std::uint16_t slot, const STItemInfo& record);
    void SetBroochRecord(const STItemBroachInfo& record);
    void SetComposeResult(std::uint32_t itemId);
    // True when the request was one of the brooch requests above.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Note(const std::string& line);
    bool _OnRemove(const ReceivedFrame& request);
    STItemInfo _ItemAt(std::uint8_t bag, std::uint16_t slot) const;

    LoopbackServer& m_Server;
    mutable std::mutex m_Lock;
    std::map<std::uint32_t, STItemInfo> m_Items;
    // The brooch records the answers built, by costume serial.
    std::map<std::int64_t, STItemBroachInfo> m_Brooches;
    std::vector<std::string> m_Journal;
    std::uint32_t m_ComposeResult = 0;
};

}  // namespace qmloop
