#pragma once
// The infinite tower's requests, scripted on a loopback server:
//
//   SendTowerState()  (40, 1) the tower state: chapter 1 cleared, entry
//                              count 1 (sent with the play scene's second
//                              channels request)
//   (40, 2) enter chapter -> printed with its chapter; the maze entry
//                            (17, 68) into the floor's maze 20072
//   (17, 34) floor loaded -> once after that entry: (40, 4) the floor's reward
//   (40, 3) next stage    -> (40, 4) the next stage's reward
//
// Every request and answer is kept as a "tower:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedTower {
public:
    static constexpr std::int16_t kClearedChapter = 1;
    static constexpr std::int16_t kEntryCount = 1;
    static constexpr std::uint32_t kClearTenths = 754;
    static constexpr std::uint16_t kFloorMaze = sample::kTowerFloor;  // chapter 2's first floor

    explicit ScriptedTower(LoopbackServer& server);
    ScriptedTower(const ScriptedTower&) = delete;
    ScriptedTower& operator=(const ScriptedTower&) = delete;

    bool SendTowerState();
    // The stage reward (40, 4) with the clear time.
    bool SendStageReward();
    // With each request: answers those above. True when it was one.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
    bool m_bEntered = false;
    bool m_bFloorRewarded = false;
};

}  // namespace qmloop
