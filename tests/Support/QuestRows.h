#pragma once
// Quest table rows for tests, by role (Manager/QuestColumns.h names the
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
    std::uint8_t autoAccept[2] = {0, 0};
    std::uint32_t startNpc = 0;
    std::uint32_t endNpc = 0;
    std::uint32_t scriptText = 0;
};

inline TB_QUEST_EPISODE EpisodeRow(const EpisodeSpec& s) {
    TB_QUEST_EPISODE r{};
    r.key = s.id;
    r.f2 = s.bitIndex;
    r.f3 = s.scriptText;
    r.f5 = s.kind;
    r.f6 = s.nextMode;
    r.f7 = s.maxRepeats;
    std::uint32_t* prerequisites[] = {&r.f8, &r.f9, &r.f10, &r.f11, &r.f12, &r.f13, &r.f14, &r.f15, &r.f16, &r.f17};
    for (std::size_t i = 0; i < s.prerequisites.size() && i < 10; ++i) *prerequisites[i] = s.prerequisites[i];
    std::uint32_t* next[] = {&r.f18, &r.f19, &r.f20, &r.f21, &r.f22, &r.f23, &r.f24, &r.f25, &r.f26, &r.f27};
    for (std::size_t i = 0; i < s.next.size() && i < 10; ++i) *next[i] = s.next[i];
    r.f29 = s.minLevel;
    r.f30 = s.classRequirement;
    r.f31 = s.autoAccept[0];
    r.f32 = s.autoAccept[1];
    r.f35 = s.startNpc;
    r.f38 = s.endNpc;
    std::uint32_t* conditions[] = {&r.f109, &r.f110, &r.f111, &r.f112, &r.f113,
                                   &r.f114, &r.f115, &r.f116, &r.f117, &r.f118};
    for (std::size_t i = 0; i < s.conditions.size() && i < 10; ++i) *conditions[i] = s.conditions[i];
    return r;
}

struct ConditionSpec {
    std::uint32_t id = 0;
    std::uint8_t kind = 0;  // 0 talk, 3 monsters
    std::uint8_t targetType = 0;  // 0 NPC, 1 monster, 8 group
    std::uint32_t target = 0;
    std::uint8_t goal = 0;
    std::uint32_t prerequisite = 0;
    std::uint32_t scriptText = 0;
};

inline TB_QUEST_CONDITION ConditionRow(const ConditionSpec& s) {
    TB_QUEST_CONDITION r{};
    r.key = s.id;
    r.f2 = s.kind;
    r.f3 = s.scriptText;
    r.f4 = s.targetType;
    r.f5 = s.prerequisite;
    r.f8 = s.target;
    r.f38 = s.goal;
    return r;
}

inline TB_QUEST_SCRIPT QuestScriptRow(std::uint32_t id, const wchar_t* text, const wchar_t* second = L"") {
    TB_QUEST_SCRIPT r{};
    r.key = id;
    r.markedText = text;
    r.f3 = second;
    return r;
}

// Loads the rows (each list in key order); the other quest tables empty.
inline void LoadQuestTables(const std::vector<EpisodeSpec>& episodes, const std::vector<ConditionSpec>& conditions,
                            const std::vector<TB_QUEST_CHAPTER>& chapters = {},
                            const std::vector<TB_QUEST_SEASON>& seasons = {},
                            const std::vector<TB_EVENT_CONDITION>& events = {},
                            const std::vector<TB_QUEST_SCRIPT>& scripts = {}) {
    std::vector<TB_QUEST_EPISODE> episodeRows;
    for (const EpisodeSpec& s : episodes) episodeRows.push_back(EpisodeRow(s));
    std::vector<TB_QUEST_CONDITION> conditionRows;
    for (const ConditionSpec& s : conditions) conditionRows.push_back(ConditionRow(s));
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
