#pragma once
// Navigation meshes of the world stand-in. A mesh file is XML of our own: a
// "navmesh" root with "area" elements, each a walkable box:
//
//   <navmesh><area min="-1000 -1000 -50" max="1000 1000 50"/></navmesh>
//
// Reading is bounded (file size, area count, finite coordinates) and
// all-or-nothing.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Engine/hkvAlignedBBox.h"

class vHavokAiNavMeshInstance {
public:
    static constexpr int kMaxAreas = 4096;
    [[nodiscard]] static bool Parse(const char* text, std::size_t length, std::vector<hkvAlignedBBox>& areas,
                                    std::string& error);

    vHavokAiNavMeshInstance(std::string file, std::vector<hkvAlignedBBox> areas)
        : m_file(std::move(file)), m_Areas(std::move(areas)) {}
    const std::string& GetFileName() const { return m_file; }
    const std::vector<hkvAlignedBBox>& GetAreas() const { return m_Areas; }
    // A walkable area holds the point (heights included).
    bool IsPointOnMesh(const hkvVec3& point) const;

private:
    std::string m_file;
    std::vector<hkvAlignedBBox> m_Areas;
};

// The navigation elements in the world: the loaded mesh instances.
class vHavokAiElementManager {
public:
    static vHavokAiElementManager& GlobalManager();
    void Add(std::unique_ptr<vHavokAiNavMeshInstance> instance) { m_Instances.push_back(std::move(instance)); }
    int GetNavMeshInstanceCount() const { return static_cast<int>(m_Instances.size()); }
    vHavokAiNavMeshInstance* GetNavMeshInstance(int index) const;
    // Disposes every instance.
    void DisposeAllNavMeshInstances() { m_Instances.clear(); }

private:
    std::vector<std::unique_ptr<vHavokAiNavMeshInstance>> m_Instances;
};
