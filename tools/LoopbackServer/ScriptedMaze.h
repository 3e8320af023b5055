#pragma once
// The server's side of a run through the sample maze, scripted on a
// loopback server, with bodies from the client's own records. Start() sends,
// in this order, once the client has reported the maze loaded (17, 34):
//
//   (17, 84) gate open (gate box 60), (17, 83) sector clear info (1201),
//   (17, 85) portal enable (30, 31), (17, 81) notices 1, 2, 21, 61 and 71,
//   (17, 56) a timer notice, (17, 89) unity points, (17, 82) the boss
//   sector cleared, (17, 127) the script-function box 1111, (17, 103)
//   escort statuses 1 and 3, (17, 86) the interaction states, (17, 87) an
//   interaction enabled, (17, 99) a warp inside the sector, (17, 117) the
//   reward (clear time 36615), (17, 118) the result members, (17, 115) the
//   force's result rows (the same member) and (17, 52) the directing box 70
//
// (in this order, all in one send from the caller's thread); with a result
// round (resultRound), keys in the common bag (8, 6) come before the reward,
// the reward carries offer A (its reward for keys), offer B (the bonus box
// for keys), the box's possible items in slots 2 and 5 and the hidden
// quest's item (kind 1), and the exit gate's
// enable (4, 10) follows the force's result rows, which completes the
// maze's end so that the result window opens; the exit portal's enable
// (4, 9) comes last (portal box 32 of the sample maze, which the client
// opens once the result window has closed); then Tick() sends the
// directing box again every 1.5 s until it went three times, so that each
// showing of its short cut has ended before the next.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedMaze {
public:
    struct Script {
        std::uint32_t playerId = 0x00C0FFEE;  // the scripted login's first character
        std::uint32_t gate = 60;
        std::uint32_t bossSector = 1201;
        std::uint32_t openPortal = 30;
        std::uint32_t episodePortal = 31;
        std::uint32_t luaBox = 1111;
        std::uint32_t escortPoint = 501;
        std::uint32_t interactionBox = 90;
        std::uint32_t directingBox = 70;
        std::uint32_t mazeGroup = 20, mazeId = sample::kSampleMaze;  // the clear record sent last
        float warpX = 0.0f, warpY = -1800.0f, warpZ = 0.0f, warpYaw = 90.0f;
        std::uint32_t clearTenths = 36615;
        std::uint32_t experience = 1500;
        int directingStarts = 3;
        int directingSpacingMs = 1500;
        // The result round: off unless set.
        bool resultRound = false;
        std::uint32_t exitGate = 61;
        // The sample maze's exit portal: it leads back to the district.
        std::uint32_t exitPortal = 32;
        std::int32_t keyItem = sample::kCharm;  // the sample's charm, as the keys
        std::uint16_t keyCount = 10;
        std::int16_t offerACost = 4;
        std::uint32_t offerAReward = 9001;  // the sample's moon gem
        std::int16_t offerARewardCount = 2;
        std::int16_t offerBCost = 7;
        std::uint32_t offerBReward = sample::kRedPotion;
        std::int16_t offerBRewardCount = 3;
        std::uint32_t bonusSlot2 = sample::kRedPotion, bonusSlot5 = sample::kOldChest;
        std::uint32_t hiddenQuestItem = sample::kStarCard;
    };

    explicit ScriptedMaze(LoopbackServer& server);
    ScriptedMaze(LoopbackServer& server, Script script);
    ScriptedMaze(const ScriptedMaze&) = delete;
    ScriptedMaze& operator=(const ScriptedMaze&) = delete;

    bool Start();
    // From the caller's loop: the next directing start when it is due; true
    // when one was sent.
    bool Tick();
    int GetDirectingSent() const;
    const Script& GetScript() const { return m_Script; }
    // The frames of Start before its directing start, in order.
    std::vector<Bytes> MazeFrames() const;
    Bytes DirectingFrame() const;

private:
    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::chrono::steady_clock::time_point m_StartedAt;
    int m_DirectingSent = 0;
};

}  // namespace qmloop
