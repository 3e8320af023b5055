#pragma once
// The navigation module of the physics plug-in. Whether it is connected to
// the physics world (so that moving bodies cut the navigation mesh) is kept,
// with a count of every change.
#include <utility>
#include <vector>

#include "Engine/hkvMath.h"

class vHavokAiNavMeshInstance;

// One point of a computed path (the plane position).
struct tagPATHFIND_POINT {
    float x = 0.0f;
    float y = 0.0f;
};
class VisZoneResource_cl;

class vHavokAiModule {
public:
    static vHavokAiModule* GetInstance();

    // Loads a navigation mesh file of the world and adds its instance to
    // the navigation elements; null when the file is missing or damaged.
    vHavokAiNavMeshInstance* LoadNavMeshDeprecated(const char* file, VisZoneResource_cl* zone);

    void SetConnectToPhysicsWorld(bool connect);
    bool IsConnectedToPhysicsWorld() const { return m_bConnected; }
    int GetConnectCount() const { return m_iConnects; }
    int GetDisconnectCount() const { return m_iDisconnects; }

    // --- Path search (the monster AI's moves) ---
    // A path from start to end for a body of the radius: point 0 is the
    // start. A straight line (2 points) unless a blocker stands on it; then
    // a detour around the blocker's side (4 points). Writes at most
    // maxPoints points; answers the count (0: no path).
    int ComputePath(const hkvVec3& start, const hkvVec3& end, float radius, tagPATHFIND_POINT* out, int maxPoints);
    // The ground height under a point within a search distance; false when
    // none (outside every ground box while any is set, or injected).
    bool GetHeight(hkvVec3& point, float searchDistance);

    // Stand-in controls for tests and demos.
    struct Blocker {
        float x, y, radius;
    };
    void AddBlocker(float x, float y, float radius) { m_Blockers.push_back({x, y, radius}); }
    // Every path search fails while set (and counts as a call).
    void SetPathFailure(bool on) { m_bPathFailure = on; }
    // The next n path searches fail (then searches succeed again).
    void FailNextPaths(int n) { m_iFailNext = n; }
    // The next path searches answer these point lists, one each, in order
    // (cut to the caller's maximum; an empty list is no path).
    void QueuePath(std::vector<tagPATHFIND_POINT> points) { m_QueuedPaths.push_back(std::move(points)); }
    void SetGroundHeight(float z) { m_fGroundZ = z; }
    void SetNoGround(bool on) { m_bNoGround = on; }
    void ResetPathing();
    int GetPathCallCount() const { return m_iPathCalls; }

private:
    std::vector<Blocker> m_Blockers;
    std::vector<std::vector<tagPATHFIND_POINT>> m_QueuedPaths;
    bool m_bPathFailure = false;
    int m_iFailNext = 0;
    float m_fGroundZ = 0.0f;
    bool m_bNoGround = false;
    int m_iPathCalls = 0;
    bool m_bConnected = false;
    int m_iConnects = 0;
    int m_iDisconnects = 0;
};
