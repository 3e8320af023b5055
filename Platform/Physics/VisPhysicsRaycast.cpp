// The physics module's ray casts over the ray-cast world.
#include "Physics/VisPhysicsRaycast.h"

#include <algorithm>
#include <cfloat>
#include <utility>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"


VisPhysicsRaycastWorld& VisPhysicsRaycastWorld::Global() {
    static VisPhysicsRaycastWorld world;
    return world;
}

bool VisPhysicsRaycastWorld::Add(const Collider& collider) {
    if (!collider.box.isValid() || m_colliders.size() >= kMaxColliders) return false;
    m_colliders.push_back(collider);
    return true;
}

void VisPhysicsRaycastWorld::Remove(const void* object) {
    // Passing null removes every collider that was added without an object.
    std::erase_if(m_colliders, [object](const Collider& c) { return c.object == object; });
}

void VisPhysicsRaycastWorld::Cast(VisPhysicsRaycastAllResults_cl& results) const {
    constexpr int kMax = VisPhysicsRaycastAllResults_cl::kMaxHits;
    results.iNumHits = 0;
    // This is the whole start-to-end vector, not a unit one, so a hit fraction above 1 lies beyond
    // the end of the ray.
    const hkvVec3 dir = results.vRayEnd - results.vRayStart;
    for (const Collider& c : m_colliders) {
        if (!(c.layerBit & results.iCollisionBitmask)) continue;
        VisPhysicsHit_t hit;
        if (!c.box.getRayIntersection(results.vRayStart, dir, &hit.fHitFraction, &hit.vImpactPoint, &hit.vImpactNormal) ||
            hit.fHitFraction > 1.0f)
            continue;
        hit.eHitType = c.hitType;
        hit.pHitObject = c.object;
        // Insert sorted by fraction; past the last slot the farthest falls off.
        int at = results.iNumHits;
        while (at > 0 && results.hits[at - 1].fHitFraction > hit.fHitFraction) --at;
        // All kMax slots hold hits at least as near, so this one is dropped. On equal fractions
        // the collider added earlier stays in front.
        if (at >= kMax) continue;
        // With 3 hits and at = 1, slots 1 and 2 move to 2 and 3. With 10 hits and at = 3, last is
        // 9, so slots 3 to 8 move up and the old slot 9 is overwritten, which keeps the writes
        // inside the array.
        const int last = std::min(results.iNumHits, kMax - 1);
        for (int i = last; i > at; --i) results.hits[i] = results.hits[i - 1];
        results.hits[at] = hit;
        results.iNumHits = std::min(results.iNumHits + 1, kMax);
    }
    results.bFinished = true;
}

void VisPhysicsRaycastWorld::EnqueueRaycast(VisPhysicsRaycastAllResults_cl* results) {
    if (!results) return;
    // Taking out an earlier entry first means a results object is queued at most once; queuing it
    // again moves it to the back.
    CancelRaycast(results);
    // Counts the request, even when a full queue makes it run at once below.
    ++m_iQueuedCasts;
    results->bFinished = false;
    if (m_iQueued >= kMaxQueued) {
        // A full queue answers at once rather than losing the cast.
        Cast(*results);
        return;
    }
    m_queued[m_iQueued++] = results;
}

void VisPhysicsRaycastWorld::CancelRaycast(const VisPhysicsRaycastAllResults_cl* results) {
    for (int i = 0; i < m_iQueued; ++i) {
        if (m_queued[i] != results) continue;
        // Closing the gap keeps the order of the others and leaves no null below m_iQueued, which
        // FinishQueuedRaycasts relies on when it dereferences each entry.
        for (int j = i + 1; j < m_iQueued; ++j) m_queued[j - 1] = m_queued[j];
        m_queued[--m_iQueued] = nullptr;
        return;
    }
}

void VisPhysicsRaycastWorld::FinishQueuedRaycasts() {
    for (int i = 0; i < m_iQueued; ++i) Cast(*m_queued[i]);
    for (int i = 0; i < m_iQueued; ++i) m_queued[i] = nullptr;
    m_iQueued = 0;
}

void VisPhysicsRaycastWorld::CastClosest(VisPhysicsRaycastClosestResult_cl& result) const {
    result.bHit = false;
    result.hit = VisPhysicsHit_t{};
    const hkvVec3 dir = result.vRayEnd - result.vRayStart;
    // Starts above 1 so that a hit exactly at the end of the ray still counts.
    float best = 2.0f;
    auto consider = [&](const hkvAlignedBBox& box, int hitType, void* object) {
        // Unused ignore slots are null, so without the first test they would hide every collider
        // that has no object.
        if (object && (object == result.ignore[0] || object == result.ignore[1])) return;
        float t = 0.0f;
        hkvVec3 point;
        // An equal fraction does not replace the hit, so a collider wins a tie against an entity,
        // which is tested later.
        if (!box.getRayIntersection(result.vRayStart, dir, &t, &point) || t > 1.0f || t >= best) return;
        best = t;
        result.bHit = true;
        result.hit.fHitFraction = t;
        result.hit.vImpactPoint = point;
        result.hit.eHitType = hitType;
        result.hit.pHitObject = object;
    };
    for (const Collider& c : m_colliders)
        if ((c.layerBit & result.iCollisionBitmask) != 0) consider(c.box, c.hitType, c.object);
    // The collision bitmask is not applied to entities. The callback takes a plain context
    // pointer, so the consider lambda travels through it and is called while still alive on this
    // stack frame.
    VisGame_cl::ForEachEntity(
        [](VisBaseEntity_cl* entity, void* context) {
            if (!entity->GetCustomTraceBBox().isValid()) return;
            // The trace box is relative to the entity, so a copy is moved to the entity's
            // position; its rotation plays no part.
            hkvAlignedBBox box = entity->GetCustomTraceBBox();
            box.m_vMin += entity->GetPosition();
            box.m_vMax += entity->GetPosition();
            (*static_cast<decltype(consider)*>(context))(box, VisPhysicsHit_t::VIS_PHYSICSHIT_ENTITY, entity);
        },
        &consider);
}

bool VisPhysicsRaycastWorld::TraceLine(const hkvVec3& start, const hkvVec3& end, const void* ignoreA,
                                       const void* ignoreB, VisPhysicsHit_t* hit) const {
    VisPhysicsRaycastClosestResult_cl result;
    result.vRayStart = start;
    result.vRayEnd = end;
    result.ignore[0] = ignoreA;
    result.ignore[1] = ignoreB;
    CastClosest(result);
    // On a free line the caller's hit is left unwritten.
    if (!result.bHit) return true;
    if (hit) *hit = result.hit;
    return false;
}
