#pragma once
// The minimap's entities: a flag at a fixed point or event box
// (HUDFlagAdapter) and a mover followed live (HUDEntityAdapter). Mode 0
// maps the source's world position through the current minimap area; mode
// 1 answers the map position stored in the entity (an edge placement).
#include "UI/Map/VUserInterfaceMapEntity.h"

namespace MinimapAdapters {

class HUDFlagAdapter : public VUserInterfaceMapEntity {
public:
    using VUserInterfaceMapEntity::VUserInterfaceMapEntity;
    hkvVec2 GetMapPosition(float scale, int mode) override;
    float GetMapRotation() override { return GetDirectionAngle(); }
};

class HUDEntityAdapter : public VUserInterfaceMapEntity {
public:
    using VUserInterfaceMapEntity::VUserInterfaceMapEntity;
    hkvVec2 GetMapPosition(float scale, int mode) override;
    float GetMapRotation() override { return GetDirectionAngle(); }
};

}  // namespace MinimapAdapters
