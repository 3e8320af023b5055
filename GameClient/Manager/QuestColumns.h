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
inline std::uint32_t BitIndex(const TB_QUEST_EPISODE& r) { return r.f2; }
inline std::uint32_t ScriptTextId(const TB_QUEST_EPISODE& r) { return r.f3; }
inline std::uint32_t ChapterId(const TB_QUEST_EPISODE& r) { return r.f4; }
// 0 story, 1 sub, 2 repeatable, 3 hidden, 4 promotion, 5 event.
inline std::uint8_t Kind(const TB_QUEST_EPISODE& r) { return r.f5; }
// 1: the next episodes are offered at once when this one is completed.
inline std::uint8_t NextMode(const TB_QUEST_EPISODE& r) { return r.f6; }
inline std::uint8_t MaxRepeats(const TB_QUEST_EPISODE& r) { return r.f7; }
inline std::array<std::uint32_t, kSlots> Prerequisites(const TB_QUEST_EPISODE& r) {
    return {r.f8, r.f9, r.f10, r.f11, r.f12, r.f13, r.f14, r.f15, r.f16, r.f17};
}
inline std::array<std::uint32_t, kSlots> NextEpisodes(const TB_QUEST_EPISODE& r) {
    return {r.f18, r.f19, r.f20, r.f21, r.f22, r.f23, r.f24, r.f25, r.f26, r.f27};
}
inline std::uint8_t MinLevel(const TB_QUEST_EPISODE& r) { return r.f29; }
// 0 any; 1-100 a class; 101-200 a sub-class; 201 and 202 sub-class groups.
inline std::uint16_t ClassRequirement(const TB_QUEST_EPISODE& r) { return r.f30; }
// A non-zero first byte with a second byte of 7: the next episodes are
// accepted at once.
inline bool AutoAcceptsNext(const TB_QUEST_EPISODE& r) { return r.f31 != 0 && r.f32 == 7; }
// The NPC flags: 0 means the id names an NPC.
inline std::uint8_t StartNpcFlag(const TB_QUEST_EPISODE& r) { return r.f34; }
inline std::uint32_t StartNpc(const TB_QUEST_EPISODE& r) { return r.f35; }
inline std::uint8_t EndNpcFlag(const TB_QUEST_EPISODE& r) { return r.f36; }
inline std::uint32_t EndNpc(const TB_QUEST_EPISODE& r) { return r.f38; }
inline std::array<std::uint32_t, 5> RewardItems(const TB_QUEST_EPISODE& r) {
    return {r.f82, r.f83, r.f84, r.f85, r.f86};
}
inline std::uint8_t RewardFlag(const TB_QUEST_EPISODE& r) { return r.f92; }
inline std::array<std::uint32_t, 5> RewardValues(const TB_QUEST_EPISODE& r) {
    return {r.f93, r.f94, r.f95, r.f96, r.f97};
}
// The five speeches of the conversation window (fields 52 to 56), the two
// accept items with their used flags (flags 58 and 59, items 60 and 61).
enum class EpisodeSpeech { Offer = 0, InProgress = 1, Completion = 2, Report = 3, Accepted = 4 };
inline std::uint32_t Speech(const TB_QUEST_EPISODE& r, EpisodeSpeech which) {
    const std::uint32_t ids[5] = {r.f52, r.f53, r.f54, r.f55, r.f56};
    return ids[static_cast<int>(which)];
}
inline std::array<std::uint8_t, 2> AcceptItemFlags(const TB_QUEST_EPISODE& r) { return {r.f58, r.f59}; }
inline std::array<std::uint32_t, 2> AcceptItems(const TB_QUEST_EPISODE& r) { return {r.f60, r.f61}; }
// The rewards: experience, gold and two further amounts (74 to 77), two
// tb_Title_Reward ids (78, 79), the fixed-reward kind (81: 1 item ids, 2
// tb_Quest_Reward ids by class) with five ids (82 to 86, RewardItems above)
// and five counts (87 to 91), the selectable-reward kind (92, RewardFlag)
// with five ids (93 to 97, RewardValues) and five counts (98 to 102), the
// helper reward (107, a tb_Helper id).
inline std::int32_t RewardExp(const TB_QUEST_EPISODE& r) { return static_cast<std::int32_t>(r.f74); }
inline std::int32_t RewardGold(const TB_QUEST_EPISODE& r) { return static_cast<std::int32_t>(r.f75); }
inline std::int32_t RewardThird(const TB_QUEST_EPISODE& r) { return static_cast<std::int32_t>(r.f76); }
inline std::int32_t RewardFourth(const TB_QUEST_EPISODE& r) { return static_cast<std::int32_t>(r.f77); }
inline std::array<std::uint32_t, 2> TitleRewards(const TB_QUEST_EPISODE& r) { return {r.f78, r.f79}; }
inline std::uint8_t BasicRewardKind(const TB_QUEST_EPISODE& r) { return r.f81; }
inline std::array<std::uint32_t, 5> BasicRewardCounts(const TB_QUEST_EPISODE& r) {
    return {r.f87, r.f88, r.f89, r.f90, r.f91};
}
inline std::uint8_t ChoiceRewardKind(const TB_QUEST_EPISODE& r) { return r.f92; }
inline std::array<std::uint32_t, 5> ChoiceRewardCounts(const TB_QUEST_EPISODE& r) {
    return {r.f98, r.f99, r.f100, r.f101, r.f102};
}
inline std::uint32_t HelperReward(const TB_QUEST_EPISODE& r) { return r.f107; }
inline std::array<std::uint32_t, kSlots> Conditions(const TB_QUEST_EPISODE& r) {
    return {r.f109, r.f110, r.f111, r.f112, r.f113, r.f114, r.f115, r.f116, r.f117, r.f118};
}

