#pragma once
// The social item and megaphone windows' set scripted on a loopback server
// (the --social option), with the client's own records. Once the play scene
// asks for its channels (the second time with --login) it sends the world
// date (4, 3), a social item in view (45, 5): an object of another owner
// with 90 minutes of use and two of its four places taken, and the local
// player's use of it (45, 2), then the inventory (8, 1) with one megaphone
// in the common bag's first slot and the bag's open slots (8, 14). It
// answers:
//
//   (45, 3)  a stop  -> (45, 3) the local player's use ends (the object
//                       keeps the other user), then (45, 4) the use ends
//                       for every user (the seats empty, the object stays)
//   (7, 6)   a megaphone message -> (7, 6) the message to everyone, from
//                       the local player (its id and name), with the
//                       request's links; after the end of use (45, 4)
//                       also the local player's new use of the object
//                       (45, 2)
//
// The helper support orbs (main 39):
//
//   (39, 8)  the support list -> (39, 8) two friends' orbs (attack, defence)
//   (39, 9)  an orb put on a helper -> (39, 9) the helper carrying it
//   (39, 16) an item put on a helper -> (39, 16) the helper's equipment
//   (39, 5)  the own registration -> (39, 5) none, or the registered orb
//   (39, 6)  a registration -> (39, 6) the orb runs for a day
//   (39, 7)  the reward -> (39, 7) given; nothing is registered any more
//
// In the sample maze (startAtMazeLoaded: a maze asks for no channels) the
// start comes at the client's world-loaded report (17, 34); then
//
//   (39, 2)  a summon -> the helper monster (tb_Monster kind 10) comes into
//                       view beside the player, then (39, 2) the summon
//                       record: the local player's helper is out as it
//            a recall -> (39, 2) the helper called back
//   (39, 20) every helper released -> (39, 2) the recall record of the
//                       helper while it is out (nothing else)
//
// The start, in the town as in the maze, ends with the helper list (39, 1)
// with one helper not summoned, the gesture load (35, 2) with the sample gesture in slot 0
// and the voice ring owned, and the other user's voice ring (35, 16). It
// answers a gesture request (35, 1) with the gesture shown on the local
// player (35, 1).
//
// Every request and answer is kept as a "social:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

struct STSocialItemInfo;
struct STHelperSupportInfo;

namespace qmloop {

class ScriptedSocial {
public:
    struct Script {
        int startAtChannelRequest = 2;
        std::uint64_t serverTime = 1798372860;  // the date it sends
        std::uint32_t ownId = 0;
        std::wstring ownName = L"Hero";
        std::uint32_t objectId = 9401;
        std::uint32_t ownerId = 4001;
        std::uint32_t otherUserId = 4002;
        std::uint32_t itemId = sample::kGardenBench;        // the tb_Item row of the social item
        std::uint16_t socialItemKey = 71;     // its tb_Social_Item row
        std::uint64_t durationMs = 90ull * 60 * 1000;
        std::uint32_t megaphoneItemId = sample::kCriersHorn;  // the tb_Item row of the megaphone
        std::int64_t megaphoneSerial = 4501;
        std::uint8_t megaphoneBag = 2;
        std::uint16_t megaphoneSlot = 0;
        std::uint32_t orbFriendIds[2] = {4101, 4102};
        // The maze's helper: its tb_Helper and tb_Monster key, the object it
        // comes out as and where.
        bool startAtMazeLoaded = false;
        std::uint32_t helperId = sample::kSummonedHelper;
        std::uint32_t helperObjectId = 0x00D1A001;
        float helperPosition[3] = {260.0f, 60.0f, 0.0f};
        // The sample gesture (tb_Gesture) and voice ring (tb_VoiceRing), and
        // the other user's name the ring comes with.
        std::uint32_t gestureId = 1001;
        std::uint32_t voiceRingId = 71;
        std::wstring otherUserName = L"Rin";
    };

    ScriptedSocial(LoopbackServer& server, Script script);
    ScriptedSocial(const ScriptedSocial&) = delete;
    ScriptedSocial& operator=(const ScriptedSocial&) = delete;

    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }

private:
    void _Start();
    void _SendHelperList();
    void _SendExpressions();
    void _SendUseAgain();
    void _AnswerSummon(const ReceivedFrame& request);
    void _SendSummonRecord(bool summon);
    bool _OnHelperRequest(const ReceivedFrame& request);
    STHelperSupportInfo _SupportInfo() const;
    STSocialItemInfo _Info(bool withMe) const;
    void _Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields, const std::string& what);
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    int m_iChannelRequests = 0;
    bool m_bStarted = false;
    bool m_bUseEnded = false;
    bool m_bHelperOut = false;
    int m_iRegisteredOrb = -1;  // the registered orb kind, -1: none
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
