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
    std::vector<std::string> GetJournal() const;

private:
    void _Keep(std::string line);
    LoopbackServer& m_Server;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
