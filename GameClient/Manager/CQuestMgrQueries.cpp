// The quest manager's requirement tests and questions: episodes,
// conditions, NPCs and quest-target monsters.
#include <algorithm>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/COptionManager.h"
#include "Manager/CQuestMgr.h"
#include "Manager/QuestMgrSupport.h"

namespace {


// These are the kinds whose NPC status also depends on the mark-level option; PassesMarkLevel lets
// other kinds through untested.
bool IsMonsterGroupsKind(std::uint8_t kind) { return kind == 1 || kind == 2; }

// The monster's five group ids.
std::array<std::uint32_t, 5> MonsterGroups(const TB_MONSTER& row) { return {row.monsterGroups[0], row.monsterGroups[1], row.monsterGroups[2], row.monsterGroups[3], row.monsterGroups[4]}; }

}  // namespace

// ---- Requirement tests ----------------------------------------------------------------

bool CQuestMgr::PassesLevel(const TB_QUEST_EPISODE& row) const { return m_dwPlayerLevel >= row.minLevel; }

// The requirement's range decides what it is compared with: 1 to 100 the class, 101 to 200 the
// subclass, while 201 and 202 each admit a pair of subclasses. For example, 103 needs subclass 103
// exactly, 202 accepts 101 or 103 but not 102, and 203 or a negative value admits nobody.
bool CQuestMgr::PassesClass(const TB_QUEST_EPISODE& row) const {
    const int need = row.classRequirement;
    if (need == 0) return true;
    if (need >= 1 && need <= 100) return need == m_iClass;
    if (need >= 101 && need <= 200) return need == m_iSubClass;
    if (need == 201) return m_iSubClass == 101 || m_iSubClass == 102;
    if (need == 202) return m_iSubClass == 101 || m_iSubClass == 103;
    return false;
}

bool CQuestMgr::ArePrerequisitesComplete(const TB_QUEST_EPISODE& row) const {
    for (const std::uint32_t id : row.prerequisites) {
        // A zero is an unused slot and is skipped, not taken as the end of the list, so ids after
        // a gap still count.
        if (id == 0) continue;
        const TB_QUEST_EPISODE* before = CTableManager::FindQuestEpisode(id);
        // A prerequisite without a row, or for another class, is ignored.
        if (!before || !PassesClass(*before)) continue;
        if (IsCompleteEpisode(id) == 0) return false;
    }
    return true;
}

// A missing row fails, but a missing player or an option of 0 or less turns the limit off and
// passes.
bool CQuestMgr::PassesMarkLevel(const TB_QUEST_EPISODE* row) const {
    if (!row) return false;
    if (!IsMonsterGroupsKind(row->kind)) return true;
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) return true;
    const int distance = COptionManager::GetInstance().m_Game.questMarkLevel;
    if (distance <= 0) return true;
    // Both levels are made signed before subtracting. At level 10 with minLevel 15 the difference
    // is -5 and passes, where unsigned arithmetic would wrap to a huge number and fail. With a
    // distance of 5, level 20 against minLevel 15 still passes and level 21 does not.
    return static_cast<int>(m_dwPlayerLevel) - static_cast<int>(row->minLevel) <= distance;
}

// ---- Questions ------------------------------------------------------------------------

int CQuestMgr::IsRegisterEpisodeAlarm(std::uint32_t episodeId) const {
    const QuestEpisodeState* episode = m_mapAccepted.Lookup(episodeId);
    return episode && episode->alarmRegistered ? 1 : 0;
}

// The match is on the key in the episode's row, not on the map key, which is why this walks the
// map instead of using Lookup; an entry without a row never matches.
int CQuestMgr::HasEpisode(std::uint32_t episodeId) const {
    return m_mapTracked.FindFirst([episodeId](std::uint32_t, QuestEpisodeState* episode) {
               return episode->row && episode->row->key == episodeId;
           }) != nullptr
               ? 1
               : 0;
}

// Only tracked episodes have a status here: an id found solely in m_setCompleted gives 0, though
// IsCompleteEpisode answers 1 for it.
int CQuestMgr::GetEpisodeStatus(std::uint32_t episodeId) const {
    const QuestEpisodeState* episode = m_mapTracked.Lookup(episodeId);
    if (!episode) return 0;
    // A kind 2 episode that has used up its repeats reports completed whatever its stored state
    // says: with maxRepeats 3, a repeatCount of 3 is enough.
    if (episode->row && episode->row->kind == 2 && episode->repeatCount >= episode->row->maxRepeats)
        return QuestEpisodeState::kCompleted;
    return static_cast<int>(episode->state);
}

