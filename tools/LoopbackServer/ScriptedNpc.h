#pragma once
// The server's side of a talk with the sample's demo NPC, scripted on a
// loopback server, with bodies from the client's own records:
//
//   Start()                        -> (4, 19)  the demo NPC (tb_NPC 500) comes
//                                              into view a few steps from the
//                                              client's entry position
//                                     (21, 1)  the completed list: episode 1
//                                              done (the client accepts its
//                                              follower 2 at once)
//                                     (21, 2)  the quest list: nothing running
//   (21, 3)  accept of the follower -> (21, 3) accepted: episode 2 runs, its
//                                              start NPC the demo NPC
//   (21, 3)  accept of the talk      -> (21, 3) accepted with show-help 1:
//            episode (3)                       episode 3 runs, its talk
//                                              condition 301 on the demo NPC
//   (21, 8)  its talk event          -> (21, 7) the update that completes the
//                                              talk condition (goal 1)
//   (21, 5)  its completion          -> (21, 5) completed
//
// The conversation itself stays on the client (the NPC's row gives its
// functions and speech); the server's part is the quest state the NPC's list
// is built from. Every message sent and every quest request seen is kept as
// a line ("sent (21, 1) completed 8", "client (21, 3) accept 2", ...).
// Answers go out from the server's thread.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedNpc {
public:
    struct Script {
        std::uint32_t npcId = 0x00E00101;
        std::uint32_t npcTableId = sample::kDemoNpc;  // the sample's demo NPC row
        std::uint16_t worldId = 10001;
        // 60 units from the scripted login's entry position (120, 80): well
        // inside the talk range of 300.
        float position[3] = {180.0f, 80.0f, 0.0f};
        std::uint32_t completedBit = 8;     // the sample's episode 1
        std::uint32_t followerEpisode = 2;  // accepted at once, starts at the NPC
        std::uint32_t talkEpisode = sample::kDemoEpisode;      // offered at the NPC, its talk condition there
        std::uint32_t talkCondition = 301;
    };

    explicit ScriptedNpc(LoopbackServer& server);
    ScriptedNpc(LoopbackServer& server, Script script);
    ScriptedNpc(const ScriptedNpc&) = delete;
    ScriptedNpc& operator=(const ScriptedNpc&) = delete;

    // Sends the NPC, the completed list and the quest list in one send.
    bool Start();
    // For a server that runs other scripts too: called with each request;
    // true when it was a quest request (kept as a line, answered when it is
    // the follower's accept).
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }

    // The frames themselves.
    Bytes NpcEnterFrame() const;
    Bytes CompletedListFrame() const;
    Bytes QuestListFrame() const;
    Bytes AcceptFrame(std::uint32_t episode) const;
    Bytes ConditionDoneFrame(std::uint32_t condition) const;
    Bytes CompleteFrame(std::uint32_t episode) const;

private:
    void _Keep(std::string line);
    // The talk event and the completion of the talk episode.
    bool _OnTalkRoad(std::uint8_t sub, std::uint32_t episode, XPacket& view);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
