// The quest manager's life cycle and the operations the server's quest
// messages drive.
#include "Manager/CQuestMgr.h"

#include <algorithm>

#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/QuestMgrSupport.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/AreaPorts.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

using QuestMgrSupport::FindScriptText;
using QuestMgrSupport::FindUIText;

constexpr std::uint32_t kTextAccepted = 49982;
constexpr std::uint32_t kTextGivenUp = 49980;
constexpr std::uint32_t kTextCompleted = 49981;
constexpr std::uint32_t kTextFailed = 49979;
constexpr std::uint32_t kTextRewardItem = 49976;
constexpr std::uint32_t kTextFirstGroupItem = 49977;
constexpr std::uint32_t kTextProgress = 49006;
constexpr std::uint32_t kTextConditionDone = 49983;
// The condition text is cut to this length before the done or progress text is appended, so a long
// script text can't push the suffix out. With kDoneTextUnits a done line holds at most 511 + 127 =
// 638 units.
constexpr std::size_t kConditionTextUnits = 511;
constexpr std::size_t kDoneTextUnits = 127;

// Accepts null, so callers can pass a Lookup result straight in. States 5 and 7 are the ones that
// bulk updates must not turn back into offers.
bool IsRunningOrReady(const QuestEpisodeState* episode) {
    return episode && (episode->state == QuestEpisodeState::kAccepted || episode->state == QuestEpisodeState::kReady);
}

}  // namespace

// ---- Life cycle -----------------------------------------------------------------------

CQuestMgr::CQuestMgr() = default;

// Release clears m_bRegistered, so after an orderly shutdown only the emptying is repeated here,
// on maps that are already empty.
CQuestMgr::~CQuestMgr() {
    if (m_bRegistered) Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
    _FreeAll();
}

// Can be called again: the index is rebuilt from nothing and the flag stops a second registration.
// If two rows carry the same bitIndex, the later row wins. ApplyCompletedList can't resolve any
// bit before this has run.
void CQuestMgr::Init() {
    m_mapBitIndex.clear();
    for (const TB_QUEST_EPISODE& row : CTableManager::GetTable<TB_QUEST_EPISODE>())
        m_mapBitIndex[row.bitIndex] = row.key;
    // Managers made through the public constructor have m_bProgramInstance false, so they get the
    // index but never the per-frame callback.
    if (m_bProgramInstance && !m_bRegistered) {
        Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
        m_bRegistered = true;
    }
}

void CQuestMgr::Release() {
    if (m_bRegistered) {
        Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
        // Must be cleared with the deregistration; the destructor tests it, and Init registers
        // again only when it is false.
        m_bRegistered = false;
    }
    _FreeAll();
    m_mapBitIndex.clear();
    // Class, level and quest tab are kept. The dirty bits go because the records they refer to are
    // gone.
    m_dwDirty = 0;
    m_fLastRefreshTime = 0.0f;
    m_dwFailedEpisode = 0;
    m_HiddenQuestGuide = HiddenQuestGuide{};
}

// Empties all records and the lists derived from them, but leaves the bit index, class, level and
// dirty bits to the caller. Pointers into the records held elsewhere are invalid afterwards.
void CQuestMgr::_FreeAll() {
    m_vecCompletedSeasons.clear();
    m_vecCompletedChapters.clear();
    m_vecCompletedEpisodes.clear();
    m_setCompleted.clear();
    m_mapOffered.RemoveAll();
    m_mapAccepted.RemoveAll();
    m_mapConditions.RemoveAll();
    // The tracked map is the one owner. The offered, accepted and condition maps hold borrowed
    // pointers, so they are emptied first and the records are deleted just once, here. Each record
    // frees its conditions through their unique_ptrs.
    m_mapTracked.ForEach([](std::uint32_t, QuestEpisodeState* episode) { delete episode; });
    m_mapTracked.RemoveAll();
    m_setTargetMonsters.clear();
    m_setTargetMonsterGroups.clear();
}

// Both values start at -1, which SetPlayerLevel reports as not set. This only removes offers that
// no longer fit; new offers for the class come with the next SetPlayerLevel.
void CQuestMgr::SetClassInfo(int playerClass, int subClass) {
    const bool changed = playerClass != m_iClass || subClass != m_iSubClass;
    m_iClass = playerClass;
    m_iSubClass = subClass;
    if (!changed) return;
    // Offers made for another class go: they would stay offered to this one.
    for (const std::uint32_t id : m_mapTracked.Keys()) {
        const QuestEpisodeState* episode = m_mapTracked.Lookup(id);
        // States 2 to 4 are the offers. Accepted (5) and ready (7) episodes stay even when the
        // class test fails.
        if (episode->state >= QuestEpisodeState::kTooLow && episode->state <= 4 && !PassesClass(*episode->row))
            _RemoveEpisode(id);
    }
    m_dwDirty |= kDirtyNpcMarks | kDirtyNpcStatus;
}

