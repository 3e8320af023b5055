#pragma once
// The engine's render contexts: nothing is rendered; the main context keeps
// the view settings the client gives it (the field of view).
class VisRenderContext_cl {
public:
    // The engine's horizontal field of view in degrees; the vertical one is
    // derived from it (0) until set.
    static constexpr float kDefaultFovX = 90.0f;

    // The main render context of the engine's main window.
    static VisRenderContext_cl* GetMainRenderContext();

    // Horizontal and vertical field of view in degrees; 0 derives that one
    // from the other and the aspect ratio.
    void SetFOV(float fovX, float fovY);
    void GetFOV(float& fovX, float& fovY) const;
    int GetFovChangeCount() const { return m_iFovChanges; }

    // Back to the engine's defaults (the engine does this when it starts).
    void Reset();

private:
    float m_fFovX = kDefaultFovX;
    float m_fFovY = 0.0f;
    int m_iFovChanges = 0;
};
