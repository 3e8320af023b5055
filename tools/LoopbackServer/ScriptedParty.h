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
// The invitation road (StartInvitation, or after the deletion above with
// inviteAfterLead): another player, "Rin", comes into view and invites the
// client's character; the client's answers move it on:
//
//   start     (4, 17)  Rin in view, (18, 1) Rin's invitation
//   (18, 2)   accepted -> (18, 9) the party (result 1) of the client and Rin,
//                         Rin leading; (18, 16) "Kai" added; (18, 18) Kai's
//                         hit points; (18, 3) the lead to the client and
//                         (18, 3) back to Rin; (17, 71) Rin's maze request
//                         for the sample maze
//   (17, 72)  consent 1 -> (17, 74) the consent echoed; (17, 66) the maze
//                         server: this server's own address and port
//   (3, 33)   game-server entry after that -> (17, 68) the entry into the
//                         maze; (52, 1) Kai ready to restart; (44, 1) a
//                         ranking list
//
// A refusal (consent 0) ends the road.
//
// The member road (memberRoad set, instead of the steps above): the client's
// character is a member of party 7 led by another player, "Rin", at the
// client's own place (district and channel); "Kai" online on another map,
// "Mio" offline. Rin's hit points change every step (up to
// kMemberHpSteps times); the client's leave request (18, 5) is answered
// with the leave notice for its own character, which empties the party:
//
//   start     (18, 9)  party 7 led by Rin: the own record, Rin, Kai, Mio
//             (39, 1), (39, 2) the own helper listed and summoned; it comes
//             into view as a kind-10 monster of the helper's id
//             (4, 9)   the district's portal 22 opens (the closed warp
//                      portal of World/Table/District_1_ClosedPortal.bat,
//                      where a run can start the character; other districts
//                      have no such portal)
//   +n s      (18, 18) Rin at 150 or 300 of 300, alternately
//   (18, 5)   the leave -> (18, 5) the client's character left
//
// Each message sent is kept as a "party:" line of the journal.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/PartyRecords.h"
#include "Network/Records/RankingRecords.h"
#include "SampleIds.h"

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
        // The invitation road: run after the lead road's last step.
        bool inviteAfterLead = false;
        std::uint16_t worldId = 10001;  // where Rin comes into view
        std::uint16_t mazeId = sample::kSampleMaze;   // the sample maze
        std::string address = "127.0.0.1";
        float mazeEntry[4] = {100.0f, 100.0f, 0.0f, 0.0f};  // x, y, z, yaw
        std::uint32_t rankingType = 1;
        // The member road instead of the lead road.
        bool memberRoad = false;
        // The own helper companion (the party's helper member on either
        // road, sent with the party information): its helper and object id,
        // its helper monster row (sample tb_Monster, kind 10) and place.
        std::uint32_t helperId = 0x00D10009;
        std::uint32_t helperTable = sample::kHelperMonster;
        float helperPosition[3] = {260.0f, 60.0f, 0.0f};
        // Right after the lead road's party information, the party search:
        // (18, 54) two recruit notices (61 s and 3600 s), (18, 48) a matching
        // with Kai, (18, 52) Kai leading it and (18, 50) its ready check.
        bool partySearch = false;
        // The maze portal the recruits go to (the sample's board portal).
        std::uint16_t boardPortal = 300;
        // The party matching's requests: the entry (18, 48) is answered with
        // the matching of the client's character and Kai; the exit (18, 49)
        // is noted.
        bool answerMatching = false;
        // The member road's portal that opens after the party information
        // (0: none).
        std::uint32_t openedPortal = 22;
    };
    // The invitation road's stage: what the client's next answer moves on.
    enum class Invitation { kNone, kInvited, kAsked, kConnecting, kEntered, kRefused };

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
    // The party search frames sent after the party information.
    std::vector<Bytes> SearchFrames() const;
    // The matching of Kai and the client's character (30 s).
    STPartyMatchingEnterInfo Matching() const;
    // The two recruit notices, Kai's, of 61 s and 3600 s, to the board portal.
    STPartyRecruitList RecruitNotices() const;
    // With the party search, the recruit board's requests are answered:
    // (18, 54) the list, the two recruit notices; (18, 65) the recruit's
    // members Kai (leading) and Mio; (18, 57) applied; (18, 64) withdrawn;
    // (18, 56) the own recruit posted for 600 s, then Kai's application to
    // it (18, 66); (18, 61) the own recruit deleted;
    // (18, 58) the accept, answered with Kai joining (18, 16). Each request
    // and answer is a "party:" line.
    static constexpr std::uint32_t kOwnRecruitId = 900;
    STPartyRecruitInfo OwnRecruit() const;
    std::vector<Bytes> RecruitAnswerFrames(std::uint8_t sub, const Bytes& body) const;
    // The member road's frames: the party led by Rin, and the leave notice.
    Bytes MemberPartyFrame() const;
    Bytes OwnLeaveFrame() const;
    static constexpr int kMemberHpSteps = 30;
    // The client's leave request (18, 5) came and was answered with the
    // own leave (on either road; the lead road then sends no later step).
    bool HasLeft() const;

    // Starts the invitation road; false when its frames were not sent.
    bool StartInvitation();
    Invitation GetInvitationStage() const;
    // The road's frames, as the server sends them at each stage.
    std::vector<Bytes> InvitationFrames() const;     // Rin in view, the invitation
    std::vector<Bytes> PartyFormedFrames() const;    // on the accept
    std::vector<Bytes> ConsentFrames() const;        // on the consent
    std::vector<Bytes> MazeEntryFrames() const;      // on the game-server entry
    STPartyMemberInfo Host() const;                  // Rin as the inviting leader

private:
    void _Send(int step);
    void _OnInvitationRequest(const ReceivedFrame& request);
    bool _SendAll(const std::vector<Bytes>& frames, const std::vector<const char*>& what);
    void _Note(const std::string& line);
    void _TickMemberRoad(std::chrono::steady_clock::time_point now);
    void _OnLeaveRequest(const ReceivedFrame& request);
    void _SendOwnHelper();
    void _SendPortalOpen();
    void _OnRecruitRequest(const ReceivedFrame& request);
    void _OnMatchingRequest(const ReceivedFrame& request);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    int m_iChannelRequests = 0;
    int m_iNextStep = 0;  // the next step to send
    bool m_bStarted = false;
    std::chrono::steady_clock::time_point m_Start;
    std::vector<std::string> m_Journal;
    Invitation m_eInvitation = Invitation::kNone;
    int m_iMemberHpSent = 0;
    bool m_bLeft = false;
};

}  // namespace qmloop
