#pragma once
// A light grid: the lighting dynamic objects take inside its box, as six
// colours per cell (one per axis direction: +X, -X, +Y, -Y, +Z, -Z). Nothing
// is lit here: a grid keeps its name, box and colour.
#include <string>

#include "Engine/VRefCounter.h"
#include "Engine/hkvMath.h"

class VLightGrid_cl : public VRefCounter {
public:
    static constexpr int kColorCount = 6;
    explicit VLightGrid_cl(std::string name) : m_name(std::move(name)) {}
    const std::string& GetName() const { return m_name; }

    // A grid lighting everything in the box with one colour ("fullbright").
    static VLightGrid_cl* CreateFullbrightLightGrid(const hkvVec3& boxMin, const hkvVec3& boxMax,
                                                    const hkvVec3& colour, float alpha);
    const hkvVec3& GetBoxMin() const { return m_vMin; }
    const hkvVec3& GetBoxMax() const { return m_vMax; }
    const hkvVec3& GetColour() const { return m_vColour; }
    float GetAlpha() const { return m_fAlpha; }

    // The six axis colours of one directional light over an ambient colour:
    // each axis facing the light (against `direction`) adds the light by the
    // cosine of the angle; the others keep the ambient colour.
    static void GetDirectionalLightColors(const hkvVec3& direction, const hkvVec3& light, const hkvVec3& ambient,
                                          hkvVec3 (&colours)[kColorCount]);

private:
    std::string m_name;
    hkvVec3 m_vMin, m_vMax, m_vColour;
    float m_fAlpha = 1.0f;
};
