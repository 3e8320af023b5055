#pragma once
// Gates placed in the world (open or closed) and the alpha static entities
// the camera may fade; both are entities with a world box that a camera
// segment can meet.
#include <vector>

#include "Engine/VisBaseEntity.h"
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

    // Every live gate, in creation order.
    static const std::vector<VGateEntity_cl*>& GetAll();
    // The nearest gate on the segment from start to end (its entry point in
    // impact), or null.
    static VGateEntity_cl* CollisionGateEntity(const hkvVec3& start, const hkvVec3& end, hkvVec3* impact);
    // The gate the camera last saw; a removed gate is forgotten.
    static VGateEntity_cl* GetTargetGate();
    static void SetTargetGate(VGateEntity_cl* gate);

private:
    hkvAlignedBBox m_box;
    unsigned m_iMeshFlags;
    bool m_bOpened = false;
    float m_fTransparency = 1.0f;
};

// An entity drawn with a changeable alpha; its collision layer carries the
// marks of whoever fades it.
class VAlphaStaticEntity_cl : public VisBaseEntity_cl {
public:
    void SetAlpha(float alpha) { m_fAlpha = alpha; }
    float GetAlpha() const { return m_fAlpha; }
    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }
    unsigned GetCollisionLayer() const { return m_iCollisionLayer; }
    void SetCollisionLayer(unsigned layer) { m_iCollisionLayer = layer; }

private:
    float m_fAlpha = 1.0f;
    bool m_bActive = false;
    unsigned m_iCollisionLayer = 0;
};
