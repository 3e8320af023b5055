#pragma once
// The engine's static mesh instances: placed world meshes with their
// sub-mesh instances and surfaces, a collision bitmask and a behaviour value
// the bitmask leaves alone, object flags, a mesh resource name, a world box
// and two identifiers the element table finds them by. Nothing is drawn; the
// values are kept as set. Live instances and surfaces are known to
// VLiveObjects, so script handles to them stop resolving when they go.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/hkvAlignedBBox.h"

class VisTypedEngineObject_cl;
class VisVisibilityZone_cl;

// A surface's drawing settings (copied to keep and give back).
struct VisSurfaceSettings {
    struct Effect {
        std::string library, name, params;
        bool operator==(const Effect&) const = default;
    };
    int m_iTransparency = 0;  // 0 opaque, 2 alpha blended
    std::uint8_t m_blend[2] = {0, 0};
    std::uint32_t m_iUserWord = 0;  // a spare word callers may use
    bool m_bHasEffect = false;
    Effect m_effect;
    // Null clears the effect.
    void SetEffect(const Effect* effect) {
        m_bHasEffect = effect != nullptr;
        m_effect = effect ? *effect : Effect{};
    }
};

// A surface: its name and drawing settings.
class VisSurface_cl : public VisSurfaceSettings {
public:
    explicit VisSurface_cl(std::string name = {});
    ~VisSurface_cl();
    VisSurface_cl(const VisSurface_cl&) = delete;
    VisSurface_cl& operator=(const VisSurface_cl&) = delete;
    const char* GetName() const { return m_name.c_str(); }
    // The texture drawn on the surface in place of its own (not owned; the
    // texture manager keeps it).
    void SetBaseTexture(class VTextureObject* texture) { m_pBaseTexture = texture; }
    class VTextureObject* GetBaseTexture() const { return m_pBaseTexture; }

private:
    std::string m_name;
    class VTextureObject* m_pBaseTexture = nullptr;
};

class VisStaticSubmeshInstance_cl {
public:
    explicit VisStaticSubmeshInstance_cl(std::string surfaceName) : m_surface(std::move(surfaceName)) {}
    VisSurface_cl* GetSurface() { return &m_surface; }
    bool m_bMarked = false;
    // The render contexts it is drawn in (a mask of context bits; 0 hides it).
    unsigned GetVisibleMask() const { return m_iVisibleMask; }
    void SetVisibleMask(unsigned mask) { m_iVisibleMask = mask; }
    // The visible mask its sub-mesh's geometry allows (the mesh's geometry
    // info); every bit unless the mesh resource limits it.
    unsigned GetGeometryVisibleMask() const { return m_iGeometryVisibleMask; }
    void SetGeometryVisibleMask(unsigned mask) { m_iGeometryVisibleMask = mask; }
    // The object the sub-mesh is drawn for (null: the scene's own); not
    // owned, the owner outlives what it is given.
    void SetOwner(VisTypedEngineObject_cl* owner) { m_pOwner = owner; }
    VisTypedEngineObject_cl* GetOwner() const { return m_pOwner; }

private:
    VisSurface_cl m_surface;
    VisTypedEngineObject_cl* m_pOwner = nullptr;
    unsigned m_iVisibleMask = 0xFFFFFFFFu;
    unsigned m_iGeometryVisibleMask = 0xFFFFFFFFu;
};

// The placement of an instance: a rotation (a row-major 3 x 3 matrix) and a
// translation.
struct VisStaticMeshTransform {
    float rotation[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    hkvVec3 translation;
    // Every element within the tolerance of the identity's.
    bool IsIdentity(float epsilon) const;
};

class VisStaticMeshInstance_cl {
public:
    // Surfaces are named "<mesh name>_<index>"; at most 1024 sub-meshes.
    // The collision bitmask starts at 0.
    VisStaticMeshInstance_cl(std::uint32_t id1, std::uint32_t id2, const hkvAlignedBBox& box, std::string meshName,
                             int submeshCount);
    // A mesh placed by name alone (identifiers 0, an empty box); it collides
    // with everything until told otherwise.
    VisStaticMeshInstance_cl(const char* name, int submeshCount);
    // A mesh placed by name whose sub-meshes carry the named surfaces.
    VisStaticMeshInstance_cl(const char* name, const std::vector<std::string>& surfaceNames);
    // The first live instance of the mesh name, or null.
    static VisStaticMeshInstance_cl* SearchByName(const char* meshName);
    ~VisStaticMeshInstance_cl();
    VisStaticMeshInstance_cl(const VisStaticMeshInstance_cl&) = delete;
    VisStaticMeshInstance_cl& operator=(const VisStaticMeshInstance_cl&) = delete;

