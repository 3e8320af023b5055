#pragma once
// Saved surface settings, so that a surface switched to transparent can get
// its own settings back.
#include <algorithm>
#include <utility>
#include <vector>

#include "Engine/VisStaticMeshInstance.h"

class VKeepSurfaces {
public:
    static VKeepSurfaces& GetInstance();
    // Saves the surface's settings (again, when it is saved already). The
    // list keeps its capacity, so fading the same few meshes back and forth
    // allocates nothing once it has grown.
    void Set(const VisSurface_cl* surface) {
        if (!surface) return;
        const VisSurfaceSettings& settings = static_cast<const VisSurfaceSettings&>(*surface);
        if (Entry* entry = Find(surface)) entry->second = settings;
        else m_saved.emplace_back(surface, settings);
    }
    // The saved settings, or null.
    const VisSurfaceSettings* Get(const VisSurface_cl* surface) const {
        const Entry* entry = const_cast<VKeepSurfaces*>(this)->Find(surface);
        return entry ? &entry->second : nullptr;
    }
    void Remove(const VisSurface_cl* surface) {
        if (Entry* entry = Find(surface)) {
            *entry = std::move(m_saved.back());
            m_saved.pop_back();
        }
    }
    int GetCount() const { return static_cast<int>(m_saved.size()); }
    void Cleanup() { m_saved.clear(); }

private:
    using Entry = std::pair<const VisSurface_cl*, VisSurfaceSettings>;
    Entry* Find(const VisSurface_cl* surface) {
        auto it = std::find_if(m_saved.begin(), m_saved.end(), [surface](const Entry& e) { return e.first == surface; });
        return it == m_saved.end() ? nullptr : &*it;
    }
    std::vector<Entry> m_saved;  // a few dozen surfaces at most: a scan beats a tree
};
