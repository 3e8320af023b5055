#pragma once
// The fields of the quest tables the quest manager reads, by role. The
// positions (row fields fN) are this client's layout of the rows; every
// reader of these roles goes through here.
#include <array>
#include <cstdint>
#include <string>

#include "Table/Rows/TB_EVENT_CONDITION.h"
#include "Table/Rows/TB_QUEST_CHAPTER.h"
#include "Table/Rows/TB_QUEST_CONDITION.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_QUEST_SEASON.h"

namespace QuestColumns {

constexpr int kSlots = 10;

// ---- tb_Quest_Episode -------------------------------------------------------------
// 0 story, 1 sub, 2 repeatable, 3 hidden, 4 promotion, 5 event.
// 1: the next episodes are offered at once when this one is completed.
inline std::array<std::uint32_t, kSlots> Prerequisites(const TB_QUEST_EPISODE& r) {
    return {r.prerequisites[0], r.prerequisites[1], r.prerequisites[2], r.prerequisites[3], r.prerequisites[4], r.prerequisites[5], r.prerequisites[6], r.prerequisites[7], r.prerequisites[8], r.prerequisites[9]};
}
inline std::array<std::uint32_t, kSlots> NextEpisodes(const TB_QUEST_EPISODE& r) {
    return {r.nextEpisodes[0], r.nextEpisodes[1], r.nextEpisodes[2], r.nextEpisodes[3], r.nextEpisodes[4], r.nextEpisodes[5], r.nextEpisodes[6], r.nextEpisodes[7], r.nextEpisodes[8], r.nextEpisodes[9]};
}
// 0 any; 1-100 a class; 101-200 a sub-class; 201 and 202 sub-class groups.
// A non-zero first byte with a second byte of 7: the next episodes are
// accepted at once.
inline bool AutoAcceptsNext(const TB_QUEST_EPISODE& r) { return r.autoAcceptFlag != 0 && r.autoAcceptKind == 7; }
// The NPC flags: 0 means the id names an NPC.
inline std::array<std::uint32_t, 5> RewardItems(const TB_QUEST_EPISODE& r) {
    return {r.fixedRewardIds[0], r.fixedRewardIds[1], r.fixedRewardIds[2], r.fixedRewardIds[3], r.fixedRewardIds[4]};
}
inline std::array<std::uint32_t, 5> RewardValues(const TB_QUEST_EPISODE& r) {
    return {r.choiceRewardIds[0], r.choiceRewardIds[1], r.choiceRewardIds[2], r.choiceRewardIds[3], r.choiceRewardIds[4]};
}
// The five speeches of the conversation window (fields 52 to 56), the two
// accept items with their used flags (flags 58 and 59, items 60 and 61).
enum class EpisodeSpeech { Offer = 0, InProgress = 1, Completion = 2, Report = 3, Accepted = 4 };
inline std::uint32_t Speech(const TB_QUEST_EPISODE& r, EpisodeSpeech which) {
    const std::uint32_t ids[5] = {r.speeches[0], r.speeches[1], r.speeches[2], r.speeches[3], r.speeches[4]};
    return ids[static_cast<int>(which)];
}
inline std::array<std::uint8_t, 2> AcceptItemFlags(const TB_QUEST_EPISODE& r) { return {r.acceptItemFlags[0], r.acceptItemFlags[1]}; }
inline std::array<std::uint32_t, 2> AcceptItems(const TB_QUEST_EPISODE& r) { return {r.acceptItems[0], r.acceptItems[1]}; }
// The rewards: experience, gold and two further amounts (74 to 77), two
// tb_Title_Reward ids (78, 79), the fixed-reward kind (81: 1 item ids, 2
// tb_Quest_Reward ids by class) with five ids (82 to 86, RewardItems above)
// and five counts (87 to 91), the selectable-reward kind (92, RewardFlag)
// with five ids (93 to 97, RewardValues) and five counts (98 to 102), the
// helper reward (107, a tb_Helper id).
inline std::array<std::uint32_t, 2> TitleRewards(const TB_QUEST_EPISODE& r) { return {r.titleRewards[0], r.titleRewards[1]}; }
inline std::array<std::uint32_t, 5> BasicRewardCounts(const TB_QUEST_EPISODE& r) {
    return {r.fixedRewardCounts[0], r.fixedRewardCounts[1], r.fixedRewardCounts[2], r.fixedRewardCounts[3], r.fixedRewardCounts[4]};
}
inline std::array<std::uint32_t, 5> ChoiceRewardCounts(const TB_QUEST_EPISODE& r) {
    return {r.choiceRewardCounts[0], r.choiceRewardCounts[1], r.choiceRewardCounts[2], r.choiceRewardCounts[3], r.choiceRewardCounts[4]};
}
inline std::array<std::uint32_t, kSlots> Conditions(const TB_QUEST_EPISODE& r) {
    return {r.conditions[0], r.conditions[1], r.conditions[2], r.conditions[3], r.conditions[4], r.conditions[5], r.conditions[6], r.conditions[7], r.conditions[8], r.conditions[9]};
}

// ---- tb_Quest_Condition -----------------------------------------------------------
// 0 a talk with an NPC, 3 monsters or monster groups, 5 also an NPC.
// 0 an NPC, 1 a monster, 8 a monster group.
// The linked condition (field 6, 0 none), the second target byte (field 7)
// and the talk speech (field 39) of a talk condition.
// The two given items (the conversation hands them over) and the two
// collected items (the conversation takes them back).
inline std::array<std::uint32_t, 2> FirstItems(const TB_QUEST_CONDITION& r) { return {r.givenItems[0], r.givenItems[1]}; }
inline std::array<std::uint32_t, 2> SecondItems(const TB_QUEST_CONDITION& r) { return {r.collectedItems[0], r.collectedItems[1]}; }

// ---- The places of the quest alarm's navigation ------------------------------------
// A destination: its kind (0 a target box, 1 a district, 2 a maze group or
// mazes, 3 a sector, 4 nowhere to go), district, maze group, up to twelve
// (maze id, sector) pairs and the target event box.
// tb_Quest_Episode: the report kind (39), district (40), maze group (42),
// maze id (43), sector (44) and target box (45).
// The report area number (41, compared as unsigned 16-bit) and the give-up
// lock (51: 1, the quest cannot be given up).
// tb_Quest_Condition: the destination kind (9), district (10), maze group
// (12), maze ids (13 to 24), sectors (25 to 36), target box (37) and the
// collected item of a type-4 condition (40).
constexpr int kDestinationSlots = 12;
inline std::array<std::uint32_t, kDestinationSlots> DestinationMazes(const TB_QUEST_CONDITION& r) {
    return {r.destinationMazes[0], r.destinationMazes[1], r.destinationMazes[2], r.destinationMazes[3], r.destinationMazes[4], r.destinationMazes[5], r.destinationMazes[6], r.destinationMazes[7], r.destinationMazes[8], r.destinationMazes[9], r.destinationMazes[10], r.destinationMazes[11]};
}
inline std::array<std::uint16_t, kDestinationSlots> DestinationSectors(const TB_QUEST_CONDITION& r) {
    const std::uint32_t s[kDestinationSlots] = {r.destinationSectors[0], r.destinationSectors[1], r.destinationSectors[2], r.destinationSectors[3], r.destinationSectors[4], r.destinationSectors[5],
                                                r.destinationSectors[6], r.destinationSectors[7], r.destinationSectors[8], r.destinationSectors[9], r.destinationSectors[10], r.destinationSectors[11]};
    std::array<std::uint16_t, kDestinationSlots> out{};
    for (int i = 0; i < kDestinationSlots; ++i) out[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(s[i]);
    return out;
}
// The objective's area number (11, compared as unsigned 16-bit).

// ---- tb_Quest_Chapter, tb_Quest_Season --------------------------------------------
// A chapter: its title (2, tb_Quest_Script) and season (3); a season: its
// title (2).
inline std::array<std::uint32_t, 15> Episodes(const TB_QUEST_CHAPTER& r) {
    return {r.episodes[0], r.episodes[1], r.episodes[2], r.episodes[3], r.episodes[4], r.episodes[5], r.episodes[6], r.episodes[7], r.episodes[8], r.episodes[9], r.episodes[10], r.episodes[11], r.episodes[12], r.episodes[13], r.episodes[14]};
}
inline std::array<std::uint32_t, 9> Chapters(const TB_QUEST_SEASON& r) {
    return {r.chapters[0], r.chapters[1], r.chapters[2], r.chapters[3], r.chapters[4], r.chapters[5], r.chapters[6], r.chapters[7], r.chapters[8]};
}

// ---- tb_Quest_Script --------------------------------------------------------------
// Texts 1 to 5 (an index outside gives text 1).
inline const std::wstring& TextAt(const TB_QUEST_SCRIPT& r, int n) {
    switch (n) {
        case 2: return r.text2;
        case 3: return r.text3;
        case 4: return r.text4;
        case 5: return r.text5;
        default: return r.markedText;
    }
}

}  // namespace QuestColumns
