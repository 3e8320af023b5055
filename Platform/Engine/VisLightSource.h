#pragma once
// The engine's light sources, in one list in creation order (a light's index
// is its place in it), and the directional shadow-map component a light may
// carry. Nothing is lit or rendered here: lights and components keep what is
// set on them.
#include "Engine/VisObject3D.h"
#include "Engine/VisObjectComponent.h"

class VisLightSource_cl : public VisObject3D_cl {
    V_DECLARE_DYNAMIC(VisLightSource_cl)

public:
    VisLightSource_cl();
    ~VisLightSource_cl() override;
    static int GetLightSourceCount();
    // The light of an index; null outside the list.
    static VisLightSource_cl* GetLightSource(int index);
};

// Shadow maps of a directional light, in cascades.
class VShadowMapComponentDirectional : public IVObjectComponent {
    V_DECLARE_DYNAMIC(VShadowMapComponentDirectional)

public:
    static constexpr int kMaxCascades = 4;
    enum ShadowMappingMode : int { SHADOW_MAPPING_MODE_DEFAULT = 0 };

    // Clamped into 1 to kMaxCascades.
    void SetCascadeCount(int count) { m_iCascades = count < 1 ? 1 : count > kMaxCascades ? kMaxCascades : count; }
    int GetCascadeCount() const { return m_iCascades; }
    // A cascade outside 0 to kMaxCascades - 1 is ignored (0 is answered).
    void SetCascadeRange(int cascade, float range) {
        if (cascade >= 0 && cascade < kMaxCascades) m_fRanges[cascade] = range;
    }
    float GetCascadeRange(int cascade) const {
        return cascade >= 0 && cascade < kMaxCascades ? m_fRanges[cascade] : 0.0f;
    }
    void SetShadowMappingMode(int mode) { m_iMode = mode; }
    int GetShadowMappingMode() const { return m_iMode; }
    void SetShadowMapSize(int size) { m_iMapSize = size; }
    int GetShadowMapSize() const { return m_iMapSize; }
    void SetGeometryTypes(unsigned types) { m_uGeometryTypes = types; }
    unsigned GetGeometryTypes() const { return m_uGeometryTypes; }

private:
    int m_iCascades = 1;
    float m_fRanges[kMaxCascades] = {};
    int m_iMode = SHADOW_MAPPING_MODE_DEFAULT;
    int m_iMapSize = 1024;
    unsigned m_uGeometryTypes = 0;
};
