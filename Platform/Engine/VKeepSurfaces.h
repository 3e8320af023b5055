#pragma once
// Saved surface settings, so that a surface switched to transparent can get
// its own settings back.
#include <map>

#include "Engine/VisStaticMeshInstance.h"

class VKeepSurfaces {
public:
    static VKeepSurfaces& GetInstance();
    void Set(const VisSurface_cl* surface) {
        if (surface) m_saved[surface] = static_cast<const VisSurfaceSettings&>(*surface);
    }
    // The saved settings, or null.
    const VisSurfaceSettings* Get(const VisSurface_cl* surface) const {
        auto it = m_saved.find(surface);
        return it == m_saved.end() ? nullptr : &it->second;
    }
    void Remove(const VisSurface_cl* surface) { m_saved.erase(surface); }
    int GetCount() const { return static_cast<int>(m_saved.size()); }
    void Cleanup() { m_saved.clear(); }

private:
    std::map<const VisSurface_cl*, VisSurfaceSettings> m_saved;
};
