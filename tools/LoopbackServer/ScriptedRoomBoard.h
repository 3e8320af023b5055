#pragma once
// The room board and the flowerpot answers scripted on a loopback server
// (beside ScriptedRoom, with --myroom):
//
//   (38, 68)  board page -> (38, 68) three pages, Ann's and Bob's posts and
//                           the own post (next write 30 s after the date)
//   (38, 67)  write info -> (38, 67) items 720601, 720602, 720603
//   (38, 66)  write      -> (38, 66) result 0 with the written post; a second
//                           write -> result 58244 with 59 s
//   (38, 70)  rankings   -> (38, 70) three current entries (one without a
//                           last rank), two last entries and the own ones
//   (38, 71)  favourites -> (38, 71) Ann's and Bob's rooms
//   (38, 65)  favourite  -> (38, 65) the owner and the flag as asked
//   (38, 72)  reward     -> (38, 72) 0
//   (38, 50)  plant      -> (38, 50) pot 1 growing the moon seed
//   (38, 53)  care item  -> (38, 53) pot 1 with care item 2 used, then
//                           (38, 54) pot 1 in stage 2
//   (38, 55)  cancel     -> (38, 55) pot 1
//   (38, 51)  harvest    -> (38, 51) pot 1, then (38, 57) two golden flowers
//   (38, 56)  seen count -> nothing
//
// Each request is kept as a "myroom:" line with what it carries.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/MyRoomBoardRecords.h"
#include "Network/Records/MyRoomRecords.h"

namespace qmloop {

class ScriptedRoomBoard {
public:
    struct Script {
        std::uint32_t accountNumber = 70001;
        std::uint64_t serverTime = 1798372800;  // the login's world date
    };
    static constexpr std::uint32_t kSeed = 720601;
    static constexpr std::uint32_t kHarvested = 720604;
    static constexpr std::uint32_t kAnn = 70055, kBob = 70056;

    ScriptedRoomBoard(LoopbackServer& server, Script script);
    ScriptedRoomBoard(const ScriptedRoomBoard&) = delete;
    ScriptedRoomBoard& operator=(const ScriptedRoomBoard&) = delete;

    // With each request; true when it was one of the board's or pots'.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

    // The room's pot 1: the moon seed in stage 1 with two helpers; with
    // stage 2 its first stage ended a minute before the date.
    static STPollenInfo PotAt(std::uint64_t serverTime, bool stage2, bool careItem2);
    STPollenInfo Pot(bool stage2, bool careItem2) const { return PotAt(m_Script.serverTime, stage2, careItem2); }
    STRoomBoardPost OwnPost() const;
    STRoomRankAnswer Rankings() const;

private:
    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    int m_iWrites = 0;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
