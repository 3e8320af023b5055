#pragma once
// The server's side of the own character's progress, scripted on a loopback
// server, with bodies from the client's own records.
//
//   Start()   -> (3, 52)  stats of the own character: HP down, then up (two
//                         lists), and stat 18 (the move speed)
//                (3, 55)  experience: gained 100, 20 of it bonus
//                (3, 54)  a level-up with its effect
//                (6, 20)  a buff added, (6, 22) changed to another, (6, 21)
//                         removed
//                (6, 24)  an aura, then aura 0
//                (6, 115) rising skill points
//                (6, 113) a learn result whose timing record has a sent
//                         tick
//   (1, 33)   the client's timing answer: kept as a line ("timing answer
//             <sequence> kind <kind> sent <tick>"); the first one is
//             followed by
//                (3, 7)   a promotion of the own character to level 1 with
//                         the effect flag 0 (the server declines the
//                         level-up effect), sent once by SendPromotion
//                (3, 55)  the experience message again, after it
//
// Answers go out from the caller's thread, all of Start's in one send.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"

namespace qmloop {

class ScriptedProgress {
public:
    struct Script {
        std::uint32_t playerId = 0x00C0FFEE;  // the scripted login's first character
        std::uint64_t hpLow = 1200;
        std::uint64_t hpHigh = 2800;
        float moveSpeed = 120.0f;
        std::uint64_t experience = 5100;
        std::uint32_t gained = 100;
        std::uint32_t bonus = 20;
        std::uint32_t level = 2;
        std::uint16_t buff = 801;
        std::uint16_t changedBuff = 802;
        float buffSeconds = 30.0f;
        std::uint16_t aura = 1;
        std::int16_t pointsTotal = 12;
        std::int16_t pointsAvailable = 5;
        std::uint32_t learnedSkill = 2001;  // the sample's first chain skill
        std::uint32_t timingSequence = 71;
        std::uint64_t sentTick = 900001;
        std::uint8_t promotionLevel = 1;
        std::uint32_t promotionPortrait = 4400;
    };

    explicit ScriptedProgress(LoopbackServer& server);
    ScriptedProgress(LoopbackServer& server, Script script);
    ScriptedProgress(const ScriptedProgress&) = delete;
    ScriptedProgress& operator=(const ScriptedProgress&) = delete;

    bool Start();
    // Called with each request; true when it was a timing answer (kept as a
    // line).
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    // The promotion without its effect, sent once: false when it was sent
    // before or the send failed.
    bool SendPromotion();
    Bytes PromotionFrame() const;
    const Script& GetScript() const { return m_Script; }

    // The frames of Start, in order.
    std::vector<Bytes> ProgressFrames() const;

private:
    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
    bool m_bPromotionSent = false;
};

}  // namespace qmloop
