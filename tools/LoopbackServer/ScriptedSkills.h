#pragma once
// The server's side of the skill window, scripted on a loopback server with
// the client's own records. Each request of the window is answered:
//
//   (6, 113) learn          -> (6, 113) the timing echo, the skill learned
//                              (mark 1, success, the request's set); with the
//                              refusal the success byte is 0; with the reset
//                              variation the learn is followed by (6, 114)
//                              the form's skills reset (an empty list, 5 of
//                              5 points) and (6, 115) its points (3 of 6,
//                              the second form 2 of 2)
//   (6, 119) sub-skill      -> (6, 119) the timing echo, the skill and its
//                              new slot value in the request's set
//   (6, 114) reset all      -> (6, 114) the timing echo, an empty list and
//                              the request's set
//   (6, 122) reset one      -> (6, 122) the divide id reset (its skill
//                              unlearned) and 0 free points more
//   (6, 86)  page opening   -> (6, 86)  the next page opened (index 1)
//   (6, 84)  page select    -> (6, 84)  the page selected, no message
//   (6, 117) page keys      -> (6, 117) the keys echoed
//   (6, 121) deck bonuses   -> (6, 121) the timing echo and the bonuses
//   (6, 85)  page names     -> (6, 85)  the names echoed, no message
//   (35, 17) expression slot -> (35, 17) the emoticon and voice-ring slots
//                              with the slot asked for set to the id
//   (35, 19) win motions    -> (35, 19) the ticked ids sent, each ticked
//   (24, 67) social slots   -> (24, 67) one more expansion and the open
//                              social slot number (2 + expansions)
//   (8, 40)  item slots     -> (8, 40)  the bar's four item ids echoed
//   SendSkillPages()        -> (6, 117) the log-in's skill pages: page 0
//                              holds the sample sentinel's Guard Strike
//                              (2101) in group 1, page 1 Cross Cut (2002)
//                              in group 0 (the stand-alone server sends them
//                              at the log-in's channel request), then
//                              (35, 19) the owned win motions: the sample
//                              class's pose 1001, not ticked
//
// Every request seen and every answer sent is kept as a "skills:" line
// ("client (6, 113) learn 3101 set 0 seq 4", "sent (6, 113) learned 3101").
// Answers go out from the server's thread.
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "LoopbackServer.h"
#include "ScriptedCombat.h"

namespace qmloop {

class ScriptedSkills {
public:
    enum class LearnAnswer { kLearned, kRefused, kLearnedThenReset };

    explicit ScriptedSkills(LoopbackServer& server) : m_Server(server) {}
    ScriptedSkills(const ScriptedSkills&) = delete;
    ScriptedSkills& operator=(const ScriptedSkills&) = delete;

    void SetLearnAnswer(LearnAnswer answer) { m_eLearn = answer; }
    void SetSkillPages(SkillPageList pages) { m_Pages = std::move(pages); }
    static constexpr std::uint32_t kOwnedWinMotion = 1001;
    bool SendSkillPages();
    // True when the request was one of the window's (answered or, when its
    // body did not read, kept as an unreadable line).
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;

    static constexpr int kBaseSocialSlots = 2;

private:
    // The requests of the expression tabs (mains 35 and 24).
    bool _OnExpressionRequest(const ReceivedFrame& request);
    bool _OnItemSlots(const ReceivedFrame& request);
    void _Keep(std::string line);
    bool _Send(const Bytes& frame, std::string line);

    LoopbackServer& m_Server;
    LearnAnswer m_eLearn = LearnAnswer::kLearned;
    SkillPageList m_Pages{{0, {{1, {2101, 0, 0, 0}}}}, {1, {{0, {2002, 0, 0, 0}}}}};
    std::uint32_t m_EmoticonSlots[4] = {};
    std::uint32_t m_VoiceRingSlots[5] = {};
    std::uint8_t m_bySocialExpansions = 0;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
