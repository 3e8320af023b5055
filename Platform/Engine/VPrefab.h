#pragma once
// Prefabs: a ".vprefab" file lists entities (class, offset, object key) and
// particle effects (effect file, offset) that are created together at a
// chosen position, in the file's order. The file is XML of our own:
//
//   <prefab>
//     <entity class="VisBaseEntity_cl" pos="0 100 0" key="Stage_Gate"/>
//     <effect file="FXs/Common/EF_Greed_Red.vpfx" pos="0 0 20"/>
//     <staticmesh mesh="Stage_Floor" pos="0 0 -5" submeshes="2"/>
//   </prefab>
//
// Other elements are passed over. The reader is bounded and all-or-nothing:
// at most kMaxEntities entities, effects and static meshes together, texts
// of at most 255 bytes, finite offsets within 1e7, 1 to kMaxSubmeshes
// sub-meshes a static mesh (1 when not given).
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/VisLoadableResources.h"
#include "Engine/hkvMath.h"

#include <memory>

class VisBaseEntity_cl;
class VisParticleEffect_cl;
class VisStaticMeshInstance_cl;

// The objects one instantiation made, and where it placed them. Each object
// is an entity, a particle effect or a static mesh instance; the static
// meshes belong to the record (listed with or without the output flag).
class VPrefabInstanceInfo {
public:
    VPrefabInstanceInfo() = default;
    // The entities stay in the world until Clear; the references to the
    // effects are let go.
    ~VPrefabInstanceInfo();
    VPrefabInstanceInfo(const VPrefabInstanceInfo&) = delete;
    VPrefabInstanceInfo& operator=(const VPrefabInstanceInfo&) = delete;

    // Removes every object made (last first; an effect is finished) and
    // empties the list.
    void Clear();
    int GetCount() const { return static_cast<int>(m_Objects.size()); }
    // The entity at the index; null for an effect or an index outside.
    VisBaseEntity_cl* GetObject(int i) const {
        return i >= 0 && i < GetCount() ? m_Objects[static_cast<std::size_t>(i)].entity : nullptr;
    }
    // The particle effect at the index; null for an entity or outside.
    VisParticleEffect_cl* GetParticleEffect(int i) const {
        return i >= 0 && i < GetCount() ? m_Objects[static_cast<std::size_t>(i)].effect : nullptr;
    }
    // The static mesh instance at the index; null for another object or
    // outside.
    VisStaticMeshInstance_cl* GetStaticMesh(int i) const {
        return i >= 0 && i < GetCount() ? m_Objects[static_cast<std::size_t>(i)].mesh.get() : nullptr;
    }

    hkvVec3 m_vInstancePos{};
    hkvVec3 m_vInstanceEuler{};
    bool m_bOutputInstances = false;  // keep the made objects in the list

private:
    friend class VPrefab;
    struct Object {
        VisBaseEntity_cl* entity = nullptr;      // live until Clear
        VisParticleEffect_cl* effect = nullptr;  // one reference held
        std::unique_ptr<VisStaticMeshInstance_cl> mesh;  // owned
    };
    std::vector<Object> m_Objects;
};

class VPrefab : public VManagedResource {
public:
    static constexpr int kMaxEntities = 256;
    static constexpr int kMaxSubmeshes = 64;
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    struct Entry {
        std::string className;   // an entity's class (empty for an effect)
        hkvVec3 offset{};
        std::string key;
        std::string effectFile;  // an effect's file (empty for an entity)
        std::string meshName;    // a static mesh's name (empty for the others)
        int submeshCount = 0;    // a static mesh's sub-meshes
    };

    explicit VPrefab(VisResourceManager_cl* owner) : VManagedResource(owner) {}

    // Creates the entities and effects at the record's position plus their
    // offsets; with the output flag the record lists them (without it the
    // effects go to the engine's effect collection). False when an entity
    // class cannot be made or an effect file is missing (those made before
    // stay listed, so Clear removes them).
    bool Instantiate(VPrefabInstanceInfo& info, bool addToScene = true) const;
    const std::vector<Entry>& GetEntries() const { return m_Entries; }

    // Reads prefab text; all or nothing.
    [[nodiscard]] static bool Parse(const char* data, std::size_t size, std::vector<Entry>& out, std::string& error);

private:
    friend class VPrefabManager;
    std::vector<Entry> m_Entries;
};

class VPrefabManager : public VisFileResourceManager_cl {
public:
    VPrefabManager() : VisFileResourceManager_cl("Prefabs") {}
    static VPrefabManager& GlobalManager();
    // The prefab of the file, read once and kept; null (logged through the
    // engine's last error) when missing or damaged.
    VPrefab* LoadPrefab(const char* file);
};
