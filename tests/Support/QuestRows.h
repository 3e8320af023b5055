/*
 * Turns short specs into quest table rows and loads them, so a test names only the fields it cares
 * about. Spec fields left out stay zero or empty, and each row starts value-initialized, so
 * columns that no spec covers keep their defaults. LoadQuestTables converts the episode and
 * condition specs, while chapters, seasons, event conditions and scripts arrive as finished rows.
 * Each call replaces the content of all six tables, so a test must pass everything it needs
 * together in one call.
 */
#pragma once
// Quest table rows for tests, by role (the row headers name the
// fields): an episode with its conditions, prerequisites and next episodes,
// a condition with its kind, target and goal, and loading them all into
// g_TableManager at once (with the chapter, season and event-condition
// tables, empty unless given).
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Support/TableRows.h"
#include "Table/Rows/TB_EVENT_CONDITION.h"
#include "Table/Rows/TB_QUEST_CHAPTER.h"
#include "Table/Rows/TB_QUEST_CONDITION.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_QUEST_SEASON.h"

namespace qmtest {

// Only the first ten ids of conditions, prerequisites and next reach the row; an empty list leaves
// the row's slots as they started.
struct EpisodeSpec {
    std::uint32_t id = 0;
    std::uint32_t bitIndex = 0;
    std::uint8_t kind = 0;
    std::uint8_t minLevel = 0;
    std::vector<std::uint32_t> conditions;
    std::vector<std::uint32_t> prerequisites;
    std::vector<std::uint32_t> next;
    std::uint8_t nextMode = 0;
    std::uint8_t maxRepeats = 0;
    std::uint16_t classRequirement = 0;
    // Flag first, kind second: {1, 2} gives autoAcceptFlag 1 and autoAcceptKind 2.
    std::uint8_t autoAccept[2] = {0, 0};
    std::uint32_t startNpc = 0;
    std::uint32_t endNpc = 0;
    std::uint32_t scriptText = 0;
    std::uint8_t startNpcKind = 0;  // 0: startNpc names an NPC
    std::uint8_t endNpcKind = 0;
};

inline TB_QUEST_EPISODE EpisodeRow(const EpisodeSpec& s) {
    TB_QUEST_EPISODE r{};
    r.key = s.id;
    r.bitIndex = s.bitIndex;
    r.scriptTextId = s.scriptText;
    r.kind = s.kind;
    r.nextMode = s.nextMode;
    r.maxRepeats = s.maxRepeats;
    // Ids fill the ten slots from the front: {5, 7} puts 5 in slot 0 and 7 in slot 1, and the
    // other eight keep the value r{} gave them. An eleventh id is dropped without an error. The
    // next episodes and conditions below follow the same rule.
    std::uint32_t* prerequisites[] = {&r.prerequisites[0], &r.prerequisites[1], &r.prerequisites[2], &r.prerequisites[3], &r.prerequisites[4], &r.prerequisites[5], &r.prerequisites[6], &r.prerequisites[7], &r.prerequisites[8], &r.prerequisites[9]};
    for (std::size_t i = 0; i < s.prerequisites.size() && i < 10; ++i) *prerequisites[i] = s.prerequisites[i];
    std::uint32_t* next[] = {&r.nextEpisodes[0], &r.nextEpisodes[1], &r.nextEpisodes[2], &r.nextEpisodes[3], &r.nextEpisodes[4], &r.nextEpisodes[5], &r.nextEpisodes[6], &r.nextEpisodes[7], &r.nextEpisodes[8], &r.nextEpisodes[9]};
    for (std::size_t i = 0; i < s.next.size() && i < 10; ++i) *next[i] = s.next[i];
    r.minLevel = s.minLevel;
    r.classRequirement = s.classRequirement;
    r.autoAcceptFlag = s.autoAccept[0];
    r.autoAcceptKind = s.autoAccept[1];
    r.startNpc = s.startNpc;
    r.endNpc = s.endNpc;
    r.startNpcKind = s.startNpcKind;
    r.endNpcKind = s.endNpcKind;
    std::uint32_t* conditions[] = {&r.conditions[0], &r.conditions[1], &r.conditions[2], &r.conditions[3], &r.conditions[4],
                                   &r.conditions[5], &r.conditions[6], &r.conditions[7], &r.conditions[8], &r.conditions[9]};
    for (std::size_t i = 0; i < s.conditions.size() && i < 10; ++i) *conditions[i] = s.conditions[i];
    return r;
}

struct ConditionSpec {
    std::uint32_t id = 0;
    std::uint8_t kind = 0;  // 0 talk, 3 monsters
    std::uint8_t targetType = 0;  // 0 NPC, 1 monster, 8 group
    std::uint32_t target = 0;
    // Eight bits wide, so a goal can be at most 255.
    std::uint8_t goal = 0;
    std::uint32_t prerequisite = 0;
    std::uint32_t scriptText = 0;
};

inline TB_QUEST_CONDITION ConditionRow(const ConditionSpec& s) {
    TB_QUEST_CONDITION r{};
    r.key = s.id;
    r.kind = s.kind;
    r.scriptTextId = s.scriptText;
    r.targetType = s.targetType;
    r.prerequisite = s.prerequisite;
    r.targetId = s.target;
    r.goalCount = s.goal;
    return r;
}

inline TB_QUEST_SCRIPT QuestScriptRow(std::uint32_t id, const wchar_t* text, const wchar_t* second = L"") {
    TB_QUEST_SCRIPT r{};
    r.key = id;
    r.markedText = text;
    r.text2 = second;
    return r;
}

// Loads the rows (each list in key order); the other quest tables empty.
inline void LoadQuestTables(const std::vector<EpisodeSpec>& episodes, const std::vector<ConditionSpec>& conditions,
                            const std::vector<TB_QUEST_CHAPTER>& chapters = {},
                            const std::vector<TB_QUEST_SEASON>& seasons = {},
                            const std::vector<TB_EVENT_CONDITION>& events = {},
                            const std::vector<TB_QUEST_SCRIPT>& scripts = {}) {
    std::vector<TB_QUEST_EPISODE> episodeRows;
    // The specs are converted in the order given and not sorted, so ids 10, 20 must be listed that
    // way round.
    for (const EpisodeSpec& s : episodes) episodeRows.push_back(EpisodeRow(s));
    std::vector<TB_QUEST_CONDITION> conditionRows;
    for (const ConditionSpec& s : conditions) conditionRows.push_back(ConditionRow(s));
    // LoadTableRows checks with ASSERT_TRUE, which returns only from that one call: if a table
    // fails to load, the test is marked failed but the tables after it are still loaded.
    LoadTableRows(episodeRows);
    LoadTableRows(conditionRows);
    LoadTableRows(chapters);
    LoadTableRows(seasons);
    LoadTableRows(events);
    LoadTableRows(scripts);
}

// Empties every quest table again.
inline void UnloadQuestTables() { LoadQuestTables({}, {}); }

}  // namespace qmtest