// ---- The common steps -----------------------------------------------------------------

void CQuestMgr::_RemoveEpisode(std::uint32_t episodeId) {
    // Taken before the maps are changed, as the pointer is needed for the conditions and the final
    // delete.
    QuestEpisodeState* episode = m_mapTracked.Lookup(episodeId);
    m_mapOffered.RemoveKey(episodeId);
    m_mapAccepted.RemoveKey(episodeId);
    // An id without a record has still been dropped from the offered and accepted maps by now.
    if (!episode) return;
    // Has to come before the condition loop: _FindTrackedCondition searches the tracked map and
    // would otherwise hand back a condition of the very episode being freed.
    m_mapTracked.RemoveKey(episodeId);
    for (std::uint32_t i = 0; i < episode->conditionCount; ++i) {
        QuestConditionState* condition = episode->conditions[i].get();
        // Only this episode's entry: another episode may share the id. When
        // one does, the id leads to its condition again (the first such
        // episode in the tracked map's order), so it can still be reached.
        if (!condition || m_mapConditions.Lookup(condition->conditionId) != condition) continue;
        // Example: episodes A and B both hold condition 50 and the map points to A's. Removing A
        // takes the entry out, finds B's condition and points 50 at it. Removing B instead leaves
        // the entry alone, since it isn't B's.
        m_mapConditions.RemoveKey(condition->conditionId);
        if (QuestConditionState* other = _FindTrackedCondition(condition->conditionId))
            m_mapConditions.SetAt(condition->conditionId, other);
    }
    // Comes last because the conditions read above belong to the episode and die with it.
    delete episode;
}

QuestConditionState* CQuestMgr::_FindTrackedCondition(std::uint32_t conditionId) const {
    QuestConditionState* found = nullptr;
    // The callback's true ends the search at the first match; false moves on to the next episode.
    m_mapTracked.FindFirst([&](std::uint32_t, QuestEpisodeState* episode) {
        for (std::uint32_t i = 0; i < episode->conditionCount; ++i)
            if (episode->conditions[i] && episode->conditions[i]->conditionId == conditionId) {
                found = episode->conditions[i].get();
                return true;
            }
        return false;
    });
    return found;
}

void CQuestMgr::_MarkComplete(std::uint32_t episodeId) {
    // The set's insert result guards the vector, so an id is listed once however often it is
    // reported. The two containers must always hold the same ids.
    if (m_setCompleted.insert(episodeId).second) m_vecCompletedEpisodes.push_back(episodeId);
    m_bCompletedListChanged = true;
    // Frees the tracked record, so no pointer to this episode may be used after the call.
    _RemoveEpisode(episodeId);
}

// Puts the conditions back to zero progress without calling any script; the start scripts run
// again when the episode is next accepted.
void CQuestMgr::_ResetConditions(QuestEpisodeState& episode) {
    for (std::uint32_t i = 0; i < episode.conditionCount; ++i) {
        episode.conditions[i]->progress = 0;
        episode.conditions[i]->state = QuestConditionState::kRunning;
    }
}

// "OnQuestConditionStart" for the conditions whose prerequisite is
// `afterCondition` (0: the first conditions).
void CQuestMgr::_StartConditions(QuestEpisodeState& episode, std::uint32_t afterCondition) {
    // Only calls scripts and changes no state. Example: condition 11 has prerequisite 0 and
    // condition 12 has prerequisite 11. Passing 0 starts 11; passing 11, once that is done, starts
    // 12.
    for (std::uint32_t i = 0; i < episode.conditionCount; ++i) {
        const QuestConditionState& condition = *episode.conditions[i];
        if (condition.row && condition.row->prerequisite == afterCondition)
            QuestMgrSupport::CallQuestScript(ScriptFunction::OnQuestConditionStart, condition.conditionId);
    }
}

// Single changes rebuild the target sets at once. Loops inside the class call _AddEpisode with
// rebuild false and rebuild once at the end.
QuestEpisodeState* CQuestMgr::AddEpisode(std::uint32_t episodeId, std::uint32_t state, bool offer) {
    return _AddEpisode(episodeId, state, offer, true);
}

