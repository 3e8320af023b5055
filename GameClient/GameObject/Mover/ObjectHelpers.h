#pragma once
// Helpers the registry, the monster AI and the NPCs share:
//  - StandingGrid: cells of 80 x 80 world units that keep resting monsters
//    from piling up on one spot (one monster per cell);
//  - CWaypointWalker: walks a monster or NPC along a chain of waypoints.
#include <cstdint>
#include <utility>
#include <vector>

#include "Engine/hkvMath.h"

class CMoverEx;
class VWayPoint;

class StandingGrid {
public:
    static constexpr float CELL_SIZE = 80.0f;
    static constexpr int NEIGHBOUR_COUNT = 24;

    static StandingGrid& GetInstance();

    // x cell in the high 16 bits, y cell in the low 16 bits, each offset by
    // 0x8000 so that no cell's key is -1 (no cell); height plays no part.
    std::int32_t CellKeyOf(const hkvVec3& position) const;
    static std::int32_t MakeKey(int cellX, int cellY);
    hkvVec3 CellOrigin(std::int32_t key) const;
    bool IsOccupied(std::int32_t key) const;
    // The position's cell when free (taken false); else (taken true) the
    // first free one of the 24 neighbours, nearest ring first; -1 when all
    // are occupied.
    std::int32_t FindFreeCell(const hkvVec3& position, bool& taken) const;
    void Assign(std::int32_t key, std::uint32_t id);
    void Release(std::uint32_t id);
    // Empties both maps; their storage is kept for the next rebuild.
    void Clear() { m_Cells.clear(), m_Owners.clear(); }

private:
    hkvVec3 m_vOrigin;
    // Both maps are vectors sorted by their first member: the registry
    // rebuilds the grid once a second and the storage grown once is reused.
    std::vector<std::pair<std::int32_t, std::uint32_t>> m_Cells;   // cell -> object
    std::vector<std::pair<std::uint32_t, std::int32_t>> m_Owners;  // object -> cell
};

class CWaypointWalker {
public:
    enum State : int { STATE_IDLE = 0, STATE_WALKING = 1, STATE_WAITING = 2 };
    enum Direction : int { DIR_FORWARD = 1, DIR_BACKWARD = 2 };

    void SetOwner(CMoverEx* owner) { m_pOwner = owner; }
    // Current id; walking for an id above 0. A missing waypoint is logged
    // and leaves no current waypoint.
    void SetWaypoint(int id);
    void GoTo(int id);
    // The id after the waypoint (the current one when null) by its link mode.
    int NextId(const VWayPoint* waypoint, bool storeDirection);
    void Advance() { GoTo(NextId(nullptr, true)); }
    void Update(float dt);
    bool ConsumeChanged();
    hkvVec3 GetWaypointPosition() const;

    int GetCurrentId() const { return m_iCurrentId; }
    int GetState() const { return m_iState; }
    int GetDirection() const { return m_iDirection; }
    void SetDirection(int direction) { m_iDirection = direction; }
    float GetWaitedTime() const { return m_fWaited; }
    // The current waypoint, looked up by its id (null: none, or gone with
    // the scene).
    const VWayPoint* GetCurrentWaypoint() const;

private:
    static int _RandomLink(const VWayPoint& waypoint);

    int m_iChanged = 0;
    int m_iUnused = 0;
    int m_iCurrentId = 0;
    int m_iDirection = DIR_FORWARD;
    float m_fWaited = 0.0f;
    int m_iState = STATE_IDLE;
    CMoverEx* m_pOwner = nullptr;
    bool m_bHasCurrent = false;  // the current id was found when set
};
