#pragma once
// The engine's axis-aligned bounding box. An invalid box (min above max) is
// the empty box that expandToInclude grows from.
#include <cfloat>

#include "Engine/hkvMath.h"

class hkvAlignedBBox {
public:
    hkvVec3 m_vMin{FLT_MAX, FLT_MAX, FLT_MAX};
    hkvVec3 m_vMax{-FLT_MAX, -FLT_MAX, -FLT_MAX};

    constexpr hkvAlignedBBox() = default;
    constexpr hkvAlignedBBox(const hkvVec3& vMin, const hkvVec3& vMax) : m_vMin(vMin), m_vMax(vMax) {}

    void set(const hkvVec3& vMin, const hkvVec3& vMax) { m_vMin = vMin; m_vMax = vMax; }
    void setZero() { m_vMin.setZero(); m_vMax.setZero(); }
    bool isZero(float epsilon = 0.0f) const { return m_vMin.isZero(epsilon) && m_vMax.isZero(epsilon); }
    void setInvalid() { *this = hkvAlignedBBox(); }
    bool isValid() const {
        return m_vMin.isValid() && m_vMax.isValid() && m_vMin.x <= m_vMax.x && m_vMin.y <= m_vMax.y &&
               m_vMin.z <= m_vMax.z;
    }
    void setCenterAndSize(const hkvVec3& center, const hkvVec3& size) {
        m_vMin = center - size * 0.5f;
        m_vMax = center + size * 0.5f;
    }
    // Writes the eight corners: bit 0 of the index picks max x, bit 1 max y, bit 2 max z.
    void getCorners(hkvVec3* corners) const {
        for (int i = 0; i < 8; ++i)
            corners[i] = {(i & 1) ? m_vMax.x : m_vMin.x, (i & 2) ? m_vMax.y : m_vMin.y, (i & 4) ? m_vMax.z : m_vMin.z};
    }
    void expandToInclude(const hkvVec3& p) { m_vMin.setMin(p); m_vMax.setMax(p); }
    void expandToInclude(const hkvAlignedBBox& b) {
        if (!b.isValid()) return;
        expandToInclude(b.m_vMin);
        expandToInclude(b.m_vMax);
    }
    void translate(const hkvVec3& v) { m_vMin += v; m_vMax += v; }
    void scaleFromCenter(const hkvVec3& factors) {
        const hkvVec3 c = getCenter();
        const hkvVec3 half = (m_vMax - m_vMin).compMul(factors) * 0.5f;
        m_vMin = c - half;
        m_vMax = c + half;
    }
    void scaleFromOrigin(const hkvVec3& factors) {
        hkvVec3 a = m_vMin.compMul(factors), b = m_vMax.compMul(factors);
        m_vMin = a; m_vMin.setMin(b);
        m_vMax = a; m_vMax.setMax(b);
    }
    void addBoundary(const hkvVec3& amount) { m_vMin -= amount; m_vMax += amount; }
    // Grows the shorter sides about the centre to the longest side.
    void expandToCube() {
        const float side = std::fmax(getSizeX(), std::fmax(getSizeY(), getSizeZ()));
        setCenterAndSize(getCenter(), {side, side, side});
    }
    bool isIdentical(const hkvAlignedBBox& o) const { return m_vMin.isIdentical(o.m_vMin) && m_vMax.isIdentical(o.m_vMax); }
    bool isEqual(const hkvAlignedBBox& o, float epsilon) const {
        return m_vMin.isEqual(o.m_vMin, epsilon) && m_vMax.isEqual(o.m_vMax, epsilon);
    }
    hkvVec3 getCenter() const { return (m_vMin + m_vMax) * 0.5f; }
    float getSizeX() const { return m_vMax.x - m_vMin.x; }
    float getSizeY() const { return m_vMax.y - m_vMin.y; }
    float getSizeZ() const { return m_vMax.z - m_vMin.z; }
    bool contains(const hkvVec3& p) const {
        return p.x >= m_vMin.x && p.x <= m_vMax.x && p.y >= m_vMin.y && p.y <= m_vMax.y && p.z >= m_vMin.z &&
               p.z <= m_vMax.z;
    }
    bool contains(const hkvAlignedBBox& b) const { return contains(b.m_vMin) && contains(b.m_vMax); }
    bool overlaps(const hkvAlignedBBox& b) const {
        return m_vMin.x <= b.m_vMax.x && b.m_vMin.x <= m_vMax.x && m_vMin.y <= b.m_vMax.y && b.m_vMin.y <= m_vMax.y &&
               m_vMin.z <= b.m_vMax.z && b.m_vMin.z <= m_vMax.z;
    }
    hkvVec3 getClampedPosition(const hkvVec3& p) const {
        hkvVec3 c = p;
        c.clampTo(m_vMin, m_vMax);
        return c;
    }
    float getDistanceToSquared(const hkvVec3& p) const { return getClampedPosition(p).getDistanceToSquared(p); }
    float getDistanceTo(const hkvVec3& p) const { return std::sqrt(getDistanceToSquared(p)); }
    // Where the ray start + t * dir (t >= 0) enters the box; a start inside
    // gives t = 0 (and a zero normal). False when the ray misses or the box
    // is invalid. The normal is the entered face's, pointing out of the box.
    bool getRayIntersection(const hkvVec3& start, const hkvVec3& dir, float* outFraction = nullptr,
                            hkvVec3* outPoint = nullptr, hkvVec3* outNormal = nullptr) const;
    bool operator==(const hkvAlignedBBox& o) const { return isIdentical(o); }
    bool operator!=(const hkvAlignedBBox& o) const { return !isIdentical(o); }
};