// Completion has two sources, the tracked state and the set of completed ids, and either suffices.
// The repeat cap that GetEpisodeStatus applies plays no part here.
int CQuestMgr::IsCompleteEpisode(std::uint32_t episodeId) const {
    const QuestEpisodeState* episode = m_mapTracked.Lookup(episodeId);
    if (episode && episode->state == QuestEpisodeState::kCompleted) return 1;
    return m_setCompleted.count(episodeId) != 0 ? 1 : 0;
}

int CQuestMgr::IsCompleteCondition(std::uint32_t conditionId) const {
    const QuestConditionState* condition = m_mapConditions.Lookup(conditionId);
    return condition && condition->IsDone() ? 1 : 0;
}

// A condition is in progress only if it is running, its episode is among the accepted ones and its
// prerequisite condition, if it names one, is done. A prerequisite id that is not in
// m_mapConditions counts as not done.
int CQuestMgr::IsProgressCondition(std::uint32_t conditionId) const {
    const QuestConditionState* condition = m_mapConditions.Lookup(conditionId);
    if (!condition || !condition->row || condition->state != QuestConditionState::kRunning) return 0;
    if (!condition->episode || !m_mapAccepted.Contains(condition->episode->episodeId)) return 0;
    const std::uint32_t prerequisite = condition->row->prerequisite;
    if (prerequisite == 0) return 1;
    const QuestConditionState* before = m_mapConditions.Lookup(prerequisite);
    return before && before->IsDone() ? 1 : 0;
}

// Answers for an accepted episode in any state, not just a completed one, so the caller must look
// at `state`. When the result is false, `state` keeps its earlier value.
bool CQuestMgr::FindCompleteEpisode(std::uint32_t episodeId, int& state) const {
    const QuestEpisodeState* episode = m_mapAccepted.Lookup(episodeId);
    if (!episode) return false;
    state = static_cast<int>(episode->state);
    return true;
}

// A giver or finisher counts only where its id names an NPC (kind 0).
bool CQuestMgr::GetIssueEpisodeFromNPC(std::uint32_t npcId) const {
    const auto gives = [npcId](const TB_QUEST_EPISODE& row) { return row.startNpcKind == 0 && row.startNpc == npcId; };
    const auto finishes = [npcId](const TB_QUEST_EPISODE& row) { return row.endNpcKind == 0 && row.endNpc == npcId; };
    // Among accepted episodes the giver matches in any state and without a level test; the
    // stricter rules below apply only if this walk finds nothing.
    bool accepted = m_mapAccepted.FindFirst([&](std::uint32_t, QuestEpisodeState* episode) {
                        return gives(*episode->row);
                    }) != nullptr;
    if (accepted) return true;
    return m_mapTracked.FindFirst([&](std::uint32_t, QuestEpisodeState* episode) {
               const TB_QUEST_EPISODE& row = *episode->row;
               // A ready episode is decided by its finisher alone and never falls through to the
               // giver test. The others, except those in state 4, count for their giver once the
               // player's level is high enough.
               if (episode->state == QuestEpisodeState::kReady) return finishes(row);
               return episode->state != 4 && gives(row) && PassesLevel(row);
           }) != nullptr;
}

// Returns the id of the condition, not of the episode, for the first running talk with this NPC in
// map order, or kNone. FindFirst serves as a loop with an early exit: returning true from the
// lambda stops the walk, and the result travels out through `found`.
std::uint32_t CQuestMgr::GetEpisodeTalkFromNPC(std::uint32_t npcId) const {
    std::uint32_t found = kNone;
    m_mapAccepted.FindFirst([&](std::uint32_t, QuestEpisodeState* episode) {
        for (std::uint32_t i = 0; i < episode->conditionCount; ++i) {
            const QuestConditionState& condition = *episode->conditions[i];
            if (!condition.row || condition.state != QuestConditionState::kRunning) continue;
            if (condition.row->kind != 0 || condition.row->targetId != npcId) continue;
            const std::uint32_t prerequisite = condition.row->prerequisite;
            if (prerequisite != 0) {
                const QuestConditionState* before = m_mapConditions.Lookup(prerequisite);
                // An unfinished prerequisite rules out only this condition; later conditions of
                // the same episode are still tried.
                if (!before || !before->IsDone()) continue;
            }
            found = condition.conditionId;
            return true;
        }
        return false;
    });
    return found;
}