// Creates the record or moves an existing one to the given state. Returns null, with no map or
// dirty bit touched, when the id has no table row. The returned pointer stays owned by the tracked
// map.
QuestEpisodeState* CQuestMgr::_AddEpisode(std::uint32_t episodeId, std::uint32_t state, bool offer, bool rebuild) {
    QuestEpisodeState* episode = m_mapTracked.Lookup(episodeId);
    if (episode) {
        // 1.
        episode->state = state;
        // The accepted map tells whether the episode was already running, so a repeated call with
        // kAccepted doesn't start its first conditions twice. For an existing record the offer
        // argument has no effect.
        if (state == QuestEpisodeState::kAccepted && !m_mapAccepted.Contains(episodeId)) {
            _StartConditions(*episode, 0);
            m_mapAccepted.InsertIfAbsent(episodeId, episode);
        }
    } else {
        // 2.
        const TB_QUEST_EPISODE* row = CTableManager::FindQuestEpisode(episodeId);
        if (!row) return nullptr;
        episode = new QuestEpisodeState;
        episode->episodeId = episodeId;
        episode->row = row;
        episode->state = state;
        for (const std::uint32_t conditionId : row->conditions) {
            // Empty slots and ids without a row are skipped, and conditionCount moves only when a
            // condition is stored. Row ids {11, 0, 12} thus give conditions[0] = 11 and
            // conditions[1] = 12, which lets the loops elsewhere dereference every index below
            // conditionCount.
            if (conditionId == 0) continue;
            const TB_QUEST_CONDITION* conditionRow = QuestMgrSupport::FindConditionRow(conditionId);
            if (!conditionRow) continue;
            auto condition = std::make_unique<QuestConditionState>();
            condition->conditionId = conditionId;
            condition->row = conditionRow;
            condition->episode = episode;
            // If another tracked episode uses the same id, the entry now leads to this newer
            // condition; _RemoveEpisode restores the other one later.
            m_mapConditions.SetAt(conditionId, condition.get());
            episode->conditions[episode->conditionCount++] = std::move(condition);
        }
        if (row->choiceRewardKind != 0) {
            const auto& values = row->choiceRewardIds;
            // One nonzero id is enough; with a choiceRewardKind of 0 the flag stays false whatever
            // the ids are.
            episode->hasRewardItems = std::any_of(std::begin(values), std::end(values), [](std::uint32_t v) { return v != 0; });
        }
        // Tracked before the start scripts are called, so a script that asks for this episode
        // finds it.
        m_mapTracked.SetAt(episodeId, episode);
        if (state == QuestEpisodeState::kAccepted) {
            _StartConditions(*episode, 0);
            m_mapAccepted.InsertIfAbsent(episodeId, episode);
        }
        if (offer) m_mapOffered.InsertIfAbsent(episodeId, episode);
    }
    // 3.
    if (rebuild) _RebuildTargetSets();
    m_dwDirty |= kDirtyNpcMarks | kDirtyNpcStatus | kDirtyMonsterMarks;
    return episode;
}

// Built from scratch each time, so it must run after any change to the accepted map, an episode's
// state or a condition's state. Until then IsQuestTargetMonster's sets describe the earlier state.
void CQuestMgr::_RebuildTargetSets() {
    m_setTargetMonsters.clear();
    m_setTargetMonsterGroups.clear();
    m_mapAccepted.ForEach([this](std::uint32_t, QuestEpisodeState* episode) {
        // The accepted map also keeps episodes in kReady, which have nothing left to hunt.
        if (episode->state != QuestEpisodeState::kAccepted) return;
        for (std::uint32_t i = 0; i < episode->conditionCount; ++i) {
            const QuestConditionState& condition = *episode->conditions[i];
            if (condition.IsDone() || !condition.row || condition.row->kind != 3) continue;
            const std::uint32_t prerequisite = condition.row->prerequisite;
            // A condition counts only once its prerequisite is done. A prerequisite that isn't in
            // the condition map is treated as not done, so the target stays unmarked.
            if (prerequisite != 0) {
                const QuestConditionState* before = m_mapConditions.Lookup(prerequisite);
                if (!before || !before->IsDone()) continue;
            }
            // targetId is read as a monster or as a monster group depending on the type, so the
            // two kinds go to separate sets. Conditions of other types add nothing.
            const std::uint8_t type = condition.row->targetType;
            if (type == 1) m_setTargetMonsters.insert(condition.row->targetId);
            else if (type == 8) m_setTargetMonsterGroups.insert(condition.row->targetId);
        }
    });
}

