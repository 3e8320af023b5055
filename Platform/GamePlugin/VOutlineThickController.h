#pragma once
// The outline component of a character model: the outline's thickness and
// the four values its controller starts from (two thicknesses and two
// distances). Headless, it keeps them for the callers that read them.
#include "Engine/VisObjectComponent.h"

class VOutlineThickController : public IVObjectComponent {
    V_DECLARE_DYNAMIC(VOutlineThickController)

public:
    struct Setup {
        float nearThickness = 0.0f;
        float farThickness = 0.0f;
        float nearDistance = 0.0f;
        float farDistance = 0.0f;
        bool operator==(const Setup&) const = default;
    };
    void Init(float nearThickness, float farThickness, float nearDistance, float farDistance);
    const Setup& GetSetup() const { return m_Setup; }
    int GetInitCount() const { return m_iInitCount; }
    void SetThickness(float thickness) { m_fThickness = thickness; }
    float GetThickness() const { return m_fThickness; }

private:
    Setup m_Setup;
    int m_iInitCount = 0;
    float m_fThickness = 0.0f;
};
