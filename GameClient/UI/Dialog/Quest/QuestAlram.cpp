/*
 * Drives one quest entry of the on-screen tracker: its texts and progress, whether it can be done
 * here, and an arrow with distance towards the next target. SetEpisode and SetCondition choose
 * what is tracked, and UpdateRoute turns that into a list of steps, a target box and an arrow
 * type. UpdateDistanceAndArrow then compares positions and sends the movie changes that are large
 * enough, while the portal events move the route on by a step. Episode, condition and target are
 * held as ids and looked up on use, so a method finds out by a null result that one is gone.
 */
#include "UI/Dialog/Quest/QuestAlram.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CQuestMgr.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_QUEST_CONDITION.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

constexpr std::uint32_t kQuestAlramReady = QuestEpisodeState::kReady;
constexpr int kQuestAlramDistrictWorld = 0;
constexpr int kQuestAlramMazeWorld = 1;

// The condition kinds that count towards a goal. SetCondition uses this both for the progress flag
// and for sending the bar's values.
bool QuestAlramShowsProgress(int type) { return type == 3 || type == 4 || type == 10; }

const std::wstring& QuestAlramScriptText(std::uint32_t scriptId, int n) {
    // The function returns a reference, so the fallback has to outlive the call.
    static const std::wstring kEmpty;
    const TB_QUEST_SCRIPT* row = CTableManager::FindQuestScript(scriptId);
    return row ? QuestScript::TextAt(*row, n) : kEmpty;
}

}  // namespace

// Only the episode's id is taken over, not the state passed in. The navigator may be null;
// UpdateRoute then ends up with an empty route.
QuestAlram::QuestAlram(const QuestEpisodeState& episode, VSmartPtr<VScaleformValue> movie, CQuestNavigator* navigator)
    : m_spMovie(std::move(movie)), m_dwEpisodeId(episode.episodeId), m_pNavigator(navigator) {}

QuestAlram::~QuestAlram() = default;

// ---- The world ------------------------------------------------------------------------

int QuestAlram::CurrentWorldType() { return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetWorldType() : 3; }

const TB_MAZE_INFO* QuestAlram::CurrentMazeInfo() {
    // The type is 3 when there is no world handler, which matches neither a district nor a maze.
    // Passing this test therefore also means the handler may be dereferenced below.
    if (CurrentWorldType() != kQuestAlramMazeWorld) return nullptr;
    const auto id = static_cast<std::uint16_t>(g_pWorldResourceHandler->GetCurrentWorldId());
    return CTableManager::FindMazeInfo(id);
}

QuestPlace QuestAlram::CurrentPlace() {
    QuestPlace place;
    const int type = CurrentWorldType();
    if (type == kQuestAlramDistrictWorld) {
        place.district = static_cast<std::uint16_t>(g_pWorldResourceHandler->GetCurrentWorldId());
    } else if (type == kQuestAlramMazeWorld) {
        if (const TB_MAZE_INFO* maze = CurrentMazeInfo()) {
            place.mazeGroup = maze->mazeGroup;
            place.mazeId = maze->key;
        }
        // The sector is filled in even if the maze has no row. A missing handler gives -1, which
        // like 0 is stored as 0, meaning no sector.
        const int sector = g_pSectorHandler ? g_pSectorHandler->GetCurrentSectorId() : -1;
        place.sector = sector > 0 ? static_cast<std::uint16_t>(sector) : 0;
    }
    return place;
}

VEventObject* QuestAlram::FindEventBox(std::uint32_t id) {
    // 0 means no box. The search and m_iTargetId use a signed int, so an id such as 0x80000000
    // would turn negative and is refused here.
    if (id == 0 || id > 0x7FFFFFFFu) return nullptr;
    return VGamePlugInSceneManager::GetInstance().SearchEventBoxID(static_cast<int>(id));
}

