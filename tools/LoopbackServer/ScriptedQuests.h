#pragma once
// The server's side of the quest road, scripted on a loopback server, with
// bodies from the client's own quest records.
//
//   Start()                        -> (8, 14), (8, 1) with Script::bagScroll,
//                                              the bag's opened slots and its
//                                              load: the quest scroll at 2/0
//                                     (37, 17), (37, 1), (37, 3)
//                                              the harbour's crate switched
//                                              on, the local player's click
//                                              started and completed with
//                                              more to collect
//                                     (21, 1)  the completed list: one bit (the
//                                              client accepts the episode that
//                                              follows at once)
//                                     (21, 2)  the quest list: one episode
//                                              accepted (in the alarm list),
//                                              one failed
//   (21, 3)  accept of the offered -> (21, 3)  accepted
//            episode                  (21, 7)  its condition's progress
//                                     (21, 5)  completed
//                                     (17, 55) the hidden quest: started,
//                                              its progress, ended
//                                     (36, 1)  the daily missions, four shown
//                                     (36, 4)  the fifth shown (the client asks
//                                              to hide the earliest)
//                                     (33, 1), (33, 3), (33, 1), (33, 3), (33, 5)
//                                              the Feralogue entry gained with
//                                              nothing found, then with all
//                                              found, then completed (with
//                                              Script::feralogueClaim the
//                                              completion waits for the
//                                              client's claim)
//   (33, 5)  Feralogue claim         -> (33, 5)  the completion with the
//                                              reward items
//   (21, 17) fail acknowledgement     printed only
//   (37, 1)  next click of the crate -> (37, 3) completed, nothing more,
//                                              two items
//   (36, 4)  hide request             printed only
//   (21, 6)  give up                 -> (21, 6)  given up
//   (21, 9)  alarm request           -> (21, 9)  the flag echoed
//   (36, 2)  mission accept          -> (36, 3)  the mission's update: accepted
//                                              (state 1)
//   (8, 17)  use of the scroll       -> (8, 18)  the scroll used up
//            (Script::bagScroll)         (21, 3)  its episode accepted
//   (8, 17)  any other item use      -> (8, 17) the box result: experience and
//                                              gold, one title pair, two
//                                              items of one id and extra (they
//                                              merge), one with another extra
//                                              and a bonus item
//                                     (BoxResultFrame() also goes out
//                                     unprompted with --reward-after)
//
// The tracked variation (Script::tracked) plays another start: the
// completed list, then a quest list of the counted errand in the sample
// maze alone (accepted, in the alarm list) and one daily mission (tracked,
// not yet accepted); the offered episode's accept is only kept as a line.
// CountUpdateFrame() is the errand's (21, 7) count update, sent when the
// driver wants it.
//
// Every quest request the client sends is kept as a line ("(21, 3) accept
// 2", "(21, 17) fail 4", ...). Answers go out from the server's thread, the
// accept's answers in one send.
#include <cstdint>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