// The NPC's status: for each episode kind the first of these that matches
// gives (status, episode), each the first match in map order:
//   1. an accepted episode in state 7 whose end NPC this is: 7
//   2. an accepted episode in state 5 with a running talk (condition kind 0
//      or 5, target type 0) with this NPC whose prerequisite is done: 6
//   3. an episode offered (3) here, below its repeat cap, whose
//      prerequisites are complete: 3
//   4. an accepted episode in state 5 started here: 5
//   5. an episode offered here once the level is reached (2): 2
// Kinds 1 and 2 must pass the mark-level test. The kinds go 0, 4, 3, 5, 1,
// 2; the status is chosen by the priority 6, 7, 3, 5, 2, the first kind
// winning among equals. Two walks (accepted, then tracked) serve every kind
// and every NPC: each match is noted for the NPC it names, so a refresh
// pass walks once for all its NPCs (BuildNpcStatusTable).
namespace {

// A kind's position here is its slot in NpcStatusFound::ids, so this order also settles ties
// between kinds.
constexpr int kNpcStatusKindOrder[] = {0, 4, 3, 5, 1, 2};
// Indexed by the step number that _WalkNpcStatus passes to `note`: step 0 gives 7, 1 gives 6, 2
// gives 3, 3 gives 5 and 4 gives 2. Reordering this table means renumbering those calls.
constexpr int kNpcStatusStepStatus[] = {7, 6, 3, 5, 2};
// This ranks kinds against each other and differs from the step order, which ranks matches within
// one kind. If kind 0 matches both 7 and 6, it yields 7; if kind 4 then yields 6, the NPC shows 6.
constexpr int kNpcStatusPriority[] = {6, 7, 3, 5, 2};

}  // namespace

// Calls note(npc, slot, step, episodeId) for every match, so the same slot and step can come up
// several times for one NPC. Receivers must keep the first id they get, since map order decides
// between episodes.
template <class Note>
void CQuestMgr::_WalkNpcStatus(Note&& note) const {
    constexpr int kKinds = static_cast<int>(std::size(kNpcStatusKindOrder));
    // Gives the episode's slot, or -1 to leave it out: no row, a kind outside the order table, or
    // a kind 1 or 2 episode that fails the mark-level test.
    auto slotOf = [this](const QuestEpisodeState& episode) {
        if (!episode.row) return -1;
        const int kind = episode.row->kind;
        for (int k = 0; k < kKinds; ++k) {
            if (kNpcStatusKindOrder[k] != kind) continue;
            if (IsMonsterGroupsKind(static_cast<std::uint8_t>(kind)) && !PassesMarkLevel(episode.row)) return -1;
            return k;
        }
        return -1;
    };
    auto prerequisiteDone = [this](const QuestConditionState& condition) {
        const std::uint32_t prerequisite = condition.row->prerequisite;
        if (prerequisite == 0) return true;
        const QuestConditionState* before = m_mapConditions.Lookup(prerequisite);
        return before && before->IsDone();
    };
    m_mapAccepted.ForEach([&](std::uint32_t, QuestEpisodeState* e) {
        const int slot = slotOf(*e);
        if (slot < 0) return;
        const TB_QUEST_EPISODE& row = *e->row;
        // A ready episode is noted only for its end NPC; the state test that follows stops it
        // before the talk and start notes.
        if (e->state == QuestEpisodeState::kReady && row.endNpcKind == 0)
            note(row.endNpc, slot, 0, e->episodeId);
        if (e->state != QuestEpisodeState::kAccepted) return;
        for (std::uint32_t i = 0; i < e->conditionCount; ++i) {
            const QuestConditionState& c = *e->conditions[i];
            if (!c.row || c.state != QuestConditionState::kRunning) continue;
            const std::uint8_t conditionKind = c.row->kind;
            if ((conditionKind == 0 || conditionKind == 5) && c.row->targetType == 0 && prerequisiteDone(c))
                note(c.row->targetId, slot, 1, e->episodeId);
        }
        // An NPC that started the episode and is also its current talk target receives both step 1
        // and step 3; the lower step wins in _ResolveNpcStatus, so it shows 6 and not 5.
        note(row.startNpc, slot, 3, e->episodeId);
    });
    m_mapTracked.ForEach([&](std::uint32_t, QuestEpisodeState* e) {
        // The state is tested first, so the mark-level and prerequisite work is spent only on
        // episodes that can still be offered.
        if (e->state != QuestEpisodeState::kOffered && e->state != QuestEpisodeState::kTooLow) return;
        const int slot = slotOf(*e);
        if (slot < 0) return;
        const TB_QUEST_EPISODE& row = *e->row;
        // An episode waiting for the level is noted at once; the repeat cap and the prerequisites
        // are checked only for offered ones.
        if (e->state == QuestEpisodeState::kTooLow) {
            note(row.startNpc, slot, 4, e->episodeId);
            return;
        }
        if (row.startNpcKind != 0) return;
        if (row.kind == 2 && e->repeatCount >= row.maxRepeats) return;
        if (ArePrerequisitesComplete(row)) note(row.startNpc, slot, 2, e->episodeId);
    });
}

