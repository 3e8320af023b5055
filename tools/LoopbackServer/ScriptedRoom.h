#pragma once
// The personal room scripted on a loopback server: once the play scene asks
// for its channels (the second time with the scripted login), the own room's
// index arrives; the client's room-enter request is answered with the room
// and its furniture:
//
//   start     (38, 18) the own room "Nook" (account 70001) with one flower
//                      pot ripe 10 s before the world date the login sends
//   (38, 17)  enter -> (38, 17) the room of account 70001, then (38, 1) two
//                      placed items; with loadFirst the other order
//
// Each request of the room group and each message sent is kept as a
// "room:" line of the journal.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/MyRoomRecords.h"

namespace qmloop {

class ScriptedRoom {
public:
    struct Script {
        std::uint32_t accountNumber = 70001;
        std::uint64_t serverTime = 1798372800;  // the login's world date
        int startAtChannelRequest = 2;
        bool loadFirst = false;  // (38, 1) before (38, 17)
    };

    ScriptedRoom(LoopbackServer& server, Script script);
    ScriptedRoom(const ScriptedRoom&) = delete;
    ScriptedRoom& operator=(const ScriptedRoom&) = delete;

    // With each request; true when it added journal lines.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

    STMyRoomInfo Room() const;
    Bytes IndexFrame() const;
    // The answers to the enter request, in the order they are sent.
    std::vector<Bytes> EnterFrames() const;

private:
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    int m_iChannelRequests = 0;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
