#pragma once
// A guild (league) scripted on a loopback server, with the client's own
// records. Once the play scene asks for its channels (the second time with
// the scripted login), the server sends:
//
//   (4, 3)   the world date (the script's server time)
//   (34, 7)  the league information: league 3 "Lanterns" at level 2, the
//            client's character its master; "Rin" at position 7, "Kai" at
//            position 5 (offline, with a logout time), "Mio" at position 0
//            in a maze (the script's maze zone); three board posts and the
//            attendance information
//
// and then answers:
//
//   (34, 15) kick              -> (34, 40) KICK_RES with the kicked id
//   (34, 57) position change   -> (34, 57) the change taken (id, positions,
//                                 result 0)
//   (34, 94) attendance info   -> (34, 94) the attendance information
//
// The guild's founding, list and hand-over requests are answered too:
//
//   (34, 33) name check        -> (34, 33) free (0), or in use (1) for "Taken"
//   (34, 1)  founding          -> (34, 1) the new league (id 61, the typed
//                                 name, the client its master and only member)
//   (34, 3)  list              -> (34, 3) three guilds: "Oakhall" level 3,
//   (34, 32) search            -> (34, 32) "Elmgate" level 5, "Ashford" level 3
//                                 (the search keeps those whose guild name, or
//                                 master name for kind 1, holds the text),
//                                 with the ids applied to so far
//   (34, 5)  application       -> (34, 35) result 0 for the guild asked
//   (34, 2)  dissolution       -> (34, 2) result 0
//   (34, 10) hand-over         -> (34, 73) result 0 naming the new master
//                                 (the member of the asked id) and the old
//
// The officers' requests (the league's last notice and recruitment-notice
// changes lie two hours back, so no wait holds them):
//
//   (34, 41) notice            -> (34, 41) the notice changed (echoed, now)
//   (34, 71) recruitment       -> (34, 71) the recruitment notice changed
//   (34, 8)  board line        -> (34, 8)  the post (a new post id, now)
//   (34, 70) public setting    -> (34, 70) the league's flag as asked
//   (34, 51) position name     -> (34, 52) the name taken (result 0)
//   (34, 50) authorities       -> (34, 53) the table taken (result 0)
//   (34, 9)  leaving           -> (34, 39) the own withdrawal
//
// and the applicants: after the league information two applications arrive
// (34, 36): "Wren" and "Tova", made an hour and five hours ago. Then
//
//   (34, 24) accept            -> (34, 38) the applicant's deletion and
//                                 (34, 23) the new member (position 0)
//   (34, 25) reject            -> (34, 37) the reject result (0) and
//                                 (34, 38) the applicant's deletion
//
// Script variations: startInLeague false leaves out the league information
// (the client starts outside any guild); pushListAtStart also sends the
// list answer unasked with the start; acceptError answers the first accept
// with an error reply (code 21027) instead.
//
// The league inventory:
//
//   (34, 86) contents          -> (34, 86) items 100200 at 0, 5101 at 5 and
//                                 9001 at 53 (and, with unknownItems,
//                                 99901 at 1 and 99902 at 2)
//   (34, 84) move              -> (34, 84) the move as the server makes it
//                                 (a swap for mode 2, a deposit for mode 0,
//                                 a take-out for mode 1),
//                                 then, once, (34, 87) another member's
//                                 deposit of 9002 at position 10
//
// The guild's progression (the league starts at level 2 with its slot-2
// skill learned, one skill point and a fund of 1500: enough for one learn;
// with repairSkill it has spent that point on the repair discount, slot 7,
// which a level-2 guild may learn, and starts with no point left):
//
//   (34, 83) skill learn       -> (34, 83) the row learned, one point and its
//                                 fund cost spent (the sample rows' costs)
//   (34, 96) skill reset       -> (34, 96) result 0: every point back, the
//                                 reset's 2000 taken (a fund too low: 28742)
//   (34, 49) emblem change     -> (34, 49) the league's new card, then
//                                 (34, 80) result 0
//   (34, 93) raid ranking      -> (34, 93) the own rank 3 of 40 ranked
//                                 leagues, three rows
//   (34, 90) raid opening      -> (34, 90) result 0, then (34, 89) the raid
//                                 information
//   (34, 95) check-in          -> (34, 95) the own check-in now (value 1),
//                                 then (34, 81) 40 league experience and
//                                 (34, 82) the level-up to level 3
//
// The invitation (inviteAtStart, outside any guild): with the start the world
// date and (34, 19) an invitation from "Maya" (91001) to league 9 "Loopers";
//
//   (34, 20) accept            -> (34, 7) Loopers with its announce flag:
//                                 Maya its master, the client's character at
//                                 position 0, one applicant, one board post,
//                                 two history lines out of time order; then
//                                 (34, 68) the client's league mark
//   (34, 86) contents          -> (34, 86) items 100200 at 0 and 5101 at 5,
//                                 one brooch on the first
//
// Every request of group 34 and every answer is kept as a "league:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Records/LeagueManagementRecords.h"
#include "Network/Records/LeagueRecords.h"
#include "Network/Records/ShopRecords.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedLeague {
public:
    struct Script {
        std::uint32_t leagueId = 3;
        std::uint32_t ownId = 0;  // the client's character, the master
        std::wstring ownName = L"Own";
        std::uint32_t rinId = 0x00C10001;  // position 7
        std::uint32_t kaiId = 0x00C10002;  // position 5, offline
        std::uint32_t mioId = 0x00C10003;  // position 0, in a maze
        std::int16_t mazeZone = sample::kGuildRaidHall;  // the sample guild raid hall (maze type 18)
        std::uint64_t serverTime = 1798372800;  // 2026-12-27 12:00:00 UTC
        std::uint64_t kaiLogout = 1798372800 - 3 * 3600;
        // The channel request that starts it (2: after the district entry
        // of the scripted login); -1 never.
        int startAtChannelRequest = 2;
        bool startInLeague = true;
        bool pushListAtStart = false;
        bool acceptError = false;
        // The league inventory: pushInventoryAtStart sends the contents
        // unasked after the league information; unknownItems adds two items
        // the tables do not hold.
        bool pushInventoryAtStart = false;
        bool unknownItems = false;
        // The guild has learned its repair discount (slot 7, level 1) with
        // the second of its two level-2 points.
        bool repairSkill = false;
        // The invitation variant.
        bool inviteAtStart = false;
        std::uint32_t mayaId = 91001;
        std::uint32_t invitedLeagueId = 9;
        std::uint32_t invitedLeagueMark = 0x00650002;  // symbol 2 on background 101
        std::uint32_t wrenId = 0x00C10011;  // the applicants
        std::uint32_t tovaId = 0x00C10012;
    };

    ScriptedLeague(LoopbackServer& server, Script script);
    ScriptedLeague(const ScriptedLeague&) = delete;
    ScriptedLeague& operator=(const ScriptedLeague&) = delete;

    // With each request: starts the league at the channel request, answers
    // the league requests. True when the request was one of group 34 or
    // started the league.
    bool OnRequest(const ReceivedFrame& request);
    // Sends the world date and the league information; false when a frame
    // was not sent or the league was already sent.
    bool Start();
    bool IsStarted() const;
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }
    // The ids the client asked to kick, in order.
    std::vector<std::uint32_t> GetKicked() const;
    // What the server sent, in order, unscrambled: main, sub and the fields
    // (as a ReceivedFrame's body, for reading with the client's records).
    std::vector<Bytes> GetSent() const;

    // The records as the server sends them.
    STLeagueInfoAnswer LeagueAnswer() const;
    STLeagueInvite Invitation() const;
    // The invited league as the acceptance brings it.
    STLeagueInfoAnswer InvitedLeagueAnswer() const;
    STLeagueAttendanceInfo Attendance() const;
    Bytes WorldDateFields() const;
    // The listed guilds: all of them for an empty text, else those whose
    // guild name (kind 0) or master name (kind 1) holds it; with the ids
    // applied to so far.
    STLeagueList GuildList(const std::wstring& text = {}, int kind = 0) const;