// Reduces each kind to its lowest filled step, then picks among kinds by priority. With step 3
// filled for kind 0 and step 2 for kind 4, the statuses are 5 and 3, and the result is 3 with kind
// 4's episode. Id 0 marks an empty slot; if all are empty, both the status and episodeId are 0.
int CQuestMgr::_ResolveNpcStatus(const NpcStatusFound& found, std::uint32_t& episodeId) {
    constexpr int kKinds = static_cast<int>(std::size(kNpcStatusKindOrder));
    constexpr int kSteps = static_cast<int>(std::size(kNpcStatusStepStatus));
    int statuses[kKinds] = {};
    std::uint32_t episodes[kKinds] = {};
    for (int k = 0; k < kKinds; ++k) {
        for (int step = 0; step < kSteps; ++step) {
            if (found.ids[k][step] == 0) continue;
            statuses[k] = kNpcStatusStepStatus[step];
            episodes[k] = found.ids[k][step];
            break;
        }
    }
    for (const int wanted : kNpcStatusPriority) {
        for (int k = 0; k < kKinds; ++k) {
            if (statuses[k] != wanted) continue;
            episodeId = episodes[k];
            return wanted;
        }
    }
    episodeId = 0;
    return 0;
}

int CQuestMgr::GetEpisodeStatusByNPCID(std::uint32_t npcId, std::uint32_t& episodeId) const {
    // An NPC without a row (id 0) stands for no NPC of the tables.
    if (npcId == 0) {
        episodeId = 0;
        return 0;
    }
    // While the table exists it is the whole answer: an NPC missing from it had no match when it
    // was built, so no walk is made. Quest changes after the build do not show until the table is
    // dropped or rebuilt.
    if (m_bNpcStatusTable) {
        const auto it = m_mapNpcStatus.find(npcId);
        if (it == m_mapNpcStatus.end()) {
            episodeId = 0;
            return 0;
        }
        return _ResolveNpcStatus(it->second, episodeId);
    }
    // Without the table, one walk collects matches for this NPC alone, under the same first-id
    // rule as BuildNpcStatusTable, so both paths agree for the same quest state.
    NpcStatusFound found;
    _WalkNpcStatus([&](std::uint32_t npc, int slot, int step, std::uint32_t id) {
        if (npc == npcId && found.ids[slot][step] == 0) found.ids[slot][step] = id;
    });
    return _ResolveNpcStatus(found, episodeId);
}

// Must be paired with DropNpcStatusTable, or later status questions keep being answered from this
// snapshot. Matches naming NPC 0 are dropped, in line with the early return in
// GetEpisodeStatusByNPCID.
void CQuestMgr::BuildNpcStatusTable() {
    m_mapNpcStatus.clear();
    _WalkNpcStatus([&](std::uint32_t npc, int slot, int step, std::uint32_t id) {
        if (npc == 0) return;
        NpcStatusFound& found = m_mapNpcStatus[npc];
        if (found.ids[slot][step] == 0) found.ids[slot][step] = id;
    });
    m_bNpcStatusTable = true;
}

void CQuestMgr::DropNpcStatusTable() {
    m_bNpcStatusTable = false;
    m_mapNpcStatus.clear();
}

// A monster is a target by its own key or through one of its groups. Group 0 is an empty slot and
// must be skipped, so that it never counts as a shared group.
bool CQuestMgr::IsQuestTargetMonster(const TB_MONSTER& monsterRow) const {
    if (m_setTargetMonsters.count(monsterRow.key) != 0) return true;
    for (const std::uint32_t group : MonsterGroups(monsterRow))
        if (group != 0 && m_setTargetMonsterGroups.count(group) != 0) return true;
    return false;
}

bool CQuestMgr::IsQuestTargetMonster(std::uint32_t monsterTableId) const {
    const TB_MONSTER* row = CTableManager::FindMonster(monsterTableId);
    return row && IsQuestTargetMonster(*row);
}

// When several accepted episodes are of kind 0, the first in map order is returned; null means
// there is none.
QuestEpisodeState* CQuestMgr::FirstAcceptedMainEpisode() const {
    return m_mapAccepted.FindFirst(
        [](std::uint32_t, QuestEpisodeState* episode) { return episode->row && episode->row->kind == 0; });
}

// False means only that the condition has no row, and `text` is then left alone. A row whose
// script text is not found still returns true, with `text` emptied.
bool CQuestMgr::GetEpisodeText(const QuestConditionState& condition, std::wstring& text) const {
    if (!condition.row) return false;
    const std::wstring* script = QuestMgrSupport::FindScriptText(condition.row->scriptTextId);
    text = script ? *script : std::wstring();
    return true;
}

