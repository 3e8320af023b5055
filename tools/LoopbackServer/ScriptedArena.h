#pragma once
// The battle arena's requests, scripted on a loopback server:
//
//   (51, 58) reward count   -> (51, 58) count 2 of 5; the second such
//                              request is followed by the maze match (51, 5)
//                              of the asked content (the own character and
//                              three players) and the maze entry (17, 68)
//                              into the arena maze
//   (51, 1)  maze matching  -> (51, 1) accepted, then the open schedule
//                              (51, 6): one period from an hour ago to an
//                              hour ahead
//   (51, 49) PvP matching   -> (51, 49) accepted, then the battle room: the
//                              PvP match (51, 51) of tb_PvP_Role 1 with the
//                              own character (team 1) and Zed (team 2), and
//                              the maze entry (17, 68) into the arena maze
//   (17, 37) ready to start -> in the battle room's maze, once: the game's
//                              start (17, 37) (the duel's wait box goes), the
//                              owned win motion (35, 19), the room states (51, 55)
//                              1, 2 and 3, the won game result (51, 57) and
//                              (3 s later, on the server's clock) the world
//                              entry (4, 2) back to the login's district
//   (17, 34) maze loaded    -> in the arena maze, once: "Zed" comes into view
//                              (4, 17)
//   (3, 71)  Zed's options  -> once both came (the client has built Zed and
//   (42, 34) world event       its arena play scene runs): the operation's
//                              score list (51, 17), Zed's kill of the client
//                              (3, 65) and the result list (51, 19)
//   (17, 35) maze exit      -> printed with its flag
//
// The client asks for the reward count when the arena window opens and when
// an entry of its list is selected, so a user script paces the match by
// selecting an entry. Every request and answer is kept as an "arena:" line.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "ScriptedLogin.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedArena {
public:
    static constexpr std::uint16_t kContentMaze = sample::kContentMaze;
    static constexpr std::uint16_t kArenaMaze = sample::kArenaMaze;  // the sample's maze of kind 12
    static constexpr std::uint32_t kRivalId = 0x00D00077;
    static constexpr std::uint32_t kSecondId = 0x00D00078, kThirdId = 0x00D00079;
    static constexpr std::uint8_t kCount = 2, kMaximum = 5;
    static constexpr std::uint16_t kRoomRole = 1;      // tb_PvP_Role key of the room
    static constexpr std::uint32_t kWinMotion = 1001;  // the sample's class-1 win pose

    // serverTime: the world date the login sends (seconds); the schedule is
    // placed around it plus the time since construction.
    // districtEntry: the world entry back to the login's district, sent
    // after the battle room's result (none when empty).
    ScriptedArena(LoopbackServer& server, std::uint32_t ownId, std::wstring ownName, std::int64_t serverTime = 0,
                  Bytes districtEntry = {});
    ScriptedArena(const ScriptedArena&) = delete;
    ScriptedArena& operator=(const ScriptedArena&) = delete;

    // The login the arena needs: server options 13 and 14 on (both tabs)
    // and the sample's two characters at level 55.
    static void PrepareLogin(ScriptedLogin::Script& script);

    // With each request: answers the four above. True when it was one.
    bool OnRequest(const ReceivedFrame& request);
    // On the server's clock: the world entry back to the district, once,
    // kReturnDelay after the battle room's result. True when it went out.
    bool Tick();
    static constexpr std::chrono::milliseconds kReturnDelay{3000};
    std::vector<std::string> GetJournal() const;

private:
    void _SendMatch();
    void _SendSchedule();
    void _SendRival();
    void _SendBattle();
    void _SendRoom();
    void _SendRoomGame();
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    std::uint32_t m_dwOwnId;
    std::wstring m_strOwnName;
    std::int64_t m_llServerTime;
    std::chrono::steady_clock::time_point m_Created;
    int m_iCountRequests = 0;
    bool m_bMatched = false;
    bool m_bRivalSent = false;
    bool m_bRivalBuilt = false;
    bool m_bArenaActive = false;
    bool m_bBattleSent = false;
    Bytes m_DistrictEntry;
    bool m_bRoomMatched = false;
    bool m_bRoomFought = false;
    std::mutex m_ReturnLock;
    std::chrono::steady_clock::time_point m_ReturnDue{};
    bool m_bReturnPending = false;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
