#pragma once
// One square of the personal room's placement grid: its place in the room's
// own unrotated frame and in the world, its state and who covers it, and the
// three effects that show it free, fitting or blocked.
#include <cstdint>

#include "Engine/VRefCounter.h"
#include "Engine/hkvMath.h"

class VisParticleEffect_cl;

struct PlacementCell {
    enum State : std::int32_t { kFree = 0, kFits = 1, kBlocked = 2 };

    std::uint32_t id = 0;
    hkvVec3 gridPoint;
    hkvVec3 worldPoint;
    std::int32_t state = kFree;
    std::int64_t occupant = -1;
    VSmartPtr<VisParticleEffect_cl> normal;
    VSmartPtr<VisParticleEffect_cl> red;
    VSmartPtr<VisParticleEffect_cl> green;
};

// Where a flowerpot's plant stands and what the HUD shows of it.
struct FlowerpotState {
    std::uint32_t potNumber = 0;
    float lastGrowth = 0.0f;
    std::uint8_t markerShown = 0;
    class VisBaseEntity_cl* plant = nullptr;
};
