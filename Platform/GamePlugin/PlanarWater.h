#pragma once
// The plug-in's water planes and mirrors as prefab shapes. Nothing is drawn;
// the settings are kept as set.
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisMeshBuffer.h"

class PlanarWater_cl : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(PlanarWater_cl)

public:
    // One of the water's surfaces: whether it is drawn transparent, how, and
    // whether it carries an effect.
    struct Surface {
        bool transparencySwitch = true;
        int transparencyMode = 0;
        bool hasEffect = true;
    };
    // A water plane made by name has one surface; a test may take the list
    // away (HasSurfaceList false) or add more.
    bool HasSurfaceList() const { return m_bHasSurfaces; }
    void SetHasSurfaceList(bool on) { m_bHasSurfaces = on; }
    std::vector<Surface>& GetSurfaces() { return m_surfaces; }
    const std::vector<Surface>& GetSurfaces() const { return m_surfaces; }
    void SetRequiresDepthTexture(bool on) { m_bDepthTexture = on; }
    bool GetRequiresDepthTexture() const { return m_bDepthTexture; }
    // The water's surface as the engine draws it (made with the water), and
    // whether the engine's default visibility still draws it with the scene.
    VisMeshBufferObject_cl* GetMeshBufferObject() const { return m_spSurface.GetPtr(); }
    bool IsInDefaultVisibility() const { return m_bDefaultVisibility; }

private:
    friend class VisMirror_cl;
    VSmartPtr<VisMeshBufferObject_cl> m_spSurface{new VisMeshBufferObject_cl(nullptr)};
    bool m_bDefaultVisibility = true;
    bool m_bHasSurfaces = true;
    std::vector<Surface> m_surfaces{Surface{}};
    bool m_bDepthTexture = false;
};

class VisMirror_cl : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(VisMirror_cl)

public:
    // Takes the water out of the scene's default visibility, so that only
    // whoever draws it on its own shows it.
    static void RemoveDefaultVisibilityObject(PlanarWater_cl* water) {
        if (water) water->m_bDefaultVisibility = false;
    }
};