// ---- tb_Quest_Condition -----------------------------------------------------------
// 0 a talk with an NPC, 3 monsters or monster groups, 5 also an NPC.
inline std::uint8_t Kind(const TB_QUEST_CONDITION& r) { return r.f2; }
inline std::uint32_t ScriptTextId(const TB_QUEST_CONDITION& r) { return r.f3; }
// 0 an NPC, 1 a monster, 8 a monster group.
inline std::uint8_t TargetType(const TB_QUEST_CONDITION& r) { return r.f4; }
inline std::uint32_t Prerequisite(const TB_QUEST_CONDITION& r) { return r.f5; }
inline std::uint32_t TargetId(const TB_QUEST_CONDITION& r) { return r.f8; }
// The linked condition (field 6, 0 none), the second target byte (field 7)
// and the talk speech (field 39) of a talk condition.
inline std::uint32_t LinkedCondition(const TB_QUEST_CONDITION& r) { return r.f6; }
inline std::uint8_t SecondTargetType(const TB_QUEST_CONDITION& r) { return r.f7; }
inline std::uint32_t TalkSpeech(const TB_QUEST_CONDITION& r) { return r.f39; }
inline std::uint8_t GoalCount(const TB_QUEST_CONDITION& r) { return r.f38; }
// The two given items (the conversation hands them over) and the two
// collected items (the conversation takes them back).
inline std::array<std::uint32_t, 2> FirstItems(const TB_QUEST_CONDITION& r) { return {r.f43, r.f44}; }
inline std::array<std::uint32_t, 2> SecondItems(const TB_QUEST_CONDITION& r) { return {r.f47, r.f48}; }