class ScriptedQuests {
public:
    struct Script {
        std::uint32_t completedBit = 8;      // the sample's episode 1
        std::uint32_t offeredEpisode = 2;    // follows episode 1: accepted at once
        std::uint32_t acceptedEpisode = 3;   // listed as accepted, in the alarm list
        std::uint32_t acceptedCondition = 301;
        std::uint32_t failedEpisode = 4;     // listed as failed
        std::uint32_t failedCondition = 401;
        std::uint32_t condition = 201;       // the offered episode's condition
        std::uint8_t progress = 1;           // its goal
        std::uint32_t hiddenQuest = 1;       // the sample's event condition
        std::uint32_t hiddenProgress = 3;
        // The completion's reward: items only.
        std::vector<std::uint32_t> rewardItems = {sample::kStarterWeapon, sample::kStarterLook};
        // The day's missions (the sample's); the first four shown.
        std::vector<std::uint32_t> missions = {7001, 7002, 7003, 7004, 7005};
        // The sample's Feralogue entry and its number of objects.
        std::uint32_t feralogue = 40;
        int feralogueObjects = 2;
        // The entry is left all found; the client claims it.
        bool feralogueClaim = false;
        // The harbour's crate (the sample district's box 50), the client's
        // character and what the crate's last collection yields.
        std::uint32_t collectObject = 50;
        std::uint32_t playerId = 0x00C0FFEE;  // the scripted login's first character
        std::vector<std::pair<std::uint32_t, std::int16_t>> collectItems = {{100300, 1}, {100301, 3}};
        // The box result: the sample's chest opened, its goods, the sample's
        // two title names, the reward items (id, count, extra) and the bonus
        // item (the record's seventh value).
        std::uint32_t boxItem = sample::kOldChest;
        std::uint32_t boxExp = 1500;
        std::uint32_t boxGold = 250;
        std::uint32_t boxTitles[2] = {5, 7};
        std::vector<std::tuple<std::uint32_t, std::uint16_t, std::uint8_t>> boxItems = {
            {9001, 2, 0}, {9001, 3, 0}, {9001, 1, 3}};
        std::uint32_t boxBonusItem = sample::kCharm;
        // The quest scroll in the bag (the sample's item 725101, which starts
        // episode 8): loaded by Start at scrollBag/scrollSlot, its use
        // answered with the scroll used up and the episode accepted.
        bool bagScroll = false;
        std::uint32_t scrollItem = sample::kCharterScroll;
        std::int64_t scrollSerial = 81;
        std::uint8_t scrollBag = 2;
        std::uint16_t scrollSlot = 0;
        std::uint32_t scrollEpisode = sample::kScrollEpisode;
        // The tracked variation: the sample's counted errand in the maze and
        // its count update, the one tracked mission.
        bool tracked = false;
        std::uint32_t trackedEpisode = 7;
        std::uint32_t trackedCondition = 701;
        std::uint8_t trackedCount = 1;
        std::uint32_t trackedMission = 7001;
    };

    explicit ScriptedQuests(LoopbackServer& server);
    ScriptedQuests(LoopbackServer& server, Script script);
    ScriptedQuests(const ScriptedQuests&) = delete;
    ScriptedQuests& operator=(const ScriptedQuests&) = delete;

    // Sends the completed list, the quest list and the daily missions.
    bool Start();
    // For a server that runs other scripts too: called with each request;
    // true when it was a quest request (kept as a line, answered when it is
    // the offered episode's accept).
    bool OnRequest(const ReceivedFrame& request);
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }

    // The frames themselves.
    Bytes CompletedListFrame() const;
    Bytes QuestListFrame() const;
    std::vector<Bytes> AcceptAnswerFrames(std::uint32_t episode) const;
    // The daily mission list and the helper that shows the fifth mission
    // (the tracked variation: the one tracked mission).
    std::vector<Bytes> DailyMissionFrames() const;
    // The tracked variation's quest list: the errand accepted and tracked.
    Bytes TrackedQuestListFrame() const;
    // The errand's count update (21, 7).
    Bytes CountUpdateFrame() const;
    // The answers to the give-up (21, 6), the alarm request (21, 9) and the
    // mission accept (36, 2).
    Bytes GiveUpAnswerFrame(std::uint32_t episode) const;
    Bytes HelperAnswerFrame(std::uint32_t episode, std::uint8_t flag) const;
    Bytes MissionAcceptAnswerFrame(std::uint32_t mission) const;
    // The Feralogue: gained with nothing found, again with every object
    // found, then completed (not with Script::feralogueClaim).
    std::vector<Bytes> FeralogueFrames() const;
    // The completion (33, 5) of an entry with the reward items.
    Bytes FeralogueCompleteFrame(std::uint32_t feralogueId) const;
    // The crate switched on, the click started and completed with more.
    std::vector<Bytes> CollectStartFrames() const;
    // The answer to the next click: completed, nothing more, the items.
    Bytes CollectLastFrame() const;
    // The item use answer (8, 17) of the box: the item id, the result record
    // and a use stamp.
    Bytes BoxResultFrame() const;
    // The bag's opened slots and its load with the quest scroll (two
    // frames), and the answer to its use: the
    // scroll's place emptied (8, 18), its episode accepted (21, 3).
    Bytes ScrollLoadFrame() const;
    std::vector<Bytes> ScrollUseAnswerFrames() const;

private:
    bool _OnItemUse(const ReceivedFrame& request);

    LoopbackServer& m_Server;
    Script m_Script;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Journal;
};

}  // namespace qmloop
