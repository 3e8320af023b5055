#pragma once
// A placed static mesh of the world: its submeshes with one surface each,
// and its collision settings (the filter bitmask and a behaviour value the
// bitmask leaves alone). Nothing is drawn; the values are recorded. Live
// instances and surfaces are known to VLiveObjects, so script handles to
// them stop resolving when they go.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VisSurface_cl {
public:
    explicit VisSurface_cl(std::string name);
    ~VisSurface_cl();
    VisSurface_cl(const VisSurface_cl&) = delete;
    VisSurface_cl& operator=(const VisSurface_cl&) = delete;
    const char* GetName() const { return m_name.c_str(); }

private:
    std::string m_name;
};

class VisStaticMeshInstance_cl {
public:
    // One surface per submesh, named "<name>_<index>".
    VisStaticMeshInstance_cl(const char* name, int submeshCount);
    ~VisStaticMeshInstance_cl();
    VisStaticMeshInstance_cl(const VisStaticMeshInstance_cl&) = delete;
    VisStaticMeshInstance_cl& operator=(const VisStaticMeshInstance_cl&) = delete;

    int GetSubmeshCount() const { return static_cast<int>(m_surfaces.size()); }
    // Null for an index outside 0 .. count - 1.
    VisSurface_cl* GetSurface(int index) const;

    void SetCollisionBitmask(std::uint32_t mask) { m_uCollisionMask = mask; }
    std::uint32_t GetCollisionBitmask() const { return m_uCollisionMask; }
    void SetCollisionBehavior(int behavior) { m_iCollisionBehavior = behavior; }
    int GetCollisionBehavior() const { return m_iCollisionBehavior; }

private:
    std::vector<std::unique_ptr<VisSurface_cl>> m_surfaces;
    std::uint32_t m_uCollisionMask = 0xFFFFFFFFu;
    int m_iCollisionBehavior = 0;
};