// Only appends ids that aren't listed yet; the lists are emptied by _FreeAll. Chapters come first
// because the season test reads the chapter list just extended, so an episode that finishes a
// chapter can finish its season in the same call.
void CQuestMgr::_RecomputeChaptersAndSeasons() {
    auto listed = [](const std::vector<std::uint32_t>& list, std::uint32_t id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    for (const TB_QUEST_CHAPTER& chapter : CTableManager::GetTable<TB_QUEST_CHAPTER>()) {
        if (listed(m_vecCompletedChapters, chapter.key)) continue;
        const auto& episodes = chapter.episodes;
        // An id of 0 is an unused slot and counts as complete: {101, 102, 0} needs only 101 and
        // 102.
        if (std::all_of(std::begin(episodes), std::end(episodes),
                        [this](std::uint32_t id) { return id == 0 || IsCompleteEpisode(id) != 0; }))
            m_vecCompletedChapters.push_back(chapter.key);
    }
    for (const TB_QUEST_SEASON& season : CTableManager::GetTable<TB_QUEST_SEASON>()) {
        if (listed(m_vecCompletedSeasons, season.key)) continue;
        const auto& chapters = season.chapters;
        if (std::all_of(std::begin(chapters), std::end(chapters),
                        [&](std::uint32_t id) { return id == 0 || listed(m_vecCompletedChapters, id); }))
            m_vecCompletedSeasons.push_back(season.key);
    }
}

// ---- Level and the completed list -----------------------------------------------------

void CQuestMgr::SetPlayerLevel(std::uint32_t level) {
    // 1.
    if (m_iClass == -1 || m_iSubClass == -1) CDebugLog::ShowLog(0, "CQuestMgr::SetPlayerLevel>> Not setting class info!!!");
    // Stored before the offers are worked out, and kept so that ApplyCompletedList and ClearAll
    // can run this method again with the same level.
    m_dwPlayerLevel = level;
    // 2. Offers above the level go.
    bool dropped = false;
    for (const std::uint32_t id : m_mapTracked.Keys()) {
        const QuestEpisodeState* episode = m_mapTracked.Lookup(id);
        // Example: at level 15 an offer with minLevel 20 is removed, while an accepted episode
        // with the same minLevel stays. A kTooLow record goes too and comes back as kOffered when
        // the third step lets its row through.
        if (episode->row->minLevel > level && episode->state >= QuestEpisodeState::kTooLow && episode->state <= 4) {
            _RemoveEpisode(id);
            dropped = true;
        }
    }
    if (dropped) m_dwDirty |= kDirtyNpcMarks | kDirtyNpcStatus;
    // 3. Every row the player may take now is offered. The target sets only
    // follow accepted episodes, so offers rebuild them once.
    bool added = false;
    for (const TB_QUEST_EPISODE& row : CTableManager::GetTable<TB_QUEST_EPISODE>()) {
        if (IsCompleteEpisode(row.key) || !PassesClass(row) || !PassesLevel(row)) continue;
        // Without this, _AddEpisode would set a running or ready episode back to kOffered.
        if (IsRunningOrReady(m_mapTracked.Lookup(row.key))) continue;
        if (!ArePrerequisitesComplete(row)) continue;
        // An existing kTooLow record is raised to kOffered here. Offer is false, so the episode is
        // tracked without entering m_mapOffered.
        _AddEpisode(row.key, QuestEpisodeState::kOffered, false, false);
        added = true;
    }
    if (added) _RebuildTargetSets();
}

void CQuestMgr::ApplyCompletedList(const std::uint8_t* bitmap, std::size_t length) {
    // A null bitmap is treated as an empty list: the completed episodes are cleared and the later
    // steps still run.
    if (!bitmap) length = 0;
    length = std::min(length, kCompletedListBytes);
    // 1.
    if (!m_vecCompletedEpisodes.empty()) m_bCompletedListChanged = true;
    // The bitmap replaces the whole list rather than adding to it, so both containers are emptied
    // before the first _MarkComplete.
    m_vecCompletedEpisodes.clear();
    m_setCompleted.clear();
    for (std::size_t i = 0; i < length; ++i) {
        for (int j = 0; j < 8; ++j) {
            if ((bitmap[i] & (1u << j)) == 0) continue;
            // Bits count from the lowest of each byte: byte 2, bit 3 is index 8 * 2 + 3 = 19. An
            // index without an episode row is ignored.
            const auto found = m_mapBitIndex.find(static_cast<std::uint32_t>(8 * i + j));
            if (found == m_mapBitIndex.end()) continue;
            const std::uint32_t id = found->second;
            // When both lists name the episode, completed wins: it leaves the accepted map here
            // and _MarkComplete frees its record.
            if (m_mapAccepted.Contains(id)) {
                CDebugLog::ShowLog(0, "episode id %d is duplicate progress and complete episode!!", static_cast<int>(id));
                m_mapAccepted.RemoveKey(id);
            }
            _MarkComplete(id);
        }
    }
    // 2.
    SetPlayerLevel(m_dwPlayerLevel);
    // Needs the refilled completed set, so it can't move ahead of the bitmap loop.
    _RecomputeChaptersAndSeasons();
    // 3. The episodes that follow.
    const std::vector<std::uint32_t> completed = m_vecCompletedEpisodes;
    for (const std::uint32_t id : completed) {
        const TB_QUEST_EPISODE* row = CTableManager::FindQuestEpisode(id);
        if (!row) continue;
        for (const std::uint32_t next : row->nextEpisodes) {
            const TB_QUEST_EPISODE* nextRow = next != 0 ? CTableManager::FindQuestEpisode(next) : nullptr;
            // Skips empty slots, ids without a row, episodes of another class and those already
            // completed.
            if (!nextRow || !PassesClass(*nextRow) || IsCompleteEpisode(next)) continue;
            QuestEpisodeState* tracked = m_mapTracked.Lookup(next);
            // Mode 1 offers the next episode when level and prerequisites allow it. In other modes
            // the episode is requested from the server, and only if the auto-accept fields and the
            // level fit.
            if (row->nextMode == 1) {
                if (!PassesLevel(*nextRow) || !ArePrerequisitesComplete(*nextRow)) continue;
                if (!tracked) AddEpisode(next, QuestEpisodeState::kOffered, false);
                else if (!IsRunningOrReady(tracked)) tracked->state = QuestEpisodeState::kOffered;
            } else if (row->autoAcceptFlag != 0 && row->autoAcceptKind == 7 && PassesLevel(*nextRow)) {
                // An episode already accepted is not asked for again.
                if (IsRunningOrReady(tracked)) continue;
                if (!tracked) AddEpisode(next, QuestEpisodeState::kOffered, false);
                else tracked->state = QuestEpisodeState::kOffered;
                // Only a request: the record stays kOffered until the server's answer arrives
                // through AcceptEpisode or ApplyAcceptedEpisode.
                CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_QUEST_ACCEPT(next);
            }
        }
    }
    // 4.
    _RebuildTargetSets();
    // Set once at the end; the refresh pass does the redrawing later, so the steps above need no
    // redraw of their own.
    m_dwDirty |= kDirtyAll;
}

// ---- One episode at a time ------------------------------------------------------------

void CQuestMgr::ApplyAcceptedEpisode(std::uint32_t episodeId, std::uint32_t conditionMask) {
    // 1.
    QuestEpisodeState* episode = m_mapTracked.Lookup(episodeId);
    if (!episode) {
        // Ids without a row are dropped before anything is changed.
        if (!CTableManager::FindQuestEpisode(episodeId)) return;
        episode = AddEpisode(episodeId, QuestEpisodeState::kAccepted, false);
        if (!episode) return;
    } else {
        // An offered episode the server lists as accepted starts its first
        // conditions as an accepted one does.
        episode->state = QuestEpisodeState::kAccepted;
        // The insert succeeds only for an episode that wasn't accepted yet, so a list sent again
        // doesn't repeat the start scripts.
        if (m_mapAccepted.InsertIfAbsent(episodeId, episode)) _StartConditions(*episode, 0);
    }
    // 2.
    std::uint32_t done = 0;
    for (std::uint32_t i = 0; i < episode->conditionCount; ++i) {
        QuestConditionState& condition = *episode->conditions[i];
        // Bit i belongs to conditions[i], the packed index. With three conditions and mask 5
        // (binary 101), the first and third are done and the second runs; done is 2, so the
        // episode stays accepted. Mask 7 gives 3 and makes it ready.
        if ((conditionMask & (1u << i)) != 0) {
            condition.state = QuestConditionState::kDone;
            condition.progress = condition.row ? condition.row->goalCount : 0;
            ++done;
        } else {
            condition.state = QuestConditionState::kRunning;
        }
    }
    // An episode without conditions has 0 of 0 done and is ready straight away.
    if (done == episode->conditionCount) episode->state = QuestEpisodeState::kReady;
    // 3.
    m_dwDirty |= kDirtyNpcMarks | kDirtyNpcStatus | kDirtyPortals;
    // Runs after the states are final, because the sets leave out ready episodes and done
    // conditions.
    _RebuildTargetSets();
    m_dwDirty |= kDirtyMonsterMarks;
}

bool CQuestMgr::UpdateCondition(std::uint32_t conditionId, std::uint32_t progress) {
    // 1.
    QuestConditionState* condition = m_mapConditions.Lookup(conditionId);
    // An id that no tracked episode holds is ignored, and false also tells the caller that nothing
    // became ready.
    if (!condition) return false;
    if (!condition->row || !condition->episode) {
        CDebugLog::ShowLog(0, "condition info not correct!! conditionID : %d ", static_cast<int>(conditionId));
        return false;
    }
    // 2.
    condition->progress = progress;
    if (!condition->IsDone()) {
        const std::uint32_t goal = condition->row->goalCount;
        // With goal 5, progress 4 keeps the condition running and 5 finishes it. With goal 0 any
        // progress above 0 finishes it. A condition already done stays done even if a lower value
        // arrives.
        if ((goal == 0 && progress > 0) || (goal != 0 && progress >= goal)) condition->state = QuestConditionState::kDone;
    }
    // 3.
    bool ready = false;
    if (condition->IsDone()) {
        QuestEpisodeState& episode = *condition->episode;
        // The end script runs before the start scripts of the conditions that wait for this one,
        // so scripts see the steps in order.
        QuestMgrSupport::CallQuestScript(ScriptFunction::OnQuestConditionEnd, conditionId);
        _StartConditions(episode, conditionId);
        // Needs the new kDone state: this condition's target drops out and those of the conditions
        // behind it come in.
        _RebuildTargetSets();
        m_dwDirty |= kDirtyMonsterMarks;
        ready = true;
        // Ready stays true only if no condition is left running, including ones whose prerequisite
        // has just been met.
        for (std::uint32_t i = 0; i < episode.conditionCount; ++i) ready = ready && episode.conditions[i]->IsDone();
        if (ready) episode.state = QuestEpisodeState::kReady;
    }
    // 4.
    m_dwDirty |= kDirtyNpcMarks | kDirtyNpcStatus;
    return ready;
}

void CQuestMgr::ApplyRepeatCounts(const std::vector<RepeatCount>& list) {
    for (const RepeatCount& entry : list) {
        QuestEpisodeState* episode = m_mapTracked.Lookup(entry.episodeId);
        // A count can arrive for an episode not tracked yet, and the record is created to hold it.
        // Rebuilding is left to the single call after the loop.
        if (!episode) episode = _AddEpisode(entry.episodeId, QuestEpisodeState::kOffered, false, false);
        // Still null when the id has no row; that entry is skipped and the rest of the list goes
        // on.
        if (episode) episode->repeatCount = entry.count;
    }
    m_dwDirty |= kDirtyNpcMarks | kDirtyNpcStatus | kDirtyPortals;
    _RebuildTargetSets();
    m_dwDirty |= kDirtyMonsterMarks;
}

// The main quest alarm: a UI text with the episode's script text. Only the
// text is skipped when a text is missing.
void CQuestMgr::_ShowMainAlarm(std::uint32_t textId, const QuestEpisodeState* episode) const {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !episode || !episode->row) return;
    const std::wstring* script = FindScriptText(episode->row->scriptTextId);
    const std::wstring* format = FindUIText(textId);
    if (!script || !format) return;
    panel->SetQuestMainAlram(FormatTextW(*format, {script->c_str()}));
}

