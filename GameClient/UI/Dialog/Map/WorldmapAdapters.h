#pragma once
// The world map's entities: a mover followed live (HUDEntityAdapter) and an
// event box, portal or quest mark (HUDFlagAdapter). Both map through the
// current world-map area; the mode argument is not used.
#include "UI/Dialog/Map/VUserInterfaceMapEntity.h"

namespace WorldmapAdapters {

class HUDEntityAdapter : public VUserInterfaceMapEntity {
public:
    using VUserInterfaceMapEntity::VUserInterfaceMapEntity;
    hkvVec2 GetMapPosition(float scale, int mode) override;
    float GetMapRotation() override;
};

class HUDFlagAdapter : public VUserInterfaceMapEntity {
public:
    using VUserInterfaceMapEntity::VUserInterfaceMapEntity;
    hkvVec2 GetMapPosition(float scale, int mode) override;
    float GetMapRotation() override { return 0.0f; }  // a flag does not turn with its source
};

}  // namespace WorldmapAdapters