bool QuestAlram::DestinationOf(const QuestEpisodeState& episode, const QuestConditionState* condition,
                               bool matchCurrentMaze, QuestPlace& out) {
    // Reset first, so a caller that gets false does not read a place left from an earlier call.
    out = QuestPlace{};
    // A ready episode is heading for the place where it is reported; before that the shown
    // condition sets the destination.
    if (episode.state == kQuestAlramReady) {
        if (!episode.row) return false;
        const TB_QUEST_EPISODE& row = *episode.row;
        out = QuestPlace{static_cast<std::uint16_t>(row.reportDistrict), static_cast<std::uint16_t>(row.reportMazeGroup),
                         row.reportMazeId, static_cast<std::uint16_t>(row.reportSector)};
    } else {
        if (!condition || !condition->row) return false;
        const TB_QUEST_CONDITION& row = *condition->row;
        // A sector is compared by its low 16 bits.
        const auto& mazes = row.destinationMazes;
        const auto& sectors = row.destinationSectors;
        out = QuestPlace{static_cast<std::uint16_t>(row.destinationDistrict), static_cast<std::uint16_t>(row.destinationMazeGroup), mazes[0],
                         static_cast<std::uint16_t>(sectors[0])};
        // A condition can list several mazes, each paired with the sector at the same index. With
        // mazes 5 and 7 and sectors 2 and 4, a player in maze 7 gets maze 7, sector 4; in a maze
        // not listed, the first pair, 5 and 2, stands. The first match wins.
        if (matchCurrentMaze && CurrentWorldType() == kQuestAlramMazeWorld) {
            if (const TB_MAZE_INFO* maze = CurrentMazeInfo()) {
                for (std::size_t i = 0; i < std::size(mazes); ++i)
                    if (mazes[i] == maze->key) {
                        out.mazeId = mazes[i];
                        out.sector = static_cast<std::uint16_t>(sectors[i]);
                        break;
                    }
            }
        }
    }
    // A destination with a maze group is a place in a maze, so its district is dropped and does
    // not take part in the route search.
    if (out.mazeGroup != 0) out.district = 0;
    return true;
}

std::uint32_t QuestAlram::DestinationTargetOf(const QuestEpisodeState& episode, const QuestConditionState* condition) {
    // Follows the same choice as DestinationOf, so box and place belong to the same goal. 0 means
    // there is no box, and FindEventBox finds nothing for it.
    if (episode.state == kQuestAlramReady) return episode.row ? episode.row->reportTargetBox : 0;
    return condition && condition->row ? condition->row->destinationTargetBox : 0;
}

// ---- Lookups --------------------------------------------------------------------------

const QuestEpisodeState* QuestAlram::_Episode() const {
    return CQuestMgr::GetInstance().FindProgressEpisode(m_dwEpisodeId);
}

const QuestConditionState* QuestAlram::_ShownCondition() const {
    if (m_dwConditionId == 0) return nullptr;
    const QuestConditionState* condition = CQuestMgr::GetInstance().FindCondition(m_dwConditionId);
    // The remembered id counts only while its condition belongs to this entry's episode; otherwise
    // the callers treat it as no condition.
    return condition && condition->episode && condition->episode->episodeId == m_dwEpisodeId ? condition : nullptr;
}

VEventObject* QuestAlram::GetTarget() const {
    // The box is searched anew from its id, so the result is null once the scene no longer has it,
    // even though the id is still set.
    return m_iTargetId > 0 ? FindEventBox(static_cast<std::uint32_t>(m_iTargetId)) : nullptr;
}

bool QuestAlram::_Invoke(const char* function, std::initializer_list<Scaleform::GFx::Value> args) const {
    // Without a movie this does nothing and returns false, so callers need no check of their own.
    return m_spMovie && m_spMovie->Invoke(function, args);
}

// ---- Operations -----------------------------------------------------------------------

void QuestAlram::SetEpisode(const QuestEpisodeState& episode) {
    // Condition, target, route and step belong to the previous episode and are dropped with it.
    // Nothing is sent to the movie here; SetCondition does that.
    m_dwEpisodeId = episode.episodeId;
    m_dwConditionId = 0;
    m_iTargetId = 0;
    m_iArrowType = kArrowNone;
    m_Route.clear();
    m_iStep = 0;
}

