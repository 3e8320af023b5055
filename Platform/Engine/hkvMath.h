#pragma once
// The engine's small math types: 2- and 3-component float vectors and the
// angle helpers game code uses with them. Header-only and lean to include;
// the 3x3 matrix and the bounding box live beside it (hkvMat3.h,
// hkvAlignedBBox.h).
#include <cmath>

namespace hkvMath {
inline constexpr float pi() { return 3.14159265358979323846f; }
inline constexpr float Deg2Rad(float degrees) { return degrees * (pi() / 180.0f); }
inline constexpr float Rad2Deg(float radians) { return radians * (180.0f / pi()); }
template <typename T>
inline constexpr T clamp(T value, T low, T high) { return value < low ? low : (value > high ? high : value); }
inline bool isFiniteNumber(float value) { return std::isfinite(value); }
inline bool isFloatEqual(float a, float b, float epsilon = 0.00001f) { return std::fabs(a - b) <= epsilon; }
}  // namespace hkvMath

class hkvVec2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr hkvVec2() = default;
    constexpr hkvVec2(float ix, float iy) : x(ix), y(iy) {}

    void set(float ix, float iy) { x = ix; y = iy; }
    void setZero() { x = y = 0.0f; }
    bool isZero(float epsilon = 0.0f) const { return std::fabs(x) <= epsilon && std::fabs(y) <= epsilon; }
    bool isValid() const { return std::isfinite(x) && std::isfinite(y); }
    float dot(const hkvVec2& o) const { return x * o.x + y * o.y; }
    float getLengthSquared() const { return x * x + y * y; }
    float getLength() const { return std::sqrt(getLengthSquared()); }
    // Normalises in place when the length is usable; returns false (vector unchanged) otherwise.
    bool normalizeIfNotZero() {
        const float len = getLength();
        if (!(len > 0.0f) || !std::isfinite(len)) return false;
        x /= len; y /= len;
        return true;
    }
    hkvVec2 operator+(const hkvVec2& o) const { return {x + o.x, y + o.y}; }
    hkvVec2 operator-(const hkvVec2& o) const { return {x - o.x, y - o.y}; }
    hkvVec2 operator-() const { return {-x, -y}; }
    hkvVec2 operator*(float f) const { return {x * f, y * f}; }
    hkvVec2 operator/(float f) const { return {x / f, y / f}; }
    hkvVec2& operator+=(const hkvVec2& o) { x += o.x; y += o.y; return *this; }
    hkvVec2& operator-=(const hkvVec2& o) { x -= o.x; y -= o.y; return *this; }
    hkvVec2& operator*=(float f) { x *= f; y *= f; return *this; }
    bool operator==(const hkvVec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const hkvVec2& o) const { return !(*this == o); }
};

