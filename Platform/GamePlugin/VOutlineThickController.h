#pragma once
// The outline component of a character: the thickness of the outline drawn
// around its model (kept as set; nothing is drawn).
#include "Engine/VisObjectComponent.h"

class VOutlineThickController : public IVObjectComponent {
    V_DECLARE_DYNAMIC(VOutlineThickController)

public:
    void SetThickness(float thickness) { m_fThickness = thickness; }
    float GetThickness() const { return m_fThickness; }

private:
    float m_fThickness = 0.0f;
};
