#pragma once
// One line of the quest alarm panel: the alarm of one quest episode. It
// shows the episode's current objective (the first condition not yet done,
// or the report to the quest giver once every condition is done), its
// progress, whether it can be done where the player is, and a guide to it:
// the route through the world's portals, the event box the current step
// leads to, the distance in metres and an arrow that turns with the camera.
// Every call goes to the panel's movie root, keyed by the episode id.
//
// The entry keeps ids only: the episode and its conditions are looked up in
// the quest manager at each use, and the target event box is kept by its id
// and looked up in the scene when used (the world's unloading deletes the
// boxes; a box that is gone counts as no target).
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Manager/CQuestNavigator.h"
#include "UiMovie/ScaleformValue.h"

class VEventObject;
class VScaleformValue;
struct QuestConditionState;
struct QuestEpisodeState;
struct TB_MAZE_INFO;

class QuestAlram {
public:
    // The arrow types: a direction arrow with the distance, at the
    // destination, no target.
    enum ArrowType : int { kArrowNone = 0, kArrowDirection = 1, kArrowArrived = 2, kArrowNoTarget = 3 };
    static constexpr float kNearMetres = 10.0f;
    static constexpr float kDistanceStep = 1.0f;
    static constexpr float kAngleStep = 5.0f;
    static constexpr float kUnitsToMetres = 0.01f;

    QuestAlram(const QuestEpisodeState& episode, VSmartPtr<VScaleformValue> movie, CQuestNavigator* navigator);
    virtual ~QuestAlram();
    QuestAlram(const QuestAlram&) = delete;
    QuestAlram& operator=(const QuestAlram&) = delete;

    // Binds the entry to another episode: no condition, target, arrow or
    // route.
    void SetEpisode(const QuestEpisodeState& episode);
    // Shows a condition (null: the episode's completion), its texts and
    // progress; moves on past a done condition; rebuilds the route when
    // asked, when it moved on, and in completion mode.
    void SetCondition(const QuestConditionState* condition, bool completionMode, bool rebuild);
    void UpdateRoute();
    void UpdateExecutable();
    void UpdateArrowType();
    void SetArrowType(bool completion, int type);
    // Once per panel pass: the distance and the arrow's angle, sent only
    // when they changed enough.
    void UpdateDistanceAndArrow();
    void ClearRoute();
    // The route's step advance when the player used a portal (its event
    // box id).
    void OnMazeWarp(std::uint32_t portalId);
    void OnSectorPortal(std::uint32_t portalId);
    void OnWarp(std::uint32_t portalId);

    std::uint32_t GetEpisodeId() const { return m_dwEpisodeId; }
    std::uint32_t GetShownConditionId() const { return m_dwConditionId; }
    int GetTargetId() const { return m_iTargetId; }
    // The target event box, looked up now (null when none or gone).
    VEventObject* GetTarget() const;
    const std::vector<QuestRouteStep>& GetRoute() const { return m_Route; }
    int GetStep() const { return m_iStep; }
    int GetArrowType() const { return m_iArrowType; }
    float GetLastAngle() const { return m_fLastAngle; }
    float GetLastDistance() const { return m_fLastDistance; }

    // ---- The world the entry reads (shared with the panel) ----
    // 0 district, 1 maze, other values no play world.
    static int CurrentWorldType();
    // The current maze's tb_Maze_Info row (null outside a maze).
    static const TB_MAZE_INFO* CurrentMazeInfo();
    // Where the player stands: the district, or the maze group, maze id and
    // the current sector.
    static QuestPlace CurrentPlace();
    // The event box of an id in the current scene, or null (0: null).
    static VEventObject* FindEventBox(std::uint32_t id);
    // The place an episode leads to now: its report place in state 7, else
    // the shown condition's (the matching maze of the current maze group
    // taken when `matchCurrentMaze`); false when there is none.
    static bool DestinationOf(const QuestEpisodeState& episode, const QuestConditionState* condition,
                              bool matchCurrentMaze, QuestPlace& out);
    // The destination's target box id (report target in state 7, else the
    // condition's; 0 without a condition).
    static std::uint32_t DestinationTargetOf(const QuestEpisodeState& episode, const QuestConditionState* condition);

private:
    const QuestEpisodeState* _Episode() const;
    const QuestConditionState* _ShownCondition() const;
    bool _Invoke(const char* function, std::initializer_list<Scaleform::GFx::Value> args) const;
    // A portal was used: advances when the current step's link matches.
    void _Advance(std::uint32_t portalId, int requiredKind, bool needsTarget);

    VSmartPtr<VScaleformValue> m_spMovie;
    std::uint32_t m_dwEpisodeId = 0;
    std::uint32_t m_dwConditionId = 0;
    int m_iTargetId = 0;
    CQuestNavigator* m_pNavigator = nullptr;
    std::vector<QuestRouteStep> m_Route;
    int m_iStep = 0;
    int m_iArrowType = kArrowNone;
    float m_fLastAngle = -1.0f;
    float m_fLastDistance = -1.0f;
};