void QuestAlram::SetCondition(const QuestConditionState* condition, bool completionMode, bool rebuild) {
    // The id is stored before the episode is looked up, so it is remembered even when the episode
    // is not in progress. Null clears it.
    m_dwConditionId = condition ? condition->conditionId : 0;
    const QuestEpisodeState* episode = _Episode();
    if (!episode) return;

    // A done condition gives way to the first open one whose prerequisite
    // is met.
    const QuestConditionState* shown = condition;
    bool movedOn = false;
    if (condition && condition->state == QuestConditionState::kDone) {
        const CQuestMgr& quests = CQuestMgr::GetInstance();
        // The count comes with the episode's state and is capped at the size the loop may walk.
        const std::uint32_t count = std::min<std::uint32_t>(episode->conditionCount, QuestEpisodeState::kMaxConditions);
        for (std::uint32_t i = 0; i < count; ++i) {
            const QuestConditionState* next = episode->conditions[i].get();
            if (!next || next->state == QuestConditionState::kDone) continue;
            const std::uint32_t before = next->row ? next->row->prerequisite : 0;
            const QuestConditionState* prerequisite = before != 0 ? quests.FindCondition(before) : nullptr;
            // A prerequisite blocks only if it is found and not done; 0 or an unknown id counts as
            // met. Say A is done, C requires B, B requires A, and they are stored as A, C, B: C is
            // skipped because B is open, and B is shown.
            if (before != 0 && prerequisite && prerequisite->state != QuestConditionState::kDone) continue;
            shown = next;
            // The id has to follow the shown condition, because UpdateRoute and the arrow look it
            // up through _ShownCondition. If no open condition qualifies, the done one stays.
            m_dwConditionId = next->conditionId;
            movedOn = true;
            break;
        }
    }

    const TB_QUEST_CONDITION* row = shown ? shown->row : nullptr;
    const int type = row ? row->kind : 0;
    std::wstring title, description, icon, mask;
    if (completionMode) {
        // On completion the texts come from the episode's script instead of the condition's. A
        // missing row leaves them empty.
        const std::uint32_t script = episode->row ? episode->row->scriptTextId : 0;
        title = QuestAlramScriptText(script, 4);
        description = QuestAlramScriptText(script, 5);
    } else if (row) {
        title = QuestAlramScriptText(row->scriptTextId, 1);
        description = QuestAlramScriptText(row->scriptTextId, 2);
    }
    const bool progress = !completionMode && QuestAlramShowsProgress(type);
    std::uint32_t itemId = 0;
    // Kind 4 asks for an item, whose icon and grade mask are shown. If the item or its script has
    // no row, the id is still sent, with empty icon and mask.
    if (type == 4 && row) {
        itemId = row->collectItem;
        const TB_ITEM* item = CTableManager::FindItem(itemId);
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        if (script) {
            icon = script->iconName + L".png";
            mask = UIManager::GetSlotMaskIconPathW(item->grade);
        }
    }
    _Invoke("SetConditionInfo", {m_dwEpisodeId, title, description, progress, icon, mask, itemId});
    // A row exists only if a condition is shown, so reading shown->progress is covered by this
    // test.
    if (row && QuestAlramShowsProgress(type))
        _Invoke("SetProgressBar", {m_dwEpisodeId, shown->progress, static_cast<std::uint32_t>(row->goalCount)});
    // A plain progress change keeps the route. It is rebuilt on request, or when the destination
    // may have changed because another condition is shown or the quest is being completed.
    if (rebuild || movedOn || completionMode) UpdateRoute();
}

void QuestAlram::UpdateRoute() {
    const QuestEpisodeState* episode = _Episode();
    if (!episode) return;
    const QuestConditionState* condition = _ShownCondition();
    // Whether the quest can be done here does not depend on a route, so this is sent before the
    // exits below.
    UpdateExecutable();

    const QuestPlace start = CurrentPlace();
    QuestPlace destination;
    if (!DestinationOf(*episode, condition, true, destination)) {
        m_iTargetId = 0;
        return;
    }
    // The step is an index into the route, so the two are reset together.
    m_Route.clear();
    m_iStep = 0;
    if (m_pNavigator) m_Route = m_pNavigator->FindRoute(start, destination);

    if (m_Route.empty()) {
        // Destination kind 4 names no place to go to, so an empty route counts as arrived. For
        // other conditions it means there is no target.
        const bool nowhere = episode->state != kQuestAlramReady && condition && condition->row &&
                             condition->row->destinationKind == 4;
        m_iTargetId = 0;
        SetArrowType(false, nowhere ? kArrowArrived : kArrowNoTarget);
        return;
    }
    m_iTargetId = 0;
    // Already at the destination, the arrow aims at the goal's own box; elsewhere it aims at the
    // portal that leaves the first step. In both cases the id is kept only if the scene has the
    // box.
    if (start.Matches(destination)) {
        const std::uint32_t id = DestinationTargetOf(*episode, condition);
        if (FindEventBox(id)) m_iTargetId = static_cast<int>(id);
    } else {
        const QuestRouteStep& first = m_Route.front();
        if (first.hasLink && first.portalId != 0) {
            if (VEventObject* box = FindEventBox(first.portalId)) {
                m_iTargetId = static_cast<int>(first.portalId);
                CMapDataManager::GetInstance().SetMapEntityMark(box, MapIconCategory::kQuestNavigation);
            }
        }
    }
    // The arrow type depends on whether GetTarget finds a box, so the target has to be settled
    // first.
    UpdateArrowType();
}

