#pragma once
// The engine's entity: the base of every object placed in the world. An
// entity is a 3-D object with a model (a dynamic mesh) and an optional custom
// texture set that replaces the model's surface textures.
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisObject3D.h"

class VisBaseEntity_cl : public VisObject3D_cl {
    V_DECLARE_DYNCREATE(VisBaseEntity_cl)

public:
    VDynamicMesh* GetMesh() const { return m_spMesh.GetPtr(); }
    void SetMesh(VDynamicMesh* mesh) { m_spMesh = mesh; }
    void SetCustomTextureSet(VisSurfaceTextureSet_cl* set) { m_spCustomTextureSet = set; }
    VisSurfaceTextureSet_cl* GetCustomTextureSet() const { return m_spCustomTextureSet.GetPtr(); }

private:
    VSmartPtr<VDynamicMesh> m_spMesh;
    VSmartPtr<VisSurfaceTextureSet_cl> m_spCustomTextureSet;
};