void CQuestMgr::AcceptEpisode(std::uint32_t episodeId) {
    // 1.
    QuestEpisodeState* episode = m_mapTracked.Lookup(episodeId);
    if (episode) {
        episode->state = QuestEpisodeState::kAccepted;
        for (std::uint32_t i = 0; i < episode->conditionCount; ++i)
            episode->conditions[i]->state = QuestConditionState::kRunning;
        // Called without looking at the accepted map, unlike in ApplyAcceptedEpisode: this is a
        // fresh start of the episode. The other branch leaves the scripts and the insert to
        // AddEpisode.
        _StartConditions(*episode, 0);
        m_mapAccepted.InsertIfAbsent(episodeId, episode);
    } else {
        episode = AddEpisode(episodeId, QuestEpisodeState::kAccepted, false);
    }
    // 2.
    m_mapOffered.RemoveKey(episodeId);
    // 3. An episode without a record or row shows nothing.
    if (!episode && GetInGamePanel()) return;
    _ShowMainAlarm(kTextAccepted, episode);
    // 4.
    _RebuildTargetSets();
    m_dwDirty |= kDirtyAll;
    HelpPopupPort().ShowHelpPopup(kHelpPopupAccept);
}

void CQuestMgr::GiveUpEpisode(std::uint32_t episodeId) {
    QuestEpisodeState* episode = m_mapTracked.Lookup(episodeId);
    if (episode) {
        // The record stays tracked as an offer with cleared conditions, so the quest can be taken
        // again without building it anew.
        episode->state = QuestEpisodeState::kOffered;
        _ResetConditions(*episode);
    }
    m_mapAccepted.RemoveKey(episodeId);
    // Passing null is fine: _ShowMainAlarm then shows nothing.
    _ShowMainAlarm(kTextGivenUp, episode);
    _RebuildTargetSets();
    m_dwDirty |= kDirtyAll;
}

