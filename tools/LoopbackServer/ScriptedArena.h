#pragma once
// The battle arena's requests, scripted on a loopback server:
//
//   (51, 58) reward count   -> (51, 58) count 2 of 5; the second such
//                              request is followed by the maze match (51, 5)
//                              of the asked content, the third by the
//                              operation's score list (51, 17) and its
//                              result list (51, 19)
//   (51, 1)  maze matching  -> (51, 1) accepted
//   (51, 49) PvP matching   -> (51, 49) accepted
//   (17, 35) maze exit      -> printed with its flag
//
// The client asks for the reward count when the arena window opens and when
// an entry of its list is selected, so a user script paces the battle by
// selecting entries. Every request and answer is kept as an "arena:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "ScriptedLogin.h"

namespace qmloop {

class ScriptedArena {
public:
    static constexpr std::uint16_t kContentMaze = 20021;
    static constexpr std::uint32_t kRivalId = 0x00D00077;
    static constexpr std::uint8_t kCount = 2, kMaximum = 5;

    ScriptedArena(LoopbackServer& server, std::uint32_t ownId, std::wstring ownName);
    ScriptedArena(const ScriptedArena&) = delete;
    ScriptedArena& operator=(const ScriptedArena&) = delete;

    // The login the arena needs: server options 13 and 14 on (both tabs)
    // and the sample's two characters at level 55.
    static void PrepareLogin(ScriptedLogin::Script& script);

    // With each request: answers the four above. True when it was one.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

private:
    void _SendMatch();
    void _SendBattle();
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    std::uint32_t m_dwOwnId;
    std::wstring m_strOwnName;
    int m_iCountRequests = 0;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
