#pragma once
// The minimap's entities: a flag at a fixed point or event box
// (HUDFlagAdapter) and a mover followed live (HUDEntityAdapter). Mode 0
// maps the source's world position through the current minimap area; mode
// 1 answers the map position stored in the entity (an edge placement).
#include "UI/Dialog/Map/VUserInterfaceMapEntity.h"

namespace MinimapAdapters {

class HUDFlagAdapter : public VUserInterfaceMapEntity {
public:
    using VUserInterfaceMapEntity::VUserInterfaceMapEntity;
    hkvVec2 GetMapPosition(float scale, int mode) override;
    // Pinned to the edge (default mode 1): the direction to the thing, on a
    // turning map (option "MiniMapRotation" 1) with the camera's look yaw
    // and 180 added; at its place: 0.
    float GetMapRotation() override;
};

class HUDEntityAdapter : public VUserInterfaceMapEntity {
public:
    using VUserInterfaceMapEntity::VUserInterfaceMapEntity;
    hkvVec2 GetMapPosition(float scale, int mode) override;
    // Pinned to the edge: as the flag's; at its place: the mover's facing
    // yaw (0 once it is gone).
    float GetMapRotation() override;
};

}  // namespace MinimapAdapters
