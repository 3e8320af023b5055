#pragma once
// A line through a point along a direction.
#include <cmath>

#include "Engine/hkvMath.h"

class VLine {
public:
    VLine(const hkvVec3& point, const hkvVec3& direction) : m_vPoint(point), m_vDir(direction) {}
    // The closest points of this line and the other. A zero direction makes
    // that line a point. False for parallel lines (no single pair).
    bool GetClosestPoints(const VLine& other, hkvVec3& onThis, hkvVec3& onOther) const {
        const hkvVec3 w = m_vPoint - other.m_vPoint;
        const float a = m_vDir.dot(m_vDir), b = m_vDir.dot(other.m_vDir), c = other.m_vDir.dot(other.m_vDir);
        const float d = m_vDir.dot(w), e = other.m_vDir.dot(w);
        if (a <= 0.0f || c <= 0.0f) {
            onThis = m_vPoint;
            onOther = other.m_vPoint;
            if (a > 0.0f) onThis = m_vPoint + m_vDir * ((other.m_vPoint - m_vPoint).dot(m_vDir) / a);
            if (c > 0.0f) onOther = other.m_vPoint + other.m_vDir * ((m_vPoint - other.m_vPoint).dot(other.m_vDir) / c);
            return true;
        }
        const float denom = a * c - b * b;
        if (std::fabs(denom) <= 1e-6f * a * c) return false;
        const float s = (b * e - c * d) / denom;
        const float t = (a * e - b * d) / denom;
        onThis = m_vPoint + m_vDir * s;
        onOther = other.m_vPoint + other.m_vDir * t;
        return true;
    }

private:
    hkvVec3 m_vPoint, m_vDir;
};
