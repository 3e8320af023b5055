#pragma once
// Prefabs: a ".vprefab" file lists entities (class, offset, object key) that
// are created together at a chosen position. The file is XML of our own:
//
//   <prefab>
//     <entity class="VisBaseEntity_cl" pos="0 100 0" key="Stage_Gate"/>
//   </prefab>
//
// The reader is bounded and all-or-nothing: at most kMaxEntities entities,
// texts of at most 255 bytes, finite offsets within 1e7.
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/VisLoadableResources.h"
#include "Engine/hkvMath.h"

class VisBaseEntity_cl;

// The objects one instantiation made, and where it placed them.
class VPrefabInstanceInfo {
public:
    VPrefabInstanceInfo() = default;
    ~VPrefabInstanceInfo() = default;  // the objects stay until Clear
    VPrefabInstanceInfo(const VPrefabInstanceInfo&) = delete;
    VPrefabInstanceInfo& operator=(const VPrefabInstanceInfo&) = delete;

    // Removes every object made (last first) and empties the list.
    void Clear();
    int GetCount() const { return static_cast<int>(m_Objects.size()); }
    VisBaseEntity_cl* GetObject(int i) const {
        return i >= 0 && i < GetCount() ? m_Objects[static_cast<std::size_t>(i)] : nullptr;
    }

    hkvVec3 m_vInstancePos{};
    hkvVec3 m_vInstanceEuler{};
    bool m_bOutputInstances = false;  // keep the made objects in the list

private:
    friend class VPrefab;
    std::vector<VisBaseEntity_cl*> m_Objects;  // live until Clear
};

class VPrefab : public VManagedResource {
public:
    static constexpr int kMaxEntities = 256;
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    struct Entry {
        std::string className;
        hkvVec3 offset{};
        std::string key;
    };

    explicit VPrefab(VisResourceManager_cl* owner) : VManagedResource(owner) {}

    // Creates the entities at the record's position plus their offsets; with
    // the output flag the record lists them. False when an entity class
    // cannot be made (those made before stay listed, so Clear removes them).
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
