// Whether one mover stands inside another's collision cylinder.
#include <cmath>

#include "GamePlugin/CMover.h"

bool CMover::IsInside(const CMover& other) const {
    if (&other == this) return false;
    const float radius = other.GetCollisionRadius();
    if (!(radius > 0.0f) || !std::isfinite(radius)) return false;
    const hkvVec3 self = GetPosition();
    const hkvVec3 body = other.GetPosition();
    const float dx = self.x - body.x, dy = self.y - body.y, dz = self.z - body.z;
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz)) return false;
    if (dx * dx + dy * dy >= radius * radius) return false;
    // A body without height still counts at its own level.
    const float height = std::isfinite(other.GetCollisionHeight()) && other.GetCollisionHeight() > 0.0f
                             ? other.GetCollisionHeight()
                             : 0.0f;
    return dz >= 0.0f && dz <= height;
}
