#pragma once
// The server's side of the achievement window's reward buttons, scripted on a
// loopback server, with bodies from the client's own records.
//
//   (3, 116)  an achievement reward request: answered with the reward
//             answer of the same achievement id
//   (3, 99)   a share-point reward request (kind, id): answered with the
//             reward answer of that id, level 1, result 0 and no items
//
// Each request and answer is kept as a line ("client (3, 116) achievement
// <id>", "sent (3, 116) reward <id>").
//
// With the lists on (--achievements of the program), the play scene's second
// channel request brings the achievement list (3, 112) of the sample rows:
// 7001 and 7002 claimable, 7004 in progress (4 of 10), 7101 rewarded, 7102
// in progress (0 of 1); 2 s later the update (3, 113) completes 7004 and
// 7102.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedAchievements {
public:
    explicit ScriptedAchievements(LoopbackServer& server) : m_Server(server) {}
    ScriptedAchievements(const ScriptedAchievements&) = delete;
    ScriptedAchievements& operator=(const ScriptedAchievements&) = delete;

    // True when the request was one of the two (kept as lines).
    bool OnRequest(const ReceivedFrame& request);
    // The list at the channel request (see above); off by default.
    void EnableLists(int startAtChannelRequest) { m_iListAt = startAtChannelRequest; }
    // Sends the update once it is due; called by the server's main loop.
    void Poll();
    std::vector<std::string> GetJournal() const;

private:
    void _Keep(std::string line);
    void _SendList();
    LoopbackServer& m_Server;
    int m_iListAt = 0;
    int m_iChannelRequests = 0;
    std::chrono::steady_clock::time_point m_UpdateAt{};
    bool m_bUpdateSent = false;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