void QuestAlram::UpdateExecutable() {
    const QuestEpisodeState* episode = _Episode();
    if (!episode) return;
    const bool ready = episode->state == kQuestAlramReady;
    const QuestConditionState* condition = _ShownCondition();
    if (!ready && !condition) return;
    // In a district world an entry with a goal counts as executable, whichever place the goal
    // names.
    if (CurrentWorldType() == kQuestAlramDistrictWorld) {
        _Invoke("SetExcutableAlram", {m_dwEpisodeId, true});
        return;
    }
    const TB_MAZE_INFO* maze = CurrentMazeInfo();
    // This also ends the method in worlds that are neither district nor maze, where the movie
    // keeps its last value.
    if (!episode->row || !maze) return;
    const std::uint16_t group = maze->mazeGroup;
    bool executable = false;
    if (ready) {
        const TB_QUEST_EPISODE& row = *episode->row;
        const std::uint32_t reportMaze = row.reportMazeId;
        // A report maze of 0 accepts the whole group.
        executable = group == static_cast<std::uint16_t>(row.reportMazeGroup) && (reportMaze == 0 || maze->key == reportMaze);
    } else {
        if (!condition->row) return;
        const TB_QUEST_CONDITION& row = *condition->row;
        const auto& mazes = row.destinationMazes;
        // Zeros are unused entries. If 7 is the one maze listed, maze 7 qualifies and maze 5 does
        // not; if the list holds nothing but zeros, the group alone decides.
        const bool listed = std::any_of(std::begin(mazes), std::end(mazes), [](std::uint32_t id) { return id != 0; });
        const bool here = std::find(std::begin(mazes), std::end(mazes), static_cast<std::uint32_t>(maze->key)) != std::end(mazes);
        executable = group == static_cast<std::uint16_t>(row.destinationMazeGroup) && (!listed || here);
    }
    _Invoke("SetExcutableAlram", {m_dwEpisodeId, executable});
}