class hkvVec3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr hkvVec3() = default;
    constexpr hkvVec3(float ix, float iy, float iz) : x(ix), y(iy), z(iz) {}
    static constexpr hkvVec3 ZeroVector() { return {}; }

    void set(float ix, float iy, float iz) { x = ix; y = iy; z = iz; }
    void set(float all) { x = y = z = all; }
    void setZero() { x = y = z = 0.0f; }
    bool isZero(float epsilon = 0.0f) const {
        return std::fabs(x) <= epsilon && std::fabs(y) <= epsilon && std::fabs(z) <= epsilon;
    }
    bool isValid() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    bool isEqual(const hkvVec3& o, float epsilon) const {
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon && std::fabs(z - o.z) <= epsilon;
    }
    bool isIdentical(const hkvVec3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool isNormalized(float epsilon = 0.001f) const { return std::fabs(getLengthSquared() - 1.0f) <= epsilon; }

    float dot(const hkvVec3& o) const { return x * o.x + y * o.y + z * o.z; }
    hkvVec3 cross(const hkvVec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float getLengthSquared() const { return x * x + y * y + z * z; }
    float getLength() const { return std::sqrt(getLengthSquared()); }
    float getDistanceToSquared(const hkvVec3& o) const { return (*this - o).getLengthSquared(); }
    float getDistanceTo(const hkvVec3& o) const { return (*this - o).getLength(); }
    // Planar (x, y) helpers: the ground plane of the world.
    float getLengthXY() const { return std::sqrt(x * x + y * y); }
    float getDistanceToXY(const hkvVec3& o) const { return (*this - o).getLengthXY(); }

    // Normalises in place when the length is usable; returns false (vector unchanged) otherwise.
    bool normalizeIfNotZero() {
        const float len = getLength();
        if (!(len > 0.0f) || !std::isfinite(len)) return false;
        x /= len; y /= len; z /= len;
        return true;
    }
    // Normalises in place and returns the former length; a zero or invalid vector becomes zero.
    float normalize() {
        const float len = getLength();
        if (!(len > 0.0f) || !std::isfinite(len)) { setZero(); return 0.0f; }
        x /= len; y /= len; z /= len;
        return len;
    }
    hkvVec3 getNormalized() const { hkvVec3 v(*this); v.normalize(); return v; }
    hkvVec2 getAsVec2() const { return {x, y}; }
    // 1 / length; 0 for a zero vector.
    float getLengthInverse() const {
        const float len = getLength();
        return len > 0.0f ? 1.0f / len : 0.0f;
    }
    // Normalises; a zero or invalid vector becomes the x axis so the result
    // always has unit length.
    void normalizedEnsureUnitLength() {
        if (normalize() == 0.0f) set(1.0f, 0.0f, 0.0f);
    }
    // Scales to the given length; false (unchanged) for a zero vector.
    bool setLength(float length) {
        if (!normalizeIfNotZero()) return false;
        *this *= length;
        return true;
    }
    void negate() { x = -x; y = -y; z = -z; }
    void setMin(const hkvVec3& o) { x = std::fmin(x, o.x); y = std::fmin(y, o.y); z = std::fmin(z, o.z); }
    void setMax(const hkvVec3& o) { x = std::fmax(x, o.x); y = std::fmax(y, o.y); z = std::fmax(z, o.z); }
    void clampTo(const hkvVec3& low, const hkvVec3& high) { setMax(low); setMin(high); }
    void setAbs() { x = std::fabs(x); y = std::fabs(y); z = std::fabs(z); }
    // this = a + (b - a) * t
    void setInterpolate(const hkvVec3& a, const hkvVec3& b, float t) { *this = a + (b - a) * t; }
    // Some unit vector perpendicular to this one (this must not be zero).
    hkvVec3 getOrthogonalVector() const {
        const hkvVec3 axis = std::fabs(x) < 0.9f ? hkvVec3(1.0f, 0.0f, 0.0f) : hkvVec3(0.0f, 1.0f, 0.0f);
        return cross(axis).getNormalized();
    }
    // Mirrors this vector at the plane with the given (unit) normal.
    void reflect(const hkvVec3& normal) { *this -= normal * (2.0f * dot(normal)); }
    hkvVec3 getReflected(const hkvVec3& normal) const { hkvVec3 v(*this); v.reflect(normal); return v; }
    // Removes the part along the given (unit) direction.
    void makeOrthogonalTo(const hkvVec3& direction) { *this -= direction * dot(direction); }
    hkvVec3 compMul(const hkvVec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    hkvVec3 compDiv(const hkvVec3& o) const { return {x / o.x, y / o.y, z / o.z}; }

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    hkvVec3 operator+(const hkvVec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    hkvVec3 operator-(const hkvVec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    hkvVec3 operator-() const { return {-x, -y, -z}; }
    hkvVec3 operator*(float f) const { return {x * f, y * f, z * f}; }
    hkvVec3 operator/(float f) const { return {x / f, y / f, z / f}; }
    hkvVec3& operator+=(const hkvVec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    hkvVec3& operator-=(const hkvVec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    hkvVec3& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
    hkvVec3& operator/=(float f) { x /= f; y /= f; z /= f; return *this; }
    bool operator==(const hkvVec3& o) const { return isIdentical(o); }
    bool operator!=(const hkvVec3& o) const { return !isIdentical(o); }
};

inline hkvVec3 operator*(float f, const hkvVec3& v) { return v * f; }
inline hkvVec2 operator*(float f, const hkvVec2& v) { return v * f; }
