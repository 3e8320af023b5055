#pragma once
// The engine's collision toolkit, as far as the client touches it: the
// trace-line settings (a bit mask of what a trace line tests) and the trace
// line against the loaded world's terrains and surfaces (and, in its entity
// form, the live entities' trace boxes).
#include <string>
#include <vector>

#include "Engine/hkvAlignedBBox.h"
#include "Engine/hkvMath.h"

class VisBaseEntity_cl;

// What a trace line hit first.
struct VisTraceLineInfo_t {
    enum : int { HIT_NONE = 0, HIT_SURFACE = 1, HIT_TERRAIN = 2, HIT_ENTITY = 3 };
    bool detected = false;
    int hitType = HIT_NONE;
    hkvVec3 touchPoint;
    float distance = 0.0f;
    std::string userText;  // the hit surface's user text
    int terrainIndex = -1;
    VisBaseEntity_cl* hitEntity = nullptr;  // the hit entity (HIT_ENTITY)
};

class VisEntityCollection_cl;

// One entity a trace line against entities touched.
struct VisTraceEntityHit_t {
    VisBaseEntity_cl* entity = nullptr;
    float distance = 0.0f;  // from the start along the line
    hkvVec3 touchPoint;
};

class VisCollisionToolkit_cl {
public:
    // Collision kinds a trace line tests: every kind, or only the ground
    // kinds that carry material data (terrains and ground surfaces).
    static constexpr unsigned kTraceAll = 0xFFFFFFFFu;
    static constexpr unsigned kTraceGround = 2u;

    unsigned GetTraceLineSettings() const { return m_uTraceLineSettings; }
    void SetTraceLineSettings(unsigned settings) { m_uTraceLineSettings = settings; }

    // Traces from start to end; true when the line is free. Otherwise the
    // info (when given) holds the first hit along the line.
    bool TraceLine(const hkvVec3& start, const hkvVec3& end, unsigned collisionFlags, VisTraceLineInfo_t* info) const;
    // The same against the world geometry and the live entities with a valid
    // custom trace box (at the entity's position), except the two entities
    // given (either may be null).
    bool TraceLine(const hkvVec3& start, const hkvVec3& end, unsigned collisionFlags, const VisBaseEntity_cl* ignoreA,
                   const VisBaseEntity_cl* ignoreB, VisTraceLineInfo_t* info) const;
    // The same, giving only the point of the first hit (a trace that needs
    // no surface text copies none).
    bool TraceLine(const hkvVec3& start, const hkvVec3& end, unsigned collisionFlags, hkvVec3& touchPoint) const;

    // Traces from start to end against the trace boxes of the collection's
    // entities (each entity's custom trace box at its position; entities
    // without a valid box are not hit). Fills hits nearest first (equal
    // distances keep collection order) and answers their number.
    static int TraceLineEntities(const hkvVec3& start, const hkvVec3& end, const VisEntityCollection_cl& entities,
                                 std::vector<VisTraceEntityHit_t>& hits);
    // Where the segment start + t * d (t in 0..1) first enters the box;
    // false when it misses.
    static bool SegmentEntersBox(const hkvVec3& start, const hkvVec3& d, const hkvAlignedBBox& box, float& tHit);

private:
    unsigned m_uTraceLineSettings = 0;
};

namespace Vision {
VisCollisionToolkit_cl& GetCollisionToolkit();
}
