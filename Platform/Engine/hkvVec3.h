/*
 * Offers a three-float value type that starts at zero, with constexpr arithmetic; length and
 * distance go through std::sqrt.
 */
#pragma once
// The engine's three-float vector.
#include <cmath>

struct hkvVec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr hkvVec3() = default;
    constexpr hkvVec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr hkvVec3 operator+(const hkvVec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr hkvVec3 operator-(const hkvVec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr hkvVec3 operator*(float f) const { return {x * f, y * f, z * f}; }
    // Compares component by component without tolerance: 0 equals -0, and a vector holding NaN
    // differs even from itself.
    constexpr bool operator==(const hkvVec3& o) const = default;

    float getLength() const { return std::sqrt(x * x + y * y + z * z); }
    float getDistanceTo(const hkvVec3& o) const { return (*this - o).getLength(); }
};