// ---- The places of the quest alarm's navigation ------------------------------------
// A destination: its kind (0 a target box, 1 a district, 2 a maze group or
// mazes, 3 a sector, 4 nowhere to go), district, maze group, up to twelve
// (maze id, sector) pairs and the target event box.
// tb_Quest_Episode: the report kind (39), district (40), maze group (42),
// maze id (43), sector (44) and target box (45).
inline std::uint8_t ReportKind(const TB_QUEST_EPISODE& r) { return r.f39; }
inline std::uint16_t ReportDistrict(const TB_QUEST_EPISODE& r) { return static_cast<std::uint16_t>(r.f40); }
inline std::uint16_t ReportMazeGroup(const TB_QUEST_EPISODE& r) { return static_cast<std::uint16_t>(r.f42); }
inline std::uint32_t ReportMazeId(const TB_QUEST_EPISODE& r) { return r.f43; }
inline std::uint16_t ReportSector(const TB_QUEST_EPISODE& r) { return static_cast<std::uint16_t>(r.f44); }
inline std::uint32_t ReportTargetBox(const TB_QUEST_EPISODE& r) { return r.f45; }
// The report area number (41, compared as unsigned 16-bit) and the give-up
// lock (51: 1, the quest cannot be given up).
inline std::uint16_t ReportArea(const TB_QUEST_EPISODE& r) { return static_cast<std::uint16_t>(r.f41); }
inline std::uint8_t GiveUpLock(const TB_QUEST_EPISODE& r) { return static_cast<std::uint8_t>(r.f51); }
// tb_Quest_Condition: the destination kind (9), district (10), maze group
// (12), maze ids (13 to 24), sectors (25 to 36), target box (37) and the
// collected item of a type-4 condition (40).
constexpr int kDestinationSlots = 12;
inline std::uint32_t DestinationKind(const TB_QUEST_CONDITION& r) { return r.f9; }
inline std::uint16_t DestinationDistrict(const TB_QUEST_CONDITION& r) { return static_cast<std::uint16_t>(r.f10); }
inline std::uint16_t DestinationMazeGroup(const TB_QUEST_CONDITION& r) { return static_cast<std::uint16_t>(r.f12); }
inline std::array<std::uint32_t, kDestinationSlots> DestinationMazes(const TB_QUEST_CONDITION& r) {
    return {r.f13, r.f14, r.f15, r.f16, r.f17, r.f18, r.f19, r.f20, r.f21, r.f22, r.f23, r.f24};
}
inline std::array<std::uint16_t, kDestinationSlots> DestinationSectors(const TB_QUEST_CONDITION& r) {
    const std::uint32_t s[kDestinationSlots] = {r.f25, r.f26, r.f27, r.f28, r.f29, r.f30,
                                                r.f31, r.f32, r.f33, r.f34, r.f35, r.f36};
    std::array<std::uint16_t, kDestinationSlots> out{};
    for (int i = 0; i < kDestinationSlots; ++i) out[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(s[i]);
    return out;
}
inline std::uint32_t DestinationTargetBox(const TB_QUEST_CONDITION& r) { return r.f37; }
// The objective's area number (11, compared as unsigned 16-bit).
inline std::uint16_t DestinationArea(const TB_QUEST_CONDITION& r) { return static_cast<std::uint16_t>(r.f11); }
inline std::uint32_t CollectItem(const TB_QUEST_CONDITION& r) { return r.f40; }

// ---- tb_Quest_Chapter, tb_Quest_Season --------------------------------------------
// A chapter: its title (2, tb_Quest_Script) and season (3); a season: its
// title (2).
inline std::uint32_t ChapterTitle(const TB_QUEST_CHAPTER& r) { return r.f2; }
inline std::uint32_t ChapterSeason(const TB_QUEST_CHAPTER& r) { return r.f3; }
inline std::uint32_t SeasonTitle(const TB_QUEST_SEASON& r) { return r.f2; }
inline std::array<std::uint32_t, 15> Episodes(const TB_QUEST_CHAPTER& r) {
    return {r.f4, r.f5, r.f6, r.f7, r.f8, r.f9, r.f10, r.f11, r.f12, r.f13, r.f14, r.f15, r.f16, r.f17, r.f18};
}
inline std::array<std::uint32_t, 9> Chapters(const TB_QUEST_SEASON& r) {
    return {r.f3, r.f4, r.f5, r.f6, r.f7, r.f8, r.f9, r.f10, r.f11};
}

// ---- tb_Quest_Script --------------------------------------------------------------
inline const std::wstring& Text(const TB_QUEST_SCRIPT& r) { return r.markedText; }
inline const std::wstring& SecondText(const TB_QUEST_SCRIPT& r) { return r.f3; }
// Texts 1 to 5 (an index outside gives text 1).
inline const std::wstring& TextAt(const TB_QUEST_SCRIPT& r, int n) {
    switch (n) {
        case 2: return r.f3;
        case 3: return r.f4;
        case 4: return r.f5;
        case 5: return r.f6;
        default: return r.markedText;
    }
}

// ---- tb_Event_Condition -----------------------------------------------------------
inline std::uint16_t ScriptTextId(const TB_EVENT_CONDITION& r) { return r.f2; }
// 4: the values are inserted into the text; 5: the script's second text.
inline std::uint8_t TextMode(const TB_EVENT_CONDITION& r) { return r.f3; }
// 1 monsters, 8 and 9 counts, 10 items, other counts.
inline std::uint8_t Kind(const TB_EVENT_CONDITION& r) { return r.f4; }
inline std::uint32_t Target(const TB_EVENT_CONDITION& r) { return r.f5; }
inline std::uint32_t Count(const TB_EVENT_CONDITION& r) { return r.f6; }

}  // namespace QuestColumns
