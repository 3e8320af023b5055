#pragma once
// The maze entrances' requests, scripted on a loopback server:
//
//   (4, 65) maze create for the sample maze 20001 -> (17, 68) the maze entry
//           into it, at the sample maze's entry point; other mazes are only
//           noted
//   (8, 71) a paid maze reward                     -> (8, 71) result 1 and the
//           offer asked for
//
// BringNpc() sends the sample's maze warden (tb_NPC 520, whose function
// opens the district's map of maze portals) into view beside the scripted
// login's entry position (4, 19).
//
// Every request and answer is kept as a "maze:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedMazeEntrance {
public:
    static constexpr std::uint16_t kSampleMaze = sample::kSampleMaze;
    static constexpr std::uint32_t kWardenRow = sample::kMazeWarden;
    static constexpr std::uint32_t kWardenId = 0x00E00520;

    explicit ScriptedMazeEntrance(LoopbackServer& server);
    ScriptedMazeEntrance(const ScriptedMazeEntrance&) = delete;
    ScriptedMazeEntrance& operator=(const ScriptedMazeEntrance&) = delete;

    // With each request: answers the two above. True when it was one.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    // The warden 60 units east of the entry position (120, 80) of the
    // district `worldId`: within the talk range.
    bool BringNpc(std::uint16_t worldId);
    // The (17, 68) frame of the sample maze's entry.
    static Bytes MazeEntryFrame();

private:
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
