#pragma once
// The friend list scripted on a loopback server, with the client's own
// records. Once the play scene asks for its channels (the second time with
// --login) it sends the world date (4, 3), the friend list (25, 1) with a
// request from "carl" whose answer deadline is 3 s after that date, then
// (25, 20) "bob" in state 2 and (25, 18) bob's request. It answers:
//
//   (25, 19)  an answer to a request -> with answer 1 for a known friend,
//             (25, 49) that friend in state 1; answer 0 is only noted
//
// With the window set (`windowSet`, the --community option) it sends instead
// the world date, a friend list of six (Dana, a request of state 2 expiring
// in 3 days and 5 hours; Eli, one expiring in 30 minutes; Alma online in a
// district; Bert online in a dungeon; Cleo offline; Hugo of state 3) and a
// block list of two (Mort, Zeke), and answers:
//
//   (25, 51)  a search  -> (25, 51) one result named like the search
//             ("Alice" in the window's run), none for "Nobody"
//   (25, 17)  an invitation -> (25, 17) code 0 and the name
//   (25, 33)  a block       -> (25, 33) the name as a new block
//   (25, 34)  an unblock    -> (25, 34) the block's id and name
//   (25, 81)  the recommendations -> (25, 81) five players: Alma (already a
//             friend), Pia (offline), Quin, Rhea and Sol
//   (25, 65)  the recruit board -> (25, 65) Tam (class 2), Uma (class 1) and
//             Vic (class 3) in that order, only the asked class (0: all)
//   (25, 66), (25, 67)  register or withdraw -> the same sub, empty
//   (25, 68)  the recruit state -> (25, 68) 0
//   (25, 21)  a deletion   -> (25, 21) the friend's id, removed (1); a
//             second deletion of the id is only noted
//
// The answers to (25, 81), (25, 65) and (25, 68) wait until the friend list
// went out, so that the recommendations meet the friends they name.
//
// Every request and answer is kept as a "community:" line.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedCommunity {
public:
    struct Script {
        int startAtChannelRequest = 2;
        std::uint64_t serverTime = 1798372860;  // the date it sends
        std::uint32_t ownId = 0;
        std::uint32_t bobId = 3101;
        std::uint32_t carlId = 3102;
        std::int64_t carlDeadlineSeconds = 3;
        bool windowSet = false;
        std::uint32_t searchResultId = 3201;
        std::uint32_t firstBlockId = 3301;
        std::uint32_t firstRecommendedId = 3121;  // Pia; Quin, Rhea and Sol follow
        std::uint32_t firstRecruitId = 3131;      // Tam; Uma and Vic follow
    };

    ScriptedCommunity(LoopbackServer& server, Script script);
    ScriptedCommunity(const ScriptedCommunity&) = delete;
    ScriptedCommunity& operator=(const ScriptedCommunity&) = delete;

    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }

private:
    void _Start();
    void _StartWindowSet();
    bool _AnswerWindowRequest(const ReceivedFrame& request);
    bool _AnswerBoardRequest(const ReceivedFrame& request);
    void _SendRecommended();
    void _SendRecruits(std::uint8_t characterClass);
    void _SendRecruitState();
    void _Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields, const std::string& what);
    void _Note(const std::string& line);

    LoopbackServer& m_Server;
    Script m_Script;
    int m_iChannelRequests = 0;
    std::uint32_t m_dwNextBlockId = 0;
    bool m_bStarted = false;
    // Asked before the friend list went out: answered right after it.
    bool m_bRecommendedAsked = false;
    int m_iRecruitClassAsked = -1;
    bool m_bRecruitStateAsked = false;
    std::vector<std::uint32_t> m_Deleted;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