    unsigned GetCollisionBitmask() const { return m_iCollisionBitmask; }
    void SetCollisionBitmask(unsigned mask) { m_iCollisionBitmask = mask; }
    // The same, as the engine's second setter that does not rebuild the
    // physics representation (nothing to rebuild here).
    void SetCollisionBitmask2(unsigned mask) { m_iCollisionBitmask = mask; }

    // References held by others than the instance's owner (the scene or
    // the test that placed it, which frees it): a holder adds one and
    // releases it when done; freeing does not wait for them.
    void AddRef() { ++m_iRefCount; }
    void Release() {
        if (m_iRefCount > 0) --m_iRefCount;
    }
    int GetRefCount() const { return m_iRefCount; }
    void SetCollisionBehavior(int behavior) { m_iCollisionBehavior = behavior; }
    int GetCollisionBehavior() const { return m_iCollisionBehavior; }
    unsigned GetObjectFlags() const { return m_iObjectFlags; }
    void SetObjectFlags(unsigned flags) { m_iObjectFlags = flags; }
    // Empty: no mesh resource.
    const std::string& GetMeshName() const { return m_meshName; }
    const hkvAlignedBBox& GetBoundingBox() const { return m_box; }
    std::uint32_t GetId1() const { return m_id1; }
    std::uint32_t GetId2() const { return m_id2; }
    int GetSubmeshInstanceCount() const { return static_cast<int>(m_submeshes.size()); }
    // Null for an index outside 0 .. count - 1.
    VisStaticSubmeshInstance_cl* GetSubmeshInstance(int i) {
        return i >= 0 && i < GetSubmeshInstanceCount() ? m_submeshes[static_cast<std::size_t>(i)].get() : nullptr;
    }
    VisSurface_cl* GetSurface(int i) const {
        return i >= 0 && i < GetSubmeshInstanceCount() ? m_submeshes[static_cast<std::size_t>(i)]->GetSurface()
                                                       : nullptr;
    }

    // The placement; setting it redoes the cached identity test with the
    // tolerance.
    const VisStaticMeshTransform& GetTransform() const { return m_transform; }
    void SetTransform(const VisStaticMeshTransform& transform, float identityEpsilon = 1e-5f);
    bool IsIdentityTransform() const { return m_bIdentityTransform; }
    // Whether the scene's own pass draws the instance (on until cleared: a
    // window that draws the instance itself takes it out).
    bool IsDrawnByScene() const { return m_bDrawnByScene; }
    void SetDrawnByScene(bool drawn) { m_bDrawnByScene = drawn; }

    // Visibility zones (Engine/VisVisibilityZone.h): assigning sorts the
    // instance into every zone of the scene manager that its placed box
    // touches (its placed position for a mesh without a box); removing takes
    // it out of all. A new instance is in none; one that goes leaves them.
    void AssignToVisibilityZones();
    void RemoveFromAllVisibilityZones();
    int GetVisibilityZoneCount() const { return static_cast<int>(m_zones.size()); }
    VisVisibilityZone_cl* GetVisibilityZone(int i) const {
        return i >= 0 && i < GetVisibilityZoneCount() ? m_zones[static_cast<std::size_t>(i)] : nullptr;
    }

    // The element table: the live instance with these identifiers, or null.
    static VisStaticMeshInstance_cl* FindElement(std::uint32_t id1, std::uint32_t id2);
    // Whether the element table still holds this instance (hits of an
    // earlier cast may name one freed since).
    static bool IsLive(const void* instance);

private:
    friend class VisVisibilityZone_cl;
    std::uint32_t m_id1, m_id2;
    hkvAlignedBBox m_box;
    std::string m_meshName;
    std::vector<std::unique_ptr<VisStaticSubmeshInstance_cl>> m_submeshes;
    unsigned m_iCollisionBitmask = 0;
    int m_iCollisionBehavior = 0;
    unsigned m_iObjectFlags = 0;
    int m_iRefCount = 0;
    VisStaticMeshTransform m_transform;
    bool m_bIdentityTransform = true;
    bool m_bDrawnByScene = true;
    std::vector<VisVisibilityZone_cl*> m_zones;  // the scene manager's
};

// The sub-mesh instances one static-geometry pass draws (no references held).
class VisStaticGeometryInstanceCollection_cl {
public:
    explicit VisStaticGeometryInstanceCollection_cl(int initialSize = 0) {
        m_Entries.reserve(static_cast<std::size_t>(initialSize > 0 ? initialSize : 0));
    }
    void AppendEntry(VisStaticSubmeshInstance_cl* submesh) {
        if (submesh) m_Entries.push_back(submesh);
    }
    void Clear() { m_Entries.clear(); }
    int GetNumEntries() const { return static_cast<int>(m_Entries.size()); }
    VisStaticSubmeshInstance_cl* GetEntry(int index) const {
        return index >= 0 && index < GetNumEntries() ? m_Entries[static_cast<std::size_t>(index)] : nullptr;
    }

private:
    std::vector<VisStaticSubmeshInstance_cl*> m_Entries;
};