void CQuestMgr::CompleteEpisode(std::uint32_t episodeId, std::uint32_t repeatCount) {
    // 1.
    QuestEpisodeState* episode = m_mapTracked.Lookup(episodeId);
    // Without a record the row comes from the table, so the repeatable test and the completed list
    // still work for an episode the client didn't track.
    const TB_QUEST_EPISODE* row = episode ? episode->row : CTableManager::FindQuestEpisode(episodeId);
    const bool repeatable = row && row->kind == 2;
    if (episode) {
        // The alarms read the record, so they come before _MarkComplete frees it.
        _ShowMainAlarm(kTextCompleted, episode);
        if (InGamePanel_cl* panel = GetInGamePanel()) {
            if (const std::wstring* format = FindUIText(kTextRewardItem)) {
                for (const std::uint32_t item : episode->row->fixedRewardIds) {
                    if (item == 0) continue;
                    const std::wstring name = QuestMgrSupport::ItemName(item);
                    panel->SetQuestSubAlram(FormatTextW(*format, {name.c_str()}));
                }
            }
        }
        episode->repeatCount = repeatCount;
        if (repeatable) {
            // A repeatable episode returns to the offers with its conditions cleared and is not
            // put on the completed list.
            episode->state = QuestEpisodeState::kOffered;
            _ResetConditions(*episode);
        } else {
            episode->state = QuestEpisodeState::kCompleted;
        }
        // 2.
        if (episode->state == QuestEpisodeState::kCompleted && row->nextMode == 1) {
            for (const std::uint32_t next : row->nextEpisodes) {
                const TB_QUEST_EPISODE* nextRow = next != 0 ? CTableManager::FindQuestEpisode(next) : nullptr;
                if (!nextRow || !PassesClass(*nextRow) || IsCompleteEpisode(next) || !ArePrerequisitesComplete(*nextRow))
                    continue;
                QuestEpisodeState* tracked = m_mapTracked.Lookup(next);
                if (!tracked) {
                    // Below the level the episode is tracked as kTooLow but not put in
                    // m_mapOffered; otherwise it is offered in both maps.
                    if (!PassesLevel(*nextRow)) AddEpisode(next, QuestEpisodeState::kTooLow, false);
                    else AddEpisode(next, QuestEpisodeState::kOffered, true);
                } else if (!IsRunningOrReady(tracked)) {
                    tracked->state = QuestEpisodeState::kOffered;
                    m_mapOffered.InsertIfAbsent(next, tracked);
                }
            }
        }
    }
    // 3.
    QuestMgrSupport::CallQuestScript(ScriptFunction::OnQuestComplete, episodeId);
    if (!repeatable) _MarkComplete(episodeId);
    // Needed for repeatable episodes, which skip _MarkComplete and would otherwise stay in the
    // accepted map.
    m_mapAccepted.RemoveKey(episodeId);
    // Has to follow _MarkComplete, as the chapter test asks for completed episodes.
    _RecomputeChaptersAndSeasons();
    _RebuildTargetSets();
    m_dwDirty |= kDirtyAll;
}

