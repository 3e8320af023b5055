#pragma once
// What a map view tells its icons: the scale of map positions, the matrix
// from map space into the icon layers' space, the local player's map
// position, the view's range and whether icons send their label texts.
// The minimap, the world map and the regional map implement it beside their
// UI base.
#include "Engine/hkvMath.h"
#include "UiMovie/ScaleformMatrix.h"

class VUserInterfaceMapViewBase {
public:
    virtual ~VUserInterfaceMapViewBase() = default;
    virtual float GetMapScale() const = 0;
    virtual bool IsZoomed() const = 0;
    virtual void SetZoomed(bool zoomed) = 0;
    virtual const Scaleform::Render::Matrix2F* GetMapToClipMatrix() const = 0;
    virtual const hkvVec2* GetPlayerMapPosition() const = 0;
    virtual float GetViewRange() const = 0;
    virtual float GetViewRangeSquared() const = 0;
    virtual bool ShowsIconLabels() const { return false; }
};
