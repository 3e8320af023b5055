#pragma once
// The weekly missions scripted on a loopback server, with bodies from the
// client's own records:
//
//   SendWeek() (at the play scene's first channel request, so the week is
//             known when the world is entered):
//             (4, 3) the world date of the login's server time, then
//             (50, 1) week 1 of the sample group: days 101 (missions 7101,
//             claimable, and 7102), 102 and 103, running since an hour
//             before the login's server time
//   (50, 3)   a mission's reward: the reward with result 0
//   (50, 4)   the week's reward: the reward with result 0
//   (4, 65)   a world-mode maze entry: kept as a line
//   SendSchedule() (once the district is entered for good): the world-mode
//             schedule (48, 5) of one world boss, the sample's boss 7 on
//             date 70, running since ten minutes before the login's server
//             time for another 90 minutes
//
// Each request is kept as a line ("client (50, 3) day 101 mission 7101", ...).
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedWeekly {
public:
    struct Script {
        std::uint8_t week = 1;                     // tb_Week_Group key
        std::uint64_t serverTime = 1798372800;     // the scripted login's
        std::uint16_t days[3] = {101, 102, 103};   // tb_Week_Day keys
        std::uint32_t claimableMission = 7101;
        std::uint32_t openMission = 7102;
        std::uint32_t laterMissions[2] = {7103, 7104};
        std::uint32_t missionRewardItem = sample::kMoonGem;
        std::uint32_t weekRewardItem = sample::kCharm;
        std::uint8_t worldBoss = 7;          // tb_Mode_District6 key
        std::uint16_t worldBossDate = 70;    // tb_Mode_District6_Date key
    };

    explicit ScriptedWeekly(LoopbackServer& server) : ScriptedWeekly(server, Script{}) {}
    ScriptedWeekly(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}
    ScriptedWeekly(const ScriptedWeekly&) = delete;
    ScriptedWeekly& operator=(const ScriptedWeekly&) = delete;

    bool SendWeek();
    bool SendSchedule();
    // True when the request was one of the above (kept as a line).
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }
    Bytes WeekFrame() const;

private:
    void _Keep(std::string line);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
