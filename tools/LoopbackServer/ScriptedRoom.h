#pragma once
// The personal room scripted on a loopback server: once the play scene asks
// for its channels (the second time with the scripted login), the own room's
// index arrives; the client's room-enter request is answered with the room
// and its furniture:
//
//   start     (38, 18) the own room "Nook" (account 70001) with one flower
//                      pot ripe 10 s before the world date the login sends
//   (38, 17)  enter -> (17, 68) the entry into the room's world (maze
//                      20224 of the sample, kind 6, the room scene);
//   (17, 34)  that world loaded -> (38, 17) the room of account 70001,
//                      then (38, 1) the sample room's items (a table, a small
//                      item on it, a wall piece and a wallpaper); with
//                      loadFirst the other order; then (38, 39) the open
//                      doors {1} and (38, 48) pot 1 in its first stage with
//                      two helpers (ScriptedRoomBoard::PotAt); (8, 6) the
//                      first care item (three, bag 2 slot 20), (8, 14) the
//                      cube's 32 slots and (8, 74) the cube holding the 3 x 1
//                      piece (slot 0)
//   (38, 17)  enter of another owner's room (account 70002, from the room
//             board) -> (17, 68) as above; once loaded (38, 17) the room
//                      "Den" of account 70002 and (38, 1) its two items (the
//                      3 x 1 piece on cells 1 to 3 and a wallpaper); no door
//                      is open, no pot, no item
//   (38, 5)   edit start -> (38, 5)
//   (38, 32)  item add -> (38, 32) the placement as asked
//   (38, 33)  item delete -> (38, 33) the serial
//   (38, 6)   edit end -> (38, 6)
//   (38, 38)  a door's state -> (38, 38) the same character, door and state
//
// Each request of the room group and each message sent is kept as a
// "room:" line of the journal; the edit and door requests also as "myroom:"
// lines with what they carry (GetEditJournal).
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/MyRoomRecords.h"

namespace qmloop {

class ScriptedRoom {
public:
    // The sample's personal-room world (tb_Maze_Info, kind 6).
    static constexpr std::int16_t kRoomWorld = 20224;
    struct Script {
        std::uint32_t accountNumber = 70001;
        std::uint64_t serverTime = 1798372800;  // the login's world date
        int startAtChannelRequest = 2;
        bool loadFirst = false;  // (38, 1) before (38, 17)
        std::int16_t roomWorld = kRoomWorld;
    };

    ScriptedRoom(LoopbackServer& server, Script script);
    ScriptedRoom(const ScriptedRoom&) = delete;
    ScriptedRoom& operator=(const ScriptedRoom&) = delete;

    // With each request; true when it added journal lines.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

    // The visited room's owner.
    static constexpr std::uint32_t kVisitedAccount = 70002;
    STMyRoomInfo Room() const;
    static STMyRoomInfo VisitedRoom();
    static std::vector<STFurniture> VisitedItems();
    Bytes IndexFrame() const;
    // The move into the room's world that answers the enter request.
    Bytes RoomWorldEntryFrame() const;
    // The answers to the enter request, in the order they are sent.
    std::vector<Bytes> EnterFrames() const;
    // What follows them: the open doors and the planted pot.
    std::vector<Bytes> RoomStateFrames() const;
    // Then the items the room's windows use: the care item, the cube.
    static std::vector<Bytes> RoomItemFrames();
    static constexpr std::int64_t kCubePieceSerial = 0x201;
    std::vector<std::string> GetEditJournal() const;
    // The sample room's placed items.
    static std::vector<STFurniture> Items();

private:
    void _Note(const std::string& line);
    void _SendRoom();
    void _SendVisitedRoom();
    void _AnswerEdit(const ReceivedFrame& request);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    int m_iChannelRequests = 0;
    bool m_bEntering = false;  // the room's world sent, its load not yet reported
    bool m_bVisiting = false;  // that world is the visited room's
    std::vector<std::string> m_Journal;
    std::vector<std::string> m_EditJournal;
};

}  // namespace qmloop
