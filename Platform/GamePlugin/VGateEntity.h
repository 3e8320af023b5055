#pragma once
// Gates placed in the world (open or closed) and the alpha static entities
// the camera may fade; both are entities with a world box that a camera
// segment can meet.
#include <memory>
#include <vector>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/hkvAlignedBBox.h"

class VGateEntity_cl : public VisBaseEntity_cl {
public:
    static constexpr unsigned kMeshCollisionPullIn = 0x80;  // mesh flag: a closed gate pulls the camera in
    explicit VGateEntity_cl(const hkvAlignedBBox& box, unsigned meshFlags = 0);
    ~VGateEntity_cl() override;

    bool IsOpened() const { return m_bOpened; }
    void SetOpened(bool opened) { m_bOpened = opened; }
    float GetTransparency() const { return m_fTransparency; }
    void SetTransparency(float alpha) { m_fTransparency = alpha; }
    unsigned GetMeshFlags() const { return m_iMeshFlags; }
    const hkvAlignedBBox& GetWorldBox() const { return m_box; }

    // Every live gate, in creation order. The scene manager's gate test and
    // target gate (GamePlugin/GamePlugin.h) walk it.
    static const std::vector<VGateEntity_cl*>& GetAll();

private:
    hkvAlignedBBox m_box;
    unsigned m_iMeshFlags;
    bool m_bOpened = false;
    float m_fTransparency = 1.0f;
};

// An entity drawn with a changeable alpha; its collision layer carries the
// marks of whoever fades it. Its mesh surfaces are given by the scene (none
// by default): while the entity is active (drawn with its alpha) their own
// drawing settings are kept in VKeepSurfaces, and given back when it stops.
class VPrefabInstanceInfo;

class VAlphaStaticEntity_cl : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(VAlphaStaticEntity_cl)

public:
    VAlphaStaticEntity_cl();
    ~VAlphaStaticEntity_cl() override;
    // The alpha the camera fade and the placement tint set.
    virtual void SetAlpha(float alpha) { m_fAlpha = alpha; }
    float GetAlpha() const { return m_fAlpha; }
    void SetActive(bool active);
    bool IsActive() const { return m_bActive; }
    unsigned GetCollisionLayer() const { return m_iCollisionLayer; }
    void SetCollisionLayer(unsigned layer) { m_iCollisionLayer = layer; }
    // The colour added to the model's (a furniture tint).
    void SetAdditiveColor(const hkvVec3& colour) { m_vAdditive = colour; }
    const hkvVec3& GetAdditiveColor() const { return m_vAdditive; }
    // Marks the entity as an item being placed (drawn without its shadows).
    void SetActive_TempItem(bool on) { m_bTempItem = on; }
    bool IsActive_TempItem() const { return m_bTempItem; }
    // Whether the entity writes depth as it is drawn (on until switched);
    // each switch is an appearance journal line "SetActive_Depth <0|1>
    // <entity number>".
    void SetActive_Depth(bool on);
    bool IsActive_Depth() const { return m_bDepth; }
    // Binds the entity to the prefab instance that made it (not owned).
    void SetFrom(const VPrefabInstanceInfo* instance) { m_pFrom = instance; }
    const VPrefabInstanceInfo* GetFrom() const { return m_pFrom; }

    // At most kMaxSurfaces; false beyond.
    static constexpr int kMaxSurfaces = 256;
    bool AddSurface(const char* name);
    int GetSurfaceCount() const { return static_cast<int>(m_surfaces.size()); }
    // Null for an index outside 0 .. count - 1.
    VisSurface_cl* GetSurface(int i) const {
        return i >= 0 && i < GetSurfaceCount() ? m_surfaces[static_cast<std::size_t>(i)].get() : nullptr;
    }

private:
    float m_fAlpha = 1.0f;
    bool m_bActive = false;
    unsigned m_iCollisionLayer = 0;
    hkvVec3 m_vAdditive;
    bool m_bTempItem = false;
    bool m_bDepth = true;
    const VPrefabInstanceInfo* m_pFrom = nullptr;
    std::vector<std::unique_ptr<VisSurface_cl>> m_surfaces;
};