void QuestAlram::UpdateArrowType() {
    const QuestEpisodeState* episode = _Episode();
    if (!episode || !episode->row || m_Route.empty()) return;
    const bool ready = episode->state == kQuestAlramReady;
    const QuestConditionState* condition = _ShownCondition();
    if (!ready && (!condition || !condition->row)) return;
    // The step can lie past the end after _Advance; there is then no place to compare and the
    // arrow keeps its type.
    if (m_iStep < 0 || static_cast<std::size_t>(m_iStep) >= m_Route.size()) return;
    const QuestPlace& step = m_Route[static_cast<std::size_t>(m_iStep)].place;
    const TB_QUEST_EPISODE& episodeRow = *episode->row;

    // The starting value for the kinds below: point at the target if its box exists, else show
    // that there is none. A kind whose place matches the current step overrides it with arrived.
    const int oneOrThree = GetTarget() ? kArrowDirection : kArrowNoTarget;
    const std::uint32_t kind = ready ? episodeRow.reportKind : condition->row->destinationKind;
    const std::uint16_t district =
        ready ? static_cast<std::uint16_t>(episodeRow.reportDistrict) : static_cast<std::uint16_t>(condition->row->destinationDistrict);
    const std::uint16_t group =
        ready ? static_cast<std::uint16_t>(episodeRow.reportMazeGroup) : static_cast<std::uint16_t>(condition->row->destinationMazeGroup);
    int type = oneOrThree;
    switch (kind) {
        // The kinds narrow the place step by step: 1 compares the district, 2 the maze group and
        // maze, 3 also the sector. Kind 4 has arrived at once.
        case 1:
            if (step.district == district) type = kArrowArrived;
            break;
        case 2: {
            bool any = false, listed = false;
            auto consider = [&](std::uint32_t id) {
                any = true;
                listed = listed || id == step.mazeId;
            };
            if (ready) {
                consider(episodeRow.reportMazeId);
            } else {
                // With mazes 7 and 9 listed, a step in maze 9 of the right group has arrived. If
                // the condition lists no maze, the group is enough.
                for (std::uint32_t id : condition->row->destinationMazes)
                    if (id != 0) consider(id);
            }
            if (step.mazeGroup == group && (!any || listed)) type = kArrowArrived;
            break;
        }
        case 3: {
            bool paired = false;
            if (ready) {
                paired = episodeRow.reportMazeId == step.mazeId &&
                         static_cast<std::uint16_t>(episodeRow.reportSector) == step.sector;
            } else {
                const auto& mazes = condition->row->destinationMazes;
                const auto& sectors = condition->row->destinationSectors;
                // Maze and sector have to match at the same index. With mazes 7 and 9 and sectors
                // 2 and 4, maze 9 with sector 4 matches, but maze 9 with sector 2 does not. An
                // entry with a zero in either half is unused.
                for (std::size_t i = 0; i < std::size(mazes) && !paired; ++i) {
                    const auto sector = static_cast<std::uint16_t>(sectors[i]);
                    paired = mazes[i] != 0 && sector != 0 && mazes[i] == step.mazeId && sector == step.sector;
                }
            }
            if (step.mazeGroup == group && paired) type = kArrowArrived;
            break;
        }
        case 4: type = kArrowArrived; break;
        default: break;  // 0 and the kinds above 4: a target box
    }
    SetArrowType(ready, type);
}

void QuestAlram::SetArrowType(bool completion, int type) {
    const QuestEpisodeState* episode = _Episode();
    if (!episode || !episode->row) return;
    // The type is stored whether or not the movie took the call, because UpdateDistanceAndArrow
    // decides by it.
    m_iArrowType = type;
    _Invoke("SetArrowType", {m_dwEpisodeId, completion ? 1 : 0, type});
    if (type == kArrowNoTarget) _Invoke("SetArrowAngle", {m_dwEpisodeId, 0});
}

void QuestAlram::UpdateDistanceAndArrow() {
    const CMyPlayer* player = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    const QuestEpisodeState* episode = player ? _Episode() : nullptr;
    if (!episode) return;
    const VEventObject* target = GetTarget();
    if (!target) {
        // A last distance of 0 records that the text is already blank, so the blank is sent once
        // and not on each call without a target.
        if (m_fLastDistance != 0.0f && m_spMovie) {
            _Invoke("SetTargetDistance", {m_dwEpisodeId, L" "});
            m_fLastDistance = 0.0f;
        }
        return;
    }
    const hkvVec3& aim = target->GetPos();
    const hkvVec3 own = player->GetPosition();
    const float dx = aim.x - own.x, dy = aim.y - own.y, dz = aim.z - own.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz) * kUnitsToMetres;
    // The last step has no link to follow, and neither has an index outside the route.
    const bool finalStep = m_iStep < 0 || static_cast<std::size_t>(m_iStep) >= m_Route.size() ||
                           !m_Route[static_cast<std::size_t>(m_iStep)].hasLink;
    const QuestConditionState* condition = _ShownCondition();
    const bool completion = episode->state == kQuestAlramReady;
    std::uint32_t kind = 0;
    if (completion && episode->row) kind = episode->row->reportKind;
    else if (!completion && condition && condition->row) kind = condition->row->destinationKind;

    if (kind == 4) {
        SetArrowType(completion, kArrowArrived);
    } else if (distance <= kNearMetres) {
        // Kind 0 has no place that UpdateArrowType could match, so nearness to the target decides.
        // On earlier steps the target is a portal, and being near it is not an arrival.
        if (finalStep && kind == 0 && m_iArrowType == kArrowDirection) SetArrowType(completion, kArrowArrived);
    } else if (kind == 0 && m_iArrowType != kArrowDirection) {
        // Beyond the near range the arrow turns back to pointing, so a player who arrived and
        // walks off again is guided back.
        SetArrowType(completion, kArrowDirection);
    }

    // Changes below the step are not sent. The arrow type was settled above, since it decides
    // between a distance and a blank; the metres are cut, not rounded, so 12.9 is shown as "12m".
    if (std::fabs(m_fLastDistance - distance) >= kDistanceStep) {
        if (m_iArrowType == kArrowDirection) {
            _Invoke("SetTargetDistance", {m_dwEpisodeId, std::to_wstring(static_cast<int>(distance)) + L"m"});
        } else {
            _Invoke("SetArrowAngle", {m_dwEpisodeId, 0});
            _Invoke("SetTargetDistance", {m_dwEpisodeId, L""});
        }
        m_fLastDistance = distance;
    }

    // Without a camera the distance is still kept up to date, but the arrow is not turned.
    if (!g_spMainCamera) return;
    hkvVec3 look(0.0f, 1.0f, 0.0f);
    g_spMainCamera->GetLookDirection(look);
    const hkvVec3& eye = g_spMainCamera->GetPosition();
    const float cameraYaw = CMover::GetYawFromVector(look.x, look.y);
    // The angle is taken from the camera's position, not the player's, and ignores height.
    const float targetYaw = CMover::GetYawFromVector(aim.x - eye.x, aim.y - eye.y);
    float angle = cameraYaw - targetYaw;
    // Brings a negative difference back into a full turn: a camera yaw of 30 and a target yaw of
    // 50 give -20, sent as 340.
    if (angle < 0.0f) angle += 360.0f;
    if (m_spMovie && m_iArrowType == kArrowDirection && std::fabs(m_fLastAngle - angle) >= kAngleStep) {
        _Invoke("SetArrowAngle", {m_dwEpisodeId, static_cast<double>(angle)});
        m_fLastAngle = angle;
    }
}

