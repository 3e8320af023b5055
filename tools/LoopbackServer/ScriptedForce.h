#pragma once
// A force scripted on a loopback server: once the play scene asks for its
// channels (the second time with the scripted login), "Rin" invites the
// client's character into a force; the client's acceptance moves it on:
//
//   start     (46, 1)  Rin's invitation
//   (46, 2)   accepted -> (46, 9) force 7, Rin its master, Rin and the
//                         client's character, join kind 1; (46, 48) the
//                         auto-matching with both; (46, 52) found; (46, 50)
//                         the ready check
//   (46, 50)  the ready answer is noted -> (46, 6) Rin at level 31;
//                         (46, 18) Rin's hit points; (46, 6) Rin offline
//   (46, 5)   the leave -> (46, 5) the client's character left
//
// With mazeReady (--maze-ready) the ready answer (46, 50) is followed by
// Rin's maze-entry ready check (17, 75) for the sample maze; the client's
// answer (17, 76) is noted and answered with three script values (42, 16).
//
// Each request of the force group and each message sent is kept as a
// "force:" line of the journal.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/RankingRecords.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedForce {
public:
    struct Script {
        std::uint32_t forceId = 7;
        std::uint32_t ownId = 0;
        std::uint64_t ownLocation = 0;
        std::uint32_t rinId = 91002;
        int startAtChannelRequest = 2;
        // The ready check of a maze entry Rin starts (--maze-ready): the
        // sample maze and the script values sent after the answer.
        bool mazeReady = false;
        std::uint32_t readyMazeId = sample::kSampleMaze;
        std::vector<std::string> scriptValues = {"ready", "steady", "go"};
    };

    ScriptedForce(LoopbackServer& server, Script script);
    ScriptedForce(const ScriptedForce&) = delete;
    ScriptedForce& operator=(const ScriptedForce&) = delete;

    // With each request; true when it added journal lines.
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    std::size_t GetJournalSize() const;

    STPartyMemberInfo Rin() const;
    STPartyMemberInfo OwnRecord() const;
    std::vector<Bytes> InvitationFrames() const;
    std::vector<Bytes> AcceptedFrames() const;
    std::vector<Bytes> RinUpdateFrames() const;
    std::vector<Bytes> LeaveFrames() const;

private:
    void _Note(const std::string& line);
    bool _SendAll(const std::vector<Bytes>& frames, const std::vector<const char*>& what);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    int m_iChannelRequests = 0;
    bool m_bInvited = false;
    bool m_bAccepted = false;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