private:
    bool _Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields, const std::string& what);
    void _Note(const std::string& line);
    // The founding, list and hand-over answers; false for another sub.
    bool _OnGuildRequest(const ReceivedFrame& request);
    // The officers' and the applicants' answers; false for another sub.
    bool _OnOfficerRequest(const ReceivedFrame& request);
    // The league inventory's contents and moves; false for another sub.
    bool _OnInventoryRequest(const ReceivedFrame& request);
    // The skills, emblem, raid and attendance answers; false for another sub.
    bool _OnProgressRequest(const ReceivedFrame& request);
    Bytes _InventoryFields();
    // The invitation's acceptance; false for another sub.
    bool _OnInvitationRequest(const ReceivedFrame& request);
    // The applicants still waiting.
    std::vector<STLeagueApplicant> _Applicants() const;

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    int m_iChannelRequests = 0;
    bool m_bStarted = false;
    std::vector<std::string> m_Journal;
    std::vector<std::uint32_t> m_Kicked;
    std::vector<Bytes> m_Sent;
    std::vector<std::uint32_t> m_Applied;
    std::vector<std::uint32_t> m_Answered;  // applicants accepted or rejected
    std::vector<STItemSlotInfo> m_Inventory;  // the league inventory's filled slots
    bool m_bInventoryCast = false;            // another member's move sent
    std::uint32_t m_NextPostId = 201;
    bool m_bAcceptRefused = false;
    std::uint8_t m_bySkillPoints = 1;  // the league's unspent skill points
    std::int64_t m_i64Fund = 1500;
};

}  // namespace qmloop