void CQuestMgr::FailEpisode(std::uint32_t episodeId) {
    QuestEpisodeState* episode = m_mapTracked.Lookup(episodeId);
    if (episode) {
        // Kept as an id rather than shown directly, so the message survives a moment without an
        // in-game panel.
        m_dwFailedEpisode = episodeId;
        episode->state = QuestEpisodeState::kOffered;
        _ResetConditions(*episode);
    }
    m_mapAccepted.RemoveKey(episodeId);
    // Shows the message now if the panel exists; if not, the id stays pending for a later call.
    ShowPendingFailMessage();
    _RebuildTargetSets();
    m_dwDirty |= kDirtyAll;
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (QuestDialog_cl* journal = panel->GetDialogAs<QuestDialog_cl>(QuestDialog_cl::kWindowIndex))
            journal->ResetContents(false);
}

void CQuestMgr::ShowPendingFailMessage() {
    if (m_dwFailedEpisode == 0 || !GetInGamePanel()) return;
    const std::uint32_t failed = m_dwFailedEpisode;
    // Cleared before the texts are looked up, so a failure is reported at most once, even when a
    // text is missing.
    m_dwFailedEpisode = 0;
    const TB_QUEST_EPISODE* row = CTableManager::FindQuestEpisode(failed);
    const std::wstring* script = row ? FindScriptText(row->scriptTextId) : nullptr;
    const std::wstring* format = FindUIText(kTextFailed);
    if (script && format) GetInGamePanel()->SetQuestMainAlram(FormatTextW(*format, {script->c_str()}));
}