void QuestAlram::ClearRoute() {
    // Nothing is sent here. With the target gone, the next UpdateDistanceAndArrow blanks the
    // distance, and with an empty route the portal events have no effect until UpdateRoute builds
    // a new one.
    m_iTargetId = 0;
    m_Route.clear();
    m_iStep = 0;
}

// Common part of the three portal events. The route moves on only if the portal used is the one
// the current step names; another portal leaves the route unchanged. A required kind of -1 accepts
// all kinds.
void QuestAlram::_Advance(std::uint32_t portalId, int requiredKind, bool needsTarget) {
    if (CurrentWorldType() != kQuestAlramMazeWorld) return;
    if (m_iStep < 0 || static_cast<std::size_t>(m_iStep) >= m_Route.size()) return;
    const QuestRouteStep& step = m_Route[static_cast<std::size_t>(m_iStep)];
    if (!step.hasLink) return;
    const QuestEpisodeState* episode = _Episode();
    if (!episode) return;
    if (requiredKind >= 0 && step.portalKind != requiredKind) return;
    if (needsTarget && !GetTarget()) return;
    if (step.portalId != portalId) return;

    ++m_iStep;
    // Cleared before the search, so a box the scene does not have leaves no target instead of the
    // portal just passed.
    m_iTargetId = 0;
    // In a route through portals 11 and 12, passing 11 moves to the second step and aims at box
    // 12. Passing 12 leads to a step without a link, so the goal's own box becomes the target.
    std::uint32_t next = 0;
    if (static_cast<std::size_t>(m_iStep) < m_Route.size() && m_Route[static_cast<std::size_t>(m_iStep)].hasLink)
        next = m_Route[static_cast<std::size_t>(m_iStep)].portalId;
    else
        next = DestinationTargetOf(*episode, _ShownCondition());
    if (FindEventBox(next)) m_iTargetId = static_cast<int>(next);
    UpdateArrowType();
}

// Accepts portals of kind 0, and does not ask for the target box, unlike the sector portal below.
void QuestAlram::OnMazeWarp(std::uint32_t portalId) { _Advance(portalId, 0, false); }

// Accepts portals of kind 1, and only while the target box can still be found in the scene.
void QuestAlram::OnSectorPortal(std::uint32_t portalId) { _Advance(portalId, 1, true); }

void QuestAlram::OnWarp(std::uint32_t portalId) { _Advance(portalId, -1, false); }
