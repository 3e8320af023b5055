#pragma once
// Geometry the world code shares.
class hkvAlignedBBox;
class hkvVec3;

// True when the point lies in the box widened by the radius on x and y (its
// height range unchanged). Bounds are single precision and inclusive; a NaN
// anywhere makes the answer false; a negative radius shrinks the box.
bool IsPointInBoxWithRadius(const hkvAlignedBBox& box, const float& radius, const hkvVec3& point);