void CQuestMgr::ResetEpisode(std::uint32_t episodeId) {
    const auto found = std::find(m_vecCompletedEpisodes.begin(), m_vecCompletedEpisodes.end(), episodeId);
    // An episode that isn't on the completed list is left alone, so a running one can't be turned
    // into an offer here.
    if (found == m_vecCompletedEpisodes.end()) return;
    m_vecCompletedEpisodes.erase(found);
    m_setCompleted.erase(episodeId);
    m_bCompletedListChanged = true;
    // By now the id is off both completed containers. Offer is true, so a newly created record
    // also enters m_mapOffered.
    AddEpisode(episodeId, QuestEpisodeState::kOffered, true);
}

void CQuestMgr::ShowConditionProgress(std::uint32_t conditionId) {
    const QuestConditionState* condition = m_mapConditions.Lookup(conditionId);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!condition || !panel) return;
    std::wstring text;
    // False means the condition has no row, so condition->row can be used without a test from here
    // on.
    if (!GetEpisodeText(*condition, text)) return;
    if (text.size() > kConditionTextUnits) text.resize(kConditionTextUnits);
    const bool done = condition->IsDone();
    if (done) {
        // If the UI text is missing, the condition text is still shown without the suffix.
        if (const std::wstring* line = FindUIText(kTextConditionDone)) text += line->substr(0, kDoneTextUnits);
    } else if (const std::wstring* format = FindUIText(kTextProgress)) {
        const std::wstring progress = QuestMgrSupport::Decimal(condition->progress);
        const std::wstring goal = QuestMgrSupport::Decimal(condition->row->goalCount);
        text += FormatTextW(*format, {progress.c_str(), goal.c_str()});
    }
    panel->SetQuestSubAlram(text);
    // The item lines below belong to a finished condition only; a progress report ends here.
    if (!done) return;
    // Prints one line per nonzero id, with the panel and text chosen by the caller's scope. It
    // takes an array of exactly two ids, so a row field of another size won't compile.
    auto showItems = [&](std::uint32_t textId, const std::uint32_t (&items)[2]) {
        const std::wstring* format = FindUIText(textId);
        if (!format) return;
        for (const std::uint32_t item : items) {
            if (item == 0) continue;
            const std::wstring name = QuestMgrSupport::ItemName(item);
            panel->SetQuestSubAlram(FormatTextW(*format, {name.c_str()}));
        }
    };
    showItems(kTextFirstGroupItem, condition->row->givenItems);
    showItems(kTextRewardItem, condition->row->collectedItems);
}

void CQuestMgr::ClearAll() {
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VPortalBox::BOX_TYPE)) {
        auto* portal = dynamic_cast<VPortalBox*>(box);
        if (portal && portal->GetOpeningEpisode() != 0) portal->SetEffectType(1);
    }
    // Comes before SetPlayerLevel, which then offers episodes anew from the tables, with an empty
    // completed list and the class and level kept from before.
    _FreeAll();
    m_bCompletedListChanged = false;
    SetPlayerLevel(m_dwPlayerLevel);
    m_dwDirty |= kDirtyNpcMarks | kDirtyNpcStatus;
    if (auto* alarm = FindInGameDialog<QuestAlramDialog_cl>()) alarm->ClearAllAlram();
}

void CQuestMgr::SetQuestTab(std::uint32_t tab) {
    // Stored even when the journal can't be opened or the value is outside 1 to 3, in which case
    // nothing else happens.
    m_dwQuestTab = tab;
    if (tab < 1 || tab > 3) return;
    InGamePanel_cl* panel = GetInGamePanel();
    QuestDialog_cl* journal = panel ? panel->GetDialogAs<QuestDialog_cl>(QuestDialog_cl::kWindowIndex) : nullptr;
    if (!journal) return;
    // Toggle would close a journal that is already open, hence the test.
    if (!journal->IsOpen()) panel->Toggle(QuestDialog_cl::kWindowIndex, nullptr);
    journal->SelectTab(static_cast<int>(tab));
}
