#pragma once
// All-hits ray casts of the physics module, against the colliders placed in
// the ray-cast world (static mesh instances, entities, boxes a test places).
#include <cstdint>
#include <vector>

#include "Engine/hkvAlignedBBox.h"
#include "Engine/hkvMath.h"
#include "Engine/VisionApp.h"

// One hit of a ray cast.
struct VisPhysicsHit_t {
    enum : int { VIS_PHYSICSHIT_NONE = 0, VIS_PHYSICSHIT_TERRAIN = 1, VIS_PHYSICSHIT_PHYSICSOBJECT = 2,
                 VIS_PHYSICSHIT_ENTITY = 3, VIS_PHYSICSHIT_STATICGEOMETRY = 4, VIS_PHYSICSHIT_TERRAIN_OR_MESH = 5 };
    float fHitFraction = 0.0f;  // 0 at the start, 1 at the end
    hkvVec3 vImpactPoint;
    // The unit normal of the face the ray entered (zero for a start inside).
    hkvVec3 vImpactNormal;
    int eHitType = VIS_PHYSICSHIT_NONE;
    void* pHitObject = nullptr;  // the entity or the static mesh instance
};

// A ray cast that keeps up to kMaxHits hits, nearest first. More hits than
// that keep the nearest kMaxHits.
class VisPhysicsRaycastAllResults_cl {
public:
    static constexpr int kMaxHits = 10;
    void Reset() {
        iNumHits = 0;
        bFinished = false;
        iCollisionBitmask = 0xFFFFFFFFu;
    }
    hkvVec3 vRayStart, vRayEnd;
    unsigned iCollisionBitmask = 0xFFFFFFFFu;  // the colliders' layer bits tested
    bool bFinished = false;
    int iNumHits = 0;
    VisPhysicsHit_t hits[kMaxHits];
};

// A ray cast that keeps only the nearest hit; up to two objects (entities
// or collider objects) are not hit.
class VisPhysicsRaycastClosestResult_cl {
public:
    hkvVec3 vRayStart, vRayEnd;
    unsigned iCollisionBitmask = 0xFFFFFFFFu;
    const void* ignore[2] = {};
    bool bHit = false;
    VisPhysicsHit_t hit;
};

// The colliders the casts test. Each has a world box, the hit type and
// object it reports and a layer bit the cast's filter must contain.
class VisPhysicsRaycastWorld {
public:
    static VisPhysicsRaycastWorld& Global();
    struct Collider {
        hkvAlignedBBox box;
        int hitType = VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY;
        void* object = nullptr;
        unsigned layerBit = 0x01u;
    };
    // Bounded: false when full or for an invalid box.
    static constexpr std::size_t kMaxColliders = 4096;
    bool Add(const Collider& collider);
    // Removes every collider of the object.
    void Remove(const void* object);
    void Clear() { m_colliders.clear(); }
    std::size_t GetCount() const { return m_colliders.size(); }
    // Fills the results from their start, end and filter; marks them
    // finished.
    void Cast(VisPhysicsRaycastAllResults_cl& results) const;
    // The nearest hit among the colliders and the live engine entities
    // with a valid custom trace box (hit type 3, the entity as object).
    void CastClosest(VisPhysicsRaycastClosestResult_cl& result) const;
    // The trace line of skills and aiming: true when start to end is free;
    // otherwise the hit (when given) is the nearest, with its hit type (2..5)
    // and object. The two objects given are not hit.
    bool TraceLine(const hkvVec3& start, const hkvVec3& end, const void* ignoreA, const void* ignoreB,
                   VisPhysicsHit_t* hit) const;

    // The physics module's casts: at once, or queued until the physics step
    // (FinishQueuedRaycasts) fills them. The caller keeps queued results
    // alive or cancels them first.
    void PerformRaycast(VisPhysicsRaycastAllResults_cl* results) const {
        if (!results) return;
        ++m_iImmediateCasts;
        Cast(*results);
    }
    void EnqueueRaycast(VisPhysicsRaycastAllResults_cl* results);
    // How many casts were made at once and how many were queued since the
    // last ResetCastCounts (tests read them).
    int GetImmediateCastCount() const { return m_iImmediateCasts; }
    int GetQueuedCastCount() const { return m_iQueuedCasts; }
    void ResetCastCounts() { m_iImmediateCasts = m_iQueuedCasts = 0; }
    void CancelRaycast(const VisPhysicsRaycastAllResults_cl* results);
    void FinishQueuedRaycasts();

private:
    std::vector<Collider> m_colliders;
    static constexpr int kMaxQueued = 64;
    VisPhysicsRaycastAllResults_cl* m_queued[kMaxQueued] = {};
    int m_iQueued = 0;
    mutable int m_iImmediateCasts = 0;
    int m_iQueuedCasts = 0;
};

// The application's physics module of this world: its step fills the casts
// queued during the frame (the movers and the camera read them next frame).
// The pause flag stops no cast: there is no simulation here to hold still.
class VisPhysicsModule_cl : public IVisPhysicsModule_cl {
public:
    void OnRunPhysics(float) override { VisPhysicsRaycastWorld::Global().FinishQueuedRaycasts(); }
    // The module's all-hits casts against the world's colliders: at once, or
    // queued until the next step. The caller keeps queued results alive or
    // cancels them first.
    void PerformRaycast(VisPhysicsRaycastAllResults_cl* results) const {
        VisPhysicsRaycastWorld::Global().PerformRaycast(results);
    }
    void EnqueueRaycast(VisPhysicsRaycastAllResults_cl* results) {
        VisPhysicsRaycastWorld::Global().EnqueueRaycast(results);
    }
    void CancelRaycast(const VisPhysicsRaycastAllResults_cl* results) {
        VisPhysicsRaycastWorld::Global().CancelRaycast(results);
    }
};
