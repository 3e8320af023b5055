#pragma once
// A party scripted on a loopback server: once the play scene asks for its
// channels (the second time with the scripted login), the client's
// character leads party 7, and the party changes step by step, one message a
// second:
//
//   start     (18, 9)  party 7 led by the client: its own record, "Rin" at
//                      the client's own location, "Kai" online on another
//                      map, "Mio" offline
//   +1 s      (18, 18) Rin at 150 of 300 hit points
//   +2 s      (18, 18) Rin at 0 of 300
//   +3 s      (18, 16) "Ash" joins
//   +4 s      (18, 3)  Rin leads
//   +5 s      (18, 6)  Kai at the client's own location
//   +6 s      (18, 5)  Ash leaves
//   +7 s      (18, 7)  the party is deleted
//
// Each message sent is kept as a "party:" line of the journal.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/RankingRecords.h"

namespace qmloop {

class ScriptedParty {
public:
    struct Script {
        std::uint32_t partyId = 7;
        std::uint32_t ownId = 0;            // the client's character
        std::uint64_t ownLocation = 0;      // its location code (world, channel, key)
        std::uint64_t elsewhere = 0;        // Kai's first location; 0: the own one's map + 1
        std::uint32_t rinId = 0x00D10001;
        std::uint32_t kaiId = 0x00D10002;
        std::uint32_t mioId = 0x00D10003;
        std::uint32_t ashId = 0x00D10004;
        // The channel request that starts the party (2: after the district
        // entry of the scripted login).
        int startAtChannelRequest = 2;
        int stepSeconds = 1;
    };

    ScriptedParty(LoopbackServer& server, Script script);
    ScriptedParty(const ScriptedParty&) = delete;
    ScriptedParty& operator=(const ScriptedParty&) = delete;

    // With each request: counts the channel requests and starts the party.
    void OnRequest(const ReceivedFrame& request);
    // Sends the steps that are due (call it often).
    void Tick();
    bool IsStarted() const;
    bool IsDone() const;
    // "party: ..." lines, one per message sent.
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }

    // The members' records as the party information carries them.
    STPartyMemberInfo OwnRecord() const;
    STPartyMemberInfo Rin() const;
    STPartyMemberInfo Kai() const;
    STPartyMemberInfo Mio() const;
    STPartyMemberInfo Ash() const;
    // The frames of the steps, in order (index 0: the party information).
    std::vector<Bytes> StepFrames() const;
    static constexpr int kStepCount = 8;

private:
    void _Send(int step);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    int m_iChannelRequests = 0;
    int m_iNextStep = 0;  // the next step to send
    bool m_bStarted = false;
    std::chrono::steady_clock::time_point m_Start;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
