#pragma once
// A view frustum: up to six planes (a, b, c, d). A point whose value
// a*x + b*y + c*z + d is above 0 lies outside that plane. A frustum without
// planes holds everything (a headless context sets none until told).
#include "Engine/hkvMath.h"

struct VisFrustumPlane {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    float Evaluate(const hkvVec3& p) const { return a * p.x + b * p.y + c * p.z + d; }
};

class VisFrustum_cl {
public:
    static constexpr int kMaxPlanes = 6;
    // False (and unchanged) when the frustum already has six planes.
    bool AddPlane(const VisFrustumPlane& plane) {
        if (m_iCount >= kMaxPlanes) return false;
        m_Planes[m_iCount++] = plane;
        return true;
    }
    int GetNumPlanes() const { return m_iCount; }
    // The plane of an index 0..count-1 (a zero plane otherwise).
    const VisFrustumPlane& GetPlane(int index) const {
        static const VisFrustumPlane none;
        return index >= 0 && index < m_iCount ? m_Planes[index] : none;
    }
    void Clear() { m_iCount = 0; }

private:
    VisFrustumPlane m_Planes[kMaxPlanes];
    int m_iCount = 0;
};
